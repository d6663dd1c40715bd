/*
 * Sorts item ids into named categories, such as by rating, bookmark, tag, past results or kind.
 * addData takes one of two paths, questions or notes; both clear the dictionary CA and fill it
 * from the user and package databases, and getList turns it into lines with counts. annotationPass
 * serves both paths: it files the ids that have a feedback row and returns them, so that the
 * caller can file the rest under the Not keys. Long id lists reach SQL as one fixed-width byte
 * string, built by boundIds and cut up again by the clause from inBoundIds.
 */
#include "content/clscontentcategory.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

namespace {

const QString kAll = QStringLiteral("0All");
const QString kNotAttempted = QStringLiteral("1Not attempted");
const QString kNotRated = QStringLiteral("5Not Rated");
const QString kNotBookmarked = QStringLiteral("7Not Bookmarked");
const QString kBookmarked = QStringLiteral("8Bookmarked");
const QString kNotTagged = QStringLiteral("8Not Tagged");
const QString kSearch = QStringLiteral("9Search");

// The positive ids, each once, and 0, so that an empty list still names a
// value; as one bound value (clsContentCategory::boundIds).
QVariantList idList(const QList<qint32> &ids)
{
    // From 5, -1, 5, 9 the list becomes 5, 9, 0, in order of first appearance.
    QList<qint32> list;
    list.reserve(ids.size() + 1);
    QSet<qint32> seen;
    seen.reserve(ids.size());
    for (const qint32 id : ids) {
        if (id <= 0 || seen.contains(id))
            continue;
        seen.insert(id);
        list.append(id);
    }
    list.append(0);
    return clsContentCategory::boundIds(list);
}

qint64 wholeOr0(const QVariant &v)
{
    // Null and text that is no number count as 0, which is why an annotation without a rating is
    // filed as not rated.
    return platform::wholeNumber<qint64>(v).value_or(0);
}

qint32 idOf(const QString &text)
{
    return platform::wholeNumber<qint32>(text).value_or(0);
}

} // namespace

// ---- CategoryDictionary -------------------------------------------------------

qint32 CategoryDictionary::idCount(const QString &key) const
{
    const auto it = m_lists.constFind(key);
    if (it == m_lists.constEnd() || it->isEmpty())
        return 0;
    // The first element is the 0 that append puts there, not an id.
    return qint32(it->size() - 1);
}

void CategoryDictionary::append(const QString &key, qint32 id)
{
    auto it = m_lists.find(key);
    if (it == m_lists.end()) {
        m_keys.append(key);
        // A new key starts with a 0 ahead of its first id: appending 12 and then 15 gives 0, 12,
        // 15, which idCount reports as 2. Repeated ids are kept.
        m_lists.insert(key, QList<qint32>{0, id});
    } else {
        it->append(id);
    }
}

void CategoryDictionary::clear()
{
    // Both go together: append takes a key as new when m_lists lacks it, so one left in m_keys
    // would be entered there twice.
    m_keys.clear();
    m_lists.clear();
}

// ---- clsContentCategory -------------------------------------------------------

void clsContentCategory::addData(const QList<qint32> &IDs, const QString &itemType, const QString &search)
{
    // Any type other than qus is treated as notes, and search matters only there.
    if (itemType == QLatin1String("qus"))
        categorizeQuestions(IDs, itemType);
    else
        categorizeNotes(IDs, itemType, search);
}

QStringList clsContentCategory::getList() const
{
    QStringList lines;
    for (const QString &key : CA.keys())
        lines.append(key + QStringLiteral(" (") + QString::number(CA.idCount(key)) + QStringLiteral(")\r\n"));
    return lines;
}

void clsContentCategory::clearCategories() { CA.clear(); }

// No yield to the message loop here: another addData started from an event
// in between would empty CA under this one.
void clsContentCategory::addToCategory(const QString &key, qint32 id) { CA.append(key, id); }

// Text that is no whole number is filed as id 0.
void clsContentCategory::addToCategory(const QString &key, const QString &id) { CA.append(key, idOf(id)); }

QSet<qint32> clsContentCategory::annotationPass(const QList<qint32> &ids, const QString &itemType)
{
    QSet<qint32> annotated;
    // A user annotates few of the items listed: the annotations of the kind
    // are read and matched here, in the order a lookup of the ids gives
    // (by item id), instead of the database matching thousands of ids.
    QSet<qint32> wanted{0};
    // The set starts with 0 to match what a query on idList would find, since that list ends in 0.
    wanted.reserve(ids.size() + 1);
    for (const qint32 id : ids) {
        if (id > 0)
            wanted.insert(id);
    }
    dao::RecordsetPtr rst;
    const int n = gclsUserDB().getData(QStringLiteral("SELECT item_id, rating, bookmark, tags FROM userfeedback "
                                                      "WHERE item_type = ? ORDER BY item_id, rowid"),
                                       rst, {itemType});
    if (n <= 0)
        return annotated;
    for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
        const QString itemId = valueText(rst->Fields(QStringLiteral("item_id")));
        // Only an id written as the list writes it.
        bool isNumber = false;
        const qint32 id = itemId.toInt(&isNumber);
        // The text 007 converts to 7 but is not what 7 looks like when written back, so such a row
        // is passed over.
        if (!isNumber || !wanted.contains(id) || QString::number(id) != itemId)
            continue;
        const qint64 rating = wholeOr0(rst->Fields(QStringLiteral("rating")));
        if (rating == 0)
            addToCategory(kNotRated, itemId);
        else
            addToCategory(QStringLiteral("6Rating ") + QString::number(rating), itemId);

        if (wholeOr0(rst->Fields(QStringLiteral("bookmark"))) == 0)
            addToCategory(kNotBookmarked, itemId);
        else
            addToCategory(kBookmarked, itemId);

        const QString tags = valueText(rst->Fields(QStringLiteral("tags")));
        // The tags acl,vlan file the item under 9acl and 9vlan; a field of two characters or fewer
        // counts as untagged.
        if (tags.size() > 2) {
            for (const QString &tag : splitTrimmed(QStringLiteral(","), tags)) {
                if (tag.size() > 2)
                    addToCategory(u'9' + tag, itemId);
            }
        } else {
            addToCategory(kNotTagged, itemId);
        }
        annotated.insert(id);
    }
    return annotated;
}

void clsContentCategory::categorizeQuestions(const QList<qint32> &ids, const QString &itemType)
{
    // Clearing comes first because annotationPass already adds to CA.
    clearCategories();
    const QSet<qint32> annotated = annotationPass(ids, itemType);

    // Every session of every package: the number of incorrect rows per question.
    QSet<qint32> attempted;
    dao::RecordsetPtr rst;
    const int n = gclsUserDB().getData(QStringLiteral("SELECT ques_id, Sum(IIf(qresult < 1, 1, 0)) AS wrong "
                                                      "FROM Session_ques WHERE ques_id")
                                           + inBoundIds() + QStringLiteral(" GROUP BY ques_id"),
                                       rst, idList(ids));
    if (n > 0) {
        for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
            const QString quesId = valueText(rst->Fields(QStringLiteral("ques_id")));
            const qint64 wrong = wholeOr0(rst->Fields(QStringLiteral("wrong")));
            // No branch takes 0: a question without an incorrect row gets no Incorrect key, yet it
            // still counts as attempted below.
            if (wrong == 1)
                addToCategory(QStringLiteral("2Incorrect 1"), quesId);
            else if (wrong == 2)
                addToCategory(QStringLiteral("3Incorrect 2"), quesId);
            else if (wrong > 2)
                addToCategory(QStringLiteral("4Incorrect > 2"), quesId);
            attempted.insert(idOf(quesId));
        }
    }

    for (const qint32 id : ids) {
        if (id <= 0)
            continue;
        addToCategory(kAll, id);
        // annotationPass has already filed the annotated ids by rating and bookmark, so only the
        // rest need the Not keys.
        if (!annotated.contains(id)) {
            addToCategory(kNotRated, id);
            addToCategory(kNotTagged, id);
            addToCategory(kNotBookmarked, id);
        }
        if (!attempted.contains(id))
            addToCategory(kNotAttempted, id);
    }
}

void clsContentCategory::categorizeNotes(const QList<qint32> &ids, const QString &itemType, const QString &search)
{
    clearCategories();

    // Facts with a type below 4 are the study notes. Of the ids passed in, only these enter 0All
    // here; the other kinds get there through addFactsByKind.
    QSet<qint32> studyNotes;
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(QStringLiteral("SELECT id FROM fact WHERE id") + inBoundIds()
                                              + QStringLiteral(" AND cint(fact_type) < 4"),
                                          rst, idList(ids));
    if (n > 0) {
        for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext())
            studyNotes.insert(idOf(valueText(rst->Fields(QStringLiteral("id")))));
    }

    const QSet<qint32> annotated = annotationPass(ids, itemType);

    for (const qint32 id : ids) {
        if (id <= 0)
            continue;
        if (studyNotes.contains(id)) {
            addToCategory(kAll, id);
            addToCategory(QStringLiteral("0Study Notes"), id);
        }
        if (!annotated.contains(id)) {
            addToCategory(kNotRated, id);
            addToCategory(kNotBookmarked, id);
            addToCategory(kNotTagged, id);
        }
    }

    const clsPaper &paper = gclsPaper();
    // A row gives the paper's count, the category key and the fact types that belong to it; Study
    // Tips gathers two types, 9 and 27.
    const QList<Kind> kinds = {
        {paper.totalHowTos, QStringLiteral("2How Tos"), {7}},
        {paper.totalStudyTips, QStringLiteral("2Study Tips"), {9, 27}},
        {paper.totalArticles, QStringLiteral("2Articles"), {8}},
        {paper.totalVideos, QStringLiteral("2Videos"), {45}},
        {paper.totalAdditionalLearning, QStringLiteral("2Additional Learning"), {47}},
        {paper.totalHandsOn, QStringLiteral("2Hands On"), {11}},
        {paper.totalKeyTerms, QStringLiteral("2Key Terms"), {46}},
        {paper.totalGlossary, QStringLiteral("2Glossary"), {10}},
        {paper.totalOnlineRef, QStringLiteral("2Online References"), {12}},
    };
    QList<Kind> present;
    for (const Kind &kind : kinds) {
        if (kind.count != 0)
            present.append(kind);
    }
    addFactsByKind(present);

    if (!search.isEmpty())
        searchFacts(search, ids);
}

void clsContentCategory::addFactsByKind(const QList<Kind> &kinds)
{
    if (kinds.isEmpty())
        return;
    // The facts of every kind asked for in one reading, in link order; each
    // kind then takes its own, in that order, kind after kind.
    QString types;
    // Types 9 and 27 make "9,27,", and the chop below takes off the last comma, which SQL would
    // reject.
    for (const Kind &kind : kinds) {
        for (const qint32 type : kind.types)
            types += QString::number(type) + u',';
    }
    types.chop(1);
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT fact.id AS id, cint(fact.fact_type) AS kind FROM fact INNER JOIN objective_fact ON "
                       "fact.id = objective_fact.fact_id WHERE (fact.noshow = False OR fact.noshow IS NULL) AND "
                       "cint(fact.fact_type) IN (")
            + types + QStringLiteral(") ORDER BY objective_fact.seqno"),
        rst);
    if (n <= 0)
        return;
    QList<std::pair<qint32, qint32>> rows; // id, kind
    rows.reserve(n);
    for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext())
        rows.append({idOf(valueText(rst->Fields(QStringLiteral("id")))),
                     qint32(wholeOr0(rst->Fields(QStringLiteral("kind"))))});
    for (const Kind &kind : kinds) {
        // A match goes in twice, under its kind and under 0All, where it comes after the study
        // notes already filed.
        for (const auto &[id, type] : std::as_const(rows)) {
            if (!kind.types.contains(type))
                continue;
            addToCategory(kind.key, id);
            addToCategory(kAll, id);
        }
    }
}

QString clsContentCategory::searchPattern(const QString &search)
{
    // The stars at both ends let the text stand anywhere, and a space becomes a star, so words
    // match in order with anything between them. The wildcards of LIKE go into brackets to be
    // taken literally: "ip [v4]" becomes "*ip*[[]v4]*".
    QString pattern = QStringLiteral("*");
    for (const QChar c : search) {
        switch (c.unicode()) {
        case ' ': pattern += u'*'; break;
        case '*':
        case '?':
        case '#':
        case '[': pattern += u'[' + QString(c) + u']'; break;
        default: pattern += c; break;
        }
    }
    return pattern + u'*';
}

QVariantList clsContentCategory::boundIds(const QList<qint32> &ids)
{
    // Each id in 11 bytes, sign and 10 digits, so that the query cuts the
    // list in one pass (bytes, not characters: no counting); only numbers
    // can get in.
    QByteArray bytes(ids.size() * 11, '0');
    char *out = bytes.data();
    for (const qint32 id : ids) {
        // Widened first, because the lowest qint32 has no positive counterpart in 32 bits.
        qint64 n = id;
        out[0] = n < 0 ? '-' : '+';
        n = n < 0 ? -n : n;
        // Digits are written from the right, so 42 becomes +0000000042.
        for (int d = 10; d >= 1; --d, n /= 10)
            out[d] = char('0' + n % 10);
        out += 11;
    }
    // The same bytes twice, as inBoundIds has two placeholders, one for the length and one for the
    // cutting. Values for later placeholders must follow these two.
    return {bytes, bytes};
}

QString clsContentCategory::inBoundIds(bool asText)
{
    // The recursive part yields the start of each id: for three ids, 33 bytes, it gives 1, 12 and
    // 23 and stops because 34 exceeds the length. With asText the numbers come out as text, 42 as
    // '42', for comparing with text.
    return asText ? QStringLiteral(" IN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 11 FROM n WHERE i + 11 "
                                   "<= length(?)) SELECT CAST(CAST(substr(?, i, 11) AS INTEGER) AS TEXT) FROM n)")
                  : QStringLiteral(" IN (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 11 FROM n WHERE i + 11 "
                                   "<= length(?)) SELECT CAST(substr(?, i, 11) AS INTEGER) FROM n)");
}

void clsContentCategory::searchFacts(const QString &search, const QList<qint32> &ids)
{
    const QString pattern = searchPattern(search);
    dao::RecordsetPtr rst;
    // Looks beyond ids: facts of types 7, 8, 9 and 27 are searched even when the list lacks them.
    // The bound values follow the order of the placeholders, ids first, then the pattern for fact
    // and for explanation.
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT id FROM fact WHERE (id") + inBoundIds()
            + QStringLiteral(" OR cint(fact_type) IN (7,8,9,27)) AND (fact LIKE ? OR explanation LIKE ?)"),
        rst, idList(ids) << pattern << pattern);
    bool any = false;
    if (n > 0) {
        for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
            addToCategory(kSearch, valueText(rst->Fields(QStringLiteral("id"))));
            any = true;
        }
    }
    // A search without a hit still gets its key, with id 0, so getList has a line for it.
    if (!any)
        addToCategory(kSearch, 0);
}
