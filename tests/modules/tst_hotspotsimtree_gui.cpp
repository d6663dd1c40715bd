// The hot-spot, simulation and tree-view pages in the real browser control:
// the user's clicks, drags and keys through the page's own handlers, the
// answer the modules read back, the answer shown again, review with the
// correct answer, the judging rules of the page script, and package text
// that stays text.

#include "core/clsxml.h"
#include "modulepage.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/wbwindow.h"

#include <QImage>
#include <QtTest>

namespace {

// Drives rendered module pages in a browser window and compares what the page shows and scores
// with what clsSMInterface reads back. A typical test shows a question, acts on it by mouse, keys
// or script, and reads the page's total from the script variable tot. It then calls setUserAnsData
// before createUserAnsXML, and shows the stored answer in a second clsSMInterface to prove the
// round trip. Other tests call the page's judging functions directly with made-up data. The
// questions below are shared by the tests, so their coordinates and ids are tied to the expected
// values.
const QString kHotSpot = QStringLiteral(
    "<SMXML type=\"4\"><area left=\"100\" top=\"50\" width=\"60\" height=\"40\" value=\"Port\"/></SMXML>");

// Six settings are judged here: name, agree, colour, grid, the step being open, and extra inside
// the step. In the list an asterisk marks a correct option and a plus the preset one, so Blue
// starts selected though Red and Green are right. The grid likewise starts with 1x2 on while 1x1
// and 2x2 are correct. The button named S0 opens the step, and the one named close shuts it.
const QString kSimulation = QStringLiteral(
    "<SMXML type=\"3\">"
    "<label value=\"Name:\" top=\"10\" left=\"10\" width=\"60\" height=\"22\"/>"
    "<textbox id=\"name\" correctans=\"Ann  Lee\" top=\"10\" left=\"80\" width=\"150\" height=\"22\"/>"
    "<checkbox id=\"agree\" correctans=\"1\" top=\"42\" left=\"10\" width=\"16\" height=\"16\"/>"
    "<label value=\"I agree\" top=\"40\" left=\"30\" width=\"100\" height=\"20\"/>"
    "<select id=\"colour\" size=\"3\" multiple=\"1\" top=\"70\" left=\"10\" width=\"150\" height=\"60\">*Red\n+Blue\n*Green</select>"
    "<area id=\"grid\" name=\"Grid\" row=\"2\" col=\"2\" correctans=\"1x1,2x2\" value=\"1x2\" top=\"140\" left=\"10\" width=\"84\" "
    "height=\"44\" border=\"2\"/>"
    "<button id=\"more\" value=\"More\" name=\"S0\" top=\"200\" left=\"10\" width=\"80\" height=\"24\"/>"
    "<step cdisplay=\"1\" name=\"Details\">"
    "<textbox id=\"extra\" correctans=\"x\" top=\"10\" left=\"250\" width=\"100\" height=\"22\"/>"
    "<button id=\"close\" value=\"Close\" name=\"close\" top=\"40\" left=\"250\" width=\"80\" height=\"24\"/>"
    "</step></SMXML>");

// Categories are numbered 0 and 1 in order, while options get 100 plus their line's position
// counted from 0: Apple 101, Pear 102, Carrot 104 and Stone 105. Number 103 falls on the
// Vegetables line, so it is no option. Stone stands under no category and is wrong wherever it is
// placed. Adding or moving a line changes the ids the tests use.
const QString kTree = QStringLiteral(
    "<SMXML type=\"7\"><tree headingcorrect=\"Food\" headingall=\"Things\">#Fruit\n##[Apple]\n##[Pear]\n#Vegetables\n"
    "##[Carrot]\n[Stone]</tree></SMXML>");

// The row of a category in the user's tree (the correct tree comes first, hidden).
QString userNode(int node)
{
    // Both trees can hold a node with the same number, and querySelector takes the first match.
    // Without the exclusion of tree 2, drags and keys would go to the hidden tree.
    return QStringLiteral(".sm-tree-root:not([data-tree='2']) [data-node='%1'] > .sm-node-row").arg(node);
}

// Sets every control of kSimulation to its correct state.
const QString kAllRight = QStringLiteral(
    "document.getElementById('user-content-name').value='Ann Lee';document.getElementById('user-content-agree').checked=true;"
    "Array.prototype.forEach.call(document.getElementById('user-content-colour').options,function(o){o.selected=o.index!==1;});"
    "['row_1_1','row_1_2','row_2_2'].forEach(function(id){toggle(document.querySelector('#user-content-grid #'+id));});"
    "document.getElementById('user-content-more').click();document.getElementById('user-content-extra').value='x';");

} // namespace

// The world is set up once for the class, but QtTest calls init and cleanup around each test row,
// so no row inherits a page, a marker or an answer from the one before it.
class TestHotSpotSimTree : public QObject, ModulePageFixture
{
    Q_OBJECT

    int tot() { return m_control->scriptVariable(QStringLiteral("tot")).toInt(); }
    // Gives the inline style and not the computed position, as in "130px,70px". A marker that
    // isn't placed reads "0px,0px", which the tests use as the sign for that.
    QString markerAt() { return js(QStringLiteral("(function(t){return t.style.left+','+t.style.top;})(document.getElementById('target0'))")); }
    // A point of the page, from a point of an element.
    QPoint pointOf(const QString &selector, int dx, int dy)
    {
        // The rectangle is relative to the visible page, which is what a mouse click needs. If the
        // script doesn't give two numbers, for instance because nothing matches the selector, the
        // result is a null point.
        const QVariantList r = m_control->eval(QStringLiteral("(function(r){return [r.left,r.top];})(document.querySelector(%1)"
                                                              ".getBoundingClientRect())")
                                                   .arg(wbjs::string(selector)))
                                   .toList();
        return r.size() == 2 ? QPoint(qRound(r[0].toDouble()) + dx, qRound(r[1].toDouble()) + dy) : QPoint();
    }
    QStringList placed(const QString &node)
    {
        // The child selector keeps out options that belong to nested categories. The keys come in
        // page order, so comparisons also check the order of placing. Empty parts are skipped
        // because splitting the empty text of a category without options would otherwise give a
        // list of one empty string.
        return js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#user-content-NodeID%1 > .sm-placed'),"
                                 "function(o){return o.getAttribute('Key');}).join(',')")
                      .arg(node))
            .split(u',', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase() { QVERIFY(setUpWorld()); }
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { tearDownWorld(); }

    // ---- hot spot -----------------------------------------------------------------

    void hotSpot()
    {
        clsSMInterface sm;
        QVERIFY(show(sm, kHotSpot, QString(), false));
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.getElementById('hotArea0')).display")), QStringLiteral("none"));
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.getElementById('target0')).display")), QStringLiteral("none"));
        QCOMPARE(tot(), 0);

        // A click of the mouse inside the hot area places the marker's centre there.
        const QPoint inside = pointOf(QStringLiteral(".sm-hs-stage"), 130 + 1, 70 + 1);
        // The stage is clicked at 131, 71 from the corner of its rectangle and the marker lands at
        // 130, 70: its coordinates are one pixel less on both axes. The condition waits for the
        // marker to leave 0, 0, since a real click reaches the page with a delay.
        QVERIFY(fixture::realClick(m_window, m_control, inside, [&] { return markerAt() != QLatin1String("0px,0px"); }));
        QCOMPARE(markerAt(), QStringLiteral("130px,70px"));
        QCOMPARE(tot(), 1);
        // The keyboard: with Shift the arrows move it in large steps, out of the area.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-hs-stage"), QStringLiteral("ArrowRight"), QStringLiteral("shiftKey"))).toBool());
        // Two presses with Shift move the marker from 130 to 170, so a large step is 20 pixels.
        // The area ends at 100 + 60 = 160, and the mark is lost.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-hs-stage"), QStringLiteral("ArrowRight"), QStringLiteral("shiftKey"))).toBool());
        QCOMPARE(markerAt(), QStringLiteral("170px,70px"));
        QCOMPARE(tot(), 0);
        // Without Shift a step is 4 pixels, from 170 to 166. That is still right of the area.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-hs-stage"), QStringLiteral("ArrowLeft"))).toBool());
        QCOMPARE(markerAt(), QStringLiteral("166px,70px"));
        // Delete takes it off: it was never placed, so it earns nothing.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-hs-stage"), QStringLiteral("Delete"))).toBool());
        QCOMPARE(markerAt(), QStringLiteral("0px,0px"));
        QCOMPARE(tot(), 0);
        // Dragged with the pointer, the marker follows to where the press ends.
        m_control->eval(dragScript(QStringLiteral(".sm-hs-stage"), QString(),
                                   QStringLiteral("x0=r.left+20;y0=r.top+20;"), QStringLiteral("x1=r.left+111;y1=r.top+52;")));
        // The same one pixel offset applies to a drag: released at 111, 52 from the corner, the
        // marker is at 110, 51. This lies within 100 to 160 across and 50 to 90 down, so the mark
        // comes back.
        QCOMPARE(markerAt(), QStringLiteral("110px,51px"));
        QCOMPARE(tot(), 1);

        // The position must be fetched from the page before the XML is made, as the drag happened
        // in the browser and sm has not seen it yet.
        sm.setUserAnsData(*m_control);
        const QString stored = sm.createUserAnsXML();
        QVERIFY2(stored.contains(QStringLiteral("targetleft=\"110\" targettop=\"51\"")), qPrintable(stored));
        clsSMInterface again;
        QVERIFY(show(again, kHotSpot, stored, false));
        QCOMPARE(markerAt(), QStringLiteral("110px,51px"));
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.getElementById('target0')).display")), QStringLiteral("block"));
        QCOMPARE(tot(), 1);
    }

    void hotSpotReview_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("marker"); // its class, or none when hidden
        // The area spans 100 to 160 and 50 to 90. So 120, 60 is inside, and 20, 60 misses it on
        // the horizontal axis alone. The empty answer stands for a question the user left
        // untouched.
        QTest::newRow("inside") << "<SMANS><t targetleft=\"120\" targettop=\"60\"/></SMANS>"
                                << "Your marker lies inside the hot area." << "sm-right";
        QTest::newRow("outside") << "<SMANS><t targetleft=\"20\" targettop=\"60\"/></SMANS>"
                                 << "Your marker lies outside the hot area." << "sm-wrong";
        QTest::newRow("never placed") << "" << "No marker was placed." << "none";
    }
    void hotSpotReview()
    {
        QFETCH(QString, answer);
        QFETCH(QString, summary);
        QFETCH(QString, marker);
        clsSMInterface sm;
        QVERIFY(show(sm, kHotSpot, answer, true));
        // In the test form the hot area is hidden; review must uncover it, whatever the answer
        // was.
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.getElementById('hotArea0')).display")), QStringLiteral("block"));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-summary').textContent")), summary);
        // Visibility is looked at first, because a hidden marker has no verdict to show. Otherwise
        // the marker's own class is cut away, which leaves sm-right or sm-wrong.
        QCOMPARE(js(QStringLiteral("(function(t){return t.style.display==='none'?'none':t.className.replace('sm-hs-target','').trim();})"
                                   "(document.getElementById('target0'))")),
                 marker);
        // Nothing moves in review.
        const QString before = markerAt();
        m_control->eval(dragScript(QStringLiteral(".sm-hs-stage"), QString()));
        QCOMPARE(markerAt(), before);
    }

    void hotSpotJudging_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("tot");
        const QString area = QStringLiteral("{left:100,top:50,width:60,height:40}");
        // The edges belong to the area: x from 100 to 160 and y from 50 to 90 both earn the mark,
        // corner included, while 161 or 49 doesn't.
        QTest::newRow("centre inside") << area << 130 << 70 << 1;
        QTest::newRow("on the left edge") << area << 100 << 70 << 1;
        QTest::newRow("on the lower right corner") << area << 160 << 90 << 1;
        QTest::newRow("one pixel right of it") << area << 161 << 70 << 0;
        QTest::newRow("one pixel above it") << area << 130 << 49 << 0;
        QTest::newRow("never placed") << area << 0 << 0 << 0;
        // A zero on one axis is a real position, so 0, 5 counts. The pair 0, 0 is reserved for a
        // marker that isn't placed, and earns nothing even where the area includes that point.
        QTest::newRow("placed at the top edge of the picture") << "{left:0,top:0,width:20,height:20}" << 0 << 5 << 1;
        QTest::newRow("0, 0 is never placed, even inside") << "{left:0,top:0,width:20,height:20}" << 0 << 0 << 0;
    }
    void hotSpotJudging()
    {
        QFETCH(QString, area);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, tot);
        clsSMInterface sm;
        // The page is shown just to have its script loaded. The area judged comes from the row,
        // not from the question on the page.
        QVERIFY(show(sm, kHotSpot, QString(), false));
        QCOMPARE(m_control->eval(QStringLiteral("smModules.judgeHotSpot(%1,{left:%2,top:%3})").arg(area).arg(x).arg(y)).toInt(), tot);
    }

    // ---- simulation ----------------------------------------------------------------

    void simulation()
    {
        clsSMInterface sm;
        QVERIFY(show(sm, kSimulation, QString(), false));
        // The default states: Blue preset, cell 1x2 on, the step hidden.
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-colour').selectedIndex")), QStringLiteral("1"));
        QCOMPARE(js(QStringLiteral("document.querySelector('#user-content-grid #row_1_2').className")), QStringLiteral("on"));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QStringLiteral("none"));
        // The text box takes its accessible name from the label beside it, without the colon.
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-name').getAttribute('aria-label')")), QStringLiteral("Name"));
        QCOMPARE(tot(), 0);

        // Typed with the keyboard, after a click into the box.
        const QPoint box = pointOf(QStringLiteral("#user-content-name"), 10, 10);
        // The click has to give the box the focus before any key is sent, so the test waits until
        // the page reports it as the active element.
        QVERIFY(fixture::realClick(m_window, m_control, box,
                                   [&] { return js(QStringLiteral("document.activeElement.id")) == QLatin1String("user-content-name"); }));
        // Keys go to the focus proxy, the widget inside the browser control that receives input.
        // The text is in lower case with one blank, while the correct one is "Ann  Lee" with two,
        // so the mark below also depends on the lenient comparison.
        QTest::keyClicks(m_control->browser()->focusProxy(), QStringLiteral("ann lee"));
        QTRY_COMPARE_WITH_TIMEOUT(js(QStringLiteral("document.getElementById('user-content-name').value")), QStringLiteral("ann lee"), kLong);
        // A click on the check box, the grid's cells (their own handlers), the list.
        m_control->exec(QStringLiteral("document.getElementById('user-content-agree').click();"));
        // The first click turns the preset cell 1x2 off and the other two turn the correct cells
        // on.
        for (const QString &cell : {QStringLiteral("row_1_2"), QStringLiteral("row_1_1"), QStringLiteral("row_2_2")})
            m_control->exec(QStringLiteral("document.querySelector('#user-content-grid #%1').click();").arg(cell));
        // Space and Enter both toggle a cell. The pair leaves 2x1 off again, as the correct answer
        // needs.
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-grid #row_2_1"), QStringLiteral(" "))).toBool());
        QCOMPARE(js(QStringLiteral("document.querySelector('#user-content-grid #row_2_1').className")), QStringLiteral("on"));
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-grid #row_2_1"), QStringLiteral("Enter"))).toBool());
        QCOMPARE(js(QStringLiteral("document.querySelector('#user-content-grid #row_2_1').className")), QStringLiteral("off"));
        // Selecting options from script raises no event in a browser, so change is dispatched by
        // hand to make the page take notice.
        m_control->exec(QStringLiteral("(function(s){s.options[0].selected=true;s.options[1].selected=false;s.options[2].selected=true;"
                                       "s.dispatchEvent(new Event('change',{bubbles:true}));})(document.getElementById('user-content-colour'));"));
        QCOMPARE(tot(), 0); // the step that must be open is not
        // The button named after the step opens it.
        m_control->exec(QStringLiteral("document.getElementById('user-content-more').click();"));
        // An empty display value means the inline "none" is gone and the step is visible. The
        // radio button of the screen list must follow, though the step was opened from a button on
        // the screen.
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QString());
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-sim-steps input:checked').value")), QStringLiteral("S0"));
        m_control->exec(QStringLiteral("(function(e){e.value='x';e.dispatchEvent(new Event('input',{bubbles:true}));})"
                                       "(document.getElementById('user-content-extra'));"));
        // The mark is all or nothing: it went from 0 to 1 only when the last of the six settings
        // was right.
        QCOMPARE(tot(), 1);

        sm.setUserAnsData(*m_control);
        QCOMPARE(tot(), 1);
        const QString stored = sm.createUserAnsXML();
        // The stored answer is parsed as XML on its own, so broken quoting is reported here with
        // the text and not as a lost setting later. loadXML gives an empty result when it
        // succeeds.
        clsXML check;
        QVERIFY2(check.loadXML(stored, false).isEmpty(), qPrintable(stored));

        // Shown again, everything is as the user left it.
        clsSMInterface again;
        QVERIFY(show(again, kSimulation, stored, false));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-name').value")), QStringLiteral("ann lee"));
        QCOMPARE(js(QStringLiteral("String(document.getElementById('user-content-agree').checked)")), QStringLiteral("true"));
        QCOMPARE(js(QStringLiteral("Array.prototype.filter.call(document.getElementById('user-content-colour').options,function(o){return o.selected;})"
                                   ".map(function(o){return o.index;}).join(',')")),
                 QStringLiteral("0,2"));
        // The cells come row by row: 1x1, 1x2, 2x1, 2x2. The preset cell 1x2 must stay off, which
        // shows that the stored answer wins over the question's default.
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#user-content-grid span'),function(c){return c.className;})"
                                   ".join(',')")),
                 QStringLiteral("on,off,off,on"));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QString());
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-extra').value")), QStringLiteral("x"));
        QCOMPARE(tot(), 1);

        // The step's own button closes it; the screen buttons open it again.
        m_control->exec(QStringLiteral("document.getElementById('user-content-close').click();"));
        // Closing the step costs the mark at once, because an open step is itself one of the
        // settings. What was typed inside it is kept, so opening it again is enough to earn the
        // mark back.
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QStringLiteral("none"));
        QCOMPARE(tot(), 0);
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-sim-stepbutton')[1].textContent")), QStringLiteral("Details"));
        m_control->exec(QStringLiteral("document.querySelectorAll('.sm-sim-stepbutton')[1].click();"));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QString());
        QCOMPARE(tot(), 1);
        // The page contract: the test window shows the default states of a question without an answer.
        m_control->exec(QStringLiteral("showAnsSIM('d','spm');"));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-name').value")), QString());
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-colour').selectedIndex")), QStringLiteral("1"));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QStringLiteral("none"));
        QCOMPARE(tot(), 0);
    }

    void simulationReview()
    {
        clsSMInterface sm;
        QVERIFY(show(sm, kSimulation, QString(), false));
        m_control->exec(kAllRight);
        // One setting is spoilt after the rest were set right, so review must report exactly 6 - 1
        // = 5 of them.
        m_control->exec(QStringLiteral("document.getElementById('user-content-name').value='Ann Leigh';"));
        sm.setUserAnsData(*m_control);
        const QString stored = sm.createUserAnsXML();
        clsSMInterface review;
        QVERIFY(show(review, kSimulation, stored, true));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-summary').textContent")), QStringLiteral("5 of 6 settings are right."));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-name').className.indexOf('sm-wrong')>=0")), QStringLiteral("true"));
        // The copy is left out of the selector so that just the user's screen is counted: one
        // visible mark for each of the six settings, right or wrong.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-sim-screen:not(.sm-sim-copy) .sm-sim-mark:not([hidden])').length")),
                 QStringLiteral("6"));
        // The copy shows the correct states.
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-sim-copy [data-item=name]').value")), QStringLiteral("Ann  Lee"));
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-sim-copy [data-item=grid] span'),"
                                   "function(c){return c.className;}).join(',')")),
                 QStringLiteral("on,off,off,on"));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-sim-copy [data-item=S0]').style.display")), QString());
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-sim-copy [id]').length")), QStringLiteral("0"));
        // Cells the user left wrong: the copy's grid still shows the correct ones.
        clsSMInterface wrongCells;
        // The answer has the preset cell on and both correct cells off. Cell 2x1 isn't mentioned
        // and shows as off.
        QVERIFY(show(wrongCells, kSimulation,
                     QStringLiteral("<SMANS><item id=\"grid\" userans=\"1x2\"/><cell id='grid_row_1_1' userAns='0'/>"
                                    "<cell id='grid_row_1_2' userAns='1'/><cell id='grid_row_2_2' userAns='0'/></SMANS>"),
                     true));
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-sim-screen:not(.sm-sim-copy) "
                                   "[data-item=grid] span'),function(c){return c.className;}).join(',')")),
                 QStringLiteral("off,on,off,off"));
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-sim-copy [data-item=grid] span'),"
                                   "function(c){return c.className;}).join(',')")),
                 QStringLiteral("on,off,off,on"));
        // The page with the wrong cells replaced the earlier review, so the stored answer is shown
        // again. The checks below expect its states: cell 1x2 off and the box ticked.
        QVERIFY(show(review, kSimulation, stored, true));
        // Nothing changes in review.
        m_control->exec(QStringLiteral("document.querySelector('#user-content-grid #row_1_2').click();document.getElementById('user-content-agree').click();"));
        QCOMPARE(js(QStringLiteral("document.querySelector('#user-content-grid #row_1_2').className")), QStringLiteral("off"));
        QCOMPARE(js(QStringLiteral("String(document.getElementById('user-content-agree').checked)")), QStringLiteral("true"));
        QCOMPARE(js(QStringLiteral("String(document.getElementById('user-content-name').readOnly)")), QStringLiteral("true"));
    }

    // The copy of the screen in review shows the grid's correct cells, also
    // where the user left them wrong.
    void simulationReviewCopyShowsCorrectCells()
    {
        clsSMInterface review;
        // The cell ids consist of the grid's id, the row and the column, without the user-content
        // prefix that ids have in the page.
        QVERIFY(show(review, kSimulation,
                     QStringLiteral("<SMANS><item id=\"grid\" userans=\"1x2\"/><cell id='grid_row_1_1' userAns='0'/>"
                                    "<cell id='grid_row_1_2' userAns='1'/><cell id='grid_row_2_2' userAns='0'/></SMANS>"),
                     true));
        // The placeholder takes the screen to look at, so the same script reads the user's grid
        // and the copy, and the two lists can be compared cell by cell.
        const QString cells = QStringLiteral("Array.prototype.map.call(document.querySelectorAll('%1 .sm-sim-grid span'),"
                                             "function(c){return c.className;}).join(',')");
        QCOMPARE(js(cells.arg(QStringLiteral(".sm-sim-screen:not(.sm-sim-copy)"))), QStringLiteral("off,on,off,off"));
        QCOMPARE(js(cells.arg(QStringLiteral(".sm-sim-copy"))), QStringLiteral("on,off,off,on"));
    }

    void simulationJudging_data()
    {
        QTest::addColumn<QString>("change"); // made after every control is set right
        QTest::addColumn<int>("tot");
        QTest::newRow("all right") << "" << 1;
        // Blanks at both ends are dropped, a run of blanks counts as one, and case is ignored: "
        // ANN    lee " matches "Ann  Lee".
        QTest::newRow("text compared without letter case and extra blanks")
            << "document.getElementById('user-content-name').value='  ANN    lee ';" << 1;
        QTest::newRow("other text") << "document.getElementById('user-content-name').value='Ann';" << 0;
        QTest::newRow("a box that must be ticked, unticked") << "document.getElementById('user-content-agree').checked=false;" << 0;
        // Lists and grids must match exactly. Blue added to Red and Green, or Red missing, fails
        // just as a surplus cell does.
        QTest::newRow("one option more") << "document.getElementById('user-content-colour').options[1].selected=true;" << 0;
        QTest::newRow("one option less") << "document.getElementById('user-content-colour').options[0].selected=false;" << 0;
        QTest::newRow("one cell more") << "toggle(document.querySelector('#user-content-grid #row_2_1'));" << 0;
        QTest::newRow("the step that must show, closed") << "document.getElementById('user-content-close').click();" << 0;
    }
    void simulationJudging()
    {
        QFETCH(QString, change);
        QFETCH(int, tot);
        clsSMInterface sm;
        QVERIFY(show(sm, kSimulation, QString(), false));
        // Both texts run as one script on a fresh page, so the row's change is made last and is
        // the one difference from a fully right answer.
        m_control->exec(kAllRight + change);
        // Many of the changes raise no event, so the answer is read from the page before the total
        // is looked at.
        sm.setUserAnsData(*m_control);
        // The fetched column hides the method of the same name, hence the explicit this.
        QCOMPARE(this->tot(), tot);
    }

    void simulationWithNothingToCheck()
    {
        clsSMInterface sm;
        // Neither element has a correct answer. With nothing that could be wrong, the question
        // earns its mark.
        QVERIFY(show(sm, QStringLiteral("<SMXML type=\"3\"><label value=\"Read me\"/><textbox/></SMXML>"), QString(), false));
        sm.setUserAnsData(*m_control);
        QCOMPARE(tot(), 1);
        // No screens: no screen buttons.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-sim-steps').length")), QStringLiteral("0"));
    }

    // A step with a picture of its own covers the screen beneath and takes
    // its clicks; one whose picture does not load lets the screen show.
    void stepWithItsOwnPicture_data()
    {
        // The two rows differ in whether the named picture exists. The step's size and place stay
        // the same, so a difference in covering can come only from the picture having loaded.
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("covers");
        QTest::newRow("picture that loads") << "step.png" << true;
        QTest::newRow("picture that is missing") << "missing.png" << false;
    }
    void stepWithItsOwnPicture()
    {
        QFETCH(QString, picture);
        QFETCH(bool, covers);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The picture is written into the package folder, the same folder the question gives as
        // its path. It is saved for the missing.png row too, which simply doesn't refer to it.
        QVERIFY(image.save(world.packageFolder() + QStringLiteral("step.png")));
        const QString xml = QStringLiteral("<SMXML type=\"3\"><checkbox id=\"under\" top=\"5\" left=\"5\" width=\"16\" height=\"16\"/>"
                                           "<step cdisplay=\"1\" bgimg=\"%1\" path=\"%2\" left=\"0\" top=\"0\" width=\"200\" "
                                           "height=\"100\"/></SMXML>")
                                .arg(picture, world.packageFolder());
        clsSMInterface sm;
        QVERIFY(show(sm, xml, QString(), false));
        // The last screen button belongs to the step, the one screen added after the base one.
        // Clicking its radio button opens the step.
        m_control->exec(QStringLiteral("document.querySelector('.sm-sim-stepbutton:last-child input').click();"));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-S0').style.display")), QString());
        const QString covered = QStringLiteral("document.getElementById('user-content-S0').classList.contains('sm-sim-covered')");
        QTRY_COMPARE_WITH_TIMEOUT(m_control->eval(covered).toBool(), covers, kLong);
        // For the missing picture the check above can pass at once, before the load has failed.
        // The state is therefore looked at a second time after a pause.
        QTest::qWait(200); // a missing picture reports late
        QCOMPARE(m_control->eval(covered).toBool(), covers);
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.getElementById('user-content-S0')).pointerEvents")),
                 covers ? QStringLiteral("auto") : QStringLiteral("none"));
        // What lies at the check box's place: the step, or the box itself.
        QCOMPARE(js(QStringLiteral("(function(r){return document.elementFromPoint(r.left+8,r.top+8).closest('[id]').id;})"
                                   "(document.getElementById('user-content-under').getBoundingClientRect())")),
                 covers ? QStringLiteral("user-content-S0") : QStringLiteral("user-content-under"));
    }

    // ---- tree view -----------------------------------------------------------------

    void treeView()
    {
        clsSMInterface sm;
        QVERIFY(show(sm, kTree, QString(), false));
        // Four options are in the pool: the two categories aren't options, but Stone is, though it
        // fits neither.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-tree-pool .sm-option').length")), QStringLiteral("4"));
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.querySelector('.sm-tree-root[data-tree=\"2\"]')).display")),
                 QStringLiteral("none"));
        QCOMPARE(tot(), 0);

        // A drag of an option onto a category.
        m_control->eval(dragScript(QStringLiteral(".sm-tree-pool [data-id='101']"), userNode(0)));
        QCOMPARE(placed(QStringLiteral("0")), QStringList{"101"});
        QCOMPARE(tot(), 2);
        // The keyboard: Enter on an option, then Enter on a category.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-tree-pool [data-id='102']"), QStringLiteral("Enter"))).toBool());
        QVERIFY(m_control->eval(keyScript(userNode(0), QStringLiteral("Enter"))).toBool());
        QCOMPARE(placed(QStringLiteral("0")), (QStringList{"101", "102"}));
        QCOMPARE(tot(), 4);
        // An option is under a category once at most; the pool keeps every option.
        m_control->eval(dragScript(QStringLiteral(".sm-tree-pool [data-id='101']"), userNode(0)));
        QCOMPARE(placed(QStringLiteral("0")), (QStringList{"101", "102"}));
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-tree-pool .sm-option').length")), QStringLiteral("4"));
        // A wrong option, then Delete.
        m_control->eval(dragScript(QStringLiteral(".sm-tree-pool [data-id='105']"), userNode(1)));
        QCOMPARE(tot(), 3);
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-NodeID1 > [Key='105']"), QStringLiteral("Delete"))).toBool());
        QCOMPARE(placed(QStringLiteral("1")), QStringList());
        // Carrot under Fruit, then dragged over to Vegetables.
        m_control->eval(dragScript(QStringLiteral(".sm-tree-pool [data-id='104']"), userNode(0)));
        QCOMPARE(tot(), 3);
        m_control->eval(dragScript(QStringLiteral("#user-content-NodeID0 > [Key='104']"), userNode(1)));
        QCOMPARE(placed(QStringLiteral("0")), (QStringList{"101", "102"}));
        QCOMPARE(placed(QStringLiteral("1")), QStringList{"104"});
        QCOMPARE(tot(), 6);
        // Its button takes Pear off; dragged off the tree, Apple goes too; a tap and a click put Pear back.
        m_control->exec(QStringLiteral("document.querySelector('#user-content-NodeID0 > [Key=\"102\"] .sm-placed-remove').click();"));
        // The empty target of the drag script stands for a release away from the tree, which takes
        // the option off.
        m_control->eval(dragScript(QStringLiteral("#user-content-NodeID0 > [Key='101']"), QString()));
        QCOMPARE(placed(QStringLiteral("0")), QStringList());
        m_control->eval(dragScript(QStringLiteral(".sm-tree-pool [data-id='101']"), userNode(0)));
        // A press and release without a move between them is a tap: it selects the option and
        // places nothing. The next click on a category then puts it there.
        m_control->exec(QStringLiteral("document.querySelector('.sm-tree-pool [data-id=\"102\"]').dispatchEvent(new PointerEvent("
                                       "'pointerdown',{bubbles:true,pointerId:9,isPrimary:true,button:0,buttons:1}));"
                                       "window.dispatchEvent(new PointerEvent('pointerup',{bubbles:true,pointerId:9,isPrimary:true}));"));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-tree-pool [data-id=\"102\"]').getAttribute('aria-selected')")),
                 QStringLiteral("true"));
        m_control->exec(QStringLiteral("document.querySelector(%1).click();").arg(wbjs::string(userNode(0))));
        QCOMPARE(placed(QStringLiteral("0")), (QStringList{"101", "102"}));

        // Reading the answer from the page must leave the total as it was. In the XML each placed
        // id follows a semicolon, so Apple and Pear under node 0 become ";101;102".
        sm.setUserAnsData(*m_control);
        QCOMPARE(tot(), 6);
        const QString stored = sm.createUserAnsXML();
        QVERIFY2(stored.contains(QStringLiteral("id=\"0\" uans=\";101;102\"")), qPrintable(stored));
        clsSMInterface again;
        QVERIFY(show(again, kTree, stored, false));
        QCOMPARE(placed(QStringLiteral("0")), (QStringList{"101", "102"}));
        QCOMPARE(placed(QStringLiteral("1")), QStringList{"104"});
        QCOMPARE(tot(), 6);
        // Placed options shown again can be taken off like new ones.
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-NodeID1 > [Key='104']"), QStringLiteral("Delete"))).toBool());
        QCOMPARE(tot(), 4);
    }

    void treeViewReview()
    {
        clsSMInterface sm;
        // Apple is right and Stone is wrong under Fruit, and Vegetables is left empty. Of the
        // three right options one is placed, which gives the numbers in the summary.
        QVERIFY(show(sm, kTree, QStringLiteral("<SMANS><node id=\"0\" uans=\";101;105\"/><node id=\"1\" uans=\"\"/></SMANS>"), true));
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('#user-content-NodeID0 > .sm-placed'),function(o){"
                                   "return o.classList.contains('sm-right')?'right':'wrong';}).join(',')")),
                 QStringLiteral("right,wrong"));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-summary').textContent")),
                 QStringLiteral("You placed 1 of the 3 right options; 1 placement is wrong."));
        // The correct tree beside the answer, in place of the options.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-tree-pool').length")), QStringLiteral("0"));
        // The correct tree moves into the column that held the pool, and is now displayed although
        // it is hidden in the test form.
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-tree-poolcol .sm-placed'),"
                                   "function(o){return o.textContent;}).join(',')")),
                 QStringLiteral("Apple,Pear,Carrot"));
        QCOMPARE(js(QStringLiteral("getComputedStyle(document.querySelector('.sm-tree-poolcol .sm-node')).display")),
                 QStringLiteral("list-item"));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-tree-poolcol .sm-list-head').textContent")),
                 QStringLiteral("Correct answer"));
        // Nothing moves in review.
        m_control->eval(dragScript(QStringLiteral("#user-content-NodeID0 > [Key='105']"), QString()));
        QCOMPARE(placed(QStringLiteral("0")), (QStringList{"101", "105"}));
    }

    void treeViewJudging_data()
    {
        QTest::addColumn<QString>("nodes");
        QTest::addColumn<int>("tot");
        // The order of placing doesn't matter: 104 before 101 still gives 2 + 2.
        QTest::newRow("two right") << "[{cans:'101;104;',keys:['104','101']}]" << 4;
        QTest::newRow("one right, one wrong") << "[{cans:'101;',keys:['101','103']}]" << 1;
        // A listed id can be matched once. The second 101 finds no entry left and counts as wrong,
        // 2 - 1 = 1; listed twice, both are right and give 4.
        QTest::newRow("placed twice, listed once") << "[{cans:'101;',keys:['101','101']}]" << 1;
        QTest::newRow("placed twice, listed twice") << "[{cans:'101;101;',keys:['101','101']}]" << 4;
        // 100 is the start of 1001, so a plain text search would find a match. Both placements
        // must be wrong, and the total stops at 0.
        QTest::newRow("ids compare whole") << "[{cans:'100;',keys:['1001']},{cans:'1001;',keys:['100']}]" << 0;
        QTest::newRow("never below 0") << "[{cans:'',keys:['5','6']}]" << 0;
        // Ids are matched within their own node: 101 is right in the first and wrong in the
        // second, 2 - 1 = 1. The lower limit applies to the sum, as a limit for each node would
        // give 2.
        QTest::newRow("over several nodes") << "[{cans:'101;',keys:['101']},{cans:'102;',keys:['101']}]" << 1;
    }
    void treeViewJudging()
    {
        QFETCH(QString, nodes);
        QFETCH(int, tot);
        clsSMInterface sm;
        // The tree on the page serves to load the script; the nodes to judge come from the row.
        QVERIFY(show(sm, kTree, QString(), false));
        QCOMPARE(m_control->eval(QStringLiteral("smModules.judgeTreeView(%1)").arg(nodes)).toInt(), tot);
    }

    // ---- text that must stay text ----------------------------------------------------

    void packageTextStaysText()
    {
        // The texts decode to markup or to quotes that would end an attribute. They stand in node
        // and option names, labels, text box values, styles, positions, a picture name and a
        // stored answer. Each would set window.hit to a different number if it took effect, so a
        // failing comparison tells which one did.
        const QList<QPair<QString, QString>> questions = {
            {QStringLiteral("<SMXML type=\"7\"><tree>#&lt;b onclick=window.hit=1&gt;Node\n##[&lt;img src=x onerror=window.hit=2&gt;]"
                            "</tree></SMXML>"),
             QStringLiteral("<SMANS><node id=\"0\" uans=\";101\"/></SMANS>")},
            {QStringLiteral("<SMXML type=\"3\"><label value=\"&lt;img src=x onerror=window.hit=3&gt;\" onclick=\"window.hit=4\"/>"
                            "<textbox value=\"&quot;&gt;&lt;img src=x onerror=window.hit=5&gt;\" style=\"x:1;background:url(x)\" "
                            "top=\"1;background:url(x)\"/><area row=\"1\" col=\"1\" style=\"a&apos;onclick=&apos;window.hit=6\"/>"
                            "</SMXML>"),
             QStringLiteral("<SMANS><cell id='C3_row_1_1' userAns='&apos; onclick=&apos;window.hit=7'/></SMANS>")},
            {QStringLiteral("<SMXML type=\"4\"><a bgimg=\"x&quot; onerror=&quot;window.hit=8\" value=\"&lt;img src=x onerror=window.hit=9&gt;\"/>"
                            "</SMXML>"),
             QString()}};
        for (const auto &[xml, answer] : questions) {
            clsSMInterface sm;
            QVERIFY2(show(sm, xml, answer, false), qPrintable(xml));
            // Click handlers run only when clicked, so the event is sent to the elements inside
            // the module. The error handlers of images need no help, just time, which is what the
            // wait below gives them.
            m_control->exec(QStringLiteral("Array.prototype.forEach.call(document.querySelectorAll('.sm *'),function(e){"
                                           "e.dispatchEvent(new MouseEvent('click',{bubbles:true}));});"));
            QTest::qWait(200);
            QCOMPARE(js(QStringLiteral("String(window.hit)")), QStringLiteral("undefined"));
            // Looks for the image elements themselves, so markup that became an element is noticed
            // even if its handler didn't run.
            QCOMPARE(js(QStringLiteral("String(document.querySelectorAll('img[src=x]').length)")), QStringLiteral("0"));
        }
    }
};

QM_BROWSER_TEST_MAIN(TestHotSpotSimTree)
#include "tst_hotspotsimtree_gui.moc"
