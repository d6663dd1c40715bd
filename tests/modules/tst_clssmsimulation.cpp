// Simulation: the items and steps of the question XML and their ids, the
// attributes, lists and text areas, the stored answer, content that would
// make the page never end (refused), the page's variables and blocks, the
// grid cells, reading the answer the page reports, the older form, the
// authoring members, and a bounded run of malformed and self-referencing
// questions.

#include "core/clsxml.h"
#include "modules/clssmsimulation.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// These are the names the probe templates write out for an item. A test can read a variable back
// from the page by its name here, so one that is not in this list cannot be checked through
// itemLines.
const QStringList kItemVariables = {
    QStringLiteral("id"),         QStringLiteral("top"),       QStringLiteral("left"),        QStringLiteral("name"),
    QStringLiteral("height"),     QStringLiteral("width"),     QStringLiteral("style"),       QStringLiteral("bgimg"),
    QStringLiteral("other"),      QStringLiteral("size"),      QStringLiteral("defaultAns"),  QStringLiteral("correctans"),
    QStringLiteral("userans"),    QStringLiteral("udisplay"),  QStringLiteral("cdisplay"),    QStringLiteral("ddisplay"),
    QStringLiteral("udisabled"),  QStringLiteral("Selected"),  QStringLiteral("multipleSelect"), QStringLiteral("ItemType"),
    QStringLiteral("otherAttribute"), QStringLiteral("display")};

// The root text is put directly behind the type attribute, so it has to begin with a blank, as in
// the calls that pass a bgimg. Both texts go in with a single arg call, so a percent sign and
// digit inside them are not replaced in a second pass.
QString question(const QString &items, const QString &root = QString())
{
    return QStringLiteral("<SMXML type=\"3\"%1>%2</SMXML>").arg(root, items);
}

// slot:id:element:parent:level for every item after the blank slot 0.
QStringList itemsOf(const clsSMSimulation &m)
{
    // Slot 0 is the blank one and is passed over. When the module holds no items at all the loop
    // does not run, and the result is an empty list.
    QStringList out;
    for (qsizetype s = 1; s < m.items().size(); ++s) {
        const clsSMSimulationItem &i = m.items().at(s);
        out << QStringLiteral("%1:%2:%3:%4:%5").arg(s).arg(i.id, i.NodeName, i.parentNode).arg(i.level);
    }
    return out;
}

const clsSMSimulationItem &item(const clsSMSimulation &m, const QString &id)
{
    // An unknown id gives this blank item. It is static because a reference to it is returned, and
    // its empty fields make the caller's comparison fail with a readable message.
    static const clsSMSimulationItem none;
    for (const clsSMSimulationItem &i : m.items())
        if (i.id == id)
            return i;
    return none;
}

// Every field the question XML carries, for the round trips.
QString fields(const clsSMSimulationItem &i)
{
    // UDisplay, UDisabled and the grid text in Area are not compared here. The options are joined
    // with line feeds, so a list that was split differently would show up as a difference.
    return QStringList{i.id,        i.NodeName,  i.parentNode, QString::number(i.level), i.top,       i.left,
                       i.Height,    i.width,     i.CorrectAns, i.DefaultAns,             i.userAns,   i.Style,
                       i.Name,      QString::number(i.Row),    QString::number(i.Col),   i.Border,    i.CDisabled,
                       i.DDisabled, i.CDisplay,  i.DDisplay,   QString::number(i.size),  i.Multiple,  i.bgImg,
                       i.Selected,  i.getOptionArray().join(u'\n'), i.Script,            i.Error,     i.itemType,
                       i.other}
        .join(u'|');
}

// A grid line's attribute, read from the text the parse builds.
QString cellAttribute(const QString &area, qint32 r, qint32 c, const QString &name)
{
    const QString id = QStringLiteral("id='row_%1_%2'").arg(r).arg(c);
    const qsizetype at = area.indexOf(id);
    if (at < 0)
        return QStringLiteral("<none>");
    // The text is cut from the cell's id to the end of its span. Otherwise an attribute absent
    // from this cell would be found in a later one. It also means that attributes written ahead of
    // the id are not seen.
    const QString line = area.mid(at, area.indexOf(QLatin1String("</span>"), at) - at);
    // An attribute (name=) or a style property (name:).
    const QString pattern = name.endsWith(u':') ? QStringLiteral("\\b%1\\s*()([^;']*)") : QStringLiteral("\\b%1=('?)([^' ;]*)");
    // Both patterns have two groups so that the value is in group 2 either way. Group 1 is the
    // optional quote of an attribute, or stays empty for a style property. A name ending in a
    // colon, such as TOP:, is read up to the semicolon, and a name such as sel up to a quote,
    // blank or semicolon.
    const QRegularExpression re(pattern.arg(name), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(line);
    return m.hasMatch() ? m.captured(2) : QStringLiteral("<none>");
}

// The blocks of one name in a page whose items are nested in the page's and
// the steps' variables: each starts a line or follows an indent.
QList<probe::Line> itemLines(const QString &page, const QString &name)
{
    // Indented blocks follow a tab, so turning tabs into line breaks makes each of them start a
    // line that probe::lines can find. A tab inside a value cuts that value short here, so a test
    // of such a value has to search the page itself.
    QString lines = page;
    lines.replace(u'\t', u'\n');
    return probe::lines(lines, name);
}

} // namespace

class TestSimulation : public QObject
{
    Q_OBJECT

    ModuleWorld world;

    // Puts the probe templates in place of the shipped ones, so that a page lists block names and
    // variables instead of markup. Tests that need the real markup switch to the shipped templates
    // and call this again at their end, because the tests after them expect the probes.
    bool useProbe()
    {
        QList<QPair<QString, QStringList>> blocks;
        for (const QString &name : {QStringLiteral("textbox"), QStringLiteral("lable"), QStringLiteral("select"),
                                    QStringLiteral("radio"), QStringLiteral("checkbox"), QStringLiteral("textarea"),
                                    QStringLiteral("area"), QStringLiteral("tabhead"), QStringLiteral("button"),
                                    QStringLiteral("Component"), QStringLiteral("StepImage")})
            blocks << qMakePair(name, kItemVariables);
        // A step has the variables of any item and, in addition, the finished HTML of what it
        // holds.
        blocks << qMakePair(QStringLiteral("stepBlock"), kItemVariables + QStringList{QStringLiteral("stepHTML")});
        const QString items = probe::templateText({}, blocks);
        // The outer page has its own variables and blocks: one block for each mode, one for the
        // buttons that choose a step and one for the background picture. The items' blocks come
        // from a second template file.
        const QString page = probe::templateText({QStringLiteral("seqNo"), QStringLiteral("bgImg"), QStringLiteral("bgImgPath"),
                                                  QStringLiteral("drillPackPath"), QStringLiteral("StepsHTML")},
                                                 {{QStringLiteral("testMode"), {}},
                                                  {QStringLiteral("reviewMode"), {}},
                                                  {QStringLiteral("StepRadioButton"), {QStringLiteral("stepid")}},
                                                  {QStringLiteral("Image"), {QStringLiteral("bgImg")}}});
        return world.useTemplates({{QStringLiteral("Simulation.html"), page}, {QStringLiteral("simItemTemplate.html"), items}});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(world.setUp());
        QVERIFY(useProbe());
    }
    void cleanupTestCase() { world.tearDown(); }

    // ---- items and steps ---------------------------------------------------------

    void structure_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("stepIds");
        // The number in a C id is the item's slot, while steps count on their own from S0. The
        // step takes slot 2, so the radio button after the text box is C3 and no C2 appears.
        QTest::newRow("a text box, a step with two controls, a list")
            << "<textbox/><step><radio/><checkbox/></step><select/>"
            << QStringList{"1:C1:textbox:0:0", "2:S0:step:0:0", "3:C3:radio:S0:1", "4:C4:checkbox:S0:1", "5:C5:select:0:0"}
            << "|S0";
        // Slots follow the order of the document, but a step's id joins stepIds after the steps
        // inside it. So S0 comes first among the items and yet stands behind S0_0 and S0_1 in the
        // list.
        QTest::newRow("steps at the root and inside a step")
            << "<step><step/><step/></step><step/>"
            << QStringList{"1:S0:step:0:0", "2:S0_0:step:S0:1", "3:S0_1:step:S0:1", "4:S1:step:0:0"} << "|S0_0|S0_1|S0|S1";
        QTest::newRow("a step's own id") << "<step id=\"intro\"><label/></step>"
                                         << QStringList{"1:intro:step:0:0", "2:C2:label:intro:1"} << "|intro";
        // A step without an id gets the first free number at its level. S7 leaves 0 free, so the
        // second step becomes S0 and not S8.
        QTest::newRow("an id attribute wins") << "<textbox id=\"name\"/><step ID=\"S7\"/><step/>"
                                              << QStringList{"1:name:textbox:0:0", "2:S7:step:0:0", "3:S0:step:0:0"}
                                              << "|S7|S0";
        // Whole ids: a taken S1 does not take S11's number, nor X_S0 S0's.
        QTest::newRow("step numbers compare whole ids")
            << "<step id=\"S11\"/><step id=\"XS0\"/><step/>"
            << QStringList{"1:S11:step:0:0", "2:XS0:step:0:0", "3:S0:step:0:0"} << "|S11|XS0|S0";
        QTest::newRow("elements' names lower-cased, other nodes are items too")
            << "<TextBox/><!-- a note -->" << QStringList{"1:C1:textbox:0:0", "2:C2:#comment:0:0"} << "";
        QTest::newRow("no SMXML element") << "" << QStringList{} << "";
    }
    void structure()
    {
        QFETCH(QString, items);
        QFETCH(QStringList, expected);
        QFETCH(QString, stepIds);
        clsSMSimulation m;
        // Two text boxes are read into the object first, so anything the next parse failed to
        // clear would turn up in the lists compared below.
        QVERIFY(m.parseXML(question(QStringLiteral("<textbox/><textbox/>")), QString(), false, QString()));
        // The row without items uses a root element other than SMXML. That text is well-formed, so
        // the parse succeeds and simply yields no items and no steps.
        QVERIFY(m.parseXML(items.isEmpty() ? QStringLiteral("<Q/>") : question(items), QString(), false, QString()));
        QCOMPARE(itemsOf(m), expected);
        QCOMPARE(m.stepIds, stepIds);
        // Each id in stepIds has a bar in front of it, so a bar in the expected text is enough to
        // tell that there are steps.
        QCOMPARE(m.isMultiSteps, stepIds.contains(u'|'));
        QCOMPARE(m.TotalSMitem(), qint32(expected.size()));
        QCOMPARE(m.totalmarks, 1);
    }

    void moreThan31StepsUnderOneParent()
    {
        clsSMSimulation m;
        // The first 31 steps fill slots 1 to 31 with the ids S0 to S30. The 32nd finds no number
        // and keeps an empty id in slot 32, and its label follows in slot 33.
        QVERIFY(m.parseXML(question(QStringLiteral("<step/>").repeated(31) + QStringLiteral("<step><label/></step>")), QString(),
                           false, QString()));
        QCOMPARE(m.items().at(31).id, QStringLiteral("S30"));
        QCOMPARE(m.items().at(32).id, QString());
        // The step that found no number is not shown; what it holds stands at the root.
        QCOMPARE(m.items().at(33).parentNode, QString());
        // The check below looks for a real id attribute, which the probe templates do not write,
        // so the shipped ones are used for this page.
        world.useShippedTemplates();
        const QString page = m.createHTML(false, 0, 0);
        QVERIFY(page.contains(QStringLiteral("id=\"user-content-C33\"")));
        QVERIFY(useProbe());
    }

    void attributes_data()
    {
        // The field column names one or more fields with bars between them, and the expected
        // column gives their values in the same order.
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // The value attribute feeds three fields: it becomes the default, the user's answer to
        // begin with, and for a radio button or check box of value 1 the checked state. A text box
        // with the value 1 gets no checked state, as the next row shows.
        QTest::newRow("a radio button set by value") << "<radio value=\"1\"/>" << "DefaultAns|userAns|Selected" << "1|1|Checked";
        QTest::newRow("a text box of value 1 is not selected") << "<textbox value=\"1\"/>" << "DefaultAns|Selected" << "1|";
        QTest::newRow("default and defaultans too") << "<checkbox defaultans=\"1\"/>" << "userAns|Selected" << "1|Checked";
        // The order of the attributes decides. ddisplay sets the default and the user's state,
        // udisplay the user's state alone, and the later one wins. Here udisplay comes last and
        // the result is 1 and 0; in the next row ddisplay comes last and overwrites the 0 with 1.
        QTest::newRow("default display, then the user's") << "<label ddisplay=\"1\" udisplay=\"0\"/>" << "DDisplay|UDisplay"
                                                            << "1|0";
        QTest::newRow("the user's display, then the default") << "<label udisplay=\"0\" ddisplay=\"1\"/>"
                                                               << "DDisplay|UDisplay" << "1|1";
        QTest::newRow("default disabled") << "<textbox ddisabled=\"1\" cdisabled=\"0\"/>" << "DDisabled|UDisabled|CDisabled"
                                          << "1|1|0";
        // A half goes to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Text that is no
        // number becomes 0.
        QTest::newRow("whole numbers, halves to even") << "<area row=\"2.5\" col=\"3.5\" size=\"abc\"/>" << "Row|Col|size"
                                                       << "2|4|0";
        QTest::newRow("names in capitals") << "<textbox TOP=\"5\" Width=\"6\" STYLE=\"color:red\"/>" << "top|width|Style"
                                           << "5|6|color:red";
        // Attributes the module has no field for are collected as text for the page. A value of 0
        // or of blanks is dropped, as is options here, and a quote inside a value is escaped again
        // so that it cannot end the attribute.
        QTest::newRow("further attributes for the page")
            << "<textbox options=\"x\" maxlength=\"10\" title=\"0\" placeholder=\"  \" lang=\"a&quot;b\"/>" << "other"
            << " maxlength=\"10\" lang=\"a&quot;b\"";
        // Package content cannot add script through them.
        QTest::newRow("no event handlers") << "<textbox onfocus=\"x()\" OnClick=\"y()\"/>" << "other" << "";
        // Names by which the program steers its own page, and those that take focus or keys, are
        // left out. A data- attribute stays but gets a prefix inside its name, so it cannot pass
        // for one of the program's.
        QTest::newRow("no program attributes")
            << "<textbox func=\"endtest\" for=\"endtest\" form=\"answers\" accesskey=\"q\" tabindex=\"1\" "
               "autofocus=\"1\" contenteditable=\"true\" data-hint=\"h\"/>"
            << "other" << " data-user-content-hint=\"h\"";
        QTest::newRow("the rest as text") << "<button script=\"s\" error=\"e\" itemtype=\"t\" name=\"n\" border=\"2\" "
                                             "multiple=\"1\" correctans=\"c\" userans=\"u\"/>"
                                          << "Script|Error|itemType|Name|Border|Multiple|CorrectAns|userAns"
                                          << "s|e|t|n|2|1|c|u";
    }
    void attributes()
    {
        QFETCH(QString, element);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(element), QString(), false, QString()));
        const clsSMSimulationItem &i = m.items().at(1);
        // A field name that is not a key of this map reads as empty text, so a row that checks
        // another field needs an entry here as well.
        const QMap<QString, QString> values = {
            {"DefaultAns", i.DefaultAns}, {"userAns", i.userAns},     {"Selected", i.Selected},   {"DDisplay", i.DDisplay},
            {"UDisplay", i.UDisplay},     {"DDisabled", i.DDisabled}, {"UDisabled", i.UDisabled}, {"CDisabled", i.CDisabled},
            {"Row", QString::number(i.Row)}, {"Col", QString::number(i.Col)}, {"size", QString::number(i.size)},
            {"top", i.top},               {"width", i.width},         {"Style", i.Style},         {"other", i.other},
            {"Script", i.Script},         {"Error", i.Error},         {"itemType", i.itemType},   {"Name", i.Name},
            {"Border", i.Border},         {"Multiple", i.Multiple},   {"CorrectAns", i.CorrectAns}};
        QStringList got;
        for (const QString &f : field.split(u'|'))
            got << values.value(f);
        QCOMPARE(got.join(u'|'), expected);
    }

    void pictures()
    {
        clsSMSimulation m;
        // The flag is true and the folder is /pack, so the folders written in the question are
        // replaced by it. The step names no folder and is given none, which is why its picture
        // appears in the list as /b.png.
        QVERIFY(m.parseXML(question(QStringLiteral("<img bgimg=\"a.png\" path=\"C:\\x\\\"/><step bgimg=\"b.png\"/><img bgimg=\"0\"/>"),
                                    QStringLiteral(" BgImg=\"back.png\" path=\"C:\\author\\\"")),
                           QString(), true, QStringLiteral("/pack")));
        QCOMPARE(m.bgImg + QLatin1Char('|') + m.bgImgPath, QStringLiteral("back.png|/pack"));
        QCOMPARE(m.items().at(1).bgImgPath, QStringLiteral("/pack"));
        // The background first, then each item with a picture ("0" is none).
        QCOMPARE(m.getImgList(), (QStringList{"/pack/back.png", "/pack/a.png", "/b.png"}));
        QVERIFY(!m.isBgImageRequired());
    }

    void lists()
    {
        clsSMSimulation m;
        // The list mixes both kinds of line end, blank lines and blanks around an option. What
        // comes out is one trimmed entry for each line with text, with its leading sign kept: the
        // blue line becomes +Blue.
        QVERIFY(m.parseXML(question(QStringLiteral("<select>*Red\r\n\r\n +Blue \n\nGreen\n</select>"
                                                   "<select><![CDATA[a\n*b]]></select>")),
                           QString(), false, QString()));
        const clsSMSimulationItem &colours = m.items().at(1);
        QCOMPARE(colours.getOptionArray(), (QStringList{"*Red", "+Blue", "Green"}));
        // The pattern finds a carriage return without a line feed after it or a line feed without
        // a carriage return before it. In the kept text neither may occur, so all lines end the
        // same way whatever the source used.
        QVERIFY(!colours.optionSTR.contains(QRegularExpression(QStringLiteral("\r[^\n]|[^\r]\n"))));
        QVERIFY(colours.optionSTR.contains(QStringLiteral("*Red\r\n")));
        QCOMPARE(m.items().at(2).getOptionArray(), (QStringList{"a", "*b"}));
    }

    void textAreas()
    {
        clsSMSimulation m;
        // The child elements win over the attribute: the default becomes the text of defaultans
        // and not attr. Their names are read in any case, the correct answer is trimmed, and a
        // CDATA section gives its text as it stands. The second text area has no child, so its
        // value attribute remains.
        QVERIFY(m.parseXML(question(QStringLiteral("<textarea value=\"attr\"><CorrectAns>  abc  </CorrectAns>"
                                                   "<defaultans><![CDATA[x <y>]]></defaultans><other>z</other></textarea>"
                                                   "<textarea value=\"only\"/>")),
                           QString(), false, QString()));
        const clsSMSimulationItem &a = m.items().at(1);
        QCOMPARE(a.CorrectAns + QLatin1Char('|') + a.DefaultAns + QLatin1Char('|') + a.userAns, QStringLiteral("abc|x <y>|x <y>"));
        QCOMPARE(m.items().at(2).DefaultAns, QStringLiteral("only"));
    }

    void storedAnswer()
    {
        clsSMSimulation m;
        const QString xml = question(QStringLiteral("<textbox value=\"d\" ddisplay=\"1\"/><label/><checkbox value=\"1\"/>"));
        // The entry for c1 matches nothing because the case differs, and the cell names an item
        // the question does not have. Of the two entries for C1 the first sets udisplay to 0, but
        // the second replaces the whole entry. It has no udisplay, so that field ends up empty.
        QVERIFY(m.parseXML(xml,
                           QStringLiteral("<SMANS><item id=\"C3\" userans=\"0\"/><item id=\"c1\" userans=\"no\"/>"
                                          "<item ID=\"C1\" UserAns=\"first\" udisplay=\"0\"/><item id=\"C1\" userans=\"later\" "
                                          "udisabled=\"1\"/><cell id='C9_row_1_1' userAns='1'/></SMANS>"),
                           false, QString()));
        // Ids with case counting; the later entry wins; what an entry lacks is emptied.
        QCOMPARE(item(m, QStringLiteral("C1")).userAns, QStringLiteral("later"));
        QCOMPARE(item(m, QStringLiteral("C1")).UDisplay, QString());
        QCOMPARE(item(m, QStringLiteral("C1")).UDisabled, QStringLiteral("1"));
        // A stored answer changes the user's side alone. The default from the question XML has to
        // stay, or the question could not be shown as it began.
        QCOMPARE(item(m, QStringLiteral("C1")).DefaultAns, QStringLiteral("d"));
        QCOMPARE(item(m, QStringLiteral("C3")).userAns, QStringLiteral("0"));
        // The answers tried are an empty text, one cut off in the middle and one with another root
        // element. None of them makes the question fail. The item falls back to its own default d
        // and display 1, and nothing of the answer read before remains on the object.
        for (const QString &bad : {QString(), QStringLiteral("<SMANS><item id=\"C1\""), QStringLiteral("<X><item id=\"C1\" userans=\"u\"/></X>")}) {
            QVERIFY(m.parseXML(xml, bad, false, QString()));
            QCOMPARE(item(m, QStringLiteral("C1")).userAns, QStringLiteral("d"));
            QCOMPARE(item(m, QStringLiteral("C1")).UDisplay, QStringLiteral("1"));
        }
    }

    void failedLoadKeepsNothing()
    {
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<textbox/><step/>")), QString(), false, QString()));
        FakePage page;
        page.variables.insert(QStringLiteral("g_userAnsStr"), QStringLiteral("<item id=\"C1\" userans=\"x\"/>"));
        m.setUserAnsData(page);
        // The reported answer has to be there first; otherwise the last check of this test would
        // pass without showing anything.
        QVERIFY(!m.createUserAnsXML().isEmpty());
        QVERIFY(!m.parseXML(QStringLiteral("<SMXML type=\"3\"><textbox>"), QString(), false, QString()));
        QVERIFY(m.errorText.startsWith(QStringLiteral("Your XML Document failed to load")));
        QCOMPARE(m.TotalSMitem(), 0);
        QCOMPARE(m.stepIds, QString());
        // Nothing the page of the question before reported is saved under this one.
        QVERIFY(m.createUserAnsXML().isEmpty());
    }

    // Content in which the page would follow its parents for ever, or that is
    // too large to show, is refused with a clear text and leaves nothing.
    void refused_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("reason");
        // Items at the root have 0 as their parent, as the expected lists of the structure test
        // show. An item with the id 0 would therefore be its own parent.
        QTest::newRow("an item with the id 0") << "<textbox id=\"0\"/>" << "the id \"0\"";
        QTest::newRow("a step with the id 0") << "<step id=\"0\"><label/></step>" << "the id \"0\"";
        QTest::newRow("a step holding an item of its own id") << "<step id=\"A\"><label id=\"A\"/></step>"
                                                               << "the item \"A\" has the id of a step that holds it";
        QTest::newRow("a step holding a step of its own id") << "<step id=\"A\"><step id=\"A\"/></step>"
                                                             << "the item \"A\" has the id of a step that holds it";
        // The check goes through all the steps around an item and not just the nearest. The label
        // A lies in step B, and B lies in step A.
        QTest::newRow("the id of a step further out") << "<step id=\"A\"><step id=\"B\"><label id=\"A\"/></step></step>"
                                                      << "has the id of a step that holds it";
        // No step here lies inside one of its own id, yet by their ids A holds B and B holds A.
        // Following parents by id would go round without end, so repeated step ids are refused in
        // themselves.
        QTest::newRow("two steps with one id") << "<step id=\"A\"><step id=\"B\"/></step><step id=\"B\"><step id=\"A\"/></step>"
                                               << "two steps have the id \"B\"";
        // The first step has no id and was given S0, which the second then claims. The given
        // number counts as taken just like one the author wrote.
        QTest::newRow("an id given the number another step got") << "<step/><step id=\"S0\"/>"
                                                                 << "two steps have the id \"S0\"";
        QTest::newRow("steps nested too deep") << QStringLiteral("<step>").repeated(9) + QStringLiteral("</step>").repeated(9)
                                               << "nest more than 8 deep";
        QTest::newRow("too many items") << QStringLiteral("<label/>").repeated(1001) << "more than 1000 items";
        // The product counts, not the sides: 100 x 26 is 2600, above the limit of 2500.
        QTest::newRow("too many cells") << "<area row=\"100\" col=\"26\"/>" << "more than 2500 cells";
    }
    void refused()
    {
        QFETCH(QString, items);
        QFETCH(QString, reason);
        clsSMSimulation m;
        // A good question is read first, so that the checks at the end can show that none of its
        // items, and no text box, survives the refusal.
        QVERIFY(m.parseXML(question(QStringLiteral("<textbox/>")), QString(), false, QString()));
        QVERIFY(!m.parseXML(question(items), QString(), false, QString()));
        QVERIFY2(m.errorText.startsWith(QStringLiteral("The simulation cannot be shown: ")), qPrintable(m.errorText));
        QVERIFY2(m.errorText.contains(reason), qPrintable(m.errorText));
        QCOMPARE(m.TotalSMitem(), 0);
        QVERIFY(!m.createHTML(false, 0, 0).contains(QStringLiteral("textbox")));
    }

    void justInsideTheLimits()
    {
        clsSMSimulation m;
        // This stands exactly on the limits. Eight steps, the label in them, 990 more labels and
        // the grid make 8 + 1 + 990 + 1 = 1000 items, the steps nest 8 deep, and the grid has 50 x
        // 50 = 2500 cells.
        QVERIFY(m.parseXML(question(QStringLiteral("<step>").repeated(8) + QStringLiteral("<label/>")
                                    + QStringLiteral("</step>").repeated(8) + QStringLiteral("<label/>").repeated(990)
                                    + QStringLiteral("<area row=\"50\" col=\"50\"/>")),
                           QString(), false, QString()));
        QCOMPARE(m.TotalSMitem(), 1000);
        // The steps fill slots 1 to 8 with levels 0 to 7, so the label inside them is slot 9 at
        // level 8. The cast is there because QCOMPARE wants the same type on both sides.
        QCOMPARE(m.items().at(9).level, qint16(8));
    }

    // ---- the page ------------------------------------------------------------------

    void cellGeometry_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("c");
        QTest::addColumn<QString>("expected"); // top,left,height,width
        // The border is taken off a cell's share of the grid: 40 / 2 - 2 = 18 high and 90 / 3 - 2
        // = 28 wide. The step to the next cell adds the border on both sides, 18 + 4 = 22 and 28 +
        // 4 = 32. So cell 2,3 starts at 100 + 22 = 122 and 50 + 2 x 32 = 114.
        const QString grid = QStringLiteral("top=\"100\" left=\"50\" height=\"40\" width=\"90\" row=\"2\" col=\"3\" border=\"2\"");
        QTest::newRow("the last cell") << grid << 2 << 3 << "122,114,18,28";
        QTest::newRow("the first cell") << grid << 1 << 1 << "100,50,18,28";
        // Two rows share a height of 25, so a row is 12.5 high. Halves go to the even number,
        // which gives 12 for the height and also for the top of the second row.
        QTest::newRow("a height of 12.5 is 12") << "top=\"0\" height=\"25\" row=\"2\" col=\"1\"" << 2 << 1 << "12,0,12,0";
        // The top is worked out from the unrounded height and rounded once, 1 + 12.5 = 13.5 and so
        // 14. Adding the rounded height would give 13 and move the cell.
        QTest::newRow("13.5 is 14") << "top=\"1\" height=\"25\" row=\"2\" col=\"1\"" << 2 << 1 << "14,0,12,0";
        QTest::newRow("geometry that is no number") << "top=\"x\" height=\"25\" row=\"2\" col=\"1\"" << 2 << 1 << "12,0,12,0";
    }
    void cellGeometry()
    {
        QFETCH(QString, grid);
        QFETCH(int, r);
        QFETCH(int, c);
        QFETCH(QString, expected);
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<area %1/>").arg(grid)), QString(), false, QString()));
        const clsSMSimulationItem &g = m.items().at(1);
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(clsSMSimulation::getCellTop(r, c, g))
                     .arg(clsSMSimulation::getCellLeft(r, c, g))
                     .arg(clsSMSimulation::getCellHeight(r, c, g))
                     .arg(clsSMSimulation::getCellWidth(r, c, g)),
                 expected);
        // The cell on the page stands there, in pixels.
        const QStringList place = expected.split(u',');
        // The same numbers must be in the grid text built by the parse, so the functions and the
        // markup cannot drift apart unnoticed.
        QCOMPARE(cellAttribute(g.Area, r, c, QStringLiteral("TOP:")), place.at(0) + QStringLiteral("px"));
    }

    void borders()
    {
        clsSMSimulation m;
        // For a grid a border of -1 and no border at all both become 0, and a border of 0 is not
        // written among its attributes. A text box keeps the -1 and hands it on to the page.
        QVERIFY(m.parseXML(question(QStringLiteral("<area border=\"-1\" row=\"1\" col=\"1\"/><area row=\"1\" col=\"1\"/>"
                                                   "<textbox border=\"-1\"/>")),
                           QString(), false, QString()));
        QCOMPARE(m.items().at(1).Border, QStringLiteral("0"));
        QCOMPARE(m.items().at(2).Border, QStringLiteral("0"));
        QVERIFY(!m.items().at(1).otherAtribute.contains(QStringLiteral("border")));
        QVERIFY(m.items().at(3).otherAtribute.contains(QStringLiteral(" border=\"-1\"")));
    }

    void cells_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("correct"); // the correct cells, as r,c pairs
        QTest::addColumn<QString>("preset");  // the default cells
        // With a single column an entry is just the row number, so 1, 3 means the cells 1,1 and
        // 3,1; the blank after the comma is ignored. With a single row, as in the next line, an
        // entry is the column number.
        QTest::newRow("one column lists rows") << "row=\"3\" col=\"1\" correctans=\"1, 3\"" << "1,1 3,1" << "";
        QTest::newRow("one row lists columns") << "row=\"1\" col=\"3\" defaultans=\"2\"" << "" << "1,2";
        // With more than one row and column an entry names both, the row first, so 1x2 is row 1,
        // column 2.
        QTest::newRow("a larger grid lists row x column") << "row=\"2\" col=\"2\" correctans=\"1x2\"" << "1,2" << "";
        // Whole cells: a row and a column named in different entries make no cell.
        QTest::newRow("row and column of one entry") << "row=\"2\" col=\"2\" correctans=\"1x2,2x1\"" << "1,2 2,1" << "";
        // The entries are compared whole. Searching the list as text would find 1 inside 11 and 12
        // and wrongly mark the first cell.
        QTest::newRow("cell 1 is not cell 11") << "row=\"1\" col=\"12\" correctans=\"11\" defaultans=\"12\"" << "1,11" << "1,12";
        QTest::newRow("a single cell") << "row=\"1\" col=\"1\" correctans=\"1\"" << "1,1" << "";
        QTest::newRow("no cells") << "row=\"0\" col=\"3\" correctans=\"1\"" << "" << "";
    }
    void cells()
    {
        QFETCH(QString, grid);
        QFETCH(QString, correct);
        QFETCH(QString, preset);
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<area %1/>").arg(grid)), QString(), false, QString()));
        const clsSMSimulationItem &g = m.items().at(1);
        QStringList gotCorrect;
        QStringList gotPreset;
        // Rows and columns count from 1 in the ids of the cells and in the lists. A grid without
        // rows does not enter the loop, and both result lists stay empty.
        for (qint32 r = 1; r <= g.Row; ++r) {
            for (qint32 c = 1; c <= g.Col; ++c) {
                const QString at = QStringLiteral("%1,%2").arg(r).arg(c);
                if (cellAttribute(g.Area, r, c, QStringLiteral("correctans")) == QLatin1String("1"))
                    gotCorrect << at;
                // A preset cell says so in three places, which have to agree: sel is 1, the class
                // is on and defaultans is 1. The test reads sel and holds the other two against
                // it, for preset and plain cells alike.
                const bool on = cellAttribute(g.Area, r, c, QStringLiteral("sel")) == QLatin1String("1");
                QCOMPARE(cellAttribute(g.Area, r, c, QStringLiteral("class")), on ? QStringLiteral("on") : QStringLiteral("off"));
                QCOMPARE(cellAttribute(g.Area, r, c, QStringLiteral("defaultans")), on ? QStringLiteral("1") : QStringLiteral("0"));
                if (on)
                    gotPreset << at;
            }
        }
        QCOMPARE(gotCorrect.join(u' '), correct);
        QCOMPARE(gotPreset.join(u' '), preset);
        // There must be one span for each cell and none besides. The grid with 0 rows and 3
        // columns has to give none, and the maximum keeps a negative product from being expected.
        QVERIFY(g.Area.count(QStringLiteral("<span")) == qMax(0, g.Row * g.Col));
    }

    void correctCellsListed()
    {
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<area row=\"3\" col=\"1\" correctans=\"1, 3\"/>")), QString(), false, QString()));
        // The list is rebuilt from its entries, without the blank and with a comma behind each
        // one, so it also ends in a comma.
        QCOMPARE(m.items().at(1).CorrectAns, QStringLiteral("1,3,"));
    }

    void storedCells()
    {
        clsSMSimulation m;
        // The six labels push the grid to slot 7, which makes its id C7. The stored cells show
        // that ids and attribute names of cells are read in any case, unlike the ids of items. The
        // entry for C77 begins with the same characters but belongs to another id and must not
        // reach this grid.
        QVERIFY(m.parseXML(question(QStringLiteral("<label/><label/><label/><label/><label/><label/><area row=\"2\" col=\"1\"/>")),
                           QStringLiteral("<SMANS><cell ID='C7_ROW_2_1' USERANS='1'/><cell id='C7_row_1_1' userAns='0'/>"
                                          "<cell id='C77_row_1_1' userAns='9'/></SMANS>"),
                           false, QString()));
        const QString area = m.items().at(7).Area;
        QCOMPARE(cellAttribute(area, 2, 1, QStringLiteral("userans")), QStringLiteral("1"));
        QCOMPARE(cellAttribute(area, 1, 1, QStringLiteral("userans")), QStringLiteral("0"));
    }

    void optionTags()
    {
        // A star makes an option correct and a plus makes it preset; both signs may stand together
        // and are taken off the text. The user's list counts options from 1 while value counts
        // from 0, so the 3 selects Green, whose value is 2. The 11 fits no option, and the empty
        // last entry gives no tag.
        const QString tags = clsSMSimulation::getOptionTags({QStringLiteral("*Red"), QStringLiteral("+Blue"),
                                                             QStringLiteral("Green"), QStringLiteral("+*<b>"), QString()},
                                                            QStringLiteral("3, 11"));
        const QString cr = QStringLiteral("\r\n\t\t\t");
        QCOMPARE(tags, cr + QStringLiteral("<Option  correctans='1' defaultans='0' userans='' value='0' >Red</option>") + cr
                           + QStringLiteral("<Option SELECTED correctans='0' defaultans='1' userans='' value='1' >Blue</option>") + cr
                           + QStringLiteral("<Option  correctans='0' defaultans='0' userans='1' value='2' >Green</option>") + cr
                           + QStringLiteral("<Option SELECTED correctans='1' defaultans='1' userans='' value='3' >&lt;b&gt;</option>"));
        // Whole entries: option 1 is not chosen because 11 is.
        QVERIFY(!clsSMSimulation::getOptionTags({QStringLiteral("a")}, QStringLiteral("11")).contains(QStringLiteral("userans='1'")));
    }

    void attributeText()
    {
        clsSMSimulationItem i;
        i.Border = QStringLiteral("1");
        i.Name = QStringLiteral("a\"b");
        i.CDisabled = QStringLiteral("0");
        i.DDisplay = QStringLiteral("1");
        i.size = 3;
        i.Col = 2;
        // Fields left at 0 or empty are not written, so there is no cdisabled and no row. The name
        // gets the page's prefix and its quote is escaped.
        QCOMPARE(clsSMSimulation::getAttributeString(i),
                 QStringLiteral(" border=\"1\" name=\"user-content-a&quot;b\" ddisplay=\"1\" size=\"3\" col=\"2\""));
    }

    void itemsOnThePage()
    {
        clsSMSimulation m;
        // The items are chosen so that each shows one rule: a left that is no number, a style with
        // a background address in it, lists with multiple 1 and 0, a label with a tab marker and
        // markup, and two steps of which one is shown from the start.
        QVERIFY(m.parseXML(question(QStringLiteral(
                               "<textbox value=\"v\" top=\"10\" left=\"x\" style=\"color:red;background:url(file:///e)\"/>"
                               "<tabhead value=\"Tab\"/><area row=\"1\" col=\"1\"/>"
                               "<select multiple=\"1\"/><select multiple=\"0\"/>"
                               "<step ddisplay=\"1\"><lable value=\"a###b &lt;i&gt;\" style=\"font-weight: bold\"/></step><step/>"),
                                    QStringLiteral(" bgimg=\"back.png\"")),
                           QString(), false, QString()));
        const QString page = m.createHTML(false, 0, 0);
        QStringList blocks;
        // A block's line starts a line, or its indent.
        const QRegularExpression name(QStringLiteral("(?:^|[\\n\\t])([A-Za-z]+)") + probe::kSep);
        // The pattern collects the block names in the order of the page. The line with the page's
        // own variables has the same shape, so it is passed over by its name.
        for (const QRegularExpressionMatch &found : name.globalMatch(page))
            if (found.captured(1) != QLatin1String("page"))
                blocks << found.captured(1);
        // Each item its own block, then the common one; tab heads and grids only their own.
        QCOMPARE(blocks, (QStringList{"textbox", "Component", "tabhead", "area", "select", "Component", "select", "Component",
                                      "stepBlock", "lable", "Component", "stepBlock", "StepRadioButton", "StepRadioButton",
                                      "Image"}));
        QCOMPARE(probe::lines(page, QStringLiteral("testMode")).size(), 1);
        // The left edge x comes out empty instead of as text, and of the style just the colour is
        // kept, because the background refers to a file. The user's answer starts as the default
        // v.
        const probe::Line text = itemLines(page, QStringLiteral("textbox")).first();
        // Geometry is numbers, the style what the allow-list keeps, values escaped.
        QCOMPARE(text.value("top") + QLatin1Char('|') + text.value("left"), QStringLiteral("10|"));
        QCOMPARE(text.value("style"), QStringLiteral("color: red;"));
        QCOMPARE(text.value("userans"), QStringLiteral("v"));
        const QList<probe::Line> lists = itemLines(page, QStringLiteral("select"));
        QCOMPARE(lists[0].value("multipleSelect") + QLatin1Char('|') + lists[1].value("multipleSelect"), QStringLiteral("Multiple|"));
        const probe::Line label = itemLines(page, QStringLiteral("lable")).first();
        // "###" stands for a tab.
        QVERIFY(page.contains(QStringLiteral("defaultAns=a\tb &lt;i&gt;")));
        QCOMPARE(label.value("style"), QStringLiteral("font-weight: bold;"));
        const QList<probe::Line> steps = itemLines(page, QStringLiteral("stepBlock"));
        // The first step has ddisplay 1 and gets no display value, so it is seen. The second has
        // none and starts hidden with none. Both still get a button, the second one for S1.
        QCOMPARE(steps[0].value("display") + QLatin1Char('|') + steps[1].value("display"), QStringLiteral("|none"));
        QCOMPARE(probe::lines(page, QStringLiteral("StepRadioButton")).at(1).value("stepid"), QStringLiteral("S1"));
        QCOMPARE(probe::lines(page, QStringLiteral("Image")).first().value("bgImg"), QStringLiteral("back.png"));
        // The question names a background picture but no folder for it, and in that case the page
        // is given the program's own folder.
        QCOMPARE(probe::page(page).value("bgImgPath"), QString::fromLatin1(QM_PROGRAM_DIR "/"));

        // The same question shown for review must have the review block in place of the test
        // block, not beside it.
        const QString review = m.createHTML(true, 0, 0);
        QCOMPARE(probe::lines(review, QStringLiteral("reviewMode")).size(), 1);
        QCOMPARE(probe::lines(review, QStringLiteral("testMode")).size(), 0);
    }

    // On the page a control's element id and name are the package's prefixed
    // as every package id is, so none can be one of the program's; the page
    // carries the package's own beside them (data-item, data-name), by which
    // its script links buttons to steps and reports the answer. The question
    // XML keeps the package's own.
    void idsAndNamesOnThePage_data()
    {
        QTest::addColumn<QString>("item"); // an element of the question XML
        QTest::addColumn<QStringList>("page"); // what its markup on the page holds
        QTest::addColumn<QString>("xml");  // what the question XML written again holds
        // The text box bears a name the program uses itself. On the page its id and name carry the
        // prefix, while data-item, data-name and data-for keep the package's own. The last column
        // shows the name going back into the question XML without the prefix.
        QTest::newRow("a text box named like the program's End test")
            << "<textbox id=\"name\" name=\"endtest\"/>"
            << QStringList{"id=\"user-content-name\" data-item=\"name\" data-name=\"endtest\"",
                           " name=\"user-content-endtest\"", "data-for=\"name\""}
            << "error=\"\" name=\"endtest\"";
        // The button's name is the id of the step it opens. Both keep that plain text, in
        // data-name and data-item, so the link between them still holds although the element ids
        // were changed.
        QTest::newRow("a button that opens a step, the step")
            << "<button id=\"bookmark\" name=\"timeleft\" value=\"Open\"/><step id=\"timeleft\" name=\"Second\"/>"
            << QStringList{"id=\"user-content-bookmark\" data-item=\"bookmark\" data-name=\"timeleft\"",
                           "id=\"user-content-timeleft\" data-item=\"timeleft\" data-name=\"Second\"",
                           "value=\"timeleft\"><span class=\"sm-sim-steplabel\">timeleft</span>"}
            << "<step id=\"timeleft\"";
        QTest::newRow("a grid with the program's id") << "<area id=\"rating\" row=\"1\" col=\"1\"/>"
                                                      << QStringList{"id=\"user-content-rating\" data-item=\"rating\""}
                                                      << "<area id=\"rating\"";
        // A control without an id gets C1 from its slot. That id is prefixed on the page like a
        // written one, and the question XML written again carries it plain.
        QTest::newRow("ids that come without one") << "<radio name=\"g\"/>"
                                                   << QStringList{"id=\"user-content-C1\" data-item=\"C1\" data-name=\"g\"",
                                                                  " name=\"user-content-g\""}
                                                   << "<radio id=\"C1\"";
        // An id that already has the prefix does not get it a second time, and its quote stays
        // escaped in both attributes.
        QTest::newRow("prefixed already, quotes")
            << "<label id=\"user-content-a&quot;b\"/>"
            << QStringList{"id=\"user-content-a&quot;b\" data-item=\"user-content-a&quot;b\""}
            << "<label id=\"user-content-a&quot;b\"";
    }
    void idsAndNamesOnThePage()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, page);
        QFETCH(QString, xml);
        world.useShippedTemplates();
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(item), QString(), false, QString()));
        // Both forms of the page have to follow the rule, since the review form is built from the
        // same items.
        for (const QString &html : {m.createHTML(false, 0, 0), m.createHTML(true, 0, 0)}) {
            for (const QString &part : std::as_const(page))
                QVERIFY2(html.contains(part), qPrintable(part + QLatin1Char('\n') + html));
            // No element id or name as the package wrote it.
            static const QRegularExpression own(QStringLiteral("\\s(?:id|name)=\"(?!user-content-|SM0\"|smStep0\")"));
            // The pattern asks for white space in front of id or name, so data-name is not caught.
            // Apart from prefixed values it lets through the frame SM0 and the step buttons'
            // smStep0, which are the page's own.
            QVERIFY2(!own.match(html).hasMatch(), qPrintable(html));
        }
        const QString authoring = m.createAuthoringScript();
        // The part up to the first blank is the prefixed id attribute, so the authoring page is
        // held to the same rule as the other two.
        QVERIFY2(authoring.contains(page.first().section(u' ', 0, 0)), qPrintable(authoring));
        const QString written = m.createXML();
        QVERIFY2(written.contains(xml), qPrintable(written));
        // The prefix may occur in the written XML just as often as in the source: once in the row
        // where the author wrote it and not at all in the others.
        QVERIFY2(written.count(QLatin1String("user-content-")) == item.count(QLatin1String("user-content-")), qPrintable(written));
        QVERIFY(useProbe());
    }

    // ---- the answer the page reports ---------------------------------------------------

    void answerFromThePage()
    {
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<textbox/><area row=\"1\" col=\"2\"/>")), QString(), false, QString()));
        QCOMPARE(m.createUserAnsXML(), QString());
        FakePage page;
        // The function does what the page's script does when asked to check: it writes the answer
        // text and the marks into variables. setUserAnsData has to call it before it reads
        // g_userAnsStr, for until then the page has no such variable.
        page.functions.insert(QStringLiteral("checkAnswerSIM"), [](FakePage &p, const QVariantList &) {
            p.variables.insert(QStringLiteral("g_userAnsStr"),
                               QStringLiteral("<item id=\"C1\" userans=\"a &amp; &lt;b&gt; &quot;c&quot;\" udisabled=\"\" udisplay=\"\"/>\r\n"
                                              "<item id=\"C2\" userans=\"2\" udisabled=\"\" udisplay=\"\"/>\r\n"
                                              "<cell id=\u0027C2_row_1_2\u0027 userAns=\u00271\u0027/>"));
            p.variables.insert(QStringLiteral("tot"), 1);
        });
        m.setUserAnsData(page);
        QCOMPARE(page.calls, QStringList{"checkAnswerSIM(spm)"});
        const QString stored = m.createUserAnsXML();
        // The page reports bare entries without a common element. The module wraps them in SMANS,
        // the root element that reading a stored answer asks for.
        QVERIFY2(stored.startsWith(QStringLiteral("<SMANS>\r\n")) && stored.endsWith(QStringLiteral("\r\n</SMANS>")), qPrintable(stored));
        QVERIFY(stored.contains(QStringLiteral("<cell id='C2_row_1_2' userAns='1'/>")));
        // Shown again, the answer is the one the page reported.
        clsSMSimulation again;
        QVERIFY(again.parseXML(question(QStringLiteral("<textbox/><area row=\"1\" col=\"2\"/>")), stored, false, QString()));
        // The page escaped the characters & < > and quotes, and reading the XML turns them back
        // into what the user typed. Escaping them again when storing would show here as entities
        // in the text.
        QCOMPARE(item(again, QStringLiteral("C1")).userAns, QStringLiteral("a & <b> \"c\""));
        QCOMPARE(item(again, QStringLiteral("C2")).userAns, QStringLiteral("2"));
        // The cell entry is stored beside its item and must find its way back into the grid text,
        // to row 1, column 2.
        QCOMPARE(cellAttribute(item(again, QStringLiteral("C2")).Area, 1, 2, QStringLiteral("userans")), QStringLiteral("1"));
    }

    // A page that reports nothing readable leaves no answer, never the one of an earlier question.
    void answerFromAPageThatReportsNone()
    {
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<textbox/>")), QString(), false, QString()));
        FakePage good;
        good.variables.insert(QStringLiteral("g_userAnsStr"), QStringLiteral("<item id=\"C1\" userans=\"x\"/>"));
        m.setUserAnsData(good);
        QVERIFY(m.createUserAnsXML().contains(QStringLiteral("userans=\"x\"")));
        FakePage none;
        m.setUserAnsData(none);
        QCOMPARE(m.createUserAnsXML(), QString());
        FakePage broken;
        // The reported text closes SMANS itself and opens another element, and wrapped it is no
        // longer well-formed. It is dropped as a whole, because an answer that cannot be read back
        // is of no use when stored.
        broken.variables.insert(QStringLiteral("g_userAnsStr"), QStringLiteral("<item id=\"C1\" userans=\"x\"></SMANS><x>"));
        m.setUserAnsData(broken);
        QCOMPARE(m.createUserAnsXML(), QString());
    }

    // ---- the older form ----------------------------------------------------------------

    void oldForm()
    {
        clsSMSimulation m;
        // In the older form radio buttons move by 3 down and 5 to the left, check boxes by 2 down
        // and 4 to the left, and text boxes stay. So 10,20 becomes 13,15 and 12,16. A fraction is
        // kept, 10.5 + 3 = 13.5, and a place such as auto that is no number is left as written.
        const QString items = QStringLiteral("<Radio top=\"10\" left=\"20\"/><CheckBox top=\"10\" left=\"20\"/>"
                                             "<textbox top=\"10\" left=\"20\"/><radio top=\"10.5\" left=\"auto\"/>");
        QVERIFY(m.parseOldXML(QStringLiteral("<Question type=\"3\" bgimg=\"w.png\">") + items + QStringLiteral("</Question>"),
                              QString(), false, QString()));
        QVERIFY(m.oldXML);
        auto place = [&m](qint32 slot) { return m.items().at(slot).top + QLatin1Char(',') + m.items().at(slot).left; };
        QCOMPARE(place(1), QStringLiteral("13,15"));
        QCOMPARE(place(2), QStringLiteral("12,16"));
        QCOMPARE(place(3), QStringLiteral("10,20"));
        QCOMPARE(place(4), QStringLiteral("13.5,auto"));
        QCOMPARE(m.bgImg, QStringLiteral("w.png"));
        // The same question in the current form, read next on the same object, is not moved.
        QVERIFY(m.parseXML(question(items), QString(), false, QString()));
        // The mark for the older form must be taken back by the next parse, or the controls of a
        // current question would be moved as well.
        QVERIFY(!m.oldXML);
        QCOMPARE(place(1), QStringLiteral("10,20"));
        QCOMPARE(place(2), QStringLiteral("10,20"));
    }

    void oldFormThatFails_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no Question element") << "<Type=3><textbox/>";
        QTest::newRow("not well-formed") << "<Question type=\"3\"><textbox>";
        // The limits and id checks hold for the older form too: the label has the id of the step
        // that holds it.
        QTest::newRow("refused content") << "<Question type=\"3\"><step id=\"A\"><label id=\"A\"/></step></Question>";
    }
    // Nothing of the simulation before is ever shown in place of one that fails.
    void oldFormThatFails()
    {
        QFETCH(QString, text);
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<textbox value=\"before\"/>")), QString(), false, QString()));
        QVERIFY(!m.parseOldXML(text, QString(), false, QString()));
        // A failed older form has to give a text for the user and leave no items, the same as a
        // failed current one.
        QVERIFY(!m.errorText.isEmpty());
        QCOMPARE(m.TotalSMitem(), 0);
        QVERIFY(!m.createHTML(false, 0, 0).contains(QStringLiteral("before")));
    }

    // ---- authoring --------------------------------------------------------------------

    void insertItem_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected"); // element|Height|width|size|Row,Col
        // The width given is used from 50 upward in these rows: 30 becomes 50 and 80 stays. A text
        // box is 22 high although no height is given.
        QTest::newRow("text box") << 2 << 0 << 30 << "textBox|22|50|0|0,0";
        QTest::newRow("wide text box") << 2 << 0 << 80 << "textBox|22|80|0|0,0";
        QTest::newRow("list") << 3 << 0 << 0 << "select|66|100|3|0,0";
        QTest::newRow("drop-down list") << 8 << 0 << 0 << "Select|22|100|0|0,0";
        // A button of 30 x 60 keeps its size although the default is 75 wide. The default of 23 x
        // 75 replaces a size that is too small, as in the next row; it is not a lower limit for
        // the width.
        QTest::newRow("button kept") << 4 << 30 << 60 << "Button|30|60|0|0,0";
        QTest::newRow("small button") << 4 << 10 << 10 << "Button|23|75|0|0,0";
        QTest::newRow("text area") << 5 << 0 << 0 << "textarea|45|50|0|0,0";
        // Radio buttons and check boxes are always 22 x 22 in these rows, even where 50 x 50 is
        // asked for.
        QTest::newRow("radio button") << 6 << 50 << 50 << "Radio|22|22|0|0,0";
        QTest::newRow("check box") << 7 << 50 << 50 << "CheckBox|22|22|0|0,0";
        // A new grid starts with one row and one column, for without them it would have no cell to
        // show.
        QTest::newRow("grid") << 9 << 0 << 0 << "Area|20|20|0|1,1";
        QTest::newRow("label") << 1 << 0 << 0 << "lable|20|20|0|0,0";
        QTest::newRow("picture") << 12 << 40 << 50 << "Img|40|50|0|0,0";
        QTest::newRow("tab head") << 14 << 0 << 0 << "tabHead|20|20|0|0,0";
        // A type without an element of its own still adds an item, with an empty element name and
        // the common size of 20 x 20.
        QTest::newRow("any other") << 10 << 0 << 0 << "|20|20|0|0,0";
    }
    void insertItem()
    {
        QFETCH(int, type);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(QString, expected);
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<label/><label/><label/>")), QString(), false, QString()));
        clsSMProperties props;
        props.Height = height;
        props.width = width;
        // The result is false although the item was added, as the next lines show. It says nothing
        // about success, so a caller has to look at the items.
        QVERIFY(!m.insertItem(type, props));
        const clsSMSimulationItem &i = m.items().at(4);
        QCOMPARE(i.id, QStringLiteral("C4"));
        QCOMPARE(QStringLiteral("%1|%2|%3|%4|%5,%6").arg(i.NodeName, i.Height, i.width).arg(i.size).arg(i.Row).arg(i.Col), expected);
        QCOMPARE(i.top + QLatin1Char(',') + i.left, QStringLiteral("10,10"));
    }

    void insertedSlotsAndSteps()
    {
        // On an object that has read no question the first item goes to slot 1 and becomes C1,
        // with slot 0 kept blank.
        clsSMSimulation fresh;
        QVERIFY(!fresh.insertItem(2, clsSMProperties()));
        QCOMPARE(fresh.items().at(1).id, QStringLiteral("C1"));
        // After a question that was read but held no items, the first insert takes slot 0 as C0
        // and the second slot 1 as C1. itemsOf leaves out slot 0 and so lists one item. The parent
        // is empty because none was given.
        clsSMSimulation empty;
        QVERIFY(empty.parseXML(question(QString()), QString(), false, QString()));
        empty.insertItem(1, clsSMProperties());
        empty.insertItem(1, clsSMProperties());
        QCOMPARE(itemsOf(empty), QStringList{"1:C1:lable::0"});
        QCOMPARE(empty.items().at(0).id, QStringLiteral("C0"));

        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<step/>")), QString(), false, QString()));
        clsSMProperties props;
        // pid names the step that takes the new item, and 0 means the root. The question already
        // has S0, so the two inserted steps become S1 and S2, and one put into S1 becomes S1_0 at
        // level 1.
        props.pid = QStringLiteral("0");
        props.bgImg = QStringLiteral("s.png");
        props.size = 4;
        m.insertItem(13, props);
        m.insertItem(13, props);
        props.pid = QStringLiteral("S1");
        m.insertItem(13, props);
        QCOMPARE(itemsOf(m), (QStringList{"1:S0:step:0:0", "2:S1:Step:0:0", "3:S2:Step:0:0", "4:S1_0:Step:S1:1"}));
        QCOMPARE(m.items().at(2).bgImg, QStringLiteral("s.png"));
        QCOMPARE(m.items().at(2).size, qint16(4));
        // An inserted step shows what is put in it.
        props.pid = QStringLiteral("S2");
        // The text box takes slot 5 and so the id C5. On the page it has to come after the opening
        // of S2, the step it was put into.
        m.insertItem(2, props);
        world.useShippedTemplates();
        const QString page = m.createHTML(false, 0, 0);
        QVERIFY(page.indexOf(QStringLiteral("id=\"user-content-S2\"")) < page.indexOf(QStringLiteral("id=\"user-content-C5\"")));
        QVERIFY(useProbe());
    }

    void placeTakenBack()
    {
        clsSMSimulation m;
        QVERIFY(m.parseXML(question(QStringLiteral("<label/><label/><textbox top=\"1\" left=\"2\" width=\"3\" height=\"4\"/>")),
                           QString(), false, QString()));
        FakePage page;
        // The page names the control by the id it carries there.
        page.variables.insert(QStringLiteral("lastObjID"), QStringLiteral("user-content-C3"));
        // The page reports places as numbers in its style properties, and the item keeps them as
        // text. All four are taken together: left, width, height and top.
        page.elements[QStringLiteral("user-content-C3")].style = {{QStringLiteral("pixelLeft"), 40}, {QStringLiteral("pixelWidth"), 100},
                                                     {QStringLiteral("pixelHeight"), 25}, {QStringLiteral("pixelTop"), 60}};
        QVERIFY(!m.setDataFromHTML(page).isValid());
        const clsSMSimulationItem &t = m.items().at(3);
        QCOMPARE(QStringList({t.left, t.width, t.Height, t.top}).join(u','), QStringLiteral("40,100,25,60"));
        // The element is not on the page: the item keeps its place and size.
        page.variables.insert(QStringLiteral("lastObjID"), QStringLiteral("user-content-C2"));
        m.items();
        // lastObjID now names C2, for which the page has no element. C2 stays without a place, and
        // C3 keeps the 40 it was given before.
        m.setDataFromHTML(page);
        QCOMPARE(m.items().at(2).left, QString());
        QCOMPARE(m.items().at(3).left, QStringLiteral("40"));
    }

    void authoringRoundTrip()
    {
        world.useShippedTemplates();
        // The question holds nearly all element kinds, with escaped characters in values, options
        // with signs, a text area with two lines, a grid with its lists and a step within a step.
        // Whatever createXML forgets to write or escape shows up as a difference after reading it
        // again.
        const QString xml = question(QStringLiteral(
            "<lable value=\"Name &amp; &quot;more&quot;\" top=\"10\" left=\"20\" width=\"100\" height=\"20\" "
            "style=\"font-weight: bold\" maxlength=\"7\"/>"
            "<textbox value=\"it&apos;s\" correctans=\"a&lt;b\" ddisabled=\"1\" cdisabled=\"0\" name=\"n\" top=\"10\" left=\"130\"/>"
            "<select size=\"3\" multiple=\"1\" top=\"40\">*Red\n+Blue\nGreen &amp; more</select>"
            "<step id=\"second\" ddisplay=\"1\" cdisplay=\"1\" bgimg=\"s.png\" path=\"p/\" itemtype=\"dialog\">"
            "<radio value=\"1\" correctans=\"0\" name=\"g\"/><checkbox correctans=\"1\" error=\"err\" script=\"do()\"/>"
            "<textarea><correctans>line 1\nline 2</correctans><defaultans>x</defaultans></textarea>"
            "<area row=\"2\" col=\"3\" border=\"2\" correctans=\"1x2, 2x3\" value=\"2x1\" top=\"5\" left=\"6\" width=\"90\" height=\"40\"/>"
            "<step><tabhead value=\"T\" name=\"second\"/><button value=\"OK\" name=\"close\"/><img bgimg=\"i.png\"/></step>"
            "</step>"),
                                     QStringLiteral(" bgimg=\"back.png\" path=\"pics/\""));
        clsSMSimulation m;
        QVERIFY(m.parseXML(xml, QString(), false, QString()));
        const QString written = m.createXML();
        clsSMSimulation again;
        QVERIFY2(again.parseXML(written, QString(), false, QString()), qPrintable(written + again.errorText));
        QCOMPARE(again.bgImg + again.bgImgPath, QStringLiteral("back.pngpics/"));
        QCOMPARE(again.TotalSMitem(), m.TotalSMitem());
        // The two questions are compared item by item and not as text, because writing adds ids
        // and attributes the source left out. The comparison goes by slot, so the order of the
        // items has to survive as well.
        for (qint32 s = 1; s <= m.TotalSMitem(); ++s)
            QCOMPARE(fields(again.items().at(s)), fields(m.items().at(s)));
        QCOMPARE(again.stepIds, m.stepIds);

        const QString authoring = m.createAuthoringScript();
        // The authoring page must carry the variable lastObjID, since setDataFromHTML learns from
        // it which control was moved.
        QVERIFY(authoring.contains(QStringLiteral("lastObjID")));
        QVERIFY(authoring.contains(QStringLiteral("id=\"user-content-second\"")));
        QVERIFY(useProbe());
    }

    // ---- malformed and self-referencing content ---------------------------------------

    // A bounded run of generated questions: each ends with an answer or an
    // error text, never a crash or a page without end.
    void malformedAndSelfReferencing()
    {
        world.useShippedTemplates();
        const QStringList seeds = {
            QStringLiteral("<SMXML type=\"3\"><textbox id=\"a\"/><step id=\"S0\"><radio/><step><area row=\"2\" col=\"2\"/>"
                           "</step></step><select>*a\n+b</select></SMXML>"),
            QStringLiteral("<Question type=\"3\"><Radio top=\"1\"/><step><CheckBox/></step></Question>"),
            QStringLiteral("<SMXML type=\"3\" bgimg=\"b.png\"><step id=\"x\"><textarea><correctans>c</correctans></textarea>"
                           "<step id=\"y\"><label value=\"l\"/></step></step></SMXML>")};
        // The pieces aim at the rules above: ids of 0 or already in use, extra step tags, grids
        // over the limit, sizes that are negative or very large, loose markup characters and a
        // closing root tag in the wrong place.
        const QStringList pieces = {
            QStringLiteral("<step>"),         QStringLiteral("</step>"),          QStringLiteral("<step id=\"S0\">"),
            QStringLiteral("<step id=\"0\">"), QStringLiteral(" id=\"0\""),        QStringLiteral(" id=\"S0\""),
            QStringLiteral(" id=\"x\""),      QStringLiteral("<label id=\"S0\"/>"), QStringLiteral("<area row=\"99\" col=\"99\"/>"),
            QStringLiteral(" row=\"-5\""),    QStringLiteral(" col=\"1e9\""),     QStringLiteral("\""),
            QStringLiteral("<"),              QStringLiteral(">"),                QStringLiteral("&"),
            QStringLiteral("&#1;"),           QStringLiteral("<![CDATA[ ]]>"),    QStringLiteral("<!-- -->"),
            QStringLiteral("###"),            QStringLiteral("<select>*x\n*y</select>"), QStringLiteral("</SMXML>")};
        // The fixed seed gives the same questions on each run, so a failure can be repeated. The
        // failing text is printed by the checks that use QVERIFY2.
        QRandomGenerator random(20241214);
        FakePage page;
        page.variables.insert(QStringLiteral("g_userAnsStr"), QStringLiteral("<item id=\"S0\" udisplay=\"1\"/>"));
        // One object reads all the questions, so whatever a round leaves behind meets the next
        // one, as it would when a user goes from question to question.
        clsSMSimulation m;
        int refused = 0;
        int shown = 0;
        for (int round = 0; round < 1500; ++round) {
            QString text = seeds.at(random.bounded(seeds.size()));
            const int edits = 1 + random.bounded(3);
            for (int e = 0; e < edits; ++e) {
                const int at = random.bounded(text.size() + 1);
                // Of ten equal chances four put a piece behind the next closing bracket, two put
                // one in at any place, two cut out up to 11 characters and two copy up to 39
                // characters from elsewhere in the text.
                const int kind = random.bounded(10);
                if (kind < 6) {
                    // A piece between two elements keeps the text well-formed more often.
                    const qsizetype gap = text.indexOf(u'>', at);
                    // When no bracket follows the chosen place there is no gap to use, and the
                    // piece goes in at the place itself.
                    text.insert(kind < 4 && gap >= 0 ? gap + 1 : at, pieces.at(random.bounded(pieces.size())));
                } else if (kind < 8) {
                    text.remove(at, random.bounded(12));
                } else {
                    text.insert(at, text.mid(random.bounded(text.size() + 1), random.bounded(40)));
                }
            }
            // The form is judged from the edited text and not from the seed, because an edit may
            // have broken the opening of a Question element.
            const bool old = text.contains(QLatin1String("<Question"));
            const bool parsed = old ? m.parseOldXML(text, QString(), false, QString()) : m.parseXML(text, QString(), false, QString());
            if (!parsed) {
                // A refusal has to be complete: an error text to show and no items left from this
                // question or the one before.
                QVERIFY2(!m.errorText.isEmpty(), qPrintable(text));
                QCOMPARE(m.TotalSMitem(), 0);
                ++refused;
                continue;
            }
            ++shown;
            QVERIFY(!m.createHTML(false, 0, 0).isEmpty());
            QVERIFY(!m.createHTML(true, 0, 0).isEmpty());
            const QString written = m.createXML();
            QVERIFY(!m.createAuthoringScript().isEmpty());
            m.setUserAnsData(page);
            m.createUserAnsXML();
            // What the module writes reads back.
            clsSMSimulation again;
            // Whatever was accepted must be written so that it is accepted again, including
            // questions that came in the older form, which are read back here with parseXML.
            QVERIFY2(again.parseXML(written, QString(), false, QString()), qPrintable(text + QStringLiteral("\n") + written));
        }
        // Both outcomes have to be frequent. If nearly all the texts were refused, or nearly none,
        // the run would leave one of the two paths untested without anyone noticing.
        QVERIFY(refused > 100);
        QVERIFY(shown > 100);

        // Nesting built to refer to itself, at every depth.
        for (int depth = 1; depth <= 12; ++depth) {
            // The innermost label has the id of the outermost step. At depth 3 the nesting is S0,
            // S1, S2 and in it the label S0, so the clash lies further out with each round. Beyond
            // 8 steps the depth alone is a reason to refuse, so the check asks just for the common
            // start of the error text.
            QString nested = QStringLiteral("<label id=\"S0\"/>");
            for (int d = depth - 1; d >= 0; --d)
                nested = QStringLiteral("<step id=\"S%1\">%2</step>").arg(d == 0 ? 0 : d).arg(nested);
            QVERIFY2(!m.parseXML(question(nested), QString(), false, QString()), qPrintable(nested));
            QVERIFY(m.errorText.contains(QStringLiteral("The simulation cannot be shown")));
        }
        QVERIFY(useProbe());
    }
};

// No application object is created here, so the tests may not rely on an event loop. The moc
// output is included below because the class with Q_OBJECT is declared in this source file.
QTEST_APPLESS_MAIN(TestSimulation)
#include "tst_clssmsimulation.moc"
