#pragma once
// The more-time dialog of a fixed-time test whose time is over: the test
// clock stands still while it is open; OK adds the minutes typed to the
// session's total time (in memory and in the user database) and moves the
// start times on by the time the dialog was open; Cancel adds nothing and
// leaves the clock stopped. What follows is the test clock's to decide.

#include "testing/clockstopdialog.h"

class frm_moretime : public ClockStopDialog
{
    Q_OBJECT
public:
    frm_moretime(main_mdi *owner, QTimer *testClock);

    // The minutes the page holds, added when they are a whole number above
    // 0; otherwise the page says what it needs and nothing changes.
    void cb_ok_Click();
    // True once OK has added time.
    bool confirmed() const { return m_confirmed; }

protected:
    QString buildPage() override;
    void pageLoaded() override;
    void Timer1_Timer() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    bool m_confirmed = false;
};
