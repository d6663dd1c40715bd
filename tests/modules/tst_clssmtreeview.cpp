// Tree view: the tree grammar (nodes, options, marks), the question's
// attributes, the stored answer, the nesting of the page's blocks, scoring
// the page, the answer XML, the older tag form with its answers, and the
// authoring members.

#include "core/clsxml.h"
#include "modules/clssmtreeview.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QtTest>

namespace {

// Both texts go into the XML as they are, so a caller must escape them and start the attributes
// with a blank, which parts them from the element name. The two values are filled in by one arg
// call, so a percent sign and digit in the tree text is not taken for a place marker.
QString question(const QString &tree, const QString &attributes = QString())
{
    return QStringLiteral("<SMXML type=\"7\"><tree%1>%2</tree></SMXML>").arg(attributes, tree);
}

const QString kFruit = question(QStringLiteral("#Fruit\n##[Apple]\n#Vegetables\n##[Carrot]\n[Stone]"));

// id:text:level:parent:correct per node with text.
QStringList nodesOf(const clsSMTreeView &m)
{
    QStringList out;
    // The later arg calls search the text already filled in, so a node text used here must not
    // contain a place marker such as %1.
    for (const clsSMTreeViewItem &n : m.nodes())
        out << QStringLiteral("%1:%2:%3:%4:%5").arg(n.id, n.item).arg(n.level).arg(n.parentId).arg(n.CorrectAns);
    return out;
}
QStringList optionsOf(const clsSMTreeView &m)
{
    // A tree without options still gives one entry with neither id nor text, which shows here as a
    // lone colon.
    QStringList out;
    for (const clsSMTreeViewItem &o : m.options())
        out << o.id + QLatin1Char(':') + o.item;
    return out;
}

// A template that writes each block instance on a line of its own, nested as
// the page's are: a tree holds its nodes, a node its options and closings.
QString treeProbe()
{
    // The block's own line comes before its inner blocks, so a node's line is read before those of
    // its options. Each arg call belongs to its own literal and leaves the inner template
    // untouched.
    auto block = [](const QString &name, const QStringList &variables, const QString &inner = QString()) {
        return QStringLiteral("<!-- $BeginBlock %1 -->").arg(name) + probe::line(name, variables) + inner
               + QStringLiteral("<!-- $EndBlock %1 -->").arg(name);
    };
    // The closing is a block of its own inside the node, after the options, because the number of
    // closings differs from node to node: one followed by a deeper node writes none, the last of a
    // nested run writes several.
    const QString node = block(QStringLiteral("NodeBlockStart"),
                               {QStringLiteral("nodeElement"), QStringLiteral("nodeID"), QStringLiteral("NodeItem"),
                                QStringLiteral("level"), QStringLiteral("correctAns"), QStringLiteral("display")},
                               block(QStringLiteral("NodeOptionBlock"),
                                     {QStringLiteral("AnsID"), QStringLiteral("ansText"), QStringLiteral("parentId"),
                                      QStringLiteral("key")})
                                   + block(QStringLiteral("NodeBlockEnd"), {}));
    // The mode blocks have no variables but still write a line with their name, so a test can
    // count them to see which mode was written.
    return probe::templateText({QStringLiteral("seqNo"), QStringLiteral("headingListCorrect"),
                                QStringLiteral("headingListAll"), QStringLiteral("noSort"), QStringLiteral("noMove")},
                               {{QStringLiteral("testMode"), {}}, {QStringLiteral("reviewMode"), {}}})
           + block(QStringLiteral("TreeBlock"), {QStringLiteral("treeType")}, node)
           + block(QStringLiteral("optionListAll"), {QStringLiteral("optionId"), QStringLiteral("optionText")});
}

// The blocks in the order written: "T" and the tree type, "<" and a node id,
// an option key, ">" for a closing.
QString trace(const QString &html)
{
    // Reads back the lines that treeProbe wrote: the block's name first, then name=value parts.
    // Lines of other blocks, such as the option list and the page's own variables, are passed
    // over. The fruit question begins T2|<0|101|>, which is the correct tree, node 0, its option
    // and its closing.
    QStringList out;
    for (const QString &l : html.split(QLatin1Char('\n'))) {
        const QStringList parts = l.split(probe::kSep);
        const QString name = parts.first();
        // The equals sign is part of the match, so a variable is found by its whole name and not
        // by the start of a longer one. A missing variable gives an empty string, just as an empty
        // value does.
        auto value = [&parts](const QString &v) {
            for (const QString &p : parts)
                if (p.startsWith(v + QLatin1Char('=')))
                    return p.mid(v.size() + 1);
            return QString();
        };
        // The tree type is 2 for the correct tree and empty for the user's, so the two show up as
        // T2 and T.
        if (name == QLatin1String("TreeBlock"))
            out << QStringLiteral("T") + value(QStringLiteral("treeType"));
        else if (name == QLatin1String("NodeBlockStart"))
            out << QStringLiteral("<") + value(QStringLiteral("nodeID"));
        else if (name == QLatin1String("NodeOptionBlock"))
            out << value(QStringLiteral("key"));
        else if (name == QLatin1String("NodeBlockEnd"))
            out << QStringLiteral(">");
    }
    return out.join(QLatin1Char('|'));
}

// The page of a tree: the options placed under each node, by node id (the
// page's element of a node carries its id prefixed as package ids are).
FakePage pageWith(const QMap<QString, QStringList> &placed, const QString &cans = QString())
{
    FakePage page;
    for (auto it = placed.begin(); it != placed.end(); ++it) {
        // Looking the element up creates it, and the reference lets the lines below fill it in
        // place. Nodes left out of the map have no element at all, which answerRoundTrip uses.
        FakePage::Element &e = page.elements[QStringLiteral("user-content-NodeID") + it.key()];
        e.properties.insert(QStringLiteral("cans"), cans);
        e.children << QVariantMap(); // text between the elements
        // The order of the keys is kept, as the stored answer lists the options in the order in
        // which they lie under the node.
        for (const QString &key : it.value())
            e.children << QVariantMap{{QStringLiteral("Key"), key}};
    }
    return page;
}

} // namespace

// The tests share one world and its current templates. The probe template is the normal state; a
// test that switches to the shipped ones has to put the probe back, because later tests read their
// output through it.
class TestTreeView : public QObject
{
    Q_OBJECT

    ModuleWorld world;

private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the tests and runs none of them if a check here fails. The
        // world is set up before templates are put into it.
        QVERIFY(world.setUp());
        QVERIFY(world.useTemplates({{QStringLiteral("TreeView.html"), treeProbe()}}));
    }
    void cleanupTestCase() { world.tearDown(); }

    // Each row holds the tree text, the nodes and options in the forms of nodesOf and optionsOf,
    // and the total, which is 2 marks for each correct placement that can be earned.
    void grammar_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("total");
        // Two nodes with one correct option each make 2 + 2 = 4. Stone is offered as an option but
        // adds nothing to the total.
        QTest::newRow("nodes, their options and one of the pool")
            << "#Fruit\n##[Apple]\n#Vegetables\n##[Carrot]\n[Stone]"
            << QStringList{"0:Fruit:1:0:101;", "1:Vegetables:1:0:103;"}
            << QStringList{"101:Apple", "103:Carrot", "104:Stone"} << 4;
        // The parent is the nearest node above with a lower level: D at level 2 goes back past C
        // and B to A. A top node also shows parent 0, so only the level tells it from a child of
        // node 0.
        QTest::newRow("the levels and the nodes above")
            << "#A\n##B\n###C\n##D\n#E"
            << QStringList{"0:A:1:0:", "1:B:2:0:", "2:C:3:1:", "3:D:2:0:", "4:E:1:0:"} << QStringList{":"} << 0;
        // Marks no answer could earn are not counted, so a perfect answer earns them all.
        QTest::newRow("an option above every node counts nothing")
            << "##[Early]\n#A\n##[x]" << QStringList{"0:A:1:0:102;"} << QStringList{"100:Early", "102:x"} << 2;
        // The node without text keeps its place and its id 1, but takes no correct options. Option
        // b is still offered, and only a earns its 2 marks.
        QTest::newRow("options after a node without text count nothing")
            << "#A\n##[a]\n#\n##[b]" << QStringList{"0:A:1:0:101;", "1::1:0:"} << QStringList{"101:a", "103:b"} << 2;
        QTest::newRow("an option listed twice under one node counts once")
            << "#A\n##[x]\n##[X]" << QStringList{"0:A:1:0:101;"} << QStringList{"101:x"} << 2;
        // The shared option has one id but can be placed under both nodes, so it counts 2 marks
        // for each, 4 in all.
        QTest::newRow("one option, correct under two nodes")
            << "#A\n##[x]\n#B\n##[X]" << QStringList{"0:A:1:0:101;", "1:B:1:0:101;"} << QStringList{"101:x"} << 4;
        // The line without marks does not end the node: b after it still belongs to A. Line d uses
        // up number 102 all the same, so b is 103.
        QTest::newRow("a pool line among a node's options is not correct there")
            << "#A\n##[a]\n[d]\n##[b]" << QStringList{"0:A:1:0:101;103;"} << QStringList{"101:a", "102:d", "103:b"} << 4;
        // Blank lines are dropped before the numbering. The option is on the fourth line of the
        // text but the second that counts, hence 101. Blanks are also trimmed inside the brackets.
        QTest::newRow("blank lines, CR LF and blanks around")
            << "\r\n  #A \r\n\r\n\t##  [ a ]\r\n" << QStringList{"0:A:1:0:101;"} << QStringList{"101:a"} << 2;
        // A bracket that is not closed is plain text, so the second line becomes a node named with
        // the bracket itself. The empty pair gives neither node nor option, and the last line has
        // no level and is dropped.
        QTest::newRow("not options: a lone bracket, an empty pair")
            << "#A\n##[\n##[]\n[" << QStringList{"0:A:1:0:", "1:[:2:0:"} << QStringList{":"} << 0;
        QTest::newRow("a line of level 0 is no node") << "Plain\n#A" << QStringList{"0:A:1:0:"} << QStringList{":"} << 0;
        // Of the 101 marks, 100 make the level and the last one stays as part of the text, giving
        // #X.
        QTest::newRow("at most 100 levels are counted")
            << QString(101, u'#') + QStringLiteral("X") << QStringList{"0:#X:100:0:"} << QStringList{":"} << 0;
        // An empty tree leaves one empty node, so the list of nodes has an entry even then.
        QTest::newRow("no lines") << "" << QStringList{"::0:0:"} << QStringList{":"} << 0;
    }
    void grammar()
    {
        QFETCH(QString, tree);
        QFETCH(QStringList, nodes);
        QFETCH(QStringList, options);
        QFETCH(int, total);
        clsSMTreeView m;
        // The same object reads two questions in a row, so nodes, options or marks left from the
        // first would show up in the comparisons below.
        QVERIFY(m.parseXML(kFruit, QString(), false, QString())); // a question before, not kept
        QString escaped = tree;
        // The ampersand has to be replaced first; the other way round, the ampersand of a new &lt;
        // would be escaped a second time.
        escaped.replace(u'&', QLatin1String("&amp;")).replace(u'<', QLatin1String("&lt;"));
        QVERIFY(m.parseXML(question(escaped), QString(), false, QString()));
        QCOMPARE(nodesOf(m), nodes);
        QCOMPARE(optionsOf(m), options);
        QCOMPARE(m.totalmarks, total);
    }

    void noTreeElement()
    {
        clsSMTreeView m;
        QVERIFY(m.parseXML(QStringLiteral("<SMXML type=\"7\"/>"), QString(), false, QString()));
        // Without a tree element the total stays at 1, whereas an element with an empty tree gives
        // 0, as the last grammar row shows.
        QCOMPARE(m.totalmarks, 1);
        QCOMPARE(nodesOf(m), QStringList{"::0:0:"});
    }

    void attributes_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("expected"); // headingCorrect|headingAll|allowSort|allowMulti
        QTest::newRow("all of them, names in any case")
            << " HeadingCorrect=\"Layers\" headingall=\"Items\" ALLOWSORT=\"True\" allowmulti=\"1\"" << "Layers|Items|1|1";
        QTest::newRow("flags as numbers and words") << " allowsort=\"0\" allowmulti=\"false\"" << "||0|0";
        // The flags start out false, so an unreadable value and a missing one look the same here.
        QTest::newRow("a flag that is no truth value leaves it") << " allowsort=\"maybe\"" << "||0|0";
    }
    void attributes()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, expected);
        clsSMTreeView m;
        QVERIFY(m.parseXML(question(QStringLiteral("#A"), attributes), QString(), false, QString()));
        QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                     .arg(m.headingListCorrect(), m.headingListAll())
                     .arg(int(m.allowSort()))
                     .arg(int(m.allowMulti())),
                 expected);
    }

    void storedAnswer()
    {
        clsSMTreeView m;
        // Attribute names of an answer are read in any case. Id 9 matches no node and is passed
        // over, and the heading on the last node must not reach the question, which has none of
        // its own.
        QVERIFY(m.parseXML(kFruit,
                           QStringLiteral("<SMANS><node ID=\"0\" UANS=\";101;104\"/><node id=\"9\" uans=\";103\"/>"
                                          "<node id=\"1\" uans=\";103\" headingcorrect=\"Changed\"/></SMANS>"),
                           false, QString()));
        QCOMPARE(m.nodes().at(0).userAns, QStringLiteral(";101;104"));
        QCOMPARE(m.nodes().at(1).userAns, QStringLiteral(";103"));
        // A stored answer never changes the question.
        QCOMPARE(m.headingListCorrect(), QString());
        // An empty answer, one cut off in the middle and one with another root element are all
        // treated as no answer: the question still loads. As the object is reused, this also shows
        // that the answers read before are cleared.
        for (const QString &bad : {QString(), QStringLiteral("<SMANS><node id=\"0\""), QStringLiteral("<X><node id=\"0\" uans=\";101\"/></X>")}) {
            QVERIFY(m.parseXML(kFruit, bad, false, QString()));
            QCOMPARE(m.nodes().at(0).userAns, QString());
        }
    }

    void failedLoadKeepsNothing()
    {
        clsSMTreeView m;
        QVERIFY(m.parseXML(kFruit, QStringLiteral("<SMANS><node id=\"0\" uans=\";101\"/></SMANS>"), false, QString()));
        // The question breaks off inside the tree element. Loading fails with an error text and
        // puts the object back to one empty node and a total of 1, instead of keeping the question
        // loaded before.
        QVERIFY(!m.parseXML(QStringLiteral("<SMXML type=\"7\"><tree>#A"), QString(), false, QString()));
        QVERIFY(!m.errorText.isEmpty());
        QCOMPARE(nodesOf(m), QStringList{"::0:0:"});
        QCOMPARE(m.totalmarks, 1);
        // The page of the question before earns nothing here.
        FakePage page = pageWith({{QStringLiteral("0"), {QStringLiteral("101")}}});
        // Option 101 under node 0 would have earned 2 marks in the earlier question. The node and
        // its correct list are gone, so nothing is scored.
        m.setUserAnsData(page);
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), 0);
    }

    void blocks_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("blocks");
        // With no answer stored, the user's tree still shows its nodes, each opened and closed
        // with nothing between.
        QTest::newRow("the correct tree, then the user's")
            << "#Fruit\n##[Apple]\n#Vegetables\n##[Carrot]\n[Stone]" << ""
            << "T2|<0|101|>|<1|103|>|T|<0|>|<1|>";
        // A node is closed only when the next one is not deeper. After node 2 three are open and D
        // is at the top level, so three closings come before node 3.
        QTest::newRow("a deeper node inside the one before")
            << "#A\n##B\n###C\n#D" << "" << "T2|<0|<1|<2|>|>|>|<3|>|T|<0|<1|<2|>|>|>|<3|>";
        // As many closings as nodes are open, whatever the levels jump by.
        QTest::newRow("a level left out") << "#A\n###B\n#C" << "" << "T2|<0|<1|>|>|<2|>|T|<0|<1|>|>|<2|>";
        // Node 1 is written neither as an opening nor as a closing, and node 2 keeps its number,
        // so ids on the page still match the stored answer.
        QTest::newRow("a node without text takes no part") << "#A\n##\n#B" << "" << "T2|<0|>|<2|>|T|<0|>|<2|>";
        // A separator may stand before or after the ids, as the two nodes show. Of the first list
        // only 101 and 104 are options; 0 and 1 are ids of nodes, not of options.
        QTest::newRow("the user's options; ids that name no option are left out")
            << "#Fruit\n##[Apple]\n#Vegetables\n##[Carrot]\n[Stone]"
            << "<SMANS><node id=\"0\" uans=\";101;104;999;abc;0;1\"/><node id=\"1\" uans=\"103;\"/></SMANS>"
            << "T2|<0|101|>|<1|103|>|T|<0|101|104|>|<1|103|>";
    }
    void blocks()
    {
        QFETCH(QString, tree);
        QFETCH(QString, answer);
        QFETCH(QString, blocks);
        clsSMTreeView m;
        QVERIFY(m.parseXML(question(tree), answer, false, QString()));
        QCOMPARE(trace(m.createHTML(false, 0, 0)), blocks);
    }

    void pageVariables()
    {
        clsSMTreeView m;
        // Texts with markup characters are escaped in the XML, plain once it is read, and must be
        // escaped again on the page; otherwise the node's text would be taken for a tag.
        QVERIFY(m.parseXML(question(QStringLiteral("#&lt;b&gt;Fruit\n##[A &amp; B]"), QStringLiteral(" headingcorrect=\"x&quot;y\" allowsort=\"1\"")),
                           QString(), false, QString()));
        const QString test = m.createHTML(false, 0, 4);
        const QList<probe::Line> starts = probe::lines(test, QStringLiteral("NodeBlockStart"));
        // One node gives two lines, first in the correct tree, which starts hidden, then in the
        // user's. Their element ids differ so that both can be on one page.
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[0].value("nodeElement") + QLatin1Char('|') + starts[0].value("display"),
                 QStringLiteral("user-content-CorrectNodeID0|none"));
        QCOMPARE(starts[1].value("nodeElement") + QLatin1Char('|') + starts[1].value("display"),
                 QStringLiteral("user-content-NodeID0|"));
        QCOMPARE(starts[0].value("NodeItem"), QStringLiteral("&lt;b&gt;Fruit"));
        // The page's level is one more than the node's own: Fruit is at level 1 and is written as
        // 2.
        QCOMPARE(starts[0].value("level"), QStringLiteral("2"));
        QCOMPARE(starts[0].value("correctAns"), QStringLiteral("101;"));
        const probe::Line option = probe::lines(test, QStringLiteral("NodeOptionBlock")).first();
        QCOMPARE(option.value("ansText") + QLatin1Char('|') + option.value("parentId") + QLatin1Char('|') + option.value("AnsID"),
                 QStringLiteral("A &amp; B|0|101"));
        QCOMPARE(probe::lines(test, QStringLiteral("optionListAll")).first().value("optionText"), QStringLiteral("A &amp; B"));
        const probe::Line page = probe::page(test);
        QCOMPARE(page.value("headingListCorrect"), QStringLiteral("x&quot;y"));
        // The sequence number is the third argument of createHTML, 4 in this call.
        QCOMPARE(page.value("seqNo"), QStringLiteral("4"));
        QCOMPARE(page.value("noSort") + QLatin1Char('|') + page.value("noMove"), QStringLiteral("|"));
        QCOMPARE(probe::lines(test, QStringLiteral("testMode")).size(), 1);

        const probe::Line review = probe::page(m.createHTML(true, 0, 0));
        // Review mode turns off both sorting and moving, although this question allows sorting.
        QCOMPARE(review.value("noSort") + QLatin1Char('|') + review.value("noMove"), QStringLiteral(" Disabled | Disabled "));
        QVERIFY(m.parseXML(question(QStringLiteral("#A"), QStringLiteral(" allowsort=\"0\"")), QString(), false, QString()));
        // In test mode the question's own flag decides: with sorting not allowed, the sort control
        // is disabled.
        QCOMPARE(probe::page(m.createHTML(false, 0, 0)).value("noSort"), QStringLiteral(" Disabled "));
    }

    void placements_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<int>("marks");
        // A right option gives 2 marks and a wrong one takes 1 away. The order of placing does not
        // matter.
        QTest::newRow("two right") << "101;104;" << QStringList{"104", "101"} << 4;
        QTest::newRow("one right, one wrong") << "101;" << QStringList{"101", "103"} << 1;
        // Each id listed as correct is used up by one placement, so the second 101 counts as
        // wrong: 2 - 1 = 1. Listed twice, as in the next row, both are right and make 4.
        QTest::newRow("placed twice, listed once") << "101;" << QStringList{"101", "101"} << 1;
        QTest::newRow("placed twice, listed twice") << "101;101;" << QStringList{"101", "101"} << 4;
        // Whole ids: option 100 is not option 1001, nor 1001 option 100.
        QTest::newRow("a longer id is another option") << "100;" << QStringList{"1001"} << -1;
        QTest::newRow("a shorter id is another option") << "1001;" << QStringList{"100"} << -1;
        // Ids must be compared whole. A plain text search would find 101; inside 1101; and wrongly
        // give 2 marks.
        QTest::newRow("the end of an id is another option") << "1101;" << QStringList{"101"} << -1;
        // The result for one node may be negative. The lower limit of 0 applies to the page, as
        // the scoringThePage rows show.
        QTest::newRow("nothing correct there") << "" << QStringList{"5"} << -1;
        QTest::newRow("nothing placed") << "101;" << QStringList{} << 0;
    }
    void placements()
    {
        QFETCH(QString, correct);
        QFETCH(QStringList, placed);
        QFETCH(int, marks);
        QCOMPARE(clsSMTreeView::scorePlacements(correct, placed), marks);
    }

    void scoringThePage_data()
    {
        QTest::addColumn<QStringList>("fruit");
        QTest::addColumn<QStringList>("vegetables");
        QTest::addColumn<int>("tot");
        QTest::newRow("everything right") << QStringList{"101"} << QStringList{"103"} << 4;
        // The nodes are added up before the limit is applied: 2 for Fruit and -1 for Vegetables
        // make 1. A limit on each node would give 2.
        QTest::newRow("Apple right, Stone wrong") << QStringList{"101"} << QStringList{"104"} << 1;
        QTest::newRow("never below 0") << QStringList{"104"} << QStringList{} << 0;
        // The short key and the empty one are skipped, not marked wrong, which would bring the 2
        // marks for Apple down to 0.
        QTest::newRow("keys shorter than two characters are no options") << QStringList{"1", "", "101"} << QStringList{} << 2;
    }
    void scoringThePage()
    {
        QFETCH(QStringList, fruit);
        QFETCH(QStringList, vegetables);
        QFETCH(int, tot);
        clsSMTreeView m;
        // The page is given 104 as its correct list for both nodes. Were that list used, the first
        // row would score -2, cut to 0, instead of 4.
        QVERIFY(m.parseXML(kFruit, QString(), false, QString()));
        // The page's own correct lists do not count: the question's do.
        FakePage page = pageWith({{QStringLiteral("0"), fruit}, {QStringLiteral("1"), vegetables}}, QStringLiteral("104;"));
        m.setUserAnsData(page);
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), tot);
    }

    void answerRoundTrip()
    {
        clsSMTreeView m;
        QVERIFY(m.parseXML(kFruit, QStringLiteral("<SMANS><node id=\"1\" uans=\";103\"/></SMANS>"), false, QString()));
        // Only node 0 is on the page, with Apple right and Stone wrong, which makes 2 - 1 = 1.
        FakePage page = pageWith({{QStringLiteral("0"), {QStringLiteral("101"), QStringLiteral("104")}}});
        m.setUserAnsData(page);
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), 1);
        const QString stored = m.createUserAnsXML();
        clsXML check;
        // loadXML returns an error text, so an empty result means that the stored answer is
        // well-formed XML.
        QVERIFY2(check.loadXML(stored, false).isEmpty(), qPrintable(stored));
        clsSMTreeView again;
        QVERIFY(again.parseXML(kFruit, stored, false, QString()));
        QCOMPARE(again.nodes().at(0).userAns, QStringLiteral(";101;104"));
        // A node the page does not show has no answer any more.
        QCOMPARE(again.nodes().at(1).userAns, QString());
    }

    // In the tag form an option's id is 100 plus its position, counted from 1, and a node keeps
    // its handle as its id. The correct list holds positions: 2 becomes 102.
    void oldForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("nodes");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("tree"); // the tree text, lines joined by "/"
        const QString options = QStringLiteral("<1list=Cat  6>< key =k1><1list=RG-6>< key =k2><1list=OM4>< key =k3>");
        // The double blank in the first option is reduced to one. In the list of Coax the blank
        // after 2 is ignored and x is dropped as no number. In the tree text an option stands one
        // level below its node, and OM4, placed nowhere, comes last without a level.
        QTest::newRow("options, nodes and their correct positions")
            << options + "<0list=Copper>< handle =1 parenth =0 level =1 pic=1 correctans= userans=>"
                         "<0list=Twisted pair>< handle =2 parenth =1 level =2 pic=1 correctans=1; userans=>"
                         "<0list=Coax>< handle =3 parenth =1 level =2 pic=1 correctans=2 ;x; userans=>"
            << "" << QStringList{"1:Copper:1:0:", "2:Twisted pair:2:1:101;", "3:Coax:2:1:102;"}
            << QStringList{"101:Cat 6", "102:RG-6", "103:OM4"} << 4
            << "#Copper/##Twisted pair/###[Cat 6]/##Coax/###[RG-6]/[OM4]";
        // The second entry matches option RG-6 apart from case, so it is left out as well. Neither
        // entry's correct list counts, which leaves a total of 0 and every option in the pool.
        QTest::newRow("a picture of kind 4 and an option's text are no nodes")
            << options + "<0list=Media>< handle =1 parenth =0 level =1 pic=4 correctans=1; userans=>"
                         "<0list=rg-6>< handle =2 parenth =0 level =1 pic=1 correctans=1; userans=>"
            << "" << QStringList{"::0:0:"} << QStringList{"101:Cat 6", "102:RG-6", "103:OM4"} << 0 << "[Cat 6]/[RG-6]/[OM4]";
        // Marks no answer could earn are not counted.
        QTest::newRow("a position past the options")
            << options + "<0list=A>< handle =1 parenth =0 level =1 pic=1 correctans=1;7;1; userans=>" << ""
            << QStringList{"1:A:1:0:101;107;101;"} << QStringList{"101:Cat 6", "102:RG-6", "103:OM4"} << 2
            << "#A/##[Cat 6]/##[Cat 6]/[RG-6]/[OM4]";
        // Both options keep their own id, while the tree text writes the shared text once.
        QTest::newRow("repeated option texts are options of their own")
            << "<1list=X>< key =a><1list=X>< key =b>" << "" << QStringList{"::0:0:"} << QStringList{"101:X", "102:X"} << 0
            << "[X]";
        // Whole ids: the blocks of node 12 are not those of node 1.
        QTest::newRow("the answer of each node")
            << options + "<0list=A>< handle =1 parenth =0 level =1 pic=1 correctans=1; userans=>"
                         "<0list=B>< handle =12 parenth =0 level =1 pic=1 correctans=2; userans=>"
            << "userparent=key1><useritem=Cat 6>userparent=key12><useritem=RG-6>userparent=key1><useritem=OM4>"
               "userparent=key12><useritem=Nothing>"
            << QStringList{"1:A:1:0:101;|101;103;", "12:B:1:0:102;|102;"} << QStringList{"101:Cat 6", "102:RG-6", "103:OM4"}
            << 4 << "#A/##[Cat 6]/#B/##[RG-6]/[OM4]";
        // Node 2 is named in the XML part, so 103 replaces the 102 from its tags; node 1 is not
        // and keeps 101. The element's name is n here, and its attributes are read all the same.
        QTest::newRow("an answer with SMANS wins for the nodes it names")
            << options + "<0list=A>< handle =1 parenth =0 level =1 pic=1 correctans=1; userans=>"
                         "<0list=B>< handle =2 parenth =0 level =1 pic=1 correctans=2; userans=>"
            << "userparent=key1><useritem=Cat 6>userparent=key2><useritem=RG-6><SMANS><n id=\"2\" uans=\";103\"/></SMANS>"
            << QStringList{"1:A:1:0:101;|101;", "2:B:1:0:102;|;103"} << QStringList{"101:Cat 6", "102:RG-6", "103:OM4"}
            << 4 << "#A/##[Cat 6]/#B/##[RG-6]/[OM4]";
    }
    void oldForm()
    {
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(QStringList, nodes);
        QFETCH(QStringList, options);
        QFETCH(int, total);
        QFETCH(QString, tree);
        clsSMTreeView m;
        QVERIFY(m.parseXML(kFruit, QString(), false, QString()));
        QVERIFY(m.parseOldXML(text, answer, false, QString()));
        QStringList got;
        for (const clsSMTreeViewItem &n : m.nodes()) {
            // The user's answer is added after a bar only when there is one, so rows without
            // answers can keep the shorter form.
            got << QStringLiteral("%1:%2:%3:%4:%5").arg(n.id, n.item).arg(n.level).arg(n.parentId).arg(n.CorrectAns)
                       + (n.userAns.isEmpty() ? QString() : QLatin1Char('|') + n.userAns);
        }
        QCOMPARE(got, nodes);
        QCOMPARE(optionsOf(m), options);
        QCOMPARE(m.totalmarks, total);
        QCOMPARE(m.listAllString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).join(u'/'), tree);
    }

    // The tag form gives its nodes the package's own handles: the page's
    // element of a node carries its id prefixed as every package id is (in
    // the user's tree and in the correct one, apart, whatever the handles),
    // and the answer is read back from there under the node's own id.
    void oldFormNodesOnThePage()
    {
        // The element ids come from the real page, so this test needs the shipped templates and
        // not the probe.
        world.useShippedTemplates();
        clsSMTreeView m;
        QVERIFY(m.parseOldXML(QStringLiteral("<1list=Cat 6>< key =k1><1list=RG-6>< key =k2>"
                                             "<0list=Copper>< handle =endtest parenth =0 level =1 pic=1 correctans=1; userans=>"
                                             "<0list=Coax>< handle =C1 parenth =0 level =1 pic=1 correctans=2; userans=>"
                                             "<0list=Fibre>< handle =1 parenth =0 level =1 pic=1 correctans= userans=>"),
                              QString(), false, QString()));
        const QString html = m.createHTML(false, 0, 0);
        for (const char *id : {"user-content-NodeIDendtest", "user-content-CorrectNodeIDendtest",
                               "user-content-NodeIDC1", "user-content-CorrectNodeIDC1", "user-content-NodeID1",
                               "user-content-CorrectNodeID1"})
            QCOMPARE(html.count(QStringLiteral("id=\"%1\"").arg(QLatin1String(id))), 1);
        // No element id twice on the page.
        static const QRegularExpression anId(QStringLiteral("\\sid=\"([^\"]*)\""));
        QStringList ids;
        for (const QRegularExpressionMatch &match : anId.globalMatch(html))
            ids << match.captured(1);
        QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());
        // Option 101 is correct under endtest and wrong under C1, whose correct position 2 is
        // option 102, so the total is 2 - 1 = 1.
        FakePage page = pageWith({{QStringLiteral("endtest"), {QStringLiteral("101")}},
                                  {QStringLiteral("C1"), {QStringLiteral("101")}}});
        m.setUserAnsData(page);
        QCOMPARE(page.variables.value(QStringLiteral("tot")).toInt(), 1);
        const QString stored = m.createUserAnsXML();
        QVERIFY2(stored.contains(QStringLiteral("id=\"endtest\" uans=\";101\"")), qPrintable(stored));
        QVERIFY2(stored.contains(QStringLiteral("id=\"C1\" uans=\";101\"")), qPrintable(stored));
        QVERIFY(world.useTemplates({{QStringLiteral("TreeView.html"), treeProbe()}}));
    }

    void oldFormFlags()
    {
        clsSMTreeView m;
        // The tag names are matched as the form spells them. The second heading is the one over
        // the list of all options.
        QVERIFY(m.parseOldXML(QStringLiteral("<headingcorect=Kinds><headingwrong=Cables><Multiple Drop=True><1list=a>< key =k>"),
                              QString(), false, QString()));
        QCOMPARE(m.headingListCorrect() + QLatin1Char('|') + m.headingListAll(), QStringLiteral("Kinds|Cables"));
        QVERIFY(m.allowMulti());
        // A missing mark leaves the flag as it was.
        QVERIFY(m.parseOldXML(QStringLiteral("<1list=a>< key =k>"), QString(), false, QString()));
        QVERIFY(m.allowMulti());
        QVERIFY(!m.allowSort());
    }

    // A text without options or entries is no tree-view question: nothing of the one before stays.
    void oldFormWithoutMarks()
    {
        clsSMTreeView m;
        QVERIFY(m.parseXML(kFruit, QString(), false, QString()));
        QVERIFY(!m.parseOldXML(QStringLiteral("<Type=7>"), QString(), false, QString()));
        QCOMPARE(nodesOf(m), QStringList{"::0:0:"});
        // The total here is 0, unlike the 1 left by a question whose XML cannot be read.
        QCOMPARE(m.totalmarks, 0);
    }

    void authoringRoundTrip()
    {
        // The question's XML and the authoring page are written with the shipped templates; the
        // probe has only the blocks of the answering page.
        world.useShippedTemplates();
        clsSMTreeView m;
        // The texts hold each of the characters XML reserves, so a missing or doubled escape in
        // createXML would change them or make the second reading fail.
        QVERIFY(m.parseXML(question(QStringLiteral("#A &amp; &lt;B&gt;\n##[x &quot;y&quot;]\n#C\n##[it&apos;s]\n[z]"),
                                    QStringLiteral(" headingcorrect=\"H&quot;1\" headingall=\"H2\" allowsort=\"1\" allowmulti=\"1\"")),
                           QString(), false, QString()));
        const QString xml = m.createXML();
        clsSMTreeView again;
        QVERIFY2(again.parseXML(xml, QString(), false, QString()), qPrintable(xml));
        QCOMPARE(nodesOf(again), nodesOf(m));
        QCOMPARE(optionsOf(again), optionsOf(m));
        QCOMPARE(again.totalmarks, m.totalmarks);
        QCOMPARE(again.headingListCorrect(), QStringLiteral("H\"1"));
        QVERIFY(again.allowSort() && again.allowMulti());

        // An old question written out in the current form keeps its tree.
        clsSMTreeView old;
        QVERIFY(old.parseOldXML(QStringLiteral("<1list=Cat 6>< key =k1><1list=RG-6>< key =k2>"
                                               "<0list=Copper>< handle =7 parenth =0 level =1 pic=1 correctans=2; userans=>"),
                                QString(), false, QString()));
        clsSMTreeView current;
        QVERIFY(current.parseXML(old.createXML(), QString(), false, QString()));
        // Ids are given anew from the written lines. Copper loses handle 7 and becomes node 0; its
        // option RG-6 is written right below it and changes from 102 to 101, and Cat 6 follows
        // from the pool as 102.
        QCOMPARE(nodesOf(current), QStringList{"0:Copper:1:0:101;"});
        QCOMPARE(optionsOf(current), (QStringList{"101:RG-6", "102:Cat 6"}));
        QCOMPARE(current.totalmarks, 2);

        const QString page = m.createAuthoringScript();
        QVERIFY2(page.contains(QStringLiteral("id=\"listCorrect\"")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("#A &amp; &lt;B&gt;")));
        QVERIFY(page.contains(QStringLiteral("value=\"H&quot;1\"")));
        QVERIFY(world.useTemplates({{QStringLiteral("TreeView.html"), treeProbe()}}));
    }

    void editedOnTheAuthoringPage()
    {
        clsSMTreeView m;
        QVERIFY(m.parseXML(kFruit, QString(), false, QString()));
        FakePage page;
        // Values from the page are trimmed: the blanks around Groups go, and so does the line end
        // after the tree text.
        page.elements[QStringLiteral("headingCorrect")].properties = {{QStringLiteral("value"), QStringLiteral(" Groups ")}};
        page.elements[QStringLiteral("headingInCorrect")].properties = {{QStringLiteral("value"), QStringLiteral("Things")}};
        page.elements[QStringLiteral("listCorrect")].properties = {{QStringLiteral("value"), QStringLiteral("#G\n##[t]\n")}};
        page.elements[QStringLiteral("allowSort")].properties = {{QStringLiteral("checked"), true}};
        page.elements[QStringLiteral("allowMulti")].properties = {{QStringLiteral("checked"), false}};
        // An invalid return value is what a successful edit gives.
        QVERIFY(!m.setDataFromHTML(page).isValid());
        QCOMPARE(m.headingListCorrect() + QLatin1Char('|') + m.headingListAll(), QStringLiteral("Groups|Things"));
        QCOMPARE(m.listAllString(), QStringLiteral("#G\n##[t]"));
        QVERIFY(m.allowSort());
        QVERIFY(!m.allowMulti());
        // The tree itself is built again only when the written question is read.
        QCOMPARE(nodesOf(m).first(), QStringLiteral("0:Fruit:1:0:101;"));
        world.useShippedTemplates();
        clsSMTreeView again;
        QVERIFY(again.parseXML(m.createXML(), QString(), false, QString()));
        QCOMPARE(nodesOf(again), QStringList{"0:G:1:0:101;"});
        QVERIFY(world.useTemplates({{QStringLiteral("TreeView.html"), treeProbe()}}));
        // A page without the elements changes nothing.
        FakePage none;
        // Missing elements must not be read as empty values, which would wipe the headings.
        m.setDataFromHTML(none);
        QCOMPARE(m.headingListAll(), QStringLiteral("Things"));
    }

    void nothingToInsertOrPaint()
    {
        clsSMTreeView m;
        // This type of question takes no inserted items and no background: the insert is refused,
        // and a background that was set is neither asked for nor listed among the images.
        QVERIFY(!m.insertItem(1, clsSMProperties()));
        m.setBackground(QStringLiteral("a.png"), QStringLiteral("/x"));
        QVERIFY(!m.isBgImageRequired());
        QVERIFY(m.getImgList().isEmpty());
    }
};

// This main function creates no application object, so the tests cannot rely on one or on its
// event loop. The moc output is included after it because the class with Q_OBJECT is defined in a
// source file.
QTEST_APPLESS_MAIN(TestTreeView)
#include "tst_clssmtreeview.moc"
