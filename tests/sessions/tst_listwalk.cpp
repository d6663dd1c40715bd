// The list pages' walk through a session read a few queries at a time must
// show what moving through the questions one by one shows, and leave the
// session as those moves leave it: each case walks one of two identical
// copies of a session each way and compares the rows, the session's fields
// and which questions count as shown.

#include "tst_clssession_fixture.h"

#include "core/utility.h"
#include "sessions/testpages.h"

namespace {

// Chapters 1 and 2; objective 90 belongs to a chapter the package lacks.
// 1 to 4 and 8: ordinary questions (3 with the old true flag -1, 8 with no
// difficulty level); 5, 6, 7, 9: interactive ones (one option row holding
// their marks; 7's text carries an instruction sentence); 2001 to 3200: two
// options each, for lists longer than a query binds.
QStringList packageRows()
{
    // Each entry is one whole statement. In Answer, the last column is a right or wrong flag for
    // ordinary questions but the marks to be had for interactive ones, so question 5 is worth 3
    // and question 9 nothing.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'LW100', 'Walk Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7), (2, 'Security', 2, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'a', 1, 1), (20, 'b', 1, 2), (90, 'c', 1, 9)",
        "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question, dragndrop) VALUES"
        " (1, 10, 1, 1, 1, 'Which layer routes?', ''),"
        " (2, 20, 1, 2, 1, 'Pick two.', ''),"
        " (3, 10, 1, 3, 1, 'Old flags.', ''),"
        " (4, 90, 1, 4, 1, '<p>No <b>chapter</b>.</p>', ''),"
        " (5, 10, 1, 5, 1, 'Drag them.', '<SMXML type=\"1\"><item/></SMXML>'),"
        " (6, 20, 1, 6, 1, 'Fill it.', '<SMXML type=\"9\"><blank/></SMXML>'),"
        " (7, 10, 1, 7, 1, 'Find the switch. Tip: Click on the <b>Start Hot Spot</b> button given below to start"
        " the Hot Spot window.', '<SMXML type=\"4\"/>'),"
        " (8, 10, 1, NULL, 1, '"
            + QString(90, u'x')
            + "', ''),"
              " (9, 20, 1, 9, 1, 'No marks.', '<SMXML type=\"5\"/>')",
        "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101, 1, 'A', 0), (102, 1, 'B', 1), (103, 1, 'C', 0),"
        " (104, 1, 'D', 0), (201, 2, 'A', 0), (202, 2, 'B', 1), (203, 2, 'C', 0), (204, 2, 'D', 1),"
        " (301, 3, 'A', -1), (302, 3, 'B', 0), (303, 3, 'C', 0), (401, 4, 'A', 1), (402, 4, 'B', 0),"
        " (501, 5, '', 3), (601, 6, '', 2), (701, 7, '', 1), (801, 8, 'A', 1), (802, 8, 'B', 0), (901, 9, '', 0)",
        "INSERT INTO question_fact (ques_id, fact_id) VALUES (1, 12), (2, 12), (5, 40)",
    };
    // Odd ids get objective 10 (Networking) and even ids objective 20 (Security), so the chapter
    // changes with each question of the large session.
    QStringList questions, answers;
    for (qint32 id = 2001; id <= 3200; ++id) {
        questions << QStringLiteral("(%1, %2, 1, 1, 1, 'Large %1?', '')").arg(id).arg(id % 2 ? 10 : 20);
        // Answer ids are the question id times 100 plus 1 or 2: question 2001 owns 200101 (right)
        // and 200102 (wrong). That keeps them clear of the hand-written ids 101 to 901.
        answers
            << QStringLiteral("(%1, %2, 'Right', 1), (%3, %2, 'Wrong', 0)").arg(id * 100 + 1).arg(id).arg(id * 100 + 2);
    }
    rows << "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question, dragndrop) VALUES "
            + questions.join(u',');
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES " + answers.join(u',');
    return rows;
}

// One stored question of a session: its package question (Null: none), its
// result and answer XML, its option rows (package answer, what the user gave).
struct StoredQuestion {
    QVariant qid;
    QVariant result;
    QVariant ansdetail;
    // The order matters: an option's letter comes from its place in this list, not from its place
    // in the package. A given answer of Null means the question was left unanswered, while "0" is
    // an option left unticked.
    QList<QPair<QVariant, QVariant>> options;
};

const QVariant kNull;

// Twelve rows, each a different edge case. mixedRows reads them by position and expects exactly
// twelve, so a row added or moved here shifts the expectations there.
QList<StoredQuestion> mixedSession()
{
    return {
        {1, 1.0, kNull, {{103, "0"}, {101, "0"}, {102, "1"}, {104, "0"}}},
        {2, 0.0, kNull, {{204, "1"}, {201, "0"}, {202, "0"}, {203, "0"}}},
        {3, 1.0, kNull, {{302, "0"}, {301, "1"}, {303, "0"}}},
        {4, 0.0, kNull, {{402, kNull}, {401, kNull}}},
        {5, 0.67, "<SMANS><a/></SMANS>", {{501, "2"}}},
        {6, 0.0, kNull, {{601, kNull}}},
        {999, 0.0, kNull, {}},
        {7, 1.0, "<SMANS/>", {{701, "1"}}},
        // An option that points to an answer of question 1.
        {8, 0.0, kNull, {{801, "0"}, {104, "1"}}},
        {kNull, 0.0, kNull, {{402, "1"}, {401, "0"}}},
        {9, 0.0, kNull, {{901, "0"}}},
        // Question 3 again, one option without its package answer.
        {3, 0.0, "0", {{kNull, kNull}, {302, "1"}, {303, "0"}}},
    };
}

// 1200 questions in a regular pattern of right, wrong and unanswered, long enough that the walk's
// queries have to be split.
QList<StoredQuestion> largeSession()
{
    QList<StoredQuestion> rows;
    for (qint32 id = 2001; id <= 3200; ++id) {
        // Remainders 0 to 2 are answered right, 3 wrong and 4 not at all: 2001 is right, 2003
        // wrong, 2004 unanswered. Over 1200 ids that makes 720 right and 480 with a result of 0.0,
        // so the "Wrong" cases still have a long list to load.
        const int kind = id % 5;
        const QVariant right = kind < 3 ? QVariant("1") : kind == 3 ? QVariant("0") : kNull;
        const QVariant wrong = kind < 3 ? QVariant("0") : kind == 3 ? QVariant("1") : kNull;
        // The wrong option is stored first, so the right one is B in the session although it is
        // first in the package. Letters taken from package order would differ.
        rows.append({id, kind < 3 ? 1.0 : 0.0, kNull, {{id * 100 + 2, wrong}, {id * 100 + 1, right}}});
    }
    return rows;
}

// The walk's rows and the session after it, in words, with the session
// question ids counted from the session's first.
struct Outcome {
    // One string for each walked question, its fields joined by a bar, so that a mismatch names
    // the question and shows both versions.
    QStringList rows;
    QStringList fields;
    // Offsets from the session's first question id of the questions that survive the cut made at
    // the end of walk().
    QList<int> kept;
};

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so a case may cut or change
// its sessions freely. Both walks go through the one global clsSession, so each has to load its
// session anew and copy out what it needs before the other starts.
class TestListWalk : public QObject {
    Q_OBJECT

    SessionWorld world;

    void store(qint32 id, const QList<StoredQuestion> &questions)
    {
        // One transaction: a write each would wait for the disk each time.
        QVERIFY(gclsUserDB().wks->BeginTrans());
        storeRows(id, questions);
        QVERIFY(gclsUserDB().wks->CommitTrans());
    }
    // Opens no transaction of its own, because init calls it inside one that is already open;
    // store() is the wrapper for callers without one. It returns void because QVERIFY leaves a
    // function with a bare return.
    void storeRows(qint32 id, const QList<StoredQuestion> &questions)
    {
        QVERIFY(world.exec("INSERT INTO Session (id, paper_id, test_type, marks, Total_time, Passing_score, Date,"
                           " total_ques) VALUES (?, 7, 1, 3, 60, 700, '2024-03-05 10:00:00', ?)",
                           {id, qint32(questions.size())}));
        for (const StoredQuestion &q : questions) {
            QVERIFY(world.exec("INSERT INTO Session_ques (session_id, ques_id, qresult, ansdetail) VALUES (?, ?, ?, ?)",
                               {id, q.qid, q.result, q.ansdetail}));
            for (const auto &[answer, given] : q.options) {
                // The option finds its question as the newest Session_ques row of any session, so
                // options must be written straight after their question and before the next one.
                QVERIFY(world.exec("INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans) VALUES"
                                   " ((SELECT max(id) FROM Session_ques), ?, ?)",
                                   {answer, given}));
            }
        }
    }

    static void bookmark(const QString &item, const QString &type, int value)
    {
        QVERIFY(SessionWorld::exec("INSERT INTO userfeedback (item_id, item_type, bookmark) VALUES (?, ?, ?)",
                                   {item, type, value}));
    }

    // Plays a comma-separated script of moves: "n,n,n,p,f" is three times n, then p, then f. An
    // empty script makes no move, since empty parts are skipped rather than passed on as a move
    // without a name.
    static void move(clsSession &s, const QString &moves)
    {
        for (const QString &m : moves.split(u',', Qt::SkipEmptyParts)) {
            // "n*250": the move that many times.
            const QStringList parts = m.split(u'*');
            for (int i = 0; i < (parts.size() > 1 ? parts[1].toInt() : 1); ++i)
                s.navigateQuestion(parts[0]);
        }
    }

    // Loads a session, makes the moves, walks it one way and records the result. It fetches its
    // settings from the current data row, so it can be called only from a test that has these
    // columns. The final cut deletes questions, so a stored session serves for one walk only.
    Outcome walk(qint32 session, bool setBased)
    {
        QFETCH(QString, loadType);
        QFETCH(QString, moves);
        QFETCH(int, count);
        QFETCH(bool, chapters);
        clsSession &s = gclsSession();
        s.getSessionQues(session, loadType);
        move(s, moves);
        // Worked out after the moves, since the number of questions reached depends on them.
        const qint32 n = count == -1 ? s.sessionAvailableQues : count == -2 ? s.maxrecshown : count;
        // The two copies have different row ids, so ids are compared as offsets. If one copy holds
        // ids 3 to 14 and the other 15 to 26, the third question is 2 in both.
        const qint32 first = SessionWorld::count("SELECT min(id) FROM Session_ques WHERE session_id = ?", {session});
        const QList<ListedQuestion> rows =
            setBased ? s.walkQuestions(n, chapters) : s.walkQuestionsOneByOne(n, chapters);
        Outcome o;
        for (const ListedQuestion &q : rows) {
            o.rows << QStringList{QString::number(q.sesQuesId - first),
                                  QString::number(q.qid),
                                  q.question,
                                  QString::number(q.moduleType),
                                  q.smAnsXML,
                                  q.ansString,
                                  q.correctAnsString,
                                  q.isCorrectStr,
                                  q.bookmarked ? "marked" : "-",
                                  q.chapterName}
                          .join(u'|');
        }
        // Taken straight after the walk: the cut below resets maxrecshown and removes rows, which
        // would hide a difference the walk itself left behind.
        o.fields = {QString::number(s.sesQuesId - first),
                    QString::number(s.qid),
                    QString::number(s.absolutePosition),
                    QString::number(s.maxrecshown),
                    s.isQuesEOF ? "eof" : "-",
                    s.isQuesFirst ? "first" : "-",
                    s.isQuesLast ? "last" : "-",
                    s.question,
                    QString::number(s.moduleType),
                    s.smAnsXML,
                    s.Answers.ansString,
                    s.Answers.correctAnsString,
                    QString::number(s.Answers.anstotal),
                    s.isCorrectStr,
                    QString::number(s.questionType),
                    QString::number(s.sesQuesBookmark),
                    s.sesQuesResult.toString(),
                    QString::number(s.sessionAvailableQues)};
        // What counts as shown: a cut that keeps only those questions.
        s.maxrecshown = 0;
        s.removeExtraQues();
        const QList<qint32> left =
            SessionWorld::column("SELECT id FROM Session_ques WHERE session_id = ? ORDER BY id", {session});
        for (qint32 id : left)
            o.kept << id - first;
        return o;
    }

private slots:
    void init()
    {
        // The package and user databases must be in place before the transaction below can open on
        // the user one.
        QVERIFY(world.setUp(packageRows(), {}));
        QVERIFY(gclsUserDB().wks->BeginTrans());
        bookmark("1", "qus", -1);
        // The first row of an item counts, as a lookup finds it.
        bookmark("2", "qus", 0);
        // If a set-based lookup let the later row win, question 2 would show as marked; mixedRows
        // expects it unmarked.
        bookmark("2", "qus", -1);
        // The type matches whatever its case, so question 3 counts as marked, while the "snt" row
        // below leaves question 4 unmarked. Question 7 shows that 1 marks as well as -1.
        bookmark("3", "QUS", -1);
        bookmark("4", "snt", -1);
        bookmark("7", "qus", 1);
        // A step of 7 shares no factor with the 5 answer patterns or the 2 chapters, so bookmarks
        // fall on every combination of them.
        for (qint32 id = 2003; id <= 3200; id += 7)
            bookmark(QString::number(id), "qus", -1);
        // Another session of the same questions, answered otherwise.
        storeRows(
            50,
            {{1, 0.0, kNull, {{101, "1"}, {102, "0"}, {103, "0"}, {104, "0"}}}, {5, 1.0, "<SMANS/>", {{501, "3"}}}});
        // Must be committed before the test body runs, because store() begins a transaction of its
        // own.
        QVERIFY(gclsUserDB().wks->CommitTrans());
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    void sameAsOneByOne_data()
    {
        // The columns session and cut are read by sameAsOneByOne, the others by walk(). The values
        // streamed into each row have to follow this order.
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("loadType");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("count"); // -1 every loaded question, -2 those reached
        QTest::addColumn<bool>("chapters");
        QTest::newRow("result page: all, with chapters") << "mixed"
                                                         << ""
                                                         << "f" << false << -1 << true;
        QTest::newRow("item review: all") << "mixed"
                                          << ""
                                          << "f" << false << -1 << false;
        // Two moves leave ten of the twelve questions, yet the count asks for all twelve, so both
        // walks run into the end of the session.
        QTest::newRow("from the third, past the end") << "mixed"
                                                      << ""
                                                      << "n,n" << false << -1 << true;
        QTest::newRow("three from the second") << "mixed"
                                               << ""
                                               << "n" << false << 3 << false;
        // Goes forward three, back one and then to the first, so the number reached differs from
        // the current position and the two cannot be confused.
        QTest::newRow("fixed-time: those reached") << "mixed"
                                                   << ""
                                                   << "n,n,n,p,f" << false << -2 << false;
        // Asks for four questions where only one is left.
        QTest::newRow("from the last") << "mixed"
                                       << ""
                                       << "l" << false << 4 << true;
        QTest::newRow("wrong only") << "mixed"
                                    << "Wrong"
                                    << "f" << false << -1 << true;
        QTest::newRow("after a cut") << "mixed"
                                     << ""
                                     << "f" << true << -1 << true;
        QTest::newRow("nothing to walk") << "mixed"
                                         << ""
                                         << "" << false << 0 << true;
        // Sessions 70 and 71 are never stored, so both walks start from a load that finds nothing.
        QTest::newRow("no such session") << "none"
                                         << ""
                                         << "" << false << 3 << true;
        QTest::newRow("large, across the queries' chunks") << "large"
                                                           << ""
                                                           << "f" << false << -1 << true;
        QTest::newRow("large, wrong only from the middle") << "large"
                                                           << "Wrong"
                                                           << "n*150" << false << -1 << false;
        QTest::newRow("large, cut") << "large"
                                    << ""
                                    << "f" << true << -1 << false;
    }
    void sameAsOneByOne()
    {
        QFETCH(QString, session);
        QFETCH(bool, cut);
        const QList<StoredQuestion> questions = session == "large" ? largeSession() : mixedSession();
        // Two ids for two identical copies: the first walk ends by cutting its session, which
        // would spoil it for the second.
        const qint32 oneByOne = session == "none" ? 70 : 60;
        const qint32 setBased = session == "none" ? 71 : 61;
        if (session != "none") {
            store(oneByOne, questions);
            store(setBased, questions);
        }
        if (cut) {
            // Ended after seven moves (a third of the large one), the rest cut.
            for (qint32 id : {oneByOne, setBased}) {
                clsSession &s = gclsSession();
                // The cut is made on the full list, whatever load type the row names; walk() then
                // reloads the shortened session with that type.
                s.getSessionQues(id, QString());
                move(s, session == "large" ? "n*400" : "n*7");
                QVERIFY(s.removeExtraQues());
            }
        }
        // The one-by-one walk is the reference that the set-based one is held to.
        const Outcome expected = walk(oneByOne, false);
        const Outcome actual = walk(setBased, true);
        QCOMPARE(actual.rows, expected.rows);
        QCOMPARE(actual.fields, expected.fields);
        QCOMPARE(actual.kept, expected.kept);
    }

    // What the rows show, fixed: the tricky rows of the mixed session.
    void mixedRows()
    {
        // The comparison above cannot see a mistake that both ways share, so this test holds the
        // set-based walk to written-out values.
        store(60, mixedSession());
        clsSession &s = gclsSession();
        s.getSessionQues(60, QString());
        const QList<ListedQuestion> rows = s.walkQuestions(s.sessionAvailableQues, true);
        QCOMPARE(rows.size(), 12);
        auto shows = [&rows](int i) {
            const ListedQuestion &q = rows.at(i);
            return QStringList{q.ansString, q.correctAnsString, q.isCorrectStr, q.bookmarked ? "marked" : "-",
                               q.chapterName};
        };
        // The options are stored as 103, 101, 102, 104. The user ticked 102, the right one, which
        // stands third: C on both sides.
        QCOMPARE(shows(0), (QStringList{"C", "C", "Correct", "marked", "Networking"}));
        // Stored as 204, 201, 202, 203 with 204 and 202 right, so the right letters are A and C;
        // ticking only 204 gives A and no credit.
        QCOMPARE(shows(1), (QStringList{"A", "AC", "Incorrect", "-", "Security"}));
        QCOMPARE(shows(2), (QStringList{"B", "B", "Correct", "marked", "Networking"}));
        QCOMPARE(shows(3), (QStringList{"", "B", "Incorrect", "-", ""}));
        // Two of three marks, 2 / 3, shown as 67%. An interactive question shows percentages in
        // place of letters.
        QCOMPARE(shows(4), (QStringList{"67%", "100%", "Partially Correct", "-", "Networking"}));
        QCOMPARE(shows(5), (QStringList{"0%", "100%", "Incorrect", "-", "Security"}));
        // Question 999 has no options, so both answer strings are empty, and it reads as Correct
        // despite its stored result of 0.0.
        QCOMPARE(shows(6), (QStringList{"", "", "Correct", "-", ""}));
        QCOMPARE(shows(7), (QStringList{"100%", "100%", "Correct", "marked", "Networking"}));
        // Answer 104 belongs to question 1 but stands second here, so ticking it gives B, while
        // 801 in first place is the right A.
        QCOMPARE(shows(8), (QStringList{"B", "A", "Incorrect", "-", "Networking"}));
        QCOMPARE(rows.at(4).moduleType, qint16(1));
        QCOMPARE(rows.at(4).smAnsXML, QStringLiteral("<SMANS><a/></SMANS>"));
        // The instruction sentence is taken off the text, but the space before it stays.
        QCOMPARE(rows.at(7).question, QStringLiteral("Find the switch. "));
        QCOMPARE(rows.at(10).moduleType, qint16(6)); // type 5 reads as 6
        // The question the package lacks shows empty; the row without a
        // question id shows the one before it.
        QCOMPARE(rows.at(6).question, QString());
        QCOMPARE(rows.at(9).qid, 8);
    }

    // The result page lists the notes of a session longer than one query binds.
    void notesOfALongSession()
    {
        QList<qint32> ids;
        for (qint32 id = 2001; id <= 3200; ++id)
            ids << id;
        // The only ids here with facts come last, after 1200 without any, so a query that dropped
        // the ids beyond its first chunk would lose both 12 and 40.
        ids << 1 << 5;
        QCOMPARE(gclsSession().getFactIdUsedWithQuestions(ids), QStringLiteral("0,12,40"));
    }
};

QTEST_GUILESS_MAIN(TestListWalk)
#include "tst_listwalk.moc"
