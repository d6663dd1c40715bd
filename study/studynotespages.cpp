/*
 * Builds the HTML pages of the study views from the open package's database rows and hands each
 * back as a StudyPage with its status texts, rating and annotation state. Two row sets are shared
 * state: noteRows, whose cursor marks the current note, and articleRows, in which an article is
 * looked up by curfid. loadStudyNotes or listPage must fill them before the single-item pages have
 * anything to show, and listPage narrows both to the selected category. The codes that listPage
 * writes into its rows come back through callActionNotes, which positions the shared state and
 * names the view to open. Page text goes through clsTemplate, where variables are set before the
 * block that uses them is added.
 */
#include "study/studynotespages.h"

#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/notemarkup.h"
#include "core/contenthtml.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsuser.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "render/clshtmlpages.h"
#include "render/clstemplate.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "study/studyhooks.h"
#include "study/studyids.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// The joins from the open package down to its notes, one row per link of a
// note to an objective.
const QString kNoteJoins = QStringLiteral(
    " FROM Paper INNER JOIN Chapter ON Chapter.Paper_id = Paper.Id"
    " INNER JOIN Objectives ON Objectives.Chap_id = Chapter.Id"
    " INNER JOIN objective_fact ON objective_fact.object_id = Objectives.Id"
    " INNER JOIN fact ON fact.id = objective_fact.fact_id"
    " WHERE Paper.Paper_Code = ?");

// The columns of a note row, which the single-note and flash-card views read.
const QString kNoteColumns = QStringLiteral(
    "SELECT Chapter.Id AS chap_id, Chapter.Name AS chapname, Paper.Name AS papername, Paper.Id AS paper_id,"
    " Chapter.seqno AS cseqno, Objectives.Id AS obj_id, Objectives.Name AS objname, Objectives.seqno AS oseqno,"
    " fact.id AS fact_id, fact.fact AS fact, fact.explanation AS explanation, fact.fact_type AS fact_type,"
    " fact.noshow AS noshow, objective_fact.seqno AS fseqno");

// The Ids break ties between equal seqno values, so two chapters or objectives with the same
// number keep their rows together instead of interleaving.
const QString kNoteOrder = QStringLiteral(
    " ORDER BY Chapter.seqno, Chapter.Id, Objectives.seqno, Objectives.Id, objective_fact.seqno");

// The leading digit of a category key sets its place in the sorted list and the template block it
// uses; it is cut off before the name is shown.
const QString kStudyNotes = QStringLiteral("0Study Notes");
const QString kSearch = QStringLiteral("9Search");

// Counted in characters of the finished heading, so the bold tags and any entities use up part of
// it.
constexpr int kHeadingLength = 130;

// The rows the list shows for a category's ids: a study note once per
// objective it hangs under (as often as the study notes hold it), any other
// fact once, however many objectives it hangs under; 0 is no fact.
qint32 shownSize(const QList<qint32> &ids, const QHash<qint32, qint32> &noteLinks)
{
    // Index 0 of an id list is a placeholder, so counting starts at 1. With ids {0, 5, 5, 9} and
    // noteLinks holding 5 twice, the first 5 adds 2, the second is skipped as seen and 9 adds 1,
    // giving 3.
    QSet<qint32> seen;
    qint32 size = 0;
    for (qsizetype i = 1; i < ids.size(); ++i) {
        const qint32 id = ids.at(i);
        if (id <= 0 || seen.contains(id))
            continue;
        seen.insert(id);
        // An id missing from noteLinks is not a study note and counts once.
        size += noteLinks.value(id, 1);
    }
    return size;
}

std::optional<qint32> int32Of(const QVariant &value)
{
    // Empty when the value is not a whole number that fits, so each caller picks its own fallback
    // with value_or.
    return platform::wholeNumber<qint32>(value);
}

// Returns 0 both for a missing row set and for a value that is not a whole number; callers that
// must tell these from a stored 0 check hasRow or use int32Of themselves.
qint32 field32(const dao::RecordsetPtr &rst, const QString &name)
{
    return rst ? int32Of(rst->Fields(name)).value_or(0) : 0;
}

QString fieldText(const dao::RecordsetPtr &rst, const QString &name)
{
    return rst ? valueText(rst->Fields(name)) : QString();
}

// A column's number (its name read once for a loop over many rows); -1,
// which reads as Null, when there is none.
int columnOf(const dao::RecordsetPtr &rst, const QString &name)
{
    // Needs a non-null row set, unlike the helpers above; the callers here ask only after
    // MoveFirst has succeeded. Names are compared without regard to case.
    for (int i = 0; i < rst->fieldCount(); ++i) {
        if (rst->fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool hasRow(const dao::RecordsetPtr &rst)
{
    // A position of -1 means no current row, either because the set is empty or because the cursor
    // has run past an end. The loops below stop on the same test.
    return rst && rst->AbsolutePosition() >= 0;
}

qint32 rowCount(const dao::RecordsetPtr &rst)
{
    // Capped at the largest qint32 so that the narrowing cannot wrap to a negative count.
    return rst ? qint32(qMin<long long>(rst->RecordCount(), 2147483647LL)) : 0;
}

bool discussionShown()
{
    // Both must agree: the package has to allow discussion and the user must not have switched it
    // off.
    return gclsPaper().allowDiscussion && gclsOptions().show_parlwise != 0;
}

// The poster name of the page's discussion box.
QString posterName()
{
    // The name set in the options wins; the account's user name is the fallback when that is
    // empty.
    const QString name = gclsOptions().username;
    return name.isEmpty() ? gclsUser().username : name;
}

// A note title marked to be shown without one.
bool hidesTitle(const QString &fact)
{
    // The mark may stand anywhere in the title and in any case, since the text is upper-cased
    // before the search.
    return fact.toUpper().contains(QLatin1String("<!NOTITLE>"));
}

} // namespace

StudyNotesPages::StudyNotesPages() = default;
StudyNotesPages::~StudyNotesPages() = default;

// Fills noteRows with every note of the package of a type below 4. A note linked to two objectives
// gives two rows, each with its own chapter and objective, so stepping through the set meets it
// twice. The previous set is replaced whatever the query returns, so noteRows may be empty
// afterwards.
void StudyNotesPages::loadStudyNotes()
{
    dao::RecordsetPtr rst;
    gclsContentDB().getData(kNoteColumns + kNoteJoins + QStringLiteral(" AND cint(fact.fact_type) < 4") + kNoteOrder,
                            rst, {gclsPaper().Drillpack_Code});
    noteRows = rst;
}

// Moves the cursor of either row set and sets the navigation commands to match. A step that would
// leave the set matches no branch and counts as success on the same row: with 5 rows and position
// 4, "n" tests 5 < 5 and stays. Any other text, such as "0", likewise keeps the row. False means
// there is no row to show.
bool StudyNotesPages::navnow(const QString &nav, const dao::RecordsetPtr &rs)
{
    if (!rs)
        return false;
    const long long count = rs->RecordCount();
    const long long pos = rs->AbsolutePosition();
    bool ok = true;
    if (nav == QLatin1String("f"))
        ok = rs->MoveFirst();
    else if (nav == QLatin1String("p") && pos > 0)
        ok = rs->MovePrevious();
    else if (nav == QLatin1String("n") && pos + 1 < count)
        ok = rs->MoveNext();
    else if (nav == QLatin1String("l") && pos + 1 < count)
        ok = rs->MoveLast();
    if (!ok)
        return false;
    // Without a current row the first one is taken, so a fresh set can be shown with "0"; an empty
    // set ends here.
    if (rs->AbsolutePosition() == -1 && !rs->MoveFirst())
        return false;
    clsMenu &menu = gclsMenu();
    // The general state is set first and the limits of the first and last row are applied on top
    // of it. Both apply when the set has a single row, so these are two separate tests.
    menu.setNavigationMenu(2);
    if (rs->AbsolutePosition() == 0)
        menu.setNavigationMenu(-1);
    if (rs->AbsolutePosition() + 1 == rs->RecordCount())
        menu.setNavigationMenu(1);
    return true;
}

// ---- views 1 and 6 ---------------------------------------------------------------

QString StudyNotesPages::titleSuffix() const
{
    // Only keys whose first character is an ASCII digit above 2 give a suffix: "9Search" becomes
    // ": Search", while "0Study Notes" gives nothing. The check below 128 is needed because
    // isDigit also accepts the digits of other scripts.
    if (selectedCategory.isEmpty())
        return QString();
    const QChar first = selectedCategory.at(0);
    if (first.isDigit() && first.unicode() < 128 && first > u'2')
        return QStringLiteral(": ") + selectedCategory.mid(1);
    return QString();
}

QString StudyNotesPages::tagLine(const QString &tags)
{
    // Text of one or two characters is passed on without the colon, so a nearly empty tag value
    // does not look like a list. Tags are user text and are escaped here, which means callers must
    // not escape them again.
    const QString line = tags.size() > 2 ? QStringLiteral(": ") + tags : tags;
    return escapeUserText(line);
}

// Builds the page for view 1 (single note) or 6 (flash card) from the row noteRows stands on after
// the step. The result of navnow is not needed, because hasRow decides afterwards whether there is
// a note; without one the page still comes out, with item 0 and empty fields.
StudyPage StudyNotesPages::notePage(const QString &nav, qint16 view)
{
    StudyPage page;
    navnow(nav, noteRows);
    const bool row = hasRow(noteRows);
    const qint32 factId = row ? field32(noteRows, QStringLiteral("fact_id")) : 0;
    const QString fact = fieldText(noteRows, QStringLiteral("fact"));

    QString title;
    QString body;
    // A type that cannot be read counts as -1, so such a note is still shown.
    if (row && int32Of(noteRows->Fields(QStringLiteral("fact_type"))).value_or(-1) != 5) {
        title = hidesTitle(fact) ? QString() : fact;
        body = noteBodyText(fieldText(noteRows, QStringLiteral("explanation")), true);
    }

    clsTemplate tpl;
    tpl.ReadTemplateFromFile(view == 6 ? QStringLiteral("flashCard.html") : QStringLiteral("studyNotes.html"));
    tpl.setFont();
    const QString item = QString::number(factId);
    clsVoting &voting = gclsVoting();
    if (view == 6) {
        // getFlashCard returns the saved answer and puts the grade into its last argument. The
        // grade becomes part of the variable name: grade 3 sets gradeselected3 to "Selected",
        // which preselects that choice. Without a row, grade 0 is the one selected.
        qint16 grade = 0;
        const QString answer = row ? voting.getFlashCard(item, QStringLiteral("snt"), grade) : QString();
        tpl.SetVariable(QStringLiteral("flashanswer"), escapeUserText(answer));
        tpl.SetVariable(QStringLiteral("gradeselected") + QString::number(grade), QStringLiteral("Selected"));
    } else {
        tpl.SetVariable(QStringLiteral("sharelist"), gclsOptions().getSocialList(item));
    }
    tpl.SetVariable(QStringLiteral("notestype"), QStringLiteral("1"));
    const QString suffix = escapeUserText(titleSuffix());
    if (view == 6) {
        tpl.SetVariable(QStringLiteral("studyNotesTitle"), QStringLiteral("Flash Card") + suffix);
        tpl.SetVariable(QStringLiteral("btntype"), QStringLiteral("0"));
    } else {
        tpl.SetVariable(QStringLiteral("btntype"), QStringLiteral("7"));
        tpl.SetVariable(QStringLiteral("studyNotesTitle"), QStringLiteral("Study Notes") + suffix);
    }
    tpl.SetVariable(QStringLiteral("chapterID"), QString::number(field32(noteRows, QStringLiteral("chap_id"))));
    tpl.SetVariable(QStringLiteral("chapterName"), escapeUserText(fieldText(noteRows, QStringLiteral("chapname"))));
    tpl.SetVariable(QStringLiteral("objID"), QString::number(field32(noteRows, QStringLiteral("obj_id"))));
    tpl.SetVariable(QStringLiteral("objectiveName"), escapeUserText(fieldText(noteRows, QStringLiteral("objname"))));
    // The title is package content that may carry markup, so it is sanitized rather than escaped,
    // unlike the chapter and objective names above.
    tpl.SetVariable(QStringLiteral("factTitle"), sanitizeContentHTML(title));
    tpl.SetVariable(QStringLiteral("factDetail"), body);
    // Kept in the page result as well, so that the window can tell whether the discussion block
    // was written.
    page.discussion = row && discussionShown();
    if (page.discussion) {
        tpl.SetVariable(QStringLiteral("namevisible"), QStringLiteral("none"));
        tpl.SetVariable(QStringLiteral("username"), escapeUserText(posterName()));
        tpl.AddBlock(QStringLiteral("ParlwiseBlock"));
    }
    QString rating;
    if (row) {
        voting.setMycommnetHTML(tpl, item, QStringLiteral("snt"));
        rating = voting.setRatingHTML(tpl, item, QStringLiteral("snt"), QString());
    }
    page.html = tpl.GenerateOutputToString();

    page.ratingsShown = row && gclsOptions().show_rating != 0;
    // Text that is not a number turns into 0, which also covers the empty rating of a page without
    // a row.
    page.rating = qint16(rating.toInt());
    page.itemId = factId;
    if (row) {
        // Tags and bookmark are read only for a real note; otherwise the page keeps its defaults
        // and is not marked as annotated.
        page.annotated = true;
        page.tagLine = tagLine(voting.getTags(item, QStringLiteral("snt")));
        page.bookmarked = voting.getBookmark(item, QStringLiteral("snt")) != 0;
    }
    const qint32 count = rowCount(noteRows);
    // The position counts from 0 and the panel from 1: position 2 of 12 rows shows "3/12", and an
    // empty set shows "0/0".
    const qint32 position = noteRows ? qint32(noteRows->AbsolutePosition()) : -1;
    page.status1 = QString::number(count > 0 ? position + 1 : 0) + u'/' + QString::number(count);
    page.status4 = QStringLiteral("Note ID: ") + item;
    // Flash cards do not reload the related questions, so the ids and the count of the last load
    // stay in place while that view is used.
    if (view == 1 && row)
        loadRelatedQuestions(item, 0);
    page.documentTitle = gclsPaper().Drillpack_Code + QStringLiteral(" - Study Notes ID: ") + item;
    page.notFound = count == 0;
    return page;
}

// ---- view 4 ----------------------------------------------------------------------

QString StudyNotesPages::articleKind(qint32 factType)
{
    // Types 9 and 27 share one name, and any type not listed, 0 included, is called "Articles".
    // articlePage relies on this for its heading when nothing is found.
    switch (factType) {
    case 7: return QStringLiteral("How Tos...");
    case 10: return QStringLiteral("Glossary");
    case 11: return QStringLiteral("Hands On");
    case 12: return QStringLiteral("Online References");
    case 45: return QStringLiteral("Videos");
    case 46: return QStringLiteral("Key Terms");
    case 47: return QStringLiteral("Additional Learning");
    case 9:
    case 27: return QStringLiteral("Study Tips");
    default: return QStringLiteral("Articles");
    }
}

// Steps through articleRows and copies the id of the new row to curfid, because articlePage finds
// its article by curfid and not by the cursor. When no step is possible curfid is untouched and
// the same article is built again.
StudyPage StudyNotesPages::articleStep(const QString &nav)
{
    if (navnow(nav, articleRows) && hasRow(articleRows))
        curfid = field32(articleRows, QStringLiteral("id"));
    return articlePage();
}

// Shows the article whose id is curfid, which must be set beforehand by articleStep,
// callActionNotes or the window. An id that is not in articleRows gives a page with the general
// heading, empty text, no annotations and itemId 0.
StudyPage StudyNotesPages::articlePage()
{
    StudyPage page;
    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("articles.html"));
    tpl.setFont();

    bool found = false;
    const int count = getRecordCount(articleRows);
    if (count > 0) {
        // The search leaves the cursor on the article it finds, so that the next articleStep moves
        // on from there. It is limited by the row count as well as by hasRow.
        articleRows->MoveFirst();
        for (int step = 0; step < count && hasRow(articleRows); ++step) {
            if (field32(articleRows, QStringLiteral("id")) == curfid) {
                found = true;
                break;
            }
            articleRows->MoveNext();
        }
    }
    QString title;
    QString body;
    // Without the article the page says what kind of page it is.
    QString kind = articleKind(0);
    if (found) {
        kind = articleKind(field32(articleRows, QStringLiteral("fact_type")));
        title = fieldText(articleRows, QStringLiteral("fact"));
        body = noteBodyText(fieldText(articleRows, QStringLiteral("explanation")), false);
    }
    // The requested id is used even when nothing was found, so the status panel still names what
    // was asked for.
    const QString item = QString::number(curfid);
    clsVoting &voting = gclsVoting();
    tpl.SetVariable(QStringLiteral("btntype"), QStringLiteral("7"));
    if (found)
        voting.setMycommnetHTML(tpl, item, QStringLiteral("snt"));
    tpl.SetVariable(QStringLiteral("studyNotesTitle"), kind);
    tpl.SetVariable(QStringLiteral("fid"), item);
    tpl.SetVariable(QStringLiteral("display"), QString());
    tpl.SetVariable(QStringLiteral("factTitle"), sanitizeContentHTML(title));
    tpl.SetVariable(QStringLiteral("factDetail"), body);
    tpl.AddBlock(QStringLiteral("ArticleBlock"));
    QString rating;
    if (found)
        rating = voting.setRatingHTML(tpl, item, QStringLiteral("snt"), QString());
    page.discussion = found && discussionShown();
    if (page.discussion) {
        tpl.SetVariable(QStringLiteral("namevisible"), QStringLiteral("none"));
        tpl.SetVariable(QStringLiteral("username"), escapeUserText(posterName()));
        tpl.AddBlock(QStringLiteral("ParlwiseBlock"));
    }
    page.html = tpl.GenerateOutputToString();
    // Done on the finished output, so the mark is replaced in the template and in the article text
    // alike.
    page.html.replace(QLatin1String("%year%"), QString::number(QDate::currentDate().year()));

    page.ratingsShown = found && gclsOptions().show_rating != 0;
    page.rating = qint16(rating.toInt());
    page.itemId = found ? curfid : 0;
    page.status1 = QString();
    page.status4 = QStringLiteral("Note ID: ") + item;
    if (found) {
        page.annotated = true;
        page.tagLine = tagLine(voting.getTags(item, QStringLiteral("snt")));
        page.bookmarked = voting.getBookmark(item, QStringLiteral("snt")) != 0;
        loadRelatedQuestions(item, 0);
    }
    return page;
}

// ---- view 7 ----------------------------------------------------------------------

QString StudyNotesPages::rowCode(qint32 row)
{
    // Row codes count from 1 within the current noteRows, so they hold only until that set is
    // replaced: "r3" is its third row.
    return u'r' + QString::number(row);
}

QString StudyNotesPages::articleCode(qint32 id)
{
    // Article codes carry the database id, so they do not depend on the order or content of the
    // list.
    return u'a' + QString::number(id);
}

// Turns the code of a list entry into the view to open: 1 with noteRows placed on the note, 4 with
// curfid set to the article, or 0 when the code names nothing that can be shown. The prefix may be
// in either case and blanks around the code are ignored.
qint16 StudyNotesPages::callActionNotes(const QString &code)
{
    const QString c = code.trimmed();
    std::optional<qint32> row;
    std::optional<qint32> article;
    if (c.startsWith(u'r', Qt::CaseInsensitive)) {
        row = studyids::parse(c.mid(1));
    } else if (c.startsWith(u'a', Qt::CaseInsensitive)) {
        article = studyids::parse(c.mid(1));
    } else if (const auto n = studyids::parse(c)) {
        // A number without a prefix is split by size: "37" is row 37 and "1000" is article 1000.
        // The prefixes have no such limit, so row 1000 and beyond can be reached only as "r1000".
        if (*n < 1000)
            row = n;
        else
            article = n;
    }
    if (row) {
        // Move is relative, so the cursor goes to the first row before the offset is applied: row
        // 3 is MoveFirst and then Move(2). Row 1 needs no second move.
        if (*row < 1 || !noteRows || !noteRows->MoveFirst())
            return 0;
        if (*row > 1 && !noteRows->Move(*row - 1))
            return 0;
        // Guards against an offset that was accepted but left the cursor beyond the last row.
        if (!hasRow(noteRows))
            return 0;
        return 1;
    }
    if (article) {
        // The id is not looked up here; articlePage copes with one that is not in the row set.
        curfid = *article;
        return 4;
    }
    return 0;
}

namespace {

// The body of an item heading without its markup. Only its start can show:
// a prefix that ends on a plain character outside every tag strips to the
// start of the whole text stripped, so the rest is not stripped when that
// start is already longer than any heading can use.
QString headingBody(const QString &body)
{
    // 260 characters, twice the heading limit. Escaping only lengthens the text, so a start of
    // this size always reaches past the cut and the missing rest cannot change the heading.
    constexpr qsizetype kEnough = 2 * kHeadingLength;
    // Tries prefixes of 520, 1040, 2080 and so on, as long as they are shorter than the body. Text
    // made up mostly of tags strips to very little, hence the doubling.
    for (qsizetype k = 4 * kHeadingLength; k < body.size(); k *= 2) {
        // Moves the end back until the prefix stops on a plain character outside a tag. If a tag
        // opens at 515 and closes at 560, a prefix of 520 is cut to 515 and the character before
        // the tag is tested next.
        qsizetype end = k;
        while (end > 0) {
            const QChar c = body.at(end - 1);
            if (c == u' ' || c == u'<' || c == u'>' || c == u'\n' || c == u'\r') {
                --end;
                continue;
            }
            // Inside a tag, or just after one (the character after a tag
            // decides its blank): before it, then.
            const qsizetype open = body.lastIndexOf(u'<', end - 1);
            // A "<" that is never closed makes indexOf return -1, so it counts as plain text and
            // does not pull the end back.
            if (open >= 0 && body.indexOf(u'>', open) >= end - 1) {
                end = open;
                continue;
            }
            break;
        }
        // Nothing but tags and blanks so far, so the next, longer prefix is tried.
        if (end <= 0)
            continue;
        QString start = stripHtmlTags(body.left(end));
        if (start.size() >= kEnough)
            return start;
    }
    // Reached when the body is short or when no prefix gave enough text; the whole body is then
    // stripped.
    return stripHtmlTags(body);
}

} // namespace

// Makes the one-line heading of a list entry: the title in bold followed by the start of the body,
// at most 130 characters plus a closing tag. The result is markup that goes into the template as
// it is, so a "<" left after stripping is turned into an entity in both parts.
QString StudyNotesPages::itemHeading(const QString &fact, const QString &explanation)
{
    QString title = stripHtmlTags(fact);
    qsizetype lead = 0;
    while (lead < title.size() && title.at(lead) == u' ')
        ++lead;
    title = title.mid(lead);
    title.replace(u'<', QStringLiteral("&lt;"));
    // Only the first 4616 characters of the explanation are looked at, which keeps the cost per
    // row bounded when a long list is built.
    QString body = headingBody(explanation.left(4 * kHeadingLength + 4096));
    body.replace(u'<', QStringLiteral("&lt;"));
    const QString full = QStringLiteral("<b>") + title + QStringLiteral(" </b> ") + body;
    // The bold tags and the blanks around them take 9 characters, so title and body fit uncut up
    // to 121 characters together.
    if (full.size() <= kHeadingLength)
        return full;

    // Cut by whole pieces: a tag or an entity is kept whole or left out, and
    // a bold part that was cut is closed.
    static const QRegularExpression entity(QStringLiteral("^&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[A-Za-z][A-Za-z0-9]{1,31});"));
    // The heading is the start of the text up to the cut.
    bool boldOpen = false;
    // Walks the text in pieces: a whole tag, a whole entity or a single character. The slice of 40
    // characters is enough for the longest entity the pattern accepts, which is 34 with its "&"
    // and ";".
    qsizetype i = 0;
    while (i < full.size()) {
        qsizetype length = 1;
        if (full.at(i) == u'<') {
            const qsizetype close = full.indexOf(u'>', i);
            length = close < 0 ? 1 : close - i + 1;
        } else if (full.at(i) == u'&') {
            const QRegularExpressionMatch m = entity.match(full.mid(i, 40));
            if (m.hasMatch())
                length = m.capturedLength();
        }
        // A piece that would cross the limit is dropped whole: "&lt;" at 128 would end at 132, so
        // the heading stops at 128 and no broken entity is left.
        if (i + length > kHeadingLength)
            break;
        const QStringView piece = QStringView(full).mid(i, length);
        if (piece == QLatin1String("<b>"))
            boldOpen = true;
        else if (piece == QLatin1String("</b>"))
            boldOpen = false;
        i += length;
    }
    QString out = full.left(i);
    // This tag comes on top of the limit, so a heading cut inside its title can be up to 134
    // characters long.
    if (boldOpen)
        out += QStringLiteral("</b>");
    return out;
}

// Builds the notes list in view 7 and resets the shared state with it: noteRows and articleRows
// become the rows of the selected category, and the related questions those of everything listed.
// Later steps in the single-note, flash-card and article views therefore stay within this category
// until the rows are loaded again.
StudyPage StudyNotesPages::listPage()
{
    StudyPage page;
    if (selectedCategory.isEmpty())
        selectedCategory = kStudyNotes;
    const QString code = gclsPaper().Drillpack_Code;
    clsDB &db = gclsContentDB();

    // The leading 0 is the placeholder that the counting loops skip. A note contributes one id per
    // objective it hangs under, so duplicates are expected here and are what noteLinks counts
    // later.
    QList<qint32> listed{0};
    dao::RecordsetPtr ids;
    // An empty noshow mark lets the note into this list, whereas the objectives page hides such a
    // note.
    if (db.getData(QStringLiteral("SELECT fact.id AS id") + kNoteJoins
                       + QStringLiteral(" AND (fact.noshow = False OR fact.noshow IS NULL)"
                                        " AND cint(fact.fact_type) IN (0,1,2,3,7,8,9,27)"),
                   ids, {code})
            > 0
        && ids) {
        listed.reserve(qsizetype(ids->RecordCount()) + 1);
        for (ids->MoveFirst(); ids->AbsolutePosition() >= 0; ids->MoveNext())
            listed.append(field32(ids, QStringLiteral("id")));
    }

    // Created on first use and kept for later calls; addData must run before CA is read, because
    // it sorts the current ids and the search text into the categories.
    if (!noteCategories)
        noteCategories = std::make_unique<clsContentCategory>();
    noteCategories->addData(listed, QStringLiteral("snt"), searchText);
    const CategoryDictionary &categories = noteCategories->CA;
    QStringList keys = categories.keys();
    // The keys are sorted with their leading digit, which puts "0Study Notes" ahead of "9Search".
    std::sort(keys.begin(), keys.end());
    // The category chosen earlier may be gone, for example after the package or the search text
    // has changed; the list then falls back to the study notes.
    if (!categories.contains(selectedCategory))
        selectedCategory = kStudyNotes;
    const QList<qint32> selected = categories.value(selectedCategory);
    // The category's ids go to the queries as one bound value.
    const QVariantList idList = clsContentCategory::boundIds(selected.isEmpty() ? QList<qint32>{0} : selected);

    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("studyNotesList.html"));
    tpl.setFont();
    tpl.SetVariable(QStringLiteral("studyNotesTitle"), QStringLiteral("Study Notes List"));
    // Counts how often each study note occurs: {0, 5, 5, 9} gives 2 for 5 and 1 for 9. shownSize
    // uses this so that the number beside a category matches the rows listed, one per objective.
    QHash<qint32, qint32> noteLinks;
    const QList<qint32> studyNotes = categories.value(kStudyNotes);
    for (qsizetype i = 1; i < studyNotes.size(); ++i)
        ++noteLinks[studyNotes.at(i)];
    for (const QString &key : std::as_const(keys)) {
        const qint32 size = shownSize(categories.value(key), noteLinks);
        QString label = escapeUserText(key.mid(1)) + QStringLiteral(" (") + QString::number(size) + u')';
        const bool isSelected = key == selectedCategory;
        if (isSelected)
            label = QStringLiteral("<b>") + label + QStringLiteral("</b>");
        tpl.SetVariable(QStringLiteral("category"), label);
        // The whole key goes out as the code, digit included, since selectedCategory is compared
        // with whole keys. Only the visible label drops the digit.
        tpl.SetVariable(QStringLiteral("categorycode"), escapeUserText(key));
        tpl.SetVariable(QStringLiteral("categorycurrent"),
                        isSelected ? QStringLiteral(" aria-current=\"true\"") : QString());
        // Keys starting with 0 to 3 share one block, the search results have their own, and the
        // rest use the general one. An empty key yields a null character, which is not a digit,
        // and so falls to the last case.
        const QChar digit = key.isEmpty() ? QChar() : key.at(0);
        if (digit.isDigit() && digit.unicode() < u'4')
            tpl.AddBlock(QStringLiteral("notesCategoryType"));
        else if (key == kSearch)
            tpl.AddBlock(QStringLiteral("notesCategorySearch"));
        else
            tpl.AddBlock(QStringLiteral("notesCategory"));
    }
    tpl.SetVariable(QStringLiteral("selectedcategory"), escapeUserText(selectedCategory.mid(1)));

    // The related questions of every item listed.
    QString running = QStringLiteral("0");
    dao::RecordsetPtr notes;
    // The bound values must follow the order of the marks in the statement: the package code
    // first, then the ids.
    db.getData(kNoteColumns + kNoteJoins + QStringLiteral(" AND cint(fact.fact_type) < 4 AND fact.id")
                   + clsContentCategory::inBoundIds() + kNoteOrder,
               notes, QVariantList{code} + idList);
    noteRows = notes;
    qint32 rows = 0;
    if (noteRows && noteRows->MoveFirst()) {
        running.reserve(qsizetype(noteRows->RecordCount()) * 8 + 8);
        const int id = columnOf(noteRows, QStringLiteral("fact_id"));
        const int title = columnOf(noteRows, QStringLiteral("fact"));
        const int body = columnOf(noteRows, QStringLiteral("explanation"));
        // Cleared for the notes because the template keeps a variable until it is set again; the
        // article loop below fills it for each row.
        tpl.SetVariable(QStringLiteral("kind"), QString());
        for (; noteRows->AbsolutePosition() >= 0; noteRows->MoveNext()) {
            // Raised before use, so the first row gets code "r1", as callActionNotes expects. The
            // total also decides the flash-card line at the end.
            ++rows;
            running += u',';
            running += QString::number(int32Of(noteRows->Fields(id)).value_or(0));
            tpl.SetVariable(QStringLiteral("title"),
                            itemHeading(valueText(noteRows->Fields(title)), valueText(noteRows->Fields(body))));
            tpl.SetVariable(QStringLiteral("fid"), rowCode(rows));
            tpl.AddBlock(QStringLiteral("notesTitle"));
        }
        // The loop leaves the cursor past the last row; going back to the first gives the note
        // views a current row.
        noteRows->MoveFirst();
    }

    // Read from the fact table without the joins, so an article under several objectives is listed
    // once. Types below 4 come from the note query above, and type 4 appears in neither.
    dao::RecordsetPtr articles;
    db.getData(QStringLiteral("SELECT * FROM fact WHERE cint(fact_type) > 4 AND id") + clsContentCategory::inBoundIds()
                   + QStringLiteral(" ORDER BY id"),
               articles, idList);
    articleRows = articles;
    if (articleRows && articleRows->MoveFirst()) {
        const int idColumn = columnOf(articleRows, QStringLiteral("id"));
        const int title = columnOf(articleRows, QStringLiteral("fact"));
        const int body = columnOf(articleRows, QStringLiteral("explanation"));
        const int type = columnOf(articleRows, QStringLiteral("fact_type"));
        for (; articleRows->AbsolutePosition() >= 0; articleRows->MoveNext()) {
            const qint32 id = int32Of(articleRows->Fields(idColumn)).value_or(0);
            running += u',' + QString::number(id);
            tpl.SetVariable(QStringLiteral("title"),
                            itemHeading(valueText(articleRows->Fields(title)), valueText(articleRows->Fields(body))));
            // Articles are coded by id and not by row, because view 4 finds its article through
            // curfid.
            tpl.SetVariable(QStringLiteral("fid"), articleCode(id));
            tpl.SetVariable(QStringLiteral("kind"),
                            QStringLiteral("<span class=\"kind\">")
                                + articleKind(int32Of(articleRows->Fields(type)).value_or(0))
                                + QStringLiteral("</span>"));
            tpl.AddBlock(QStringLiteral("notesTitle"));
        }
        articleRows->MoveFirst();
    }

    // Takes the ids of notes and articles together as one comma-separated list such as "0,5,5,9";
    // the leading 0 keeps it from being empty when nothing is listed.
    const qint16 questions = loadRelatedQuestions(running, 0);
    if (questions > 0) {
        tpl.SetVariable(QStringLiteral("totalQforNotes"), QString::number(questions));
        tpl.SetVariable(QStringLiteral("isare"), questions == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        tpl.AddBlock(QStringLiteral("showQuestions"));
    }
    tpl.SetVariable(QStringLiteral("search"), escapeUserText(searchText));
    // Only note rows count towards the flash cards, as that view steps through noteRows and never
    // through the articles. The variable isare is reused here with its own number, so the question
    // block has to be added before this point.
    if (rows >= 1) {
        tpl.SetVariable(QStringLiteral("isare"), rows == 1 ? QStringLiteral("is") : QStringLiteral("are"));
        tpl.SetVariable(QStringLiteral("totalFlashCard"), QString::number(rows));
        tpl.AddBlock(QStringLiteral("showFlashCard"));
    }
    page.html = tpl.GenerateOutputToString();
    // No single item is shown: the panels of the note shown before are cleared.
    page.status1 = QStringLiteral("Notes List");
    page.status4 = QStringLiteral("");
    return page;
}

// ---- views 2 and 3 ----------------------------------------------------------------

StudyPage StudyNotesPages::objectivesPage(bool shownotes)
{
    // Builds view 2 (objectives) or view 3 (objectives with notes) with its own queries, one per
    // chapter and one more per objective when notes are shown. It leaves noteRows and articleRows
    // alone, so the current note is still there when the user returns to view 1.
    StudyPage page;
    clsDB &db = gclsContentDB();
    const clsPaper &paper = gclsPaper();
    clsVoting &voting = gclsVoting();

    dao::RecordsetPtr chapters;
    db.getData(clsPaper::chapterQuery(QStringLiteral("Paper_id = ?")), chapters, {paper.paperID});

    clsTemplate tpl;
    tpl.ReadTemplateFromFile(QStringLiteral("studyNotesComplete.html"));
    tpl.setFont();
    tpl.SetVariable(QStringLiteral("studyNotesTitle"),
                    shownotes ? QStringLiteral("Objectives with Notes") : QStringLiteral("Exam Objectives"));
    tpl.SetVariable(QStringLiteral("notestype"), shownotes ? QStringLiteral("3") : QStringLiteral("2"));
    tpl.SetVariable(QStringLiteral("btntype"), shownotes ? QStringLiteral("2") : QStringLiteral("3"));
    // The block appears from 11 study notes upwards; a package with exactly 10 does not get it.
    if (paper.totalStudyNotes > 10)
        tpl.AddBlock(QStringLiteral("haveSt"));

    if (chapters && chapters->MoveFirst()) {
        for (; chapters->AbsolutePosition() >= 0; chapters->MoveNext()) {
            const qint32 chapterId = field32(chapters, QStringLiteral("id"));
            tpl.SetVariable(QStringLiteral("chapterID"), QString::number(chapterId));
            tpl.SetVariable(QStringLiteral("chapterName"), escapeUserText(fieldText(chapters, QStringLiteral("Name"))));
            dao::RecordsetPtr objectives;
            db.getData(QStringLiteral("SELECT id, Name FROM Objectives WHERE Chap_id = ? ORDER BY seqno"), objectives,
                       {chapterId});
            if (objectives && objectives->MoveFirst()) {
                for (; objectives->AbsolutePosition() >= 0; objectives->MoveNext()) {
                    const qint32 objectiveId = field32(objectives, QStringLiteral("id"));
                    tpl.SetVariable(QStringLiteral("objectiveID"), QString::number(objectiveId));
                    tpl.SetVariable(QStringLiteral("objectiveName"),
                                    escapeUserText(fieldText(objectives, QStringLiteral("Name"))));
                    // The blocks are nested, so they are added from the inside out: the notes,
                    // then their objective, then the chapter around them. Added earlier, an outer
                    // block would close without its content.
                    if (shownotes) {
                        dao::RecordsetPtr notes;
                        db.getData(QStringLiteral("SELECT fact.id AS id, fact.fact AS fact, fact.explanation AS "
                                                  "explanation, fact.noshow AS noshow FROM objective_fact INNER JOIN "
                                                  "fact ON fact.id = objective_fact.fact_id WHERE "
                                                  "objective_fact.object_id = ? AND cint(fact.fact_type) < 4 ORDER BY "
                                                  "objective_fact.seqno"),
                                   notes, {objectiveId});
                        if (notes && notes->MoveFirst()) {
                            for (; notes->AbsolutePosition() >= 0; notes->MoveNext()) {
                                // Only a note marked as shown: an empty mark hides it here.
                                const auto hidden = platform::wholeNumber<qint64>(notes->Fields(QStringLiteral("noshow")));
                                // A value of 0 passes; an empty or unreadable mark and any other
                                // number skip the note.
                                if (!hidden || *hidden != 0)
                                    continue;
                                addListedNote(tpl, QString::number(field32(notes, QStringLiteral("id"))),
                                              fieldText(notes, QStringLiteral("fact")),
                                              fieldText(notes, QStringLiteral("explanation")));
                            }
                        }
                    }
                    tpl.AddBlock(QStringLiteral("ObjectivesBlock"));
                }
            }
            tpl.AddBlock(QStringLiteral("ChaptersBlock"));
        }
    }
    // These pages show no single note, so the rating belongs to the package: its code with the
    // type "obj", the same pair that feedbackItem returns for views 2 and 3.
    const QString rating = voting.setRatingHTML(tpl, paper.Drillpack_Code, QStringLiteral("obj"), QString());
    page.html = tpl.GenerateOutputToString();
    page.ratingsShown = gclsOptions().show_rating != 0;
    page.rating = qint16(rating.toInt());
    page.documentTitle = paper.Drillpack_Code
        + (shownotes ? QStringLiteral(" - Objectives with Notes") : QStringLiteral(" - Objectives"));
    page.status1 = shownotes ? QStringLiteral("Objectives with Notes") : QStringLiteral("Objectives");
    return page;
}

// ---- items -------------------------------------------------------------------------

qint32 StudyNotesPages::currentFactId() const
{
    // Gives 0 when noteRows has no current row, so 0 must be read as no note.
    return hasRow(noteRows) ? field32(noteRows, QStringLiteral("fact_id")) : 0;
}

qint32 StudyNotesPages::noteItem() const
{
    // In the article view the item is the requested id, even if articlePage did not find it; the
    // other views go by the cursor of noteRows.
    return moduleType == 4 ? curfid : currentFactId();
}

void StudyNotesPages::feedbackItem(QString &itemId, QString &itemType) const
{
    // Fills both arguments in every case. Views 2 and 3 stand for the whole package, the rest for
    // one item, whose id is "0" when there is no current note.
    if (moduleType == 2 || moduleType == 3) {
        itemId = gclsPaper().Drillpack_Code;
        itemType = QStringLiteral("obj");
        return;
    }
    itemId = QString::number(noteItem());
    itemType = QStringLiteral("snt");
}

// Replaces relatedQuestionIds and relatedCount for one id or a comma-separated list of ids, and
// sets the question commands to match. Both are overwritten on each call, so they describe the
// item or list loaded last.
qint16 StudyNotesPages::loadRelatedQuestions(const QString &fid, qint16 all)
{
    Q_UNUSED(all)
    const qint16 count = gclsPaper().getQuestionForFact(fid, true, relatedQuestionIds);
    relatedCount = count;
    clsMenu &menu = gclsMenu();
    menu.relatedQuestionsMenu(count);
    // A practice needs the test window; without it the command stays off.
    if (!studyhooks::showTestWindow()) {
        // Has to come after relatedQuestionsMenu, which sets the commands from the count and could
        // otherwise switch them on again.
        menu.menuenable(QStringLiteral("m_questions"), false);
        menu.buttonenable(QStringLiteral("questions"), false);
    }
    return count;
}

bool StudyNotesPages::createPractice(const QList<qint32> &ids, bool popQuiz)
{
    // The first entry is not counted as a question, so a list holding only that entry creates no
    // test.
    if (ids.size() - 1 < 1)
        return false;
    // The value passed for a setting that is on; 0 is off. A pop quiz turns on two such settings
    // and also passes its own limits, which are 0 for an ordinary practice.
    const qint16 on = -1;
    const qint32 session =
        gclsSession().createtestnew(-1, gclsPaper().paperID, 60, 730, ids, 0, nullptr, popQuiz ? on : qint16(0), 0,
                                    popQuiz ? qint16(30) : qint16(0), popQuiz ? qint16(5) : qint16(0),
                                    popQuiz ? on : qint16(0));
    gclsOptions().learnnow = 1;
    // A session number of 0 means that no test was created.
    return session != 0;
}
