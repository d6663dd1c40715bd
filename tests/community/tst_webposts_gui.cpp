// The web posts and the profile sign-up against the loopback site, in the
// program on the demo package: what reaches the site and in which order,
// the discussion reply on its way into the notes window (sanitised, only
// from the site with status 200), the offline notice when the site is down
// or silent, nothing sent without a connection, and the profile dialog's
// checks, its sign-up and its return code.

#include "community/frm_register_guest.h"
#include "communityworld.h"
#include "core/clsuser.h"
#include "shell/annotationdialogs.h"
#include "shell/mdichild.h"

#include <QTcpServer>

using namespace community_world;

namespace {

// FullyDecoded turns percent escapes back into characters, so a value sent with "%26" is compared
// as "&". A missing key reads as an empty string, just like a key without a value, so the tests
// check the key list separately with keys().
QString field(const QUrlQuery &query, const char *key)
{
    return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// The names come back in the order sent, with repeats kept. Comparing the list therefore catches a
// parameter that is missing, added, doubled, moved or spelled in another case.
QStringList keys(const QUrlQuery &query)
{
    QStringList out;
    for (const auto &item : query.queryItems())
        out << item.first;
    return out;
}

// A port on this computer where nothing listens.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. The number has to be read before close(), because a
    // server that no longer listens reports port 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

SiteServer::Resource pageOf(const QByteArray &body)
{
    SiteServer::Resource page;
    page.body = body;
    return page;
}

const QString kParlwise = QStringLiteral("/rating/parlwise.php");
const QString kSignUp = QStringLiteral("/registeruser.php");
// The text the notes box holds before a reply is put into it. A dropped reply must leave exactly
// this text, which says more than the mere absence of the reply's words.
const QString kNotesHint = QStringLiteral("Other users' comments appear here when you are online.");

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so every row gets
// its own community.setUp(). Replies arrive through the event loop: the tests wait for them with
// QTRY_ macros, and settle() for a while where they must show that nothing comes.
class tst_WebPostsGui : public QObject
{
    Q_OBJECT

    CommunityWorld community;
    // Refers to the pointer inside community and not to the site it holds, so it stays right when
    // that pointer is given a new site. It must be declared after community, from which it is
    // initialised.
    std::unique_ptr<fixture::Site> &site = community.site;

    std::unique_ptr<main_mdi> start() { return community.start(); }

    // Gives an empty string while there is no notes page, so the QTRY_ checks can keep asking
    // until the window and its reply are there.
    static QString discussionShown(main_mdi *w)
    {
        wb *page = notesPage(w);
        return page ? page->innerHTML(QStringLiteral("parlwisebox")) : QString();
    }

    // The discussion page of the site: the posted item, with this body.
    void answerDiscussion(const QString &body, int status = 200, const QString &itemId = QString())
    {
        // The lambda captures copies because the server calls it after this function has returned.
        // With itemId empty the page names the item just posted, so the reply fits its request. An
        // itemId given here is sent back instead, whatever was asked for.
        site->server.setHandler(kParlwise, [body, status, itemId](const SiteServer::Request &r) {
            const QUrlQuery form = r.form();
            SiteServer::Resource page;
            page.status = status;
            page.body = SiteServer::discussionPage(field(form, "itemType"),
                                                   itemId.isEmpty() ? field(form, "itemID") : itemId, body);
            return page;
        });
    }

    // Null when no such form is loaded: qobject_cast passes a null pointer through.
    static frm_register_guest *profileDialog(main_mdi *w)
    {
        return qobject_cast<frm_register_guest *>(w->forms().find(QStringLiteral("frm_register_guest")));
    }

    // The profile dialog opened from the menu, its fields filled.
    frm_register_guest *openProfile(main_mdi *w, const QString &name, const QString &email)
    {
        // The command returns while the dialog stays open, so its fields can be filled from here.
        // The result is null if the command opened no dialog.
        w->runMenuCommand(QStringLiteral("m_profile"));
        frm_register_guest *dialog = profileDialog(w);
        if (dialog) {
            dialog->wb1->setValue(QStringLiteral("name"), name);
            dialog->wb1->setValue(QStringLiteral("email"), email);
        }
        return dialog;
    }

    // Stores a profile directly, without the dialog. A utype of "0" is a profile kept locally,
    // another value the code the site gave at sign-up. QVERIFY in a helper leaves just the helper:
    // the test is marked as failed but runs on.
    void setProfile(const QString &name, const QString &email, const QString &type)
    {
        clsUser &user = gclsUser();
        user.username = name;
        user.email = email;
        user.utype = type;
        QVERIFY(user.registerUser());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(community.prepare()); }
    void init() { QVERIFY(community.setUp()); }
    void cleanup() { community.tearDown(); }

    // ---- ratings and feedback ----------------------------------------------------------

    void ratingAndFeedbackReachTheSiteOneAfterTheOther()
    {
        auto w = start();
        SiteServer::Resource slow;
        // The delay keeps the rating unanswered long enough to look at the queue. The check below
        // comes about 300 ms after the rating arrives, well inside the 800 ms.
        slow.delayMs = 800;
        site->server.setResource(QStringLiteral("/rating/rating.php"), slow);
        WebPosts *posts = webPosts();
        QVERIFY(posts);
        posts->sendRating(QStringLiteral("snt"), QStringLiteral("2001"), QStringLiteral("4"));
        // The text holds characters that have a meaning in a URL. Unescaped, "&" would start a new
        // parameter and "#" would cut the query off, so the feedback would arrive shortened.
        posts->sendFeedback(QStringLiteral("snt"), QStringLiteral("2001"), QStringLiteral("A & b = c #d +e"),
                            QStringLiteral("-1"));
        QTRY_COMPARE(site->server.count(QStringLiteral("/rating/rating.php")), 1);
        settle(300);
        // The feedback waits for the rating's answer.
        QCOMPARE(site->server.count(QStringLiteral("/rating/feedback.php")), 0);
        // Once the rating is answered the feedback goes out by itself. Waiting until isBusy() is
        // false then makes sure that its answer is in as well.
        QTRY_COMPARE(site->server.count(QStringLiteral("/rating/feedback.php")), 1);
        QTRY_VERIFY(!posts->isBusy());

        const SiteServer::Request rating = site->server.last(QStringLiteral("/rating/rating.php"));
        QCOMPARE(rating.method, QByteArray("GET"));
        QCOMPARE(keys(rating.query), (QStringList{"act", "ratingIndexId", "ratingItemId", "rating"}));
        QCOMPARE(field(rating.query, "act"), QStringLiteral("saveRating"));
        QCOMPARE(field(rating.query, "ratingIndexId"), QStringLiteral("snt"));
        QCOMPARE(field(rating.query, "ratingItemId"), QStringLiteral("2001"));
        QCOMPARE(field(rating.query, "rating"), QStringLiteral("4"));
        const SiteServer::Request feedback = site->server.last(QStringLiteral("/rating/feedback.php"));
        // The two pages spell their parameters differently: "ratingIndexId" and "ratingItemId" for
        // the rating, "RatingIndexId" and "ItemID" here. The comparison is case-sensitive, so the
        // names must not be brought into line with each other.
        QCOMPARE(keys(feedback.query), (QStringList{"act", "RatingIndexId", "ItemID", "feedback", "feedbacktype"}));
        QCOMPARE(field(feedback.query, "act"), QStringLiteral("saveFeedback"));
        QCOMPARE(field(feedback.query, "feedback"), QStringLiteral("A & b = c #d +e"));
        QCOMPARE(field(feedback.query, "feedbacktype"), QStringLiteral("-1"));
    }

    void nothingIsSentWithoutAConnection()
    {
        auto w = start();
        community.connected = false;
        // Forgets whatever the start of the program asked for, so that the counts at the end
        // concern these four calls alone.
        site->server.clearRequests();
        WebPosts *posts = webPosts();
        posts->sendRating(QStringLiteral("snt"), QStringLiteral("2001"), QStringLiteral("4"));
        posts->sendFeedback(QStringLiteral("snt"), QStringLiteral("2001"), QStringLiteral("text"), QStringLiteral("1"));
        posts->parlwise(QStringLiteral("get"), QStringLiteral("2001"), QStringLiteral("snt"), QString(), QString());
        posts->signUp(QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("NF110"));
        // Not busy directly after the calls means that they were dropped and not queued for later.
        // The pause that follows gives a request sent all the same time to arrive before the
        // counts are read.
        QVERIFY(!posts->isBusy());
        settle(300);
        for (const char *path : {"/rating/rating.php", "/rating/feedback.php", "/rating/parlwise.php", "/registeruser.php"})
            QCOMPARE(site->server.count(QLatin1String(path)), 0);
    }

    // ---- discussion ------------------------------------------------------------------------

    void discussionReplyIsSanitisedIntoTheNotes()
    {
        // Three ways to run script in one reply: an event handler on an image, a script element
        // and a javascript: link. The plain <b> has to survive, so a filter that throws all markup
        // away fails too. The handler is in place before the notes open, because opening them
        // already asks for the discussion.
        answerDiscussion(QStringLiteral("<p>Well <b>put</b><img src=x onerror=\"window.hacked=1\">"
                                        "<script>window.hacked=2</script><a href=\"javascript:alert(1)\">x</a></p>"));
        auto w = start();
        w->startnotes(0);
        QTRY_VERIFY(discussionShown(w.get()).contains(QStringLiteral("Well <b>put</b>")));
        const QString shown = discussionShown(w.get());
        QVERIFY2(!shown.contains(QStringLiteral("onerror")) && !shown.contains(QStringLiteral("script"))
                     && !shown.contains(QStringLiteral("javascript")),
                 qPrintable(shown));
        // Looking at the text alone would miss script that ran and then vanished. The page is
        // therefore asked for the variable the script would have set. An undefined value may come
        // back as an invalid or a null variant, and both are accepted.
        QVERIFY(!notesPage(w.get())->eval(QStringLiteral("window.hacked")).isValid()
                || notesPage(w.get())->eval(QStringLiteral("window.hacked")).isNull());

        // Opening the notes sent this request; the test has not called parlwise() yet. The whole
        // request travels in the POST body, so the URL must carry no query.
        const SiteServer::Request get = site->server.last(kParlwise);
        QCOMPARE(get.method, QByteArray("POST"));
        QVERIFY(get.query.isEmpty());
        const QUrlQuery form = get.form();
        QCOMPARE(keys(form), (QStringList{"act", "itemType", "itemID", "name", "drillpack", "guid", "comment"}));
        QCOMPARE(field(form, "act"), QStringLiteral("get"));
        QCOMPARE(field(form, "itemType"), QStringLiteral("snt"));
        QCOMPARE(field(form, "itemID"), QStringLiteral("2001"));
        QCOMPARE(field(form, "drillpack"), QStringLiteral("NF110"));
        QCOMPARE(field(form, "guid"), gclsOptions().guid);

        // An entry is posted whole, whatever it holds.
        const QString entry = QStringLiteral("a </textarea> \"quoted\" & 'more' +1%");
        w->parlwise(QStringLiteral("save"), QStringLiteral("2001"), QStringLiteral("snt"), entry, QStringLiteral("Ann"));
        // The "get" from opening the notes went to the same path, so waiting for a count would not
        // tell the two apart. The test waits until the newest request is the "save".
        QTRY_COMPARE(field(site->server.last(kParlwise).form(), "act"), QStringLiteral("save"));
        QCOMPARE(field(site->server.last(kParlwise).form(), "comment"), entry);
        QCOMPARE(field(site->server.last(kParlwise).form(), "name"), QStringLiteral("Ann"));
    }

    // Every discussion box the site could not fill says why: a note's, and
    // a question's in review.
    void offlineNoticeWhenTheSiteCannotBeReached_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("down");
        // Each road is tried with both failures, a refused connection and an answer that does not
        // come in time, which makes four rows.
        for (const char *road : {"note", "question in review"}) {
            QTest::addRow("%s, nothing listens", road) << QString::fromLatin1(road) << true;
            QTest::addRow("%s, the site stays silent", road) << QString::fromLatin1(road) << false;
        }
    }
    void offlineNoticeWhenTheSiteCannotBeReached()
    {
        QFETCH(QString, road);
        QFETCH(bool, down);
        // The time limit must stay well below the 5000 ms delay. The silent site is then given up
        // after half a second, while its answer is still far off.
        WebPosts::timeoutMs() = 500;
        SiteServer::Resource silent;
        silent.delayMs = 5000;
        // This matters when the site stays silent. In the other rows the address is changed below,
        // and the request never gets to this server.
        site->server.setResource(kParlwise, silent);
        auto w = start();
        if (down)
            siteURL() = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
        const bool question = road == QLatin1String("question in review");
        wb *page = nullptr;
        // The notes and the review each have their own page, but both hold a box named
        // "parlwisebox". One set of checks can therefore serve both roads.
        if (question) {
            page = questionInReview(w.get());
        } else {
            w->startnotes(0);
            page = notesPage(w.get());
        }
        QVERIFY(page);
        auto shown = [page] { return page->innerHTML(QStringLiteral("parlwisebox")); };
        // Allows 20 seconds in place of the usual 5 of QTRY_VERIFY, since a refused connection may
        // take the system a while to report.
        QTRY_VERIFY_WITH_TIMEOUT(shown().contains(QStringLiteral("Cannot find server")), 20000);
        // What the user can do on this system: no browser's proxy setting.
        const QString notice = shown();
        QVERIFY2(notice.contains(QStringLiteral("check the network and proxy settings of your system")),
                 qPrintable(notice));
        QVERIFY2(!notice.contains(QStringLiteral("Internet Explorer")), qPrintable(notice));
        // A failed request must also leave the queue. If it stayed busy, later posts would wait
        // behind it.
        QVERIFY(!webPosts()->isBusy());
        // Shows that the request was made for the intended kind of item, "qus" for a question and
        // "snt" for a note.
        QCOMPARE(w->lastitemType, question ? QStringLiteral("qus") : QStringLiteral("snt"));
    }

    // A discussion entry of the user's that goes nowhere for want of a
    // connection is said to be not sent, by every road it is posted;
    // asking for the discussion offline says nothing.
    void entryPostedOfflineIsSaidToBeNotSent_data()
    {
        QTest::addColumn<QString>("road"); // "page": the notes' discussion box; "dialog"; "get": only asked for
        QTest::addColumn<bool>("connected");
        // How many times the user is told: 1 for an entry that could not be sent, 0 when the
        // discussion was just asked for or the entry went out.
        QTest::addColumn<int>("told");
        QTest::addColumn<bool>("sent");
        QTest::newRow("from the notes page, offline") << "page" << false << 1 << false;
        QTest::newRow("from the discussion dialog, offline") << "dialog" << false << 1 << false;
        QTest::newRow("the discussion asked for, offline") << "get" << false << 0 << false;
        QTest::newRow("from the notes page, online") << "page" << true << 0 << true;
    }
    void entryPostedOfflineIsSaidToBeNotSent()
    {
        QFETCH(QString, road);
        QFETCH(bool, connected);
        QFETCH(int, told);
        QFETCH(bool, sent);
        answerDiscussion(QStringLiteral("<p>Thanks</p>"));
        auto w = start();
        // Set before the notes open, so in the offline rows their own request for the discussion
        // is already held back.
        community.connected = connected;
        w->startnotes(0);
        wb *page = notesPage(w.get());
        QVERIFY(page);
        // The entry box must exist before it can be filled, and the request made on opening must
        // be over. After that the requests and messages are cleared, and what is counted below
        // stems from the entry alone.
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        site->server.clearRequests();
        community.world.messages.clear();
        if (road == QLatin1String("page")) {
            page->setInnerHTML(QStringLiteral("dt"), QStringLiteral("Is the mask right?"));
            // Clicks the page's own button, found by its func attribute, so the page's handling of
            // the click is part of the test.
            QVERIFY(fixture::clickOn(page, QStringLiteral("[func=btnparlwisesubmit]")));
            // An entry sent leaves the box empty; one not sent is back in it
            // once the user is told.
            if (connected) {
                QTRY_COMPARE(page->innerHTML(QStringLiteral("dt")), QString());
            } else {
                // The message is waited for first because the entry is put back after the user is
                // told. The box is then compared at once.
                QTRY_COMPARE(community.world.messages.count(WebPosts::notSentNotice()), 1);
                QCOMPARE(page->innerHTML(QStringLiteral("dt")), QStringLiteral("Is the mask right?"));
            }
        } else if (road == QLatin1String("dialog")) {
            // Has to be set up before showParlwise() opens the dialog, since this function is what
            // fills and closes it.
            whenModal(this, [](PageDialog *dialog) {
                dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("Is the mask right?"));
                // The click on "ok" may close and delete the dialog. The QPointer then turns null,
                // and "cancel" is not sent to an object that is gone.
                QPointer<PageDialog> guard(dialog);
                Q_EMIT dialog->wb1->Click(QStringLiteral("ok"), button(), button());
                // An entry not sent stays in the dialog, for the user to close.
                if (guard)
                    Q_EMIT dialog->wb1->Click(QStringLiteral("cancel"), button(), button());
            });
            (new myparlwise(w.get()))->showParlwise(QStringLiteral("2001"), QStringLiteral("snt"));
        } else {
            w->parlwise(QStringLiteral("get"), QStringLiteral("2001"), QStringLiteral("snt"), QString(), QString());
        }
        QTRY_VERIFY(!webPosts()->isBusy());
        settle(300);
        QCOMPARE(community.world.messages.count(WebPosts::notSentNotice()), told);
        // Together with the count above this shows that the notice was the sole message: one in
        // all when told is 1, none when it is 0.
        QCOMPARE(community.world.messages.size(), told);
        // Looks for a "save" in particular, because a "get" goes to the same page and must not
        // pass for a posted entry.
        bool saved = false;
        for (const SiteServer::Request &r : site->server.requests())
            saved = saved || (r.path == kParlwise && field(r.form(), "act") == QLatin1String("save"));
        QCOMPARE(saved, sent);
    }

    void repliesNotTakenAreDropped_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("itemId");
        // Each row has a single fault. The two error statuses come with the right id, as an empty
        // itemId sends back the one posted, and the two wrong ids come with status 200.
        QTest::newRow("server error") << 500 << QString();
        QTest::newRow("not found") << 404 << QString();
        // Both wrong ids begin with the number asked for. A check that read the leading digits and
        // stopped there would take "2001 OR 1=1" for 2001 and let the reply in.
        QTest::newRow("id with SQL") << 200 << QStringLiteral("2001 OR 1=1");
        QTest::newRow("id that is no number") << 200 << QStringLiteral("2001x");
    }
    void repliesNotTakenAreDropped()
    {
        QFETCH(int, status);
        QFETCH(QString, itemId);
        answerDiscussion(QStringLiteral("<p>Not for the page</p>"), status, itemId);
        auto w = start();
        w->startnotes(0);
        // First the request must arrive, then its answer must be dealt with. Without these waits
        // the hint would still be there simply because no reply had come yet.
        QTRY_COMPARE(site->server.count(kParlwise), 1);
        QTRY_VERIFY(!webPosts()->isBusy());
        settle(300);
        QCOMPARE(discussionShown(w.get()), kNotesHint);
    }

    void aQuestionsReplyWithoutTheTestWindowIsDropped()
    {
        answerDiscussion(QStringLiteral("<p>About the note</p>"));
        auto w = start();
        w->startnotes(0);
        QTRY_VERIFY(discussionShown(w.get()).contains(QStringLiteral("About the note")));
        // The notes already show their own reply when the question's answer is prepared. A reply
        // put into whichever window is open would overwrite it, and the last check would notice.
        answerDiscussion(QStringLiteral("<p>About a question</p>"));
        site->server.clearRequests();
        w->parlwise(QStringLiteral("get"), QStringLiteral("15"), QStringLiteral("qus"), QString(), QString());
        // The earlier requests were cleared, so the one counted here is the question's.
        QTRY_COMPARE(site->server.count(kParlwise), 1);
        QTRY_VERIFY(!webPosts()->isBusy());
        settle(300);
        QVERIFY(!discussionShown(w.get()).contains(QStringLiteral("About a question")));
    }

    void onlyTheNewestWaitingDiscussionRequestGoes()
    {
        answerDiscussion(QStringLiteral("<p>x</p>"));
        auto w = start();
        SiteServer::Resource slow;
        // The slow rating is sent first and occupies the queue for 600 ms. All the discussion
        // requests below are made within that time and have to wait.
        slow.delayMs = 600;
        site->server.setResource(QStringLiteral("/rating/rating.php"), slow);
        site->server.clearRequests();
        WebPosts *posts = webPosts();
        posts->sendRating(QStringLiteral("snt"), QStringLiteral("2001"), QStringLiteral("5"));
        // Each new "get" replaces the one still waiting: 2001 gives way to 2002, and 2002 to 2003.
        for (const char *id : {"2001", "2002", "2003"})
            posts->parlwise(QStringLiteral("get"), QLatin1String(id), QStringLiteral("snt"), QString(), QString());
        // A "save" carries the user's text and must not be lost. It neither replaces the waiting
        // "get" nor is replaced by it, although it names an item whose own "get" was dropped.
        posts->parlwise(QStringLiteral("save"), QStringLiteral("2002"), QStringLiteral("snt"), QStringLiteral("kept"),
                        QStringLiteral("Ann"));
        QTRY_VERIFY(!posts->isBusy());
        QStringList sent;
        for (const SiteServer::Request &r : site->server.requests()) {
            if (r.path == kParlwise)
                sent << field(r.form(), "act") + u'/' + field(r.form(), "itemID");
        }
        // Five posts were made, and besides the rating two requests remain, in the order in which
        // they were queued.
        QCOMPARE(sent, (QStringList{"get/2003", "save/2002"}));
    }

    // ---- the profile ------------------------------------------------------------------------

    void profileChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        // The text expected in the dialog's ErrMsg element; an empty one marks a profile that is
        // accepted.
        QTest::addColumn<QString>("message");
        // Two characters are the least a name may have: "A" is refused here and "Al" passes
        // further down.
        QTest::newRow("name of one character") << "A" << "ann@example.com" << "Invalid Name: A";
        QTest::newRow("empty name") << "" << "ann@example.com" << "Invalid Name: ";
        // Blanks are trimmed before the length is checked. "  A  " has five characters but counts
        // as "A", and the message shows the trimmed name.
        QTest::newRow("name of blanks") << "  A  " << "ann@example.com" << "Invalid Name: A";
        // The message is shown as HTML, so what the user typed must be escaped in it. The "<" is
        // refused for its length and reads back as "&lt;".
        QTest::newRow("name escaped") << "<" << "ann@example.com" << "Invalid Name: &lt;";
        QTest::newRow("e-mail of two characters") << "Ann" << "a@" << "Invalid Email: a@";
        QTest::newRow("e-mail refused") << "Ann" << "ann at example" << "Invalid Email: ann at example";
        QTest::newRow("e-mail with markup") << "Ann" << "<b>@x.y" << "Invalid Email: &lt;b&gt;@x.y";
        QTest::newRow("name of two characters") << "Al" << "al@example.com" << "";
        QTest::newRow("blanks around") << "  Ann Lee " << " ann@example.com  " << "";
    }
    void profileChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, message);
        site->server.setResource(kSignUp, pageOf(SiteServer::signUpPage(QStringLiteral("7"))));
        auto w = start();
        // Starts from an empty profile, so a refused name that was stored all the same would show
        // in the check of username.
        setProfile(QString(), QString(), QStringLiteral("0"));
        frm_register_guest *dialog = openProfile(w.get(), name, email);
        QVERIFY(dialog);
        // An accepted profile closes the dialog, which may delete it. The QPointer lets the test
        // treat a deleted dialog and a hidden one alike.
        QPointer<frm_register_guest> guard(dialog);
        Q_EMIT dialog->wb1->Click(QStringLiteral("register"), button(), button());
        if (!message.isEmpty()) {
            QVERIFY(guard && dialog->isVisible());
            QCOMPARE(dialog->wb1->innerHTML(QStringLiteral("ErrMsg")), message);
            QCOMPARE(gclsUser().username, QString());
            settle(200);
            QCOMPARE(site->server.count(kSignUp), 0);
        } else {
            QTRY_VERIFY(!guard || !guard->isVisible());
            QCOMPARE(gclsUser().username, name.trimmed());
            QCOMPARE(gclsUser().email, email.trimmed());
            // The name and e-mail are there as soon as the dialog has closed, but the code comes
            // with the site's answer and has to be waited for. The query after it shows that the
            // code also reached the database.
            QTRY_COMPARE(gclsUser().utype, QStringLiteral("7"));
            QCOMPARE(World::value(QStringLiteral("SELECT utype FROM user")).toString(), QStringLiteral("7"));
        }
    }

    void signUpIsAPostOfTheProfile()
    {
        // The page is sent in capitals and the code with blanks around it. Finding "42" means that
        // the case of the markup is ignored and the code is trimmed.
        site->server.setResource(kSignUp, pageOf(SiteServer::signUpPage(QStringLiteral(" 42 ")).toUpper()));
        auto w = start();
        // The stored profile differs from what is typed into the dialog, so the values posted show
        // that the fields were sent and not the old profile.
        setProfile(QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("0"));
        frm_register_guest *dialog = openProfile(w.get(), QStringLiteral("Ann Lee"), QStringLiteral("ann.lee@example.com"));
        QVERIFY(dialog);
        Q_EMIT dialog->wb1->Click(QStringLiteral("register"), button(), button());
        QTRY_COMPARE(site->server.count(kSignUp), 1);
        const SiteServer::Request r = site->server.last(kSignUp);
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.query.isEmpty());
        QCOMPARE(keys(r.form()), (QStringList{"name", "email", "drillpack"}));
        QCOMPARE(field(r.form(), "name"), QStringLiteral("Ann Lee"));
        QCOMPARE(field(r.form(), "email"), QStringLiteral("ann.lee@example.com"));
        QCOMPARE(field(r.form(), "drillpack"), QStringLiteral("NF110"));
        QTRY_COMPARE(gclsUser().utype, QStringLiteral("42"));
        // The start page no longer offers a profile.
        MdiChild *home = w->whatsnewWindow(false);
        QVERIFY(home);
        // With a code in the profile, the class of the page's "profile" element is "hide0".
        QCOMPARE(home->wb1->className(QStringLiteral("profile")), QStringLiteral("hide0"));
    }

    void signUpAgainOnlyWhileNotSignedUp_data()
    {
        QTest::addColumn<QString>("utype");
        QTest::addColumn<bool>("sent");
        // A profile that already has a code is not posted again, while one with "0" gets another
        // try each time the user registers.
        QTest::newRow("signed up") << "42" << false;
        QTest::newRow("kept locally") << "0" << true;
    }
    void signUpAgainOnlyWhileNotSignedUp()
    {
        QFETCH(QString, utype);
        QFETCH(bool, sent);
        SiteServer::Resource none;
        // An answer with status 200 but no code in it. The post counts as made, yet utype must
        // stay "0".
        none.body = "<html><body>Sorry</body></html>";
        site->server.setResource(kSignUp, none);
        auto w = start();
        setProfile(QStringLiteral("Ann"), QStringLiteral("ann@example.com"), utype);
        // The same name and e-mail as stored, so the two rows differ in utype alone.
        frm_register_guest *dialog = openProfile(w.get(), QStringLiteral("Ann"), QStringLiteral("ann@example.com"));
        QPointer<frm_register_guest> guard(dialog);
        Q_EMIT dialog->wb1->Click(QStringLiteral("register"), button(), button());
        // The dialog closes in both rows, whether or not something is sent and whatever the site
        // answers.
        QTRY_VERIFY(!guard || !guard->isVisible());
        QTRY_VERIFY(!webPosts()->isBusy());
        settle(200);
        QCOMPARE(site->server.count(kSignUp), sent ? 1 : 0);
        // An answer without a code leaves the profile as it was.
        QCOMPARE(gclsUser().utype, utype);
    }

    void escapeAndCloseLeaveTheProfile_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("close") << false;
    }
    void escapeAndCloseLeaveTheProfile()
    {
        QFETCH(bool, escape);
        // The site would hand out a code if asked, so an unwanted sign-up would not go unnoticed
        // for want of an answer.
        site->server.setResource(kSignUp, pageOf(SiteServer::signUpPage(QStringLiteral("7"))));
        auto w = start();
        setProfile(QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("0"));
        // "Bob" is typed over the stored "Ann". Should either way of closing save the fields, the
        // new name would turn up below.
        frm_register_guest *dialog = openProfile(w.get(), QStringLiteral("Bob"), QStringLiteral("bob@example.com"));
        QVERIFY(dialog);
        QPointer<frm_register_guest> guard(dialog);
        if (escape) {
            // Esc: its key down reaches no shortcut of the main window (which would
            // unload the dialog); its key up closes it without registering.
            Q_EMIT dialog->wb1->KeyDown(27, PageElement());
            // Checked between the two events: the key down alone must leave the dialog open, or
            // the key up would have nothing left to close.
            QVERIFY(guard && dialog->isVisible());
            Q_EMIT dialog->wb1->KeyUp(27, PageElement());
        } else {
            Q_EMIT dialog->wb1->Click(QStringLiteral("close"), button(), button());
        }
        QTRY_VERIFY(!guard || !guard->isVisible());
        settle(200);
        QCOMPARE(gclsUser().username, QStringLiteral("Ann"));
        // The profile in memory and the row in the database are checked separately, since one
        // could change without the other.
        QCOMPARE(World::value(QStringLiteral("SELECT Name FROM user")).toString(), QStringLiteral("Ann"));
        QCOMPARE(site->server.count(kSignUp), 0);
    }

    void signUpStaysOffPlainHttp()
    {
        auto w = start();
        // A plain http address that is not on this computer. Not being busy right after the call
        // shows that no request was begun, so the name and e-mail do not leave unencrypted.
        siteURL() = QStringLiteral("http://www.quizmill.example/");
        webPosts()->signUp(QStringLiteral("Ann"), QStringLiteral("ann@example.com"), QStringLiteral("NF110"));
        QVERIFY(!webPosts()->isBusy());
    }
};

QM_STUDY_MAIN(tst_WebPostsGui)
#include "tst_webposts_gui.moc"
