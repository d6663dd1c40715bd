// Drag and drop: the question XML and its attributes, the stored answer, the
// variables of each box on the page, reading the page, the answer XML, the
// older tag form with its answers, and the authoring members.

#include "core/clsxml.h"
#include "modules/clssmdragndrop.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QtTest>

namespace {

// The names useProbe() gives the probe template for each dragObject line. The tests look values up
// under these exact spellings, so borderCSS (what the page applies) and border (what the package
// wrote) are separate entries.
const QStringList kBoxVariables = {
    QStringLiteral("ID"),     QStringLiteral("Left"),    QStringLiteral("Top"),         QStringLiteral("Height"),
    QStringLiteral("Width"),  QStringLiteral("bgcolorCSS"), QStringLiteral("borderCSS"), QStringLiteral("border"),
    QStringLiteral("origbgColor"), QStringLiteral("key"), QStringLiteral("anskey"),     QStringLiteral("origtext"),
    QStringLiteral("text"),   QStringLiteral("userAns"), QStringLiteral("other"),       QStringLiteral("isPlaceHolder"),
    QStringLiteral("isdragable")};

// The root attributes follow type="1" with nothing between, so a caller has to start them with a
// blank, as " bgimg=..." does. Both values go in through one arg() call, so a "%1" inside the
// boxes would not be taken for a place to fill.
QString question(const QString &boxes, const QString &rootAttributes = QString())
{
    return QStringLiteral("<SMXML type=\"1\"%1>%2</SMXML>").arg(rootAttributes, boxes);
}

// One placeholder p1 (answer key a), two items a and b.
const QString kBoard = question(QStringLiteral(
    "<box id=\"P1\" key=\"p1\" placeholder=\"1\" anskey=\"a\" left=\"10\" top=\"20\" width=\"100\" height=\"30\">Here</box>"
    "<box id=\"A\" key=\"a\" bgcolor=\"#ffeeaa\">Apple</box>"
    "<box id=\"B\" key=\"b\">Banana</box>"));

// Flattens an item into one line so that a whole list can be compared at once. Item A of kBoard
// gives "A|a|Apple|0|0,0,0,0|||#ffeeaa|": id, key, text, placeholder flag, geometry, then the
// empty anskey and userAns, the colour and the empty rest. The numbers are filled in after the
// first three strings, so an id, key or text holding something like "%5" would be changed. Border
// is not part of the line and needs its own check.
QString item(const clsSMDragNDropItem &i)
{
    return QStringLiteral("%1|%2|%3|%4|%5,%6,%7,%8|%9|%10|%11|%12")
        .arg(i.id, i.Key, i.Text)
        .arg(i.isPlaceHolder)
        .arg(i.left)
        .arg(i.top)
        .arg(i.width)
        .arg(i.Height)
        .arg(i.anskey, i.userAns, i.bgColor, i.other);
}

} // namespace

// Each test builds its own clsSMDragnDrop, but all share world and the templates installed in it.
// Most read probe lines, so a test that switches to the shipped templates calls useProbe() again
// as its last step; otherwise the tests after it would find no dragObject lines.
class TestDragNDrop : public QObject
{
    Q_OBJECT

    ModuleWorld world;

    // Keeps the order of items(), so comparing the result checks the order and the number of items
    // as well as their content.
    static QStringList itemsOf(const clsSMDragnDrop &m)
    {
        QStringList out;
        for (const clsSMDragNDropItem &i : m.items())
            out << item(i);
        return out;
    }
    // Replaces the three drag and drop templates with ones that print their variables in a form
    // probe::page() and probe::lines() can read back. testMode and reviewMode carry no variables:
    // the tests only count their lines to see which form was made. The result is returned so that
    // the caller can put it in QVERIFY.
    bool useProbe()
    {
        return probe::use(world,
                          {QStringLiteral("DragNDrop.html"), QStringLiteral("DragNDropXML.html"),
                           QStringLiteral("DragNDropAuthoringScript.html")},
                          {QStringLiteral("seqNo"), QStringLiteral("bgImg"), QStringLiteral("bgImgPath")},
                          {{QStringLiteral("dragObject"), kBoxVariables}, {QStringLiteral("testMode"), {}},
                           {QStringLiteral("reviewMode"), {}}});
    }

private slots:
    // The world has to be set up before templates can be put into it. If either step fails here,
    // Qt Test skips the test functions, which would have nothing to run on.
    void initTestCase()
    {
        QVERIFY(world.setUp());
        QVERIFY(useProbe());
    }
    void cleanupTestCase() { world.tearDown(); }

    // Each row gives a question and the complete list expected from it, in the form item() writes.
    // The geometry stands as left,top,width,height, whatever the order of the attributes.
    void parse_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("items"); // id|Key|Text|placeholder|left,top,width,height|anskey|userAns|bgColor|other
        // A missing id or key is made from the position counted from 0, so the third child becomes
        // ID2 with key2. The fourth also shows that value supplies the text when the element has
        // none.
        QTest::newRow("positions give default ids and keys")
            << question(QStringLiteral("<a/><b/><c/><d value=\"V\"/>"))
            << QStringList{"ID0|key0||0|0,0,0,0||||", "ID1|key1||0|0,0,0,0||||", "ID2|key2||0|0,0,0,0||||",
                           "ID3|key3|V|0|0,0,0,0||||"};
        QTest::newRow("attribute names in any case")
            << question(QStringLiteral("<x ID=\"i\" KEY=\"k\" TOP=\"5\" Left=\"6\" WIDTH=\"7\" height=\"8\" PlaceHolder=\"1\" AnsKey=\"z\"/>"))
            << QStringList{"i|k||1|6,5,7,8|z|||"};
        QTest::newRow("element text wins over value")
            << question(QStringLiteral("<x value=\"from value\">from text</x>")) << QStringList{"ID0|key0|from text|0|0,0,0,0||||"};
        // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where ordinary rounding
        // up would give 3 and 4. Blanks around a number are ignored, and 1e2 is read as 100.
        QTest::newRow("numbers rounded half to even")
            << question(QStringLiteral("<x left=\"2.5\" top=\"3.5\" width=\" 10 \" height=\"1e2\"/>"))
            << QStringList{"ID0|key0||0|2,4,10,100||||"};
        // 40000 is above 32767, the largest signed 16-bit value. It has to become 0, neither cut
        // to 32767 nor wrapped round to -25536. The same holds for text, nan and a huge negative
        // number.
        QTest::newRow("numbers that are none or do not fit 16 bits")
            << question(QStringLiteral("<x left=\"abc\" top=\"40000\" width=\"nan\" height=\"-1e300\" placeholder=\"x\"/>"))
            << QStringList{"ID0|key0||0|0,0,0,0||||"};
        // What is kept in other is finished attribute text: it starts with a blank and its quotes
        // are escaped again, so it can be appended inside a tag. Neither class nor dragable is
        // passed on.
        QTest::newRow("further attributes kept for the page")
            << question(QStringLiteral("<x class=\"x\" title=\"a &quot;b&quot;\" dragable=\"1\"/>"))
            << QStringList{"ID0|key0||0|0,0,0,0|||| title=\"a &quot;b&quot;\""}; // no class of the program's
        // Package content cannot add script through the attributes it passes on.
        QTest::newRow("event handlers dropped")
            << question(QStringLiteral("<x onclick=\"alert(1)\" ONMOUSEOVER=\"x()\" data-k=\"&lt;i&gt;\"/>"))
            << QStringList{"ID0|key0||0|0,0,0,0|||| data-user-content-k=\"&lt;i&gt;\""};
        // The page scripts read data-* attributes of the program's own elements.
        QTest::newRow("data named apart from the page's")
            << question(QStringLiteral("<x data-html=\"&lt;b&gt;\" DATA-Rating=\"5\" data-user-content-x=\"1\"/>"))
            << QStringList{"ID0|key0||0|0,0,0,0|||| data-user-content-html=\"&lt;b&gt;\" data-user-content-rating=\"5\" "
                           "data-user-content-x=\"1\""};
        // Positions count every child node, not just elements. The comment takes number 1, so the
        // element after it is ID2 and not ID0. Text from such nodes is trimmed: " note " becomes
        // "note".
        QTest::newRow("text and comment nodes are items")
            << question(QStringLiteral("plain<!-- note --><x/>"))
            << QStringList{"ID0|key0|plain|0|0,0,0,0||||", "ID1|key1|note|0|0,0,0,0||||", "ID2|key2||0|0,0,0,0||||"};
        // Loading still succeeds and leaves a single blank item. Its id and key are empty, unlike
        // ID0 and key0 of a real first child, so the two cases can be told apart.
        QTest::newRow("no SMXML element") << QStringLiteral("<Q><x/></Q>") << QStringList{"|||0|0,0,0,0||||"};
    }
    // The same object parses twice. Boxes left over from kBoard would show up as extra or changed
    // entries in the comparison.
    void parse()
    {
        QFETCH(QString, xml);
        QFETCH(QStringList, items);
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(kBoard, QString(), false, QString())); // a question before, not kept
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        QCOMPARE(itemsOf(m), items);
        QCOMPARE(m.totalmarks, 1);
    }

    void picture_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("usePackage");
        QTest::addColumn<QString>("bgImg");
        QTest::addColumn<QString>("bgImgPath");
        QTest::newRow("on the root") << question(QString(), QStringLiteral(" bgimg=\"a.png\" path=\"pics/\"")) << false
                                     << "a.png" << "pics/";
        // With usePackage set, the folder handed to parseXML replaces the path from the XML, while
        // the picture's name still comes from the XML.
        QTest::newRow("the package folder instead") << question(QString(), QStringLiteral(" bgimg=\"a.png\" path=\"C:\\x\\\""))
                                                    << true << "a.png" << "/pack/";
        // The root is read first and the items after it, each bgimg overwriting the one before:
        // a.png, then b.png, then c.png. The path stands on the last item only and is found there
        // too.
        QTest::newRow("on an item, the last one wins")
            << question(QStringLiteral("<x bgimg=\"b.png\"/><y bgimg=\"c.png\" path=\"q/\"/>"), QStringLiteral(" bgimg=\"a.png\""))
            << false << "c.png" << "q/";
    }
    void picture()
    {
        QFETCH(QString, xml);
        QFETCH(bool, usePackage);
        QFETCH(QString, bgImg);
        QFETCH(QString, bgImgPath);
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(xml, QString(), usePackage, QStringLiteral("/pack/")));
        QCOMPARE(m.bgImg, bgImg);
        QCOMPARE(m.bgImgPath, bgImgPath);
    }

    // Covers which boxes take a stored answer, and then that an unusable answer counts as no
    // answer without making the question fail.
    void storedAnswer()
    {
        clsSMDragnDrop m;
        // The third box repeats the key of the first but is no placeholder. It shows that a
        // matching key alone is not enough to receive an answer.
        const QString xml = question(QStringLiteral("<x key=\"P\" placeholder=\"1\"/><y key=\"q\" placeholder=\"1\"/>"
                                                    "<z key=\"P\"/><w key=\"i\"/>"));
        // Keys match with case counting, only placeholders take answers, unknown keys are dropped.
        QVERIFY(m.parseXML(xml,
                           QStringLiteral("<SMANS><a KEY=\"P\" UserAns=\"i\"/><a key=\"Q\" userans=\"i\"/>"
                                          "<a key=\"nothing\" userans=\"i\"/></SMANS>"),
                           false, QString()));
        QCOMPARE(m.items().at(0).userAns, QStringLiteral("i"));
        // The stored key is "Q" and the box's key is "q". Attribute names are matched in any case,
        // the key values in them are not.
        QCOMPARE(m.items().at(1).userAns, QString());
        QCOMPARE(m.items().at(2).userAns, QString());
        // Empty text, broken XML and a wrong root element all leave parseXML successful. The
        // object still holds "i" from the parse above when the loop starts, so the first round
        // also shows that an earlier answer is cleared.
        for (const QString &bad : {QStringLiteral(""), QStringLiteral("<SMANS"), QStringLiteral("<X><a key=\"P\" userans=\"i\"/></X>")}) {
            QVERIFY(m.parseXML(xml, bad, false, QString()));
            QCOMPARE(m.items().at(0).userAns, QString());
        }
    }

    // A box and its answer are loaded first, so that there is something to lose. After the failed
    // load the object is in the same blank state as for XML without an SMXML element: one empty
    // item, not an empty list.
    void failedLoadKeepsNothing()
    {
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(kBoard, QStringLiteral("<SMANS><a key=\"p1\" userans=\"a\"/></SMANS>"), false, QString()));
        QVERIFY(!m.parseXML(QStringLiteral("<SMXML"), QString(), false, QString()));
        QVERIFY(!m.errorText.isEmpty());
        QCOMPARE(itemsOf(m), QStringList{"|||0|0,0,0,0||||"});
    }

    void boxesOnThePage_data()
    {
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("boxes"); // ID:text:bgcolorCSS:isdragable per shown box
        // An empty placeholder shows its own text and cannot be dragged. P1 and B have no colour
        // of their own and get the defaults, #FFFFCC for a placeholder and #CCFFCC for an item; A
        // keeps #ffeeaa.
        QTest::newRow("test, empty") << false << "" << QStringList{"P1:Here:#FFFFCC:0", "A:Apple:#ffeeaa:1", "B:Banana:#CCFFCC:1"};
        // An answered placeholder takes over the text and colour of the item it holds and can be
        // dragged, so the answer can be moved again. The answer "A" finds the item with key "a",
        // although the placeholder's own key is matched with case counting when answers are read.
        QTest::newRow("test, answered (key found ignoring case)")
            << false << "<SMANS><a key=\"p1\" userans=\"A\"/></SMANS>"
            << QStringList{"P1:Apple:#ffeeaa:1", "A:Apple:#ffeeaa:1", "B:Banana:#CCFFCC:1"};
        // An answer without a matching item still counts as an answer: the box loses its text
        // "Here", takes the item colour instead of the placeholder's, and stays dragable.
        QTest::newRow("test, answer naming no item")
            << false << "<SMANS><a key=\"p1\" userans=\"zz\"/></SMANS>"
            << QStringList{"P1::#CCFFCC:1", "A:Apple:#ffeeaa:1", "B:Banana:#CCFFCC:1"};
        QTest::newRow("review fixes every box")
            << true << "<SMANS><a key=\"p1\" userans=\"b\"/></SMANS>"
            << QStringList{"P1:Banana:#CCFFCC:0", "A:Apple:#ffeeaa:0", "B:Banana:#CCFFCC:0"};
    }
    void boxesOnThePage()
    {
        QFETCH(bool, review);
        QFETCH(QString, answer);
        QFETCH(QStringList, boxes);
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(kBoard, answer, false, QString()));
        // The last argument, 3, has to arrive on the page as seqNo. The first selects the form, so
        // exactly one of the reviewMode and testMode lines is expected.
        const QString html = m.createHTML(review, 0, 3);
        QStringList got;
        // Lines come in page order, which is the order of the question, so the comparison also
        // fixes where each box stands.
        for (const probe::Line &b : probe::lines(html, QStringLiteral("dragObject")))
            got << b.value("ID") + QLatin1Char(':') + b.value("text") + QLatin1Char(':') + b.value("bgcolorCSS")
                       + QLatin1Char(':') + b.value("isdragable");
        QCOMPARE(got, boxes);
        QCOMPARE(probe::lines(html, QStringLiteral("reviewMode")).size(), review ? 1 : 0);
        QCOMPARE(probe::lines(html, QStringLiteral("testMode")).size(), review ? 0 : 1);
        QCOMPARE(probe::page(html).value("seqNo"), QStringLiteral("3"));
        // P1 comes first. Its origtext stays "Here" in every row, including those where the shown
        // text is Apple, Banana or nothing.
        const probe::Line holder = probe::lines(html, QStringLiteral("dragObject")).first();
        QCOMPARE(holder.value("origtext"), QStringLiteral("Here"));
        // The four numbers are joined without separators: 10, 20, 100 and 30 give "102010030".
        QCOMPARE(holder.value("Left") + holder.value("Top") + holder.value("Width") + holder.value("Height"),
                 QStringLiteral("102010030"));
        // The default border depends on the kind of box: inset for a placeholder, a solid line for
        // an item.
        QCOMPARE(holder.value("borderCSS"), QStringLiteral("1px inset"));
        QCOMPARE(probe::lines(html, QStringLiteral("dragObject")).at(1).value("borderCSS"), QStringLiteral("1px solid #aaccaa"));
    }

    // Package values reach the page escaped, and colours or borders that could
    // load something are replaced by the defaults.
    void pageValuesAreSafe()
    {
        clsSMDragnDrop m;
        // The first box is an answered placeholder with special characters in its id, key,
        // expected key and answer. The second is a plain item with an acceptable colour and a
        // border too short to be used.
        QVERIFY(m.parseXML(question(QStringLiteral(
                               "<x id=\"a&quot;b\" key=\"k&lt;1&gt;\" anskey=\"it&apos;s\" placeholder=\"1\" "
                               "bgcolor=\"red;background-image:url(file:///etc/passwd)\" border=\"2px solid url(x)\"/>"
                               "<y id=\"ok\" bgcolor=\"rgb(1, 2, 3)\" border=\"xy\"/>")),
                           QStringLiteral("<SMANS><a key=\"k&lt;1&gt;\" userans=\"&quot;&gt;\"/></SMANS>"), false, QString()));
        const QList<probe::Line> b = probe::lines(m.createHTML(false, 0, 0), QStringLiteral("dragObject"));
        QCOMPARE(b[0].value("ID"), QStringLiteral("a&quot;b"));
        QCOMPARE(b[0].value("key"), QStringLiteral("k&lt;1&gt;"));
        // The XML entity is decoded on reading and the apostrophe is written out again as &#39;,
        // so the text on the page differs from the text in the package.
        QCOMPARE(b[0].value("anskey"), QStringLiteral("it&#39;s"));
        QCOMPARE(b[0].value("userAns"), QStringLiteral("&quot;&gt;"));
        QCOMPARE(b[0].value("bgcolorCSS"), QStringLiteral("#CCFFCC")); // showing an answer, which names no item
        QCOMPARE(b[0].value("borderCSS"), QStringLiteral("1px inset"));
        // Not only # colours are accepted: the rgb() form, blanks included, reaches the style
        // unchanged.
        QCOMPARE(b[1].value("bgcolorCSS"), QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(b[1].value("borderCSS"), QStringLiteral("1px solid #aaccaa")); // two characters: the default
        // border still carries what the package wrote, even where borderCSS fell back to the
        // default. A change to the fallback must leave the two values separate.
        QCOMPARE(b[1].value("border"), QStringLiteral("xy"));
    }

    // Rows give the folder as set and the address the page should receive. A closing slash is
    // added where it is missing and not doubled where it is there.
    void pictureAddress_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absolute folder") << "/pack/my pics/" << "/pack/my%20pics/";
        // A drive letter makes the path absolute, so it is not placed under the program folder as
        // "images" is in the next row.
        QTest::newRow("drive letter") << "C:/pics" << "C:/pics/";
        QTest::newRow("relative to the program") << "images" << QString::fromLatin1(QM_PROGRAM_DIR "/images/");
        QTest::newRow("empty: the program folder") << "" << QString::fromLatin1(QM_PROGRAM_DIR "/");
    }
    void pictureAddress()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(question(QString()), QString(), false, QString()));
        // The name holds a blank and a "#". Unescaped, the "#" would start the fragment of an
        // address and cut the file name short, so it has to become %23.
        m.setBackground(QStringLiteral("a b#.png"), path);
        const probe::Line page = probe::page(m.createHTML(false, 0, 0));
        QCOMPARE(page.value("bgImgPath"), expected);
        QCOMPARE(page.value("bgImg"), QStringLiteral("a%20b%23.png"));
    }

    void readingThePage()
    {
        clsSMDragnDrop m;
        // Three placeholders and one item, with a stored answer on p3 alone. p1 and p2 are then
        // answered by the page, and p3 is left out of it.
        QVERIFY(m.parseXML(question(QStringLiteral("<x key=\"p1\" placeholder=\"1\"/><x key=\"p2\" placeholder=\"1\"/>"
                                                   "<x key=\"p3\" placeholder=\"1\"/><x key=\"i\"/>")),
                           QStringLiteral("<SMANS><a key=\"p3\" userans=\"kept\"/></SMANS>"), false, QString()));
        FakePage page;
        FakePage::Element &sm0 = page.elements[QStringLiteral("SM0")];
        // The children of SM0 stand for the boxes on the page. The placeholder flag comes once as
        // text and once as a number, and both have to be understood; a child without properties or
        // with an empty key is passed over.
        sm0.children = {
            {{"Key", "p1"}, {"placeholder", "1"}, {"userAns", "i"}},
            {}, // a text node
            {{"Key", "p2"}, {"placeholder", 1}, {"userAns", ""}},
            {{"Key", "i"}, {"placeholder", "0"}, {"userAns", "p1"}}, // not a placeholder
            {{"Key", ""}, {"placeholder", "1"}, {"userAns", "x"}},
        };
        m.setUserAnsData(page);
        QCOMPARE(m.items().at(0).userAns, QStringLiteral("i"));
        QCOMPARE(m.items().at(1).userAns, QString());
        QCOMPARE(m.items().at(2).userAns, QStringLiteral("kept")); // the page did not list it
        // The page reports "p1" for this box, but its placeholder flag is "0", so the value is not
        // taken.
        QCOMPARE(m.items().at(3).userAns, QString());
        FakePage none; // no SM0: nothing changes
        m.setUserAnsData(none);
        // A page without SM0 is not the same as a page of empty boxes: answers read earlier stay
        // as they are.
        QCOMPARE(m.items().at(0).userAns, QStringLiteral("i"));
    }

    // An answer goes out as answer XML and reads back the same, whatever its keys hold.
    void answerRoundTrip()
    {
        world.useShippedTemplates();
        clsSMDragnDrop m;
        // The keys hold quotes, markup characters and an apostrophe, each of which would break the
        // answer XML or fail to match if it were not escaped. The second box has an empty id,
        // because answers go by key and the id must not matter.
        const QString xml = question(QStringLiteral(
            "<x key=\"a &quot;1&quot;\" placeholder=\"1\"/><x id=\"\" key=\"&lt;b&gt;&amp;\" placeholder=\"1\"/>"
            "<x key=\"o'k\" placeholder=\"1\"/><x key=\"i\"/>"));
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        FakePage page;
        page.elements[QStringLiteral("SM0")].children = {
            {{"Key", "a \"1\""}, {"placeholder", "1"}, {"userAns", "i"}},
            {{"Key", "<b>&"}, {"placeholder", "1"}, {"userAns", "x'\"<>&"}},
        };
        m.setUserAnsData(page);
        const QString answer = m.createUserAnsXML();
        clsXML check;
        // loadXML returns the error text, so an empty string means the answer is well formed. On
        // failure the whole XML is printed.
        QVERIFY2(check.loadXML(answer, false).isEmpty(), qPrintable(answer));
        // Every placeholder with a key, the one without an id too; items are not written.
        QCOMPARE(check.xml.elementsByTagName(QStringLiteral("SMANS")).first().childCount(), 3);
        // A fresh object makes sure the values come from the XML and not from what the first one
        // still holds.
        clsSMDragnDrop again;
        QVERIFY(again.parseXML(xml, answer, false, QString()));
        QCOMPARE(again.items().at(0).userAns, QStringLiteral("i"));
        QCOMPARE(again.items().at(1).userAns, QStringLiteral("x'\"<>&"));
        // The page never mentioned this placeholder. It is written all the same, and its empty
        // answer reads back as empty.
        QCOMPARE(again.items().at(2).userAns, QString());
        QVERIFY(useProbe());
    }

    // A box's element id on the page is the package's id prefixed as every
    // package id is, whatever the id (one of the program's, one already
    // prefixed); the question XML keeps the package's own.
    void boxIdsOnThePage_data()
    {
        QTest::addColumn<QString>("id");   // as the question XML writes it
        QTest::addColumn<QString>("page"); // the element id, as the page's markup writes it
        QTest::newRow("the program's End test") << "endtest" << "user-content-endtest";
        // SM0 is also the element whose children setUserAnsData() reads. A package box with that
        // id would be confused with it if the prefix were not added.
        QTest::newRow("the module's own box") << "SM0" << "user-content-SM0";
        // The prefix is not added a second time, so an id that already carries it looks the same
        // in the question XML and on the page.
        QTest::newRow("prefixed already") << "user-content-x" << "user-content-x";
        QTest::newRow("quotes") << "a&quot;b" << "user-content-a&quot;b";
    }
    void boxIdsOnThePage()
    {
        QFETCH(QString, id);
        QFETCH(QString, page);
        world.useShippedTemplates();
        clsSMDragnDrop m;
        // The id is put into the box markup before question() wraps it, and it is already escaped
        // for XML. That is why the row with quotes writes &quot; in both columns.
        QVERIFY(m.parseXML(question(QStringLiteral("<box id=\"%1\" key=\"k\" placeholder=\"1\">Here</box>"
                                                   "<box id=\"b\" key=\"i\">It</box>")
                                        .arg(id)),
                           QString(), false, QString()));
        // Test form, review form and authoring page have to agree on the ids. The count of two
        // also catches a box that is written twice.
        for (const QString &html : {m.createHTML(false, 0, 0), m.createHTML(true, 0, 0), m.createAuthoringScript()}) {
            QVERIFY2(html.contains(QStringLiteral("<div id=\"%1\" class=\"sm-box\"").arg(page)), qPrintable(html));
            QVERIFY2(html.contains(QStringLiteral("<div id=\"user-content-b\" class=\"sm-box\"")), qPrintable(html));
            QCOMPARE(html.count(QStringLiteral("class=\"sm-box\"")), 2);
        }
        const QString xml = m.createXML();
        QVERIFY2(xml.contains(QStringLiteral("<box id=\"%1\" key=\"k\"").arg(id)), qPrintable(xml));
        // Checked on the second box, because in one row the first box's own id begins with the
        // prefix and would be found rightly.
        QVERIFY2(!xml.contains(QLatin1String("user-content-b")), qPrintable(xml));
        QVERIFY(useProbe());
    }

    // ---- the older tag form -------------------------------------------------

    void oldForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<QStringList>("items");
        // The expected numbers fit X and Width divided by 4.57 and Y and Height divided by 4,
        // rounded down: 100 / 4.57 = 21.88 gives 21, 500 / 4.57 = 109.4 gives 109, 50 / 4 = 12.5
        // gives 12 and 81 / 4 = 20.25 gives 20. The colour #FFC goes with the placeholder:
        // BackColor is 1 here and 0 in a later row with the same result.
        QTest::newRow("positions in old units")
            << "<Key=k1><Caption=One><AnsKey=i1><X=100><Y=50><Height=81><Width=500><PlaceHolder=1><BackColor=1>"
            << "" << true << QStringList{"ID0|k1|One|1|21,12,109,20|i1||#FFC|"};
        // PlaceHolder=2 counts as no placeholder, unlike a test for anything other than 0. The
        // colour follows the same decision: #EFC for both boxes.
        QTest::newRow("placeholder only for 1")
            << "<Key=a><Caption=A><AnsKey=><X=0><Y=0><Height=0><Width=0><PlaceHolder=0><BackColor=>"
               "<Key=b><Caption=B><AnsKey=><X=0><Y=0><Height=0><Width=0><PlaceHolder=2><BackColor=>"
            << "" << true << QStringList{"ID0|a|A|0|0,0,0,0|||#EFC|", "ID1|b|B|0|0,0,0,0|||#EFC|"};
        QTest::newRow("tags in any case")
            << "<key=a><CAPTION=A><anskey=z><x=457><y=8><height=8><width=457><placeholder=1><backcolor=0>" << ""
            << true << QStringList{"ID0|a|A|1|100,2,100,2|z||#FFC|"};
        // Tags are searched forward from the key, so item a skips to the caption of b and takes
        // everything after it from there. Reading then goes on behind b, whose own key is lost:
        // three keys give two items, and c becomes ID1.
        QTest::newRow("a missing caption takes the next item's")
            << "<Key=a><AnsKey=><X=1><Y=1><Height=1><Width=1><PlaceHolder=0><BackColor=>"
               "<Key=b><Caption=B><AnsKey=q><X=457><Y=4><Height=4><Width=457><PlaceHolder=1><BackColor=>"
               "<Key=c><Caption=C><AnsKey=><X=0><Y=0><Height=0><Width=0><PlaceHolder=0><BackColor=>"
            << "" << true << QStringList{"ID0|a|B|1|100,1,100,1|q||#FFC|", "ID1|c|C|0|0,0,0,0|||#EFC|"};
        // Without a further caption to find, the item is kept with its key alone and nothing after
        // it is read.
        QTest::newRow("the last item lacking a caption ends the list")
            << "<Key=a><X=1>" << "" << true << QStringList{"ID0|a||0|0,0,0,0|||#EFC|"};
        // Text, an oversized number and an empty value give 0. Height=-1 gives -1, since -1 / 4 =
        // -0.25 is rounded down and not towards zero.
        QTest::newRow("numbers that are none")
            << "<Key=a><Caption=A><AnsKey=><X=abc><Y=1e9><Height=-1><Width=><PlaceHolder=yes><BackColor=>" << "" << true
            << QStringList{"ID0|a|A|0|0,0,0,-1|||#EFC|"};
        // Unlike answer XML, the old form matches keys in any case ("P" finds "p"), trims the
        // answer and fills in ordinary items too, so i receives "p".
        QTest::newRow("old answers")
            << "<Key=p><Caption=P><AnsKey=i><X=0><Y=0><Height=0><Width=0><PlaceHolder=1><BackColor=>"
               "<Key=i><Caption=I><AnsKey=><X=0><Y=0><Height=0><Width=0><PlaceHolder=0><BackColor=>"
            << "<Key=P><UserKey= i ><DragMode=1><Key=i><UserKey=p><DragMode=1>" << true
            << QStringList{"ID0|p|P|1|0,0,0,0|i|i|#FFC|", "ID1|i|I|0|0,0,0,0||p|#EFC|"};
        // One answer text holds both forms. The XML overrides the old value for p, while q, which
        // the XML does not name, keeps "old".
        QTest::newRow("answer XML on top of old answers")
            << "<Key=p><Caption=P><AnsKey=i><X=0><Y=0><Height=0><Width=0><PlaceHolder=1><BackColor=>"
               "<Key=q><Caption=Q><AnsKey=i><X=0><Y=0><Height=0><Width=0><PlaceHolder=1><BackColor=>"
            << "<Key=p><UserKey=old><DragMode=1><Key=q><UserKey=old><DragMode=1>"
               "<SMANS><a key=\"p\" userans=\"new\"/></SMANS>"
            << true << QStringList{"ID0|p|P|1|0,0,0,0|i|new|#FFC|", "ID1|q|Q|1|0,0,0,0|i|old|#FFC|"};
        // Reported as failed, so the page says so instead of showing nothing.
        QTest::newRow("no item") << "<BackPic=a.png>" << "" << false << QStringList{"|||0|0,0,0,0||||"};
    }
    void oldForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(bool, parsed);
        QFETCH(QStringList, items);
        clsSMDragnDrop m;
        // A question loaded beforehand lets the row without an item show that a failed parse
        // clears the boxes as well.
        QVERIFY(m.parseXML(kBoard, QString(), false, QString()));
        QCOMPARE(m.parseOldXML(QStringLiteral("<Type=1>") + text, answer, false, QString()), parsed);
        QCOMPARE(itemsOf(m), items);
    }

    void oldPicture()
    {
        clsSMDragnDrop m;
        // BackPath names the file as well as the folder. Only the part up to and including the
        // last backslash is kept as the folder, unless the package folder is asked for, which then
        // replaces it.
        const QString text = QStringLiteral("<Type=1><BackPic=map.png><BackPath=C:\\Auth\\map.png><Key=a>");
        QVERIFY(m.parseOldXML(text, QString(), false, QString()));
        QCOMPARE(m.bgImg, QStringLiteral("map.png"));
        QCOMPARE(m.bgImgPath, QStringLiteral("C:\\Auth\\"));
        QVERIFY(m.parseOldXML(text, QString(), true, QStringLiteral("/pack/")));
        QCOMPARE(m.bgImgPath, QStringLiteral("/pack/"));
    }

    // ---- authoring -------------------------------------------------------------

    void authoringRoundTrip()
    {
        world.useShippedTemplates();
        clsSMDragnDrop m;
        const QString xml = question(
            QStringLiteral("<box id=\"P1\" key=\"p &amp; 1\" placeholder=\"1\" anskey=\"a\" left=\"10\" top=\"20\" width=\"100\" "
                           "height=\"30\" bgcolor=\"#fff\" border=\"1px dotted red\" title=\"say &quot;hi&quot;\">&lt;b&gt;Here&lt;/b&gt;</box>"
                           "<box id=\"A\" key=\"a\">A &amp; B</box>"),
            QStringLiteral(" bgimg=\"map x.png\" path=\"pics/\""));
        // An answer is loaded on purpose, so that the test can show createXML() leaves it out.
        QVERIFY(m.parseXML(xml, QStringLiteral("<SMANS><a key=\"p &amp; 1\" userans=\"a\"/></SMANS>"), false, QString()));
        const QString written = m.createXML();
        clsSMDragnDrop again;
        QVERIFY2(again.parseXML(written, QString(), false, QString()), qPrintable(written));
        QStringList expected = itemsOf(m);
        // The line of the first box holds "|a|a|", the expected key followed by the user's answer.
        // Emptying the second is the one difference allowed between the original and the copy.
        expected[0].replace(QStringLiteral("|a|a|"), QStringLiteral("|a||")); // the answer is not part of the question
        QCOMPARE(itemsOf(again), expected);
        // item() does not include the border, so the list comparison above would not notice its
        // loss.
        QCOMPARE(again.items().at(0).Border, QStringLiteral("1px dotted red"));
        QCOMPARE(again.bgImg, QStringLiteral("map x.png"));
        QCOMPARE(again.bgImgPath, QStringLiteral("pics/"));
        QVERIFY(useProbe());
    }

    void authoringBoxesAreFixed()
    {
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(kBoard, QStringLiteral("<SMANS><a key=\"p1\" userans=\"b\"/></SMANS>"), false, QString()));
        // Both outputs belong to authoring and must carry neither form's mark nor a sequence
        // number, and no box may be dragable by the rules of the test form.
        for (const QString &html : {m.createXML(), m.createAuthoringScript()}) {
            QVERIFY(probe::lines(html, QStringLiteral("testMode")).isEmpty());
            QVERIFY(probe::lines(html, QStringLiteral("reviewMode")).isEmpty());
            QVERIFY(probe::page(html).value("seqNo").isEmpty());
            const QList<probe::Line> b = probe::lines(html, QStringLiteral("dragObject"));
            QCOMPARE(b.size(), 3);
            for (const probe::Line &box : b)
                QCOMPARE(box.value("isdragable"), QStringLiteral("0"));
            QCOMPARE(b[0].value("text"), QStringLiteral("Here")); // its own text, not the answer's
        }
        m.setBackground(QStringLiteral("p.png"), QStringLiteral("images/"));
        // The question XML keeps the folder as it was set, so it stays relative. Only the
        // authoring page gets it resolved against the program folder, because it has to show the
        // picture.
        QCOMPARE(probe::page(m.createXML()).value("bgImgPath"), QStringLiteral("images/"));
        QCOMPARE(probe::page(m.createAuthoringScript()).value("bgImgPath"), QString::fromLatin1(QM_PROGRAM_DIR "/images/"));
    }

    void insertItem_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("geometry"); // left,top,width,height
        // A position of 0 is replaced by 50, a width of 0 by 100 and a height of 0 by 20.
        QTest::newRow("defaults") << 0 << 0 << 0 << 0 << "50,50,100,20";
        // A size must be above 75 and 20 to be kept. Width 75 becomes 100; height 20 becomes the
        // default, which is also 20. The next row tests the first values that pass.
        QTest::newRow("width 75 and height 20 are too small") << 5 << 6 << 75 << 20 << "5,6,100,20";
        QTest::newRow("width 76 and height 21 stay") << 5 << 6 << 76 << 21 << "5,6,76,21";
    }
    void insertItem()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, geometry);
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(question(QString()), QString(), false, QString()));
        clsSMProperties props;
        props.left = left;
        props.top = top;
        props.width = width;
        props.Height = height;
        // insertItem() returns false even though the item is added, so the result must not be read
        // as a failure. The first argument picks the kind: 1 adds a dragable item, 0 a
        // placeholder.
        QVERIFY(!m.insertItem(1, props));
        QVERIFY(!m.insertItem(0, props));
        QCOMPARE(m.items().size(), 2);
        // The question was empty, so numbering starts at 0 and the new ids and keys follow the
        // position, as they do for boxes read without any.
        QCOMPARE(item(m.items().at(0)), QStringLiteral("ID0|key0|Dropable|0|%1||||").arg(geometry));
        QCOMPARE(item(m.items().at(1)), QStringLiteral("ID1|key1|PlaceHolder|1|%1||||").arg(geometry));
    }

    void boxTakenBackFromTheAuthoringPage()
    {
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(kBoard, QString(), false, QString()));
        FakePage page;
        // The page names the box by the id it carries there.
        page.variables[QStringLiteral("lastObjID")] = QStringLiteral("user-content-A");
        FakePage::Element &box = page.elements[QStringLiteral("user-content-A")];
        // The page gives fractions for sizes; 80.6 is rounded to 81, not cut to 80.
        box.style = {{"pixelLeft", 31}, {"pixelWidth", 80.6}, {"pixelHeight", 25}, {"pixelTop", 7}};
        box.properties[QStringLiteral("innerHTML")] = QStringLiteral("<i>Apple</i>");
        QVERIFY(!m.setDataFromHTML(page).isValid());
        // Only the text and geometry change. The key and the colour, which the page is not asked
        // for, stay. The text is the element's inner markup, taken as it is.
        QCOMPARE(item(m.items().at(1)), QStringLiteral("A|a|<i>Apple</i>|0|31,7,81,25|||#ffeeaa|"));
        // An id that no box has must leave every box alone, not fall back to the first or the last
        // one changed.
        page.variables[QStringLiteral("lastObjID")] = QStringLiteral("nobody");
        m.setDataFromHTML(page);
        QCOMPARE(item(m.items().at(1)), QStringLiteral("A|a|<i>Apple</i>|0|31,7,81,25|||#ffeeaa|"));
    }

    void pictures()
    {
        clsSMDragnDrop m;
        QVERIFY(m.parseXML(kBoard, QString(), false, QString()));
        // A board without a picture asks for one, and stops asking once a name is set. The image
        // list then joins folder and name, adding the slash that "/p" lacks.
        QVERIFY(m.isBgImageRequired());
        m.setBackground(QStringLiteral("x.png"), QStringLiteral("/p"));
        QVERIFY(!m.isBgImageRequired());
        QCOMPARE(m.getImgList(), QStringList{QStringLiteral("/p/x.png")});
    }
};

// Makes a main() without an application object, which these tests do not need. The .moc include
// after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_APPLESS_MAIN(TestDragNDrop)
#include "tst_clssmdragndrop.moc"
