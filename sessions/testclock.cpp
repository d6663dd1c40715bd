/*
 * Computes times and quiz steps from the values passed in, without reading the clock. Only
 * shiftStartTimes changes a session: it moves the start instants forward, so later secondsBetween
 * results leave out the stopped time.
 */
#include "sessions/testclock.h"

#include "core/random.h"
#include "sessions/clssession.h"

#include <QRegularExpression>

namespace {

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    // Plain division truncates toward 0; this rounds down, so -1 / 1000 gives -1.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

qint64 secondsBetween(const QDateTime &from, const QDateTime &to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    // Each instant is floored before subtracting, so 1999 ms to 2001 ms counts as 1 second.
    return floorDiv(to.toMSecsSinceEpoch(), 1000) - floorDiv(from.toMSecsSinceEpoch(), 1000);
}

bool isTestTimeOver(qint64 elapsedSeconds, qint32 totalMinutes)
{
    return elapsedSeconds > qint64(totalMinutes) * 60;
}

QString timeRemainingText(qint64 elapsedSeconds, qint32 totalMinutes)
{
    const qint64 left = qMax<qint64>(0, qint64(totalMinutes) * 60 - elapsedSeconds);
    return QStringLiteral("Time Remaining: ") + formatSeconds(qint32(qMin<qint64>(left, 2147483647)));
}

void shiftStartTimes(clsSession &session, qint64 stoppedMsecs)
{
    if (stoppedMsecs <= 0)
        return;
    if (session.testStartTime.isValid())
        session.testStartTime = session.testStartTime.addMSecs(stoppedMsecs);
    if (session.quesStartTime.isValid())
        session.quesStartTime = session.quesStartTime.addMSecs(stoppedMsecs);
}

std::optional<qint16> minutesToAdd(const QString &text, qint32 totalMinutes)
{
    // Five digits at most, so toInt cannot overflow.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\+?(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch m = whole.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint32 minutes = m.captured(1).toInt();
    // The new total must fit 16 bits: 32700 plus 67 passes, plus 68 does not.
    if (minutes <= 0 || qint64(totalMinutes) + minutes > 32767)
        return std::nullopt;
    return qint16(minutes);
}

QuizStep quizStep(const clsSession &session, bool fromTimer)
{
    if (session.sessionTestType != -3)
        return QuizStep::Ignore;
    if (!session.testMode)
        return QuizStep::StopTimer;
    // A difference of exactly 0 already counts as time up.
    if (qint64(session.quesTimeLeft) - session.quesElapseTime > 0)
        return QuizStep::Wait;
    // Once QuesReview is set, the step falls through to NextQuestion.
    if (!session.QuesReview && session.showans) {
        // A question without a time limit waits for its answer.
        if (session.eachQTime <= 0 && fromTimer)
            return QuizStep::Hold;
        return QuizStep::ShowAnswer;
    }
    // Without answers to show and without a limit, the user moves on with Next.
    if (session.eachQTime <= 0 && !session.QuesReview)
        return QuizStep::Hold;
    return QuizStep::NextQuestion;
}
