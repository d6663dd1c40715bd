// Question pages whose script never ends, or eats its memory (script the
// test puts into the page, as a package's script never runs there), and
// pages whose process dies, in the real test window. The first wait for such a page that
// waits in vain ends the page's process, and the test clock does not count
// it; from then on the window answers at once: the user moves on and ends
// the test, and the question counts as not answered. After a page's process
// has died, the next questions are pages of their own and take their answers.
// A show-me item's own page (the one place package script runs) runs only
// while its box is open; one that loops then holds the question's page,
// which is given up in its time while the window goes on taking input.

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"

#include <QMenu>
#include <QMenuBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <csignal>
#include <sys/types.h>

using namespace testing_world;

namespace {

constexpr qint32 kPlain = 1001;
// Questions whose page the test's own script makes hang (see initTestCase).
constexpr qint32 kLooping = 1002;  // its page runs without end once it is shown
constexpr qint32 kEating = 1103;   // drag and drop: eats memory once a device is dropped
constexpr qint32 kLast = 1003;
// choose and reorder: its page runs without end while it loads (a page with
// script of the program's own is loaded, never written over the one before)
constexpr qint32 kHangsLoading = 1106;
constexpr qint32 kFill = 1101;     // fill in the blank: its page runs without end once Enter is pressed
// Questions with a show-me item: one whose page loops once it runs, one
// whose page tells the question's page that it ran.
constexpr qint32 kShowMeLoops = 1007;
constexpr qint32 kShowMeRuns = 1008;
constexpr int kWait = 3000;        // how long a read waits here
// Moving on waits once at most: a second wait in vain would take kWait more.
constexpr int kOneWait = kWait + 2500;

QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

class tst_HungPage : public QObject
{
    Q_OBJECT

    World world;

    static QVariant stored(const QString &column, qint32 qid)
    {
        return World::value(QStringLiteral("SELECT %1 FROM Session_ques WHERE ques_id = ?").arg(column), {qid});
    }
    // The page of ours that stands for a page that stopped answering, or
    // whose process died of its script.
    static bool stopped(testscreen *test)
    {
        const QString title = test->wb1->title();
        return title == QLatin1String("Not responding") || title == QLatin1String("Page closed");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.prepare());
        // A package's script never runs in a page: the test puts its own
        // script into every page, and it acts on four questions, which it
        // knows by their text.
        QWebEngineScript hang;
        hang.setName(QStringLiteral("hung questions"));
        hang.setInjectionPoint(QWebEngineScript::DocumentCreation);
        hang.setWorldId(QWebEngineScript::MainWorld);
        hang.setRunsOnSubFrames(false);
        // Each acts as soon as the parser has put its question's text in.
        hang.setSourceCode(QStringLiteral(
            "(function(){var done={};new MutationObserver(function(){"
            "var t=document.body?document.body.textContent:'';"
            "if(!done.r&&t.indexOf('Which layer routes?')>=0){done.r=1;setTimeout(function(){for(;;){}},300);}"
            "if(!done.p&&t.indexOf('Place the devices.')>=0){done.p=1;document.addEventListener('pointerup',"
            "function(){setTimeout(function(){var a=[];for(;;)a.push(new Array(1e5).fill(7));},50);});}"
            "if(t.indexOf('Which cable?')>=0)for(;;){}"
            "if(!done.f&&t.indexOf('Enter stops this page.')>=0){done.f=1;document.addEventListener('keydown',"
            "function(e){if(e.key==='Enter'){for(;;){}}},true);}"
            "}).observe(document,{childList:true,subtree:true,characterData:true});})()"));
        QWebEngineProfile::defaultProfile()->scripts()->insert(hang);
        QStringList rows = fixture::readDemoRows();
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Which layer routes?</p>")))
                        .arg(kLooping));
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Place the devices.</p>")))
                        .arg(kEating));
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Which cable?</p>")))
                        .arg(kHangsLoading));
        rows.append(QStringLiteral("UPDATE Question SET Question = Question || %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Enter stops this page.</p>")))
                        .arg(kFill));
        // Show-me items, each page a file of the package's own.
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Watch it spin.</p>"
                                                    "<sme id=\"sm_loops.htm\" title=\"Spinning\" width=\"320\" height=\"200\">")))
                        .arg(kShowMeLoops));
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Watch it run.</p>"
                                                    "<sme id=\"sm_runs.htm\" title=\"Running\" width=\"320\" height=\"200\">")))
                        .arg(kShowMeRuns));
        const QString package = QFileInfo(world.demo()).absolutePath();
        fixture::writeText(package + QStringLiteral("/sm_loops.htm"),
                           QStringLiteral("<!DOCTYPE html><html><body><p>Spinning</p><script>for(;;){}</script></body></html>"));
        fixture::writeText(package + QStringLiteral("/sm_runs.htm"),
                           QStringLiteral("<!DOCTYPE html><html><body><p>Running</p>"
                                          "<script>parent.postMessage('show-me ran','*');</script></body></html>"));
        QVERIFY(QFile::remove(world.demo()));
        QString error;
        QVERIFY2(fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"), rows, &error), qPrintable(error));
    }
    void cleanupTestCase()
    {
        QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
        for (const QWebEngineScript &script : profile->scripts()->find(QStringLiteral("hung questions")))
            profile->scripts()->remove(script);
    }
    void init()
    {
        world.setUp();
        wb::setWaitTimeout(kWait);
    }
    void cleanup()
    {
        wb::resetTimeouts();
        world.tearDown();
    }

    void loopingQuestion()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kPlain, kLooping, kLast});
        QVERIFY(test);
        const QList<int> right = optionsThatAre(true);
        for (int position : right)
            QVERIFY(clickOn(test->wb1, option(position)));
        QTRY_COMPARE(World::chosen(kPlain), int(right.size()));
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kLooping);
        settle(800); // its script runs by now

        // Moving on reads the page: that read waits its time once, then the
        // window goes on without it.
        QElapsedTimer clock;
        clock.start();
        w->m_next_Click();
        QCOMPARE(gclsSession().qid, kLast);
        QVERIFY2(clock.elapsed() < kOneWait, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!stopped(test));

        // Back on it, the page hangs again: the window still answers, and
        // the page of ours says what happened.
        w->m_previous_Click();
        QCOMPARE(gclsSession().qid, kLooping);
        settle(800);
        clock.restart();
        w->m_previous_Click();
        QCOMPARE(gclsSession().qid, kPlain);
        QVERIFY2(clock.elapsed() < kOneWait, qPrintable(QString::number(clock.elapsed())));

        // The test ends as usual (closing shows the item review, whose
        // button ends it), the hung question not answered.
        w->m_close_Click();
        QVERIFY(clickOn(test->wb1, QStringLiteral("[func=result]")));
        // Ending the test and a first result window (its control starting,
        // in a fresh page process) may take long on a busy machine with two
        // cores; a failure says what the test window shows then.
        QPointer<testscreen> window(test);
        QTRY_VERIFY2_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(),
                                  qPrintable(QStringLiteral("no result window; the test window shows: %1")
                                                 .arg(window && window->wb1 ? window->wb1->title() : QStringLiteral("(closed)"))),
                                  60000);
        QCOMPARE(World::chosen(kPlain), int(right.size()));
        QCOMPARE(World::chosen(kLooping), 0);
        QCOMPARE(stored(QStringLiteral("qresult"), kLooping).toDouble(), 0.0);
    }

    // The move that meets a hung page waits once at most, and the test clock
    // holds while it waits: the time counts neither for the test nor for
    // the question.
    void oneWaitOffTheClock_data()
    {
        QTest::addColumn<QList<qint32>>("questions");
        QTest::addColumn<bool>("reachesStoppedPage");
        // Its page holds its process: the next question comes in a fresh one.
        QTest::newRow("leaving a question that loops once shown") << QList<qint32>{kLooping, kLast} << false;
        // The page never loads: it is not waited for a second time.
        QTest::newRow("reaching a question that loops while loading") << QList<qint32>{kPlain, kHangsLoading} << true;
    }
    void oneWaitOffTheClock()
    {
        QFETCH(QList<qint32>, questions);
        QFETCH(bool, reachesStoppedPage);
        auto w = world.start();
        testscreen *test = openOn(w.get(), questions);
        QVERIFY(test);
        settle(800); // a script of the first page runs by now
        clsSession &s = gclsSession();
        const QDateTime testStart = s.testStartTime;
        QElapsedTimer clock;
        clock.start();
        w->m_next_Click();
        const qint64 wall = clock.elapsed();
        const qint64 held = testStart.msecsTo(s.testStartTime);
        QCOMPARE(s.qid, questions.last());
        // A second wait in vain would take kWait more.
        QVERIFY2(wall < 2 * kWait, qPrintable(QString::number(wall)));
        QVERIFY2(held >= kWait && held <= wall, qPrintable(QStringLiteral("%1 of %2").arg(held).arg(wall)));
        QTRY_VERIFY2_WITH_TIMEOUT(stopped(test) == reachesStoppedPage && test->wb1->answering(),
                                  qPrintable(test->wb1->title() + QString::number(test->wb1->answering())), 20000);
        if (!reachesStoppedPage)
            QCOMPARE(test->wb1->title(), QStringLiteral("Question 2 of 2"));
        // The clock goes on afterwards.
        const qint32 elapsed = s.testElapseTime;
        QTRY_VERIFY_WITH_TIMEOUT(s.testElapseTime >= elapsed + 2, 10000);
    }

    // The page's process dies under a question (a fault of the engine, or
    // the system ends it): the next questions take their answers as usual,
    // and the item review and the result show them.
    void answersAfterThePageProcessDied_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("crashed") << int(SIGSEGV);
        QTest::newRow("killed") << int(SIGKILL);
    }
    void answersAfterThePageProcessDied()
    {
        QFETCH(int, signal);
        const QList<qint32> questions{kPlain, 1005, 1006};
        auto w = world.start();
        testscreen *test = openOn(w.get(), questions);
        QVERIFY(test);
        const qint64 process = test->wb1->Document()->renderProcessPid();
        QVERIFY(process > 0);
        QVERIFY(::kill(pid_t(process), signal) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Page closed"), 20000);
        QCOMPARE(test->wb1->eval(QStringLiteral("document.querySelector('main h1').textContent")).toString(),
                 QStringLiteral("This item closed unexpectedly"));

        // The user goes on and answers the next two questions right.
        for (int i = 1; i < questions.size(); ++i) {
            w->m_next_Click();
            QCOMPARE(gclsSession().qid, questions.at(i));
            QCOMPARE(test->wb1->title(), QStringLiteral("Question %1 of 3").arg(i + 1));
            const QList<int> right = optionsThatAre(true);
            for (int position : right)
                QVERIFY(clickOn(test->wb1, option(position)));
            QTRY_COMPARE(World::chosen(questions.at(i)), int(right.size()));
        }

        // The item review lists them as answered, the first as not.
        w->m_close_Click();
        QTRY_COMPARE(test->wb1->title(), QStringLiteral("Item review"));
        QCOMPARE(test->wb1->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('tbody tr'),"
                                                "function(r){return r.getAttribute('data-unanswered');}).join()"))
                     .toString(),
                 QStringLiteral("1,0,0"));
        // The result counts both: 2 of 3 right.
        QVERIFY(clickOn(test->wb1, QStringLiteral("[func=result]")));
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(), 20000);
        QCOMPARE(World::count(QStringLiteral("SELECT marks FROM Session")), 2);
        result *page = resultWindow(w.get());
        QTRY_VERIFY(page->wb1->innerHTML(QStringLiteral("score")).startsWith(QStringLiteral("666 ")));
    }

    // The question on screen stopped responding and its page was given up
    // (or its process died): F12 and Yes end the test without writing that
    // page again (one that hangs would be waited for a second time), and
    // the result comes; so too from the item review (V) shown over it.
    void endingOverAStoppedPage_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<bool>("killed");
        QTest::addColumn<bool>("fromItemReview");
        for (const bool review : {false, true}) {
            const char *from = review ? "from the item review" : "from its page";
            QTest::addRow("given up, it loops while loading, %s", from) << kHangsLoading << false << review;
            QTest::addRow("its process killed, %s", from) << kLast << true << review;
        }
    }
    void endingOverAStoppedPage()
    {
        QFETCH(qint32, qid);
        QFETCH(bool, killed);
        QFETCH(bool, fromItemReview);
        int loads = 0; // outlives the window
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kPlain, qid});
        QVERIFY(test);
        w->m_next_Click();
        QCOMPARE(gclsSession().qid, qid);
        if (killed) {
            QTRY_VERIFY(test->wb1->title().startsWith(QLatin1String("Question ")));
            QVERIFY(::kill(pid_t(test->wb1->Document()->renderProcessPid()), SIGKILL) == 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(stopped(test) && test->wb1->answering(), 20000);
        QTRY_VERIFY(test->inFront());
        if (fromItemReview) {
            QTest::keyClick(test->wb1->browser()->focusProxy(), Qt::Key_V);
            QTRY_VERIFY_WITH_TIMEOUT(test->isShowingReview && test->wb1->title() == QLatin1String("Item review"), 20000);
        }
        const quint64 page = test->wb1->documentIdentity();
        connect(test->wb1->Document(), &QWebEnginePage::loadStarted, test, [&loads] { ++loads; });

        QTest::keyClick(test->wb1->browser()->focusProxy(), Qt::Key_F12);
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(), 20000);
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.messages.constFirst().title, QStringLiteral("End Test"));
        // No page was written into the test window, nor loaded there.
        QCOMPARE(test->wb1->documentIdentity(), page);
        QCOMPARE(loads, 0);
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session_ques")), 2);
        QCOMPARE(stored(QStringLiteral("qresult"), qid).toDouble(), 0.0);
    }

    // The user types into a blank, then the page hangs before they leave
    // it: moving on waits once for it, and what they typed is kept.
    void answerGivenKeptWhenThePageHangs()
    {
        int told = 0; // outlives the window
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kFill, kLast});
        QVERIFY(test);
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm-ready]')")).toBool());
        connect(test->wb1, &wb::Input, test, [&told] { ++told; });
        QVERIFY(clickOn(test->wb1, QStringLiteral("#blankbox0")));
        QTest::keyClicks(test->wb1->browser()->focusProxy(), QStringLiteral("192.168.10.64"));
        QTRY_COMPARE(test->wb1->eval(QStringLiteral("document.getElementById('blankbox0').value")).toString(),
                     QStringLiteral("192.168.10.64"));
        QTRY_VERIFY(told > 0);
        for (int last = -1; last != told;) {
            last = told;
            settle(600);
        }
        QTest::keyClick(test->wb1->browser()->focusProxy(), Qt::Key_Return);
        settle(300); // its script runs by now

        w->m_next_Click();
        QCOMPARE(gclsSession().qid, kLast);
        QVERIFY(stored(QStringLiteral("ansdetail"), kFill).toString().contains(QStringLiteral("192.168.10.64")));
        w->m_close_Click();
        QTRY_COMPARE(test->wb1->title(), QStringLiteral("Item review"));
        QCOMPARE(test->wb1->eval(QStringLiteral("document.querySelector('tbody tr').getAttribute('data-unanswered')"))
                     .toString(),
                 QStringLiteral("0"));
    }

    // A show-me item's page runs when the user opens its box, not before,
    // and goes when the box closes: each opening runs it anew.
    void showMePageRunsOnlyWhenOpened()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kShowMeRuns, kLast});
        QVERIFY(test);
        wb *page = test->wb1;
        QVERIFY(fixture::waitPainted(page));
        const QString frame = QStringLiteral("document.querySelector('details.showme > iframe')");
        QVERIFY(page->eval(frame + QStringLiteral("!==null")).toBool());
        // Told by the item's page, in the question page's own world.
        page->eval(QStringLiteral("(window.__ran=0,window.addEventListener('message',function(e){"
                                  "if(e.data==='show-me ran')window.__ran++;}),0)"));
        settle(1000);
        QCOMPARE(page->eval(frame + QStringLiteral(".hasAttribute('src')")).toBool(), false);
        QCOMPARE(page->eval(QStringLiteral("window.__ran")).toInt(), 0);

        QVERIFY(clickOn(page, QStringLiteral("details.showme > summary")));
        QTRY_COMPARE(page->eval(QStringLiteral("window.__ran")).toInt(), 1);
        QVERIFY(page->eval(frame + QStringLiteral(".getAttribute('src')"))
                    .toString()
                    .endsWith(QLatin1String("/sm_runs.htm")));

        QVERIFY(clickOn(page, QStringLiteral("details.showme > summary")));
        QTRY_COMPARE(page->eval(frame + QStringLiteral(".hasAttribute('src')")).toBool(), false);
        QVERIFY(!page->eval(QStringLiteral("document.querySelector('details.showme').open")).toBool());
        settle(500);
        QCOMPARE(page->eval(QStringLiteral("window.__ran")).toInt(), 1);

        QVERIFY(clickOn(page, QStringLiteral("details.showme > summary")));
        QTRY_COMPARE(page->eval(QStringLiteral("window.__ran")).toInt(), 2);
    }

    // The user opens a show-me item whose page loops. It runs in the
    // question page's process (the engine keeps a file: frame of a page of
    // ours there), so the question's page stops answering. The window goes
    // on taking input while the program waits for it: a menu opens, and a
    // command chosen there waits until the wait is over, and is done once.
    // The page is given up within its time, and "This item stopped
    // responding" comes. Ending the test then, whichever way, gives the
    // result without writing or waiting on that page again.
    void showMeThatLoops_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("from the stopped page") << QStringLiteral("stopped page");
        QTest::newRow("from the item review") << QStringLiteral("item review");
        QTest::newRow("from the menu") << QStringLiteral("menu");
        QTest::newRow("the clock running out") << QStringLiteral("clock");
    }
    void showMeThatLoops()
    {
        QFETCH(QString, ending);
        // The time a page is promised, as the program has it.
        wb::resetTimeouts();
        int loads = 0; // outlive the window
        bool ranInsideAWait = false;
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kPlain, kShowMeLoops, kLast});
        QVERIFY(test);
        w->m_next_Click();
        QCOMPARE(gclsSession().qid, kShowMeLoops);
        // Its box is closed: the question's page is up and answers.
        QCOMPARE(test->wb1->title(), QStringLiteral("Question 2 of 3"));
        QVERIFY(fixture::waitPainted(test->wb1));

        QVERIFY(clickOn(test->wb1, QStringLiteral("details.showme > summary")));
        QElapsedTimer sinceOpened;
        sinceOpened.start();

        // While a read of the page waits for it, the user opens the Items
        // menu; for the item review they choose it there.
        QMenu *items = w->menus().topMenu(QStringLiteral("m_page"));
        QVERIFY(items);
        qint64 menuShown = -1;
        QElapsedTimer sinceClicked;
        QElapsedTimer reading; // valid during a read of the test's
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, test, [&] {
            if (test->isShowingReview && reading.isValid())
                ranInsideAWait = true;
            if (!sinceClicked.isValid()) {
                // A read that waits this long waits for a page that stopped.
                if (!reading.isValid() || reading.elapsed() < 500)
                    return;
                sinceClicked.start();
                QTest::mouseClick(w->menuBar(), Qt::LeftButton, {},
                                  w->menuBar()->actionGeometry(items->menuAction()).center());
                return;
            }
            if (menuShown >= 0 || !items->isVisible())
                return;
            menuShown = sinceClicked.elapsed();
            QAction *review = w->menuControl(QStringLiteral("m_itemreview"));
            if (ending == QLatin1String("item review") && review && review->isEnabled())
                QTest::mouseClick(items, Qt::LeftButton, {}, items->actionGeometry(review).center());
            else
                QTest::keyClick(items, Qt::Key_Escape);
        });
        user.start();
        // Reads as the program makes them: once the item's page runs, one
        // waits until the page is given up.
        while (sinceOpened.elapsed() < 30000) {
            reading.start();
            const QString title = test->wb1->title();
            reading.invalidate();
            if (!test->wb1->answering() || title != QLatin1String("Question 2 of 3"))
                break;
            settle(20);
        }
        const qint64 givenUp = sinceOpened.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(menuShown >= 0, 20000);
        QVERIFY2(menuShown < 1500, qPrintable(QString::number(menuShown)));
        QVERIFY2(givenUp < 12000, qPrintable(QString::number(givenUp)));
        if (ending == QLatin1String("item review")) {
            // Chosen during the wait, done after it, once.
            QTRY_VERIFY_WITH_TIMEOUT(test->isShowingReview && test->wb1->title() == QLatin1String("Item review"), 20000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(stopped(test) && test->wb1->answering(), 20000);
            QVERIFY2(sinceOpened.elapsed() < 12000, qPrintable(QString::number(sinceOpened.elapsed())));
        }
        user.stop();
        QVERIFY(!ranInsideAWait);
        QCOMPARE(world.messages.size(), 0);

        // The test ends; the question's page is not written or awaited again.
        connect(test->wb1->Document(), &QWebEnginePage::loadStarted, test, [&loads] { ++loads; });
        QTRY_VERIFY(test->inFront());
        if (ending == QLatin1String("clock")) {
            gclsSession().testStartTime = QDateTime::currentDateTime().addSecs(-91 * 60);
        } else if (ending == QLatin1String("menu")) {
            QTest::mouseClick(w->menuBar(), Qt::LeftButton, {},
                              w->menuBar()->actionGeometry(items->menuAction()).center());
            QTRY_VERIFY(items->isVisible());
            QAction *result = w->menuControl(QStringLiteral("m_result"));
            QVERIFY(result && result->isEnabled());
            QTest::mouseClick(items, Qt::LeftButton, {}, items->actionGeometry(result).center());
        } else {
            pressKey(test->wb1, Qt::Key_F12);
        }
        // (A first result window starts its control: on a busy machine that
        // may take long.)
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(), 60000);
        QCOMPARE(world.messages.size(), 1);
        QCOMPARE(world.messages.constFirst().title,
                 ending == QLatin1String("clock") ? QStringLiteral("Time Over") : QStringLiteral("End Test"));
        QCOMPARE(loads, 0);
        QVERIFY(!test->wb1->documentText().contains(QLatin1String("sm_loops.htm")));
        QCOMPARE(stored(QStringLiteral("qresult"), kShowMeLoops).toDouble(), 0.0);
    }

    void questionThatEatsItsMemory()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kEating, kLast});
        QVERIFY(test);
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm-ready]')")).toBool());
        // The user places a device; the page then eats its memory until its
        // process dies (or a read gives up on it).
        QVERIFY(test->wb1->eval(drag(QStringLiteral("#user-content-D3"), QStringLiteral("#user-content-L3"))).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(stopped(test) || !test->wb1->answering(), 20000);

        // The window answers at once: moving on, and ending the test.
        QElapsedTimer clock;
        clock.start();
        w->m_next_Click();
        QCOMPARE(gclsSession().qid, kLast);
        QVERIFY2(clock.elapsed() < kOneWait, qPrintable(QString::number(clock.elapsed())));
        w->m_close_Click();
        QVERIFY(clickOn(test->wb1, QStringLiteral("[func=result]")));
        // Ending the test and a first result window (its control starting)
        // may take longer than the default wait on a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w.get()) && resultWindow(w.get())->isVisible(), 20000);
        // The answer of the page that died counts as no answer.
        QCOMPARE(stored(QStringLiteral("qresult"), kEating).toDouble(), 0.0);
        QVERIFY(stored(QStringLiteral("ansdetail"), kEating).toString().isEmpty());
    }
};

int main(int argc, char **argv)
{
    // A page may eat little memory here before its process dies of it.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + QByteArrayLiteral(" --js-flags=--max-old-space-size=128"));
    wb::registerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_HungPage test;
    QTEST_SET_MAIN_SOURCE_PATH
    return fixture::execTestPart(&test, argc, argv);
}

#include "tst_hungpage_gui.moc"
