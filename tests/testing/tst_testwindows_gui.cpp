// The test screens on real pages of the demo package: the options window
// (defaults, checks, one rebuild), the test window (the question page,
// moving, answering and clearing, the bookmark, learn mode, the end of the
// questions, the clock and the quiz timer, and their hold while something
// stands in front of the test but not behind the window's own dialogs about
// the question, the item review, ending early)
// and the result window (review and retake).

#include "tests/testing/testingworld.h"

#include "sessions/testclock.h"
#include "shell/w_exit.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

using namespace testing_world;

namespace {

// Several tests spell out this list's length as a literal, such as "of 6" in titles and 6 for
// stored questions or review rows, so adding or removing an id means changing those expectations
// too.
const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};
// clearingAnAnswer depends on both facts: it expects exactly two right options, and the cleared
// answer string "00000" has one digit for each of the five options.
constexpr qint32 kTwoRight = 1002; // five options, B and D right

// Tests compare messages through their number, so a change to the wording of a message does not
// break them.
QString msg(int id)
{
    return gclsMessage().msg(id);
}

} // namespace

// Each test slot starts its own main window with world.start() and usually opens a test on a fixed
// list of question ids. Message boxes go to world, which records them, gives world.answer back and
// runs world.whileShown while one is up; that is how a test can let time pass behind a message.
// Checks with QTRY_ poll, because the pages and the database follow a click or a command only
// after events have run.
class tst_TestWindows : public QObject
{
    Q_OBJECT

    World world;


    // This is the title of the page inside the test window, not the caption of the main window,
    // which screensAfterTheResult checks.
    static QString title(testscreen *test) { return test->wb1->title(); }

private Q_SLOTS:
    // Runs once before the first test. If it fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(world.prepare()); }
    // Qt Test calls init and cleanup around each data row, not just around each function, so rows
    // share no session, options or recorded messages through the test itself.
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    // ---- the options window ------------------------------------------------------------

    void optionsDefaults_data()
    {
        // In these rows "demo" stands for a count read from the package at run time, an empty
        // count means the page has no such field, and a learnTicked of -1 means there are no learn
        // buttons to check.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("learn");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("learnTicked");
        QTest::newRow("Test A") << 1 << 0 << "15" << "90" << 0;
        QTest::newRow("Test A after a learn-mode custom test") << 1 << 1 << "15" << "90" << 1;
        QTest::newRow("diagnostic") << -4 << 0 << "demo" << "30" << 0;
        QTest::newRow("adaptive") << -1 << 0 << "25" << "90" << 0;
        QTest::newRow("quiz: no count field") << -3 << 0 << "" << "90" << -1;
    }
    void optionsDefaults()
    {
        QFETCH(int, type);
        QFETCH(int, learn);
        QFETCH(QString, count);
        QFETCH(QString, time);
        QFETCH(int, learnTicked);
        auto w = world.start();
        // The option has to be set before teststart, since the page takes its learn-mode default
        // from it when it is built.
        gclsOptions().learnnow = qint16(learn);
        w->teststart(qint16(type));
        w_help *options = optionsWindow(w.get());
        QVERIFY(options);
        QCOMPARE(w->ActiveForm(), options);
        // The diagnostic test offers as many questions as the demo package says, so the expected
        // number is looked up instead of being written into the row.
        if (count == QLatin1String("demo"))
            count = QString::number(gclsPaper().demoQuestion);
        // Only the first field is polled: once the time has its default, the page has been filled,
        // and the other fields can be read at once.
        QTRY_COMPARE(options->wb1->value(QStringLiteral("tot_time")), time);
        QCOMPARE(options->wb1->value(QStringLiteral("tot_q")), count);
        // For the quiz the pass score has to read as empty, as its count does; the other types
        // offer 700.
        QCOMPARE(options->wb1->value(QStringLiteral("passScore")), type == -3 ? QString() : QStringLiteral("700"));
        if (learnTicked >= 0) {
            // The two rb_learn buttons share one name and are told apart by index, 1 for learn
            // mode and 0 for the normal test. Checking both shows that exactly the expected one is
            // ticked.
            QCOMPARE(options->wb1->checked(PageRef(QStringLiteral("rb_learn"), 1)), learnTicked == 1);
            QCOMPARE(options->wb1->checked(PageRef(QStringLiteral("rb_learn"), 0)), learnTicked == 0);
        } else {
            // The quiz takes its questions per chapter.
            QVERIFY(options->wb1->exists(QStringLiteral("c1")));
        }
        // The limit follows the count offered on the page, for example 25 for the adaptive test.
        // The quiz has no count field, and there the limit is still 15.
        QCOMPARE(options->maxQuestions(), count.isEmpty() ? 15 : count.toInt());
        // Its toolbar: Start Test and Close.
        QVERIFY(w->menus().button(QStringLiteral("test"))->isVisible());
        QVERIFY(w->menus().button(QStringLiteral("close"))->isVisible());
        QVERIFY(!w->menus().button(QStringLiteral("next"))->isVisible());
    }

    void optionsCheckShowsItsMessage_data()
    {
        // Each row spoils a single field and leaves the others at their defaults, so the message
        // number shows which check refused the page. The count row goes one above the 15 offered
        // for Test A.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("message");
        QTest::newRow("time 361") << "tot_time" << "361" << 1013;
        QTest::newRow("count 16 of 15") << "tot_q" << "16" << 1021;
        QTest::newRow("pass score empty") << "passScore" << "" << 1018;
    }
    void optionsCheckShowsItsMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, message);
        auto w = world.start();
        w->teststart(1);
        w_help *options = optionsWindow(w.get());
        // Wait for the defaults before writing the bad value; otherwise the page could still fill
        // itself in afterwards and overwrite it.
        QTRY_COMPARE(options->wb1->value(QStringLiteral("tot_q")), QStringLiteral("15"));
        options->wb1->setValue(field, value);
        clickToolbar(w.get(), QStringLiteral("test"));
        // The message belongs in the page's own Err element. The last check of this test makes
        // sure that no message box was shown as well.
        QTRY_COMPARE(options->wb1->innerHTML(QStringLiteral("Err")), msg(message));
        QCOMPARE(World::count("SELECT count(*) FROM Session"), 0);
        // Comparing the pointers shows that the same options window stayed open, so the user can
        // correct the value; a window closed and opened again would fail here.
        QCOMPARE(optionsWindow(w.get()), options);
        QVERIFY(!testWindow(w.get()));
        QVERIFY(world.messages.isEmpty());
    }

    // The page is built again on a DocumentComplete of the control, and the
    // page written then raises none: one rebuild, not a loop.
    void optionsRebuildOnce()
    {
        auto w = world.start();
        w->teststart(1);
        w_help *options = optionsWindow(w.get());
        QCOMPARE(options->pagesBuilt(), 1);
        // A value that differs from the default of 15 makes the rebuild visible: the last check
        // can only pass if the defaults were written anew over the 3.
        options->wb1->setValue(QStringLiteral("tot_q"), QStringLiteral("3"));
        options->wb1->Refresh2();
        QTRY_COMPARE(options->pagesBuilt(), 2);
        // The poll above ends as soon as the count reaches 2, so it could not notice a third
        // build. This wait gives a loop the time to show itself.
        settle(1500);
        QCOMPARE(options->pagesBuilt(), 2);
        // The rebuild writes the defaults again.
        QTRY_COMPARE(options->wb1->value(QStringLiteral("tot_q")), QStringLiteral("15"));
    }

    void optionsCloseMakesNoSession()
    {
        auto w = world.start();
        w->teststart(2);
        w_help *options = optionsWindow(w.get());
        // The Err element serves as the sign that the page is there; before that there would be no
        // close button to click.
        QTRY_VERIFY(options->wb1->exists(QStringLiteral("Err")));
        QVERIFY(clickOn(options->wb1, QStringLiteral("button[func=close]")));
        QTRY_VERIFY(!optionsWindow(w.get()));
        QCOMPARE(World::count("SELECT count(*) FROM Session"), 0);
        // A new start discards an open window and opens a fresh one.
        w->teststart(1);
        w->teststart(2);
        // After two starts in a row the open window must be listed once, and the session must
        // carry the type of the second start, 2, not that of the first.
        QCOMPARE(w->forms().forms().count(optionsWindow(w.get())), 1);
        QCOMPARE(gclsSession().sessionTestType, qint16(2));
    }

    // ---- the question page ------------------------------------------------------------

    void questionPage()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        QCOMPARE(title(test), QStringLiteral("Question 1 of 6"));
        QCOMPARE(currentScreen(), QStringLiteral("test"));
        QVERIFY(w->isTestScreenOpen);
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Question: 1 of 6"));
        // The panel puts no space between the label and the number, and the id is taken from the
        // session, so this also ties the status bar to the question actually loaded.
        QCOMPARE(w->statusPanel(4)->text(), QStringLiteral("Question ID:") + QString::number(gclsSession().qid));
        const clsMenu &menu = gclsMenu();
        // On the first question there is nothing to go back to, so First is off while Next is
        // available.
        QVERIFY(!menu.ismenuenable(QStringLiteral("m_first")));
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_next")));
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_itemreview")));
        QCOMPARE(menu.getmenucaption(QStringLiteral("m_close")), QStringLiteral("&End Test"));
        // The pause is on in a running test; commands whose windows the
        // program lacks stay off.
        QVERIFY(menu.ismenuenable(QStringLiteral("m_pause")));
        QVERIFY(!menu.ismenuenable(QStringLiteral("m_exhibit")));
        // The page's contract.
        QCOMPARE(test->wb1->global(QStringLiteral("tot")).toString(), QString(gclsSession().Answers.anstotal, u'0'));
        QVERIFY(!test->wb1->checked(QStringLiteral("bookmark")));
        // The question countdown is for quizzes with a time for each question. In a plain test its
        // element is in the page but hidden; quizTimer checks the opposite case.
        QCOMPARE(test->wb1->style(QStringLiteral("Timer"), QStringLiteral("display")).toString(), QStringLiteral("none"));
        // Polled because the time is filled in after the page is written. The hour field 01 means
        // that between one and two hours are left.
        QTRY_VERIFY(test->wb1->innerHTML(QStringLiteral("timeleft")).startsWith(QStringLiteral("01:")));
        QCOMPARE(test->wb1->formLength(), int(gclsSession().Answers.anstotal));
        QCOMPARE(test->wb1->call(QStringLiteral("uans"), {-1}).toString(), QString(gclsSession().Answers.anstotal, u'0'));
    }

    // In the smallest window every command of the test's toolbar can be
    // reached: a button that does not fit whole on the strip stands in the
    // menu of the toolbar's extension instead.
    void toolbarInTheSmallestWindow()
    {
        auto w = world.start();
        // A large font and zoom are set before the test opens, to make the toolbar's captions
        // compete for the little width there is.
        gclsOptions().FontSize = 4;
        gclsOptions().zoom = 130;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        w->resize(760, 560);
        QToolBar *bar = w->Toolbarnav;
        // Resizing only takes effect once the layout has run. Measuring earlier would use the
        // geometry of the larger window.
        QTRY_VERIFY(w->tb->width() > 0 && bar->geometry().right() < w->tb->width());
        QCoreApplication::processEvents();
        const QRect strip = w->tb->rect();
        QStringList commands;
        QStringList behind;
        // Sorts the visible commands into those wholly inside the strip, whose captions must also
        // fit their buttons, and those left behind, which the extension's menu has to offer.
        for (QAction *action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            commands << action->text();
            QWidget *button = bar->widgetForAction(action);
            // The button's position is mapped to the strip, because its own geometry is relative
            // to the toolbar. A button that is cut off at the strip's edge then counts as behind,
            // even though Qt may call it visible.
            const QRect place = button ? QRect(button->mapTo(w->tb, QPoint()), button->size()) : QRect();
            if (button && button->isVisible() && strip.contains(place))
                QVERIFY2(button->fontMetrics().horizontalAdvance(action->text().trimmed())
                             <= button->contentsRect().width(),
                         qPrintable(action->text()));
            else
                behind << action->text();
        }
        // Without this the loop above would also pass on a toolbar that lacks these commands or
        // has none at all.
        for (const char *key : {"help", "print", "feedback", "close"})
            QVERIFY(commands.contains(w->menus().button(QLatin1String(key))->text()));
        // When everything fits there is no need for an extension button, so the rest of the test
        // does not apply.
        if (behind.isEmpty())
            return;
        // This is the object name Qt itself gives to a toolbar's extension button; the program
        // does not set it.
        auto *more = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(more && more->isVisible());
        QVERIFY(strip.contains(QRect(more->mapTo(w->tb, QPoint()), more->size())));
        QStringList listed;
        // The reader is queued before the click, because the popup menu runs its own event loop
        // until it is closed. The lambda runs inside that loop, notes the entries and closes the
        // menu, which lets click() return.
        QTimer::singleShot(0, this, [&listed] {
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            for (QAction *action : menu->actions()) {
                if (action->isVisible() && !action->isSeparator())
                    listed << action->text();
            }
            menu->close();
        });
        more->click();
        // The lambda writes to a local list, so the function must not move on before the list has
        // been filled.
        QTRY_VERIFY(!listed.isEmpty());
        for (const QString &caption : std::as_const(behind))
            QVERIFY2(listed.contains(caption), qPrintable(caption));
    }

    // The user's tags go into the page as text, whatever they hold.
    void tagsAreEscaped()
    {
        auto w = world.start();
        // Written raw, the leading </script> would end a script block, and the rest would become a
        // real bold element with the id x. The checks below look for that element and then for the
        // same characters as plain text.
        gclsVoting().setTags(QStringLiteral("1001"), QStringLiteral("qus"), QStringLiteral("</script><b id=x>bold</b>"));
        testscreen *test = openOn(w.get(), {1001});
        QVERIFY(!test->wb1->exists(QStringLiteral("x")));
        // The text is compared with what the tag store gives back, not with the literal above, so
        // only the way from the store to the page is tested here.
        QCOMPARE(test->wb1->eval(QStringLiteral("document.getElementById('taglist').textContent")).toString(),
                 QStringLiteral(": ") + gclsVoting().getTags(QStringLiteral("1001"), QStringLiteral("qus")));
        QVERIFY(!test->wb1->checked(QStringLiteral("bookmark")));
    }

    void moving_data()
    {
        // The moves are letters: n for next, p for prior, l for last and anything else for first.
        // The first row goes 1, 2, 3 and back to 2. The column firstOn says whether First is
        // enabled at the end, which holds for the positions after 1.
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("firstOn");
        QTest::newRow("next, next, prior") << QStringList{"n", "n", "p"} << 2 << true;
        QTest::newRow("last") << QStringList{"l"} << 6 << true;
        QTest::newRow("last, first") << QStringList{"l", "f"} << 1 << false;
        QTest::newRow("prior on the first") << QStringList{"p"} << 1 << false;
    }
    void moving()
    {
        QFETCH(QStringList, moves);
        QFETCH(int, position);
        QFETCH(bool, firstOn);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        for (const QString &move : moves) {
            const QString item = move == "n" ? "m_next" : move == "p" ? "m_previous" : move == "l" ? "m_last" : "m_first";
            // A command that is not available is skipped, as a user could not choose it. The row
            // "prior on the first" therefore stays on question 1 without running anything.
            if (gclsMenu().ismenuavailable(item))
                QVERIFY(w->runMenuCommand(item));
        }
        QCOMPARE(title(test), QStringLiteral("Question %1 of 6").arg(position));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Question: %1 of 6").arg(position));
        QCOMPARE(gclsMenu().ismenuenable(QStringLiteral("m_first")), firstOn);
        // Next stays enabled even on the last question, because going past it is how the user
        // reaches the end of the test; endOfTheQuestions covers what follows.
        QVERIFY(gclsMenu().ismenuenable(QStringLiteral("m_next")));
    }

    void endOfTheQuestions_data()
    {
        // The column answer is the reply given to the end-of-test question, and asked is how often
        // message 1001 must appear. Test A and a review never ask it, so their reply of 0 is not
        // used.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("testMode");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("shows");
        QTest::newRow("Test A: item review, no question") << 1 << true << 0 << 0 << "item review";
        QTest::newRow("quiz, No: stays") << -3 << true << int(platform::IDNO) << 1 << "question";
        QTest::newRow("adaptive, Yes: result") << -1 << true << int(platform::IDYES) << 1 << "result";
        QTest::newRow("in review: back to the result") << 1 << false << 0 << 0 << "result";
    }
    void endOfTheQuestions()
    {
        QFETCH(int, type);
        QFETCH(bool, testMode);
        QFETCH(int, answer);
        QFETCH(int, asked);
        QFETCH(QString, shows);
        auto w = world.start();
        world.answer = answer;
        testscreen *test = openOn(w.get(), {1001, 1003}, qint16(type));
        // A review is imitated by switching test mode off in the open session; moverecord with no
        // direction then shows the current question again under the new mode.
        if (!testMode) {
            gclsSession().testMode = false;
            test->moverecord(QString());
        }
        // With two questions, the first step leads to question 2 and the second goes past the end,
        // which is where the types differ.
        test->moverecord(QStringLiteral("n"));
        test->moverecord(QStringLiteral("n"));
        QCOMPARE(world.messagesWith(msg(1001)), asked);
        if (shows == QLatin1String("item review")) {
            QVERIFY(test->isShowingReview);
            QCOMPARE(title(test), QStringLiteral("Item review"));
        } else if (shows == QLatin1String("question")) {
            QCOMPARE(title(test), QStringLiteral("Question 2 of 2"));
            // After No the question stays on the screen, but the session still knows that its end
            // was reached.
            QVERIFY(gclsSession().isQuesEOF);
        } else {
            QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
            QVERIFY(!gclsSession().testMode);
        }
    }

    // ---- answering -----------------------------------------------------------------------

    // Unticking every option of an answered question stores no answer; its
    // result and the marks follow. A question never answered stores nothing.
    void clearingAnAnswer()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kTwoRight, 1001});
        // The positions are asked for instead of being written down as B and D, so the test does
        // not depend on the order in which the options stand.
        const QList<int> right = optionsThatAre(true);
        QCOMPARE(right.size(), 2);
        for (int p : right)
            QVERIFY(clickOn(test->wb1, option(p)));
        // The mark comes only with both right options ticked. Removing one below takes it away
        // again, from 1 to 0, while one chosen row remains stored.
        QTRY_COMPARE(World::count("SELECT marks FROM Session"), 1);
        QVERIFY(clickOn(test->wb1, option(right[1])));
        QTRY_COMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"), 1);
        QCOMPARE(World::count("SELECT marks FROM Session"), 0);
        QVERIFY(clickOn(test->wb1, option(right[0])));
        // The rows of the answer stay, but with NULL instead of a value. A question with all its
        // options unticked must look the same as one never answered.
        QTRY_COMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NOT NULL"), 0);
        QCOMPARE(World::value("SELECT qresult FROM Session_ques ORDER BY id").toDouble(), 0.0);
        QCOMPARE(World::count("SELECT marks FROM Session"), 0);
        // The next question: nothing chosen, nothing stored on leaving it.
        w->m_next_Click();
        w->m_previous_Click();
        QCOMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NOT NULL"), 0);
        // The digits come from the stored answer when the page is built again, so five zeros show
        // that nothing of the earlier ticks was kept.
        QCOMPARE(test->wb1->global(QStringLiteral("tot")).toString(), QStringLiteral("00000"));
    }

    void bookmark()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        const qint32 qid = gclsSession().qid;
        QVERIFY(clickOn(test->wb1, QStringLiteral("#bookmark")));
        // The tick is stored as -1, not 1. The query has a row for each question, and the value
        // read is that of the first one, the question shown.
        QTRY_COMPARE(World::count("SELECT Mark FROM Session_ques ORDER BY id"), -1);
        // The bookmark is also kept outside the session, under the question's id and the kind
        // "qus".
        QVERIFY(gclsVoting().getBookmark(QString::number(qid), QStringLiteral("qus")) != 0);
        w->m_next_Click();
        // The neighbouring question must not take over the tick, and going back must restore it
        // from what was stored.
        QVERIFY(!test->wb1->checked(QStringLiteral("bookmark")));
        w->m_previous_Click();
        QVERIFY(test->wb1->checked(QStringLiteral("bookmark")));
    }

    void learnMode()
    {
        auto w = world.start();
        gclsOptions().learnnow = 1;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(gclsMenu().ismenuavailable(QStringLiteral("m_learnnow")));
        QVERIFY(!test->wb1->exists(QStringLiteral("explanation-title")));
        w->m_learnnow_Click();
        // Learn mode sets QuesReview while testMode stays true: the answer shows, but the test is
        // still running. Reviews after the test differ in that testMode is false.
        QVERIFY(gclsSession().QuesReview);
        QVERIFY(gclsSession().testMode);
        QCOMPARE(gclsMenu().getmenucaption(QStringLiteral("m_learnnow")), QStringLiteral("&Test"));
        QVERIFY(test->wb1->exists(QStringLiteral("explanation-title")));
        // Nothing was chosen, and an unanswered question counts as incorrect.
        QTRY_COMPARE(test->wb1->innerHTML(QStringLiteral("qresult")), QStringLiteral("Incorrect"));
        QCOMPARE(test->wb1->style(QStringLiteral("qresult"), QStringLiteral("color")).toString(), QStringLiteral("rgb(255, 51, 51)"));
        // Learn mode lasts for the question.
        w->m_next_Click();
        QVERIFY(!gclsSession().QuesReview);
        QCOMPARE(gclsMenu().getmenucaption(QStringLiteral("m_learnnow")), QStringLiteral("&Learn"));
        QVERIFY(!test->wb1->exists(QStringLiteral("explanation-title")));
    }

    // ---- the clocks -------------------------------------------------------------------------

    void clock_data()
    {
        // Whole seconds count the boundaries passed: 59.5 s ago is 59 or 60 of
        // them, 61.5 s ago 61 or 62.
        QTest::addColumn<int>("msAgo");
        // The column ends tells whether the time is over. The limit is one minute, and it is over
        // only after more than 60 counted seconds, so both rows stay clear of the exact boundary.
        QTest::addColumn<bool>("ends");
        QTest::newRow("at most 60 s of 1 minute") << 59500 << false;
        QTest::newRow("61 s of 1 minute") << 61500 << true;
    }
    void clock()
    {
        QFETCH(int, msAgo);
        QFETCH(bool, ends);
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA, 1, 1);
        w->m_next_Click();
        // The user takes a while over the message; the clock ticks on meanwhile.
        world.whileShown = [](const Message &) { settle(2500); };
        clsSession &s = gclsSession();
        // The start is moved back instead of waiting a minute. With 59.5 seconds gone, the count
        // is 59 or 60 and the panel shows 00:00:01 or 00:00:00, which is why only the text up to
        // the last digit is compared.
        s.testStartTime = QDateTime::currentDateTime().addMSecs(-msAgo);
        test->clockTick();
        // The message stands for 2.5 seconds here, long enough for further ticks of the clock.
        // They must not bring up a second one.
        QCOMPARE(world.messagesWith(msg(1002)), ends ? 1 : 0);
        if (!ends) {
            QVERIFY(w->statusPanel(5)->text().startsWith(QStringLiteral("Time Remaining: 00:00:0")));
            QVERIFY(s.testMode);
            return;
        }
        QCOMPARE(world.messages.constLast().title, QStringLiteral("Time Over"));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QVERIFY(!s.testMode);
        // A time over keeps every question.
        QCOMPARE(World::count("SELECT total_ques FROM Session"), 6);
        // Further ticks after the end must not announce the time over again, either.
        settle(1500);
        QCOMPARE(world.messagesWith(msg(1002)), 1);
    }

    void fixedTimeCutsAtTheTimeOver()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA, -5, 1);
        w->m_next_Click();
        w->m_next_Click();
        // In this type the status bar gives no total and Last is off, in contrast to the
        // "Question: 3 of 6" style of Test A.
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Question: 3"));
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_last")));
        gclsSession().testStartTime = QDateTime::currentDateTime().addSecs(-62);
        // The user adds no time.
        whenModal(QStringLiteral("frm_moretime"), [](QWidget *dialog) {
            clickOn(static_cast<PageDialog *>(dialog)->wb1, QStringLiteral("[func=cancel]"));
        });
        test->clockTick();
        QVERIFY(world.messages.isEmpty());
        QTRY_VERIFY(resultWindow(w.get()));
        // Only the three questions reached are kept out of six. In clock, where the time of a Test
        // A runs out on its second question, all six stay.
        QCOMPARE(World::count("SELECT total_ques FROM Session"), 3);
        QCOMPARE(World::count("SELECT count(*) FROM Session_ques"), 3);
    }

    void quizTimer()
    {
        auto w = world.start();
        // The arguments after the type give 10 minutes for the test, 2 seconds for each question
        // and 1 second for showing its answer.
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 2, 1, -1);
        QVERIFY(test->quiztimer->isActive());
        // An empty display value means the page does not hide the countdown, whereas a test
        // without one has "none" here.
        QCOMPARE(test->wb1->style(QStringLiteral("Timer"), QStringLiteral("display")).toString(), QString());
        QTRY_VERIFY(test->wb1->innerHTML(QStringLiteral("Timer")).endsWith(QStringLiteral(" Seconds")));
        // The question's time runs out: its answer shows, then the next question.
        QTRY_VERIFY_WITH_TIMEOUT(gclsSession().QuesReview, 8000);
        QCOMPARE(gclsSession().qid, 1055);
        QVERIFY(test->wb1->exists(QStringLiteral("qresult")));
        QTRY_COMPARE_WITH_TIMEOUT(gclsSession().qid, 1056, 8000);
        // The answer view belongs to the question that ran out. The next one must start as an open
        // question again.
        QVERIFY(!gclsSession().QuesReview);
        // An answer ends the question's time at once.
        QVERIFY(clickOn(test->wb1, option(0)));
        QTRY_VERIFY(gclsSession().QuesReview);
        QCOMPARE(gclsSession().qid, 1056);
    }

    // While the end-of-test question is up, the quiz timer moves nothing.
    void messageHoldsTheQuizTimer()
    {
        auto w = world.start();
        // One second for the question and one for its answer make 2 seconds, less than the 2.5 the
        // message stands. Without the hold, the quiz would have reached the second question by
        // then.
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 1, 1, -1);
        world.answer = platform::IDNO;
        world.whileShown = [](const Message &) { settle(2500); };
        const qint32 first = gclsSession().qid;
        test->result_b_Click();
        QCOMPARE(world.messagesWith(msg(1015)), 1);
        QCOMPARE(gclsSession().qid, first);
        QVERIFY(!gclsSession().QuesReview);
        // Afterwards the quiz goes on.
        world.whileShown = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(gclsSession().QuesReview, 8000);
    }

    // No to the end of a quiz whose last question ran out: the question
    // stays, its time over, and no new countdown starts for it; Next asks
    // again.
    void quizStaysOnTheLastQuestionAfterNo()
    {
        auto w = world.start();
        world.answer = platform::IDNO;
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 2, 1, -1);
        QVERIFY(test);
        clsSession &s = gclsSession();
        // Each question runs out and shows its answer for a second; then the end asks.
        QTRY_COMPARE_WITH_TIMEOUT(world.messagesWith(msg(1001)), 1, 20000);
        QCOMPARE(s.qid, 1056);
        QVERIFY(s.testMode);
        // Longer than the 2 seconds a question has, so a countdown started by mistake would have
        // run out and asked again by now.
        settle(2500);
        QCOMPARE(test->wb1->style(QStringLiteral("Timer"), QStringLiteral("display")).toString(), QStringLiteral("none"));
        QVERIFY(!test->quiztimer->isActive());
        QCOMPARE(world.messagesWith(msg(1001)), 1);
        QCOMPARE(s.qid, 1056);
        // A pause over it brings no countdown back.
        whenModal(QStringLiteral("pausefrm"), [](QWidget *dialog) {
            clickOn(static_cast<PageDialog *>(dialog)->wb1, QStringLiteral("[func=close]"));
        });
        w->m_pause_Click();
        QVERIFY(!QApplication::activeModalWidget());
        settle(1500);
        QVERIFY(!test->quiztimer->isActive());
        QCOMPARE(world.messagesWith(msg(1001)), 1);
        // The question was left without a countdown, so only the user's own Next can reach the end
        // again. This brings the second message and, with Yes, the result.
        world.answer = platform::IDYES;
        w->m_next_Click();
        QCOMPARE(world.messagesWith(msg(1001)), 2);
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
    }

    // While a question shows its answer in a running test, the time left
    // shown in the status bar and on the page runs on as the test's time does.
    void timeLeftRunsOnWhileTheAnswerShows_data()
    {
        QTest::addColumn<QString>("shows");
        QTest::newRow("a quiz's answer") << "quiz answer";
        QTest::newRow("learn mode") << "learn mode";
    }
    void timeLeftRunsOnWhileTheAnswerShows()
    {
        QFETCH(QString, shows);
        auto w = world.start();
        clsSession &s = gclsSession();
        testscreen *test = nullptr;
        if (shows == QLatin1String("quiz answer")) {
            // Answered, the question shows its answer for a minute.
            test = openOn(w.get(), {1055, 1056}, -3, 10, 0, 60, -1);
            QVERIFY(test);
            QVERIFY(clickOn(test->wb1, option(optionsThatAre(false).value(0))));
        } else {
            gclsOptions().learnnow = 1;
            test = openOn(w.get(), kTestA, 1, 10);
            QVERIFY(test);
            w->m_learnnow_Click();
        }
        QTRY_VERIFY(s.QuesReview);
        QVERIFY(s.testMode);
        // Seven seconds of the test pass while the answer shows.
        s.testStartTime = s.testStartTime.addSecs(-7);
        // Reads the last eight characters as hours, minutes and seconds: "Time Remaining:
        // 00:09:53" gives 9 * 60 + 53 = 593. Text of another shape gives -1, which cannot pass for
        // the time left here.
        auto secondsIn = [](const QString &text) {
            const QStringList hms = text.right(8).split(u':');
            return hms.size() == 3 ? hms[0].toLongLong() * 3600 + hms[1].toLongLong() * 60 + hms[2].toLongLong() : -1;
        };
        // The expected value is worked out from the session: 10 minutes are 600 seconds, and with
        // 7 gone 593 are left. A display that had stopped would be off by more than the one second
        // allowed.
        auto left = [&s] {
            return qint64(s.sessionTotalTime) * 60 - secondsBetween(s.testStartTime, QDateTime::currentDateTime());
        };
        // The comma expression ticks the clock before each comparison, so every retry looks at a
        // fresh display. One second of difference is allowed because the display and the expected
        // value are taken at different moments.
        QTRY_VERIFY((test->clockTick(), qAbs(secondsIn(w->statusPanel(5)->text()) - left()) <= 1));
        QVERIFY(w->statusPanel(5)->text().startsWith(QStringLiteral("Time Remaining: ")));
        QTRY_VERIFY(qAbs(secondsIn(test->wb1->innerHTML(QStringLiteral("timeleft"))) - left()) <= 1);
        QVERIFY(s.QuesReview);
    }

    // The offer of more time says the clock is stopped, and its time stands still.
    void moreTimeShowsTheStoppedClock()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA, -5, 1);
        QVERIFY(test);
        gclsSession().testStartTime = QDateTime::currentDateTime().addSecs(-62);
        QString first;
        QString later;
        whenModal(QStringLiteral("frm_moretime"), [&](QWidget *dialog) {
            wb *page = static_cast<PageDialog *>(dialog)->wb1;
            // Finds the paragraph by its words and returns an empty string while the page has
            // none, so the same call can be used both to wait for the text and to read it.
            auto said = [page] {
                return page->eval(QStringLiteral("(function(){var p=Array.prototype.find.call(document.querySelectorAll('p'),"
                                                 "function(e){return /clock is stopped/.test(e.textContent);});"
                                                 "return p?p.textContent:'';})()"))
                    .toString();
            };
            // A warning is enough here: if the text never came, first stays without a time and the
            // check after the dialog fails.
            if (!QTest::qWaitFor([&] { return !said().isEmpty(); }, 10000))
                qWarning("the offer of more time showed no clock");
            settle(1200);
            first = said();
            // A clock that was still running would have moved on by at least two seconds between
            // the two readings.
            settle(2500);
            later = said();
            clickOn(page, QStringLiteral("[func=cancel]"));
        });
        test->clockTick();
        QTRY_VERIFY(resultWindow(w.get()));
        // This also rules out two empty readings, which would be equal and let the next check
        // pass.
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"))), qPrintable(first));
        QCOMPARE(later, first);
    }

    // Whatever of the program stands in front of a running quiz holds the
    // test clock and the quiz timer: the question does not run out behind
    // it, and the time in front counts neither for the test nor for the
    // question; once it has gone, both go on.
    void frontHoldsTheClocks_data()
    {
        QTest::addColumn<QString>("front");
        QTest::newRow("the exit page, closed") << "exit page";
        QTest::newRow("the exit question, answered No") << "exit question";
        QTest::newRow("the about window") << "about";
    }
    void frontHoldsTheClocks()
    {
        QFETCH(QString, front);
        auto w = world.start();
        // With a link to more tests the exit asks on its page, else by message.
        gclsPaper().more =
            front == QLatin1String("exit page") ? QStringLiteral("https://www.quizmill.example/more/") : QString();
        // Each question has 30 seconds, which is what makes a start 29 seconds ago leave one
        // second in the lambda below.
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 30);
        QVERIFY(test && test->quiztimer->isActive());
        clsSession &s = gclsSession();
        const qint32 first = s.qid;
        QDateTime testStart;
        QDateTime quesStart;
        bool stayed = false;
        // In front: the question has a second left, and the user takes a while.
        auto meanwhile = [&] {
            const QDateTime now = QDateTime::currentDateTime();
            // One second is left but 2.5 pass, so the question would run out behind the front if
            // the timer were not held. Both starts are copied, to measure later how far they were
            // moved.
            s.quesStartTime = now.addSecs(-29);
            s.testStartTime = now.addSecs(-100);
            testStart = s.testStartTime;
            quesStart = s.quesStartTime;
            const qint32 elapsed = s.testElapseTime;
            settle(2500);
            // The outcome is only noted here and checked at the end, since this code also runs
            // inside handlers while a dialog is still open.
            stayed = s.qid == first && s.testElapseTime == elapsed && s.testMode;
        };
        // Started before the front appears and read after it has gone, this gives the upper limit
        // for the time that may be taken off the clocks.
        QElapsedTimer outside;
        outside.start();
        if (front == QLatin1String("exit page")) {
            w->close();
            // The exit page is not modal, so close() returns and the test can go on directly. The
            // call gives null once the page is gone, which the wait below uses.
            w_exit *page = w->exitWindow(false);
            QVERIFY(page);
            QCOMPARE(w->ActiveForm(), page);
            meanwhile();
            QVERIFY(clickOn(page->wb1, QStringLiteral("[func=close]")));
            QTRY_VERIFY(!w->exitWindow(false));
        } else if (front == QLatin1String("exit question")) {
            // The program's own message box, answered by the user.
            platform::setMessageBoxHandler(nullptr);
            bool answered = false;
            auto *poll = new QTimer(w.get());
            // The message box blocks inside close(), so a timer has to find and answer it from
            // within its event loop. The flag and stop() keep it to one answer, since the timer
            // would otherwise fire again during the wait.
            QObject::connect(poll, &QTimer::timeout, w.get(), [&, poll] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box || !box->isVisible() || answered)
                    return;
                answered = true;
                poll->stop();
                meanwhile();
                box->button(QMessageBox::No)->click();
            });
            poll->start(20);
            w->close();
            QVERIFY(answered);
        } else {
            whenModal(QStringLiteral("About"), [&](QWidget *dialog) {
                meanwhile();
                clickOn(static_cast<PageDialog *>(dialog)->wb1, QStringLiteral("[func=close]"));
            });
            w->m_about_Click();
        }
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(w->isVisible());
        QCOMPARE(w->ActiveForm(), test);
        QVERIFY(stayed);
        // Time in front is left out by moving the start times forward: a front of 2.6 seconds
        // moves them by about 2600 ms. The shift must cover the 2.5 seconds waited but not exceed
        // the time measured around it.
        const qint64 shift = testStart.msecsTo(s.testStartTime);
        QVERIFY2(shift >= 2500 && shift <= outside.elapsed(), qPrintable(QString::number(shift)));
        // The question's start moves by the same amount, so the question comes back with the one
        // second it had.
        QCOMPARE(quesStart.msecsTo(s.quesStartTime), shift);
        // The question's last second runs after the front has gone, then the next one.
        QCOMPARE(s.qid, first);
        QTRY_COMPARE_WITH_TIMEOUT(s.qid, 1056, 8000);
        QVERIFY(s.testMode);
    }

    // The window's own dialogs about the question hold nothing: the test's
    // time runs behind them, and a quiz question runs out there.
    void clocksRunBehindTheQuestionsDialogs_data()
    {
        // The names are those whenModal waits for, and they also choose the command that opens the
        // dialog below.
        QTest::addColumn<QString>("dialog");
        QTest::newRow("tags") << "tags";
        QTest::newRow("my notes") << "mycomment";
        QTest::newRow("rating and feedback") << "myfeedback";
        QTest::newRow("discussion") << "myparlwise";
        QTest::newRow("keyboard help") << "shortcuthelp";
        QTest::newRow("study note") << "f_SMStudyNotes";
    }
    void clocksRunBehindTheQuestionsDialogs()
    {
        QFETCH(QString, dialog);
        auto w = world.start();
        gclsOptions().testcomment = 1;
        gclsOptions().show_feedbackform = 1;
        testscreen *test = openOn(w.get(), {1055, 1056}, -3, 10, 30);
        QVERIFY(test && test->quiztimer->isActive());
        clsSession &s = gclsSession();
        const qint32 first = s.qid;
        QDateTime testStart;
        qint64 standing = 0;
        bool ranOut = false;
        bool shown = false;
        whenModal(dialog, [&](QWidget *up) {
            shown = true;
            // The question has a second left, and the user reads a while.
            QElapsedTimer reading;
            reading.start();
            // Only the question's start is moved; the test's start is copied as it is, so that any
            // later change to it can be measured.
            s.quesStartTime = QDateTime::currentDateTime().addSecs(-29);
            testStart = s.testStartTime;
            // The quiz has to show the answer and move on to the second question while the dialog
            // is still up.
            ranOut = QTest::qWaitFor([&] { return s.qid != first; }, 10000);
            // The extra time makes the dialog stand long enough for a held clock to be clearly
            // told from the short waits allowed for page writes.
            settle(3000);
            standing = reading.elapsed();
            // reject() closes any dialog, so the handler need not know the button of each one.
            static_cast<QDialog *>(up)->reject();
        });
        if (dialog == QLatin1String("tags"))
            w->m_tag_Click();
        else if (dialog == QLatin1String("mycomment"))
            w->m_mycomment_Click();
        else if (dialog == QLatin1String("myfeedback"))
            w->m_feedback_Click();
        else if (dialog == QLatin1String("myparlwise"))
            test->showParlwise(); // (the main window offers it only in review)
        else if (dialog == QLatin1String("shortcuthelp"))
            w->m_keyboard_Click();
        else {
            // A note link of the program's own markup in the question's page.
            fixture::addOwnMarkup(test->wb1, QStringLiteral("</main>"),
                                  QStringLiteral("<button type=button id=note func=questioncontent data-action=2 "
                                                 "data-fact=2001>Note</button>"));
            QVERIFY(clickOn(test->wb1, QStringLiteral("#note")));
        }
        // A click in the page may open its dialog only later, and the handler writes to local
        // variables, so the test waits until it has run and the dialog has closed.
        QTRY_VERIFY_WITH_TIMEOUT(shown && !QApplication::activeModalWidget(), 30000);
        QVERIFY(ranOut);
        QCOMPARE(s.qid, 1056);
        // The time behind the dialog counted (but for the waits for the
        // pages written meanwhile).
        const qint64 held = testStart.msecsTo(s.testStartTime);
        // A clock held behind the dialog would have its start moved by nearly the whole time it
        // stood. If it stood 5000 ms, the shift must stay below 2500 ms, and it must not be
        // negative.
        QVERIFY2(held >= 0 && held < standing / 2, qPrintable(QStringLiteral("%1 of %2").arg(held).arg(standing)));
    }

    // ---- item review and the end of the test --------------------------------------------------

    void itemReview()
    {
        auto w = world.start();
        world.answer = platform::IDNO;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(clickOn(test->wb1, option(0)));
        QTRY_VERIFY(gclsSession().hasStoredAnswer());
        pressKey(test->wb1, Qt::Key_Escape);
        QTRY_COMPARE(title(test), QStringLiteral("Item review"));
        QVERIFY(test->isShowingReview);
        // The list has a row for each question, answered or not; only the first one was answered
        // here.
        QCOMPARE(test->wb1->eval(QStringLiteral("document.querySelectorAll('tbody tr').length")).toInt(), 6);
        // On the review list the button for ending the test gives way to the one for the result.
        QVERIFY(!w->menus().button(QStringLiteral("close"))->isVisible());
        QVERIFY(w->menus().button(QStringLiteral("result"))->isVisible());
        // Esc again asks to end; No shows the list again.
        pressKey(test->wb1, Qt::Key_Escape);
        QTRY_COMPARE(world.messagesWith(msg(1015)), 1);
        QTRY_COMPARE(title(test), QStringLiteral("Item review"));
        // A row takes the user back to its question.
        QVERIFY(clickOn(test->wb1, QStringLiteral("tbody tr:nth-child(4) button")));
        // The fourth row leads to the fourth question, and the test is still running, so the list
        // can be used to go back and answer.
        QTRY_COMPARE(title(test), QStringLiteral("Question 4 of 6"));
        QVERIFY(!test->isShowingReview);
        QVERIFY(gclsSession().testMode);
    }

    void endingEarlyKeepsTheQuestionsShown()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), kTestA);
        // Two steps lead to question 3. The questions after it were never shown, so ending now
        // leaves three of the six in the session and on the result page.
        w->m_next_Click();
        w->m_next_Click();
        QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QCOMPARE(world.messagesWith(msg(1015)), 1);
        QCOMPARE(World::count("SELECT total_ques FROM Session"), 3);
        QCOMPARE(World::count("SELECT count(*) FROM Session_ques"), 3);
        QCOMPARE(currentScreen(), QStringLiteral("result"));
        result *page = resultWindow(w.get());
        QTRY_COMPARE(page->wb1->eval(QStringLiteral("document.querySelectorAll('#details tbody tr').length")).toInt(), 3);
        QCOMPARE(w->statusPanel(5)->text(), QStringLiteral("Test Over"));
    }

    void emptySessionClosesAtOnce()
    {
        auto w = world.start();
        QPointer<testscreen> test = openOn(w.get(), {});
        // With no questions there is one message, and neither a test window nor its flag may
        // remain.
        QCOMPARE(world.messagesWith(msg(1004)), 1);
        QVERIFY(!testWindow(w.get()));
        QVERIFY(!w->isTestScreenOpen);
    }

    // ---- from the result page ------------------------------------------------------------------

    void reviewIsReadOnly_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("questions");
        // Only the first of three questions is answered. The other two count as wrong although
        // nothing was chosen, so the review of the wrong ones has 2.
        QTest::newRow("review all") << "reviewall" << 3;
        QTest::newRow("review wrong") << "reviewwrong" << 2;
    }
    void reviewIsReadOnly()
    {
        QFETCH(QString, action);
        QFETCH(int, questions);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1003, 1004});
        for (int p : optionsThatAre(true))
            QVERIFY(clickOn(test->wb1, option(p)));
        QTRY_COMPARE(World::count("SELECT marks FROM Session"), 1);
        w->m_next_Click();
        w->m_next_Click();
        test->result_b_Click();
        result *page = resultWindow(w.get());
        QVERIFY(page);
        // One right answer out of three is below the pass score.
        QCOMPARE(page->wb1->innerHTML(QStringLiteral("grade")), QStringLiteral("FAIL"));
        page->wb1->setValue(QStringLiteral("actionList"), action);
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get()) && testWindow(w.get())->isVisible());
        // The window is looked up again after the change of screens, so the checks do not lean on
        // the earlier pointer.
        test = testWindow(w.get());
        const clsSession &s = gclsSession();
        QVERIFY(!s.testMode);
        QCOMPARE(s.sessionAvailableQues, questions);
        QCOMPARE(currentScreen(), QStringLiteral("review"));
        // The options are shown without inputs, so a review leaves the user nothing to tick.
        QCOMPARE(test->wb1->eval(QStringLiteral("document.querySelectorAll('#answers input').length")).toInt(), 0);
        QVERIFY(test->wb1->exists(QStringLiteral("explanation-title")));
        QTRY_COMPARE(test->wb1->innerHTML(QStringLiteral("endtest")), QStringLiteral("Show result"));
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_close")));
        // A review works on the finished session; a retake, in contrast, makes a second one.
        QCOMPARE(World::count("SELECT count(*) FROM Session"), 1);
    }

    void retakeAll()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1003});
        w->m_next_Click();
        test->result_b_Click();
        result *page = resultWindow(w.get());
        page->wb1->setValue(QStringLiteral("actionList"), QStringLiteral("retestall"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get()));
        QCOMPARE(World::count("SELECT count(*) FROM Session"), 2);
        // The retake gets a session of its own, with its own copy of both questions, and it runs
        // as a real test again.
        QCOMPARE(gclsSession().sessionId, 2);
        QVERIFY(gclsSession().testMode);
        QCOMPARE(World::count("SELECT count(*) FROM Session_ques WHERE session_id = 2"), 2);
    }

    void oneQuestionFromTheResultAndBack()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1003, 1004});
        w->m_next_Click();
        w->m_next_Click();
        test->result_b_Click();
        result *page = resultWindow(w.get());
        // The id is read from the row before the click, since the result page goes away with it.
        const QString secondId =
            page->wb1->eval(QStringLiteral("document.querySelector('#details tbody tr:nth-child(2) button').getAttribute('qid')")).toString();
        QVERIFY(clickOn(page->wb1, QStringLiteral("#details tbody tr:nth-child(2) button")));
        QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get())->isVisible());
        QCOMPARE(QString::number(gclsSession().qid), secondId);
        // The question opens in its place among all three, not as a review of one.
        QCOMPARE(title(test), QStringLiteral("Question 2 of 3"));
        QVERIFY(!gclsSession().testMode);
    }

    void resultCommandGoesBackAndForth()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {1001, 1003});
        w->m_next_Click();
        test->result_b_Click();
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        // Result on the result page: back to the question being reviewed.
        w->m_result_Click();
        QVERIFY(test->isVisible());
        // The result window is hidden but still exists, so pressing Result again can bring it
        // back.
        QVERIFY(!resultWindow(w.get())->isVisible());
        QCOMPARE(currentScreen(), QStringLiteral("review"));
        // Pressed again: the result page.
        w->m_result_Click();
        QTRY_VERIFY(resultWindow(w.get())->isVisible());
        QCOMPARE(currentScreen(), QStringLiteral("result"));
    }

    // The review of the wrong answers counts the questions it shows, on the
    // page and in the status bar, and ends where a review ends.
    void reviewWrongCountsTheQuestionsItShows()
    {
        auto w = world.start();
        const QList<qint32> ids = {1001, 1003, 1004, 1005};
        // A quiz walked with Next; the first two answered right, the others wrong.
        testscreen *test = openOn(w.get(), ids, -3, 10);
        QVERIFY(test);
        for (int i = 0; i < ids.size(); ++i) {
            QCOMPARE(gclsSession().qid, ids[i]);
            const QList<int> right = optionsThatAre(true);
            QCOMPARE(right.size(), 1);
            // The first two answers are right and the last two wrong, which fixes both the marks
            // of 2 and the questions the review must show.
            QVERIFY(clickOn(test->wb1, option(i < 2 ? right[0] : optionsThatAre(false).value(0))));
            // Wait until the choice is stored before moving on, so that the count of marks does
            // not depend on timing.
            QTRY_COMPARE(World::chosen(ids[i]), 1);
            w->m_next_Click();
        }
        // Next on the fourth question passes the end and asks once.
        QCOMPARE(world.messagesWith(msg(1001)), 1);
        result *page = resultWindow(w.get());
        QVERIFY(page);
        QCOMPARE(World::count("SELECT marks FROM Session"), 2);
        page->wb1->setValue(QStringLiteral("actionList"), QStringLiteral("reviewwrong"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get()) && testWindow(w.get())->isVisible());
        test = testWindow(w.get());
        for (int n = 1; n <= 2; ++n) {
            // The wrong ones start at index 2, so n = 1 stands for ids[2], 1004, and n = 2 for
            // ids[3], 1005.
            QCOMPARE(gclsSession().qid, ids[n + 1]);
            QTRY_COMPARE(title(test), QStringLiteral("Question %1 of 2").arg(n));
            QCOMPARE(test->wb1->eval(QStringLiteral("document.querySelector('h1.qno').textContent")).toString(),
                     QStringLiteral("Question %1 of 2").arg(n));
            QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Question: %1 of 2").arg(n));
            // The second Next leaves the last question of the review, which must lead back to the
            // result without counting the two questions answered right.
            w->m_next_Click();
        }
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QCOMPARE(currentScreen(), QStringLiteral("result"));
    }

    // A screen that follows the result shows its own caption and status,
    // nothing of the result's.
    void screensAfterTheResult_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("caption"); // between the brand and the package's caption
        QTest::newRow("Test A's options") << "m_testa" << "Test Options" << "Predefined Test of ";
        QTest::newRow("the test history") << "m_performance" << "Test History" << "";
        QTest::newRow("the test readiness") << "m_testreadiness" << "Test Readiness" << "";
        QTest::newRow("the study notes list") << "m_index" << "Notes List" << "Study Notes List for ";
        QTest::newRow("the study notes") << "m_studynotes" << "Notes List" << "Study Notes List for ";
    }
    void screensAfterTheResult()
    {
        QFETCH(QString, command);
        QFETCH(QString, status);
        QFETCH(QString, caption);
        auto w = world.start();
        QVERIFY(finishedTestResult(w.get(), {1001, 1003}));
        // Sets the starting point: the result has left its text in the panel, so an empty panel
        // later shows that it was cleared.
        QCOMPARE(w->statusPanel(5)->text(), QStringLiteral("Test Over"));
        QVERIFY(gclsMenu().ismenuavailable(command));
        QVERIFY(w->runMenuCommand(command));
        // The new screen is recognised by the active form being something other than the result;
        // its status and caption are checked after that.
        QTRY_VERIFY(w->ActiveForm() && w->ActiveForm()->objectName() != QLatin1String("result"));
        QCOMPARE(w->statusPanel(1)->text(), status);
        QCOMPARE(w->statusPanel(4)->text(), QString());
        // The notes list gives the questions on its notes there.
        if (command == QLatin1String("m_index") || command == QLatin1String("m_studynotes"))
            QVERIFY(w->statusPanel(5)->text().endsWith(QStringLiteral(" available.")));
        else
            QCOMPARE(w->statusPanel(5)->text(), QString());
        // For Test A's options the title is the brand, " - ", "Predefined Test of " and the
        // package's caption. Where the column is empty, the package's caption follows the dash
        // directly.
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - ") + caption + gclsPaper().caption);
    }
};

QM_TESTING_MAIN(tst_TestWindows)
#include "tst_testwindows_gui.moc"
