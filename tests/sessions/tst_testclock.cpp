// The arithmetic of the test window's clocks: whole seconds from the start
// instant, the time-over rule, and each step of the quiz timer.

#include "sessions/clssession.h"
#include "sessions/testclock.h"

#include <QTest>

// Qt Test runs a slot named x once for each row that x_data adds, and QFETCH reads that row by
// column name. A column and its QFETCH must agree in name and type, or the run stops there.
class TestTestClock : public QObject {
    Q_OBJECT

private slots:
    // The expected value is the number of second marks passed, with both instants rounded down to
    // their second first. 1900 to 2100 ms is a mere 200 ms, yet it goes from second 1 to second 2
    // and counts 1.
    void secondsCountBoundaries_data()
    {
        QTest::addColumn<qint64>("fromMs");
        QTest::addColumn<qint64>("toMs");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("same instant") << 1000LL << 1000LL << 0LL;
        QTest::newRow("within one second") << 1100LL << 1900LL << 0LL;
        QTest::newRow("across one boundary") << 1900LL << 2100LL << 1LL;
        // 1999 lies in second 1 and 62000 in second 62, so 61 is expected although just 60.001 s
        // went by.
        QTest::newRow("61 boundaries") << 1999LL << 62000LL << 61LL;
        // Rounding goes down, not towards zero: -1500 falls in second -2 and 500 in second 0,
        // which gives 2.
        QTest::newRow("before the epoch") << -1500LL << 500LL << 2LL;
        QTest::newRow("backwards") << 5000LL << 3000LL << -2LL;
    }
    void secondsCountBoundaries()
    {
        QFETCH(qint64, fromMs);
        QFETCH(qint64, toMs);
        QFETCH(qint64, seconds);
        QCOMPARE(secondsBetween(QDateTime::fromMSecsSinceEpoch(fromMs), QDateTime::fromMSecsSinceEpoch(toMs)), seconds);
    }

    // A default QDateTime is invalid; the count must then be 0, not a span measured from some
    // assumed start.
    void invalidInstantCountsNothing()
    {
        QCOMPARE(secondsBetween(QDateTime(), QDateTime::currentDateTime()), 0LL);
    }

    // The limit itself still belongs to the test: 1 minute is 60 s, so 60 is not over and 61 is.
    // With 0 minutes the first second is already too late.
    void timeOver_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("over");
        QTest::newRow("60 s of 1 min") << 60LL << 1 << false;
        QTest::newRow("61 s of 1 min") << 61LL << 1 << true;
        QTest::newRow("no time at all") << 1LL << 0 << true;
        QTest::newRow("360 min, at the end") << 21600LL << 360 << false;
    }
    void timeOver()
    {
        QFETCH(qint64, elapsed);
        QFETCH(int, minutes);
        QFETCH(bool, over);
        QCOMPARE(isTestTimeOver(elapsed, minutes), over);
    }

    void remainingText()
    {
        // 90 minutes are 5400 s; 5400 - 61 = 5339 s, which is 1 h 28 min 59 s. Past the limit the
        // text stays at zero instead of going negative, as the 9999 s case shows.
        QCOMPARE(timeRemainingText(61, 90), QStringLiteral("Time Remaining: 01:28:59"));
        QCOMPARE(timeRemainingText(5400, 90), QStringLiteral("Time Remaining: 00:00:00"));
        QCOMPARE(timeRemainingText(9999, 1), QStringLiteral("Time Remaining: 00:00:00"));
    }

    void minutesToAddTakesWholeMinutesOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("minutes"); // 0: refused
        QTest::newRow("10") << "10" << 30 << 10;
        QTest::newRow("blanks and a plus") << " +7 " << 30 << 7;
        QTest::newRow("a half") << "2.5" << 30 << 0;
        QTest::newRow("zero") << "0" << 30 << 0;
        QTest::newRow("negative") << "-5" << 30 << 0;
        QTest::newRow("a word") << "ten" << 30 << 0;
        QTest::newRow("empty") << "" << 30 << 0;
        QTest::newRow("a number and more") << "5 min" << 30 << 0;
        // The new total has to fit a qint16: 32737 + 30 = 32767, its largest value. One minute
        // more is refused.
        QTest::newRow("up to the largest total") << "32737" << 30 << 32737;
        QTest::newRow("past the largest total") << "32738" << 30 << 0;
    }
    void minutesToAddTakesWholeMinutesOnly()
    {
        QFETCH(QString, typed);
        QFETCH(int, total);
        QFETCH(int, minutes);
        const std::optional<qint16> got = minutesToAdd(typed, total);
        // The table writes a refusal as 0, while the function returns an empty optional. This
        // comparison ties the two together, so the value is read below just when there is one.
        QCOMPARE(got.has_value(), minutes > 0);
        if (got)
            QCOMPARE(int(*got), minutes);
    }

    void shiftMovesBothStartsToTheMillisecond()
    {
        clsSession s;
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1000000);
        s.testStartTime = start;
        s.quesStartTime = start.addMSecs(42500);
        // 900 ms of a pause: none of it may count, though no second boundary passed.
        shiftStartTimes(s, 900);
        QCOMPARE(s.testStartTime, start.addMSecs(900));
        // The question's start moves by the same 900 ms: 42500 + 900 = 43400. Moving one start
        // without the other would change the gap between them.
        QCOMPARE(s.quesStartTime, start.addMSecs(43400));
        QCOMPARE(secondsBetween(s.testStartTime, start.addMSecs(900 + 61000)), 61LL);
        shiftStartTimes(s, 0);
        QCOMPARE(s.testStartTime, start.addMSecs(900));
    }

    void quizSteps_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<int>("timeLeft");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<bool>("answerShown");
        QTest::addColumn<bool>("showAnswers");
        QTest::addColumn<int>("eachQ");
        QTest::addColumn<bool>("fromTimer");
        QTest::addColumn<int>("step");
        using S = QuizStep;
        // The session type is looked at first: a session that is no quiz gives Ignore, even with 5
        // s gone and no time left.
        QTest::newRow("not a quiz") << 1 << true << 0 << 5 << false << true << 10 << true << int(S::Ignore);
        QTest::newRow("quiz over") << -3 << false << 0 << 5 << false << true << 10 << true << int(S::StopTimer);
        QTest::newRow("time left") << -3 << true << 10 << 4 << false << true << 10 << true << int(S::Wait);
        // Unlike the test clock above, reaching the limit is enough here: 10 s of 10 is timed out.
        QTest::newRow("timed out, show answer") << -3 << true << 10 << 10 << false << true << 10 << true << int(S::ShowAnswer);
        QTest::newRow("answered, show answer") << -3 << true << 10 << 10 << false << true << 10 << false << int(S::ShowAnswer);
        // A limit of 0 means no limit, so 3 s elapsed must not count as timed out on a timer tick.
        QTest::newRow("no limit waits for an answer") << -3 << true << 0 << 3 << false << true << 0 << true << int(S::Hold);
        QTest::newRow("no limit, answered: show it") << -3 << true << 0 << 0 << false << true << 0 << false << int(S::ShowAnswer);
        QTest::newRow("answer shown, wait over") << -3 << true << 5 << 5 << true << true << 10 << true << int(S::NextQuestion);
        QTest::newRow("no answers, timed out: next") << -3 << true << 10 << 10 << false << false << 10 << true << int(S::NextQuestion);
        QTest::newRow("no answers, no limit: Next moves") << -3 << true << 0 << 0 << false << false << 0 << false << int(S::Hold);
        // The time up rule wins here although the answer is already shown and showAnswers is off;
        // 12 s also proves that overshooting the limit works like hitting it.
        QTest::newRow("learn mode in a quiz, time up: next") << -3 << true << 10 << 12 << true << false << 10 << true << int(S::NextQuestion);
    }
    void quizSteps()
    {
        QFETCH(int, type);
        QFETCH(bool, testMode);
        QFETCH(int, timeLeft);
        QFETCH(int, elapsed);
        QFETCH(bool, answerShown);
        QFETCH(bool, showAnswers);
        QFETCH(int, eachQ);
        QFETCH(bool, fromTimer);
        QFETCH(int, step);
        clsSession s;
        s.sessionTestType = qint16(type);
        s.testMode = testMode;
        s.quesTimeLeft = timeLeft;
        s.quesElapseTime = elapsed;
        s.QuesReview = answerShown;
        s.showans = showAnswers;
        s.eachQTime = qint16(eachQ);
        QCOMPARE(int(quizStep(s, fromTimer)), step);
    }
};

QTEST_APPLESS_MAIN(TestTestClock)
#include "tst_testclock.moc"
