/*
 * Turns the study-guide rows of the content database into HTML. getStudyGuide opens the rows and
 * keeps them in rstStudyGuide; navigate and navigateID move to a row, and setProperties then
 * expands that row's text and fills the fields from it. createHTMLGuide walks the rows this way
 * and leaves the finished page in HTML. The methods share those fields: resolveQuestionString, for
 * one, reads the objectives of the row that is current when it is called, and PDF switches the
 * question blocks to their PDF form.
 */
#include "study/clsstudyguide.h"

#include "content/clspaper.h"
#include "content/notemarkup.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "render/clstemplate.h"
#include "sessions/clssession.h"
#include "study/studyids.h"

#include <memory>

namespace {

std::unique_ptr<clsStudyGuide> g_guide;

QString forwardSlashes(QString path)
{
    path.replace(u'\\', u'/');
    return path;
}

bool isTagBlank(QChar c)
{
    return c.isSpace() || c.unicode() < 32;
}

qint32 int32Field(const dao::RecordsetPtr &rst, const QString &name)
{
    return platform::wholeNumber<qint32>(rst->Fields(name)).value_or(0);
}

} // namespace

clsStudyGuide &gclsStudyGuide()
{
    if (!g_guide)
        g_guide = std::make_unique<clsStudyGuide>();
    return *g_guide;
}

void resetGclsStudyGuide()
{
    g_guide.reset();
}

// The inner join gives a fact one row for each objective it is linked to, and none when it has no
// link. cint makes fact_type sort as a number: type 9 comes before 12, whereas as text 12 would
// come first.
qint16 clsStudyGuide::getStudyGuide()
{
    resetProperties();
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT fact.explanation, fact.fact, fact.id AS fact_id, fact.fact_type FROM fact INNER JOIN "
                       "objective_fact ON fact.id = objective_fact.fact_id WHERE (fact.noshow = False OR fact.noshow "
                       "IS NULL) AND cint(fact.fact_type) IN (9,12,13,14,15,16,17,18) ORDER BY cint(fact.fact_type), "
                       "objective_fact.seqno, fact.id"),
        rst);
    rstStudyGuide = n > 0 ? rst : dao::RecordsetPtr();
    totalChapter = qint16(qBound(0, n, 32767));
    if (rstStudyGuide) {
        rstStudyGuide->MoveFirst();
        setProperties();
    }
    return totalChapter;
}

void clsStudyGuide::resetProperties()
{
    totalQuestion = 0;
    TotalQuiz = 0;
    id = 0;
    quizAvailable = 0;
    QuestionAvailable = 0;
    title = QStringLiteral("0");
    objectives.clear();
}

void clsStudyGuide::setProperties()
{
    // Cleared before the check, so that a move past the last row does not leave the numbers and
    // title of the row before.
    resetProperties();
    if (!rstStudyGuide || rstStudyGuide->AbsolutePosition() < 0)
        return;
    // The order matters: the package's text goes through parseFactText before anything is added to
    // it, and the question markup comes in last, so template commands in a question's text are not
    // run by resolveTemplateString.
    QString text = valueText(rstStudyGuide->Fields(QStringLiteral("explanation")));
    text = parseFactText(text, false);
    text = parseShowMeText(text);
    text = resolveTemplateString(text);
    text = parseQuestions(text);
    details = text;

    title = resolveTemplateString(valueText(rstStudyGuide->Fields(QStringLiteral("fact"))));
    id = int32Field(rstStudyGuide, QStringLiteral("fact_id"));
    chapterType = qint16(qBound(-32768, int32Field(rstStudyGuide, QStringLiteral("fact_type")), 32767));

    // parseObjectives also takes the obj tags it reads out of details, which is the text the page
    // shows.
    objectives = parseObjectives(details);
    // A single objective below 100 names too short a list to count.
    if (objectives.size() > 2) {
        QList<qint32> list;
        TotalQuiz = qint16(qBound(0, questioninObjective(objectives, list, true), 32767));
        totalQuestion = qint16(qBound(0, questioninObjective(objectives, list, false), 32767));
        quizAvailable = TotalQuiz;
        QuestionAvailable = totalQuestion;
    }
}

// Rows are counted from 1: 4 goes to the first row and then moves 3 on. Anything up to 1 gives the
// first row, and a number past the end leaves the fields as resetProperties sets them.
void clsStudyGuide::navigate(qint32 i)
{
    if (!rstStudyGuide)
        return;
    rstStudyGuide->MoveFirst();
    if (i > 1)
        rstStudyGuide->Move(i - 1);
    setProperties();
}

// A fact linked to several objectives is found at its first row. When sid is not found the record
// set stands past its end, while the fields still describe the row loaded before.
bool clsStudyGuide::navigateID(qint32 sid)
{
    if (!rstStudyGuide)
        return false;
    for (rstStudyGuide->MoveFirst(); rstStudyGuide->AbsolutePosition() >= 0; rstStudyGuide->MoveNext()) {
        if (int32Field(rstStudyGuide, QStringLiteral("fact_id")) == sid) {
            setProperties();
            return true;
        }
    }
    return false;
}

QString clsStudyGuide::resolveTemplateString(const QString &text)
{
    if (text.isEmpty())
        return text;
    clsTemplate tpl;
    tpl.doNotRaiseError = true;
    // Includes are switched off before the text is read, so that text from a package cannot draw
    // other files into the page.
    tpl.setIncludesEnabled(false);
    tpl.setTemplateString(text);
    // Text the engine cannot read (a broken block command) stays as it was.
    if (!tpl.isValid())
        return text;
    const clsPaper &paper = gclsPaper();
    tpl.SetVariable(QStringLiteral("themePath"), forwardSlashes(gclsOptions().Theme_path));
    tpl.SetVariable(QStringLiteral("quizmillPath"), forwardSlashes(appPath()));
    tpl.SetVariable(QStringLiteral("drillPackPath"), forwardSlashes(paper.Drillpack_Path));
    tpl.SetVariable(QStringLiteral("serverPath"), siteURL());
    tpl.SetVariable(QStringLiteral("drillPackCode"), escapeUserText(paper.Drillpack_Code));
    tpl.SetVariable(QStringLiteral("drillPackName"), escapeUserText(paper.PaperName));
    tpl.SetVariable(QStringLiteral("vendor"), escapeUserText(paper.vendor));
    tpl.SetVariable(QStringLiteral("TestCode"), escapeUserText(paper.testCode));
    tpl.SetVariable(QStringLiteral("totalChapter"), QString::number(paper.totalStudyGuide));
    return tpl.GenerateOutputToString();
}

// at tells the caller where the returned tag begins; it is negative, and the result empty, when
// there is none. Tags with fewer than three characters after the name, such as one without
// attributes, are passed over, and a tag without a closing bracket runs to the end of the text.
// Each further try starts one character on, so the search ends.
QString clsStudyGuide::findTag(const QString &text, const QString &name, qsizetype from, qsizetype &at)
{
    const QString open = u'<' + name;
    qsizetype pos = from;
    for (;;) {
        at = text.indexOf(open, pos, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        const qsizetype after = at + open.size();
        // The name exactly: "<obj" followed by a blank, not "<object".
        if (after < text.size() && isTagBlank(text.at(after))) {
            const qsizetype close = text.indexOf(u'>', after);
            const qsizetype innerEnd = close < 0 ? text.size() : close;
            if (trimAll(text.mid(after, innerEnd - after)).size() >= 3)
                return text.mid(at, (close < 0 ? text.size() : close + 1) - at);
        }
        pos = at + 1;
    }
}

// Collects the ids in the order of the text and removes their tags: tags for 5 and 7 give the list
// 5,7 once the last comma is cut. A tag whose id does not parse is removed as well but adds
// nothing.
QString clsStudyGuide::parseObjectives(QString &text)
{
    QString list;
    qsizetype from = 0;
    // The limit bounds the work on one text; tags beyond kMaxPasses stay in it.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        qsizetype at = -1;
        const QString tag = findTag(text, QStringLiteral("obj"), from, at);
        if (tag.isEmpty())
            break;
        qint32 pos = 1;
        const auto objective = studyids::parse(getTagAttribute(tag, QStringLiteral("obj"), QStringLiteral("id"), pos));
        if (objective)
            list += QString::number(*objective) + u',';
        // remove takes out each exact copy of the tag, so a repeated one is counted once. The text
        // after it moves up to at, where the next search starts.
        text.remove(tag);
        from = at;
    }
    if (list.size() > 1)
        list.chop(1);
    return list;
}

QString clsStudyGuide::parseQuestions(QString &text)
{
    qsizetype from = 0;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        qsizetype at = -1;
        const QString tag = findTag(text, QStringLiteral("ques"), from, at);
        if (tag.isEmpty())
            break;
        const QString markup = resolveQuestionTag(tag);
        // Exact copies of the tag are replaced in the same step, so their question is looked up
        // once; empty markup simply removes the tag.
        text.replace(tag, markup);
        // On past the markup: a question text that holds a tag is not read as one.
        from = qMin(at + markup.size(), text.size());
    }
    return text;
}

// Empty markup makes the tag disappear; that happens for an id that is missing or not above 0 and,
// outside PDF, for a question without answers.
QString clsStudyGuide::resolveQuestionTag(const QString &tag)
{
    qint32 pos = 1;
    const auto qid = studyids::parse(getTagAttribute(tag, QStringLiteral("ques"), QStringLiteral("id"), pos));
    pos = 1;
    QString style = getTagAttribute(tag, QStringLiteral("ques"), QStringLiteral("style"), pos);
    if (style.isEmpty())
        style = QStringLiteral("default");
    if (!qid || *qid <= 0)
        return QString();
    // The PDF form is chosen before the question is looked up and gets neither its id nor its
    // text.
    if (PDF)
        return resolveQuestionString(6, QStringLiteral("Question"), totalQuestion, QuestionAvailable, {}, 0);
    dao::RecordsetPtr rows;
    if (getQuestionWithAnswers(*qid, rows) <= 0)
        return QString();
    if (style.compare(QLatin1String("inline"), Qt::CaseInsensitive) == 0)
        return resolveQuestionString(7, QStringLiteral("Question"), totalQuestion, QuestionAvailable, rows, 0);
    return resolveQuestionString(4, QStringLiteral("Question"), totalQuestion, QuestionAvailable, {}, *qid);
}

// Gives one row for each answer, with the question repeated in each; the inner join drops a
// question without answers. The order by Answer.Id decides which answer becomes A, B and so on.
qint32 clsStudyGuide::getQuestionWithAnswers(qint32 qid, dao::RecordsetPtr &rst)
{
    dao::RecordsetPtr rows;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT Question.Id AS id, Question.Question AS question, Answer.answer AS answer, "
                       "Answer.correct AS correct FROM Question INNER JOIN Answer ON Answer.Ques_id = Question.Id "
                       "WHERE Question.Id = ? ORDER BY Answer.Id"),
        rows, {qid});
    rst = n > 0 ? rows : dao::RecordsetPtr();
    return n;
}

qint32 clsStudyGuide::questioninObjective(const QString &obj, QList<qint32> &ques, bool isPopQuiz)
{
    const QList<qint32> ids = studyids::parseList(obj);
    ques = {0};
    // Without ids the query would hold an empty IN list, which is not valid SQL.
    if (ids.isEmpty())
        return 0;
    // Levels 10 and 11 make the pop quiz and the others the plain questions; a question whose
    // level is null falls in neither, since NOT IN is not true for null.
    const QString levels = isPopQuiz ? QStringLiteral("Difficulty_level IN (10,11)")
                                     : QStringLiteral("Difficulty_level NOT IN (10,11)");
    // Q_type holds the id of the objective. The ids were parsed to numbers before they are put
    // into the SQL text.
    return gclsSession().getQuestionsIdArray(
        ques,
        QStringLiteral("SELECT Id FROM Question WHERE Q_type IN (") + studyids::inList(ids)
            + QStringLiteral(") AND (testno >= 0 OR testno IS NULL) AND ") + levels,
        0, QStringLiteral("ID"));
}

// msgType picks the block: 2 stands for related questions and 4 for one linked question, 3 and 6
// are their PDF forms, 7 writes out the question with its answers, and another number adds no
// block. Only 7 uses qs.
QString clsStudyGuide::resolveQuestionString(qint16 msgType, const QString &qtype, qint32 totalq, qint32 QAvailable,
                                             const dao::RecordsetPtr &qs, qint32 qid)
{
    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("QuestionTemplate.html"));
    tpl.SetVariable(QStringLiteral("QuestionType"), qtype);
    tpl.SetVariable(QStringLiteral("isPopQuiz"),
                    qtype.toLower().contains(QLatin1String("quiz")) ? QStringLiteral("1") : QStringLiteral("0"));
    tpl.SetVariable(QStringLiteral("actionquestionid"), QString::number(qid));
    tpl.SetVariable(QStringLiteral("totalQuestion"), QString::number(totalq));
    tpl.SetVariable(QStringLiteral("actionobjectivesid"), objectives);
    tpl.SetVariable(QStringLiteral("QuestionAvailable"), QString::number(QAvailable));
    switch (msgType) {
    case 2:
        tpl.AddBlock(QStringLiteral("RelatedQuestionSection"));
        break;
    case 3:
        tpl.AddBlock(QStringLiteral("PDFRelatedQuestionSection"));
        break;
    case 4:
        tpl.AddBlock(QStringLiteral("linkedQuestionSection"));
        break;
    case 6:
        tpl.AddBlock(QStringLiteral("PDFlinkedQuestionSection"));
        break;
    case 7: {
        if (!qs)
            break;
        const int rows = getRecordCount(qs);
        if (rows <= 0)
            break;
        qs->MoveFirst();
        tpl.SetVariable(
            QStringLiteral("question"),
            parseShowMeText(parseFactText(valueText(qs->Fields(QStringLiteral("question"))))));
        tpl.SetVariable(QStringLiteral("actionquestionid"), QString::number(int32Field(qs, QStringLiteral("id"))));
        // The correct answers are counted in a pass of their own, because the block of the first
        // answer already depends on the total: 0 or 1 takes the single-correct block, 2 or more
        // the multiple one.
        int correct = 0;
        for (qs->MoveFirst(); qs->AbsolutePosition() >= 0; qs->MoveNext()) {
            if (int32Field(qs, QStringLiteral("correct")) > 0)
                ++correct;
        }
        int p = 0;
        for (qs->MoveFirst(); qs->AbsolutePosition() >= 0; qs->MoveNext()) {
            ++p;
            tpl.SetVariable(QStringLiteral("answer"),
                            parseFactText(valueText(qs->Fields(QStringLiteral("answer")))));
            tpl.SetVariable(QStringLiteral("answerSeq"), p <= 26 ? QString(QChar(64 + p)) : QString::number(p));
            tpl.SetVariable(QStringLiteral("correct"),
                            escapeUserText(valueText(qs->Fields(QStringLiteral("correct")))));
            tpl.AddBlock(correct < 2 ? QStringLiteral("AnswersReviewModeSingleCorrectBlock")
                                     : QStringLiteral("AnswersReviewModeMultipleCorrectBlock"));
        }
        tpl.AddBlock(QStringLiteral("inlineQuestionSection"));
        break;
    }
    default:
        break;
    }
    return tpl.GenerateOutputToString();
}

// Starts afresh with getStudyGuide, so an earlier position in the guide is lost; afterwards the
// fields describe the last row.
void clsStudyGuide::createHTMLGuide()
{
    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("studyGuide.html"));
    tpl.setFont();
    getStudyGuide();
    int chapterNumber = 0;
    for (qint32 i = 1; i <= totalChapter; ++i) {
        navigate(i);
        // The title is text; the details were sanitised before they were expanded.
        const QString shownTitle = escapeUserText(title);
        const QString &shownDetails = details;
        tpl.SetVariable(QStringLiteral("title"), shownTitle);
        tpl.SetVariable(QStringLiteral("id"), QString::number(id));
        switch (chapterType) {
        case 9:
        case 17:
            tpl.SetVariable(QStringLiteral("AppendixTitle"), shownTitle);
            tpl.SetVariable(QStringLiteral("AppendixDetail"), shownDetails);
            tpl.AddBlock(chapterType == 9 ? QStringLiteral("studyGuideApendixAContent")
                                          : QStringLiteral("studyGuideApendixBContent"));
            tpl.AddBlock(QStringLiteral("TableOfContentAppendixBlock"));
            break;
        case 13:
            tpl.SetVariable(QStringLiteral("prefaceID"), QString::number(id));
            tpl.SetVariable(QStringLiteral("prefaceTitle"), shownTitle);
            tpl.SetVariable(QStringLiteral("prefaceDetail"), shownDetails);
            tpl.AddBlock(QStringLiteral("studyGuidePreface"));
            tpl.AddBlock(QStringLiteral("TableOfContentBlock"));
            break;
        case 15: {
            // Only rows of type 15 are numbered: types 13, 15, 15 give a preface, Chapter 1 and
            // Chapter 2.
            ++chapterNumber;
            const QString number = QString::number(chapterNumber);
            const QString chapterTitle = QStringLiteral("Chapter ") + number + QStringLiteral(" - ") + shownTitle;
            tpl.SetVariable(QStringLiteral("title"), chapterTitle);
            tpl.SetVariable(QStringLiteral("factTitle"), chapterTitle);
            tpl.SetVariable(QStringLiteral("factID"), QString::number(id));
            tpl.SetVariable(QStringLiteral("factDetail"), shownDetails);
            tpl.SetVariable(QStringLiteral("haveQuiz"), QString::number(TotalQuiz));
            tpl.SetVariable(QStringLiteral("haveQuestion"), QString::number(totalQuestion));
            tpl.SetVariable(QStringLiteral("chapternumber"), number);
            const qint16 form = PDF ? 3 : 2;
            // An empty text is set when there are no questions, so that the message of the chapter
            // before does not stay in the variable.
            tpl.SetVariable(QStringLiteral("msgQuiz"),
                            TotalQuiz > 0 ? resolveQuestionString(form, QStringLiteral("PopQuizs"), TotalQuiz,
                                                                  quizAvailable, {}, 0)
                                          : QString());
            tpl.SetVariable(QStringLiteral("msgQuestion"),
                            totalQuestion > 0 ? resolveQuestionString(form, QStringLiteral("Questions"),
                                                                      totalQuestion, QuestionAvailable, {}, 0)
                                              : QString());
            tpl.AddBlock(QStringLiteral("studyGuideChapter"));
            if (TotalQuiz > 0) {
                tpl.SetVariable(QStringLiteral("subTitle"),
                                QStringLiteral("Chapter ") + number + QStringLiteral(" - Quiz"));
                tpl.AddBlock(QStringLiteral("TableOfContentSubBlock"));
            }
            if (totalQuestion > 0) {
                tpl.SetVariable(QStringLiteral("subTitle"),
                                QStringLiteral("Chapter ") + number + QStringLiteral(" - Questions"));
                tpl.AddBlock(QStringLiteral("TableOfContentSubBlock"));
            }
            tpl.AddBlock(QStringLiteral("TableOfContentBlock"));
            break;
        }
        // The query also reads types 12, 14, 16 and 18, which add nothing to this page.
        default:
            break;
        }
    }
    HTML = tpl.GenerateOutputToString();
}
