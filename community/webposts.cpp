/*
 * Sends ratings, feedback, discussion entries and sign-ups to the site, one request at a time. A
 * send first checks the connection, then builds a Post and queues it; next starts the first one
 * waiting and, when it finishes, runs its callback and starts another. Discussion answers are
 * parsed by readDiscussionReply, passed through the hidden browser and routed to the main window.
 * Work that touches pages goes through wb::deferWhileBusy. The queue is held in memory, so a post
 * still waiting when this object is destroyed is not sent.
 */
#include "community/webposts.h"

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/clsuser.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/httpclient.h"
#include "render/clstemplate.h"
#include "render/wb.h"
#include "shell/main_mdi.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// A query or form of key and value pairs, in order, each value
// percent-encoded as UTF-8 (a form as a browser posts it).
QByteArray encodePairs(const QList<QPair<QString, QString>> &pairs)
{
    // An "&" or "=" inside a value is encoded and so cannot split a pair: the key name with the
    // value "a&b" gives name=a%26b.
    QByteArray out;
    for (const auto &p : pairs) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(p.first) + '=' + QUrl::toPercentEncoding(p.second);
    }
    return out;
}

QUrl sitePage(const QString &path, const QList<QPair<QString, QString>> &query = {})
{
    // The path is resolved against the site's address. The query is already encoded, so StrictMode
    // is used to take it as it stands, without the corrections of the tolerant mode.
    QUrl url = QUrl(siteURL()).resolved(QUrl(path));
    if (!query.isEmpty())
        url.setQuery(QString::fromLatin1(encodePairs(query)), QUrl::StrictMode);
    return url;
}

// The server's HTML through the pages' own sanitiser, in the hidden browser
// of the main window; empty when there is none.
QString sanitised(const QString &html)
{
    main_mdi *mainWindow = main_mdi::instance();
    if (!mainWindow)
        return QString();
    wb *browser = mainWindow->ajex();
    // The server's HTML goes into the template escaped, not raw. What the loaded page then holds
    // in its reply element is the result.
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("discussionreply.html"));
    page.SetVariableEsc(QStringLiteral("reply"), html);
    const QString text = page.GenerateOutputToString();
    if (text.isEmpty() || !browser)
        return QString();
    // The browser may be destroyed while it loads the page, so it is tested again before it is
    // read.
    QPointer<wb> guard(browser);
    browser->setdocument(text, false);
    if (!guard)
        return QString();
    return browser->innerHTML(QStringLiteral("reply"));
}

// The discussion page's form, its fields in the site's order.
QByteArray discussionForm(const QString &action, const QString &itemId, const QString &itemType, const QString &comment,
                          const QString &name)
{
    return encodePairs({{QStringLiteral("act"), action},
                        {QStringLiteral("itemType"), itemType},
                        {QStringLiteral("itemID"), itemId},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("drillpack"), gclsPaper().Drillpack_Code},
                        {QStringLiteral("guid"), gclsOptions().guid},
                        {QStringLiteral("comment"), comment}});
}

bool isReplyType(const QString &type)
{
    return type == QLatin1String("snt") || type == QLatin1String("art") || type == QLatin1String("qus");
}

} // namespace

WebPosts::WebPosts(QObject *parent) : QObject(parent), m_http(new platform::HttpClient(this))
{
}

WebPosts::~WebPosts()
{
    // m_http is a child object and is deleted only by the QObject base destructor, after this
    // class's own members are gone. It is therefore detached first.
    m_http->detach(this);
}

int &WebPosts::timeoutMs()
{
    // Returned by reference, so a caller can change it. next reads it for each request it starts,
    // which means a request already running keeps its old limit.
    static int ms = 20000;
    return ms;
}

QString WebPosts::offlineNotice()
{
    // No web browser holds the connection settings here: the network and
    // its proxy are set up in the system's own settings.
    return QStringLiteral("<br><i>Cannot find server, Internet is not connected or configured properly. Please "
                          "connect to the Internet, or check the network and proxy settings of your system, to "
                          "see the Parlwise discussion.</i>");
}

bool WebPosts::isBusy() const
{
    // Inside a post's callback this can already be false, because m_running is cleared before the
    // callback runs.
    return m_running || !m_waiting.isEmpty();
}

bool WebPosts::isPrivateChannel(const QUrl &site)
{
    // https passes for any host. Plain http passes only when the host is written as a loopback IP
    // address; the name localhost does not parse as an address and is refused.
    if (site.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress host(site.host());
    return site.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 && !host.isNull()
        && host.isLoopback();
}

void WebPosts::sendRating(const QString &itemType, const QString &itemId, const QString &rating)
{
    // A rating given offline is dropped without a message and is not queued for later.
    if (!isInternetConnected())
        return;
    // All values travel in the query. The empty form makes next choose a GET, and the null
    // callback means the answer is ignored.
    enqueue({Kind::Rating,
             sitePage(QStringLiteral("rating/rating.php"), {{QStringLiteral("act"), QStringLiteral("saveRating")},
                                                            {QStringLiteral("ratingIndexId"), itemType},
                                                            {QStringLiteral("ratingItemId"), itemId},
                                                            {QStringLiteral("rating"), rating}}),
             QByteArray(), itemType, nullptr});
}

void WebPosts::sendFeedback(const QString &itemType, const QString &itemId, const QString &feedback,
                            const QString &feedbackType)
{
    if (!isInternetConnected())
        return;
    // Built like a rating: a GET whose answer nobody reads.
    enqueue({Kind::Feedback,
             sitePage(QStringLiteral("rating/feedback.php"),
                      {{QStringLiteral("act"), QStringLiteral("saveFeedback")},
                       {QStringLiteral("RatingIndexId"), itemType},
                       {QStringLiteral("ItemID"), itemId},
                       {QStringLiteral("feedback"), feedback},
                       {QStringLiteral("feedbacktype"), feedbackType}}),
             QByteArray(), itemType, nullptr});
}

QString WebPosts::notSentNotice()
{
    // The outcome is filled in by hand to get the offline wording without making a request.
    EntryOutcome offline;
    offline.result = EntryOutcome::Result::Offline;
    return entryNotSentMessage(offline, EntryKept::InBox);
}

EntryOutcome WebPosts::entryOutcome(const platform::HttpResponse &response)
{
    // The order of the tests matters. A 200 from the site counts as sent even if the transfer then
    // timed out. A timeout with status 0 had no answer at all. Any other status, such as 404 or a
    // 200 from another host, is an error answer, and what remains is unreachable.
    EntryOutcome outcome;
    outcome.site = response.url.host();
    // The site has it once it says so, whatever becomes of the rest of its page.
    if (response.status == 200 && isSiteAddress(response.url))
        outcome.result = EntryOutcome::Result::Sent;
    else if (response.error == platform::HttpResponse::Error::Timeout && response.status == 0)
        outcome.result = EntryOutcome::Result::TimedOut;
    else if (response.status > 0)
        outcome.result = EntryOutcome::Result::ErrorAnswer;
    else
        outcome.result = EntryOutcome::Result::Unreachable;
    outcome.status = response.status;
    return outcome;
}

void WebPosts::parlwise(const QString &action, const QString &itemId, const QString &itemType,
                        const QString &comment, const QString &name)
{
    if (action == QLatin1String("save")) {
        // The callback holds its own copy of the entry, so its text is still at hand when the
        // answer arrives.
        const DiscussionEntry entry{itemId, itemType, comment, name};
        postEntry(entry, [entry](const EntryOutcome &outcome) { discussionEntryOutcome(entry, outcome); });
        return;
    }
    // Asking for the discussion offline says nothing.
    if (!isInternetConnected())
        return;
    QPointer<WebPosts> self(this);
    // Although this only asks for a page, it goes out as a POST, because its form is not empty.
    enqueue({Kind::DiscussionGet, sitePage(QStringLiteral("rating/parlwise.php")),
             discussionForm(action, itemId, itemType, comment, name), itemType,
             [self, itemType](const platform::HttpResponse &response) {
                 if (self)
                     self->onDiscussion(itemType, response);
             }});
}

void WebPosts::postEntry(const DiscussionEntry &entry, const EntryDone &done)
{
    // The caller hears of it once no page waits for its load, as a reply.
    auto tell = [done](const EntryOutcome &outcome) {
        // done may be null. It is captured by value together with the outcome, since the deferred
        // call can run after postEntry has returned.
        if (done)
            wb::deferWhileBusy([done, outcome] { done(outcome); });
    };
    if (!isInternetConnected()) {
        // Nothing unsent is kept: the entry goes back to its caller.
        EntryOutcome offline;
        offline.result = EntryOutcome::Result::Offline;
        offline.site = QUrl(siteURL()).host();
        tell(offline);
        return;
    }
    const QString itemType = entry.itemType;
    QPointer<WebPosts> self(this);
    // The answer to a save is itself a discussion page, so it is handled as one before the caller
    // is told. tell stands outside the test, so an answer that onDiscussion drops still gives the
    // caller an outcome.
    enqueue({Kind::DiscussionSave, sitePage(QStringLiteral("rating/parlwise.php")),
             discussionForm(QStringLiteral("save"), entry.itemId, itemType, entry.text, entry.name), itemType,
             [self, itemType, tell](const platform::HttpResponse &response) {
                 if (self)
                     self->onDiscussion(itemType, response);
                 tell(entryOutcome(response));
             }});
}

void WebPosts::signUp(const QString &name, const QString &email, const QString &drillpack)
{
    // Personal data goes only over an encrypted channel, or stays on this computer.
    if (!isInternetConnected() || !isPrivateChannel(QUrl(siteURL())))
        return;
    const QByteArray form = encodePairs({{QStringLiteral("name"), name},
                                         {QStringLiteral("email"), email},
                                         {QStringLiteral("drillpack"), drillpack}});
    // The code in the answer becomes the user's type and is stored. A code of "0" is stored too;
    // isSignedUp then stays false, and the next "register" in the profile dialog tries again.
    enqueue({Kind::SignUp, sitePage(QStringLiteral("registeruser.php")), form, QString(),
             [name, email](const platform::HttpResponse &response) {
                 if (!response.ok() || response.status != 200 || !isSiteAddress(response.url))
                     return;
                 const QString code = readReturnCode(QString::fromUtf8(response.body));
                 clsUser &user = gclsUser();
                 // A profile changed meanwhile is signed up with its own values.
                 if (code.isEmpty() || user.username != name || user.email != email)
                     return;
                 user.utype = code;
                 user.registerUser();
             }});
}

void WebPosts::enqueue(Post post)
{
    // Only the newest item's discussion is wanted: an older request that has
    // not started yet is dropped. Entries of the user are never dropped.
    if (post.kind == Kind::DiscussionGet) {
        // A request already running is no longer in this list and goes on. If items 1, 2 and 3 are
        // asked for quickly while the queue is idle, 1 runs, 2 is dropped and 3 follows.
        m_waiting.removeIf([](const Post &p) { return p.kind == Kind::DiscussionGet; });
    }
    m_waiting.append(std::move(post));
    next();
}

void WebPosts::next()
{
    if (m_running || m_waiting.isEmpty())
        return;
    // The post leaves the queue before it starts and is not put back if it fails, so there is no
    // automatic retry.
    const Post post = m_waiting.takeFirst();
    platform::HttpOptions options;
    options.timeoutMs = timeoutMs();
    options.idleTimeoutMs = timeoutMs();
    // An answer is limited to one mebibyte.
    options.maxBytes = 1024 * 1024;
    // A form can hold a name and an e-mail address, and it must not travel on to wherever a
    // redirect points. The redirect comes back as an answer of its own, such as 302, and fails the
    // tests for status 200.
    options.followRedirects = false;
    platform::HttpRequest *request =
        post.form.isEmpty() ? m_http->get(post.url, options) : m_http->postForm(post.url, post.form, options);
    m_running = request;
    QPointer<WebPosts> self(this);
    connect(request, &platform::HttpRequest::finished, this,
            [self, done = post.done](const platform::HttpResponse &response) {
                if (!self)
                    return;
                // Cleared before the callback, so that a callback which queues a post can start it
                // at once. The call of next below then finds m_running set and returns. The object
                // is tested again because the callback may have destroyed it.
                self->m_running.clear();
                if (done)
                    done(response);
                if (self)
                    self->next();
            });
}

void WebPosts::onDiscussion(const QString &itemType, const platform::HttpResponse &response)
{
    QString type;
    QString id;
    QString text;
    const bool unreachable =
        response.error == platform::HttpResponse::Error::Network || response.error == platform::HttpResponse::Error::Timeout;
    if (unreachable) {
        main_mdi *mainWindow = main_mdi::instance();
        // With no answer there is no reply to name the item, so the main window's last item type
        // is used, or the request's own type when there is no main window. The id stays empty.
        type = mainWindow ? mainWindow->lastitemType : itemType;
        text = offlineNotice();
    } else {
        // Only the site's own page counts: an error page or another host's
        // answer is dropped.
        if (!response.ok() || response.status != 200 || !isSiteAddress(response.url))
            return;
        const DiscussionReply reply = readDiscussionReply(response.body);
        if (!reply.valid)
            return;
        // Type and id are taken from the page, not from the request, so the text is routed to the
        // item the site says it belongs to.
        type = reply.itemType;
        id = reply.itemId;
        text = reply.text;
    }
    // The page is written once no other page waits for its load.
    wb::deferWhileBusy([type, id, text, unreachable] {
        // The built-in notice is passed on unchanged, while server text goes through the
        // sanitiser. If that gives nothing, an empty text is still routed. The lambda captures no
        // pointer to this object and can run after it is gone.
        const QString clean = unreachable ? text : sanitised(text);
        if (main_mdi *mainWindow = main_mdi::instance())
            mainWindow->routeDiscussionReply(clean, type, id);
    });
}

WebPosts::DiscussionReply WebPosts::readDiscussionReply(const QByteArray &page)
{
    static const QRegularExpression bodyStart(QStringLiteral("<body\\b[^>]*>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bodyEnd(QStringLiteral("</body\\s*>"), QRegularExpression::CaseInsensitiveOption);
    const QString html = QString::fromUtf8(page);
    // Without a body tag the whole page counts as head and the text stays empty.
    const QRegularExpressionMatch start = bodyStart.match(html);
    // The item is named by the head's script, never by the discussion text.
    const QString head = start.hasMatch() ? html.left(start.capturedStart()) : html;
    auto scriptValue = [&head](const QString &name) {
        // Finds the first assignment of a quoted string to the name; the closing quote must match
        // the opening one. The value can hold no quote, backslash or line break. itemId = "42"
        // gives 42, while an unquoted 42 gives an empty string.
        const QRegularExpression assign(QStringLiteral("\\b%1\\s*=\\s*([\"'])([^\"'\\\\\\r\\n]*)\\1").arg(name));
        const QRegularExpressionMatch m = assign.match(head);
        return m.hasMatch() ? m.captured(2).trimmed() : QString();
    };
    DiscussionReply reply;
    reply.itemType = scriptValue(QStringLiteral("itemType")).toLower();
    reply.itemId = scriptValue(QStringLiteral("itemId"));
    if (start.hasMatch()) {
        const qsizetype from = start.capturedEnd();
        // If the closing tag is missing, the length is -1 and mid takes everything to the end, so
        // a page cut short still gives its text.
        const QRegularExpressionMatch end = bodyEnd.match(html, from);
        reply.text = html.mid(from, end.hasMatch() ? end.capturedStart() - from : -1);
    }
    // The id goes on to queries of the package: digits only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    // Nine digits fit in an int, so toInt cannot overflow here. "17" passes; "0", "-5" and a
    // number of ten digits make the reply invalid, and onDiscussion then drops it.
    reply.valid = isReplyType(reply.itemType) && digits.match(reply.itemId).hasMatch() && reply.itemId.toInt() > 0;
    return reply;
}

QString WebPosts::readReturnCode(const QString &page)
{
    const qsizetype start = page.indexOf(QLatin1String("<retcode>"), 0, Qt::CaseInsensitive);
    if (start < 0)
        return QString();
    // 9 is the length of the opening tag. "<retcode> 15 </retcode>" gives "15"; without a closing
    // tag the rest of the page is taken, and without an opening one the result is empty.
    const qsizetype from = start + 9;
    const qsizetype end = page.indexOf(QLatin1String("</retcode>"), from, Qt::CaseInsensitive);
    return trimAll(page.mid(from, end < 0 ? -1 : end - from));
}

WebPosts *webPosts()
{
    // Null when nothing is registered or the registered object is of another class, so callers
    // must test the result, as registerProfile does.
    return dynamic_cast<WebPosts *>(communityPosts());
}
