// The question lists of the final test, the predefined, adaptive and
// diagnostic tests and the quiz.

#include "tst_clssession_fixture.h"

#include "sessions/testbuilders.h"

#include <QSet>

namespace {

// Predefined tests 1 and 2; the demo values cycle through null, 0, 1, 2, 3, 4.
QStringList testRows()
{
    QStringList rows = {"INSERT INTO Paper (id, paper_code, Name) VALUES (7, 'TP100', 'Test Pack')"};
    // Kept as text so that NULL can go into the statement as a real null and not as a number. The
    // index is id % 6: 300001 gets 0 and 300006 gets NULL.
    const QStringList demos = {"NULL", "0", "1", "2", "3", "4"};
    auto add = [&rows, &demos](qint32 id, int testno, int level) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo) VALUES (%1, 1, %2, %3, %4)")
                    .arg(id)
                    .arg(testno)
                    .arg(level)
                    .arg(demos[id % 6]);
    };
    // Twelve ids in a row give each of the six demo values twice.
    for (qint32 id = 300001; id <= 300012; ++id)
        add(id, 1, 1);
    // Level 10 keeps these two out of the predefined, adaptive and diagnostic tests, while 300015
    // at level 11 still qualifies. Test A therefore has 12 + 1 = 13 questions to give.
    add(300013, 1, 10);
    add(300014, 1, 10);
    add(300015, 1, 11);
    for (qint32 id = 300101; id <= 300105; ++id)
        add(id, 2, 2);
    return rows;
}

// Both ends are included. If the last id is below the first the list is empty, which finalTest()
// uses for a row without failures: range(500001, 500000).
QList<qint32> range(qint32 first, qint32 last)
{
    QList<qint32> ids;
    for (qint32 id = first; id <= last; ++id)
        ids << id;
    return ids;
}

// Demo values of testRows() by id.
bool hasDemo(qint32 id) { return id % 6 != 0; }
// Gives -1 for an id whose demo value is null, so ask hasDemo() first.
int demoOf(qint32 id) { return id % 6 - 1; }

// Final-test items 400001.., ordinary questions 500001.., two final items of
// level 10 and a quiz question that never qualify.
QStringList finalRows(int items, int ordinary)
{
    QStringList rows = {"INSERT INTO Paper (id, paper_code, Name) VALUES (7, 'TP100', 'Test Pack')",
                        "INSERT INTO Question (Id, testno, Difficulty_level) VALUES (499001, -2, 10), (499002, -2, 11),"
                        " (600001, 0, 10)"};
    for (int i = 1; i <= items; ++i)
        rows << QStringLiteral("INSERT INTO Question (Id, testno, Difficulty_level) VALUES (%1, -2, 1)").arg(400000 + i);
    // Spreads the ordinary questions over the tests 1 to 3. None has testno -2, so they can come
    // into the final test as failed or fill-up questions but not as items.
    for (int i = 1; i <= ordinary; ++i)
        rows << QStringLiteral("INSERT INTO Question (Id, testno, Difficulty_level) VALUES (%1, %2, 2)")
                    .arg(500000 + i)
                    .arg(1 + i % 3);
    return rows;
}

// Earlier answers: `failed` wrong answers of predefined tests of this package
// (500001..), one wrong final item, and wrong answers that must not count:
// a custom test, another package, and right answers.
void addHistory(int failed)
{
    auto session = [](qint32 id, qint32 paper, int type) {
        QVERIFY(SessionWorld::exec("INSERT INTO Session (id, paper_id, test_type) VALUES (?, ?, ?)", {id, paper, type}));
    };
    auto answer = [](qint32 sessionId, qint32 question, double result) {
        QVERIFY(SessionWorld::exec("INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (?, ?, ?)",
                                   {sessionId, question, result}));
    };
    // Sessions 1 and 2 are predefined tests of package 7 and count; 3 is a custom test and 4
    // belongs to package 8. These four are also why the final test gets id 5.
    session(1, 7, 1);
    session(2, 7, 3);
    session(3, 7, 0);
    session(4, 8, 1);
    for (int i = 1; i <= failed; ++i) {
        // Odd questions are answered in session 1 and even ones in session 2, so failures come
        // from more than one test. Every third result is 0.5 instead of 0.
        answer(i % 2 ? 1 : 2, 500000 + i, i % 3 ? 0.0 : 0.5);
        answer(2, 500000 + i, 0.0); // failed twice, still one question
    }
    // Question 400001 is an item and a failed question at once, yet may be in the test only one
    // time.
    answer(1, 400001, 0.0);
    // The ids from 700001 on have no question row and are not in the allowed set of finalTest(),
    // so drawing one would be noticed.
    answer(1, 700001, 1.0);
    answer(3, 700002, 0.0);
    answer(4, 700003, 0.0);
}

QList<qint32> writtenQuestions(qint32 session)
{
    // Sorted by the row id, which gives the questions in the order they were written to the
    // session.
    return SessionWorld::column("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id", {session});
}

} // namespace

// The tests need different question rows, so each calls setUp() itself; init() only seeds the
// random generator. Most then set the global options or session fields, call one builder and read
// back what it wrote.
class TestTestBuilders : public QObject {
    Q_OBJECT

    SessionWorld world;

private slots:
    void init() { resetRandomGenerator(7); }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    void finalTest_data()
    {
        // The sizes fit the number of items plus 20, but at least 40: 10 items give 40, 30 give 50
        // and 60 give 80. The last row has too few questions for that.
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("failed");
        QTest::addColumn<int>("ordinary");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("wholePool"); // every item and every failed question is in the test
        QTest::newRow("10 items, 5 failed") << 10 << 5 << 200 << 40 << true;
        QTest::newRow("30 items, no failures") << 30 << 0 << 200 << 50 << false;
        QTest::newRow("60 items, 7 failed") << 60 << 7 << 200 << 80 << false;
        QTest::newRow("10 items, 100 failed") << 10 << 100 << 200 << 40 << false;
        // All 5 ordinary questions are failed ones, so the whole pool is 10 + 5 = 15. They must
        // not be counted a second time as fill-up questions.
        QTest::newRow("failed ones also fill-up ones") << 10 << 5 << 5 << 15 << true;
    }
    void finalTest()
    {
        QFETCH(int, items);
        QFETCH(int, failed);
        QFETCH(int, ordinary);
        QFETCH(int, expected);
        QFETCH(bool, wholePool);
        QVERIFY(world.setUp(finalRows(items, ordinary), {}));
        addHistory(failed);
        // Set by hand to the number of items that qualify; the two final items of level 10 and 11
        // are not in it.
        gclsPaper().totalFinalTest = qint16(items);
        gclsOptions().norand = 1; // the final draw is random all the same

        const qint32 id = createFinalTest();
        QCOMPARE(id, 5);
        const QList<qint32> written = writtenQuestions(id);
        QCOMPARE(written.size(), expected);
        // A set drops duplicates, so equal sizes mean that no question was drawn twice.
        const QSet<qint32> distinct(written.begin(), written.end());
        QCOMPARE(distinct.size(), expected);
        QCOMPARE(world.count("SELECT total_ques FROM Session WHERE id = ?", {id}), expected);

        QSet<qint32> allowed;
        // What may be drawn: the qualifying items and the ordinary questions. The quiz question,
        // the high level items and the ids from the history that must not count are all outside
        // it.
        for (qint32 q : range(400001, 400000 + items) + range(500001, 500000 + ordinary))
            allowed.insert(q);
        QVERIFY(allowed.contains(distinct));
        if (wholePool) {
            for (qint32 q : range(400001, 400000 + items) + range(500001, 500000 + failed))
                QVERIFY2(distinct.contains(q), qPrintable(QString::number(q)));
        }
        // Not the order of the pool: the items do not lead.
        QVERIFY(written.first(qMin(10, items)) != range(400001, 400000 + qMin(10, items)));

        // The builder also sets up the running session, with fixed values: 90 minutes, 700 to
        // pass, and no learning aids or time limit per question.
        clsSession &s = gclsSession();
        QCOMPARE(s.sessionTestType, qint16(-2));
        QCOMPARE(s.sessionTotalTime, qint16(90));
        QCOMPARE(s.sessionPassingScore, qint16(700));
        QVERIFY(!s.learnMode);
        QVERIFY(!s.showans);
        QCOMPARE(s.eachQTime, qint16(0));
    }

    void finalTestTakesEveryFailureOfTheShare()
    {
        // 10 items and 100 failures: 40 failures, 10 items, then every other
        // ordinary question; each failure drawn must be a failure.
        QVERIFY(world.setUp(finalRows(10, 200), {}));
        addHistory(100);
        gclsPaper().totalFinalTest = 10;
        QCOMPARE(createFinalTest(), 5);
        QCOMPARE(writtenQuestions(5).size(), 40);
    }

    void predefined_data()
    {
        // A count above the number of qualifying questions gives all of them, as 13 for Test A,
        // and a count of 0 does the same, as 5 for Test B.
        QTest::addColumn<qint16>("type");
        QTest::addColumn<qint16>("count");
        QTest::addColumn<bool>("keepOrder");
        QTest::addColumn<int>("expected");
        QTest::newRow("Test A, 5 at random") << qint16(1) << qint16(5) << false << 5;
        QTest::newRow("Test A, more than there are") << qint16(1) << qint16(20) << false << 13;
        QTest::newRow("Test A, first 5") << qint16(1) << qint16(5) << true << 5;
        QTest::newRow("Test B, all") << qint16(2) << qint16(0) << false << 5;
        QTest::newRow("adaptive") << qint16(-1) << qint16(100) << false << 15;
        // Demo values 1, 3 and 4 qualify. Six questions of 300001 to 300012 have one, and so do
        // 300101 with 4 and 300104 with 1, which makes 8.
        QTest::newRow("diagnostic") << qint16(-4) << qint16(100) << false << 8;
        QTest::newRow("diagnostic, first 2") << qint16(-4) << qint16(2) << true << 2;
    }
    void predefined()
    {
        QFETCH(qint16, type);
        QFETCH(qint16, count);
        QFETCH(bool, keepOrder);
        QFETCH(int, expected);
        QVERIFY(world.setUp(testRows(), {}));
        gclsOptions().norand = keepOrder ? 1 : 0;
        // The kind of test is not an argument of createTest(); it is taken from the global
        // session, so it has to be set before the call.
        gclsSession().sessionTestType = type;

        const qint32 id = createTest(count, "730", "90.5");
        QCOMPARE(id, 1);
        const QList<qint32> written = writtenQuestions(id);
        QCOMPARE(written.size(), expected);
        QCOMPARE(QSet<qint32>(written.begin(), written.end()).size(), expected);

        // Which questions qualify for the type.
        QList<qint32> qualifying;
        // Works out the qualifying questions again from the id alone, without a query. The ids
        // rise, so with norand on the written list must be the start of this one.
        for (qint32 q : range(300001, 300015) + range(300101, 300105)) {
            const bool level10 = q == 300013 || q == 300014;
            const int testno = q > 300100 ? 2 : 1;
            bool ok = false;
            if (type > 0)
                ok = testno == type && !level10;
            else if (type == -1)
                ok = !level10 && hasDemo(q);
            else
                ok = !level10 && hasDemo(q) && (demoOf(q) == 1 || demoOf(q) >= 3);
            if (ok)
                qualifying << q;
        }
        // Checks for a subset, because a small count draws only some of the qualifying questions.
        QVERIFY(QSet<qint32>(qualifying.begin(), qualifying.end()).contains(QSet<qint32>(written.begin(), written.end())));
        if (keepOrder)
            QCOMPARE(written, qualifying.first(expected));

        clsSession &s = gclsSession();
        QCOMPARE(s.sessionTestType, type);
        QCOMPARE(s.sessionPassingScore, qint16(730));
        QCOMPARE(s.sessionTotalTime, qint16(90)); // 90.5 rounds to even
    }

    void predefinedSettings_data()
    {
        QTest::addColumn<qint16>("learnnow");
        QTest::addColumn<qint16>("none");
        QTest::addColumn<QString>("time");
        QTest::addColumn<qint16>("expectedTime");
        // An option counts as on for any value but 0, so -1 and 1 must act alike. In the next row
        // 91.5 goes up to 92, where 90.5 in predefined() goes down to 90: halves go to the even
        // number.
        QTest::newRow("options on as the dialogs store them") << qint16(-1) << qint16(-1) << "60" << qint16(60);
        QTest::newRow("options on as the defaults have them") << qint16(1) << qint16(1) << "91.5" << qint16(92);
        // A time that cannot be read as a number becomes 0 and does not stop the session from
        // being created.
        QTest::newRow("options off, time not a number") << qint16(0) << qint16(0) << "abc" << qint16(0);
    }
    void predefinedSettings()
    {
        QFETCH(qint16, learnnow);
        QFETCH(qint16, none);
        QFETCH(QString, time);
        QFETCH(qint16, expectedTime);
        QVERIFY(world.setUp(testRows(), {}));
        gclsOptions().learnnow = learnnow;
        gclsOptions().None = none;
        gclsSession().sessionTestType = 1;
        QCOMPARE(createTest(3, "700", time), 1);
        clsSession &s = gclsSession();
        QCOMPARE(s.learnMode, learnnow != 0);
        QCOMPARE(s.noneOftheAbove, none != 0);
        QCOMPARE(s.sessionTotalTime, expectedTime);
        QVERIFY(s.testMode);
    }

    void quiz_data()
    {
        QTest::addColumn<qint32>("showans");
        QTest::addColumn<qint32>("eachQTime");
        QTest::addColumn<qint16>("storedTime");
        QTest::newRow("show answer ticked") << -1 << 20 << qint16(20);
        QTest::newRow("show answer as 1") << 1 << 0 << qint16(0);
        QTest::newRow("show answer off") << 0 << 15 << qint16(15);
        // The time is held at the largest 16-bit value. Simply cutting it to 16 bits would turn
        // 70000 into 4464.
        QTest::newRow("time beyond 16 bits") << 0 << 70000 << qint16(32767);
    }
    void quiz()
    {
        QFETCH(qint32, showans);
        QFETCH(qint32, eachQTime);
        QFETCH(qint16, storedTime);
        QVERIFY(world.setUp(testRows(), {}));
        gclsOptions().None = 1;
        // Out of order, from two tests, and with a level 10 question that the other builders leave
        // out: a quiz takes its list as given, without filtering or shuffling.
        const QList<qint32> ids = {300015, 300013, 300101};
        QCOMPARE(createQuiz(12, idList(ids), eachQTime, 5, showans), 1);
        QCOMPARE(writtenQuestions(1), ids); // the quiz list as it comes
        clsSession &s = gclsSession();
        QCOMPARE(s.sessionTestType, qint16(-3));
        QCOMPARE(s.sessionPassingScore, qint16(600));
        QCOMPARE(s.sessionTotalTime, qint16(12));
        QCOMPARE(s.showans, showans != 0);
        QCOMPARE(s.eachQTime, storedTime);
        // The countdown for the first question starts from the limited value, not from the 70000
        // that was passed in.
        QCOMPARE(s.quesTimeLeft, qint32(storedTime));
        QCOMPARE(s.waittime, qint16(5));
        QVERIFY(!s.learnMode);
        QVERIFY(s.noneOftheAbove);
        // Whatever value switched it on, the database gets -1, so a passed 1 is stored as -1 too.
        QCOMPARE(world.count("SELECT showans FROM Session WHERE id = 1"), showans != 0 ? -1 : 0);
    }

    void withoutPackageTheSessionIsEmpty()
    {
        QVERIFY(world.setUp(testRows(), {}));
        // The user database stays open, so a session can still be written while the questions are
        // out of reach.
        gclsContentDB().wks->Close();
        gclsContentDB().wks.reset();
        gclsSession().sessionTestType = 1;
        // No question can be read: an empty session, as the test window expects.
        QCOMPARE(createTest(5, "700", "60"), 1);
        // The session row exists and has id 1, but no questions belong to it, in memory or in the
        // table.
        QCOMPARE(gclsSession().sessionAvailableQues, 0);
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques"), 0);
    }
};

QTEST_APPLESS_MAIN(TestTestBuilders)
#include "tst_testbuilders.moc"
