/*
 * Keeps a user's annotations of an item in one userfeedback row and reads them back. Both
 * directions go through openFeedbackRecord, which leaves the item's rows in m_rst. A getter reads
 * its column there; a setter calls a getter just to load m_rst, then runs beginWrite, setField and
 * endWrite on it. Because m_rst is shared, each lookup replaces the rows of the one before, so
 * none may happen between beginWrite and endWrite. Tags also feed a separate vocabulary table.
 */
#include "content/clsvoting.h"

#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/utility.h"
#include "platform/dao/dao.h"
#include "platform/numbers.h"

#include <optional>

namespace {

std::unique_ptr<clsVoting> g_voting;

// The truth value of a text as the check box gives it ("True"/"False") or a number.
std::optional<bool> truthOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Other text counts as a number: "-1" gives true and "0" false. Text that is no number gives
    // no value, and setBookMark then leaves the column alone.
    const std::optional<double> d = platform::numberOf(t);
    if (!d)
        return std::nullopt;
    return *d != 0;
}

} // namespace

clsVoting &gclsVoting()
{
    // Created again on the first call after resetGclsVoting, so a reference kept across a reset
    // dangles.
    if (!g_voting)
        g_voting = std::make_unique<clsVoting>();
    return *g_voting;
}

void resetGclsVoting() { g_voting.reset(); }

bool clsVoting::ratingsShown() const { return gclsOptions().show_rating != 0; }

qint16 clsVoting::openFeedbackRecord(const QString &itemId, const QString &itemType)
{
    // A fresh recordset each time: a failed query must not leave the rows of
    // the item read before.
    dao::RecordsetPtr rst;
    const int n = gclsUserDB().getData(
        QStringLiteral("SELECT * FROM userfeedback WHERE item_id = ? AND item_type = ?"), rst, {itemId, itemType});
    // Assigned even when null. A null recordset means the query failed, while an open one without
    // rows means the item has none; beginWrite adds a row only in the second case.
    m_rst = rst;
    // Capped before narrowing: 40000 rows would wrap to -25536, which the callers would read as no
    // row.
    return qint16(qMin(n, 32767));
}

qint16 clsVoting::getMyVote(const QString &itemId, const QString &itemType)
{
    if (openFeedbackRecord(itemId, itemType) <= 0)
        return 0;
    // A null or non-whole rating also gives 0, so the result does not tell an unrated item from
    // one rated 0.
    return platform::wholeNumber<qint16>(m_rst->Fields(QStringLiteral("rating"))).value_or(0);
}

QString clsVoting::getMyFeedback(const QString &itemId, const QString &itemType, QString &feedbacktype)
{
    if (openFeedbackRecord(itemId, itemType) <= 0) {
        feedbacktype = QStringLiteral("0");
        return QString();
    }
    const QVariant kind = m_rst->Fields(QStringLiteral("feedbacktype"));
    // A row whose kind is null leaves feedbacktype as the caller passed it; only a missing row
    // sets "0".
    if (kind.isValid() && !kind.isNull())
        feedbacktype = valueText(kind);
    return valueText(m_rst->Fields(QStringLiteral("feedback")));
}

qint16 clsVoting::getBookmark(const QString &itemId, const QString &itemType)
{
    if (openFeedbackRecord(itemId, itemType) <= 0)
        return 0;
    const auto v = platform::wholeNumber<qint64>(m_rst->Fields(QStringLiteral("bookmark")));
    // Any nonzero stored value counts as set, so a bookmark held as 1 or as -1 gives -1 either
    // way.
    return v && *v != 0 ? -1 : 0;
}

QString clsVoting::getTags(const QString &itemId, const QString &itemType)
{
    if (openFeedbackRecord(itemId, itemType) <= 0)
        return QString();
    return valueText(m_rst->Fields(QStringLiteral("tags")));
}

QString clsVoting::getMyComment(const QString &itemId, const QString &itemType)
{
    if (openFeedbackRecord(itemId, itemType) <= 0)
        return QString();
    return valueText(m_rst->Fields(QStringLiteral("comment")));
}

QString clsVoting::getFlashCard(const QString &itemId, const QString &itemType, qint16 &grade)
{
    if (openFeedbackRecord(itemId, itemType) <= 0) {
        grade = 0;
        return QString();
    }
    // A null or unreadable grade leaves the caller's value in place, so callers should initialise
    // it.
    if (const auto g = platform::wholeNumber<qint16>(m_rst->Fields(QStringLiteral("flashgrade"))))
        grade = *g;
    return valueText(m_rst->Fields(QStringLiteral("flashanswer")));
}

bool clsVoting::beginWrite(int rows, const QString &itemId, const QString &itemType)
{
    if (!m_rst)
        return false;
    // Counting the rows has moved the recordset back to its first row, so that is the one edited
    // if the item has several.
    if (rows > 0)
        return m_rst->Edit();
    if (!m_rst->AddNew())
        return false;
    // A row without its key could never be found again.
    if (m_rst->setField(QStringLiteral("item_id"), itemId) && m_rst->setField(QStringLiteral("item_type"), itemType))
        return true;
    m_rst->CancelUpdate();
    return false;
}

bool clsVoting::endWrite(bool fieldsSet)
{
    // A failed Update falls through to CancelUpdate as well, so no half-made edit stays pending in
    // m_rst.
    if (fieldsSet && m_rst->Update())
        return true;
    m_rst->CancelUpdate();
    return false;
}

bool clsVoting::setMyVote(const QString &itemId, const QString &itemType, const QString &vote)
{
    // Called only to load the item's rows into m_rst; the vote itself is not needed. The other
    // setters do the same.
    getMyVote(itemId, itemType);
    if (!beginWrite(getRecordCount(m_rst), itemId, itemType))
        return false;
    bool set = true;
    // A vote that is not a whole number leaves rating untouched, yet the row is still written: a
    // new item then gets a row with its key but no rating from here.
    if (const auto v = platform::wholeNumber<qint32>(vote))
        set = m_rst->setField(QStringLiteral("rating"), *v);
    return endWrite(set);
}

bool clsVoting::setBookMark(const QString &itemId, const QString &itemType, const QString &bookmark)
{
    getMyVote(itemId, itemType);
    if (!beginWrite(getRecordCount(m_rst), itemId, itemType))
        return false;
    bool set = true;
    if (const auto b = truthOf(bookmark))
        set = m_rst->setField(QStringLiteral("bookmark"), *b);
    return endWrite(set);
}

bool clsVoting::setMyFeedback(const QString &itemId, const QString &itemType, const QString &feedback,
                              const QString &feedbacktype)
{
    getMyVote(itemId, itemType);
    if (!beginWrite(getRecordCount(m_rst), itemId, itemType))
        return false;
    bool set = true;
    if (const auto kind = platform::wholeNumber<qint32>(feedbacktype))
        set = m_rst->setField(QStringLiteral("feedbacktype"), *kind);
    // The && skips this field once the kind has failed, and endWrite then drops the whole edit.
    set = set && m_rst->setField(QStringLiteral("feedback"), feedback);
    return endWrite(set);
}

QString clsVoting::normaliseTags(const QString &tags)
{
    // Quotes are stripped before splitting, so a part made only of quotes becomes empty and is
    // removed below. For example, 'a', b,,a leaves the parts a and b.
    QStringList parts = splitTrimmed(QStringLiteral(","), stripQuoteChars(tags));
    parts.removeAll(QString());
    return joinArray(QStringLiteral(","), removeDuplicates(parts));
}

bool clsVoting::setTags(const QString &itemId, const QString &itemType, const QString &tags)
{
    const QString normalised = normaliseTags(tags);
    getMyVote(itemId, itemType);
    bool stored = false;
    if (beginWrite(getRecordCount(m_rst), itemId, itemType)) {
        // No tags are stored as null rather than as empty text; setMyComment treats an empty
        // comment the same way.
        const QVariant value = normalised.isEmpty() ? QVariant() : QVariant(normalised);
        stored = endWrite(m_rst->setField(QStringLiteral("tags"), value));
    }
    saveTagList(normalised);
    return stored;
}

bool clsVoting::setMyComment(const QString &itemId, const QString &itemType, const QString &comment)
{
    getMyComment(itemId, itemType);
    if (!beginWrite(getRecordCount(m_rst), itemId, itemType))
        return false;
    const QVariant value = comment.isEmpty() ? QVariant() : QVariant(comment);
    return endWrite(m_rst->setField(QStringLiteral("comment"), value));
}

bool clsVoting::setFlashCard(const QString &itemId, const QString &itemType, const QString &flashcard,
                             qint16 grade)
{
    qint16 previous = 0;
    // previous only satisfies the out parameter; the call is made to load m_rst.
    getFlashCard(itemId, itemType, previous);
    if (!beginWrite(getRecordCount(m_rst), itemId, itemType))
        return false;
    const bool set = m_rst->setField(QStringLiteral("flashanswer"), flashcard)
        && m_rst->setField(QStringLiteral("flashgrade"), grade);
    return endWrite(set);
}

void clsVoting::saveTagList(const QString &tags)
{
    const QStringList parts = splitTrimmed(QStringLiteral(","), tags);
    for (const QString &part : parts) {
        const QString tag = part.trimmed();
        if (tag.isEmpty())
            continue;
        // Declared afresh for each tag: getData leaves its recordset alone when a query fails, so
        // a reused one would still count the previous tag's row and this tag would be skipped.
        dao::RecordsetPtr found;
        if (gclsUserDB().getData(QStringLiteral("SELECT * FROM tags WHERE tags = ?"), found, {tag}) > 0)
            continue;
        // getData also answers 0 without a database, so this has to be checked before the table is
        // opened. No later tag could be stored either, hence return and not continue.
        if (!gclsUserDB().dbsVastrum)
            return;
        dao::RecordsetPtr table = gclsUserDB().dbsVastrum->OpenRecordset(QStringLiteral("tags"), dao::dbOpenDynaset);
        if (!table || !table->AddNew())
            continue;
        if (!(table->setField(QStringLiteral("tags"), tag) && table->Update()))
            table->CancelUpdate();
    }
}

QString clsVoting::getTagLists()
{
    dao::RecordsetPtr rst;
    if (gclsUserDB().getData(QStringLiteral("SELECT tags FROM tags"), rst) <= 0)
        return QString();
    QString list;
    // AbsolutePosition turns negative once MoveNext passes the last row, which ends the loop.
    for (rst->MoveFirst(); rst->AbsolutePosition() >= 0; rst->MoveNext()) {
        if (!list.isEmpty())
            list += u',';
        // An apostrophe inside a tag becomes &#39;, so the raw quotes only mark where a tag starts
        // and ends: o'k gives 'o&#39;k'.
        list += u'\'' + escapeUserText(valueText(rst->Fields(QStringLiteral("tags")))) + u'\'';
    }
    return list;
}

QString clsVoting::mycommnetHTML(const QString &comment)
{
    // open never gives null, so there is no check; without a template factory the result is empty
    // text.
    std::unique_ptr<ContentTemplate> tpl = contenttemplates::open(QStringLiteral("myComment.html"));
    tpl->SetVariable(QStringLiteral("myComment"), escapeUserText(comment));
    return tpl->GenerateOutputToString();
}
