#pragma once
// A dialog that stops the test clock while it is open (the pause, the offer
// of more time): it keeps when it opened, ticks every 500 ms with the whole
// seconds since, and can start the clock again. The time it was open does not
// count: the test window holds its clocks while the dialog stands in front of
// it and moves the start times on by that time (ClockHold).

#include "shell/pagedialog.h"

#include <QDateTime>
#include <QPointer>

class QTimer;

class ClockStopDialog : public PageDialog
{
    Q_OBJECT
public:
    // testClock: the test window's clock, stopped from now on.
    ClockStopDialog(const QString &name, int widthTwips, int heightTwips, main_mdi *owner, QTimer *testClock);
    ~ClockStopDialog() override;

    QDateTime openedAt;
    // Whole seconds from openedAt at the last tick.
    double elapsedSeconds = 0;
    QTimer *Timer1 = nullptr;

protected:
    virtual void Timer1_Timer() = 0;
    // Measures the time open (elapsedSeconds).
    void measureElapsed();
    // Measures it and writes it as hh:mm:ss into the element.
    void showElapsed(const QString &elementId);
    // Stops the ticks and starts the test clock again.
    void restartTestClock();

private:
    QPointer<QTimer> m_testClock;
};
