// Session statistics, question lists and readiness tables of the open package,
// over a small package and a user database holding sessions of it and of
// another package.

#include "tst_clspaper_fixture.h"

#include <QLocale>
#include <QtTest>

namespace {

// The questions differ in the columns the tables filter on. Levels 10 and 12 keep 107, 109 and 111
// out of the readiness tables, while 104 at level 11 stays in. Of the negative test numbers, -2 is
// the final test (106 and 110) and -5 (108) is not. Chapter 3 has no objective and so gives an
// empty row. The 999 in question_fact has no Question row, so a lookup of fact 1 must not return
// it.
QStringList packageRows()
{
    return {
        "INSERT INTO Paper (id, paper_code, Name, VersionNo) VALUES (7, 'XYZ', 'Exam', '1.0.05');",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Basics', 1, 7), (2, 'Routing', 2, 7), "
        "(3, 'Empty chapter', 3, 7);",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (11, 'O11', 1, 1), (12, 'O12', 2, 1), "
        "(21, 'O21', 1, 2);",
        // Id, objective, testno, level, demo
        "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo) VALUES "
        "(101, 11, 1, 1, 1), (102, 11, 1, 1, 0), (103, 12, 2, 1, 3), (104, 12, 2, 11, 0), "
        "(105, 21, 5, 1, 0), (106, 21, -2, 1, 0), (107, 21, 0, 10, 1), (108, 21, -5, 1, 1), "
        "(109, 11, NULL, 12, 0), (110, 21, -2, 1, 4), (111, 12, 0, 10, 0);",
        "INSERT INTO fact (id, fact, fact_type) VALUES (1, 'One', '1'), (2, 'Two', '1'), (3, 'Lonely', '1');",
        "INSERT INTO question_fact (ques_id, fact_id) VALUES (101, 1), (102, 1), (103, 2), (101, 2), (999, 1);",
    };
}

// A session's score is marks / total_ques * 1000, held against Passing_score: session 5 gives 800
// and passes at 700, session 10 gives 600 and fails. In an answer, qresult 1 counts +1 and
// anything else, 0.5 and Null included, counts -1. Question 101 thus nets 1 + 1 - 1 = 1 and 102
// nets 1 - 1 = 0. An answer belongs to the package of its session, so the two right answers to 103
// in session 15 do not lift it above -1.
QStringList sessionRows()
{
    return {
        // Test A: the later session (by date, not by id) passed.
        "INSERT INTO Session (id, paper_id, test_type, marks, total_ques, Passing_score, Date) VALUES "
        "(5, 7, 1, 40, 50, 700, '2024-03-01 10:00:00'), (10, 7, 1, 30, 50, 700, '2024-01-01 10:00:00'), "
        // Test B: exactly the passing score, and one without questions.
        "(11, 7, 2, 35, 50, 700, '2024-01-02 10:00:00'), (12, 7, 2, 50, 0, 700, '2024-01-03 10:00:00'), "
        // Diagnostic, a scratch session, a type out of range and another package.
        "(13, 7, -4, 10, 10, 700, '2024-02-01 10:00:00'), (-1, 7, 3, 5, 10, 700, '2024-02-02 10:00:00'), "
        "(14, 7, 99, 10, 10, 700, '2024-02-03 10:00:00'), (15, 8, 1, 0, 10, 700, '2024-02-04 10:00:00'), "
        // Test C: failed last.
        "(16, 7, 3, 10, 10, 700, '2024-04-01 10:00:00'), (17, 7, 3, 1, 10, 700, '2024-04-02 10:00:00'), "
        // Test D: a failed session, then one without marks; Test E: one without a passing score.
        // A Null makes no comparison, and a session that does not compare as failed passes.
        "(18, 7, 4, 1, 10, 700, '2024-05-01 10:00:00'), (19, 7, 4, NULL, 10, 700, '2024-05-02 10:00:00'), "
        "(20, 7, 5, 1, 10, NULL, '2024-05-03 10:00:00');",
        // Answers: 101 net 1 (ready), 102 net 0 (half), 103 and 104 net -1, 106 and 108 ready,
        // 110 an empty result, 107 of level 10; package 8's answers do not count.
        "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES "
        "(5, 101, 1), (10, 101, 1), (11, 101, 0), (5, 102, 1), (10, 102, 0), (5, 103, 0), (5, 104, 0.5), "
        "(13, 106, 1), (13, 108, 1), (13, 110, NULL), (13, 107, 1), (15, 103, 1), (15, 103, 1), (15, 105, 0);",
    };
}

} // namespace

class tst_PaperStats : public QObject {
    Q_OBJECT

    PaperWorld world;
    // Path of the package file, which initTestCase builds once and init opens again for each test.
    QString package;

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        package = world.buildPackage("XYZ.ovp", packageRows());
        // The C locale fixes the point as decimal sign, which expected scores such as 1.5 rely on.
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        QVERIFY(world.setUp());
        QVERIFY(world.openUserDatabase(sessionRows()));
        gclsPaper().setpath(package);
        QVERIFY(gclsPaper().connectdrillpack(true));
        // loadStatistics counts the sessions of the current paperID, so it comes after the user
        // database is open and the package is connected.
        gclsPaper().loadStatistics();
    }

    void cleanup()
    {
        world.tearDown();
        // scoresInLocaleFormat switches to German. Qt runs cleanup after a failed check too, so
        // the next test still starts in the C locale.
        QLocale::setDefault(QLocale::c());
    }

    // rtype 0 asks for the failed sessions, 1 for the passed ones, 2 for both together, and 3
    // gives 1 when the latest by date passed. Nothing counted is an empty string, not "0".
    // Sessions without questions are missing even from the total: Test B has sessions 11 and 12,
    // but rtype 2 gives 1 because 12 has total_ques 0. The types -40 and 15 are the outermost ones
    // still answered.
    void statistics_data()
    {
        QTest::addColumn<int>("testType");
        QTest::addColumn<int>("rtype");
        QTest::addColumn<QString>("expected");
        QTest::newRow("A failed") << 1 << 0 << "1";
        QTest::newRow("A passed") << 1 << 1 << "1";
        QTest::newRow("A both") << 1 << 2 << "2";
        QTest::newRow("A latest by date passed") << 1 << 3 << "1";
        QTest::newRow("B exact score passes") << 2 << 1 << "1";
        QTest::newRow("B no failed") << 2 << 0 << "";
        QTest::newRow("B without questions not counted") << 2 << 2 << "1";
        // Session 16 scores 1000, 17 scores 100 and the one with id -1 scores 500, which makes 3
        // in total. The latest of them, 17, failed.
        QTest::newRow("C scratch session counted") << 3 << 2 << "3";
        QTest::newRow("C latest failed") << 3 << 3 << "";
        QTest::newRow("D null marks passes") << 4 << 1 << "1";
        QTest::newRow("D earlier failed") << 4 << 0 << "1";
        QTest::newRow("D latest, null marks, passed") << 4 << 3 << "1";
        QTest::newRow("E null passing score passes") << 5 << 1 << "1";
        QTest::newRow("E nothing failed") << 5 << 0 << "";
        QTest::newRow("diagnostic") << -4 << 1 << "1";
        QTest::newRow("no session") << -3 << 2 << "";
        QTest::newRow("lowest type") << -40 << 2 << "";
        QTest::newRow("highest type") << 15 << 2 << "";
    }

    void statistics()
    {
        QFETCH(int, testType);
        QFETCH(int, rtype);
        const std::optional<QString> value = gclsPaper().getStatistics(qint16(testType), qint16(rtype));
        QVERIFY(value.has_value());
        QTEST(*value, "expected");
    }

    // These rows lie one step outside the accepted ranges, -40 to 15 for the type and 0 to 3 for
    // the kind. They give no value at all, which is different from the empty string of a type
    // without sessions.
    void statisticsOutOfRange_data()
    {
        QTest::addColumn<int>("testType");
        QTest::addColumn<int>("rtype");
        QTest::newRow("type below") << -41 << 0;
        QTest::newRow("type above") << 16 << 0;
        QTest::newRow("kind below") << 1 << -1;
        QTest::newRow("kind above") << 1 << 4;
    }

    void statisticsOutOfRange()
    {
        QFETCH(int, testType);
        QFETCH(int, rtype);
        QVERIFY(!gclsPaper().getStatistics(qint16(testType), qint16(rtype)).has_value());
    }

    void statisticsClearedWithoutSessions()
    {
        // No session row has paper_id 42, so the reload must wipe the counts that init loaded for
        // package 7.
        gclsPaper().paperID = 42;
        gclsPaper().loadStatistics();
        // The "x" tells two kinds of nothing apart: a missing value would turn into "x", while a
        // cleared count is an empty string.
        QCOMPARE(gclsPaper().getStatistics(1, 2).value_or("x"), QString());
    }

    void questionsInChapter()
    {
        dao::RecordsetPtr rst;
        // Levels 10 and 11 of every objective of the chapter.
        QCOMPARE(gclsPaper().getQuestionsInChapter(1, rst), 2);
        QVERIFY(rst);
        // The first row is read without a MoveFirst, so the recordset must come back standing on
        // it. The ids are sorted because the check does not depend on their order.
        QList<int> ids{rst->Fields("Id").toInt()};
        rst->MoveNext();
        ids << rst->Fields("Id").toInt();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{104, 111}));
        QCOMPARE(gclsPaper().getQuestionsInChapter(2, rst), 1); // 107
        QCOMPARE(gclsPaper().getQuestionsInChapter(3, rst), 0);
    }

    void questionForFact_data()
    {
        QTest::addColumn<QString>("facts");
        QTest::addColumn<QList<int>>("expected"); // sorted, without the closing 0; empty: untouched
        QTest::newRow("one fact") << "1" << QList<int>{101, 102};
        // Fact 1 links 101 and 102, fact 2 links 103 and 101, so 101 comes up once per link and
        // four ids are returned.
        QTest::newRow("a question linked twice is listed twice") << "1, 2" << QList<int>{101, 101, 102, 103};
        QTest::newRow("facts without questions") << "3" << QList<int>{};
        QTest::newRow("not a list of numbers") << "1) or (1=1" << QList<int>{};
        QTest::newRow("empty") << "" << QList<int>{};
    }

    void questionForFact()
    {
        QFETCH(QString, facts);
        QFETCH(QList<int>, expected);
        // The -7 marks the list as untouched: a lookup that finds nothing must leave it there, and
        // one that finds something must replace it.
        QList<qint32> ques{-7};
        const qint16 n = gclsPaper().getQuestionForFact(facts, true, ques);
        QCOMPARE(int(n), expected.size());
        if (expected.isEmpty()) {
            QCOMPARE(ques, QList<qint32>{-7});
            return;
        }
        // A 0 closes the list and is not part of the returned number: fact 1 returns 2 and leaves
        // three entries.
        QCOMPARE(ques.size(), n + 1);
        QCOMPARE(ques.last(), 0);
        QList<int> got(ques.begin(), ques.end() - 1);
        std::sort(got.begin(), got.end());
        QCOMPARE(got, expected);
    }

    // Column 1 is the name, 2 the question ids, 3 their number, 4 the ready ids, 5 the not ready
    // ids, and 6 and 7 the two scores. A net above 0 adds 1 to ready, one below 0 adds 1 to not
    // ready, and a net of exactly 0 puts the question in both lists with 0.5 each. In Basics, 101
    // (1) and 102 (0.5) make 1.5 ready, while 102 (0.5), 103 (1) and 104 (1) make 2.5 not ready.
    void chapterPerformance()
    {
        const ReadinessTable t = gclsPaper().chapterPerformance();
        QCOMPARE(t.size(), 4);
        for (const QStringList &row : t)
            QCOMPARE(row.size(), 8);
        // Row 0 is blank, so the chapters begin at index 1.
        QCOMPARE(t[0], QStringList(8));
        QVERIFY(t[1][0].isEmpty());

        // Basics: 109 (level 12) and 111 (level 10) are left out.
        QCOMPARE(t[1][1], QString("Basics"));
        QCOMPARE(idsOf(t[1][2]), (QList<int>{101, 102, 103, 104}));
        QCOMPARE(t[1][3], QString("4"));
        QCOMPARE(idsOf(t[1][4]), (QList<int>{101, 102}));
        QCOMPARE(idsOf(t[1][5]), (QList<int>{102, 103, 104}));
        QCOMPARE(t[1][6], QString("1.5"));
        QCOMPARE(t[1][7], QString("2.5"));
        // The closing 0 lets a list stand inside an SQL in ( ) condition. When no question
        // matches, the 0 remains and the condition is still valid.
        for (int c : {2, 4, 5})
            QVERIFY(t[1][c].endsWith(",0"));

        // Routing: final-test items count, other negative test numbers do not; 105 never answered.
        QCOMPARE(idsOf(t[2][2]), (QList<int>{105, 106, 110}));
        QCOMPARE(t[2][3], QString("3"));
        QCOMPARE(t[2][4], QString("106,0"));
        QCOMPARE(t[2][5], QString("110,0"));
        QCOMPARE(t[2][6], QString("1"));
        QCOMPARE(t[2][7], QString("1"));

        QCOMPARE(t[3], (QStringList{"", "Empty chapter", "0", "0", "0", "0", "0", "0"}));
    }

    void testPerformance()
    {
        const clsPaper &p = gclsPaper();
        // The questions carry the positive test numbers 1, 2 and 5, but the three test rows stand
        // for the numbers 1 to 3. Question 105, with number 5, therefore shows up in the All row
        // alone.
        QCOMPARE(p.totalTest, qint16(3));
        QVERIFY(p.haveFinalTest);
        const ReadinessTable t = gclsPaper().testPerformance();
        QCOMPARE(t.size(), 7);
        QStringList names;
        for (const QStringList &row : t)
            names << row[1];
        QCOMPARE(names, (QStringList{"", "Diagnostic Test", "Test A", "Test B", "Test C", "Final Test ", "All"}));

        // Diagnostic: demo 1 or 3, not level 10 (107) nor demo 4 (110).
        QCOMPARE(idsOf(t[1][2]), (QList<int>{101, 103, 108}));
        QCOMPARE(t[1][6], QString("2"));
        QCOMPARE(t[1][7], QString("1"));
        QCOMPARE(idsOf(t[2][2]), (QList<int>{101, 102}));
        QCOMPARE(t[2][6], QString("1.5"));
        QCOMPARE(t[2][7], QString("0.5"));
        // Test C is test number 3, which no question has.
        QCOMPARE(t[4][2], QString("0"));
        QCOMPARE(t[4][3], QString("0"));
        QCOMPARE(idsOf(t[5][2]), (QList<int>{106, 110}));
        QCOMPARE(t[5][4], QString("106,0"));
        QCOMPARE(t[5][5], QString("110,0"));
        QCOMPARE(idsOf(t[6][2]), (QList<int>{101, 102, 103, 104, 105, 106, 108, 110}));
        QCOMPARE(t[6][3], QString("8"));
        // Seven of the eight questions have answers in this package's sessions, and each adds 1 in
        // total to the two scores: 3.5 + 3.5 = 7. The missing one is 105.
        QCOMPARE(t[6][6], QString("3.5"));
        QCOMPARE(t[6][7], QString("3.5"));
    }

    void testPerformanceWithoutFinalTest()
    {
        // Without a final test its row is left out, so All moves up from index 6 to 5.
        gclsPaper().haveFinalTest = false;
        const ReadinessTable t = gclsPaper().testPerformance();
        QCOMPARE(t.size(), 6);
        QCOMPARE(t[5][1], QString("All"));
    }

    // Every row, from one pass over the answers, holds what the row's own
    // query gives (its questions' answers grouped), lists in its order.
    void readinessAsEachRowQueriesIt_data()
    {
        QTest::addColumn<bool>("chapters");
        QTest::newRow("objective readiness") << true;
        QTest::newRow("test readiness") << false;
    }
    void readinessAsEachRowQueriesIt()
    {
        // The added answers turn several nets around: 103 goes from -1 to 1, 101 and 106 from 1 to
        // 0, and 102 from 0 to 1.
        QFETCH(bool, chapters);
        // More answers, out of question order, some of them for questions no row holds.
        QVERIFY(gclsUserDB().dbsVastrum->Execute(
                    "INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (16, 106, 0), (17, 103, 1),"
                    " (16, 101, 0), (17, 103, 1), (16, 109, 1), (17, 111, 0), (16, 999, 1), (-1, 102, 1)")
                >= 0);
        const ReadinessTable t = chapters ? gclsPaper().chapterPerformance() : gclsPaper().testPerformance();
        QVERIFY(t.size() > 3);
        if (!chapters) {
            // The questions of each test row, in its query's order.
            const QString all = "SELECT Question.Id as qlist FROM Question WHERE question.Difficulty_level not in"
                                " (10,12,13,14,15)";
            const QStringList queries = {all + " and question.demo in(1,3);", all + " and question.testno = 1;",
                                         all + " and question.testno = 2;", all + " and question.testno = 3;",
                                         all + " and question.testno = -2;", all};
            QCOMPARE(t.size(), queries.size() + 1);
            for (qsizetype i = 0; i < queries.size(); ++i) {
                QString ids;
                const dao::RecordsetPtr rst = gclsContentDB().dbsVastrum->OpenRecordset(queries.at(i));
                for (; rst && !rst->EOF(); rst->MoveNext())
                    ids += rst->Fields(0).toString() + u',';
                // Row 0 is blank, hence i + 1. The ids are compared as text, so their order counts
                // as well.
                QCOMPARE(t[i + 1][2], ids + u'0');
            }
        }
        for (qsizetype i = 1; i < t.size(); ++i) {
            // The row's own id list, closing 0 included, fills the in ( ) condition. IIf takes the
            // -1 branch for a Null qresult too, since a comparison with Null is not true; this is
            // why 110 nets -1.
            const dao::RecordsetPtr rst = gclsUserDB().dbsVastrum->OpenRecordset(
                QStringLiteral("SELECT ques_id as qid, Sum(IIf(qresult=1,1,-1)) as result  FROM  Session INNER JOIN"
                               " Session_ques ON Session.Id = Session_ques.Session_id  WHERE Paper_id = 7 and"
                               " Session_ques.ques_id in (%1 ) group by Session_ques.ques_id")
                    .arg(t[i][2]));
            QVERIFY(rst);
            QString ready, notReady;
            double readyScore = 0, notReadyScore = 0;
            for (; !rst->EOF(); rst->MoveNext()) {
                const QString id = rst->Fields(0).toString() + u',';
                const double net = rst->Fields(1).toDouble();
                // A net of 0 meets both conditions and adds 0.5 on either side. The sums are whole
                // numbers, so a net of at least 0 but below 1 can be nothing but 0.
                if (net >= 0) {
                    ready += id;
                    readyScore += net >= 1 ? 1 : 0.5;
                }
                if (net <= 0) {
                    notReady += id;
                    notReadyScore += net < 0 ? 1 : 0.5;
                }
            }
            QCOMPARE(t[i][4], ready + u'0');
            QCOMPARE(t[i][5], notReady + u'0');
            QCOMPARE(t[i][6], QLocale().toString(readyScore));
            QCOMPARE(t[i][7], QLocale().toString(notReadyScore));
        }
    }

    void scoresInLocaleFormat()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const ReadinessTable t = gclsPaper().chapterPerformance();
        QCOMPARE(t[1][6], QString("1,5"));
    }

    void userDatabaseFailureLeavesEmptyLists()
    {
        // Closing this workspace takes away the answers but not the package. Test A keeps its two
        // questions from the content database, while its lists fall back to the lone 0 and its
        // scores to 0.
        gclsUserDB().wks->Close();
        const ReadinessTable t = gclsPaper().testPerformance();
        QCOMPARE(t[2][3], QString("2"));
        QCOMPARE(t[2][4], QString("0"));
        QCOMPARE(t[2][5], QString("0"));
        QCOMPARE(t[2][6], QString("0"));
        QCOMPARE(t[2][7], QString("0"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_PaperStats)
#include "tst_paperstats.moc"
