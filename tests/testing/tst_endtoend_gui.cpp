// One test from start to result, driven as a user drives it: the demo
// package's start page, Test A from its link, the options accepted, three
// questions answered by clicking options (two right, one wrong), the test
// ended and confirmed, the score read from the result page, and the wrong
// question taken again.

#include "tests/testing/testingworld.h"

using namespace testing_world;

class tst_EndToEnd : public QObject
{
    Q_OBJECT

    World world;

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void takeTestA()
    {
        auto w = world.start();
        MdiChild *home = w->whatsnewWindow(false);
        QVERIFY(home && home->wb1);

        // The start page's Test A.
        QVERIFY(clickOn(home->wb1, QStringLiteral("[func=starttest][type='1']")));
        QTRY_VERIFY_WITH_TIMEOUT(optionsWindow(w.get()) && optionsWindow(w.get())->isVisible(), 20000);
        w_help *options = optionsWindow(w.get());
        QTRY_COMPARE_WITH_TIMEOUT(options->wb1->value(QStringLiteral("tot_q")), QStringLiteral("15"), 20000);
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - Predefined Test of ") + gclsPaper().caption);

        // The defaults as they stand.
        QVERIFY(clickOn(options->wb1, QStringLiteral("button[func=starttest]")));
        QTRY_VERIFY_WITH_TIMEOUT(testWindow(w.get()) && testWindow(w.get())->isVisible(), 20000);
        testscreen *test = testWindow(w.get());
        QVERIFY(!optionsWindow(w.get()));
        QCOMPARE(world.count("SELECT total_ques FROM Session"), 15);
        QCOMPARE(currentScreen(), QStringLiteral("test"));

        // Two right, one wrong.
        QList<qint32> wrong;
        for (int n = 0; n < 3; ++n) {
            QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Question %1 of 15").arg(n + 1), 20000);
            const bool right = n != 1;
            QList<int> positions = optionsThatAre(right);
            if (!right)
                positions = positions.mid(0, 1);
            QString expected(gclsSession().Answers.anstotal, u'0');
            for (int p : positions) {
                QVERIFY(clickOn(test->wb1, option(p)));
                expected[p] = u'1';
            }
            // The page keeps "tot" with its inputs, and every click stores it.
            QTRY_COMPARE_WITH_TIMEOUT(test->wb1->global(QStringLiteral("tot")).toString(), expected, 20000);
            QTRY_COMPARE_WITH_TIMEOUT(gclsSession().Answers.strAns, expected, 20000);
            if (!right)
                wrong << gclsSession().qid;
            if (n < 2)
                clickToolbar(w.get(), QStringLiteral("next"));
        }
        QCOMPARE(world.count("SELECT marks FROM Session"), 2);

        // End the test and confirm.
        QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(), 20000);
        QCOMPARE(world.messagesWith(gclsMessage().msg(1015)), 1);
        QCOMPARE(world.messages.constLast().title, QStringLiteral("End Test"));
        result *page = resultWindow(w.get());
        // The questions reached stay; 2 of 3 gives 666 of 1000, below the 700 to pass.
        QCOMPARE(world.count("SELECT total_ques FROM Session"), 3);
        QTRY_VERIFY_WITH_TIMEOUT(page->wb1->innerHTML(QStringLiteral("score")).startsWith(QStringLiteral("666 ")), 20000);
        QCOMPARE(page->wb1->innerHTML(QStringLiteral("grade")), QStringLiteral("FAIL"));
        QCOMPARE(currentScreen(), QStringLiteral("result"));
        QVERIFY(!test->isVisible());

        // Take the wrong one again.
        page->wb1->setValue(QStringLiteral("actionList"), QStringLiteral("retestwrong"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_VERIFY_WITH_TIMEOUT(!resultWindow(w.get()) && testWindow(w.get()) && testWindow(w.get())->isVisible(), 20000);
        const clsSession &s = gclsSession();
        QCOMPARE(s.sessionId, 2);
        QVERIFY(s.testMode);
        QCOMPARE(s.sessionTotalQues, 1);
        QCOMPARE(s.qid, wrong.value(0));
        QCOMPARE(world.count("SELECT count(*) FROM Session"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(testWindow(w.get())->wb1->title(), QStringLiteral("Question 1 of 1"), 20000);
        QCOMPARE(currentScreen(), QStringLiteral("test"));
    }
};

QM_TESTING_MAIN(tst_EndToEnd)
#include "tst_endtoend_gui.moc"
