#include "testing/pausefrm.h"

#include "render/clshtmlpages.h"
#include "render/wb.h"

pausefrm::pausefrm(main_mdi *owner, QTimer *testClock)
    : ClockStopDialog(QStringLiteral("pausefrm"), 3600, 1815, owner, testClock)
{
    setWindowTitle(QStringLiteral("Paused..."));
    focusElementId = QStringLiteral("resume");
    // Start is the window's default button: Enter resumes wherever the focus
    // is in the page (on the page's button, Enter clicks it as well, and the
    // second resume finds the dialog gone).
    connect(wb1, &wb::KeyDown, this, [this](qint32 keycode, const PageElement &) {
        if (keycode == 13)
            unloadMe();
    });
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
