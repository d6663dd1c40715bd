// Each screen shows its own heading: the main window's title, the toolbar
// and the status bar's texts are those of the screen in front, whatever
// screen the user came from (the item review of a finished test, the notes,
// a result).

#include "study/studynotes.h"
#include "tests/testing/testingworld.h"

#include <QStatusBar>

using namespace testing_world;

namespace {

// Null when there is no form of that name or it is of another class, so the callers test the
// result before they use it.
studynotes *notesOf(main_mdi *w)
{
    return qobject_cast<studynotes *>(w->forms().find(QStringLiteral("studynotes")));
}

// The Related Questions test of the first note (four questions), as the
// user starts it from the note with Q.
testscreen *relatedQuestionsTest(main_mdi *w)
{
    // The QTRY_ macros return without a value when they fail, which a function with a pointer
    // result can't do; each wait here is a qWaitFor and each failure gives null for the caller's
    // QVERIFY.
    w->startnotes(0);
    studynotes *notes = notesOf(w);
    if (!notes || !fixture::waitPainted(notes->wb1))
        return nullptr;
    // Q is pressed only once the note has its count of questions in panel 5, and the 4 there is
    // the 4 expected in the test's first title.
    if (!QTest::qWaitFor([w] { return w->statusPanel(5)->text() == QLatin1String("4 Questions are available."); },
                         20000))
        return nullptr;
    if (!fixture::keyHere(notes->wb1, Qt::Key_Q))
        return nullptr;
    // testWindow is asked again on each try, as the window may not be there yet when the key press
    // returns.
    if (!QTest::qWaitFor([w] { return testWindow(w) && testWindow(w)->isVisible() && w->ActiveForm() == testWindow(w); },
                         20000))
        return nullptr;
    testscreen *test = testWindow(w);
    if (!QTest::qWaitFor([test] { return titleOf(test) == QLatin1String("Question 1 of 4"); }, 20000))
        return nullptr;
    return test;
}

} // namespace

// One data-driven test walks the path its row names, then compares toolbar, panels 1 and 5 and
// window title in one common block at the end. The World is prepared once and set up and torn down
// around each row.
class tst_ScreenHeading : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    // The path the user takes, and the title (between the brand and the
    // package's caption), toolbar and status texts of the screen it ends on.
    // Panel 5 of a running test is its time left.
    void headingOfTheScreenInFront_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QString>("status1");
        QTest::addColumn<QString>("status5");
        const QStringList result{"close", "print", "treview"};
        const QStringList test{"close", "exhibit", "feedback", "first", "help", "last", "learnnow", "next",
                               "notes", "pause", "previous", "print", "review", "tag", "write"};
        QTest::newRow("Esc from a finished test's item review: the result")
            << "finished item review, Esc" << "Predefined Test of " << result << "Result" << "Test Over";
        QTest::newRow("the Related Questions test")
            << "related questions" << "Related Questions of " << test << "Question: 1 of 4" << "Time Remaining: ";
        // With "notes" added at the end, the sort before the comparison makes this "close notes
        // print treview".
        QTest::newRow("the Related Questions test's result")
            << "related questions, result" << "Related Questions of " << (result + QStringList{"notes"})
            << "Result" << "Test Over";
        const QStringList flashCard{"close", "feedback", "first", "help", "last", "next",
                                    "parlwise", "previous", "print", "tag", "write"};
        QTest::newRow("the flash cards from the Related Questions test's result")
            << "related questions, result, flash cards" << "FlashCard for " << flashCard << "1/" << "";
        // This path doesn't start with "related questions", so it begins on the flash cards and
        // comes back to a notes window already used for them.
        QTest::newRow("the flash cards again from the result of a test over them")
            << "flash cards, test, result, flash cards" << "FlashCard for " << flashCard << "1/" << "";
    }
    void headingOfTheScreenInFront()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        QFETCH(QString, status1);
        QFETCH(QString, status5);
        auto w = world.start();
        // An End Test that asks is answered Yes and goes on to the result.
        world.answer = platform::IDYES;
        if (path == QLatin1String("finished item review, Esc")) {
            result *page = finishedTestResult(w.get(), {1001, 1002, 1003});
            QVERIFY(page);
            world.messages.clear();
            // Review (F12) shows the question; Esc the finished test's list, Esc again the result.
            QVERIFY(fixture::waitPainted(page->wb1));
            QVERIFY(fixture::keyHere(page->wb1, Qt::Key_F12));
            testscreen *test = testWindow(w.get());
            QTRY_VERIFY(test && test->isVisible() && w->ActiveForm() == test);
            QTRY_COMPARE(titleOf(test), QStringLiteral("Question 1 of 3"));
            QVERIFY(fixture::keyHere(test->wb1, Qt::Key_Escape));
            // Both the flag and the list in the page are awaited, so that the second Esc lands on
            // the list and not on the question still shown.
            QTRY_VERIFY(test->isShowingReview && test->wb1->exists(PageRef::selector(QStringLiteral("[func=questionreview]"))));
            QVERIFY(fixture::keyHere(test->wb1, Qt::Key_Escape));
            QTRY_VERIFY(resultWindow(w.get()) && w->ActiveForm() == resultWindow(w.get()));
            QCOMPARE(world.messages.size(), 0);
        } else {
            if (path.startsWith(QLatin1String("related questions"))) {
                testscreen *test = relatedQuestionsTest(w.get());
                QVERIFY(test);
                QCOMPARE(gclsSession().sessionId, -1);
                // The words of the path choose the steps: without "result" the test is left
                // running, with it the test is ended, and a path ending in "flash cards" goes on
                // from there.
                if (path.contains(QLatin1String("result")))
                    QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
            } else {
                w->startnotes(6);
                QTRY_VERIFY(notesOf(w.get()) && w->ActiveForm() == notesOf(w.get()));
                QTRY_VERIFY(w->statusPanel(1)->text().startsWith(QLatin1String("1/")));
                QVERIFY(finishedTestResult(w.get(), {1001, 1002, 1003}));
            }
            if (path.contains(QLatin1String("result")))
                QTRY_VERIFY(resultWindow(w.get()) && w->ActiveForm() == resultWindow(w.get()));
            if (path.endsWith(QLatin1String("flash cards"))) {
                // The result's text stands in panel 5 first, so the empty text expected later
                // shows that the flash cards cleared it.
                QCOMPARE(w->statusPanel(5)->text(), QStringLiteral("Test Over"));
                wb *page = resultWindow(w.get())->wb1;
                QVERIFY(fixture::waitPainted(page));
                QVERIFY(fixture::keyHere(page, Qt::Key_F11, Qt::ControlModifier));
                QTRY_VERIFY(notesOf(w.get()) && w->ActiveForm() == notesOf(w.get()));
                // The notes window may be the one opened with 0 for the Related Questions, so
                // being in front doesn't prove that it changed to the flash cards.
                QTRY_COMPARE(int(notesOf(w.get())->moduleType()), 6);
            }
        }
        // The checks below are made once, without retries, so late updates get time to arrive.
        settle(300);
        buttons.sort();
        QCOMPARE(buttonsShown(w.get()).join(u' '), buttons.join(u' '));
        QVERIFY2(w->statusPanel(1)->text().startsWith(status1), qPrintable(w->statusPanel(1)->text()));
        // Every text starts with an empty one, so an empty expectation needs an exact comparison.
        if (status5.isEmpty())
            QCOMPARE(w->statusPanel(5)->text(), QString());
        else
            QVERIFY2(w->statusPanel(5)->text().startsWith(status5), qPrintable(w->statusPanel(5)->text()));
        // The row's title ends in a space ("FlashCard for "), since the caption follows it
        // directly.
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - ") + title + gclsPaper().caption);
    }
};

QM_TESTING_MAIN(tst_ScreenHeading)
#include "tst_screenheading_gui.moc"
