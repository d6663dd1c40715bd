#include "app/quietstart.h"
#include "app/wiring.h"
#include "platform/process.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/screenshots.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    platform::keepLargeBlocks();
    quietKnownMessages();
    // The page scheme must be known before the application exists.
    wb::registerScheme();
    // Every screen holds a browser view; they share one GL context.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quizmill"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));

    // The one optional argument: a package file or a package code.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));

    wireProgram();
    auto *mainWindow = new main_mdi;
    mainWindow->MDIForm_Load(commandLine);
    mainWindow->show();

    const QString screenshots = qEnvironmentVariable("QUIZMILL_SCREENSHOT_DIR");
    if (!screenshots.isEmpty())
        takeScreenshots(mainWindow, screenshots);

    const int result = app.exec();
    delete mainWindow;
    return result;
}
