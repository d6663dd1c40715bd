#pragma once
// The pause dialog: while it is open the test clock stands still and the
// page shows for how long; when the user resumes, the test's and the
// question's start times move on by the whole pause, so none of it counts.

#include "testing/clockstopdialog.h"

class pausefrm : public ClockStopDialog
{
    Q_OBJECT
public:
    pausefrm(main_mdi *owner, QTimer *testClock);

protected:
    QString buildPage() override;
    // The dialog keeps its own size, whatever the page's height.
    void pageLoaded() override { setFixedSize(size()); }
    void Timer1_Timer() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    // Every way out (the page's button, Esc, Enter, closing) resumes.
    void done(int result) override;

private:
    bool m_resumed = false;
};
