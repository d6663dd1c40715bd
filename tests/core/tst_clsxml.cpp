/*
 * Checks the readers of clsXML, the shared tips and news documents and getNextTip against literal
 * values. Most test functions load kWhatsNew from memory, call one reader and compare the returned
 * text; where the reader takes its position by reference, they also compare the number it leaves
 * there. The cases on files write into a fixture folder first and hand that folder to openxml.
 * init and cleanup give each run a new folder and a reset core layer, so no case relies on the one
 * before it.
 */
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/layerreset.h"
#include "platform/registrystore.h"
#include "tests/common/registryfixture.h"

#include <QDate>
#include <QFile>
#include <QtTest>

#include <memory>

namespace reg = platform::registry;

namespace {

// The expected values depend on the order and number of these items: two Drillpack entries share a
// Code, the second News has no title, and one entry spells an attribute name in two cases. An item
// added or moved here changes the counts and positions the tests expect.
const char *kWhatsNew = R"(<?xml version="1.0" encoding="UTF-8"?>
<Information>
  <Drillpacks>
    <Drillpack Code="NF110" Price="$99" vendor="first" Vendor="second" version="3.1">first entry</Drillpack>
    <Drillpack Code="NF110" Price="$1" FullName="Duplicate"/>
    <Drillpack Code="Q&quot;T" FullName="Quoted"/>
  </Drillpacks>
  <Collections>
    <Collection Code="C1" ShortName="Bundle" DrillpackIncludes="NF110|NF120" SavePercent="20"/>
  </Collections>
  <NewsGroup>
    <News Id="1" EndsOn="2001-01-01"><title>One</title><details>line1
line2</details><link>http://a/1</link></News>
    <News Id="2" EndsOn="2001-01-02"><details><![CDATA[<b>bold</b>]]></details><link>http://a/2</link></News>
    <News Id="3" EndsOn="2001-01-03"><title>Three</title><details>d3</details><link>http://a/3</link></News>
  </NewsGroup>
  <Announcements>
    <Announcement Id="7" Note="&lt;![CDATA[wrapped]]&gt;"><title>Hello</title><details>dd</details><link>l</link></Announcement>
  </Announcements>
  <URLS>
    <URL Code="download">
       http://dl.example/
    </URL>
    <URL Code="help">http://help.example/</URL>
  </URLS>
  <MetaData>
    <Data Code="Quizmill" VersionNo="  3.2.6 "/>
  </MetaData>
  <Resources>
    <resource ID="R1">
      <credit>(c) %year% Maker, %YEAR%</credit>
      <credit>second %year%</credit>
    </resource>
  </Resources>
</Information>
)";

} // namespace

// Qt Test runs the private slots as tests, so the two helpers stand above that section and the
// _data functions inside it feed the slot of the same name.
class TestClsXml : public QObject
{
    Q_OBJECT

    std::unique_ptr<fixture::RegistryFolder> m_dir;

    // Returns the full path, or an empty string if the file cannot be opened. The QFile closes as
    // it leaves scope, so the bytes are on file before the caller has it read.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir->filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return path;
    }

    // loadXML returns an empty string on success; false says that the first argument is the XML
    // text and not a path. A failed QCOMPARE leaves only this helper, though it still marks the
    // test as failed.
    void loadWhatsNew(clsXML &x)
    {
        QCOMPARE(x.loadXML(QString::fromUtf8(kWhatsNew), false), QString());
    }

private slots:
    // Runs before each test function and before each data row, so a tip number stored by one row
    // of nextTip does not reach the next.
    void init()
    {
        m_dir = std::make_unique<fixture::RegistryFolder>();
        QVERIFY(m_dir->isValid());
        resetCoreLayer();
    }
    void cleanup()
    {
        // Undoes init in reverse: the layer is reset while the folder is still there, and only
        // then is the folder dropped.
        resetCoreLayer();
        m_dir.reset();
    }

    // An empty attr with a negative number asks for the count. Otherwise id picks the entries by
    // Code, no picks one among them from 0, and noAfter is the position the reader reports back.
    void drillpackReader_data()
    {
        QTest::addColumn<QString>("attr");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("noAfter");
        QTest::newRow("count") << "" << "" << -1 << "3" << -1;
        QTest::newRow("count ignores id") << "" << "nothing" << -5 << "3" << -5;
        // Without an attribute name, a position from 0 up reads the text of the element.
        QTest::newRow("text of first") << "" << "" << 0 << "first entry" << 0;
        QTest::newRow("by position") << "FullName" << "" << 2 << "Quoted" << 2;
        // Three entries have positions 0 to 2, so 5 falls back to the first and the caller's
        // number becomes 0.
        QTest::newRow("position past end reads first") << "Price" << "" << 5 << "$99" << 0;
        QTest::newRow("attr in any case") << "price" << "NF110" << -1 << "$99" << 0;
        // The first entry carries vendor="first" and then Vendor="second". Both match when case is
        // ignored, and the later one wins.
        QTest::newRow("later of two case-blind matches") << "VENDOR" << "NF110" << 0 << "second" << 0;
        // The entry is chosen before the attribute is looked up: the first NF110 has no FullName,
        // so the result is empty although the second NF110 has one.
        QTest::newRow("key seen first only") << "FullName" << "NF110" << 0 << "" << 0;
        QTest::newRow("second of a duplicated key") << "FullName" << "NF110" << 1 << "Duplicate" << 1;
        // Codes are compared with their case, unlike attribute names. With no match the text is
        // empty and the number 3 goes back to 0.
        QTest::newRow("key case matters") << "Price" << "nf110" << 3 << "" << 0;
        QTest::newRow("missing attribute") << "Status" << "NF110" << 0 << "" << 0;
        QTest::newRow("quote in code") << "FullName" << "Q\"T" << 0 << "Quoted" << 0;
        // If the id were pasted into a quoted query, its own quote would end the string and add a
        // condition that matches NF110. The empty result shows it is compared as one value.
        QTest::newRow("quote cannot widen the query") << "FullName" << "x\" or @Code=\"NF110" << 0 << "" << 0;
    }
    void drillpackReader()
    {
        QFETCH(QString, attr);
        QFETCH(QString, id);
        QFETCH(int, no);
        QFETCH(QString, value);
        QFETCH(int, noAfter);
        clsXML x;
        loadWhatsNew(x);
        // The reader writes to its position argument, so it needs a qint16 variable; the column is
        // int because QFETCH must name the type given to addColumn.
        qint16 n = qint16(no);
        QCOMPARE(x.getWhatsNewDrillpack(attr, id, n), value);
        QCOMPARE(int(n), noAfter);
    }

    void sectionReaders()
    {
        clsXML x;
        loadWhatsNew(x);
        QCOMPARE(x.getWhatsNewCollection("DrillpackIncludes", "C1"), QStringLiteral("NF110|NF120"));
        QCOMPARE(x.getWhatsNewCollection("", ""), QStringLiteral("1"));
        // The stored value is "  3.2.6 ", so this also shows that blanks at both ends are cut.
        QCOMPARE(x.getWhatsNewMetaData("VersionNo", "Quizmill"), QStringLiteral("3.2.6"));
        QCOMPARE(x.getWhatsNewMetaData("VersionNo", "quizmill"), QString());

        // Element texts: line feeds as CR LF, CDATA content as it stands.
        QCOMPARE(x.getWhatsNewNews("", "", 0, "details"), QStringLiteral("line1\r\nline2"));
        QCOMPARE(x.getWhatsNewNews("", "", 1, "details"), QStringLiteral("<b>bold</b>"));
        QCOMPARE(x.getWhatsNewNews("Id", "", 2), QStringLiteral("3"));
        QCOMPARE(x.getWhatsNewNews("", "", -1), QStringLiteral("3"));
        // With an element name, -1 counts those elements and not the items: three News entries
        // hold two titles.
        QCOMPARE(x.getWhatsNewNews("", "", -1, "title"), QStringLiteral("2"));
        // A CDATA wrapper spelled out in an attribute comes back as its content.
        QCOMPARE(x.getWhatsNewAnnouncement("note", "", 0), QStringLiteral("wrapped"));
        QCOMPARE(x.getWhatsNewAnnouncement("", "", 0, "title"), QStringLiteral("Hello"));
    }

    void titlesCountOverTheSection()
    {
        // The second item has no title: each later item shows the next one's,
        // and the last runs off the end to the first.
        clsXML x;
        loadWhatsNew(x);
        qint16 n = 1;
        // The titles in the section are One and Three, so position 1 gives Three although the item
        // at position 1 has no title.
        QCOMPARE(x.getWhatsNewNews("", "", n, "title"), QStringLiteral("Three"));
        n = 2;
        QCOMPARE(x.getWhatsNewNews("", "", n, "title"), QStringLiteral("One"));
        QCOMPARE(int(n), 0);
    }

    void urlReader_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("noAfter");
        // One entry matches, so position 1 is past the end: the first address is read, without the
        // line breaks around it, and the number comes back as 0.
        QTest::newRow("only one: read, no reset") << "" << 1 << "http://dl.example/" << 0;
        // The added entry stands after the help entry, yet it has position 1, since only entries
        // with the asked Code are counted.
        QTest::newRow("two: the second") << "<URL Code='download'> http://mirror/ </URL>" << 1 << "http://mirror/" << 1;
        QTest::newRow("first") << "<URL Code='download'>http://mirror/</URL>" << 0 << "http://dl.example/" << 0;
    }
    void urlReader()
    {
        QFETCH(QString, extra);
        QFETCH(int, no);
        QFETCH(QString, value);
        QFETCH(int, noAfter);
        QString text = QString::fromUtf8(kWhatsNew);
        // With an empty extra this puts back the same closing tag, so that row reads the document
        // unchanged.
        text.replace(QStringLiteral("</URLS>"), extra + QStringLiteral("</URLS>"));
        clsXML x;
        QCOMPARE(x.loadXML(text, false), QString());
        qint16 n = qint16(no);
        QCOMPARE(x.getWhatsNewURL("", "download", n), value);
        QCOMPARE(int(n), noAfter);
    }

    // Only the lower-case %year% is replaced, by the current year. A position outside the credits
    // gives an empty string here, with no return to the first as in the other readers.
    void resourceData()
    {
        clsXML x;
        loadWhatsNew(x);
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(x.getResourceData("R1", 0), QStringLiteral("(c) ") + year + QStringLiteral(" Maker, %YEAR%"));
        QCOMPARE(x.getResourceData("R1", 1), QStringLiteral("second ") + year);
        QCOMPARE(x.getResourceData("R1", 2), QString());
        QCOMPARE(x.getResourceData("R1", -1), QString());
        QCOMPARE(x.getResourceData("r1", 0), QString());
    }

    // After openxml finds no file, the readers still answer: values are empty, counts are the text
    // "0", and a position of 4 is set to 0. xmlfile holds the path that was tried, with .xml added
    // to the name.
    void emptyDocument()
    {
        clsXML x;
        x.openxml("whatsnew", m_dir->path()); // no such file
        QCOMPARE(x.xmlfile, m_dir->filePath("whatsnew.xml"));
        qint16 n = 4;
        QCOMPARE(x.getWhatsNewDrillpack("Price", "NF110", n), QString());
        QCOMPARE(int(n), 0);
        QCOMPARE(x.getWhatsNewDrillpack("", ""), QStringLiteral("0"));
        QCOMPARE(x.getWhatsNewNews("", "", -1, "title"), QStringLiteral("0"));
        QCOMPARE(x.getWhatsNewURL("", "download", 1), QString());
        QCOMPARE(x.getResourceData("R1", 0), QString());
        n = 0;
        QCOMPARE(x.getTips("/tips", "tip", "", "", n), QString());
    }

    void openxml()
    {
        writeFile("whatsnew.xml", kWhatsNew);
        writeFile("broken.xml", "<Information><Drillpacks></Information>");
        clsXML x;
        x.openxml("whatsnew", m_dir->path());
        QCOMPARE(x.getWhatsNewDrillpack("", ""), QStringLiteral("3"));
        // An empty name leaves the document as it is.
        x.openxml("", m_dir->path());
        QCOMPARE(x.getWhatsNewDrillpack("", ""), QStringLiteral("3"));
        QCOMPARE(x.xmlfile, m_dir->filePath("whatsnew.xml"));
        // A broken file leaves it empty.
        x.openxml("broken", m_dir->path());
        QCOMPARE(x.getWhatsNewDrillpack("", ""), QStringLiteral("0"));
        QVERIFY(!x.xml.hasRoot());
    }

    void loadFailureText()
    {
        clsXML x;
        const QString text = x.loadXML("<a>\n<b>\n</a>", false);
        QVERIFY(text.startsWith(QStringLiteral("Your XML Document failed to loaddue the following error.\r\nError #: ")));
        const platform::XmlParseError &e = x.xml.parseError();
        QCOMPARE(text,
                 QStringLiteral("Your XML Document failed to loaddue the following error.\r\nError #: ")
                     + QString::number(e.errorCode) + QStringLiteral(": ") + e.reason
                     + QStringLiteral("Line #: 3\r\nLine Position: ") + QString::number(e.linepos)
                     + QStringLiteral("\r\nPosition In File: ") + QString::number(e.filepos)
                     + QStringLiteral("\r\nSource Text: </a>\r\nDocument URL: "));
        // The reason brings its own line end, which is why no separator stands before "Line #:" in
        // the text above.
        QVERIFY(e.reason.endsWith(QStringLiteral("\r\n")));

        // This document is refused when read from a file, and the message then ends with the path;
        // for XML passed as text the Document URL stays empty.
        const QString path = writeFile("bad.xml", "<!DOCTYPE x><x/>");
        const QString fromFile = x.loadXML(path, true);
        QVERIFY(fromFile.endsWith(QStringLiteral("Document URL: ") + path));
        QVERIFY(fromFile.contains(QStringLiteral("Line #: 1\r\n")));
        // A good load after two failures returns an empty string, so no earlier error is carried
        // over.
        QCOMPARE(x.loadXML("<x/>", false), QString());
    }

    void tips()
    {
        clsXML x;
        QCOMPARE(x.loadXML("<tips><tip>a\nb</tip><tip k='v'>c</tip></tips>", false), QString());
        qint16 n = 0;
        QCOMPARE(x.getTips("/tips", "tip", "", "", n), QStringLiteral("a\r\nb"));
        n = 0;
        // Only the second tip has k='v', so position 0 among the matches is "c".
        QCOMPARE(x.getTips("/tips", "tip", "k", "v", n), QStringLiteral("c"));
        n = 9;
        QCOMPARE(x.getTips("/tips", "tip", "", "", n), QStringLiteral("a\r\nb"));
        QCOMPARE(int(n), 0);
    }

    // The stored number is the tip shown last. getNextTip moves one on, starts again at 0 when
    // that is outside the list, and stores the number it used: with three tips, 1 gives T2 and
    // stores 2, and 2 gives T0 and stores 0.
    void nextTip_data()
    {
        QTest::addColumn<QString>("tipsXml"); // empty: no file
        QTest::addColumn<QString>("stored");  // empty: no value
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("storedAfter");
        const QString three = QStringLiteral("<tips><tip>T0</tip><tip>T1</tip><tip>T2</tip></tips>");
        QTest::newRow("nothing stored: second") << three << "" << "T1" << "1";
        QTest::newRow("1: third") << three << "1" << "T2" << "2";
        QTest::newRow("2: round to first") << three << "2" << "T0" << "0";
        QTest::newRow("-5: first") << three << "-5" << "T0" << "0";
        QTest::newRow("not a number: as 0") << three << "abc" << "T1" << "1";
        // 32767 is the largest qint16, so one more does not fit that type; the expected result is
        // the first tip.
        QTest::newRow("16-bit top") << three << "32767" << "T0" << "0";
        QTest::newRow("single tip") << "<tips><tip>only</tip></tips>" << "" << "only" << "0";
        QTest::newRow("no tips file") << "" << "1" << "" << "0";
    }
    void nextTip()
    {
        QFETCH(QString, tipsXml);
        QFETCH(QString, stored);
        QFETCH(QString, tip);
        QFETCH(QString, storedAfter);
        if (!tipsXml.isEmpty())
            writeFile("tips.xml", tipsXml.toUtf8());
        // Called even when no file was written, so the shared document is then empty and not left
        // unopened.
        gclsTipsXML().openxml("tips", m_dir->path());
        if (!stored.isEmpty())
            QVERIFY(gclsRegistry().SaveRegSetting("Software", "Orvanta/Quizmill", "Tip", stored));
        QCOMPARE(getNextTip(), tip);
        // "missing" is none of the expected numbers, so a match shows that getNextTip stored its
        // value.
        QCOMPARE(gclsRegistry().GetRegSetting("Software", "Orvanta/Quizmill", "Tip", "missing"), storedAfter);
    }

    void globals()
    {
        QVERIFY(&gclsTipsXML() != &gclsWhatsNewXML());
        QCOMPARE(&gclsTipsXML(), &gclsTipsXML());
        clsXML &w = gclsWhatsNewXML();
        QCOMPARE(w.loadXML(QString::fromUtf8(kWhatsNew), false), QString());
        // Loaded through w and read through a new call, which shows that both reach one document.
        // After the reset below, the next call finds it empty.
        QCOMPARE(gclsWhatsNewXML().getWhatsNewDrillpack("version", "NF110"), QStringLiteral("3.1"));
        resetGclsWhatsNewXML();
        QCOMPARE(gclsWhatsNewXML().getWhatsNewDrillpack("version", "NF110"), QString());
    }
};

// Runs the tests without an application object. The moc file is included because the Q_OBJECT
// class is declared in this source file.
QTEST_APPLESS_MAIN(TestClsXml)
#include "tst_clsxml.moc"
