// The four modal annotation dialogs on their real pages, in the program on
// the demo package: what "ok" stores (and, through the web posts, sends to
// the loopback site), what "cancel", "close" and Esc leave, which element
// has the focus, and that the dialog takes its page's height.

#include "communityworld.h"
#include "shell/annotationdialogs.h"
#include "shell/shellstate.h"

#include <QStatusBar>

using namespace community_world;

namespace {

// How the dialog is left: a page command, or Esc pressed in the page.
void leave(PageDialog *dialog, const QString &how)
{
    // Both branches emit the page's own signals instead of sending real input, so the dialog's
    // handlers run directly. Esc goes as key code 27 with an invalid, default-made element. Any
    // other word goes as the clicked command, with a BUTTON element in both element arguments.
    if (how == QLatin1String("esc"))
        Q_EMIT dialog->wb1->KeyDown(27, PageElement());
    else
        Q_EMIT dialog->wb1->Click(how, button(), button());
}

QString focused(PageDialog *dialog)
{
    // The result is an empty string when nothing has the focus and also when the focused element
    // has no id, so a caller that compares it with an id fails in both cases.
    return dialog->wb1->eval(QStringLiteral("document.activeElement ? document.activeElement.id : ''")).toString();
}

// The tests seed and read back what is stored under this pair of item and type. The discussion
// test passes a pair of its own.
const QString kItem = QStringLiteral("2001");
const QString kType = QStringLiteral("snt");

} // namespace

// Each test follows one pattern. It seeds a stored value, hands whenModal the steps to take in the
// dialog, and only then calls the show method, whose dialog those steps fill in and leave. What
// the page showed is copied into locals while the dialog is up, and the stored values are read
// once the show call has returned. Posts to the site may still be under way then, so tests that
// count them wait for webPosts() first.
class tst_AnnotationDialogs : public QObject
{
    Q_OBJECT

    CommunityWorld community;

private Q_SLOTS:
    void initTestCase() { QVERIFY(community.prepare()); }
    // Runs before each data row, not just each test function, so every row starts with a new
    // loopback site, no counted requests and the connection on.
    void init() { QVERIFY(community.setUp()); }
    // Qt Test calls this after a failed test as well, so the connection handler and the site's
    // environment variable don't leak into the next row.
    void cleanup() { community.tearDown(); }

    // ---- tags ----------------------------------------------------------------------------------

    void tags_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("stored");
        // The text typed below is " subnet , ip,subnet ": the second "subnet" is dropped and the
        // first keeps its place before "ip".
        QTest::newRow("ok") << "ok" << "subnet, ip";
        QTest::newRow("cancel") << "cancel" << "old";
        QTest::newRow("close") << "close" << "old";
        QTest::newRow("Esc") << "esc" << "old";
    }
    // The slot has the same name as the dialog's class and hides it inside this class, which is
    // why the dialog is made as ::tags.
    void tags()
    {
        QFETCH(QString, how);
        QFETCH(QString, stored);
        auto w = community.start();
        // The seed serves two checks: the page must open with it, and the rows that don't end with
        // "ok" must find it unchanged.
        gclsVoting().setTags(kItem, kType, QStringLiteral("old"));
        QString focus;
        whenModal(this, [&](PageDialog *dialog) {
            focus = focused(dialog);
            QCOMPARE(dialog->wb1->value(QStringLiteral("tb")), QStringLiteral("old"));
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral(" subnet , ip,subnet "));
            leave(dialog, how);
        });
        (new ::tags(w.get()))->showTags(kItem, kType);
        QCOMPARE(focus, QStringLiteral("tb"));
        // Blanks are taken out of both sides, so "subnet, ip" and "subnet,ip" count as equal. The
        // words, their order and the commas are checked, the spacing is not.
        QCOMPARE(gclsVoting().getTags(kItem, kType).remove(u' '), QString(stored).remove(u' '));
    }

    // ---- my notes ------------------------------------------------------------------------------

    void myComment_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        // The typed text has blanks, a tab and line breaks around it. Only the words and the
        // single spaces between them are expected to be stored.
        QTest::newRow("ok") << "ok" << "My own words";
        QTest::newRow("cancel") << "cancel" << "before";
        QTest::newRow("Esc") << "esc" << "before";
    }
    void myComment()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        auto w = community.start();
        myCommentText() = QStringLiteral("before");
        QString focus;
        whenModal(this, [&](PageDialog *dialog) {
            focus = focused(dialog);
            QCOMPARE(dialog->wb1->value(QStringLiteral("tb")), QStringLiteral("before"));
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("\n  My own words \t\r\n"));
            leave(dialog, how);
        });
        (new mycomment(w.get()))->showComment();
        QCOMPARE(focus, QStringLiteral("tb"));
        QCOMPARE(myCommentText(), text);
    }

    // Text made only of blanks and line breaks must replace "before" with nothing when the user
    // says ok; it is not treated like a cancel.
    void blankCommentBecomesEmpty()
    {
        auto w = community.start();
        myCommentText() = QStringLiteral("before");
        whenModal(this, [](PageDialog *dialog) {
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("  \r\n \n "));
            leave(dialog, QStringLiteral("ok"));
        });
        (new mycomment(w.get()))->showComment();
        // A null and an empty QString compare equal, so either one passes here.
        QCOMPARE(myCommentText(), QString());
    }

    // ---- rating and feedback -------------------------------------------------------------------

    void feedback_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<bool>("mistake");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("vote");     // stored rating
        QTest::addColumn<QString>("text");     // stored feedback
        QTest::addColumn<QString>("type");     // stored feedback type
        QTest::addColumn<int>("ratingsSent");
        QTest::addColumn<int>("feedbackSent");
        QTest::newRow("rated and praised") << "ok" << "3" << false << true << "3" << "Nice & clear" << "1" << 1 << 1;
        // A rating of "0" leaves the stored "2" alone and sends no rating, while the feedback is
        // still stored and sent. Its type is -1, the value that goes with ftype2.
        QTest::newRow("a mistake, not rated") << "ok" << "0" << true << true << "2" << "Nice & clear" << "-1" << 0 << 1;
        // Without a connection the rating and the feedback are still stored, and only the two
        // posts are left out.
        QTest::newRow("offline") << "ok" << "5" << false << false << "5" << "Nice & clear" << "1" << 0 << 0;
        QTest::newRow("cancel") << "cancel" << "5" << false << true << "2" << "old" << "-1" << 0 << 0;
        QTest::newRow("Esc") << "esc" << "5" << true << true << "2" << "old" << "-1" << 0 << 0;
    }
    void feedback()
    {
        QFETCH(QString, how);
        QFETCH(QString, rating);
        QFETCH(bool, mistake);
        QFETCH(bool, online);
        QFETCH(QString, vote);
        QFETCH(QString, text);
        QFETCH(QString, type);
        QFETCH(int, ratingsSent);
        QFETCH(int, feedbackSent);
        auto w = community.start();
        // The seeds differ from what the rows enter: vote 2 against 3, 0 or 5, and "old" against
        // "Nice & clear". A value that was wrongly kept or wrongly overwritten therefore shows up.
        gclsVoting().setMyVote(kItem, kType, QStringLiteral("2"));
        gclsVoting().setMyFeedback(kItem, kType, QStringLiteral("old"), QStringLiteral("-1"));
        // The connection handler reads this flag each time it is asked, so setting it after the
        // program has started still takes effect for the posts.
        community.connected = online;
        QString focus;
        QString shownRating;
        bool shownMistake = false;
        whenModal(this, [&](PageDialog *dialog) {
            // These three are read before the fields are overwritten below; read later, they would
            // show the row's own input and not what was stored.
            focus = focused(dialog);
            shownRating = dialog->wb1->value(QStringLiteral("rating"));
            shownMistake = dialog->wb1->checked(QStringLiteral("ftype2"));
            dialog->wb1->setValue(QStringLiteral("rating"), rating);
            dialog->wb1->setChecked(mistake ? QStringLiteral("ftype2") : QStringLiteral("ftype1"), true);
            dialog->wb1->setValue(QStringLiteral("feedbacktext"), QStringLiteral("Nice & clear"));
            leave(dialog, how);
        });
        auto *dialog = new myfeedback(w.get());
        QPointer<myfeedback> guard(dialog);
        dialog->showFeedback(kItem, kType);
        // The page showed what was stored, the rating in focus.
        QCOMPARE(focus, QStringLiteral("rating"));
        QCOMPARE(shownRating, QStringLiteral("2"));
        QVERIFY(shownMistake);
        QCOMPARE(QString::number(gclsVoting().getMyVote(kItem, kType)), vote);
        // getMyFeedback returns the text and hands the type back through its last argument, so
        // storedType is filled only by the next line.
        QString storedType;
        QCOMPARE(gclsVoting().getMyFeedback(kItem, kType, storedType), text);
        QCOMPARE(storedType, type);
        // The counts mean something only once the posts are finished. Read earlier, a request
        // still on its way would be missing from them.
        QTRY_VERIFY(!webPosts()->isBusy());
        QCOMPARE(community.posted(QStringLiteral("/rating/rating.php")), ratingsSent);
        QCOMPARE(community.posted(QStringLiteral("/rating/feedback.php")), feedbackSent);
        // The ampersand in "Nice & clear" is the point of this check: sent unescaped, it would end
        // the query value after "Nice ".
        if (feedbackSent) {
            const QUrlQuery sent = community.site->server.last(QStringLiteral("/rating/feedback.php")).query;
            QCOMPARE(sent.queryItemValue(QStringLiteral("feedback"), QUrl::FullyDecoded), text);
            QCOMPARE(sent.queryItemValue(QStringLiteral("feedbacktype"), QUrl::FullyDecoded), type);
        }
    }

    void dialogTakesItsPagesHeight()
    {
        auto w = community.start();
        int height = 0;
        int pageHeight = 0;
        whenModal(this, [&](PageDialog *dialog) {
            height = dialog->height();
            // The page's height is divided by 15 before it is compared with the dialog's, so a
            // getHeight() of 4500 counts as 300. Both heights are read while the dialog is still
            // open.
            pageHeight = dialog->wb1->getHeight() / 15;
            leave(dialog, QStringLiteral("cancel"));
        });
        (new myfeedback(w.get()))->showFeedback(kItem, kType);
        // Integer division makes the bound 6, so the page must measure at least 7. Without this
        // check, two heights of zero would agree and pass.
        QVERIFY(pageHeight > 100 / 15);
        QVERIFY2(qAbs(height - pageHeight) <= 2, qPrintable(QStringLiteral("%1 / %2").arg(height).arg(pageHeight)));
    }

    // Space on "Your rating" opens the list at the control: the list's
    // window stands just under it (or, where there is no room below, just
    // above it), not at a corner of the screen; also once the dialog's
    // window has moved after it opened, as a window manager may place it.
    void ratingListOpensAtItsControl_data()
    {
        QTest::addColumn<QPoint>("moved");
        // A default QPoint is null, and the test then skips the move altogether.
        QTest::newRow("as it opens") << QPoint();
        QTest::newRow("moved after it opened") << QPoint(90, 60);
    }
    void ratingListOpensAtItsControl()
    {
        QFETCH(QPoint, moved);
        auto w = community.start();
        QRect control;
        QRect list;
        whenModal(this, [&](PageDialog *dialog) {
            QPointer<PageDialog> guard(dialog);
            QVERIFY(fixture::waitPainted(dialog->wb1));
            if (!moved.isNull()) {
                const QPoint to = dialog->pos() + moved;
                dialog->move(to);
                QTRY_COMPARE(dialog->pos(), to);
                QTest::qWait(300);
            }
            // Taken before the key is pressed, so that the list's window can be told from windows
            // that were already there.
            const QList<QWidget *> before = QApplication::topLevelWidgets();
            const QVariantList r =
                dialog->wb1
                    ->eval(QStringLiteral("(function(){var b=document.getElementById('rating').getBoundingClientRect();"
                                          "return [b.left,b.top,b.width,b.height];})()"))
                    .toList();
            QCOMPARE(r.size(), 4);
            QWidget *view = dialog->wb1->browser();
            // The page gives the control's place relative to its own view, so it is mapped to the
            // screen to be comparable with the popup's global position.
            control = QRect(view->mapToGlobal(QPoint(r[0].toInt(), r[1].toInt())), QSize(r[2].toInt(), r[3].toInt()));
            QVERIFY(fixture::keyOn(dialog->wb1, QStringLiteral("#rating"), Qt::Key_Space));
            QWidget *popup = nullptr;
            (void)QTest::qWaitFor(
                [&] {
                    for (QWidget *top : QApplication::topLevelWidgets()) {
                        if (!before.contains(top) && top->isVisible() && top != dialog)
                            popup = top;
                    }
                    // The result of the wait is ignored on purpose of the flow: with no popup,
                    // list stays null, the dialog is still cancelled, and the failure is reported
                    // after it has closed.
                    return popup != nullptr;
                },
                10000);
            if (popup)
                list = QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
            // The waits above run the event loop, in which the dialog may have gone, so it is
            // reached through the guard.
            if (guard)
                leave(guard, QStringLiteral("cancel"));
        });
        (new myfeedback(w.get()))->showFeedback(kItem, kType);
        QVERIFY2(!list.isNull(), "no list opened");
        const QString where = QStringLiteral("list at %1,%2 %3x%4, control at %5,%6 %7x%8")
                                  .arg(list.x()).arg(list.y()).arg(list.width()).arg(list.height())
                                  .arg(control.x()).arg(control.y()).arg(control.width()).arg(control.height());
        QVERIFY2(qAbs(list.left() - control.left()) <= 8, qPrintable(where));
        // QRect::bottom() is top + height - 1. A control at top 200 with height 20 has its bottom
        // at 219, so a list starting at 220 is 1 away and passes. The second half accepts a list
        // that ends at the control's top.
        QVERIFY2(qAbs(list.top() - control.bottom()) <= 8 || qAbs(list.bottom() - control.top()) <= 8,
                 qPrintable(where));
    }

    // ---- the focus a dialog opens with ------------------------------------------------------------

    // A dialog that a press of the pointer opened shows no ring on the
    // control it focuses; one opened by a key does, and so does the next
    // control that Tab reaches.
    void focusRingOnlyAfterAKey_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("tabAfter");
        QTest::addColumn<bool>("ring");
        QTest::newRow("rating opened by the mouse") << "myfeedback" << true << false << false;
        QTest::newRow("tags opened by the mouse") << "tags" << true << false << false;
        QTest::newRow("rating opened by a key") << "myfeedback" << false << false << true;
        // The dialog opens without a ring, but the Tab press makes the next control show one.
        QTest::newRow("Tab after opening by the mouse") << "myfeedback" << true << true << true;
    }
    void focusRingOnlyAfterAKey()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, byMouse);
        QFETCH(bool, tabAfter);
        QFETCH(bool, ring);
        auto w = community.start();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The last press before the dialog opens: on the main window's
        // status bar, or a key that is no shortcut.
        if (byMouse)
            QTest::mouseClick(w->statusBar(), Qt::LeftButton);
        else
            QTest::keyClick(w.get(), Qt::Key_Z);
        const QString expected = dialog == QLatin1String("tags") ? QStringLiteral("tb") : QStringLiteral("rating");
        const QString outline = QStringLiteral("getComputedStyle(document.activeElement).outlineStyle");
        QString focus;
        QString shown;
        // Starts as true so that rows without a Tab press pass the check on it below.
        bool moved = true;
        whenModal(this, [&](PageDialog *modal) {
            // If the focus never arrives, the dialog is cancelled with focus still empty, and the
            // first check after the dialog reports that.
            if (!QTest::qWaitFor([&] { return focused(modal) == expected; }, 10000))
                return leave(modal, QStringLiteral("cancel"));
            focus = focused(modal);
            if (tabAfter) {
                QTest::keyClick(modal->wb1->browser()->focusProxy(), Qt::Key_Tab);
                moved = QTest::qWaitFor([&] { return focused(modal) != expected; }, 10000);
                focus = focused(modal);
            }
            shown = modal->wb1->eval(outline).toString();
            leave(modal, QStringLiteral("cancel"));
        });
        if (dialog == QLatin1String("tags"))
            (new ::tags(w.get()))->showTags(kItem, kType);
        else
            (new myfeedback(w.get()))->showFeedback(kItem, kType);
        QVERIFY2(!focus.isEmpty(), "the dialog's control never took the focus");
        QVERIFY2(moved, "Tab did not move the focus");
        // The focus must be on the opening control exactly when Tab was not pressed; with Tab it
        // must have left it.
        QCOMPARE(focus == expected, !tabAfter);
        QCOMPARE(shown != QLatin1String("none"), ring);
    }

    // ---- discussion ----------------------------------------------------------------------------

    void discussion_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("sent");
        QTest::newRow("ok") << "ok" << 1;
        QTest::newRow("cancel") << "cancel" << 0;
        QTest::newRow("Esc") << "esc" << 0;
    }
    void discussion()
    {
        QFETCH(QString, how);
        QFETCH(int, sent);
        auto w = community.start();
        gclsOptions().username = QStringLiteral("Ann");
        // Requests made while the program started are dropped, so the count below covers only what
        // the dialog sends.
        community.site->server.clearRequests();
        QString focus;
        // Starts as true, so the check below fails if the dialog's steps never ran.
        bool nameShown = true;
        whenModal(this, [&](PageDialog *dialog) {
            focus = focused(dialog);
            nameShown = dialog->wb1->eval(QStringLiteral("getComputedStyle(document.getElementById('namebox')).display"))
                            .toString()
                != QLatin1String("none");
            QCOMPARE(dialog->wb1->value(QStringLiteral("name")), QStringLiteral("Ann"));
            dialog->wb1->setValue(QStringLiteral("tb"), QStringLiteral("Is the mask right?"));
            leave(dialog, how);
        });
        (new myparlwise(w.get()))->showParlwise(QStringLiteral("15"), QStringLiteral("qus"));
        QCOMPARE(focus, QStringLiteral("tb"));
        QVERIFY(!nameShown);
        QTRY_VERIFY(!webPosts()->isBusy());
        QCOMPARE(community.posted(QStringLiteral("/rating/parlwise.php")), sent);
        if (sent) {
            // The entry travels in the request's form, unlike the feedback above, which is read
            // from the query.
            const QUrlQuery form = community.site->server.last(QStringLiteral("/rating/parlwise.php")).form();
            QCOMPARE(form.queryItemValue(QStringLiteral("comment"), QUrl::FullyDecoded), QStringLiteral("Is the mask right?"));
            QCOMPARE(form.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("Ann"));
            QCOMPARE(form.queryItemValue(QStringLiteral("itemType"), QUrl::FullyDecoded), QStringLiteral("qus"));
            QCOMPARE(form.queryItemValue(QStringLiteral("act"), QUrl::FullyDecoded), QStringLiteral("save"));
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QM_STUDY_MAIN(tst_AnnotationDialogs)
#include "tst_annotationdialogs_gui.moc"
