// The browser control as logic below the windows reads a page through
// PageAccess: script variables and calls, element properties (a property,
// else the attribute of that name), child nodes and styles, and what a page
// that lacks them gives.

#include "render/layerreset.h"
#include "render/wb.h"
#include "tests/common/browsertestmain.h"

#include <QVBoxLayout>
#include <QtTest>

// Loads one small HTML page into a browser control and checks what the PageAccess interface gives
// back for script variables, function calls, elements, child nodes and styles. initTestCase()
// builds the window and the page once, and the test slots share them, running in the order of
// their declaration. Changes to the page therefore carry over: calls() raises the counter that
// variables() expects at 0, so variables() has to come first. Missing names and ids are checked
// beside the good ones, and give an invalid QVariant, false or an empty list.
class TestPageAccess : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    wb *m_control = nullptr;

private slots:
    void initTestCase()
    {
        resetRenderLayer();
        wb::setWaitTimeout(20000);
        m_window = new QWidget;
        auto *layout = new QVBoxLayout(m_window);
        m_control = new wb(m_window);
        layout->addWidget(m_control);
        m_window->show();
        QVERIFY(m_control->documentLoaded());
        // The space after the opening ul tag becomes a text node, which elements() counts as the
        // first child; nothing stands between the two items. HTML attribute names ignore case, so
        // Key=k1 and key=k2 are both found under Key.
        m_control->setdocument(QStringLiteral(
            "<body><input id=i value=start CorrectAns='A \"b\"'>"
            "<ul id=list> <li Key=k1 placeholder=1 userAns=x>one</li><li key=k2>two</li></ul>"
            "<div id=box style='left:12.6px;width:80px;position:absolute'><b>in</b></div>"
            "<script>var counter = 0, seen = null; function bump(n) { counter += n; }"
            "function take(e) { seen = e.id; } function broken() { throw 1; }</script></body>"));
    }
    void cleanupTestCase()
    {
        // The control is a child widget of the window and is deleted with it, so it is gone before
        // the layer is reset.
        delete m_window;
        resetRenderLayer();
    }

    void variables()
    {
        PageAccess &page = *m_control;
        QCOMPARE(page.scriptVariable(QStringLiteral("counter")).toInt(), 0);
        // Invalid, not 0, marks a variable the page lacks; toInt() would turn both into 0.
        QVERIFY(!page.scriptVariable(QStringLiteral("missing")).isValid());
        page.setScriptVariable(QStringLiteral("tot"), 7);
        QCOMPARE(page.scriptVariable(QStringLiteral("tot")).toInt(), 7);
    }

    void calls()
    {
        PageAccess &page = *m_control;
        QVERIFY(page.callScript(QStringLiteral("bump"), {5}));
        QCOMPARE(page.scriptVariable(QStringLiteral("counter")).toInt(), 5);
        QVERIFY(!page.callScript(QStringLiteral("missing"), {}));
        QVERIFY(page.callScript(QStringLiteral("broken"), {})); // there, though it fails
        // The element is named by its id, but the function receives the element itself: take()
        // stores e.id, so seen becomes "list".
        QVERIFY(page.callScriptWithElement(QStringLiteral("take"), QStringLiteral("list")));
        QCOMPARE(page.scriptVariable(QStringLiteral("seen")).toString(), QStringLiteral("list"));
        // Both halves must exist. Here the function is there and the element is not; in the next
        // check it is the other way round.
        QVERIFY(!page.callScriptWithElement(QStringLiteral("take"), QStringLiteral("nothing")));
        QVERIFY(!page.callScriptWithElement(QStringLiteral("missing"), QStringLiteral("list")));
    }

    void elements()
    {
        PageAccess &page = *m_control;
        m_control->exec(QStringLiteral("document.getElementById('i').value='typed';"));
        const QVariantList input = page.elementProperties(
            QStringLiteral("i"), {QStringLiteral("value"), QStringLiteral("CorrectAns"), QStringLiteral("nothere")});
        // A name found nowhere still takes its place in the result, so values match the requested
        // names by index.
        QCOMPARE(input.size(), 3);
        QCOMPARE(input.at(0).toString(), QStringLiteral("typed")); // the property, not the attribute
        QCOMPARE(input.at(1).toString(), QStringLiteral("A \"b\""));
        QVERIFY(!input.at(2).isValid());
        QVERIFY(page.elementProperties(QStringLiteral("nothing"), {QStringLiteral("value")}).isEmpty());
        QCOMPARE(page.elementProperties(QStringLiteral("box"), {QStringLiteral("innerHTML")}).first().toString(),
                 QStringLiteral("<b>in</b>"));

        const QList<QVariantList> children = page.childNodeProperties(
            QStringLiteral("list"), {QStringLiteral("Key"), QStringLiteral("placeholder"), QStringLiteral("userAns")});
        QCOMPARE(children.size(), 3); // a text node, then the two items
        QVERIFY(!children.at(0).at(0).isValid());
        QCOMPARE(children.at(1), (QVariantList{QStringLiteral("k1"), QStringLiteral("1"), QStringLiteral("x")}));
        QCOMPARE(children.at(2).at(0).toString(), QStringLiteral("k2"));
        QVERIFY(!children.at(2).at(2).isValid());
        QVERIFY(page.childNodeProperties(QStringLiteral("nothing"), {QStringLiteral("Key")}).isEmpty());

        // The left edge of 12.6px is rounded to 13; cutting off the fraction would give 12.
        QCOMPARE(page.elementStyle(QStringLiteral("box"), QStringLiteral("pixelLeft")).toInt(), 13);
        QCOMPARE(page.elementStyle(QStringLiteral("box"), QStringLiteral("pixelWidth")).toInt(), 80);
        QVERIFY(!page.elementStyle(QStringLiteral("nothing"), QStringLiteral("pixelLeft")).isValid());
    }
};

QM_BROWSER_TEST_MAIN(TestPageAccess)
#include "tst_pageaccess_gui.moc"
