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

// The positive ids as the text of an IN list, closed with 0 so that an empty
// list still gives a valid clause. The ids are the program's own numbers.
QString idList(const QList<qint32> &ids, bool quoted)
{
    QString list;
    QSet<qint32> seen;
    for (const qint32 id : ids) {
        if (id <= 0 || seen.contains(id))
            continue;
        seen.insert(id);
        const QString n = QString::number(id);
        list += quoted ? u'\'' + n + QStringLiteral("',") : n + u',';
    }
    return list + (quoted ? QStringLiteral("'0'") : QStringLiteral("0"));
}

qint64 wholeOr0(const QVariant &v)
{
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
    return qint32(it->size() - 1);
}

void CategoryDictionary::append(const QString &key, qint32 id)
{
    auto it = m_lists.find(key);
    if (it == m_lists.end()) {
        m_keys.append(key);
        m_lists.insert(key, QList<qint32>{0, id});
    } else {
        it->append(id);
    }
}

void CategoryDictionary::clear()
{
    m_keys.clear();
    m_lists.clear();
}

// ---- clsContentCategory -------------------------------------------------------

void clsContentCategory::addData(const QList<qint32> &IDs, const QString &itemType, const QString &search)
{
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

void clsContentCategory::addToCategory(const QString &key, const QString &id) { CA.append(key, idOf(id)); }

QSet<qint32> clsContentCategory::annotationPass(const QList<qint32> &ids, const QString &itemType)
{
    QSet<qint32> annotated;
    dao::RecordsetPtr rst;
    const int n = gclsUserDB().getData(QStringLiteral("SELECT item_id, rating, bookmark, tags FROM userfeedback "
                                                      "WHERE item_id IN (")
                                           + idList(ids, true) + QStringLiteral(") AND item_type = ?"),
                                       rst, {itemType});
    if (n <= 0)
        return annotated;
    for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
        const QString itemId = valueText(rst->Fields(QStringLiteral("item_id")));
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
        if (tags.size() > 2) {
            for (const QString &tag : splitTrimmed(QStringLiteral(","), tags)) {
                if (tag.size() > 2)
                    addToCategory(u'9' + tag, itemId);
            }
        } else {
            addToCategory(kNotTagged, itemId);
        }
        annotated.insert(idOf(itemId));
    }
    return annotated;
}

void clsContentCategory::categorizeQuestions(const QList<qint32> &ids, const QString &itemType)
{
    clearCategories();
    const QSet<qint32> annotated = annotationPass(ids, itemType);

    // Every session of every package: the number of incorrect rows per question.
    QSet<qint32> attempted;
    dao::RecordsetPtr rst;
    const int n = gclsUserDB().getData(QStringLiteral("SELECT ques_id, Sum(IIf(qresult < 1, 1, 0)) AS wrong "
                                                      "FROM Session_ques WHERE ques_id IN (")
                                           + idList(ids, false) + QStringLiteral(") GROUP BY ques_id"),
                                       rst);
    if (n > 0) {
        for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
            const QString quesId = valueText(rst->Fields(QStringLiteral("ques_id")));
            const qint64 wrong = wholeOr0(rst->Fields(QStringLiteral("wrong")));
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

    QSet<qint32> studyNotes;
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(QStringLiteral("SELECT id FROM fact WHERE id IN (") + idList(ids, false)
                                              + QStringLiteral(") AND cint(fact_type) < 4"),
                                          rst);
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
    const struct {
        qint16 count;
        const char *key;
        const char *types;
    } kinds[] = {
        {paper.totalHowTos, "2How Tos", "7"},
        {paper.totalStudyTips, "2Study Tips", "9,27"},
        {paper.totalArticles, "2Articles", "8"},
        {paper.totalVideos, "2Videos", "45"},
        {paper.totalAdditionalLearning, "2Additional Learning", "47"},
        {paper.totalHandsOn, "2Hands On", "11"},
        {paper.totalKeyTerms, "2Key Terms", "46"},
        {paper.totalGlossary, "2Glossary", "10"},
        {paper.totalOnlineRef, "2Online References", "12"},
    };
    for (const auto &kind : kinds) {
        if (kind.count != 0)
            addFactsByType(QString::fromLatin1(kind.key), QString::fromLatin1(kind.types));
    }

    if (!search.isEmpty())
        searchFacts(search, ids);
}

void clsContentCategory::addFactsByType(const QString &key, const QString &types)
{
    // types is one of the program's own lists of type numbers.
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT fact.id FROM fact INNER JOIN objective_fact ON fact.id = objective_fact.fact_id "
                       "WHERE (fact.noshow = False OR fact.noshow IS NULL) AND cint(fact.fact_type) IN (")
            + types + QStringLiteral(") ORDER BY objective_fact.seqno"),
        rst);
    if (n <= 0)
        return;
    for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
        const QString id = valueText(rst->Fields(QStringLiteral("id")));
        addToCategory(key, id);
        addToCategory(kAll, id);
    }
}

QString clsContentCategory::searchPattern(const QString &search)
{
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

void clsContentCategory::searchFacts(const QString &search, const QList<qint32> &ids)
{
    const QString pattern = searchPattern(search);
    dao::RecordsetPtr rst;
    const int n = gclsContentDB().getData(
        QStringLiteral("SELECT id FROM fact WHERE (id IN (") + idList(ids, false)
            + QStringLiteral(") OR cint(fact_type) IN (7,8,9,27)) AND (fact LIKE ? OR explanation LIKE ?)"),
        rst, {pattern, pattern});
    bool any = false;
    if (n > 0) {
        for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
            addToCategory(kSearch, valueText(rst->Fields(QStringLiteral("id"))));
            any = true;
        }
    }
    if (!any)
        addToCategory(kSearch, 0);
}
