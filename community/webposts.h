#pragma once
// The main window's posts to the maker's web site: ratings, feedback,
// discussion requests and the profile sign-up. They go one at a time, in the
// order they were made, each bounded in time; a discussion request that
// waits is replaced by a newer one (only the newest item's discussion is
// shown). Nothing is sent while the system reports no connection, and
// nothing unsent is kept for later.
//
// A discussion entry of the user's counts as sent only when the site in
// force answers it with status 200. Without a connection, when the site
// cannot be reached or does not answer in time, or when it answers with an
// error, the entry's caller learns why (by default the entry goes back into
// its box and the user is told: shell/communityposts.h).
//
// A discussion reply counts only when it comes from the site in force with
// status 200; its text goes through the page sanitiser before it is handed
// to the main window, which routes it to the window that shows the item.
// When the site cannot be reached the offline notice goes instead, for the
// item type of the last request.

#include "shell/communityposts.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {
class HttpClient;
class HttpRequest;
struct HttpResponse;
} // namespace platform

class WebPosts : public QObject, public CommunityPosts
{
    Q_OBJECT
public:
    explicit WebPosts(QObject *parent = nullptr);
    ~WebPosts() override;

    void sendRating(const QString &itemType, const QString &itemId, const QString &rating) override;
    void sendFeedback(const QString &itemType, const QString &itemId, const QString &feedback,
                      const QString &feedbackType) override;
    void parlwise(const QString &action, const QString &itemId, const QString &itemType, const QString &comment,
                  const QString &name) override;
    void postEntry(const DiscussionEntry &entry, const EntryDone &done) override;
    // Signs the profile up; a return code that comes back becomes the
    // profile's type, while the profile still has this name and address.
    void signUp(const QString &name, const QString &email, const QString &drillpack);

    // A request is running or waiting.
    bool isBusy() const;
    // The time one request may take, whole and silent (ms); tests shorten it.
    static int &timeoutMs();

    // The notice shown in place of the discussion when the site cannot be reached.
    static QString offlineNotice();
    // The message for a discussion entry that was not sent for want of a connection.
    static QString notSentNotice();
    // What became of an entry, from the site's answer to it.
    static EntryOutcome entryOutcome(const platform::HttpResponse &response);

    struct DiscussionReply
    {
        QString itemType;
        QString itemId;
        QString text; // the body's inner HTML, as the server sent it
        bool valid = false;
    };
    // The item and text of the discussion page's answer. Not valid when the
    // page names an item type the program does not know, or an item id that
    // is not a whole number (the offline notice has none).
    static DiscussionReply readDiscussionReply(const QByteArray &page);
    // The return code of the sign-up answer, trimmed; empty when it has none.
    static QString readReturnCode(const QString &page);
    // Whether personal data may go to this site: https, or this computer.
    static bool isPrivateChannel(const QUrl &site);

private:
    enum class Kind { Rating, Feedback, DiscussionGet, DiscussionSave, SignUp };
    struct Post
    {
        Kind kind;
        QUrl url;
        QByteArray form; // empty: a GET
        QString itemType;
        std::function<void(const platform::HttpResponse &)> done;
    };
    void enqueue(Post post);
    void next();
    void onDiscussion(const QString &itemType, const platform::HttpResponse &response);

    platform::HttpClient *m_http = nullptr;
    QList<Post> m_waiting;
    QPointer<platform::HttpRequest> m_running;
};

// The registered posts (the program's wiring makes them); null while none are.
WebPosts *webPosts();
