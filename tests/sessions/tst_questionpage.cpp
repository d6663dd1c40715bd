// The page of the current question: its variables and blocks in test mode,
// learn mode and review, for single and multiple answers, "None of the
// above.", the explanation, case study, rating, comment, discussion and the
// interactive questions. A template of the test's own lists what it is given.

#include "tst_clssession_fixture.h"

#include "core/clsuser.h"
#include "modules/clssminterface.h"
#include "render/clssmtemplates.h"
#include "tests/common/testfiles.h"

#include <QRegularExpression>

namespace {

// Option ids are the question id followed by two digits: 01 is package letter A.
QStringList packageRows()
{
    // The rows refer to each other by id: objective 10 belongs to chapter 1, which belongs to
    // paper 7, and the questions below are attached to objective 10. Case study 5 is used by
    // question 1006 alone.
    QStringList rows = {
        "INSERT INTO Paper (id, paper_code, Name, Total_time, pass_score) VALUES (7, 'QP100', 'Page Pack', 90, 700)",
        "INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Networking', 1, 7)",
        "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (10, 'Cables', 1, 1)",
        "INSERT INTO casestudy (id, casetitle, content, casetype) VALUES (5, 'The Office', 'A small office.', 0)",
    };
    // The id fills both %1 places, so 1001 reads 'Question 1001?'. The module text goes between
    // single quotes in the SQL as it is, so it must hold no single quote itself. The two seq tags
    // in the analysis name package letters C and A, which explanation() expects translated to
    // display letters.
    auto question = [&rows](qint32 id, int level, int caseId, const QString &module) {
        rows << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question,"
                               " Analysis, dragndrop) VALUES (%1, 10, 1, %2, 1, %3, 'Question %1?',"
                               " 'Answer <seq no=\"C\" />, not <seq no=\"A\" />.', '%4')")
                    .arg(id)
                    .arg(level)
                    .arg(caseId)
                    .arg(module);
    };
    // Adds count options to a question; right lists the 1-based positions of the correct ones. For
    // question 1001 and k = 3 the id is 1001 * 100 + 3 = 100103, the text is 'Opt C' and correct
    // is 1. The text therefore always tells the package letter, wherever the option is shown.
    auto options = [&rows](qint32 id, int count, const QList<int> &right) {
        for (int k = 1; k <= count; ++k)
            rows << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Opt %3', %4)")
                        .arg(qint64(id) * 100 + k)
                        .arg(id)
                        .arg(QChar(u'A' + k - 1))
                        .arg(right.contains(k) ? 1 : 0);
    };
    // The plain questions differ in what the tests depend on: four options with one right, five
    // with two right, two with one right, and three with one right. Changing a count or a right
    // option here changes the expected rows of optionBlocks, optionValues and noneOfTheAbove.
    question(1001, 1, 0, QString());
    options(1001, 4, {3});
    question(1002, 1, 0, QString());
    options(1002, 5, {2, 4});
    question(1003, 1, 0, QString());
    options(1003, 2, {1});
    question(1004, 1, 0, QString());
    options(1004, 3, {3});
    question(1005, 10, 0, QString()); // a quiz question
    options(1005, 3, {1});
    // The only question with a caseid other than 0, so the only one whose page shows the case
    // study block.
    question(1006, 1, 5, QString());
    options(1006, 4, {1});
    // An interactive question has a single Answer row with an empty text, and its correct column
    // holds the marks of the question, not a right or wrong flag.
    question(1007, 1, 0, QStringLiteral("<SMXML type=\"1\"><item/></SMXML>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100701, 1007, '', 2)";
    question(1008, 1, 0, QStringLiteral("<SMXML type=\"8\"><item/></SMXML>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (100801, 1008, '', 1)";
    // Neither options nor module XML: the question for questionWithoutOptions.
    question(1009, 1, 0, QString());
    // A module question whose XML does not load.
    question(1010, 1, 0, QStringLiteral("<SMXML type=\"1\"><item>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101001, 1010, '', 1)";
    // Choose and reorder, the order not counting and counting; a tree view.
    question(1011, 1, 0,
             QStringLiteral("<SMXML type=\"6\"><list allowsort=\"0\">*One&#10;*Two&#10;Three</list></SMXML>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101101, 1011, '', 2)";
    question(1012, 1, 0,
             QStringLiteral("<SMXML type=\"6\"><list allowsort=\"1\">*One&#10;*Two&#10;Three</list></SMXML>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101201, 1012, '', 2)";
    // In these list and tree texts the &#10; is an XML character reference for a line feed, so
    // each entry stands on its own line once the XML is parsed.
    question(1013, 1, 0,
             QStringLiteral("<SMXML type=\"7\"><tree allowsort=\"0\">#Fruit&#10;##[Apple]&#10;[Stone]</tree></SMXML>"));
    rows << "INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101301, 1013, '', 2)";
    return rows;
}

// Every variable and block of the question page, one marker each.
const char kTemplate[] = R"(Q[${qno}|${totalq}|${qid}]{${question}}
<!-- $BeginBlock MultipleAnswerBlock -->M[${totalAnswerOption}|${userAnswerArray}]{
<!-- $BeginBlock AnswersTestModeSingleCorrectBlock -->TS(${answerSeq}|${answerSeqNo}|${answer}|${correct}|${userAns}|${Checked}|${isCorrect})
<!-- $EndBlock AnswersTestModeSingleCorrectBlock -->
<!-- $BeginBlock AnswersTestModeMultipleCorrectBlock -->TM(${answerSeq}|${answerSeqNo}|${answer}|${correct}|${userAns}|${Checked}|${isCorrect})
<!-- $EndBlock AnswersTestModeMultipleCorrectBlock -->
<!-- $BeginBlock AnswersReviewModeSingleCorrectBlock -->RS(${answerSeq}|${answerSeqNo}|${answer}|${correct}|${userAns}|${Checked}|${isCorrect})
<!-- $EndBlock AnswersReviewModeSingleCorrectBlock -->
<!-- $BeginBlock AnswersReviewModeMultipleCorrectBlock -->RM(${answerSeq}|${answerSeqNo}|${answer}|${correct}|${userAns}|${Checked}|${isCorrect})
<!-- $EndBlock AnswersReviewModeMultipleCorrectBlock -->
}
<!-- $EndBlock MultipleAnswerBlock -->
<!-- $BeginBlock ExplainationBlock -->E{${Explaination}}
<!-- $EndBlock ExplainationBlock -->
<!-- $BeginBlock CaseStudyLinkBlock -->C{${caseType}${caseTitle}}
<!-- $EndBlock CaseStudyLinkBlock -->
<!-- $BeginBlock RatingBlock -->R{${ratingIndexId}|${ratingItemId}|${userRating}}
<!-- $EndBlock RatingBlock -->
<!-- $BeginBlock myCommentBlock -->N{${myComment}}
<!-- $EndBlock myCommentBlock -->
<!-- $BeginBlock ParlwiseBlock -->P{${namevisible}|${username}}
<!-- $EndBlock ParlwiseBlock -->
<!-- $BeginBlock SpecialModuleBlock -->S{${spacialModuleHTML}}
<!-- $EndBlock SpecialModuleBlock -->
<!-- $BeginBlock SpecialModuleInstructionBlock -->I{${specialModuleInstruction}}
<!-- $EndBlock SpecialModuleInstructionBlock -->
)";

// One option line of the rendered template, with the fields in the order the template prints them
// after the block name. All are kept as text, so a test can tell an empty userAns from "0".
struct Option {
    QString block, letter, number, text, correct, userAns, checked, isCorrect;
};

// Reads back every option line of the page in display order. A line such as TS(A|1|Opt C|1||  |0)
// gives block TS, letter A, number 1, text 'Opt C', correct 1, an empty userAns, a checked value
// of two spaces and isCorrect 0.
QList<Option> optionsOf(const QString &page)
{
    QList<Option> list;
    // The values run up to the first closing parenthesis and are split at each bar, so an option
    // text with either character in it would break the reading. The texts from packageRows() and
    // 'None of the above.' have neither.
    static const QRegularExpression row(QStringLiteral("(TS|TM|RS|RM)\\(([^)]*)\\)"));
    for (auto it = row.globalMatch(page); it.hasNext();) {
        const auto m = it.next();
        const QStringList f = m.captured(2).split(u'|');
        // value() gives an empty string for a field that is not there, so a short line ends in a
        // failed comparison and not in an access out of range.
        list.append({m.captured(1), f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5), f.value(6)});
    }
    return list;
}

QString part(const QString &page, const QString &marker)
{
    const QRegularExpression re(QRegularExpression::escape(marker) + QStringLiteral("\\{([^}]*)\\}"));
    const auto m = re.match(page);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

// The display letter of the option with this package letter (1 = A).
QString displayLetter(int packageLetter)
{
    // The session's answers are walked in display order, and the last two digits of ansID give the
    // package letter. If package option C is shown first, displayLetter(3) is "A". The walk moves
    // the current answer of the session, and a letter the question does not have gives an empty
    // string.
    clsAnswers &answers = gclsSession().Answers;
    for (qint16 i = 1; i <= answers.anstotal; ++i) {
        answers.navigate(i);
        if (answers.ansID % 100 == packageLetter)
            return QString(QChar(u'A' + i - 1));
    }
    return QString();
}

// Builds the answer text for saveAns(): one character per option in display order, 1 for chosen
// and 0 for not. With the options shown as C, A, D, B, answerFor({3}) is "1000" and answerFor({1})
// is "0100". It reads the current question, so go to that question before calling it.
QString answerFor(const QList<int> &packageLetters)
{
    clsAnswers &answers = gclsSession().Answers;
    QString text;
    for (qint16 i = 1; i <= answers.anstotal; ++i) {
        answers.navigate(i);
        text += packageLetters.contains(int(answers.ansID % 100)) ? u'1' : u'0';
    }
    return text;
}

} // namespace

// Qt Test runs each private slot as a test and fills the rows of a test from the slot of the same
// name ending in _data. init() and cleanup() run around every row, so each row starts from a new
// world and the same settings. The mode comes from two session flags: testMode with QuesReview is
// learn mode, testMode alone is the test, and neither is review.
class TestQuestionPage : public QObject {
    Q_OBJECT

    SessionWorld world;

    // A test of these questions, on the first one.
    void start(const QList<qint32> &ids, qint16 type = 1)
    {
        // A failed QVERIFY leaves only this helper, not the test that called it, so the test goes
        // on and may report further failures after this one.
        QVERIFY(gclsSession().createtestnew(0, 7, 60, 700, idList(ids), type) > 0);
    }

    // Renders the page anew on each call from the current session, options, paper and user. Tests
    // can therefore change a flag after start() and see it in the next page.
    QString page() { return gclsSession().getQuestionHTML(QStringLiteral("questions.html")); }

    // Switches the running session to review by clearing both flags; with QuesReview left on, the
    // session would not be told apart from learn mode by that flag.
    void review()
    {
        gclsSession().testMode = false;
        gclsSession().QuesReview = false;
    }

private slots:
    void init()
    {
        // A fixed seed makes whatever is drawn from the generator the same on every run, so a
        // failure can be repeated.
        resetRandomGenerator(20240612);
        QVERIFY(world.setUp(packageRows(), {}));
        // The session is asked for questions.html by name only; Theme_path below must point to the
        // folder this template is written to.
        fixture::writeText(world.path(QStringLiteral("theme/questions.html")), QString::fromUtf8(kTemplate));
        // Options, paper and user are global objects that outlive a test. Whatever a test below
        // changes in them is set back here, so a new test that touches another setting should add
        // it to this list.
        clsOptions &options = gclsOptions();
        options.Theme_path = world.path(QStringLiteral("theme/"));
        options.show_rating = 0;
        options.testcomment = 1;
        options.show_parlwise = 1;
        options.None = 0;
        gclsPaper().allowDiscussion = false;
        resetGclsUser();
    }
    void cleanup() { world.tearDown(); }
    void cleanupTestCase() { world.finish(); }

    void numbers()
    {
        start({1001, 1002, 1003});
        QVERIFY(page().contains(QStringLiteral("]{Question 1001?}")));
        QVERIFY(page().startsWith(QStringLiteral("Q[1|3|1001]")));
        // "l" goes to the last question, while "n" and "p" in the other tests go one step.
        gclsSession().navigateQuestion("l");
        QVERIFY(page().startsWith(QStringLiteral("Q[3|3|1003]")));
    }

    void emptySessionIsQuestionOne()
    {
        // A session without questions is still created and still renders: number 1 of 0, with
        // question id 0.
        start({});
        QCOMPARE(gclsSession().sessionAvailableQues, 0);
        QVERIFY(page().startsWith(QStringLiteral("Q[1|0|0]")));
    }

    // One question is answered right, one wrong and 1004 not at all. The "Wrong" filter keeps the
    // wrong and the unanswered one, so two can be visited, yet the page still gives 3 as the
    // total. The first one visited is 1003, under number 1.
    void totalIsTheSessionsInAWrongOnlyReview()
    {
        start({1001, 1003, 1004});
        clsSession &s = gclsSession();
        QVERIFY(s.saveAns(answerFor({3}), QString())); // 1001 right
        s.navigateQuestion("n");
        QVERIFY(s.saveAns(answerFor({2}), QString())); // 1003 wrong
        s.getSessionQues(s.sessionId, QStringLiteral("Wrong"));
        review();
        QCOMPARE(s.sessionAvailableQues, 2);
        QVERIFY(page().startsWith(QStringLiteral("Q[1|3|1003]")));
    }

    // The block is chosen by two things: one or several right options (S or M), and whether the
    // answers may be seen (R in review and learn mode, T in the test).
    void optionBlocks_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("learn");
        QTest::addColumn<QString>("block");
        QTest::addColumn<int>("count");
        QTest::newRow("single, test") << 1001 << true << false << "TS" << 4;
        QTest::newRow("multiple, test") << 1002 << true << false << "TM" << 5;
        QTest::newRow("single, review") << 1001 << false << false << "RS" << 4;
        QTest::newRow("multiple, review") << 1002 << false << false << "RM" << 5;
        QTest::newRow("single, learn mode") << 1001 << true << true << "RS" << 4;
        QTest::newRow("two options") << 1003 << true << false << "TS" << 2;
    }
    void optionBlocks()
    {
        QFETCH(qint32, question);
        QFETCH(bool, testMode);
        QFETCH(bool, learn);
        QFETCH(QString, block);
        QFETCH(int, count);
        start({question});
        gclsSession().testMode = testMode;
        gclsSession().QuesReview = learn;
        const QString html = page();
        const QList<Option> options = optionsOf(html);
        QCOMPARE(options.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(options[i].block, block);
            // Letters and numbers follow the place on the page, not the package, so they run A, B,
            // C and 1, 2, 3 whatever order the options are in.
            QCOMPARE(options[i].letter, QString(QChar(u'A' + i)));
            QCOMPARE(options[i].number, QString::number(i + 1));
        }
        // The options sit in one surrounding block that appears once. Nothing has been answered,
        // so its answer array is all zeros: "M[4|0000]" for question 1001.
        QCOMPARE(html.count(QStringLiteral("M[")), 1);
        QVERIFY(html.contains(QStringLiteral("M[%1|%2]").arg(count).arg(QString(count, u'0'))));
    }

    void optionValues_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("single, right") << 1001 << QList<int>{3};
        QTest::newRow("single, wrong") << 1001 << QList<int>{1};
        QTest::newRow("multiple, one of two") << 1002 << QList<int>{2};
        QTest::newRow("unanswered") << 1001 << QList<int>{};
    }
    void optionValues()
    {
        QFETCH(qint32, question);
        QFETCH(QList<int>, chosen);
        start({question});
        clsSession &s = gclsSession();
        // With nothing chosen, saveAns() is not called at all. That is the unanswered case, which
        // differs from a saved answer of zeros: userAns is then empty and not "0".
        if (!chosen.isEmpty())
            QVERIFY(s.saveAns(answerFor(chosen), QString()));
        const QList<Option> options = optionsOf(page());
        QCOMPARE(options.size(), int(s.Answers.anstotal));
        QString userArray;
        // Line i - 1 of the page must be answer i of the session, so the expected values are taken
        // from the session's own order. For question 1001 with A chosen, A is picked but not right
        // and C is right but not picked, so both have isCorrect 0, while B and D have 1.
        for (qint16 i = 1; i <= s.Answers.anstotal; ++i) {
            s.Answers.navigate(i);
            const Option &o = options[i - 1];
            const int letter = int(s.Answers.ansID % 100);
            const bool right = s.Answers.correct != 0;
            const bool picked = chosen.contains(letter);
            QCOMPARE(o.text, QStringLiteral("Opt ") + QChar(u'A' + letter - 1));
            QCOMPARE(o.correct, right ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(o.userAns, chosen.isEmpty() ? QString() : picked ? QStringLiteral("1") : QStringLiteral("0"));
            QCOMPARE(o.checked, picked ? QStringLiteral(" CHECKED ") : QStringLiteral("  "));
            // Right when the choice equals the option's value: an option neither right nor picked is too.
            QCOMPARE(o.isCorrect, picked == right ? QStringLiteral("1") : QStringLiteral("0"));
            userArray += picked ? u'1' : u'0';
        }
        QVERIFY(page().contains(QStringLiteral("|%1]{").arg(userArray)));
    }

    // The last text is replaced only when everything holds at once: the preference is on, the
    // session is in test mode, there are at least three options and exactly one is right. Each row
    // with false breaks one of these conditions.
    void noneOfTheAbove_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<bool>("preference");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("three options") << 1004 << true << true << true;
        QTest::newRow("four options") << 1001 << true << true << true;
        QTest::newRow("three options in review") << 1004 << true << false << false;
        QTest::newRow("two options") << 1003 << true << true << false;
        QTest::newRow("two right options") << 1002 << true << true << false;
        QTest::newRow("preference off") << 1004 << false << true << false;
    }
    void noneOfTheAbove()
    {
        QFETCH(qint32, question);
        QFETCH(bool, preference);
        QFETCH(bool, testMode);
        QFETCH(bool, replaced);
        start({question});
        // The preference counts as on with -1, and it is set after start() because it matters when
        // the page is rendered.
        gclsOptions().None = preference ? -1 : 0;
        gclsSession().testMode = testMode;
        const QList<Option> options = optionsOf(page());
        QVERIFY(!options.isEmpty());
        QCOMPARE(options.last().text == QStringLiteral("None of the above."), replaced);
        // Only the text changes: the option keeps its letter and value.
        QCOMPARE(options.last().letter, QString(QChar(char16_t(u'A' + options.size() - 1))));
        // All options before the last must keep their package text.
        for (int i = 0; i + 1 < options.size(); ++i)
            QVERIFY(options[i].text.startsWith(QStringLiteral("Opt ")));
    }

    // Quiz questions have no explanation even in review, whether the whole session is a quiz (type
    // -3) or only the question is one (difficulty level 10, as 1005).
    void explanation_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("learn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("review") << 1001 << 1 << false << false << true;
        QTest::newRow("learn mode") << 1001 << 1 << true << true << true;
        QTest::newRow("test mode") << 1001 << 1 << true << false << false;
        QTest::newRow("quiz session in review") << 1001 << -3 << false << false << false;
        QTest::newRow("quiz question in review") << 1005 << 1 << false << false << false;
    }
    void explanation()
    {
        QFETCH(qint32, question);
        QFETCH(int, type);
        QFETCH(bool, testMode);
        QFETCH(bool, learn);
        QFETCH(bool, shown);
        start({question}, qint16(type));
        gclsSession().testMode = testMode;
        gclsSession().QuesReview = learn;
        const QString explanation = part(page(), "E");
        // A hidden explanation must leave out the whole block, not just print it empty.
        if (!shown) {
            QCOMPARE(explanation, QStringLiteral("<none>"));
            return;
        }
        // The package letters become the letters the options are shown under.
        QCOMPARE(explanation, QStringLiteral("Answer %1, not %2.").arg(displayLetter(3), displayLetter(1)));
    }

    // The title comes with the words for its casetype in front, here 0. Question 1001 has caseid
    // 0, so moving on to it must make the block disappear again.
    void caseStudy()
    {
        start({1006, 1001});
        QCOMPARE(part(page(), "C"), QStringLiteral("Case Study: The Office"));
        gclsSession().navigateQuestion("n");
        QCOMPARE(part(page(), "C"), QStringLiteral("<none>"));
    }

    void rating_data()
    {
        QTest::addColumn<bool>("preference");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("myvote");
        QTest::newRow("shown") << true << "qus|1001|4" << "4";
        QTest::newRow("not shown") << false << "<none>" << "";
    }
    void rating()
    {
        QFETCH(bool, preference);
        QFETCH(QString, block);
        QFETCH(QString, myvote);
        // The stored rating is there in both rows, so the second one shows that the preference
        // alone hides it.
        QVERIFY(world.exec("INSERT INTO userfeedback (item_id, item_type, rating) VALUES ('1001', 'qus', 4)"));
        gclsOptions().show_rating = preference ? 1 : 0;
        start({1001});
        // Rendering must overwrite myvote, with the stored rating or with nothing when ratings are
        // off. The old value planted here would remain if the page left the field alone.
        gclsSession().myvote = QStringLiteral("stale");
        QCOMPARE(part(page(), "R"), block);
        QCOMPARE(gclsSession().myvote, myvote);
    }

    // The testcomment option counts only in test mode, where 1 and -1 both mean on. In review the
    // note is shown even with the option at 0.
    void comment_data()
    {
        QTest::addColumn<int>("testcomment");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("test mode, notes on") << 1 << true << true;
        QTest::newRow("test mode, notes saved on") << -1 << true << true;
        QTest::newRow("test mode, notes off") << 0 << true << false;
        QTest::newRow("review, notes off") << 0 << false << true;
    }
    void comment()
    {
        QFETCH(int, testcomment);
        QFETCH(bool, testMode);
        QFETCH(bool, shown);
        QVERIFY(world.exec("INSERT INTO userfeedback (item_id, item_type, comment) VALUES"
                           " ('1001', 'qus', '<b>mine</b> & yours')"));
        gclsOptions().testcomment = qint16(testcomment);
        start({1001});
        gclsSession().testMode = testMode;
        // The user's own text is escaped.
        QCOMPARE(part(page(), "N"), shown ? QStringLiteral("&lt;b&gt;mine&lt;/b&gt; &amp; yours") : QStringLiteral("<none>"));
    }

    // Three conditions must hold together: the package allows discussion, the preference is on and
    // the session is not in test mode. The last three rows each break one of them.
    void discussion_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("preference");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("review") << true << 1 << false << true;
        QTest::newRow("test mode") << true << 1 << true << false;
        QTest::newRow("package without discussion") << false << 1 << false << false;
        QTest::newRow("preference off") << true << 0 << false << false;
    }
    void discussion()
    {
        QFETCH(bool, allowed);
        QFETCH(int, preference);
        QFETCH(bool, testMode);
        QFETCH(bool, shown);
        gclsPaper().allowDiscussion = allowed;
        gclsOptions().show_parlwise = qint16(preference);
        // The name has markup in it to show that it is escaped before it goes into the page.
        gclsUser().username = QStringLiteral("Ann <script>");
        start({1001});
        gclsSession().testMode = testMode;
        QCOMPARE(part(page(), "P"), shown ? QStringLiteral("none|Ann &lt;script&gt;") : QStringLiteral("<none>"));
    }

    // In review the module is still drawn but its instruction goes. The module whose XML does not
    // load keeps its instruction, as its type can still be read. Type 8 has neither block.
    void interactiveQuestions_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<QString>("module"); // the module block: script and page, failed, or <none>
        QTest::addColumn<bool>("instruction");
        QTest::newRow("drag and drop, test") << 1007 << true << "script and page" << true;
        QTest::newRow("drag and drop, review") << 1007 << false << "script and page" << false;
        QTest::newRow("module XML that does not load") << 1010 << true << "failed" << true;
        QTest::newRow("instruction only (type 8)") << 1008 << true << "<none>" << false;
    }
    void interactiveQuestions()
    {
        QFETCH(qint32, question);
        QFETCH(bool, testMode);
        QFETCH(QString, module);
        QFETCH(bool, instruction);
        start({question});
        clsSession &s = gclsSession();
        QVERIFY(s.moduleType >= 1);
        s.testMode = testMode;
        // Cleared first, so the check at the end shows that rendering the page set the marks, also
        // for the module that fails to load and for type 8.
        s.SMtotalMarks = 0;
        const QString html = page();
        QVERIFY(!html.contains(QStringLiteral("M[")));
        // The common module script, then the module's page; a question the
        // module cannot read shows the line that says so instead.
        const QString block = part(html, "S");
        if (module == QLatin1String("script and page")) {
            QVERIFY2(block.startsWith(gclsSMtemplates().getJS()), qPrintable(block));
            // The expected page is built by a second module object from the same question and
            // answer XML, in the order the calls need: first the type, then the content, then the
            // HTML. createHTML() gets true in review and false in the test.
            clsSMInterface sm;
            sm.parseModuleType(s.smXML);
            QVERIFY(sm.parseXML(s.smXML, s.smAnsXML));
            QCOMPARE(block, gclsSMtemplates().getJS() + sm.createHTML(!testMode));
        } else if (module == QLatin1String("failed")) {
            QCOMPARE(block, clsSMInterface::failedModuleHTML());
        } else {
            QCOMPARE(block, module);
        }
        // The instruction texts are messages numbered 2000 plus the module type, so drag and drop,
        // type 1, uses message 2001.
        QCOMPARE(part(html, "I"), instruction ? gclsMessage().msg(2000 + s.moduleType) : QStringLiteral("<none>"));
        QVERIFY(s.SMtotalMarks >= 1);
    }

    // The instruction line names only buttons the module's page has: an
    // unordered choose list has no sort buttons, a tree view no buttons at
    // all (its page's own help tells how to place).
    void instructionFitsTheListPage_data()
    {
        QTest::addColumn<qint32>("question");
        QTest::addColumn<QString>("instruction");
        // Message 2006 belongs to module type 6. The sentence about the sort buttons is its tail,
        // and the unordered list must show the message with just that tail cut off.
        const QString choose = gclsMessage().msg(2006);
        const QString sort =
            QStringLiteral(" Click <span style='font-family: Webdings;'>5</span> and  <span "
                           "style='font-family: Webdings;'>6</span> buttons to sort the list, if required.");
        // chopped() below removes a number of characters without looking at them, so the message
        // must really end with this sentence. If its wording changes, this check fails here and no
        // rows are added.
        QVERIFY(choose.endsWith(sort));
        QTest::newRow("choose and reorder, any order") << 1011 << choose.chopped(sort.size());
        QTest::newRow("choose and reorder, in order") << 1012 << choose;
        QTest::newRow("tree view") << 1013 << "<none>";
    }
    void instructionFitsTheListPage()
    {
        QFETCH(qint32, question);
        QFETCH(QString, instruction);
        start({question});
        QCOMPARE(part(page(), "I"), instruction);
    }

    // The surrounding answer block goes as well, not only the option lines.
    void questionWithoutOptions()
    {
        start({1009});
        const QString html = page();
        QVERIFY(optionsOf(html).isEmpty());
        QVERIFY(!html.contains(QStringLiteral("M[")));
    }
};

// The main function made here creates no application object, so nothing in these tests may depend
// on one. The moc include after it is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_APPLESS_MAIN(TestQuestionPage)
#include "tst_questionpage.moc"
