#pragma once
// The content-review window: a full-size screen that opens on the selection
// page, then shows the index of the chosen questions or notes and one item
// at each position, with the rating-and-feedback panel beside each item.
// Its model (set, position, saved review, pages) is its clsReview.

#include "community/clsreview.h"
#include "shell/mdichild.h"

#include <QPointer>

class myReview;

class frm_review : public MdiChild
{
    Q_OBJECT
public:
    explicit frm_review(main_mdi *owner);
    ~frm_review() override;

    clsReview &review();
    // The panel shows the current item.
    bool feedbackShown = false;
    // The selection page is up (until a set is chosen).
    bool selecting() const { return m_selecting; }
    myReview *panel() const;

    void Form_Load();
    void Form_Activate() override;
    // Builds or resumes the review set and shows its index page.
    void ok_Click();
    void navigate(const QString &rec);
    qint32 getFeedback(const QString &id, const QString &itemType);

    // Page commands.
    void voting(const PageElement &star);
    void mark_Click();
    void setBookMark();
    void setTags();
    void showTags();
    void rbutton();
    void comment();
    void parlwisesubmit();
    void showParlwise();
    Q_INVOKABLE void showShortHelp();

    bool localKey(qint32 keycode, const PageElement &srcObj) override;

protected:
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Unload();
    bool onItem() const;

    std::unique_ptr<clsReview> m_review;
    QPointer<myReview> m_panel;
    bool m_selecting = true;
    bool m_unloaded = false;
};
