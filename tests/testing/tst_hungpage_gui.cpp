// Questions whose script never ends, or eats its memory, and pages whose
// process dies, in the real test window. The first wait for such a page that
// waits in vain ends the page's process, and the test clock does not count
// it; from then on the window answers at once: the user moves on and ends
// the test, and the question counts as not answered. After a page's process
// has died, the next questions are pages of their own and take their answers.

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"

#include <csignal>
#include <sys/types.h>

using namespace testing_world;

namespace {

constexpr qint32 kPlain = 1001;
constexpr qint32 kLooping = 1002;  // its script runs without end once it is shown
constexpr qint32 kEating = 1103;   // drag and drop: eats memory once a device is dropped
constexpr qint32 kLast = 1003;
constexpr qint32 kHangsLoading = 1004; // its script runs without end while its page loads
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
        // The demo package, with script in two of its questions.
        QStringList rows = fixture::readDemoRows();
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Which layer routes?</p><img src=x alt='' "
                                                    "onerror=\"setTimeout(function(){for(;;){}},300)\">")))
                        .arg(kLooping));
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Place the devices.</p><img src=x alt='' onerror=\""
                                                    "document.addEventListener('pointerup',function(){setTimeout("
                                                    "function(){var a=[];for(;;)a.push(new Array(1e5).fill(7));},50);})\">")))
                        .arg(kEating));
        rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                        .arg(sqlText(QStringLiteral("<p>Which cable?</p><img src=x alt='' onerror=\"for(;;){}\">")))
                        .arg(kHangsLoading));
        QVERIFY(QFile::remove(world.demo()));
        QString error;
        QVERIFY2(fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"), rows, &error), qPrintable(error));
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
        QTRY_VERIFY_WITH_TIMEOUT(stopped(test) == reachesStoppedPage && test->wb1->answering(), 20000);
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

    void questionThatEatsItsMemory()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kEating, kLast});
        QVERIFY(test);
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm-ready]')")).toBool());
        // The user places a device; the page then eats its memory until its
        // process dies (or a read gives up on it).
        QVERIFY(test->wb1->eval(drag(QStringLiteral("#D3"), QStringLiteral("#L3"))).toBool());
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
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hungpage_gui.moc"
