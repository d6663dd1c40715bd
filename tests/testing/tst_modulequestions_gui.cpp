// Interactive questions of the demo package in the real test window: the
// user answers with drags, keys and typing; the answer is saved and scored
// when the user moves on, is there again on coming back, and review shows
// the correct answer.

#include "tests/modules/pagechecks.h"
#include "tests/testing/testingworld.h"
#include "tests/testing/usersteps.h"

using namespace testing_world;

namespace {

constexpr qint32 kDrag = 1103;   // drag and drop: three layers, four devices
constexpr qint32 kFill = 1101;   // fill in the blank: three blanks, exact matching
constexpr qint32 kChoose = 1105; // choose and reorder: seven steps in order, two others
constexpr qint32 kTree = 1113;   // tree view: four layers, their protocols, and RJ-45
constexpr qint32 kHotSpot = 1109;    // hot spot: the console port of a router
constexpr qint32 kSimulation = 1111; // simulation: static IPv4 settings on a second screen
constexpr qint32 kOldTree = 1114;    // tree view in the older tag form: cables under their media
constexpr qint32 kAnyOrder = 1106;   // choose and reorder whose order does not count
constexpr qint32 kPlain = 1002;      // an ordinary question to move to and from
// The older forms.
constexpr qint32 kOldFill = 1102;       // fill in the blank in the Question tag: two blanks, any letter case
constexpr qint32 kOldDrag = 1104;       // drag and drop in the tag list: three ports, four numbers
constexpr qint32 kOldChoose = 1107;     // choose and reorder in the tag list: the encrypted protocols, any order
constexpr qint32 kOrdering = 1108;      // choose and reorder of the old type 5: the four layers in order
constexpr qint32 kOldHotSpot = 1110;    // hot spot in the tag form: the dark port of a switch
constexpr qint32 kOldSimulation = 1112; // simulation in the Question element: band, security, channel grid

using usersteps::category;
using usersteps::placedOnPage;
using usersteps::poolOption;

QString enterOn(const QString &selector)
{
    return QStringLiteral("(function(){var a=document.querySelector(%1);a.focus();a.dispatchEvent(new KeyboardEvent("
                          "'keydown',{key:'Enter',bubbles:true,cancelable:true}));return true;})()")
        .arg(wbjs::string(selector));
}

} // namespace

class tst_ModuleQuestions : public QObject
{
    Q_OBJECT

    World world;

    static QString js(testscreen *test, const QString &expression) { return test->wb1->eval(expression).toString(); }
    static bool moduleShown(testscreen *test, const QString &kind)
    {
        return test->wb1->eval(QStringLiteral("!!document.querySelector('.sm[data-sm=%1][data-sm-ready]')").arg(kind)).toBool();
    }
    static void typeInto(testscreen *test, const QString &selector, const QString &text)
    {
        usersteps::typeInto(test->wb1, selector, text);
    }
    static QVariant stored(const QString &column, qint32 qid)
    {
        return World::value(QStringLiteral("SELECT %1 FROM Session_ques WHERE ques_id = ?").arg(column), {qid});
    }
    // One step of the user's (tests/testing/usersteps.h).
    static void act(testscreen *test, const QString &step) { usersteps::act(test->wb1, step); }
    static void actAll(testscreen *test, const QStringList &steps)
    {
        for (const QString &step : steps) {
            act(test, step);
            if (QTest::currentTestFailed())
                return;
        }
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void answerKeptScoredAndReviewed()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kDrag, kFill, kChoose});
        QVERIFY(test);

        // Drag and drop: a drag, the keyboard, and a tap on an item and then on a box.
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        QVERIFY(test->wb1->eval(drag(QStringLiteral("#user-content-D3"), QStringLiteral("#user-content-L3"))).toBool());
        test->wb1->eval(enterOn(QStringLiteral("#user-content-D1")));
        test->wb1->eval(enterOn(QStringLiteral("#user-content-L2")));
        test->wb1->eval(enterOn(QStringLiteral("#user-content-D4")));
        test->wb1->eval(enterOn(QStringLiteral("#user-content-L1")));
        QCOMPARE(test->wb1->global(QStringLiteral("tot")).toInt(), 1);
        w->m_next_Click();
        QTRY_COMPARE(stored(QStringLiteral("qresult"), kDrag).toDouble(), 1.0);
        QVERIFY(stored(QStringLiteral("ansdetail"), kDrag).toString().contains(QStringLiteral("key=\"layer3\" userans=\"router\"")));

        // Fill in the blank, typed; the third blank wrong.
        QTRY_VERIFY(moduleShown(test, QStringLiteral("fillintheblank")));
        typeInto(test, QStringLiteral("#blankbox0"), QStringLiteral("192.168.10.64"));
        typeInto(test, QStringLiteral("#blankbox1"), QStringLiteral("192.168.10.127"));
        typeInto(test, QStringLiteral("#blankbox2"), QStringLiteral("64"));
        w->m_next_Click();
        QTRY_VERIFY(stored(QStringLiteral("ansdetail"), kFill).toString().contains(QStringLiteral("userans=\"64\"")));
        QCOMPARE(stored(QStringLiteral("qresult"), kFill).toDouble(), 0.0);

        // Choose and reorder: the first three steps, in their order, by the keyboard.
        QTRY_VERIFY(moduleShown(test, QStringLiteral("choose")));
        for (const char *id : {"0", "1", "2"})
            test->wb1->eval(enterOn(QStringLiteral(".sm-list-all [data-id='%1']").arg(QLatin1String(id))));
        QCOMPARE(js(test, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-list-user .sm-option'),"
                                         "function(o){return o.getAttribute('data-id');}).join(',')")),
                 QStringLiteral("0,1,2"));

        // Back to the first two: each shows the answer given.
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("fillintheblank")));
        QCOMPARE(js(test, QStringLiteral("document.getElementById('blankbox2').value")), QStringLiteral("64"));
        // 9 of the 21 raw marks, on a question worth 3: 1 mark.
        QTRY_COMPARE(stored(QStringLiteral("qresult"), kChoose).toDouble(), 0.33);
        QVERIFY(stored(QStringLiteral("ansdetail"), kChoose).toString().contains(QStringLiteral("useranscorrect=\"0,1,2\"")));
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        QCOMPARE(js(test, QStringLiteral("document.querySelector('#user-content-L3 .sm-box-text').textContent")), QStringLiteral("Router"));
        QCOMPARE(World::count("SELECT marks FROM Session"), 1);

        // Review from the result page: each question with the correct answer.
        w->m_next_Click();
        w->m_next_Click();
        test->result_b_Click();
        result *page = resultWindow(w.get());
        QVERIFY(page);
        page->wb1->setValue(QStringLiteral("actionList"), QStringLiteral("reviewall"));
        QVERIFY(clickOn(page->wb1, QStringLiteral("button[func=action]")));
        QTRY_VERIFY(!resultWindow(w.get()) && testWindow(w.get()) && testWindow(w.get())->isVisible());
        test = testWindow(w.get());
        QVERIFY(!gclsSession().testMode);
        const QStringList correctFirst = {
            QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-dnd-correct .sm-holder .sm-box-text'),"
                           "function(t){return t.textContent;}).join(',')"),
            QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-fill-correct input'),"
                           "function(i){return i.value;}).join(',')"),
            QStringLiteral("String(document.querySelectorAll('.sm-list-correct .sm-option').length)")};
        const QStringList expected = {QStringLiteral("Router,Switch,Hub"),
                                      QStringLiteral("192.168.10.64,192.168.10.127,62"), QStringLiteral("7")};
        for (int n = 0; n < 3; ++n) {
            const QString kind = n == 0 ? QStringLiteral("dragndrop") : n == 1 ? QStringLiteral("fillintheblank")
                                                                               : QStringLiteral("choose");
            QTRY_VERIFY(moduleShown(test, kind));
            QVERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review')")).toBool());
            QCOMPARE(js(test, correctFirst.at(n)), expected.at(n));
            if (n < 2)
                w->m_next_Click();
        }
    }

    // What a screen reader hears of the drop boxes and of the tree's placed
    // options, in the test, in learn mode and in review.
    void boxNamesAndTreeListsInEveryForm()
    {
        auto w = world.start();
        gclsOptions().learnnow = 1;
        testscreen *test = openOn(w.get(), {kDrag, kTree});
        QVERIFY(test);
        auto holderNames = [&] {
            return js(test, QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-holder'),function(h){"
                                           "return h.getAttribute('aria-label');}).join('|')"));
        };
        auto problems = [&] { return js(test, pagechecks::accessibilityProblems()); };

        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        QCOMPARE(holderNames(), QStringLiteral("Drop here: empty|Drop here: empty|Drop here: empty"));
        test->wb1->eval(enterOn(QStringLiteral("#user-content-D3")));
        test->wb1->eval(enterOn(QStringLiteral("#user-content-L3")));
        QCOMPARE(holderNames(), QStringLiteral("Router, on Drop here|Drop here: empty|Drop here: empty"));
        QCOMPARE(problems(), QString());
        w->m_next_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("treeview")));
        // An option under a category, with the keyboard.
        test->wb1->eval(enterOn(QStringLiteral(".sm-tree-pool .sm-option")));
        test->wb1->eval(enterOn(QStringLiteral(".sm-tree-root:not([data-tree='2']) .sm-node-row")));
        QCOMPARE(js(test, QStringLiteral("String(document.querySelectorAll(\".sm-tree-root:not([data-tree='2']) .sm-placed\").length)")), QStringLiteral("1"));
        QCOMPARE(problems(), QString());

        // Learn mode shows the question with its answer.
        w->m_learnnow_Click();
        QVERIFY(gclsSession().QuesReview);
        QTRY_VERIFY(moduleShown(test, QStringLiteral("treeview")));
        QVERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review')")).toBool());
        QCOMPARE(problems(), QString());
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop")));
        w->m_learnnow_Click();
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm-dnd.sm-review[data-sm-ready]')")).toBool());
        QCOMPARE(problems(), QString());

        // Review after the test.
        test->result_b_Click();
        QTRY_VERIFY(resultWindow(w.get()));
        w->m_result_Click();
        QTRY_VERIFY(test->isVisible());
        for (const QString &kind : {QStringLiteral("dragndrop"), QStringLiteral("treeview")}) {
            QTRY_VERIFY(moduleShown(test, kind));
            QVERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review')")).toBool());
            QCOMPARE(problems(), QString());
            w->m_next_Click();
        }
    }

    // Every kind, with part of the answer and with all of it, by the user's
    // own mouse and keys: the answer is kept when the user moves away, is on
    // the page on coming back, stays when the user leaves again by way of the
    // item review, and after the end of the test the review shows and scores
    // what was placed, as the user database holds it.
    void answerKeptThroughTheTest_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("placed");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<double>("result");
        QTest::addColumn<QString>("caption");

        const QString fill = QStringLiteral("fillintheblank");
        QTest::newRow("fill in the blank, one blank wrong")
            << kFill << fill
            << QStringList{"type:#blankbox0=192.168.10.64", "type:#blankbox1=192.168.10.127", "type:#blankbox2=64"}
            << "192.168.10.64,192.168.10.127,64" << QStringList{"userans=\"192.168.10.127\"", "userans=\"64\""} << 0.0
            << "Incorrect";
        QTest::newRow("fill in the blank, all right")
            << kFill << fill
            << QStringList{"type:#blankbox0=192.168.10.64", "type:#blankbox1=192.168.10.127", "type:#blankbox2=62"}
            << "192.168.10.64,192.168.10.127,62" << QStringList{"userans=\"62\""} << 1.0 << "Correct";

        const QString drag = QStringLiteral("dragndrop");
        QTest::newRow("fill in the blank, Question tag, one blank of two")
            << kOldFill << fill << QStringList{"type:#blankbox0=aaaa"} << "aaaa," << QStringList{"userans=\"aaaa\""} << 0.0
            << "Incorrect";
        QTest::newRow("fill in the blank, Question tag, both blanks")
            << kOldFill << fill << QStringList{"type:#blankbox0=aaaa", "type:#blankbox1=ptr"} << "aaaa,ptr"
            << QStringList{"userans=\"aaaa\"", "userans=\"ptr\""} << 1.0 << "Correct";

        QTest::newRow("drag and drop, one box of three")
            << kDrag << drag << QStringList{"drag:#user-content-D3 => #user-content-L3"} << "router,,"
            << QStringList{"key=\"layer3\" userans=\"router\""} << 0.0 << "Incorrect";
        QTest::newRow("drag and drop, every box")
            << kDrag << drag
            << QStringList{"drag:#user-content-D3 => #user-content-L3", "drag:#user-content-D1 => #user-content-L2",
                           "drag:#user-content-D4 => #user-content-L1"}
            << "router,switch,hub"
            << QStringList{"key=\"layer2\" userans=\"switch\"", "key=\"layer1\" userans=\"hub\""} << 1.0 << "Correct";

        // The tag list: ID0 to ID2 the ports of HTTPS, SSH and DNS, ID3 to ID6 the numbers 443, 25, 22 and 53.
        QTest::newRow("drag and drop, tag list, one box of three")
            << kOldDrag << drag << QStringList{"drag:#user-content-ID3 => #user-content-ID0"} << "k443,,"
            << QStringList{"key=\"https\" userans=\"k443\""} << 0.0 << "Incorrect";
        QTest::newRow("drag and drop, tag list, every box")
            << kOldDrag << drag
            << QStringList{"drag:#user-content-ID3 => #user-content-ID0", "drag:#user-content-ID5 => #user-content-ID1",
                           "drag:#user-content-ID6 => #user-content-ID2"}
            << "k443,k22,k53"
            << QStringList{"key=\"ssh\" userans=\"k22\"", "key=\"dns\" userans=\"k53\""} << 1.0 << "Correct";

        const QString choose = QStringLiteral("choose");
        auto chosen = [](const QList<int> &ids) {
            QStringList steps;
            for (int id : ids)
                steps << QStringLiteral("key:.sm-list-all [data-id='%1']=Return").arg(id);
            return steps;
        };
        // 9 of the 21 raw marks on a question worth 3: 1 mark.
        QTest::newRow("choose and reorder, the first three steps")
            << kChoose << choose << chosen({0, 1, 2}) << "0,1,2" << QStringList{"useranscorrect=\"0,1,2\""} << 0.33
            << "Partially Correct 33%";
        QTest::newRow("choose and reorder, every step in order")
            << kChoose << choose << chosen({0, 1, 2, 3, 4, 5, 6}) << "0,1,2,3,4,5,6"
            << QStringList{"useranscorrect=\"0,1,2,3,4,5,6\""} << 1.0 << "Correct";
        // Any order: 2 of the 6 raw marks on a question worth 2: 1 mark.
        QTest::newRow("choose and reorder, any order, one range of three")
            << kAnyOrder << choose << chosen({0}) << "0" << QStringList{"useranscorrect=\"0\""} << 0.5
            << "Partially Correct 50%";
        QTest::newRow("choose and reorder, any order, the three ranges")
            << kAnyOrder << choose << chosen({2, 0, 1}) << "2,0,1" << QStringList{"useranscorrect=\"2,0,1\""} << 1.0
            << "Correct";
        // The tag list, any order: SSH, HTTPS and SFTP are 0, 2 and 4.
        QTest::newRow("choose and reorder, tag list, one protocol of three")
            << kOldChoose << choose << chosen({0}) << "0" << QStringList{"useranscorrect=\"0\""} << 0.5
            << "Partially Correct 50%";
        QTest::newRow("choose and reorder, tag list, the three protocols")
            << kOldChoose << choose << chosen({4, 0, 2}) << "4,0,2" << QStringList{"useranscorrect=\"4,0,2\""} << 1.0
            << "Correct";
        // The old type 5: Link, Internet, Transport and Application (0 to 3), 3
        // raw marks each in its place, 2 elsewhere, of 12 on a question worth 2.
        QTest::newRow("choose and reorder, type 5, one layer")
            << kOrdering << choose << chosen({0}) << "0" << QStringList{"useranscorrect=\"0\""} << 0.0 << "Incorrect";
        QTest::newRow("choose and reorder, type 5, two layers")
            << kOrdering << choose << chosen({0, 1}) << "0,1" << QStringList{"useranscorrect=\"0,1\""} << 0.5
            << "Partially Correct 50%";
        QTest::newRow("choose and reorder, type 5, the four layers in order")
            << kOrdering << choose << chosen({0, 1, 2, 3}) << "0,1,2,3" << QStringList{"useranscorrect=\"0,1,2,3\""} << 1.0
            << "Correct";
        QTest::newRow("choose and reorder, type 5, the four layers upside down")
            << kOrdering << choose << chosen({3, 2, 1, 0}) << "3,2,1,0" << QStringList{"useranscorrect=\"3,2,1,0\""} << 0.5
            << "Partially Correct 50%";

        // The hot area lies at 148, 92, 48 wide and 44 high.
        const QString hotSpot = QStringLiteral("hotspot");
        QTest::newRow("hot spot, beside the port")
            << kHotSpot << hotSpot << QStringList{"clickat:.sm-hs-stage@60,40"} << "outside" << QStringList{"targetleft="} << 0.0
            << "Incorrect";
        QTest::newRow("hot spot, on the port")
            << kHotSpot << hotSpot << QStringList{"clickat:.sm-hs-stage@172,114"} << "inside" << QStringList{"targetleft="} << 1.0
            << "Correct";

        // The tag form: the hot area lies at 404, 74, 56 wide and 88 high.
        QTest::newRow("hot spot, tag form, beside the port")
            << kOldHotSpot << hotSpot << QStringList{"clickat:.sm-hs-stage@60,40"} << "outside" << QStringList{"targetleft="}
            << 0.0 << "Incorrect";
        QTest::newRow("hot spot, tag form, on the port")
            << kOldHotSpot << hotSpot << QStringList{"clickat:.sm-hs-stage@430,118"} << "inside" << QStringList{"targetleft="}
            << 1.0 << "Correct";

        // The second screen opens from the Properties button; the list of
        // items keeps IPv4 (3), chosen from the start; the second screen's radio
        // buttons and boxes are C10 to C29.
        const QString simulation = QStringLiteral("simulation");
        QTest::newRow("simulation, the address alone")
            << kSimulation << simulation
            << QStringList{"click:#user-content-C4", "click:#user-content-C12", "type:#user-content-C15=192.168.10.25"}
            << "0110|192.168.10.25,,,,|3"
            << QStringList{"id=\"C15\" userans=\"192.168.10.25\""} << 0.0 << "Incorrect";
        QTest::newRow("simulation, every setting")
            << kSimulation << simulation
            << QStringList{"click:#user-content-C4", "click:#user-content-C12", "type:#user-content-C15=192.168.10.25",
                           "type:#user-content-C17=255.255.255.0", "type:#user-content-C19=192.168.10.1",
                           "click:#user-content-C22", "type:#user-content-C25=192.168.10.5"}
            << "0101|192.168.10.25,255.255.255.0,192.168.10.1,192.168.10.5,|3"
            << QStringList{"id=\"C25\" userans=\"192.168.10.5\""} << 1.0 << "Correct";

        // The Question element: the band's radio buttons C4 (2.4 GHz) and C6,
        // the security list C9 (WPA2-Personal is its option 3), and the
        // channel grid, on channel 1, whose channel 6 is the right one.
        QTest::newRow("simulation, Question element, the band alone")
            << kOldSimulation << simulation << QStringList{"click:#user-content-C4"} << "10|Clinic-Staff|2|10000000000"
            << QStringList{"id=\"C4\" userans=\"1\""} << 0.0 << "Incorrect";
        QTest::newRow("simulation, Question element, every setting")
            << kOldSimulation << simulation
            << QStringList{"click:#user-content-C4", "key:#user-content-C9=Down", "click:#row_1_1", "click:#row_1_6"}
            << "10|Clinic-Staff|3|00000100000"
            << QStringList{"id=\"C4\" userans=\"1\""} << 1.0 << "Correct";

        // Twisted pair (node 2) takes Cat 6 and Cat 5e (101, 102), Coaxial
        // (3) RG-6 (103), Single-mode (5) OS2 (104), Multimode (6) OM4 (105):
        // 10 raw marks on a question worth 2.
        const QString tree = QStringLiteral("treeview");
        QTest::newRow("tree view, two cables of five")
            << kOldTree << tree
            << QStringList{"drag:" + poolOption(101) + " => " + category(2), "drag:" + poolOption(102) + " => " + category(2)}
            << "Twisted pair:Cat 6 UTP+Cat 5e UTP" << QStringList{"id=\"2\" uans=\";101;102\""} << 0.5 << "Partially Correct 50%";
        QTest::newRow("tree view, every cable")
            << kOldTree << tree
            << QStringList{"drag:" + poolOption(101) + " => " + category(2), "drag:" + poolOption(102) + " => " + category(2),
                           "drag:" + poolOption(103) + " => " + category(3), "drag:" + poolOption(104) + " => " + category(5),
                           "drag:" + poolOption(105) + " => " + category(6)}
            << "Twisted pair:Cat 6 UTP+Cat 5e UTP|Coaxial:RG-6|Single-mode:OS2 (9/125)|Multimode:OM4 (50/125)"
            << QStringList{"id=\"2\" uans=\";101;102\"", "id=\"6\" uans=\";105\""} << 1.0 << "Correct";
        // The current form: the layers are nodes 0 to 3; the application
        // protocols are 101 to 103, the transport ones 105 and 106, those of
        // the Internet layer 108 and 109, of the link layer 111 and 112. 2
        // raw marks each, of 18 on a question worth 2.
        const QStringList application = {"drag:" + poolOption(101) + " => " + category(0),
                                         "drag:" + poolOption(102) + " => " + category(0),
                                         "drag:" + poolOption(103) + " => " + category(0)};
        const QStringList transport = {"drag:" + poolOption(105) + " => " + category(1),
                                       "drag:" + poolOption(106) + " => " + category(1)};
        QTest::newRow("tree view, current form, five protocols of nine")
            << kTree << tree << application + transport << "Application layer:HTTP+DNS+DHCP|Transport layer:TCP+UDP"
            << QStringList{"uans=\";101;102;103\"", "uans=\";105;106\""} << 0.5 << "Partially Correct 50%";
        QTest::newRow("tree view, current form, every protocol")
            << kTree << tree
            << application + transport
                   + QStringList{"drag:" + poolOption(108) + " => " + category(2), "drag:" + poolOption(109) + " => " + category(2),
                                 "drag:" + poolOption(111) + " => " + category(3), "drag:" + poolOption(112) + " => " + category(3)}
            << "Application layer:HTTP+DNS+DHCP|Transport layer:TCP+UDP|Internet layer:IPv4+ICMP|Link layer:Ethernet+ARP"
            << QStringList{"uans=\";108;109\"", "uans=\";111;112\""} << 1.0 << "Correct";
    }
    void answerKeptThroughTheTest()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, kind);
        QFETCH(QStringList, steps);
        QFETCH(QString, placed);
        QFETCH(QStringList, kept);
        QFETCH(double, result);
        QFETCH(QString, caption);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid, kPlain});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, kind));
        actAll(test, steps);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(js(test, placedOnPage(kind)), placed);

        // Away and back: the page shows the answer given.
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kPlain);
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, kind));
        QCOMPARE(js(test, placedOnPage(kind)), placed);

        // Away again through the item review, which lists it answered; then the end of the test.
        w->m_itemreview_Click();
        QTRY_VERIFY(test->isShowingReview);
        QTRY_COMPARE(js(test, QStringLiteral("document.querySelector('tbody tr').getAttribute('data-unanswered')")),
                     QStringLiteral("0"));
        QCOMPARE(js(test, QStringLiteral("document.querySelector('tbody tr td:nth-child(3)').textContent")),
                 QStringLiteral("Yes"));
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kPlain);
        QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        const QString xml = stored(QStringLiteral("ansdetail"), qid).toString();
        for (const QString &part : std::as_const(kept))
            QVERIFY2(xml.contains(part), qPrintable(xml));
        QCOMPARE(stored(QStringLiteral("qresult"), qid).toDouble(), result);

        // The review shows what was placed and how it scored.
        w->m_result_Click();
        QTRY_VERIFY(test->isVisible());
        w->m_first_Click();
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("!!document.querySelector('.sm.sm-review[data-sm=%1][data-sm-ready]')").arg(kind)).toBool());
        QCOMPARE(js(test, placedOnPage(kind)), placed);
        QCOMPARE(js(test, QStringLiteral("document.getElementById('qresult').textContent")), caption);
    }

    // A question looked at and left with nothing placed, or with what was
    // placed taken off again, holds no answer: the item review at the end of
    // the questions counts it unanswered, and nothing of it is stored.
    void nothingPlacedIsUnanswered_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("placing");
        QTest::addColumn<QStringList>("takingOff");
        const QStringList none;
        QTest::newRow("fill in the blank, looked at") << kFill << "fillintheblank" << none << none;
        QTest::newRow("drag and drop, looked at") << kDrag << "dragndrop" << none << none;
        QTest::newRow("choose and reorder, looked at") << kChoose << "choose" << none << none;
        QTest::newRow("hot spot, looked at") << kHotSpot << "hotspot" << none << none;
        QTest::newRow("simulation, looked at") << kSimulation << "simulation" << none << none;
        QTest::newRow("tree view, looked at") << kTree << "treeview" << none << none;
        QTest::newRow("fill in the blank, typed and deleted")
            << kFill << "fillintheblank" << QStringList{"type:#blankbox1=192.168.10.127"} << QStringList{"clear:#blankbox1"};
        QTest::newRow("hot spot, marker placed and taken off")
            << kHotSpot << "hotspot" << QStringList{"clickat:.sm-hs-stage@172,114"} << QStringList{"key:.sm-hs-stage=Delete"};
        QTest::newRow("simulation, typed and deleted")
            << kSimulation << "simulation" << QStringList{"click:#user-content-C4", "type:#user-content-C27=10.0.0.1"}
            << QStringList{"clear:#user-content-C27", "click:.sm-sim-steps input[value='']"};
        QTest::newRow("tree view, option placed and taken off")
            << kTree << "treeview" << QStringList{"drag:.sm-tree-pool .sm-option => " + category(0)}
            << QStringList{"click:.sm-placed-remove"};
    }
    void nothingPlacedIsUnanswered()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, kind);
        QFETCH(QStringList, placing);
        QFETCH(QStringList, takingOff);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid, kPlain});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, kind));
        if (!placing.isEmpty()) {
            const QString before = js(test, placedOnPage(kind));
            actAll(test, placing);
            // The page has taken what was placed before the user moves on.
            QTRY_VERIFY(js(test, placedOnPage(kind)) != before);
            w->m_next_Click();
            QTRY_COMPARE(gclsSession().qid, kPlain);
            QVERIFY(!stored(QStringLiteral("ansdetail"), qid).isNull());
            w->m_previous_Click();
            QTRY_VERIFY(moduleShown(test, kind));
            actAll(test, takingOff);
        }
        if (QTest::currentTestFailed())
            return;
        // On past the last question: the item review.
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kPlain);
        w->m_next_Click();
        QTRY_VERIFY(test->isShowingReview);
        QTRY_COMPARE(js(test, QStringLiteral("document.querySelector('tbody tr').getAttribute('data-unanswered')")),
                     QStringLiteral("1"));
        QCOMPARE(js(test, QStringLiteral("document.querySelector('tbody tr td:nth-child(3)').textContent")), QString());
        QCOMPARE(js(test, QStringLiteral("document.getElementById('summary').textContent")),
                 QStringLiteral("2 questions0 answered2 unanswered0 marked for review"));
        QVERIFY(stored(QStringLiteral("ansdetail"), qid).isNull());
        QCOMPARE(stored(QStringLiteral("qresult"), qid).toDouble(), 0.0);
        QCOMPARE(World::count("SELECT count(*) FROM Session_Answer WHERE user_ans IS NOT NULL"), 0);
    }

    // The instruction line and the page's own help of every kind of
    // interactive question tell the user only what fits the page: each
    // button they name (by its symbol) is one the page shows, and a button
    // they say the page has not is none it shows. The tree view's page has
    // no instruction line: its own help says how to place the options.
    void instructionFitsThePage_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("line");
        QTest::newRow("drag and drop") << kDrag << "dragndrop" << true;
        QTest::newRow("drag and drop, older form") << kOldDrag << "dragndrop" << true;
        QTest::newRow("fill in the blank") << kFill << "fillintheblank" << false;
        QTest::newRow("hot spot") << kHotSpot << "hotspot" << true;
        QTest::newRow("simulation") << kSimulation << "simulation" << true;
        QTest::newRow("choose and reorder, the order counts") << kChoose << "choose" << true;
        QTest::newRow("choose and reorder, any order") << kAnyOrder << "choose" << true;
        QTest::newRow("choose and reorder, older form, any order") << kOldChoose << "choose" << true;
        QTest::newRow("ordering of the old type 5") << kOrdering << "choose" << true;
        QTest::newRow("tree view") << kTree << "treeview" << false;
        QTest::newRow("tree view, older form") << kOldTree << "treeview" << false;
    }
    void instructionFitsThePage()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, kind);
        QFETCH(bool, line);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, kind));
        QCOMPARE(test->wb1->eval(QStringLiteral("!!document.querySelector('p.choose')")).toBool(), line);
        // Each sentence shown that names a button's symbol, where it does
        // not fit the buttons shown ("no" before it when it says the page
        // has none).
        QCOMPARE(js(test, QStringLiteral(
                              "(function(){function shown(e){return e.getClientRects().length>0;}"
                              "var buttons=Array.prototype.filter.call(document.querySelectorAll('button'),shown)"
                              ".map(function(b){return b.textContent;}).join(' ');var wrong=[];"
                              "Array.prototype.filter.call(document.querySelectorAll('p.choose,.sm-help'),shown)"
                              ".forEach(function(e){e.innerText.split(/[.:]\\s+/).forEach(function(s){"
                              "var no=/\\bno\\b/.test(s);['\\u25c0','\\u25b6','\\u25b2','\\u25bc'].forEach("
                              "function(c){if(s.indexOf(c)>=0&&no===(buttons.indexOf(c)>=0))"
                              "wrong.push((no?'no ':'')+c+' in: '+s);});});});return wrong.join(' | ');})()")),
                 QString());
    }

    // Ending the test on an interactive question leaves it too: its answer is saved first.
    void endingTheTestSavesTheAnswer()
    {
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kChoose});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, QStringLiteral("choose")));
        for (const char *id : {"0", "1"})
            test->wb1->eval(enterOn(QStringLiteral(".sm-list-all [data-id='%1']").arg(QLatin1String(id))));
        QVERIFY(clickOn(test->wb1, QStringLiteral("#endtest")));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        QVERIFY(stored(QStringLiteral("ansdetail"), kChoose).toString().contains(QStringLiteral("useranscorrect=\"0,1\"")));
        // 6 of the 21 raw marks on a question worth 3: 0.86, rounded to 1 mark.
        QCOMPARE(stored(QStringLiteral("qresult"), kChoose).toDouble(), 0.33);
    }
};

QM_TESTING_MAIN(tst_ModuleQuestions)
#include "tst_modulequestions_gui.moc"
