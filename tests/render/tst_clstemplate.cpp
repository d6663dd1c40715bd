// The page template wrapper: where a page template is found, the standard
// page variables, AddBlock setting them again, and a broken template giving
// an empty page.

#include "render/clstemplate.h"

#include "content/clspaper.h"
#include "content/contentwiring.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "render/clssmtemplates.h"
#include "render/layerreset.h"
#include "tests/common/dbfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A package with a value in every field the standard variables read.
void fillPaper()
{
    // A reference to the shared package, so the values set here are what a template read
    // afterwards puts into its standard variables.
    clsPaper &p = gclsPaper();
    p.Drillpack_Code = QStringLiteral("NF110");
    p.Drillpack_Path = QStringLiteral("/packs/NF110/");
    // (R) and (TM) are there for the drillPackName case, which expects them on the page as &#174;
    // and &#8482;.
    p.PaperName = QStringLiteral("Networking(R) Fundamentals(TM)");
    p.vendor = QStringLiteral("Netvendor");
    p.testCode = QStringLiteral("NF-110");
    p.totalQuestion = 250;
    p.haveGuarantee = true;
    p.brand = QStringLiteral("Orvanta");
    p.brand_url = QStringLiteral("https://example.org/");
    p.brand_title = QStringLiteral("Orvanta Learning");
    p.haveStudynote = true;
    p.totalStudyNotes = 42;
    p.TotalQuiz = 30;
    // The final test is counted on top of this number: 5 with haveFinalTest gives
    // drillPackTotalTests 6, and without it 5.
    p.totalTest = 5;
    p.haveFinalTest = true;
}

// Changes of the package for one table row: field name -> value.
void patchPaper(const QVariantMap &patch)
{
    clsPaper &p = gclsPaper();
    for (auto it = patch.cbegin(); it != patch.cend(); ++it) {
        const QString &k = it.key();
        const QVariant &v = it.value();
        // A field missing from this chain ends in QFAIL, which marks the test as failed but
        // returns from this helper only; the calling test runs on. A new field in a patch needs
        // its own branch here.
        if (k == u"Drillpack_Code") p.Drillpack_Code = v.toString();
        else if (k == u"Drillpack_Path") p.Drillpack_Path = v.toString();
        else if (k == u"PaperName") p.PaperName = v.toString();
        else if (k == u"haveGuarantee") p.haveGuarantee = v.toBool();
        else if (k == u"haveStudynote") p.haveStudynote = v.toBool();
        else if (k == u"haveFinalTest") p.haveFinalTest = v.toBool();
        else if (k == u"totalTest") p.totalTest = qint16(v.toInt());
        else QFAIL(qPrintable(QStringLiteral("unknown field ") + k));
    }
}

} // namespace

// Most tests write a template file or store row, read it through a clsTemplate and compare the
// whole generated page. Package, options and folders are globals, so they have to be set before
// the read that copies them into the page variables.
class TestClsTemplate : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QString &text) { fixture::writeText(path(name), text); }

    void buildStore(const QStringList &rows)
    {
        // init() has already built a store at this same path, and a test may build another over
        // it. The shared store object is reset first so that the next lookup works on the new
        // file.
        resetGclsSMtemplates();
        QString error;
        QVERIFY2(fixture::buildFromSchema(path("data/quizmill.js"), QStringLiteral("templatestore.sql"), rows, &error),
                 qPrintable(error));
    }

    // One template read through a fresh wrapper, generated at once.
    QString render(const QString &name)
    {
        // A new wrapper for each call, so no variable or block from an earlier page can show up in
        // this one.
        clsTemplate t;
        t.ReadTemplateFromFile(name);
        return t.GenerateOutputToString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(fixture::useWorkgroup(path("drillpack.ovs")));
    }

    void init()
    {
        resetRenderLayer();
        // Repeated for every row, after the reset and before any template is read.
        wireContentSeams();
        QVERIFY(fixture::useWorkgroup(path("drillpack.ovs")));
        QDir(path("app")).removeRecursively();
        QDir(path("data")).removeRecursively();
        QVERIFY(QDir().mkpath(path("app/themes/Default")));
        QVERIFY(QDir().mkpath(path("app/themes/Blue")));
        QVERIFY(QDir().mkpath(path("data")));
        appPath() = path("app");
        dataFolder() = path("data");
        siteURL() = QStringLiteral("https://quizmill.example/");
        // The theme is Blue, not Default, so that a file from the theme and one from the fallback
        // folder can be told apart.
        gclsOptions().Theme_path = path("app/themes/Blue/");
        // Just the rows of the schema, so a page name is not found here and the search goes on to
        // the theme folders. Tests that need a store row build the store again.
        buildStore({});
    }

    void cleanup() { resetRenderLayer(); }

    // ---- where a template comes from ----

    void lookupOrder_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("store");   // row name in the store, or empty
        QTest::addColumn<QString>("theme");   // file name in the theme folder, or empty
        QTest::addColumn<QString>("fallback"); // file name in themes/Default, or empty
        QTest::addColumn<QString>("expected");
        // Later rows take away one source at a time, from the store down to none, so each shows
        // which source comes next.
        QTest::newRow("store before theme") << "page.html" << "page.html" << "page.html" << "page.html" << "store";
        QTest::newRow("theme before Default") << "page.html" << "" << "page.html" << "page.html" << "theme";
        QTest::newRow("Default when the theme lacks it") << "page.html" << "" << "" << "page.html" << "default";
        QTest::newRow("nowhere: empty page") << "page.html" << "" << "" << "" << "";
        QTest::newRow("store in any case") << "Page.HTML" << "page.html" << "" << "" << "store";
        QTest::newRow("theme file in any case") << "page.html" << "" << "Page.Html" << "" << "theme";
        QTest::newRow("Default file in any case") << "PAGE.html" << "" << "" << "page.HTML" << "default";
        // From the Blue folder this path would lead to a file that does exist in Default. The
        // empty page shows that a name with ".." is not followed, not even through the fallback.
        QTest::newRow("no climbing out of the theme") << "../Default/page.html" << "" << "" << "page.html" << "";
    }

    void lookupOrder()
    {
        QFETCH(QString, asked);
        QFETCH(QString, store);
        QFETCH(QString, theme);
        QFETCH(QString, fallback);
        QFETCH(QString, expected);
        // Each source holds its own name as the template text, so the page itself tells where it
        // was read from. With an empty store column, the store built by init() stays in place.
        if (!store.isEmpty())
            buildStore({QStringLiteral("INSERT INTO templates VALUES ('%1', 'store')").arg(store)});
        if (!theme.isEmpty())
            writeFile("app/themes/Blue/" + theme, "theme");
        if (!fallback.isEmpty())
            writeFile("app/themes/Default/" + fallback, "default");
        QCOMPARE(render(asked), expected);
    }

    void themeFolderInAnyCase()
    {
        // The preferences name the theme "default"; the folder is "Default".
        gclsOptions().Theme_path = path("app/themes/default/");
        writeFile("app/themes/Default/page.html", "[${themePath}]");
        // The expected path keeps the small "d" of the preferences: themePath is given to the page
        // as it was set, not corrected to the folder's name on disk.
        QCOMPARE(render("page.html"), "[" + path("app/themes/default/") + "]");
    }

    void emptyStoreRowIsAnEmptyTemplate()
    {
        buildStore({"INSERT INTO templates VALUES ('page.html', '')"});
        writeFile("app/themes/Blue/page.html", "theme");
        // A row with empty text counts as found, because the store gives "" for it and not "-1".
        // The theme's file is therefore not used, although it exists.
        QCOMPARE(render("page.html"), QString());
    }

    void includesFollowTheSameOrder_data()
    {
        QTest::addColumn<bool>("inStore");
        QTest::addColumn<bool>("inTheme");
        QTest::addColumn<bool>("inDefault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("store") << true << true << true << "<s:NF110>";
        QTest::newRow("theme") << false << true << true << "<t:NF110>";
        QTest::newRow("Default") << false << false << true << "<d:NF110>";
        // An include found nowhere leaves a gap and the rest of the page stands, unlike a page
        // template found nowhere, which empties the whole page.
        QTest::newRow("nowhere") << false << false << false << "<>";
    }

    void includesFollowTheSameOrder()
    {
        QFETCH(bool, inStore);
        QFETCH(bool, inTheme);
        QFETCH(bool, inDefault);
        QFETCH(QString, expected);
        // The included texts use ${drillPackCode}, so the package must be filled first. NF110 in
        // the result shows that variables inside an include are replaced as well.
        fillPaper();
        if (inStore)
            buildStore({"INSERT INTO templates VALUES ('part.inc', 's:${drillPackCode}')"});
        if (inTheme)
            writeFile("app/themes/Blue/Part.inc", "t:${drillPackCode}");
        if (inDefault)
            writeFile("app/themes/Default/part.INC", "d:${drillPackCode}");
        // The outer < and > are plain text around the include command. With the store's part the
        // page becomes "<", "s:NF110", ">".
        writeFile("app/themes/Blue/page.html", "<<!-- $Include part.inc -->>");
        QCOMPARE(render("page.html"), expected);
    }

    void pathArgumentKeepsCallersThemePath()
    {
        // A decoy: if the path set by the caller were ignored, the fallback folder would supply
        // this text instead.
        writeFile("app/themes/Default/page.html", "default");
        writeFile("elsewhere/page.html", "[${themePath}]");
        clsTemplate t;
        // Has to be set before the read. The second argument in the next call is what keeps it;
        // reads without that argument take the theme folder from the preferences.
        t.themePath = QStringLiteral("%1\\elsewhere\\").arg(m_dir.path());
        t.ReadTemplateFromFile(QStringLiteral("page.html"), QStringLiteral("x"));
        // Backslashes reach the page as "/".
        QCOMPARE(t.GenerateOutputToString(), "[" + path("elsewhere/") + "]");
        QCOMPARE(t.SubtemplateBasePath(), path("elsewhere/"));
    }

    // ---- the standard variables ----

    void standardVariables_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QVariantMap>("patch");
        QTest::addColumn<QString>("expected");
        const QVariantMap none;
        // <app> stands for the program folder inside the temporary directory; standardVariables()
        // replaces it before comparing.
        QTest::newRow("themePath") << "themePath" << none << "<app>/themes/Blue/";
        QTest::newRow("quizmillPath") << "quizmillPath" << none << "<app>";
        QTest::newRow("drillPackPath") << "drillPackPath" << none << "/packs/NF110/";
        QTest::newRow("drillPackPath backslashes")
            << "drillPackPath" << QVariantMap{{"Drillpack_Path", "C:\\packs\\NF110\\"}} << "C:/packs/NF110/";
        QTest::newRow("serverPath") << "serverPath" << none << "https://quizmill.example/";
        QTest::newRow("drillPackCode") << "drillPackCode" << none << "NF110";
        QTest::newRow("drillPackName with entities") << "drillPackName" << none << "Networking&#174; Fundamentals&#8482;";
        QTest::newRow("vendor") << "vendor" << none << "Netvendor";
        QTest::newRow("TestCode") << "TestCode" << none << "NF-110";
        QTest::newRow("drillPackTotalQuestions") << "drillPackTotalQuestions" << none << "250";
        QTest::newRow("guarantee True") << "guarantee" << none << "True";
        QTest::newRow("guarantee False") << "guarantee" << QVariantMap{{"haveGuarantee", false}} << "False";
        QTest::newRow("brand") << "brand" << none << "Orvanta";
        QTest::newRow("brand_url") << "brand_url" << none << "https://example.org/";
        QTest::newRow("brand_title") << "brand_title" << none << "Orvanta Learning";
        QTest::newRow("nonotes with notes") << "nonotes" << none << "";
        // The variable works as a flag for templates: "1" when the package has no study notes,
        // empty when it has them.
        QTest::newRow("nonotes without notes") << "nonotes" << QVariantMap{{"haveStudynote", false}} << "1";
        QTest::newRow("drillPackTotalNotes") << "drillPackTotalNotes" << none << "42";
        QTest::newRow("drillPackTotalQuiz") << "drillPackTotalQuiz" << none << "30";
        // 5 tests plus the final test.
        QTest::newRow("tests with final test") << "drillPackTotalTests" << none << "6";
        QTest::newRow("tests without final test") << "drillPackTotalTests" << QVariantMap{{"haveFinalTest", false}} << "5";
        QTest::newRow("totalStudyNotes") << "totalStudyNotes" << none << "42";
        // This row and the next mark the limit: a code of 12 characters gets no style, one of 13
        // gets the smaller font.
        QTest::newRow("pcodestyle 12 characters")
            << "pcodestyle" << QVariantMap{{"Drillpack_Code", "ABCDEFGHIJKL"}} << "";
        QTest::newRow("pcodestyle 13 characters")
            << "pcodestyle" << QVariantMap{{"Drillpack_Code", "ABCDEFGHIJKLM"}} << "font:14px 'Sans-Serif';";
        QTest::newRow("no package") << "drillPackCode" << QVariantMap{{"Drillpack_Code", ""}} << "";
    }

    void standardVariables()
    {
        QFETCH(QString, variable);
        QFETCH(QVariantMap, patch);
        QFETCH(QString, expected);
        // The order matters: the full package first, then the row's changes over it, then the
        // read, which takes the values.
        fillPaper();
        patchPaper(patch);
        // The brackets tell an empty variable from an empty page: a variable without a value gives
        // "[]", while a template that was not found or is broken gives nothing at all.
        writeFile("app/themes/Blue/page.html", "[${" + variable + "}]");
        QString want = expected;
        want.replace(QLatin1String("<app>"), path("app"));
        QCOMPARE(render("page.html"), "[" + want + "]");
    }

    void addBlockSetsStandardVariablesAgain()
    {
        fillPaper();
        writeFile("app/themes/Blue/page.html",
                  "${brand}|${drillPackTotalTests}|${pcodestyle}"
                  "<!-- $BeginBlock b -->[${brand}|${drillPackTotalTests}|${guarantee}]<!-- $EndBlock b -->");
        clsTemplate t;
        t.ReadTemplateFromFile(QStringLiteral("page.html"));
        // The read has set brand to Orvanta, drillPackTotalTests to 6 and guarantee to True. All
        // three are overwritten, so the page shows which of them AddBlock() puts back.
        t.SetVariable(QStringLiteral("brand"), QStringLiteral("mine"));
        t.SetVariable(QStringLiteral("drillPackTotalTests"), QStringLiteral("5"));
        t.SetVariable(QStringLiteral("guarantee"), QStringLiteral("maybe"));
        // The new code has 13 characters and would give a font style if pcodestyle were worked out
        // again. It stays empty, as it was for NF110 at the read.
        gclsPaper().Drillpack_Code = QStringLiteral("ABCDEFGHIJKLM"); // pcodestyle is not set again
        t.AddBlock(QStringLiteral("b"));
        // brand and guarantee are standard again, in the block and on the page;
        // the test count is not one of AddBlock's.
        QCOMPARE(t.GenerateOutputToString(), QStringLiteral("Orvanta|5|[Orvanta|5|True]"));
    }

    void missingBlockSetsNothing()
    {
        fillPaper();
        writeFile("app/themes/Blue/page.html", "${brand}");
        clsTemplate t;
        t.ReadTemplateFromFile(QStringLiteral("page.html"));
        t.SetVariable(QStringLiteral("brand"), QStringLiteral("mine"));
        // The name is not in the template, so AddBlock() leaves the variables alone too, and the
        // caller's "mine" survives. With an existing block, brand would be Orvanta again.
        t.AddBlock(QStringLiteral("nosuchblock"));
        QCOMPARE(t.GenerateOutputToString(), QStringLiteral("mine"));
    }

    void missingVariableChangesNothing()
    {
        writeFile("app/themes/Blue/page.html", "[${a}]");
        // The outcome is the same whether the variable is marked optional or not: the unknown name
        // is passed over, and the wrapper still accepts the next variable and generates the page.
        for (bool optional : {false, true}) {
            clsTemplate t;
            t.ReadTemplateFromFile(QStringLiteral("page.html"));
            t.doNotRaiseError = false;
            t.SetVariable(QStringLiteral("nosuch"), QStringLiteral("x"), optional);
            t.SetVariable(QStringLiteral("a"), QStringLiteral("y"), optional);
            QCOMPARE(t.GenerateOutputToString(), QStringLiteral("[y]"));
        }
    }

    void brokenTemplateGivesEmptyPage_data()
    {
        QTest::addColumn<QString>("text");
        // Three different syntax errors: a command that does not exist, a block without its end,
        // and a variable without its closing brace.
        QTest::newRow("unknown command") << "a <!-- $Foo --> b";
        QTest::newRow("block not ended") << "<!-- $BeginBlock x --> b";
        QTest::newRow("open variable") << "${never closed";
    }

    void brokenTemplateGivesEmptyPage()
    {
        QFETCH(QString, text);
        fillPaper();
        writeFile("app/themes/Blue/page.html", text);
        clsTemplate t;
        t.ReadTemplateFromFile(QStringLiteral("page.html"));
        // After a failed read, callers still go through their usual steps. These calls must do no
        // harm and must not bring part of the page back.
        t.SetVariable(QStringLiteral("x"), QStringLiteral("1"));
        t.AddBlock(QStringLiteral("x"));
        t.setFont();
        // The second row's text does begin a block x, and x was set as a variable above, yet
        // neither exists: nothing is kept from a template that could not be parsed.
        QVERIFY(!t.BlockExists(QStringLiteral("x")));
        QVERIFY(!t.VariableExists(QStringLiteral("x")));
        QCOMPARE(t.GenerateOutputToString(), QString());
    }

    void setFont_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("expected");
        // The size on the page is 8 plus 3 times the option: 0 gives 8, 1 gives 11, 2 gives 14 and
        // 4 gives 20. The zoom is passed on unchanged.
        QTest::newRow("0") << 0 << 100 << "8/100";
        QTest::newRow("1") << 1 << 90 << "11/90";
        QTest::newRow("2") << 2 << 115 << "14/115";
        QTest::newRow("4") << 4 << 130 << "20/130";
        // 20000 itself fits in 16 bits, but 3 * 20000 + 8 = 60008 is above 32767. fontsize is then
        // left empty, while zoom is still set.
        QTest::newRow("16-bit overflow leaves fontsize") << 20000 << 100 << "/100";
    }

    void setFont()
    {
        QFETCH(int, fontSize);
        QFETCH(int, zoom);
        QFETCH(QString, expected);
        // The test columns are int and the options 16-bit, so the values in the table must stay
        // within that range; the overflow case is about the result, not the option.
        gclsOptions().FontSize = qint16(fontSize);
        gclsOptions().zoom = qint16(zoom);
        writeFile("app/themes/Blue/page.html", "${fontsize}/${zoom}");
        clsTemplate t;
        t.ReadTemplateFromFile(QStringLiteral("page.html"));
        // Called after the read, because the template has to be loaded before its variables can be
        // set.
        t.setFont();
        QCOMPARE(t.GenerateOutputToString(), expected);
    }

    void reusedWrapperStartsOver()
    {
        fillPaper();
        // Both templates use the same variable and block names, so anything left over from the
        // first would show in the second.
        writeFile("app/themes/Blue/one.html", "one:${x}<!-- $BeginBlock b -->[b]<!-- $EndBlock b -->");
        writeFile("app/themes/Blue/two.html", "two:${x}<!-- $BeginBlock b -->[b]<!-- $EndBlock b -->");
        clsTemplate t;
        t.ReadTemplateFromFile(QStringLiteral("one.html"));
        t.SetVariable(QStringLiteral("x"), QStringLiteral("1"));
        t.AddBlock(QStringLiteral("b"));
        QCOMPARE(t.GenerateOutputToString(), QStringLiteral("one:1[b]"));
        t.ReadTemplateFromFile(QStringLiteral("two.html"));
        // Neither x = 1 nor the added block b carries over; the second read starts with empty
        // variables and no blocks on the page.
        QCOMPARE(t.GenerateOutputToString(), QStringLiteral("two:"));
        // A template found nowhere empties the page.
        t.ReadTemplateFromFile(QStringLiteral("gone.html"));
        QCOMPARE(t.GenerateOutputToString(), QString());
    }

    void templateStringSetsNoStandardVariables()
    {
        fillPaper();
        clsTemplate t;
        // The package is filled, yet drillPackCode comes out empty: only reading a template by
        // name sets the standard variables. Values set by the caller work as usual, which gives
        // "[|1]".
        t.setTemplateString(QStringLiteral("[${drillPackCode}|${x}]"));
        t.SetVariable(QStringLiteral("x"), QStringLiteral("1"));
        QCOMPARE(t.GenerateOutputToString(), QStringLiteral("[|1]"));
    }

    void escapedValues()
    {
        writeFile("app/themes/Blue/page.html", "${x}");
        clsTemplate t;
        t.ReadTemplateFromFile(QStringLiteral("page.html"));
        // All five special characters in one value. The quotes become numeric entities, &#34; and
        // &#39;, and the "&" of an entity just written is not escaped a second time.
        t.SetVariableEsc(QStringLiteral("x"), QStringLiteral("<&\"'>"));
        QCOMPARE(t.GenerateOutputToString(), QStringLiteral("&lt;&amp;&#34;&#39;&gt;"));
    }

    void newWrapperWithoutTemplate()
    {
        // No template is read at all, so setting a variable and adding a block must be harmless
        // and the page stays empty. The last two checks fix the starting values of the public
        // fields.
        clsTemplate t;
        t.SetVariable(QStringLiteral("x"), QStringLiteral("1"));
        t.AddBlock(QStringLiteral("b"));
        QCOMPARE(t.GenerateOutputToString(), QString());
        QVERIFY(t.themePath.isEmpty());
        QVERIFY(!t.doNotRaiseError);
    }
};

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestClsTemplate)
#include "tst_clstemplate.moc"
