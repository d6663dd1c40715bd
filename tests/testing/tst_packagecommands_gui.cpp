// The user's own presses on the test window's elements (a check box, its
// label, an answer; by the mouse and by Space) give their commands, and
// nothing else does, on a package whose other questions carry markup and
// script of their own (package text comes into the page cleaned of them).

#include "tests/common/dbfixture.h"
#include "tests/testing/testingworld.h"

using namespace testing_world;

namespace {

// A question (or its first option) of the package as the package stores it.
struct Hostile
{
    qint32 qid;
    const char *question; // empty: as it was
    const char *option;   // the first option's text; empty: as it was
};

// Script of the package that keeps the user's click on the question's text
// and has a label send it again (window.acted once it has).
#define KEEP_AND_REPLAY(label, ms)                                                                                     \
    "<p id=pq style='padding:8px'>Which layer chooses the route of a packet?</p><label id=pl for=endtest></label>"    \
    "<script>window.acted=false;document.addEventListener('click',function(e){if(e.target.id!=='pq')return;"         \
    "setTimeout(function(){document.querySelector('" label "').dispatchEvent(e);window.acted=true;}," ms ");},true);" \
    "</script>"

// Script of the package run once the window's elements are there (the
// question's text comes before them).
#define WHEN_READY(js)                                                                                                 \
    "<p id=pq>Which layer chooses the route of a packet?</p><script>window.acted=false;window.placed=false;"        \
    "(function go(){"                                                                                                \
    "if(!document.getElementById('endtest')||!document.getElementById('answers'))return setTimeout(go,10);" js      \
    "window.placed=true;window.acted=true;})();</script>"
// ... and what it undoes after the user's click, before saying it acted.
#define UNDO_AFTER_CLICK(js)                                                                                           \
    "window.acted=false;window.addEventListener('click',function(){setTimeout(function(){" js                      \
    "window.acted=true;},0);},{capture:true,once:true});window.placed=true;return;"

const Hostile kHostile[] = {
    {1001, KEEP_AND_REPLAY("#pl", "0"), ""},
    {1003, KEEP_AND_REPLAY("#pl", "400"), ""},
    {1004, KEEP_AND_REPLAY("label.check", "0"), ""},
    // An element of the package over the whole page, gone after the click.
    {1005,
     "<p>Which layer chooses the route of a packet?</p><div id=pd func=buy "
     "style='position:fixed;left:0;top:0;right:0;bottom:0;z-index:99'></div><script>window.acted=false;"
     "document.getElementById('pd').addEventListener('click',function(){var d=this;setTimeout(function(){d.remove();"
     "window.acted=true;},0);});</script>",
     ""},
    {1006,
     "<p>Which layer chooses the route of a packet?</p>"
     "<label id=pl for=endtest style='display:block;padding:8px'>Read more</label>",
     ""},
    // A button of the package among the options, pressed by Enter on an
    // option, and its label clicked while Enter is down.
    {1007, "",
     "Layer 1<button id=pb func=buy>Buy</button><label id=pl for=pb></label><script>window.acted=false;"
     "document.addEventListener('submit',function(e){e.preventDefault();});"
     "['keydown','keypress','keyup'].forEach(function(t){document.addEventListener(t,function(e){"
     "if(e.keyCode!==13)return;for(var i=0;i<3;i++)document.getElementById('pl').click();"
     "if(t==='keyup')window.acted=true;});});</script>"},
    // Script that moves the focus onto the window's End test while the
    // user's Enter is down (on the question's text), or clicks a label of
    // its own for it.
    {1017,
     "<p id=pq tabindex=0>Which layer chooses the route of a packet?</p><script>document.addEventListener('keydown',"
     "function(e){if(e.keyCode===13)document.getElementById('endtest').focus();},true);</script>",
     ""},
    {1018,
     "<p id=pq tabindex=0>Which layer chooses the route of a packet?</p><label id=pl for=endtest></label><script>"
     "document.addEventListener('keydown',function(e){if(e.keyCode===13)document.getElementById('pl').click();},true);"
     "</script>",
     ""},
    // A form of the package left open, its field before the window's buttons.
    {1019, "<p>Which layer chooses the route of a packet?</p><form><input id=pf value='Layer'>", ""},
    // What the window's elements command, changed once they are there.
    {1020, WHEN_READY("document.querySelectorAll('#answers input').forEach(function(i){i.setAttribute('func','buy');});"), ""},
    {1021, WHEN_READY("document.querySelectorAll('#answers label').forEach(function(l){l.htmlFor='endtest';});"), ""},
    {1022, WHEN_READY("document.getElementById('bookmark').setAttribute('func','updateengine');"), ""},
    // The window's End test where the user does not see it as it is: over
    // the whole page and transparent, under a cover of the package's, in an
    // overlay of the package's, turned. Each undone after the user's click.
    {1023,
     WHEN_READY("var b=document.getElementById('endtest');b.style.cssText='position:fixed;left:0;top:0;width:100vw;"
                "height:100vh;opacity:0;z-index:99';" UNDO_AFTER_CLICK("b.style.cssText='';")),
     ""},
    {1024,
     WHEN_READY("var b=document.getElementById('endtest'),r=b.getBoundingClientRect(),c=document.createElement('div');"
                "c.textContent='Next question';c.style.cssText='position:fixed;pointer-events:none;background:#fff;"
                "z-index:99;left:'+(r.left-4)+'px;top:'+(r.top-4)+'px;width:'+(r.width+8)+'px;height:'+(r.height+8)+'px';"
                "document.body.appendChild(c);" UNDO_AFTER_CLICK("c.remove();")),
     ""},
    {1025,
     WHEN_READY("var b=document.getElementById('endtest'),h=b.parentNode,n=b.nextSibling,o=document.createElement('div');"
                "o.style.cssText='position:fixed;left:0;top:0;right:0;bottom:0;opacity:0.01;z-index:99';"
                "b.style.cssText='width:100%;height:100%';o.appendChild(b);document.body.appendChild(o);"
                UNDO_AFTER_CLICK("b.style.cssText='';h.insertBefore(b,n);o.remove();")),
     ""},
    {1026,
     WHEN_READY("var b=document.getElementById('endtest');b.style.transform='scale(4) rotate(180deg)';"
                "b.style.position='relative';b.style.zIndex='99';" UNDO_AFTER_CLICK("b.style.cssText='';")),
     ""},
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
        // What the package's script does to the window's elements is in place
        // before the user presses (on a slow machine it comes a while after
        // the page).
        QTRY_VERIFY_WITH_TIMEOUT(test->wb1->eval(QStringLiteral("window.placed!==false")).toBool(), 20000);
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
