// Steps run while a wait waits: in order, each from the event loop, one at
// a time; what the wait left no room for runs after it.

#include "shell/meanwhile.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace {

// A wait that lets the event loop run until `ticks` passes of it are done.
std::function<void()> waitFor(QStringList &log, int ticks)
{
    return [&log, ticks] {
        log << QStringLiteral("wait");
        for (int i = 0; i < ticks; ++i) {
            QEventLoop loop;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
            loop.exec();
        }
        log << QStringLiteral("waited");
    };
}

} // namespace

class TestMeanwhile : public QObject
{
    Q_OBJECT

private slots:
    void stepsRunInOrder_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("the wait leaves room for all") << 20 << QStringList{"wait", "1", "2", "3", "waited"};
        QTest::newRow("for none") << 0 << QStringList{"wait", "waited", "1", "2", "3"};
    }

    void stepsRunInOrder()
    {
        QFETCH(int, ticks);
        QFETCH(QStringList, log);
        QStringList got;
        runMeanwhile(waitFor(got, ticks), {[&] { got << "1"; }, [&] { got << "2"; }, [&] { got << "3"; }});
        QCOMPARE(got, log);
    }

    // A step that waits itself (a message box, a page read) is not entered by
    // the next one.
    void stepThatWaitsIsNotInterrupted()
    {
        QStringList got;
        runMeanwhile(waitFor(got, 20), {[&] {
                                            got << "1 begins";
                                            QEventLoop loop;
                                            QTimer::singleShot(5, &loop, &QEventLoop::quit);
                                            loop.exec();
                                            got << "1 ends";
                                        },
                                        [&] { got << "2"; }});
        QCOMPARE(got, (QStringList{"wait", "1 begins", "1 ends", "2", "waited"}));
    }

    void noSteps()
    {
        QStringList got;
        runMeanwhile(waitFor(got, 3), {});
        QCOMPARE(got, (QStringList{"wait", "waited"}));
    }
};

QTEST_GUILESS_MAIN(TestMeanwhile)
#include "tst_meanwhile.moc"
