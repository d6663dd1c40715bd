// Case studies: the case study of a question, its kind heading and its
// content prepared for display.

#include "content/clscasestudy.h"
#include "contentfixture.h"

#include <QtTest>

// Checks clsCaseStudy::getCSbyQID and the fields it fills, against one small package that
// initTestCase builds and opens. Each test makes its own clsCaseStudy and passes it a question id,
// which leads to a case study through caseid: questions 11 to 19 point at case studies 1 to 9,
// while 20 to 22 reach none. The open content database is the state the tests share, so the test
// that closes it has to open it again before it ends.
class TestClsCaseStudy : public QObject
{
    Q_OBJECT

private:
    ContentWorld world;

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        // Case studies 1 to 5 and 9 differ in their kind, 6 to 8 in their line breaks, where
        // char(13) and char(10) form a CR LF pair. Questions 20, 21 and 22 miss a case study in
        // three ways: caseid NULL, 0, and 77, which has no row.
        QVERIFY(world.openPackage({
            "INSERT INTO casestudy VALUES (1, 'Kind 0', 'text', 0, 'ann')",
            "INSERT INTO casestudy VALUES (2, 'Kind 84', 'text', 84, 'ann')",
            "INSERT INTO casestudy VALUES (3, 'Kind null', 'text', NULL, 'ann')",
            "INSERT INTO casestudy VALUES (4, 'Kind 85', 'text', 85, 'ann')",
            "INSERT INTO casestudy VALUES (5, 'Kind 1', 'text', 1, 'ann')",
            "INSERT INTO casestudy VALUES (6, 'Plain', 'line one' || char(13) || char(10) || 'line two', 0, '')",
            "INSERT INTO casestudy VALUES (7, 'Upper', 'one<BR>' || char(13) || char(10) || 'two', 0, '')",
            "INSERT INTO casestudy VALUES (8, 'Lower', 'one<br/>' || char(13) || char(10) || 'two', 0, '')",
            "INSERT INTO casestudy VALUES (9, 'Kind 95', 'text', 95, 'ann')",
            "INSERT INTO Question (Id, caseid) VALUES (11, 1)",
            "INSERT INTO Question (Id, caseid) VALUES (12, 2)",
            "INSERT INTO Question (Id, caseid) VALUES (13, 3)",
            "INSERT INTO Question (Id, caseid) VALUES (14, 4)",
            "INSERT INTO Question (Id, caseid) VALUES (15, 5)",
            "INSERT INTO Question (Id, caseid) VALUES (16, 6)",
            "INSERT INTO Question (Id, caseid) VALUES (17, 7)",
            "INSERT INTO Question (Id, caseid) VALUES (18, 8)",
            "INSERT INTO Question (Id, caseid) VALUES (19, 9)",
            "INSERT INTO Question (Id, caseid) VALUES (20, NULL)",
            "INSERT INTO Question (Id, caseid) VALUES (21, 0)",
            "INSERT INTO Question (Id, caseid) VALUES (22, 77)",
        }));
    }

    void cleanupTestCase() { world.tearDown(); }

    void kinds_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("heading");
        // Kinds 0 and 84 share the heading, and a NULL kind is read as 0 and so gets it too. Any
        // other kind here leaves the heading empty but still loads the title, owner and text.
        QTest::newRow("0") << 11 << "Kind 0" << 0 << "Case Study: ";
        QTest::newRow("84") << 12 << "Kind 84" << 84 << "Case Study: ";
        QTest::newRow("null") << 13 << "Kind null" << 0 << "Case Study: ";
        QTest::newRow("85") << 14 << "Kind 85" << 85 << "";
        QTest::newRow("1") << 15 << "Kind 1" << 1 << "";
        QTest::newRow("95 still shown") << 19 << "Kind 95" << 95 << "";
    }

    void kinds()
    {
        QFETCH(int, question);
        QFETCH(QString, title);
        QFETCH(int, type);
        QFETCH(QString, heading);
        clsCaseStudy cs;
        // The call returns the number of case studies found as a qint16, and totalCS holds the
        // same number as text. QCOMPARE wants both sides of one type, hence the casts.
        QCOMPARE(cs.getCSbyQID(question), qint16(1));
        QCOMPARE(cs.totalCS, QStringLiteral("1"));
        QCOMPARE(cs.csTitle, title);
        QCOMPARE(cs.csType, qint16(type));
        QCOMPARE(cs.csTypeDesc, heading);
        QCOMPARE(cs.csOwner, QStringLiteral("ann"));
        QCOMPARE(cs.csDetail, QStringLiteral("text"));
    }

    void noCaseStudy_data()
    {
        QTest::addColumn<int>("question");
        QTest::newRow("caseid null") << 20;
        QTest::newRow("caseid 0") << 21;
        QTest::newRow("no such case study") << 22;
        QTest::newRow("no such question") << 999;
    }

    void noCaseStudy()
    {
        QFETCH(int, question);
        clsCaseStudy cs;
        // Fills the fields from case study 1 first. On a fresh object they would be empty anyway,
        // and the checks below would not show that the second call clears them.
        cs.getCSbyQID(11);
        QCOMPARE(cs.getCSbyQID(question), qint16(0));
        QCOMPARE(cs.totalCS, QStringLiteral("0"));
        QVERIFY(cs.csTitle.isEmpty());
        QVERIFY(cs.csDetail.isEmpty());
        QVERIFY(cs.csID.isEmpty());
        QVERIFY(cs.csTypeDesc.isEmpty());
        QCOMPARE(cs.csType, qint16(0));
    }

    void lineBreaks_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("detail");
        // Each CR LF becomes a break tag followed by a lone LF. The next two rows already hold a
        // break tag, in either case, and must come back untouched, or their lines would be broken
        // twice.
        QTest::newRow("plain breaks become HTML") << 16 << "line one<BR>\nline two";
        QTest::newRow("break tag in capitals keeps its breaks") << 17 << "one<BR>\r\ntwo";
        QTest::newRow("break tag in lower case keeps its breaks") << 18 << "one<br/>\r\ntwo";
    }

    void lineBreaks()
    {
        QFETCH(int, question);
        QFETCH(QString, detail);
        clsCaseStudy cs;
        cs.getCSbyQID(question);
        QCOMPARE(cs.csDetail, detail);
    }

    void failedQueryLeavesFieldsCleared()
    {
        clsCaseStudy cs;
        cs.getCSbyQID(11);
        // With the database closed the query fails. The object still holds case study 1 from the
        // call before, so the empty title shows that fields are cleared even when nothing can be
        // read.
        gclsContentDB().CloseDatabase();
        QCOMPARE(cs.getCSbyQID(11), qint16(0));
        QCOMPARE(cs.totalCS, QStringLiteral("0"));
        QVERIFY(cs.csTitle.isEmpty());
        // initTestCase opens the package only once, so it is reopened here for whatever runs next.
        QVERIFY(gclsContentDB().connectdrillpack(false));
    }
};

// The tests run without an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_APPLESS_MAIN(TestClsCaseStudy)
#include "tst_clscasestudy.moc"
