// The start of a test from the options page: the defaults of each test type,
// the checks of the page's values (a failed check names its message and
// writes no session), and the question lists of the quiz, the fixed-time
// test and the chapter test.

#include "tst_clssession_fixture.h"

#include "sessions/teststart.h"

#include <QHash>
#include <QSet>

namespace {

// Test 1: questions 1 to 6 (chapter 1). Test 2 has none.
// Quiz: 301 to 305 in chapter 1 (level 10), 401 to 403 in chapter 2 (level 11).
// Diagnostic subset: 1 to 6 (demo 1) and 501 (demo 3); 502 (demo 2) is not in it.
// Final-test items 601 and 602. Chapter 2's test questions: 401 to 403, 701, 702.
QStringList packageRows()
{
    // Objectives link questions to chapters: 10 belongs to chapter 1 and 20 to chapter 2. Chapter
    // 3 has no objective and therefore no question.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'TS100', 'Start Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7), (2, 'Security', 2, 7),"
        " (3, 'Empty', 3, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'Cables', 1, 1), (20, 'Keys', 1, 2)",
    };
    // Adds one question with a right and a wrong answer. The objective goes into Q_type, which is
    // how a question gets its chapter. Answer ids are ten times the question id plus 1 or 2, so
    // question 301 has answers 3011 and 3012 and no ids collide.
    auto question = [&rows](qint32 id, int objective, int testno, int level, int demo) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question)"
                               " VALUES (%1, %2, %3, %4, %5, 'Question %1?')")
                    .arg(id)
                    .arg(objective)
                    .arg(testno)
                    .arg(level)
                    .arg(demo);
        rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'A', 1), (%3, %2, 'B', 0)")
                    .arg(id * 10 + 1)
                    .arg(id)
                    .arg(id * 10 + 2);
    };
    for (qint32 id = 1; id <= 6; ++id)
        question(id, 10, 1, 1, 1);
    for (qint32 id = 301; id <= 305; ++id)
        question(id, 10, 0, 10, 0);
    for (qint32 id = 401; id <= 403; ++id)
        question(id, 20, 0, 11, 0);
    // 501 and 502 differ only in their demo value, so a diagnostic count of 7 shows that 3 is
    // taken and 2 is not.
    question(501, 10, 0, 1, 3);
    question(502, 10, 0, 1, 2);
    question(601, 10, -2, 1, 0);
    question(602, 10, -2, 1, 0);
    // These two have ordinary levels, 1 and 2, and bring the questions of chapter 2 to five, the
    // count that the chapter test offers.
    question(701, 20, 0, 1, 0);
    question(702, 20, 0, 2, 0);
    return rows;
}

// Stands in for the options page: a test fills the two containers, and startTestFromOptions()
// reads them through the same interface as a real page.
class FakePage : public TestOptionsPage
{
public:
    QHash<QString, QString> values;
    QSet<QString> ticked; // "id", or "id#index" for one of a group
    // An id that the test did not set gives an empty string, just like a field left blank.
    QString value(const QString &id) override { return values.value(id); }
    bool checked(const QString &id, int index) override
    {
        // A negative index means a control that stands alone. For one of a group the index is
        // added to the name, so checked("rb_learn", 1) looks for "rb_learn#1".
        return ticked.contains(index < 0 ? id : id + u'#' + QString::number(index));
    }
};

using Values = QHash<QString, QString>;
using Ticks = QSet<QString>;

// Lists the questions of the current session by row id, which shows the order they were stored in.
// It is only of use after a start has succeeded, since it goes by the session's current id.
QList<qint32> sessionQuestions()
{
    return SessionWorld::column("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id",
                                {gclsSession().sessionId});
}

} // namespace

class TestTestStart : public QObject {
    Q_OBJECT

    SessionWorld world;

    // Returns the message number of the check that failed, or 0 when the test was started. The
    // type goes in through the global session because startTestFromOptions() has no parameter for
    // it. The caller keeps the state, so it can set limits before the call and look at them
    // afterwards.
    qint32 start(qint16 type, const Values &values, const Ticks &ticked, TestStartState &state)
    {
        gclsSession().sessionTestType = type;
        FakePage page;
        page.values = values;
        page.ticked = ticked;
        return startTestFromOptions(page, state);
    }

private slots:
    void init()
    {
        // A fixed seed makes the random choice of questions the same in each run, so a failure can
        // be repeated.
        resetRandomGenerator(20240611);
        QVERIFY(world.setUp(packageRows(), {}));
        clsPaper &paper = gclsPaper();
        // Known values for the numbers that the defaults are worked out from. defaults() replaces
        // the first two with those of its data row, while demoQuestion stays 7 and appears there
        // as the count of several types.
        paper.minAdaptive = 20;
        paper.totalFinalTest = 2;
        paper.demoQuestion = 7;
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    // ---- defaults ----------------------------------------------------------------------

    void defaults_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("minAdaptive");
        QTest::addColumn<int>("finalItems");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("time");
        // The count is the number of questions in that test of the package: six for test 1 and
        // none for test 2.
        QTest::newRow("Test A: its questions") << 1 << 20 << 10 << 6 << 90;
        QTest::newRow("Test B without questions") << 2 << 20 << 10 << 0 << 90;
        // A minimum of 20 is raised to 25, while 30 in the next row is kept as it is.
        QTest::newRow("adaptive, minimum 20") << -1 << 20 << 10 << 25 << 90;
        QTest::newRow("adaptive, minimum 30") << -1 << 30 << 10 << 30 << 90;
        QTest::newRow("quiz") << -3 << 20 << 10 << 15 << 90;
        // Ten final items give 40 questions. With 35 items the count is 55, which is 20 more than
        // the items.
        QTest::newRow("final, 10 items") << -2 << 20 << 10 << 40 << 90;
        QTest::newRow("final, 35 items") << -2 << 20 << 35 << 55 << 90;
        // A chapter test has the type -(10 + chapter), so -12 is chapter 2 and -35 is chapter 25.
        // The next row still expects 5 questions although the package has no chapter 25: the count
        // follows chapter_id, which defaults() sets to 2, and not the type.
        QTest::newRow("chapter 2") << -12 << 20 << 10 << 5 << 90;
        QTest::newRow("chapter 25") << -35 << 20 << 10 << 5 << 90;
        // From here on the count is demoQuestion and the time is 30 instead of the paper's 90.
        QTest::newRow("diagnostic") << -4 << 20 << 10 << 7 << 30;
        QTest::newRow("fixed time") << -5 << 20 << 10 << 7 << 30;
        QTest::newRow("custom") << 0 << 20 << 10 << 7 << 30;
    }
    void defaults()
    {
        QFETCH(int, type);
        QFETCH(int, minAdaptive);
        QFETCH(int, finalItems);
        QFETCH(int, count);
        QFETCH(int, time);
        gclsPaper().minAdaptive = qint16(minAdaptive);
        gclsPaper().totalFinalTest = qint16(finalItems);
        // Must be set before testDefaults(), which counts the questions of this chapter for the
        // chapter types.
        gclsSession().chapter_id = 2;
        const TestDefaults d = testDefaults(qint16(type));
        QCOMPARE(d.count, count);
        QCOMPARE(d.time, time);
        // The same for every type in the table, and equal to the pass_score of the Paper row.
        QCOMPARE(d.passScore, 700);
    }

    void learnDefault_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("off") << 0 << false;
        // Learn mode is stored as -1 in one place and as 1 in another, so the default has to treat
        // every value other than 0 as on. A comparison with 1 alone would miss the first.
        QTest::newRow("set by the options window") << -1 << true;
        QTest::newRow("set by Create a Test") << 1 << true;
        QTest::newRow("any other value") << 5 << true;
    }
    void learnDefault()
    {
        QFETCH(int, stored);
        QFETCH(bool, ticked);
        gclsOptions().learnnow = qint16(stored);
        QCOMPARE(testDefaults(1).learn, ticked);
    }

    // ---- checks ------------------------------------------------------------------------

    void checks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Values>("values");
        QTest::addColumn<Ticks>("ticked");
        QTest::addColumn<int>("message");
        // Values that pass every check of a predefined test. Each row below changes one of them
        // through with(), which works on a copy, so that its message can only come from that one
        // change.
        const Values ok = {{"tot_q", "6"}, {"tot_time", "90"}, {"passScore", "700"}};
        auto with = [&ok](const QString &id, const QString &v) {
            Values copy = ok;
            copy.insert(id, v);
            return copy;
        };
        QTest::newRow("all good") << 1 << ok << Ticks{} << 0;
        QTest::newRow("time empty") << 1 << with("tot_time", "") << Ticks{} << 1012;
        QTest::newRow("time 0") << 1 << with("tot_time", "0") << Ticks{} << 1012;
        // The longest time is 360: one more gives 1013, and 360 itself starts the test.
        QTest::newRow("time 361") << 1 << with("tot_time", "361") << Ticks{} << 1013;
        QTest::newRow("time 360") << 1 << with("tot_time", "360") << Ticks{} << 0;
        // The time is rounded before it is checked, so 0.4 counts as 0 and gets the message for a
        // missing time.
        QTest::newRow("time 0.4 rounds to 0") << 1 << with("tot_time", "0.4") << Ticks{} << 1012;
        // Too large for any time, yet the message is 1012 and not the 1013 of 361. Text that reads
        // as "nan" or "inf" is treated in the same way.
        QTest::newRow("time 1e300") << 1 << with("tot_time", "1e300") << Ticks{} << 1012;
        QTest::newRow("time nan") << 1 << with("tot_time", "nan") << Ticks{} << 1012;
        QTest::newRow("time inf") << 1 << with("tot_time", "inf") << Ticks{} << 1012;
        // Pass scores go from 1 to 1000. Text that is no number counts as 0 and gives 1018.
        QTest::newRow("pass 1000") << 1 << with("passScore", "1000") << Ticks{} << 0;
        QTest::newRow("pass 1001") << 1 << with("passScore", "1001") << Ticks{} << 1019;
        QTest::newRow("pass 0") << 1 << with("passScore", "0") << Ticks{} << 1018;
        QTest::newRow("pass text") << 1 << with("passScore", "abc") << Ticks{} << 1018;
        QTest::newRow("count 0") << 1 << with("tot_q", "0") << Ticks{} << 1020;
        QTest::newRow("count empty") << 1 << with("tot_q", " ") << Ticks{} << 1020;
        // The limit is state.maxQuestions, which checks() takes from the defaults: 6 for test 1.
        QTest::newRow("count 7 of 6") << 1 << with("tot_q", "7") << Ticks{} << 1021;
        // Three values are wrong at once, and the message shows which check comes first. With the
        // next row this fixes the order as count, pass score, time.
        QTest::newRow("count before pass and time") << 1
                                                    << Values{{"tot_q", "0"}, {"tot_time", "0"}, {"passScore", "0"}}
                                                    << Ticks{} << 1020;
        QTest::newRow("pass before time") << 1 << Values{{"tot_q", "2"}, {"tot_time", "0"}, {"passScore", "0"}}
                                          << Ticks{} << 1018;
        // Test 2 has no questions, so its limit is 0 and even a single question is too many.
        QTest::newRow("no questions in the test") << 2 << with("tot_q", "1") << Ticks{} << 1021;
        // A quiz has no total count; c1 is the number of questions wanted from chapter 1. The
        // fields tot_q and passScore are left out because a quiz does not need them.
        const Values quiz = {{"tot_time", "10"}, {"timeeachquestion", "30"}, {"waittime", "5"}, {"c1", "2"}};
        auto quizWith = [&quiz](const QString &id, const QString &v) {
            Values copy = quiz;
            copy.insert(id, v);
            return copy;
        };
        QTest::newRow("quiz good") << -3 << quiz << Ticks{"showtimer"} << 0;
        // The seconds for each question are checked only while the timer is ticked, so the same 99
        // passes in the next row.
        QTest::newRow("quiz 99 s, timer ticked") << -3 << quizWith("timeeachquestion", "99") << Ticks{"showtimer"} << 1024;
        QTest::newRow("quiz 99 s, timer off") << -3 << quizWith("timeeachquestion", "99") << Ticks{} << 0;
        QTest::newRow("quiz -1 s") << -3 << quizWith("timeeachquestion", "-1") << Ticks{"showtimer"} << 1023;
        QTest::newRow("quiz wait 0") << -3 << quizWith("waittime", "0") << Ticks{} << 1025;
        // The wait may be 1 to 65: 66 is refused here and 65 is accepted below.
        QTest::newRow("quiz wait 66") << -3 << quizWith("waittime", "66") << Ticks{} << 1026;
        QTest::newRow("quiz wait 65") << -3 << quizWith("waittime", "65") << Ticks{} << 0;
        QTest::newRow("quiz time 361") << -3 << quizWith("tot_time", "361") << Ticks{} << 1013;
        // With 0 from chapter 1 and nothing entered for chapter 2 the quiz would be empty, which
        // gives the same message as a count of 0.
        QTest::newRow("quiz without questions") << -3 << quizWith("c1", "0") << Ticks{} << 1020;
        QTest::newRow("quiz reads no count or pass") << -3 << quizWith("passScore", "0") << Ticks{} << 0;
        // The time is not a number and the other fields are missing, but the final test starts all
        // the same.
        QTest::newRow("final test reads nothing") << -2 << Values{{"tot_time", "x"}} << Ticks{} << 0;
    }
    void checks()
    {
        QFETCH(int, type);
        QFETCH(Values, values);
        QFETCH(Ticks, ticked);
        QFETCH(int, message);
        TestStartState state;
        // The limit has to be in the state before the start, since the check of the question count
        // compares with it.
        state.maxQuestions = testDefaults(qint16(type)).count;
        QCOMPARE(start(qint16(type), values, ticked, state), message);
        QCOMPARE(world.count("SELECT count(*) FROM Session"), message == 0 ? 1 : 0);
        // After a good start the stored rows must match the total that the session reports. After
        // a failed check there must be none, not even rows without a session.
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques"), message == 0 ? int(gclsSession().sessionTotalQues) : 0);
        if (message == 0)
            QCOMPARE(gclsSession().sessionTestType, qint16(type));
    }

    void optionsSetBeforeAFailedCheck()
    {
        TestStartState state;
        state.maxQuestions = 6;
        // The count of 0 stops the start with 1020, yet the three ticked options are already
        // stored by then. The first two are kept as -1 and learn mode as 1.
        QCOMPARE(start(1, {{"tot_q", "0"}}, {"rand", "None", "rb_learn#1"}, state), 1020);
        QCOMPARE(gclsOptions().norand, qint16(-1));
        QCOMPARE(gclsOptions().None, qint16(-1));
        QCOMPARE(gclsOptions().learnnow, qint16(1));
        // Learn mode off: the first of the pair is ticked.
        QCOMPARE(start(1, {{"tot_q", "0"}}, {"rb_learn#0"}, state), 1020);
        QCOMPARE(gclsOptions().learnnow, qint16(0));
        // "rand" is not ticked in the second call, so the option goes back to 0: a start clears
        // options as well as setting them.
        QCOMPARE(gclsOptions().norand, qint16(0));
    }

    void predefinedTestTakesTheOptions()
    {
        TestStartState state;
        state.maxQuestions = 6;
        QCOMPARE(start(1, {{"tot_q", "4"}, {"tot_time", "45"}, {"passScore", "650"}}, {"rb_learn#1", "None"}, state), 0);
        const clsSession &s = gclsSession();
        QCOMPARE(s.sessionTotalQues, 4);
        QCOMPARE(s.sessionTotalTime, qint16(45));
        QCOMPARE(s.sessionPassingScore, qint16(650));
        QVERIFY(s.learnMode);
        QVERIFY(s.noneOftheAbove);
        QVERIFY(s.testMode);
        // Only the range is checked, because "rand" is not ticked and the order is therefore not
        // fixed.
        for (qint32 id : sessionQuestions())
            QVERIFY(id >= 1 && id <= 6);
    }

    void quizTakesChaptersInOrder()
    {
        TestStartState state;
        // Keep order: the first ones of each chapter, chapter 1 ahead of chapter 2.
        QCOMPARE(start(-3, {{"tot_time", "10"}, {"timeeachquestion", "20"}, {"waittime", "4"}, {"c1", "3"}, {"c2", "2"}},
                       {"showtimer", "showans", "rand"}, state),
                 0);
        // Three from chapter 1 and then two from chapter 2, each taken from the lowest id up. The
        // exact list can be compared because the "rand" tick keeps the order.
        QCOMPARE(sessionQuestions(), (QList<qint32>{301, 302, 303, 401, 402}));
        const clsSession &s = gclsSession();
        // The page gives no pass score here; a quiz sets 600 by itself.
        QCOMPARE(s.sessionPassingScore, qint16(600));
        QCOMPARE(s.eachQTime, qint16(20));
        QCOMPARE(s.waittime, qint16(4));
        QVERIFY(s.showans);
        // The countdown for the first question starts at the full 20 seconds.
        QCOMPARE(s.quesTimeLeft, 20);
    }

    void quizWithoutTimerHasNoLimit()
    {
        TestStartState state;
        QCOMPARE(start(-3, {{"tot_time", "10"}, {"timeeachquestion", "99"}, {"waittime", "4"}, {"c2", "9"}}, {}, state),
                 0);
        // The 99 seconds typed are dropped rather than stored: without the timer tick the limit
        // for each question is 0.
        QCOMPARE(gclsSession().eachQTime, qint16(0));
        QVERIFY(!gclsSession().showans);
        // More wanted than the chapter has: all of them.
        QCOMPARE(gclsSession().sessionTotalQues, 3);
    }

    void fixedTimeOnIncorrectQuestions()
    {
        // Earlier sessions: 1 wrong once, 2 wrong twice, 3 wrong three times, 4 right.
        QVERIFY(world.exec("INSERT INTO Session (id, paper_id, test_type, total_ques) VALUES (50, 7, 1, 9)"));
        // Six wrong rows for three different questions, so a count of rows would give 6 instead of
        // 3. The 0.5 of question 3 is not fully right and counts as wrong too.
        QVERIFY(world.exec("INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (50, 1, 0), (50, 2, 0),"
                           " (50, 2, 0), (50, 3, 0), (50, 3, 0), (50, 3, 0.5), (50, 4, 1)"));
        TestStartState state;
        gclsSession().sessionTestType = -5;
        // The counts are loaded before the start, and the type is set by hand first because
        // start() sets it only later.
        state.fixedTime.load();
        QCOMPARE(state.fixedTime.incorrectCount, 3);
        // The package has 20 questions and 4 were asked, which leaves 16. Only 11 of them count,
        // so having no earlier result is not enough for a question to be offered.
        QCOMPARE(state.fixedTime.notAttemptedCount, 11);
        // The tick on qtype#1 chooses the incorrect questions. The typed count of 1 has no effect:
        // all three are taken.
        QCOMPARE(start(-5, {{"tot_q", "1"}, {"tot_time", "5"}, {"passScore", "600"}}, {"qtype#1"}, state), 0);
        QCOMPARE(sortedIds(idList(sessionQuestions())), (QList<qint32>{1, 2, 3}));
        // The test never set this limit; the start wrote it from the size of the chosen category.
        QCOMPARE(state.maxQuestions, 3);
        QCOMPARE(gclsSession().sessionTestType, qint16(-5));
    }

    void fixedTimeOnNotAttemptedQuestions()
    {
        TestStartState state;
        gclsSession().sessionTestType = -5;
        state.fixedTime.load();
        // Kept apart from the state, because the start is free to change the state before the
        // comparison.
        const int all = state.fixedTime.notAttemptedCount;
        QVERIFY(all > 0);
        QCOMPARE(state.fixedTime.incorrectCount, 0);
        // With no tick for qtype the questions not yet attempted are used, again all of them and
        // not the 1 that was typed.
        QCOMPARE(start(-5, {{"tot_q", "1"}, {"tot_time", "5"}, {"passScore", "600"}}, {}, state), 0);
        QCOMPARE(gclsSession().sessionTotalQues, all);
    }

    void fixedTimeWithAnEmptyCategory()
    {
        TestStartState state;
        gclsSession().sessionTestType = -5;
        state.fixedTime.load();
        // There are no earlier sessions and so no incorrect questions. An empty category ends in
        // the same message as a count of 0, before anything is written.
        QCOMPARE(start(-5, {{"tot_time", "5"}, {"passScore", "600"}}, {"qtype#1"}, state), 1020);
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 0);
    }

    void chapterTestIgnoresLearnAndNone()
    {
        TestStartState state;
        gclsSession().chapter_id = 2;
        // chapter_id is set first because the default count is taken from it; here it is 5, so the
        // 3 questions asked for are within the limit.
        state.maxQuestions = testDefaults(-12).count;
        QCOMPARE(start(-12, {{"tot_q", "3"}, {"tot_time", "5"}, {"passScore", "600"}}, {"rb_learn#1", "None"}, state), 0);
        const clsSession &s = gclsSession();
        QCOMPARE(s.sessionTotalQues, 3);
        // Both options were ticked on the page, but a chapter test runs without them.
        QVERIFY(!s.learnMode);
        QVERIFY(!s.noneOftheAbove);
        for (qint32 id : sessionQuestions())
            QVERIFY(QList<qint32>({401, 402, 403, 701, 702}).contains(id));
    }

    void customTestStartsTheSessionMade()
    {
        // The database is new for each test, so the first session made gets the id 1.
        QCOMPARE(gclsSession().createtestnew(0, 7, 20, 500, idList({1, 2}), 0), 1);
        TestStartState state;
        // The count is no number, but a custom test does not read it: its questions were chosen
        // when the session was made. The start takes up that session, and the checks below make
        // sure that no second one is written.
        QCOMPARE(start(0, {{"tot_q", "x"}}, {}, state), 0);
        QCOMPARE(gclsSession().sessionId, 1);
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 1);
    }
};

QTEST_APPLESS_MAIN(TestTestStart)
#include "tst_teststart.moc"
