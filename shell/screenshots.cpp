#include "shell/screenshots.h"

#include "core/hooks.h"
#include "platform/messagebox.h"
#include "shell/main_mdi.h"
#include "shell/splash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

// Lets the pages paint: events and a short pause.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void report(const QPixmap &picture, const QString &file)
{
    if (picture.save(file))
        std::fprintf(stdout, "saved %s\n", qPrintable(QDir::toNativeSeparators(file)));
    else
        std::fprintf(stderr, "could not save %s\n", qPrintable(file));
}

void save(QWidget *widget, const QString &file)
{
    if (!widget)
        return;
    QPixmap picture;
    if (QScreen *screen = widget->screen())
        picture = screen->grabWindow(widget->winId());
    if (picture.isNull())
        picture = widget->grab();
    report(picture, file);
}

// The whole screen: shows that the window fits on it.
void saveScreen(QWidget *widget, const QString &file)
{
    if (QScreen *screen = widget ? widget->screen() : nullptr)
        report(screen->grabWindow(0), file);
}

} // namespace

void takeScreenshots(main_mdi *mainWindow, const QString &folder)
{
    QDir().mkpath(folder);
    const QDir dir(folder);
    QPointer<main_mdi> window(mainWindow);

    QTimer::singleShot(0, [window, dir] {
        settle(700);
        if (window && window->splashWindow() && window->splashWindow()->isVisible())
            save(window->splashWindow(), dir.filePath(QStringLiteral("splash.png")));
        // The splash closes on its own after two ticks.
        QElapsedTimer wait;
        wait.start();
        while (hooks::isSplashLoaded() && wait.elapsed() < 10000)
            settle(100);
        settle(800);
        if (!window)
            return;
        window->raise();
        window->activateWindow();
        settle(300);
        save(window, dir.filePath(QStringLiteral("main.png")));
        saveScreen(window, dir.filePath(QStringLiteral("screen.png")));

        window->m_selectpaper_Click();
        settle(800);
        save(window, dir.filePath(QStringLiteral("catalog.png")));
        window->m_home_Click();
        settle(500);

        QTimer::singleShot(1200, [dir] {
            QWidget *about = QApplication::activeModalWidget();
            save(about, dir.filePath(QStringLiteral("about.png")));
            if (about)
                about->close();
        });
        window->m_about_Click();
        settle(300);

        if (!window)
            return;
        // The diagnostic window after a run on the open package.
        QTimer::singleShot(800, [dir] {
            QWidget *tool = QApplication::activeModalWidget();
            if (!tool || tool->objectName() != QLatin1String("diagnose"))
                return;
            if (auto *run = tool->findChild<QAbstractButton *>(QStringLiteral("cb_diagnose")))
                run->click();
            settle(500);
            save(tool, dir.filePath(QStringLiteral("diagnose.png")));
            tool->close();
        });
        window->runMenuCommand(QStringLiteral("m_diagnose"));
        settle(300);

        if (!window)
            return;
        window->showExitPage();
        settle(800);
        save(window, dir.filePath(QStringLiteral("exit.png")));

        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });
        window->shouldexit = true;
        window->close();
        QCoreApplication::quit();
    });
}
