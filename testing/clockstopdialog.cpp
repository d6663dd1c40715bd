/*
 * Stops the test clock when the dialog is created and ticks every 500 ms itself; the clock starts
 * again only through restartTestClock, since the destructor leaves it alone.
 */
#include "testing/clockstopdialog.h"

#include "core/random.h"
#include "render/wb.h"
#include "sessions/testclock.h"

#include <QTimer>

ClockStopDialog::ClockStopDialog(const QString &name, int widthTwips, int heightTwips, main_mdi *owner,
                                 QTimer *testClock)
    : PageDialog(name, widthTwips, heightTwips, owner), m_testClock(testClock)
{
    openedAt = QDateTime::currentDateTime();
    if (m_testClock)
        m_testClock->stop();
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();
}

ClockStopDialog::~ClockStopDialog() = default;

void ClockStopDialog::measureElapsed()
{
    elapsedSeconds = double(secondsBetween(openedAt, QDateTime::currentDateTime()));
}

void ClockStopDialog::showElapsed(const QString &elementId)
{
    measureElapsed();
    // A system clock set back gives a negative time, shown as 0; the upper bound is the largest
    // qint32, so the cast cannot overflow.
    if (wb1)
        wb1->setInnerHTML(elementId, formatSeconds(qint32(qBound<double>(0, elapsedSeconds, 2147483647))));
}

void ClockStopDialog::restartTestClock()
{
    Timer1->stop();
    if (m_testClock)
        m_testClock->start();
}
