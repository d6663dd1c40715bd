// The content-review window in the program on the demo package: its
// selection page, the moves through the index and the items, the
// rating-and-feedback panel beside each item, the bookmark, tags and keys.

#include "community/frm_review.h"
#include "community/myreview.h"
#include "tests/study/studywindows.h"

using namespace study_windows;

// Drives the review window through the real main window and checks three things against each
// other: the form's position, what gclsVoting has stored, and what was posted or reported to the
// world object. Each test gets a freshly started window, opens the form by its menu command and
// usually goes on through startQuestions to the index page. Values are typed into the page or the
// panel, and a move, a save or a close then carries them to the store. Position 0 is the index
// page and items count from 1, which the expected positions rely on.
class tst_ReviewGui : public QObject
{
    Q_OBJECT

    World world;
    // Owned here and rebuilt for each test. Form and panel pointers in the tests are only borrowed
    // from it.
    std::unique_ptr<main_mdi> window;

    // Null without a window, when no such form is found, or when the form found is of another
    // class, so callers check it before use.
    frm_review *review() const
    {
        return window ? qobject_cast<frm_review *>(window->forms().find(QStringLiteral("frm_review"))) : nullptr;
    }

    // The window on its selection page.
    frm_review *openReview()
    {
        window->runMenuCommand(QStringLiteral("m_review"));
        settle(50);
        return review();
    }

    // A review of the demo's questions (every objective), on its index page.
    frm_review *startQuestions(const QString &limit = QStringLiteral("0"))
    {
        // A non-null result only proves that the form opened, not that a set was found;
        // walksTheSetWithThePanel checks that the selection page was left.
        frm_review *form = openReview();
        if (!form)
            return nullptr;
        form->wb1->setValue(QStringLiteral("reviewtype"), QStringLiteral("0"));
        form->wb1->setValue(QStringLiteral("limit"), limit);
        clickToolbar(window.get(), QStringLiteral("start"));
        settle(50);
        return form;
    }

    // Returned as text so that it compares directly with the strings the tests write into the
    // rating field.
    static QString rating(const QString &id, const QString &type = QStringLiteral("qus"))
    {
        return QString::number(gclsVoting().getMyVote(id, type));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init()
    {
        world.setUp();
        window = world.start();
        QVERIFY(gclsPaper().isConnected);
    }
    void cleanup()
    {
        // The window goes before the world it was started from, so no form outlives the data it
        // works on. Qt Test runs this after a failed test too.
        window.reset();
        world.tearDown();
    }

    void opensOnTheSelectionPage()
    {
        frm_review *form = openReview();
        QVERIFY(form);
        QVERIFY(isReviewOpen());
        QVERIFY(form->selecting());
        QVERIFY(form->wb1->exists(QStringLiteral("reviewtype")));
        QVERIFY(window->menus().button(QStringLiteral("start"))->isVisible());
        QVERIFY(window->menus().button(QStringLiteral("close"))->isVisible());
        QVERIFY(!window->menus().button(QStringLiteral("next"))->isVisible());
        // The objectives of the package, each box with its chapter as cid.
        QVERIFY(form->wb1->eval(QStringLiteral("document.querySelectorAll('input[cid]').length")).toInt() > 3);

        // Chosen again: only to the front, no new selection page.
        form->wb1->setValue(QStringLiteral("limit"), QStringLiteral("-1"));
        QCOMPARE(openReview(), form);
        QCOMPARE(form->wb1->value(QStringLiteral("limit")), QStringLiteral("-1"));
    }

    void nothingFoundKeepsTheSelection()
    {
        frm_review *form = openReview();
        QVERIFY(form);
        form->wb1->exec(QStringLiteral("document.querySelectorAll('input[cid]').forEach(function(b){b.checked=false;});"));
        clickToolbar(window.get(), QStringLiteral("start"));
        settle(50);
        // Comparing the whole list also proves that no second message came up.
        QCOMPARE(world.messages, QStringList{QStringLiteral("No Content found for review. Please select again")});
        QVERIFY(form->selecting());
        QVERIFY(form->wb1->exists(QStringLiteral("reviewtype")));
    }

    void walksTheSetWithThePanel()
    {
        frm_review *form = startQuestions();
        QVERIFY(form);
        QVERIFY(!form->selecting());
        QCOMPARE(form->review().curpos, 0);
        // At least four items are needed, since the test opens item 3 and then moves on to item 4.
        QVERIFY(form->review().totalcontent > 3);
        QVERIFY(!form->panel());
        QVERIFY(window->menus().button(QStringLiteral("next"))->isVisible());
        QVERIFY(!window->menus().button(QStringLiteral("start"))->isVisible());

        // The third index row shows item 3 and opens the panel on it.
        QVERIFY(clickOn(form->wb1, QStringLiteral("[func=review][rowno=\"3\"]")));
        QTRY_COMPARE(form->review().curpos, 3);
        // Read only after the position has reached 3; taken earlier, it could still belong to the
        // page before the click.
        const QString third = form->review().curid;
        QVERIFY(form->wb1->exists(QStringLiteral("bookmark")));
        QTRY_VERIFY(form->panel() && form->panel()->isVisible());
        QCOMPARE(form->panel()->itemId(), third);

        // The panel's rating and text go with the move; unchanged ones do not.
        myReview *panel = form->panel();
        panel->wb1->setValue(QStringLiteral("rating"), QStringLiteral("4"));
        panel->wb1->setValue(QStringLiteral("feedbacktext"), QStringLiteral("Option B reads oddly"));
        // Emptied so that the list compared below holds only what the move itself posts.
        world.posts.clear();
        window->m_next_Click();
        QCOMPARE(form->review().curpos, 4);
        QCOMPARE(rating(third), QStringLiteral("4"));
        QString type;
        QCOMPARE(gclsVoting().getMyFeedback(third, QStringLiteral("qus"), type), QStringLiteral("Option B reads oddly"));
        // The type is filled in by getMyFeedback. The test never chose one, so -1 is what gets
        // stored, and the same -1 ends the posted feedback line.
        QCOMPARE(type, QStringLiteral("-1"));
        // Order counts here: one rating entry, then one feedback entry, both carrying the id of
        // the item being left, not the one moved to.
        QCOMPARE(world.posts, QStringList({QStringLiteral("rating|qus|%1|4").arg(third),
                                           QStringLiteral("feedback|qus|%1|Option B reads oddly|-1").arg(third)}));
        QCOMPARE(form->panel()->itemId(), form->review().curid);
        world.posts.clear();
        // From 4 to 3 and back to 4: both items are left with untouched values, item 3 with its
        // stored rating of 4, and neither may post again.
        window->m_previous_Click();
        window->m_next_Click();
        QVERIFY(world.posts.isEmpty());

        // Back to the index: the pending value is stored, the panel closes.
        form->panel()->wb1->setValue(QStringLiteral("rating"), QStringLiteral("2"));
        // Taken before the move, because the form then stands on the index page and no longer on
        // item 4.
        const QString fourth = form->review().curid;
        window->m_index_Click();
        QCOMPARE(form->review().curpos, 0);
        QCOMPARE(rating(fourth), QStringLiteral("2"));
        // The rating must be stored as soon as the move returns, while the panel may take a little
        // longer to close, hence the retry.
        QTRY_VERIFY(!form->panel());
        QVERIFY(!form->feedbackShown);
    }

    void ratingZeroKeepsTheStoredRating()
    {
        frm_review *form = startQuestions();
        QVERIFY(form);
        window->m_next_Click();
        const QString first = form->review().curid;
        // Written straight to the store, so the move to the index and back (1, 0, 1) is needed to
        // make the panel load the 3.
        QVERIFY(gclsVoting().setMyVote(first, QStringLiteral("qus"), QStringLiteral("3")));
        window->m_previous_Click();
        window->m_next_Click();
        QTRY_VERIFY(form->panel());
        QCOMPARE(form->panel()->wb1->value(QStringLiteral("rating")), QStringLiteral("3"));
        // Differs from the stored 3, so this is not the unchanged case: a 0 is neither stored nor
        // posted.
        form->panel()->wb1->setValue(QStringLiteral("rating"), QStringLiteral("0"));
        world.posts.clear();
        window->m_next_Click();
        QCOMPARE(rating(first), QStringLiteral("3"));
        QVERIFY(world.posts.isEmpty());
    }

    void savingTwicePostsTwice()
    {
        frm_review *form = startQuestions();
        QVERIFY(form);
        window->m_next_Click();
        QTRY_VERIFY(form->panel());
        form->panel()->wb1->setValue(QStringLiteral("rating"), QStringLiteral("5"));
        world.posts.clear();
        form->panel()->saveFeedback();
        // Nothing changed since the first call, yet it posts again. Only moves skip unchanged
        // values; a direct save does not.
        form->panel()->saveFeedback();
        QCOMPARE(world.posts.size(), 2);
    }

    void closingStoresThePendingValues()
    {
        frm_review *form = startQuestions();
        QVERIFY(form);
        window->m_last_Click();
        QTRY_VERIFY(form->panel());
        const QString last = form->review().curid;
        // A QPointer turns null when the panel is destroyed, so it can still be tested after the
        // form is unloaded, where a plain pointer would dangle.
        QPointer<myReview> panel = form->panel();
        panel->wb1->setValue(QStringLiteral("feedbacktext"), QStringLiteral("Needs a picture"));
        window->forms().unload(form);
        QVERIFY(!isReviewOpen());
        QString type;
        QCOMPARE(gclsVoting().getMyFeedback(last, QStringLiteral("qus"), type), QStringLiteral("Needs a picture"));
        QTRY_VERIFY(!panel);

        // Opened again: the saved review is offered on the selection page.
        frm_review *again = openReview();
        QVERIFY(again && again->selecting());
        QVERIFY(again->review().lastsession);
        QVERIFY(again->wb1->exists(QStringLiteral("ctype")));
        clickToolbar(window.get(), QStringLiteral("start"));
        settle(50);
        // Resumed on its index page, the next move shows item 1.
        QCOMPARE(again->review().curpos, 0);
        window->m_next_Click();
        QCOMPARE(again->review().curpos, 1);
    }

    void bookmarkTagsAndKeys()
    {
        frm_review *form = startQuestions();
        QVERIFY(form);
        window->m_next_Click();
        QTRY_VERIFY(form->panel());
        const QString id = form->review().curid;
        wb *page = form->wb1;

        // M twice: the bookmark as it was, stored each time.
        focusOn(page, QString());
        pressKey(page, Qt::Key_M);
        // Set is -1 and cleared is 0. Waiting for -1 before the second key matters, as the check
        // for 0 could otherwise pass before either key had been handled.
        QTRY_COMPARE(gclsVoting().getBookmark(id, QStringLiteral("qus")), qint16(-1));
        pressKey(page, Qt::Key_M);
        QTRY_COMPARE(gclsVoting().getBookmark(id, QStringLiteral("qus")), qint16(0));
        QVERIFY(!page->checked(QStringLiteral("bookmark")));

        // N moves; typed into a text box of the panel's page it does not.
        pressKey(page, Qt::Key_N);
        QTRY_COMPARE(form->review().curpos, 2);

        // Short tag lists go without the prefix.
        QVERIFY(gclsVoting().setTags(form->review().curid, QStringLiteral("qus"), QStringLiteral("ab")));
        form->showTags();
        QCOMPARE(page->innerHTML(QStringLiteral("taglist")), QStringLiteral("ab"));
        QVERIFY(gclsVoting().setTags(form->review().curid, QStringLiteral("qus"), QStringLiteral("ab,cd")));
        form->showTags();
        QCOMPARE(page->innerHTML(QStringLiteral("taglist")), QStringLiteral(": ab,cd"));
    }

    void keysInATextBoxMoveNothing()
    {
        frm_review *form = startQuestions();
        QVERIFY(form);
        window->m_next_Click();
        QTRY_VERIFY(form->panel());
        PageElement box;
        box.type = QStringLiteral("text");
        // 78 is the key code of N. Calling localKey directly lets the test name the focused
        // element itself; false means the key was not taken, and the position stays at 1.
        QVERIFY(!form->localKey(78, box));
        QCOMPARE(form->review().curpos, 1);
        PageElement body;
        body.type = QStringLiteral("");
        QVERIFY(form->localKey(78, body));
        QCOMPARE(form->review().curpos, 2);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QM_STUDY_MAIN(tst_ReviewGui)
#include "tst_review_gui.moc"
