#include "app/quietstart.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler g_next = nullptr;

// Printed on every start and harmless: nothing the user can or needs to act on.
bool isKnownHarmless(const QMessageLogContext &context, const QString &text)
{
    if (qstrcmp(context.category, "default") != 0)
        return false;
    return text == QLatin1String("Sandboxing disabled by user.")
           || text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))
           // Without a GPU (no display, or offscreen) the engine draws in software.
           || text.startsWith(QLatin1String("No suitable graphics backend found"));
}

void filterMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtCriticalMsg && type != QtFatalMsg && isKnownHarmless(context, text))
        return;
    if (g_next)
        g_next(type, context, text);
}

} // namespace

void quietKnownMessages()
{
    // The engine's description of its GL set-up.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.debug=false\n"
                                                    "qt.webenginecontext.info=false"));
    static const bool installed = [] {
        g_next = qInstallMessageHandler(filterMessage);
        return true;
    }();
    Q_UNUSED(installed)

    // The engine logs its own errors straight to standard error, most of them
    // about the GPU process winding down at exit; only fatal ones stay.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level") && !flags.contains("--enable-logging")) {
        flags += flags.isEmpty() ? "--log-level=3" : " --log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
}
