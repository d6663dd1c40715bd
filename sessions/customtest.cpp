/*
 * Builds the tables a custom test is chosen from, collects the chosen questions and creates the
 * test session. Each source list is filled from the content or user database as ListRow objects,
 * and rowQuestionIds turns one of those rows back into question ids. QuestionPool gathers such ids
 * without duplicates, and its idList closes with an extra 0 that generateCustomTest counts on. The
 * settings arrive as typed text, are read by leadingNumber, checked by checkCustomTest, and only
 * then used to draw questions and create the session.
 */
#include "sessions/customtest.h"

#include "content/clspaper.h"
#include "content/sessionscore.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/random.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"
#include "sessions/clssession.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// Wide enough for any 32-bit number with its sign, and for a percentage.
constexpr qsizetype kSortWidth = 12;

// The questions a test may hold: not quiz-only, not a kind kept out of tests,
// not an item of the final test.
const QString kTestQuestion = QStringLiteral("(question.Difficulty_level not in (10,12,13,14,15)) and testno >=0");

// A null, unreadable or out-of-range field ends up as 0 here. The pool skips ids of 0 or less, so
// such a row can't put a question into a test.
qint32 wholeOr0(const QVariant &value) { return platform::wholeNumber<qint32>(value).value_or(0); }


// The format without its time-zone letters (outside quoted text).
QString withoutTimeZone(const QString &format)
{
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // Quote marks are copied as well as tracked. A doubled quote flips the flag twice and so
        // leaves the state as it was.
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    // Dropping a zone letter at the end leaves the space before it: "HH:mm:ss t" becomes "HH:mm:ss
    // " and is trimmed here.
    return out.trimmed();
}

// Runs a package query for the ids of its column "ID".
qint32 packageIds(const QString &sql, qint32 id, QList<qint32> &ids)
{
    return gclsSession().getQuestionsIdArray(ids, sql, 0, QStringLiteral("ID"), {id});
}

} // namespace

// ---- columns and rows ------------------------------------------------------------

QList<ListColumn> listColumns(CustomTestList list)
{
    // The order of columns must match the order in which the fill functions and poolRow add cells,
    // since a cell belongs to a column only by its position. A column added here needs a cell
    // added there.
    const ListColumn number{QStringLiteral("#"), false, 400};
    const ListColumn available{QStringLiteral("Available"), true, 850};
    const ListColumn total{QStringLiteral("Total"), true, 850};
    switch (list) {
    case CustomTestList::Chapter: return {number, {QStringLiteral("Chapters"), false, 5000}, available, total};
    case CustomTestList::History:
        return {number,
                {QStringLiteral("Date"), false, 1100},
                {QStringLiteral("Questions"), true, 1000},
                {QStringLiteral("Marks"), true, 900},
                {QStringLiteral("Total Marks"), true, 1200},
                {QStringLiteral("Percentage"), true, 1200},
                {QStringLiteral("Test Type"), false, 1300}};
    case CustomTestList::Notes:
        return {number,
                {QStringLiteral("Study Notes"), false, 2800},
                {QStringLiteral("Chapter"), false, 2000},
                available,
                total};
    case CustomTestList::CaseStudy: return {number, {QStringLiteral("Case Study"), false, 5000}, available, total};
    case CustomTestList::Tagged: return {number, {QStringLiteral("Tag"), false, 5000}, available};
    case CustomTestList::Pool: return {number, {QStringLiteral("ID"), true, 850}};
    }
    // Reached only for a value outside the enumeration; the result is then a list without columns.
    return {};
}

// Pads with spaces on the left so that comparing characters gives numeric order: "7" gets 11
// spaces and "10" gets 10, so 7 sorts before 10, which plain text would reverse. Text of 12 or
// more characters is returned as it is.
QString sortableNumber(const QString &text)
{
    return text.size() >= kSortWidth ? text : QString(kSortWidth - text.size(), u' ') + text;
}

// Accepts a real date-time, a bare date, which becomes the start of that day, or text in one of
// two layouts. Null or unreadable input gives an invalid QDateTime, which callers must test for.
QDateTime dateTimeOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QDateTime();
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = valueText(value).trimmed();
    QDateTime when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid())
        when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return when;
}

QString generalDateText(const QDateTime &when)
{
    if (!when.isValid())
        return QString();
    const QLocale locale = QLocale::system();
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // The test for "yyyy" comes first because replacing "yy" inside it would double the year:
    // "dd/MM/yy" becomes "dd/MM/yyyy", but "dd/MM/yyyy" would become "dd/MM/yyyyyyyy".
    if (!dateFormat.contains(QLatin1String("yyyy")))
        dateFormat.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QString text = locale.toString(when.date(), dateFormat);
    // A time of midnight is not shown, as the general date format does.
    if (when.time() != QTime(0, 0))
        text += u' ' + locale.toString(when.time(), withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    return text;
}

// Every add function appends one entry to texts and one to sortTexts, so both lists stay the same
// length and share the column index.
void ListRow::addText(const QString &text)
{
    texts << text;
    sortTexts << text;
}

void ListRow::addNumber(qint64 value)
{
    const QString text = QString::number(value);
    addNumber(text, sortableNumber(text));
}

// For cells whose shown form doesn't sort correctly, such as a date or percentage in the user's
// locale; the caller supplies the sort key itself.
void ListRow::addNumber(const QString &shown, const QString &sortable)
{
    texts << shown;
    sortTexts << sortable;
}

// ---- the source lists ----------------------------------------------------------------

QList<ListRow> CustomTestSources::fillChapterList()
{
    QList<ListRow> rows;
    dao::RecordsetPtr rst;
    if (gclsContentDB().getData(clsPaper::chapterQuery(), rst) <= 0)
        return rows;
    qint64 n = 0;
    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        ++n;
        ListRow row;
        row.id = wholeOr0(rst->Fields(QStringLiteral("id")));
        // The letter in front makes the key text rather than a bare number. Rows of the pool use m
        // instead of k, so the same id gives different keys in the two places.
        row.key = u'k' + QString::number(row.id);
        row.addNumber(n);
        row.addText(stripHtmlTags(valueText(rst->Fields(QStringLiteral("Name")))).simplified());
        QList<qint32> ids;
        const qint32 count = gclsSession().questioninchpater(QString::number(row.id), ids);
        // Available and Total both show the count of questions found; the query result isn't split
        // any further.
        row.addNumber(count);
        row.addNumber(count);
        rows << row;
    }
    return rows;
}

// Lists the sessions of the current paper that have questions and a positive id. The score is
// worked out afresh for each row by getMarksObtaind from the stored marks and the question count.
QList<ListRow> CustomTestSources::fillTestHistoryList()
{
    QList<ListRow> rows;
    dao::RecordsetPtr rst;
    if (gclsUserDB().getData(
            QStringLiteral("SELECT session.test_type, Session.Id, Session.Date, Session.Marks, Session.Total_ques,"
                           " Session.Passing_score FROM  Session  where Session.Paper_id = ? and"
                           " ((Session.Total_ques)>0 and Session.id > 0) "),
            rst, {gclsPaper().paperID})
        <= 0)
        return rows;
    const QLocale locale = QLocale::system();
    qint64 n = 0;
    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        ++n;
        ListRow row;
        row.id = wholeOr0(rst->Fields(QStringLiteral("Id")));
        row.key = u'k' + QString::number(row.id);
        const qint32 questions = wholeOr0(rst->Fields(QStringLiteral("Total_ques")));
        const qint32 score =
            clsSession::getMarksObtaind(row.id, wholeOr0(rst->Fields(QStringLiteral("Marks"))), questions);
        const QDateTime when = dateTimeOf(rst->Fields(QStringLiteral("Date")));
        row.addNumber(n);
        // The ISO form as sort key puts the dates in time order whatever the locale shows, because
        // year, month and day stand from left to right. An invalid date gives two empty texts.
        row.addNumber(generalDateText(when), when.isValid() ? when.toString(Qt::ISODate) : QString());
        row.addNumber(questions);
        row.addNumber(score);
        row.addNumber(1000);
        // Scores are on a scale of 1000, so a tenth of the score is the percentage: 725 gives
        // 72.5, shown with two decimals and the locale's decimal sign.
        const QString percent = locale.toString(double(score) / 10.0, 'f', 2);
        row.addNumber(percent, sortableNumber(scorePercent(score)));
        const qint32 type = wholeOr0(rst->Fields(QStringLiteral("test_type")));
        // The message number is 6210 plus the stored type, so type 2 reads message 6212 and a null
        // type reads 6210.
        row.addText(gclsMessage().msg(6210 + type));
        rows << row;
    }
    return rows;
}

// The query returns one record for each pairing of a note with an objective, in chapter and
// objective order, and only for notes that have questions linked to them.
QList<ListRow> CustomTestSources::fillStudyNotesList()
{
    QList<ListRow> rows;
    dao::RecordsetPtr rst;
    const QString sql =
        QStringLiteral("SELECT  Chapter.Name as chapname, Paper.Name AS papername, Paper.id as paper_id,"
                       " chapter.seqno as cseqno,  Objectives.Id AS obj_id, Objectives.Name as objname,"
                       " Objectives.seqno AS oseqno, fact.id AS fact_id,  fact.fact, fact.explanation,"
                       " fact.fact_type, fact.noshow, objective_fact.seqno AS fseqno "
                       " FROM Chapter, paper, objectives, fact, objective_fact "
                       " WHERE Chapter.Paper_id= Paper.Id AND Objectives.chap_id=chapter.id AND "
                       " fact.Id =Objective_fact.fact_id and objective_fact.object_id = objectives.id AND"
                       " fact.id in (select fact_id from question_fact) and paper.Paper_Code= ? "
                       " Order by Chapter.seqno,chapter.id, Objectives.seqno,objectives.id, objective_fact.seqno");
    if (gclsContentDB().getData(sql, rst, {gclsPaper().Drillpack_Code}) <= 0)
        return rows;
    QSet<qint32> listed;
    qint64 n = 0;
    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        // A note under several objectives is listed at its first place; its
        // number is used up at the others all the same.
        ++n;
        const qint32 noteId = wholeOr0(rst->Fields(QStringLiteral("fact_id")));
        // With records for notes 5, 5 and 9, the list shows note 5 as number 1 and note 9 as
        // number 3.
        if (listed.contains(noteId))
            continue;
        listed.insert(noteId);
        ListRow row;
        row.id = noteId;
        row.key = u'k' + QString::number(noteId);
        row.addNumber(n);
        row.addText(stripHtmlTags(valueText(rst->Fields(QStringLiteral("fact")))).simplified());
        row.addText(stripHtmlTags(valueText(rst->Fields(QStringLiteral("chapname")))).simplified());
        QList<qint32> ids;
        const qint32 count = getFactQuestionIds(noteId, ids);
        row.addNumber(count);
        row.addNumber(count);
        rows << row;
    }
    return rows;
}

QList<ListRow> CustomTestSources::fillCaseStudyList()
{
    QList<ListRow> rows;
    dao::RecordsetPtr rst;
    // The null test is needed because in SQL a comparison with null isn't true, so case studies
    // without a type would otherwise drop out.
    if (gclsContentDB().getData(QStringLiteral("SELECT id,casetitle FROM Casestudy Where casestudy.casetype <= 90 or"
                                               " casestudy.casetype is null;"),
                                rst)
        <= 0)
        return rows;
    qint64 n = 0;
    for (rst->MoveFirst(); !rst->EOF(); rst->MoveNext()) {
        ++n;
        ListRow row;
        row.id = wholeOr0(rst->Fields(QStringLiteral("id")));
        row.key = u'k' + QString::number(row.id);
        row.addNumber(n);
        row.addText(valueText(rst->Fields(QStringLiteral("casetitle"))));
        QList<qint32> ids;
        const qint32 count = getCaseStudyQuestionIds(row.id, ids);
        row.addNumber(count);
        row.addNumber(count);
        rows << row;
    }
    return rows;
}

QList<ListRow> CustomTestSources::fillTagList()
{
    QList<qint32> ids;
    gclsSession().getQuestionsIdArray(
        ids, QStringLiteral("SELECT Question.Id FROM QUESTION WHERE (question.Difficulty_level not in (10)) ;"), 0);
    // Sorts the question ids into categories.CA, a map from tag key to ids. rowQuestionIds later
    // looks the ids up in that same map, so it must stay filled while the rows are in use.
    categories.addData(ids, QStringLiteral("qus"), QString());
    // The leading digit orders the groups; within a group, character codes.
    QStringList keys = categories.CA.keys();
    quickSort(keys);
    QList<ListRow> rows;
    qint64 p = 0;
    for (const QString &key : std::as_const(keys)) {
        ListRow row;
        row.key = key;
        row.addText(QString::number(++p));
        // The shown tag leaves out the leading group digit, while row.key keeps it because the
        // lookup needs the full key.
        row.addText(key.mid(1));
        row.addText(QString::number(categories.CA.idCount(key)));
        rows << row;
    }
    return rows;
}

qint32 CustomTestSources::getCaseStudyQuestionIds(qint32 caseId, QList<qint32> &ids)
{
    return packageIds(QStringLiteral("SELECT distinct Question.Id FROM casestudy INNER JOIN question ON casestudy.Id ="
                                     " Question.caseid WHERE  (")
                          + kTestQuestion + QStringLiteral(" and (Casestudy.Id = ?));"),
                      caseId, ids);
}

qint32 CustomTestSources::getFactQuestionIds(qint32 noteId, QList<qint32> &ids)
{
    return packageIds(QStringLiteral("SELECT ques_id as id  FROM question_fact,question WHERE (") + kTestQuestion
                          + QStringLiteral(" and (question.id = question_fact.ques_id) and (fact_id = ?))"),
                      noteId, ids);
}

// With wrongOnly, takes questions whose result is below 1 and whose ansdetail is empty or null;
// otherwise takes all questions of the session. When nothing is found it returns 0 and leaves ids
// untouched.
qint32 CustomTestSources::getSessionQuestionIds(qint32 sessionId, QList<qint32> &ids, bool wrongOnly)
{
    dao::RecordsetPtr rst;
    const int n = gclsUserDB().getData(
        wrongOnly ? QStringLiteral("SELECT ques_id as id FROM Session_ques WHERE (qresult < 1 and session_Id = ? and"
                                   " (ansdetail = '' or ansdetail is null));")
                  : QStringLiteral("SELECT ques_id as id FROM Session_ques WHERE (session_Id = ?);"),
        rst, {sessionId});
    if (n <= 0)
        return 0;
    // One slot more than needed, so the list has the closing 0 that idList also adds. The returned
    // n doesn't count it, and the pool skips it when the ids are added.
    QList<qint32> found(n + 1, 0);
    qint32 i = 0;
    // The bound on i keeps the loop inside the list even if the recordset yields more records than
    // getData reported.
    for (rst->MoveFirst(); !rst->EOF() && i < n; rst->MoveNext())
        found[i++] = wholeOr0(rst->Fields(QStringLiteral("id")));
    pickRandomIds(found, n, false);
    ids = found;
    return n;
}

// wrongOnly matters only for the history list. Tagged rows are found by key and the other source
// rows by id; a pool row gives an empty list, since it is already a question.
QList<qint32> CustomTestSources::rowQuestionIds(CustomTestList list, const ListRow &row, bool wrongOnly)
{
    QList<qint32> ids;
    switch (list) {
    case CustomTestList::Chapter: gclsSession().questioninchpater(QString::number(row.id), ids); break;
    case CustomTestList::History: getSessionQuestionIds(row.id, ids, wrongOnly); break;
    case CustomTestList::Notes: getFactQuestionIds(row.id, ids); break;
    case CustomTestList::CaseStudy: getCaseStudyQuestionIds(row.id, ids); break;
    case CustomTestList::Tagged: ids = categories.CA.value(row.key); break;
    case CustomTestList::Pool: break;
    }
    return ids;
}

// ---- the pool ---------------------------------------------------------------------------

QList<qint32> QuestionPool::newIds(const QList<qint32> &ids) const
{
    QList<qint32> added;
    QSet<qint32> seen;
    for (const qint32 id : ids) {
        // The method is const and can't mark ids in m_ids, so seen catches repeats within the
        // input. With 5 in the pool, the input 7, 5, 7, 0 gives just 7, in the order of first
        // appearance.
        if (id <= 0 || m_ids.contains(id) || seen.contains(id))
            continue;
        seen.insert(id);
        added << id;
    }
    return added;
}

// Keeps m_ids and rows in step: every id enters both or neither. Since the id is inserted at once,
// a repeat later in the same input is skipped too.
void QuestionPool::appendIds(const QList<qint32> &ids)
{
    rows.reserve(rows.size() + ids.size());
    for (const qint32 id : ids) {
        if (id <= 0 || m_ids.contains(id))
            continue;
        m_ids.insert(id);
        rows << poolRow(id, count() + 1);
    }
}

qint32 QuestionPool::addToPool(const QList<qint32> &ids)
{
    const QList<qint32> added = newIds(ids);
    appendIds(added);
    return qint32(added.size());
}

// A start outside the pool or a count below 1 does nothing, and a count running past the end is
// cut: in a pool of 10, first 8 and n 5 removes the last 2 rows.
void QuestionPool::removeRows(qint32 first, qint32 n)
{
    if (first < 0 || n <= 0 || first >= count())
        return;
    n = qMin(n, count() - first);
    // The ids must leave m_ids while the rows still exist, as they are read from them. An id left
    // behind would stop that question from being added again.
    for (qint32 i = first; i < first + n; ++i)
        m_ids.remove(rows.at(i).id);
    rows.remove(first, n);
}

// Removes scattered rows in one pass, so positions don't shift while it works. The positions must
// be ascending and without repeats: next advances only on a match, so an entry out of order would
// hold it up and keep the later rows. For 1 and 3 in a pool of four, rows 0 and 2 remain.
void QuestionPool::removeRowsAt(const QList<int> &ascending)
{
    QList<ListRow> kept;
    kept.reserve(rows.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (next < ascending.size() && ascending.at(next) == i) {
            m_ids.remove(rows.at(i).id);
            ++next;
        } else {
            kept.append(std::move(rows[i]));
        }
    }
    rows = std::move(kept);
}

QList<qint32> QuestionPool::idList() const
{
    QList<qint32> ids;
    ids.reserve(rows.size() + 1);
    for (const ListRow &row : rows)
        ids << row.id;
    // The closing 0 isn't a question. generateCustomTest takes the list size less one as the pool
    // size, so three rows give four entries and count as 3.
    ids << 0;
    return ids;
}

ListRow QuestionPool::poolRow(qint32 id, qint32 number)
{
    ListRow row;
    row.id = id;
    row.key = u'm' + QString::number(id);
    row.addNumber(number);
    row.addNumber(id);
    return row;
}

// ---- the settings and the draw ----------------------------------------------------------

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (text.at(i) == u' ' || text.at(i) == u'\t' || text.at(i) == u'\r' || text.at(i) == u'\n'))
        ++i;
    const qsizetype start = i;
    if (i < size && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    auto skipDigits = [&] {
        // QChar::isDigit also accepts digits of other scripts, so the limit of 128 keeps the scan
        // to 0 to 9.
        while (i < size && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            ++digits;
        }
    };
    skipDigits();
    if (i < size && text.at(i) == u'.') {
        ++i;
        skipDigits();
    }
    if (digits == 0)
        return 0;
    bool negativeExponent = false;
    if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
        // The exponent is tried with a separate index, and i moves only once a digit is found.
        // "5e+" therefore stays "5", and the sign flag is reset below.
        qsizetype j = i + 1;
        if (j < size && (text.at(j) == u'+' || text.at(j) == u'-')) {
            negativeExponent = text.at(j) == u'-';
            ++j;
        }
        if (j < size && text.at(j).isDigit() && text.at(j).unicode() < 128) {
            i = j;
            while (i < size && text.at(i).isDigit() && text.at(i).unicode() < 128)
                ++i;
        } else {
            negativeExponent = false;
        }
    }
    const QString number = text.mid(start, i - start);
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (ok && std::isfinite(value))
        return value;
    // A well-formed number that does not fit: tiny is 0, huge keeps its sign.
    if (negativeExponent)
        return 0;
    return number.startsWith(u'-') ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// Text that isn't a whole number in the qint16 range, or lies outside low to high, gives no value;
// it isn't moved to the nearest limit. Both limits are themselves allowed.
std::optional<qint16> scrollValueOf(const QString &text, qint32 low, qint32 high)
{
    const std::optional<qint16> value = platform::wholeNumber<qint16>(text);
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return value;
}

// Returns 0 when all settings are usable, otherwise the message number of the first failure, in
// the order count, passing score, time.
qint32 checkCustomTest(const CustomTestRequest &request, qint32 poolRows)
{
    // A value that rounds to 0 makes no test either: a count of 0 would take
    // the whole pool, a time or passing score of 0 a test that cannot end.
    auto belowOne = [](double v) { return v <= 0 || platform::roundHalfEven(v) < 1; };
    const double n = leadingNumber(request.count);
    if (belowOne(n))
        return 1020;
    // The upper limits compare the unrounded number. With 10 questions in the pool, 10.4 is
    // refused, and 9.6 can't exceed 10 after rounding.
    if (double(poolRows) < n)
        return 1021;
    const double p = leadingNumber(request.passScore);
    if (belowOne(p))
        return 1018;
    if (p > 1000)
        return 1019;
    const double t = leadingNumber(request.time);
    if (belowOne(t))
        return 1012;
    if (t > 360)
        return 1013;
    return 0;
}

// Expects poolIds in the form idList returns, closing 0 included. On success the result carries
// the new session id and message 0; on failure, a message number for the user.
CustomTestResult generateCustomTest(const QList<qint32> &poolIds, const CustomTestRequest &request,
                                    SessionProgress *progress)
{
    // Set before the checks, so the learning option follows the request even when no test is
    // created. Yes is stored as -1 and no as 0, as in the arguments passed to createtestnew.
    gclsOptions().learnnow = request.learn ? -1 : 0;
    const qint32 poolRows = poolIds.isEmpty() ? 0 : qint32(poolIds.size()) - 1;
    CustomTestResult result;
    result.message = checkCustomTest(request, poolRows);
    // An empty pool has already failed the check with 1021, since any accepted count is above 0.
    if (result.message != 0 || poolRows < 1)
        return result;

    // The checks above bound all three within their ranges.
    const qint32 n = platform::wholeNumber<qint32>(leadingNumber(request.count)).value_or(0);
    const qint16 time = platform::wholeNumber<qint16>(leadingNumber(request.time)).value_or(0);
    const qint16 pass = platform::wholeNumber<qint16>(leadingNumber(request.passScore)).value_or(0);
    // The draw works on a copy, so the caller's pool list keeps its contents and order and can
    // serve for another test.
    QList<qint32> ids = poolIds;
    pickRandomIds(ids, n, false);
    result.sessionId = gclsSession().createtestnew(0, gclsPaper().paperID, time, pass, ids, 0, progress,
                                                   request.learn ? -1 : 0, request.none ? -1 : 0, 0, 0, 0);
    // A session id of 0 means that no session was created, so it is reported as message 1009.
    if (result.sessionId == 0)
        result.message = 1009;
    return result;
}
