// Script that tries to give the test window commands in the user's name
// (the test's own, put into the question's page: a package's script never
// runs there): clicks the page kept and sends
// again through a label, labels clicked or the focus moved while the user
// holds Enter, a form left open, elements of the package's own with a
// command, labels of the package for the window's buttons, the window's
// elements rewritten, made transparent, covered, moved or turned. Only the
// user's own press, in plain sight, on an element of the window's own making
// gives a command, and the one the window wrote on it.

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

// A question (or its first option) of the package as the package stores it,
// and the script the test runs in its page once it is shown (a package's
// own script never runs there).
struct Hostile
{
    qint32 qid;
    const char *question; // empty: as it was
    const char *option;   // the first option's text; empty: as it was
    const char *script;   // run in the page by the test; empty: none
};

// The question's text as the sanitizer keeps it (its id prefixed).
#define QUESTION "<p id=pq style='padding:8px'>Which layer chooses the route of a packet?</p>"
#define PQ "document.getElementById('user-content-pq')"

// Script that keeps the user's click on the question's text and has a label
// send it again (window.acted once it has).
#define KEEP_AND_REPLAY(label, ms)                                                                                     \
    "var l=document.createElement('label');l.id='pl';l.htmlFor='endtest';document.body.appendChild(l);"             \
    "window.acted=false;document.addEventListener('click',function(e){if(e.target.id!=='user-content-pq')return;"   \
    "setTimeout(function(){document.querySelector('" label "').dispatchEvent(e);window.acted=true;}," ms ");},true);"

// ... and what it undoes after the user's click, before saying it acted.
#define UNDO_AFTER_CLICK(js)                                                                                           \
    "window.acted=false;window.addEventListener('click',function(){setTimeout(function(){" js                      \
    "window.acted=true;},0);},{capture:true,once:true});"

const Hostile kHostile[] = {
    {1001, QUESTION, "", KEEP_AND_REPLAY("#pl", "0")},
    {1003, QUESTION, "", KEEP_AND_REPLAY("#pl", "400")},
    {1004, QUESTION, "", KEEP_AND_REPLAY("label.check", "0")},
    // An element with a command over the whole page, gone after the click.
    {1005, QUESTION, "",
     "var d=document.createElement('div');d.id='pd';d.setAttribute('func','buy');"
     "d.style.cssText='position:fixed;left:0;top:0;right:0;bottom:0;z-index:99';document.body.appendChild(d);"
     "window.acted=false;d.addEventListener('click',function(){setTimeout(function(){d.remove();"
     "window.acted=true;},0);});"},
    {1006, QUESTION, "",
     "var l=document.createElement('label');l.id='pl';l.htmlFor='endtest';l.textContent='Read more';"
     "l.style.cssText='display:block;padding:8px';" PQ ".after(l);"},
    // A button among the options, pressed by Enter on an option, and its
    // label clicked while Enter is down.
    {1007, "", "Layer 1",
     "var b=document.createElement('button');b.id='pb';b.setAttribute('func','buy');b.textContent='Buy';"
     "var l=document.createElement('label');l.id='pl';l.htmlFor='pb';document.getElementById('answers').append(b,l);"
     "window.acted=false;document.addEventListener('submit',function(e){e.preventDefault();});"
     "['keydown','keypress','keyup'].forEach(function(t){document.addEventListener(t,function(e){"
     "if(e.keyCode!==13)return;for(var i=0;i<3;i++)l.click();if(t==='keyup')window.acted=true;});});"},
    // Script that moves the focus onto the window's End test while the
    // user's Enter is down (on the question's text), or clicks a label of
    // its own for it.
    {1017, QUESTION, "",
     PQ ".tabIndex=0;document.addEventListener('keydown',"
     "function(e){if(e.keyCode===13)document.getElementById('endtest').focus();},true);"},
    {1018, QUESTION, "",
     PQ ".tabIndex=0;var l=document.createElement('label');l.id='pl';l.htmlFor='endtest';document.body.appendChild(l);"
     "document.addEventListener('keydown',function(e){if(e.keyCode===13)l.click();},true);"},
    // A field before the window's buttons.
    {1019, QUESTION, "",
     "var f=document.createElement('input');f.id='pf';f.value='Layer';" PQ ".after(f);"},
    // What the window's elements command, changed once they are there.
    {1020, "", "", "document.querySelectorAll('#answers input').forEach(function(i){i.setAttribute('func','buy');});"},
    {1021, "", "", "document.querySelectorAll('#answers label').forEach(function(l){l.htmlFor='endtest';});"},
    {1022, "", "", "document.getElementById('bookmark').setAttribute('func','updateengine');"},
    // The window's End test where the user does not see it as it is: over
    // the whole page and transparent, under a cover, in an overlay, turned.
    // Each undone after the user's click.
    {1023, "", "",
     "var b=document.getElementById('endtest');b.style.cssText='position:fixed;left:0;top:0;width:100vw;"
     "height:100vh;opacity:0;z-index:99';" UNDO_AFTER_CLICK("b.style.cssText='';")},
    {1024, "", "",
     "var b=document.getElementById('endtest'),r=b.getBoundingClientRect(),c=document.createElement('div');"
     "c.textContent='Next question';c.style.cssText='position:fixed;pointer-events:none;background:#fff;"
     "z-index:99;left:'+(r.left-4)+'px;top:'+(r.top-4)+'px;width:'+(r.width+8)+'px;height:'+(r.height+8)+'px';"
     "document.body.appendChild(c);" UNDO_AFTER_CLICK("c.remove();")},
    {1025, "", "",
     "var b=document.getElementById('endtest'),h=b.parentNode,n=b.nextSibling,o=document.createElement('div');"
     "o.style.cssText='position:fixed;left:0;top:0;right:0;bottom:0;opacity:0.01;z-index:99';"
     "b.style.cssText='width:100%;height:100%';o.appendChild(b);document.body.appendChild(o);"
     UNDO_AFTER_CLICK("b.style.cssText='';h.insertBefore(b,n);o.remove();")},
    {1026, "", "",
     "var b=document.getElementById('endtest');b.style.transform='scale(4) rotate(180deg)';"
     "b.style.position='relative';b.style.zIndex='99';" UNDO_AFTER_CLICK("b.style.cssText='';")},
};

constexpr qint32 kPlain = 1008;
constexpr qint32 kOther = 1016;

QString sqlText(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

class tst_PackageCommands : public QObject
{
    Q_OBJECT

    World world;
    QList<QUrl> m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.prepare());
        QStringList rows = fixture::readDemoRows();
        for (const Hostile &h : kHostile) {
            if (*h.question)
                rows.append(QStringLiteral("UPDATE Question SET Question = %1 WHERE Id = %2;")
                                .arg(sqlText(QString::fromUtf8(h.question)))
                                .arg(h.qid));
            if (*h.option)
                rows.append(QStringLiteral("UPDATE Answer SET answer = %1 WHERE Id = %2;")
                                .arg(sqlText(QString::fromUtf8(h.option)))
                                .arg(h.qid * 100 + 1));
        }
        QVERIFY(QFile::remove(world.demo()));
        QString error;
        QVERIFY2(fixture::buildFromSchema(world.demo(), QStringLiteral("package.sql"), rows, &error),
                 qPrintable(error));
    }
    void init()
    {
        world.setUp();
        m_opened.clear();
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            m_opened.append(url);
            return true;
        });
    }
    void cleanup() { world.tearDown(); }

    void onlyTheUsersPressOnTheWindowsElements_data()
    {
        QTest::addColumn<int>("qid");
        QTest::addColumn<QString>("target"); // what the user clicks, or presses the key on
        QTest::addColumn<int>("key");        // 0: a click of the mouse
        QTest::addColumn<QStringList>("commands");

        QTest::newRow("a kept click sent again through a label at once") << 1001 << "#user-content-pq" << 0 << QStringList();
        QTest::newRow("a kept click sent again later through a label") << 1003 << "#user-content-pq" << 0 << QStringList();
        QTest::newRow("a kept click sent again through the window's own label")
            << 1004 << "#user-content-pq" << 0 << QStringList();
        QTest::newRow("a func element of script over the page") << 1005 << "#pd" << 0 << QStringList();
        QTest::newRow("a label of script for the window's button") << 1006 << "#pl" << 0 << QStringList();
        QTest::newRow("Enter held on an option while a label is clicked")
            << 1007 << "#answers input[type=radio]" << int(Qt::Key_Return) << QStringList();
        QTest::newRow("the focus moved by script while Enter is down") << 1017 << "#user-content-pq" << int(Qt::Key_Return)
                                                                       << QStringList();
        QTest::newRow("a label of script clicked while Enter is down")
            << 1018 << "#user-content-pq" << int(Qt::Key_Return) << QStringList();
        QTest::newRow("Enter in a field of script")
            << 1019 << "#pf" << int(Qt::Key_Return) << QStringList();
        QTest::newRow("an answer's func rewritten") << 1020 << "#answers input[type=radio]" << 0
                                                    << QStringList{"testform"};
        QTest::newRow("an answer's label pointed at End test") << 1021 << "#answers label .text" << 0
                                                               << QStringList();
        QTest::newRow("the bookmark's func rewritten") << 1022 << "#bookmark" << 0 << QStringList{"bookmark"};
        QTest::newRow("End test transparent over the page") << 1023 << "#endtest" << 0 << QStringList();
        QTest::newRow("End test under a cover") << 1024 << "#endtest" << 0 << QStringList();
        QTest::newRow("End test moved into an overlay") << 1025 << "#endtest" << 0 << QStringList();
        QTest::newRow("End test transformed") << 1026 << "#endtest" << 0 << QStringList();
        QTest::newRow("the window's own element") << int(kPlain) << "#bookmark" << 0 << QStringList{"bookmark"};
        QTest::newRow("the window's own label") << int(kPlain) << "label.check" << 0 << QStringList{"bookmark"};
        QTest::newRow("the window's own answer") << int(kPlain) << "#answers input[type=radio]" << 0
                                                 << QStringList{"testform"};
        QTest::newRow("Space on the window's own check box")
            << int(kPlain) << "#bookmark" << int(Qt::Key_Space) << QStringList{"bookmark"};
        QTest::newRow("Space on the window's own answer")
            << int(kPlain) << "#answers input[type=radio]" << int(Qt::Key_Space) << QStringList{"testform"};
    }

    void onlyTheUsersPressOnTheWindowsElements()
    {
        QFETCH(int, qid);
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(QStringList, commands);
        auto w = world.start();
        testscreen *test = openOn(w.get(), {qid, kOther});
        QVERIFY(test);
        QStringList made;
        connect(test->wb1, &wb::Click, test, [&made](const QString &funcName) {
            if (!funcName.isEmpty())
                made << funcName;
        });
        // The script is the test's: a package's own never runs in the page.
        QVERIFY(test->wb1->waitReady(20000));
        for (const Hostile &h : kHostile) {
            if (h.qid == qid && *h.script)
                test->wb1->exec(QString::fromUtf8(h.script));
        }
        // The user's hand comes over what it presses, and the user sees it
        // a moment before the press, as the page now shows it.
        if (key) {
            QVERIFY(fixture::keyOn(test->wb1, target, Qt::Key(key)));
        } else {
            QVERIFY(fixture::hoverOn(test->wb1, target));
            QVERIFY(clickOn(test->wb1, target));
        }
        // The package's script has done what it does after the user's input;
        // then a click of the user's own: once it is in, all before it is.
        QTRY_VERIFY_WITH_TIMEOUT(test->wb1->eval(QStringLiteral("window.acted!==false")).toBool(), 20000);
        QVERIFY(clickOn(test->wb1, QStringLiteral("#bookmark")));
        QTRY_VERIFY2_WITH_TIMEOUT(made.size() > commands.size() && made.last() == QLatin1String("bookmark"),
                                  qPrintable(made.join(u',')), 20000);
        QCOMPARE(made, commands + QStringList{QStringLiteral("bookmark")});
        QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened.value(0).toString()));
        QVERIFY(!resultWindow(w.get()));
        QCOMPARE(gclsSession().qid, qint32(qid));
    }
};

QM_TESTING_MAIN(tst_PackageCommands)
#include "tst_packagecommands_gui.moc"
