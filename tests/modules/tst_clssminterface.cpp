// The module facade: typing question XML, the names, forwarding to the module
// of the current type (and the empty answers for types without one), the raw
// total marks, failed questions, and the seam the study notes render through.

#include "content/notemarkup.h"
#include "modules/clssmchoose.h"
#include "modules/clssmdragndrop.h"
#include "modules/clssmhotspot.h"
#include "modules/clssminterface.h"
#include "modules/clssmsimulation.h"
#include "modules/clssmtreeview.h"
#include "modules/moduleswiring.h"
#include "modulefixture.h"
#include "tests/common/fakepage.h"

#include <QtTest>

namespace {

// The one blank stands between %{ and }%. Tests below look for it on the page as blankbox0 and for
// its word, Paris, in the stored answer.
const QString kFill = QStringLiteral("<SMXML type=\"9\"><text matchtype=\"1\">Capital: %{Paris}%</text></SMXML>");
// Box p is the holder and its anskey names box a, so dropping a on p is the right answer. In
// answer XML that is the entry with key p and userans a.
const QString kDrag = QStringLiteral("<SMXML type=\"1\"><box key=\"p\" placeholder=\"1\" anskey=\"a\">Box</box>"
                                     "<box key=\"a\">A</box></SMXML>");
// A star marks a correct option and options count from 0, so One is 0, Two is 1 and Three is 2.
// That is why the right answer appears below as the list 0,2 and the wrong option as 1. With
// allowsort the order of the chosen options counts too.
const QString kChoose = QStringLiteral("<SMXML type=\"6\"><list allowsort=\"1\">*One\nTwo\n*Three</list></SMXML>");
const QString kHotSpot = QStringLiteral("<SMXML type=\"4\"><area left=\"10\" top=\"10\" width=\"40\" height=\"40\"/></SMXML>");
const QString kSimulation = QStringLiteral("<SMXML type=\"3\"><textbox correctans=\"x\" top=\"0\" left=\"0\"/></SMXML>");
// Apple stands one level under the category Fruit, where it belongs. Stone stands under no
// category, so it is an option without a right place.
const QString kTree = QStringLiteral("<SMXML type=\"7\"><tree>#Fruit\n##[Apple]\n[Stone]</tree></SMXML>");

// A page as the user left it: these script variables, and elements with
// these properties (a box's value), style (a marker's place) or child nodes
// (what lies on a drop box or under a category).
FakePage pageWith(const QVariantMap &variables, const QMap<QString, FakePage::Element> &elements = {})
{
    FakePage page;
    page.variables = variables;
    page.elements = elements;
    return page;
}
// An element made with an empty list is on the page but holds nothing. That differs from an
// element that is not on the page at all, and the tree view row with nothing placed needs the
// first case.
FakePage::Element holding(const QList<QVariantMap> &nodes)
{
    FakePage::Element e;
    e.children = nodes;
    return e;
}

} // namespace

// The page travels through a test data column, which stores its values as QVariant, so the type
// has to be declared to Qt's meta type system. The declaration must stand outside the unnamed
// namespace and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(FakePage)

class TestSMInterface : public QObject
{
    Q_OBJECT

    ModuleWorld world;

private slots:
    // QtTest calls this once ahead of the other slots. If the check fails, none of the test
    // functions run, so they can rely on the world being set up.
    void initTestCase() { QVERIFY(world.setUp()); }
    void cleanupTestCase() { world.tearDown(); }

    // The name column is what SMModuleName holds after the call, not a name looked up from the
    // type. Rows of type 0 therefore fall into two groups. An old form whose number cannot be read
    // empties the name, and a text in which no type is found leaves the name of the question typed
    // before.
    void moduleTypes_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("old");
        QTest::newRow("current form") << "<SMXML type=\"1\"><x/></SMXML>" << 1 << "Drag N Drop" << false;
        // Type 5 is served as type 6, in the current form here and in the old form further down,
        // so callers get 6 back and the name of type 6.
        QTest::newRow("current form, 5 becomes 6") << "<SMXML type=\"5\"><x/></SMXML>" << 6 << "Choose And Reorder" << false;
        QTest::newRow("marker in any case") << "<smxml TYPE=\"9\">" << 9 << "Fill In The Blank" << false;
        QTest::newRow("old question form") << "<QUESTION TYPE=\"4\">" << 4 << "Hot Spot" << true;
        QTest::newRow("old type form") << "<Type=7>" << 7 << "Tree View" << true;
        QTest::newRow("old type 5 becomes 6") << "<Type=5><Item name=a >" << 6 << "Choose And Reorder" << true;
        // The old form is recognised by its opening, whether or not its number can be read. So
        // oldXML is true although the type is 0 and the name is emptied.
        QTest::newRow("old form in single quotes") << "<Question type='4'>" << 0 << "" << true;
        QTest::newRow("number not a number") << "<Type=x>" << 0 << "" << true;
        // The number is valid as a floating point value but lies far outside an int. It has to end
        // as type 0, just like the text x in the row above, and not as whatever an overflowing
        // conversion would give.
        QTest::newRow("number too large") << "<Type=1e300>" << 0 << "" << true;
        // Nothing found: the type of the question typed before stays.
        QTest::newRow("type in single quotes") << "<SMXML type='9'>" << 0 << "Fill In The Blank" << false;
        QTest::newRow("empty") << "" << 0 << "Fill In The Blank" << false;
        QTest::newRow("ordinary question") << "<p>Which layer?</p>" << 0 << "Fill In The Blank" << false;
    }
    void moduleTypes()
    {
        QFETCH(QString, xml);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, old);
        clsSMInterface sm;
        // Typing a type 9 question first puts Fill In The Blank into SMModuleName. Without this
        // step a name left alone and a name emptied would both read as empty, and the last rows
        // could not tell them apart.
        sm.parseModuleType(QStringLiteral("<SMXML type=\"9\">"));
        QCOMPARE(sm.parseModuleType(xml), type);
        QCOMPARE(sm.SMModuleName, name);
        QCOMPARE(sm.oldXML, old);
    }

    void moduleNames()
    {
        clsSMInterface sm;
        QCOMPARE(sm.getModuleName(4), QStringLiteral("Hot Spot"));
        QCOMPARE(sm.getModuleName(3), QStringLiteral("Simulation"));
        // Type 8 has no entry among the names, and the answer is an empty string.
        QCOMPARE(sm.getModuleName(8), QString());
        sm.setModuleType(6);
        // The argument -1 asks for the name of the type in force, here the 6 set on the line
        // before.
        QCOMPARE(sm.getModuleName(-1), QStringLiteral("Choose And Reorder"));
        QCOMPARE(sm.SMModuleName, QStringLiteral("Choose And Reorder"));
    }

    // Types no module class serves answer every operation with its empty value.
    void typesWithoutModule_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("ordinary") << 0;
        QTest::newRow("instruction only") << 8;
        QTest::newRow("unknown 2") << 2;
        // Typing a question turns 5 into 6, but this test writes SMModuleType itself and so goes
        // round that step. A bare 5 has no module.
        QTest::newRow("old 5 set directly") << 5;
        // This row and the negative one check that a type outside the known range is answered like
        // an ordinary question and is not used as an index.
        QTest::newRow("beyond the table") << 12;
        QTest::newRow("negative") << -1;
    }
    void typesWithoutModule()
    {
        QFETCH(int, type);
        clsSMInterface sm;
        // The field is written directly so that neither parseModuleType nor setModuleType can
        // change the number before the operations see it.
        sm.SMModuleType = type;
        QVERIFY(!sm.parseXML(kFill, QString()));
        // The empty value of the total is 1 and not 0: a question without a module still counts
        // one mark.
        QCOMPARE(sm.getTotalMarks(), 1);
        QVERIFY(!sm.parseOldXML(kFill, QString(), true, QString()));
        QVERIFY(sm.createHTML(false).isEmpty());
        QVERIFY(sm.createHTML(true).isEmpty());
        QVERIFY(sm.createXML().isEmpty());
        QVERIFY(sm.createUserAnsXML().isEmpty());
        QVERIFY(sm.createAuthoringScript().isEmpty());
        QVERIFY(!sm.insertItem(1, clsSMProperties()));
        QVERIFY(!sm.isBgImageRequired());
        QVERIFY(sm.getImgList().isEmpty());
        FakePage page;
        sm.setUserAnsData(page);
        QVERIFY(!sm.setDataFromHTML(page).isValid());
        // The page must come out untouched. No script function was called on it and no variable,
        // such as the marks in tot, was written to it.
        QVERIFY(page.calls.isEmpty());
        QVERIFY(page.variables.isEmpty());
        // module() gives null for these types, so code that takes the object from it has to test
        // the pointer first.
        QVERIFY(!sm.module());
    }

    // In these rows no total falls below 1. A question that fails to load, a refused one, a choose
    // question without a correct option and a tree without lines all come to 1.
    void totalMarks_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("parsed");
        QTest::addColumn<int>("total");
        QTest::newRow("fill in the blank") << kFill << true << 1;
        QTest::newRow("drag and drop") << kDrag << true << 1;
        // The choose totals fit three marks for a correct option where order counts and two where
        // it does not. This row has two correct options, 2 x 3 = 6, and the next has three, 3 x 2
        // = 6. The old type 5 row counts both of its items as correct with order, again 2 x 3 = 6.
        QTest::newRow("choose, order counts") << kChoose << true << 6;
        QTest::newRow("choose, order free") << "<SMXML type=\"6\"><list>*a\n*b\n*c\nd</list></SMXML>" << true << 6;
        QTest::newRow("choose without a correct option") << "<SMXML type=\"6\"><list>a\nb</list></SMXML>" << true << 1;
        QTest::newRow("choose, old form") << "<Question type=\"6\"><x ListType=1 list name=a correctseq=1>" << true << 3;
        QTest::newRow("choose, old type 5") << "<Type=5><Item name=a ><Item name=b >" << true << 6;
        QTest::newRow("XML that does not load") << "<SMXML type=\"6\"><list>" << false << 1;
        QTest::newRow("hot spot") << "<SMXML type=\"4\"><a left=\"1\"/></SMXML>" << true << 1;
        QTest::newRow("hot spot, old form") << "<Type=4><X=10>" << true << 1;
        QTest::newRow("simulation") << "<SMXML type=\"3\"><textbox correctans=\"a\"/></SMXML>" << true << 1;
        QTest::newRow("simulation, old form") << "<Question type=\"3\"><textbox/></Question>" << true << 1;
        QTest::newRow("simulation refused") << "<SMXML type=\"3\"><textbox id=\"0\"/></SMXML>" << false << 1;
        // The tree totals fit two marks for an option that belongs under a category. Here a and b
        // give 4, while c belongs nowhere and adds nothing. The old form in the last row has one
        // such option and comes to 2.
        QTest::newRow("tree view") << "<SMXML type=\"7\"><tree>#A\n##[a]\n#B\n##[b]\n[c]</tree></SMXML>" << true << 4;
        QTest::newRow("tree view without lines") << "<SMXML type=\"7\"><tree/></SMXML>" << true << 1;
        QTest::newRow("tree view, old form")
            << "<Type=7><1list=a>< key =k><0list=Node>< handle =1 parenth =0 level =1 pic=1 correctans=1; userans=>" << true << 2;
    }
    void totalMarks()
    {
        QFETCH(QString, xml);
        QFETCH(bool, parsed);
        QFETCH(int, total);
        clsSMInterface sm;
        // parseXML hands the text to the module of the type in force, so the type has to be read
        // from the same text first. This call also notes in oldXML whether the text is an older
        // form, which lets the rows with old forms go through the same parseXML call.
        sm.parseModuleType(xml);
        QCOMPARE(sm.parseXML(xml, QString()), parsed);
        QCOMPARE(sm.getTotalMarks(), total);
    }

    void loadErrorIsKept()
    {
        clsSMInterface sm;
        const QString broken = QStringLiteral("<SMXML type=\"9\"><text>unclosed</SMXML>");
        sm.parseModuleType(broken);
        QVERIFY(!sm.parseXML(broken));
        // The load error arises in the module, but callers read it from the facade, so the text
        // has to be passed up to errorText there.
        QVERIFY(sm.errorText.startsWith(QStringLiteral("Your XML Document failed to load")));
        QVERIFY(sm.createHTML(false).contains(QStringLiteral("sm-fill"))); // the module holds no question
        QVERIFY(!sm.createHTML(false).contains(QStringLiteral("blankbox")));
        sm.parseModuleType(kFill);
        QVERIFY(sm.parseXML(kFill));
        // A question that loads must clear the error of the one before, or a caller that looks at
        // errorText would take a good question for a failed one.
        QVERIFY(sm.errorText.isEmpty());
    }

    void picturesComeFromThePackage()
    {
        gclsPaper().Drillpack_Path = QStringLiteral("C:\\Packs\\NF110\\");
        clsSMInterface sm;
        sm.parseModuleType(kDrag);
        // The call passes false and a folder of its own, and both are overruled. Afterwards
        // useDrillpackPath is true and the path is the package's, with its backslashes turned into
        // forward slashes.
        QVERIFY(sm.parseXML(kDrag, QString(), false, QStringLiteral("ignored")));
        QVERIFY(sm.useDrillpackPath);
        QCOMPARE(sm.drillpackPath, QStringLiteral("C:/Packs/NF110/"));
        // gclsPaper() is shared with the other tests of this run, so the folder of the test world
        // is put back for those that follow.
        gclsPaper().Drillpack_Path = world.packageFolder();
    }

    // A question in an older form that the module cannot read is a failure,
    // and nothing of the question before it can be saved under it.
    void failedOldFormKeepsNothing_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failing");
        QTest::newRow("drag and drop without items")
            << kDrag << "<SMANS><box key=\"p\" userans=\"a\"/></SMANS>" << "<Type=1><BackPic=x.png>";
        QTest::newRow("choose without options")
            << kChoose << "<SMANS><list useranscorrect=\"0,2\" useransincorrect=\"1\"/></SMANS>"
            << "<Question type=\"6\"><Check Sequance=1>";
        // Type 5 becomes 6, so the failing text goes to the same choose module that still holds
        // the lists of the question before.
        QTest::newRow("type 5 without names") << kChoose << "<SMANS><list useranscorrect=\"0\"/></SMANS>" << "<Type=5>";
        QTest::newRow("fill in the blank, broken XML")
            << kFill << "<SMANS><blank userans=\"Paris\"/></SMANS>" << "<Question type=\"9\"><SMXML><text>";
    }
    void failedOldFormKeepsNothing()
    {
        QFETCH(QString, before);
        QFETCH(QString, answer);
        QFETCH(QString, failing);
        clsSMInterface sm;
        sm.parseModuleType(before);
        QVERIFY(sm.parseXML(before, answer));
        // The page of that question reports its answer (the choose page through its lists).
        FakePage page;
        page.variables = {{QStringLiteral("idUserCorrect"), QStringLiteral("0,2")},
                          {QStringLiteral("idUserInCorrect"), QStringLiteral("1")}};
        sm.setUserAnsData(page);
        const QString kept = sm.createUserAnsXML();
        // A check on the test itself: unless an answer is there before the failure, finding none
        // afterwards would prove nothing.
        QVERIFY2(kept.contains(QStringLiteral("userans=\"")) || kept.contains(QStringLiteral("useranscorrect")), qPrintable(kept));
        // In all four rows the failing question has the type of the one before it. The same module
        // object is used again, which is the case in which old state could survive.
        QCOMPARE(sm.parseModuleType(failing), before == kChoose ? 6 : (before == kDrag ? 1 : 9));
        QVERIFY(sm.oldXML);
        // The first three characters of the answer are just the start of a tag, so the stored
        // answer handed in here cannot itself bring back what is looked for below.
        QVERIFY(!sm.parseXML(failing, answer.left(3)));
        FakePage failedPage; // shows no module
        sm.setUserAnsData(failedPage);
        // A question that was not shown earns nothing.
        QCOMPARE(failedPage.variables.value(QStringLiteral("tot"), 0).toInt(), 0);
        const QString after = sm.createUserAnsXML();
        // One text is looked for per kind: the dropped a, the word Paris and the list 0,2. The
        // type 5 row began with the stored list 0, but its page then reported 0,2, so the same
        // text covers it.
        QVERIFY2(!after.contains(QStringLiteral("userans=\"a\"")) && !after.contains(QStringLiteral("Paris"))
                     && !after.contains(QStringLiteral("0,2")),
                 qPrintable(after));
        QVERIFY(!clsSMInterface::failedModuleHTML().isEmpty());
    }

    // The lists a page reported belong to its question: the next question starts without them.
    void reportedListsStayWithTheirQuestion()
    {
        clsSMInterface sm;
        sm.parseModuleType(kChoose);
        QVERIFY(sm.parseXML(kChoose));
        FakePage page;
        // The list is reported as 2,0, against the order of the options, and must be stored that
        // way. Sorting it would lose the user's order, which counts in this question.
        page.variables = {{QStringLiteral("idUserCorrect"), QStringLiteral("2,0")},
                          {QStringLiteral("idUserInCorrect"), QStringLiteral("1")}};
        sm.setUserAnsData(page);
        QVERIFY(sm.createUserAnsXML().contains(QStringLiteral("useranscorrect=\"2,0\"")));
        const QString next = QStringLiteral("<SMXML type=\"6\"><list>*x\ny</list></SMXML>");
        sm.parseModuleType(next);
        QVERIFY(sm.parseXML(next));
        FakePage blank; // a page without the lists
        sm.setUserAnsData(blank);
        QVERIFY(sm.createUserAnsXML().isEmpty());
    }

    // What the page reports of a question the user left with nothing placed,
    // ticked or typed is no answer: nothing to store. Anything placed is one.
    void onlyWhatWasPlacedIsAnAnswer_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<FakePage>("page");
        QTest::addColumn<bool>("answered");
        // The box also carries the correct word as a property beside an empty value, so a reader
        // that took the wrong property would report Paris as typed.
        auto box = [](const QString &typed) {
            FakePage::Element e;
            e.properties = {{QStringLiteral("value"), typed}, {QStringLiteral("CorrectAns"), QStringLiteral("Paris")}};
            return e;
        };
        auto marker = [](int left, int top) {
            FakePage::Element e;
            e.style = {{QStringLiteral("pixelLeft"), left}, {QStringLiteral("pixelTop"), top}};
            return e;
        };
        // The holder box itself lies inside SM0 even when nothing was dropped, so counting child
        // nodes would not do. What makes an answer is the userAns entry, which is added to the
        // copy for the second row.
        const QVariantMap holder = {{QStringLiteral("Key"), QStringLiteral("p")}, {QStringLiteral("placeholder"), 1}};
        QVariantMap dropped = holder;
        dropped.insert(QStringLiteral("userAns"), QStringLiteral("a"));
        QTest::newRow("fill in, nothing typed") << kFill << pageWith({}, {{QStringLiteral("blankbox0"), box(QString())}}) << false;
        QTest::newRow("fill in, blanks typed") << kFill << pageWith({}, {{QStringLiteral("blankbox0"), box(QStringLiteral("  "))}}) << false;
        QTest::newRow("fill in, a wrong word typed") << kFill << pageWith({}, {{QStringLiteral("blankbox0"), box(QStringLiteral("Rome"))}}) << true;
        QTest::newRow("drag and drop, nothing dropped") << kDrag << pageWith({}, {{QStringLiteral("SM0"), holding({holder})}}) << false;
        QTest::newRow("drag and drop, an item dropped") << kDrag << pageWith({}, {{QStringLiteral("SM0"), holding({dropped})}}) << true;
        // Options the user left alone come back in idUserInCorrect, here as 2,0,1. A shuffled
        // order of unchosen options is no answer; what counts is an entry in idUserCorrect, as the
        // next row has.
        QTest::newRow("choose, every option left") << kChoose
            << pageWith({{QStringLiteral("idUserCorrect"), QString()}, {QStringLiteral("idUserInCorrect"), QStringLiteral("2,0,1")}}) << false;
        QTest::newRow("choose, one option chosen") << kChoose
            << pageWith({{QStringLiteral("idUserCorrect"), QStringLiteral("1")}, {QStringLiteral("idUserInCorrect"), QStringLiteral("2,0")}}) << true;
        // A marker whose place reads 0,0 counts as not set. The marker at 60,70 in the next row
        // counts as an answer although it lies outside the area, which ends at 50,50.
        QTest::newRow("hot spot, no marker") << kHotSpot << pageWith({}, {{QStringLiteral("target0"), marker(0, 0)}}) << false;
        QTest::newRow("hot spot, a marker") << kHotSpot << pageWith({}, {{QStringLiteral("target0"), marker(60, 70)}}) << true;
        QTest::newRow("simulation, every control as it came") << kSimulation << pageWith({{QStringLiteral("g_userAnsStr"), QString()}}) << false;
        QTest::newRow("simulation, a box typed in") << kSimulation
            << pageWith({{QStringLiteral("g_userAnsStr"), QStringLiteral("<item id=\"C1\" userans=\"x\" udisabled=\"\" udisplay=\"\"/>")}}) << true;
        QTest::newRow("tree view, nothing placed") << kTree << pageWith({}, {{QStringLiteral("user-content-NodeID0"), holding({})}}) << false;
        QTest::newRow("tree view, an option placed") << kTree
            << pageWith({}, {{QStringLiteral("user-content-NodeID0"), holding({{{QStringLiteral("Key"), QStringLiteral("102")}}})}}) << true;
    }
    void onlyWhatWasPlacedIsAnAnswer()
    {
        QFETCH(QString, xml);
        QFETCH(FakePage, page);
        QFETCH(bool, answered);
        clsSMInterface sm;
        sm.parseModuleType(xml);
        QVERIFY(sm.parseXML(xml));
        sm.setUserAnsData(page);
        const QString answer = sm.createUserAnsXML();
        // The comparison holds when exactly one of the two is true. An answered row needs a text
        // that is not empty, and an unanswered row an empty one.
        QVERIFY2(answer.isEmpty() != answered, qPrintable(answer));
    }

    void authoringForwarding()
    {
        clsSMInterface sm;
        sm.parseModuleType(kDrag);
        QVERIFY(sm.parseXML(kDrag));
        // The drag question names no background picture, so one is asked for until setBackground
        // supplies it. The picture list then joins folder and name.
        QVERIFY(sm.isBgImageRequired());
        sm.setBackground(QStringLiteral("map.png"), QStringLiteral("/pics/"));
        QVERIFY(!sm.isBgImageRequired());
        QCOMPARE(sm.getImgList(), QStringList{QStringLiteral("/pics/map.png")});
        QVERIFY(!sm.insertItem(1, clsSMProperties()));
        QVERIFY(sm.createXML().contains(QStringLiteral("bgimg=\"map.png\"")));

        // After the switch to type 9 the same facade answers through the other module, so the
        // background given to the drag question must not show up in isBgImageRequired or
        // getImgList.
        sm.parseModuleType(kFill);
        QVERIFY(sm.parseXML(kFill));
        QVERIFY(!sm.isBgImageRequired());
        QVERIFY(sm.getImgList().isEmpty());
        QVERIFY(!sm.insertItem(2, clsSMProperties()));
        FakePage page;
        page.elements[QStringLiteral("fillStr")].properties[QStringLiteral("innerHTML")] = QStringLiteral("A %{b}%");
        // The fill module takes its text back from the innerHTML of fillStr and answers true. A
        // type without a module answers the same call with an invalid QVariant.
        QCOMPARE(sm.setDataFromHTML(page), QVariant(true));
        QVERIFY(sm.createXML().contains(QStringLiteral("A %{b}%")));
    }

    // Each kind keeps its own object; the object of a kind lives as long as the facade.
    void oneObjectPerKind()
    {
        clsSMInterface sm;
        sm.setModuleType(1);
        clsSMModule *drag = sm.module();
        sm.setModuleType(6);
        clsSMModule *choose = sm.module();
        QVERIFY(dynamic_cast<clsSMDragnDrop *>(drag));
        QVERIFY(dynamic_cast<clsSMChoose *>(choose));
        sm.setModuleType(1);
        // The pointers are compared, not just the kinds. Going to type 6 and back must return the
        // very object made the first time, with whatever it holds.
        QCOMPARE(sm.module(), drag);
        sm.setModuleType(4);
        QVERIFY(dynamic_cast<clsSMHotSpot *>(sm.module()));
        sm.setModuleType(3);
        QVERIFY(dynamic_cast<clsSMSimulation *>(sm.module()));
        sm.setModuleType(7);
        QVERIFY(dynamic_cast<clsSMTreeView *>(sm.module()));
    }

    // The older forms of hot spot, simulation and tree view that the module
    // cannot read are failures too, and leave nothing of the question before.
    void failedOldFormOfTheLaterKinds_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("kept"); // in the answer XML of the question before
        QTest::newRow("hot spot without tags") << "<SMXML type=\"4\"><a left=\"5\"/></SMXML>"
                                               << "<SMANS><t targetleft=\"33\" targettop=\"44\"/></SMANS>" << "<Type=4>"
                                               << "targetleft=\"33\"";
        QTest::newRow("simulation without its element") << "<SMXML type=\"3\"><textbox/></SMXML>" << "" << "<Type=3><textbox/>"
                                                        << "userans=\"typed\"";
        QTest::newRow("simulation that does not load") << "<SMXML type=\"3\"><textbox/></SMXML>" << ""
                                                       << "<Question type=\"3\"><textbox>" << "userans=\"typed\"";
        // The stored answer and the child node put on the page below name the same option, 101, so
        // the text looked for is there before the failure.
        QTest::newRow("tree view without options or entries")
            << "<SMXML type=\"7\"><tree>#A\n##[a]</tree></SMXML>" << "<SMANS><n id=\"0\" uans=\";101\"/></SMANS>"
            << "<Question type=\"7\"><Check>" << "uans=\";101\"";
    }
    void failedOldFormOfTheLaterKinds()
    {
        QFETCH(QString, before);
        QFETCH(QString, answer);
        QFETCH(QString, failing);
        QFETCH(QString, kept);
        clsSMInterface sm;
        sm.parseModuleType(before);
        QVERIFY(sm.parseXML(before, answer));
        FakePage page;
        // One page serves all the rows, since each kind looks at its own part: the simulation at
        // g_userAnsStr, the hot spot at the style of target0 and the tree view at the children of
        // its first node.
        page.variables.insert(QStringLiteral("g_userAnsStr"), QStringLiteral("<item id=\"C1\" userans=\"typed\"/>"));
        page.elements[QStringLiteral("target0")].style = {{QStringLiteral("pixelLeft"), 33}, {QStringLiteral("pixelTop"), 44}};
        page.elements[QStringLiteral("user-content-NodeID0")].children = {{{QStringLiteral("Key"), QStringLiteral("101")}}};
        sm.setUserAnsData(page);
        QVERIFY2(sm.createUserAnsXML().contains(kept), qPrintable(sm.createUserAnsXML()));
        sm.parseModuleType(failing);
        QVERIFY(sm.oldXML);
        QVERIFY(!sm.parseXML(failing, QString()));
        // An error text is demanded of the simulation alone. For the other two kinds the false
        // result of parseXML is the sign of failure.
        QVERIFY(!sm.errorText.isEmpty() || sm.SMModuleType != 3);
        QVERIFY(!sm.createHTML(false).contains(QStringLiteral("typed")));
        FakePage failedPage; // shows no module
        sm.setUserAnsData(failedPage);
        QCOMPARE(failedPage.variables.value(QStringLiteral("tot"), 0).toInt(), 0);
        QVERIFY2(!sm.createUserAnsXML().contains(kept), qPrintable(sm.createUserAnsXML()));
    }

    void notesRenderThroughTheSeam()
    {
        // The seam is global state, so it is emptied first. With nothing wired, renderNoteModule
        // returns an empty optional and not an empty page, and wireModulesSeams is what puts the
        // renderer in.
        contenttemplates::reset();
        QVERIFY(!contenttemplates::renderNoteModule(kFill));
        wireModulesSeams();
        const std::optional<QString> html = contenttemplates::renderNoteModule(kFill);
        QVERIFY(html);
        QVERIFY(html->contains(QStringLiteral("id=\"blankbox0\"")));
        // A note shows the question in its test form, so the review markup must be absent.
        QVERIFY(!html->contains(QStringLiteral("sm-review")));
        QVERIFY(!contenttemplates::renderNoteModule(QStringLiteral("<SMXML type=\"9\"><text>")));
        // A type without a module, and a note after a failed one, each on their own.
        QVERIFY(!contenttemplates::renderNoteModule(QStringLiteral("<SMXML type=\"8\"><x/></SMXML>")));
        QVERIFY(contenttemplates::renderNoteModule(kDrag)->contains(QStringLiteral("id=\"SM0\"")));
        // Taking the renderer out again shows that the reset works and leaves no wiring behind for
        // other code in this run.
        contenttemplates::reset();
        QVERIFY(!contenttemplates::renderNoteModule(kFill));
    }
};

// This main creates no application object, so nothing in the tests may depend on an event loop or
// on widgets. The moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QTEST_APPLESS_MAIN(TestSMInterface)
#include "tst_clssminterface.moc"
