#pragma once
// The model behind the content-review window: the review set of the open
// package (question or note ids, the index page at position 0), the position
// in it, the package's saved review (its userfeedback row of item type
// "rev"), the choice of a new set from the selection page, and the HTML of
// the index page and of each question or note page. No widgets: the window
// writes the pages and reads the page's choices.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

class clsAnswers;
class clsSMInterface;
class clsTemplate;

namespace dao {
class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;
} // namespace dao

class clsReview
{
public:
    clsReview();
    ~clsReview();
    clsReview(const clsReview &) = delete;
    clsReview &operator=(const clsReview &) = delete;

    QDateTime ondate;
    // "0" (the index page), then one id per item.
    QString contentids;
    // 1 questions; any other value study notes.
    qint16 contenttype = 0;
    // The selection kind as text; empty when none is known.
    QString subcontenttype;
    qint32 curpos = 0;
    bool lastsession = false;
    qint32 totalcontent = 0;
    QString curid;
    // "qus" or "snt".
    QString item_type;

    // Splits contentids into the list; sets and returns totalcontent.
    qint32 setcontentarray();
    void loadLastSession();
    void saveLastSession();
    // Saves, moves ("f", "p", "n", "l" or an index row from 1), saves again;
    // returns the new curid as a number. A row outside the set is no move.
    qint32 navigate(const QString &rec);

    // The page of the current position.
    QString getHTML();
    QString getQuestionHTML(const QString &id);
    QString getNotesHTML(const QString &id);
    // text with the option markers of the last question page replaced by
    // the letters shown.
    QString setAnsSeq(const QString &text) const;

    // ---- the selection -----------------------------------------------------------
    // The kinds of the selection page: 0 questions, 1 quiz questions, 2 study
    // notes, 3 how-tos, 4 articles, 5 study tips, 6 online references.
    static constexpr qint16 kKinds = 7;
    // The label of a saved kind (empty for one outside the kinds).
    static QString kindLabel(const QString &typ);
    // The selection page: the saved review (when there is one) and the kinds
    // the package holds, over the list of its chapters and objectives.
    static QString getSelectReviewPage(bool lastsession, const QString &typ);
    // The objective list of the page's check boxes: "0", then each value of
    // a box whose cid is a number above 0, checked and enabled. Values that
    // are not whole numbers are left out.
    struct ObjectiveBox {
        QString cid;
        QString value;
        bool checked = false;
        bool disabled = false;
    };
    static QString chosenObjectives(const QList<ObjectiveBox> &boxes);
    // The ids of a kind under the objectives (a comma list of whole
    // numbers), kept by the limit, in query order.
    static QStringList findContent(const QString &objectives, const QString &reviewtype, const QString &limit);
    // The number of annotation rows of an item.
    static qint32 getFeedback(const QString &id, const QString &itemType);
    // A new set from the page's choice; false when nothing was found, and
    // then nothing changes.
    bool chooseNewSet(const QString &objectives, const QString &reviewtype, const QString &limit);

private:
    static QString getObjectiveSelectPage();
    void startPage(const QString &fileName);
    void setRating();
    QString indexPage();

    QStringList m_content;
    dao::RecordsetPtr m_saved;
    std::unique_ptr<clsTemplate> gclsReviewTemplate;
    std::unique_ptr<clsAnswers> m_answers;
    std::unique_ptr<clsSMInterface> m_module;
};
