/*
 * Fills HTML templates from the session, the paper and the content database, and returns each
 * finished page as a string: the instructions before a test, the quiz's chapter rows, the question
 * list and the result. Each builder reads one template, sets variables and then adds blocks, so
 * the values a row needs have to be set before its block is added. The question list and the
 * result walk the session through its questions to collect their rows. That moves the current
 * question, so each puts the session on a definite question before it returns. Text from the
 * database goes through escaping first, while pieces built here as markup go in as they are.
 */
#include "sessions/testpages.h"


#include "content/clspaper.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "sessions/clssession.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace {

QString num(qint64 n)
{
    return QString::number(n);
}

// A number in its shortest text: 70, 73.5, 85.6.
QString shortNumber(double value)
{
    // Fifteen significant digits stay within what a double holds exactly enough, so 856 / 10.0
    // prints as 85.6 without binary residue, and 700 / 10.0 as 70 without trailing zeros.
    return QString::number(value, 'g', 15);
}

// The three bookmark variables of a row.
void setBookmark(clsTemplate &page, bool marked)
{
    // All three are set for either state, the empty text included, so that a row never depends on
    // what the row before it left in the template.
    page.SetVariable(QStringLiteral("bookMark"), marked ? QStringLiteral("Yes") : QStringLiteral("No"));
    page.SetVariable(QStringLiteral("BookMarkNo"), marked ? QStringLiteral("1") : QStringLiteral("0"));
    page.SetVariable(QStringLiteral("BookMarkCheck"), marked ? QStringLiteral(" Checked ") : QString());
}

// Empty when the value is no number or does not fit 32 bits. The callers differ in what they do
// then: the quiz rows go on with id 0, the chapter summary passes the row over.
std::optional<qint32> int32Of(const QVariant &v)
{
    return platform::wholeNumber<qint32>(v);
}

} // namespace

QString questionExcerpt(const QString &html)
{
    // The order matters: markup is removed first so that it does not use up the 75 characters, and
    // escaping comes last, since a cut after it could split an entity such as &amp; in the middle.
    return escapeUserText(abbreviateText(contentPlainText(html), 75, false));
}

// ---- test instructions -------------------------------------------------------

QString getTestInstructionPage(qint32 totalNewQ, qint32 totalIncQ)
{
    clsSession &session = gclsSession();
    const clsPaper &paper = gclsPaper();
    const qint16 t = session.sessionTestType;
    // The titles lie around message 6410, one per test type: type 0 reads 6410, type -5 reads 6405
    // and type 3 reads 6413.
    const QString title = gclsMessage().msg(6410 + t);

    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("testinstruction.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("setNo"), gclsMessage().getsetno(t));
    page.SetVariable(QStringLiteral("totalQuestions"), num(session.sessionTotalQues));
    page.SetVariable(QStringLiteral("testTitle"), title);
    page.SetVariable(QStringLiteral("chapter_name"), escapeUserText(session.chapter_name));
    // Chapter tests have types from -11 downwards, so -11 gives chapter number 1 and -12 gives 2.
    // For other types the result is 0 or negative, for instance -5 for type -5.
    page.SetVariable(QStringLiteral("chapter_no"), num(-qint64(t) - 10));
    page.SetVariable(QStringLiteral("testNo"), num(t));
    page.SetVariable(QStringLiteral("testQuestions"), num(session.sessionTotalQues));
    page.SetVariable(QStringLiteral("timeEachQuestions"), num(session.eachQTime));
    page.SetVariable(QStringLiteral("waitTime"), num(session.waittime));
    page.SetVariable(QStringLiteral("totalTime"), num(session.sessionTotalTime));
    page.SetVariable(QStringLiteral("passingScore"), num(session.sessionPassingScore));
    page.SetVariable(QStringLiteral("paperName"), escapeUserText(paper.PaperName));

    if (session.showans)
        page.AddBlock(QStringLiteral("showAnsBlock"));
    if (session.noneOftheAbove)
        page.AddBlock(QStringLiteral("NoneOftheAboveBlock"));
    if (session.learnMode)
        page.AddBlock(QStringLiteral("learnModeBlock"));

    if (t == 0)
        page.AddBlock(QStringLiteral("CustomTestBlock"));
    if (t >= 1)
        page.AddBlock(QStringLiteral("preDefinedTestBlock"));
    // The final test shows the paper's figures instead of the session's, so both variables are set
    // again before its block is added. The count is 20 above totalFinalTest but at least 40: 15
    // gives 40 and 60 gives 80. testDefaults computes the same count for type -2, so the two must
    // change together.
    if (t == -2) {
        page.SetVariable(QStringLiteral("totalQuestions"), num(qMax<qint32>(qint32(paper.totalFinalTest) + 20, 40)));
        page.SetVariable(QStringLiteral("totalTime"), num(paper.totalTime));
        page.AddBlock(QStringLiteral("FinalTestBlock"));
    }
    if (t == -1)
        page.AddBlock(QStringLiteral("AdaptiveTestBlock"));
    if (t == -4)
        page.AddBlock(QStringLiteral("DiagnosticTestBlock"));
    if (t == -5)
        page.AddBlock(QStringLiteral("TimeTestBlock"));
    if (t == -3) {
        page.AddBlock(QStringLiteral("QuizTestBlock"));
        dao::RecordsetPtr chapters;
        gclsContentDB().getData(clsPaper::chapterQuery(), chapters);
        // The chapter rows come as a finished piece of HTML from their own template and therefore
        // go in unescaped. If the query leaves no recordset, getQuizOptionPage returns its
        // template without rows.
        page.SetVariable(QStringLiteral("QuizContent"),
                         getQuizOptionPage(chapters, QStringLiteral("PopQuiz"), session.chapter_id));
        page.AddBlock(QStringLiteral("quizPreferences"));
        page.AddBlock(QStringLiteral("commonQuizBlock"));
    }
    if (t <= -11)
        page.AddBlock(QStringLiteral("ChapterTestBlock"));

    // Predefined, adaptive, diagnostic and chapter tests get the general preferences, and all of
    // these but the adaptive one also the common block. The quiz has had its own blocks above, the
    // time test gets its own below, and types 0 and -2 get neither.
    if (t != -5 && t != -2 && t != -3 && t != 0) {
        page.AddBlock(QStringLiteral("preferences"));
        if (t != -1)
            page.AddBlock(QStringLiteral("commonBlock"));
    } else if (t == -5) {
        // The not-attempted questions are the first choice; if there are none, that choice is
        // disabled and the tick moves to the incorrect ones. With 0 new and 4 incorrect questions,
        // the incorrect choice ends up ticked.
        page.SetVariable(QStringLiteral("selectnewq"), QStringLiteral(" checked "));
        if (totalNewQ <= 0) {
            page.SetVariable(QStringLiteral("selectnewq"), QStringLiteral(" "));
            page.SetVariable(QStringLiteral("disablenewq"), QStringLiteral(" disabled "));
            page.SetVariable(QStringLiteral("selectincq"), QStringLiteral(" checked "));
        }
        // Has to follow the check above, because it takes back the tick that check may just have
        // set: with 0 and 0, both choices are disabled and neither is ticked.
        if (totalIncQ <= 0) {
            page.SetVariable(QStringLiteral("selectincq"), QStringLiteral(" "));
            page.SetVariable(QStringLiteral("disableincq"), QStringLiteral(" disabled "));
        }
        page.SetVariable(QStringLiteral("totnewq"), num(totalNewQ));
        page.SetVariable(QStringLiteral("totincq"), num(totalIncQ));
        page.AddBlock(QStringLiteral("timeTestPreferences"));
    }
    page.AddBlock(QStringLiteral("commonAllBlock"));
    return page.GenerateOutputToString();
}

QString getQuizOptionPage(dao::RecordsetPtr &ch, const QString &testTitle, qint32 chid)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("quizoptions.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("testTitle"), testTitle);
    // Without a recordset the page still comes back complete, just with no chapter rows.
    if (!ch)
        return page.GenerateOutputToString();
    const qint64 n = ch->RecordCount();
    ch->MoveFirst();
    // The preselected count of each row. With chid 0 it stays 5 for every chapter; with chid 7,
    // chapter 7 gets 100 and each other chapter 0.
    qint32 selected = 5;
    for (qint64 i = 1; i <= n && !ch->EOF(); ++i, ch->MoveNext()) {
        const qint32 id = int32Of(ch->Fields(QStringLiteral("id"))).value_or(0);
        dao::RecordsetPtr questions;
        const qint32 total = gclsPaper().getQuestionsInChapter(id, questions);
        if (chid >= 1)
            selected = id == chid ? 100 : 0;
        page.SetVariable(QStringLiteral("rowno"), num(i));
        page.SetVariable(QStringLiteral("chapterName"), escapeUserText(valueText(ch->Fields(QStringLiteral("Name")))));
        page.SetVariable(QStringLiteral("chapterid"), num(id));
        // The total is capped before it is narrowed to 16 bits, as 40000 would otherwise turn into
        // -25536. The qTotal variable below still shows the full number.
        page.SetVariable(QStringLiteral("selectOptions"),
                         getNumberOptions(qint16(qMin<qint32>(total, 32767)), qint16(selected)));
        page.SetVariable(QStringLiteral("qTotal"), num(total));
        page.AddBlock(QStringLiteral("ChapterBlock"));
    }
    return page.GenerateOutputToString();
}

// ---- item review -------------------------------------------------------------

QString getItemReviewHTML(clsSession &session)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("itemReview.html"));
    page.setFont();
    qint32 n = session.sessionAvailableQues;
    // Remembered before the walk moves the session. It serves twice: to highlight the row of the
    // current question and to select that question again at the end.
    const qint32 current = session.qid;
    const bool running = session.testMode;
    session.navigateQuestion(QStringLiteral("f"));
    // The fixed-time test is listed up to maxrecshown instead of over all its available questions.
    if (session.sessionTestType == -5)
        n = session.maxrecshown;
    const QList<ListedQuestion> rows = session.walkQuestions(n);
    qint32 i = 0;
    for (const ListedQuestion &q : rows) {
        const bool module = q.moduleType >= 1;
        const QString &answered = q.ansString;
        // Where the answer lies depends on the kind of question: a module question keeps it as XML
        // in smAnsXML, an ordinary one has its option letters in ansString.
        const bool isAnswered = module ? !isBlank(q.smAnsXML) : !answered.isEmpty();
        page.SetVariable(QStringLiteral("rowno"), num(++i));
        page.SetVariable(QStringLiteral("qid"), num(q.qid));
        page.SetVariable(QStringLiteral("question"), questionExcerpt(q.question));
        page.SetVariable(QStringLiteral("className"),
                         q.qid == current ? QStringLiteral("timerowselected ") : QStringLiteral("itemrows"));
        // A module question has no option letters to show, so the list just says Yes once it is
        // answered. An ordinary one shows its letters, or a non-breaking space so that the cell is
        // not empty.
        if (module)
            page.SetVariable(QStringLiteral("ansString"), isBlank(q.smAnsXML) ? QString() : QStringLiteral("Yes"));
        else
            page.SetVariable(QStringLiteral("ansString"), answered.isEmpty() ? QStringLiteral("&nbsp;") : answered);
        page.SetVariable(QStringLiteral("AnsStrNo"), answered.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
        page.SetVariable(QStringLiteral("AnsStrCheck"), answered.isEmpty() ? QString() : QStringLiteral(" Checked "));
        page.SetVariable(QStringLiteral("unAnswered"), isAnswered ? QStringLiteral("No") : QStringLiteral("Yes"));
        page.SetVariable(QStringLiteral("unAnsweredNo"), isAnswered ? QStringLiteral("0") : QStringLiteral("1"));
        page.SetVariable(QStringLiteral("unAnsweredCheck"), QString());
        setBookmark(page, q.bookmarked);
        // Depends on the same flag as the openHead block after the loop, so that the rows and the
        // heading agree on their columns.
        if (running)
            page.AddBlock(QStringLiteral("openCell"));
        page.AddBlock(QStringLiteral("ques"));
    }
    // A finished test is over: nothing is open and nothing ends it.
    if (running) {
        page.AddBlock(QStringLiteral("openHead"));
        page.AddBlock(QStringLiteral("endTest"));
    }
    page.SetVariable(QStringLiteral("listState"), running ? QString() : QStringLiteral(" list-over"));
    // The number of digits in the highest row number, not the number itself: 120 rows give 3, and
    // an empty list gives 1, since the text 0 has one digit.
    page.SetVariable(QStringLiteral("rowDigits"), num(num(i).size()));
    // Undoes the movement of the walk. Without it, a running test would continue on another
    // question than the one the user left.
    session.moveselected(current);
    return page.GenerateOutputToString();
}

// ---- result ----------------------------------------------------------------------

QString getActionList(bool wrong, bool notesreview)
{
    // The full review and the full re-test are there in each case; with both flags false they are
    // the whole list. The value texts identify the chosen action, so changing one affects whoever
    // reads the selection.
    QString list = QStringLiteral("<Option value='reviewall'>Review All</Option>");
    if (wrong)
        list += QStringLiteral("<Option value='reviewwrong'>Review Wrong Answer</Option>");
    list += QStringLiteral("<Option value='retestall'>Re-Test All</Option>");
    if (wrong)
        list += QStringLiteral("<Option value='retestwrong'>Re-Test Wrong Answer</Option>");
    if (notesreview)
        list += QStringLiteral("<Option value='notesreview'>Review Study Notes</Option>");
    return list;
}

namespace {

// The chapter rows of the summary: per chapter of the package, the
// session's questions of it that have a result and those fully right.
void addChapterSummary(clsTemplate &page, clsSession &session)
{
    dao::RecordsetPtr chapters;
    // No chapters and a failed query are treated alike: the result page simply has no summary
    // rows.
    if (gclsContentDB().getData(clsPaper::chapterQuery(), chapters) <= 0)
        return;
    const QHash<qint32, ChapterTally> counts = session.chapterResults();
    qint32 row = 0;
    for (chapters->MoveFirst(); !chapters->EOF(); chapters->MoveNext()) {
        const auto id = int32Of(chapters->Fields(QStringLiteral("id")));
        if (!id)
            continue;
        const ChapterTally c = counts.value(*id);
        // Passes over chapters the session has no results for, and so also keeps a zero total out
        // of the division below. The row number is raised only after this check, which leaves the
        // shown rows numbered without gaps.
        if (c.total <= 0)
            continue;
        ++row;
        const double percent = double(c.correct) / double(c.total) * 100.0;
        // The bar width is rounded with halves to the even number, while the percentage shown uses
        // std::round, which takes halves away from zero. For 1 right of 8, 12.5 percent, the text
        // says 13 and the bar is 12 wide, with 88 for the rest; the two widths add up to 100
        // because the second is derived from the first.
        const qint64 width = platform::wholeNumber<qint64>(percent).value_or(0);
        page.SetVariable(QStringLiteral("summaryReport.rowno"), num(row));
        page.SetVariable(QStringLiteral("summaryReport.section"),
                         escapeUserText(valueText(chapters->Fields(QStringLiteral("Name")))));
        page.SetVariable(QStringLiteral("summaryReport.percentCorrect"), num(qint64(std::round(percent))));
        page.SetVariable(QStringLiteral("summaryReport.totalQuestion"), num(c.total));
        page.SetVariable(QStringLiteral("summaryReport.totalCorrect"), num(c.correct));
        page.SetVariable(QStringLiteral("secbarWidth"), num(width));
        page.SetVariable(QStringLiteral("secbarWidthAll"), num(100 - width));
        // getImageNumber takes a score out of 1000, as it does for the session's score in
        // getResultHTML, so the percentage is multiplied by 10: 62 becomes 620.
        page.SetVariable(QStringLiteral("secimgID"), num(gclsMessage().getImageNumber(qint32(width * 10))));
        page.AddBlock(QStringLiteral("summaryBlock"));
    }
}

} // namespace

QString getResultHTML(clsSession &session, QString &notesIds, bool notesReview)
{
    session.setProperties();
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("result.html"));
    page.setFont();
    // Taken once, after setProperties and before the walk; the grade, the remark, PASS or FAIL,
    // the percentage and the action list all rest on this one value and so cannot disagree.
    const qint32 score = session.SessionScore;
    session.navigateQuestion(QStringLiteral("f"));

    QList<qint32> listed;
    qint32 row = 0;
    for (const ListedQuestion &q : session.walkQuestions(session.sessionAvailableQues, true)) {
        setBookmark(page, q.bookmarked);
        page.SetVariable(QStringLiteral("questionReport.rowno"), num(++row));
        page.SetVariable(QStringLiteral("questionReport.qid"), num(q.qid));
        page.SetVariable(QStringLiteral("questionReport.section"), escapeUserText(q.chapterName));
        page.SetVariable(QStringLiteral("questionReport.question"), questionExcerpt(q.question));
        // An interactive question left without an answer shows none, as an ordinary one does, not "0%".
        const bool unanswered = q.moduleType >= 1 && isBlank(q.smAnsXML);
        page.SetVariable(QStringLiteral("questionReport.yourAnswer"), unanswered ? QString() : q.ansString);
        page.SetVariable(QStringLiteral("questionReport.correctAnswer"), q.correctAnsString);
        page.SetVariable(QStringLiteral("questionReport.result"), q.isCorrectStr);
        page.AddBlock(QStringLiteral("detailBlock"));
        // Kept in the order of the rows; the study notes offered further down are looked up for
        // exactly these questions.
        listed << q.qid;
    }
    page.SetVariable(QStringLiteral("rowDigits"), num(num(row).size()));

    const clsMessage &messages = gclsMessage();
    const qint16 grade = messages.getImageNumber(score);
    // One block for each step of the grade: grade 4 adds blocks numbered 1 to 4, and grade 0 adds
    // none.
    for (qint16 g = 1; g <= grade; ++g) {
        page.SetVariable(QStringLiteral("graderow"), num(g));
        page.AddBlock(QStringLiteral("remarkBlock"));
    }
    page.SetVariable(QStringLiteral("remark"), messages.getRemark(score));
    page.SetVariable(QStringLiteral("totalQuestions"), num(session.sessionTotalQues));
    page.SetVariable(QStringLiteral("correctAnsnwers"), num(session.SessionMarks));
    page.SetVariable(QStringLiteral("testID"), session.sessionId >= 1 ? num(session.sessionId) : QStringLiteral("NA"));
    // The C locale keeps the month's name in English whatever language the system is set to.
    page.SetVariable(QStringLiteral("testDate"), QLocale::c().toString(session.SessionDate, QStringLiteral("dd MMM yyyy")));
    page.SetVariable(QStringLiteral("passingScore"), num(session.sessionPassingScore));
    page.SetVariable(QStringLiteral("TotalScore"), QStringLiteral("1000"));
    page.SetVariable(QStringLiteral("marksObtained"), num(score));
    // Reaching the passing score is enough: 700 against a passing score of 700 is a PASS.
    page.SetVariable(QStringLiteral("yourGrade"), score >= session.sessionPassingScore ? QStringLiteral("PASS")
                                                                                       : QStringLiteral("FAIL"));
    // Scores run to 1000, so a tenth is the percentage. Dividing by 10.0 instead of 10 keeps the
    // fraction: 735 gives 73.5, not 73.
    page.SetVariable(QStringLiteral("percentPassingScore"), shortNumber(session.sessionPassingScore / 10.0));
    page.SetVariable(QStringLiteral("percentYourScore"), shortNumber(score / 10.0));

    addChapterSummary(page, session);

    // The list begins with 0, so a lone 0 means no linked note, while 0,15 means one; that is why
    // a comma is the sign of a note. The caller gets the list even when notesReview is false.
    notesIds = session.getFactIdUsedWithQuestions(listed);
    // Any linked note, whatever the length of its id.
    const bool notes = notesIds.contains(u',');
    // Anything but the full 1000 counts as having wrong answers to review or to test again.
    page.SetVariable(QStringLiteral("actionList"), getActionList(score != 1000, notes && notesReview));
    session.navigateQuestion(QStringLiteral("f"));
    return page.GenerateOutputToString();
}
