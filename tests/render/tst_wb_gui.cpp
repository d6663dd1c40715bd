#include "render/clseditor.h"
#include "render/wbreset.h"
#include "render/pagebridge.h"
#include "render/wb.h"
#include "render/wbqueue.h"

#include "content/clspaper.h"
#include "core/buildsettings.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "tests/common/testfiles.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/wbwindow.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/types.h>

// Test data columns hold their values in QVariant; this makes the enum usable there, for the
// verdict column of navigationVerdicts().
Q_DECLARE_METATYPE(NavigationVerdict)

namespace {

// In milliseconds, both as the control's own wait limit set in init() and as the limit of the QTRY
// macros. Those macros return as soon as their condition holds, so a large value costs time only
// when a test fails.
constexpr int kLong = 20000; // generous: the machine may be slow

// One signal of the control, flattened so that clicks and keys share a single ordered list. The
// click kinds fill funcName and objWithFunc and leave keyCode at 0; the key kinds fill keyCode and
// leave those two empty.
struct ClickRecord
{
    // Set by Recorder to click, dblclick, rclick, keydown or keyup.
    QString kind;
    QString funcName;
    // Where the walk up from the clicked element ended. The rows of clickWalk_data() show the
    // three outcomes: an element with a func, the body, or a null element.
    PageElement objWithFunc;
    // The element the event started at, whichever ancestor supplied the command.
    PageElement srcObj;
    qint32 keyCode = 0;
};

// Records every event of a control, in order.
class Recorder : public QObject
{
public:
    // The recorder is the context object of every connection, so they end with it. A Recorder on a
    // test's stack is gone when the test function returns, before cleanup() deletes the control.
    // The Input signal is not recorded, which lets tests count clicks without allowing for the
    // change told when the pointer is let go.
    explicit Recorder(wb *control)
    {
        // The braces fill ClickRecord by position, so a change to the order of its fields has to
        // be made in these five places too.
        connect(control, &wb::Click, this, [this](const QString &f, const PageElement &o, const PageElement &s) {
            records.append({QStringLiteral("click"), f, o, s, 0});
        });
        connect(control, &wb::DBLClick, this, [this](const QString &f, const PageElement &o, const PageElement &s) {
            records.append({QStringLiteral("dblclick"), f, o, s, 0});
        });
        connect(control, &wb::RClick, this, [this](const QString &f, const PageElement &o, const PageElement &s) {
            records.append({QStringLiteral("rclick"), f, o, s, 0});
        });
        connect(control, &wb::KeyDown, this, [this](qint32 k, const PageElement &s) {
            records.append({QStringLiteral("keydown"), QString(), PageElement(), s, k});
        });
        connect(control, &wb::KeyUp, this, [this](qint32 k, const PageElement &s) {
            records.append({QStringLiteral("keyup"), QString(), PageElement(), s, k});
        });
    }
    QList<ClickRecord> records;
};

// Holds the mouse's presses on a widget and gives them to it, in order,
// delayMs later: input that a loaded machine brings late.
class LateMouse : public QObject
{
public:
    // Works as an event filter on the target: presses, releases and double clicks are swallowed
    // and sent again after the delay, while mouse moves and all other events pass at once. The
    // filter starts with the constructor, so events sent before it are not delayed.
    LateMouse(QWidget *target, int delayMs) : m_target(target), m_delayMs(delayMs) { target->installEventFilter(this); }
    bool nothingHeld() const { return m_held == 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // sendEvent() in the timer below runs through this same filter. Without the m_replaying
        // test the replayed event would be held back again and never reach the widget.
        if (m_replaying || watched != m_target
            || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
                && type != QEvent::MouseButtonDblClick))
            return false;
        // The event belongs to its sender and may be gone once this filter returns, so a copy is
        // kept. The check above lets only mouse button types come this far, which is what makes
        // the cast hold. The shared pointer travels in the lambda and frees the copy after the
        // replay.
        std::shared_ptr<QEvent> copy(static_cast<QMouseEvent *>(event)->clone());
        ++m_held;
        // With this object as context the timer does nothing once the LateMouse is destroyed, so
        // the lambda cannot touch its members after that.
        QTimer::singleShot(m_delayMs, this, [this, copy] {
            // Counted down before the test for a vanished widget, so that nothingHeld() comes true
            // on that path as well.
            --m_held;
            if (!m_target)
                return;
            m_replaying = true;
            QCoreApplication::sendEvent(m_target, copy.get());
            m_replaying = false;
        });
        // Returning true keeps the original event from the widget; otherwise the page would get it
        // twice, now and after the delay.
        return true;
    }

private:
    // Turns null by itself when the widget is destroyed during the delay, which the timer checks
    // before it sends.
    QPointer<QWidget> m_target;
    int m_delayMs;
    int m_held = 0;
    // True only while sendEvent() runs, so that the filter can tell its own replay from new input.
    bool m_replaying = false;
};

// A page of a series of items (written in place of the one before where it
// can be); its head's script counts the times the page was made whole.
QString itemPage(const QString &title)
{
    // The meta element is what sets these pages apart from the plain ones used elsewhere: a second
    // page of this form gives writtenInPlace() true in anotherPageEndsTheSeries(). The counter
    // lives on window, so a page made in a fresh document reads madeWhole as 1. The title fills
    // both places marked %1.
    return QStringLiteral("<!DOCTYPE html><html lang=en><head><meta name=\"items-in-place\"><title>%1</title>"
                          "<script>window.madeWhole=(window.madeWhole||0)+1;</script></head>"
                          "<body><main><p id=p>%1</p></main></body></html>")
        .arg(title);
}

// The parts of a page of the control's own as the user meets them.
QVariantList pageParts(wb *w)
{
    // Read in one batch, so the answers come back as one list in the order asked: language, title,
    // number of main elements, number of h1 elements, text of the heading. Callers compare the
    // whole list at once.
    return w->batch({QStringLiteral("document.documentElement.lang"), QStringLiteral("document.title"),
                     QStringLiteral("document.querySelectorAll('main').length"),
                     QStringLiteral("document.querySelectorAll('h1').length"),
                     QStringLiteral("document.querySelector('main h1').textContent")});
}

// Each turn wraps the text in one more div, so nested(2, "x") gives two divs around x and
// nested(0, "x") gives x alone. clickWalk_data() uses it to put an element at an exact depth.
QString nested(int depth, const QString &innermost)
{
    QString html = innermost;
    for (int i = 0; i < depth; ++i)
        html = QStringLiteral("<div>") + html + QStringLiteral("</div>");
    return html;
}

// A script event of the page's own world, dispatched on an element.
QString dispatchKey(const QString &id, const QString &type, int keyCode, bool ctrl = false, bool shift = false)
{
    // Gives a script whose value is true when some handler cancelled the event. The element is
    // focused first, as it would be for a real key. The arg() calls fill the lowest numbers left:
    // id and type take %1 and %2, the code takes both places marked %3, and the two flags become
    // the words true or false in %4 and %5.
    return QStringLiteral("(function(){var e=new KeyboardEvent('%2',{bubbles:true,cancelable:true,keyCode:%3,"
                          "which:%3,ctrlKey:%4,shiftKey:%5});var t=document.getElementById('%1');t.focus();"
                          "t.dispatchEvent(e);return e.defaultPrevented;})()")
        .arg(id, type)
        .arg(keyCode)
        .arg(ctrl ? QStringLiteral("true") : QStringLiteral("false"),
             shift ? QStringLiteral("true") : QStringLiteral("false"));
}

// The commands of the clicks recorded, in order.
QStringList commandsOf(const QList<ClickRecord> &records)
{
    // Leaves out keys, double and right clicks, and clicks that carried no command, so tests can
    // compare plain lists of command names.
    QStringList made;
    for (const ClickRecord &r : records) {
        if (r.kind == QLatin1String("click") && !r.funcName.isEmpty())
            made << r.funcName;
    }
    return made;
}

} // namespace

// A slot whose name ends in _data fills the rows for the slot of the same name without the ending.
// m_dir and the files in it last for the whole run, while the window, the control and the list of
// opened addresses are new for every row.
class TestWb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void editorFlag_data();
    void editorFlag();
    void editorScriptText();

    void setdocumentThenRead();
    void writtenText();
    void readsAndWrites();
    void sharedIds();
    void globalsAndCalls();
    void pageSize();
    void localFilesLoad();

    void clickWalk_data();
    void clickWalk();
    void realMouseClick();
    void doubleAndRightClick();
    void oneGestureReachingThePageLate_data();
    void oneGestureReachingThePageLate();
    void keyFilter_data();
    void keyFilter();
    void ctrlKeyInATextField();
    void userChangesAreTold();
    void documentScriptEffects_data();
    void documentScriptEffects();
    void shiftTabGoesBack_data();
    void shiftTabGoesBack();
    void commandKeysFromAFrame_data();
    void commandKeysFromAFrame();

    void navigationVerdicts_data();
    void navigationVerdicts();
    void linkToOtherSiteOpensOutside();
    void makerPageLoadsInside_data();
    void makerPageLoadsInside();
    void otherSitesStayOutside();
    void fileNavigationRefused();
    void pageMovingItselfWhileLoading();
    void ownWritesRaiseNoDocumentComplete();
    void reloadKeepsTheBridge_data();
    void reloadKeepsTheBridge();
    void foreignPagesAreNotHeard();
    void scriptCannotActAsTheUser_data();
    void scriptCannotActAsTheUser();
    void pageScriptFindsNoBridge();
    void replayedInputIsNotTheUsers();
    void hungPageIsEnded_data();
    void hungPageIsEnded();
    void pageAfterOneThatHangs();
    void crashedPageIsReplaced_data();
    void crashedPageIsReplaced();
    void anotherPageEndsTheSeries_data();
    void anotherPageEndsTheSeries();
    void largePage();
    void userActivation_data();
    void userActivation();

    void eventsWaitForReads();
    void timerTickAndPageWaitForRead();
    void pageHeldDuringWait();
    void keysAtOnceOverPagesWrittenWhole();
    void keyOnItsWayFromAPageReplaced_data();
    void keyOnItsWayFromAPageReplaced();
    void clickDoesNotOvertakeHeldKeys();

    void startupTimeoutMessage();

private:
    wb *control() { return m_control; }
    // The package folder of the tests, and a file of it.
    QString package() const { return m_dir.filePath(QStringLiteral("pkg")); }
    // The package is a subfolder of m_dir, which leaves room beside it for a file that is on the
    // disk but outside the package, as navigationVerdicts() needs.
    QString packageFile(const QString &name) const { return package() + u'/' + name; }
    // Needs an element with the id d in the page; gives an empty map when no click came through,
    // which callers check.
    QVariantMap genuineClick(wb *w);
    // Clicks the view at pos with the real mouse until the page takes it.
    bool realClick(const QPoint &pos, const std::function<bool()> &arrived);
    // Filled by the shell handler set in initTestCase(). An empty list means that nothing was sent
    // to the system's browser.
    QList<QUrl> m_opened;
    QTemporaryDir m_dir;
    // Never deleted on its own: cleanup() deletes m_window and then only clears this pointer.
    wb *m_control = nullptr;
    QWidget *m_window = nullptr;
};

// Runs once, before the first test. What it sets up stays in force for the whole run and is not
// touched by init() or cleanup().
void TestWb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The settings go to two files in the temporary folder, so the tests neither read nor change
    // those of the user running them.
    platform::registry::setLocations(m_dir.filePath(QStringLiteral("user.ini")),
                                     m_dir.filePath(QStringLiteral("system.ini")));
    // Collects the addresses instead of opening them, so a test can check what would have gone to
    // the system's browser and none is started.
    platform::setShellOpenHandler([this](const QUrl &url, int) {
        m_opened.append(url);
        return true;
    });
    QVERIFY(QDir().mkpath(package()));
}

// Puts back everything a test may have changed: hungPageIsEnded() lowers the wait limit,
// startupTimeoutMessage() the startup limit, and the navigation tests move the site address. This
// is done before the control is built, so the new one starts with the normal values.
void TestWb::init()
{
    m_opened.clear();
    resetWbLayer();
    wb::setWaitTimeout(kLong);
    wb::setStartupTimeout(30000);
    // The value ends with a slash, while package() itself does not.
    gclsPaper().Drillpack_Path = package() + u'/';
    // siteURL() gives a reference, so this assignment changes the address in force for the whole
    // program.
    siteURL() = buildsettings::defaultSiteURL();
    // m_window gets its value through this call; the control comes back as the result.
    m_control = fixture::showBrowserWindow(m_window);
    QVERIFY(m_control->documentLoaded());
}

// Also runs after a failed test. The window goes first, so no control of this test is left when
// the layer is reset.
void TestWb::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_control = nullptr;
    // The handler set by startupTimeoutMessage() refers to a list on that test's stack, which no
    // longer exists by now, so it must not stay installed.
    platform::setMessageBoxHandler(nullptr);
    resetWbLayer();
}

bool TestWb::realClick(const QPoint &pos, const std::function<bool()> &arrived)
{
    return fixture::realClick(m_window, m_control, pos, arrived);
}

// ---- editor flag -------------------------------------------------------

void TestWb::editorFlag_data()
{
    // Handed to GetEditor(). Only 1 makes the stored setting count: with 0 or 2 a stored "1" is
    // passed over and both flags stay false.
    QTest::addColumn<int>("che");
    QTest::addColumn<QString>("stored"); // empty: value missing
    // Expected CheckEditor, which depends on che alone; isEditor depends on the stored text as
    // well.
    QTest::addColumn<bool>("check");
    QTest::addColumn<bool>("isEditor");

    QTest::newRow("0 ignores the setting") << 0 << "1" << false << false;
    // The texts 1, -1 and true in any case mean an editor. A missing value, 0 and any other word
    // do not.
    QTest::newRow("1 reads 1") << 1 << "1" << true << true;
    QTest::newRow("1 reads -1") << 1 << "-1" << true << true;
    QTest::newRow("1 reads True in any case") << 1 << "tRUE" << true << true;
    QTest::newRow("1 with the value missing") << 1 << "" << true << false;
    QTest::newRow("1 reads 0") << 1 << "0" << true << false;
    QTest::newRow("1 reads a word") << 1 << "maybe" << true << false;
    QTest::newRow("2 is not 1") << 2 << "1" << false << false;
}

void TestWb::editorFlag()
{
    QFETCH(int, che);
    QFETCH(QString, stored);
    QFETCH(bool, check);
    QFETCH(bool, isEditor);

    // The user file outlives a row, so it is removed first. Otherwise the row with the value
    // missing would still find the text stored by the row before it.
    QFile::remove(platform::registry::userFile());
    if (!stored.isEmpty())
        QVERIFY(gclsRegistry().SaveRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/editor"),
                                              QStringLiteral("editmode"), stored));
    clsEditor &editor = gclsEditor();
    // Filled beforehand so that the checks for empty text below prove that GetEditor() clears both
    // fields.
    editor.Name = QStringLiteral("x");
    editor.EditUsing = QStringLiteral("y");
    editor.GetEditor(qint16(che));
    QCOMPARE(editor.CheckEditor, check);
    QCOMPARE(editor.IsEditor, isEditor);
    QCOMPARE(editor.EditorString, isEditor ? QStringLiteral(" For Editors") : QString());
    QVERIFY(editor.Name.isEmpty());
    QVERIFY(editor.EditUsing.isEmpty());
    // The two go together: an editor gets no script text, everyone else gets some.
    QCOMPARE(editor.Script().isEmpty(), isEditor);
}

void TestWb::editorScriptText()
{
    // Compared character for character, including the doubled spaces and the space at the very
    // end. Script() gives this text only while IsEditor is false, as editorFlag() checks.
    const QString expected = QStringLiteral(
        "<script event=oncontextmenu for=document > window.event.returnValue=false;</script> "
        "<script event=onselectstart for=document>   if((window.event.srcElement.type  != 'text') && "
        "(window.event.srcElement.type  != 'textarea')){event.returnValue=false;document.selection.empty();}</script> "
        "<script event='onkeydown' for=document>if(event.keyCode==116){event.keyCode=0;return false;"
        "event.returnValue=false;}else{if((window.event.srcElement.type  != 'text') && "
        "(window.event.srcElement.type  != 'textarea')){if(window.event.ctrlKey || "
        "window.event.shiftKey){event.returnValue=false;}}}</script> ");
    // As it always was.
    QCOMPARE(gclsEditor().Script(), expected);
}

// ---- pages and reads ---------------------------------------------------

void TestWb::setdocumentThenRead()
{
    wb *w = control();
    // setdocument() has to leave the control ready to be read, or hold the reads until it is; the
    // test puts no wait of its own between the write and the first value().
    w->setdocument(QStringLiteral("<html><body><input id=name value='Ann'><p id=p>Grüße &amp; "
                                  "ẞ</p></body></html>"));
    // The very next statement reads the new page.
    QCOMPARE(w->value(QStringLiteral("name")), QStringLiteral("Ann"));
    // innerHTML is the engine's own serialisation: the ampersand stays written as an entity, while
    // the letters beyond ASCII come back as themselves.
    QCOMPARE(w->innerHTML(QStringLiteral("p")), QStringLiteral("Grüße &amp; ẞ"));
    w->setdocument(QStringLiteral("<body><input id=name value='Bob'></body>"));
    QCOMPARE(w->value(QStringLiteral("name")), QStringLiteral("Bob"));
    // 4 is the state of a finished page; makerPageLoadsInside() sees 1 right after a navigation
    // has begun.
    QCOMPARE(w->ReadyState(), 4);
}

void TestWb::writtenText()
{
    wb *w = control();
    // White space around the page is cut off on both sides, and the editor's script text goes in
    // front, followed by one line break. The text between is kept as given.
    w->setdocument(QStringLiteral(" \t\r\n<body><p id=x>t</p></body>\r\n\t "));
    QCOMPARE(w->documentText(),
             gclsEditor().Script() + QStringLiteral("\r\n<body><p id=x>t</p></body>"));
    QVERIFY(w->focusRequested());
    // The second argument says whether the page asks for the focus; left out, as in the call
    // before, it does.
    w->setdocument(QStringLiteral("<body></body>"), false);
    QVERIFY(!w->focusRequested());

    // The old scripts are inert text to this engine: the page still runs.
    w->setdocument(QStringLiteral("<body><script>var ran=7;</script></body>"));
    // Reads back a variable set by the page's own script, which proves that the text put in front
    // did not stop scripts from running.
    QCOMPARE(w->global(QStringLiteral("ran")).toInt(), 7);
}

void TestWb::readsAndWrites()
{
    wb *w = control();
    // The form holds three controls in the order c1, c2, blankbox0; the list sel stands outside
    // it. CorrectAns and qid are attributes HTML does not know, and left is given as a fraction of
    // a pixel on purpose.
    w->setdocument(QStringLiteral(
        "<body><form><input type=checkbox id=c1 value=3 checked><input type=checkbox id=c2 value=4>"
        "<input id=blankbox0 CorrectAns='Paris' value=''></form>"
        "<div id=box class='sociallist' qid='12' style='position:absolute;left:17.6px;top:5px;display:none'>x</div>"
        "<select id=sel><option value=a>A<option value=b selected>B</select><title>T1</title></body>"));
    QVERIFY(w->checked(QStringLiteral("c1")));
    QVERIFY(!w->checked(QStringLiteral("c2")));
    QCOMPARE(w->value(QStringLiteral("sel")), QStringLiteral("b"));
    QCOMPARE(w->formLength(0), 3);
    // Form 0, element 1, both counted from zero: the second check box, whose value is 4.
    QCOMPARE(w->value(PageRef::formElement(0, 1)), QStringLiteral("4"));
    // CorrectAns exists only as an attribute in the markup, yet property() has to find it and give
    // back the case of its value unchanged.
    QCOMPARE(w->property(QStringLiteral("blankbox0"), QStringLiteral("CorrectAns")).toString(), QStringLiteral("Paris"));
    QCOMPARE(w->attribute(QStringLiteral("box"), QStringLiteral("qid")), QStringLiteral("12"));
    QCOMPARE(w->className(QStringLiteral("box")), QStringLiteral("sociallist"));
    QCOMPARE(w->style(QStringLiteral("box"), QStringLiteral("display")).toString(), QStringLiteral("none"));
    // pixelLeft is a whole number: 17.6px is rounded to 18, not cut to 17.
    QCOMPARE(w->style(QStringLiteral("box"), QStringLiteral("pixelLeft")).toInt(), 18);
    // The title element stands inside the body here and still names the page.
    QCOMPARE(w->title(), QStringLiteral("T1"));
    // The widget's own members of the same names still work.
    QVERIFY(w->style() != nullptr);
    w->setProperty("tag", 5);
    QCOMPARE(w->property("tag").toInt(), 5);

    // Missing elements and names are failed steps: empty values.
    QCOMPARE(w->value(QStringLiteral("nothere")), QString());
    QVERIFY(!w->checked(QStringLiteral("nothere")));
    QVERIFY(!w->property(QStringLiteral("nothere"), QStringLiteral("value")).isValid());
    // A missing element shows up differently by type: an empty string, false, or an invalid
    // QVariant. Callers that must tell an empty field from a missing one need exists().
    QVERIFY(!w->exists(QStringLiteral("nothere")));
    QVERIFY(!w->eval(QStringLiteral("no.such.thing")).isValid());

    // Writes do not wait, yet later reads see them.
    w->setValue(QStringLiteral("blankbox0"), QStringLiteral("a \"quoted\" </script> text\u2028"));
    w->setChecked(QStringLiteral("c2"), true);
    w->setClassName(QStringLiteral("box"), QStringLiteral("sociallist1"));
    // Writing an empty string takes the inline display:none away again, so the second answer of
    // the batch below is empty.
    w->setStyle(QStringLiteral("box"), QStringLiteral("display"), QString());
    // The counterpart of reading pixelLeft: the bare number 40 ends up as 40px in style.top.
    w->setStyle(QStringLiteral("box"), QStringLiteral("pixelTop"), 40);
    w->setInnerHTML(QStringLiteral("box"), QStringLiteral("<b id=bold>new</b>"));
    // A write to an element that is not there is dropped and must not upset the writes and reads
    // after it.
    w->setValue(QStringLiteral("nothere"), QStringLiteral("ignored"));
    // The text holds quotes, a closing script tag and U+2028, each of which could end a string or
    // a script if it were pasted in raw. It has to come back exactly as written.
    QCOMPARE(w->value(QStringLiteral("blankbox0")), QStringLiteral("a \"quoted\" </script> text\u2028"));
    QVERIFY(w->checked(QStringLiteral("c2")));
    // The fourth expression throws. Its place in the list is kept with an invalid value and the
    // fifth is still worked out, so callers can go by position.
    const QVariantList b = w->batch({QStringLiteral("document.getElementById('box').className"),
                                     QStringLiteral("document.getElementById('box').style.display"),
                                     QStringLiteral("document.getElementById('box').style.top"),
                                     QStringLiteral("undefinedName.x"),
                                     QStringLiteral("document.getElementById('bold').innerHTML")});
    QCOMPARE(b.size(), 5);
    QCOMPARE(b.at(0).toString(), QStringLiteral("sociallist1"));
    QCOMPARE(b.at(1).toString(), QString());
    QCOMPARE(b.at(2).toString(), QStringLiteral("40px"));
    QVERIFY(!b.at(3).isValid());
    QCOMPARE(b.at(4).toString(), QStringLiteral("new"));

    const PageElement e = w->element(QStringLiteral("box"));
    QVERIFY(!e.isNull());
    // Tag names come in upper case, as the DOM gives them for HTML, and attribute names are found
    // whatever their case: qid is asked for as QID.
    QCOMPARE(e.tagName, QStringLiteral("DIV"));
    QCOMPARE(e.attribute(QStringLiteral("QID")), QStringLiteral("12"));
    // An element described once is found again by its place.
    w->setClassName(e, QStringLiteral("again"));
    QCOMPARE(w->className(QStringLiteral("box")), QStringLiteral("again"));
}

void TestWb::sharedIds()
{
    wb *w = control();
    w->setdocument(QStringLiteral("<body><input type=radio id=qtype value=1><input type=radio id=qtype value=2 checked>"
                                  "<input type=radio name=grp value=x></body>"));
    // Counts every element with the id, so code can tell a single element from a collection before
    // it reads.
    QCOMPARE(w->count(QStringLiteral("qtype")), 2);
    // Elements that share an id form a collection: only an index reads one.
    QCOMPARE(w->value(QStringLiteral("qtype")), QString());
    // Indexes start at 0. With two elements, 0 and 1 exist and 2 does not.
    QCOMPARE(w->value(PageRef(QStringLiteral("qtype"), 0)), QStringLiteral("1"));
    QVERIFY(w->checked(PageRef(QStringLiteral("qtype"), 1)));
    QVERIFY(!w->exists(PageRef(QStringLiteral("qtype"), 2)));
    // A name stands in for a missing id.
    QCOMPARE(w->value(QStringLiteral("grp")), QStringLiteral("x"));
    // position() counts over the whole document, so position 0 is the html element itself.
    QCOMPARE(w->element(PageRef::position(0)).tagName, QStringLiteral("HTML"));
}

void TestWb::globalsAndCalls()
{
    wb *w = control();
    // A variable declared with let is not a property of window, unlike one declared with var.
    // global() has to find both kinds by name.
    w->setdocument(QStringLiteral("<body><script>var tot=3; var g_userAnsStr='<a/>'; let scoped='s';"
                                  "function uans(x){tot=tot+x;return tot;}"
                                  "function pair(a,b){return a+'|'+b;}</script></body>"));
    QCOMPARE(w->global(QStringLiteral("tot")).toInt(), 3);
    QCOMPARE(w->global(QStringLiteral("g_userAnsStr")).toString(), QStringLiteral("<a/>"));
    QCOMPARE(w->global(QStringLiteral("scoped")).toString(), QStringLiteral("s"));
    // tot starts at 3, so adding -1 gives 2. The page's variable really changed, and setGlobal()
    // below overwrites it.
    QCOMPARE(w->call(QStringLiteral("uans"), {-1}).toInt(), 2);
    // Arguments keep their type and text: the quote in x'y must not end a string on the way, and 5
    // arrives as a number that the page joins to the text.
    QCOMPARE(w->call(QStringLiteral("pair"), {QStringLiteral("x'y"), 5}).toString(), QStringLiteral("x'y|5"));
    w->setGlobal(QStringLiteral("tot"), 1);
    QCOMPARE(w->global(QStringLiteral("tot")).toInt(), 1);
    // A name the page lacks fails that one step only.
    QVERIFY(!w->global(QStringLiteral("missing")).isValid());
    QVERIFY(!w->call(QStringLiteral("missing"), {1}).isValid());
    // Text that is not a plain name must not be run as script. It fails as a missing name does,
    // and tot still reads 1 afterwards.
    QVERIFY(!w->global(QStringLiteral("a b; alert(1)")).isValid());
    QCOMPARE(w->global(QStringLiteral("tot")).toInt(), 1);
}

void TestWb::pageSize()
{
    wb *w = control();
    // Without the margin set to 0 the body's default margin would add to the height and the exact
    // comparison would not hold.
    w->setdocument(QStringLiteral("<body style='margin:0'><div style='width:300px;height:2000px'></div></body>"));
    // The control counts 15 units to a CSS pixel, so 2000px reads as 30000. The width is only
    // checked from below, because the page is at least as wide as the view, whatever that is.
    QCOMPARE(w->getHeight(), 2000 * 15);
    QVERIFY(w->getWidth() >= 300 * 15);
}

void TestWb::localFilesLoad()
{
    // Package and theme pictures are written as file:// addresses.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = packageFile(QStringLiteral("pic.png"));
    QVERIFY(image.save(path));
    wb *w = control();
    w->setdocument(QStringLiteral("<body><img id=i src='%1'></body>").arg(QUrl::fromLocalFile(path).toString()));
    // naturalWidth stays 0 until the picture is loaded and decoded, which may be after the page
    // itself is ready, so the value is polled. The 7 shows that it is the picture saved above.
    QTRY_COMPARE_WITH_TIMEOUT(w->eval(QStringLiteral("document.getElementById('i').naturalWidth")).toInt(), 7, kLong);
}

// ---- events --------------------------------------------------------------

void TestWb::clickWalk_data()
{
    // Each row clicks one element and says which func the walk up through its ancestors must find.
    // The walk starts at the clicked element itself and takes the nearest func; its name is
    // reported in lower case.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("funcName");
    QTest::addColumn<QString>("withFunc"); // id, "BODY", or empty for no object

    QTest::newRow("span in div with mixed-case func")
        << "<div id=d func='StartTest'><span id=s>go</span></div>" << "s" << "starttest" << "d";
    QTest::newRow("own func wins over the ancestor's")
        << "<div id=d func='outer'><span id=s func='Inner'>go</span></div>" << "s" << "inner" << "s";
    // An empty func is still a func: it ends the walk at the span with no command, and the div's
    // outer is not reached. The word Null in the next row counts as no func, so there the walk
    // goes on.
    QTest::newRow("empty func stops the walk")
        << "<div id=d func='outer'><span id=s func=''>go</span></div>" << "s" << "" << "s";
    QTest::newRow("Null counts as missing")
        << "<div id=d func='outer'><span id=s func='Null'>go</span></div>" << "s" << "outer" << "d";
    QTest::newRow("plain paragraph gives the body") << "<p id=s>text</p>" << "s" << "" << "BODY";
    // The walk covers the clicked element and 24 steps above it. With 23 divs around the span, the
    // body is the 24th step and is still reached.
    QTest::newRow("24 levels below the body still reaches it")
        << nested(23, QStringLiteral("<span id=s>x</span>")) << "s" << "" << "BODY";
    // One div more puts the body 25 steps up, beyond the walk, so no object is reported at all.
    QTest::newRow("25 levels below the body gives no object")
        << nested(24, QStringLiteral("<span id=s>x</span>")) << "s" << "" << "";
    // The div with the func wraps 23 others, which makes it the 24th step from the span: the last
    // one that is looked at.
    QTest::newRow("func 24 levels up is found")
        << QStringLiteral("<div id=d func=Far>%1</div>").arg(nested(23, QStringLiteral("<span id=s>x</span>")))
        << "s" << "far" << "d";
}

void TestWb::clickWalk()
{
    QFETCH(QString, body);
    QFETCH(QString, target);
    QFETCH(QString, funcName);
    QFETCH(QString, withFunc);

    wb *w = control();
    Recorder rec(w);
    w->setdocument(QStringLiteral("<html><body>%1</body></html>").arg(body));
    QVERIFY(fixture::clickOn(w, QLatin1Char('#') + target));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
    const ClickRecord r = rec.records.first();
    QCOMPARE(r.kind, QStringLiteral("click"));
    QCOMPARE(r.funcName, funcName);
    // The source is the clicked element in every row, however far up the func was found.
    QCOMPARE(r.srcObj.id, target);
    if (withFunc.isEmpty()) {
        QVERIFY(r.objWithFunc.isNull());
    } else if (withFunc == QLatin1String("BODY")) {
        QCOMPARE(r.objWithFunc.tagName, QStringLiteral("BODY"));
    } else {
        QCOMPARE(r.objWithFunc.id, withFunc);
    }
    // The control still holds the event after its signal has been handled, for code that asks for
    // it instead of taking the arguments.
    QCOMPARE(w->currentEvent().funcName, funcName);
}

void TestWb::realMouseClick()
{
    wb *w = control();
    Recorder rec(w);
    // The bold element fills the whole div, so the point (50, 50) hits the bold one. The source is
    // then b while the command comes from its parent d. The margin of 0 makes page and view
    // coordinates agree.
    w->setdocument(QStringLiteral("<body style='margin:0'><div id=d func='Next' type2='x' "
                                  "style='width:200px;height:100px'><b id=b style='display:block;height:100px'>"
                                  "go</b></div></body>"));
    QVERIFY(realClick(QPoint(50, 50), [&] { return !rec.records.isEmpty(); }));
    // realClick() may press more than once until the page takes a click; exactly one record has to
    // come of it.
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
    QCOMPARE(rec.records.first().funcName, QStringLiteral("next"));
    QCOMPARE(rec.records.first().objWithFunc.id, QStringLiteral("d"));
    QCOMPARE(rec.records.first().objWithFunc.attribute(QStringLiteral("TYPE2")), QStringLiteral("x"));
    QCOMPARE(rec.records.first().srcObj.id, QStringLiteral("b"));
}

void TestWb::doubleAndRightClick()
{
    wb *w = control();
    Recorder rec(w);
    w->setdocument(
        QStringLiteral("<body><div id=d func='Pick' style='padding:20px'>x</div></body>"));
    // One click, the second click of the pair (not reported, as before), the
    // double click; then the context menu.
    QVERIFY(fixture::gestureOn(w, QStringLiteral("#d"), fixture::Gesture::DoubleClick));
    // Both must be in before the right click is sent, so that the places 0, 1 and 2 below stand
    // for click, double click and context menu.
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 2, kLong);
    QVERIFY(fixture::gestureOn(w, QStringLiteral("#d"), fixture::Gesture::RightClick));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 3, kLong);
    QCOMPARE(rec.records.at(0).kind, QStringLiteral("click"));
    QCOMPARE(rec.records.at(1).kind, QStringLiteral("dblclick"));
    QCOMPARE(rec.records.at(1).funcName, QStringLiteral("pick"));
    QCOMPARE(rec.records.at(2).kind, QStringLiteral("rclick"));
    QCOMPARE(rec.records.at(2).objWithFunc.id, QStringLiteral("d"));
}

// Input that reaches the page late while the page answers the program's
// reads at once, as on a loaded machine, is one gesture from the user's
// one: never a second made for want of an answer.
void TestWb::oneGestureReachingThePageLate_data()
{
    QTest::addColumn<int>("gesture");
    // The number of mousedown events the page itself must count, which would show a repeated
    // gesture even if the control had reported it only once.
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("click") << int(fixture::Gesture::Click) << 1 << QStringList{QStringLiteral("click")};
    QTest::newRow("double click") << int(fixture::Gesture::DoubleClick) << 2
                                  << QStringList{QStringLiteral("click"), QStringLiteral("dblclick")};
    QTest::newRow("right click") << int(fixture::Gesture::RightClick) << 1 << QStringList{QStringLiteral("rclick")};
}

void TestWb::oneGestureReachingThePageLate()
{
    QFETCH(int, gesture);
    QFETCH(int, presses);
    QFETCH(QStringList, kinds);
    wb *w = control();
    Recorder rec(w);
    w->setdocument(QStringLiteral("<body><div id=d func='Pick' style='padding:20px'>x</div></body>"));
    // The page has to be on the screen first: from here on every press takes more than two seconds
    // to arrive, and the gesture must land on the drawn element.
    QVERIFY(fixture::waitPainted(w, kLong));
    // Counts only presses of real input, and does so in the capture phase, ahead of handlers on
    // the element.
    QVERIFY(w->eval(QStringLiteral("(function(){window.__downs=0;document.addEventListener('mousedown',"
                                   "function(ev){if(ev.isTrusted)window.__downs++;},true);return true;})()"))
                .toBool());
    // The focus proxy is the widget inside the view that takes the input. The delay must be longer
    // than the page's answers to ordinary reads, which are not held back, so that the page seems
    // idle while the gesture is still under way.
    LateMouse late(w->browser()->focusProxy(), 2500);
    QVERIFY(fixture::gestureOn(w, QStringLiteral("#d"), fixture::Gesture(gesture)));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), kinds.size(), kLong);
    // Whatever was sent has arrived once the page has none held back.
    QTRY_VERIFY_WITH_TIMEOUT(late.nothingHeld(), kLong);
    // Handing an event to the widget is not yet the page having handled it. Waiting for another
    // painted frame gives a surplus press time to be counted before __downs is read.
    QVERIFY(fixture::waitPainted(w, kLong));
    // A double click is two presses, the other gestures one. More would mean that a gesture was
    // sent again for want of an early answer.
    QCOMPARE(w->eval(QStringLiteral("window.__downs")).toInt(), presses);
    QStringList seen;
    for (const ClickRecord &r : rec.records)
        seen << r.kind;
    QCOMPARE(seen, kinds);
}

void TestWb::keyFilter_data()
{
    QTest::addColumn<QString>("element"); // the element #t, or one inside it
    QTest::addColumn<int>("key");         // Qt::Key
    QTest::addColumn<int>("keyCode");
    // Whether KeyDown and KeyUp must be raised. Where text can be typed, letters and the space
    // stay with the element, while Enter, Esc and the function keys still go to the program.
    QTest::addColumn<bool>("raised");

    QTest::newRow("A in a text field") << "<input type=text id=t>" << int(Qt::Key_A) << 65 << false;
    QTest::newRow("Enter in a text field") << "<input type=text id=t>" << int(Qt::Key_Return) << 13 << true;
    QTest::newRow("Esc in a text field") << "<input type=text id=t>" << int(Qt::Key_Escape) << 27 << true;
    QTest::newRow("space in a text field") << "<input type=text id=t>" << int(Qt::Key_Space) << 32 << false;
    QTest::newRow("A in a text area") << "<textarea id=t></textarea>" << int(Qt::Key_A) << 65 << false;
    QTest::newRow("A in a search field") << "<input type=search id=t>" << int(Qt::Key_A) << 65 << false;
    QTest::newRow("A in a field without a type") << "<input id=t>" << int(Qt::Key_A) << 65 << false;
    QTest::newRow("A in a div") << "<div id=t tabindex=0>x</div>" << int(Qt::Key_A) << 65 << true;
    // A list box picks its option by letter.
    QTest::newRow("A on select-one") << "<select id=t><option>a</select>" << int(Qt::Key_A) << 65 << false;
    QTest::newRow("A on a check box") << "<input type=checkbox id=t>" << int(Qt::Key_A) << 65 << true;
    QTest::newRow("N on a button") << "<button id=t>b</button>" << int(Qt::Key_N) << 78 << true;
    // A discussion box and the like: text typed there is text.
    QTest::newRow("N in an editable element") << "<div id=t contenteditable>x</div>" << int(Qt::Key_N) << 78 << false;
    QTest::newRow("X inside an editable element")
        << "<div contenteditable><p id=t tabindex=0>x</p></div>" << int(Qt::Key_X) << 88 << false;
    QTest::newRow("Enter in an editable element") << "<div id=t contenteditable>x</div>" << int(Qt::Key_Return) << 13 << true;
    // Space ticks, presses or opens a focused control; elsewhere it is the
    // page's key.
    QTest::newRow("space on a check box") << "<input type=checkbox id=t>" << int(Qt::Key_Space) << 32 << false;
    QTest::newRow("space on a radio button") << "<input type=radio id=t>" << int(Qt::Key_Space) << 32 << false;
    QTest::newRow("space on a button") << "<button id=t>b</button>" << int(Qt::Key_Space) << 32 << false;
    QTest::newRow("space on a list") << "<select id=t><option>a</select>" << int(Qt::Key_Space) << 32 << false;
    QTest::newRow("space in a div") << "<div id=t tabindex=0>x</div>" << int(Qt::Key_Space) << 32 << true;
    // The function keys are the program's, in a text field too.
    QTest::newRow("F7 in a text field") << "<input type=text id=t>" << int(Qt::Key_F7) << 118 << true;
    QTest::newRow("F12 in a text area") << "<textarea id=t></textarea>" << int(Qt::Key_F12) << 123 << true;
    QTest::newRow("F9 in an editable element") << "<div id=t contenteditable>x</div>" << int(Qt::Key_F9) << 120 << true;
    // Unlike a button or a check box, a link is not worked by the space key, so the key goes to
    // the program.
    QTest::newRow("space on a link") << "<a id=t href='#x'>l</a>" << int(Qt::Key_Space) << 32 << true;
}

void TestWb::keyFilter()
{
    QFETCH(QString, element);
    QFETCH(int, key);
    QFETCH(int, keyCode);
    QFETCH(bool, raised);

    wb *w = control();
    Recorder rec(w);
    // The extra div takes the marker key. It stands outside the element under test, so the marker
    // is reported whatever that element does with its keys.
    w->setdocument(QStringLiteral("<body>%1<div id=after tabindex=0>z</div></body>").arg(element));
    QVERIFY(fixture::keyOn(w, QStringLiteral("#t"), Qt::Key(key)));
    // A marker after the key: events keep their order, so once it is in,
    // the key's events are in too.
    QVERIFY(fixture::keyOn(w, QStringLiteral("#after"), Qt::Key_F2));
    // 113 is F2. Waiting for its key up, not just its key down, makes sure that both marker
    // records are in before they are counted.
    QTRY_VERIFY_WITH_TIMEOUT(!rec.records.isEmpty() && rec.records.last().keyCode == 113
                                 && rec.records.last().kind == QLatin1String("keyup"),
                             kLong);
    // (Space on a control clicks it: that is no key event.)
    rec.records.removeIf([](const ClickRecord &r) { return r.kind == QLatin1String("click"); });
    // The marker alone gives two records, key down and key up. A key that is let through adds two
    // more, so 4 means raised and 2 means kept by the element.
    QCOMPARE(rec.records.size(), raised ? 4 : 2);
    if (raised) {
        QCOMPARE(rec.records.at(0).kind, QStringLiteral("keydown"));
        QCOMPARE(rec.records.at(0).keyCode, keyCode);
        QCOMPARE(rec.records.at(0).srcObj.id, QStringLiteral("t"));
        QCOMPARE(rec.records.at(1).kind, QStringLiteral("keyup"));
    }
}

void TestWb::ctrlKeyInATextField()
{
    // Ctrl with a letter in a text field reaches the program (which of them
    // it takes there is its own to say); the letter alone is text.
    wb *w = control();
    Recorder rec(w);
    w->setdocument(QStringLiteral("<body><input type=text id=t><div id=after tabindex=0>z</div></body>"));
    QVERIFY(fixture::keyOn(w, QStringLiteral("#t"), Qt::Key_O, Qt::ControlModifier));
    QVERIFY(fixture::keyOn(w, QStringLiteral("#after"), Qt::Key_F2));
    QTRY_VERIFY_WITH_TIMEOUT(!rec.records.isEmpty() && rec.records.last().keyCode == 113
                                 && rec.records.last().kind == QLatin1String("keyup"),
                             kLong);
    // Searched for by code instead of by position, because the Ctrl key may be reported too,
    // before the letter. 79 is O.
    const auto o = std::find_if(rec.records.cbegin(), rec.records.cend(), [](const ClickRecord &r) {
        return r.kind == QLatin1String("keydown") && r.keyCode == 79;
    });
    QVERIFY(o != rec.records.cend());
    QCOMPARE(o->srcObj.id, QStringLiteral("t"));
}

void TestWb::userChangesAreTold()
{
    // What the user types, and the pointer let go (a drop), are told after
    // the page's own handlers ran: a read then sees the change.
    wb *w = control();
    QList<PageElement> told;
    QList<QString> seen;
    // The handler reads the page while it is being told of the change, which is how a caller would
    // use the signal; the value it sees is what the test judges.
    connect(w, &wb::Input, this, [&](const PageElement &src) {
        told.append(src);
        seen.append(w->value(PageRef(QStringLiteral("t"))));
    });
    w->setdocument(QStringLiteral("<body><input type=text id=t><div id=d style='padding:20px'>drop here</div>"
                                  "<script>document.getElementById('d').addEventListener('pointerup',function(){"
                                  "document.getElementById('t').value+='!';});</script></body>"));
    // Puts the focus into the field before the typing. Letting go of the mouse here may itself be
    // told as a change, which is why the checks look for a value in the list and not for a count.
    QVERIFY(fixture::clickOn(w, QStringLiteral("#t")));
    QTest::keyClicks(w->browser()->focusProxy(), QStringLiteral("ab"));
    // Each letter may be told on its own, so "a" can be in the list before "ab" turns up.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QStringLiteral("ab")), kLong);
    QVERIFY(std::any_of(told.cbegin(), told.cend(), [](const PageElement &e) { return e.id == QLatin1String("t"); }));
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    // The page's own pointerup handler adds the exclamation mark. Reading "ab!" proves that the
    // signal came after that handler had run.
    QTRY_VERIFY_WITH_TIMEOUT(seen.contains(QStringLiteral("ab!")), kLong);
    // Script's own changes are not the user's.
    const qsizetype before = told.size();
    w->exec(QStringLiteral("var t=document.getElementById('t');t.value='x';"
                           "t.dispatchEvent(new Event('input',{bubbles:true}));"));
    // Nothing is expected to arrive, so there is no condition to wait for: a fixed time is allowed
    // to pass and the count must stand.
    QTest::qWait(300);
    QCOMPARE(told.size(), before);
}

void TestWb::documentScriptEffects_data()
{
    // With the editor flag set the page gets none of the blocking scripts, so the same event must
    // come through uncancelled.
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("cancelled");

    // Each script makes an event, dispatches it and returns defaultPrevented. dispatchEvent() runs
    // the handlers before it returns, so the answer is known at once.
    const QString menu = QStringLiteral(
        "(function(){var e=new MouseEvent('contextmenu',{bubbles:true,cancelable:true});"
        "document.getElementById('p').dispatchEvent(e);return e.defaultPrevented;})()");
    const auto select = [](const QString &id) {
        return QStringLiteral("(function(){var e=new Event('selectstart',{bubbles:true,cancelable:true});"
                              "document.getElementById('%1').dispatchEvent(e);return e.defaultPrevented;})()")
            .arg(id);
    };
    QTest::newRow("context menu") << false << menu << true;
    QTest::newRow("context menu, editor") << true << menu << false;
    QTest::newRow("selection in a paragraph") << false << select(QStringLiteral("p")) << true;
    QTest::newRow("selection in a text field") << false << select(QStringLiteral("t")) << false;
    QTest::newRow("selection, editor") << true << select(QStringLiteral("p")) << false;
    QTest::newRow("F5") << false << dispatchKey(QStringLiteral("t"), QStringLiteral("keydown"), 116) << true;
    QTest::newRow("F5, editor") << true << dispatchKey(QStringLiteral("t"), QStringLiteral("keydown"), 116) << false;
    // Outside text fields, Ctrl or Shift with a key is cancelled; the same key alone, or Ctrl+A
    // inside a text field, is left to the page.
    QTest::newRow("Ctrl+A outside text fields")
        << false << dispatchKey(QStringLiteral("p"), QStringLiteral("keydown"), 65, true) << true;
    QTest::newRow("Ctrl+A in a text field")
        << false << dispatchKey(QStringLiteral("t"), QStringLiteral("keydown"), 65, true) << false;
    QTest::newRow("plain key outside text fields")
        << false << dispatchKey(QStringLiteral("p"), QStringLiteral("keydown"), 65) << false;
    QTest::newRow("Shift+A outside text fields")
        << false << dispatchKey(QStringLiteral("p"), QStringLiteral("keydown"), 65, false, true) << true;
    // Keyboard users go back with Shift+Tab.
    QTest::newRow("Shift+Tab outside text fields")
        << false << dispatchKey(QStringLiteral("p"), QStringLiteral("keydown"), 9, false, true) << false;
    // Only Shift+Tab on its own is let through. With Ctrl held as well, the general rule for Ctrl
    // applies again.
    QTest::newRow("Ctrl+Shift+Tab outside text fields")
        << false << dispatchKey(QStringLiteral("p"), QStringLiteral("keydown"), 9, true, true) << true;
}

void TestWb::documentScriptEffects()
{
    QFETCH(bool, editor);
    QFETCH(QString, script);
    QFETCH(bool, cancelled);

    // Has to be set before setdocument(), which decides from it whether the script text goes in
    // front of the page, as the check of documentText() shows.
    gclsEditor().IsEditor = editor;
    wb *w = control();
    w->setdocument(QStringLiteral("<body><p id=p tabindex=0>text</p><input type=text id=t></body>"));
    QCOMPARE(w->documentText().startsWith(QLatin1String("<script")), !editor);
    QCOMPARE(w->eval(script).toBool(), cancelled);
}

void TestWb::shiftTabGoesBack_data()
{
    QTest::addColumn<QString>("element"); // #second, where Shift+Tab is pressed

    QTest::newRow("from a button") << "<button id=second>b</button>";
    QTest::newRow("from a check box") << "<input type=checkbox id=second>";
    QTest::newRow("from a link") << "<a id=second href='#x'>l</a>";
    QTest::newRow("from a command element") << "<div id=second tabindex=0 func=Next>n</div>";
    QTest::newRow("from a text field") << "<input type=text id=second>";
}

void TestWb::shiftTabGoesBack()
{
    QFETCH(QString, element);
    wb *w = control();
    // #first stands directly before the element under test, so it is the one that going back must
    // focus.
    w->setdocument(QStringLiteral("<body><button id=first>a</button>%1</body>").arg(element));
    // Qt names the Tab key pressed with Shift Key_Backtab; the modifier is passed along so that
    // the page sees Shift held.
    QVERIFY(fixture::keyOn(w, QStringLiteral("#second"), Qt::Key_Backtab, Qt::ShiftModifier));
    QTRY_COMPARE_WITH_TIMEOUT(w->eval(QStringLiteral("document.activeElement?document.activeElement.id:''")).toString(),
                              QStringLiteral("first"), kLong);
}

void TestWb::commandKeysFromAFrame_data()
{
    QTest::addColumn<QString>("focus"); // the frame's element clicked first
    QTest::addColumn<int>("key");       // 0: none; the frame's script acts
    QTest::addColumn<int>("modifiers");
    // Expected key downs apart from the closing F8. An empty list means that the key stays with
    // the frame. Function keys, Esc and Ctrl+Q go to the program; plain letters, Enter and Space
    // do not, wherever in the frame the focus is.
    QTest::addColumn<QList<int>>("told"); // the key codes the control raises
    const int none = Qt::NoModifier;
    QTest::newRow("F7") << "p" << int(Qt::Key_F7) << none << QList<int>{118};
    QTest::newRow("Esc") << "p" << int(Qt::Key_Escape) << none << QList<int>{27};
    QTest::newRow("Shift+F1") << "p" << int(Qt::Key_F1) << int(Qt::ShiftModifier) << QList<int>{112};
    QTest::newRow("Ctrl+Q") << "p" << int(Qt::Key_Q) << int(Qt::ControlModifier) << QList<int>{81};
    QTest::newRow("F12 in the frame's text field") << "t" << int(Qt::Key_F12) << none << QList<int>{123};
    QTest::newRow("N") << "p" << int(Qt::Key_N) << none << QList<int>{};
    QTest::newRow("N in the frame's text field") << "t" << int(Qt::Key_N) << none << QList<int>{};
    QTest::newRow("Enter") << "p" << int(Qt::Key_Return) << none << QList<int>{};
    QTest::newRow("Space") << "p" << int(Qt::Key_Space) << none << QList<int>{};
    // The frame's field keeps its own editing keys.
    QTest::newRow("Ctrl+X in the frame's text field") << "t" << int(Qt::Key_X) << int(Qt::ControlModifier)
                                                      << QList<int>{};
    QTest::newRow("Ctrl+Z in the frame's text field") << "t" << int(Qt::Key_Z) << int(Qt::ControlModifier)
                                                      << QList<int>{};
    // Ctrl and Alt together type a character on some keyboard layouts, so the pair must not be
    // taken for Ctrl+Q.
    QTest::newRow("Ctrl+Alt+Q (a character)") << "t" << int(Qt::Key_Q)
                                              << int(Qt::ControlModifier | Qt::AltModifier) << QList<int>{};
    // An F7 of the frame's own making, and a message that reads like a key.
    QTest::newRow("the frame's script") << "p" << 0 << none << QList<int>{};
}

void TestWb::commandKeysFromAFrame()
{
    // A show-me item's page (the package's own, in its sandboxed frame):
    // with the focus in it, the program's command keys reach the program as
    // from a text field; the rest are the frame's.
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QList<int>, told);
    // The frame's page reports to its parent with postMessage(): up when it runs, click and the id
    // when it is clicked. On the message forge it makes an F7 by script and writes a console line
    // that looks like a report of a key, then says forged.
    fixture::writeText(packageFile(QStringLiteral("showme.html")),
                       QStringLiteral("<body style='margin:0'><p id=p style='height:40px;margin:0'>Watch</p>"
                                      "<input id=t style='display:block;height:30px'><script>"
                                      "function tell(t){parent.postMessage(t,'*');}"
                                      "addEventListener('click',function(e){tell('click '+e.target.id);},true);"
                                      "addEventListener('message',function(e){if(e.data!=='forge')return;"
                                      "document.body.dispatchEvent(new KeyboardEvent('keydown',{bubbles:true,"
                                      "keyCode:118,which:118}));console.info('keydown 118 000');tell('forged');});"
                                      "tell('up');</script></body>"));
    wb *w = control();
    // The address stands in data-showme and not in src, so the frame stays empty until its box is
    // opened. The sandbox allows scripts but gives the page an origin of its own, so messages are
    // its way to speak to the page around it.
    w->setdocument(QStringLiteral("<body style='margin:0'><details class=showme><summary>Show me</summary>"
                                  "<iframe data-showme=\"file://%1\" width=300 height=100 sandbox=\"allow-scripts\">"
                                  "</iframe></details></body>")
                       .arg(packageFile(QStringLiteral("showme.html"))));
    // Must come before the box is opened; otherwise the frame's first message could be sent with
    // nobody listening.
    fixture::hearFrames(w);
    const auto frameTold = [w](const QString &what) { return fixture::frameTold(w, what); };
    // The item's page runs once its box opens.
    w->exec(QStringLiteral("document.querySelector('details').open=true;"));
    QTRY_VERIFY_WITH_TIMEOUT(frameTold(QStringLiteral("up")), kLong);
    const QPoint frame = fixture::centreOf(w, QStringLiteral("iframe"));
    QVERIFY(!frame.isNull());
    // The frame's paragraph and text field, from its top.
    const QPoint at(frame.x(), frame.y() - 50 + (focus == QLatin1String("p") ? 20 : 55));
    QVERIFY(realClick(at, [&] { return frameTold(QStringLiteral("click ") + focus); }));
    // Made only after the click that gives the frame the focus, so that nothing of that click is
    // in the list.
    Recorder rec(w);
    QWidget *surface = w->browser()->focusProxy();
    if (key) {
        QTest::keyClick(surface, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    } else {
        w->exec(QStringLiteral("document.querySelector('iframe').contentWindow.postMessage('forge','*');"));
        // Waits until the frame has done its part. Otherwise the F8 below could overtake the made
        // key and the test would pass without having tried it.
        QTRY_VERIFY_WITH_TIMEOUT(frameTold(QStringLiteral("forged")), kLong);
    }
    // F8 after it: once it is told, what came before it is told too.
    QTest::keyClick(surface, Qt::Key_F8);
    const auto keyDowns = [&rec] {
        QList<int> codes;
        for (const ClickRecord &r : rec.records) {
            if (r.kind == QLatin1String("keydown"))
                codes << r.keyCode;
        }
        return codes;
    };
    QTRY_VERIFY_WITH_TIMEOUT(keyDowns().contains(119), kLong);
    // The whole list is compared, so a surplus key fails as well: Shift+F1 must give 112 and then
    // 119, with no code for Shift itself.
    QCOMPARE(keyDowns(), told + QList<int>{119});
    for (const ClickRecord &r : rec.records) {
        // The program sees the frame element as the source, never an element inside it, and the
        // frame counts as a place where text is typed.
        QCOMPARE(r.srcObj.tagName, QStringLiteral("IFRAME"));
        QVERIFY(r.srcObj.takesTyping());
    }
}

// ---- navigation --------------------------------------------------------

void TestWb::navigationVerdicts_data()
{
    QTest::addColumn<QString>("url"); // %pkg%: the package folder, %tmp%: the test's folder
    // Together with userStarted this decides about addresses of other sites: only a main-frame
    // navigation started by the user goes to the system's browser. The same address asked for by
    // script, or in a frame, is refused.
    QTest::addColumn<bool>("mainFrame");
    QTest::addColumn<bool>("userStarted");
    QTest::addColumn<NavigationVerdict>("verdict");

    const QString maker = buildsettings::makerDomain();
    QTest::newRow("our page") << "quizmill://page/1/2" << true << false << NavigationVerdict::Inside;
    QTest::newRow("about:blank") << "about:blank" << true << false << NavigationVerdict::Inside;
    QTest::newRow("maker rating page") << QStringLiteral("https://%1/rating/rating.php?id=1").arg(maker) << true
                                       << false << NavigationVerdict::Inside;
    QTest::newRow("maker host in upper case") << QStringLiteral("http://%1/a/Feedback.PHP").arg(maker.toUpper())
                                              << true << false << NavigationVerdict::Inside;
    QTest::newRow("maker page name inside a longer name")
        << QStringLiteral("https://%1/banner/myad.php").arg(maker) << true << false << NavigationVerdict::Inside;
    // Being on the maker's host is not enough to load inside: the .php pages above do, an .html
    // page is treated like any other site.
    QTest::newRow("maker page that is no server page") << QStringLiteral("https://%1/faq.html").arg(maker) << true
                                                       << true << NavigationVerdict::SystemBrowser;
    QTest::newRow("other host naming the maker")
        << QStringLiteral("https://evil.example/%1/rating.php").arg(maker) << true << true
        << NavigationVerdict::SystemBrowser;
    // The host must match as a whole. Here the maker's domain is only the front part of a longer
    // host name.
    QTest::newRow("maker name as a subdomain") << QStringLiteral("https://%1.evil.example/rating.php").arg(maker)
                                               << true << true << NavigationVerdict::SystemBrowser;
    QTest::newRow("other site, user started") << "http://other.example/page.html" << true << true
                                              << NavigationVerdict::SystemBrowser;
    QTest::newRow("other site, by script") << "http://other.example/page.html" << true << false
                                           << NavigationVerdict::Refused;
    QTest::newRow("other site in a frame") << "http://other.example/page.html" << false << true
                                           << NavigationVerdict::Refused;
    QTest::newRow("web address without host") << "http:///x" << true << true << NavigationVerdict::Refused;
    QTest::newRow("local file") << "file:///etc/passwd" << true << true << NavigationVerdict::Refused;
    // The scheme decides, not the text: http inside the query does not turn a file address into a
    // web address.
    QTest::newRow("local file naming http") << "file:///tmp/x?u=http://other.example" << true << true
                                            << NavigationVerdict::Refused;
    QTest::newRow("package page") << "file://%pkg%/note.html" << true << false << NavigationVerdict::Inside;
    QTest::newRow("package file in a frame") << "file://%pkg%/note.html" << false << false
                                             << NavigationVerdict::Inside;
    // This file exists, so it is refused for its place outside the package; none.html in the next
    // row is inside but does not exist, and is refused for that.
    QTest::newRow("file beside the package in a frame") << "file://%tmp%/outside.html" << false << false
                                                        << NavigationVerdict::Refused;
    QTest::newRow("missing package file") << "file://%pkg%/none.html" << true << false
                                          << NavigationVerdict::Refused;
    QTest::newRow("mail link") << "mailto:someone@example.com" << true << true << NavigationVerdict::Refused;
    QTest::newRow("data page") << "data:text/html,<b>x</b>" << true << true << NavigationVerdict::Refused;
}

void TestWb::navigationVerdicts()
{
    QFETCH(QString, url);
    QFETCH(bool, mainFrame);
    QFETCH(bool, userStarted);
    QFETCH(NavigationVerdict, verdict);
    // Both files have to be on the disk before classify() is asked, because a missing file gives
    // another verdict than one that is there.
    fixture::writeText(packageFile(QStringLiteral("note.html")), QStringLiteral("<p>note</p>"));
    fixture::writeText(m_dir.filePath(QStringLiteral("outside.html")), QStringLiteral("<p>outside</p>"));
    // The rows use placeholders for the folders; they are filled in here, in the copy of the
    // address that QFETCH made.
    url.replace(QLatin1String("%pkg%"), package()).replace(QLatin1String("%tmp%"), m_dir.path());
    QCOMPARE(wbPage::classify(QUrl(url), mainFrame, userStarted), verdict);
}

void TestWb::linkToOtherSiteOpensOutside()
{
    wb *w = control();
    QSignalSpy complete(w, &wb::DocumentComplete);
    // The link covers 200 by 100 pixels from the corner of the page, so the point (40, 40) is
    // inside it. The value of the input shows later whether this page is still the one loaded.
    w->setdocument(QStringLiteral("<body style='margin:0'><a id=a href='https://other.example/x?y=1' "
                                  "style='display:block;width:200px;height:100px'>out</a><input id=i value=kept>"
                                  "</body>"));
    // A real click on the link opens it outside.
    QVERIFY(realClick(QPoint(40, 40), [&] { return !m_opened.isEmpty(); }));
    QCOMPARE(m_opened.first(), QUrl(QStringLiteral("https://other.example/x?y=1")));
    // The page stays as it was.
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("kept"));
    // A link sent outside is not a navigation of the control, so no DocumentComplete may be
    // raised.
    QCOMPARE(complete.count(), 0);
}

void TestWb::makerPageLoadsInside_data()
{
    QTest::addColumn<QString>("site"); // the site address in force; empty: the build's
    QTest::addColumn<QString>("url");
    const QString maker = buildsettings::makerDomain();
    QTest::newRow("the build's domain") << QString()
                                        << QStringLiteral("https://%1/rating/parlwise.php?a=1").arg(maker);
    // A site address set at run time (QUIZMILL_SITE_URL) counts as the maker's.
    QTest::newRow("the site address in force") << "http://127.0.0.1:%port%/"
                                               << "http://127.0.0.1:%port%/rating/parlwise.php?a=1";
}

void TestWb::makerPageLoadsInside()
{
    QFETCH(QString, site);
    QFETCH(QString, url);
    // A port of the loopback where nothing listens.
    QTcpServer closed;
    // The system picks a free port. Closing the server again leaves a port that is very likely
    // unused, so a connection to it is refused at once instead of running into a time limit.
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const QString port = QString::number(closed.serverPort());
    closed.close();
    site.replace(QLatin1String("%port%"), port);
    url.replace(QLatin1String("%port%"), port);
    // Set before classify() is asked and before the navigation, since both go by the address in
    // force. The row with an empty site keeps the one from init().
    if (!site.isEmpty())
        siteURL() = site;
    // The third argument is left out on purpose: these pages load inside without the user having
    // started the navigation.
    QCOMPARE(wbPage::classify(QUrl(url), true), NavigationVerdict::Inside);
    wb *w = control();
    QSignalSpy complete(w, &wb::DocumentComplete);
    w->Navigate2(url);
    // Navigate2() only begins the navigation and returns; the outcome is waited for through the
    // signal below.
    QCOMPARE(w->ReadyState(), 1);
    // The maker's server cannot be reached from here: the control shows the
    // page the screens know for that, and reports the address.
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
    // What is reported is the address that was asked for, although the control is showing a page
    // of its own instead.
    QCOMPARE(complete.first().first().toString(), url);
    QVERIFY(w->waitReady(kLong));
    QCOMPARE(w->title(), QStringLiteral("Cannot find server"));
    // A failed load of a maker page must not fall back to the system's browser.
    QVERIFY(m_opened.isEmpty());
    // A page a screen reader can follow: a language, one main landmark, one top heading.
    QCOMPARE(w->eval(QStringLiteral("document.documentElement.lang")).toString(), QStringLiteral("en"));
    QCOMPARE(w->eval(QStringLiteral("document.querySelectorAll('main').length")).toInt(), 1);
    QCOMPARE(w->eval(QStringLiteral("document.querySelectorAll('h1').length")).toInt(), 1);
    QCOMPARE(w->eval(QStringLiteral("document.querySelector('main h1').textContent")).toString(),
             QStringLiteral("Cannot find server"));
}

void TestWb::otherSitesStayOutside()
{
    // With the site address moved, the build's domain still counts; any
    // other host never loads inside.
    siteURL() = QStringLiteral("http://127.0.0.1:8080/");
    // The host differs from the site's in its last digit only, while port and path would fit.
    // Without a user starting it, the verdict is Refused and not SystemBrowser.
    QCOMPARE(wbPage::classify(QUrl(QStringLiteral("http://127.0.0.2:8080/rating.php")), true),
             NavigationVerdict::Refused);
    QCOMPARE(wbPage::classify(QUrl(QStringLiteral("https://%1/rating.php").arg(buildsettings::makerDomain())), true),
             NavigationVerdict::Inside);
}

void TestWb::fileNavigationRefused()
{
    wb *w = control();
    QSignalSpy complete(w, &wb::DocumentComplete);
    w->setdocument(QStringLiteral("<body><a id=a href='file:///etc/hostname'>f</a><input id=i value=kept></body>"));
    // Two ways to the same file: a click made by the page's script, and a request by the program
    // itself. Both have to be refused.
    w->exec(QStringLiteral("document.getElementById('a').click();"));
    w->Navigate2(QStringLiteral("file:///etc/hostname"));
    // The refused navigations must not leave the control waiting for a load that never comes; it
    // is back in state 4 with the old page in place.
    QVERIFY(w->waitReady(kLong));
    QCOMPARE(w->ReadyState(), 4);
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("kept"));
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(complete.count(), 0);
}

void TestWb::pageMovingItselfWhileLoading()
{
    // The refused move ends the loading of the page: the write is over at
    // once (not after the wait's time), and the page works as far as it came.
    wb *w = control();
    Recorder rec(w);
    QSignalSpy complete(w, &wb::DocumentComplete);
    // The script moves the page while it is still being parsed. The div and the input stand before
    // it, so they exist when the move is refused, and both must go on working.
    w->setdocument(QStringLiteral("<body><div id=d func=Here>x</div><input id=i value=v>"
                                  "<script>location.href='http://other.example/';</script><p id=after>a</p></body>"));
    QCOMPARE(w->ReadyState(), 4);
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("v"));
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
    QCOMPARE(rec.records.first().funcName, QStringLiteral("here"));
    QVERIFY(m_opened.isEmpty());
    // Neither the write nor the refused move counts as a navigation, so nothing is reported.
    QCOMPARE(complete.count(), 0);
    // The next page is written as usual.
    w->setdocument(QStringLiteral("<body><input id=i value=next></body>"));
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("next"));
    QCOMPARE(complete.count(), 0);
}

void TestWb::ownWritesRaiseNoDocumentComplete()
{
    wb *w = control();
    QSignalSpy complete(w, &wb::DocumentComplete);
    QSignalSpy navigated(w, &wb::NavigateComplete2);
    // A window that rebuilds its page on every DocumentComplete.
    int rebuilds = 0;
    // If a write raised DocumentComplete too, this handler would call itself for ever through
    // setdocument(). The counter shows that it runs once, for the navigation only.
    connect(w, &wb::DocumentComplete, w, [&] {
        ++rebuilds;
        w->setdocument(QStringLiteral("<body><p id=n>%1</p></body>").arg(rebuilds));
    });
    w->setdocument(QStringLiteral("<body>first</body>"));
    // The one real navigation of this test; the write before it must have raised nothing.
    w->Navigate2(QStringLiteral("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
    QTRY_COMPARE_WITH_TIMEOUT(w->innerHTML(QStringLiteral("n")), QStringLiteral("1"), kLong);
    // Leaves time for a second DocumentComplete, caused by the handler's own write, to show up in
    // the count.
    QTest::qWait(300);
    QCOMPARE(rebuilds, 1);
    QCOMPARE(complete.first().first().toString(), QStringLiteral("about:blank"));
    QCOMPARE(navigated.count(), 1);
}

void TestWb::reloadKeepsTheBridge_data()
{
    QTest::addColumn<bool>("byPage");
    QTest::newRow("Refresh2") << false;
    QTest::newRow("the page's own reload") << true;
}

void TestWb::reloadKeepsTheBridge()
{
    QFETCH(bool, byPage);
    wb *w = control();
    QSignalSpy complete(w, &wb::DocumentComplete);
    Recorder rec(w);
    w->setdocument(
        QStringLiteral("<body><div id=d func=Again>x</div><input id=i value=first></body>"));
    // A change made in the live page only. After the reload the field must read first again, which
    // proves that the page came back from the text as it was written.
    w->setValue(QStringLiteral("i"), QStringLiteral("changed"));
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("changed"));
    if (byPage)
        w->exec(QStringLiteral("location.reload();"));
    else
        w->Refresh2();
    // A reload is a navigation: it is reported, and the page is as written.
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("first"));
    // After the reload, clicks must still find their way from the page to the program.
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
    QCOMPARE(rec.records.first().funcName, QStringLiteral("again"));
}

void TestWb::foreignPagesAreNotHeard()
{
    wb *w = control();
    Recorder rec(w);
    auto *sink = w->findChild<wbEventSink *>();
    QVERIFY(sink);
    // The spy counts what arrives at the sink, the recorder what the control then raises. The test
    // needs both to tell an event that came but was dropped from one that never came.
    QSignalSpy reached(sink, &wbEventSink::received);
    w->setdocument(QStringLiteral("<body><div id=d func=Mine>x</div></body>"));
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
    QVERIFY(!reached.isEmpty());
    // A real message of the page serves as the pattern, so that the made one below carries every
    // field a genuine one has.
    const QVariantMap genuine = reached.last().first().toMap();

    // A page that is not ours, even one that got into the control's own
    // script world and learnt the token, speaking the channel's protocol
    // (3: init, 6: invoke, 10: response), reaches the sink but is not heard.
    QSignalSpy complete(w, &wb::DocumentComplete);
    w->Navigate2(QStringLiteral("about:blank"));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
    reached.clear();
    // Only the command name is changed, so it can be recognised if it were raised after all.
    QVariantMap forged = genuine;
    forged.insert(QStringLiteral("funcName"), QStringLiteral("forged"));
    // The script first asks the channel for its objects, looks up the number of the sink's post
    // method in the answer, and then calls it with the made event. It runs in the application's
    // script world, where the transport object is found.
    w->Document()->runJavaScript(
        QStringLiteral("var t=qt.webChannelTransport;t.onmessage=function(m){var d=JSON.parse(m.data);"
                       "if(d.type!==10||d.id!==0)return;var ms=d.data.wbSink.methods,i;"
                       "for(var k=0;k<ms.length;k++)if(ms[k][0]==='post')i=ms[k][1];"
                       "t.send(JSON.stringify({type:6,object:'wbSink',method:i,args:[%1],id:1}));};"
                       "t.send(JSON.stringify({type:3,id:0}));")
            .arg(QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(forged)).toJson(QJsonDocument::Compact))),
        QWebEngineScript::ApplicationWorld);
    // Proves that the made event did reach the sink; without this, the unchanged count of records
    // would say nothing.
    QTRY_COMPARE_WITH_TIMEOUT(reached.count(), 1, kLong);
    QTest::qWait(200);
    // Still only the click made on our own page at the start.
    QCOMPARE(rec.records.size(), 1);

    // Back on a page of ours, its events are heard again.
    w->setdocument(QStringLiteral("<body><div id=d func=Back>x</div></body>"));
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 2, kLong);
    QCOMPARE(rec.records.last().funcName, QStringLiteral("back"));
}


// ---- only the user's own input makes commands --------------------------------

void TestWb::scriptCannotActAsTheUser_data()
{
    // Pasted into the act() function of the test page. The lambda below puts four names in front
    // of each script: d is the div with a command, a the link, b the submit button and f the form.
    QTest::addColumn<QString>("script");
    // Every element carries a command; the link leads outside.
    const auto on = [](const QString &what) {
        return QStringLiteral("var d=document.getElementById('d'),a=document.getElementById('a'),"
                              "b=document.getElementById('b'),f=document.getElementById('f');%1")
            .arg(what);
    };
    QTest::newRow("click()") << on(QStringLiteral("d.click();"));
    QTest::newRow("a made click") << on(QStringLiteral("d.dispatchEvent(new MouseEvent('click',{bubbles:true,detail:1}));"));
    QTest::newRow("a made double click")
        << on(QStringLiteral("d.dispatchEvent(new MouseEvent('dblclick',{bubbles:true,detail:2}));"));
    QTest::newRow("a made right click")
        << on(QStringLiteral("d.dispatchEvent(new MouseEvent('contextmenu',{bubbles:true,cancelable:true}));"));
    QTest::newRow("pointer events and a click")
        << on(QStringLiteral("['pointerdown','mousedown','pointerup','mouseup'].forEach(function(t){"
                             "d.dispatchEvent(new PointerEvent(t,{bubbles:true}));});d.click();"));
    QTest::newRow("a made Ctrl+O")
        << on(QStringLiteral("['keydown','keyup'].forEach(function(t){document.body.dispatchEvent(new KeyboardEvent(t,"
                             "{bubbles:true,cancelable:true,keyCode:79,which:79,key:'o',ctrlKey:true}));});"));
    QTest::newRow("a made key on a command element")
        << on(QStringLiteral("d.focus();['keydown','keyup'].forEach(function(t){d.dispatchEvent(new KeyboardEvent(t,"
                             "{bubbles:true,cancelable:true,keyCode:78,which:78,key:'n'}));});"));
    // Two things at once: a made Enter in the field, and a submit asked for by script, which must
    // not count as a press on the form's button.
    QTest::newRow("a made Enter in a form") << on(QStringLiteral(
        "var i=document.getElementById('i');i.focus();i.dispatchEvent(new KeyboardEvent('keydown',"
        "{bubbles:true,cancelable:true,keyCode:13,key:'Enter'}));f.requestSubmit();"));
    QTest::newRow("click() on a link with a command") << on(QStringLiteral("a.click();"));
    QTest::newRow("a submit button") << on(QStringLiteral("b.click();"));
}

void TestWb::scriptCannotActAsTheUser()
{
    QFETCH(QString, script);
    wb *w = control();
    Recorder rec(w);
    // The page acts once it has drawn, repeatedly, as a package would.
    w->setdocument(QStringLiteral(
        "<body><div id=d func=Exit tabindex=0>exit</div>"
        "<a id=a func=Buy href='http://shop.example/buy'>buy</a>"
        "<form id=f><input id=i><button id=b func=StartTest>start</button><label id=l for=b>go</label></form>"
        "<p id=m func=Marker style='padding:10px'>m</p>"
        "<script>document.getElementById('f').addEventListener('submit',function(e){e.preventDefault();});"
        "var runs=0;function act(){try{%1}catch(e){}if(++runs<5)setTimeout(act,20);else window.acted=true;}"
        "requestAnimationFrame(function(){setTimeout(act,0);});</script></body>")
                       .arg(script));
    // act() runs five times, 20 ms apart, beginning after a frame was drawn, and sets acted on the
    // last run. The try block keeps a script that throws from stopping the count, and the submit
    // event is cancelled so that the form cannot load another page.
    QTRY_VERIFY_WITH_TIMEOUT(w->global(QStringLiteral("acted")).toBool(), kLong);
    // A real click after it: events keep their order, so once the marker
    // is in, whatever the script made would be in too.
    QVERIFY(fixture::clickOn(w, QStringLiteral("#m")));
    QTRY_VERIFY_WITH_TIMEOUT(!rec.records.isEmpty() && rec.records.last().funcName == QLatin1String("marker"), kLong);
    // The marker must be the only record: none of the five runs may have produced a click, a key
    // or a command.
    QCOMPARE(rec.records.size(), 1);
    // The link to another site must not have been opened outside either.
    QVERIFY(m_opened.isEmpty());
}

void TestWb::pageScriptFindsNoBridge()
{
    wb *w = control();
    Recorder rec(w);
    auto *sink = w->findChild<wbEventSink *>();
    QVERIFY(sink);
    // look() in the page below goes through all names on window, passes over the browser's native
    // functions and notes names that sound like a channel or a token. It also calls post or send
    // on any bridge object it finds, and searches the page's own markup for 32 hex digits in a
    // row.
    QSignalSpy reached(sink, &wbEventSink::received);
    // A script that looks for anything of the program by every name it can
    // find, and calls what it finds.
    w->setdocument(QStringLiteral(
        "<body><div id=d func=Go style='padding:10px'>x</div><script>"
        "function look(){var found=[];var names=Object.getOwnPropertyNames(window);"
        "for(var k in window)names.push(k);"
        "var native=/\\{\\s*\\[native code\\]\\s*\\}\\s*$/;"
        "names.forEach(function(n){var v;try{v=window[n];}catch(e){return;}"
        "if(typeof v==='function'&&native.test(Function.prototype.toString.call(v)))return;"
        "if(/qt|qm|bridge|sink|channel|transport|token/i.test(n))found.push(n);});"
        "if(typeof qt!=='undefined')found.push('qt');if(typeof QWebChannel!=='undefined')found.push('QWebChannel');"
        "[window.__qmBridge,window.wbSink,window.qt&&window.qt.webChannelTransport].forEach(function(o,i){"
        "if(o!==undefined&&o!==null){found.push('object '+i);try{o.post({kind:'click',funcName:'forged'});}catch(e){}"
        "try{o.send('{\"type\":3,\"id\":0}');}catch(e){}}});"
        "var text=document.documentElement.outerHTML;if(/[0-9a-f]{32}/.test(text))found.push('a token in the page');"
        "return found;}"
        "setTimeout(function(){window.found=look();},100);</script></body>"));
    // The search starts 100 ms after the page ran, so the list is not there at once.
    QTRY_VERIFY_WITH_TIMEOUT(w->eval(QStringLiteral("Array.isArray(window.found)")).toBool(), kLong);
    // The channel is up by now on the control's side.
    QTest::qWait(200);
    // The names are joined into one text, so that a failure prints what was found.
    QCOMPARE(w->eval(QStringLiteral("window.found.join(',')")).toString(), QString());
    // Checked before the real click below, which does send a message to the sink.
    QCOMPARE(reached.count(), 0);
    // The user's own click still reaches the program.
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
    QCOMPARE(rec.records.first().funcName, QStringLiteral("go"));
}

void TestWb::replayedInputIsNotTheUsers()
{
    wb *w = control();
    Recorder rec(w);
    // The page keeps the user's own events and sends them again later.
    w->setdocument(QStringLiteral(
        "<body><div id=d func=Next tabindex=0 style='padding:10px'>x</div>"
        "<p id=m func=Marker style='padding:10px'>m</p><script>window.kept=[];"
        "['click','keydown','keyup'].forEach(function(t){document.addEventListener(t,function(e){"
        "if(e.isTrusted&&e.target.id==='d')window.kept.push(e);},true);});"
        "function replay(){var d=document.getElementById('d');window.kept.forEach(function(e){"
        "try{d.dispatchEvent(e);}catch(x){}try{d.dispatchEvent(new e.constructor(e.type,e));}catch(x){}});"
        "return window.kept.length;}</script></body>"));
    // The page keeps only events that are real input on #d. replay() then dispatches each kept
    // object itself and also a copy built from it; the engine marks both as made by script.
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QVERIFY(fixture::keyOn(w, QStringLiteral("#d"), Qt::Key_N));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 3, kLong); // click, key down, key up
    // All three events were kept, so the replay really had something to send.
    QCOMPARE(w->call(QStringLiteral("replay")).toInt(), 3);
    QVERIFY(fixture::clickOn(w, QStringLiteral("#m")));
    QTRY_VERIFY_WITH_TIMEOUT(rec.records.last().funcName == QLatin1String("marker"), kLong);
    // Three records from the user's click and key and one from the marker; any replayed event that
    // was heard would make it more.
    QCOMPARE(rec.records.size(), 4);
}

// ---- a page that stops answering ---------------------------------------------

void TestWb::hungPageIsEnded_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("hangsWhileLoading");
    QTest::addColumn<int>("wait"); // how long a read or a load waits here
    // The 50 ms delay lets the page finish loading first, so the write returns normally and it is
    // the next read that meets the endless loop.
    QTest::newRow("script that never ends")
        << "<input id=i value=v><script>setTimeout(function(){for(;;){}},50);</script>" << false << 1500;
    QTest::newRow("script that eats memory")
        << "<input id=i value=v><script>setTimeout(function(){var a=[];for(;;){a.push(new Array(1e5).fill(7));}},50);"
           "</script>"
        << false << 1500;
    // Long enough that a second wait stands out on a busy machine.
    QTest::newRow("page that never finishes loading") << "<input id=i value=v><script>for(;;){}</script>" << true
                                                      << 3000;
}

void TestWb::hungPageIsEnded()
{
    QFETCH(QString, body);
    QFETCH(bool, hangsWhileLoading);
    QFETCH(int, wait);
    // Shorter than the usual limit, since this test has to sit through one full wait. init() puts
    // the normal value back for the next row.
    wb::setWaitTimeout(wait);
    wb *w = control();
    Recorder rec(w);
    w->setdocument(QStringLiteral("<body><p id=p>first</p></body>"));
    // Noted so that the end of the test can show that the page which takes over runs in another
    // process.
    const qint64 firstProcess = w->Document()->renderProcessPid();
    QVERIFY(firstProcess > 0);

    QElapsedTimer clock;
    // Started before the write, because a page that hangs while loading uses up its wait inside
    // setdocument().
    clock.start();
    w->setdocument(QStringLiteral("<body>%1</body>").arg(body));
    if (hangsWhileLoading) {
        // Waited for once, not again in a fresh process (which would take
        // a second wait).
        QVERIFY2(clock.elapsed() < 2 * wait, qPrintable(QString::number(clock.elapsed())));
    } else {
        // Long enough for the page's 50 ms timer to have started the loop, so the read that
        // follows meets a busy page.
        QTest::qWait(300);
        // The first read waits its time, and gets nothing.
        QVERIFY(!w->eval(QStringLiteral("document.title")).isValid());
    }
    // One full wait must have passed, in the write or in the read. With the check above this puts
    // a page that hangs while loading between 3000 and 6000 ms.
    QVERIFY(clock.elapsed() >= wait);
    // The page is marked as not answering: further reads return at once.
    clock.restart();
    QCOMPARE(w->value(QStringLiteral("i")), QString());
    QVERIFY(!w->global(QStringLiteral("x")).isValid());
    // Both reads together have to take less than a single wait, the shortest of which is 1500 ms
    // here.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // Its process is ended and a page of ours says so.
    QTRY_COMPARE_WITH_TIMEOUT(w->title(), QStringLiteral("Not responding"), kLong);
    QCOMPARE(w->eval(QStringLiteral("document.querySelector('main h1').textContent")).toString(),
             QStringLiteral("This item stopped responding"));
    // The mark set when the read got nothing is taken off again once the replacement page is
    // there.
    QVERIFY(w->answering());
    QVERIFY(w->Document()->renderProcessPid() != firstProcess || firstProcess <= 0);
    // Its page is ours: keys and clicks still come through.
    QVERIFY(fixture::keyOn(w, QStringLiteral("body"), Qt::Key_N));
    // 78 is N, pressed on the replacement page: it must be heard like a key on any page the
    // program wrote.
    QTRY_VERIFY_WITH_TIMEOUT(!rec.records.isEmpty() && rec.records.first().keyCode == 78, kLong);
    // And the next page is written as usual.
    w->setdocument(QStringLiteral("<body><input id=i value=next></body>"));
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("next"));
}

void TestWb::pageAfterOneThatHangs()
{
    // The page shown starts a script without end after the last read: the
    // next page cannot come into that process. The process is ended and the
    // page comes in a fresh one.
    constexpr int kWait = 2500;
    wb::setWaitTimeout(kWait);
    wb *w = control();
    // The loop starts when the test says so: on a slow machine a timer could
    // start it before the read.
    w->setdocument(QStringLiteral("<body><p id=p>first</p><script>window.hang=function(){setTimeout(function(){"
                                  "for(;;){}},0);};</script></body>"));
    QCOMPARE(w->innerHTML(QStringLiteral("p")), QStringLiteral("first"));
    // hang() only sets a timer and returns, so this call is over before the loop starts.
    w->exec(QStringLiteral("hang();"));
    // Gives the zero timer time to start the loop. No read is made from here to the write, so the
    // control has not yet noticed that the page is stuck.
    QTest::qWait(300);
    const qint64 firstProcess = w->Document()->renderProcessPid();
    w->setdocument(QStringLiteral("<body><input id=i value=next></body>"));
    QVERIFY(w->answering());
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("next"));
    // The user asked for the next page and must get it; the page that tells of a hang belongs to
    // the case where nothing else is waiting to be shown.
    QVERIFY(w->title() != QLatin1String("Not responding"));
    QVERIFY(w->Document()->renderProcessPid() != firstProcess);
}

void TestWb::crashedPageIsReplaced_data()
{
    QTest::addColumn<int>("signal");
    // A fault of the engine, and the system ending the process (say, when
    // memory runs short).
    QTest::newRow("crashed") << int(SIGSEGV);
    QTest::newRow("killed") << int(SIGKILL);
}

void TestWb::crashedPageIsReplaced()
{
    QFETCH(int, signal);
    wb *w = control();
    w->setdocument(QStringLiteral("<body><input id=i value=v></body>"));
    const qint64 process = w->Document()->renderProcessPid();
    // Needed before kill(), which takes 0 or a negative number to mean a group of processes and
    // not a single one.
    QVERIFY(process > 0);
    // A result of 0 means that the signal was sent. The control learns of the dead process later,
    // so the title is polled.
    QVERIFY(::kill(pid_t(process), signal) == 0);
    // A page of ours says so, in words of its own: nothing ran without end.
    QTRY_COMPARE_WITH_TIMEOUT(w->title(), QStringLiteral("Page closed"), kLong);
    // The same landmarks as on the page for an unreachable server: a language, one main element
    // and one top heading inside it.
    QCOMPARE(pageParts(w), (QVariantList{QStringLiteral("en"), QStringLiteral("Page closed"), 1, 1,
                                         QStringLiteral("This item closed unexpectedly")}));
    QVERIFY(!w->documentText().contains(QStringLiteral("without end")));
    // The process is gone, but the page that replaced it answers, so reads work again without a
    // new write.
    QVERIFY(w->answering());
    w->setdocument(
        QStringLiteral("<body><input id=i value=again><div id=d func=After style='padding:10px'>d</div></body>"));
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("again"));
    // Input reaches the new page.
    Recorder rec(w);
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
}

void TestWb::anotherPageEndsTheSeries_data()
{
    QTest::addColumn<QString>("other");
    // The title that shows the interruption is over and its page is in place. After a reload it is
    // still two, the last page written.
    QTest::addColumn<QString>("otherTitle");
    QTest::newRow("the process crashed") << "crash" << "Page closed";
    QTest::newRow("the process killed") << "kill" << "Page closed";
    QTest::newRow("the page stopped answering") << "hang" << "Not responding";
    QTest::newRow("a reload") << "reload" << "two";
    QTest::newRow("a navigation") << "navigation" << "elsewhere";
}

void TestWb::anotherPageEndsTheSeries()
{
    QFETCH(QString, other);
    QFETCH(QString, otherTitle);
    wb *w = control();
    w->setdocument(itemPage(QStringLiteral("one")));
    w->setdocument(itemPage(QStringLiteral("two")));
    // A precondition: only when the second page went in place of the first is there a running
    // series for the interruption to end.
    QVERIFY(w->writtenInPlace());
    const qint64 process = w->Document()->renderProcessPid();
    if (other == QLatin1String("crash") || other == QLatin1String("kill")) {
        QVERIFY(::kill(pid_t(process), other == QLatin1String("crash") ? SIGSEGV : SIGKILL) == 0);
    } else if (other == QLatin1String("hang")) {
        // Lowered for this row only, so that the read which finds the page stuck does not take the
        // full 20 seconds; the normal limit is set again right after it.
        wb::setWaitTimeout(1500);
        w->exec(QStringLiteral("setTimeout(function(){for(;;){}},50);"));
        QTest::qWait(300);
        // This read is what makes the control notice: it waits its time, gets nothing, and the
        // stuck page is then replaced.
        QVERIFY(!w->eval(QStringLiteral("document.title")).isValid());
        wb::setWaitTimeout(kLong);
    } else if (other == QLatin1String("reload")) {
        w->Refresh2();
    } else {
        const QString file = packageFile(QStringLiteral("elsewhere.html"));
        fixture::writeText(file, QStringLiteral("<!DOCTYPE html><html><head><title>elsewhere</title></head>"
                                                "<body><p>elsewhere</p></body></html>"));
        w->Navigate2(QUrl::fromLocalFile(file).toString());
    }
    // All three are needed. State 4 alone may still belong to the page before, and a title can
    // only be read from a page that answers.
    QTRY_VERIFY_WITH_TIMEOUT(w->ReadyState() == 4 && w->answering() && w->title() == otherTitle, kLong);

    // The next item is a page of its own: written whole, its head's script
    // run, nothing left of the page before.
    w->setdocument(itemPage(QStringLiteral("three")));
    QVERIFY(!w->writtenInPlace());
    QCOMPARE(w->title(), QStringLiteral("three"));
    // The counter starts from nothing in a fresh window, so 1 shows that the head's script ran
    // here, and ran once.
    QCOMPARE(w->eval(QStringLiteral("window.madeWhole")).toInt(), 1);
    QCOMPARE(w->eval(QStringLiteral("document.body.textContent.trim()")).toString(), QStringLiteral("three"));
}

void TestWb::userActivation_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key"); // 0: a click of the mouse
    QTest::addColumn<QStringList>("commands");

    // Enter in the field t makes the engine submit the form f by clicking its button. The second
    // form has a button that leads elsewhere, with a label. Submits are cancelled so that the page
    // stays.
    const QString form = QStringLiteral(
        "<form id=f><input id=t><button type=submit id=go func=Search>go</button></form>"
        "<form id=g><button type=submit id=other func=Exit>exit</button><label id=l for=other>x</label></form>"
        "<script>document.addEventListener('submit',function(e){e.preventDefault();});</script>");
    QTest::newRow("space on a button") << "<button id=b func=Go>b</button>" << "#b" << int(Qt::Key_Space)
                                       << QStringList{"go"};
    QTest::newRow("Enter on a button") << "<button id=b func=Go>b</button>" << "#b" << int(Qt::Key_Return)
                                       << QStringList{"go"};
    // A form's Enter clicks its button: a click on another element than the
    // key's, no command.
    QTest::newRow("Enter in a field gives no click of its form's button") << form << "#t" << int(Qt::Key_Return)
                                                                          << QStringList();
    // The engine passes a click on a label on to the button it belongs to. That click stems from
    // the user's mouse and gives the button's command, unlike the one a form's Enter makes.
    QTest::newRow("a click on a label presses its button")
        << "<button id=b func=Go>b</button><label id=l for=b style='padding:10px'>label</label>" << "#l" << 0
        << QStringList{"go"};
}

void TestWb::userActivation()
{
    QFETCH(QString, body);
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(QStringList, commands);
    wb *w = control();
    Recorder rec(w);
    // The marker paragraph is added to every body; clicking it last shows when all earlier events
    // have arrived.
    w->setdocument(
        QStringLiteral("<body>%1<p id=m func=Marker style='padding:10px'>m</p></body>").arg(body));
    if (key)
        QVERIFY(fixture::keyOn(w, target, Qt::Key(key)));
    else
        QVERIFY(fixture::clickOn(w, target));
    // The page's script has done what it does after the user's input.
    QTRY_VERIFY_WITH_TIMEOUT(w->eval(QStringLiteral("window.acted!==false")).toBool(), kLong);
    QVERIFY(fixture::clickOn(w, QStringLiteral("#m")));
    QTRY_VERIFY_WITH_TIMEOUT(!rec.records.isEmpty() && rec.records.last().funcName == QLatin1String("marker"), kLong);
    QStringList made = commandsOf(rec.records);
    // The wait above made sure that the marker is the last record. It is taken off, and what is
    // left is the work of the input under test.
    made.removeLast();
    QCOMPARE(made, commands);
}

void TestWb::largePage()
{
    // Far beyond what a data: address may hold.
    QString filler;
    // One paragraph has about 40 characters, so 30000 of them make more than a million.
    for (int i = 0; i < 30000; ++i)
        filler += QStringLiteral("<p class=\"x\">line %1 &amp; more text</p>").arg(i);
    wb *w = control();
    Recorder rec(w);
    w->setdocument(
        QStringLiteral("<body><input id=i value=big>%1<div id=d func=End>e</div></body>").arg(filler));
    // The input stands before the filler and the clicked div after it, so together with the count
    // of paragraphs they show that the page arrived whole.
    QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("big"));
    QCOMPARE(w->eval(QStringLiteral("document.getElementsByTagName('p').length")).toInt(), 30000);
    QVERIFY(fixture::clickOn(w, QStringLiteral("#d")));
    QTRY_COMPARE_WITH_TIMEOUT(rec.records.size(), 1, kLong);
}

// ---- the queue ---------------------------------------------------------

// A genuine event of the page, taken from a real click: posted to the
// sink again, it stands for an event that reaches the program at any time.
QVariantMap TestWb::genuineClick(wb *w)
{
    // The sink is a child object of the control. Posting to it later takes the same way as a
    // message from the page.
    auto *sink = w->findChild<wbEventSink *>();
    if (!sink)
        return {};
    QSignalSpy reached(sink, &wbEventSink::received);
    // The press is told as a click; the pointer let go is told after it.
    const auto click = [&]() -> QVariantMap {
        // One click brings several messages, so the right one is picked by its kind and not by its
        // place.
        for (const QList<QVariant> &r : reached)
            if (r.first().toMap().value(QStringLiteral("kind")) == QLatin1String("click"))
                return r.first().toMap();
        return {};
    };
    if (!fixture::clickOn(w, QStringLiteral("#d")) || !QTest::qWaitFor([&] { return !click().isEmpty(); }, kLong))
        return {};
    // Lets the message for the released button arrive now, so that it does not turn up in the
    // middle of the caller's own measurement.
    QTest::qWait(100);
    return click();
}

void TestWb::eventsWaitForReads()
{
    wb *w = control();
    w->setdocument(QStringLiteral("<body><div id=d func=Go>x</div><input id=i value=v></body>"));
    const QVariantMap event = genuineClick(w);
    QVERIFY(!event.isEmpty());
    bool inRead = false;
    bool ranInsideRead = false;
    int clicks = 0;
    // Starts from an empty queue with nothing awaited; a leftover event would otherwise be counted
    // as the posted one.
    QTRY_VERIFY_WITH_TIMEOUT(wbqueue::pending() == 0 && !wb::isBusy(), kLong);
    QTest::qWait(100);
    // Connected only after genuineClick(), so the real click made there is not counted.
    connect(w, &wb::Click, w, [&] {
        ++clicks;
        ranInsideRead = ranInsideRead || inRead;
        // A handler may read the page itself.
        QCOMPARE(w->value(QStringLiteral("i")), QStringLiteral("v"));
    });
    // The event reaches the program while the read is still awaited (the
    // page keeps its thread busy meanwhile).
    auto *sink = w->findChild<wbEventSink *>();
    // A zero timer fires as soon as an event loop runs, and the next one to run is the loop in
    // which eval() waits for its answer. That puts the event in the middle of the read.
    QTimer::singleShot(0, sink, [sink, event] { sink->post(event); });
    inRead = true;
    // Keeps the page busy for 200 ms, so the answer cannot come back before the timer above has
    // posted its event.
    const QVariant v =
        w->eval(QStringLiteral("(function(){var t=Date.now();while(Date.now()-t<200){}return 5;})()"));
    inRead = false;
    QCOMPARE(v.toInt(), 5);
    // The event has reached the sink by now but is still held: handlers must not run between the
    // start of a read and its result.
    QCOMPARE(clicks, 0);
    QTRY_COMPARE_WITH_TIMEOUT(clicks, 1, kLong);
    QVERIFY(!ranInsideRead);
}

void TestWb::timerTickAndPageWaitForRead()
{
    wb *w = control();
    w->setdocument(QStringLiteral("<body><div id=d func=Go>x</div></body>"));
    const QVariantMap event = genuineClick(w);
    QVERIFY(!event.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(wbqueue::pending() == 0 && !wb::isBusy(), kLong);
    QTest::qWait(100);
    QStringList order;
    // Both handlers only note their name; the list is judged by its length, as the order of click
    // and tick is not laid down.
    connect(w, &wb::Click, w, [&] { order << QStringLiteral("click"); });
    auto *sink = w->findChild<wbEventSink *>();
    QTimer::singleShot(0, sink, [sink, event] { sink->post(event); });
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, w, [&] {
        // Timers do not pass through the sink, so their handlers have to ask for the delay
        // themselves. While a read is awaited the function is put into the queue, otherwise
        // nothing needs to wait.
        wb::deferWhileBusy([&] { order << QStringLiteral("tick"); });
    });
    timer.start(0);
    const QVariant v =
        w->eval(QStringLiteral("(function(){var t=Date.now();while(Date.now()-t<200){}return 1;})()"));
    QCOMPARE(v.toInt(), 1);
    // Click and tick both came up during the read, and neither may have run.
    QVERIFY(order.isEmpty());
    QVERIFY(wbqueue::pending() >= 1);
    // Both run once control returns to the event loop, after which the queue must be empty and the
    // control idle.
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, kLong);
    QCOMPARE(wbqueue::pending(), 0);
    QVERIFY(!wb::isBusy());
}

void TestWb::pageHeldDuringWait()
{
    wb *w = control();
    w->setdocument(QStringLiteral("<body><p id=p>old</p></body>"));
    // A timer that writes a page without going through the queue still does
    // not cut into a read: the page is held until the read is over.
    QTimer timer;
    timer.setSingleShot(true);
    // The timer fires inside the wait of the eval() below, so setdocument() is called while that
    // read is still open.
    connect(&timer, &QTimer::timeout, w, [w] { w->setdocument(QStringLiteral("<body><p id=p>new</p></body>")); });
    timer.start(0);
    // The script keeps busy for 100 ms and only then looks at the paragraph. Reading old shows
    // that the new page did not replace the one being read.
    QCOMPARE(w->eval(QStringLiteral("(function(){var t=Date.now();while(Date.now()-t<100){}"
                                    "return document.getElementById('p').innerHTML;})()"))
                 .toString(),
             QStringLiteral("old"));
    QTRY_COMPARE_WITH_TIMEOUT(w->innerHTML(QStringLiteral("p")), QStringLiteral("new"), kLong);
}

// Presses Shift (which does nothing) until the page is heard taking keys.
static bool takesKeys(wb *w)
{
    bool heard = false;
    // Context of the connection below. It goes out of scope with the function, so no connection
    // with a reference to heard outlives it.
    QObject listening;
    QObject::connect(w, &wb::KeyDown, &listening, [&heard](qint32 code, const PageElement &) {
        // 16 is the code of Shift; other keys still on their way do not count.
        heard = heard || code == 16;
    });
    // Up to 20 tries of one second each. An answer to an earlier press counts as well, so a slow
    // page may leave further Shift events behind, which callers have to put up with.
    for (int attempt = 0; attempt < 20 && !heard; ++attempt) {
        QTest::keyClick(w->browser()->focusProxy(), Qt::Key_Shift);
        heard = QTest::qWaitFor([&heard] { return heard; }, 1000);
    }
    return heard;
}

void TestWb::keysAtOnceOverPagesWrittenWhole()
{
    wb *w = control();
    w->setdocument(QStringLiteral("<body><p id=p>0</p></body>"));
    QVERIFY(takesKeys(w));
    // Each N writes a new page whole (no series of items), as a screen
    // moves on: N pressed three times at once moves three pages on.
    int moved = 0;
    // Writes the next page from inside the key's own handler. Only N counts, so Shift events left
    // over from takesKeys() move nothing.
    connect(w, &wb::KeyDown, w, [&moved, w](qint32 code, const PageElement &) {
        if (code != 78)
            return;
        ++moved;
        w->setdocument(QStringLiteral("<body><p id=p>%1</p></body>").arg(moved));
    });
    // No waiting between the presses: the second and third come while the page written for the
    // first may still be on its way.
    for (int press = 0; press < 3; ++press)
        QTest::keyClick(w->browser()->focusProxy(), Qt::Key_N);
    QTRY_COMPARE_WITH_TIMEOUT(moved, 3, kLong);
    QTRY_COMPARE_WITH_TIMEOUT(w->innerHTML(QStringLiteral("p")), QStringLiteral("3"), kLong);
    QTRY_VERIFY_WITH_TIMEOUT(!wb::isBusy() && wbqueue::pending() == 0, kLong);
    // Checked again with the queue empty, to show that no press was delivered a second time.
    QCOMPARE(moved, 3);
}

// An event of a page of ours that the engine brings only after the program
// has put another page in its place (on a loaded machine the page's message
// can come after the program's own round trip to it). A key is the user's
// next press and acts on what is shown then; a click or a change belonged
// to the page that went. Posted to the sink as the engine would bring it.
void TestWb::keyOnItsWayFromAPageReplaced_data()
{
    // How page one gives way: loaded over by a whole page, written in place, followed by a page
    // that is not ours, or covered by a modal dialog.
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<QString>("kind");
    // Whether the late event may still be raised. Only keys are, and only while the screen shows
    // one of our pages with no dialog on top.
    QTest::addColumn<bool>("heard");
    QTest::newRow("loaded over: key down") << "loaded over" << "keydown" << true;
    QTest::newRow("loaded over: key up") << "loaded over" << "keyup" << true;
    QTest::newRow("loaded over: click") << "loaded over" << "click" << false;
    QTest::newRow("loaded over: change") << "loaded over" << "input" << false;
    QTest::newRow("written in place: key down") << "written in place" << "keydown" << true;
    QTest::newRow("written in place: click") << "written in place" << "click" << false;
    QTest::newRow("a page not ours in its place: key down") << "not ours" << "keydown" << false;
    QTest::newRow("a dialog over the screen: key down") << "dialog" << "keydown" << false;
}

void TestWb::keyOnItsWayFromAPageReplaced()
{
    QFETCH(QString, replaced);
    QFETCH(QString, kind);
    QFETCH(bool, heard);
    wb *w = control();
    auto *sink = w->findChild<wbEventSink *>();
    QVERIFY(sink);
    QSignalSpy reached(sink, &wbEventSink::received);
    // The last key down a page of ours told, of a page other than notOf.
    const auto lastKeyTold = [&reached](const QVariant &notOf = QVariant()) {
        // Searches from the newest event back. Each event carries a value that tells which page it
        // came from; with the default argument, an invalid QVariant, no page is left out.
        for (qsizetype i = reached.size() - 1; i >= 0; --i) {
            const QVariantMap event = reached.at(i).first().toMap();
            if (event.value(QStringLiteral("kind")) == QLatin1String("keydown")
                && event.value(QStringLiteral("page")) != notOf)
                return event;
        }
        return QVariantMap();
    };
    const bool inPlace = replaced == QLatin1String("written in place");
    // Only item pages can be written in place, so the kind of page decides which way the second
    // one takes. The check of writtenInPlace() below confirms it.
    const auto page = [inPlace](const QString &name) {
        return inPlace ? itemPage(name) : QStringLiteral("<body><p id=p>%1</p></body>").arg(name);
    };
    w->setdocument(page(QStringLiteral("one")));
    // Brings in at least one real key event of page one, which is the pattern for the late one.
    QVERIFY(takesKeys(w));
    QVariantMap late = lastKeyTold();
    QVERIFY(!late.isEmpty());
    // The copy keeps the page value of page one and gets the kind under test, the code 78 and the
    // id late. That way it cannot be mistaken for the Shift events that takesKeys() causes.
    late.insert(QStringLiteral("kind"), kind);
    late.insert(QStringLiteral("keyCode"), 78);
    QVariantMap lateSource = late.value(QStringLiteral("srcObj")).toMap();
    lateSource.insert(QStringLiteral("id"), QStringLiteral("late"));
    late.insert(QStringLiteral("srcObj"), lateSource);
    w->setdocument(page(QStringLiteral("two")));
    QCOMPARE(w->writtenInPlace(), inPlace);

    QStringList told;
    QObject listening;
    // A separate step, so that each branch can begin listening at the right moment: before the
    // foreign page is loaded in one, just before the late event in the others.
    const auto listen = [&] {
        connect(w, &wb::KeyDown, &listening, [&told](qint32 k, const PageElement &) {
            told << QStringLiteral("keydown %1").arg(k);
        });
        connect(w, &wb::KeyUp, &listening, [&told](qint32 k, const PageElement &) {
            told << QStringLiteral("keyup %1").arg(k);
        });
        // (The late event's element is told apart by its id.)
        connect(w, &wb::Click, &listening, [&told](const QString &, const PageElement &, const PageElement &src) {
            told << QStringLiteral("click %1").arg(src.id);
        });
        connect(w, &wb::Input, &listening, [&told](const PageElement &src) { told << QStringLiteral("input %1").arg(src.id); });
    };
    // After it, an event of the page shown now: what came before it has
    // been handled once it is heard.
    QVariantMap marker;
    QDialog dialog(w->window());
    // The late event is posted while about:blank is showing. A third page of ours is then written,
    // because the marker has to come from a page that is heard.
    if (replaced == QLatin1String("not ours")) {
        listen();
        QSignalSpy complete(w, &wb::DocumentComplete);
        w->Navigate2(QStringLiteral("about:blank"));
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
        sink->post(late);
        w->setdocument(page(QStringLiteral("three")));
        QVERIFY(takesKeys(w));
    } else {
        QVERIFY(takesKeys(w));
    }
    // (The Shift that told it was heard may be one of the page before, late.)
    const QVariant lateOf = late.value(QStringLiteral("page"));
    // A key event of the page shown now, recognised by a page value other than the late event's.
    QTRY_VERIFY_WITH_TIMEOUT(!(marker = lastKeyTold(lateOf)).isEmpty(), kLong);
    if (replaced != QLatin1String("not ours")) {
        if (replaced == QLatin1String("dialog")) {
            // Shown only after takesKeys() has done its work, and waited for until Qt counts it as
            // the active modal window, since that is the state under test.
            dialog.setModal(true);
            dialog.show();
            QTRY_COMPARE(QApplication::activeModalWidget(), &dialog);
        }
        listen();
        sink->post(late);
    }
    // The marker gets a code of its own, 17. It goes through the same sink after the late event,
    // so once it is heard the late one has been dealt with. In the dialog row it is heard although
    // the late key is not, because it belongs to the page shown.
    marker.insert(QStringLiteral("keyCode"), 17);
    sink->post(marker);
    QTRY_VERIFY_WITH_TIMEOUT(told.contains(QStringLiteral("keydown 17")), kLong);
    // Keys are told with their code, giving for example "keydown 78"; a click or a change is told
    // with the source's id, giving "click late".
    const QString expected = kind.startsWith(QLatin1String("key")) ? kind + QStringLiteral(" 78") : kind + QStringLiteral(" late");
    QCOMPARE(told.count(expected), heard ? 1 : 0);
    // Being heard is not enough: the late key must also come before the marker, in the order in
    // which they were posted.
    if (heard)
        QVERIFY(told.indexOf(expected) < told.indexOf(QStringLiteral("keydown 17")));
    dialog.hide();
}

void TestWb::clickDoesNotOvertakeHeldKeys()
{
    wb *w = control();
    w->setdocument(QStringLiteral("<body><input id=a><p>between</p><input id=b></body>"));
    QVERIFY(fixture::waitPainted(w));
    // The place is worked out now, once the page is drawn, because no read of the page is to be
    // made while the wait below is in force.
    const QPoint atB = fixture::centreOf(w, QStringLiteral("#b"));
    QVERIFY(!atB.isNull());
    QWidget *surface = w->browser()->focusProxy();
    w->focusElement(QStringLiteral("a"));
    // Both parts matter: the page has to have the window's focus, and the first box the focus
    // within the page. Otherwise the typing would go nowhere or into the other box.
    QTRY_VERIFY_WITH_TIMEOUT(
        w->eval(QStringLiteral("document.hasFocus()&&document.activeElement.id==='a'")).toBool(), kLong);
    // The box takes typing.
    QTest::keyClick(surface, Qt::Key_X);
    QTRY_COMPARE_WITH_TIMEOUT(w->value(QStringLiteral("a")), QStringLiteral("x"), kLong);
    // Takes the trial letter away again, so that the digits typed below are the only text in
    // either box.
    w->setValue(QStringLiteral("a"), QString());
    QTRY_VERIFY_WITH_TIMEOUT(w->value(QStringLiteral("a")).isEmpty(), kLong);
    {
        // The program waits for a page meanwhile: the user types into the
        // first box and clicks the second at once.
        wbqueue::WaitScope waiting;
        // The scope object lives to the end of this block, so the three keys and the click are all
        // sent while the program counts as waiting.
        QTest::keyClicks(surface, QStringLiteral("192"));
        QTest::mouseClick(surface, Qt::LeftButton, {}, atB);
    }
    // Every key lands somewhere, and the click after them.
    QTRY_COMPARE_WITH_TIMEOUT(w->value(QStringLiteral("a")) + w->value(QStringLiteral("b")), QStringLiteral("192"),
                              kLong);
    // The click was sent last, so the focus must end in the second box, with all digits in the
    // first. Had the click gone ahead of the keys, some digits would stand in b.
    QTRY_VERIFY_WITH_TIMEOUT(w->eval(QStringLiteral("document.activeElement.id==='b'")).toBool(), kLong);
    QCOMPARE(w->value(QStringLiteral("a")), QStringLiteral("192"));
    QCOMPARE(w->value(QStringLiteral("b")), QString());
}

void TestWb::startupTimeoutMessage()
{
    QStringList shown;
    // Notes text and style of the message and answers as if OK had been pressed, so that no real
    // dialog stops the run.
    platform::setMessageBoxHandler([&](const QString &text, int style, const QString &) {
        shown << QStringLiteral("%1|%2").arg(text).arg(style);
        return int(platform::IDOK);
    });
    // With no time allowed, the wait for the first page is over before the page can be there. It
    // must be set before the control below is built.
    wb::setStartupTimeout(0);
    // A second control inside the test's window. As a local it is destroyed when the function
    // returns, before cleanup() deletes the window, so the window no longer has it as a child to
    // delete.
    wb late(m_window);
    QCOMPARE(shown, QStringList{QStringLiteral("Error in loading Page|0")});
    // The control works all the same.
    wb::setStartupTimeout(30000);
    late.setdocument(QStringLiteral("<body><input id=x value=ok></body>"));
    QCOMPARE(late.value(QStringLiteral("x")), QStringLiteral("ok"));
    // Using the control afterwards must not bring the message up a second time.
    QCOMPARE(shown.size(), 1);
}

QM_BROWSER_TEST_MAIN(TestWb)

#include "tst_wb_gui.moc"
