// The package catalogue: records and categories from the what's-new data and
// the installed packages, installed marks by whole codes, the extra records
// of installed packages the catalogue does not know, and the search.

#include "catalog/clsdrillpackcatalog.h"
#include "core/clsxml.h"

#include <QSet>
#include <QTest>

namespace {

// Each entry stands for one case: AB1 is the tail of XAB1, XAB1 brings its own TestCode, DB2 has
// an empty certification list, and LOW9 spells its key attribute in lower case.
const char kCatalogue[] = R"(<?xml version="1.0"?>
<Information><Drillpacks>
  <Drillpack Code="AB1" Vendor="Interlink" FullName="Alpha Basics" ShortName="Alpha" ForCertification="Net Associate, Net Pro"/>
  <Drillpack Code="XAB1" Vendor="Interlink" FullName="Extra Alpha" ShortName="Extra" TestCode="X-1" ForCertification="Net Pro"/>
  <Drillpack Code="DB2" Vendor="Tabular" FullName="Database Two" ShortName="Data" ForCertification=""/>
  <Drillpack code="LOW9" Vendor="Tabular" ShortName="Lower-case key"/>
</Drillpacks></Information>)";

// Keeps the order and any repeats of the records, so comparing the result with a list of codes
// also checks sorting and double filing.
QStringList codes(const QList<clsDrillpackCatalog::Record> &records)
{
    QStringList list;
    for (const auto &r : records)
        list << r.value(QStringLiteral("DrillpackCode")).toString();
    return list;
}

// The catalogue as the entry-by-entry reads of the what's-new reader make it:
// the code by position, every other value by key. The catalogue's own build
// reads the document once and must come to the same records and categories.
clsDrillpackCatalog::Index byReads(clsXML &xml, const QList<QStringList> &installedList, const Table &folderList,
                                   QList<clsDrillpackCatalog::Record> &records)
{
    // Both sources are reduced to trimmed, lower-case codes: the first column of the settings rows
    // and the second column of the folder table. Installed marks are then whole-string lookups in
    // this set.
    QSet<QString> installed;
    for (const QStringList &row : installedList)
        installed.insert(row.value(0).trimmed().toLower());
    for (const QVariantList &row : folderList)
        installed.insert(row.value(1).toString().trimmed().toLower());
    // A row too short to hold a code yields an empty string through value(); it must not count as
    // an installed code.
    installed.remove(QString());
    clsDrillpackCatalog::Index index;
    QSet<QString> known;
    // With no name, no code and position -1 the reader's answer is taken as the number of entries,
    // which bounds the loop below.
    const int count = xml.getWhatsNewDrillpack(QString(), QString(), -1).toInt();
    for (int p = 0; p < count; ++p) {
        clsDrillpackCatalog::Record r;
        const QString code = xml.getWhatsNewDrillpack(QStringLiteral("Code"), QString(), p);
        // These reads look the entry up by its code, not by p, so an entry whose code cannot be
        // found by key still gets a record, but with empty values.
        auto read = [&](const char *name) { return xml.getWhatsNewDrillpack(QLatin1String(name), code); };
        const QString vendor = read("Vendor"), fullName = read("FullName"), shortName = read("ShortName");
        const QString certs = read("ForCertification");
        const QString testCode = read("TestCode");
        r.insert(QStringLiteral("DrillpackCode"), code);
        r.insert(QStringLiteral("vendor"), vendor);
        r.insert(QStringLiteral("FullName"), fullName);
        r.insert(QStringLiteral("ShortName"), shortName);
        // Without a test code the first letter of the code is dropped: AB1 gives B1, while XAB1
        // keeps its own X-1.
        r.insert(QStringLiteral("testCode"), testCode.isEmpty() ? code.mid(1) : testCode);
        r.insert(QStringLiteral("InCollection"), read("InCollection"));
        r.insert(QStringLiteral("ForCertification"), certs);
        // Whole codes are compared without regard to case, so an installed "ab1" marks AB1 but an
        // installed "AB" does not. An entry with no code is not marked.
        const bool isInstalled = !code.isEmpty() && installed.contains(code.toLower());
        r.insert(QStringLiteral("isInstalled"), isInstalled ? 1 : 0);
        // The search text begins with a bar because the first part is empty. AB1 becomes
        // "|ab1|interlink|alpha basics|alpha|net associate, net pro".
        r.insert(QStringLiteral("all"),
                 QStringList{QString(), code, vendor, fullName, shortName, certs}.join(u'|').toLower());
        records.append(r);
        // The order of these file() calls matters: the test compares the key lists as ordered
        // lists, and a key takes its place when it is first filed.
        index.file(QStringLiteral("0All"), r);
        if (isInstalled)
            index.file(QStringLiteral("0Installed"), r);
        index.file(u'1' + vendor, r);
        // Blank parts of the list make no category. For vendor Tabular, " , Data Pro," files the
        // record under "2Tabular|Data Pro" alone.
        for (const QString &cert : splitTrimmed(QStringLiteral(","), certs)) {
            if (!trimAll(cert).isEmpty())
                index.file(u'2' + vendor + u'|' + trimAll(cert), r);
        }
        index.file(u'3' + code, r);
        known.insert(code.toLower());
    }
    // Only the settings rows can add records for codes the catalogue lacks. A code found just in
    // the folder table sets installed marks but gets no record of its own.
    for (const QStringList &row : installedList) {
        const QString code = row.value(0).trimmed();
        if (code.isEmpty() || known.contains(code.toLower()))
            continue;
        clsDrillpackCatalog::Record r;
        r.insert(QStringLiteral("DrillpackCode"), code);
        // Here the test code is the whole code, unlike the catalogue entries above, which lose
        // their first letter. No vendor and no "all" text are set either.
        r.insert(QStringLiteral("testCode"), code);
        r.insert(QStringLiteral("FullName"), row.value(1));
        r.insert(QStringLiteral("ShortName"), row.value(1));
        r.insert(QStringLiteral("isInstalled"), 1);
        records.append(r);
        for (const QString &key : {QStringLiteral("0All"), QStringLiteral("0Installed"), u'3' + code})
            index.file(key, r);
        // Remembering the code keeps a second settings row with the same code, in whatever case,
        // from adding another record.
        known.insert(code.toLower());
    }
    return index;
}

} // namespace

// The tests on m_catalog depend on init() having refilled it from m_xml; the comparison with
// byReads() works on its own document and catalogue instead.
class tst_DrillpackCatalog : public QObject
{
    Q_OBJECT

    clsXML m_xml;
    clsDrillpackCatalog m_catalog;

private Q_SLOTS:
    // loadXML() reports trouble as text, so an empty result means the document was read. It is
    // loaded once, and init() builds from it each time.
    void initTestCase() { QVERIFY(m_xml.loadXML(QString::fromUtf8(kCatalogue), false).isEmpty()); }

    // Runs before every test function and every data row, so a test that rebuilds m_catalog leaves
    // nothing behind for the next.
    void init()
    {
        // XAB1 installed beside the program; ZZ9 only in the settings; "AB" is
        // part of other codes but no code of its own.
        m_catalog.addDataDrillpack({{"ZZ9", "Zulu exam"}, {"AB", "Part of a code"}}, Table{{"/p/XAB1/XAB1.ovp", "XAB1"}},
                                   m_xml);
    }

    void categories()
    {
        // Keys stand in the order of first use. AB1 brings the first five, XAB1 adds only
        // "0Installed" and "3XAB1", and LOW9, whose vendor reads as empty, brings the bare "1".
        QCOMPARE(m_catalog.CA.keys,
                 (QStringList{"0All", "1Interlink", "2Interlink|Net Associate", "2Interlink|Net Pro", "3AB1",
                              "0Installed", "3XAB1", "1Tabular", "3DB2", "1", "3LOW9", "3ZZ9", "3AB"}));
        // The entry whose key attribute is written "code" is read by position
        // only: its other values, read by key, are empty.
        QCOMPARE(codes(m_catalog.CA.value(QStringLiteral("0All"))),
                 (QStringList{"AB1", "XAB1", "DB2", "LOW9", "ZZ9", "AB"}));
        QCOMPARE(codes(m_catalog.CA.value(QStringLiteral("2Interlink|Net Pro"))), (QStringList{"AB1", "XAB1"}));
        // LOW9 also names Tabular in the document, but its vendor is not found by key, so DB2
        // stands here alone.
        QCOMPARE(codes(m_catalog.CA.value(QStringLiteral("1Tabular"))), (QStringList{"DB2"}));
        QCOMPARE(m_catalog.CA.value(QStringLiteral("3XAB1")).first().value(QStringLiteral("testCode")).toString(),
                 QStringLiteral("X-1"));
        // No test code: the code without its first letter.
        QCOMPARE(m_catalog.CA.value(QStringLiteral("3AB1")).first().value(QStringLiteral("testCode")).toString(),
                 QStringLiteral("B1"));
    }

    void installedByWholeCode()
    {
        // AB1 is the tail of XAB1 and holds AB: neither makes it installed.
        QCOMPARE(codes(m_catalog.CA.value(QStringLiteral("0Installed"))), (QStringList{"XAB1", "ZZ9", "AB"}));
        // ZZ9 is known from the settings only, so its name comes from the second column of the
        // settings row.
        const auto zz = m_catalog.CA.value(QStringLiteral("3ZZ9")).first();
        QCOMPARE(zz.value(QStringLiteral("ShortName")).toString(), QStringLiteral("Zulu exam"));
        QCOMPARE(zz.value(QStringLiteral("isInstalled")).toInt(), 1);
        // The missing "all" text is what keeps such a record out of the search; the "zulu" row
        // below relies on it.
        QVERIFY(!zz.contains(QStringLiteral("all")));
    }

    void search_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("capitals") << "ALPHA" << QStringList{"AB1", "XAB1"};
        // One matching word is enough: XAB1 has "alpha" but not "basics". AB1 has both and still
        // appears once.
        QTest::newRow("two words, one record once") << "alpha basics" << QStringList{"AB1", "XAB1"};
        QTest::newRow("second word only") << "nothing data" << QStringList{"DB2"};
        QTest::newRow("certification") << "associate" << QStringList{"AB1"};
        // An empty search gives the four catalogue entries and leaves out ZZ9 and AB, which have
        // no search text.
        QTest::newRow("empty: every catalogue record") << "" << QStringList{"AB1", "XAB1", "DB2", "LOW9"};
        QTest::newRow("blanks") << "   " << QStringList{"AB1", "XAB1", "DB2", "LOW9"};
        QTest::newRow("installed only is not searched") << "zulu" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, found);
        QCOMPARE(codes(m_catalog.search(words)), found);
    }

    void sameAsTheReadsByKey_data()
    {
        QTest::addColumn<QString>("drillpacks");
        // ZZ9 is both in this document and in the settings, so it must be marked as installed and
        // not added a second time.
        QTest::newRow("vendors, certifications, collections")
            << R"(<Drillpack Code="AB1" Vendor="Interlink" FullName="Alpha Basics" ShortName="Alpha" InCollection="C1,C2" ForCertification="Net Associate, Net Pro"/>
                  <Drillpack Code="DB2" Vendor="Tabular" FullName="Data" ShortName="Data" InCollection="C2" ForCertification=" , Data Pro,"/>
                  <Drillpack Code="XAB1" Vendor="Interlink" ShortName="Extra" TestCode="X-1" ForCertification="Net Pro"/>
                  <Drillpack Code="ZZ9" Vendor="Zed" ShortName="Installed one" Price="10" NetPrice="8" Discount="2" DiscountText="Sale" DiscountEndOn="2001-01-01"/>)";
        QTest::newRow("missing fields")
            << R"(<Drillpack Code="AB1"/><Drillpack Code="DB2" Vendor="" ShortName=""/><Drillpack Vendor="No code" ShortName="Nameless"/>)";
        // Both entries must stay as records of their own and share the key "3AB1".
        QTest::newRow("the same code twice")
            << R"(<Drillpack Code="AB1" Vendor="First" ShortName="One"/><Drillpack Code="AB1" Vendor="Second" ShortName="Two"/>)";
        // The first entry yields LOW9 by position, and the second carries that code under the
        // properly spelled key, so by-key reads for the first have another entry to land on.
        QTest::newRow("key attribute in lower case")
            << R"(<Drillpack code="LOW9" Vendor="Tabular" ShortName="Lower"/><Drillpack Code="LOW9" Vendor="Keyed" ShortName="Keyed"/>)";
        QTest::newRow("attribute names in any case, the later wins")
            << R"(<Drillpack Code="AB1" VENDOR="Upper" vendor="Lower" shortname="Short" SHORTNAME="Shorter" testcode="T1"/>)";
        // Once the XML is decoded, these attributes hold the CDATA marks and tags as plain text.
        QTest::newRow("CDATA and markup")
            << R"(<Drillpack Code="&lt;![CDATA[AB1]]&gt;" Vendor="V" ShortName="&lt;b&gt;Bold&lt;/b&gt; &lt;img src=x onerror=alert(1)&gt;"/>
                  <Drillpack Code="AB1" Vendor="&lt;![CDATA[Inter]]&gt;link" ShortName="&lt;![CDATA[&lt;i&gt;Alpha&lt;/i&gt;]]&gt;" FullName="A &amp; B &quot;q&quot;"/>)";
        QTest::newRow("codes with quotes and blanks")
            << R"(<Drillpack Code="A&quot;B" Vendor="Q" ShortName="Quote"/><Drillpack Code=" AB1 " Vendor="Blank" ShortName="Blank"/><Drillpack Code="" Vendor="E" ShortName="Empty code"/>)";
        // With no entries, the three settings rows become extra records; DB2, present only as a
        // folder, does not.
        QTest::newRow("no entries") << QString();
    }
    void sameAsTheReadsByKey()
    {
        QFETCH(QString, drillpacks);
        clsXML xml;
        QVERIFY(xml.loadXML(QStringLiteral("<Information><Collections><Collection Code=\"C1\" ShortName=\"Set\"/>"
                                           "</Collections><Drillpacks>")
                                + drillpacks + QStringLiteral("</Drillpacks></Information>"),
                            false)
                    .isEmpty());
        // "ab1" differs from the catalogue's AB1 in case only, and NEW1 appears in none of the
        // data rows, so each row ends with at least one extra record.
        const QList<QStringList> installedList{{"ZZ9", "Zulu"}, {"ab1", "Alpha, lower"}, {"NEW1", "New"}};
        const Table folders{{"/p/DB2/DB2.ovp", "DB2"}};
        clsDrillpackCatalog catalog;
        catalog.addDataDrillpack(installedList, folders, xml);
        QList<clsDrillpackCatalog::Record> records;
        const clsDrillpackCatalog::Index index = byReads(xml, installedList, folders, records);
        QCOMPARE(catalog.records(), records);
        QCOMPARE(catalog.CA.keys, index.keys);
        // The key lists are already known to be equal, so walking one of them covers the
        // categories of both.
        for (const QString &key : index.keys)
            QCOMPARE(catalog.CA.value(key), index.value(key));
    }

    void rebuildForgetsTheLastOne()
    {
        // Nothing is loaded into this document, so it offers no entries and what remains must come
        // from the settings row alone.
        clsXML empty;
        m_catalog.addDataDrillpack({{"ZZ9", "Zulu"}}, Table(), empty);
        QCOMPARE(m_catalog.CA.keys, (QStringList{"0All", "0Installed", "3ZZ9"}));
        QCOMPARE(m_catalog.records().size(), 1);
        // Each line gives a key and the number of records filed under it, ended by a carriage
        // return and line feed.
        QCOMPARE(m_catalog.getList(), (QStringList{"0All (1)\r\n", "0Installed (1)\r\n", "3ZZ9 (1)\r\n"}));
    }
};

// No application object is made: these tests call the catalogue directly and wait for no signals
// or events.
QTEST_APPLESS_MAIN(tst_DrillpackCatalog)
#include "tst_clsdrillpackcatalog.moc"
