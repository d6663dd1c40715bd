// The test window's extras on the demo package: the pause and more-time
// dialogs and what they do to the test clock, the annotations of the
// question shown (tags, my notes, rating and feedback, discussion) through
// the main window's commands and the page, and the note pop-up.

#include "tests/testing/testingworld.h"

#include "shell/shellstate.h"
#include "testing/frm_moretime.h"
#include "testing/pausefrm.h"
#include "tests/common/postrecorder.h"

using namespace testing_world;

namespace {

// Question 1001 comes first, so it is the question on screen after openOn, and the tests below
// read and write annotations under the key "1001". The list has six questions, which the cut to 3
// in moreTime relies on.
const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};

// The cast is unchecked, so the caller must pass a widget that really is a PageDialog. The
// noteLink test needs only the window itself and casts to QDialog instead.
wb *pageOf(QWidget *dialog)
{
    return static_cast<PageDialog *>(dialog)->wb1;
}

} // namespace

// Commands that open a dialog return only once it has closed. Each test therefore registers its
// handler with whenModal first and then runs the command; the handler reads the dialog and must
// close it. What it saw goes into local variables that are checked after the command returns, so a
// failed check cannot leave a modal dialog open.
class tst_TestExtras : public QObject
{
    Q_OBJECT

    World world;
    // Community posts as text lines with fields split by "|", such as "rating|qus|1001|4". Tests
    // look here to see whether something was sent.
    QStringList posts;


    // The test ended and its first question back in review, as the user
    // gets there: End Test, then back from the result page.
    testscreen *reviewFirst(main_mdi *w)
    {
        // Opens a test of its own even when the caller already has one open, so the caller's
        // session is replaced. Returns null when ending the test brings up no result window.
        testscreen *test = openOn(w, kTestA);
        test->result_b_Click();
        if (!resultWindow(w))
            return nullptr;
        // The same command the user has on the result page; from there it leads back to the
        // questions, now in review.
        w->m_result_Click();
        return test;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init()
    {
        world.setUp();
        posts.clear();
        // The recorder keeps the address of the list, so the list must live as long as the
        // recorder and is cleared between tests, not replaced.
        registerCommunityPosts(std::make_unique<fixture::PostRecorder>(&posts));
    }
    void cleanup() { world.tearDown(); }

    // ---- pause ------------------------------------------------------------------------------

    void pauseLeavesThePauseOut_data()
    {
        QTest::addColumn<int>("pausedMs");
        QTest::addColumn<bool>("byEsc");
        // Resumed before the first tick: the pause counts none the less.
        QTest::newRow("at once, with the button") << 0 << false;
        QTest::newRow("1.7 s, with the button") << 1700 << false;
        QTest::newRow("1.7 s, with Esc") << 1700 << true;
    }
    // Sets both start times to known past values, pauses through the real command, and measures
    // how far the start times moved. The exact pause length cannot be known, so the shift is held
    // between two bounds: the time deliberately waited in the dialog and the time the whole
    // command took.
    void pauseLeavesThePauseOut()
    {
        QFETCH(int, pausedMs);
        QFETCH(bool, byEsc);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_pause")));
        clsSession &s = gclsSession();
        s.testStartTime = QDateTime::currentDateTime().addSecs(-100);
        // The test began 100 s ago and the question 60 s ago. Since the two differ, a start time
        // copied from the other one would show up as a wrong shift.
        s.quesStartTime = s.testStartTime.addSecs(40);
        const QDateTime testStart = s.testStartTime;
        const QDateTime quesStart = s.quesStartTime;
        bool clockStopped = false;
        QString shown;
        qint64 openToRead = 0;
        QElapsedTimer outside;
        whenModal(QStringLiteral("pausefrm"), [&](QWidget *dialog) {
            // Read before anything else in the dialog, so it tells whether the test clock was
            // already stopped when the dialog came up.
            clockStopped = !test->Timer1->isActive();
            settle(pausedMs);
            shown = pageOf(dialog)->innerHTML(QStringLiteral("time"));
            // Taken after the display was read, so it is an upper limit for the time the display
            // can have counted.
            openToRead = outside.elapsed();
            if (byEsc)
                pressKey(pageOf(dialog), Qt::Key_Escape);
            else
                clickOn(pageOf(dialog), QStringLiteral("[func=close]"));
        });
        // Started before the command, so that opening and closing the dialog fall inside the
        // measured time and it can serve as the upper bound of the shift.
        outside.start();
        w->m_pause_Click();
        const qint64 most = outside.elapsed();
        QVERIFY(clockStopped);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(test->Timer1->isActive());
        // The display counts the second boundaries passed at its last tick: at least
        // one after 1.7 s, and no more than the time from opening to the read allows
        // (a loaded machine may take a while to show the dialog).
        if (pausedMs > 0) {
            const QTime time = QTime::fromString(shown, QStringLiteral("hh:mm:ss"));
            QVERIFY2(time.isValid(), qPrintable(shown));
            const int seconds = QTime(0, 0).secsTo(time);
            // The extra second is for boundaries crossed: a span of 2300 ms can touch three full
            // seconds, and 2300 / 1000 + 1 gives 3.
            QVERIFY2(seconds >= 1 && seconds <= openToRead / 1000 + 1,
                     qPrintable(shown + QStringLiteral(" after ") + QString::number(openToRead) + QStringLiteral(" ms")));
        }
        // Both start times move by the whole pause, to the millisecond.
        const qint64 shift = testStart.msecsTo(s.testStartTime);
        // The lower bound is 1700 ms for the timed rows. For the row with 0 it is 1 ms, so a pause
        // ended at once must still move the start time.
        QVERIFY2(shift >= qMax(pausedMs, 1) && shift <= most, qPrintable(QString::number(shift)));
        // An equal shift keeps the question's start 40 s after the test's.
        QCOMPARE(quesStart.msecsTo(s.quesStartTime), shift);
    }

    void pauseHoldsTheQuizTimer()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 30);
        QVERIFY(test->quiztimer->isActive());
        bool quizStopped = false;
        int nested = 0;
        whenModal(QStringLiteral("pausefrm"), [&](QWidget *dialog) {
            quizStopped = !test->quiztimer->isActive();
            // F2 again while paused opens no second pause.
            main_mdi::instance()->m_pause_Click();
            // Counts the visible pause dialogs among the top-level windows. The one this handler
            // runs for is among them, so the expected count is 1 and not 0.
            for (QWidget *widget : QApplication::topLevelWidgets())
                nested += widget->objectName() == QLatin1String("pausefrm") && widget->isVisible() ? 1 : 0;
            clickOn(pageOf(dialog), QStringLiteral("[func=close]"));
        });
        w->m_pause_Click();
        QVERIFY(quizStopped);
        QCOMPARE(nested, 1);
        QVERIFY(test->quiztimer->isActive());
        QVERIFY(test->Timer1->isActive());
    }

    // ---- more time ------------------------------------------------------------------------

    void moreTime_data()
    {
        // An added value of 0 marks input that has to be refused; the test then takes its second
        // path, through the error text and Cancel.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("added");
        QTest::newRow("10 minutes") << "10" << 10;
        QTest::newRow("with blanks") << " 3 " << 3;
        QTest::newRow("not a whole number") << "2.5" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("not a number") << "soon" << 0;
        QTest::newRow("empty") << "" << 0;
        // The session's total is held in a qint16, which ends at 32767, so 40000 cannot fit.
        QTest::newRow("too many") << "40000" << 0;
    }
    // Lets a test of one minute run out, types into the dialog that appears, and follows one of
    // two endings: time added and the test going on, or input refused, the dialog cancelled and
    // the test over.
    void moreTime()
    {
        QFETCH(QString, typed);
        QFETCH(int, added);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA, -5, 1);
        // Two steps forward reach question 3 of 6. When the time is not extended, the three
        // questions after it are cut, which gives the total of 3 checked at the end.
        w->m_next_Click();
        w->m_next_Click();
        clsSession &s = gclsSession();
        // 62 s have passed of a test of 60 s, so the next tick finds the time used up.
        s.testStartTime = QDateTime::currentDateTime().addSecs(-62);
        const QDateTime testStart = s.testStartTime;
        QString error;
        bool stillOpen = false;
        qint16 totalWhileOpen = 0;
        whenModal(QStringLiteral("frm_moretime"), [&](QWidget *dialog) {
            // Accepting the value may delete the dialog and its page with it. The guard turns null
            // then, and it has to be tested before the page is touched.
            QPointer<QWidget> guard(dialog);
            wb *page = pageOf(dialog);
            // Keeps the dialog open for at least 600 ms, the minimum by which the start time must
            // have moved when time is added.
            settle(600);
            page->setValue(QStringLiteral("time"), typed);
            clickOn(page, QStringLiteral("[func=ok]"));
            // Taken (the dialog goes) or refused (it says why).
            (void)QTest::qWaitFor([&] { return !guard || !guard->isVisible() || !page->innerHTML(QStringLiteral("err")).isEmpty(); },
                            20000);
            if (!guard)
                return;
            // A value refused: the dialog says why and stays, nothing changed.
            stillOpen = guard->isVisible();
            error = page->innerHTML(QStringLiteral("err"));
            totalWhileOpen = gclsSession().sessionTotalTime;
            // Without this the dialog would stay open after a refusal and the tick below would not
            // return.
            clickOn(page, QStringLiteral("[func=cancel]"));
        });
        // Called directly instead of waiting for the timer. It opens the dialog and comes back
        // when the dialog is closed.
        test->clockTick();
        QVERIFY(!QApplication::activeModalWidget());
        if (added > 0) {
            // For the first row 1 + 10 gives 11. The stored session must agree with the one in
            // memory.
            QCOMPARE(s.sessionTotalTime, qint16(1 + added));
            QCOMPARE(World::count("SELECT Total_time FROM Session"), 1 + added);
            QVERIFY(s.testMode);
            QVERIFY(!resultWindow(w.get()));
            QVERIFY(test->Timer1->isActive());
            // The time the dialog was open does not count.
            QVERIFY(testStart.msecsTo(s.testStartTime) >= 600);
            return;
        }
        QVERIFY(stillOpen);
        QVERIFY(!error.isEmpty());
        QCOMPARE(totalWhileOpen, qint16(1));
        // Then cancelled: no time, the questions not reached cut, the result.
        QCOMPARE(World::count("SELECT Total_time FROM Session"), 1);
        QTRY_VERIFY(resultWindow(w.get()));
        QCOMPARE(World::count("SELECT total_ques FROM Session"), 3);
        QVERIFY(!test->Timer1->isActive());
    }

    // ---- annotations ---------------------------------------------------------------------

    void tagsFromTheMenu_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("line");
        // The expected text starts with a colon here and the blank after the comma is gone, while
        // the tag of two characters below stands without a colon.
        QTest::newRow("two tags") << "subnet, ports" << ": subnet,ports";
        QTest::newRow("a tag of two characters") << "ip" << "ip";
        QTest::newRow("none") << "" << "";
    }
    void tagsFromTheMenu()
    {
        QFETCH(QString, typed);
        QFETCH(QString, line);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        // An old tag is stored first, so the row with no input proves that the tag is removed and
        // not just that none was there.
        gclsVoting().setTags(QStringLiteral("1001"), QStringLiteral("qus"), QStringLiteral("old"));
        whenModal(QStringLiteral("tags"), [&](QWidget *dialog) {
            pageOf(dialog)->setValue(QStringLiteral("tb"), typed);
            clickOn(pageOf(dialog), QStringLiteral("[func=ok]"));
        });
        w->m_tag_Click();
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(test->wb1->innerHTML(QStringLiteral("taglist")), line);
    }

    void myNotes()
    {
        auto w = world.start();
        // Set before the test is opened, as the check of the menu command right after opening
        // depends on it.
        gclsOptions().testcomment = 1;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_mycomment")));
        whenModal(QStringLiteral("mycomment"), [](QWidget *dialog) {
            pageOf(dialog)->setValue(QStringLiteral("tb"), QStringLiteral("  Check <the> port  "));
            clickOn(pageOf(dialog), QStringLiteral("[func=ok]"));
        });
        w->m_mycomment_Click();
        // The blanks around the text are trimmed and the angle brackets stored as typed. Only the
        // page shows them as entities, so a note cannot turn into markup.
        QCOMPARE(gclsVoting().getMyComment(QStringLiteral("1001"), QStringLiteral("qus")), QStringLiteral("Check <the> port"));
        QTRY_VERIFY(test->wb1->innerHTML(QStringLiteral("MyComment")).contains(QStringLiteral("Check &lt;the&gt; port")));
        // Cleared in the dialog: no comment stored, the box empty.
        whenModal(QStringLiteral("mycomment"), [](QWidget *dialog) {
            pageOf(dialog)->setValue(QStringLiteral("tb"), QString());
            clickOn(pageOf(dialog), QStringLiteral("[func=ok]"));
        });
        w->m_mycomment_Click();
        // Counts comments that are not NULL, so an empty string left in the row would fail as
        // well. The row itself may stay.
        QCOMPARE(World::count("SELECT count(*) FROM userfeedback WHERE item_id = '1001' AND comment IS NOT NULL"), 0);
        QCOMPARE(test->wb1->innerHTML(QStringLiteral("MyComment")), QString());
    }

    void ratingAndFeedback_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void ratingAndFeedback()
    {
        QFETCH(bool, save);
        auto w = world.start();
        gclsOptions().show_feedbackform = 1;
        testscreen *test = openOn(w.get(), kTestA);
        // Starts from a rating of 2, different from the 4 typed, so that a cancelled dialog which
        // stored its value anyway would be noticed.
        gclsVoting().setMyVote(QStringLiteral("1001"), QStringLiteral("qus"), QStringLiteral("2"));
        whenModal(QStringLiteral("myfeedback"), [save](QWidget *dialog) {
            wb *page = pageOf(dialog);
            page->setValue(QStringLiteral("rating"), QStringLiteral("4"));
            page->setValue(QStringLiteral("feedbacktext"), QStringLiteral("Option C reads oddly"));
            clickOn(page, save ? QStringLiteral("[func=ok]") : QStringLiteral("[func=cancel]"));
        });
        w->m_feedback_Click();
        const int stored = gclsVoting().getMyVote(QStringLiteral("1001"), QStringLiteral("qus"));
        QCOMPARE(stored, save ? 4 : 2);
        // Compares both ways: the post must be there after saving and must be missing after
        // Cancel.
        QCOMPARE(posts.contains(QStringLiteral("rating|qus|1001|4")), save);
        // The page shows the stored rating either way.
        QCOMPARE(test->wb1->global(QStringLiteral("myRating")).toString(), QString::number(stored));
        QCOMPARE(test->wb1->innerHTML(QStringLiteral("rating")), QString::number(stored) + QStringLiteral(" of 5"));
    }

    void voteInThePage()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(clickOn(test->wb1, QStringLiteral("[func=vote][data-rating='3']")));
        // The click reaches the program through the page, so the stored vote is waited for. No
        // dialog is involved, unlike the feedback command.
        QTRY_COMPARE(gclsVoting().getMyVote(QStringLiteral("1001"), QStringLiteral("qus")), qint16(3));
        QVERIFY(posts.contains(QStringLiteral("rating|qus|1001|3")));
    }

    // ---- discussion -------------------------------------------------------------------------

    void discussionInReview()
    {
        auto w = world.start();
        gclsOptions().show_parlwise = 1;
        QVERIFY(gclsPaper().allowDiscussion);
        testscreen *test = openOn(w.get(), kTestA);
        // A running test asks for no discussion and shows none.
        QVERIFY(!posts.join(u'\n').contains(QStringLiteral("parlwise|get")));
        w->routeDiscussionReply(QStringLiteral("<p>early</p>"), QStringLiteral("qus"), QStringLiteral("1001"));
        QVERIFY(!test->wb1->exists(QStringLiteral("parlwisebox")));
        // Opening another test reuses the same window, so the pointer held here stays valid for
        // the rest of the test.
        QVERIFY(reviewFirst(w.get()) == test);
        QCOMPARE(currentScreen(), QStringLiteral("review"));
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_parlwise")));
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_pause")));
        QVERIFY(posts.contains(QStringLiteral("parlwise|get|1001|qus||")));
        // The server's HTML goes in only through the sanitiser.
        w->routeDiscussionReply(QStringLiteral("<p>Well put<img src=x onerror=\"window.hit=1\"></p><script>window.hit=2</script>"),
                                QStringLiteral("qus"), QStringLiteral("1001"));
        QTRY_VERIFY(test->wb1->innerHTML(QStringLiteral("parlwisebox")).contains(QStringLiteral("Well put")));
        const QString box = test->wb1->innerHTML(QStringLiteral("parlwisebox"));
        QVERIFY2(!box.contains(QStringLiteral("onerror")) && !box.contains(QStringLiteral("script")), qPrintable(box));
        // Gives a handler that slipped through time to run. The image's would set hit to 1 and the
        // script's to 2, so a variable still unset means neither ran.
        settle(200);
        QVERIFY(!test->wb1->global(QStringLiteral("hit")).isValid() || test->wb1->global(QStringLiteral("hit")).isNull());
        // A reply for another question is dropped.
        w->routeDiscussionReply(QStringLiteral("<p>elsewhere</p>"), QStringLiteral("qus"), QStringLiteral("1002"));
        QVERIFY(!test->wb1->innerHTML(QStringLiteral("parlwisebox")).contains(QStringLiteral("elsewhere")));
        // An entry typed in the page: the input empties at once.
        test->wb1->setInnerHTML(QStringLiteral("dt"), QStringLiteral("My view"));
        test->wb1->setValue(QStringLiteral("name"), QStringLiteral("Ann"));
        QVERIFY(clickOn(test->wb1, QStringLiteral("[func=btnparlwisesubmit]")));
        QTRY_VERIFY(posts.contains(QStringLiteral("parlwise|save|1001|qus|My view|Ann")));
        QCOMPARE(test->wb1->innerHTML(QStringLiteral("dt")), QString());
    }

    // ---- the note pop-up ------------------------------------------------------------------

    void noteLink_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("opens");
        QTest::newRow("a note") << 2 << true;
        QTest::newRow("anything else") << 1 << false;
    }
    void noteLink()
    {
        QFETCH(int, action);
        QFETCH(bool, opens);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        // The question's page with a note link of the program's own markup.
        fixture::addOwnMarkup(test->wb1, QStringLiteral("</main>"),
                              QStringLiteral("<button type=button id=note func=questioncontent data-action=%1 "
                                             "data-fact=2001>Note</button>")
                                  .arg(action));
        // Stays empty unless the pop-up appears, so it serves as the sign of whether the note
        // opened.
        QString title;
        whenModal(QStringLiteral("f_SMStudyNotes"), [&title](QWidget *dialog) {
            title = dialog->windowTitle();
            static_cast<QDialog *>(dialog)->reject();
        }, 3000);
        QVERIFY(clickOn(test->wb1, QStringLiteral("#note")));
        // For the row that opens nothing this holds at once, because the title is still empty; the
        // proof for that row comes from the longer wait below.
        QTRY_COMPARE_WITH_TIMEOUT(title.isEmpty(), !opens, 4000);
        if (opens)
            QCOMPARE(title, QStringLiteral("The OSI reference model"));
        // Waits 3200 ms when nothing should open, longer than the 3000 ms given to the dialog
        // handler, so a late pop-up would still be caught before the title is checked again.
        settle(opens ? 100 : 3200);
        QVERIFY(title.isEmpty() != opens);
        // Both page variables must be back at 0 in either case, so that the values of this click
        // are not left for the next one.
        QCOMPARE(test->wb1->global(QStringLiteral("actiontype")).toInt(), 0);
        QCOMPARE(test->wb1->global(QStringLiteral("factid")).toInt(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included after it.
QM_TESTING_MAIN(tst_TestExtras)
#include "tst_testextras_gui.moc"
