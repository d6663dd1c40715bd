// The package catalogue: records and categories from the what's-new data and
// the installed packages, installed marks by whole codes, the extra records
// of installed packages the catalogue does not know, and the search.

#include "catalog/clsdrillpackcatalog.h"
#include "core/clsxml.h"

#include <QTest>

namespace {

const char kCatalogue[] = R"(<?xml version="1.0"?>
<Information><Drillpacks>
  <Drillpack Code="AB1" Vendor="Interlink" FullName="Alpha Basics" ShortName="Alpha" ForCertification="Net Associate, Net Pro"/>
  <Drillpack Code="XAB1" Vendor="Interlink" FullName="Extra Alpha" ShortName="Extra" TestCode="X-1" ForCertification="Net Pro"/>
  <Drillpack Code="DB2" Vendor="Tabular" FullName="Database Two" ShortName="Data" ForCertification=""/>
  <Drillpack code="LOW9" Vendor="Tabular" ShortName="Lower-case key"/>
</Drillpacks></Information>)";

QStringList codes(const QList<clsDrillpackCatalog::Record> &records)
{
    QStringList list;
    for (const auto &r : records)
        list << r.value(QStringLiteral("DrillpackCode")).toString();
    return list;
}

} // namespace

class tst_DrillpackCatalog : public QObject
{
    Q_OBJECT

    clsXML m_xml;
    clsDrillpackCatalog m_catalog;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_xml.loadXML(QString::fromUtf8(kCatalogue), false).isEmpty()); }

    void init()
    {
        // XAB1 installed beside the program; ZZ9 only in the settings; "AB" is
        // part of other codes but no code of its own.
        m_catalog.addDataDrillpack({{"ZZ9", "Zulu exam"}, {"AB", "Part of a code"}}, Table{{"/p/XAB1/XAB1.ovp", "XAB1"}},
                                   m_xml);
    }

    void categories()
    {
        QCOMPARE(m_catalog.CA.keys,
                 (QStringList{"0All", "1Interlink", "2Interlink|Net Associate", "2Interlink|Net Pro", "3AB1",
                              "0Installed", "3XAB1", "1Tabular", "3DB2", "1", "3LOW9", "3ZZ9", "3AB"}));
        // The entry whose key attribute is written "code" is read by position
        // only: its other values, read by key, are empty.
        QCOMPARE(codes(m_catalog.CA.value(QStringLiteral("0All"))),
                 (QStringList{"AB1", "XAB1", "DB2", "LOW9", "ZZ9", "AB"}));
        QCOMPARE(codes(m_catalog.CA.value(QStringLiteral("2Interlink|Net Pro"))), (QStringList{"AB1", "XAB1"}));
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
        const auto zz = m_catalog.CA.value(QStringLiteral("3ZZ9")).first();
        QCOMPARE(zz.value(QStringLiteral("ShortName")).toString(), QStringLiteral("Zulu exam"));
        QCOMPARE(zz.value(QStringLiteral("isInstalled")).toInt(), 1);
        QVERIFY(!zz.contains(QStringLiteral("all")));
    }

    void search_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("capitals") << "ALPHA" << QStringList{"AB1", "XAB1"};
        QTest::newRow("two words, one record once") << "alpha basics" << QStringList{"AB1", "XAB1"};
        QTest::newRow("second word only") << "nothing data" << QStringList{"DB2"};
        QTest::newRow("certification") << "associate" << QStringList{"AB1"};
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

    void rebuildForgetsTheLastOne()
    {
        clsXML empty;
        m_catalog.addDataDrillpack({{"ZZ9", "Zulu"}}, Table(), empty);
        QCOMPARE(m_catalog.CA.keys, (QStringList{"0All", "0Installed", "3ZZ9"}));
        QCOMPARE(m_catalog.records().size(), 1);
        QCOMPARE(m_catalog.getList(), (QStringList{"0All (1)\r\n", "0Installed (1)\r\n", "3ZZ9 (1)\r\n"}));
    }
};

QTEST_APPLESS_MAIN(tst_DrillpackCatalog)
#include "tst_clsdrillpackcatalog.moc"
