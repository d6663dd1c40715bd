// The module pages in the real browser control: the user's input (typed
// text, clicks, keys and drags through the page's own pointer handlers) read
// back by the modules, the answer kept when the page is shown again, the
// review forms, the judging rules of the page script, and package or user
// text that must stay text.

#include "core/clsmessage.h"
#include "core/clsxml.h"
#include "modulepage.h"
#include "pagechecks.h"
#include "tests/common/browsertestmain.h"

#include <QWebEngineView>
#include <QtTest>

namespace {

// Three blanks marked %{answer}%, which become blankbox0 to blankbox2 in the order of the text.
// The tests below count an answer as right whatever its case and outer blanks, so "FRANCE" and "
// NORWAY " both match.
const QString kFill = QStringLiteral(
    "<SMXML type=\"9\"><text matchtype=\"1\">Paris is in %{France}%, Rome in %{Italy}% and Oslo in %{Norway}%.</text></SMXML>");

// Boxes with placeholder="1" are the drop boxes and the rest are the items. An item is right on a
// box when its key equals the anskey of the box: router on Layer 3, switch on Layer 2, hub on
// Layer 1. Proxy fits no box and serves as the wrong item. The page finds boxes by id, while
// stored answers name them by key, so the two are kept different here.
const QString kDrag = QStringLiteral(
    "<SMXML type=\"1\">"
    "<box id=\"L3\" key=\"layer3\" placeholder=\"1\" anskey=\"router\" left=\"20\" top=\"10\" width=\"150\" height=\"40\">Layer 3</box>"
    "<box id=\"L2\" key=\"layer2\" placeholder=\"1\" anskey=\"switch\" left=\"20\" top=\"70\" width=\"150\" height=\"40\">Layer 2</box>"
    "<box id=\"L1\" key=\"layer1\" placeholder=\"1\" anskey=\"hub\" left=\"20\" top=\"130\" width=\"150\" height=\"40\">Layer 1</box>"
    "<box id=\"D1\" key=\"switch\" left=\"300\" top=\"10\" width=\"110\" height=\"34\">Switch</box>"
    "<box id=\"D2\" key=\"proxy\" left=\"300\" top=\"55\" width=\"110\" height=\"34\">Proxy</box>"
    "<box id=\"D3\" key=\"router\" left=\"300\" top=\"100\" width=\"110\" height=\"34\">Router</box>"
    "<box id=\"D4\" key=\"hub\" left=\"300\" top=\"145\" width=\"110\" height=\"34\">Hub</box>"
    "</SMXML>");

// A star marks an option that belongs to the answer. Options are numbered by line from 0, so Alpha
// is 0, Beta 1, Gamma 2 and Delta, the wrong one, 3. With allowsort="1" the order of the right
// options counts as well.
const QString kChoose = QStringLiteral(
    "<SMXML type=\"6\"><list headingcorrect=\"Steps\" headingall=\"Offered\" allowsort=\"1\">*Alpha\n*Beta\n*Gamma\nDelta</list></SMXML>");

// The number of # signs gives the depth and square brackets mark an option to be placed. Stone
// stands outside the categories, so it is an option that no category claims.
const QString kTree = QStringLiteral(
    "<SMXML type=\"7\"><tree headingcorrect=\"Food\" headingall=\"Things\">#Fruit\n##[Apple]\n##[Pear]\n#Vegetables\n"
    "##Roots\n###[Carrot]\n[Stone]</tree></SMXML>");

// Text as the content of an XML element or attribute.
QString inXml(QString text)
{
    // The ampersand has to go first, because the later replacements add ampersands of their own.
    // Done last, it would turn the &lt; made from < into &amp;lt;, and the page would show the
    // entity instead of the sign.
    text.replace(u'&', QStringLiteral("&amp;"));
    text.replace(u'<', QStringLiteral("&lt;"));
    text.replace(u'>', QStringLiteral("&gt;"));
    // Both kinds of quote are escaped too, since the result is also put inside quoted attribute
    // values, where a bare quote would end the value early.
    text.replace(u'"', QStringLiteral("&quot;"));
    text.replace(u'\'', QStringLiteral("&apos;"));
    return text;
}

// A press and release without moving: a tap.
QString tapScript(const QString &selector)
{
    // Both events go to the same element at the same point, 4 pixels inside its top left corner,
    // so the page sees no movement that would make it a drag. The buttons field is 1 while pressed
    // and 0 on release, as with a real mouse. No click event is sent, so the page's pointer
    // handlers must do the work alone.
    return QStringLiteral("(function(){var a=document.querySelector(%1),r=a.getBoundingClientRect();"
                          "['pointerdown','pointerup'].forEach(function(t){a.dispatchEvent(new PointerEvent(t,{bubbles:true,"
                          "cancelable:true,pointerId:8,isPrimary:true,button:0,buttons:t==='pointerdown'?1:0,"
                          "clientX:r.left+4,clientY:r.top+4}));});return true;})()")
        .arg(wbjs::string(selector));
}

} // namespace

// Runs each test against a freshly opened window and checks what the page shows, what its script
// judges and what the module reads back. QObject has to stay the first base class, as moc
// requires; the fixture that supplies show, js and m_control is inherited privately. A slot ending
// in _data fills the rows for the slot of the same name.
class TestModulesGui : public QObject, ModulePageFixture
{
    Q_OBJECT

    // A box by the id the question gives it (the page carries it prefixed).
    QString attr(const QString &id, const QString &name)
    {
        // The tests expect a missing attribute to read as empty text. A comparison with QString()
        // therefore holds both for userans="" and for no userans at all.
        return js(QStringLiteral("document.getElementById('user-content-'+%1).getAttribute(%2)").arg(wbjs::string(id), wbjs::string(name)));
    }
    QString boxText(const QString &id)
    {
        // Reads just the caption element, not the whole box, so other content of the box does not
        // get into the comparison. A filled drop box shows the text of its item here and an
        // emptied one its own caption again.
        return js(QStringLiteral("document.getElementById('user-content-'+%1).querySelector('.sm-box-text').textContent")
                      .arg(wbjs::string(id)));
    }
    QStringList listIds(const QString &listSelector)
    {
        // Gives the option numbers in document order, which is the order the user sees. Skipping
        // empty parts matters for an empty list: splitting "" would otherwise give one empty entry
        // instead of none.
        return js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll(%1+' .sm-option'),"
                                 "function(o){return o.getAttribute('data-id');}).join(',')")
                      .arg(wbjs::string(listSelector)))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }

private slots:
    // Qt Test runs this once before the tests, and a failure here keeps them from running at all.
    void initTestCase() { QVERIFY(setUpWorld()); }
    // Runs before each test and again before each data row, so a row never starts on the window of
    // the row before it.
    void init() { QVERIFY(openWindow()); }
    // Qt Test calls this even when the test has failed, so the window opened by init is closed
    // either way.
    void cleanup() { closeWindow(); }
    void cleanupTestCase() { tearDownWorld(); }

    // ---- fill in the blank ----------------------------------------------------

    void fillInTheBlank()
    {
        clsSMInterface sm;
        // The last argument of show picks the form: false gives the page the user works on, true
        // the review.
        QVERIFY(show(sm, kFill, QStringLiteral("<SMANS><blank id=\"\" userans=\"france\"/></SMANS>"), false));
        // The answer given before is in its box when the user comes back.
        QCOMPARE(js(QStringLiteral("document.getElementById('blankbox0').value")), QStringLiteral("france"));

        // Typed with the keyboard into the second box.
        QWidget *target = m_control->browser()->focusProxy();
        // Sending keys to a null widget would crash the whole run, so a missing proxy ends the
        // test here.
        QVERIFY(target);
        m_control->exec(QStringLiteral("document.getElementById('blankbox1').focus();"));
        // Letters typed before the box has the focus would go elsewhere, so the test waits until
        // the page itself names blankbox1 as the active element.
        QTRY_VERIFY_WITH_TIMEOUT(m_control->eval(QStringLiteral("document.activeElement.id")).toString() == QLatin1String("blankbox1"), kLong);
        // Key events pass through another process and may arrive late or in part. Each attempt
        // types the word and waits up to a second for exactly that text; the comparison after the
        // loop decides whether one of the 20 attempts worked.
        for (int attempt = 0; attempt < 20; ++attempt) {
            QTest::keyClicks(target, QStringLiteral("ITALY"));
            if (QTest::qWaitFor([&] { return js(QStringLiteral("document.getElementById('blankbox1').value")) == QLatin1String("ITALY"); }, 1000))
                break;
            // Clears what a failed attempt left behind. Without this, "ITA" from one attempt and
            // "ITALY" from the next would add up to "ITAITALY" and the loop could never succeed.
            m_control->exec(QStringLiteral("document.getElementById('blankbox1').value='';"));
        }
        QCOMPARE(js(QStringLiteral("document.getElementById('blankbox1').value")), QStringLiteral("ITALY"));
        // Text that would break an attribute or the answer XML if it were not escaped.
        const QString tricky = QStringLiteral("No\"r<way> & 'x'");
        // Setting the value from a script raises no input event, so the text is stored correctly
        // only if the boxes are read at the time setUserAnsData runs.
        m_control->exec(QStringLiteral("document.getElementById('blankbox2').value=%1;").arg(wbjs::string(tricky)));

        // Moves the answers from the page into the module. It has to come before createUserAnsXML,
        // which writes what the module holds.
        sm.setUserAnsData(*m_control);
        // France and Italy are right but the third blank is not, and the total is still 0: there
        // is no part mark for this kind of question.
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 0);
        const QString stored = sm.createUserAnsXML();
        clsXML check;
        // loadXML returns the error as text, so an empty result means the XML is well formed.
        // Parsing it separately makes a bad escape fail here with the stored text printed, not
        // later as an odd value in a box.
        QVERIFY2(check.loadXML(stored, false).isEmpty(), qPrintable(stored));

        // Shown again from the stored answer: each box holds exactly what was typed.
        clsSMInterface again;
        // A second module object is used so that the values can come only from the stored XML and
        // not from what the first object still remembers.
        QVERIFY(show(again, kFill, stored, false));
        QCOMPARE(js(QStringLiteral("document.getElementById('blankbox0').value")), QStringLiteral("france"));
        QCOMPARE(js(QStringLiteral("document.getElementById('blankbox1').value")), QStringLiteral("ITALY"));
        QCOMPARE(js(QStringLiteral("document.getElementById('blankbox2').value")), tricky);
        // Still three inputs: the quote and the angle brackets in the tricky text have not closed
        // an attribute or added an element.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('input.sm-blank').length")), QStringLiteral("3"));

        // Replaces the wrong third answer by a right one in other case and with blanks around it,
        // which makes all three blanks right and the total 1.
        m_control->exec(QStringLiteral("document.getElementById('blankbox2').value=' NORWAY ';"));
        again.setUserAnsData(*m_control);
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 1);
    }

    void fillInTheBlankReview()
    {
        clsSMInterface sm;
        // These answers carry no id, so their order alone ties them to the blanks: FRANCE to the
        // first, Spain to the second, norway to the third.
        QVERIFY(show(sm, kFill,
                     QStringLiteral("<SMANS><blank userans=\"FRANCE\"/><blank userans=\"Spain\"/><blank userans=\"norway\"/></SMANS>"),
                     true));
        // The review holds a second copy of the text with the correct answers, which the :not()
        // part leaves out. In data-result 1 stands for right and -1 for wrong, so Spain in place
        // of Italy gives the middle -1.
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-fill-text:not(.sm-fill-correct) "
                                   ".sm-blank-wrap'),function(w){return w.getAttribute('data-result');}).join(',')")),
                 QStringLiteral("1,-1,1"));
        // The copy shows the answers as the package spells them, not as the user typed them.
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-fill-correct input'),"
                                   "function(i){return i.value;}).join(',')")),
                 QStringLiteral("France,Italy,Norway"));
        // Counts the inputs that can still be edited, in the user's text and in the correct copy
        // alike; review must leave none.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('input.sm-blank:not([readonly])').length")), QStringLiteral("0"));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-summary').textContent")), QStringLiteral("2 of 3 blanks are right."));
        // The result is part of the accessible name, so a user who cannot see the mark or its
        // colour is told as well.
        QVERIFY(js(QStringLiteral("document.getElementById('blankbox1').getAttribute('aria-label')")).endsWith(QLatin1String("wrong")));
    }

    // ---- drag and drop --------------------------------------------------------

    void dragAndDrop()
    {
        clsSMInterface sm;
        // An empty answer stands for a question opened for the first time.
        QVERIFY(show(sm, kDrag, QString(), false));
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 0);

        // A drag of an item onto a box.
        QVERIFY(m_control->eval(dragScript(QStringLiteral("#user-content-D3"), QStringLiteral("#user-content-L3"))).toBool());
        // The box stores the key of the item, "router", while it shows the item's text, "Router".
        // Judging and storing use the key.
        QCOMPARE(attr(QStringLiteral("L3"), QStringLiteral("userans")), QStringLiteral("router"));
        QCOMPARE(boxText(QStringLiteral("L3")), QStringLiteral("Router"));
        // The keyboard: Enter on an item, Enter on a box.
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-D1"), QStringLiteral("Enter"))).toBool());
        // The first Enter only picks the item up, and aria-pressed tells this to a screen reader.
        // The item is placed by the second Enter, on the box.
        QCOMPARE(attr(QStringLiteral("D1"), QStringLiteral("aria-pressed")), QStringLiteral("true"));
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-L2"), QStringLiteral("Enter"))).toBool());
        QCOMPARE(attr(QStringLiteral("L2"), QStringLiteral("userans")), QStringLiteral("switch"));
        // A tap on an item, then a tap on a box.
        m_control->eval(tapScript(QStringLiteral("#user-content-D4")));
        m_control->eval(tapScript(QStringLiteral("#user-content-L1")));
        QCOMPARE(attr(QStringLiteral("L1"), QStringLiteral("userans")), QStringLiteral("hub"));
        // All three boxes now hold their answer key. The total is read without a call to
        // setUserAnsData, so the page script itself has to judge again after a move.
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 1);

        // A filled box dragged onto another moves its item; dragged off the boxes it is emptied.
        m_control->eval(dragScript(QStringLiteral("#user-content-L2"), QStringLiteral("#user-content-L1")));
        // L2 held switch and L1 held hub. The moved item replaces the one on the target, and the
        // two do not change places: L1 becomes switch and L2 is left empty, not filled with hub.
        QCOMPARE(attr(QStringLiteral("L1"), QStringLiteral("userans")), QStringLiteral("switch"));
        QCOMPARE(attr(QStringLiteral("L2"), QStringLiteral("userans")), QString());
        QCOMPARE(boxText(QStringLiteral("L2")), QStringLiteral("Layer 2"));
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 0);
        // The empty target makes the drag end away from the boxes.
        m_control->eval(dragScript(QStringLiteral("#user-content-L1"), QString()));
        QCOMPARE(attr(QStringLiteral("L1"), QStringLiteral("userans")), QString());
        // Delete empties a box.
        m_control->eval(dragScript(QStringLiteral("#user-content-D2"), QStringLiteral("#user-content-L2")));
        // Proxy is the answer to no box, yet the page takes it: a wrong item is judged, not
        // refused.
        QCOMPARE(attr(QStringLiteral("L2"), QStringLiteral("userans")), QStringLiteral("proxy"));
        QVERIFY(m_control->eval(keyScript(QStringLiteral("#user-content-L2"), QStringLiteral("Delete"))).toBool());
        QCOMPARE(attr(QStringLiteral("L2"), QStringLiteral("userans")), QString());
        // Puts hub back on Layer 1. The state to be stored is now router on Layer 3, nothing on
        // Layer 2 and hub on Layer 1.
        m_control->eval(dragScript(QStringLiteral("#user-content-D4"), QStringLiteral("#user-content-L1")));

        // The module reads the boxes back; shown again, they hold the same items.
        sm.setUserAnsData(*m_control);
        const QString stored = sm.createUserAnsXML();
        QVERIFY2(stored.contains(QStringLiteral("key=\"layer3\" userans=\"router\"")), qPrintable(stored));
        // An empty box is written as well, with an empty userans, so the stored answer has an
        // entry for it.
        QVERIFY(stored.contains(QStringLiteral("key=\"layer2\" userans=\"\"")));
        QVERIFY(stored.contains(QStringLiteral("key=\"layer1\" userans=\"hub\"")));
        clsSMInterface again;
        QVERIFY(show(again, kDrag, stored, false));
        QCOMPARE(boxText(QStringLiteral("L3")), QStringLiteral("Router"));
        QCOMPARE(boxText(QStringLiteral("L1")), QStringLiteral("Hub"));
        // The empty entry brings back the box's own caption and does not leave a blank box.
        QCOMPARE(boxText(QStringLiteral("L2")), QStringLiteral("Layer 2"));
        // The total is worked out again for the restored answer, and the empty Layer 2 keeps it at
        // 0.
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 0);
    }

    void dragAndDropReview()
    {
        clsSMInterface sm;
        // The answer leaves out layer1 on purpose and puts hub on Layer 2, so the review has one
        // right box, one wrong box and one without any answer.
        QVERIFY(show(sm, kDrag,
                     QStringLiteral("<SMANS><b key=\"layer3\" userans=\"router\"/><b key=\"layer2\" userans=\"hub\"/></SMANS>"),
                     true));
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-L3').className")).contains(QLatin1String("sm-right")), true);
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-L2').className")).contains(QLatin1String("sm-wrong")), true);
        // A box the user left empty is marked wrong, just like one with the wrong item.
        QCOMPARE(js(QStringLiteral("document.getElementById('user-content-L1').className")).contains(QLatin1String("sm-wrong")), true);
        // The correct answer: each box of the copy holds the item of its answer key.
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-dnd-correct .sm-holder .sm-box-text'),"
                                   "function(t){return t.textContent;}).join(',')")),
                 QStringLiteral("Router,Switch,Hub"));
        // Only Layer 3 with router counts: the wrong Layer 2 and the empty Layer 1 are both among
        // the 3 but not among the right ones.
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-summary').textContent")), QStringLiteral("1 of 3 boxes are right."));
        // Nothing can be dragged in review.
        m_control->eval(dragScript(QStringLiteral("#user-content-D1"), QStringLiteral("#user-content-L1")));
        // The drag is sent as in the test form, and Layer 1 stays empty because the review does
        // not act on it.
        QCOMPARE(attr(QStringLiteral("L1"), QStringLiteral("userans")), QString());
        // Without a tabindex the boxes cannot be reached with the Tab key either, so the keyboard
        // way of moving items is closed too.
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-box[tabindex]').length")), QStringLiteral("0"));
    }

    // ---- choose and reorder ---------------------------------------------------

    void chooseAndReorder()
    {
        clsSMInterface sm;
        QVERIFY(show(sm, kChoose, QString(), false));
        QCOMPARE(listIds(QStringLiteral(".sm-list-user")), QStringList());
        QStringList offered = listIds(QStringLiteral(".sm-list-all"));
        // Sorted before the comparison, so the test checks that the four options are offered
        // without relying on the order in which the page lists them.
        offered.sort();
        QCOMPARE(offered, (QStringList{"0", "1", "2", "3"}));

        // Enter on an option moves it into the answer.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-list-all [data-id='0']"), QStringLiteral("Enter"))).toBool());
        // A tap selects an option, the Add button moves it.
        m_control->eval(tapScript(QStringLiteral(".sm-list-all [data-id='2']")));
        m_control->exec(QStringLiteral("document.querySelector('[data-act=add]').click();"));
        // An option moved by Enter or by the button goes to the end of the answer, hence 0 and
        // then 2.
        QCOMPARE(listIds(QStringLiteral(".sm-list-user")), (QStringList{"0", "2"}));
        // A drag into the answer, over the upper half of option 2, puts it before that option.
        m_control->eval(dragScript(QStringLiteral(".sm-list-all [data-id='1']"), QStringLiteral(".sm-list-user [data-id='2']"),
                                   QString(), QStringLiteral("y1=t.top+t.height*0.2;")));
        // The script passed to the drag sets its end point to 20% of the height of option 2, in
        // its upper half. Option 1 therefore lands between 0 and 2, not at the end.
        QCOMPARE(listIds(QStringLiteral(".sm-list-user")), (QStringList{"0", "1", "2"}));
        // Alt+Up moves an option up in the answer.
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-list-user [data-id='1']"), QStringLiteral("ArrowUp"), QStringLiteral("altKey"))).toBool());
        // Option 1 changes places with the one above it, 0. This puts two right options out of
        // place for the judging below.
        QCOMPARE(listIds(QStringLiteral(".sm-list-user")), (QStringList{"1", "0", "2"}));
        // A wrong option in and out again.
        m_control->eval(dragScript(QStringLiteral(".sm-list-all [data-id='3']"), QStringLiteral(".sm-list-user"),
                                   QString(), QStringLiteral("y1=t.top+t.height*0.95;")));
        // The end point at 95% of the list's height lies near its bottom edge, so the option is
        // added after the last one.
        QCOMPARE(listIds(QStringLiteral(".sm-list-user")), (QStringList{"1", "0", "2", "3"}));
        QVERIFY(m_control->eval(keyScript(QStringLiteral(".sm-list-user [data-id='3']"), QStringLiteral("Delete"))).toBool());
        // Delete sends the option back to the offered list, which holds nothing else as the other
        // three are in the answer.
        QCOMPARE(listIds(QStringLiteral(".sm-list-all")), QStringList{"3"});

        // All three right, only Gamma in its place: 3 x 2 + 1.
        sm.setUserAnsData(*m_control);
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 7);
        const QString stored = sm.createUserAnsXML();
        // Despite the names, useranscorrect is the list the user has put together, in the user's
        // order, and useransincorrect is what was left among the offered options. A wrong option
        // that the user chose would be in the first of them, as chooseReview shows.
        QVERIFY2(stored.contains(QStringLiteral("useranscorrect=\"1,0,2\"")), qPrintable(stored));
        QVERIFY(stored.contains(QStringLiteral("useransincorrect=\"3\"")));
        clsSMInterface again;
        QVERIFY(show(again, kChoose, stored, false));
        // The order 1, 0, 2 has to survive the way through the XML, since it is part of the mark.
        QCOMPARE(listIds(QStringLiteral(".sm-list-user")), (QStringList{"1", "0", "2"}));
        QCOMPARE(listIds(QStringLiteral(".sm-list-all")), QStringList{"3"});
    }

    void chooseOrderFree()
    {
        clsSMInterface sm;
        // Without allowsort the order does not count, so the page has no use for its reorder
        // buttons.
        const QString free = QStringLiteral("<SMXML type=\"6\"><list>*Alpha\n*Beta\nGamma</list></SMXML>");
        QVERIFY(show(sm, free, QStringLiteral("<SMANS><list useranscorrect=\"1,0\" useransincorrect=\"2\"/></SMANS>"), false));
        // String() turns the JavaScript true into text, which is what js compares.
        QCOMPARE(js(QStringLiteral("String(document.querySelector('[data-act=up]').disabled)")), QStringLiteral("true"));
        QVERIFY(js(QStringLiteral("document.querySelector('.sm-note').textContent")).contains(QLatin1String("not required")));
        sm.setUserAnsData(*m_control);
        // Two right options at 2 points each. Their reversed order, 1 before 0, costs nothing, and
        // no points for places are added.
        QCOMPARE(m_control->scriptVariable(QStringLiteral("tot")).toInt(), 4);
    }

    void chooseReview()
    {
        clsSMInterface sm;
        // Alpha is in its place, Gamma and Beta have changed places, and Delta does not belong.
        // One answer thus covers the three marks a chosen option can get here.
        QVERIFY(show(sm, kChoose, QStringLiteral("<SMANS><list useranscorrect=\"0,2,1,3\" useransincorrect=\"\"/></SMANS>"), true));
        // The class every option has is cut off, so only the mark remains to be compared.
        QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-list-user .sm-option'),"
                                   "function(o){return o.className.replace('sm-option','').trim();}).join(',')")),
                 QStringLiteral("sm-right,sm-misplaced,sm-misplaced,sm-wrong"));
        // The correct list follows the order of the package, not the order of the user.
        QCOMPARE(listIds(QStringLiteral(".sm-list-correct")), (QStringList{"0", "1", "2"}));
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-rest').textContent")),
                 QStringLiteral("Not part of the answer: Delta"));
        // The three right options count as chosen even when misplaced. Only Alpha is in its place,
        // and Delta is the one that does not belong.
        QCOMPARE(js(QStringLiteral("document.querySelector('.sm-summary').textContent")),
                 QStringLiteral("You chose 3 of the 3 right options, 1 of them in their place; 1 option does not belong."));
        QCOMPARE(js(QStringLiteral("document.querySelectorAll('.sm-choose button').length")), QStringLiteral("0"));
    }

    // ---- the judging rules of the page script ------------------------------------

    void judgingDragAndDrop_data()
    {
        QTest::addColumn<QString>("placeholders"); // JSON list of {anskey, userAns}
        QTest::addColumn<int>("tot");
        // The text of the first column is pasted into the script as JavaScript source, which is
        // why the names in it need no quotes. The total is 1 only when each box in the list is
        // right, otherwise 0.
        QTest::newRow("all right") << "[{anskey:'a',userAns:'a'},{anskey:'b',userAns:'b'}]" << 1;
        QTest::newRow("keys compared ignoring case and blanks") << "[{anskey:'Router',userAns:' router'}]" << 1;
        QTest::newRow("one wrong") << "[{anskey:'a',userAns:'a'},{anskey:'b',userAns:'a'}]" << 0;
        QTest::newRow("one empty") << "[{anskey:'a',userAns:'a'},{anskey:'b',userAns:''}]" << 0;
        // For such a box empty is the right state, so it does not spoil a correct answer; the next
        // row shows that any item on it does.
        QTest::newRow("a box without an answer key must stay empty") << "[{anskey:'',userAns:''},{anskey:'a',userAns:'a'}]" << 1;
        QTest::newRow("filled box without an answer key") << "[{anskey:'',userAns:'x'}]" << 0;
        // With no box to get wrong the answer counts as right, so an empty list must give 1 and
        // not 0.
        QTest::newRow("no placeholder") << "[]" << 1;
    }
    void judgingDragAndDrop()
    {
        QFETCH(QString, placeholders);
        QFETCH(int, tot);
        clsSMInterface sm;
        // The question is shown just to load the page script. The function is then called with the
        // boxes of the row, so the question on the page has no part in the result.
        QVERIFY(show(sm, kDrag, QString(), false));
        QCOMPARE(m_control->eval(QStringLiteral("smModules.judgeDragNDrop(%1)").arg(placeholders)).toInt(), tot);
    }

    void judgingChoose_data()
    {
        // The expected totals follow one rule: 2 points for a right option, 2 off for a wrong one,
        // never below 0. If the order counts, each right option in its place adds 1.
        QTest::addColumn<bool>("order");
        QTest::addColumn<QString>("userIds");
        QTest::addColumn<int>("tot");
        // Options: 0, 1, 2 correct in that order; 3 and 4 wrong.
        QTest::newRow("free: all right") << false << "2,0,1" << 6;
        QTest::newRow("free: two right") << false << "1,0" << 4;
        // Two right options give 4 and the wrong one takes 2 off, which leaves 2.
        QTest::newRow("free: two right, one wrong") << false << "1,3,0" << 2;
        // One right option gives 2 and two wrong ones take 4 off; the -2 is raised to 0.
        QTest::newRow("free: one right, two wrong kept at 0") << false << "0,3,4" << 0;
        QTest::newRow("free: nothing") << false << "" << 0;
        // 3 x 2 for the options and 3 for their places make 9, the most this question can give.
        QTest::newRow("order: all in place") << true << "0,1,2" << 9;
        QTest::newRow("order: all, none in place") << true << "2,0,1" << 6;
        // Places are counted after the wrong options are taken out: 0, 3, 1, 4, 2 becomes 0, 1, 2,
        // all in place. That gives 6 - 4 + 3 = 5.
        QTest::newRow("order: places among the correct ones") << true << "0,3,1,4,2" << 5;
        QTest::newRow("order: first two in place") << true << "0,1" << 6;
        // Option 1 belongs in second place but is the first right option in this answer, so it
        // earns its 2 points and nothing for its place.
        QTest::newRow("order: second alone is not in place") << true << "1" << 2;
        // The unknown 9 neither costs points nor moves the options behind it one place down, so
        // the total stays 9.
        QTest::newRow("ids naming nothing are left out") << true << "9,0,1,2" << 9;
    }
    void judgingChoose()
    {
        QFETCH(bool, order);
        QFETCH(QString, userIds);
        QFETCH(int, tot);
        clsSMInterface sm;
        QVERIFY(show(sm, kChoose, QString(), false));
        // Keyed by option id. seqNo is the place of a right option counted from 1, and 0 for a
        // wrong one.
        const QString options = QStringLiteral("{'0':{isCorrect:1,seqNo:1},'1':{isCorrect:1,seqNo:2},'2':{isCorrect:1,seqNo:3},"
                                               "'3':{isCorrect:0,seqNo:0},'4':{isCorrect:0,seqNo:0}}");
        // Turns "2,0,1" into ['2','0','1'], with the ids as strings like the keys above. An empty
        // answer needs its own case, because splitting "" gives one empty part and would make a
        // list with one empty id.
        const QString list = userIds.isEmpty() ? QStringLiteral("[]") : QStringLiteral("['%1']").arg(userIds.split(u',').join(QStringLiteral("','")));
        QCOMPARE(m_control->eval(QStringLiteral("smModules.judgeChoose(%1,%2,%3)")
                                     .arg(options, list, order ? QStringLiteral("true") : QStringLiteral("false")))
                     .toInt(),
                 tot);
    }

    // ---- text that must stay text ------------------------------------------------

    void packageAndUserTextStayText()
    {
        clsSMInterface sm;
        // The escaped quotes and brackets become real ones once the XML is parsed, so the module
        // holds them raw and the page must escape them again. Each planted script sets window.hit
        // to its own number, so a failure tells which one ran: 1 the key, 2 the onclick attribute,
        // 3 the title, 4 the user's answer.
        const QString xml = QStringLiteral(
            "<SMXML type=\"1\"><box id=\"P\" key=\"k&quot; onmouseover=&quot;window.hit=1\" placeholder=\"1\" anskey=\"a\" "
            "onclick=\"window.hit=2\" title=\"&quot;&gt;&lt;img src=x onerror=window.hit=3&gt;\" left=\"10\" top=\"10\" width=\"100\" "
            "height=\"30\">P</box><box id=\"A\" key=\"a\" left=\"200\" top=\"10\" width=\"100\" height=\"30\">A</box></SMXML>");
        // The key in the answer is the same odd text as in the question, since the answer finds
        // its box by that key.
        QVERIFY(show(sm, xml, QStringLiteral("<SMANS><b key=\"k&quot; onmouseover=&quot;window.hit=1\" userans=\"&lt;/div&gt;&lt;img src=x onerror=window.hit=4&gt;\"/></SMANS>"),
                     false));
        // The whole text is still the value of the one attribute; its quote has not ended the
        // value.
        QCOMPARE(attr(QStringLiteral("P"), QStringLiteral("key")), QStringLiteral("k\" onmouseover=\"window.hit=1"));
        // The package wrote this one as a real attribute, not as text inside another, so escaping
        // alone would not stop it: the page must not take it over.
        QCOMPARE(attr(QStringLiteral("P"), QStringLiteral("onclick")), QString());
        // Would be present if the quote in the key had closed that attribute and let the rest
        // through as a new one.
        QCOMPARE(attr(QStringLiteral("P"), QStringLiteral("onmouseover")), QString());
        QCOMPARE(attr(QStringLiteral("P"), QStringLiteral("title")), QStringLiteral("\"><img src=x onerror=window.hit=3>"));
        QCOMPARE(attr(QStringLiteral("P"), QStringLiteral("userans")), QStringLiteral("</div><img src=x onerror=window.hit=4>"));
        // Sends the events an inline handler on the box would react to, so a handler that had
        // slipped through would show itself.
        m_control->exec(QStringLiteral("['click','mouseover'].forEach(function(t){document.getElementById('user-content-P')"
                                       ".dispatchEvent(new MouseEvent(t,{bubbles:true}));});"));
        // An image reports a failed load some time later, and here the expected outcome is that
        // nothing happens, so there is no state to wait for.
        QTest::qWait(200);
        // Nothing on the page sets window.hit except the planted scripts, so undefined means that
        // none of them ran.
        QCOMPARE(js(QStringLiteral("String(window.hit)")), QStringLiteral("undefined"));
        QCOMPARE(js(QStringLiteral("String(document.querySelectorAll('img[src=x]').length)")), QStringLiteral("0"));
    }

    // Text of the package or of the user in every module kind, in the test
    // and the review form (learn mode shows the review form): the page shows
    // it exactly as written and none of it runs. The question texts of fill
    // in the blank and the box texts of drag and drop are the package's
    // markup, so they are not among them.
    void hostileTextShowsAsWritten_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QString>("shown"); // script giving the text shown; empty: no text of it is shown
        QTest::addColumn<QString>("text");

        // The first four try to leave an attribute or an element in different ways. "entities"
        // would change if it were decoded once too often, and "ampersand" holds an &amp without
        // its semicolon, which an HTML parser still turns into a plain &.
        const QList<QPair<const char *, QString>> texts = {
            {"double quote", QStringLiteral("\" autofocus onfocus=\"window.hit=1;document.title='hit'\" x=\"\"><img src=x onerror=window.hit=1>")},
            {"single quote", QStringLiteral("' autofocus onfocus='window.hit=2;document.title=1' x='<img src=x onerror=window.hit=2>")},
            {"img onerror", QStringLiteral("<img src=x onerror=\"window.hit=3;document.title='hit'\">")},
            {"script", QStringLiteral("</li></ul><script>window.hit=4;document.title='hit'</script>")},
            {"entities", QStringLiteral("&lt;script&gt;window.hit=5&lt;/script&gt; &amp;lt;b&amp;gt;")},
            {"ampersand", QStringLiteral("Fish & chips &amp bread")},
        };
        // Where each kind shows a text: how the question or the answer
        // carries it (%1, XML-escaped), the form, and what shows it.
        struct Place {
            // The list of places fills these fields by position, so their order must not change
            // without changing the list.
            const char *name;
            QString xml;
            QString answer;
            bool review;
            QString shown;
        };
        // Works on a clone, so taking out the marks does not alter the page that the later checks
        // look at.
        auto text = [](const QString &selector) {
            // The text of the element, without the marks review adds to it.
            return QStringLiteral("(function(e){var c=e.cloneNode(true);Array.prototype.forEach.call(c.querySelectorAll("
                                  "'.sm-mark,.visually-hidden'),function(m){m.remove();});return c.textContent;})"
                                  "(document.querySelector(%1))")
                .arg(wbjs::string(selector));
        };
        auto attribute = [](const QString &selector, const QString &name) {
            return QStringLiteral("document.querySelector(%1).getAttribute(%2)").arg(wbjs::string(selector), wbjs::string(name));
        };
        // What an input holds is in its value property and not in its text content, so the blanks
        // need a reader of their own.
        auto value = [](const QString &selector) {
            return QStringLiteral("document.querySelector(%1).value").arg(wbjs::string(selector));
        };
        // The text under test is on the first line and so has option number 0, the number the
        // selectors and the chosen answer refer to.
        const QString choose = QStringLiteral("<SMXML type=\"6\"><list headingcorrect=\"Mine\" headingall=\"All\">*%1\nOther</list></SMXML>");
        const QString chosen = QStringLiteral("<SMANS><list useranscorrect=\"0\" useransincorrect=\"1\"/></SMANS>");
        // arg() fills every %1 in the string, so the same text is both the name of the category
        // and the option below it.
        const QString tree = QStringLiteral("<SMXML type=\"7\"><tree>#%1\n##[%1]\n[Stone]</tree></SMXML>");
        // Puts option 101 into the first category. That is the option on the second line, which
        // carries the text under test; Stone has another number.
        const QString placed = QStringLiteral("<SMANS><node id=\"0\" uans=\";101\"/></SMANS>");
        // The text is the correct answer of the second blank, and only the review shows it. A
        // percent sign followed by a brace is no marker for arg(), so the blank marks stay as they
        // are.
        const QString fill = QStringLiteral("<SMXML type=\"9\"><text matchtype=\"0\">Say %{yes}% or %{%1}%.</text></SMXML>");
        const QString typed = QStringLiteral("<SMANS><blank userans=\"%1\"/><blank userans=\"%1\"/></SMANS>");
        const QString drag = QStringLiteral(
            "<SMXML type=\"1\"><box id=\"P\" key=\"%1\" anskey=\"%1\" title=\"%1\" placeholder=\"1\" left=\"10\" top=\"10\" "
            "width=\"100\" height=\"30\">P</box><box id=\"A\" key=\"a\" left=\"200\" top=\"10\" width=\"100\" height=\"30\">A</box>"
            "</SMXML>");
        // The text is no key of any item, yet it has to be kept as the answer of the box and must
        // come back unchanged in its attribute.
        const QString dropped = QStringLiteral("<SMANS><b key=\"%1\" userans=\"%1\"/></SMANS>");
        // The text stands where the address of a picture is expected. The page shows no text for
        // it, so these rows have no script to read it and check only that nothing runs.
        const QString hotSpot = QStringLiteral("<SMXML type=\"4\"><area bgimg=\"%1\" path=\"%1\" value=\"%1\" left=\"5\" top=\"5\"/></SMXML>");
        // One question carries the text in five kinds of element: as a label, a correct answer, a
        // list option, the name of a grid and the caption of a button.
        const QString simulation = QStringLiteral(
            "<SMXML type=\"3\"><label value=\"%1\" top=\"10\" left=\"10\" width=\"200\" height=\"22\"/>"
            "<textbox id=\"t\" correctans=\"%1\" top=\"40\" left=\"10\" width=\"200\" height=\"22\"/>"
            "<select id=\"s\" top=\"70\" left=\"10\" width=\"200\" height=\"22\">*%1\nOther</select>"
            "<area id=\"g\" name=\"%1\" row=\"1\" col=\"2\" correctans=\"1\" top=\"100\" left=\"10\" width=\"60\" height=\"20\"/>"
            "<button id=\"b\" value=\"%1\" top=\"130\" left=\"10\" width=\"200\" height=\"24\"/></SMXML>");
        const QString simAnswer = QStringLiteral("<SMANS>\r\n<textbox id=\"t\" userans=\"%1\" udisabled=\"\" udisplay=\"\"/>\r\n</SMANS>");
        const QList<Place> places = {
            {"choose, option offered", choose, QString(), false, text(QStringLiteral(".sm-list-all [data-id='0']"))},
            {"choose, option chosen", choose, chosen, false, text(QStringLiteral(".sm-list-user [data-id='0']"))},
            {"choose, option chosen in review", choose, chosen, true, text(QStringLiteral(".sm-list-user [data-id='0']"))},
            {"choose, correct option in review", choose, chosen, true, text(QStringLiteral(".sm-list-correct [data-id='0']"))},
            {"choose, other option in review", QStringLiteral("<SMXML type=\"6\"><list>*Right\n%1</list></SMXML>"), QString(), true,
             text(QStringLiteral(".sm-rest-item"))},
            {"choose, heading", QStringLiteral("<SMXML type=\"6\"><list headingcorrect=\"%1\">*a</list></SMXML>"), QString(), false,
             text(QStringLiteral(".sm-list-head"))},
            {"tree view, category", tree, QString(), false, text(QStringLiteral(".sm-tree-main .sm-tree-root:not([data-tree='2']) .sm-node-label"))},
            {"tree view, option offered", tree, QString(), false, text(QStringLiteral(".sm-tree-pool .sm-option"))},
            {"tree view, option placed", tree, placed, false, text(QStringLiteral(".sm-tree-main .sm-placed-text"))},
            {"tree view, option placed in review", tree, placed, true, text(QStringLiteral(".sm-tree-main .sm-placed-text"))},
            {"tree view, category in review", tree, placed, true, text(QStringLiteral(".sm-tree-main .sm-node-label"))},
            {"fill in the blank, answer typed", fill, typed, false, value(QStringLiteral("#blankbox0"))},
            {"fill in the blank, answer typed in review", fill, typed, true, value(QStringLiteral("#blankbox1"))},
            {"fill in the blank, correct answer in review", fill, typed, true, value(QStringLiteral(".sm-fill-correct #blankbox1correct"))},
            {"drag and drop, key of a box", drag, dropped, false, attribute(QStringLiteral("#user-content-P"), QStringLiteral("key"))},
            {"drag and drop, item on a box", drag, dropped, false, attribute(QStringLiteral("#user-content-P"), QStringLiteral("userans"))},
            {"drag and drop, title in review", drag, dropped, true, attribute(QStringLiteral("#user-content-P"), QStringLiteral("title"))},
            {"drag and drop, answer key in review", drag, dropped, true, attribute(QStringLiteral("#user-content-P"), QStringLiteral("anskey"))},
            {"hot spot, picture", hotSpot, QString(), false, QString()},
            {"hot spot, picture in review", hotSpot, QString(), true, QString()},
            {"simulation, label", simulation, QString(), false, text(QStringLiteral(".sm-sim-label"))},
            {"simulation, button", simulation, QString(), false, text(QStringLiteral("#user-content-b"))},
            {"simulation, list option", simulation, QString(), false, text(QStringLiteral("#user-content-s option"))},
            {"simulation, grid name", simulation, QString(), false, attribute(QStringLiteral("#user-content-g"), QStringLiteral("aria-label"))},
            {"simulation, answer typed", simulation, simAnswer, false, attribute(QStringLiteral("#user-content-t"), QStringLiteral("data-userans"))},
            {"simulation, label in review", simulation, simAnswer, true, text(QStringLiteral(".sm-sim-label"))},
        };
        // Each place is combined with each text: 26 places and 6 texts make 156 rows, each with
        // its own page.
        for (const Place &place : places) {
            for (const auto &[kind, hostile] : texts) {
                // The question and answer get the text escaped for XML, while the last column
                // keeps it raw. The page has to show that raw form, so an escape missing or done
                // twice on the way makes the row fail.
                QTest::addRow("%s: %s", place.name, kind)
                    << place.xml.arg(inXml(hostile)) << place.answer.arg(inXml(hostile)) << place.review << place.shown << hostile;
            }
        }
    }
    void hostileTextShowsAsWritten()
    {
        QFETCH(QString, xml);
        QFETCH(QString, answer);
        QFETCH(bool, review);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        clsSMInterface sm;
        QVERIFY(show(sm, xml, answer, review));
        if (!shown.isEmpty())
            QCOMPARE(js(shown), text);
        // Whatever an attribute would run on: a focus, a click, a pointer over it.
        m_control->exec(QStringLiteral("Array.prototype.forEach.call(document.querySelectorAll('.sm *'),function(e){"
                                       "['focus','mouseover','click'].forEach(function(t){e.dispatchEvent(new Event(t));});});"));
        // A picture that fails has told its error handler once it is complete.
        QTRY_VERIFY_WITH_TIMEOUT(m_control->eval(QStringLiteral("Array.prototype.every.call(document.images,function(i){return i.complete;})"))
                                     .toBool(),
                                 kLong);
        // Checked only after the events and the pictures are done, as a handler could still have
        // run until then.
        QCOMPARE(js(QStringLiteral("String(window.hit)")), QStringLiteral("undefined"));
        // Several of the texts also change the title, so an unchanged title is a second sign that
        // none of them ran.
        QCOMPARE(js(QStringLiteral("document.title")), QStringLiteral("Question"));
        // Limited to the module's own element, because the page around it may rightly hold
        // scripts.
        QCOMPARE(js(QStringLiteral("String(document.querySelectorAll('.sm img[src=x], .sm script').length)")), QStringLiteral("0"));
    }

    // A screen reader hears a drop box by a name that starts with what the
    // box shows, and the options placed under a category of the tree as the
    // items of a list, in the test and the review form.
    void boxNamesAndTreeLists_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("review");
        QTest::addColumn<QStringList>("names"); // of the drop boxes, in order

        const QString dropped = QStringLiteral("<SMANS><b key=\"layer3\" userans=\"router\"/></SMANS>");
        // An empty box is named by its caption followed by its state.
        QTest::newRow("drag and drop") << kDrag << QString() << false
                                       << QStringList{"Layer 3: empty", "Layer 2: empty", "Layer 1: empty"};
        // The item comes first, as that is what the box now shows, and the caption follows to say
        // where it is.
        QTest::newRow("drag and drop, a box filled") << kDrag << dropped << false
                                                     << QStringList{"Router, on Layer 3", "Layer 2: empty", "Layer 1: empty"};
        // Boxes without a caption are named by their number on the page, counted from 1. The
        // item's text contains b tags after parsing, and the name must have just the word Item,
        // without the tags.
        QTest::newRow("drag and drop, boxes without a caption")
            << QStringLiteral("<SMXML type=\"1\"><box id=\"P\" key=\"p\" placeholder=\"1\" left=\"10\" top=\"10\" width=\"100\" "
                              "height=\"30\"/><box id=\"Q\" key=\"q\" placeholder=\"1\" left=\"10\" top=\"50\" width=\"100\" "
                              "height=\"30\"/><box id=\"A\" key=\"a\" left=\"200\" top=\"10\" width=\"100\" height=\"30\">"
                              "&lt;b&gt;Item&lt;/b&gt;</box></SMXML>")
            << QStringLiteral("<SMANS><b key=\"q\" userans=\"a\"/></SMANS>") << false << QStringList{"Box 1: empty", "Item, on box 2"};
        // An empty list of names skips that comparison, so this row runs only the general check at
        // the end of the test.
        QTest::newRow("drag and drop in review") << kDrag << dropped << true << QStringList();
        // Two options are placed under the first category and one under another, which gives the
        // page lists with more than one item and with a single one.
        QTest::newRow("tree view") << kTree << QStringLiteral("<SMANS><node id=\"0\" uans=\";101;106\"/><node id=\"2\" uans=\";105\"/></SMANS>")
                                   << false << QStringList();
        QTest::newRow("tree view in review") << kTree << QStringLiteral("<SMANS><node id=\"0\" uans=\";101;106\"/></SMANS>") << true
                                             << QStringList();
    }
    void boxNamesAndTreeLists()
    {
        QFETCH(QString, xml);
        QFETCH(QString, answer);
        QFETCH(bool, review);
        QFETCH(QStringList, names);
        clsSMInterface sm;
        QVERIFY(show(sm, xml, answer, review));
        if (!names.isEmpty()) {
            // Joined with a bar, because the names contain commas themselves.
            QCOMPARE(js(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.sm-holder'),function(h){"
                                       "return h.getAttribute('aria-label');}).join('|')"))
                         .split(u'|'),
                     names);
        }
        // Expected to return empty text when it finds nothing to report; otherwise the failure
        // message prints what it found. It runs for all the rows, with or without names.
        QCOMPARE(js(pagechecks::accessibilityProblems()), QString());
    }

    // The instruction names the buttons by letters of a symbol font; the page shows the buttons' symbols.
    void instructionShowsTheButtonSymbols()
    {
        clsSMInterface sm;
        // The module type is set before the XML is parsed, the same order as elsewhere in these
        // tests where show is not used.
        sm.parseModuleType(kChoose);
        QVERIFY(sm.parseXML(kChoose));
        const QString instruction = gclsMessage().msg(2006);
        // A precondition: if the message no longer used the symbol font, the checks below would
        // say nothing about replacing its letters.
        QVERIFY(instruction.contains(QStringLiteral("Webdings")));
        // The page is put together by hand because the message has to stand on it along with the
        // module. The common script goes in front of the module's HTML.
        m_control->setdocument(page(QStringLiteral("<p id=\"instruction\">") + instruction + QStringLiteral("</p>")
                                    + gclsSMtemplates().getJS() + sm.createHTML(false)));
        // textContent ignores fonts, so the triangles are found only if they are real characters
        // and not letters drawn in a symbol font.
        const QString shown = js(QStringLiteral("document.getElementById('instruction').textContent"));
        QVERIFY2(shown.contains(QStringLiteral("Click \u25c0 button")) && shown.contains(QStringLiteral("\u25b2 and  \u25bc")),
                 qPrintable(shown));
    }

    // The authoring pages share the script that moves and sizes their items:
    // the author drags an item and sizes it with Shift and an arrow key, and
    // the module takes the new place and size from the page.
    void authoringPagesMoveAndSize_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("item"); // its element id on the page
        QTest::newRow("drag and drop") << kDrag << "user-content-D2";
        // Here the element id is plain "area", without the prefix the other two kinds have.
        QTest::newRow("hot spot") << QStringLiteral("<SMXML type=\"4\"><area left=\"100\" top=\"50\" width=\"60\" "
                                                    "height=\"40\" value=\"Port\"/></SMXML>")
                                  << "area";
        QTest::newRow("simulation") << QStringLiteral("<SMXML type=\"3\"><step name=\"Details\" top=\"10\" left=\"10\" width=\"400\" "
                                                      "height=\"300\"><textbox id=\"name\" top=\"10\" left=\"80\" "
                                                      "width=\"150\" height=\"22\"/></step></SMXML>")
                                    << "user-content-name";
    }
    void authoringPagesMoveAndSize()
    {
        QFETCH(QString, xml);
        QFETCH(QString, item);
        clsSMInterface sm;
        sm.parseModuleType(xml);
        QVERIFY(sm.parseXML(xml));
        m_control->setdocument(sm.createAuthoringScript());
        const QString box = QLatin1Char('#') + item;
        // The property is any JavaScript expression that can follow the element and a dot. The
        // callers strip "px" in it, because toInt() on "130px" fails and gives 0.
        auto number = [&](const char *property) {
            return js(QStringLiteral("String(document.getElementById(%1).%2)").arg(wbjs::string(item), QLatin1String(property)))
                .toInt();
        };
        // Place and width are measured before the drag, so the checks hold for any start position
        // and do not depend on the numbers in the XML.
        const int left = number("offsetLeft");
        const int top = number("offsetTop");
        const int width = number("offsetWidth");

        // No target is given; the extra script sets the end point 30 pixels right of and 20 below
        // the start.
        m_control->eval(dragScript(box, QString(), QString(), QStringLiteral("x1=x0+30;y1=y0+20;")));
        // The drag must move the item by exactly the way of the pointer. The new place is read
        // from the inline style, which is where the script writes it.
        QCOMPARE(number("style.left.replace('px','')"), left + 30);
        QCOMPARE(number("style.top.replace('px','')"), top + 20);
        // The page remembers the id of the item handled last, and here that must be the one just
        // dragged.
        QCOMPARE(js(QStringLiteral("lastObjID")), item);
        QVERIFY(m_control->eval(keyScript(box, QStringLiteral("ArrowRight"), QStringLiteral("shiftKey"))).toBool());
        // One press of Shift and the right arrow adds 5 pixels to the width.
        QCOMPARE(number("style.width.replace('px','')"), width + 5);

        // Takes the new place and size from the page into the module; createXML before this call
        // would not have them. For the hot spot, left="100" should come back as left="130".
        sm.setDataFromHTML(*m_control);
        const QString written = sm.createXML();
        QVERIFY2(written.contains(QStringLiteral("left=\"%1\"").arg(left + 30)), qPrintable(written));
        QVERIFY2(written.contains(QStringLiteral("width=\"%1\"").arg(width + 5)), qPrintable(written));
    }

    // The options of choose and reorder are text on its authoring page too:
    // shown as written, and read back as written.
    void chooseAuthoringPageKeepsText()
    {
        clsSMInterface sm;
        // Written with XML escapes, so the option the module holds is a real img tag as text, with
        // the star in front marking it as right.
        const QString xml = QStringLiteral("<SMXML type=\"6\"><list>*&lt;img src=x onerror=window.hit=1&gt;\nFish &amp; chips</list></SMXML>");
        sm.parseModuleType(xml);
        QVERIFY(sm.parseXML(xml));
        m_control->setdocument(sm.createAuthoringScript());
        QCOMPARE(js(QStringLiteral("document.getElementById('listAll').textContent")),
                 QStringLiteral("*<img src=x onerror=window.hit=1>\nFish & chips"));
        // The tag is in the page as text, so no picture was loaded and its error handler never
        // ran.
        QCOMPARE(js(QStringLiteral("String(window.hit)")), QStringLiteral("undefined"));
        sm.setDataFromHTML(*m_control);
        clsSMInterface again;
        // The second module starts from the written XML alone. An escape missing on the way would
        // break parsing or lose the tag, and a doubled one would show up as &lt; in the list.
        const QString written = sm.createXML();
        again.parseModuleType(written);
        QVERIFY2(again.parseXML(written), qPrintable(written));
        m_control->setdocument(again.createAuthoringScript());
        // The same text as on the first page, so a question can be opened and saved again without
        // its options changing.
        QCOMPARE(js(QStringLiteral("document.getElementById('listAll').textContent")),
                 QStringLiteral("*<img src=x onerror=window.hit=1>\nFish & chips"));
    }

    // A page of notes may hold several modules, each with the common script in front.
    void severalModulesOnOnePage()
    {
        clsSMInterface a;
        a.parseModuleType(kDrag);
        QVERIFY(a.parseXML(kDrag));
        clsSMInterface b;
        b.parseModuleType(kFill);
        QVERIFY(b.parseXML(kFill));
        // Put in front of both modules below, so the same script runs twice on one page and has to
        // cope with that.
        const QString script = gclsSMtemplates().getJS();
        m_control->setdocument(page(script + a.createHTML(false) + script + b.createHTML(false)));
        // Each module gets data-sm-ready when the script has set it up. A count of 2 shows that
        // the second run reached the second module and that the first is still marked.
        QCOMPARE(js(QStringLiteral("String(document.querySelectorAll('.sm[data-sm-ready]').length)")), QStringLiteral("2"));
        // The drag and drop module comes first on the page, so this also shows that it still works
        // after the script has run again for the module behind it.
        m_control->eval(dragScript(QStringLiteral("#user-content-D3"), QStringLiteral("#user-content-L3")));
        QCOMPARE(attr(QStringLiteral("L3"), QStringLiteral("userans")), QStringLiteral("router"));
    }
};

// Supplies main() for the test. The moc file has to be included after the class, because a class
// with Q_OBJECT that is declared in a .cpp file has no header for moc to work from.
QM_BROWSER_TEST_MAIN(TestModulesGui)
#include "tst_modules_gui.moc"
