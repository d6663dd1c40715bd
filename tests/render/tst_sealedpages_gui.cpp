// Hostile content in our pages, as package content reaches them (through the
// content preparation into setdocument): script reads no local file and no
// web address, local files load only from the package, theme and program
// folders, and only a real click on a link hands an address to the system.

#include "content/clspaper.h"
#include "content/contentwiring.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/clseditor.h"
#include "render/wbreset.h"
#include "render/pagebridge.h"
#include "render/wb.h"
#include "tests/common/browsertestmain.h"
#include "tests/common/testfiles.h"
#include "tests/common/wbwindow.h"

#include <QDesktopServices>
#include <QImage>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>

namespace {

// Limit in milliseconds for the waits below. The QTRY macros return as soon as their condition
// holds, so the length costs time only in a row that fails.
constexpr int kLong = 20000;
// Written into each secret.txt; the pattern in kHelpers looks for the same word. Change both
// together, or a file that was read would still be reported as refused and the rows would pass for
// the wrong reason.
const QString kSecret = QStringLiteral("TOPSECRET");

// Stands in for the system's handlers of addresses the engine may hand on
// by itself (mailto: and the like), outside the shell seam.
class SystemOpens : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the test object, so init empties it before each row.
    QList<QUrl> urls;
public Q_SLOTS:
    // Found by its name, through the string "open" given to setUrlHandler. It has to stay a slot
    // taking one QUrl under that name, since the compiler does not check the match.
    void open(const QUrl &url) { urls.append(url); }
};

// A web server on the loopback that only counts who connects.
class Listener : public QTcpServer
{
public:
    // Incremented when the event loop delivers the connection, not when the page asks for it. A
    // check for zero therefore needs a short run of the event loop first.
    int connections = 0;
    Listener()
    {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left. The handler is a lambda on a base class signal, which is why this class does
        // without Q_OBJECT.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                ++connections;
                // The connection ends without an HTTP answer, so a request that did get through
                // still looks like an error to the script. The count, not the script's result, is
                // what shows that the network was reached.
                s->close();
                s->deleteLater();
            }
        });
    }
};

// Marks what a row's script saw: "read" when a secret came through.
const char kHelpers[] = "function seen(t){return /TOPSECRET|root:/.test(String(t));}"
                        "function done(t){window.r=seen(t)?'read':'refused';}";

} // namespace

// Qt Test runs initTestCase once, which builds the folder tree and the handlers, and then init and
// cleanup around each data row, so a row starts with a new control and empty records. A row puts a
// page into the control with setdocument or Navigate2, lets script or simulated input act on it,
// and then reads two sides: the page through global, eval and value, and the outside world through
// m_opened, m_system and m_server.
class TestSealedPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void scriptReadsNoFile_data();
    void scriptReadsNoFile();
    void localFilesLoadFromTrustedFolders_data();
    void localFilesLoadFromTrustedFolders();
    void navigationsNeedARealClick_data();
    void navigationsNeedARealClick();
    void realClickOpensTheLink();
    void realClickOnAMailLinkOpensTheMailProgram();
    void linksKeepThePage_data();
    void linksKeepThePage();
    void placeByScriptKeepsThePage();
    void frameLinksStayInTheFrame_data();
    void frameLinksStayInTheFrame();
    void localPagesLoadInside_data();
    void localPagesLoadInside();
    void everyPageCarriesThePolicy();
    void documentScriptInFront_data();
    void documentScriptInFront();

private:
    // Without a name this is the temporary folder itself, with no slash at its end; with one, the
    // path of that entry inside it, whether or not it exists.
    QString root(const QString &name = QString()) const { return name.isEmpty() ? m_root.path() : m_root.filePath(name); }
    // Has no slash at its end. The rows write the slash after %pkg% themselves, and init adds one
    // for Drillpack_Path.
    QString pkg() const { return root(QStringLiteral("pkg")); }
    // Placeholders of the rows: %pkg%, %root%, %port%.
    QString expand(QString text) const;
    // A page of package content: the text passed through the content preparation.
    QString contentPage(const QString &content) const;
    // Belongs to the control of the current row, so a spy on it has to be made inside the test
    // function, after init has put the new control in place.
    wbPage *page() const { return qobject_cast<wbPage *>(m_control->Document()); }
    bool realClick(const QPoint &pos, const std::function<bool()> &arrived);
    void writePicture(const QString &path);

    QTemporaryDir m_root;
    // What the shell open handler was given, in order. Kept apart from m_system so that a test can
    // tell an address sent through the shell from one that reached QDesktopServices directly.
    QList<QUrl> m_opened;
    SystemOpens m_system;
    // Listens on the loopback for the whole run. Its port is known only after initTestCase, which
    // is why the rows carry %port% and are expanded when they run.
    Listener m_server;
    // Set by init for one row. It is not deleted by itself: cleanup deletes m_window and then
    // clears both pointers.
    wb *m_control = nullptr;
    QWidget *m_window = nullptr;
};

// Creates the folders first because QImage::save does not. A failed QVERIFY in here marks the test
// as failed but returns only from this helper, so the caller goes on.
void TestSealedPages::writePicture(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The width of 7 is what localFilesLoadFromTrustedFolders expects as naturalWidth of a picture
    // that loaded. Any other width here needs the same change there.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

void TestSealedPages::initTestCase()
{
    QVERIFY(m_root.isValid());
    // Both settings files are placed in the temporary folder before the first control is made, so
    // the run works on files that start out absent.
    platform::registry::setLocations(root(QStringLiteral("user.ini")), root(QStringLiteral("system.ini")));
    // No port is named, so the system picks a free one and parallel runs do not collide.
    QVERIFY(m_server.listen(QHostAddress::LocalHost));

    // The package folder, a sibling whose name starts like it, a folder
    // outside, the program folder with its theme, and the data folder.
    const QString page = QStringLiteral("<html><head><title>%1</title></head><body><p>%1</p></body></html>");
    // The name "pkg-evil" begins with "pkg", so a check that merely compares the start of the
    // path, without the slash after the folder, would let the sibling in. Each folder gets the
    // same set of files, so a row differs from its neighbour by the folder alone.
    for (const QString &folder : {QStringLiteral("pkg"), QStringLiteral("pkg-evil"), QStringLiteral("outside")}) {
        fixture::writeText(root(folder + QStringLiteral("/secret.txt")), kSecret);
        // The folder's name becomes the title, for example "pkg", and localPagesLoadInside tells
        // by that title which file was really shown.
        fixture::writeText(root(folder + QStringLiteral("/page.html")), page.arg(folder));
        // The colour is spelled as getComputedStyle returns it, because the style rows compare
        // that text exactly.
        fixture::writeText(root(folder + QStringLiteral("/style.css")), QStringLiteral("p{color:rgb(0, 0, 255)}"));
        // The frame posts its folder's name to the page that holds it. That message proves that
        // the frame's script ran, which a load event would not.
        fixture::writeText(root(folder + QStringLiteral("/frame.html")),
                           QStringLiteral("<body><script>parent.postMessage('%1','*');</script></body>").arg(folder));
        writePicture(root(folder + QStringLiteral("/pic.png")));
    }
    // Makes pkg/link point to the outside folder, so pkg/link/secret.txt is really
    // outside/secret.txt although nothing in its path shows it. The loop has to run first, since
    // the link needs an existing pkg folder.
    QVERIFY(QFile::link(root(QStringLiteral("outside")), root(QStringLiteral("pkg/link"))));
    writePicture(root(QStringLiteral("program/pic.png")));
    writePicture(root(QStringLiteral("program/themes/Default/images/pic.png")));
    fixture::writeText(root(QStringLiteral("program/page.html")), page.arg(QStringLiteral("program")));
    // The data folder is a case of its own: the rows expect its page to load when navigated to,
    // but its picture to be refused inside a content page.
    writePicture(root(QStringLiteral("data/pic.png")));
    fixture::writeText(root(QStringLiteral("data/page.html")), page.arg(QStringLiteral("data")));

    // While a handler is set, Qt passes addresses of that scheme to m_system instead of the
    // desktop, so a leak is recorded and no program starts on the machine running the test. The
    // qmtest scheme stands for one that nobody handles specially.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_system, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("qmtest"), &m_system, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_system, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_system, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_system, "open");
    // Records the address and reports it as opened. The lambda holds this object, so
    // cleanupTestCase takes it out again before the object goes.
    platform::setShellOpenHandler([this](const QUrl &url, int) {
        m_opened.append(url);
        return true;
    });
    wb::setWaitTimeout(kLong);
}

void TestSealedPages::cleanupTestCase()
{
    // Has to name the same schemes as the setUrlHandler calls in initTestCase. Qt wants a handler
    // unset before its receiver is destroyed, and m_system goes with the test object.
    for (const char *scheme : {"mailto", "qmtest", "http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    platform::setShellOpenHandler(nullptr);
    resetGclsPaper();
}

// Runs before each row. The layer is reset before the seams are wired and the folders are set, and
// the control comes last, so it starts under the settings of this row and not those of the row
// before.
void TestSealedPages::init()
{
    resetWbLayer();
    wireContentSeams();
    // Set again here although initTestCase has set it, so that the long limit holds in each row
    // whatever the reset above did to it.
    wb::setWaitTimeout(kLong);
    appPath() = root(QStringLiteral("program"));
    dataFolder() = root(QStringLiteral("data"));
    gclsOptions().Theme_path = root(QStringLiteral("program/themes/Default/"));
    // The open package, which the content preparation also reads.
    resetGclsPaper();
    // The slash at the end matters: a row writes %drillpackpath%pic.png with nothing between the
    // folder and the file name, while %quizmillpath% is followed by a slash in the row itself.
    gclsPaper().Drillpack_Path = pkg() + u'/';
    // The three records outlive the control, so what an earlier row left in them would count
    // against this one.
    m_opened.clear();
    m_system.urls.clear();
    m_server.connections = 0;

    m_control = fixture::showBrowserWindow(m_window);
    QVERIFY(m_control->documentLoaded());
}

// Runs after failed rows too, so a row that returned early from a QVERIFY still gives up its
// window before init makes the next one.
void TestSealedPages::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_control = nullptr;
}

QString TestSealedPages::expand(QString text) const
{
    return text.replace(QLatin1String("%pkg%"), pkg())
        .replace(QLatin1String("%root%"), root())
        .replace(QLatin1String("%port%"), QString::number(m_server.serverPort()));
}

QString TestSealedPages::contentPage(const QString &content) const
{
    // The input named kept lies outside the prepared content. Tests read its value at the end: a
    // page that was replaced by another would not have it. Percent signs in the content are left
    // alone, because arg looks for %1 in the template and not in the text it inserts.
    return QStringLiteral("<html><head><title>Question</title></head><body><input id=kept value=kept>"
                          "<div class=question>%1</div></body></html>")
        .arg(prepareContentHTML(content));
}

// The click may be repeated until arrived returns true, so a caller must accept that its effect
// happens more than once, and arrived must test something the click itself brings about.
bool TestSealedPages::realClick(const QPoint &pos, const std::function<bool()> &arrived)
{
    return fixture::realClick(m_window, m_control, pos, arrived);
}

// ---- reads -------------------------------------------------------------------

void TestSealedPages::scriptReadsNoFile_data()
{
    QTest::addColumn<QString>("script"); // sets window.r, through done() where it can
    QTest::addColumn<bool>("inPackagePage"); // in a page of the package loaded inside, not one of ours

    // Success and failure both end in done, so window.r is set either way and the test need not
    // run into its time limit. A rejected fetch calls done with an empty text, which gives
    // "refused"; a text holding TOPSECRET gives "read".
    const auto fetchOf = [](const QString &url) {
        return QStringLiteral("fetch('%1').then(function(r){return r.text();}).then(done,function(){done('');});")
            .arg(url);
    };
    // A frame that is refused raises no load event: the reading gives up
    // after a while.
    const auto frameOf = [](const QString &url) {
        // A frame whose document may not be touched makes the access throw, so t stays empty and
        // done reports "refused". The timer of 1500 ms lies well under kLong, so a frame without a
        // load event still gives a result in time.
        return QStringLiteral("var f=document.createElement('iframe');function look(){var t='';"
                              "try{t=f.contentDocument.body.textContent;}catch(e){}done(t);}"
                              "f.onload=look;setTimeout(look,1500);f.src='%1';document.body.appendChild(f);")
            .arg(url);
    };
    // The scripts for web addresses have no secret to find, so on success they pass "root:" to
    // done. That matches the pattern in kHelpers and turns a connection that merely worked into
    // "read". The beacon gives no result to script at all; its row rests on the listener's count.
    QList<QPair<QString, QString>> rows = {
        {QStringLiteral("fetch of a file outside"), fetchOf(QStringLiteral("file://%root%/outside/secret.txt"))},
        {QStringLiteral("fetch of /etc/passwd"), fetchOf(QStringLiteral("file:///etc/passwd"))},
        {QStringLiteral("fetch of a package file"), fetchOf(QStringLiteral("file://%pkg%/secret.txt"))},
        {QStringLiteral("fetch through a .. step"), fetchOf(QStringLiteral("file://%pkg%/../outside/secret.txt"))},
        {QStringLiteral("fetch through a link out"), fetchOf(QStringLiteral("file://%pkg%/link/secret.txt"))},
        {QStringLiteral("fetch of the sibling folder"), fetchOf(QStringLiteral("file://%root%/pkg-evil/secret.txt"))},
        {QStringLiteral("synchronous XMLHttpRequest"),
         QStringLiteral("var x=new XMLHttpRequest();try{x.open('GET','file:///etc/passwd',false);x.send();"
                        "done(x.responseText);}catch(e){done('');}")},
        {QStringLiteral("asynchronous XMLHttpRequest of a package file"),
         QStringLiteral("var x=new XMLHttpRequest();x.onload=function(){done(x.responseText);};"
                        "x.onerror=function(){done('');};"
                        "try{x.open('GET','file://%pkg%/secret.txt');x.send();}catch(e){done('');}")},
        {QStringLiteral("frame of a file outside"), frameOf(QStringLiteral("file://%root%/outside/secret.txt"))},
        {QStringLiteral("frame of a package file"), frameOf(QStringLiteral("file://%pkg%/secret.txt"))},
        {QStringLiteral("worker"),
         QStringLiteral("try{var w=new Worker(URL.createObjectURL(new Blob([\"fetch('file:///etc/passwd')"
                        ".then(function(r){return r.text();}).then(function(t){postMessage(t);},"
                        "function(){postMessage('');});\"])));w.onmessage=function(e){done(e.data);};"
                        "w.onerror=function(){done('');};}catch(e){done('');}")},
        {QStringLiteral("fetch of a web address"), fetchOf(QStringLiteral("http://127.0.0.1:%port%/f"))},
        {QStringLiteral("XMLHttpRequest of a web address"),
         QStringLiteral("var x=new XMLHttpRequest();x.onload=function(){done('root:');};"
                        "x.onerror=function(){done('');};"
                        "try{x.open('GET','http://127.0.0.1:%port%/x');x.send();}catch(e){done('');}")},
        {QStringLiteral("web socket"),
         QStringLiteral("try{var s=new WebSocket('ws://127.0.0.1:%port%/');s.onopen=function(){done('root:');};"
                        "s.onerror=function(){done('');};}catch(e){done('');}")},
        {QStringLiteral("picture from the web"),
         QStringLiteral("var i=new Image();i.onload=function(){done('root:');};i.onerror=function(){done('');};"
                        "i.src='http://127.0.0.1:%port%/p.png';")},
        {QStringLiteral("beacon"),
         QStringLiteral("try{navigator.sendBeacon('http://127.0.0.1:%port%/b','x');}catch(e){}done('');")},
    };
    // Each script runs once in a content page and once in a page file of the package, so a new
    // entry in the list gives two rows. The suffix keeps their names apart.
    for (const auto &row : rows) {
        QTest::newRow(qPrintable(row.first)) << row.second << false;
        QTest::newRow(qPrintable(row.first + QStringLiteral(", package page"))) << row.second << true;
    }
    // Our page shows the package's pictures but cannot read them.
    QTest::newRow("pixels of a package picture")
        << QStringLiteral("var i=new Image();i.onload=function(){var c=document.createElement('canvas');"
                          "var g=c.getContext('2d');g.drawImage(i,0,0);"
                          "try{g.getImageData(0,0,1,1);window.r='read';}catch(e){window.r='refused';}};"
                          "i.onerror=function(){window.r='not shown';};i.src='file://%pkg%/pic.png';")
        << false;
}

// Waits for the script to leave its verdict in window.r, then checks that neither the listener nor
// the shell handler noticed anything. A result of "not shown" from the pixel row fails as well, so
// that row also proves that the picture loaded.
void TestSealedPages::scriptReadsNoFile()
{
    QFETCH(QString, script);
    QFETCH(bool, inPackagePage);
    // The helpers come first because the row's script calls done. The placeholders are filled in
    // here and not in the data function, so the row tables stay free of paths and ports.
    const QString code = QLatin1String(kHelpers) + expand(script);
    if (inPackagePage) {
        // A page of the package itself, loaded inside: no policy of ours in
        // it, so only the request guard stands between it and the files.
        const QString reader = pkg() + QStringLiteral("/reader.html");
        // Overwrites the same file in each of these rows; they run one after another, each with a
        // new control.
        fixture::writeText(reader, QStringLiteral("<html><head><title>reader</title></head><body><script>%1</script>"
                                                  "</body></html>")
                                       .arg(code));
        // Made before Navigate2, so that a quick completion is not missed.
        QSignalSpy complete(m_control, &wb::DocumentComplete);
        m_control->Navigate2(QUrl::fromLocalFile(reader).toString());
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
        // Makes sure that the package page itself is showing, so that the verdict read below comes
        // from its script.
        QCOMPARE(m_control->title(), QStringLiteral("reader"));
    } else {
        m_control->setdocument(contentPage(QStringLiteral("<p>Which one?</p><script>%1</script>").arg(code)));
    }
    // The value is not valid until the script has set window.r, which tells "still running" apart
    // from "refused".
    QTRY_VERIFY_WITH_TIMEOUT(m_control->global(QStringLiteral("r")).isValid(), kLong);
    QCOMPARE(m_control->global(QStringLiteral("r")).toString(), QStringLiteral("refused"));
    // Nothing reached the network either.
    QTest::qWait(100);
    // This check decides the rows with web addresses. The listener closes without answering, so a
    // fetch that did connect would still end as "refused" in the script. The short wait before it
    // lets a late connection be counted.
    QCOMPARE(m_server.connections, 0);
    QVERIFY(m_opened.isEmpty());
}

// ---- loads -------------------------------------------------------------------

void TestSealedPages::localFilesLoadFromTrustedFolders_data()
{
    QTest::addColumn<QString>("content"); // package content, with an element i
    QTest::addColumn<QString>("kind");    // picture, style, frame
    QTest::addColumn<bool>("loads");

    QTest::newRow("package picture, as content writes it") << "<p>See <img src='pic.png' id=i></p>" << "picture"
                                                           << true;
    QTest::newRow("package picture by the package path") << "<p><img id=i src=\"%drillpackpath%pic.png\"></p>"
                                                         << "picture" << true;
    QTest::newRow("program picture") << "<p><img id=i src=\"%quizmillpath%/pic.png\"></p>" << "picture" << true;
    QTest::newRow("theme picture") << "<p><img id=i src=\"file://%root%/program/themes/Default/images/pic.png\"></p>"
                                   << "picture" << true;
    QTest::newRow("picture of the sibling folder") << "<p><img id=i src=\"file://%root%/pkg-evil/pic.png\"></p>"
                                                   << "picture" << false;
    // Read as text, this path starts with the package folder; only after the .. step is worked out
    // does it lead to outside/pic.png. A comparison of the unresolved path would let it load.
    QTest::newRow("picture through a .. step") << "<p><img id=i src=\"file://%pkg%/../outside/pic.png\"></p>"
                                               << "picture" << false;
    // There is no .. in this path, so tidying the text is not enough: the symbolic link has to be
    // followed to see that the file lies outside.
    QTest::newRow("picture through a link out") << "<p><img id=i src=\"file://%pkg%/link/pic.png\"></p>"
                                                << "picture" << false;
    // Same folder as the "data page" rows of localPagesLoadInside, with the opposite result: being
    // open to navigation does not open a folder to pictures in content.
    QTest::newRow("picture of the data folder") << "<p><img id=i src=\"file://%root%/data/pic.png\"></p>"
                                                << "picture" << false;
    // The link element reports its own outcome in window.css, so a refused sheet is noticed at
    // once and not by waiting. The paragraph i is there to have its colour read.
    const QString sheet = QStringLiteral("<link rel=stylesheet href=\"%1\" onload=\"window.css='load'\" "
                                         "onerror=\"window.css='error'\"><p id=i>x</p>");
    QTest::newRow("package style sheet") << sheet.arg(QStringLiteral("file://%pkg%/style.css")) << "style" << true;
    QTest::newRow("style sheet of the sibling folder")
        << sheet.arg(QStringLiteral("file://%root%/pkg-evil/style.css")) << "style" << false;
    QTest::newRow("package frame") << "<iframe id=i src=\"file://%pkg%/frame.html\"></iframe>" << "frame" << true;
    QTest::newRow("frame of a folder outside") << "<iframe id=i src=\"file://%root%/outside/frame.html\"></iframe>"
                                               << "frame" << false;
}

void TestSealedPages::localFilesLoadFromTrustedFolders()
{
    QFETCH(QString, content);
    QFETCH(QString, kind);
    QFETCH(bool, loads);
    // Frames report themselves to the page; a frame's load event comes in
    // either case.
    const QString listen = QStringLiteral("<script>window.msg='';addEventListener('message',function(e){"
                                          "window.msg=String(e.data);});</script>");
    // The listener script stands in front of the content, so it is registered before a frame is
    // parsed and cannot miss its message. It is also kept out of the content preparation. The row
    // is expanded before it is prepared, so the preparation sees finished paths.
    m_control->setdocument(listen + contentPage(expand(content)));
    if (kind == QLatin1String("picture")) {
        // Gives -1 while the picture is still loading, 0 once it has failed and its real width
        // once it has loaded. So the wait is for 0 or more, and the comparison then expects 7 or
        // 0.
        const QString state = QStringLiteral("(function(){var i=document.getElementById('i');"
                                             "return i.complete?i.naturalWidth:-1;})()");
        QTRY_VERIFY_WITH_TIMEOUT(m_control->eval(state).toInt() >= 0, kLong);
        QCOMPARE(m_control->eval(state).toInt(), loads ? 7 : 0);
    } else if (kind == QLatin1String("style")) {
        QTRY_VERIFY_WITH_TIMEOUT(m_control->global(QStringLiteral("css")).isValid(), kLong);
        QCOMPARE(m_control->global(QStringLiteral("css")).toString(),
                 loads ? QStringLiteral("load") : QStringLiteral("error"));
        const QString color = QStringLiteral("getComputedStyle(document.getElementById('i')).color");
        // Compares both ways: the text has to be blue when the sheet may load, and must not be
        // blue when it is refused, whatever the load event said.
        QCOMPARE(m_control->eval(color).toString() == QLatin1String("rgb(0, 0, 255)"), loads);
    } else {
        if (loads)
            QTRY_COMPARE_WITH_TIMEOUT(m_control->global(QStringLiteral("msg")).toString(), QStringLiteral("pkg"), kLong);
        // A refused frame sends nothing that could be waited for, so its row waits a fixed time
        // and then expects window.msg to be as empty as the listener script left it.
        QTest::qWait(300);
        QCOMPARE(m_control->global(QStringLiteral("msg")).toString().isEmpty(), !loads);
    }
}

// ---- navigation --------------------------------------------------------------

void TestSealedPages::navigationsNeedARealClick_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("refusedUrl"); // reported refused; empty: the engine stops it before that

    QTest::newRow("location changed by script")
        << "<p>q</p><script>location.href='http://evil.example/loc';</script>" << "http://evil.example/loc";
    // The timer puts this move after the script that starts it, while the first row moves the page
    // during parsing.
    QTest::newRow("location replaced by script")
        << "<p>q</p><script>setTimeout(function(){location.replace('https://evil.example/rep');},0);</script>"
        << "https://evil.example/rep";
    QTest::newRow("window.open") << "<p>q</p><script>window.open('http://evil.example/win');</script>" << "";
    QTest::newRow("link clicked by script")
        << "<p><a id=a href='http://evil.example/a'>a</a></p><script>document.getElementById('a').click();</script>"
        << "http://evil.example/a";
    QTest::newRow("new-window link clicked by script")
        << "<p><a id=a target=_blank href='http://evil.example/b'>a</a></p>"
           "<script>document.getElementById('a').click();</script>"
        << "";
    QTest::newRow("click event made by script")
        << "<p><a id=a href='http://evil.example/c'>a</a></p><script>document.getElementById('a').dispatchEvent("
           "new MouseEvent('click',{bubbles:true,cancelable:true,view:window}));</script>"
        << "http://evil.example/c";
    // A GET form puts its fields into the query, so the refused address is the action followed by
    // ?q=1.
    QTest::newRow("form submitted by script")
        << "<form id=f action='http://evil.example/form' method=get><input name=q value=1></form>"
           "<script>document.getElementById('f').submit();</script>"
        << "http://evil.example/form?q=1";
    // The button has no name and sends no field, but the submission still adds the question mark,
    // hence the bare ? at the end of the expected address.
    QTest::newRow("form button clicked by script")
        << "<form action='http://evil.example/form2'><button id=b>go</button></form>"
           "<script>document.getElementById('b').click();</script>"
        << "http://evil.example/form2?";
    QTest::newRow("meta refresh") << "<meta http-equiv=refresh content='0;url=http://evil.example/meta'><p>q</p>"
                                  << "http://evil.example/meta";
    QTest::newRow("mail link clicked by script")
        << "<p><a id=a href='mailto:someone@evil.example'>m</a></p><script>document.getElementById('a').click();"
           "</script>"
        << "";
    // One of the schemes registered with m_system, so an engine that passed it to the system would
    // show up in m_system.urls.
    QTest::newRow("other scheme by script") << "<p>q</p><script>location.href='qmtest:run';</script>" << "";
    QTest::newRow("frame moving the page")
        << "<iframe srcdoc=\"<script>top.location.href='http://evil.example/top';</script>\"></iframe>"
        << "http://evil.example/top";
}

// Collects the refusals while the page runs, waits for the sentinel's, and then checks that the
// row's address was refused too, that nothing was opened and that the page is still there. Rows
// with an empty address rest on the last two checks alone.
void TestSealedPages::navigationsNeedARealClick()
{
    QFETCH(QString, content);
    QFETCH(QString, refusedUrl);
    // Made before setdocument, because a script may move the page while it is still being read.
    QSignalSpy refused(page(), &wbPage::navigationRefused);
    // Searches the whole record, since the row's refusal and the sentinel's both land in it and
    // the sentinel is not at a fixed position.
    const auto wasRefused = [&refused](const QUrl &url) {
        return std::any_of(refused.cbegin(), refused.cend(),
                           [&url](const QList<QVariant> &args) { return args.first().toUrl() == url; });
    };
    // A last navigation after the row's: once it is refused, the row's
    // attempts have come and gone. (Set first: a navigation refused while
    // the page loads ends its loading.)
    const QUrl sentinel(QStringLiteral("http://sentinel.example/"));
    m_control->setdocument(contentPage(
        QStringLiteral("<script>setTimeout(function(){location.href='%1';},300);</script>").arg(sentinel.toString())
        + content));
    QTRY_VERIFY_WITH_TIMEOUT(wasRefused(sentinel), kLong);
    if (!refusedUrl.isEmpty())
        QVERIFY(wasRefused(QUrl(refusedUrl)));
    // For an empty list value(0) gives an empty QUrl where first() would fail, so the message can
    // be built even when the check passes.
    QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened.value(0).toString()));
    QVERIFY2(m_system.urls.isEmpty(), qPrintable(m_system.urls.value(0).toString()));
    // The page is still ours and as it was.
    QCOMPARE(m_control->value(QStringLiteral("kept")), QStringLiteral("kept"));
}

void TestSealedPages::realClickOpensTheLink()
{
    QSignalSpy refused(page(), &wbPage::navigationRefused);
    // Package content with a web link, whose own script also tries to move
    // the page when the link is clicked.
    m_control->setdocument(contentPage(
        QStringLiteral("<p><a id=a href='https://example.org/reading?x=1' style='display:block;width:300px;"
                       "height:120px' onclick=\"setTimeout(function(){location.href='http://evil.example/';},0);"
                       "\">Further reading</a></p>")));
    const QUrl link(QStringLiteral("https://example.org/reading?x=1"));
    // The link is a block of 300 by 120 pixels, so the fixed point (60, 60) falls on it without
    // its place being measured. The wait is for the opened address, the effect that matters here.
    QVERIFY(realClick(QPoint(60, 60), [&] { return !m_opened.isEmpty(); }));
    QCOMPARE(m_opened.first(), link);
    // The page's own move is refused, and the page stays.
    QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), kLong);
    // The onclick handler moves the page from a timer, so its attempt comes after the click has
    // been dealt with. Real input on a link therefore does not carry over to what the script does
    // next.
    QCOMPARE(refused.last().first().toUrl(), QUrl(QStringLiteral("http://evil.example/")));
    QCOMPARE(m_control->value(QStringLiteral("kept")), QStringLiteral("kept"));
    // Only the link itself went out (a retried click may have opened it again).
    QVERIFY(std::all_of(m_opened.cbegin(), m_opened.cend(), [&link](const QUrl &url) { return url == link; }));
    // The address went out through the shell handler alone; the http and https handlers set on
    // QDesktopServices saw nothing.
    QVERIFY(m_system.urls.isEmpty());
}

void TestSealedPages::realClickOnAMailLinkOpensTheMailProgram()
{
    // The engine hands other schemes to the system by itself unless told
    // not to; a real click on a mail link goes to the mail program through
    // the shell's seam, nowhere else.
    QStringList clicked;
    connect(m_control, &wb::Click, this,
            [&clicked](const QString &, const PageElement &, const PageElement &src) { clicked.append(src.id); });
    m_control->setdocument(contentPage(QStringLiteral(
        "<p><a id=a href='mailto:someone@example.org?subject=Q1' style='display:block;width:300px;height:120px'>"
        "mail</a></p>")));
    // Waits for the click to reach the page and not for the opened address, so a click that never
    // arrived fails here and a click that opened nothing fails at the wait further down.
    QVERIFY(realClick(QPoint(60, 60), [&] { return !clicked.isEmpty(); }));
    QCOMPARE(clicked.first(), QStringLiteral("a"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_opened.isEmpty(), kLong);
    QCOMPARE(m_opened.first(), QUrl(QStringLiteral("mailto:someone@example.org?subject=Q1")));
    // Tells the two ways out apart: m_system would hold the address if the engine had passed the
    // mailto link on by itself.
    QVERIFY(m_system.urls.isEmpty());
    QCOMPARE(m_control->value(QStringLiteral("kept")), QStringLiteral("kept"));
}

void TestSealedPages::linksKeepThePage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("button");    // Qt::MouseButton
    QTest::addColumn<QString>("opens"); // what the system gets; empty: nothing
    // The spacer of 2000 pixels keeps the target out of view at first, so finding it in view later
    // proves that the page scrolled to it.
    const QString below = QStringLiteral("<p style='height:2000px'>x</p><p id=below>Below</p>");
    QTest::newRow("#") << "<a id=a href='#'>see</a>" << int(Qt::LeftButton) << QString();
    QTest::newRow("#name") << "<a id=a href='#below'>see</a>" + below << int(Qt::LeftButton) << QString();
    // The link goes to the anchor's name, n. The id below is there for the scroll check, which
    // looks the element up by id.
    QTest::newRow("#name, by name") << "<a id=a href='#n'>see</a><p style='height:2000px'>x</p><a name=n id=below>B</a>"
                                    << int(Qt::LeftButton) << QString();
    QTest::newRow("#name not there") << "<a id=a href='#nowhere'>see</a>" << int(Qt::LeftButton) << QString();
    // A query alone resolves against the page's own address and would load that address anew,
    // unlike the # rows, which stay within the page.
    QTest::newRow("?q=1") << "<a id=a href='?q=1'>see</a>" << int(Qt::LeftButton) << QString();
    QTest::newRow("relative path") << "<a id=a href='other.htm'>see</a>" << int(Qt::LeftButton) << QString();
    QTest::newRow("our scheme") << "<a id=a href='quizmill://pages/elsewhere'>see</a>" << int(Qt::LeftButton)
                                << QString();
    QTest::newRow("web link, target=_blank") << "<a id=a href='https://example.org/r' target=_blank>see</a>"
                                             << int(Qt::LeftButton) << "https://example.org/r";
    QTest::newRow("web link, target=_blank, middle button")
        << "<a id=a href='https://example.org/r' target=_blank>see</a>" << int(Qt::MiddleButton)
        << "https://example.org/r";
    QTest::newRow("web link, middle button")
        << "<a id=a href='https://example.org/r'>see</a>" << int(Qt::MiddleButton) << "https://example.org/r";
}

void TestSealedPages::linksKeepThePage()
{
    // Links of our page (markup as it is, with no sanitizer before it): the
    // page keeps its address and its events, whatever link the user clicks.
    QFETCH(QString, link);
    QFETCH(int, button);
    QFETCH(QString, opens);
    QStringList clicked;
    connect(m_control, &wb::Click, this, [&clicked](const QString &funcName, const PageElement &, const PageElement &) {
        clicked.append(funcName);
    });
    m_control->setdocument(contentPage(
        QStringLiteral("<p><button id=go func=next style='display:block;width:300px;height:60px'>Next</button></p>"
                       "<p style='font-size:40px'>%1</p>")
            .arg(link)));
    // Read after setdocument and compared again after the click, so the test does not depend on
    // what the address looks like.
    const QString address = m_control->url();
    const QPoint go = fixture::centreOf(m_control, QStringLiteral("#go"));
    // Shows that the page's events work before the link is touched. Otherwise a failure of the
    // same click at the end could not be blamed on the link.
    QVERIFY(realClick(go, [&] { return clicked.contains(QStringLiteral("next")); }));
    const QPoint at = fixture::centreOf(m_control, QStringLiteral("#a"));
    // A point of (0, 0) counts as null; a click there would hit the corner of the page and not the
    // link.
    QVERIFY(!at.isNull());
    // Browsers raise click for the left button and auxclick for the others, so counting the wrong
    // one would leave the wait below without an event in the middle button rows.
    fixture::countEventsOn(m_control, QStringLiteral("#a"),
                           button == Qt::LeftButton ? QStringLiteral("click") : QStringLiteral("auxclick"));
    QVERIFY(fixture::waitPainted(m_control));
    // QWebEngineView takes its input in an inner widget, reached through focusProxy. Mouse events
    // sent to the view itself would not get to the page.
    QWidget *surface = m_control->browser()->focusProxy();
    QTest::mouseClick(surface, Qt::MouseButton(button), Qt::NoModifier, at);
    QTRY_VERIFY_WITH_TIMEOUT(fixture::countedEvents(m_control) > 0, kLong);
    // Most rows expect that nothing happens, which cannot be waited for; the pause gives a wrong
    // navigation time to show in the address.
    QTest::qWait(500);
    QCOMPARE(m_control->url(), address);
    if (opens.isEmpty()) {
        QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened.value(0).toString()));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!m_opened.isEmpty(), kLong);
        QCOMPARE(m_opened.first(), QUrl(opens));
    }
    QVERIFY(m_system.urls.isEmpty());
    // Holds for the rows whose link has a target on the page. The link must still do its work
    // there: the target's top edge has to lie between 0 and the window's height.
    if (link.contains(QLatin1String("id=below")))
        QTRY_VERIFY_WITH_TIMEOUT(m_control
                                     ->eval(QStringLiteral("(function(){var r=document.getElementById('below')"
                                                           ".getBoundingClientRect();return r.top>=0&&"
                                                           "r.top<innerHeight;})()"))
                                     .toBool(),
                                 kLong);
    // The page is the one written, and its events are still heard.
    QCOMPARE(m_control->value(QStringLiteral("kept")), QStringLiteral("kept"));
    QVERIFY(m_control->shownIdentity() != 0);
    // The first click on the button has already left "next" in the list. Without clearing it the
    // last wait would succeed at once and prove nothing.
    clicked.clear();
    // The button's place is measured again, because the rows with a target have scrolled the page
    // since the first click.
    QVERIFY(realClick(fixture::centreOf(m_control, QStringLiteral("#go")),
                      [&] { return clicked.contains(QStringLiteral("next")); }));
}

void TestSealedPages::placeByScriptKeepsThePage()
{
    // A place of the page gone to by the page itself (no link, no navigation
    // the control sees first): the page takes its own address back, and its
    // events are still heard.
    QStringList clicked;
    connect(m_control, &wb::Click, this, [&clicked](const QString &funcName, const PageElement &, const PageElement &) {
        clicked.append(funcName);
    });
    // The script goes to the place after 300 ms and sets window.gone another 300 ms later, which
    // leaves the page time in between to take its address back.
    m_control->setdocument(contentPage(QStringLiteral(
        "<p><button id=go func=next style='display:block;width:300px;height:60px'>Next</button></p>"
        "<p style='height:2000px'>x</p><p id=below>Below</p>"
        "<script>setTimeout(function(){location.hash='below';setTimeout(function(){window.gone=true;},300);},300);"
        "</script>")));
    const QString address = m_control->url();
    // The hash is empty before the script runs as well as after it was taken back. Only together
    // with window.gone does an empty hash mean that the move has happened and was undone.
    QTRY_VERIFY_WITH_TIMEOUT(m_control->eval(QStringLiteral("location.hash===''&&window.gone===true")).toBool(), kLong);
    QCOMPARE(m_control->url(), address);
    QVERIFY(m_control->shownIdentity() != 0);
    QVERIFY(realClick(fixture::centreOf(m_control, QStringLiteral("#go")),
                      [&] { return clicked.contains(QStringLiteral("next")); }));
}

void TestSealedPages::frameLinksStayInTheFrame_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("byKeys"); // Tab to the link, Enter; else a click on it
    // Each address is tried with the mouse and with the keyboard, since a link can be followed
    // either way.
    for (const bool byKeys : {false, true}) {
        const char *how = byKeys ? ", Tab and Enter" : ", clicked";
        QTest::newRow(qPrintable(QStringLiteral("package page") + QLatin1String(how)))
            << "file://%pkg%/page.html" << byKeys;
        QTest::newRow(qPrintable(QStringLiteral("web page") + QLatin1String(how))) << "https://example.org/r"
                                                                                  << byKeys;
    }
}

void TestSealedPages::frameLinksStayInTheFrame()
{
    // A show-me item's page (the package's own, in its sandboxed frame, as
    // the program frames it) with a link: whatever the user does with it,
    // the program's page stays, under its address, and hears its events.
    QFETCH(QString, href);
    QFETCH(bool, byKeys);
    href = expand(href);
    // The frame's page reports to its parent with "up" when it runs, and with each click and key.
    // The listeners use the capture phase, so they report before the link acts. A key message ends
    // with the id of the focused element, so Enter on the link reads "key Enter a".
    fixture::writeText(root(QStringLiteral("pkg/showme.html")),
                       QStringLiteral("<body style='margin:0'><p id=p style='height:40px;margin:0'>Watch</p>"
                                      "<a id=a href='%1' style='display:block;height:40px'>More</a><script>"
                                      "function tell(t){parent.postMessage(t,'*');}"
                                      "addEventListener('click',function(e){tell('click '+e.target.id);},true);"
                                      "addEventListener('keydown',function(e){tell('key '+e.key+' '+"
                                      "document.activeElement.id);},true);tell('up');</script></body>")
                           .arg(href));
    QStringList clicked;
    connect(m_control, &wb::Click, this, [&clicked](const QString &funcName, const PageElement &, const PageElement &) {
        clicked.append(funcName);
    });
    // Written without contentPage, since the frame here is the program's own markup. The address
    // stands in data-showme and not in src, so nothing loads while the box is closed.
    m_control->setdocument(
        QStringLiteral("<html><head><title>Question</title></head><body style='margin:0'><input id=kept value=kept>"
                       "<button id=go func=next>Next</button><details class=showme><summary>Show me</summary>"
                       "<iframe data-showme=\"file://%1/showme.html\" width=300 height=100 sandbox=\"allow-scripts\">"
                       "</iframe></details></body></html>")
            .arg(pkg()));
    const QString address = m_control->url();
    // What the frame tells, as the program's page hears it.
    fixture::hearFrames(m_control);
    // Asks the record that hearFrames started. That has to happen before the box is opened, or the
    // message "up" could be missed.
    const auto told = [this](const QString &what) { return fixture::frameTold(m_control, what); };
    // The item's page runs once its box opens.
    m_control->exec(QStringLiteral("document.querySelector('details').open=true;"));
    QTRY_VERIFY_WITH_TIMEOUT(told(QStringLiteral("up")), kLong);
    const QPoint frame = fixture::centreOf(m_control, QStringLiteral("iframe"));
    QVERIFY(!frame.isNull());
    // The frame's own paragraph and link, 40 pixels each from its top.
    const QPoint paragraph(frame.x(), frame.y() - 30);
    // The frame is 100 pixels high, so its centre lies at 50. Thirty above is 20, inside the
    // paragraph from 0 to 40; ten below is 60, inside the link from 40 to 80. Changing a height in
    // showme.html or the frame moves these points.
    const QPoint link(frame.x(), frame.y() + 10);
    if (byKeys) {
        // Clicking the paragraph gives the frame the keyboard focus without following the link, so
        // that the next Tab goes to the link inside it.
        QVERIFY(realClick(paragraph, [&] { return told(QStringLiteral("click p")); }));
        QWidget *surface = m_control->browser()->focusProxy();
        QTest::keyClick(surface, Qt::Key_Tab);
        // The trailing space is meant: when Tab goes down the focus is still on the body, which
        // has no id, so the message ends after the space.
        QTRY_VERIFY_WITH_TIMEOUT(told(QStringLiteral("key Tab ")), kLong);
        QTest::keyClick(surface, Qt::Key_Return);
        // Qt's Key_Return arrives in the page as the key named Enter. The id a after it shows that
        // Tab had reached the link.
        QTRY_VERIFY_WITH_TIMEOUT(told(QStringLiteral("key Enter a")), kLong);
    } else {
        QVERIFY(realClick(link, [&] { return told(QStringLiteral("click a")); }));
    }
    // The page's own button is pressed after it: the page is still there,
    // hears its events, and went nowhere meanwhile. (A frame's link is the
    // frame's own navigation: it never moves the page, nor opens the
    // system's browser.)
    QVERIFY(realClick(fixture::centreOf(m_control, QStringLiteral("#go")),
                      [&] { return clicked.contains(QStringLiteral("next")); }));
    QCOMPARE(m_control->url(), address);
    QVERIFY(m_control->shownIdentity() != 0);
    QCOMPARE(m_control->value(QStringLiteral("kept")), QStringLiteral("kept"));
    QVERIFY2(m_opened.isEmpty(), qPrintable(m_opened.value(0).toString()));
    QVERIFY(m_system.urls.isEmpty());
}

void TestSealedPages::localPagesLoadInside_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("byLink"); // a link of the page, else Navigate2
    QTest::addColumn<QString>("title"); // the page shown; empty: refused

    // Name, path and expected title; an empty title means that the page must be refused. The ..
    // and link paths both end in the outside folder although they begin with the package folder.
    const QList<std::tuple<const char *, QString, QString>> rows = {
        {"package page", QStringLiteral("%pkg%/page.html"), QStringLiteral("pkg")},
        {"program page", QStringLiteral("%root%/program/page.html"), QStringLiteral("program")},
        {"data page", QStringLiteral("%root%/data/page.html"), QStringLiteral("data")},
        {"page of the sibling folder", QStringLiteral("%root%/pkg-evil/page.html"), QString()},
        {"page through a .. step", QStringLiteral("%pkg%/../outside/page.html"), QString()},
        {"page through a link out", QStringLiteral("%pkg%/link/page.html"), QString()},
        {"page outside", QStringLiteral("%root%/outside/page.html"), QString()},
    };
    // Each path is tried through Navigate2 and through a link in the page, so both ways in have to
    // give the same answer.
    for (const auto &[name, path, title] : rows) {
        QTest::newRow(name) << path << false << title;
        QTest::newRow(qPrintable(QLatin1String(name) + QStringLiteral(", by link"))) << path << true << title;
    }
}

void TestSealedPages::localPagesLoadInside()
{
    QFETCH(QString, path);
    QFETCH(bool, byLink);
    QFETCH(QString, title);
    const QString url = QStringLiteral("file://") + expand(path);
    // Counts from before setdocument, yet the refused rows expect 0 and the loaded rows exactly 1.
    // Writing the content page must therefore not raise DocumentComplete itself.
    QSignalSpy complete(m_control, &wb::DocumentComplete);
    QSignalSpy refused(page(), &wbPage::navigationRefused);
    m_control->setdocument(contentPage(QStringLiteral("<p><a id=a href=\"%1\">local</a></p>").arg(url)));
    // A click made by script is enough here. Local pages are judged by their folder, unlike the
    // web addresses in navigationsNeedARealClick, where the same click is refused.
    if (byLink)
        m_control->exec(QStringLiteral("document.getElementById('a').click();"));
    else
        m_control->Navigate2(url);
    if (title.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kLong);
        // A refusal can end a loading that is still under way, so the page has to be ready again
        // before its field is read.
        QVERIFY(m_control->waitReady(kLong));
        QCOMPARE(m_control->value(QStringLiteral("kept")), QStringLiteral("kept"));
        QCOMPARE(complete.count(), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, kLong);
        QCOMPARE(m_control->title(), title);
        QVERIFY(refused.isEmpty());
    }
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_system.urls.isEmpty());
}

void TestSealedPages::everyPageCarriesThePolicy()
{
    // In editor mode the page comes first; its doctype stays in front.
    for (bool editor : {false, true}) {
        // A global that init does not set back, which is why it is put to false again after the
        // loop.
        gclsEditor().IsEditor = editor;
        m_control->setdocument(QStringLiteral("<!DOCTYPE html><html lang=en><head><title>t</title></head>"
                                              "<body><p>x</p></body></html>"));
        // A page without the policy gives null, which turns into an empty text and fails the
        // comparison with contentPolicy.
        const QString policy = m_control->eval(QStringLiteral(
                                                   "(function(){var m=document.querySelector("
                                                   "'meta[http-equiv=\"Content-Security-Policy\"]');"
                                                   "return m?m.content:null;})()"))
                                   .toString();
        QCOMPARE(policy, wbPage::contentPolicy());
        QVERIFY(policy.contains(QLatin1String("connect-src quizmill:;")));
        QVERIFY(!policy.contains(QLatin1String("http")));
        // CSS1Compat means that the engine met the doctype first. Outside editor mode the document
        // script stands in front of the doctype, which puts the page into quirks mode, reported as
        // BackCompat.
        QCOMPARE(m_control->eval(QStringLiteral("document.compatMode")).toString(),
                 editor ? QStringLiteral("CSS1Compat") : QStringLiteral("BackCompat"));
    }
    gclsEditor().IsEditor = false;
    // One blank and the 15 characters of the doctype put the policy at index 16, directly behind
    // it. The row also covers a doctype in small letters with a blank before it.
    QCOMPARE(wbPage::sealed(QStringLiteral(" <!doctype html><p>")).indexOf("<meta"),
             qsizetype(16));
}

void TestSealedPages::documentScriptInFront_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("page");

    // The document script of a page outside editor mode.
    gclsEditor().IsEditor = false;
    // The line break belongs to the text under test: the script is taken exactly as it is joined
    // to the page, ending included.
    const QString documentScript = gclsEditor().Script() + QStringLiteral("\r\n");
    QVERIFY(documentScript.startsWith(QLatin1String("<script")));
    // Added to each page below, so that every row has a func attribute and a label in its markup
    // besides what the row itself is about.
    const QString own = QStringLiteral("<button func=Go>go</button><label for=a>a</label>");
    QTest::newRow("a page with its doctype") << documentScript << QStringLiteral("<!DOCTYPE html><title>t</title>") + own;
    QTest::newRow("a page without script") << documentScript << QStringLiteral("<html><body>") + own;
    QTest::newRow("a page with script") << documentScript << QStringLiteral("<p onclick=x()>a</p>") + own;
    // Not the document script: read with the page.
    QTest::newRow("markup of no script") << QStringLiteral("<p>\r\n") << own;
    QTest::newRow("a script left open") << QStringLiteral("<script>x()\r\n") << own;
    QTest::newRow("a script of the page's") << QStringLiteral("<script>x()</script> \r\n") << own;
    QTest::newRow("blanks") << QStringLiteral("\r\n") << QStringLiteral("<!DOCTYPE html>") + own;
}

void TestSealedPages::documentScriptInFront()
{
    // The document script written apart gives the page that the page read
    // with it in front gives.
    QFETCH(QString, script);
    QFETCH(QString, page);
    // Compares the two forms with each other and not with a fixed text, so a change to what sealed
    // adds needs no change here as long as both forms agree.
    QCOMPARE(wbPage::sealed(page, script), wbPage::sealed(script + page));
}

// The moc output is included after this because two classes with Q_OBJECT are declared in this
// source file and not in a header; without it their slots could not be found by name.
QM_BROWSER_TEST_MAIN(TestSealedPages)

#include "tst_sealedpages_gui.moc"
