#include "testing/frm_moretime.h"

#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "sessions/testclock.h"

#include <QPointer>

frm_moretime::frm_moretime(main_mdi *owner, QTimer *testClock)
    : ClockStopDialog(QStringLiteral("frm_moretime"), 5265, 2460, owner, testClock)
{
    setWindowTitle(QStringLiteral("More Time"));
    focusElementId = QStringLiteral("time");
    // Enter in the minutes field is OK, as the window's default button.
    connect(wb1, &wb::KeyDown, this, [this](qint32 keycode, const PageElement &) {
        if (keycode == 13)
            cb_ok_Click();
    });
}

QString frm_moretime::buildPage()
{
    return gclsHTMLPages().getPage(QStringLiteral("moreTime.html"));
}

void frm_moretime::pageLoaded()
{
    if (wb1)
        wb1->focusElement(QStringLiteral("tb"));
}

void frm_moretime::Timer1_Timer()
{
    // The page shows the clock as it stopped, not a count of the time the
    // user takes to decide: that counts for nothing.
    if (gclsSession().eachQTime >= 0)
        measureElapsed();
}

void frm_moretime::cb_ok_Click()
{
    if (m_confirmed || !wb1)
        return;
    QPointer<frm_moretime> self(this);
    clsSession &s = gclsSession();
    const QString typed = wb1->value(QStringLiteral("time"));
    if (!self)
        return;
    const std::optional<qint16> minutes = minutesToAdd(typed, s.sessionTotalTime);
    if (!minutes) {
        // A mistyped value is not an end of the test: the dialog stays.
        wb1->setInnerHTML(QStringLiteral("err"),
                          QStringLiteral("Enter the minutes to add as a whole number, 1 or more."));
        // The dialog grows to keep its buttons in view below the message.
        const qint32 height = self && wb1 ? wb1->getHeight() : 0;
        if (self && height > 100)
            resize(width(), height / 15);
        if (self && wb1)
            wb1->focusElement(QStringLiteral("time"));
        return;
    }
    m_confirmed = true;
    s.extendTime(*minutes);
    restartTestClock();
    unloadMe();
}

void frm_moretime::wb1_Click(const QString &funcName, const PageElement &, const PageElement &)
{
    if (funcName == QLatin1String("ok"))
        cb_ok_Click();
    else if (funcName == QLatin1String("close") || funcName == QLatin1String("cancel"))
        unloadMe();
    // The dialog passes no other command on.
}
