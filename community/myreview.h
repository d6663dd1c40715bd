#pragma once
// The rating-and-feedback panel beside the content-review window: modeless,
// kept on top, one item at a time. It remembers the item's stored rating and
// feedback when it opens and, on a save, posts only what the user changed.

#include "shell/pagedialog.h"

class myReview : public PageDialog
{
    Q_OBJECT
public:
    explicit myReview(main_mdi *owner);

    // Shows the panel (or refreshes it) for the item; does not wait.
    void showFeedback(const QString &id, const QString &typ);
    // Stores and sends the page's rating and feedback where they differ from
    // those the item had when the panel opened on it.
    void saveFeedback();
    // Saves, then closes the panel.
    void cb_OK_Click();

    QString itemId() const { return m_id; }

protected:
    QString buildPage() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    void placeMe();

    QString m_id;
    QString m_type;
    QString m_rating = QStringLiteral("-1");
    QString m_feedback = QStringLiteral("-1");
    bool m_loaded = false;
};
