#pragma once
// The arithmetic of the test window's clocks: elapsed time in whole seconds
// from a start instant, the time-over rule, and the step the quiz timer
// takes. Kept apart from the window so that it holds without a display.

#include <QDateTime>
#include <QString>

#include <optional>

class clsSession;

// The whole seconds from one instant to another: the number of second
// boundaries between them (a calendar difference in seconds), so the time
// is always measured from the start and never drifts with the ticks.
qint64 secondsBetween(const QDateTime &from, const QDateTime &to);

// The test's time is over once more than its minutes have passed (a
// 1-minute test ends at 61 seconds, not 60).
bool isTestTimeOver(qint64 elapsedSeconds, qint32 totalMinutes);

// "Time Remaining: hh:mm:ss" for the status bar; never below zero.
QString timeRemainingText(qint64 elapsedSeconds, qint32 totalMinutes);

// Moves the test's and the question's start times on by the time the
// clock stood still (a pause, the more-time dialog), to the millisecond:
// no part of it counts toward either.
void shiftStartTimes(clsSession &session, qint64 stoppedMsecs);

// A whole number of minutes to add to a test of totalMinutes: nothing when
// the text is not a whole number above 0 or the new total would not fit.
std::optional<qint16> minutesToAdd(const QString &text, qint32 totalMinutes);

// What one step of the quiz timer does.
enum class QuizStep {
    Ignore,      // not a quiz: nothing
    StopTimer,   // the quiz has ended: the timer stops for good
    Wait,        // the question's time is not yet up
    Hold,        // time up, but nothing to do (no limit): the timer runs on
    ShowAnswer,  // show the question's answer for the wait time
    NextQuestion // go on to the next question
};

// The step for the session's state; fromTimer is false when an answer was
// just saved. Changes nothing.
QuizStep quizStep(const clsSession &session, bool fromTimer);
