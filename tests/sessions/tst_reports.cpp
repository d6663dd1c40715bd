// The report pages over a user database with several sessions of each test
// type: the history's filter and rows, its figures and its empty state, the
// readiness figures and rows, and the questions a readiness re-test takes.

#include "tst_clssession_fixture.h"

#include "sessions/reports.h"
#include "tests/common/testfiles.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Chapters 1 Networking (questions 1 to 10), 2 Security (11 to 14, and 15 of
// the final test), 3 Empty (an objective without questions). Questions 1 to
// 5 are in Test A, 6 to 10 in Test B, 11 to 14 in Test C; 1 to 3 are the
// diagnostic subset; 50 and 51 are quiz questions, outside every report.
QStringList packageRows()
{
    // A question names its objective in Q_type and the objective names its chapter in Chap_id, so
    // a question reaches its chapter in two steps. Objective 30 belongs to chapter 3 and gets no
    // question below.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'RP100', 'Report Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7), (2, 'Security', 2, 7),"
        " (3, 'Empty', 3, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'a', 1, 1), (20, 'b', 1, 2), (30, 'c', 1, 3)",
    };
    // Adds one question with a right and a wrong answer. Answer ids come from the question id, so
    // question 15 gets answers 1501 and 1502, and no two questions can share an answer id.
    auto question = [&rows](qint32 id, int objective, int testno, int level, int demo) {
        // The placeholder %1 stands twice in the text, and the first arg() fills both, so the
        // question text carries its own id.
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question)"
                               " VALUES (%1, %2, %3, %4, %5, 'Question %1?')")
                    .arg(id)
                    .arg(objective)
                    .arg(testno)
                    .arg(level)
                    .arg(demo);
        rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Right', 1),"
                               " (%3, %2, 'Wrong', 0)")
                    .arg(id * 100 + 1)
                    .arg(id)
                    .arg(id * 100 + 2);
    };
    // All ten questions hang on objective 10 and so count for chapter 1. The id alone decides the
    // test (1 to 5 in test 1, the rest in test 2) and the demo flag (1 to 3).
    for (qint32 id = 1; id <= 10; ++id)
        question(id, 10, id <= 5 ? 1 : 2, 1, id <= 3 ? 1 : 0);
    for (qint32 id = 11; id <= 14; ++id)
        question(id, 20, 3, 1, 0);
    // The testno -2 puts the question in the final test, while objective 20 still counts it for
    // chapter 2. That is why Security has 5 questions in the readiness rows and not 4.
    question(15, 20, -2, 1, 0);
    // Both quiz questions hang on objectives that the reports do count. If testno 0 were let in,
    // Networking would have 11 questions instead of 10 and Security 6 instead of 5, and the
    // expected widths would change.
    question(50, 10, 0, 10, 0);
    question(51, 20, 0, 12, 0);
    return rows;
}

// The order of the fields sets the column numbers used below: 0 is the row number, 1 the session
// id, 2 to 9 the type and figures, 10 the date. The line break before the end of the block matters
// as well, since rowsOf() finds a row only at the start of a line.
const char kPerformance[] = R"(L{${testList}}
<!-- $BeginBlock TestGraph -->R(${row}|${testID}|${testtypeID}|${testType}|${imgID}|${testRemark}|${havewrong}|${barWidth}|${barWidthAll}|${marksPercent}|${testDate})
<!-- $EndBlock TestGraph --><!-- $BeginBlock NoTestGraph -->#NoTestGraph<!-- $EndBlock NoTestGraph -->)";

// Six fields in the order the readiness tests compare them: id, name, the three widths and the
// percentage.
const char kObjective[] = R"(<!-- $BeginBlock ChapterGraph -->R(${ChapterID}|${ChapterName}|${barWidth}|${failWidth}|${totalWidth}|${chapterPercent})
<!-- $EndBlock ChapterGraph -->)";

const char kTest[] = R"(<!-- $BeginBlock testGraph -->R(${testID}|${testName}|${barWidth}|${failWidth}|${totalWidth}|${testPercent})
<!-- $EndBlock testGraph -->)";

// Turns a rendered page back into its rows, each split at the bars. Empty fields are kept, so
// column numbers hold even when a value is missing; a bar inside a value would shift the columns
// after it.
QList<QStringList> rowsOf(const QString &page)
{
    QList<QStringList> rows;
    // The dot does not match a line break, so a match stays within one line, and the greedy star
    // runs to the last closing bracket there. A bracket inside a value is therefore kept.
    static const QRegularExpression re(QStringLiteral("(?:^|\\n)R\\((.*)\\)"));
    for (auto it = re.globalMatch(page); it.hasNext();)
        rows.append(it.next().captured(1).split(u'|'));
    return rows;
}

QStringList column(const QList<QStringList> &rows, int i)
{
    // value() gives an empty string for a row that is too short, so a broken row shows up as a
    // failed comparison and not as an index out of range.
    QStringList out;
    for (const QStringList &row : rows)
        out << row.value(i);
    return out;
}

// Works on its own copy, so the caller's list keeps its order. Sorting takes the random draw out
// of a comparison, yet a question drawn twice still shows, which a set would hide.
QList<qint32> sorted(QList<qint32> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The ids of a session-list form (n ids and a closing 0), in order.
QList<qint32> idsOf(const QList<qint32> &ques, qint32 n)
{
    return ques.mid(0, n);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows. A test
// thus starts with the package in place and no sessions, and stores the ones it needs before it
// asks for a page or a table.
class TestReports : public QObject {
    Q_OBJECT

    SessionWorld world;

    // Writes the session row directly, without going through the session object. The marks are the
    // number of right answers, not a score: 7 of 10 is what the history later shows as 70.00%. The
    // default paper 7 is the package of packageRows().
    void storeSession(qint32 id, qint32 type, qint32 marks, qint32 total, const QString &date = "2024-03-05 10:00:00",
                      qint32 paper = 7)
    {
        QVERIFY(world.exec("INSERT INTO Session (id, paper_id, test_type, marks, Total_time, Passing_score, Date,"
                           " total_ques) VALUES (?, ?, ?, ?, 60, 700, ?, ?)",
                           {id, paper, type, marks, date, total}));
    }
    // Adds the answers in list order, with 1 for a right and 0 for a wrong one. The session row
    // itself comes from storeSession().
    void storeResults(qint32 session, const QList<QPair<qint32, int>> &results)
    {
        for (const auto &[qid, result] : results)
            QVERIFY(world.exec("INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (?, ?, ?)",
                               {session, qid, result}));
    }

    // Chapter 1: 1 to 4 ready, 5 and 6 half ready, 7 not ready, 8 to 10 not
    // attempted. Chapter 2: 11 not ready, 12 ready, the rest not attempted.
    void storeStandings()
    {
        // Questions 5 and 6 are right here and wrong in session 2, which makes them half ready.
        // Chapter 1 then has 4 + 2 * 0.5 = 5 ready and 1 + 2 * 0.5 = 2 not ready of 10, the
        // numbers behind its 150, 60 and 90 wide bars.
        storeSession(1, 1, 6, 7);
        storeResults(1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 0}});
        storeSession(2, 0, 0, 2);
        storeResults(2, {{5, 0}, {6, 0}});
        storeSession(3, 3, 1, 2);
        storeResults(3, {{11, 0}, {12, 1}});
    }

private slots:
    void init()
    {
        // A fixed seed makes the random draws the same in each run, so a failure can be repeated.
        resetRandomGenerator(20240613);
        QVERIFY(world.setUp(packageRows(), {}));
        // Small templates take the place of the theme pages. They print bare values, so the tests
        // can compare fields without depending on the layout of a real theme.
        fixture::writeText(world.path("theme/performance.html"), QString::fromUtf8(kPerformance));
        fixture::writeText(world.path("theme/objectivereadiness.html"), QString::fromUtf8(kObjective));
        fixture::writeText(world.path("theme/testreadiness.html"), QString::fromUtf8(kTest));
        gclsOptions().Theme_path = world.path("theme/");
        gclsOptions().norand = 0;
        // The paper object is global and testList() overwrites these values, so they are set again
        // before each test. The counts match packageRows(): three chapters and the tests A to C.
        clsPaper &paper = gclsPaper();
        paper.totalChapter = 3;
        paper.totalTest = 3;
        paper.haveFinalTest = true;
        paper.haveQuiz = true;
        // Starts as false so that historyRows() can see the page function turn it on.
        paper.havehistory = false;
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    // ---- the history ------------------------------------------------------------------

    void testList_data()
    {
        // The option text is compared character by character, so order and quoting count. Chapters
        // get the value -(10 + number), as -13 for chapter 3, and tests get their own number with
        // a letter, as 4 for Test D.
        QTest::addColumn<int>("chapters");
        QTest::addColumn<int>("tests");
        QTest::addColumn<bool>("final");
        QTest::addColumn<bool>("quiz");
        QTest::addColumn<QString>("options");
        QTest::newRow("3 chapters, 4 tests, a quiz")
            << 3 << 4 << false << true
            << "<option selected value='-9'>ALL</option><option value='-4'>Diagnostic</option>"
               "<option value='-5'>Time Test</option><option value='0'>Custom</option>"
               "<option value='-11'>Chapter 1</option><option value='-12'>Chapter 2</option>"
               "<option value='-13'>Chapter 3</option><option value='1'>Test A</option>"
               "<option value='2'>Test B</option><option value='3'>Test C</option><option value='4'>Test D</option>"
               "<option value='-1'>Adaptive</option><option value='-3'>Quiz</option>";
        // With no chapters and no tests both groups vanish, while ALL, Diagnostic, Time Test,
        // Custom and Adaptive stay whatever the package holds.
        QTest::newRow("nothing but a final test")
            << 0 << 0 << true << false
            << "<option selected value='-9'>ALL</option><option value='-4'>Diagnostic</option>"
               "<option value='-5'>Time Test</option><option value='0'>Custom</option>"
               "<option value='-1'>Adaptive</option><option value='-2'>Final Test</option>";
    }
    void testList()
    {
        QFETCH(int, chapters);
        QFETCH(int, tests);
        QFETCH(bool, final);
        QFETCH(bool, quiz);
        QFETCH(QString, options);
        clsPaper &paper = gclsPaper();
        paper.totalChapter = qint16(chapters);
        paper.totalTest = qint16(tests);
        paper.haveFinalTest = final;
        paper.haveQuiz = quiz;
        QCOMPARE(getTestList(), options);
    }

    void historyFigures_data()
    {
        // The score runs from 0 to 1000. The bar is 1 + score / 4 rounded to a whole number, the
        // rest is 251 - score / 4 left unrounded. For 333 that is 84.25, so 84, and 167.75.
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("bar");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("wrong");
        // The percentage keeps the score's decimal: nothing is rounded to a
        // whole percent.
        QTest::newRow("0") << 0 << 1 << "251" << "0.00%" << true;
        QTest::newRow("2: 1.5 to even") << 2 << 2 << "250.5" << "0.20%" << true;
        // The row that tells the two ways of rounding apart: 1 + 6 / 4 is 2.5, which gives 2 to
        // even but would give 3 if halves went up.
        QTest::newRow("6: 2.5 to even") << 6 << 2 << "249.5" << "0.60%" << true;
        QTest::newRow("41") << 41 << 11 << "240.75" << "4.10%" << true;
        QTest::newRow("66") << 66 << 18 << "234.5" << "6.60%" << true;
        QTest::newRow("125") << 125 << 32 << "219.75" << "12.50%" << true;
        QTest::newRow("333") << 333 << 84 << "167.75" << "33.30%" << true;
        QTest::newRow("701") << 701 << 176 << "75.75" << "70.10%" << true;
        QTest::newRow("705") << 705 << 177 << "74.75" << "70.50%" << true;
        QTest::newRow("715") << 715 << 180 << "72.25" << "71.50%" << true;
        // The bar is rounded from 250.75 to 251, as wide as for a full score. The rest of 1.25 and
        // the wrong flag still tell the two apart.
        QTest::newRow("999: a fail") << 999 << 251 << "1.25" << "99.90%" << true;
        QTest::newRow("1000") << 1000 << 251 << "1" << "100.00%" << false;
    }
    void historyFigures()
    {
        QFETCH(int, score);
        QFETCH(int, bar);
        QFETCH(QString, rest);
        QFETCH(QString, percent);
        QFETCH(bool, wrong);
        // The leading :: is needed, because the test function of the same name hides the free
        // function inside this class.
        const HistoryFigures f = ::historyFigures(score);
        QCOMPARE(f.barWidth, bar);
        QCOMPARE(f.barWidthAll, rest);
        QCOMPARE(f.marksPercent, percent);
        QCOMPARE(f.havewrong, wrong);
    }

    // Several sessions of every kind of test, one row each in stored order.
    void historyRows()
    {
        struct Stored {
            qint32 id, type, marks, total;
        };
        // Two sessions for most kinds, with full, empty and middling marks, so that each remark
        // and both values of the wrong flag turn up in the rows.
        const QList<Stored> stored = {
            {1, 0, 7, 10},  {2, 0, 10, 10}, {3, 1, 0, 4},   {4, 1, 3, 4},  {5, 2, 8, 8},   {6, -1, 5, 20},
            {7, -1, 19, 20}, {8, -2, 30, 40}, {9, -2, 12, 40}, {10, -3, 3, 5}, {11, -3, 1, 5}, {12, -4, 2, 10},
            {13, -4, 9, 10}, {14, -5, 4, 6}, {15, -5, 6, 6},  {16, -11, 1, 3}, {17, -12, 2, 3},
        };
        for (const Stored &s : stored)
            storeSession(s.id, s.type, s.marks, s.total);
        storeSession(20, 1, 0, 0);                                 // no questions: not listed
        storeSession(21, 1, 5, 5, "2024-03-05 10:00:00", 8);       // another package
        storeSession(-1, 0, 1, 2);                                 // the practice session is listed

        const QString page = getPerformanceHTML();
        const QList<QStringList> rows = rowsOf(page);
        // The one extra row is the practice session with id -1. Sessions 20 and 21 must not add to
        // the count, so 17 + 1 = 18 rows are expected.
        QCOMPARE(rows.size(), stored.size() + 1);
        QVERIFY(!page.contains("#NoTestGraph"));
        QVERIFY(gclsPaper().havehistory);
        QCOMPARE(column(rows, 0).first(), "1");
        // The row number counts the rows listed, not the sessions stored, so it ends at 18
        // although 20 sessions are in the table.
        QCOMPARE(column(rows, 0).last(), QString::number(rows.size()));
        QVERIFY(!column(rows, 1).contains("20"));
        QVERIFY(!column(rows, 1).contains("21"));
        QVERIFY(column(rows, 1).contains("-1"));

        // Looking rows up by session id keeps the comparison below independent of the order in
        // which the page lists them.
        const QHash<QString, QStringList> byId = [&rows] {
            QHash<QString, QStringList> h;
            for (const QStringList &r : rows)
                h.insert(r.at(1), r);
            return h;
        }();
        // id: testtypeID, testType, imgID, testRemark, havewrong, barWidth, barWidthAll, marksPercent
        const QList<QStringList> expected = {
            {"1", "0", "Custom", "4", "Good", "1", "176", "76", "70.00%"},
            {"2", "0", "Custom", "6", "Perfection", "0", "251", "1", "100.00%"},
            {"3", "1", "Test A", "1", "Work Hard", "1", "1", "251", "0.00%"},
            {"5", "2", "Test B", "6", "Perfection", "0", "251", "1", "100.00%"},
            {"6", "-1", "Adaptive", "2", "Work Hard", "1", "64", "188.5", "25.00%"},
            {"8", "-2", "Final Test", "4", "Good", "1", "188", "63.5", "75.00%"},
            {"10", "-3", "Quiz", "4", "Good", "1", "151", "101", "60.00%"},
            {"12", "-4", "Diagnostic", "2", "Work Hard", "1", "51", "201", "20.00%"},
            {"14", "-5", "Time Test", "4", "Good", "1", "168", "84.5", "66.60%"},
            {"16", "-11", "Chapter 1", "2", "Work Hard", "1", "84", "167.75", "33.30%"},
            {"17", "-12", "Chapter 2", "4", "Good", "1", "168", "84.5", "66.60%"},
        };
        for (const QStringList &e : expected) {
            // A session that is not on the page gives an empty list here, and the check after it
            // then reports the missing id instead of a puzzling difference in fields.
            const QStringList row = byId.value(e.at(0));
            QVERIFY2(!row.isEmpty(), qPrintable(e.at(0)));
            // Compares columns 2 to 9 and leaves out the row number, the id and the date. Session
            // 14 shows the whole path: 4 of 6 is cut to a score of 666, the bar is 167.5 rounded
            // to 168, the rest is 84.5 and the percentage 66.60%.
            QCOMPARE(row.mid(2, 8), e.mid(1));
        }
        // The date only has to be there; its format is not fixed by this test.
        QVERIFY(!byId.value("1").at(10).isEmpty());
    }

    // The empty state shows whatever the flag said, also once the last
    // session has been deleted.
    void historyWithoutSessions()
    {
        // A stale flag, set on purpose. The page must go by the sessions it finds, show the empty
        // state and put the flag back to false.
        gclsPaper().havehistory = true;
        const QString page = getPerformanceHTML();
        QVERIFY(rowsOf(page).isEmpty());
        QVERIFY(page.contains("#NoTestGraph"));
        QVERIFY(page.contains("<option selected value='-9'>ALL</option>"));
        QVERIFY(!gclsPaper().havehistory);
    }

    void historyAfterTheLastDelete()
    {
        // Two sessions of different kinds, so that the first delete leaves a row behind and the
        // second one brings up the empty state.
        storeSession(1, 1, 3, 4);
        storeSession(2, -3, 1, 5);
        QCOMPARE(rowsOf(getPerformanceHTML()).size(), 2);
        QVERIFY(gclsSession().removetest(1));
        QString page = getPerformanceHTML();
        QCOMPARE(rowsOf(page).size(), 1);
        QVERIFY(!page.contains("#NoTestGraph"));
        QVERIFY(gclsSession().removetest(2));
        page = getPerformanceHTML();
        QVERIFY(rowsOf(page).isEmpty());
        QVERIFY(page.contains("#NoTestGraph"));
    }

    // ---- readiness ----------------------------------------------------------------------

    void readinessFigures_data()
    {
        // The counts are text, as in the cells of a readiness table. The three widths always add
        // up to 300: 5 ready of 10 gives 150, 2 not ready gives 60, and the remaining 90 is the
        // open part.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("ready");
        QTest::addColumn<QString>("notReady");
        QTest::addColumn<QList<int>>("figures"); // barWidth, failWidth, totalWidth, percent
        QTest::newRow("4 ready, 2 half, 1 not, 3 open of 10") << "10" << "5" << "2" << QList<int>{150, 60, 90, 50};
        QTest::newRow("nothing taken") << "7" << "0" << "0" << QList<int>{0, 0, 300, 0};
        QTest::newRow("all ready") << "6" << "6" << "0" << QList<int>{300, 0, 0, 100};
        // One eighth of 300 is 37.5 and goes up to 38, while 12.5 percent goes down to 12, since
        // both halves go to the even neighbour. The open part is 300 - 38 = 262.
        QTest::newRow("1 of 8: halves to even") << "8" << "1" << "0" << QList<int>{38, 0, 262, 12};
        // The half is written in the current locale, so the test also holds where the decimal sign
        // is a comma. Half of one question in 3 is 50 of 300 and 16.67, so 17 percent.
        QTest::newRow("one half of 3") << "3" << QLocale().toString(0.5) << QLocale().toString(0.5)
                                       << QList<int>{50, 50, 200, 17};
        QTest::newRow("no questions") << "0" << "0" << "0" << QList<int>{0, 0, 300, 0};
        // Without a count there is nothing to divide by, so the bar is all open even though the
        // ready and not ready cells hold numbers.
        QTest::newRow("no count") << "" << "3" << "1" << QList<int>{0, 0, 300, 0};
    }
    void readinessFigures()
    {
        QFETCH(QString, count);
        QFETCH(QString, ready);
        QFETCH(QString, notReady);
        QFETCH(QList<int>, figures);
        // A table row has eight cells: the name in 1, the id list in 2, the question count in 3,
        // ready in 6 and not ready in 7.
        const ReadinessFigures f = ::readinessFigures({"", "Row", "0", count, "0", "0", ready, notReady});
        // The extra brackets keep the commas of the braces inside a single macro argument.
        QCOMPARE((QList<int>{f.barWidth, f.failWidth, f.totalWidth, f.percent}), figures);
    }

    // A chapter without questions after one with answers shows an empty bar
    // of its own, not the figures of the row before.
    void objectiveRows()
    {
        storeStandings();
        ReadinessTable table;
        const QList<QStringList> rows = rowsOf(getobjectiveReadinessHTML(table));
        // The table has one entry more than the page has rows: chapter n stands at index n, and
        // entry 0 is no chapter.
        QCOMPARE(table.size(), 4);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (QStringList{"1", "Networking", "150", "60", "90", "50%"}));
        // 12 ready, 11 not ready, of 5 (the final test's question is in the chapter).
        QCOMPARE(rows.at(1), (QStringList{"2", "Security", "60", "60", "180", "20%"}));
        QCOMPARE(rows.at(2), (QStringList{"3", "Empty", "0", "0", "300", "0%"}));
    }

    void testRows()
    {
        storeStandings();
        ReadinessTable table;
        const QList<QStringList> rows = rowsOf(gettestReadinessHTML(table));
        QCOMPARE(column(rows, 0), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // The comparison is exact, and the name of the final test ends in a space.
        QCOMPARE(column(rows, 1), (QStringList{"Diagnostic Test", "Test A", "Test B", "Test C", "Final Test ", "All"}));
        // Diagnostic 1 to 3 all ready; Test A 1 to 4 ready and 5 half; Final Test 15 not taken.
        QCOMPARE(rows.at(0).mid(2), (QStringList{"300", "0", "0", "100%"}));
        // Four ready and one half ready make 4.5 of 5, so 270 of 300 and 90 percent; the other
        // half gives the 30.
        QCOMPARE(rows.at(1).mid(2), (QStringList{"270", "30", "0", "90%"}));
        QCOMPARE(rows.at(4).mid(2), (QStringList{"0", "0", "300", "0%"}));
        QCOMPARE(table.size(), 7);
    }

    void retestQuestions_data()
    {
        // The ids are listed in ascending order because the drawn list is sorted before the
        // comparison.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QList<qint32>>("ids");
        // The half ready questions 5 and 6 are in this row and in the next one: one right answer
        // makes a question correct and one wrong answer makes it wrong, so the two kinds overlap.
        QTest::newRow("correct, chapter 1") << "retestcorrect" << QStringList{"1"} << QList<qint32>{1, 2, 3, 4, 5, 6};
        QTest::newRow("wrong, chapter 1") << "retestwrong" << QStringList{"1"} << QList<qint32>{5, 6, 7};
        QTest::newRow("all, chapters 1 and 2")
            << "retestall" << QStringList{"1", "2"} << QList<qint32>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        QTest::newRow("unattempted, chapters 1 and 2")
            << "retestunattempted" << QStringList{"1", "2"} << QList<qint32>{8, 9, 10, 13, 14, 15};
        QTest::newRow("wrong, chapter 2") << "retestwrong" << QStringList{"2"} << QList<qint32>{11};
        QTest::newRow("nothing checked") << "retestall" << QStringList{} << QList<qint32>{};
        QTest::newRow("the empty chapter") << "retestall" << QStringList{"3"} << QList<qint32>{};
        // The table has entries 0 to 3, so 0 and 4 sit just outside the chapters on either side.
        // Text that is not a plain whole number picks nothing either, even if it starts with a
        // valid 1.
        QTest::newRow("rows that are not rows")
            << "retestall" << QStringList{"on", "0", "4", "-1", "1) or (1=1", "2.5e9"} << QList<qint32>{};
        QTest::newRow("another command") << "retestsome" << QStringList{"1"} << QList<qint32>{};
    }
    void retestQuestions()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, checked);
        QFETCH(QList<qint32>, ids);
        // The standings must be stored first, since the table is worked out from the sessions
        // present when it is asked for.
        storeStandings();
        const ReadinessTable table = gclsPaper().chapterPerformance();
        QList<qint32> ques;
        const qint32 n = readinessQuestions(table, checked, retestKind(command), ques);
        QCOMPARE(n, ids.size());
        // The closing 0 is there even when nothing was chosen: n is then 0 and the list holds a
        // single 0.
        QCOMPARE(ques.size(), n + 1);
        QCOMPARE(ques.last(), 0);
        QCOMPARE(sorted(idsOf(ques, n)), ids);
    }

    // An id list that holds anything but whole numbers gives only its numbers
    // to the query.
    void retestIdListsAreNumbers()
    {
        ReadinessTable table(2, QStringList(8));
        // Split at the commas, the id cell gives "1", "2) or (1=1", "3", "x" and "0". Question 2
        // is not drawn although its piece starts with its number, and 0 adds no question.
        table[1] = QStringList{"", "Row", "1,2) or (1=1,3,x,0", "3", "", "", "0", "0"};
        QList<qint32> ques;
        const qint32 n = readinessQuestions(table, {"1"}, RetestKind::All, ques);
        QCOMPARE(sorted(idsOf(ques, n)), (QList<qint32>{1, 3}));
    }

    void retestMinutes_data()
    {
        // Five minutes a question plus five, up to 120. With 22 questions that is 115, 23 reach
        // the limit exactly, and 400 stay at it.
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("minutes");
        QTest::newRow("1") << 1 << 10;
        QTest::newRow("10") << 10 << 55;
        QTest::newRow("22") << 22 << 115;
        QTest::newRow("23") << 23 << 120;
        QTest::newRow("400") << 400 << 120;
    }
    void retestMinutes()
    {
        QFETCH(int, n);
        QFETCH(int, minutes);
        QCOMPARE(int(::retestMinutes(n)), minutes);
    }

    // The re-test is a custom session of exactly the chosen questions.
    void readinessSession()
    {
        storeStandings();
        const ReadinessTable table = gclsPaper().chapterPerformance();
        QList<qint32> ques;
        const qint32 n = readinessQuestions(table, {"1"}, RetestKind::Wrong, ques);
        QCOMPARE(n, 3);
        const qint32 id = createReadinessTest(ques, n);
        // storeStandings() has used the ids 1 to 3, so the new session must come after them.
        QVERIFY(id > 3);
        // Not sorted here: the session must hold the questions in the order in which they were
        // drawn.
        QCOMPARE(world.column("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id", {id}),
                 idsOf(ques, n));
        QCOMPARE(world.count("SELECT test_type FROM Session WHERE id = ?", {id}), 0);
        // Three questions give 3 * 5 + 5 = 20 minutes, in line with retestMinutes().
        QCOMPARE(world.count("SELECT Total_time FROM Session WHERE id = ?", {id}), 20);
        // The re-test has a passing score of its own; the package and the stored sessions have
        // 700.
        QCOMPARE(world.count("SELECT Passing_score FROM Session WHERE id = ?", {id}), 750);
        QCOMPARE(world.count("SELECT total_ques FROM Session WHERE id = ?", {id}), 3);
        QVERIFY(gclsSession().testMode);
        QCOMPARE(gclsSession().sessionId, id);
        // A list with nothing but its closing 0 gives 0 in place of a session id.
        QCOMPARE(createReadinessTest({0}, 0), 0);
    }
};

// No application object is created, so nothing in these tests may rely on one. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestReports)
#include "tst_reports.moc"
