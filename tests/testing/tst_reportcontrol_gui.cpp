// The result and report windows on the demo package share one browser
// control between openings: a window that closes leaves its control
// waiting, hidden, and the next of them takes it, its clicks and keys then
// reaching the new window; and each writes its page without a blank page
// first.

#include "tests/testing/testingworld.h"

#include "testing/performance.h"

#include <QWebEnginePage>

using namespace testing_world;

class tst_ReportControl : public QObject {
    Q_OBJECT

    World world;

    // The pages a control starts to load while act runs.
    static int loadsDuring(wb *control, const std::function<void()> &act)
    {
        int n = 0;
        const auto counted = QObject::connect(control->Document(), &QWebEnginePage::loadStarted, [&n] { ++n; });
        act();
        QObject::disconnect(counted);
        return n;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void oneControlForResultAndReports()
    {
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {1001, 1002, 1003});
        QVERIFY(page && page->wb1);
        QPointer<wb> control = page->wb1;
        const qint32 session = gclsSession().sessionId;

        // The report closes the result window and takes its control.
        QVERIFY(w->runMenuCommand(QStringLiteral("m_performance")));
        performance *report = reportWindow(w.get());
        QVERIFY(report);
        QTRY_VERIFY(!resultWindow(w.get()));
        QCOMPARE(report->wb1, control.data());
        QCOMPARE(control->parentWidget(), report);
        QVERIFY(control->isVisible());
        QCOMPARE(control->title(), QStringLiteral("Test history"));

        // A click in it is the report's: the session's result, in the same control again.
        QVERIFY(clickOn(control, QStringLiteral("button[func=result][testid=\"%1\"]").arg(session)));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QVERIFY(!reportWindow(w.get()));
        QCOMPARE(resultWindow(w.get())->wb1, control.data());
        QCOMPARE(control->title(), QStringLiteral("Test result"));
        QCOMPARE(currentScreen(), QStringLiteral("result"));

        // Esc in it closes the result window; the control waits, hidden, in the main window.
        QVERIFY(fixture::waitPainted(control));
        pressKey(control, Qt::Key_Escape);
        QTRY_VERIFY(!resultWindow(w.get()));
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), w.get());
        QVERIFY(control->isHidden());

        // The next report takes it, and shows its page in it.
        QVERIFY(w->runMenuCommand(QStringLiteral("m_objectivereadiness")));
        QVERIFY(reportWindow(w.get()));
        QCOMPARE(reportWindow(w.get())->wb1, control.data());
        QCOMPARE(control->title(), QStringLiteral("Objective readiness"));
        QVERIFY(control->isVisible());

        // A waiting control goes with its main window.
        reportWindow(w.get())->close();
        QVERIFY(control && control->isHidden());
        w.reset();
        QVERIFY(!control);
    }

    void pageWithoutBlankPageFirst_data()
    {
        QTest::addColumn<int>("report");
        QTest::newRow("test history") << 0;
        QTest::newRow("objective readiness") << 1;
        QTest::newRow("test readiness") << 2;
        QTest::newRow("result") << -1;
    }
    void pageWithoutBlankPageFirst()
    {
        QFETCH(int, report);
        auto w = world.start();
        result *page = finishedTestResult(w.get(), {1001, 1002});
        QVERIFY(page);
        if (report < 0) {
            // Rebuilt, as the notes review's back button and the Result command do.
            QCOMPARE(loadsDuring(page->wb1, [page] { page->loadpage(); }), 1);
            QVERIFY(page->wb1->exists(QStringLiteral("grade")));
            return;
        }
        openReportWindow(w.get(), qint16(report));
        performance *window = reportWindow(w.get());
        QVERIFY(window && window->wb1);
        // Built again (as after a deleted session), and switched to the next report.
        QCOMPARE(loadsDuring(window->wb1, [&] { window->loadpage(qint16(report)); }), 1);
        QCOMPARE(loadsDuring(window->wb1, [&] { window->loadpage(qint16((report + 1) % 3)); }), 1);
        QVERIFY(window->isVisible());
    }
};

QM_TESTING_MAIN(tst_ReportControl)
#include "tst_reportcontrol_gui.moc"
