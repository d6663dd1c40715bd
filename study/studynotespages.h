#pragma once
// What the study-notes window shows, built without a display: the note rows
// that the single-note and flash-card views walk, the article rows, the notes
// list with its categories and search, and the page of every view with the
// values the window writes into it once it is shown. The window (studynotes)
// holds one of these and does the showing.

#include "content/clscontentcategory.h"

#include <QList>
#include <QString>

#include <memory>

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

// A page and what goes into it after it is written.
struct StudyPage
{
    QString html;
    QString documentTitle;     // empty: the template's own
    QString status1, status4;  // status-bar panels 1 and 4
    qint32 itemId = 0;         // the note or article shown (0: none)
    bool annotated = false;    // tag line and bookmark are written
    QString tagLine;
    bool bookmarked = false;
    bool ratingsShown = false; // the page script's setRating gets rating
    qint16 rating = 0;
    bool discussion = false;   // the item's discussion is asked for
    bool notFound = false;     // no note to show: the not-found element instead
};

class StudyNotesPages
{
public:
    StudyNotesPages();
    ~StudyNotesPages();

    // ---- state of the window -------------------------------------------------
    qint16 moduleType = 0;
    qint32 curfid = 0;
    dao::RecordsetPtr noteRows;
    dao::RecordsetPtr articleRows;
    QString selectedCategory;
    QString searchText;
    std::unique_ptr<clsContentCategory> noteCategories;
    QList<qint32> relatedQuestionIds = {0};
    // The number of questions the item shown last has (relatedQuestionIds may
    // still hold those of an item before).
    qint16 relatedCount = 0;

    // Every note of the open package under its objectives (at load).
    void loadStudyNotes();
    // Moves rs for "f", "p", "n", "l" (anything else stays) and sets the
    // navigation commands. Returns false when a move failed.
    bool navnow(const QString &nav, const dao::RecordsetPtr &rs);

    // ---- pages -----------------------------------------------------------------
    // Views 1 (single note) and 6 (flash card): moves noteRows first.
    StudyPage notePage(const QString &nav, qint16 view);
    // View 4: the article curfid among articleRows.
    StudyPage articlePage();
    // View 4 moving through articleRows: curfid follows the row.
    StudyPage articleStep(const QString &nav);
    // View 7: the list of selectedCategory (replaces noteRows and articleRows).
    StudyPage listPage();
    // Views 2 and 3.
    StudyPage objectivesPage(bool shownotes);

    // ---- list commands ------------------------------------------------------------
    // The item code of a list row: "r" + row for a study note, "a" + id for a
    // fact of another kind, so no row can be read as an article.
    static QString rowCode(qint32 row);
    static QString articleCode(qint32 id);
    // What an item code opens: view 1 (noteRows moved to its row), view 4
    // (curfid set), or 0 for a code that names nothing. A plain number reads
    // as before: below 1000 a row, else an article id.
    qint16 callActionNotes(const QString &code);
    // The item heading of the list: title and body without markup, cut to
    // 130 characters with its markup kept whole.
    static QString itemHeading(const QString &fact, const QString &explanation);

    // ---- items and annotations --------------------------------------------------
    // The note of the current row (0 when there is none).
    qint32 currentFactId() const;
    // The item of the view for bookmarks, tags and my notes ("snt"): curfid in
    // view 4, else the current note row; 0 when there is none.
    qint32 noteItem() const;
    // The item rated and given feedback: the package code with "obj" in views
    // 2 and 3, else noteItem() with "snt".
    void feedbackItem(QString &itemId, QString &itemType) const;
    // The questions of the notes in fid (one id or a comma list) into
    // relatedQuestionIds, and the related-questions command; returns their
    // number.
    qint16 loadRelatedQuestions(const QString &fid, qint16 all = 0);
    // A practice of the questions in ids as the scratch session -1; false
    // when there is no question or nothing could be written.
    static bool createPractice(const QList<qint32> &ids, bool popQuiz);

    // The title suffix of the single-note and flash-card pages.
    QString titleSuffix() const;
    // The kind name of an article type.
    static QString articleKind(qint32 factType);
    // ": " + tags for a tag text of more than 2 characters; escaped.
    static QString tagLine(const QString &tags);
};
