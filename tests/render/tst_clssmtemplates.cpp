// The template store: lookups by name in any letter case, "-1" for what the
// store cannot give, the common module script, and where the file is taken from.

#include "render/clssmtemplates.h"

#include "core/clsdb.h"
#include "core/globals.h"
#include "platform/dao/builder.h"
#include "render/layerreset.h"
#include "tests/common/dbfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Read here as text for two uses: initTestCase() fails early if the schema cannot be read, and
// wrongKeyIsNoStore() builds its own file, because buildStore() takes no password.
QString shippedSchema() { return fixture::readSchema(QStringLiteral("templatestore.sql")); }

} // namespace

// Every test writes its quizmill.js before its first gclsSMtemplates() call, into folders that
// init() has just emptied. What a lookup finds therefore comes from that one test row.
class TestSMtemplates : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A store at file: the shipped schema (which holds an empty sm__commonJS),
    // then the given rows.
    bool buildStore(const QString &file, const QStringList &rows)
    {
        QString error;
        const bool ok = fixture::buildFromSchema(file, QStringLiteral("templatestore.sql"), rows, &error);
        // QVERIFY returns without a value, so it cannot stand in a function returning bool. The
        // reason is printed here and the caller's QVERIFY on the result stops the test.
        if (!ok)
            qWarning() << "store fixture:" << error;
        return ok;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(!shippedSchema().isEmpty());
        QVERIFY(fixture::useWorkgroup(path("drillpack.ovs")));
    }

    // Qt Test runs this before each data row, not just once per function, so a store built for one
    // row cannot answer the next.
    void init()
    {
        resetRenderLayer();
        QVERIFY(fixture::useWorkgroup(path("drillpack.ovs")));
        QDir(path("app")).removeRecursively();
        QDir(path("data")).removeRecursively();
        QVERIFY(QDir().mkpath(path("app")));
        QVERIFY(QDir().mkpath(path("data")));
        // Both calls return references, so these assignments change the global folders.
        // storeLocation() depends on them: the data folder is searched before the program folder.
        appPath() = path("app");
        dataFolder() = path("data");
    }

    void cleanup() { resetRenderLayer(); }

    void getTemplate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact name") << "about.html" << "<p>About</p>";
        QTest::newRow("other letter case") << "About.HTML" << "<p>About</p>";
        QTest::newRow("no such row") << "missing.html" << "-1";
        // An empty text and a Null differ: '' is returned as it is, while Null gives the same "-1"
        // as a missing row.
        QTest::newRow("empty text is a template") << "empty.html" << "";
        QTest::newRow("null text is no template") << "null.html" << "-1";
        // A caller cannot tell this stored text from a missing row, since both come back as "-1".
        QTest::newRow("text -1 looks missing") << "minus.html" << "-1";
        QTest::newRow("quote in the name") << "it's.html" << "quoted";
        // Pasted between quotes, this name would make the condition filename = 'x' OR '1'='1',
        // which is true for every row. "-1" shows that it was compared as a plain name.
        QTest::newRow("quote that would end a literal") << "x' OR '1'='1" << "-1";
        QTest::newRow("empty name") << "" << "-1";
    }

    void getTemplate()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QVERIFY(buildStore(path("data/quizmill.js"),
                           {"INSERT INTO templates VALUES ('about.html', '<p>About</p>')",
                            "INSERT INTO templates VALUES ('empty.html', '')",
                            "INSERT INTO templates VALUES ('null.html', NULL)",
                            "INSERT INTO templates VALUES ('minus.html', '-1')",
                            "INSERT INTO templates VALUES ('it''s.html', 'quoted')"}));
        // Without this check, the rows that expect "-1" would also pass on a store that had failed
        // to open.
        QVERIFY(gclsSMtemplates().isOpen());
        QCOMPARE(gclsSMtemplates().getTemplate(name), expected);
        // Lookups do not disturb one another.
        QCOMPARE(gclsSMtemplates().getTemplate(QStringLiteral("about.html")), QStringLiteral("<p>About</p>"));
    }

    void getJS_data()
    {
        QTest::addColumn<QString>("script");   // the row's text; "<none>" drops the row, "<null>" makes it Null
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        // The comparison is exact, so the capital S in the opening tag, the small one in the
        // closing tag and the final CR LF are all part of the result.
        QTest::newRow("script") << "var a = 1;" << "" << "<Script>var a = 1;</script>\r\n";
        QTest::newRow("argument ignored") << "var a = 1;" << "about.html" << "<Script>var a = 1;</script>\r\n";
        QTest::newRow("shipped empty row") << "" << "" << "<Script></script>\r\n";
        QTest::newRow("no row") << "<none>" << "" << "<Script></script>\r\n";
        // Unlike getTemplate(), a missing or Null row does not put "-1" on the page; the script
        // tags stay and hold nothing.
        QTest::newRow("null row") << "<null>" << "" << "<Script></script>\r\n";
    }

    void getJS()
    {
        QFETCH(QString, script);
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        // The schema already holds the sm__commonJS row, so the cases change or delete it instead
        // of inserting one. The script text goes into the statement as it stands and must not
        // contain a single quote.
        QStringList rows;
        if (script == QLatin1String("<none>"))
            rows << "DELETE FROM templates WHERE filename = 'sm__commonJS'";
        else if (script == QLatin1String("<null>"))
            rows << "UPDATE templates SET data = NULL WHERE filename = 'sm__commonJS'";
        else
            rows << QStringLiteral("UPDATE templates SET data = '%1' WHERE filename = 'sm__commonJS'").arg(script);
        QVERIFY(buildStore(path("data/quizmill.js"), rows));
        QCOMPARE(gclsSMtemplates().getJS(argument), expected);
    }

    void storeLocation_data()
    {
        QTest::addColumn<bool>("inData");
        QTest::addColumn<bool>("inProgram");
        QTest::addColumn<QString>("expected");
        QTest::newRow("data folder first") << true << true << "data";
        QTest::newRow("program folder when the data folder has none") << false << true << "program";
        QTest::newRow("neither") << false << false << "-1";
    }

    void storeLocation()
    {
        QFETCH(bool, inData);
        QFETCH(bool, inProgram);
        QFETCH(QString, expected);
        // The stored text names the folder it was written to, so the value returned shows which of
        // the two files was opened.
        if (inData)
            QVERIFY(buildStore(path("data/quizmill.js"), {"INSERT INTO templates VALUES ('where', 'data')"}));
        if (inProgram)
            QVERIFY(buildStore(path("app/quizmill.js"), {"INSERT INTO templates VALUES ('where', 'program')"}));
        QCOMPARE(gclsSMtemplates().getTemplate(QStringLiteral("where")), expected);
        if (!inData && !inProgram) {
            QVERIFY(!gclsSMtemplates().isOpen());
            // getJS() gives its empty script element even with no store open, so a page can
            // include the result without checking.
            QCOMPARE(gclsSMtemplates().getJS(), QStringLiteral("<Script></script>\r\n"));
        }
    }

    void wrongKeyIsNoStore()
    {
        QString error;
        // The file is in the first place searched and does hold row 'a'. Only the password
        // differs, so "-1" here means the store was not opened.
        QVERIFY(dao::buildDatabase(path("data/quizmill.js"), QStringLiteral("not the password"),
                                   {shippedSchema(), "INSERT INTO templates VALUES ('a', 'b')"}, &error));
        QCOMPARE(gclsSMtemplates().getTemplate(QStringLiteral("a")), QStringLiteral("-1"));
        QCOMPARE(gclsSMtemplates().getJS(), QStringLiteral("<Script></script>\r\n"));
    }

    void nameIsNeverSqlText()
    {
        QVERIFY(buildStore(path("data/quizmill.js"), {}));
        QVERIFY(gclsSMtemplates().isOpen());
        QCOMPARE(gclsSMtemplates().storePath(), path("data/quizmill.js"));
        // A template text that tries to write through a lookup changes nothing.
        QCOMPARE(gclsSMtemplates().getTemplate(QStringLiteral("a'); DELETE FROM templates; --")), QStringLiteral("-1"));
        QCOMPARE(gclsSMtemplates().getJS(), QStringLiteral("<Script></script>\r\n"));
        // The line above would pass even if the row had been deleted, since getJS() gives the same
        // text for a missing row. This one tells them apart: a deleted row would give "-1" instead
        // of an empty text.
        QVERIFY(gclsSMtemplates().getTemplate(QStringLiteral("sm__commonJS")) == QString());
    }
};

QTEST_APPLESS_MAIN(TestSMtemplates)
#include "tst_clssmtemplates.moc"
