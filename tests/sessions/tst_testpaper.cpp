// The printed forms of a session, from templates of the test's own that list
// what they are given: the paper width, the test paper and the answer key of
// a running test (which stays where it is) and of a review of the wrong
// answers, and the outer pages with the user's header and footer.

#include "tst_clssession_fixture.h"

#include "sessions/testpaper.h"
#include "tests/common/testfiles.h"

#include <QRegularExpression>

namespace {

// Questions 1 to 4, each with three options of which one is right (2 has two).
QStringList packageRows()
{
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'TP100', 'Paper Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'a', 1, 1)",
    };
    // Answer ids are built from the question id: question 2 gets 201, 202 and 203. The second
    // option is right only for question 2, so that is the one question whose key must hold two
    // letters.
    for (qint32 id = 1; id <= 4; ++id) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question)"
                               " VALUES (%1, 10, 1, 1, 1, 'Question %1?')")
                    .arg(id);
        // Each arg() fills the lowest placeholder number still left, in all its places, so the
        // order of the calls must follow %1 to %6. %2, the question id, is used several times but
        // filled once.
        rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Right %2', 1),"
                               " (%3, %2, '%4', %5), (%6, %2, 'Wrong %2', 0)")
                    .arg(id * 100 + 1)
                    .arg(id)
                    .arg(id * 100 + 2)
                    .arg(id == 2 ? QStringLiteral("Also right 2") : QStringLiteral("Other %1").arg(id))
                    .arg(id == 2 ? 1 : 0)
                    .arg(id * 100 + 3);
    }
    return rows;
}

// The closing newline puts each question on a line of its own, which questionsOf() relies on. The
// test mode blocks print one O(letter|correct) for each option, while the review blocks print
// #review, a marker that must not turn up in a printed test.
const char kQuestion[] = "Q(${qno}|${qid}|${question})"
                         "<!-- $BeginBlock MultipleAnswerBlock -->"
                         "<!-- $BeginBlock AnswersTestModeSingleCorrectBlock -->O(${answerSeq}|${correct})"
                         "<!-- $EndBlock AnswersTestModeSingleCorrectBlock -->"
                         "<!-- $BeginBlock AnswersTestModeMultipleCorrectBlock -->O(${answerSeq}|${correct})"
                         "<!-- $EndBlock AnswersTestModeMultipleCorrectBlock -->"
                         "<!-- $BeginBlock AnswersReviewModeSingleCorrectBlock -->#review"
                         "<!-- $EndBlock AnswersReviewModeSingleCorrectBlock -->"
                         "<!-- $BeginBlock AnswersReviewModeMultipleCorrectBlock -->#review"
                         "<!-- $EndBlock AnswersReviewModeMultipleCorrectBlock -->"
                         "<!-- $EndBlock MultipleAnswerBlock -->\n";
// The width stands outside KeyBlock and so comes once, at the top. The block repeats for each
// question, and its K(number|letters) form is what keyRowsOf() reads back.
const char kKey[] = "W[${paperwidth}]\n<!-- $BeginBlock KeyBlock -->K(${qno}|${anskey})\n<!-- $EndBlock KeyBlock -->";
// This template and the next differ only in their first letter, P or A, which lets outerPages()
// tell which of them was filled.
const char kTestPaper[] = "P[${test_header}|${test_footer}|${paper_id}|${paperwidth}]{${detail}}";
const char kAnswerSheet[] = "A[${test_header}|${test_footer}|${paper_id}|${paperwidth}]{${detail}}";

// One question as read back from the printed text, so that the tests compare what the user would
// see and not the session's own data.
struct PrintedQuestion {
    int number = 0;
    qint32 qid = 0;
    QString rightLetters; // the letters of the options marked right, in display order
};

// Reads the output of kQuestion line by line and passes over lines without a Q(...) entry. For
// example, a line with Q(2|2|Question 2?) followed by O(A|1), O(B|0) and O(C|1) gives number 2,
// qid 2 and the letters AC.
QList<PrintedQuestion> questionsOf(const QString &html)
{
    QList<PrintedQuestion> out;
    // The question text is taken up to the first closing bracket, so the questions in
    // packageRows() must not contain one. The last group keeps the rest of the line, where the
    // options are.
    static const QRegularExpression line(QStringLiteral("Q\\((\\d+)\\|(\\d+)\\|[^)]*\\)(.*)"));
    static const QRegularExpression option(QStringLiteral("O\\((\\w)\\|(-?\\d+)\\)"));
    for (const QString &text : html.split(u'\n', Qt::SkipEmptyParts)) {
        const auto m = line.match(text);
        if (!m.hasMatch())
            continue;
        PrintedQuestion q;
        q.number = m.captured(1).toInt();
        q.qid = m.captured(2).toInt();
        for (auto it = option.globalMatch(m.captured(3)); it.hasNext();) {
            const auto o = it.next();
            // Any value but 0 counts as right, and the pattern lets a minus sign through, so an
            // option stored as -1 would count too.
            if (o.captured(2) != QLatin1String("0"))
                q.rightLetters += o.captured(1);
        }
        out << q;
    }
    return out;
}

// Splits each K(...) entry at the bar: K(2|AC) becomes the row "2", "AC". The W[...] line at the
// top does not match and adds no row.
QList<QStringList> keyRowsOf(const QString &html)
{
    QList<QStringList> rows;
    static const QRegularExpression re(QStringLiteral("K\\(([^)]*)\\)"));
    for (auto it = re.globalMatch(html); it.hasNext();)
        rows << it.next().captured(1).split(u'|');
    return rows;
}

} // namespace

// Each test runs between init() and cleanup(), with a package and a theme folder set up anew. The
// session and the options are reached through global functions, so the tests share them and must
// not count on what an earlier one left.
class TestTestPaper : public QObject {
    Q_OBJECT

    SessionWorld world;

    // A session of questions 1 to 4, current and in test mode.
    qint32 startTest()
    {
        // The second argument is the id of the Paper row in packageRows(). The tests do not assume
        // that the questions keep the order of this list; they read the order back from
        // Session_ques.
        const qint32 id = gclsSession().createtestnew(0, 7, 60, 700, idList({1, 2, 3, 4}), 1);
        return id;
    }

private slots:
    void init()
    {
        // When setUp() fails, QVERIFY leaves init() and Qt Test does not run the test function, so
        // no test works on a half-made package.
        QVERIFY(world.setUp(packageRows(), {}));
        fixture::writeText(world.path("theme/questions_print.html"), QString::fromUtf8(kQuestion));
        fixture::writeText(world.path("theme/anskeys_print.html"), QString::fromUtf8(kKey));
        fixture::writeText(world.path("theme/testpaper_print.html"), QString::fromUtf8(kTestPaper));
        fixture::writeText(world.path("theme/ansersheet_print.html"), QString::fromUtf8(kAnswerSheet));
        // The theme path must name the folder the four templates were just written to, or the
        // printed text would not have the form that the two readers above expect.
        gclsOptions().Theme_path = world.path("theme/");
        gclsOptions().None = 0;
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    void paperWidth_data()
    {
        // The typed width is in inches and the result in pixels at 72 to the inch. The last column
        // is the text after the call, since a value that is refused is replaced by 8.5.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("textAfter");
        // "Auto" is known in either spelling and is left as it was typed.
        QTest::newRow("Auto") << "Auto" << "100%" << "Auto";
        QTest::newRow("AUTO") << "AUTO" << "100%" << "AUTO";
        // 8.5 * 72 = 612, the same width that every refused value falls back to.
        QTest::newRow("8.5") << "8.5" << "612px" << "8.5";
        QTest::newRow("the default text 8.50") << "8.50" << "612px" << "8.50";
        QTest::newRow("11") << "11" << "792px" << "11";
        QTest::newRow("blanks around") << " 11 " << "792px" << " 11 ";
        // 0.0625 * 72 = 4.5, which becomes 4 and not 5. In the next row 0.01 * 72 = 0.72 becomes
        // 1, the least width accepted.
        QTest::newRow("half a point rounds to the even one") << "0.0625" << "4px" << "0.0625";
        QTest::newRow("the smallest width") << "0.01" << "1px" << "0.01";
        // 0.006 * 72 = 0.432 rounds to 0, which is no width, so the default takes its place.
        QTest::newRow("below a point") << "0.006" << "612px" << "8.5";
        // 455 * 72 = 32760 still fits a signed 16-bit number, whose limit is 32767. 456 * 72 =
        // 32832 does not, and gives the default.
        QTest::newRow("the largest width") << "455" << "32760px" << "455";
        QTest::newRow("beyond 16 bits") << "456" << "612px" << "8.5";
        QTest::newRow("abc") << "abc" << "612px" << "8.5";
        QTest::newRow("0") << "0" << "612px" << "8.5";
        QTest::newRow("-3") << "-3" << "612px" << "8.5";
        QTest::newRow("1000") << "1000" << "612px" << "8.5";
        QTest::newRow("empty") << "" << "612px" << "8.5";
        // A number with text after it is refused as a whole; reading just the 8 would give 576px.
        QTest::newRow("inches and a unit") << "8in" << "612px" << "8.5";
    }
    void paperWidth()
    {
        QFETCH(QString, typed);
        QFETCH(QString, width);
        QFETCH(QString, textAfter);
        // The call may rewrite typed, so the next line looks at the text only after it. QFETCH
        // made a copy, and the data row keeps its value.
        QCOMPARE(printWidth(typed), width);
        QCOMPARE(typed, textAfter);
    }

    void runningTestStaysWhereItIs()
    {
        const qint32 id = startTest();
        QVERIFY(id > 0);
        clsSession &s = gclsSession();
        // One step forward, so that the test stands on its second question. Printing that left the
        // session at the first or the last question would then show in the comparisons below.
        s.navigateQuestion(QStringLiteral("n"));
        const qint32 position = s.absolutePosition;
        const qint32 qid = s.qid;
        const qint32 reached = s.maxrecshown;

        QList<QPair<qint32, qint32>> steps;
        // The callback notes each progress report, to be compared with the full list further down.
        const TestPaper paper = buildTestPaper(s, QStringLiteral("612px"),
                                               [&steps](qint32 done, qint32 total) { steps.append({done, total}); });

        // Every question once, numbered in the session's order, in its test form.
        const QList<PrintedQuestion> printed = questionsOf(paper.questionsHTML);
        QCOMPARE(printed.size(), 4);
        QCOMPARE(paper.questions, 4);
        const QList<qint32> order = world.column("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id", {id});
        for (int i = 0; i < printed.size(); ++i) {
            QCOMPARE(printed[i].number, i + 1);
            QCOMPARE(printed[i].qid, order[i]);
        }
        QVERIFY(!paper.questionsHTML.contains(QLatin1String("#review")));
        // The key gives, for each number, the letters of the options the paper shows as right.
        QVERIFY(paper.answerKeyHTML.startsWith(QLatin1String("W[612px]")));
        const QList<QStringList> key = keyRowsOf(paper.answerKeyHTML);
        QCOMPARE(key.size(), 4);
        for (int i = 0; i < key.size(); ++i) {
            QCOMPARE(key[i].value(0), QString::number(i + 1));
            // Both sides come from the same printed paper, so this holds in whatever order the
            // options are shown.
            QCOMPARE(key[i].value(1), printed[i].rightLetters);
        }
        // Question 2 is looked up by its place in the session, as it need not be printed second.
        QCOMPARE(printed[order.indexOf(2)].rightLetters.size(), 2);
        // Progress is reported once after each question, counting from 1 up to the total; there is
        // no report for 0.
        QCOMPARE(steps, (QList<QPair<qint32, qint32>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));

        // The test has not moved, is still a test, and counts only the
        // questions its user has seen.
        QCOMPARE(s.absolutePosition, position);
        QCOMPARE(s.qid, qid);
        QCOMPARE(s.maxrecshown, reached);
        QVERIFY(s.testMode);
        QVERIFY(!s.QuesReview);
        QVERIFY(s.removeExtraQues());
        // The first question and the one reached by the single step remain. Had printing counted
        // as seeing, all four rows would still be there. This check comes last because
        // removeExtraQues() cuts rows from the session.
        QCOMPARE(world.count("SELECT count(*) FROM Session_ques WHERE session_id = ?", {id}), 2);
    }

    void wrongAnswersPrintOnce()
    {
        const qint32 id = startTest();
        QVERIFY(id > 0);
        // Questions 1 and 3 of the session's order right, 2 and 4 wrong.
        QVERIFY(world.exec("UPDATE Session_ques SET qresult = 1 WHERE session_id = ?", {id}));
        const QList<qint32> order = world.column("SELECT ques_id FROM Session_ques WHERE session_id = ? ORDER BY id", {id});
        // All four rows were set right just before, so only these two, the second and fourth of
        // the session, become wrong.
        QVERIFY(world.exec("UPDATE Session_ques SET qresult = 0 WHERE session_id = ? AND ques_id IN (?, ?)",
                           {id, order[1], order[3]}));
        clsSession &s = gclsSession();
        s.testMode = false;
        // Loads only the wrong answers of the session, which leaves 2 of the 4 questions for the
        // paper to print.
        s.getSessionQues(id, QStringLiteral("Wrong"));
        QCOMPARE(s.sessionAvailableQues, 2);

        const TestPaper paper = buildTestPaper(s, QStringLiteral("100%"));
        const QList<PrintedQuestion> printed = questionsOf(paper.questionsHTML);
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[0].qid, order[1]);
        QCOMPARE(printed[1].qid, order[3]);
        // The numbers run on from 1 within the review; they are not the places 2 and 4 that the
        // questions have in the whole session.
        QCOMPARE(printed[0].number, 1);
        QCOMPARE(printed[1].number, 2);
        QCOMPARE(keyRowsOf(paper.answerKeyHTML).size(), 2);
        // The review itself stays a review.
        QVERIFY(!s.testMode);
    }

    void noSessionPrintsNoQuestion()
    {
        // No test is started here, so the session has no questions. The checks look for question
        // and key entries rather than for empty text, as the parts of a template outside its
        // blocks may still be printed.
        clsSession &s = gclsSession();
        const TestPaper paper = buildTestPaper(s, QStringLiteral("612px"));
        QCOMPARE(paper.questions, 0);
        QVERIFY(questionsOf(paper.questionsHTML).isEmpty());
        QVERIFY(keyRowsOf(paper.answerKeyHTML).isEmpty());
    }

    void outerPages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("detail");
        QTest::newRow("test paper") << "test" << "P" << "QUESTIONS";
        // Only "key" selects the answer sheet; "answers", which looks close to it, still gives the
        // test paper.
        QTest::newRow("any other kind is the test paper") << "answers" << "P" << "QUESTIONS";
        QTest::newRow("answer key") << "key" << "A" << "KEY";
    }
    void outerPages()
    {
        QFETCH(QString, kind);
        QFETCH(QString, marker);
        QFETCH(QString, detail);
        // The paper is filled by hand, so this test needs the templates from init() but no
        // session.
        TestPaper paper;
        paper.questionsHTML = QStringLiteral("QUESTIONS");
        paper.answerKeyHTML = QStringLiteral("KEY");
        const QString page = testPaperPage(kind, paper, QStringLiteral("Mid-term <b>\"A\"</b>"),
                                           QStringLiteral("Good luck & <script>x</script>"), 42, QStringLiteral("792px"));
        // The header and footer are the user's text and must come out escaped, so that a tag typed
        // there is printed and not acted on. A double quote becomes &#34;, and a comparison with
        // &quot; would fail.
        QCOMPARE(page, marker + QStringLiteral("[Mid-term &lt;b&gt;&#34;A&#34;&lt;/b&gt;|Good luck &amp; "
                                               "&lt;script&gt;x&lt;/script&gt;|42|792px]{")
                           + detail + u'}');
    }
};

// Runs the tests without an application object. The moc file has to be included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestTestPaper)
#include "tst_testpaper.moc"
