// A discussion entry of the user's that does not reach the site, in the
// program on the demo package against the loopback site: on every road an
// entry is posted (the notes page's box, a question's box in review, the
// discussion dialog) and whatever keeps it from the site (no connection, a
// name that resolves nowhere, a refused connection, a site that does not
// answer, an error answer), the user is told why and the entry stays in its
// box to be posted again; one whose item the user has left comes back into
// the item's box whenever the item is shown again, until it is sent or
// cleared. The box shows that an entry is on its way; what goes out is the
// text the user sees in it. Also how the demo site shows an entry without a
// poster name.

#include "communityworld.h"
#include "core/buildsettings.h"
#include "core/clsuser.h"
#include "demosite.h"
#include "shell/communityposts.h"
#include "shell/mdichild.h"
#include "study/studynotes.h"
#include "testing/testscreen.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>

using namespace community_world;

namespace {

// A port on this computer where nothing listens.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

const QString kParlwise = QStringLiteral("/rating/parlwise.php");
const QString kEntry = QStringLiteral("Is the mask right?");
const QString kPostButton = QStringLiteral("[func=btnparlwisesubmit]");

// What the user is told of an entry that did not reach the site and stays
// in its box.
QString notSentSaying(const QString &what)
{
    return QStringLiteral("Your discussion entry was not sent: %1. It stays in the discussion box: please post it "
                          "again later.")
        .arg(what);
}

// The page's discussion as text.
QString discussionText(wb *page)
{
    return page ? page->eval(QStringLiteral("(function(e){return e?e.textContent:'';})"
                                            "(document.getElementById('parlwisebox'))"))
                      .toString()
                      .trimmed()
                : QString();
}

// What the user is told of an entry that did not reach the site and whose
// item is no longer shown.
QString heldSaying(const QString &what)
{
    return QStringLiteral("Your discussion entry was not sent: %1. It will be back in the discussion box when you show "
                          "its item again: please post it again then.")
        .arg(what);
}

// The discussion box's text as the user sees it.
QString boxText(wb *page)
{
    return page ? page->property(QStringLiteral("dt"), QStringLiteral("innerText")).toString().trimmed() : QString();
}

// The box says an entry is on its way.
bool showsSending(wb *page)
{
    return page && page->innerHTML(QStringLiteral("parlwisestatus")) == QStringLiteral("Sending your entry\u2026");
}

// The box says nothing of an entry on its way, and its Post button is there.
bool showsPost(wb *page)
{
    return page && page->innerHTML(QStringLiteral("parlwisestatus")).isEmpty()
        && page->innerHTML(PageRef::selector(kPostButton)) == QStringLiteral("Post");
}

// Letters typed into the discussion box with real keys.
bool typeIntoBox(wb *page, const QString &letters)
{
    for (const QChar c : letters) {
        if (!fixture::keyOn(page, QStringLiteral("#dt"), Qt::Key(Qt::Key_A + (c.toLower().unicode() - u'a'))))
            return false;
    }
    return QTest::qWaitFor([&] { return boxText(page).compare(letters, Qt::CaseInsensitive) == 0; }, 5000);
}

} // namespace

class tst_EntryNotSentGui : public QObject
{
    Q_OBJECT

    CommunityWorld community;
    std::unique_ptr<fixture::Site> &site = community.site;

    std::unique_ptr<main_mdi> start() { return community.start(); }

    // The notes window on the demo's first note, its discussion asked for.
    static wb *noteShown(main_mdi *w)
    {
        w->startnotes(0);
        return notesPage(w);
    }

    // The notes window on an article of the demo, from the articles list.
    static wb *articleShown(main_mdi *w)
    {
        w->startnotes(19);
        wb *page = notesPage(w);
        if (!page || !clickOn(page, QStringLiteral("[func=notestitle]")))
            return nullptr;
        const auto *notes = qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
        return QTest::qWaitFor([notes] { return notes && notes->moduleType() == 4; }, 20000) ? notesPage(w) : nullptr;
    }

    // The first of two questions of a finished test, both shown before it
    // ended, in review; null when it does not come.
    static wb *firstOfTwoInReview(main_mdi *w) { return questionInReview(w, true); }

    // What keeps an entry from the site; what the user is told of it.
    QString failPosts(const QString &failure)
    {
        const QString loopback = QStringLiteral("127.0.0.1");
        if (failure == QLatin1String("offline")) {
            community.connected = false;
            return QStringLiteral("Your discussion entry was not sent: this computer is not connected to the "
                                  "Internet. Please connect to the Internet and post it again.");
        }
        if (failure == QLatin1String("unresolved")) {
            // The program's own web site: a reserved name that resolves nowhere.
            siteURL() = buildsettings::defaultSiteURL();
            return notSentSaying(QStringLiteral("the web site %1 could not be reached")
                                     .arg(QUrl(buildsettings::defaultSiteURL()).host()));
        }
        if (failure == QLatin1String("refused")) {
            siteURL() = QStringLiteral("http://127.0.0.1:%1/").arg(closedPort());
            return notSentSaying(QStringLiteral("the web site %1 could not be reached").arg(loopback));
        }
        if (failure == QLatin1String("timed out")) {
            // A site that takes the request and never answers, against the
            // posts' time limit made short.
            WebPosts::timeoutMs() = 1000;
            SiteServer::Resource silent;
            silent.delayMs = 60000;
            site->server.setResource(kParlwise, silent);
            return notSentSaying(QStringLiteral("the web site %1 did not answer in time").arg(loopback));
        }
        const int status = failure.section(u' ', 1).toInt();
        SiteServer::Resource error;
        error.status = status;
        error.body = "<!DOCTYPE html><html><head><title>Error</title></head><body>Error</body></html>";
        site->server.setResource(kParlwise, error);
        return notSentSaying(
            QStringLiteral("the web site %1 answered with an error (HTTP status %2)").arg(loopback).arg(status));
    }

    // The site as it works again.
    void healPosts()
    {
        community.connected = true;
        siteURL() = site->server.siteUrl().toString();
        WebPosts::timeoutMs() = 20000;
        site->server.setHandler(kParlwise,
                                [this](const SiteServer::Request &r) { return community.discussionPage(r); });
    }

    // In the discussion dialog: the entry typed and posted while the site
    // fails, then posted again once it works.
    void postFromTheDialog(PageDialog *dialog, const QString &told, wb *page, bool *done)
    {
        QPointer<PageDialog> guard(dialog);
        const QStringList &messages = community.world.messages;
        dialog->wb1->setValue(QStringLiteral("tb"), kEntry);
        QVERIFY(clickOn(dialog->wb1, QStringLiteral("[func=ok]")));
        QTRY_COMPARE_WITH_TIMEOUT(messages, QStringList{told}, 30000);
        QVERIFY(guard && dialog->isVisible());
        QCOMPARE(dialog->wb1->value(QStringLiteral("tb")), kEntry);
        QVERIFY(community.entries.isEmpty());
        QVERIFY(!discussionText(page).contains(kEntry));
        healPosts();
        QVERIFY(clickOn(dialog->wb1, QStringLiteral("[func=ok]")));
        QTRY_VERIFY(!guard || !guard->isVisible());
        *done = true;
    }

    // The entry posted from the box of the first note, on its way to a site
    // that does not answer: the box empties.
    void postOnANoteToASiteThatDoesNotAnswer(main_mdi *w, wb **shown)
    {
        wb *page = noteShown(w);
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        failPosts(QStringLiteral("timed out"));
        WebPosts::timeoutMs() = 2000;
        page->setInnerHTML(QStringLiteral("dt"), kEntry);
        QVERIFY(clickOn(page, kPostButton));
        QTRY_COMPARE(page->innerHTML(QStringLiteral("dt")), QString());
        *shown = page;
    }

    // The item a window shows: the note's id, or the question's in review.
    static qint32 itemShown(main_mdi *w, const QString &road)
    {
        if (road == QLatin1String("note")) {
            auto *notes = qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
            return notes ? notes->pages.noteItem() : 0;
        }
        return gclsSession().qid;
    }

    // The page of the item the window shows.
    static wb *pageShown(main_mdi *w, const QString &road)
    {
        if (road == QLatin1String("note"))
            return notesPage(w);
        testscreen *test = testWindow(w);
        return test ? test->wb1 : nullptr;
    }

    // A key pressed on the page (not in its box), as the user moves on or
    // back: true once the window shows another item with its box.
    static bool moveWithKey(main_mdi *w, const QString &road, Qt::Key key)
    {
        const qint32 from = itemShown(w, road);
        wb *page = pageShown(w, road);
        if (!page)
            return false;
        fixture::waitPainted(page);
        focusOn(page, QString());
        // Pressed once: a key the program holds for its page comes later.
        if (QWidget *surface = page->browser()->focusProxy())
            QTest::keyClick(surface, key);
        (void)QTest::qWaitFor([&] { return itemShown(w, road) != from; }, fixture::kInputArrivesMs);
        page = pageShown(w, road);
        return itemShown(w, road) != from && page
            && QTest::qWaitFor([&] { return page->exists(QStringLiteral("dt")); }, 10000);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(community.prepare()); }
    void init() { QVERIFY(community.setUp()); }
    void cleanup() { community.tearDown(); }

    // Whatever keeps an entry of the user's from the site, on every road it is
    // posted: the user is told why, the entry stays in the box it was typed
    // in, and the site has nothing; posted again from there once the site
    // works, it goes, the box empties and the discussion shows it.
    void entryNotSentStaysInItsBox_data()
    {
        QTest::addColumn<QString>("road"); // the notes page's box, a question's in review, the discussion dialog
        QTest::addColumn<QString>("failure");
        for (const char *road : {"note", "question in review", "dialog"}) {
            for (const char *failure : {"offline", "unresolved", "refused", "timed out", "error 500", "error 404"})
                QTest::addRow("%s, %s", road, failure) << QString::fromLatin1(road) << QString::fromLatin1(failure);
        }
    }
    void entryNotSentStaysInItsBox()
    {
        QFETCH(QString, road);
        QFETCH(QString, failure);
        auto w = start();
        QStringList &messages = community.world.messages;
        wb *page = road == QLatin1String("question in review") ? questionInReview(w.get()) : noteShown(w.get());
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        messages.clear();
        const QString told = failPosts(failure);

        if (road == QLatin1String("dialog")) {
            bool done = false;
            whenModal(this, [&](PageDialog *dialog) {
                QPointer<PageDialog> guard(dialog);
                // The user acts once the program waits for no page: a click
                // made before is held until then.
                wb::deferWhileBusy([&, guard] {
                    if (guard)
                        postFromTheDialog(guard, told, page, &done);
                    if (guard && guard->isVisible())
                        guard->reject();
                });
            });
            w->m_parlwise_Click();
            QVERIFY2(done, "the discussion dialog did not come, or did not do as it should");
        } else {
            page->setInnerHTML(QStringLiteral("dt"), kEntry);
            QVERIFY(clickOn(page, kPostButton));
            QTRY_COMPARE_WITH_TIMEOUT(messages, QStringList{told}, 30000);
            QCOMPARE(page->innerHTML(QStringLiteral("dt")), kEntry);
            QVERIFY(community.entries.isEmpty());
            QVERIFY(!discussionText(page).contains(kEntry));
            healPosts();
            QVERIFY(clickOn(page, kPostButton));
            QTRY_COMPARE(page->innerHTML(QStringLiteral("dt")), QString());
        }
        QTRY_VERIFY(discussionText(page).contains(kEntry));
        QCOMPARE(community.entries.size(), 1);
        QCOMPARE(community.entries.first().comment, kEntry);
        QCOMPARE(messages.size(), 1);
    }

    // The entry typed in the discussion dialog and posted with a press of
    // Post to a site that refuses it: once the user is told, the keys are
    // back in the box with the text, and what the user types next lands
    // after it.
    void focusBackInTheBoxAfterAFailedPost()
    {
        auto w = start();
        wb *page = noteShown(w.get());
        QVERIFY(page);
        QTRY_VERIFY(!webPosts()->isBusy());
        community.world.messages.clear();
        const QString told = failPosts(QStringLiteral("refused"));
        QString typedAfter;
        bool done = false;
        whenModal(this, [&](PageDialog *dialog) {
            QPointer<PageDialog> guard(dialog);
            wb::deferWhileBusy([&, guard] {
                if (!guard)
                    return;
                QVERIFY(fixture::waitPainted(guard->wb1));
                for (const Qt::Key key : {Qt::Key_N, Qt::Key_O})
                    QVERIFY(fixture::keyOn(guard->wb1, QStringLiteral("#tb"), key));
                QTRY_COMPARE(guard->wb1->value(QStringLiteral("tb")), QStringLiteral("no"));
                QVERIFY(clickOn(guard->wb1, QStringLiteral("[func=ok]")));
                QTRY_COMPARE_WITH_TIMEOUT(community.world.messages, QStringList{told}, 30000);
                QVERIFY(guard && guard->isVisible());
                // The user goes on typing once the box shows its caret again.
                (void)QTest::qWaitFor(
                    [&] {
                        return guard && guard->wb1->eval(QStringLiteral("document.activeElement.id")).toString()
                            == QLatin1String("tb");
                    },
                    30000);
                // Where the window system sends the user's keys now.
                QWidget *focus = guard ? guard->focusWidget() : nullptr;
                QVERIFY(focus);
                QTest::keyClicks(focus, QStringLiteral("pe"));
                // Each key is let in; wait for the last one, or for long enough
                // to tell it went elsewhere.
                (void)QTest::qWaitFor([&] { return guard && guard->wb1->value(QStringLiteral("tb")) == QLatin1String("nope"); },
                                      30000);
                typedAfter = guard ? guard->wb1->value(QStringLiteral("tb")) : QString();
                done = true;
                if (guard)
                    guard->reject();
            });
        });
        w->m_parlwise_Click();
        QVERIFY2(done, "the discussion dialog did not come, or did not do as it should");
        QCOMPARE(typedAfter, QStringLiteral("nope"));
    }

    // An entry typed in a page's box and posted with a press of Post to a
    // site that refuses it: once the user has closed the message (OK by
    // the mouse, or Enter), the keys are back in the box after the entry, so
    // the next letter typed goes on with it and runs no command of the page
    // (T would open the tags).
    void keysBackInThePageBoxAfterAFailedPost_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("mouse");
        for (const char *road : {"note", "question in review", "article"}) {
            QTest::addRow("%s, OK clicked", road) << QString::fromLatin1(road) << true;
            QTest::addRow("%s, Enter", road) << QString::fromLatin1(road) << false;
        }
    }
    void keysBackInThePageBoxAfterAFailedPost()
    {
        QFETCH(QString, road);
        QFETCH(bool, mouse);
        auto w = start();
        wb *page = road == QLatin1String("question in review") ? questionInReview(w.get())
            : road == QLatin1String("article")                 ? articleShown(w.get())
                                                               : noteShown(w.get());
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        failPosts(QStringLiteral("refused"));
        // The message box the user sees, closed as the user closes it.
        platform::setMessageBoxHandler(nullptr);
        QString told;
        whenModalUp(
            this, [](QWidget *modal) { return qobject_cast<QMessageBox *>(modal) != nullptr; },
            [&told, mouse](QWidget *modal) {
                auto *box = static_cast<QMessageBox *>(modal);
                told = box->text();
                if (mouse)
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                else
                    QTest::keyClick(box, Qt::Key_Return);
            },
            nullptr, 60000);
        QVERIFY(typeIntoBox(page, QStringLiteral("mask")));
        QVERIFY(clickOn(page, kPostButton));
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 60000);
        QVERIFY(told.startsWith(QStringLiteral("Your discussion entry was not sent")));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(boxText(page), QStringLiteral("mask"));

        // The next letter, where the window system sends the keys now (the
        // window manager gives them back to the main window).
        StrayModals commands(nullptr);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_T);
        QTRY_COMPARE(boxText(page), QStringLiteral("maskt"));
        QCOMPARE(commands.names, QStringList());
    }

    // What the user typed into the box while the entry was on its way stays
    // too, after the entry put back.
    void entryPutBackKeepsWhatWasTypedSince()
    {
        auto w = start();
        wb *page = nullptr;
        postOnANoteToASiteThatDoesNotAnswer(w.get(), &page);
        QVERIFY(page);
        page->setInnerHTML(QStringLiteral("dt"), QStringLiteral("And the second one?"));
        QTRY_COMPARE_WITH_TIMEOUT(community.world.messages.size(), 1, 30000);
        QCOMPARE(page->innerHTML(QStringLiteral("dt")), kEntry + QStringLiteral("<br>And the second one?"));
    }

    // What goes out from a page's box is the text the user sees there:
    // markup the user cannot see (a hidden element) is not sent, formatting
    // goes as its text, and lines as lines.
    void theSeenTextIsSent_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("script"); // run in the page after the user typed
        QTest::addColumn<QString>("sent");
        const QString box = QStringLiteral("var d=document.getElementById('dt');");
        for (const char *road : {"note", "question in review"}) {
            const QString r = QString::fromLatin1(road);
            QTest::addRow("%s, typed", road) << r << QString() << "mask";
            QTest::addRow("%s, a hidden element in the box", road)
                << r
                << box
                    + QStringLiteral(
                        "d.insertAdjacentHTML('beforeend','<span style=\"display:none\"> buy now</span>');")
                << "mask";
            QTest::addRow("%s, bold text", road)
                << r << box + QStringLiteral("d.insertAdjacentHTML('beforeend',' <b>&amp; more</b>');")
                << "mask & more";
            QTest::addRow("%s, two lines", road)
                << r << box + QStringLiteral("d.insertAdjacentHTML('beforeend','<div>second</div>');")
                << "mask\nsecond";
        }
    }
    void theSeenTextIsSent()
    {
        QFETCH(QString, road);
        QFETCH(QString, script);
        QFETCH(QString, sent);
        auto w = start();
        gclsOptions().username = QStringLiteral("Ann");
        gclsUser().username = QStringLiteral("Ann");
        wb *page = road == QLatin1String("question in review") ? questionInReview(w.get()) : noteShown(w.get());
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        healPosts();
        community.world.messages.clear();
        QVERIFY(typeIntoBox(page, QStringLiteral("mask")));
        if (!script.isEmpty())
            page->eval(QStringLiteral("(function(){%1})()").arg(script));
        QVERIFY(clickOn(page, kPostButton));
        QTRY_COMPARE_WITH_TIMEOUT(community.entries.size(), 1, 30000);
        QCOMPARE(community.entries.first().comment, sent);
        QCOMPARE(community.entries.first().name, QStringLiteral("Ann"));
        QCOMPARE(page->innerHTML(QStringLiteral("dt")), QString());
        QVERIFY(community.world.messages.isEmpty());
    }

    // An entry typed and posted to a site that takes the connection and
    // never answers, the user moving on (N) while it is on its way: the box
    // shows it is sending, the next item's box keeps nothing of it, and once
    // the site is given up, the entry is back in its item's box each time
    // the item is shown again (P); posted from there once the site works,
    // it goes, and comes back no more.
    void entryComesBackWhenItsItemIsShownAgain_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("note") << "note";
        QTest::newRow("question in review") << "question in review";
    }
    void entryComesBackWhenItsItemIsShownAgain()
    {
        QFETCH(QString, road);
        auto w = start();
        QStringList &messages = community.world.messages;
        wb *page = road == QLatin1String("note") ? noteShown(w.get()) : firstOfTwoInReview(w.get());
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        const qint32 item = itemShown(w.get(), road);
        messages.clear();
        failPosts(QStringLiteral("timed out"));
        WebPosts::timeoutMs() = 4000;
        QVERIFY(showsPost(page));
        QVERIFY(typeIntoBox(page, QStringLiteral("mask")));
        QVERIFY(clickOn(page, kPostButton));
        QTRY_VERIFY(showsSending(page));
        QCOMPARE(boxText(page), QString());

        QVERIFY(moveWithKey(w.get(), road, Qt::Key_N));
        page = pageShown(w.get(), road);
        QVERIFY(!showsSending(page));
        QTRY_COMPARE_WITH_TIMEOUT(
            messages, QStringList{heldSaying(QStringLiteral("the web site 127.0.0.1 did not answer in time"))}, 30000);
        QCOMPARE(boxText(page), QString());

        QVERIFY(moveWithKey(w.get(), road, Qt::Key_P));
        QCOMPARE(itemShown(w.get(), road), item);
        page = pageShown(w.get(), road);
        QTRY_COMPARE(boxText(page), QStringLiteral("mask"));
        QVERIFY(showsPost(page));
        // Shown again after another item: still there.
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_N));
        QTRY_COMPARE(boxText(pageShown(w.get(), road)), QString());
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_P));
        page = pageShown(w.get(), road);
        QTRY_COMPARE(boxText(page), QStringLiteral("mask"));
        QCOMPARE(messages.size(), 1);

        // Posted again once the site works: it goes, and does not come back.
        healPosts();
        QVERIFY(clickOn(page, kPostButton));
        QTRY_COMPARE_WITH_TIMEOUT(community.entries.size(), 1, 30000);
        QCOMPARE(community.entries.first().comment, QStringLiteral("mask"));
        QTRY_VERIFY(showsPost(page));
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_N));
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_P));
        QTRY_VERIFY(!webPosts()->isBusy());
        QCOMPARE(boxText(pageShown(w.get(), road)), QString());
        QCOMPARE(messages.size(), 1);
    }

    // An entry put back that the user clears from the box (with real keys)
    // does not come back.
    void entryClearedFromTheBoxDoesNotComeBack()
    {
        auto w = start();
        const QString road = QStringLiteral("note");
        wb *page = nullptr;
        postOnANoteToASiteThatDoesNotAnswer(w.get(), &page);
        QVERIFY(page);
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_N));
        QTRY_COMPARE_WITH_TIMEOUT(community.world.messages.size(), 1, 30000);
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_P));
        page = pageShown(w.get(), road);
        QTRY_COMPARE(boxText(page), kEntry);
        QVERIFY(fixture::keyOn(page, QStringLiteral("#dt"), Qt::Key_A, Qt::ControlModifier));
        QVERIFY(fixture::keyOn(page, QStringLiteral("#dt"), Qt::Key_Delete));
        QTRY_COMPARE(boxText(page), QString());
        const qint32 item = itemShown(w.get(), road);
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_N));
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_P));
        QCOMPARE(itemShown(w.get(), road), item);
        page = pageShown(w.get(), road);
        settle(500);
        QCOMPARE(boxText(page), QString());
    }

    // Back on the item while its entry is still on its way: the box shows
    // it is sending; the outcome then puts the entry into the box shown.
    void boxShowsSendingWhenShownAgainWhileOnItsWay()
    {
        auto w = start();
        const QString road = QStringLiteral("note");
        QStringList &messages = community.world.messages;
        wb *page = noteShown(w.get());
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        messages.clear();
        failPosts(QStringLiteral("timed out"));
        WebPosts::timeoutMs() = 8000;
        QVERIFY(typeIntoBox(page, QStringLiteral("mask")));
        QVERIFY(clickOn(page, kPostButton));
        QTRY_VERIFY(showsSending(page));
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_N));
        QVERIFY(moveWithKey(w.get(), road, Qt::Key_P));
        page = pageShown(w.get(), road);
        QTRY_VERIFY(showsSending(page));
        QVERIFY(messages.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(
            messages, QStringList{notSentSaying(QStringLiteral("the web site 127.0.0.1 did not answer in time"))},
            30000);
        QCOMPARE(boxText(page), QStringLiteral("mask"));
        QVERIFY(showsPost(page));
    }

    // The demo site shows an entry after its poster's name and a colon; an
    // entry without a name is shown alone.
    void demoSiteShowsAnEntryWithoutANameAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a name") << "Ann" << "Ann: Is the mask right?";
        QTest::newRow("no name") << "" << "Is the mask right?";
        QTest::newRow("a name of blanks") << "   " << "Is the mask right?";
    }
    void demoSiteShowsAnEntryWithoutANameAlone()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        demosite::serve(site->server, demosite::Options());
        auto w = start();
        gclsOptions().username = name;
        gclsUser().username = name;
        wb *page = noteShown(w.get());
        QVERIFY(page);
        QTRY_VERIFY(page->exists(QStringLiteral("dt")));
        QTRY_VERIFY(!webPosts()->isBusy());
        QCOMPARE(page->value(QStringLiteral("name")), name);
        page->setInnerHTML(QStringLiteral("dt"), kEntry);
        QVERIFY(clickOn(page, kPostButton));
        QTRY_COMPARE(discussionText(page), shown);
        QVERIFY(community.world.messages.isEmpty());
    }
};

QM_STUDY_MAIN(tst_EntryNotSentGui)
#include "tst_entrynotsent_gui.moc"
