// The interactive questions of the demo package: every one reads, renders in
// both forms and gives the raw total its kind and form call for.

#include "core/clsdb.h"
#include "core/utility.h"
#include "modules/clssminterface.h"
#include "modulefixture.h"

#include <QtTest>

// Reads the module questions of the demo package from a content database and runs them through
// clsSMInterface without a browser. initTestCase builds that database once from package.sql and
// the demo rows, and the later tests only select from it. One test takes a question's dragndrop
// text through type detection, parsing, total and HTML; the other collects the picture names and
// looks for the files on disk. In both, parseModuleType runs before parseXML on the same object.
class TestDemoModules : public QObject
{
    Q_OBJECT

    ModuleWorld world;

private slots:
    void initTestCase()
    {
        // The world comes first because the database file is created under its path.
        QVERIFY(world.setUp());
        QStringList rows = fixture::readDemoRows();
        QVERIFY(fixture::openFromSchema(gclsContentDB(), world.path(QStringLiteral("NF110.ovp")),
                                        QStringLiteral("package.sql"), rows));
    }
    void cleanupTestCase()
    {
        // The database file lies under the world's path, so the connections are closed before the
        // world is torn down.
        fixture::closeDatabases();
        world.tearDown();
    }

    void everyModuleQuestion_data()
    {
        // The column old says which of the two XML forms parseModuleType must recognise. The total
        // depends on the question's content as well as its kind: the two tree views, both type 7,
        // give 18 and 10.
        QTest::addColumn<qint32>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("old");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("marker"); // in the test form
        QTest::newRow("fill in the blank") << 1101 << 9 << false << 1 << "id=\"blankbox2\"";
        QTest::newRow("fill in the blank, question tag") << 1102 << 9 << true << 1 << "id=\"blankbox1\"";
        QTest::newRow("drag and drop") << 1103 << 1 << false << 1 << "id=\"user-content-D4\"";
        QTest::newRow("drag and drop, tag list") << 1104 << 1 << true << 1 << "id=\"user-content-ID6\"";
        QTest::newRow("choose, order counts") << 1105 << 6 << false << 21 << "data-check-seq=\"1\"";
        QTest::newRow("choose, order free") << 1106 << 6 << false << 6 << "data-check-seq=\"0\"";
        QTest::newRow("choose, tag list") << 1107 << 6 << true << 6 << "data-check-seq=\"0\"";
        QTest::newRow("choose, type 5") << 1108 << 6 << true << 12 << "data-check-seq=\"1\"";
        QTest::newRow("hot spot") << 1109 << 4 << false << 1 << "id=\"target0\"";
        QTest::newRow("hot spot, tag form") << 1110 << 4 << true << 1 << "id=\"hotArea0\"";
        QTest::newRow("simulation") << 1111 << 3 << false << 1 << "id=\"user-content-ipv4\"";
        QTest::newRow("simulation, Question element") << 1112 << 3 << true << 1 << "data-node=\"area\"";
        QTest::newRow("tree view") << 1113 << 7 << false << 18 << "id=\"user-content-NodeID3\"";
        QTest::newRow("tree view, tag form") << 1114 << 7 << true << 10 << "id=\"user-content-NodeID6\"";
    }
    void everyModuleQuestion()
    {
        QFETCH(qint32, id);
        QFETCH(int, type);
        QFETCH(bool, old);
        QFETCH(int, total);
        QFETCH(QString, marker);
        dao::RecordsetPtr rst;
        // getData returns the number of rows, so comparing with 1 also catches an id that is
        // absent from the demo rows, before the recordset is read.
        QCOMPARE(gclsContentDB().getData(QStringLiteral("SELECT dragndrop FROM Question WHERE Id = ?"), rst, {id}), 1);
        const QString xml = valueText(rst->Fields(QStringLiteral("dragndrop")));
        clsSMInterface sm;
        // The type and oldXML are compared straight after detection, so a wrong guess about the
        // form shows here and not as a puzzling total further down.
        QCOMPARE(sm.parseModuleType(xml), type);
        QCOMPARE(sm.oldXML, old);
        QVERIFY(sm.parseXML(xml, QString()));
        QCOMPARE(sm.getTotalMarks(), total);
        const QString test = sm.createHTML(false);
        QVERIFY2(test.contains(marker), qPrintable(test));
        // The same parsed object renders both forms: false gave the test page above, true gives
        // the review page, known by its sm-review text.
        QVERIFY(sm.createHTML(true).contains(QStringLiteral("sm-review")));
    }

    // The pictures the questions show are in the package's folder, those of
    // the steps of a simulation too.
    void picturesShipWithThePackage_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("pictures");
        // The last two numbers are questions and pictures. They can differ: the four hot-spot and
        // simulation questions name five pictures between them.
        QTest::newRow("drag and drop") << "1103, 1104" << 2 << 2;
        QTest::newRow("hot spot and simulation") << "1109, 1110, 1111, 1112" << 4 << 5;
    }
    void picturesShipWithThePackage()
    {
        QFETCH(QString, ids);
        QFETCH(int, questions);
        QFETCH(int, pictures);
        dao::RecordsetPtr rst;
        // The ids are put into the statement as text because a single bound parameter can't stand
        // for a list. The row count shows that all the listed questions were found.
        QCOMPARE(gclsContentDB().getData(QStringLiteral("SELECT dragndrop FROM Question WHERE Id IN (%1)").arg(ids), rst),
                 questions);
        QStringList files;
        for (; !rst->EOF(); rst->MoveNext()) {
            clsSMInterface sm;
            const QString xml = valueText(rst->Fields(QStringLiteral("dragndrop")));
            sm.parseModuleType(xml);
            QVERIFY(sm.parseXML(xml));
            QVERIFY(!sm.isBgImageRequired());
            // Just the part after the last slash is kept, since the files are looked up in the
            // demo folder and not at the path the question gives.
            for (const QString &picture : sm.getImgList())
                files << picture.section(QLatin1Char('/'), -1);
        }
        // The count is checked before the files: with an empty list the loop below would pass
        // without having looked at anything.
        QCOMPARE(files.size(), pictures);
        for (const QString &file : files)
            QVERIFY2(QFile::exists(QStringLiteral(QM_TEST_DATA_DIR "/demo/files/") + file), qPrintable(file));
    }
};

QTEST_APPLESS_MAIN(TestDemoModules)
#include "tst_demomodules.moc"
