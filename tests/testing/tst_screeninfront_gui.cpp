// The exit page over a test or a note, and the exhibit window over its
// question, hold the screen behind as a dialog does: the keys pressed in
// them (the function keys, N, Space, Ctrl+M) neither move the test or the
// note behind nor open its item review, end it or pause it; the window stays
// (Esc closes it), and the screen behind is where it was once it has gone.
// A press on the menus or the toolbar on a command of the test behind the
// exit page takes the user back to the test, where the command acts; End
// Test there does what it does with nothing over the test.

#include "shell/w_exit.h"
#include "testing/case_study.h"
#include "tests/testing/testingworld.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

using namespace testing_world;

namespace {

const QList<qint32> kTestA = {1001, 1002, 1003, 1004, 1005, 1006};

} // namespace

class tst_ScreenInFront : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    // The exit page over a test or a note, and the exhibit window over its
    // question, hold the screen behind as a dialog does: the keys pressed
    // in them move, end or open nothing of it.
    void screenInFrontHoldsTheScreenBehind_data()
    {
        QTest::addColumn<QString>("front"); // "exit" or "exhibit"
        QTest::addColumn<bool>("note");     // a note behind in place of Test A
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        const int ctrl = int(Qt::ControlModifier);
        QTest::newRow("exit page over the test, F7 twice") << "exit" << false << int(Qt::Key_F7) << 0 << 2;
        QTest::newRow("exit page over the test, F12") << "exit" << false << int(Qt::Key_F12) << 0 << 1;
        QTest::newRow("exit page over the test, F9") << "exit" << false << int(Qt::Key_F9) << 0 << 1;
        QTest::newRow("exit page over the test, F6") << "exit" << false << int(Qt::Key_F6) << 0 << 1;
        QTest::newRow("exit page over the test, F2") << "exit" << false << int(Qt::Key_F2) << 0 << 1;
        QTest::newRow("exit page over the test, Ctrl+M") << "exit" << false << int(Qt::Key_M) << ctrl << 1;
        QTest::newRow("exit page over the test, N") << "exit" << false << int(Qt::Key_N) << 0 << 1;
        QTest::newRow("exit page over a note, F7 twice") << "exit" << true << int(Qt::Key_F7) << 0 << 2;
        QTest::newRow("exit page over a note, F8") << "exit" << true << int(Qt::Key_F8) << 0 << 1;
        QTest::newRow("exhibit, N") << "exhibit" << false << int(Qt::Key_N) << 0 << 2;
        QTest::newRow("exhibit, Space") << "exhibit" << false << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow("exhibit, F7") << "exhibit" << false << int(Qt::Key_F7) << 0 << 2;
        QTest::newRow("exhibit, F12") << "exhibit" << false << int(Qt::Key_F12) << 0 << 1;
        QTest::newRow("exhibit, F9") << "exhibit" << false << int(Qt::Key_F9) << 0 << 1;
        QTest::newRow("exhibit, F2") << "exhibit" << false << int(Qt::Key_F2) << 0 << 1;
    }
    void screenInFrontHoldsTheScreenBehind()
    {
        QFETCH(QString, front);
        QFETCH(bool, note);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        auto w = world.start();
        world.answer = platform::IDYES; // an End Test asked would end it
        gclsOptions().testcomment = 1;  // My Notes is on in the test
        const bool exhibit = front == QLatin1String("exhibit");
        const auto noteShown = [&w] { return w->statusPanel(1)->text(); };
        testscreen *test = nullptr;
        wb *behind = nullptr;
        QString where;
        if (note) {
            w->startnotes(0);
            auto *notes = qobject_cast<MdiChild *>(w->forms().find(QStringLiteral("studynotes")));
            QVERIFY(notes);
            behind = notes->wb1;
            QVERIFY(fixture::waitPainted(behind));
            QVERIFY(fixture::keyHere(behind, Qt::Key_N));
            QTRY_VERIFY(noteShown().startsWith(QStringLiteral("2/")));
            where = noteShown();
        } else {
            // Test A with a case study on its first question.
            test = openOn(w.get(), exhibit ? QList<qint32>{1046, 1001, 1002, 1003} : kTestA);
            QVERIFY(test);
            behind = test->wb1;
            if (!exhibit) {
                w->m_next_Click();
                QTRY_COMPARE(titleOf(test), QStringLiteral("Question 2 of 6"));
            }
            QVERIFY(fixture::waitPainted(behind));
        }
        const Behind before = Behind::of(w.get(), test);
        world.messages.clear();
        StrayModals modals(nullptr);

        // The user opens the window in front as the screen offers it.
        wb *page = nullptr;
        QPointer<QWidget> window;
        if (exhibit) {
            QVERIFY(fixture::keyHere(behind, Qt::Key_X));
            QTRY_VERIFY(caseStudyWindow(w.get()));
            window = caseStudyWindow(w.get());
            page = caseStudyWindow(w.get())->wb1;
        } else {
            QVERIFY(fixture::keyHere(behind, Qt::Key_X, Qt::ControlModifier));
            QTRY_VERIFY(w->exitWindow(false) && w->ActiveForm() == w->exitWindow(false));
            window = w->exitWindow(false);
            page = w->exitWindow(false)->wb1;
        }
        QVERIFY(fixture::waitPainted(page));
        for (int i = 0; i < presses && window; ++i)
            QVERIFY(fixture::keyHere(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
        settle(800);

        // The window stays in front, and nothing behind it moved.
        QVERIFY(window && window->isVisible());
        QCOMPARE(modals.names, QStringList());
        QCOMPARE(world.messages.size(), 0);
        if (note) {
            QCOMPARE(noteShown(), where);
        } else {
            Behind now = Behind::of(w.get(), test);
            now.screen = before.screen; // the exit page is the screen now
            QCOMPARE(now.text(), before.text());
        }
        // Gone (Esc), it leaves the screen behind as it was.
        QVERIFY(fixture::keyHere(page, Qt::Key_Escape));
        QTRY_VERIFY(!window || !window->isVisible());
        settle(300);
        if (note)
            QCOMPARE(noteShown(), where);
        else
            QCOMPARE(Behind::of(w.get(), test).text(), before.text());
    }

    // The exit page over the test, on its second question: the user presses
    // a command of the test on the toolbar or in the Items menu. The exit
    // page goes, the test is in front and the command acts on it there;
    // ending the test asks first (answered No here).
    void pressOnTheMenusOverTheExitPage_data()
    {
        QTest::addColumn<bool>("toolbar"); // else the Items menu
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title"); // the test's page after it
        QTest::addColumn<bool>("review");   // the item review shown
        QTest::addColumn<int>("asked");     // messages asked
        QTest::newRow("toolbar, Next") << true << "next" << "Question 3 of 6" << false << 0;
        QTest::newRow("toolbar, Prior") << true << "previous" << "Question 1 of 6" << false << 0;
        QTest::newRow("toolbar, End Test") << true << "review" << QString() << true << 0;
        QTest::newRow("Items menu, Next") << false << "m_next" << "Question 3 of 6" << false << 0;
        QTest::newRow("Items menu, Result") << false << "m_result" << "Question 2 of 6" << false << 1;
    }
    void pressOnTheMenusOverTheExitPage()
    {
        QFETCH(bool, toolbar);
        QFETCH(QString, command);
        QFETCH(QString, title);
        QFETCH(bool, review);
        QFETCH(int, asked);
        auto w = world.start();
        world.answer = platform::IDNO;
        testscreen *test = openOn(w.get(), kTestA);
        QVERIFY(test);
        w->m_next_Click();
        QTRY_COMPARE(titleOf(test), QStringLiteral("Question 2 of 6"));
        QVERIFY(fixture::waitPainted(test->wb1));
        QVERIFY(fixture::keyHere(test->wb1, Qt::Key_X, Qt::ControlModifier));
        QTRY_VERIFY(w->exitWindow(false) && w->ActiveForm() == w->exitWindow(false));
        QPointer<QWidget> exitPage = w->exitWindow(false);
        QVERIFY(fixture::waitPainted(w->exitWindow(false)->wb1));
        world.messages.clear();

        if (toolbar) {
            QAction *button = w->toolbarButton(command);
            QVERIFY(button && button->isVisible() && button->isEnabled());
            QWidget *widget = w->Toolbarnav->widgetForAction(button);
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton);
        } else {
            QMenu *items = w->menus().topMenu(QStringLiteral("m_page"));
            QAction *item = w->menuControl(command);
            QVERIFY(items && item && item->isEnabled());
            QTest::mouseClick(w->menuBar(), Qt::LeftButton, {},
                              w->menuBar()->actionGeometry(items->menuAction()).center());
            QTRY_VERIFY(items->isVisible());
            QTest::mouseClick(items, Qt::LeftButton, {}, items->actionGeometry(item).center());
        }

        // Back on the test, where the command acted.
        QTRY_VERIFY(!exitPage || !exitPage->isVisible());
        QTRY_VERIFY(w->ActiveForm() == test && test->isVisible());
        if (review)
            QTRY_VERIFY(test->isShowingReview);
        else
            QTRY_COMPARE(titleOf(test), title);
        settle(300);
        QCOMPARE(world.messages.size(), asked);
        QCOMPARE(test->isShowingReview, review);
        QVERIFY(gclsSession().testMode);
    }

    // The exit page over a running test: End Test pressed on the toolbar,
    // in the File menu or with its key does what it does with nothing over
    // the test. The test is back in front; Test A shows its item review
    // without a question, a quiz asks before it ends (No here). Nothing of
    // the test is thrown away: it runs on, and the history has no new row.
    void endTestOverTheExitPage_data()
    {
        QTest::addColumn<QString>("way");   // "toolbar", "menu" or "key"
        QTest::addColumn<bool>("quiz");     // else Test A
        QTest::addColumn<bool>("last");     // on the test's last question
        for (const char *way : {"toolbar", "menu", "key"}) {
            QTest::addRow("Test A, %s", way) << way << false << false;
            QTest::addRow("Test A on its last question, %s", way) << way << false << true;
            QTest::addRow("quiz, %s", way) << way << true << false;
        }
    }
    void endTestOverTheExitPage()
    {
        QFETCH(QString, way);
        QFETCH(bool, quiz);
        QFETCH(bool, last);
        auto w = world.start();
        world.answer = platform::IDNO;
        const auto history = [] {
            return World::count(QStringLiteral("SELECT count(*) FROM Session WHERE Paper_id = ? AND Total_ques > 0"),
                                {gclsPaper().paperID});
        };
        testscreen *test = quiz ? openOn(w.get(), {1001, 1002, 1003}, -3) : openOn(w.get(), kTestA);
        QVERIFY(test);
        const int rows = history();
        const qint32 session = gclsSession().sessionId;
        QVERIFY(session > 0);
        if (last) {
            w->m_last_Click();
            QTRY_COMPARE(titleOf(test), QStringLiteral("Question 6 of 6"));
        }
        const QString title = titleOf(test);
        QVERIFY(fixture::waitPainted(test->wb1));
        QVERIFY(fixture::keyHere(test->wb1, Qt::Key_X, Qt::ControlModifier));
        QTRY_VERIFY(w->exitWindow(false) && w->ActiveForm() == w->exitWindow(false));
        QPointer<QWidget> exitPage = w->exitWindow(false);
        wb *page = w->exitWindow(false)->wb1;
        QVERIFY(fixture::waitPainted(page));
        world.messages.clear();

        if (way == QLatin1String("toolbar")) {
            QAction *button = w->toolbarButton(QStringLiteral("close"));
            QVERIFY(button && button->isVisible() && button->isEnabled());
            QCOMPARE(button->text(), QStringLiteral("End Test"));
            QWidget *widget = w->Toolbarnav->widgetForAction(button);
            QVERIFY(widget);
            QTest::mouseClick(widget, Qt::LeftButton);
        } else if (way == QLatin1String("menu")) {
            QMenu *file = w->menus().topMenu(QStringLiteral("m_file"));
            QAction *item = w->menuControl(QStringLiteral("m_close"));
            QVERIFY(file && item && item->isEnabled());
            QCOMPARE(item->text(), QStringLiteral("&End Test"));
            QTest::mouseClick(w->menuBar(), Qt::LeftButton, {},
                              w->menuBar()->actionGeometry(file->menuAction()).center());
            QTRY_VERIFY(file->isVisible());
            QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(item).center());
        } else {
            QVERIFY(fixture::keyHere(page, Qt::Key_F4, Qt::ControlModifier));
        }

        // The test is back in front, as End Test leaves it with nothing over it.
        QTRY_VERIFY(!exitPage || !exitPage->isVisible());
        QTRY_VERIFY(w->ActiveForm() == test && test->isVisible());
        if (quiz)
            QTRY_COMPARE(world.messages.size(), 1);
        else
            QTRY_VERIFY(test->isShowingReview);
        settle(300);
        if (quiz) {
            QCOMPARE(world.messages.constFirst().title, QStringLiteral("End Test"));
            QCOMPARE(titleOf(test), title);
            QVERIFY(!test->isShowingReview);
        } else {
            QCOMPARE(world.messages.size(), 0);
            QVERIFY(test->wb1->exists(PageRef::selector(QStringLiteral("[func=questionreview]"))));
        }
        // Nothing of it is thrown away.
        QVERIFY(!resultWindow(w.get()));
        QVERIFY(gclsSession().testMode);
        QCOMPARE(gclsSession().sessionId, session);
        QCOMPARE(currentScreen(), QStringLiteral("test"));
        QVERIFY(test->Timer1->isActive());
        QCOMPARE(history(), rows);
    }
};

QM_TESTING_MAIN(tst_ScreenInFront)
#include "tst_screeninfront_gui.moc"
