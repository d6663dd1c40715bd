#pragma once
// Sorts a list of question or note ids into named categories: by the user's
// annotations (rating, bookmark, tags), by the answering history (questions),
// by the kind of note and by a search text (notes). A screen fills its own
// instance once with addData and then reads CA.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Category key -> ids. A key is a sort digit and the visible name ("2Incorrect
// 1"); its list holds 0 in element 0 and the ids from element 1, so the last
// index is the number of ids. Keys keep the order in which they were added.
class CategoryDictionary
{
public:
    bool contains(const QString &key) const { return m_lists.contains(key); }
    // The key's list; empty when the key does not exist.
    QList<qint32> value(const QString &key) const { return m_lists.value(key); }
    QList<qint32> operator[](const QString &key) const { return value(key); }
    // The number of ids under key (0 when it does not exist).
    qint32 idCount(const QString &key) const;
    QStringList keys() const { return m_keys; }
    qsizetype count() const { return m_keys.size(); }
    bool isEmpty() const { return m_keys.isEmpty(); }

    void append(const QString &key, qint32 id);
    void clear();

private:
    QStringList m_keys;
    QHash<QString, QList<qint32>> m_lists;
};

class clsContentCategory
{
public:
    CategoryDictionary CA;

    // Replaces every category. itemType "qus" sorts questions; any other
    // type sorts notes (search is used for notes only; empty for none).
    void addData(const QList<qint32> &IDs, const QString &itemType, const QString &search = QString());
    // One line per key: key, " (", the number of ids, ")" and CR LF.
    QStringList getList() const;

    // The Like pattern of a search text: the words in order, anything
    // between them and around them, the pattern characters taken literally.
    static QString searchPattern(const QString &search);

    // An id list bound to a query instead of pasted into it: the query reads
    // it with inBoundIds() and binds boundIds() to its two markers, so its
    // text is the same for every list. asText: the ids as texts (for a text
    // column).
    static QString inBoundIds(bool asText = false);
    static QVariantList boundIds(const QList<qint32> &ids);

private:
    void clearCategories();
    void categorizeQuestions(const QList<qint32> &ids, const QString &itemType);
    void categorizeNotes(const QList<qint32> &ids, const QString &itemType, const QString &search);
    void addToCategory(const QString &key, const QString &id);
    void addToCategory(const QString &key, qint32 id);
    // A kind of note: the package's count of it, its key, its fact types.
    struct Kind
    {
        qint16 count;
        QString key;
        QList<qint32> types;
    };
    // The visible facts of the kinds, each kind under its key and "0All".
    void addFactsByKind(const QList<Kind> &kinds);
    void searchFacts(const QString &search, const QList<qint32> &ids);
    // The annotation rows of the ids: rating, bookmark and tag categories.
    // Returns the ids that have a row.
    QSet<qint32> annotationPass(const QList<qint32> &ids, const QString &itemType);
};
