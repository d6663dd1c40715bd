/*
 * Checks an XML reader from parsing to lookup: documents are loaded from text or from files, then
 * read through their nodes, attributes and simple paths. The data-driven tests pair a _data
 * function, which lists inputs and expected results, with a function that runs once for each row.
 * Path tests share one small catalogue and turn the nodes found into short strings, so a whole
 * result list, with its order, is compared at once. Failing loads are checked for their error
 * code, position and source line, and for leaving no document behind. The last tests cover size
 * and depth limits and the memory a read may take.
 */
#include "platform/xmldoc.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using platform::XmlDoc;
using platform::XmlNode;

namespace {

// Turns each node into "name=value" of one attribute, so a failed comparison shows which nodes
// were found. A node without the attribute gives an empty value: the Drillpacks element becomes
// "Drillpacks=".
QStringList names(const QList<XmlNode> &nodes, const QString &attr = QStringLiteral("n"))
{
    QStringList out;
    for (const XmlNode &n : nodes)
        out << n.nodeName() + u'=' + n.attribute(attr);
    return out;
}

// The n attributes tell the entries apart in the results. Codes 3 and 4 hold a double quote and an
// apostrophe, so that paths and separate values can be tried with both kinds of quote.
const char *kCatalog = R"(<?xml version="1.0"?>
<Information>
  <Drillpacks>
    <Drillpack Code="A1" n="1"/>
    <Drillpack Code="B2" n="2"/>
    <Drillpack Code='q"uote' n="3"/>
    <Drillpack Code="it's" n="4"/>
  </Drillpacks>
  <URLS>
    <URL Code="download" n="u1">http://a/</URL>
  </URLS>
</Information>)";

} // namespace

class TestXmlDoc : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the full path, or an empty string when the file cannot be opened. Writing the same
    // name again replaces the content, which files() relies on for its rows.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return path;
    }

private slots:
    void nodes()
    {
        XmlDoc doc;
        QVERIFY(doc.loadXml(QStringLiteral(
            "<r a='1'>\n  <!-- note -->\n  <b>one <i>two</i> <![CDATA[<three>]]></b>\n  <?pi data?>\n  <c/>\n</r>")));
        const XmlNode root = doc.documentElement();
        QCOMPARE(root.nodeName(), QStringLiteral("r"));
        // White space between elements makes no node; comments and PIs stay.
        const QList<XmlNode> kids = root.childNodes();
        // The four are the comment, b, the processing instruction and c. The line feeds and
        // indents between them would make more if white space counted.
        QCOMPARE(kids.size(), 4);
        QCOMPARE(kids[0].type(), XmlNode::Comment);
        QCOMPARE(kids[0].nodeName(), QStringLiteral("#comment"));
        QCOMPARE(kids[0].nodeValue(), QStringLiteral(" note "));
        QCOMPARE(kids[1].nodeName(), QStringLiteral("b"));
        QCOMPARE(kids[2].type(), XmlNode::ProcessingInstruction);
        QCOMPARE(kids[2].nodeName(), QStringLiteral("pi"));
        QCOMPARE(kids[3].nodeName(), QStringLiteral("c"));
        QCOMPARE(root.childCount(), 4);
        // An index past the end or below zero gives a null node, so callers can test the result
        // instead of checking the range first.
        QVERIFY(root.child(4).isNull());
        QVERIFY(root.child(-1).isNull());
        QCOMPARE(root.child(3), kids[3]);
        // Text is every text and CDATA below, joined; CDATA markers are not
        // part of it, and a blank alone between two nodes is no node.
        QCOMPARE(kids[1].text(), QStringLiteral("one two<three>"));
        // The first child is the text "one " with its trailing blank. Its next sibling is the i
        // element, whose parent must again equal b: nodes compare by what they point at in the
        // document.
        QCOMPARE(kids[1].firstChild().nodeName(), QStringLiteral("#text"));
        QCOMPARE(kids[1].firstChild().nextSibling().parentNode(), kids[1]);
        QCOMPARE(kids[3].text(), QString());
        // The blank between the i element and the CDATA is gone here too, while the one after
        // "one" stays, because it is part of a text that is not blank.
        QCOMPARE(kids[1].xml(), QStringLiteral("<b>one <i>two</i><![CDATA[<three>]]></b>"));
        // A default-made node belongs to no document, yet it can be asked for text and children
        // and answers with nothing.
        QVERIFY(XmlNode().text().isEmpty());
        QVERIFY(XmlNode().childNodes().isEmpty());
    }

    void textKeepsInnerLineFeeds()
    {
        XmlDoc doc;
        // CRLF becomes a single line feed, and white space is trimmed only at the two ends of the
        // text. The line feed between "first" and "second" therefore survives while the indent
        // before "first" does not.
        QVERIFY(doc.loadXml(QStringLiteral("<t>\r\n  first\r\nsecond  \n</t>")));
        QCOMPARE(doc.documentElement().text(), QStringLiteral("first\nsecond"));
    }

    void attributes()
    {
        XmlDoc doc;
        // Price and PRICE differ in case, so XML sees two attributes and the element is well
        // formed. In z, two named entities and a hexadecimal character reference decode to "<&A".
        QVERIFY(doc.loadXml(QStringLiteral("<e Price='1' other='x' PRICE='2' z='&lt;&amp;&#x41;'/>")));
        const XmlNode e = doc.documentElement();
        QCOMPARE(e.attribute(QStringLiteral("Price")), QStringLiteral("1"));
        QCOMPARE(e.attribute(QStringLiteral("price")), QString());
        QVERIFY(e.hasAttribute(QStringLiteral("other")));
        QVERIFY(!e.hasAttribute(QStringLiteral("Other")));
        // Any letter case; the later of two matches wins.
        QCOMPARE(e.attributeNoCase(QStringLiteral("price")), QStringLiteral("2"));
        QCOMPARE(e.attributeNoCase(QStringLiteral("OTHER")), QStringLiteral("x"));
        QCOMPARE(e.attributeNoCase(QStringLiteral("missing")), QString());
        QCOMPARE(e.attributes().size(), 4);
        // Attributes come back in document order, which is also what gives "the later of two
        // matches" its meaning.
        QCOMPARE(e.attributes().first().first, QStringLiteral("Price"));
        QCOMPARE(e.attribute(QStringLiteral("z")), QStringLiteral("<&A"));
    }

    void select_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("absolute, all") << "/Information/Drillpacks/Drillpack"
                                       << QStringList{"Drillpack=1", "Drillpack=2", "Drillpack=3", "Drillpack=4"};
        // Without a leading slash the path starts at the children of the root element, so the
        // root's own name must not be in it.
        QTest::newRow("relative to root") << "Drillpacks/Drillpack[@Code=\"B2\"]" << QStringList{"Drillpack=2"};
        QTest::newRow("single quotes") << "/Information/Drillpacks/Drillpack[@Code='A1']" << QStringList{"Drillpack=1"};
        QTest::newRow("double quote inside single") << "/Information/Drillpacks/Drillpack[@Code='q\"uote']" << QStringList{"Drillpack=3"};
        QTest::newRow("value case matters") << "/Information/Drillpacks/Drillpack[@Code='a1']" << QStringList{};
        QTest::newRow("attribute name case matters") << "/Information/Drillpacks/Drillpack[@code='A1']" << QStringList{};
        // An absolute path has to name the root element first, with its exact case. This row and
        // the next fail at that first step.
        QTest::newRow("element case matters") << "/information/Drillpacks/Drillpack" << QStringList{};
        QTest::newRow("wrong root") << "/Drillpacks/Drillpack" << QStringList{};
        // The star matches child elements of any name. Neither of the two has an n attribute, so
        // nothing follows the equals sign.
        QTest::newRow("wildcard") << "/Information/*" << QStringList{"Drillpacks=", "URLS="};
        QTest::newRow("predicate mid-path") << "/Information/URLS/URL[@Code='download']" << QStringList{"URL=u1"};
        QTest::newRow("unclosed predicate") << "/Information/Drillpacks/Drillpack[@Code='A1'" << QStringList{};
        // A predicate is one attribute compared with one quoted value. Anything more finds
        // nothing, rather than being read as a condition that is true for each entry.
        QTest::newRow("injected or") << "/Information/Drillpacks/Drillpack[@Code='x' or '1'='1']" << QStringList{};
        QTest::newRow("descendant axis not supported") << "//Drillpack" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("slash only") << "/" << QStringList{};
    }
    void select()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, found);
        XmlDoc doc;
        QVERIFY(doc.loadXml(QString::fromUtf8(kCatalog)));
        QCOMPARE(names(doc.selectNodes(path)), found);
        // The single-node lookup must agree with the list: it is null exactly when the list is
        // empty, also for paths that cannot be read.
        QCOMPARE(doc.selectSingleNode(path).isNull(), found.isEmpty());
    }

    // Here the value is handed over beside the path and is never parsed as part of it. Quotes and
    // brackets are plain characters, so "it's" finds entry 4, which neither needs escaping nor a
    // choice of outer quote.
    void selectWithValueApart_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("plain") << "B2" << QStringList{"Drillpack=2"};
        QTest::newRow("double quote") << "q\"uote" << QStringList{"Drillpack=3"};
        QTest::newRow("apostrophe") << "it's" << QStringList{"Drillpack=4"};
        // Put into a path as text, this value and the next could end the predicate early. As
        // separate values they are merely codes that no entry has.
        QTest::newRow("quote breaking out") << "x\" or @Code=\"A1" << QStringList{};
        QTest::newRow("bracket breaking out") << "A1'][@n='2" << QStringList{};
    }
    void selectWithValueApart()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        XmlDoc doc;
        QVERIFY(doc.loadXml(QString::fromUtf8(kCatalog)));
        QCOMPARE(names(doc.selectNodes(QStringLiteral("/Information/Drillpacks/Drillpack"),
                                       QStringLiteral("Code"), value)),
                 found);
    }

    void selectFromNode()
    {
        XmlDoc doc;
        QVERIFY(doc.loadXml(QStringLiteral("<r><s n='1'><t n='a'/></s><s n='2'><t n='b'/><t n='c'/></s></r>")));
        const XmlNode second = doc.documentElement().child(1);
        QCOMPARE(names(second.selectNodes(QStringLiteral("t"))), (QStringList{"t=b", "t=c"}));
        // A leading slash goes back to the top of the document even when the search is asked of an
        // inner node, so t=a from the first s is found as well.
        QCOMPARE(names(second.selectNodes(QStringLiteral("/r/s/t"))), (QStringList{"t=a", "t=b", "t=c"}));
        QCOMPARE(names(doc.elementsByTagName(QStringLiteral("t"))), (QStringList{"t=a", "t=b", "t=c"}));
        // From a node, the search by tag name covers only what lies below it; from the document it
        // covers all three.
        QCOMPARE(names(second.elementsByTagName(QStringLiteral("t"))), (QStringList{"t=b", "t=c"}));
    }

    void parseErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("linepos");
        QTest::addColumn<QString>("srcText");
        // Lines and columns count from 1. In the second line, two blanks and "<b>" fill columns 1
        // to 5 and "</" fills 6 and 7, so column 8 is the name of the wrong end tag.
        QTest::newRow("mismatched end tag") << "<a>\n  <b></a>" << 2 << 8 << "  <b></a>";
        QTest::newRow("bad attribute") << "<a>\r\n<b x=1/></a>" << 2 << 6 << "<b x=1/></a>";
        // The unquoted 1 is the sixth character of "<b x=1/>", and two accented letters before it
        // make 8. Counting UTF-8 bytes would give 10.
        QTest::newRow("column counts characters") << QString::fromUtf8("<a>\n\xc3\xa9\xc3\xa9<b x=1/></a>") << 2 << 8
                                                  << QString::fromUtf8("\xc3\xa9\xc3\xa9<b x=1/></a>");
        // Empty text has no line to point at, so the position stays 0 although the load fails with
        // an error code.
        QTest::newRow("empty text") << "" << 0 << 0 << "";
    }
    void parseErrors()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, linepos);
        QFETCH(QString, srcText);
        XmlDoc doc;
        // Something must be loaded first, so that the failed load has an old document to drop.
        QVERIFY(doc.loadXml(QStringLiteral("<old/>")));
        QVERIFY(!doc.loadXml(text));
        const platform::XmlParseError &e = doc.parseError();
        QVERIFY(e.errorCode != 0);
        QVERIFY(e.reason.endsWith(QStringLiteral("\r\n")));
        // The reason ends in CRLF, so more than two characters means that there is a message
        // before the line end.
        QVERIFY(e.reason.size() > 2);
        QCOMPARE(e.line, line);
        QCOMPARE(e.linepos, linepos);
        QCOMPARE(e.srcText, srcText);
        QCOMPARE(e.url, QString());
        // A failed load leaves no root behind, not the old document.
        QVERIFY(!doc.hasRoot());
        QVERIFY(doc.selectNodes(QStringLiteral("/old")).isEmpty());
        // A good load clears the report.
        QVERIFY(doc.loadXml(QStringLiteral("<ok/>")));
        QCOMPARE(doc.parseError().errorCode, 0);
    }

    void refused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        // A harmless document type is refused just like the one with entities in the next row: its
        // presence is enough.
        QTest::newRow("doctype") << "<!DOCTYPE r>\n<r/>" << int(XmlDoc::ErrDtdProhibited);
        QTest::newRow("entity expansion") << "<!DOCTYPE r [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;'>]><r>&b;</r>"
                                          << int(XmlDoc::ErrDtdProhibited);
        QTest::newRow("two roots") << "<a/><b/>" << int(XmlDoc::ErrMultipleRoots);
        QString deep;
        // One level more than allowed; depthLimitIsInclusive loads exactly maxDepth levels.
        for (int i = 0; i < XmlDoc::maxDepth + 1; ++i)
            deep += QStringLiteral("<d>");
        for (int i = 0; i < XmlDoc::maxDepth + 1; ++i)
            deep += QStringLiteral("</d>");
        QTest::newRow("too deep") << deep << int(XmlDoc::ErrTooDeep);
        // The text alone is as long as the limit, and the two tags add 7 characters, which takes
        // the input over it.
        QTest::newRow("too large")
            << QStringLiteral("<a>") + QString(XmlDoc::maxInputBytes, u'x') + QStringLiteral("</a>")
            << int(XmlDoc::ErrTooLarge);
    }
    void refused()
    {
        QFETCH(QString, text);
        QFETCH(int, code);
        XmlDoc doc;
        QVERIFY(!doc.loadXml(text));
        QCOMPARE(doc.parseError().errorCode, code);
        QVERIFY(!doc.hasRoot());
    }

    void depthLimitIsInclusive()
    {
        QString deep;
        for (int i = 0; i < XmlDoc::maxDepth; ++i)
            deep += QStringLiteral("<d>");
        // The text inside the innermost element must not count as another level.
        deep += QStringLiteral("x");
        for (int i = 0; i < XmlDoc::maxDepth; ++i)
            deep += QStringLiteral("</d>");
        XmlDoc doc;
        QVERIFY(doc.loadXml(deep));
        QCOMPARE(doc.documentElement().text(), QStringLiteral("x"));
    }

    void files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        const QString text = QStringLiteral("<r v='caf\u00e9'/>");
        // WriteBom puts the byte order mark before the encoded text; these two rows carry no XML
        // declaration that could name the encoding.
        QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
        QTest::newRow("utf-8") << text.toUtf8() << QStringLiteral("caf\u00e9");
        QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << QStringLiteral("caf\u00e9");
        QTest::newRow("utf-16le bom") << QByteArray(le.encode(text)) << QStringLiteral("caf\u00e9");
        QTest::newRow("utf-16be bom") << QByteArray(be.encode(text)) << QStringLiteral("caf\u00e9");
        // The byte E9 is the accented letter in both declared encodings, but followed by a quote
        // it is not valid UTF-8. The value is right only if the declaration is followed.
        QTest::newRow("latin-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v='caf\xe9'/>")
            << QStringLiteral("caf\u00e9");
        QTest::newRow("windows-1252 declared")
            << QByteArray("<?xml version='1.0' encoding='windows-1252'?><r v='caf\xe9'/>")
            << QStringLiteral("caf\u00e9");
    }
    void files()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        const QString path = writeFile(QStringLiteral("enc.xml"), bytes);
        XmlDoc doc;
        QVERIFY2(doc.load(path), qPrintable(doc.parseError().reason));
        QCOMPARE(doc.documentElement().attribute(QStringLiteral("v")), value);
    }

    void fileFailures()
    {
        XmlDoc doc;
        const QString missing = m_dir.filePath(QStringLiteral("missing.xml"));
        QVERIFY(!doc.load(missing));
        QCOMPARE(doc.parseError().errorCode, int(XmlDoc::ErrFileNotFound));
        QCOMPARE(doc.parseError().url, missing);
        QCOMPARE(doc.parseError().line, 0);

        // A folder exists but cannot be read as a file; it is reported with the same code as a
        // missing one.
        QVERIFY(!doc.load(m_dir.path())); // a folder
        QCOMPARE(doc.parseError().errorCode, int(XmlDoc::ErrFileNotFound));

        const QString broken = writeFile(QStringLiteral("broken.xml"), "<a>\n<b>\n</a>\n");
        QVERIFY(!doc.load(broken));
        QCOMPARE(doc.parseError().url, broken);
        QCOMPARE(doc.parseError().line, 3);

        const QString odd = writeFile(QStringLiteral("odd.xml"), "<?xml version='1.0' encoding='x-no-such'?><r/>");
        QVERIFY(!doc.load(odd));
        QCOMPARE(doc.parseError().errorCode, int(XmlDoc::ErrEncoding));

        // Four characters of markup and then blanks make a well-formed document of maxInputBytes +
        // 5 bytes, so only its size can be the reason for the refusal.
        QByteArray big(XmlDoc::maxInputBytes + 1, ' ');
        big.prepend("<a/>");
        const QString large = writeFile(QStringLiteral("large.xml"), big);
        QVERIFY(!doc.load(large));
        QCOMPARE(doc.parseError().errorCode, int(XmlDoc::ErrTooLarge));
    }

    void readTakesTheMemoryOfWhatIsRead_data()
    {
        QTest::addColumn<bool>("sequential");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("accepted");
        // The rows cross two kinds of device with sizes at and just above the limit: 100 of 100
        // passes and 101 of 100 does not. An empty file is accepted as an empty result, which is
        // not the same as no result.
        QTest::newRow("small file, large limit") << false << 40 << int(XmlDoc::maxInputBytes) << true;
        QTest::newRow("stream, large limit") << true << 40 << int(XmlDoc::maxInputBytes) << true;
        QTest::newRow("stream of several chunks") << true << 200000 << int(XmlDoc::maxInputBytes) << true;
        QTest::newRow("file exactly at the limit") << false << 100 << 100 << true;
        QTest::newRow("stream exactly at the limit") << true << 100 << 100 << true;
        QTest::newRow("file above the limit") << false << 101 << 100 << false;
        QTest::newRow("stream above the limit") << true << 101 << 100 << false;
        QTest::newRow("empty file") << false << 0 << 100 << true;
    }
    void readTakesTheMemoryOfWhatIsRead()
    {
        QFETCH(bool, sequential);
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(bool, accepted);
        QByteArray content(size, 'x');
        // A changed letter at each 97th byte, 'a' at 0 and 't' at 97, makes a lost, doubled or
        // swapped piece show up in the comparison.
        for (int i = 0; i < size; i += 97)
            content[i] = char('a' + i % 26);
        const QString path = writeFile(QStringLiteral("read.bin"), content);
        // A pipe-like device that tells no size and gives its bytes in small pieces.
        class Trickle : public QIODevice
        {
        public:
            explicit Trickle(QByteArray data) : m_data(std::move(data)) {}
            // For a sequential device QIODevice cannot report a total size in advance, so the
            // reader has to find the end by reading.
            bool isSequential() const override { return true; }

        protected:
            qint64 readData(char *to, qint64 max) override
            {
                // Gives at most 1000 bytes a call however much is asked for, and 0 once the data
                // is used up. The 200000-byte row thus needs at least 200 calls.
                const qint64 n = std::min<qint64>({max, 1000, m_data.size() - m_at});
                memcpy(to, m_data.constData() + m_at, size_t(n));
                m_at += n;
                return n;
            }
            qint64 writeData(const char *, qint64) override { return -1; }

        private:
            QByteArray m_data;
            qint64 m_at = 0;
        };
        QFile file(path);
        Trickle stream(content);
        QIODevice &device = sequential ? static_cast<QIODevice &>(stream) : file;
        QVERIFY(device.open(QIODevice::ReadOnly));
        bool tooLarge = false;
        const std::optional<QByteArray> got = platform::readAtMost(device, limit, &tooLarge);
        // Refusal shows twice, as a missing result and as the flag, and the two must agree in each
        // row.
        QCOMPARE(got.has_value(), accepted);
        QCOMPARE(tooLarge, !accepted);
        if (!accepted)
            return;
        QCOMPARE(*got, content);
        // Memory as for what was read (growing a buffer at most doubles it),
        // never as for the limit.
        QVERIFY2(got->capacity() <= qMax(2 * size, 64 * 1024),
                 qPrintable(QString::number(got->capacity())));
    }

    void longLineIsCut()
    {
        XmlDoc doc;
        const QString text = QStringLiteral("<a>") + QString(5000, u'x') + QStringLiteral("<b x=1/></a>");
        QVERIFY(!doc.loadXml(text));
        QCOMPARE(doc.parseError().line, 1);
        // The column counts from the start of the real line: 3 for "<a>", 5000 for the text, and
        // the bad value is the sixth character after that. Cutting the quoted line must not shift
        // it.
        QCOMPARE(doc.parseError().linepos, 5000 + 3 + 6);
        QVERIFY(doc.parseError().srcText.size() <= 400);
        // The part that is kept has to be the one around the error; the first 400 characters would
        // show nothing but x.
        QVERIFY(doc.parseError().srcText.contains(QStringLiteral("<b x=1/>")));
    }
};

QTEST_APPLESS_MAIN(TestXmlDoc)
#include "tst_xmldoc.moc"
