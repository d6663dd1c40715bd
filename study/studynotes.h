#pragma once
// The study-notes window: the package's study material in seven views (a
// single note, the exam objectives, the objectives with their notes, an
// article, the study guide, flash cards and the notes list), its page
// commands and keys, and the annotations and practice tests of the item it
// shows. What it shows is built by its StudyNotesPages.

#include "shell/mdichild.h"
#include "study/studynotespages.h"

class QPushButton;

class studynotes : public MdiChild
{
    Q_OBJECT
public:
    explicit studynotes(main_mdi *owner);
    ~studynotes() override;

    // The state and the page builders (moduleType, curfid, the row sets, the
    // list's category and search).
    StudyNotesPages pages;
    qint16 moduleType() const { return pages.moduleType; }
    qint32 curfid() const { return pages.curfid; }
    void setCurfid(qint32 id) { pages.curfid = id; }

    QPushButton *cb_pdf = nullptr;

    void Form_Load();
    void Form_Activate() override;

    // The views.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Option7_Click(const QString &dc);
    void SetOptions(qint16 mno);
    void showobjectives();
    void shownotes();
    void showStudyGuide();
    void showArticle();
    // "f", "p", "n", "l", or "0" to show the current row again.
    void navigate(const QString &nav);
    void refreash();

    // Page commands.
    void mark_Click();
    void saveFlashAnswer();
    void callAction();
    void rbutton();
    Q_INVOKABLE void showShortHelp();
    void cb_pdf_Click();

    // Annotations, related questions and discussion.
    void comment();
    void setTags();
    void showFeedback();
    void voting(const PageElement &star);
    void feedback();
    void showParlwise();
    void parlwisesubmit();
    void setparlwise(const QString &text, const QString &itemType, const QString &itemId);
    // The page while it shows the discussion box of the item; else null.
    wb *discussionPage(const QString &itemType, const QString &itemId);
    qint16 loadRelatedQuestions(const QString &fid, qint16 all = 0);
    void starttest();

    // The notes list.
    QString getStudyNotesListHTML();
    void callActionSearch();
    void callActionCategory(const QString &code);
    void callActionNotes(const QString &code);
    void getStudyNotesHTML(bool shownotes);

    bool localKey(qint32 keycode, const PageElement &srcObj) override;

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void closeEvent(QCloseEvent *event) override;

private:
    qint32 shownNoteId() const;
    // Whether the page shows the discussion of that item (views 1 and 4).
    bool showsDiscussionOf(const QString &itemId) const;
    // Writes a page and what goes into it after it is shown.
    void show(const StudyPage &page);
    void setCaption(const QString &view);
    // Status panels 1 and 4 of the view, shown again whenever the notes
    // come back in front.
    void showStatus(const QString &text1, const QString &text4);
    void showPracticeTest();
    void Form_Unload();

    bool m_unloaded = false;
    QString m_status1, m_status4;
};
