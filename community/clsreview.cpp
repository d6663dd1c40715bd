/*
 * Chooses, saves and walks a review set and renders its pages. findContent queries the ids,
 * chooseNewSet joins them into contentids, and setcontentarray splits that text into m_content,
 * which navigate steps through to set curid. getHTML then renders curid as a question, a note or
 * the index. chooseNewSet changes only the text and type fields, so setcontentarray must run
 * before navigate sees the new set. loadLastSession and saveLastSession carry the same state
 * through one userfeedback row per paper.
 */
#include "community/clsreview.h"

#include "content/clsanswers.h"
#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "modules/clssminterface.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "render/clssmtemplates.h"
#include "render/clstemplate.h"

#include <optional>

namespace {

const QString kSavedType = QStringLiteral("rev");

// An id of the page or of the saved review as the queries take it; nothing
// for text that is not a whole number, so it never reaches the SQL.
std::optional<qint64> idOf(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// The index page is position 0, and no id at all.
bool isIndex(const QString &id)
{
    // Empty text, "0" and " 0 " all mean the index. Text such as "abc" does not: it goes on to an
    // item page whose query is skipped and whose fields stay empty.
    const std::optional<qint64> key = idOf(id);
    return id.trimmed().isEmpty() || (key && *key == 0);
}

QString fieldText(const dao::RecordsetPtr &rst, const QString &name)
{
    // A null recordset gives empty text, so the page builders can read fields after a skipped
    // query without testing each time.
    return rst ? valueText(rst->Fields(name)) : QString();
}

// The first row's column of a query with one bound id; empty when none.
QString firstText(clsDB &db, const QString &sql, const QVariant &id, const QString &column)
{
    dao::RecordsetPtr rst;
    // A count of zero or below returns early, so no field is read when there is no current row.
    if (db.getData(sql, rst, {id}) <= 0)
        return QString();
    return fieldText(rst, column);
}

QString letterOf(qint32 position)
{
    // 64 is the code just before "A", so position 1 gives "A" and position 4 gives "D". Positions
    // therefore count from 1.
    return QString(QChar(char16_t(64 + position)));
}

// The fact types of a note kind of the selection page.
QList<qint32> factTypesOf(qint32 kind)
{
    // A kind without fact types gets an empty list. findContent returns on that before building
    // its SQL, which would otherwise end in an empty IN ().
    switch (kind) {
    case 2: return {0, 1, 2, 3};
    case 3: return {7};
    case 4: return {8};
    case 5: return {9, 27};
    case 6: return {12};
    default: return {};
    }
}

QString placeholders(qsizetype n)
{
    // For n = 3 the result is "?,?,?". The number of marks has to equal the number of values bound
    // for them.
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(u',');
}

} // namespace

clsReview::clsReview() = default;
clsReview::~clsReview() = default;

// ---- the review set and the saved review ----------------------------------------------

qint32 clsReview::setcontentarray()
{
    // The text "0,12,15" gives three entries and a totalcontent of 2: the index entry is not
    // counted, and totalcontent is also the last valid position. An empty list is held at 0
    // instead of -1.
    m_content = splitTrimmed(QStringLiteral(","), contentids);
    totalcontent = qint32(m_content.size()) - 1;
    if (totalcontent < 0)
        totalcontent = 0;
    return totalcontent;
}

void clsReview::loadLastSession()
{
    dao::RecordsetPtr rst;
    const int rows = gclsUserDB().getData(
        QStringLiteral("SELECT * FROM userfeedback WHERE item_id = ? AND item_type = ?"), rst,
        {QString::number(gclsPaper().paperID), kSavedType});
    // Kept even when no row was found. In that case only lastsession is cleared, and the set, type
    // and position fields keep the values they had.
    m_saved = rst;
    lastsession = false;
    if (rows <= 0)
        return;
    // The review borrows the columns of a feedback row: comment holds the ISO date, feedback the
    // id list, feedbacktype the selection kind, rating the content type and flashgrade the
    // position. saveLastSession writes the same mapping, so the two must change together.
    ondate = QDateTime::fromString(fieldText(rst, QStringLiteral("comment")), Qt::ISODate);
    contentids = fieldText(rst, QStringLiteral("feedback"));
    subcontenttype = fieldText(rst, QStringLiteral("feedbacktype"));
    contenttype = platform::wholeNumber<qint16>(rst->Fields(QStringLiteral("rating"))).value_or(0);
    curpos = platform::wholeNumber<qint32>(rst->Fields(QStringLiteral("flashgrade"))).value_or(0);
    // Has to run before the range test below, which relies on the totalcontent it sets.
    setcontentarray();
    // A position the set does not hold is the index page.
    if (curpos < 0 || curpos > totalcontent)
        curpos = 0;
    // A saved list that holds only the index entry does not count as a session to resume.
    lastsession = totalcontent > 0;
}

void clsReview::saveLastSession()
{
    // Read afresh: the row may have been added by the save before.
    dao::RecordsetPtr rst;
    const QString paperId = QString::number(gclsPaper().paperID);
    const int rows = gclsUserDB().getData(
        QStringLiteral("SELECT * FROM userfeedback WHERE item_id = ? AND item_type = ?"), rst, {paperId, kSavedType});
    m_saved = rst;
    if (!rst)
        return;
    // An existing row is edited in place, so repeated saves keep a single row for the paper. A new
    // row first gets the two key columns by which the next load or save finds it.
    if (rows > 0) {
        if (!rst->Edit())
            return;
    } else if (!rst->AddNew() || !rst->setField(QStringLiteral("item_id"), paperId)
               || !rst->setField(QStringLiteral("item_type"), kSavedType)) {
        rst->CancelUpdate();
        return;
    }
    // A position outside the set is stored as 0, the index, while curpos itself is left as it is.
    const qint32 position = curpos >= 0 && curpos <= totalcontent ? curpos : 0;
    // The chain stops at the first field that fails, and the update is then cancelled, so date,
    // list and position are written together or not at all.
    const bool set = rst->setField(QStringLiteral("comment"), QDateTime::currentDateTime().toString(Qt::ISODate))
        && rst->setField(QStringLiteral("feedback"), contentids)
        && rst->setField(QStringLiteral("feedbacktype"), platform::wholeNumber<qint32>(subcontenttype).value_or(0))
        && rst->setField(QStringLiteral("rating"), contenttype)
        && rst->setField(QStringLiteral("flashgrade"), position);
    if (!set || !rst->Update())
        rst->CancelUpdate();
}

qint32 clsReview::navigate(const QString &rec)
{
    // This save stores the position before the move; the one at the end stores the position after
    // it.
    saveLastSession();
    // The moves stop at both ends. With totalcontent 3 and curpos 3, "n" stays at 3, "p" goes to
    // 2, "l" stays at 3 and "7" is no move. Position 0 is reached by "f" or by "p" from 1, since a
    // row number must be above 0.
    if (rec == QLatin1String("f")) {
        curpos = 0;
    } else if (rec == QLatin1String("p")) {
        if (curpos > 0)
            --curpos;
    } else if (rec == QLatin1String("n")) {
        if (curpos < totalcontent)
            ++curpos;
    } else if (rec == QLatin1String("l")) {
        curpos = totalcontent;
    } else if (const std::optional<qint32> row = platform::wholeNumber<qint32>(rec)) {
        // Only a row of the set moves.
        if (*row > 0 && *row <= totalcontent)
            curpos = *row;
    }
    // curid follows curpos only while the list holds that position; with an empty list it keeps
    // its former value.
    if (curpos >= 0 && curpos < m_content.size())
        curid = m_content.at(curpos);
    saveLastSession();
    return platform::wholeNumber<qint32>(curid).value_or(0);
}

// ---- pages ------------------------------------------------------------------------------

QString clsReview::getHTML()
{
    // The page comes from curid, not curpos, and navigate is what brings curid in line after a
    // load or a new set. A curid still empty shows the index, as both builders test for it first.
    return contenttype == 1 ? getQuestionHTML(curid) : getNotesHTML(curid);
}

void clsReview::startPage(const QString &fileName)
{
    // A fresh template for each page keeps variables and blocks of the previous page out. It also
    // ends the life of the old object, so a reference to the template may be taken only after this
    // call.
    gclsReviewTemplate = std::make_unique<clsTemplate>();
    gclsReviewTemplate->ReadTemplateFromFile(fileName);
    gclsReviewTemplate->setFont();
}

void clsReview::setRating()
{
    // The vote is looked up under curid and item_type, so both must describe the shown item before
    // a page is built. No method of this class assigns item_type; its user has to set it.
    const qint16 rating = gclsVoting().getMyVote(curid, item_type);
    gclsReviewTemplate->SetVariable(QStringLiteral("ratingIndexId"), escapeUserText(item_type));
    gclsReviewTemplate->SetVariable(QStringLiteral("ratingItemId"), escapeUserText(curid));
    gclsReviewTemplate->SetVariable(QStringLiteral("myRating"), QString::number(rating));
}

QString clsReview::setAnsSeq(const QString &text) const
{
    // Until a question page has created m_answers there are no option letters to insert, and the
    // text comes back unchanged.
    return m_answers ? m_answers->setAnsSeq(text) : text;
}

QString clsReview::indexPage()
{
    startPage(QStringLiteral("reviewindex.html"));
    clsVoting &voting = gclsVoting();
    const bool questions = contenttype == 1;
    // Starts at 1 to pass over the "0" entry. The second bound keeps at() inside the list should
    // totalcontent, a public field, not match it.
    for (qint32 i = 1; i <= totalcontent && i < m_content.size(); ++i) {
        const QString id = m_content.at(i);
        QString type;
        const QString feedback = voting.getMyFeedback(id, item_type, type);
        const qint16 rating = voting.getMyVote(id, item_type);
        QString text;
        // An id that is not a whole number still gets its row, with empty text, so the row numbers
        // stay equal to the positions navigate accepts.
        if (const std::optional<qint64> key = idOf(id)) {
            // A note is read through its objective link: one without a link gives empty text, and
            // one with several links gives several rows, of which the first is used.
            text = questions
                ? firstText(gclsContentDB(), QStringLiteral("SELECT Question FROM Question WHERE Id = ?"), *key,
                            QStringLiteral("Question"))
                : firstText(gclsContentDB(),
                            QStringLiteral("SELECT fact.fact AS fact FROM fact INNER JOIN objective_fact"
                                           " ON fact.id = objective_fact.fact_id WHERE fact.id = ?"),
                            *key, QStringLiteral("fact"));
        }
        gclsReviewTemplate->SetVariable(QStringLiteral("rowno"), QString::number(i));
        gclsReviewTemplate->SetVariable(QStringLiteral("id"), escapeUserText(id));
        // Shortened first and escaped afterwards; the other way round, the cut could fall inside
        // an entity such as &amp; and leave a broken piece on the page.
        gclsReviewTemplate->SetVariable(QStringLiteral("detail"), escapeUserText(abbreviateText(text, 75, true)));
        gclsReviewTemplate->SetVariable(QStringLiteral("feedback"), escapeUserText(abbreviateText(feedback, 75, true)));
        gclsReviewTemplate->SetVariable(QStringLiteral("rating"), QString::number(rating));
        gclsReviewTemplate->AddBlock(QStringLiteral("item"));
    }
    return gclsReviewTemplate->GenerateOutputToString();
}

QString clsReview::getQuestionHTML(const QString &id)
{
    if (isIndex(id))
        return indexPage();
    const std::optional<qint64> key = idOf(id);
    gclsReviewTemplate = std::make_unique<clsTemplate>();
    if (!m_answers)
        m_answers = std::make_unique<clsAnswers>();
    m_answers->direct = true;

    dao::RecordsetPtr row;
    // With no valid key the row stays null: the texts below come out empty and questionId is 0.
    if (key)
        gclsContentDB().getData(
            QStringLiteral("SELECT Question.Id AS Id, Question.Question AS Question, Question.Analysis AS Analysis,"
                           " Question.dragndrop AS dragndrop, Chapter.Name AS chapterName,"
                           " Objectives.Name AS objectivename"
                           " FROM Question INNER JOIN Objectives ON Question.Q_type = Objectives.Id"
                           " INNER JOIN Chapter ON Objectives.Chap_id = Chapter.Id WHERE Question.Id = ?"),
            row, {*key});
    const qint32 questionId = row ? platform::wholeNumber<qint32>(row->Fields(QStringLiteral("Id"))).value_or(0) : 0;

    startPage(QStringLiteral("questionreivew.html"));
    clsTemplate &page = *gclsReviewTemplate;
    page.SetVariable(
        QStringLiteral("question"),
        parseShowMeText(parseFactText(fieldText(row, QStringLiteral("Question")), false)));
    page.SetVariable(QStringLiteral("qno"), QString::number(curpos));
    page.SetVariable(QStringLiteral("totalq"), QString::number(totalcontent));
    page.SetVariable(QStringLiteral("qid"), QString::number(questionId));

    // Must come before the choice of block, the option loop and setAnsSeq, which all work on
    // m_answers. The result is the upper bound of the loop.
    const qint16 options = m_answers->getAnsBySesQid(questionId);
    if (!m_module)
        m_module = std::make_unique<clsSMInterface>();
    const QString moduleXML = fieldText(row, QStringLiteral("dragndrop"));
    // A type above 0 means the question is shown as a module instead of an option list. If its XML
    // cannot be parsed, the block is still added, with empty content.
    if (m_module->parseModuleType(moduleXML) > 0) {
        QString html;
        if (m_module->parseXML(moduleXML, QString(), false, QString()))
            html = m_module->createHTML(true) + gclsSMtemplates().getJS(QString());
        page.SetVariable(QStringLiteral("spacialModuleHTML"), html);
        page.AddBlock(QStringLiteral("SpecialModuleBlock"));
    } else {
        // Two or more correct answers select the multiple-choice layout; one, or none, selects the
        // single-choice layout.
        const QString block = m_answers->CorrectAns >= 2 ? QStringLiteral("AnswersReviewModeMultipleCorrectBlock")
                                                         : QStringLiteral("AnswersReviewModeSingleCorrectBlock");
        // Options count from 1, so four options give the letters A to D. AddBlock closes each pass
        // because the next one sets the same variable names again.
        for (qint16 i = 1; i <= options; ++i) {
            m_answers->navigate(i);
            page.SetVariable(QStringLiteral("answer"), parseFactText(m_answers->answer, false));
            // userAns and Checked get the same value for every option, since this page reads no
            // recorded choice of the user.
            page.SetVariable(QStringLiteral("userAns"), QStringLiteral("0"));
            page.SetVariable(QStringLiteral("answerSeq"), letterOf(i));
            page.SetVariable(QStringLiteral("answerSeqNo"), QString::number(i));
            page.SetVariable(QStringLiteral("correct"), QString::number(m_answers->correct));
            page.SetVariable(QStringLiteral("Checked"), QStringLiteral("  "));
            page.AddBlock(block);
        }
        page.AddBlock(QStringLiteral("MultipleAnswerBlock"));
    }
    // The option markers are replaced in the stored text before the two parsers turn it into page
    // HTML, and only after this question's options have been loaded.
    page.SetVariable(
        QStringLiteral("Explaination"),
        parseShowMeText(parseFactText(setAnsSeq(fieldText(row, QStringLiteral("Analysis"))), false)));
    page.AddBlock(QStringLiteral("ExplainationBlock"));
    page.SetVariable(QStringLiteral("chapterName"), escapeUserText(fieldText(row, QStringLiteral("chapterName"))));
    page.SetVariable(QStringLiteral("objectiveName"), escapeUserText(fieldText(row, QStringLiteral("objectivename"))));
    setRating();
    return page.GenerateOutputToString();
}

QString clsReview::getNotesHTML(const QString &id)
{
    if (isIndex(id))
        return indexPage();
    const std::optional<qint64> key = idOf(id);
    gclsReviewTemplate = std::make_unique<clsTemplate>();

    dao::RecordsetPtr row;
    // A note linked to several objectives gives one row for each link. The ordering makes the
    // first row, the one read below, the earliest by chapter, then objective, then place within
    // the objective, and that decides the chapter and objective names shown.
    if (key)
        gclsContentDB().getData(
            QStringLiteral("SELECT fact.id AS id, fact.fact AS fact, fact.explanation AS explanation,"
                           " fact.fact_type AS fact_type, Chapter.Name AS chapterName,"
                           " Objectives.Name AS objectiveName"
                           " FROM fact INNER JOIN objective_fact ON fact.id = objective_fact.fact_id"
                           " INNER JOIN Objectives ON objective_fact.object_id = Objectives.Id"
                           " INNER JOIN Chapter ON Objectives.Chap_id = Chapter.Id"
                           " INNER JOIN Paper ON Chapter.Paper_id = Paper.Id WHERE fact.id = ?"
                           " ORDER BY Chapter.seqno, Chapter.Id, Objectives.seqno, Objectives.Id,"
                           " objective_fact.seqno"),
            row, {*key});
    const bool found = row && row->RecordCount() > 0;
    QString title;
    QString body;
    // Fact type 5 leaves both title and body empty, while a type that cannot be read becomes -1
    // and is shown. The <!NOTITLE> mark, in any letter case, removes only the title.
    if (found && platform::wholeNumber<qint32>(row->Fields(QStringLiteral("fact_type"))).value_or(-1) != 5) {
        title = fieldText(row, QStringLiteral("fact"));
        if (title.contains(QLatin1String("<!NOTITLE>"), Qt::CaseInsensitive))
            title.clear();
        body = noteBodyText(fieldText(row, QStringLiteral("explanation")), true);
    }
    // Taken from the row and not from the argument, so a note that was not found leaves the page's
    // id empty.
    const QString noteId = found ? fieldText(row, QStringLiteral("id")) : QString();

    startPage(QStringLiteral("studynotesreviewnew.html"));
    clsTemplate &page = *gclsReviewTemplate;
    page.SetVariable(QStringLiteral("notestype"), QStringLiteral("1"));
    page.SetVariable(QStringLiteral("id"), escapeUserText(noteId));
    page.SetVariable(QStringLiteral("fno"), QString::number(curpos));
    page.SetVariable(QStringLiteral("totalf"), QString::number(totalcontent));
    page.SetVariable(QStringLiteral("sharelist"), gclsOptions().getSocialList(curid));
    page.SetVariable(QStringLiteral("btntype"), QStringLiteral("7"));
    page.SetVariable(QStringLiteral("studyNotesTitle"), QStringLiteral("Study Notes"));
    page.SetVariable(QStringLiteral("chapterName"), escapeUserText(fieldText(row, QStringLiteral("chapterName"))));
    page.SetVariable(QStringLiteral("objectiveName"), escapeUserText(fieldText(row, QStringLiteral("objectiveName"))));
    page.SetVariable(QStringLiteral("factTitle"), sanitizeContentHTML(title));
    page.SetVariable(QStringLiteral("factDetail"), body);
    gclsVoting().setMycommnetHTML(page, noteId, QStringLiteral("snt"));
    setRating();
    return page.GenerateOutputToString();
}

// ---- the selection -----------------------------------------------------------------------

QString clsReview::kindLabel(const QString &typ)
{
    // Tested before the conversion, which would turn empty text into -1 and so give no label.
    if (typ.trimmed().isEmpty())
        return QStringLiteral("Questions");
    switch (platform::wholeNumber<qint32>(typ).value_or(-1)) {
    case 0: return QStringLiteral("Questions");
    case 1: return QStringLiteral("Quiz");
    case 2: return QStringLiteral("Study Notes");
    case 3: return QStringLiteral("How Tos..");
    case 4: return QStringLiteral("Articles");
    case 5: return QStringLiteral("Study Tips");
    case 6: return QStringLiteral("Online References");
    default: return QString();
    }
}

QString clsReview::getSelectReviewPage(bool lastsession, const QString &typ)
{
    // A local template, as this function is static; the item page held by a review object is not
    // disturbed.
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("reviewselect.html"));
    page.setFont();
    page.SetVariable(QStringLiteral("lastsessionname"), kindLabel(typ));
    if (lastsession)
        page.AddBlock(QStringLiteral("lastsession"));
    const clsPaper &paper = gclsPaper();
    // Pairs what the package holds with the block that offers it. The names must match the blocks
    // in reviewselect.html, and a kind the package lacks is left out of the page.
    const struct {
        bool shown;
        const char *block;
    } kinds[] = {
        {paper.haveArticles, "articles"},
        {paper.totalHowTos >= 1, "howto"},
        {paper.totalAdditionalLearning >= 1, "AdditionalLearning"},
        {paper.totalKeyTerms >= 1, "keyterms"},
        {paper.totalGlossary >= 1, "glossary"},
        {paper.totalHandsOn >= 1, "handson"},
        {paper.totalVideos >= 1, "videos"},
        {paper.totalStudyTips >= 1, "tips"},
        // Chosen as kind 6.
        {paper.totalOnlineRef >= 1, "onlineref"},
    };
    for (const auto &kind : kinds) {
        if (kind.shown)
            page.AddBlock(QLatin1String(kind.block));
    }
    // Inserted without escaping because it is finished HTML; getObjectiveSelectPage has already
    // escaped the names and ids in it.
    page.SetVariable(QStringLiteral("objectives"), getObjectiveSelectPage());
    return page.GenerateOutputToString();
}

QString clsReview::getObjectiveSelectPage()
{
    dao::RecordsetPtr chapters;
    gclsContentDB().getData(clsPaper::chapterQuery(QStringLiteral("Paper_id = ?")), chapters, {gclsPaper().paperID});
    clsTemplate list;
    list.ReadTemplateFromFile(QStringLiteral("objectiveslectlist.html"));
    list.setFont();
    list.SetVariable(QStringLiteral("studyNotesTitle"), QStringLiteral("Exam Objectives"));
    // Without chapters the page consists of the template and its heading alone.
    if (!chapters || chapters->RecordCount() <= 0)
        return list.GenerateOutputToString();
    for (chapters->MoveFirst(); !chapters->EOF(); chapters->MoveNext()) {
        const QVariant chapterId = chapters->Fields(QStringLiteral("id"));
        list.SetVariable(QStringLiteral("chapterID"), escapeUserText(valueText(chapterId)));
        list.SetVariable(QStringLiteral("chapterName"), escapeUserText(fieldText(chapters, QStringLiteral("Name"))));
        dao::RecordsetPtr objectives;
        if (gclsContentDB().getData(QStringLiteral("SELECT Id, Name FROM Objectives WHERE Chap_Id = ? ORDER BY seqno"),
                                    objectives, {chapterId})
            > 0) {
            // The objective blocks are added before the block of their chapter, so that they
            // belong to it. A chapter without objectives is still listed.
            for (objectives->MoveFirst(); !objectives->EOF(); objectives->MoveNext()) {
                list.SetVariable(QStringLiteral("objectiveID"),
                                 escapeUserText(fieldText(objectives, QStringLiteral("Id"))));
                list.SetVariable(QStringLiteral("objectiveName"),
                                 escapeUserText(fieldText(objectives, QStringLiteral("Name"))));
                list.AddBlock(QStringLiteral("ObjectivesBlock"));
            }
        }
        list.AddBlock(QStringLiteral("ChaptersBlock"));
    }
    return list.GenerateOutputToString();
}

QString clsReview::chosenObjectives(const QList<ObjectiveBox> &boxes)
{
    // For example, a checked box with cid 3 and value 12, a checked one with cid 0 and value 15,
    // and a disabled one with cid 4 and value 18 give "0,12". With nothing chosen the list is just
    // "0", which findContent accepts as an ordinary id.
    QString list = QStringLiteral("0");
    for (const ObjectiveBox &box : boxes) {
        const std::optional<double> cid = platform::numberOf(box.cid);
        if (!cid || *cid <= 0 || !box.checked || box.disabled)
            continue;
        // The value goes into a query: only a whole number is taken.
        if (const std::optional<qint64> id = idOf(box.value))
            list += u',' + QString::number(*id);
    }
    return list;
}

qint32 clsReview::getFeedback(const QString &id, const QString &itemType)
{
    dao::RecordsetPtr rst;
    return gclsUserDB().getData(
        QStringLiteral("SELECT item_id FROM userfeedback WHERE item_id = ? AND item_type = ?"), rst, {id, itemType});
}

QStringList clsReview::findContent(const QString &objectives, const QString &reviewtype, const QString &limit)
{
    // Empty or unreadable text counts as kind 0, questions, and in the next line as limit 0, no
    // filter.
    const qint32 kind = platform::wholeNumber<qint32>(reviewtype).value_or(0);
    const qint32 keep = platform::wholeNumber<qint32>(limit).value_or(0);
    QVariantList params;
    // Parts that are not whole numbers are dropped: "0,12,x" binds 0 and 12 and needs two marks.
    // If nothing is left the function returns early, as IN () is not valid SQL.
    for (const QString &part : splitTrimmed(QStringLiteral(","), objectives)) {
        if (const std::optional<qint64> id = idOf(part))
            params << *id;
    }
    if (params.isEmpty())
        return {};
    const QString inObjectives = placeholders(params.size());

    QString sql;
    // Kinds 0 and 1 both read the Question table and differ only in difficulty: below 10 for
    // questions, 10 or 11 for the quiz. A question of level 12 is found by neither.
    if (kind == 0 || kind == 1) {
        sql = QStringLiteral("SELECT Question.Id AS id FROM Question INNER JOIN Objectives ON Question.Q_type = Objectives.Id"
                             " INNER JOIN Chapter ON Objectives.Chap_id = Chapter.Id WHERE Question.Q_type IN (")
            + inObjectives
            + (kind == 0 ? QStringLiteral(") AND Question.Difficulty_level < 10")
                         : QStringLiteral(") AND Question.Difficulty_level IN (10, 11)"));
    } else {
        const QList<qint32> types = factTypesOf(kind);
        if (types.isEmpty())
            return {};
        QStringList typeList;
        // The types are written into the SQL directly because they come from the constants in
        // factTypesOf; values from the page are bound.
        for (qint32 t : types)
            typeList << QString::number(t);
        sql = QStringLiteral("SELECT fact.id AS id FROM fact INNER JOIN objective_fact ON fact.id = objective_fact.fact_id"
                             " INNER JOIN Objectives ON objective_fact.object_id = Objectives.Id"
                             " INNER JOIN Chapter ON Objectives.Chap_id = Chapter.Id"
                             " INNER JOIN Paper ON Chapter.Paper_id = Paper.Id"
                             " WHERE objective_fact.object_id IN (")
            + inObjectives
            + QStringLiteral(") AND Paper.Paper_Code = ? AND (fact.noshow = False OR fact.noshow IS NULL)"
                             " AND cint(fact.fact_type) IN (")
            + typeList.join(u',') + u')';
        // Binding goes by position. The mark for Paper_Code follows those of the objectives in the
        // SQL, so its value must be appended after theirs.
        params << gclsPaper().Drillpack_Code;
    }

    // Annotations are counted under this type. Kinds from 2 up are notes, the same split by which
    // chooseNewSet sets contenttype.
    const QString itemType = kind >= 2 ? QStringLiteral("snt") : QStringLiteral("qus");
    QStringList ids;
    dao::RecordsetPtr rst;
    if (gclsContentDB().getData(sql, rst, params) <= 0)
        return ids;
    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        const QString id = fieldText(rst, QStringLiteral("id"));
        // Limit -1 keeps the items without an annotation, any other value except 0 keeps those
        // with one. With -1 an annotated item compares true == true and is skipped; with 1 an item
        // without annotations compares false == false and is skipped.
        if (keep != 0) {
            // Asked once for each id, since the annotations are read from the user database and
            // the ids from the content database, so one query cannot join them.
            const bool annotated = getFeedback(id, itemType) > 0;
            if (annotated == (keep == -1))
                continue;
        }
        ids << id;
    }
    return ids;
}

bool clsReview::chooseNewSet(const QString &objectives, const QString &reviewtype, const QString &limit)
{
    const QStringList ids = findContent(objectives, reviewtype, limit);
    if (ids.isEmpty())
        return false;
    const qint32 kind = platform::wholeNumber<qint32>(reviewtype).value_or(0);
    // Ids 12 and 15 become "0,12,15", the form setcontentarray splits, with the index at position
    // 0. Until that runs, m_content and totalcontent still describe the former set; curpos and
    // curid are not reset here either.
    contentids = (QStringList{QStringLiteral("0")} + ids).join(u',');
    contenttype = kind >= 2 ? 2 : 1;
    subcontenttype = QString::number(kind);
    return true;
}
