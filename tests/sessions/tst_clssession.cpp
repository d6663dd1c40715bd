// The session lifecycle on a small package and user database: the rows after
// create, answer, mark, cut, extend, retake and delete, loading and moving,
// the marks and the score.

#include "tst_clssession_fixture.h"

#include <QSet>

namespace {

// Ordinary questions (4 options each, B and D correct), option ids q * 10 + k.
const QList<qint32> kOrdinary = {100001, 100002, 100003, 100004, 100005, 100010, 100013, 100014, 100015, 100016};
// This id is also in kOrdinary. It has the same options as the others but is the one question with
// a case study and a figure.
constexpr qint32 kCaseQuestion = 100010;
constexpr qint32 kNoOptions = 100009;
// These ids are written out again as literals in the triggers of userRows. Change the two
// together, or the failure tests will quietly stop failing where they should.
constexpr qint32 kSaveFails = 100098;  // its result cannot be written
constexpr qint32 kPoisoned = 100099;   // its options cannot be written
constexpr qint32 kMarksFail = 4242;    // a session whose marks cannot be written
constexpr qint32 kCutFails = 4343;     // a session whose questions cannot be deleted
constexpr qint32 kDeleteFails = 999;   // a session that cannot be deleted

// Stored in the dragndrop column, this text makes a question interactive: moduleType becomes 1.
// Ordinary questions have an empty string there and load with moduleType 0.
QString moduleXML() { return QStringLiteral("<SMXML type=\"1\"><item/></SMXML>"); }

QStringList packageRows()
{
    // Q_type of a question points to an Objective and that to a Chapter, so objective 10 means
    // "Networking" and 20 "Security". Fact 12 is linked to two questions on purpose: factIds
    // expects it only once.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'TP100', 'Test Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7), (2, 'Security', 2, 7),"
        " (3, 'Quiz Chapter', 3, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'Cables', 1, 1), (20, 'Keys', 1, 2),"
        " (30, 'Mixed', 1, 3)",
        "INSERT INTO casestudy (id, casetitle, content, casetype) VALUES (5, 'The Office', 'A small office.', 0)",
        "INSERT INTO question_fact (ques_id, fact_id) VALUES (100001, 12), (100002, 40), (100002, 12)",
    };
    // The values are pasted into the SQL text, so extra must not contain a single quote. An empty
    // extra becomes '' rather than NULL. Both uses of %1, the id and the question text, are filled
    // by the first arg call.
    auto question = [&rows](qint32 id, int objective, int testno, int level, const QString &extra = QString()) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question,"
                               " Analysis, Figure, dragndrop) VALUES (%1, %2, %3, %4, 1, %5, 'Question %1?',"
                               " 'Because <seq no=\"B\" />.', %6, %7)")
                    .arg(id)
                    .arg(objective)
                    .arg(testno)
                    .arg(level)
                    .arg(id == kCaseQuestion ? "5" : "NULL")
                    .arg(id == kCaseQuestion ? "'ex.png'" : "NULL")
                    .arg(extra.isEmpty() ? QStringLiteral("''") : QStringLiteral("'%1'").arg(extra));
    };
    // The last digit of an option id is its package letter, 1 for A to 4 for D, and the even ones
    // are correct. Question 100001 gets 1000011 to 1000014, of which 1000012 and 1000014 are
    // right. answerFor relies on this numbering.
    auto options = [&rows](qint32 id) {
        for (int k = 1; k <= 4; ++k)
            rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Option %3', %4)")
                        .arg(id * 10 + k)
                        .arg(id)
                        .arg(k)
                        .arg(k % 2 == 0 ? 1 : 0);
    };
    for (qint32 id : kOrdinary) {
        question(id, id < 100010 ? 10 : 20, 1, 1);
        options(id);
    }
    question(kSaveFails, 10, 1, 1);
    options(kSaveFails);
    question(kPoisoned, 10, 1, 1);
    options(kPoisoned);
    // The fifth option carries the id that the poisoned_option trigger refuses, so creating a
    // session with this question fails in the middle of writing, not before it.
    rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (999999, %1, 'x', 0)").arg(kPoisoned);
    question(kNoOptions, 10, 1, 1);
    // Interactive questions: one option row holding what the question is worth.
    const QList<QPair<qint32, int>> modules = {{100006, 3}, {100007, 1}, {100008, 2}, {100011, 8}, {100012, 300}};
    // Here the correct column holds the number of marks, not a yes or no: question 100012 has the
    // single option 1000121 with 300 in it. That value is also too large for 8 bits.
    for (const auto &[id, worth] : modules) {
        question(id, 10, 1, 1, moduleXML());
        rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, '', %3)")
                    .arg(id * 10 + 1)
                    .arg(id)
                    .arg(worth);
    }
    // Ids near the top of the 32-bit range.
    rows << "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, Question) VALUES (2000000001, 10, 1, 1, 'Big?')"
         << "INSERT INTO Answer (Id, Ques_id, correct) VALUES (2000000011, 2000000001, 0), (2000000012, 2000000001, 1)";
    // Chapter 3: the chapter-test filter.
    question(200001, 30, 1, 11);
    // chapterQuestions expects just two of these six: 200001 (testno 1, level 11) and 200006
    // (testno 0, level 3). Levels 10, 12 and 15 and the row with testno -2 are near misses that
    // the filter has to drop.
    question(200002, 30, 1, 10);
    question(200003, 30, 1, 12);
    question(200004, 30, 1, 15);
    question(200005, 30, -2, 2);
    question(200006, 30, 0, 3);
    return rows;
}

// Triggers that make single writes fail; armed while test_guard has a row.
QStringList userRows()
{
    // Added to every WHEN condition. The row inserted below arms the triggers from the start, and
    // emptying test_guard switches all of them off at once without dropping any.
    const QString armed = QStringLiteral(" AND EXISTS (SELECT 1 FROM test_guard)");
    // RAISE(ABORT) undoes only the statement that hit the trigger; earlier statements of the same
    // transaction stay. The all-or-nothing tests therefore pass only if the session code rolls
    // back by itself.
    return {
        "CREATE TABLE test_guard (armed INTEGER)",
        "INSERT INTO test_guard VALUES (1)",
        "CREATE TRIGGER poisoned_option BEFORE INSERT ON Session_Answer WHEN NEW.answer_id = 999999" + armed
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER result_fails BEFORE UPDATE OF qresult ON Session_ques WHEN NEW.ques_id = 100098" + armed
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER marks_fail BEFORE UPDATE OF marks ON Session WHEN NEW.id = 4242" + armed
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER delete_fails BEFORE DELETE ON Session WHEN OLD.id = 999" + armed
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
        "CREATE TRIGGER cut_fails BEFORE DELETE ON Session_ques WHEN OLD.session_id = 4343" + armed
            + " BEGIN SELECT RAISE(ABORT, 'disk full'); END",
    };
}

// The answer string that chooses the options with these package letters (1 = A).
QString answerFor(const QSet<int> &chosen)
{
    // Works on the question that is loaded now, because options are shown shuffled and the string
    // follows the shown order. If they are shown as D, A, B, C, choosing {2, 4} gives "1010". A
    // question without options gives an empty string, which saveAns takes as nothing to save.
    clsAnswers &answers = gclsSession().Answers;
    QString text;
    for (qint16 i = 1; i <= answers.anstotal; ++i) {
        answers.navigate(i);
        text += chosen.contains(answers.ansID % 10) ? u'1' : u'0';
    }
    // Puts the option cursor back on the first option after the loop has left it on the last.
    answers.navigate(1);
    return text;
}

qint32 create(const QList<qint32> &ids, qint32 asked = 0, qint16 type = 1)
{
    // asked chooses the session id: 0 takes the next free one, -1 is the scratch session that gets
    // replaced, and another number is used as it is, which is how tests reach the ids the triggers
    // watch. The result is the session id, or 0 on failure.
    return gclsSession().createtestnew(asked, 7, 60, 700, idList(ids), type);
}

} // namespace

class TestClsSession : public QObject {
    Q_OBJECT

    SessionWorld world;

private slots:
    void init()
    {
        // Runs before each test function and each data row, so a shuffle gives the same order
        // whether a test runs alone or after others.
        resetRandomGenerator(20240601);
        QVERIFY(world.setUp(packageRows(), userRows()));
    }
    // Also runs after a failed test, and after failedCreateLeavesNothing, which has already closed
    // the user database and dropped its handle.
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    // ---- creating ----------------------------------------------------------------

    void createWritesRowsAndLoads()
    {
        clsSession &s = gclsSession();
        const QList<qint32> ids = {100003, 100001, 100006};
        // After the progress argument come the learn flag, the none-of-the-above flag, the time
        // for each question, the waiting time and the show-answer flag. The checks below read them
        // back as true, false, 15, 4 and true.
        QCOMPARE(s.createtestnew(0, 7, 60, 700, idList(ids), 1, nullptr, -1, 0, 15, 4, 1), 1);

        QCOMPARE(world.count("SELECT count(*) FROM Session"), 1);
        QCOMPARE(world.count("SELECT total_ques FROM Session WHERE id = 1"), 3);
        QCOMPARE(world.count("SELECT paper_id FROM Session WHERE id = 1"), 7);
        QCOMPARE(world.count("SELECT test_type FROM Session WHERE id = 1"), 1);
        QCOMPARE(world.count("SELECT Passing_score FROM Session WHERE id = 1"), 700);
        QCOMPARE(world.count("SELECT marks FROM Session WHERE id = 1"), 0);
        QCOMPARE(world.value("SELECT [Date] FROM Session WHERE id = 1").toDateTime(),
                 QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The ids are out of numerical order on purpose: the row order in Session_ques is the
        // order of the test, so nothing may sort them on the way.
        QCOMPARE(world.column("SELECT ques_id FROM Session_ques WHERE session_id = 1 ORDER BY id"), ids);
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques WHERE qresult = 0 AND Mark = 0 AND ansdetail IS NULL"), 3);
        const QList<qint32> rowIds = world.column("SELECT id FROM Session_ques WHERE session_id = 1 ORDER BY id");
        // Options are stored shuffled, so they are sorted before the comparison.
        // optionOrderIsKeptAndRandom checks the order itself.
        QList<qint32> options = world.column("SELECT answer_id FROM Session_Answer WHERE Sess_Ques_id = ?", {rowIds[0]});
        std::sort(options.begin(), options.end());
        QCOMPARE(options, (QList<qint32>{1000031, 1000032, 1000033, 1000034}));
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE Sess_Ques_id = ?", {rowIds[2]}), 1);
        // Two ordinary questions with four options each and one interactive question with a single
        // row make 9, all still unanswered. NULL means no answer, while "0" means not chosen in a
        // saved answer.
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NULL"), 9);

        QCOMPARE(s.sessionId, 1);
        QCOMPARE(s.sessionTotalQues, 3);
        QCOMPARE(s.sessionAvailableQues, 3);
        QCOMPARE(s.qid, 100003);
        QCOMPARE(s.absolutePosition, 0);
        // Loading the first question does not count it as shown; the counter rises only when
        // navigateQuestion is called.
        QCOMPARE(s.maxrecshown, 0);
        QVERIFY(s.testMode);
        QVERIFY(s.isQuesFirst);
        QVERIFY(!s.isQuesLast);
        QVERIFY(s.learnMode);
        QVERIFY(!s.noneOftheAbove);
        QCOMPARE(s.eachQTime, qint16(15));
        QCOMPARE(s.quesTimeLeft, 15);
        QCOMPARE(s.waittime, qint16(4));
        QVERIFY(s.showans);
        QCOMPARE(s.sessionTestTypeDetail, QStringLiteral("Test A"));
        QCOMPARE(s.SessionDate, QDate::currentDate());
        // The settings go with the session, for a retake.
        QCOMPARE(world.count("SELECT eachQTime FROM Session WHERE id = 1"), 15);
        // A flag that is on is stored as -1, whatever non-zero value was passed. learnFlag checks
        // the same with 1.
        QCOMPARE(world.count("SELECT learnMode FROM Session WHERE id = 1"), -1);
    }

    void nextSessionId_data()
    {
        QTest::addColumn<QList<qint32>>("existing");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("empty table") << QList<qint32>{} << 1;
        // The next id is the highest one plus 1, and gaps are not filled: 1, 2 and 7 give 8, not
        // 3.
        QTest::newRow("1, 2 and 7") << QList<qint32>{1, 2, 7} << 8;
        // The highest id plus 1 would be 0 here, which createtestnew returns for a failure.
        // Numbering must start at 1 even when only the scratch session exists.
        QTest::newRow("only the scratch session") << QList<qint32>{-1} << 1;
        QTest::newRow("beyond 16 bits") << QList<qint32>{70000} << 70001;
    }
    void nextSessionId()
    {
        QFETCH(QList<qint32>, existing);
        QFETCH(qint32, expected);
        for (qint32 id : existing)
            QVERIFY(world.exec("INSERT INTO Session (id, paper_id, test_type) VALUES (?, 7, 1)", {id}));
        QCOMPARE(create({100001}), expected);
        QCOMPARE(gclsSession().sessionId, expected);
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques WHERE session_id = ?", {expected}), 1);
    }

    void scratchSessionIsReplaced()
    {
        QCOMPARE(create({100001, 100002}, -1, 0), -1);
        // The second call must remove the first scratch session completely. Its two questions had
        // 8 option rows, and the 4 counted below belong to question 100003 alone.
        QCOMPARE(create({100003}, -1, 0), -1);
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 1);
        QCOMPARE(world.column("SELECT ques_id FROM Session_ques WHERE session_id = -1"), (QList<qint32>{100003}));
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 4);
        QCOMPARE(SessionWorld::orphans(), 0);
    }

    void emptySlotsAndRepeatsWriteNoRows()
    {
        // Zero, negative and repeated ids are skipped without an error. Five slots go in and two
        // rows come out, and total_ques counts the rows written, not the slots given.
        QCOMPARE(create({100001, 0, 100002, 100001, -5}), 1);
        QCOMPARE(world.column("SELECT ques_id FROM Session_ques ORDER BY id"), (QList<qint32>{100001, 100002}));
        QCOMPARE(world.count("SELECT total_ques FROM Session"), 2);
        QCOMPARE(gclsSession().sessionTotalQues, 2);
    }

    void progressSteps()
    {
        struct Bar : SessionProgress {
            bool visible = false;
            int minimum = -1, maximum = -1, steps = 0;
            void setVisible(bool v) override { visible = v; }
            void setRange(int lo, int hi) override { minimum = lo, maximum = hi; }
            void step() override { ++steps; }
        } bar;
        // The middle slot holds no question but still counts as a step. The bar's maximum is the
        // number of slots, so skipping the step would leave the bar short of its end.
        QCOMPARE(gclsSession().createtestnew(0, 7, 60, 700, idList({100001, 0, 100002}), 0, &bar), 1);
        QVERIFY(bar.visible);
        QCOMPARE(bar.minimum, 0);
        QCOMPARE(bar.maximum, 3);
        QCOMPARE(bar.steps, 3);
    }

    void largeIds()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({2000000001}), 1);
        // Read as a 64-bit number, so that an id that was cut or wrapped on the way to the
        // database cannot look right.
        QCOMPARE(world.value("SELECT ques_id FROM Session_ques").toLongLong(), 2000000001LL);
        QList<qint32> options = world.column("SELECT answer_id FROM Session_Answer");
        std::sort(options.begin(), options.end());
        QCOMPARE(options, (QList<qint32>{2000000011, 2000000012}));
        QCOMPARE(s.qid, 2000000001);
        // This question has only two options, and the second, 2000000012, is the correct one.
        // Choosing it alone therefore earns the mark.
        QVERIFY(s.saveAns(answerFor({2}), QString()));
        QCOMPARE(world.count("SELECT marks FROM Session"), 1);
        QList<qint32> ques;
        QCOMPARE(s.retest(QString(), ques, 1), 1);
        // The list filled by retest ends with a 0 after the last id, as the lists from
        // getQuestionsIdArray do.
        QCOMPARE(ques, (QList<qint32>{2000000001, 0}));
    }

    void questionWithoutOptions()
    {
        QCOMPARE(create({kNoOptions}), 1);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 0);
        QCOMPARE(gclsSession().Answers.anstotal, qint16(0));
        // With no option to choose, the verdict still has a value, and it is "Correct".
        QCOMPARE(gclsSession().isCorrectStr, QStringLiteral("Correct"));
        QCOMPARE(gclsSession().figure, QString());
        QCOMPARE(gclsSession().caseID, 0);
    }

    void questionMissingFromPackage()
    {
        clsSession &s = gclsSession();
        // The case question comes first because it fills figure and caseID. Moving on to an id
        // that the package does not have must clear them, or the old picture would stay with the
        // wrong question.
        QCOMPARE(create({kCaseQuestion, 888888}), 1);
        s.navigateQuestion("n");
        QCOMPARE(s.qid, 888888);
        QCOMPARE(s.question, QString());
        QCOMPARE(s.figure, QString());
        QCOMPARE(s.caseID, 0);
    }

    void failedCreateLeavesNothing()
    {
        QCOMPARE(create({100001, 100002}, -1, 0), -1);
        const int answersBefore = world.count("SELECT count(*) FROM Session_Answer");

        // A new session and a replacement fail alike, and the old scratch session stays.
        QCOMPARE(create({100003, kPoisoned}), 0);
        // Replacing the scratch session means removing the old rows and writing the new ones. Both
        // have to be undone together, which the unchanged rows of session -1 prove.
        QCOMPARE(create({100004, kPoisoned}, -1, 0), 0);
        QCOMPARE(world.column("SELECT id FROM Session"), (QList<qint32>{-1}));
        QCOMPARE(world.column("SELECT ques_id FROM Session_ques ORDER BY id"), (QList<qint32>{100001, 100002}));
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), answersBefore);

        // Without a user database nothing is written and nothing claims success.
        gclsUserDB().wks->Close();
        // The handle is dropped as well as closed, so createtestnew meets a null database handle
        // and has to answer with 0.
        gclsUserDB().wks.reset();
        QCOMPARE(create({100001}), 0);
    }

    void optionOrderIsKeptAndRandom()
    {
        QCOMPARE(create({100001}), 1);
        const QList<qint32> stored = world.column("SELECT answer_id FROM Session_Answer ORDER BY id");
        // Lists the option ids in the order the user sees them, by stepping through the one-based
        // positions.
        auto shown = [] {
            QList<qint32> ids;
            clsAnswers &a = gclsSession().Answers;
            for (qint16 i = 1; i <= a.anstotal; ++i) {
                a.navigate(i);
                ids << a.ansID;
            }
            return ids;
        };
        QCOMPARE(shown(), stored);
        // Loading the session again must not shuffle again: the order comes from the stored rows,
        // so a user coming back to a question finds the same letters.
        gclsSession().getSessionQues(1, QString());
        QCOMPARE(shown(), stored);

        // Every option leads equally often: 400 draws, 100 expected in each place.
        QMap<qint32, int> first;
        // With equal chances the count for one option has a standard deviation of about 8.7 (the
        // root of 400 x 1/4 x 3/4). The accepted range of 56 to 144 is about five of these to each
        // side, wide enough for chance but too narrow for a lopsided shuffle.
        for (int i = 0; i < 400; ++i) {
            QCOMPARE(create({100002}, -1, 0), -1);
            first[world.column("SELECT answer_id FROM Session_Answer WHERE Sess_Ques_id IN"
                               " (SELECT id FROM Session_ques WHERE session_id = -1) ORDER BY id")
                      .value(0)] += 1;
        }
        QCOMPARE(first.size(), 4);
        for (int n : std::as_const(first))
            QVERIFY2(n > 55 && n < 145, qPrintable(QString::number(n)));
    }

    void optionsShuffledWhenOrderKept()
    {
        // The preference keeps the question order only.
        gclsOptions().norand = 1;
        bool someShuffled = false;
        // A fair shuffle returns the package order once in 24 draws, so a single unchanged draw
        // proves nothing. Twenty unchanged draws in a row would be practically impossible, and the
        // loop stops at the first shuffled one.
        for (int i = 0; i < 20 && !someShuffled; ++i) {
            QCOMPARE(create({100001}, -1, 0), -1);
            someShuffled = world.column("SELECT answer_id FROM Session_Answer ORDER BY id")
                != QList<qint32>{1000011, 1000012, 1000013, 1000014};
        }
        QVERIFY(someShuffled);
    }

    // ---- removing ------------------------------------------------------------------

    void removetestDeletesAllRows()
    {
        QCOMPARE(create({100001, 100002}), 1);
        QCOMPARE(create({100003}), 2);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 12);
        QVERIFY(gclsSession().removetest(1));
        QCOMPARE(world.column("SELECT id FROM Session"), (QList<qint32>{2}));
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques"), 1);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 4);
        QCOMPARE(SessionWorld::orphans(), 0);
        // Removing an id that does not exist counts as success, so callers need not check first
        // whether the session is there.
        QVERIFY(gclsSession().removetest(12345)); // no rows: nothing changes
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 1);
    }

    void removetestIsAllOrNothing()
    {
        // The id 999 arms the trigger on the Session row itself. When that delete is refused, the
        // 2 question rows and 8 option rows must still be there afterwards.
        QCOMPARE(create({100001, 100002}, kDeleteFails), kDeleteFails);
        QVERIFY(!gclsSession().removetest(kDeleteFails));
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 1);
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques"), 2);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 8);
    }

    // ---- question id lists -------------------------------------------------------------

    void getQuestionsIdArray_data()
    {
        QTest::addColumn<qint32>("totq");
        QTest::addColumn<bool>("keepOrder");
        QTest::addColumn<qint32>("expectedCount");
        // A totq above the number found is cut to that number, and 0 asks for all of them.
        QTest::newRow("more wanted than found") << 10 << false << 4;
        QTest::newRow("all") << 0 << false << 4;
        QTest::newRow("two at random") << 2 << false << 2;
        QTest::newRow("first two in order") << 2 << true << 2;
        QTest::newRow("all in order") << 0 << true << 4;
    }
    void getQuestionsIdArray()
    {
        QFETCH(qint32, totq);
        QFETCH(bool, keepOrder);
        QFETCH(qint32, expectedCount);
        gclsOptions().norand = keepOrder ? 1 : 0;
        const QList<qint32> all = {100001, 100002, 100003, 100004};
        QList<qint32> ques;
        const qint32 n = gclsSession().getQuestionsIdArray(
            ques, "SELECT Id FROM Question WHERE Id IN (100001, 100002, 100003, 100004) ORDER BY Id", totq);
        QCOMPARE(n, expectedCount);
        // The list is one longer than the returned count, because a 0 closes it. The set below
        // leaves that last entry out.
        QCOMPARE(ques.size(), expectedCount + 1);
        QCOMPARE(ques.last(), 0);
        const QSet<qint32> got(ques.begin(), ques.end() - 1);
        // A set drops duplicates, so an equal size proves that no question was drawn twice.
        QCOMPARE(got.size(), expectedCount);
        QVERIFY(QSet<qint32>(all.begin(), all.end()).contains(got));
        // With norand set, the first totq ids in the order of the query are taken. Otherwise any
        // selection from the query's result is valid, and only membership can be checked.
        if (keepOrder)
            QCOMPARE(ques.first(expectedCount), all.first(expectedCount));
    }

    void getQuestionsIdArrayFailures()
    {
        // The list starts with old ids to show that a failed query clears them. Only the closing 0
        // may remain, or the caller would go on with questions from an earlier call.
        QList<qint32> ques = {5, 6, 0};
        QCOMPARE(gclsSession().getQuestionsIdArray(ques, "SELECT Id FROM NoSuchTable", 0), 0);
        QCOMPARE(ques, (QList<qint32>{0}));
        // An empty query means the ids of the loaded session, as wrongOnlyLoad uses it. Nothing is
        // loaded here, so the result is empty too.
        QCOMPARE(gclsSession().getQuestionsIdArray(ques, QString(), 0), 0); // nothing loaded
        QCOMPARE(ques, (QList<qint32>{0}));
    }

    // ---- loading and moving ----------------------------------------------------------------

    void navigate_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<qint32>("position");
        QTest::addColumn<qint32>("maxShown");
        QTest::addColumn<bool>("eof");
        QTest::newRow("next from the first") << QStringList{"n"} << 1 << 1 << false;
        QTest::newRow("no move yet") << QStringList{} << 0 << 0 << false;
        // maxShown is the highest one-based position that was on screen when navigateQuestion was
        // called. Here "l" leaves position 0 and counts 1, then "n" is called on position 4 and
        // counts 5. Going past the end stays on the last question and sets the end flag.
        QTest::newRow("next on the last") << QStringList{"l", "n"} << 4 << 5 << true;
        QTest::newRow("previous on the first") << QStringList{"p"} << 0 << 1 << false;
        QTest::newRow("last on the last") << QStringList{"l", "l"} << 4 << 5 << true;
        // The jump leaves from the second question, so the counter stands at 2 although the fifth
        // is now on screen. It will count only with the next call.
        QTest::newRow("last from the second") << QStringList{"n", "l"} << 4 << 2 << false;
        // An empty move shows the current question again. The position stays at 2, but the
        // question now counts as shown, which makes 3.
        QTest::newRow("shown again counts") << QStringList{"n", "n", ""} << 2 << 3 << false;
        QTest::newRow("first after moves") << QStringList{"n", "n", "f"} << 0 << 3 << false;
        QTest::newRow("eof cleared by a move") << QStringList{"l", "n", "p"} << 3 << 5 << false;
    }
    void navigate()
    {
        QFETCH(QStringList, moves);
        QFETCH(qint32, position);
        QFETCH(qint32, maxShown);
        QFETCH(bool, eof);
        clsSession &s = gclsSession();
        QCOMPARE(create(kOrdinary.first(5)), 1);
        for (const QString &m : std::as_const(moves))
            s.navigateQuestion(m);
        QCOMPARE(s.absolutePosition, position);
        QCOMPARE(s.qid, kOrdinary.at(position));
        QCOMPARE(s.maxrecshown, maxShown);
        QCOMPARE(s.isQuesEOF, eof);
        QCOMPARE(s.isQuesFirst, position == 0);
        QCOMPARE(s.isQuesLast, position == 4);
    }

    void moveselected()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create(kOrdinary.first(5)), 1);
        s.navigateQuestion("n");
        s.moveselected(100004);
        QCOMPARE(s.absolutePosition, 3);
        QCOMPARE(s.qid, 100004);
        // A jump by id does not raise the counter: it stays at the 1 that came from the "n"
        // before, although the second question was left as well.
        QCOMPARE(s.maxrecshown, 1);
        // An id that is not in the session leads to the first question instead of leaving the
        // position where it was.
        s.moveselected(555);
        QCOMPARE(s.absolutePosition, 0);
    }

    void nothingLoaded()
    {
        clsSession &s = gclsSession();
        QCOMPARE(s.getSessionQues(77, QString()), 0);
        QCOMPARE(s.sessionId, 0);
        QCOMPARE(s.sessionAvailableQues, 0);
        QCOMPARE(s.sessionTestTypeDetail, QStringLiteral("Custom"));
        QCOMPARE(s.SessionScore, 0);
        QCOMPARE(s.qid, 0);
        // A move without a loaded session must change nothing. In particular it must not count a
        // question as shown.
        s.navigateQuestion("n");
        QCOMPARE(s.maxrecshown, 0);
        QVERIFY(!s.saveAns("0101", QString()));
    }

    void wrongOnlyLoad()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create(kOrdinary.first(5)), 1);
        const QList<double> results = {1, 0, 1, 0.5, 1};
        // A question is wrong when its result is below 1, so the half-right one counts too. Of
        // these five results, positions 1 and 3 are loaded.
        const QList<qint32> rowIds = world.column("SELECT id FROM Session_ques ORDER BY id");
        for (int i = 0; i < 5; ++i)
            QVERIFY(world.exec("UPDATE Session_ques SET qresult = ? WHERE id = ?", {results[i], rowIds[i]}));

        // The return value is the size of the whole session, while sessionAvailableQues holds the
        // number actually loaded.
        QCOMPARE(s.getSessionQues(1, "Wrong"), 5);
        QCOMPARE(s.sessionAvailableQues, 2);
        QCOMPARE(s.sessionTotalQues, 5);
        QCOMPARE(s.qid, kOrdinary[1]);
        QList<qint32> ques;
        QCOMPARE(s.getQuestionsIdArray(ques, QString(), 0), 2);
        QCOMPARE(sortedIds(ques), (QList<qint32>{kOrdinary[1], kOrdinary[3]}));
        QCOMPARE(s.qid, kOrdinary[1]); // the question on screen stays current

        // The filter word is compared with its case: "wrong" is not recognised and loads all the
        // questions.
        QCOMPARE(s.getSessionQues(1, "wrong"), 5);
        QCOMPARE(s.sessionAvailableQues, 5);

        // Right after creation every question is wrong.
        QCOMPARE(create(kOrdinary.first(3)), 2);
        // New rows start with a result of 0, so unanswered questions belong to the wrong ones as
        // well.
        s.getSessionQues(2, "Wrong");
        QCOMPARE(s.sessionAvailableQues, 3);
    }

    void questionFields()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({kCaseQuestion, 100001}), 1);
        QCOMPARE(s.figure, QStringLiteral("ex.png"));
        QCOMPARE(s.caseID, 5);
        // An id of 0 stands for the question on screen, here and in getChapterName. The result is
        // 1 when the question has a case study and 0 when it has none.
        QCOMPARE(s.getCSbyQID(0), qint16(1));
        QCOMPARE(s.CaseStudy.csTitle, QStringLiteral("The Office"));
        QCOMPARE(s.getChapterName(0), QStringLiteral("Security"));
        QCOMPARE(s.getChapterName(100001), QStringLiteral("Networking"));
        QCOMPARE(s.getChapterName(424242), QString());
        QCOMPARE(s.question, QStringLiteral("Question 100010?"));
        QVERIFY(!s.isPopQuiz);
        QCOMPARE(s.moduleType, qint16(0));
        s.navigateQuestion("n");
        QCOMPARE(s.figure, QString());
        QCOMPARE(s.caseID, 0);
        QCOMPARE(s.getCSbyQID(0), qint16(0));
        // The explanation's marker follows the displayed letters.
        const QString letters = "ABCD";
        // Finds the position at which package option B is shown. If it is third, marker(3) is the
        // text that setAnsSeq must turn into "C", so that the explanation names the letter the
        // user sees and not the one in the package.
        qint16 shownB = 0;
        for (qint16 i = 1; i <= 4; ++i) {
            s.Answers.navigate(i);
            if (s.Answers.ansID % 10 == 2)
                shownB = i;
        }
        const QString marker = s.Answers.marker(shownB);
        QVERIFY(!marker.isEmpty());
        QCOMPARE(s.setAnsSeq("Because " + marker + "."), QStringLiteral("Because %1.").arg(letters[shownB - 1]));
    }

    void addmarkStoresFlag()
    {
        QCOMPARE(create({100001}), 1);
        // The flag is stored as the number passed in, with -1 for marked and 0 for not marked.
        QVERIFY(gclsSession().Addmark(-1));
        QCOMPARE(world.count("SELECT Mark FROM Session_ques"), -1);
        QVERIFY(gclsSession().Addmark(0));
        QCOMPARE(world.count("SELECT Mark FROM Session_ques"), 0);
    }

    // ---- answers, marks and score --------------------------------------------------------------

    void ordinaryAnswer_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("shortString");
        QTest::addColumn<double>("result");
        QTest::newRow("B and D") << QList<int>{2, 4} << false << 1.0;
        // Ordinary questions give no part marks: the chosen set must be exactly B and D. One
        // correct option too few and two wrong ones too many both end at 0.
        QTest::newRow("B only") << QList<int>{2} << false << 0.0;
        QTest::newRow("all four") << QList<int>{1, 2, 3, 4} << false << 0.0;
        QTest::newRow("short string") << QList<int>{2} << true << 0.0;
    }
    void ordinaryAnswer()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(bool, shortString);
        QFETCH(double, result);
        clsSession &s = gclsSession();
        QCOMPARE(create({100001, 100002}), 1);
        QString answer = answerFor(QSet<int>(chosen.begin(), chosen.end()));
        // Cuts the string after its last '1'. With B shown third, "0010" becomes "001", and the
        // option without a character must still be stored as "0".
        if (shortString)
            answer = answer.left(answer.lastIndexOf(u'1') + 1);
        QVERIFY(s.saveAns(answer, QString()));
        QCOMPARE(world.value("SELECT qresult FROM Session_ques ORDER BY id").toDouble(), result);
        QCOMPARE(world.count("SELECT marks FROM Session WHERE id = 1"), int(result));
        QCOMPARE(s.SessionMarks, int(result));
        QCOMPARE(s.sesQuesResult.toDouble(), result);
        // Every option row holds a flag, the missing ones "0".
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE user_ans IN ('0', '1')"), 4);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"), int(chosen.size()));
        QCOMPARE(s.Answers.ansString.size(), chosen.size());
        // Shows the same question again, so the verdict is worked out from what was stored.
        s.navigateQuestion("");
        QCOMPARE(s.isCorrectStr, result == 1 ? QStringLiteral("Correct") : QStringLiteral("Incorrect"));
    }

    void emptyAnswerSavesNothing()
    {
        QCOMPARE(create({100001}), 1);
        // An empty string means that there is nothing to save. The call succeeds, but the details
        // passed with it are not stored either.
        QVERIFY(gclsSession().saveAns(QString(), "<SMANS/>"));
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NULL"), 4);
        QVERIFY(world.value("SELECT ansdetail FROM Session_ques").isNull());
    }

    void moduleAnswer_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<qint32>("moduleTotal");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("result");
        QTest::addColumn<int>("marks");
        QTest::newRow("1 mark, all 4 counted") << 100007 << 4 << "4" << "1" << 1.0 << 1;
        // A question worth a single mark is all or nothing: 3 of 4 would scale to 0.75 and round
        // to 1, but the row expects 0.
        QTest::newRow("1 mark, 3 of 4 counted") << 100007 << 4 << "3" << "0" << 0.0 << 0;
        QTest::newRow("1 mark, none counted") << 100007 << 4 << "0" << "0" << 0.0 << 0;
        // Counted marks are scaled to the question's worth and rounded with halves to the even
        // number. Here 1 x 2 / 4 is 0.5 and gives 0; in the next row 3 x 2 / 4 is 1.5 and gives 2.
        QTest::newRow("2 marks, 1 of 4 (halves to even)") << 100008 << 4 << "1" << "0" << 0.0 << 0;
        QTest::newRow("2 marks, 3 of 4") << 100008 << 4 << "3" << "2" << 1.0 << 1;
        QTest::newRow("2 marks, 2 of 4") << 100008 << 4 << "2" << "1" << 0.5 << 0;
        // 6 x 2 / 4 would be 3, so the stored marks are capped at the 2 that the question is
        // worth.
        QTest::newRow("2 marks, 6 capped") << 100008 << 4 << "6" << "2" << 1.0 << 1;
        QTest::newRow("3 marks, 2 of 3") << 100006 << 3 << "2" << "2" << 0.67 << 0;
        // The result is kept to two decimals, with halves again going to the even digit: 1/8 =
        // 0.125 is stored as 0.12, and 3/8 = 0.375 in the next row as 0.38.
        QTest::newRow("8 marks, 1 of 8") << 100011 << 8 << "1" << "1" << 0.12 << 0;
        QTest::newRow("8 marks, 3 of 8") << 100011 << 8 << "3" << "3" << 0.38 << 0;
        QTest::newRow("300 marks, all 400 counted") << 100012 << 400 << "400" << "300" << 1.0 << 1;
        QTest::newRow("raw marks rounded") << 100008 << 4 << "2.5" << "1" << 0.5 << 0;
        QTest::newRow("not a number") << 100008 << 4 << "abc" << "0" << 0.0 << 0;
    }
    void moduleAnswer()
    {
        QFETCH(qint32, question);
        QFETCH(qint32, moduleTotal);
        QFETCH(QString, counted);
        QFETCH(QString, stored);
        QFETCH(double, result);
        QFETCH(int, marks);
        clsSession &s = gclsSession();
        QCOMPARE(create({question}), 1);
        QCOMPARE(s.moduleType, qint16(1));
        QCOMPARE(s.smXML, moduleXML());
        // This is the number the counted marks are divided by, so it has to be set before saveAns
        // is called.
        s.SMtotalMarks = moduleTotal;
        QVERIFY(s.saveAns(counted, "<SMANS><a>1</a></SMANS>"));
        QCOMPARE(world.value("SELECT user_ans FROM Session_Answer").toString(), stored);
        QCOMPARE(world.value("SELECT qresult FROM Session_ques").toDouble(), result);
        // The session's marks count fully right questions, not points. A result of 0.67 adds
        // nothing, and a question worth 300 adds 1.
        QCOMPARE(world.count("SELECT marks FROM Session"), marks);
        QCOMPARE(world.value("SELECT ansdetail FROM Session_ques").toString(), QStringLiteral("<SMANS><a>1</a></SMANS>"));
        QCOMPARE(s.smAnsXML, QStringLiteral("<SMANS><a>1</a></SMANS>"));
    }

    void moduleAnswerDisplay_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<QString>("earned");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("2 of 3") << 100006 << "2" << "67%" << "Partially Correct";
        QTest::newRow("0 of 3") << 100006 << "0" << "0%" << "Incorrect";
        QTest::newRow("3 of 3") << 100006 << "3" << "100%" << "Correct";
        // The percentage comes out as 13, while moduleAnswer expects 0.12 to be stored for the
        // same marks. The display therefore cannot simply be the stored result times 100.
        QTest::newRow("1 of 8") << 100011 << "1" << "13%" << "Partially Correct";
    }
    void moduleAnswerDisplay()
    {
        QFETCH(qint32, question);
        QFETCH(QString, earned);
        QFETCH(QString, percent);
        QFETCH(QString, verdict);
        clsSession &s = gclsSession();
        QCOMPARE(create({question}), 1);
        // With equal totals the scaling changes nothing, so the earned marks are stored as they
        // are and each row tests only the display.
        s.SMtotalMarks = s.Answers.modulemarks; // module and question count alike
        QVERIFY(s.saveAns(earned, QString()));
        s.navigateQuestion("");
        QCOMPARE(s.Answers.ansString, percent);
        QCOMPARE(s.Answers.correctAnsString, QStringLiteral("100%"));
        QCOMPARE(s.isCorrectStr, verdict);
    }

    void answeringAgainRecountsMarks()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({100001, 100002}), 1);
        QVERIFY(s.saveAns(answerFor({2, 4}), QString()));
        s.navigateQuestion("n");
        QVERIFY(s.saveAns(answerFor({2, 4}), QString()));
        QCOMPARE(world.count("SELECT marks FROM Session"), 2);
        // The second question had earned its mark and now loses it. The total must fall from 2 to
        // 1, which adding to a running sum on each save would not give.
        QVERIFY(s.saveAns(answerFor({1}), QString()));
        QCOMPARE(world.count("SELECT marks FROM Session"), 1);
        QCOMPARE(s.SessionMarks, 1);
        // Marks count the whole session, also when only the wrong ones are loaded.
        s.getSessionQues(1, "Wrong");
        // Only the question answered wrongly is loaded now. The total of 2 after the next save
        // shows that the other question's mark is counted from the database, not from the loaded
        // list.
        QCOMPARE(s.sessionAvailableQues, 1);
        QVERIFY(s.saveAns(answerFor({2, 4}), QString()));
        QCOMPARE(world.count("SELECT marks FROM Session"), 2);
    }

    void failedWriteIsReportedAndUndone_data()
    {
        QTest::addColumn<qint32>("sessionAsked");
        QTest::addColumn<qint32>("question");
        // The two rows fail in different tables: the first at the result in Session_ques, the
        // second at the marks in Session. Whatever was written before that point has to be undone
        // in both.
        QTest::newRow("result cannot be written") << 0 << kSaveFails;
        QTest::newRow("marks cannot be written") << kMarksFail << 100001;
    }
    void failedWriteIsReportedAndUndone()
    {
        QFETCH(qint32, sessionAsked);
        QFETCH(qint32, question);
        clsSession &s = gclsSession();
        const qint32 id = create({question}, sessionAsked);
        QVERIFY(id != 0);
        QVERIFY(!s.saveAns(answerFor({2, 4}), "<SMANS/>"));
        // The user must be told exactly once, however many steps are undone.
        QCOMPARE(world.messages.size(), 1);
        // Nothing of the answer reached the database ...
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NULL"), 4);
        QVERIFY(world.value("SELECT ansdetail FROM Session_ques").isNull());
        QCOMPARE(world.value("SELECT qresult FROM Session_ques").toDouble(), 0.0);
        QCOMPARE(world.count("SELECT marks FROM Session"), 0);
        // ... and the screen shows what is stored.
        QCOMPARE(s.Answers.strAns, QStringLiteral("0000"));
        QCOMPARE(s.Answers.ansString, QString());
        QCOMPARE(s.sesQuesResult.toDouble(), 0.0);
        QCOMPARE(s.SessionMarks, 0);
        QCOMPARE(s.smAnsXML, QString());
        // The session is still usable.
        s.navigateQuestion("");
        QCOMPARE(s.qid, question);
    }

    // Every option unticked after an answer was saved: no answer again.
    void clearedAnswerIsNoAnswer()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({100001, 100002}), 1);
        QVERIFY(!s.hasStoredAnswer());
        QVERIFY(s.saveAns(answerFor({2, 4}), QString()));
        QVERIFY(s.hasStoredAnswer());
        QCOMPARE(world.count("SELECT marks FROM Session"), 1);
        // A string of zeros alone clears the answer: all flags go back to NULL. That differs from
        // a saved answer with some options chosen, where the others are stored as "0".
        QVERIFY(s.saveAns(QStringLiteral("0000"), QString()));
        QVERIFY(!s.hasStoredAnswer());
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NOT NULL"), 0);
        QCOMPARE(world.value("SELECT qresult FROM Session_ques ORDER BY id").toDouble(), 0.0);
        QCOMPARE(world.count("SELECT marks FROM Session"), 0);
        QCOMPARE(s.SessionMarks, 0);
        QCOMPARE(s.sesQuesResult.toDouble(), 0.0);
        QCOMPARE(s.Answers.ansString, QString());
        // The other question's answer stays.
        s.navigateQuestion("n");
        QVERIFY(s.saveAns(answerFor({2, 4}), QString()));
        s.navigateQuestion("p");
        // A shorter string of zeros clears as well. The mark that remains belongs to the second
        // question, answered just before.
        QVERIFY(s.saveAns(QStringLiteral("00"), QString()));
        QCOMPARE(world.count("SELECT marks FROM Session"), 1);
    }

    // Saving the answer that is stored already writes nothing.
    void unchangedAnswerWritesNothing()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({100001}), 1);
        const QString answer = answerFor({2, 4});
        QVERIFY(s.saveAns(answer, QString()));
        // From here on every update of an option row fails. A save that still returns true and
        // gives no message cannot have tried one.
        QVERIFY(world.exec("CREATE TRIGGER no_writes BEFORE UPDATE ON Session_Answer BEGIN SELECT RAISE(ABORT, 'locked'); END"));
        QVERIFY(s.saveAns(answer, QString()));
        QVERIFY(world.messages.isEmpty());
        // A different answer is written (and here refused).
        QVERIFY(!s.saveAns(answerFor({2}), QString()));
        QVERIFY(world.exec("DROP TRIGGER no_writes"));
        // Choosing B alone would have taken the mark away. It is still there, so the refused save
        // left the session's marks as they were.
        QCOMPARE(world.count("SELECT marks FROM Session"), 1);
    }

    void addanswerStoresUnscaledResult()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({100001}), 1);
        // A return value of 0 does not mean failure here: the result and the session's marks are
        // both written, as the next two checks show.
        QCOMPARE(s.Addanswer(answerFor({2, 4})), qint16(0));
        QCOMPARE(world.value("SELECT qresult FROM Session_ques").toDouble(), 1.0);
        QCOMPARE(world.count("SELECT marks FROM Session"), 1);
    }

    void score_data()
    {
        QTest::addColumn<qint32>("marks");
        QTest::addColumn<qint32>("total");
        QTest::addColumn<qint32>("score");
        // The score is marks x 1000 / total with the fraction cut off, so 2 of 3 gives 666 and not
        // 667. 29/50 and 57/100 have no exact binary form; a value a shade too low, once cut,
        // would show as 579 or 569.
        QTest::newRow("29 of 50") << 29 << 50 << 580;
        QTest::newRow("57 of 100") << 57 << 100 << 570;
        QTest::newRow("2 of 3") << 2 << 3 << 666;
        QTest::newRow("1 of 3") << 1 << 3 << 333;
        QTest::newRow("all") << 50 << 50 << 1000;
        QTest::newRow("none") << 0 << 50 << 0;
        QTest::newRow("no questions") << 0 << 0 << 0;
        // A total of 0 gives 0 instead of a division by zero. The rows below hold the result
        // between 0 and 1000 for marks outside the range.
        QTest::newRow("marks but no questions") << 5 << 0 << 0;
        QTest::newRow("more marks than questions") << 60 << 50 << 1000;
        QTest::newRow("negative marks") << -1 << 5 << 0;
        // Neither number fits in 16 bits, and the product of 40,000,000 needs 32.
        QTest::newRow("beyond 16 bits") << 40000 << 50000 << 800;
    }
    void score()
    {
        QFETCH(qint32, marks);
        QFETCH(qint32, total);
        QFETCH(qint32, score);
        QCOMPARE(clsSession::getMarksObtaind(0, marks, total), score);
    }

    void scoreOfLoadedSession()
    {
        QCOMPARE(create(kOrdinary.first(3)), 1);
        // Sets the marks directly in the database, so the score can only come from loading: 2 x
        // 1000 / 3 is 666.
        QVERIFY(world.exec("UPDATE Session SET marks = 2 WHERE id = 1"));
        gclsSession().getSessionQues(1, QString());
        QCOMPARE(gclsSession().SessionMarks, 2);
        QCOMPARE(gclsSession().SessionScore, 666);
    }

    void isQuesInReview()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({100001}), 1);
        QVERIFY(!s.isQuesInReview());
        s.QuesReview = true;
        QVERIFY(s.isQuesInReview());
        s.QuesReview = false;
        // Outside test mode a question is always in review. The call also sets QuesReview itself,
        // which the last check relies on, so it is more than a plain query.
        s.testMode = false;
        QVERIFY(s.isQuesInReview());
        QVERIFY(s.QuesReview);
    }

    void learnFlag_data()
    {
        QTest::addColumn<qint16>("flag");
        QTest::addColumn<bool>("on");
        QTest::newRow("-1") << qint16(-1) << true;
        QTest::newRow("1") << qint16(1) << true;
        QTest::newRow("0") << qint16(0) << false;
    }
    void learnFlag()
    {
        QFETCH(qint16, flag);
        QFETCH(bool, on);
        clsSession &s = gclsSession();
        // The same value goes in for the learn, none-of-the-above and show-answer flags, so each
        // row tests all three.
        QCOMPARE(s.createtestnew(0, 7, 60, 700, idList({100001}), 1, nullptr, flag, flag, 0, 0, flag), 1);
        QCOMPARE(s.learnMode, on);
        QCOMPARE(s.noneOftheAbove, on);
        QCOMPARE(s.showans, on);
        QCOMPARE(world.count("SELECT learnMode FROM Session"), on ? -1 : 0);
    }

    // ---- cut, extend, retake ------------------------------------------------------------------------

    void cut_data()
    {
        QTest::addColumn<QStringList>("moves");  // "n", "p", ... or "=id" to jump
        QTest::addColumn<QList<int>>("answered"); // positions answered correctly
        QTest::addColumn<QList<int>>("kept");     // positions left
        QTest::addColumn<int>("marks");
        QTest::newRow("ended on the fourth") << QStringList{"n", "n", "n"} << QList<int>{} << QList<int>{0, 1, 2, 3} << 0;
        QTest::newRow("ended on the first") << QStringList{} << QList<int>{} << QList<int>{0} << 0;
        QTest::newRow("every question shown")
            << QStringList(9, "n") << QList<int>{} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 0;
        // What is kept is what was on screen, not everything up to the furthest position: a jump
        // from the first to the last drops the eight questions between them.
        QTest::newRow("straight to the last") << QStringList{"l"} << QList<int>{} << QList<int>{0, 9} << 0;
        // 100014 stands at position 7 of kOrdinary. The jump goes through moveselected, which does
        // not raise maxrecshown, so the cut cannot rely on that counter alone.
        QTest::newRow("jump to the eighth")
            << QStringList{"=100014"} << QList<int>{} << QList<int>{0, 7} << 0;
        QTest::newRow("answer on screen kept")
            << QStringList{"n"} << QList<int>{0, 1} << QList<int>{0, 1} << 2;
        // The third question was visited and answered before going back. It stays, although it
        // lies behind the one on screen when the test ends.
        QTest::newRow("back to an earlier one")
            << QStringList{"n", "n", "p"} << QList<int>{0, 2} << QList<int>{0, 1, 2} << 2;
    }
    void cut()
    {
        QFETCH(QStringList, moves);
        QFETCH(QList<int>, answered);
        QFETCH(QList<int>, kept);
        QFETCH(int, marks);
        clsSession &s = gclsSession();
        QCOMPARE(create(kOrdinary), 1);
        const QList<qint32> rowIds = world.column("SELECT id FROM Session_ques ORDER BY id");
        // Answers are written the way the test window saves them, on the way.
        auto answerHere = [&] {
            // A failing QVERIFY in here leaves only the lambda, and the test function runs on. The
            // test is still reported as failed.
            if (answered.contains(s.absolutePosition))
                QVERIFY(s.saveAns(answerFor({2, 4}), QString()));
        };
        // The first question is on screen before any move, so it has to be answered before the
        // loop starts.
        answerHere();
        for (const QString &m : std::as_const(moves)) {
            if (m.startsWith(u'='))
                s.moveselected(m.mid(1).toInt());
            else
                s.navigateQuestion(m);
            answerHere();
        }
        const qint32 onScreen = s.qid;
        QVERIFY(s.removeExtraQues());

        QList<qint32> expectedRows, expectedQuestions;
        for (int p : std::as_const(kept)) {
            expectedRows << rowIds[p];
            expectedQuestions << kOrdinary[p];
        }
        // The rows that remain must keep their ids. Deleting everything and writing the kept
        // questions again would give new ones and could lose their answers.
        QCOMPARE(world.column("SELECT id FROM Session_ques ORDER BY id"), expectedRows);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 4 * int(kept.size()));
        QCOMPARE(SessionWorld::orphans(), 0);
        QCOMPARE(world.count("SELECT total_ques FROM Session"), int(kept.size()));
        QCOMPARE(world.count("SELECT marks FROM Session"), marks);
        QCOMPARE(s.sessionTotalQues, int(kept.size()));
        QCOMPARE(s.sessionAvailableQues, int(kept.size()));
        QCOMPARE(s.SessionMarks, marks);
        QVERIFY(s.SessionScore <= 1000);
        QCOMPARE(s.qid, onScreen);
        // The result page sees the same session.
        s.navigateQuestion("");
        QCOMPARE(s.qid, onScreen);
        s.getSessionQues(1, QString());
        QCOMPARE(s.sessionTotalQues, int(kept.size()));
        // The score is measured against the shortened session: 2 marks with 2 questions left give
        // 1000, and with 3 left 666. Against the old ten questions it would be 200.
        QCOMPARE(s.SessionScore, clsSession::getMarksObtaind(1, marks, int(kept.size())));
    }

    void cutIsAllOrNothing()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create(kOrdinary.first(4), kCutFails), kCutFails);
        // Two of the four questions have now been shown, so the cut has two to delete and runs
        // into the trigger.
        s.navigateQuestion("n");
        QVERIFY(!s.removeExtraQues());
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques"), 4);
        QCOMPARE(world.count("SELECT count(*) FROM Session_Answer"), 16);
        QCOMPARE(world.count("SELECT total_ques FROM Session"), 4);
        QCOMPARE(s.sessionTotalQues, 4);
    }

    void cutLeavesWrongOnlyReviewAlone()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create(kOrdinary.first(4)), 1);
        // In this view the loaded list need not be the whole session, so cutting by it could
        // delete questions that were answered correctly. The cut is refused and reports false.
        s.getSessionQues(1, "Wrong");
        QVERIFY(!s.removeExtraQues());
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques"), 4);
    }

    void extendTime()
    {
        clsSession &s = gclsSession();
        QCOMPARE(create({100001}), 1);
        QVERIFY(s.extendTime(5));
        QVERIFY(s.extendTime(10));
        QCOMPARE(s.sessionTotalTime, qint16(75));
        QCOMPARE(world.count("SELECT Total_time FROM Session"), 75);
        // A negative extension is refused and leaves the time as it was, in memory and for later
        // calls.
        QVERIFY(!s.extendTime(-20));
        QCOMPARE(s.sessionTotalTime, qint16(75));
        // 75 + 32767 is 32842, more than a 16-bit number can hold. The time stops at 32767 instead
        // of wrapping round to a negative value.
        QVERIFY(s.extendTime(32767));
        QCOMPARE(s.sessionTotalTime, qint16(32767));
        QCOMPARE(world.count("SELECT Total_time FROM Session"), 32767);
    }

    void retest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("expected"); // positions of the old session
        QTest::newRow("all") << QString() << QList<int>{0, 1, 2, 3};
        QTest::newRow("wrong ones, partly correct included") << QStringLiteral("Wrong") << QList<int>{1, 3};
    }
    void retest()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, expected);
        clsSession &s = gclsSession();
        const QList<qint32> ids = kOrdinary.first(4);
        QCOMPARE(s.createtestnew(0, 7, 45, 650, idList(ids), -5, nullptr, -1, -1, 20, 5, -1), 1);
        const QList<qint32> rowIds = world.column("SELECT id FROM Session_ques ORDER BY id");
        // Leaves positions 0 and 2 right, 3 half right by the next update, and 1 at its starting
        // 0. The retake of the wrong ones therefore gets positions 1 and 3.
        QVERIFY(world.exec("UPDATE Session_ques SET qresult = 1 WHERE id IN (?, ?)", {rowIds[0], rowIds[2]}));
        QVERIFY(world.exec("UPDATE Session_ques SET qresult = 0.5 WHERE id = ?", {rowIds[3]}));
        // A later session with other settings must not leak into the retake.
        QCOMPARE(s.createtestnew(0, 7, 30, 500, idList({100005}), -3, nullptr, 0, 0, 0, 0, 0), 2);

        QList<qint32> ques;
        // The call returns the number of questions, not an id. The retake is written as a new
        // session, the third, after the two created above.
        QCOMPARE(s.retest(type, ques, 1), int(expected.size()));
        QList<qint32> wanted;
        for (int p : std::as_const(expected))
            wanted << ids[p];
        std::sort(wanted.begin(), wanted.end());
        // Both lists are sorted, because the retake may ask the questions in another order than
        // the old session.
        QCOMPARE(sortedIds(ques), wanted);
        QCOMPARE(s.sessionId, 3);
        QCOMPARE(s.sessionTestType, qint16(-5));
        QCOMPARE(s.sessionTotalTime, qint16(45));
        QCOMPARE(s.sessionPassingScore, qint16(650));
        QVERIFY(s.testMode);
        QVERIFY(s.learnMode);
        QVERIFY(s.noneOftheAbove);
        QCOMPARE(s.eachQTime, qint16(20));
        QCOMPARE(s.waittime, qint16(5));
        QVERIFY(s.showans);
        QList<qint32> written = world.column("SELECT ques_id FROM Session_ques WHERE session_id = 3");
        std::sort(written.begin(), written.end());
        QCOMPARE(written, wanted);
        // The old session is unchanged.
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques WHERE session_id = 1"), 4);
        QCOMPARE(world.count("SELECT eachQTime FROM Session WHERE id = 3"), 20);
    }

    void retestOfMissingSession()
    {
        QList<qint32> ques;
        // Without an old session there are no questions and no settings to take over, so no empty
        // session may be written.
        QCOMPARE(gclsSession().retest(QString(), ques, 31), 0);
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 0);
    }

    void chapterQuestions()
    {
        gclsOptions().norand = 1;
        QList<qint32> ques;
        // The chapter is passed as text. Only the two questions that pass the filter described in
        // packageRows come back.
        QCOMPARE(gclsSession().questioninchpater("3", ques), 2);
        QCOMPARE(sortedIds(ques), (QList<qint32>{200001, 200006}));
        // Text that is not a plain number finds nothing. Pasted into a query, this one would form
        // a condition that is true for every row. The list is also cleared of the ids from the
        // call before.
        QCOMPARE(gclsSession().questioninchpater("3 or 1=1", ques), 0);
        QCOMPARE(ques, (QList<qint32>{0}));
    }

    void factIds()
    {
        clsSession &s = gclsSession();
        const QString linked = s.getFactIdUsedWithQuestions({100001, 100002});
        QStringList parts = linked.split(u',');
        // The text starts with a 0, so it is a valid list of numbers even when no question has a
        // fact. The order of the rest is not fixed, hence the sort.
        QCOMPARE(parts.takeFirst(), QStringLiteral("0"));
        std::sort(parts.begin(), parts.end());
        QCOMPARE(parts, (QStringList{"12", "40"}));
        QCOMPARE(s.getFactIdUsedWithQuestions({100005}), QStringLiteral("0"));
        QCOMPARE(s.getFactIdUsedWithQuestions({}), QStringLiteral("0"));
    }
};

QTEST_APPLESS_MAIN(TestClsSession)
#include "tst_clssession.moc"
