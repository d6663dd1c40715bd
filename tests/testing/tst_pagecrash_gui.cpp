// The test window and the result window after the process of their page
// died (killed by the system, or with another window's page in it). An
// answer is read only from the question's own page while it is up: the page
// of ours that says the page closed holds none, so moving on from it keeps
// the answer stored before, and the item review, the result and the review
// show it. A window whose page died builds its page again, in a fresh
// process, when it is shown next.

#include "render/wbqueue.h"
#include "tests/testing/testingworld.h"
#include "tests/testing/usersteps.h"

#include <QWebEnginePage>
#include <csignal>
#include <sys/types.h>

using namespace testing_world;

namespace {

constexpr qint32 kPlain = 1001;      // an ordinary question, answered by a click on each right option
constexpr qint32 kOther = 1002;      // an ordinary question to move to and from
constexpr qint32 kFill = 1101;       // fill in the blank: three blanks
constexpr qint32 kDragOld = 1104;    // drag and drop in the older tag form: three ports
constexpr qint32 kAnyOrder = 1106;   // choose and reorder whose order does not count
constexpr qint32 kOrdered = 1105;    // choose and reorder whose order counts
constexpr qint32 kHotSpot = 1109;    // hot spot: the console port of a router
constexpr qint32 kSimulation = 1111; // simulation: static IPv4 settings on a second screen
constexpr qint32 kTree = 1113;       // tree view: the layers of the TCP/IP model

// What the page shows as answered, one expression per kind of question
// (the ordinary question: its ticked options).
QString answeredOnPage(const QString &kind)
{
    if (!kind.isEmpty())
        return usersteps::placedOnPage(kind);
    return QStringLiteral(
        "Array.prototype.map.call(document.querySelectorAll('#answers li.opt'),function(l){"
        "var i=l.querySelector('input');return (i?i.checked:l.getAttribute('data-user')==='1')?'1':'0';"
        "}).join('')");
}

// A box of the drag-and-drop question by its key.
QString box(const QString &key) { return QStringLiteral("#SM0 .sm-box[key='%1']").arg(key); }

} // namespace

class tst_PageCrash : public QObject {
    Q_OBJECT

    World world;

    static QString js(wb *page, const QString &expression) { return page->eval(expression).toString(); }
    static QVariant stored(const QString &column, qint32 qid)
    {
        return World::value(QStringLiteral("SELECT %1 FROM Session_ques WHERE ques_id = ?").arg(column), {qid});
    }
    // The page of a question is up (an interactive one with its module ready).
    static bool questionShown(testscreen *test, qint32 qid, const QString &kind)
    {
        if (gclsSession().qid != qid || test->isShowingReview)
            return false;
        if (kind.isEmpty())
            return test->wb1->title().startsWith(QLatin1String("Question "));
        return test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm=%1][data-sm-ready]')").arg(kind))
            .toBool();
    }
    // Ends the process of the page a control shows, as the system does.
    static bool killPage(wb *page)
    {
        const qint64 process = page->Document()->renderProcessPid();
        return process > 0 && ::kill(pid_t(process), SIGKILL) == 0;
    }
    static void pressButton(main_mdi *w, const QString &key)
    {
        QAction *button = w->toolbarButton(key);
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QWidget *widget = w->Toolbarnav->widgetForAction(button);
        QVERIFY(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // One step of the user's, with the real mouse and keys: those of
    // tests/testing/usersteps.h, and
    //   right                 clicks each right option of an ordinary question
    //   place:<option> => <category>  drags a tree-view option (by its
    //                         text) onto the user's row of a category (by its label)
    static void act(testscreen *test, const QString &step)
    {
        const QString verb = step.section(u':', 0, 0);
        const QString what = step.section(u':', 1);
        wb *page = test->wb1;
        if (verb == QLatin1String("right")) {
            const QList<int> right = optionsThatAre(true);
            for (int position : right)
                QVERIFY(clickOn(page, option(position)));
            // Each click stores the answer as it stands.
            QTRY_COMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'")),
                         int(right.size()));
        } else if (verb == QLatin1String("place")) {
            const QString id =
                js(page,
                   QStringLiteral("(function(t){var o=Array.prototype.filter.call("
                                  "document.querySelectorAll('.sm-tree-pool .sm-option'),function(o){"
                                  "return o.textContent.trim()===t;})[0];return o?o.getAttribute('data-id'):'';})(%1)")
                       .arg(wbjs::string(what.section(QStringLiteral(" => "), 0, 0))));
            const QString node =
                js(page,
                   QStringLiteral("(function(t){var l=Array.prototype.filter.call("
                                  "document.querySelectorAll(\".sm-tree-root:not([data-tree='2']) "
                                  ".sm-node-label\"),function(l){return l.textContent.trim()===t;})[0];"
                                  "return l?l.closest('li.sm-node').getAttribute('data-node'):'';})(%1)")
                       .arg(wbjs::string(what.section(QStringLiteral(" => "), 1))));
            QVERIFY2(!id.isEmpty() && !node.isEmpty(), qPrintable(step));
            QVERIFY(fixture::dragOn(
                page, QStringLiteral(".sm-tree-pool [data-id='%1']").arg(id),
                QStringLiteral(".sm-tree-root:not([data-tree='2']) li[data-node='%1'] > .sm-node-row").arg(node)));
        } else {
            usersteps::act(page, step);
        }
    }

    // Each kind of question answered by the user's steps, and the caption
    // the result gives the answer.
    static void answerRows()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("caption");

        QTest::newRow("tree view, HTTP under Application and UDP under Internet")
            << kTree << "treeview" << QStringList{"place:HTTP => Application layer", "place:UDP => Internet layer"}
            << "Incorrect";
        QTest::newRow("tree view, five protocols under their layers")
            << kTree << "treeview"
            << QStringList{"place:HTTP => Application layer", "place:DNS => Application layer",
                           "place:DHCP => Application layer", "place:TCP => Transport layer",
                           "place:UDP => Transport layer"}
            << "Partially Correct";
        QTest::newRow("choose and reorder, the three private ranges")
            << kAnyOrder << "choose"
            << QStringList{"key:.sm-list-all [data-id='0']=Return", "key:.sm-list-all [data-id='1']=Return",
                           "key:.sm-list-all [data-id='2']=Return"}
            << "Correct";
        QTest::newRow("drag and drop, every port")
            << kDragOld << "dragndrop"
            << QStringList{"drag:" + box("k443") + " => " + box("https"), "drag:" + box("k22") + " => " + box("ssh"),
                           "drag:" + box("k53") + " => " + box("dns")}
            << "Correct";
        QTest::newRow("fill in the blank, every blank")
            << kFill << "fillintheblank"
            << QStringList{"type:#blankbox0=192.168.10.64", "type:#blankbox1=192.168.10.127", "type:#blankbox2=62"}
            << "Correct";
        // The hot area lies at 148, 92, 48 wide and 44 high.
        QTest::newRow("hot spot, on the port")
            << kHotSpot << "hotspot" << QStringList{"clickat:.sm-hs-stage@172,114"} << "Correct";
        // The second screen opens from the Properties button.
        QTest::newRow("simulation, every setting") << kSimulation << "simulation"
                                                   << QStringList{"click:#user-content-C4",
                                                                  "click:#user-content-C12",
                                                                  "type:#user-content-C15=192.168.10.25",
                                                                  "type:#user-content-C17=255.255.255.0",
                                                                  "type:#user-content-C19=192.168.10.1",
                                                                  "click:#user-content-C22",
                                                                  "type:#user-content-C25=192.168.10.5"}
                                                   << "Correct";
        QTest::newRow("ordinary question, the right options") << kPlain << "" << QStringList{"right"} << "Correct";
    }

    // Waits until the page's reports of the user's changes have stopped
    // coming (told counts them; the window hears each before the test does).
    static void allHeard(const int &told)
    {
        QTRY_VERIFY(told > 0);
        for (int last = -1; last != told;) {
            last = told;
            settle(600);
        }
    }

    // The answer stored for the question counts: the item review counts it
    // answered, the result gives it its caption, and the review shows it
    // (answered, as the page showed it) on the question.
    static void answerCounts(main_mdi *w, testscreen *test, qint32 qid, const QString &kind, const QString &caption,
                             const QString &answered)
    {
        pressButton(w, QStringLiteral("review"));
        QTRY_VERIFY(test->isShowingReview);
        QTRY_COMPARE(test->wb1->title(), QStringLiteral("Item review"));
        QCOMPARE(js(test->wb1, QStringLiteral("document.querySelector('tbody tr').getAttribute('data-unanswered')")),
                 QStringLiteral("0"));
        if (!kind.isEmpty())
            QCOMPARE(js(test->wb1, QStringLiteral("document.querySelector('tbody tr td:nth-child(3)').textContent")),
                     QStringLiteral("Yes"));

        QVERIFY(clickOn(test->wb1, QStringLiteral("[func=result]")));
        QTRY_VERIFY_WITH_TIMEOUT(resultWindow(w) && resultWindow(w)->isVisible(), 60000);
        result *page = resultWindow(w);
        QTRY_COMPARE(page->wb1->title(), QStringLiteral("Test result"));
        QCOMPARE(js(page->wb1,
                    QStringLiteral("document.querySelector('tbody [qid=\"%1\"]').closest('tr')"
                                   ".querySelector('td:nth-child(5)').textContent")
                        .arg(qid)),
                 caption);

        QVERIFY(clickOn(page->wb1, QStringLiteral("tbody [qid=\"%1\"]").arg(qid)));
        QTRY_VERIFY(testWindow(w) && testWindow(w)->isVisible());
        test = testWindow(w);
        QTRY_VERIFY(questionShown(test, qid, kind));
        QCOMPARE(js(test->wb1, answeredOnPage(kind)), answered);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    // Each kind answered by the user, left and come back to (the answer
    // shows), then the process of its page dies; the user moves on. The
    // answer stored before stays: the item review counts it answered, the
    // result shows its score, and the review shows it on the question.
    void answerKeptWhenThePageProcessDied_data() { answerRows(); }
    void answerKeptWhenThePageProcessDied()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        QFETCH(QString, caption);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid, kOther});
        QVERIFY(test);
        QTRY_VERIFY(questionShown(test, qid, kind));
        const QString unanswered = js(test->wb1, answeredOnPage(kind));
        for (const QString &step : std::as_const(steps)) {
            act(test, step);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(js(test->wb1, answeredOnPage(kind)) != unanswered);
        const QString answered = js(test->wb1, answeredOnPage(kind));

        // Next and Prior: the answer is stored, and shows again.
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kOther);
        const QString xml = stored(QStringLiteral("ansdetail"), qid).toString();
        const double score = stored(QStringLiteral("qresult"), qid).toDouble();
        const qint32 chosen = World::count(QStringLiteral("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'"));
        QVERIFY(kind.isEmpty() ? chosen > 0 : !xml.isEmpty());
        w->m_previous_Click();
        QTRY_VERIFY(questionShown(test, qid, kind));
        QCOMPARE(js(test->wb1, answeredOnPage(kind)), answered);

        // The page's process dies; the user moves on from the page of ours.
        QVERIFY(killPage(test->wb1));
        QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Page closed"), 20000);
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kOther);
        QCOMPARE(stored(QStringLiteral("ansdetail"), qid).toString(), xml);
        QCOMPARE(stored(QStringLiteral("qresult"), qid).toDouble(), score);
        QCOMPARE(World::count(QStringLiteral("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'")), chosen);

        answerCounts(w.get(), test, qid, kind, caption, answered);
    }

    // Each kind answered by the user (a drop, a typed blank, ...), and the
    // process of its page dies before the user leaves it; the user moves on.
    // What they gave is kept: stored, counted answered, scored and shown.
    void answerGivenKeptWhenThePageProcessDiedBeforeLeaving_data()
    {
        answerRows();
        QTest::newRow("drag and drop, 443 onto HTTPS")
            << kDragOld << "dragndrop" << QStringList{"drag:" + box("k443") + " => " + box("https")} << "Incorrect";
        QTest::newRow("fill in the blank, one blank typed and not left")
            << kFill << "fillintheblank" << QStringList{"type:#blankbox0=192.168.10.64"} << "Incorrect";
        QTest::newRow("choose and reorder, the order counts, two steps")
            << kOrdered << "choose"
            << QStringList{"key:.sm-list-all [data-id='0']=Return", "key:.sm-list-all [data-id='1']=Return"}
            << "Partially Correct";
    }
    void answerGivenKeptWhenThePageProcessDiedBeforeLeaving()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        QFETCH(QString, caption);
        int told = 0; // outlives the window
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid, kOther});
        QVERIFY(test);
        QTRY_VERIFY(questionShown(test, qid, kind));
        connect(test->wb1, &wb::Input, test, [&told] { ++told; });
        const QString unanswered = js(test->wb1, answeredOnPage(kind));
        for (const QString &step : std::as_const(steps)) {
            act(test, step);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(js(test->wb1, answeredOnPage(kind)) != unanswered);
        const QString answered = js(test->wb1, answeredOnPage(kind));
        allHeard(told);

        // The page's process dies on the question; the user presses Next.
        QVERIFY(killPage(test->wb1));
        QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Page closed"), 20000);
        pressButton(w.get(), QStringLiteral("next"));
        QTRY_COMPARE(gclsSession().qid, kOther);
        if (kind.isEmpty())
            QVERIFY(World::count(QStringLiteral("SELECT count(*) FROM Session_Answer WHERE user_ans = '1'")) > 0);
        else
            QVERIFY(!stored(QStringLiteral("ansdetail"), qid).toString().isEmpty());
        answerCounts(w.get(), test, qid, kind, caption, answered);
    }

    // The result page's process dies; the user goes back to the questions
    // (the Review button) and to the result again, by the page's "Show
    // result" or the Result button: the result shows each time, built again.
    void resultShownAgainAfterItsPageProcessDied_data()
    {
        QTest::addColumn<bool>("byPageButton");
        QTest::newRow("Show result") << true;
        QTest::newRow("Result button") << false;
    }
    void resultShownAgainAfterItsPageProcessDied()
    {
        QFETCH(bool, byPageButton);
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {kPlain, kOther});
        QVERIFY(page);
        QTRY_COMPARE(page->wb1->title(), QStringLiteral("Test result"));
        const QString score = page->wb1->innerHTML(QStringLiteral("score"));
        QVERIFY(!score.isEmpty());
        for (int round = 0; round < 2; ++round) {
            QVERIFY(killPage(page->wb1));
            QTRY_COMPARE_WITH_TIMEOUT(page->wb1->title(), QStringLiteral("Page closed"), 20000);

            pressButton(w.get(), QStringLiteral("treview"));
            testscreen *test = testWindow(w.get());
            QTRY_VERIFY(test && test->isVisible() && !page->isVisible());
            QTRY_VERIFY(test->wb1->title().startsWith(QLatin1String("Question ")));
            if (byPageButton)
                QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
            else
                pressButton(w.get(), QStringLiteral("result"));
            QTRY_VERIFY(resultWindow(w.get()) == page && page->isVisible() && !test->isVisible());
            QTRY_COMPARE_WITH_TIMEOUT(page->wb1->title(), QStringLiteral("Test result"), 20000);
            QCOMPARE(page->wb1->innerHTML(QStringLiteral("score")), score);
            // A page of its own, whose commands work.
            QVERIFY(clickOn(page->wb1, QStringLiteral("tbody [qid=\"%1\"]").arg(kOther)));
            QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get())->isVisible());
            QTRY_COMPARE(gclsSession().qid, kOther);
            QTRY_VERIFY(w->toolbarButton(QStringLiteral("result"))->isVisible());
            pressButton(w.get(), QStringLiteral("result"));
            QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
            page = resultWindow(w.get());
            QTRY_COMPARE(page->wb1->title(), QStringLiteral("Test result"));
        }
    }

    // N pressed twice at once: the second press comes while the program
    // still carries out the first (it waits for the page it reads or
    // writes), or the moment it has done so (the next question's page still
    // coming up). Each press counts: two questions on, on ordinary questions
    // (written in place of each other) and interactive ones (each page
    // loaded whole), also after a page process died (the pages of a fresh
    // process get the control's listeners only once they are up).
    void twoPressesMoveTwo_data()
    {
        QTest::addColumn<QList<qint32>>("questions");
        QTest::addColumn<bool>("killed");
        QTest::addColumn<QString>("when");
        const QList<qint32> ordinary{kPlain, kOther, 1003, 1004, 1005};
        const QList<qint32> interactive{kFill, kDragOld, kOrdered, kAnyOrder, kTree};
        for (const char *when : {"while the first waits", "as its page comes up", "as the first is done"}) {
            const QString second = QString::fromLatin1(when);
            QTest::addRow("ordinary, %s", when) << ordinary << false << second;
            QTest::addRow("ordinary, after a page process died, %s", when) << ordinary << true << second;
            QTest::addRow("interactive, %s", when) << interactive << false << second;
            QTest::addRow("interactive, after a page process died, %s", when) << interactive << true << second;
        }
    }
    void twoPressesMoveTwo()
    {
        QFETCH(QList<qint32>, questions);
        QFETCH(bool, killed);
        QFETCH(QString, when);
        const bool duringTheWait = when == QLatin1String("while the first waits");
        const bool asItComesUp = when == QLatin1String("as its page comes up");
        auto w = world.start();
        testscreen *test = openOn(w.get(), questions);
        QVERIFY(test);
        QTRY_VERIFY(test->wb1->title().startsWith(QLatin1String("Question 1 ")));
        if (killed) {
            QVERIFY(killPage(test->wb1));
            QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Page closed"), 20000);
        }
        // The user moves on once, and the page takes keys (Shift, which
        // does nothing, reaches it).
        w->m_next_Click();
        QTRY_VERIFY(test->wb1->title().startsWith(QLatin1String("Question 2 ")));
        bool heard = false;
        const QMetaObject::Connection shift = connect(test->wb1, &wb::KeyDown, test, [&heard](qint32 code, const PageElement &) {
            heard = heard || code == 16;
        });
        QWidget *keys = test->wb1->browser()->focusProxy();
        QVERIFY(keys);
        for (int attempt = 0; attempt < 20 && !heard; ++attempt) {
            QTest::keyClick(keys, Qt::Key_Shift);
            heard = QTest::qWaitFor([&heard] { return heard; }, 500);
        }
        QVERIFY(heard);
        disconnect(shift);
        settle(300);

        const qint32 from = gclsSession().absolutePosition;
        const quint64 page = test->wb1->documentIdentity();
        bool second = false;
        QObject watching;
        // Inside the first's wait, as input comes there; or the moment the
        // wait for the next question's page is over (it has loaded, perhaps
        // not yet drawn itself or got its listeners).
        wbqueue::watchWaits(&watching, [&] {
            if (second)
                return;
            if (duringTheWait ? !wbqueue::isBusy()
                              : (!asItComesUp || wbqueue::isBusy() || test->wb1->documentIdentity() == page))
                return;
            second = true;
            QTimer::singleShot(0, keys, [keys] { QTest::keyClick(keys, Qt::Key_N); });
        });
        // At the first input after the next question's page is up.
        QTimer after;
        after.setInterval(1);
        connect(&after, &QTimer::timeout, test, [&] {
            if (second || duringTheWait || asItComesUp || wbqueue::isBusy() || test->wb1->documentIdentity() == page
                || test->wb1->shownIdentity() != test->wb1->documentIdentity())
                return;
            second = true;
            QTest::keyClick(keys, Qt::Key_N);
        });
        after.start();
        QTest::keyClick(keys, Qt::Key_N);
        QTRY_VERIFY(second);
        QTRY_COMPARE_WITH_TIMEOUT(gclsSession().absolutePosition, from + 2, 20000);
        QTRY_VERIFY(test->wb1->title().startsWith(QStringLiteral("Question %1 ").arg(from + 3)));
        settle(1500);
        QCOMPARE(gclsSession().absolutePosition, from + 2);
    }

    // Several windows' pages may share a process, and a fresh process may
    // make pages without the listeners of a control. The processes of the
    // test window's and the result window's pages die together, again and
    // again; each time the user goes back to the questions, and the page
    // buttons of every page that follows work: the question's bookmark box,
    // its Show result, a question of the result.
    void pageButtonsAfterTwoPageProcessesDied()
    {
        const QList<qint32> questions{kPlain, kOther, 1003};
        auto w = world.start();
        result *page = finishedTestResult(w.get(), questions);
        QVERIFY(page);
        testscreen *test = testWindow(w.get());
        QVERIFY(test);
        QTRY_COMPARE(page->wb1->title(), QStringLiteral("Test result"));
        // A click on the bookmark box of the question shown is stored.
        auto bookmarkClicked = [&] {
            const QString id = QString::number(gclsSession().qid);
            const bool before = gclsVoting().getBookmark(id, QStringLiteral("qus")) != 0;
            if (!clickOn(test->wb1, QStringLiteral("#bookmark")))
                return false;
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 10000 && (gclsVoting().getBookmark(id, QStringLiteral("qus")) != 0) == before)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            return (gclsVoting().getBookmark(id, QStringLiteral("qus")) != 0) != before;
        };
        for (int round = 0; round < 4; ++round) {
            const qint64 processes[2] = {page->wb1->Document()->renderProcessPid(),
                                         test->wb1->Document()->renderProcessPid()};
            QVERIFY(processes[0] > 0 && processes[1] > 0);
            QVERIFY(::kill(pid_t(processes[0]), SIGKILL) == 0);
            if (processes[1] != processes[0])
                QVERIFY(::kill(pid_t(processes[1]), SIGKILL) == 0);
            QTRY_COMPARE_WITH_TIMEOUT(page->wb1->title(), QStringLiteral("Page closed"), 20000);
            QTRY_COMPARE_WITH_TIMEOUT(test->wb1->title(), QStringLiteral("Page closed"), 20000);

            // The questions, then the result again, by the page's buttons.
            pressButton(w.get(), QStringLiteral("treview"));
            QTRY_VERIFY(test->isVisible() && test->wb1->title().startsWith(QLatin1String("Question ")));
            QVERIFY2(bookmarkClicked(), qPrintable(QStringLiteral("round %1, first question").arg(round)));
            QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
            QTRY_VERIFY2(
                page->isVisible() && !test->isVisible(),
                qPrintable(QStringLiteral("round %1: the test window shows %2").arg(round).arg(test->wb1->title())));
            QTRY_COMPARE_WITH_TIMEOUT(page->wb1->title(), QStringLiteral("Test result"), 20000);
            const qint32 qid = questions.at((round + 1) % questions.size());
            QVERIFY(clickOn(page->wb1, QStringLiteral("tbody [qid=\"%1\"]").arg(qid)));
            QTRY_VERIFY2(!resultWindow(w.get()) && test->isVisible() && gclsSession().qid == qid,
                         qPrintable(QStringLiteral("round %1, the result's question").arg(round)));
            QTRY_VERIFY(test->wb1->title().startsWith(QLatin1String("Question ")));
            QVERIFY2(bookmarkClicked(), qPrintable(QStringLiteral("round %1, question %2").arg(round).arg(qid)));
            pressButton(w.get(), QStringLiteral("result"));
            QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
            page = resultWindow(w.get());
            QTRY_COMPARE(page->wb1->title(), QStringLiteral("Test result"));
        }
    }
};

QM_TESTING_MAIN(tst_PageCrash)
#include "tst_pagecrash_gui.moc"
