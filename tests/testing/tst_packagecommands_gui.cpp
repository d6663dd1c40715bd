// A package whose questions carry markup and script that try to give the
// test window commands in the user's name: clicks the page kept and sends
// again through a label, labels clicked while the user holds Enter, elements
// of the package's own with a command, labels of the package for the
// window's buttons. Only the user's own press on an element of the window's
// own making gives a command.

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

        QTest::newRow("a kept click sent again through a label at once") << 1001 << "#pq" << 0 << QStringList();
        QTest::newRow("a kept click sent again later through a label") << 1003 << "#pq" << 0 << QStringList();
        QTest::newRow("a kept click sent again through the window's own label")
            << 1004 << "#pq" << 0 << QStringList();
        QTest::newRow("a func element of the package over the page") << 1005 << "#pd" << 0 << QStringList();
        QTest::newRow("a label of the package for the window's button") << 1006 << "#pl" << 0 << QStringList();
        QTest::newRow("Enter held on an option while a label is clicked")
            << 1007 << "#answers input[type=radio]" << int(Qt::Key_Return) << QStringList();
        QTest::newRow("the window's own element") << int(kPlain) << "#bookmark" << 0 << QStringList{"bookmark"};
        QTest::newRow("the window's own label") << int(kPlain) << "label.check" << 0 << QStringList{"bookmark"};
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
        if (key)
            QVERIFY(fixture::keyOn(test->wb1, target, Qt::Key(key)));
        else
            QVERIFY(clickOn(test->wb1, target));
        // The package's script has done what it does after the user's input;
        // then a click of the user's own: once it is in, all before it is.
        QTRY_VERIFY_WITH_TIMEOUT(test->wb1->eval(QStringLiteral("window.acted!==false")).toBool(), 20000);
        QVERIFY(clickOn(test->wb1, QStringLiteral("#bookmark")));
        QTRY_VERIFY_WITH_TIMEOUT(made.size() > commands.size() && made.last() == QLatin1String("bookmark"), 20000);
        QCOMPARE(made, commands + QStringList{QStringLiteral("bookmark")});
        QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened.value(0).toString()));
        QVERIFY(!resultWindow(w.get()));
        QCOMPARE(gclsSession().qid, qint32(qid));
    }
};

QM_TESTING_MAIN(tst_PackageCommands)
#include "tst_packagecommands_gui.moc"
