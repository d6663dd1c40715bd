/*
 * Builds HTML pages by filling templates from the open package, the user's database and the
 * content database. Each builder loads a template by name, sets variables, adds the optional
 * blocks and returns the generated text. Order matters where a block repeats: a row's variables
 * are set first, then AddBlock adds the row, and a value stays set until the next row replaces it.
 * Values read from a recordset or passed as text go through wholeNumber where a number is needed,
 * so a bad one becomes an empty optional rather than a zero. One shared clsHTMLPages object also
 * carries the about window's caption and its setter.
 */
#include "render/clshtmlpages.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "content/sessionscore.h"
#include "core/contenthtml.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsxml.h"
#include "core/utility.h"
#include "platform/numbers.h"
#include "render/clseditor.h"
#include "render/clstemplate.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace {

// Empty until gclsHTMLPages() is first called; it owns the shared object.
std::unique_ptr<clsHTMLPages> g_htmlPages;

QString num(qint64 n) { return QString::number(n); }

// A date as the session list has always shown it: month/day/year, and the
// time of day unless it is midnight.
QString dateText(const QVariant &value)
{
    // Checked first so that a missing date gives an empty cell, whatever type the value claims to
    // have.
    if (!value.isValid() || value.isNull())
        return {};
    // A plain date converts to midnight and so shows no time. The fifth of March at 14:07:09 gives
    // month 3, day 5, the year and then 2:07:09 PM. A value of another type, such as a text, is
    // shown as it is.
    if (value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate) {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return {};
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("M/d/yyyy"));
        return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    return valueText(value);
}

// EditorString is empty unless GetEditor(1) found editor mode on, so the suffix appears on the
// about and splash pages in that mode alone.
QString engineVersionText()
{
    return getEngineVersion() + gclsEditor().EditorString;
}

} // namespace

QString clsHTMLPages::getAboutPage()
{
    const clsPaper &paper = gclsPaper();

    const bool finalTest = paper.haveFinalTest;
    QString tests = num(qint16(paper.totalTest + (finalTest ? 1 : 0))) + QLatin1Char(' ') + paper.totalteststr;
    if (finalTest)
        tests += QStringLiteral(" + a Final Test");

    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("about.html"));
    page.SetVariable(QStringLiteral("quizmillVersion"), engineVersionText());
    page.SetVariable(QStringLiteral("drillPackName"), escapeUserText(paper.caption));
    page.SetVariable(QStringLiteral("drillPackVersion"), escapeUserText(paper.VersionNo));
    page.SetVariable(QStringLiteral("totalQuesions"), num(paper.totalQuestion));
    // The number shown is never below 40: a count of 10 gives 40, a count of 35 gives 55. The
    // addition is done in int, and the limit tested further down uses the stored count, not this
    // one.
    page.SetVariable(QStringLiteral("totalFinalTestQuesions"), num(qMax(int(paper.totalFinalTest) + 20, 40)));
    // The variable is set just below the limit: 4 quiz questions set it to "none", while 5 leave
    // it as the template has it. The next two tests work the same way with a limit of 10.
    if (paper.TotalQuiz < 5)
        page.SetVariable(QStringLiteral("have_quiz"), QStringLiteral("none"));
    if (paper.totalStudyNotes < 10)
        page.SetVariable(QStringLiteral("have_studynotes"), QStringLiteral("none"));
    if (paper.totalFinalTest < 10)
        page.SetVariable(QStringLiteral("have_final_test"), QStringLiteral("none"));
    page.SetVariable(QStringLiteral("totalQuizQuesions"), num(paper.TotalQuiz));
    page.SetVariable(QStringLiteral("totalTests"), escapeUserText(tests));
    page.SetVariable(QStringLiteral("totalStudyNotes"), num(paper.totalStudyNotes));

    // The caption is kept in the member as well as passed on, so it can still be read when no
    // window has set the setter. The test is needed because calling an empty std::function throws.
    aboutCaption = QStringLiteral("About - ") + paper.caption;
    if (setAboutCaption)
        setAboutCaption(aboutCaption);

    if (!paper.Drillpack_Code.isEmpty())
        page.AddBlock(QStringLiteral("drillpackInfo"));
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getSplashPage()
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("splash.html"));
    page.SetVariable(QStringLiteral("quizmillVersion"), engineVersionText());
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getExitPage()
{
    const clsPaper &paper = gclsPaper();
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("exit.html"));
    page.setFont();

    if (paper.haveQuiz)
        page.AddBlock(QStringLiteral("evalquiz"));
    // Both blocks depend on the same limit: 5 study notes add neither, 6 add both.
    if (paper.totalStudyNotes >= 6) {
        page.AddBlock(QStringLiteral("haveStudyNotesBlock"));
        page.AddBlock(QStringLiteral("haveStudyNotes1Block"));
    }
    if (paper.haveFinalTest)
        page.AddBlock(QStringLiteral("finaltest"));
    if (paper.haveArticles)
        page.AddBlock(QStringLiteral("evalArticle"));

    // Each row ties a template variable to its block and count, so the two loops below cannot mix
    // them up. A new kind of content needs one more row here and the matching names in exit.html.
    const struct {
        const char *variable;
        const char *block;
        qint16 count;
    } extras[] = {
        {"totalAdditionalLearning", "additionallearning", paper.totalAdditionalLearning},
        {"totalKeyTerms", "keyterms", paper.totalKeyTerms},
        {"totalGlossary", "glossary", paper.totalGlossary},
        {"totalOnlineRef", "onlineref", paper.totalOnlineRef},
        {"totalHandsOn", "handson", paper.totalHandsOn},
        {"totalVideos", "videos", paper.totalVideos},
    };
    // A count of zero is still written, as "0"; it is the second loop that leaves the block out.
    // All counts are set before the first block is added, so a block may use any of them.
    for (const auto &extra : extras)
        page.SetVariable(QLatin1String(extra.variable), num(extra.count));
    for (const auto &extra : extras) {
        if (extra.count >= 1)
            page.AddBlock(QLatin1String(extra.block));
    }

    page.SetVariable(QStringLiteral("drillPackTotalQuestions"), num(paper.totalQuestion));
    // Without the final test, unlike the standard value.
    page.SetVariable(QStringLiteral("drillPackTotalTests"), num(paper.totalTest));
    if (paper.haveStudyGuide)
        page.AddBlock(QStringLiteral("studyguide"));
    // The template receives a word here rather than a block, so its text must compare with exactly
    // "True" or "False".
    page.SetVariable(QStringLiteral("guarantee"), paper.haveGuarantee ? QStringLiteral("True") : QStringLiteral("False"));
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getPage(const QString &pageName)
{
    clsTemplate page;
    page.ReadTemplateFromFile(pageName);
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getTestPage(const QString &htmlFile, const QString &testTitle, const QString &totq,
                                  const QString &tottime)
{
    clsTemplate page;
    page.ReadTemplateFromFile(htmlFile);
    page.SetVariable(QStringLiteral("testTitle"), testTitle);
    page.SetVariable(QStringLiteral("drillPackName"), escapeUserText(gclsPaper().PaperName));
    page.SetVariable(QStringLiteral("TestQuestions"), totq);
    page.SetVariable(QStringLiteral("testTime"), tottime);
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getTipPage(const QString &tip)
{
    // The tips are advanced only when no tip is given; showing a given tip leaves the sequence
    // where it was.
    const QString text = tip.isEmpty() ? getNextTip() : tip;
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("tip.html"));
    page.SetVariable(QStringLiteral("tip"), text);
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getTestHistoryHTML(qint16 &selectedbutton)
{
    const clsPaper &paper = gclsPaper();
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("testHistory.html"));
    page.setFont();

    dao::RecordsetPtr rst;
    // The package id is bound as a parameter. Sessions without questions, and those whose id is
    // zero or below, never become rows.
    const int count = gclsUserDB().getData(
        QStringLiteral("SELECT * FROM Session where Session.Paper_id = ? and ((Session.Total_ques)>0 and Session.id > 0)"),
        rst, {paper.paperID});
    // A failed query and an empty history end alike: the page gets the NoTests block and the
    // caller's button value becomes 0. With rows present, selectedbutton is left untouched.
    if (count < 1 || !rst) {
        selectedbutton = 0;
        page.AddBlock(QStringLiteral("NoTests"));
        return page.GenerateOutputToString();
    }

    int row = 0;
    rst->MoveFirst();
    while (!rst->EOF()) {
        ++row;
        const QVariant id = rst->Fields(QStringLiteral("id"));
        // An empty or non-numeric field gives an empty optional, which the code below turns into
        // an empty cell instead of a misleading 0.
        const std::optional<qint32> marks = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("marks")));
        const std::optional<qint32> total = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("total_ques")));
        const std::optional<qint32> testType = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("test_type")));

        // Cleared on every row, because the mark set for row 1 would otherwise stay set and check
        // the later rows too. selectedTestID is set once, from the first row, and keeps that id.
        page.SetVariable(QStringLiteral("selected"), QString());
        if (row == 1) {
            page.SetVariable(QStringLiteral("selected"), QStringLiteral(" checked  "));
            page.SetVariable(QStringLiteral("selectedTestID"), valueText(id));
        }
        page.SetVariable(QStringLiteral("rowClass"), row == 1 ? QStringLiteral("itemrowselected") : QStringLiteral("itemrows"));
        page.SetVariable(QStringLiteral("rowno"), num(row));
        // The message number is the base plus the stored type: type 2 shows message 6212.
        page.SetVariable(QStringLiteral("testType"), testType ? gclsMessage().msg(6210 + *testType) : QString());
        page.SetVariable(QStringLiteral("testID"), valueText(id));
        page.SetVariable(QStringLiteral("testDate"), dateText(rst->Fields(QStringLiteral("Date"))));
        // A row whose score cannot be computed shows none, not the row before's.
        if (marks && total) {
            const qint32 score = computeMarksObtaind(*marks, *total);
            page.SetVariable(QStringLiteral("marksObtaind"), num(score));
            page.SetVariable(QStringLiteral("marksPercent"), scorePercent(score));
        } else {
            page.SetVariable(QStringLiteral("marksObtaind"), QString());
            page.SetVariable(QStringLiteral("marksPercent"), QString());
        }
        page.SetVariable(QStringLiteral("totalQues"), total ? num(*total) : QString());
        page.SetVariable(QStringLiteral("maxScore"), QStringLiteral("1000"));
        // This must follow the row's variables, since it adds the row with the values they hold
        // now.
        page.AddBlock(QStringLiteral("tests"));
        if (!rst->MoveNext())
            break;
    }
    if (paper.havehistory)
        rst->MoveFirst();
    return page.GenerateOutputToString();
}

clsHTMLPages &gclsHTMLPages()
{
    if (!g_htmlPages)
        g_htmlPages = std::make_unique<clsHTMLPages>();
    return *g_htmlPages;
}

// Also drops the about caption and the window's setter, which must be given again to the next
// object. References taken from gclsHTMLPages() dangle after this.
void resetGclsHTMLPages() { g_htmlPages.reset(); }

// ---- the annotation dialogs ------------------------------------------------

QString clsHTMLPages::getTagPage(const QString &tags)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("suggestBox.HTML"));
    // Each known tag is escaped by the store; the list goes into the page script.
    page.SetVariable(QStringLiteral("tagList"), gclsVoting().getTagLists());
    // The tags arrive as user text and are escaped here, unlike the tag list above.
    page.SetVariable(QStringLiteral("tags"), escapeUserText(tags));
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getMyCommentInput(const QString &mycomment)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("myCommentInput.HTML"));
    page.SetVariable(QStringLiteral("mycomment"), escapeUserText(mycomment));
    return page.GenerateOutputToString();
}

QString clsHTMLPages::getMyFeedbackInput(const QString &itemID, const QString &itemType, const QString &templateName,
                                         const QString &myRating, const QString &myfeedback)
{
    clsVoting &voting = gclsVoting();
    // True for a number other than the one excepted. With -1 excepted, "3" passes, while "-1", an
    // empty text and a word do not, and the stored value is then looked up.
    auto isNumberBut = [](const QString &text, qint32 except) {
        const std::optional<qint32> n = platform::wholeNumber<qint32>(text);
        return n && *n != except;
    };
    QString rating = myRating;
    if (!isNumberBut(myRating, -1))
        rating = QString::number(voting.getMyVote(itemID, itemType));
    QString feedback = myfeedback;
    // Starts empty and can be filled only by the getMyFeedback call below. When the caller's
    // feedback is kept, that call is skipped and the type ends as "1".
    QString type;
    if (!isNumberBut(myfeedback, -1))
        feedback = voting.getMyFeedback(itemID, itemType, type);
    // The type becomes part of a variable name further down, so it is rebuilt from the parsed
    // number. Empty, non-numeric and zero types all become "1".
    const std::optional<qint32> kind = platform::wholeNumber<qint32>(type);
    if (!kind || *kind == 0)
        type = QStringLiteral("1");
    else
        type = num(*kind);

    clsTemplate page;
    page.ReadTemplateFromFile(templateName);
    page.SetVariable(QStringLiteral("feedback"), escapeUserText(feedback));
    // The rating is in the variable's name, not its value: a rating of 4 sets "4selected" to
    // "SELECTED", which picks that entry in the template. A rating that is no number picks
    // "0selected".
    page.SetVariable(platform::wholeNumber<qint32>(rating) ? num(*platform::wholeNumber<qint32>(rating)) + QStringLiteral("selected")
                                         : QStringLiteral("0selected"),
                     QStringLiteral("SELECTED"));
    // Works like the rating: type 2 sets "2checked", so the template needs one such variable for
    // each type it offers.
    page.SetVariable(type + QStringLiteral("checked"), QStringLiteral(" checked "));
    page.SetVariable(QStringLiteral("itemType"), escapeUserText(itemType));
    page.SetVariable(QStringLiteral("feedbacktype"), type);
    page.SetVariable(QStringLiteral("itemID"), escapeUserText(itemID));
    return page.GenerateOutputToString();
}

// Adds exactly one block per call, so a list is made by calling it once per note on the same page.
// All the variables it uses are set anew each time, since the previous note's values are still
// there.
void addListedNote(clsTemplate &page, const QString &id, const QString &fact, const QString &explanation)
{
    QString detail = explanation;
    // A text without a paragraph tag gets a break tag for each carriage return; a line feed after
    // it stays and adds no second break. The test is case-sensitive, so an upper-case paragraph
    // tag does not prevent the replacement.
    if (!detail.contains(QLatin1String("<p>")))
        detail.replace(u'\r', QStringLiteral("<BR>"));
    page.SetVariable(QStringLiteral("factID"), id);
    // The marker may stand anywhere in the title and in any letter case; the whole title is then
    // dropped, not just the marker.
    page.SetVariable(QStringLiteral("factTitle"), fact.contains(QLatin1String("<!NOTITLE>"), Qt::CaseInsensitive)
                                                       ? QString()
                                                       : sanitizeContentHTML(fact));
    // Expanded as on the note's own page; a note it holds with an exercise
    // offers the exercise, as here its own.
    page.SetVariable(QStringLiteral("factDetail"), noteBodyText(detail, false));
    clsVoting &voting = gclsVoting();
    if (explanation.contains(QLatin1String("</SMXML>"))) {
        // Its comment comes as a value: an instance of the comment block
        // would be collected by the next plain note.
        const QString comment = voting.getMyComment(id, QStringLiteral("snt"));
        // Set to an empty text when there is no comment, so that the comment of an earlier
        // exercise note does not show under this one.
        page.SetVariable(QStringLiteral("exerciseComment"), comment.isEmpty() ? QString() : voting.mycommnetHTML(comment));
        page.AddBlock(QStringLiteral("FactWithSM"));
    } else {
        // Must come before AddBlock: the comment block made here is collected by the
        // studyNotesBlock instance added next.
        voting.setMycommnetHTML(page, id, QStringLiteral("snt"));
        page.AddBlock(QStringLiteral("studyNotesBlock"));
    }
}

QString clsHTMLPages::getStudyNotesSimpleHTML(const QString &notesids)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("studyNotesReview.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("studyNotesTitle"), QStringLiteral("Study Notes Review"));
    page.SetVariable(QStringLiteral("notestype"), QStringLiteral("8"));
    page.SetVariable(QStringLiteral("btntype"), QStringLiteral("8"));

    // The list comes from a page's owner, not from the query's author: only
    // whole numbers reach the query, each as a parameter.
    QVariantList ids;
    // A list "0,12,x,15" leaves 0, 12 and 15.
    for (const QString &part : notesids.split(u','))
        if (const std::optional<qint32> id = platform::wholeNumber<qint32>(part))
            ids << *id;
    // With no ids the query would contain an empty list, so the page is returned with its title
    // and no notes.
    if (ids.isEmpty())
        return page.GenerateOutputToString();
    // One marker for each id, so three ids give "?,?,?"; the number of markers must match the
    // number of parameters.
    const QString markers = QStringList(ids.size(), QStringLiteral("?")).join(u',');

    dao::RecordsetPtr rst;
    // The query gives no order, so notes come as the database returns them, not in the order of
    // notesids, and an id listed twice still selects its row once.
    if (gclsContentDB().getData(QStringLiteral("SELECT * FROM fact where id in (") + markers + u')', rst, ids) < 1
        || !rst)
        return page.GenerateOutputToString();

    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        // Only a note marked as shown: an empty mark hides it here.
        const std::optional<qint64> hidden = platform::wholeNumber<qint64>(rst->Fields(QStringLiteral("noshow")));
        // A mark of 0 lets the note through; 1, -1, an empty mark and a non-numeric one all skip
        // it. The loop header advances the recordset, so continue cannot repeat a row.
        if (!hidden || *hidden != 0)
            continue;
        // Study notes and inline notes; a kind that is no number is listed.
        const std::optional<qint64> kind = platform::wholeNumber<qint64>(rst->Fields(QStringLiteral("fact_type")));
        // Kinds up to 4 are listed and 5 is skipped.
        if (kind && *kind > 4)
            continue;

        addListedNote(page, valueText(rst->Fields(QStringLiteral("id"))), valueText(rst->Fields(QStringLiteral("fact"))),
                      valueText(rst->Fields(QStringLiteral("explanation"))));
    }
    return page.GenerateOutputToString();
}
