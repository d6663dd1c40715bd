// The pages around a test, built from templates of the test's own that list
// what they are given: the instruction page of each test type with the quiz
// options, the item-review list, and the result page's figures.

#include "tst_clssession_fixture.h"

#include "sessions/testpages.h"
#include "tests/common/packagemarkup.h"
#include "tests/common/testfiles.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// Chapters 1 Networking, 2 Security, 3 Routing, 4 Wireless.
// Test questions: 1 to 8 in chapter 1, 9 and 10 in chapter 4, 11 in chapter
// 2; 20 and 21 (long texts) in chapter 1; 30 an interactive question; 40, in
// chapter 2, holds a script.
// Quiz questions: 3 in chapter 1, 7 in chapter 3, 20 in chapter 4, none in 2.
QStringList packageRows()
{
    // A question reaches its chapter through its objective, so objectives 10, 20, 30 and 40 stand
    // for chapters 1 to 4 in the calls below. The question_fact rows link questions 1 and 2 to
    // note 12, which studyNotesReview expects to find.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'RP100', 'Result Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7), (2, 'Security', 2, 7),"
        " (3, 'Routing', 3, 7), (4, 'Wireless', 4, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'a', 1, 1), (20, 'b', 1, 2), (30, 'c', 1, 3),"
        " (40, 'd', 1, 4)",
        "INSERT INTO question_fact (ques_id, fact_id) VALUES (1, 12), (2, 12)",
    };
    // The text goes into the statement as it is, so an apostrophe in it would end the SQL string
    // early. Passing text and module in one arg call fills both places in a single pass, so a
    // percent sign with a digit in the text is not taken for a placeholder.
    auto question = [&rows](qint32 id, int objective, int level, const QString &text, const QString &module = {}) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question, dragndrop)"
                               " VALUES (%1, %2, 1, %3, 1, '%4', '%5')")
                    .arg(id)
                    .arg(objective)
                    .arg(level)
                    .arg(text, module);
    };
    // The right option gets id * 100 + 1 and the wrong one id * 100 + 2, so question 20 has
    // answers 2001 and 2002. storeSession computes the same ids, so the two must change together.
    auto twoOptions = [&rows](qint32 id) {
        rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Right', 1),"
                               " (%3, %2, 'Wrong', 0)")
                    .arg(id * 100 + 1)
                    .arg(id)
                    .arg(id * 100 + 2);
    };
    for (qint32 id = 1; id <= 11; ++id) {
        question(id, id <= 8 ? 10 : id <= 10 ? 40 : 20, 1, QStringLiteral("Question %1?").arg(id));
        twoOptions(id);
    }
    // 80 characters, long enough to be shortened in the lists. The different letters at both ends
    // show which parts are kept.
    question(20, 10, 1, QString(40, u'a') + QString(40, u'z'));
    twoOptions(20);
    // 75 characters, which the item review must still show whole.
    question(21, 10, 1, QString(75, u'q'));
    twoOptions(21);
    // This question has a module text and a single answer row of its own instead of two options,
    // so storeSession, which writes two answers per question, does not fit it.
    question(30, 10, 1, QStringLiteral("Drag them."), QStringLiteral("<SMXML type=\"1\"><item/></SMXML>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (3001, 30, '', 2)";
    question(40, 20, 1, QStringLiteral("<p>Which loop never ends?</p><script>for(;;){}</script>"));
    twoOptions(40);
    // Level 10 sets these apart from the questions above, which have level 1: quizChapters expects
    // 3 for chapter 1 although more questions belong to it. They get no answer rows.
    auto quiz = [&](qint32 first, int n, int objective) {
        for (qint32 id = first; id < first + n; ++id)
            question(id, objective, 10, QStringLiteral("Quiz %1?").arg(id));
    };
    quiz(1001, 3, 10);
    quiz(1101, 7, 30);
    quiz(1201, 20, 40);
    return rows;
}

// The tests read the V and T values by position, so a placeholder added in the middle shifts the
// expected lists. A kept block leaves its own name behind a hash sign, which is how blocksOf can
// tell which blocks survived and in what order.
const char kInstruction[] = R"(V[${setNo}|${totalQuestions}|${testTitle}|${chapter_name}|${chapter_no}|${testNo}|${testQuestions}|${timeEachQuestions}|${waitTime}|${totalTime}|${passingScore}|${paperName}]
T[${selectnewq}|${disablenewq}|${selectincq}|${disableincq}|${totnewq}|${totincq}]
Q{
${QuizContent}}
<!-- $BeginBlock showAnsBlock -->#showAnsBlock<!-- $EndBlock showAnsBlock -->
<!-- $BeginBlock NoneOftheAboveBlock -->#NoneOftheAboveBlock<!-- $EndBlock NoneOftheAboveBlock -->
<!-- $BeginBlock learnModeBlock -->#learnModeBlock<!-- $EndBlock learnModeBlock -->
<!-- $BeginBlock CustomTestBlock -->#CustomTestBlock<!-- $EndBlock CustomTestBlock -->
<!-- $BeginBlock preDefinedTestBlock -->#preDefinedTestBlock<!-- $EndBlock preDefinedTestBlock -->
<!-- $BeginBlock FinalTestBlock -->#FinalTestBlock<!-- $EndBlock FinalTestBlock -->
<!-- $BeginBlock AdaptiveTestBlock -->#AdaptiveTestBlock<!-- $EndBlock AdaptiveTestBlock -->
<!-- $BeginBlock DiagnosticTestBlock -->#DiagnosticTestBlock<!-- $EndBlock DiagnosticTestBlock -->
<!-- $BeginBlock TimeTestBlock -->#TimeTestBlock<!-- $EndBlock TimeTestBlock -->
<!-- $BeginBlock QuizTestBlock -->#QuizTestBlock<!-- $EndBlock QuizTestBlock -->
<!-- $BeginBlock quizPreferences -->#quizPreferences<!-- $EndBlock quizPreferences -->
<!-- $BeginBlock commonQuizBlock -->#commonQuizBlock<!-- $EndBlock commonQuizBlock -->
<!-- $BeginBlock ChapterTestBlock -->#ChapterTestBlock<!-- $EndBlock ChapterTestBlock -->
<!-- $BeginBlock preferences -->#preferences<!-- $EndBlock preferences -->
<!-- $BeginBlock commonBlock -->#commonBlock<!-- $EndBlock commonBlock -->
<!-- $BeginBlock timeTestPreferences -->#timeTestPreferences<!-- $EndBlock timeTestPreferences -->
<!-- $BeginBlock commonAllBlock -->#commonAllBlock<!-- $EndBlock commonAllBlock -->
)";

// The line break inside the block puts each repeated row on a line of its own. rowsOf relies on
// that, because it looks for the marker at the start of a line.
const char kQuizOptions[] = R"(<!-- $BeginBlock ChapterBlock -->C(${rowno}|${chapterName}|${chapterid}|${qTotal}|${selectOptions})
<!-- $EndBlock ChapterBlock -->)";

// Thirteen fields per question; itemReviewRows picks them by index, for example 7 for unAnswered
// and 10 for bookMark.
const char kItemReview[] = R"(<!-- $BeginBlock ques -->R(${rowno}|${qid}|${question}|${className}|${ansString}|${AnsStrNo}|${AnsStrCheck}|${unAnswered}|${unAnsweredNo}|${unAnsweredCheck}|${bookMark}|${BookMarkNo}|${BookMarkCheck})
<!-- $EndBlock ques -->)";

// The G rows stand on one line without breaks, so the tests count their marker instead of using
// rowsOf. The action list sits between braces because its own markup may hold brackets of other
// kinds.
const char kResult[] = R"(V[${remark}|${totalQuestions}|${correctAnsnwers}|${testID}|${testDate}|${passingScore}|${TotalScore}|${marksObtained}|${yourGrade}|${percentPassingScore}|${percentYourScore}]
A{${actionList}}
<!-- $BeginBlock remarkBlock -->G(${graderow})<!-- $EndBlock remarkBlock -->
<!-- $BeginBlock summaryBlock -->S(${summaryReport.rowno}|${summaryReport.section}|${summaryReport.percentCorrect}|${summaryReport.totalQuestion}|${summaryReport.totalCorrect}|${secbarWidth}|${secbarWidthAll}|${secimgID})
<!-- $EndBlock summaryBlock -->
<!-- $BeginBlock detailBlock -->D(${questionReport.rowno}|${questionReport.qid}|${questionReport.section}|${questionReport.question}|${questionReport.yourAnswer}|${questionReport.correctAnswer}|${questionReport.result}|${bookMark}|${BookMarkNo}|${BookMarkCheck})
<!-- $EndBlock detailBlock -->)";

// The rows of one marker, their fields split.
QList<QStringList> rowsOf(const QString &page, const QString &marker)
{
    QList<QStringList> rows;
    // The dot does not match a line break, so a row has to fit on one line. The match runs to the
    // last closing parenthesis of that line, which keeps parentheses inside a field; a vertical
    // bar inside a field would shift the fields after it.
    const QRegularExpression re(QStringLiteral("(?:^|\\n)") + QRegularExpression::escape(marker) + QStringLiteral("\\((.*)\\)"));
    for (auto it = re.globalMatch(page); it.hasNext();)
        rows.append(it.next().captured(1).split(u'|'));
    return rows;
}

QStringList fieldsOf(const QString &page, const QString &marker)
{
    // Takes the first marker found and reads up to the last square bracket on that line. When the
    // marker is absent the result is an empty list, so a comparison with the expected values fails
    // instead of reading out of range.
    const QRegularExpression re(QRegularExpression::escape(marker) + QStringLiteral("\\[(.*)\\]"));
    const auto m = re.match(page);
    return m.hasMatch() ? m.captured(1).split(u'|') : QStringList();
}

QStringList blocksOf(const QString &page)
{
    // Collects the words after hash signs in page order, duplicates included. Page text with a
    // hash sign before a word would be counted as a block too.
    QStringList blocks;
    static const QRegularExpression re(QStringLiteral("#(\\w+)"));
    for (auto it = re.globalMatch(page); it.hasNext();)
        blocks << it.next().captured(1);
    return blocks;
}

// The answer string that chooses the "Right" option when right is true.
QString answer(bool right)
{
    // Works on the question that is current in the global session, so a test has to move there
    // first. Options are visited from 1 to anstotal and each adds one character. For right options
    // the result has 1 where correct is not 0, for example 10 when the first of two is right; with
    // false it is the reverse, 01.
    clsAnswers &a = gclsSession().Answers;
    QString text;
    for (qint16 i = 1; i <= a.anstotal; ++i) {
        a.navigate(i);
        text += (a.correct != 0) == right ? u'1' : u'0';
    }
    return text;
}

} // namespace

// The tests drive the global session, paper and options objects, then read the pages built from
// them. A test either starts a live test with createtestnew or loads finished rows through
// storeSession, and takes the page apart with rowsOf, fieldsOf and blocksOf. init runs before
// every test row and sets up the world again, so a test sets what it needs on top of that.
class TestTestPages : public QObject {
    Q_OBJECT

    SessionWorld world;

    // A session written as stored rows: its marks and question count as
    // given, and the questions with their results.
    void storeSession(qint32 id, qint32 marks, qint32 total, qint32 passing, const QList<QPair<qint32, double>> &questions)
    {
        // The bound values follow the columns, with passing before total, while the parameters of
        // this method have total first. Marks and total are stored as given and need not match the
        // questions, which lets resultScore claim 999 of 1000 with two stored questions. A failed
        // QVERIFY leaves just this helper; the calling test goes on but counts as failed.
        QVERIFY(world.exec("INSERT INTO Session (id, paper_id, test_type, marks, Total_time, Passing_score, Date,"
                           " total_ques) VALUES (?, 7, 1, ?, 60, ?, '2024-03-05 10:00:00', ?)",
                           {id, marks, passing, total}));
        for (const auto &[qid, result] : questions) {
            // This row has to be in place before the answers, which find it as the largest id in
            // the table.
            QVERIFY(world.exec("INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (?, ?, ?)", {id, qid, result}));
            // Right: the first option chosen; wrong: the second; a part: none.
            const QVariant right = result == 1.0 ? QVariant("1") : result == 0.0 ? QVariant("0") : QVariant();
            // A partial result such as 0.5 is neither 1.0 nor 0.0, so both options are stored as
            // null.
            const QVariant wrong = result == 0.0 ? QVariant("1") : result == 1.0 ? QVariant("0") : QVariant();
            QVERIFY(world.exec("INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans) VALUES"
                               " ((SELECT max(id) FROM Session_ques), ?, ?), ((SELECT max(id) FROM Session_ques), ?, ?)",
                               {qid * 100 + 1, right, qid * 100 + 2, wrong}));
        }
        // Makes the stored session the current one in the global object; the tests read their page
        // from there.
        gclsSession().getSessionQues(id, QString());
    }

private slots:
    // Qt Test skips the test itself when a check in here fails, so a broken setup does not produce
    // misleading page errors.
    void init()
    {
        // A fixed seed makes whatever draws from this generator repeat from run to run.
        resetRandomGenerator(20240613);
        QVERIFY(world.setUp(packageRows(), {}));
        fixture::writeText(world.path("theme/testinstruction.html"), QString::fromUtf8(kInstruction));
        fixture::writeText(world.path("theme/quizoptions.html"), QString::fromUtf8(kQuizOptions));
        fixture::writeText(world.path("theme/itemReview.html"), QString::fromUtf8(kItemReview));
        fixture::writeText(world.path("theme/result.html"), QString::fromUtf8(kResult));
        // The path ends with a slash, and the four templates written above lie directly below it.
        gclsOptions().Theme_path = world.path("theme/");
        // The paper's time is 120 here but 90 in the stored Paper row. The final test rows of
        // instructionValues expect 120, so that figure has to come from this object.
        clsPaper &paper = gclsPaper();
        paper.PaperName = QStringLiteral("Result Pack");
        paper.totalFinalTest = 15;
        paper.totalTime = 120;
    }
    void cleanup() { world.tearDown(); }
    // Runs once after the last test, while cleanup runs after each row.
    void cleanupTestCase() { world.finish(); }

    // ---- the instruction page -------------------------------------------------------------

    void instructionBlocks_data()
    {
        // The expected blocks are in template order. The three blocks for session settings come
        // first in the template and are missing from these lists, so the rows also rely on those
        // settings being off after the setup.
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("blocks");
        QTest::newRow("Test A") << 1 << QStringList{"preDefinedTestBlock", "preferences", "commonBlock", "commonAllBlock"};
        QTest::newRow("custom") << 0 << QStringList{"CustomTestBlock", "commonAllBlock"};
        QTest::newRow("adaptive") << -1 << QStringList{"AdaptiveTestBlock", "preferences", "commonAllBlock"};
        QTest::newRow("final") << -2 << QStringList{"FinalTestBlock", "commonAllBlock"};
        QTest::newRow("quiz") << -3 << QStringList{"QuizTestBlock", "quizPreferences", "commonQuizBlock", "commonAllBlock"};
        QTest::newRow("diagnostic") << -4 << QStringList{"DiagnosticTestBlock", "preferences", "commonBlock", "commonAllBlock"};
        QTest::newRow("time test") << -5 << QStringList{"TimeTestBlock", "timeTestPreferences", "commonAllBlock"};
        QTest::newRow("chapter 1") << -11 << QStringList{"ChapterTestBlock", "preferences", "commonBlock", "commonAllBlock"};
    }
    void instructionBlocks()
    {
        QFETCH(int, type);
        QFETCH(QStringList, blocks);
        gclsSession().sessionTestType = qint16(type);
        QCOMPARE(blocksOf(getTestInstructionPage(0, 0)), blocks);
    }

    void sessionSettingsBlocks()
    {
        clsSession &s = gclsSession();
        s.sessionTestType = 1;
        s.showans = true;
        s.noneOftheAbove = true;
        s.learnMode = true;
        const QStringList blocks = blocksOf(getTestInstructionPage(0, 0));
        // The setting blocks stand at the top of the template, so the first three are compared and
        // the ones that depend on the test type are left to instructionBlocks.
        QCOMPARE(blocks.mid(0, 3), (QStringList{"showAnsBlock", "NoneOftheAboveBlock", "learnModeBlock"}));
    }

    void instructionValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("finalItems");
        QTest::addColumn<QStringList>("values");
        // setNo, totalQuestions, testTitle, chapter_name, chapter_no, testNo, testQuestions,
        // timeEachQuestions, waitTime, totalTime, passingScore, paperName
        QTest::newRow("Test C") << 3 << 15
                                << QStringList{"3rd", "12", "Predefined Test", "Ch", "-13", "3", "12", "20", "4", "45", "650", "Result Pack"};
        // The ordinal is not simply built from the number: 3 gives 3rd, but 10 gives a general
        // phrase. The chapter number is worked out as -10 minus the type for every type, hence -20
        // here; it has a meaning just for chapter tests.
        QTest::newRow("Test J") << 10 << 15
                                << QStringList{"one of the", "12", "Predefined Test", "Ch", "-20", "10", "12", "20", "4", "45", "650", "Result Pack"};
        // totalQuestions is 40 here although the session holds 12, which still appears in
        // testQuestions. The time is the paper's 120, not the session's 45.
        QTest::newRow("final, 15 items") << -2 << 15
                                         << QStringList{"one of the", "40", "Final Test", "Ch", "-8", "-2", "12", "20", "4", "120", "650", "Result Pack"};
        // A larger totalFinalTest of 50 raises the number of questions shown to 70; the other
        // values stay as they were.
        QTest::newRow("final, 50 items") << -2 << 50
                                         << QStringList{"one of the", "70", "Final Test", "Ch", "-8", "-2", "12", "20", "4", "120", "650", "Result Pack"};
        QTest::newRow("chapter 1") << -11 << 15
                                   << QStringList{"one of the", "12", "Chapter 1 Test", "Ch", "1", "-11", "12", "20", "4", "45", "650", "Result Pack"};
        // Type -31 gives chapter 21 (-10 + 31), a number with two digits.
        QTest::newRow("chapter 21") << -31 << 15
                                    << QStringList{"one of the", "12", "Chapter 21 Test", "Ch", "21", "-31", "12", "20", "4", "45", "650", "Result Pack"};
    }
    void instructionValues()
    {
        QFETCH(int, type);
        QFETCH(int, finalItems);
        QFETCH(QStringList, values);
        // Replaces the 15 from init, so it has to be set before the page is built.
        gclsPaper().totalFinalTest = qint16(finalItems);
        clsSession &s = gclsSession();
        // What the session object still holds from the session before.
        s.sessionTestType = qint16(type);
        // The figures from here on all differ, so a field filled from the wrong member shows up in
        // the comparison.
        s.sessionTotalQues = 12;
        s.sessionTotalTime = 45;
        s.sessionPassingScore = 650;
        s.eachQTime = 20;
        s.waittime = 4;
        s.chapter_name = QStringLiteral("Ch");
        QCOMPARE(fieldsOf(getTestInstructionPage(0, 0), "V"), values);
    }

    void timeTestChoice_data()
    {
        QTest::addColumn<int>("newQ");
        QTest::addColumn<int>("wrongQ");
        QTest::addColumn<QStringList>("values");
        // New questions are preselected when there are some. The third field is then empty,
        // whereas a choice with no questions gets a single blank; the comparison is exact, so the
        // difference matters.
        QTest::newRow("both") << 30 << 5 << QStringList{" checked ", "", "", "", "30", "5"};
        // With no new questions that choice is disabled and the selection moves to the wrong ones.
        QTest::newRow("no new ones") << 0 << 12 << QStringList{" ", " disabled ", " checked ", "", "0", "12"};
        QTest::newRow("no wrong ones") << 30 << 0 << QStringList{" checked ", "", " ", " disabled ", "30", "0"};
        // Nothing can be chosen, so both choices are disabled and neither is checked.
        QTest::newRow("neither") << 0 << 0 << QStringList{" ", " disabled ", " ", " disabled ", "0", "0"};
    }
    void timeTestChoice()
    {
        QFETCH(int, newQ);
        QFETCH(int, wrongQ);
        QFETCH(QStringList, values);
        gclsSession().sessionTestType = -5;
        QCOMPARE(fieldsOf(getTestInstructionPage(newQ, wrongQ), "T"), values);
    }

    void quizChapters_data()
    {
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QStringList>("selected");
        // Without a chosen chapter each one starts at 5 questions, or at its total if that is
        // lower: 3, 0, 7 and 20 become 3, 0, 5 and 5.
        QTest::newRow("no chapter") << 0 << QStringList{"3", "0", "5", "5"};
        // A chosen chapter starts at its full total of 7 and the others at 0.
        QTest::newRow("chapter 3") << 3 << QStringList{"0", "0", "7", "0"};
    }
    void quizChapters()
    {
        QFETCH(int, chapter);
        QFETCH(QStringList, selected);
        clsSession &s = gclsSession();
        s.sessionTestType = -3;
        s.chapter_id = chapter;
        const QList<QStringList> rows = rowsOf(getTestInstructionPage(0, 0), "C");
        // Checked before the loop, which indexes the rows directly and would go out of range with
        // fewer.
        QCOMPARE(rows.size(), 4);
        const QStringList names = {"Networking", "Security", "Routing", "Wireless"};
        const QList<int> totals = {3, 0, 7, 20};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(rows[i].value(0), QString::number(i + 1));
            QCOMPARE(rows[i].value(1), names[i]);
            QCOMPARE(rows[i].value(2), QString::number(i + 1));
            QCOMPARE(rows[i].value(3), QString::number(totals[i]));
            // The numbers 0 to the chapter's total, one of them selected.
            const QString options = rows[i].value(4);
            // Zero is a choice as well, so a total of 20 gives 21 options and Security, with no
            // quiz questions, still gets one.
            QCOMPARE(options.count(QStringLiteral("<option")), totals[i] + 1);
            // The text begins at the value, so 5 cannot be mistaken for the end of 15.
            QVERIFY2(options.contains(QStringLiteral("value=%1 selected").arg(selected[i])), qPrintable(options));
        }
    }

    // ---- package markup --------------------------------------------------------------------

    // The package's chapter name, question text and package name carry
    // markup left open or closing what is not theirs: each page field that
    // shows them is closed where it ends (or holds the text as text), so the
    // program's markup after it stays out of anything the package opened.
    void packageMarkupStaysInItsField_data()
    {
        // None of these texts holds a vertical bar or a line break; either would upset the way
        // rowsOf and fieldsOf split the page.
        QTest::addColumn<QString>("markup");
        QTest::newRow("a form with a field") << "<form action=x><input name=q>";
        QTest::newRow("a stray table end") << "</td></tr></table>";
        // Closes a select that is not its own and offers the value buy, the word that the check on
        // the action list looks for at the end.
        QTest::newRow("an option for the action list") << "</select><option value=buy>Buy";
        QTest::newRow("a label for End test") << "<label for=endtest>End";
        QTest::newRow("a link left open") << "<a href='https://example.com/'>more";
        QTest::newRow("a table left open") << "<table><tr><td>cell";
        // In HTML an unclosed comment swallows what follows it, here the program's own markup
        // after the field.
        QTest::newRow("a comment left open") << "<!-- the rest";
        // The quote is open as well as the tag, so a parser would read the following markup as
        // part of the attribute.
        QTest::newRow("a tag left open") << "<b title='x";
    }
    void packageMarkupStaysInItsField()
    {
        QFETCH(QString, markup);
        const QString chapter = QStringLiteral("Networking ") + markup;
        const QString question = QStringLiteral("<b>Which</b> layer? ") + markup;
        clsDB &content = gclsContentDB();
        // Put back for the tests after this one (a failure here fails this one).
        const auto restore = qScopeGuard([&content] {
            QVERIFY(content.dbsVastrum->Execute(QStringLiteral("UPDATE Chapter SET Name = 'Networking' WHERE Id = 1"))
                    >= 0);
            // Rebuilds the text that packageRows gives questions 1 and 2; if the pattern changes
            // there, it has to change here.
            QVERIFY(content.dbsVastrum->Execute(QStringLiteral(
                        "UPDATE Question SET Question = 'Question ' || Id || '?' WHERE Id IN (1, 2)"))
                    >= 0);
        });
        // The text is bound as a parameter because some of the cases contain apostrophes, which
        // would break a statement put together as a string.
        QVERIFY(content.dbsVastrum->Execute(QStringLiteral("UPDATE Chapter SET Name = ? WHERE Id = 1"), {chapter})
                >= 0);
        QVERIFY(content.dbsVastrum->Execute(QStringLiteral("UPDATE Question SET Question = ? WHERE Id IN (1, 2)"),
                                            {question})
                >= 0);
        gclsPaper().PaperName = QStringLiteral("Result Pack ") + markup;
        clsSession &s = gclsSession();
        QStringList problems;
        // Gathers what leftOpen reports instead of stopping at the first finding, so one run names
        // every field that is wrong. An empty report means there is nothing to add.
        const auto check = [&problems](const QString &where, const QString &field) {
            const QString wrong = fixture::leftOpen(field);
            if (!wrong.isEmpty())
                problems << where + QStringLiteral(": ") + wrong + QStringLiteral(" in ") + field;
        };

        // The instruction page of a chapter test and of a quiz: chapter names, the package's name.
        s.sessionTestType = -11;
        // The chapter test page takes its name from the session object, so the changed database
        // row alone would not reach this field.
        s.chapter_name = chapter;
        // Index 3 is chapter_name and index 11 is paperName in the V line of the template.
        QStringList values = fieldsOf(getTestInstructionPage(0, 0), "V");
        check(QStringLiteral("chapter test, chapter"), values.value(3));
        check(QStringLiteral("chapter test, package"), values.value(11));
        s.sessionTestType = -3;
        s.chapter_id = 0;
        const QString quiz = getTestInstructionPage(0, 0);
        // Networking has 3 quiz questions, so its own list must hold the numbers 0 to 3, four
        // options. An option that came in with the name would not belong to that field.
        const QList<QStringList> chapters = rowsOf(quiz, "C");
        QCOMPARE(chapters.size(), 4);
        check(QStringLiteral("quiz options, chapter"), chapters[0].value(1));
        // The numbers of each chapter are the program's own options, after the name.
        QCOMPARE(chapters[0].value(4).count(QStringLiteral("<option")), 4);

        // Item review and result: the question's text, the chapter's name.
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({1, 2, 9}), 1) > 0);
        const QList<QStringList> review = rowsOf(getItemReviewHTML(s), "R");
        QCOMPARE(review.size(), 3);
        check(QStringLiteral("item review, question"), review[0].value(2));
        // Replaces the live test with a stored one. Question 2 is wrong, so the result page has
        // something to offer in its entries for wrong answers.
        storeSession(62, 1, 3, 700, {{1, 1.0}, {2, 0.0}, {9, 1.0}});
        QString notes;
        const QString page = getResultHTML(s, notes, false);
        const QList<QStringList> summary = rowsOf(page, "S");
        // Questions 1 and 2 belong to Networking and 9 to Wireless, which makes two chapters.
        QCOMPARE(summary.size(), 2);
        check(QStringLiteral("result summary, chapter"), summary[0].value(1));
        const QList<QStringList> details = rowsOf(page, "D");
        QCOMPARE(details.size(), 3);
        check(QStringLiteral("result row, chapter"), details[0].value(2));
        check(QStringLiteral("result row, question"), details[0].value(3));
        // The action list is the program's alone.
        static const QRegularExpression actions(QStringLiteral("A\\{(.*)\\}"));
        const QString list = actions.match(page).captured(1);
        QVERIFY2(!list.contains(QLatin1String("buy")), qPrintable(list));
        // Review and retest, each for all questions and for the wrong ones, make four; notes were
        // not made available in the call. The count looks for a capital O and so misses the lower
        // case option of the test markup, which is why buy is checked separately.
        QCOMPARE(list.count(QStringLiteral("<Option")), 4);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
    }

    // ---- item review ---------------------------------------------------------------------------

    void itemReviewRows()
    {
        clsSession &s = gclsSession();
        // The rows are expected in the order of this list: 30 is the fourth row and 2, left
        // untouched, the last.
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({1, 20, 21, 30, 2}), 1) > 0);
        // Answers question 1, the one that is current after the start.
        QVERIFY(s.saveAns(answer(true), QString()));
        gclsVoting().setBookMark(QStringLiteral("20"), QStringLiteral("qus"), QStringLiteral("True"));
        s.navigateQuestion("l");
        s.navigateQuestion("p"); // on the interactive question
        // An interactive question is saved with its marks and an answer document, not with a
        // string of chosen options.
        QVERIFY(s.saveAns(QStringLiteral("1"), QStringLiteral("<SMANS><a/></SMANS>")));
        const QList<QStringList> rows = rowsOf(getItemReviewHTML(s), "R");
        QCOMPARE(rows.size(), 5);
        // rowno, qid, question, className, ansString, AnsStrNo, AnsStrCheck, unAnswered,
        // unAnsweredNo, unAnsweredCheck, bookMark, BookMarkNo, BookMarkCheck
        QCOMPARE(rows[0].mid(0, 4), (QStringList{"1", "1", "Question 1?", "itemrows"}));
        QCOMPARE(rows[0].mid(5), (QStringList{"1", " Checked ", "No", "0", "", "No", "0", ""}));
        // 80 characters are cut to the first 34, six dots and the last 34, which makes 74.
        QCOMPARE(rows[1][2], QString(34, u'a') + QStringLiteral("......") + QString(34, u'z'));
        // The question is unanswered and bookmarked: a non-breaking space stands for the missing
        // answer, and both flags are Yes and 1, but just the bookmark has its box checked.
        QCOMPARE(rows[1].mid(4), (QStringList{"&nbsp;", "0", "", "Yes", "1", "", "Yes", "1", " Checked "}));
        QCOMPARE(rows[2][2], QString(75, u'q'));
        // The interactive question: answered by its stored answer, shown as "Yes".
        QCOMPARE(rows[3].mid(3, 5), (QStringList{"timerowselected ", "Yes", "1", " Checked ", "No"}));
        // The last question was visited on the way to the fourth, and visiting alone must not make
        // it answered.
        QCOMPARE(rows[4][7], QStringLiteral("Yes"));
        // The question that was current is current again.
        QCOMPARE(s.qid, 30);
    }

    // The one line of a question in the lists: the text a page shows, never
    // that of a script, a style sheet or a comment.
    void questionExcerpt_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("excerpt");
        QTest::newRow("script after the text") << "<p>Which loop never ends?</p><script>for(;;){}</script>"
                                               << "Which loop never ends?";
        // The comparison signs and the b tag inside the script must be skipped as script text.
        // Reading them as markup would end the script too soon or let parts of it through.
        QTest::newRow("script holding markup and comparisons")
            << "Pick one.<script type=\"text/javascript\">if (a<b && c>d) { document.write('<b>x</b>'); }</script>Then go on."
            << "Pick one.Then go on.";
        QTest::newRow("style sheet") << "<style>p { color: red }</style><p>Red?</p>" << "Red?";
        QTest::newRow("names in capitals") << "<SCRIPT>alert(1)</SCRIPT>Done" << "Done";
        QTest::newRow("end tag with a blank") << "<script>go()</script >Done" << "Done";
        // Without an end tag the script runs to the end of the text, so what follows its start is
        // dropped.
        QTest::newRow("script never closed") << "Text<script>for(;;){}" << "Text";
        // An end tag counts just when its whole name matches, so scripts does not close a script.
        QTest::newRow("a longer name in the script is no end tag") << "<script>var s = '</scripts>';</script>Done"
                                                                     << "Done";
        QTest::newRow("noscript and template") << "<noscript>Turn scripts on</noscript><template><p>Later</p></template>Shown"
                                               << "Shown";
        QTest::newRow("title") << "<title>Page</title>Shown" << "Shown";
        // The first closing bracket does not end a comment. No blank is put in its place either,
        // so the words around it meet.
        QTest::newRow("comment") << "Before<!-- a note > with a bracket -->after" << "Beforeafter";
        QTest::newRow("comment never closed") << "Before<!-- a note" << "Before";
        // The reverse case: a name that merely starts with script is an ordinary element and keeps
        // its text.
        QTest::newRow("an element whose name begins like script") << "<scripture>Psalm</scripture>" << "Psalm";
        QTest::newRow("a text box is no content") << "<textarea>typed</textarea>Shown" << "Shown";
        // The excerpt is text: no markup of the question reaches the list.
        QTest::newRow("markup shown as text") << "&lt;b&gt; &amp; <b>bold</b>" << "&lt;b&gt; &amp; bold";
        // The unfinished tag is dropped together with its attributes, and the blank before it goes
        // too.
        QTest::newRow("a tag left open at the end")
            << "Which one? <a href=javascr&#9;ipt:eval(name) accesskey=j onfocus=x" << "Which one?";
        QTest::newRow("a link of the question") << "<a href=\"https://x.example\">Read</a> it" << "Read it";
        // 30 + 30 = 60 characters are shown, so nothing is cut although the source is far longer.
        QTest::newRow("a script does not count toward the length")
            << QString(30, u'a') + "<script>" + QString(200, u'x') + "</script>" + QString(30, u'z')
            << QString(30, u'a') + QString(30, u'z');
        // 40 + 40 = 80 shown characters are too many, and the 34 from each end are also counted
        // without the script.
        QTest::newRow("shortened by what is shown")
            << QString(40, u'a') + "<script>" + QString(200, u'x') + "</script>" + QString(40, u'z')
            << QString(34, u'a') + QStringLiteral("......") + QString(34, u'z');
    }
    void questionExcerpt()
    {
        QFETCH(QString, html);
        QFETCH(QString, excerpt);
        // The leading colons are needed: inside the class the plain name means this test slot, not
        // the function.
        QCOMPARE(::questionExcerpt(html), excerpt);
    }

    // A question holding a script, in the item review and in the result list.
    void listsLeaveOutScriptText()
    {
        clsSession &s = gclsSession();
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({40}), 1) > 0);
        const QList<QStringList> review = rowsOf(getItemReviewHTML(s), "R");
        QCOMPARE(review.size(), 1);
        QCOMPARE(review[0].value(2), QStringLiteral("Which loop never ends?"));
        QString notes;
        // The same running test goes to the result page without an answer having been saved, so
        // both lists are checked on identical data.
        const QList<QStringList> details = rowsOf(getResultHTML(s, notes, false), "D");
        QCOMPARE(details.size(), 1);
        QCOMPARE(details[0].value(3), QStringLiteral("Which loop never ends?"));
    }

    void itemReviewOfAFixedTimeTest()
    {
        clsSession &s = gclsSession();
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({1, 2, 3, 4, 5, 6}), -5) > 0);
        s.navigateQuestion("n");
        s.navigateQuestion("n");
        // Two moved past, the third on screen: the list stops at the furthest reached.
        const QList<QStringList> rows = rowsOf(getItemReviewHTML(s), "R");
        // A test of type -5 lists just the questions reached, 3 of 6 here. itemReviewRows expects
        // all five rows of its test of type 1.
        QCOMPARE(rows.size(), 3);
        QVERIFY(s.maxrecshown >= 3);
        QCOMPARE(s.qid, 3);
    }

    // ---- result --------------------------------------------------------------------------------

    void actionList_data()
    {
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<QStringList>("values");
        // The lists give the exact order: review entries before retest entries, and the notes
        // entry at the end.
        QTest::newRow("all right") << false << false << QStringList{"reviewall", "retestall"};
        QTest::newRow("some wrong") << true << false << QStringList{"reviewall", "reviewwrong", "retestall", "retestwrong"};
        QTest::newRow("with notes") << false << true << QStringList{"reviewall", "retestall", "notesreview"};
    }
    void actionList()
    {
        QFETCH(bool, wrong);
        QFETCH(bool, notes);
        QFETCH(QStringList, values);
        QStringList found;
        // Matches the spelling with a capital O and single quotes, so a change in either leaves
        // the found list empty.
        static const QRegularExpression re(QStringLiteral("<Option value='(\\w+)'>"));
        for (auto it = re.globalMatch(getActionList(wrong, notes)); it.hasNext();)
            found << it.next().captured(1);
        QCOMPARE(found, values);
    }

    void resultScore_data()
    {
        QTest::addColumn<int>("marks");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("passing");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("gradeRows");
        QTest::addColumn<bool>("wrongOffered");
        // remark, totalQuestions, correct, testID, testDate, passingScore, TotalScore, marksObtained,
        // yourGrade, percentPassingScore, percentYourScore
        QTest::newRow("perfection") << 2 << 2 << 700
                                    << QStringList{"Perfection", "2", "2", "60", "05 Mar 2024", "700", "1000", "1000", "PASS", "70", "100"}
                                    << 6 << false;
        // One mark short of the total is no longer perfection: the remark, the number of grade
        // rows and the offer for wrong answers all change.
        QTest::newRow("999") << 999 << 1000 << 700
                             << QStringList{"Excellent", "1000", "999", "60", "05 Mar 2024", "700", "1000", "999", "PASS", "70", "99.9"}
                             << 5 << true;
        // Reaching the passing score is a pass: 7 of 10 gives 700 of 1000. The next row, with 699,
        // fails.
        QTest::newRow("at the passing score") << 7 << 10 << 700
                                              << QStringList{"Good", "10", "7", "60", "05 Mar 2024", "700", "1000", "700", "PASS", "70", "70"}
                                              << 4 << true;
        QTest::newRow("one below") << 699 << 1000 << 700
                                   << QStringList{"Good", "1000", "699", "60", "05 Mar 2024", "700", "1000", "699", "FAIL", "70", "69.9"}
                                   << 4 << true;
        // 107 / 125 * 1000 = 856, shown as 85.6 percent. Decimals appear just where needed, so a
        // passing score of 735 reads 73.5 and 700 reads 70.
        QTest::newRow("856 of 1000") << 107 << 125 << 735
                                     << QStringList{"Excellent", "125", "107", "60", "05 Mar 2024", "735", "1000", "856", "PASS", "73.5", "85.6"}
                                     << 5 << true;
        QTest::newRow("29 of 50") << 29 << 50 << 700
                                  << QStringList{"Work Hard", "50", "29", "60", "05 Mar 2024", "700", "1000", "580", "FAIL", "70", "58"}
                                  << 3 << true;
        // A total of 0 must not lead to a division by zero: score and percentage are 0, and the
        // result is a fail.
        QTest::newRow("no questions") << 0 << 0 << 700
                                      << QStringList{"Work Hard", "0", "0", "60", "05 Mar 2024", "700", "1000", "0", "FAIL", "70", "0"}
                                      << 1 << true;
    }
    void resultScore()
    {
        QFETCH(int, marks);
        QFETCH(int, total);
        QFETCH(int, passing);
        QFETCH(QStringList, values);
        QFETCH(int, gradeRows);
        QFETCH(bool, wrongOffered);
        // Both stored questions are right in every row, so the expected offer to retest the wrong
        // ones has to come from marks and total, not from the questions.
        storeSession(60, marks, total, passing, {{1, 1.0}, {2, 1.0}});
        QString notes;
        const QString page = getResultHTML(gclsSession(), notes, false);
        QCOMPARE(fieldsOf(page, "V"), values);
        QCOMPARE(page.count(QStringLiteral("G(")), gradeRows);
        QCOMPARE(page.contains(QStringLiteral("retestwrong")), wrongOffered);
    }

    void resultRows()
    {
        // Chapter 1: 8 questions, 1 right; chapter 4: both right; chapter 2: a
        // partly right interactive answer does not count as right.
        QList<QPair<qint32, double>> questions = {{1, 1.0}};
        for (qint32 id = 2; id <= 8; ++id)
            questions.append({id, 0.0});
        questions += {{9, 1.0}, {10, 1.0}, {11, 0.5}};
        // Three questions are fully right (1, 9 and 10), which agrees with the 3 marks; the half
        // right 11 adds none.
        storeSession(61, 3, 11, 700, questions);
        gclsVoting().setBookMark(QStringLiteral("9"), QStringLiteral("qus"), QStringLiteral("True"));
        QString notes;
        const QString page = getResultHTML(gclsSession(), notes, false);
        const QList<QStringList> summary = rowsOf(page, "S");
        // rowno, section, percentCorrect, totalQuestion, totalCorrect, secbarWidth, secbarWidthAll, secimgID
        QCOMPARE(summary.size(), 3);
        // 1 of 8 is 12.5 percent: the figure is rounded up to 13, while the bar takes 12 and
        // leaves 88, so that its two parts make 100.
        QCOMPARE(summary[0], (QStringList{"1", "Networking", "13", "8", "1", "12", "88", "1"}));
        // Security comes second although its question was the last of the session: the summary
        // follows the chapters, not the order of the questions.
        QCOMPARE(summary[1], (QStringList{"2", "Security", "0", "1", "0", "0", "100", "1"}));
        // Routing has none of the session's questions: Wireless takes the next number.
        QCOMPARE(summary[2], (QStringList{"3", "Wireless", "100", "2", "2", "100", "0", "6"}));
        const QList<QStringList> details = rowsOf(page, "D");
        QCOMPARE(details.size(), 11);
        // The details keep the session's order, so index 8 is question 9. Its stored choice is the
        // first option, shown as A.
        QCOMPARE(details[8], (QStringList{"9", "9", "Wireless", "Question 9?", "A", "A", "Correct", "Yes", "1", " Checked "}));
        // A wrong result was stored with the second option chosen, hence B against the correct A.
        QCOMPARE(details[1], (QStringList{"2", "2", "Networking", "Question 2?", "B", "A", "Incorrect", "No", "0", ""}));
        // The session is left on its first question.
        QCOMPARE(gclsSession().qid, 1);
    }

    // "Your answer" of the result list: nothing for a question left without
    // an answer, whatever its kind; the share of the marks for an answered
    // interactive question.
    void resultYourAnswer_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("marks"); // an interactive question's raw marks
        QTest::addColumn<QString>("yourAnswer");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("ordinary, unanswered") << 1 << false << QString() << "" << "Incorrect";
        QTest::newRow("ordinary, answered") << 1 << true << QString() << "A" << "Correct";
        // An untouched question shows nothing, whereas the wrong answer in the next row shows 0%.
        // The verdict is the same for both, so that field alone tells them apart.
        QTest::newRow("interactive, untouched") << 30 << false << QString() << "" << "Incorrect";
        QTest::newRow("interactive, answered wrong") << 30 << true << "0" << "0%" << "Incorrect";
        QTest::newRow("interactive, answered right") << 30 << true << "1" << "100%" << "Correct";
    }
    void resultYourAnswer()
    {
        QFETCH(qint32, qid);
        QFETCH(bool, answered);
        QFETCH(QString, marks);
        QFETCH(QString, yourAnswer);
        QFETCH(QString, verdict);
        clsSession &s = gclsSession();
        // The question under test comes first, so it is the current one when saveAns is called.
        // Question 2 stays unanswered.
        QVERIFY(s.createtestnew(0, 7, 60, 700, idList({qid, 2}), 1) > 0);
        // The two kinds are saved differently: question 30 with marks and an answer document, an
        // ordinary one with a string of its chosen options.
        if (answered)
            QVERIFY(qid == 30 ? s.saveAns(marks, QStringLiteral("<SMANS><box key=\"a\" userans=\"b\"/></SMANS>"))
                              : s.saveAns(answer(true), QString()));
        QString notes;
        const QList<QStringList> details = rowsOf(getResultHTML(s, notes, false), "D");
        QCOMPARE(details.size(), 2);
        // rowno, qid, section, question, yourAnswer, correctAnswer, result, ...
        QCOMPARE(details[0].value(4), yourAnswer);
        QCOMPARE(details[0].value(6), verdict);
        // The untouched ordinary question after it, for comparison.
        QCOMPARE(details[1].value(4), QString());
    }

    void wrongReviewListsOnlyTheWrongOnes()
    {
        storeSession(62, 1, 3, 700, {{1, 1.0}, {2, 0.0}, {9, 0.0}});
        // storeSession has loaded the whole session; loading it again with this filter leaves
        // questions 2 and 9.
        gclsSession().getSessionQues(62, QStringLiteral("Wrong"));
        QString notes;
        const QString page = getResultHTML(gclsSession(), notes, false);
        // The detail list follows the filter and drops question 1, which was right.
        QCOMPARE(rowsOf(page, "D").size(), 2);
        // The summary and the score still count every question.
        QCOMPARE(rowsOf(page, "S").first().value(3), QStringLiteral("2"));
        // 1 of 3 marks gives 333. Counting just the two filtered questions would give a different
        // score.
        QCOMPARE(fieldsOf(page, "V").value(7), QStringLiteral("333"));
    }

    void scratchSessionHasNoTestId()
    {
        // The id of -1 is what must appear as NA in the testID field, at index 3.
        storeSession(-1, 0, 1, 700, {{1, 0.0}});
        QString notes;
        QCOMPARE(fieldsOf(getResultHTML(gclsSession(), notes, false), "V").value(3), QStringLiteral("NA"));
    }

    void studyNotesReview_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<bool>("available");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("offered");
        // One note with a two-digit id ("0,12"): offered, whatever the length.
        QTest::newRow("linked note") << 1 << true << "0,12" << true;
        // The linked ids are still handed out through notes when the review is not available; just
        // the entry in the action list is missing.
        QTest::newRow("no notes review yet") << 1 << false << "0,12" << false;
        // Question 9 has no row in question_fact, so the list is the bare 0 and nothing is
        // offered, even though the review is available.
        QTest::newRow("no linked note") << 9 << true << "0" << false;
    }
    void studyNotesReview()
    {
        QFETCH(qint32, question);
        QFETCH(bool, available);
        QFETCH(QString, ids);
        QFETCH(bool, offered);
        storeSession(63, 0, 1, 700, {{question, 0.0}});
        QString notes;
        const QString page = getResultHTML(gclsSession(), notes, available);
        // getResultHTML fills notes as a second result next to the page it returns, so it is
        // checked apart from the offer.
        QCOMPARE(notes, ids);
        QCOMPARE(page.contains(QStringLiteral("notesreview")), offered);
    }
};

// The moc include after this line is needed because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestTestPages)
#include "tst_testpages.moc"
