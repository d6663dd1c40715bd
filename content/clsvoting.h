#pragma once
// The user's own annotations of content items in the user database: rating,
// feedback, bookmark, tags, comment and flash-card answer, one userfeedback
// row per (item id, item type); the vocabulary of every tag entered; and the
// rating and comment blocks of the pages.
//
// Item types: "qus" question, "snt" note, "obj" notes page of an objective,
// "pkt" the package (its code). Rows carry no package key: item ids are
// unique across the maker's packages.

#include "content/notemarkup.h"

#include <QString>

#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsVoting
{
public:
    qint16 getMyVote(const QString &itemId, const QString &itemType);
    // feedbacktype: the row's kind; "0" when the item has no row.
    QString getMyFeedback(const QString &itemId, const QString &itemType, QString &feedbacktype);
    // -1 set, 0 not set.
    qint16 getBookmark(const QString &itemId, const QString &itemType);
    QString getTags(const QString &itemId, const QString &itemType);
    QString getMyComment(const QString &itemId, const QString &itemType);
    // grade: the row's self-grade; 0 when the item has no row.
    QString getFlashCard(const QString &itemId, const QString &itemType, qint16 &grade);

    // Each setter adds the item's row when it has none and stores at once.
    // The row is stored whole or not at all; the result says whether it was
    // (the pages report nothing, so callers may pass it over).
    bool setMyVote(const QString &itemId, const QString &itemType, const QString &vote);
    // bookmark: the check box state, "True" or "False".
    bool setBookMark(const QString &itemId, const QString &itemType, const QString &bookmark);
    bool setMyFeedback(const QString &itemId, const QString &itemType, const QString &feedback,
                       const QString &feedbacktype);
    // The row's tags; the vocabulary is added to after it, whatever the row gave.
    bool setTags(const QString &itemId, const QString &itemType, const QString &tags);
    bool setMyComment(const QString &itemId, const QString &itemType, const QString &comment);
    bool setFlashCard(const QString &itemId, const QString &itemType, const QString &flashcard, qint16 grade);

    // Adds each tag of the comma list that the vocabulary lacks.
    void saveTagList(const QString &tags);
    // The vocabulary as 'a','b' (page text: each tag escaped).
    QString getTagLists();

    // The rating control of an item: sets ratingIndexId, ratingItemId and
    // userRating, adds RatingBlock, returns the rating; nothing (and empty
    // text) when ratings are not shown. identifier is not used.
    template <class Template>
    QString setRatingHTML(Template &lTemplate, const QString &itemId, const QString &itemType,
                          const QString &identifier = QString())
    {
        Q_UNUSED(identifier);
        if (!ratingsShown())
            return QString();
        const QString rating = QString::number(getMyVote(itemId, itemType));
        lTemplate.SetVariable(QStringLiteral("ratingIndexId"), escapeUserText(itemType));
        lTemplate.SetVariable(QStringLiteral("ratingItemId"), escapeUserText(itemId));
        lTemplate.SetVariable(QStringLiteral("userRating"), rating);
        lTemplate.AddBlock(QStringLiteral("RatingBlock"));
        return rating;
    }

    // The user's comment on an item into myCommentBlock (escaped); returns
    // the comment; leaves the template alone when there is none.
    template <class Template>
    QString setMycommnetHTML(Template &lTemplate, const QString &itemId, const QString &itemType)
    {
        const QString comment = getMyComment(itemId, itemType);
        if (comment.isEmpty())
            return QString();
        lTemplate.SetVariable(QStringLiteral("myComment"), escapeUserText(comment));
        lTemplate.AddBlock(QStringLiteral("myCommentBlock"));
        return comment;
    }

    // The page of template myComment.html showing comment (escaped).
    QString mycommnetHTML(const QString &comment);

    // The tags text as stored: no quotes or slashes, no empty or repeated parts.
    static QString normaliseTags(const QString &tags);

private:
    bool ratingsShown() const;
    qint16 openFeedbackRecord(const QString &itemId, const QString &itemType);
    // Edit the item's first row or add one with its key; false when neither
    // is possible (nothing is then pending).
    bool beginWrite(int rows, const QString &itemId, const QString &itemType);
    // Stores the pending row when every field was set, else drops it.
    bool endWrite(bool fieldsSet);

    dao::RecordsetPtr m_rst;
};

// The annotation store, created on first use.
clsVoting &gclsVoting();
void resetGclsVoting();
