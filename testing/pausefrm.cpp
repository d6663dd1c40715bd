#include "testing/pausefrm.h"

#include "render/clshtmlpages.h"

pausefrm::pausefrm(main_mdi *owner, QTimer *testClock)
    : ClockStopDialog(QStringLiteral("pausefrm"), 3600, 1815, owner, testClock)
{
    setWindowTitle(QStringLiteral("Paused..."));
    focusElementId = QStringLiteral("resume");
}

QString pausefrm::buildPage()
{
    return gclsHTMLPages().getPage(QStringLiteral("pause.html"));
}

void pausefrm::Timer1_Timer()
{
    showElapsed(QStringLiteral("time"));
}

void pausefrm::wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj)
{
    if (funcName == QLatin1String("close")) {
        unloadMe();
        return;
    }
    PageDialog::wb1_Click(funcName, objWithFunc, srcObj);
}

void pausefrm::done(int result)
{
    if (!m_resumed) {
        m_resumed = true;
        restartTestClock();
    }
    ClockStopDialog::done(result);
}
