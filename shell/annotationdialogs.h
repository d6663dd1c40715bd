#pragma once
// The dialogs in which the user annotates one item (a note, a question, the
// objectives page): its tags, the user's own comment, a rating with a
// feedback text, and a discussion entry. Each is modal, shows one page, and
// on "ok" stores what the page holds; "cancel", "close" and Esc close it
// without storing, and every other page command is dropped. The discussion
// dialog closes once the site has the entry; one that is not sent stays in
// it, and the user is told why.

#include "shell/communityposts.h"
#include "shell/pagedialog.h"

class tags : public PageDialog
{
    Q_OBJECT
public:
    explicit tags(main_mdi *owner);
    // Shows the dialog for the item; returns when it has closed.
    void showTags(const QString &id, const QString &typ);

protected:
    QString buildPage() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    void saveTags();
    QString m_id;
    QString m_type;
};

// Shows myCommentText; "ok" leaves the trimmed new text in it.
class mycomment : public PageDialog
{
    Q_OBJECT
public:
    explicit mycomment(main_mdi *owner);
    // Shows the dialog; returns when it has closed.
    void showComment();

protected:
    QString buildPage() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    void saveComment();
};

class myfeedback : public PageDialog
{
    Q_OBJECT
public:
    explicit myfeedback(main_mdi *owner);
    void showFeedback(const QString &id, const QString &typ);
    // Stores (and, through the community posts, sends) the page's rating and
    // feedback.
    void saveFeedback();

protected:
    QString buildPage() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    QString m_id;
    QString m_type;
};

class myparlwise : public PageDialog
{
    Q_OBJECT
public:
    explicit myparlwise(main_mdi *owner);
    void showParlwise(const QString &id, const QString &typ);

protected:
    QString buildPage() override;
    void pageLoaded() override;
    void wb1_Click(const QString &funcName, const PageElement &objWithFunc, const PageElement &srcObj) override;

private:
    // Posts the entry; the dialog stays, its text in it, until the site has it.
    void submitDiscussion();
    void entryDone(const EntryOutcome &outcome);
    void setSending(bool sending);
    QString m_id;
    QString m_type;
    bool m_sending = false;
    QString m_postCaption;
};
