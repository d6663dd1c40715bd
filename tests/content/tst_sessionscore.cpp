// The score of a session on the scale 0 to 1000.

#include "content/sessionscore.h"

#include <QtTest>

class TestSessionScore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The score is marks * 1000 / total, cut off and not rounded: 2 of 3 is 666.67 and gives 666.
    // A total of 0 gives 0 without dividing. Results off the scale are pulled to its ends, so 6 of
    // 5, which is 1200, gives 1000. 0.29 and 0.57 have no exact binary form, yet must not lose a
    // point.
    void marksObtaind_data()
    {
        QTest::addColumn<int>("marks");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("score");
        QTest::newRow("37 of 50") << 37 << 50 << 740;
        QTest::newRow("all") << 3 << 3 << 1000;
        QTest::newRow("one third truncated") << 1 << 3 << 333;
        QTest::newRow("two thirds truncated") << 2 << 3 << 666;
        QTest::newRow("29 of 100 read back from text") << 29 << 100 << 290;
        QTest::newRow("57 of 100 read back from text") << 57 << 100 << 570;
        QTest::newRow("no questions") << 5 << 0 << 0;
        QTest::newRow("nothing at all") << 0 << 0 << 0;
        QTest::newRow("negative gives 0") << -1 << 5 << 0;
        QTest::newRow("above the scale gives 1000") << 6 << 5 << 1000;
    }

    void marksObtaind()
    {
        QFETCH(int, marks);
        QFETCH(int, total);
        QTEST(computeMarksObtaind(marks, total), "score");
    }
};

QTEST_APPLESS_MAIN(TestSessionScore)
#include "tst_sessionscore.moc"
