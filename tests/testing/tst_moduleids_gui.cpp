// Interactive questions whose items the package names as the program names
// its own elements (End test, Mark for review, the clock, the rating, the
// module's own box, the discussion's name), or, a tree's handles, as one
// tree once named the other's elements, read from the package as the
// program reads it and answered with the real mouse and keys in the test
// window. On the page no id is there twice: the clock shows, Mark for review
// is stored, the rating's text stays in the rating, and the answer is stored
// under the package's own ids and keys, shown again on coming back, listed
// in the item review and scored alike in the result and the review.

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"
#include "tests/testing/usersteps.h"

using namespace testing_world;
using usersteps::category;
using usersteps::poolOption;

namespace {

constexpr qint32 kDrag = 1103;       // a drag-and-drop question of the demo, its XML replaced
constexpr qint32 kSimulation = 1111; // a simulation of the demo, its XML replaced
constexpr qint32 kOldTree = 1114;    // a tree view of the demo in the tag form, its text replaced
constexpr qint32 kPlain = 1002;      // an ordinary question to move to and from

// Two boxes to drop on and three to drag, named as the page's own elements.
const char *const kDragXml =
    "<SMXML type=\"1\" bgimg=\"dnd_osi_devices.svg\" path=\"\">"
    "<box id=\"endtest\" key=\"layer3\" placeholder=\"1\" anskey=\"router\" left=\"250\" top=\"22\" width=\"150\" "
    "height=\"40\">Drop here</box>"
    "<box id=\"bookmark\" key=\"layer2\" placeholder=\"1\" anskey=\"switch\" left=\"250\" top=\"94\" width=\"150\" "
    "height=\"40\">Drop here</box>"
    "<box id=\"timeleft\" key=\"router\" left=\"455\" top=\"44\" width=\"120\" height=\"34\">Router</box>"
    "<box id=\"rating\" key=\"switch\" left=\"455\" top=\"86\" width=\"120\" height=\"34\">Switch</box>"
    "<box id=\"SM0\" key=\"hub\" left=\"455\" top=\"128\" width=\"120\" height=\"34\">Hub</box>"
    "<box id=\"name\" key=\"proxy\" left=\"455\" top=\"170\" width=\"120\" height=\"34\">Web proxy</box>"
    "</SMXML>";

// A host name, a choice of two, and a second screen that a button named
// after it opens, with an address and an OK that closes it.
const char *const kSimulationXml =
    "<SMXML type=\"3\">"
    "<label id=\"Timer\" value=\"Host name:\" top=\"10\" left=\"10\" width=\"100\" height=\"22\"/>"
    "<textbox id=\"name\" name=\"name\" correctans=\"srv-01\" top=\"10\" left=\"120\" width=\"160\" height=\"22\"/>"
    "<radio id=\"tb\" name=\"mode\" value=\"1\" correctans=\"0\" top=\"44\" left=\"10\" width=\"16\" height=\"16\"/>"
    "<label id=\"MyComment\" value=\"Workgroup\" top=\"42\" left=\"32\" width=\"200\" height=\"20\"/>"
    "<radio id=\"qresult\" name=\"mode\" correctans=\"1\" top=\"68\" left=\"10\" width=\"16\" height=\"16\"/>"
    "<label id=\"taglist\" value=\"Domain\" top=\"66\" left=\"32\" width=\"200\" height=\"20\"/>"
    "<button id=\"bookmark\" value=\"Advanced...\" name=\"timeleft\" top=\"100\" left=\"10\" width=\"110\" "
    "height=\"26\"/>"
    "<step id=\"timeleft\" name=\"Advanced settings\" top=\"0\" left=\"0\" width=\"320\" height=\"200\">"
    "<label id=\"answers\" value=\"DNS server:\" top=\"20\" left=\"10\" width=\"100\" height=\"22\"/>"
    "<textbox id=\"rating\" correctans=\"10.0.0.1\" top=\"20\" left=\"120\" width=\"160\" height=\"22\"/>"
    "<button id=\"endtest\" value=\"OK\" name=\"close\" top=\"160\" left=\"200\" width=\"80\" height=\"26\"/>"
    "</step>"
    "</SMXML>";

// The demo's cables under their media, the nodes' handles the program's
// ids, one ("C3") what the correct tree's element of another ("3") was once.
const char *const kOldTreeText =
    "<Type=7><headingcorect=Kinds of media><headingwrong=Cables><Multiple Drop=False>"
    "<1list=Cat 6 UTP>< key =k1><1list=Cat 5e UTP>< key =k2><1list=RG-6>< key =k3>"
    "<1list=OS2 (9/125)>< key =k4><1list=OM4 (50/125)>< key =k5><1list=RJ-11>< key =k6>"
    "<0list=Copper>< handle =endtest parenth =0 level =1 pic=1 correctans= userans=>"
    "<0list=Twisted pair>< handle =C3 parenth =1 level =2 pic=1 correctans=1;2; userans=>"
    "<0list=Coaxial>< handle =3 parenth =1 level =2 pic=1 correctans=3; userans=>"
    "<0list=Fibre>< handle =bookmark parenth =0 level =1 pic=1 correctans= userans=>"
    "<0list=Single-mode>< handle =timeleft parenth =4 level =2 pic=1 correctans=4; userans=>"
    "<0list=Multimode>< handle =rating parenth =4 level =2 pic=1 correctans=5; userans=>";

// An item of the question by the id the package gives it, on the page
// whatever prefix it carries there.
QString simItem(const QString &id)
{
    return QStringLiteral(".sm-sim-screen:not(.sm-sim-copy) [id$='%1']").arg(id);
}
QString dragBox(const QString &key)
{
    return QStringLiteral("#SM0 .sm-box[key='%1']").arg(key);
}

// The ids that stand on the page more than once.
const char *const kTwice =
    "(function(){var seen={},twice=[];Array.prototype.forEach.call(document.querySelectorAll('[id]'),function(e){"
    "if(seen[e.id]===1)twice.push(e.id);seen[e.id]=(seen[e.id]||0)+1;});return twice.join(',');})()";

} // namespace

class tst_ModuleIds : public QObject
{
    Q_OBJECT

    World world;

    static QString js(testscreen *test, const QString &expression) { return test->wb1->eval(expression).toString(); }
    static bool moduleShown(testscreen *test, const QString &kind, bool review)
    {
        return test->wb1
            ->eval(QStringLiteral("!!document.querySelector('.sm[data-sm=%1][data-sm-ready]%2')")
                       .arg(kind, review ? QStringLiteral(".sm-review") : QStringLiteral(":not(.sm-review)")))
            .toBool();
    }
    static QVariant stored(const QString &column, qint32 qid)
    {
        return World::value(QStringLiteral("SELECT %1 FROM Session_ques WHERE ques_id = ?").arg(column), {qid});
    }

    // The user's steps of tests/testing/usersteps.h; a box is typed into
    // after a click into it, whatever its id.
    static void act(testscreen *test, const QString &step)
    {
        if (!step.startsWith(QLatin1String("type:"))) {
            usersteps::act(test->wb1, step);
            return;
        }
        const QString box = step.mid(5).section(u'=', 0, -2);
        const QString text = step.section(u'=', -1);
        QVERIFY(clickOn(test->wb1, box));
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("document.activeElement===document.querySelector(%1)")
                                        .arg(wbjs::string(box)))
                        .toBool());
        QTest::keyClicks(test->wb1->browser()->focusProxy(), text);
        QTRY_COMPARE(js(test, QStringLiteral("document.querySelector(%1).value").arg(wbjs::string(box))), text);
    }

    // The demo package with the question's module text its own.
    bool storeModule(qint32 qid, const QString &xml)
    {
        QString error;
        const bool built = QFile::remove(world.demo())
            && fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"),
                                        fixture::readDemoRows()
                                            << QStringLiteral("UPDATE Question SET dragndrop = %1 WHERE Id = %2;")
                                                   .arg(fixture::sqlText(xml))
                                                   .arg(qid),
                                        &error);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return built;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.prepare()); }
    void init() { world.setUp(); }
    void cleanup() { world.tearDown(); }

    void programIdsOnItems_data()
    {
        QTest::addColumn<qint32>("qid");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("placed");  // what the page shows placed (usersteps::placedOnPage)
        QTest::addColumn<QStringList>("kept"); // parts of the answer as stored
        QTest::addColumn<double>("result");
        QTest::addColumn<QString>("caption");

        QTest::newRow("drag and drop, both boxes right")
            << kDrag << "dragndrop" << kDragXml
            << QStringList{"drag:" + dragBox(QStringLiteral("router")) + " => " + dragBox(QStringLiteral("layer3")),
                           "drag:" + dragBox(QStringLiteral("switch")) + " => " + dragBox(QStringLiteral("layer2"))}
            << "router,switch" << QStringList{"key=\"layer3\" userans=\"router\"", "key=\"layer2\" userans=\"switch\""}
            << 1.0 << "Correct";
        QTest::newRow("drag and drop, one box wrong")
            << kDrag << "dragndrop" << kDragXml
            << QStringList{"drag:" + dragBox(QStringLiteral("hub")) + " => " + dragBox(QStringLiteral("layer3")),
                           "drag:" + dragBox(QStringLiteral("switch")) + " => " + dragBox(QStringLiteral("layer2"))}
            << "hub,switch" << QStringList{"key=\"layer3\" userans=\"hub\""} << 0.0 << "Incorrect";
        QTest::newRow("simulation, every setting, the second screen by its button")
            << kSimulation << "simulation" << kSimulationXml
            << QStringList{"type:" + simItem(QStringLiteral("name")) + "=srv-01",
                           "click:" + simItem(QStringLiteral("qresult")),
                           "click:" + simItem(QStringLiteral("bookmark")),
                           "type:" + simItem(QStringLiteral("rating")) + "=10.0.0.1",
                           "click:" + simItem(QStringLiteral("endtest"))}
            << "01|srv-01,10.0.0.1"
            << QStringList{"id=\"name\" userans=\"srv-01\"", "id=\"qresult\" userans=\"1\"",
                           "id=\"rating\" userans=\"10.0.0.1\""}
            << 1.0 << "Correct";
        QTest::newRow("simulation, the second screen left out")
            << kSimulation << "simulation" << kSimulationXml
            << QStringList{"type:" + simItem(QStringLiteral("name")) + "=srv-01",
                           "click:" + simItem(QStringLiteral("qresult"))}
            << "01|srv-01," << QStringList{"id=\"name\" userans=\"srv-01\"", "id=\"rating\" userans=\"\""} << 0.0
            << "Incorrect";
        // 10 raw marks on a question worth 2.
        const QString tree = QStringLiteral("treeview");
        QTest::newRow("tree view, tag form, every cable")
            << kOldTree << tree << kOldTreeText
            << QStringList{"drag:" + poolOption(101) + " => " + category(QStringLiteral("C3")),
                           "drag:" + poolOption(102) + " => " + category(QStringLiteral("C3")),
                           "drag:" + poolOption(103) + " => " + category(QStringLiteral("3")),
                           "drag:" + poolOption(104) + " => " + category(QStringLiteral("timeleft")),
                           "drag:" + poolOption(105) + " => " + category(QStringLiteral("rating"))}
            << "Twisted pair:Cat 6 UTP+Cat 5e UTP|Coaxial:RG-6|Single-mode:OS2 (9/125)|Multimode:OM4 (50/125)"
            << QStringList{"id=\"C3\" uans=\";101;102\"", "id=\"3\" uans=\";103\"", "id=\"rating\" uans=\";105\""}
            << 1.0 << "Correct";
        QTest::newRow("tree view, tag form, the twisted pairs alone")
            << kOldTree << tree << kOldTreeText
            << QStringList{"drag:" + poolOption(101) + " => " + category(QStringLiteral("C3")),
                           "drag:" + poolOption(102) + " => " + category(QStringLiteral("C3"))}
            << "Twisted pair:Cat 6 UTP+Cat 5e UTP" << QStringList{"id=\"C3\" uans=\";101;102\"", "id=\"3\" uans=\"\""}
            << 0.5 << "Partially Correct 50%";
    }

    void programIdsOnItems()
    {
        QFETCH(qint32, qid);
        QFETCH(QString, kind);
        QFETCH(QString, xml);
        QFETCH(QStringList, steps);
        QFETCH(QString, placed);
        QFETCH(QStringList, kept);
        QFETCH(double, result);
        QFETCH(QString, caption);

        // The package as it is stored, the question's XML its own.
        QVERIFY(storeModule(qid, xml));
        gclsOptions().show_rating = 1;
        gclsOptions().show_parlwise = 1;
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid, kPlain});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, kind, false));

        // The page: each id once, the clock and the rating's text in their places.
        QCOMPARE(js(test, QLatin1String(kTwice)), QString());
        QTRY_VERIFY(!js(test, QStringLiteral("document.querySelector('.qbar #timeleft').textContent")).isEmpty());
        QTRY_COMPARE(js(test, QStringLiteral("document.querySelector('.rating #rating').textContent")),
                     QStringLiteral("not rated"));

        // Marked for review by the user's click, then answered.
        QVERIFY(clickOn(test->wb1, QStringLiteral(".qbar #bookmark")));
        QTRY_VERIFY(stored(QStringLiteral("Mark"), qid).toInt() != 0);
        for (const QString &step : std::as_const(steps)) {
            act(test, step);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_COMPARE(js(test, usersteps::placedOnPage(kind)), placed);

        // Away and back: the stored answer shows again, the mark with it.
        w->m_next_Click();
        QTRY_COMPARE(gclsSession().qid, kPlain);
        w->m_previous_Click();
        QTRY_VERIFY(moduleShown(test, kind, false));
        QCOMPARE(js(test, usersteps::placedOnPage(kind)), placed);
        QTRY_VERIFY(test->wb1->eval(QStringLiteral("document.querySelector('.qbar #bookmark').checked")).toBool());

        // The item review lists it answered and marked.
        w->m_itemreview_Click();
        QTRY_VERIFY(test->isShowingReview);
        QTRY_COMPARE(js(test, QStringLiteral("(function(r){return r.getAttribute('data-unanswered')+' '+"
                                             "r.getAttribute('data-marked');})(document.querySelector('tbody tr'))")),
                     QStringLiteral("0 1"));
        QVERIFY(clickOn(test->wb1, QStringLiteral("button[func=result]")));
        QTRY_VERIFY(resultWindow(w.get()) && resultWindow(w.get())->isVisible());
        const QString answer = stored(QStringLiteral("ansdetail"), qid).toString();
        for (const QString &part : std::as_const(kept))
            QVERIFY2(answer.contains(part), qPrintable(answer));
        QVERIFY2(!answer.contains(QLatin1String("user-content-")), qPrintable(answer));
        QCOMPARE(stored(QStringLiteral("qresult"), qid).toDouble(), result);

        // The review, with the discussion box: the answer as scored, each id once.
        w->m_result_Click();
        QTRY_VERIFY(test->isVisible());
        w->m_first_Click();
        QTRY_VERIFY(moduleShown(test, kind, true));
        QCOMPARE(js(test, usersteps::placedOnPage(kind)), placed);
        QCOMPARE(js(test, QStringLiteral("document.getElementById('qresult').textContent")), caption);
        QVERIFY(test->wb1->exists(QStringLiteral("dt")));
        QCOMPARE(js(test, QLatin1String(kTwice)), QString());
        QCOMPARE(js(test, QStringLiteral("document.querySelector('.qbar #endtest').textContent")),
                 QStringLiteral("Show result"));
    }

    // A box of a drag-and-drop question with attributes named as those the
    // page's scripts read (the site's text to write in, a star's rating):
    // nothing of them shows on the page, and a click on the box rates nothing.
    void packageDataOnItems()
    {
        const QString xml = QString::fromLatin1(kDragXml).replace(
            QLatin1String("<box id=\"timeleft\" key=\"router\""),
            QLatin1String("<box id=\"timeleft\" key=\"router\" data-html=\"&lt;b id=pb&gt;Buy now&lt;/b&gt;"
                          "&lt;a href=https://example.org/&gt;our site&lt;/a&gt;\" data-rating=\"5\""));
        QVERIFY(storeModule(kDrag, xml));
        gclsOptions().show_rating = 1;
        auto w = world.start();
        testscreen *test = openOn(w.get(), {kDrag, kPlain});
        QVERIFY(test);
        QTRY_VERIFY(moduleShown(test, QStringLiteral("dragndrop"), false));
        QTRY_COMPARE(js(test, QStringLiteral("document.querySelector('.rating #rating').textContent")),
                     QStringLiteral("not rated"));

        QVERIFY(clickOn(test->wb1, dragBox(QStringLiteral("router"))));
        settle(500);
        QCOMPARE(js(test, QStringLiteral("document.querySelector('.rating #rating').textContent")),
                 QStringLiteral("not rated"));
        QCOMPARE(js(test, QStringLiteral("document.querySelectorAll('#pb, .sm b, .sm a').length+''")), QStringLiteral("0"));
        QVERIFY(!js(test, QStringLiteral("document.body.textContent")).contains(QLatin1String("Buy now")));
        QCOMPARE(js(test, QStringLiteral("document.querySelectorAll('.sm [data-html], .sm [data-rating]').length+''")),
                 QStringLiteral("0"));
    }
};

QM_TESTING_MAIN(tst_ModuleIds)
#include "tst_moduleids_gui.moc"
