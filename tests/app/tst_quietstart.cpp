// Start-up prints nothing in normal use: the known harmless messages of the
// browser engine and Qt are dropped, every other one still reaches the
// handler that prints it, and the user's own logging settings win.

#include "app/quietstart.h"

#include <QLoggingCategory>
#include <QtTest>

namespace {

QStringList g_printed;
// The browser engine's own category, as its messages carry it.
Q_LOGGING_CATEGORY(engineContext, "qt.webenginecontext")

void record(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_printed << text;
}

} // namespace

class TestQuietStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("QT_LOGGING_RULES");
        qInstallMessageHandler(record);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
        quietKnownMessages();
    }

    void init() { g_printed.clear(); }

    void knownMessagesDropped()
    {
        qInfo("Sandboxing disabled by user.");
        qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
        qCInfo(engineContext(), "GL Type: desktop");
        qWarning("No suitable graphics backend found\n");
        QCOMPARE(g_printed, QStringList());
    }

    void otherMessagesPrinted()
    {
        qWarning("Unable to open the package");
        qCritical("Sandboxing disabled by user.");
        qWarning("QStandardPaths: wrong permissions on runtime directory /tmp/x");
        qCWarning(engineContext(), "Cannot load the engine");
        QCOMPARE(g_printed, QStringList({"Unable to open the package", "Sandboxing disabled by user.",
                                         "QStandardPaths: wrong permissions on runtime directory /tmp/x",
                                         "Cannot load the engine"}));
    }

    void engineLogsOnlyFatalErrors()
    {
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--no-sandbox --log-level=3"));
        // The user's own level stays.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--log-level=0");
        quietKnownMessages();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--log-level=0"));
        qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        quietKnownMessages();
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), QByteArray("--log-level=3"));
    }
};

QTEST_GUILESS_MAIN(TestQuietStart)
#include "tst_quietstart.moc"
