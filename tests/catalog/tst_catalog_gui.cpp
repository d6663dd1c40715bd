// The start page, the catalogue window and the download manager on real
// pages, in the program's main window, with the loopback site: the demo
// package's start page and the page without a package, the catalogue's
// commands, a download from the catalogue that installs and opens (the
// window answering while the package unpacks), the demo
// site's update of the demo package, the banners (asked without personal
// data, at the address the site expects, shown sanitised), the development
// key that fetches nothing from a site elsewhere, the engine update that
// starts at the exit only while its signature holds (with the development
// key only while the site in force is the loopback one), and the start-up
// that ends an install a kill cut short.

#include "app/wiring.h"
#include "catalog/downloadmanager.h"
#include "catalog/layerreset.h"
#include "catalog/w_catalog.h"
#include "catalog/whatsnew.h"
#include "content/clspaper.h"
#include "content/clsvoting.h"
#include "content/contenthooks.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsuser.h"
#include "core/clsxml.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "demosite.h"
#include "platform/archive.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "render/wbqueue.h"
#include "shell/catalogscreens.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/mdichild.h"
#include "shell/shellstate.h"
#include "tests/common/dbfixture.h"
#include "tests/common/programstart.h"
#include "tests/common/sitefixture.h"
#include "tests/common/modalwatch.h"
#include "tests/common/testfiles.h"
#include "tests/common/wbwindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <functional>
#include <memory>
#include <utility>

#include <pugixml.hpp>

namespace {

// Builds the element a click reports, so that a test can emit Click or call wb1_Click without a
// mouse. The attributes carry what the page's button would, such as the code of a category; value
// carries a package code.
PageElement element(const QString &tag, const QMap<QString, QString> &attributes = {}, const QString &value = {})
{
    PageElement e;
    e.valid = true;
    e.tagName = tag;
    e.attributes = attributes;
    e.value = value;
    return e;
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows. The program
// copy under m_root is made once and shared, while the run folder, the layers and the platform
// handlers are new each time. Tests read what the handlers recorded in m_messages and m_started.
// Where a test has a site, it is declared before the main window, so the window is destroyed first
// and the server is there as long as the program may ask it.
class tst_CatalogGui : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // The folder of the current test: user data, the two settings files and the demo site's work
    // files. Created in init and deleted in cleanup, so nothing one test installs is seen by the
    // next.
    QTemporaryDir *m_run = nullptr;
    // The texts of the message boxes since init, in the order they came.
    QStringList m_messages;
    // What the message box handler answers. It is read when a box comes up, so a test can change
    // it after the start, as closingDuringTheTransferStopsIt does to say Yes.
    int m_answer = platform::IDOK;
    // The programs the code asked to start; the handler notes the path and runs nothing.
    QStringList m_started;

    QString program() const { return m_root.filePath(QStringLiteral("dist/Quizmill")); }
    QString demo() const { return m_root.filePath(QStringLiteral("dist/NF110/NF110.ovp")); }

    // The command line is a package file's path, the bare code of an installed package, or empty
    // for no package. The caller owns the window, so it is destroyed when the test function ends,
    // before cleanup resets the layers below it.
    std::unique_ptr<main_mdi> start(const QString &commandLine)
    {
        return fixture::startProgram(program(), commandLine);
    }

    // Asked anew after each step that may replace the start page, since a pointer kept from before
    // could be to a window already gone.
    static whatsnew *home(main_mdi *w) { return qobject_cast<whatsnew *>(w->whatsnewWindow(false)); }

    // Runs open(), which shows the download manager modally, and closes the
    // dialog (as its close box would) once ready(dialog) holds; ready takes
    // what the test wants to see first.
    void closeDownloadManagerWhen(main_mdi *w, const std::function<bool(downloadManager *)> &ready,
                                  const std::function<void()> &open)
    {
        // open() does not return while the dialog is up, so the timer has to run before it: its
        // ticks are handled by the dialog's own event loop. That also keeps the captured
        // references valid, as this function is still on the stack. ready must come to hold in the
        // end, because nothing else here closes the dialog.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [w, &poll, &ready] {
            auto *dialog = w->findChild<downloadManager *>();
            // The first ticks may come before the dialog exists; they pass without effect.
            if (!dialog || !ready(dialog))
                return;
            // Stopped before the close, which may ask the user a question, so that no further tick
            // closes the dialog a second time.
            poll.stop();
            dialog->close();
        });
        poll.start(20);
        open();
    }
    // Null once the catalogue is closed; the tests use that to see that a command or the Close
    // button has ended it.
    static w_catalog *catalog(main_mdi *w) { return qobject_cast<w_catalog *>(w->catalogWindow(false)); }

    // The demo site, the site in force, on these of the packages the build
    // made for it (all of them when none is named).
    QList<demosite::Package> serveDemoSite(fixture::Site &site, const QStringList &folders = {})
    {
        // Replaces the address init has set. The tests call this before start(), so the program
        // comes up with the loopback site in force.
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        // A failure gives an empty list, which the callers notice by the number of packages they
        // check.
        if (!fixture::useWorkgroup(program() + QStringLiteral("/drillpack.ovs")))
            return {};
        demosite::Options options;
        // The update tests name the NF110 folder alone, so that the first package returned is the
        // update itself and its version is the one to expect.
        options.packageFolders =
            folders.isEmpty() ? demosite::packageFolders(QStringLiteral(QM_SITE_PACKAGES_DIR)) : folders;
        options.secretKey = site.key.secretKey;
        options.workFolder = m_run->filePath(QStringLiteral("site"));
        QDir().mkpath(options.workFolder);
        return demosite::serve(site.server, options);
    }

    // The stars of the start page that are lit.
    static int litStars(main_mdi *w)
    {
        // -1 means there is no page to count on, which keeps it apart from a page with no star
        // lit. While the page is being replaced a waiting comparison then goes on polling.
        whatsnew *page = home(w);
        return page && page->wb1 ? page->wb1->eval(QStringLiteral("document.querySelectorAll('.stars button.on').length"))
                                       .toInt()
                                 : -1;
    }

    // The category commands of the catalogue page, in the order they stand.
    static QStringList categoryCodes(w_catalog *list)
    {
        // A query's result is a node list without a map function of its own, hence the borrowed
        // one. The first character of a code tells its kind: 0 as in 0All, 1 followed by a vendor,
        // 2 followed by the vendor, a bar and a certification.
        return list->wb1
            ->eval(QStringLiteral("Array.prototype.map.call(document.querySelectorAll('.categories [func=category]'),"
                                  "function(b){return b.getAttribute('code');})"))
            .toStringList();
    }

    static QString listHeading(w_catalog *list)
    {
        // Trimmed, so that line breaks and indentation of the page's source do not count. On an
        // empty catalogue the text is empty, but the element must still be there.
        return list->wb1->eval(QStringLiteral("document.getElementById('list-title').textContent.trim()")).toString();
    }

    static QString categoryButton(const QString &code)
    {
        // The code stands in quotes because codes hold spaces and bars, which an unquoted
        // attribute value in a selector may not have.
        return QStringLiteral("[func=category][code=\"%1\"]").arg(code);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // The demo package's folder stands beside the program's folder, so the copy below keeps
        // the two side by side as well.
        const QString dist = QDir(QStringLiteral(QM_PROGRAM_DIR)).absoluteFilePath(QStringLiteral(".."));
        // The tests run on a copy, so what the program writes beside itself or into the demo
        // package does not reach the build's own files.
        QVERIFY(fixture::copyTree(QStringLiteral(QM_PROGRAM_DIR), program()));
        QVERIFY(fixture::copyTree(dist + QStringLiteral("/NF110"), m_root.filePath(QStringLiteral("dist/NF110"))));
        // Main windows come and go from test to test. Otherwise the closing of the last one would
        // ask the application to quit while later tests still need its event loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // Made before the paths below, which are all built from it.
        m_run = new QTemporaryDir;
        QVERIFY(m_run->isValid());
        // The user's data folder, apart from the program folder.
        QVERIFY(QDir().mkpath(m_run->filePath(QStringLiteral("local"))));
        // The program's data folder then lies in local/Orvanta/Quizmill below the run folder.
        // startUpEndsAnInterruptedInstall counts on that place, as it writes there before the
        // program starts.
        qputenv("XDG_DATA_HOME", m_run->filePath(QStringLiteral("local")).toUtf8());
        // A loopback address by default, so that a test with no site of its own asks nothing of a
        // server outside. Tests with a site overwrite it before the start.
        qputenv("QUIZMILL_SITE_URL", "http://127.0.0.1:9/");
        // The user and system settings go to two files of this run, so the settings of whoever
        // runs the tests are neither read nor changed. Set before the layers are made fresh, so
        // that nothing is read from the usual place first.
        platform::registry::setLocations(m_run->filePath(QStringLiteral("user.ini")),
                                         m_run->filePath(QStringLiteral("system.ini")));
        // As the program starts: every layer fresh, every seam wired.
        resetCatalogLayer();
        // Has to follow the reset, which empties the seams: wired the other way round, the program
        // would start with none of them filled.
        wireProgram();
        m_messages.clear();
        m_answer = platform::IDOK;
        // No box comes up, so none can block a test: the text is noted and the answer returned at
        // once.
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            m_messages.append(text);
            return m_answer;
        });
        // Reports success without opening a browser or another program.
        platform::setShellOpenHandler([](const QUrl &, int) { return true; });
        m_started.clear();
        platform::setStartProgramHandler([this](const QString &path) {
            m_started.append(path);
            return true;
        });
        // Says there is a network connection whatever the machine has, so that the program's
        // requests to the loopback site do not depend on it.
        platform::setConnectionStateHandler([](qint16 &flags) {
            flags = platform::ConnectionLan;
            return true;
        });
    }

    void cleanup()
    {
        // A test that fails returns early, so what it set is undone here and not at its own end.
        // This hook, set by windowAnswersWhileThePackageUnpacks, captures the test object.
        installStepHook() = nullptr;
        platform::setMessageBoxHandler(nullptr);
        platform::setShellOpenHandler(nullptr);
        platform::setStartProgramHandler(nullptr);
        platform::setConnectionStateHandler(nullptr);
        // Back to the usual settings files before the folder with this run's files is deleted.
        platform::registry::resetLocations();
        resetCatalogLayer();
        // Objects given to deleteLater wait for an event loop to destroy them. They are destroyed
        // here by hand, while the folder their files lie in still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The destructor removes the folder with all it holds, so it comes last.
        delete m_run;
        m_run = nullptr;
    }

    void startPageOfTheDemoPackage()
    {
        auto w = start(demo());
        // The copy of the program has to keep its data in the run's folder; with the two the same,
        // the tests would share one data folder.
        QVERIFY(dataFolder() != appPath());
        whatsnew *page = home(w.get());
        QVERIFY(page);
        const QString html = page->wb1->documentText();
        QVERIFY(html.contains(QStringLiteral("Networking Fundamentals")));
        QVERIFY(html.contains(QStringLiteral("Test A")));
        QVERIFY(html.contains(QStringLiteral("Test C")));
        // Test C is offered by a start command that carries its test type, -2. On failure the
        // page's text from Test C on is printed.
        QVERIFY2(html.contains(QStringLiteral("func=\"starttest\" Type=\"-2\"")), qPrintable(html.mid(html.indexOf("Test C"), 1500)));
        QVERIFY(html.contains(QStringLiteral("NF-110 blueprint update")));
        // The tip of the day is written into the page.
        QTRY_VERIFY(!page->wb1->innerHTML(QStringLiteral("Tip")).trimmed().isEmpty());
        // The server's HTML went through the sanitiser: markup kept, no attribute of its own.
        QTRY_VERIFY(page->wb1->eval(QStringLiteral("document.querySelectorAll('[data-html]').length")).toInt() == 0);
        // Read after the wait above: while a data-html attribute is left, the details are not yet
        // in their final form.
        const QString details =
            page->wb1->eval(QStringLiteral("document.querySelector('.newslist .newsdetails').innerHTML")).toString();
        QVERIFY2(details.contains(QStringLiteral("<b>NF-110</b>")), qPrintable(details));
    }

    void rebuildAskedDuringAWaitKeepsItsTip()
    {
        auto w = start(demo());
        whatsnew *page = home(w.get());
        QVERIFY(page);
        // Each build of the page gets an address of its own, so a changed address shows that the
        // rebuilt page has taken the place of the old one.
        const QString before = page->wb1->url();
        {
            // As when the refresh or the banners arrive while a page is read.
            wbqueue::WaitScope waiting;
            // The rebuild is asked for inside the wait, and the braces end the wait before the
            // checks. The page asked for then still has to come, with its tip written into it and
            // not into the page before.
            page->loadcover();
        }
        QTRY_VERIFY(page->wb1->url() != before);
        QTRY_VERIFY(!page->wb1->innerHTML(QStringLiteral("Tip")).trimmed().isEmpty());
    }

    void hostileNewsIsSanitised()
    {
        auto w = start(demo());
        // Written after the start, over the file the program has in its data folder; loadcover
        // then builds the page from it. The text mixes plain markup, which has to stay, with an
        // image's error handler, a script address in a link and a func attribute, which have to
        // go.
        fixture::writeText(dataFolder() + QStringLiteral("/whatsnew.xml"),
                           QStringLiteral("<Information><Announcements><Announcement Id='1'><title>Hi</title>"
                                          "<details><![CDATA[<i>ok</i><img src=x onerror=\"document.title='owned'\">"
                                          "<a href=\"javascript:alert(1)\">x</a><span func=\"buy\">y</span>]]>"
                                          "</details><link>javascript:alert(2)</link></Announcement>"
                                          "</Announcements></Information>"));
        whatsnew *page = home(w.get());
        page->loadcover();
        // The details are read only when the page has replaced its last data-html element, as what
        // stands there earlier says nothing about the result.
        QTRY_VERIFY(page->wb1->eval(QStringLiteral("document.querySelectorAll('[data-html]').length")).toInt() == 0);
        const QString details =
            page->wb1->eval(QStringLiteral("document.querySelector('.announcement .newsdetails').innerHTML")).toString();
        // Without this the checks that follow would also pass on details dropped as a whole.
        QVERIFY2(details.contains(QStringLiteral("<i>ok</i>")), qPrintable(details));
        QVERIFY(!details.contains(QStringLiteral("onerror")));
        QVERIFY(!details.contains(QStringLiteral("javascript")));
        // func is the attribute by which the page's own buttons name their command, so a text from
        // the server that kept it could act as such a button.
        QVERIFY(!details.contains(QStringLiteral("func")));
        // The image's error handler would set this title if it ran; this checks the effect, where
        // the check above looks at the markup.
        QVERIFY(page->wb1->title() != QLatin1String("owned"));
        // The announcement's link stands outside its details, so the whole document is searched
        // for it.
        QVERIFY(!page->wb1->documentText().contains(QStringLiteral("javascript:alert(2)")));
    }

    void startUpEndsAnInterruptedInstall()
    {
        // As a kill between the two moves of an install left it: the
        // package's folder moved aside, the settings naming its place, the
        // unpacked copy and a transfer beside it.
        const QString data = m_run->filePath(QStringLiteral("local/Orvanta/Quizmill"));
        const QString root = data + QStringLiteral("/Drillpacks");
        // One id for the three leftovers, as one install gives its folders: the old copy, the
        // unpacked copy and the transfer share it in their names.
        const QString id = QUuid::createUuid().toString(QUuid::Id128);
        const QString package = m_root.filePath(QStringLiteral("dist/NF110"));
        QVERIFY(fixture::copyTree(package, root + QStringLiteral("/.old-NF110-") + id));
        QVERIFY(fixture::copyTree(package, root + QStringLiteral("/.install-") + id + QStringLiteral("/NF110")));
        fixture::writeText(data + QStringLiteral("/download/get-") + id + QStringLiteral("/NF110.qmpkg"),
                           QStringLiteral("part of a transfer"));
        const QString installed = root + QStringLiteral("/NF110/NF110.ovp");
        // The settings name the place where the package belongs, although no folder is there at
        // this moment. Only if the start puts one back is the path good again.
        QVERIFY(platform::registry::writeValue(platform::registry::Scope::User,
                                               QStringLiteral("Software/Orvanta/Database/NF110"),
                                               QStringLiteral("path"), installed));
        // Started by code and not by path, so the program has to take the place from the settings
        // written above.
        auto w = start(QStringLiteral("NF110"));
        QVERIFY(gclsPaper().isConnected);
        QCOMPARE(gclsPaper().Drillpack_FullPath, installed);
        // The recovery must come before the package is opened: in the other order the start would
        // report that it cannot connect, even if the folder came back later.
        for (const QString &message : std::as_const(m_messages))
            QVERIFY2(!message.contains(QStringLiteral("Unable to connect")), qPrintable(message));
        // Hidden entries are asked for because the leftovers begin with a dot and would not be
        // listed otherwise. NF110 alone means both copies with the id are gone.
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("NF110")});
        // The file that stays is the start-up's own write test; the get- folder with the part of a
        // transfer is gone.
        QCOMPARE(
            QDir(data + QStringLiteral("/download")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("testingaccess.txt")});
    }

    void pageWithoutAPackage()
    {
        // With an empty command line no package is opened, which is why no start command for a
        // test may stand on the page.
        auto w = start(QString());
        whatsnew *page = home(w.get());
        QVERIFY(page);
        const QString html = page->wb1->documentText();
        QVERIFY(html.contains(QStringLiteral("Open or download a Drillpack")));
        QVERIFY(html.contains(QStringLiteral("Download a Drillpack")));
        QVERIFY(!html.contains(QStringLiteral("func=\"starttest\"")));
        // The catalogue comes up for the user to choose.
        QVERIFY(catalog(w.get()));
    }

    void catalogueCommands()
    {
        auto w = start(QString());
        w_catalog *list = catalog(w.get());
        QVERIFY(list);
        // The one installed package is NF110, which lies beside the copied program.
        QVERIFY2(list->wb1->documentText().contains(QStringLiteral("<b>Installed (1)</b>")), qPrintable(list->wb1->documentText().mid(list->wb1->documentText().indexOf("categories"), 1500)));
        // The signal is emitted as the control would on a click, so this tests what the window
        // does with a command and not whether the button can be hit. The code is the digit 1
        // followed by the vendor's name.
        Q_EMIT list->wb1->Click(QStringLiteral("category"),
                                element(QStringLiteral("BUTTON"), {{"code", "1Interlink Certification Board"}}),
                                element(QStringLiteral("BUTTON")));
        QTRY_VERIFY(list->wb1->documentText().contains(QStringLiteral("<b>Interlink Certification Board (2)</b>")));
        // The search command carries no text of its own: it is read from the page's search box, so
        // the box is filled first.
        list->wb1->setValue(QStringLiteral("searchbox"), QStringLiteral("cloud"));
        Q_EMIT list->wb1->Click(QStringLiteral("search"), element(QStringLiteral("BUTTON")), element(QStringLiteral("BUTTON")));
        QTRY_VERIFY(list->wb1->documentText().contains(QStringLiteral("<b>Search(1)</b>")));
        // The search text is read through a static function and so outlives the window. That is
        // what brings the same list back when the catalogue is opened again below.
        QCOMPARE(w_catalog::searchText(), QStringLiteral("cloud"));

        // A completed document rebuilds the page once, never without end.
        const int built = list->pagesBuilt();
        list->wb1->Refresh2();
        QTRY_COMPARE(list->pagesBuilt(), built + 1);
        // The comparison above is content as soon as the count is reached once. The extra half
        // second gives a second rebuild time to show itself if the page written by the first one
        // started another.
        QTest::qWait(500);
        QCOMPARE(list->pagesBuilt(), built + 1);

        // Closed and opened again: the same selection.
        w->m_home_Click();
        QVERIFY(!catalog(w.get()));
        w->m_selectpaper_Click();
        QVERIFY(catalog(w.get())->wb1->documentText().contains(QStringLiteral("<b>Search(1)</b>")));
    }

    // The names of the catalogue are server HTML: what each row shows, as
    // the sanitiser leaves it, and a row whose name leaves nothing hides it.
    void namesAsTheSanitiserLeavesThem()
    {
        // Each pair is a name as it stands in the XML attribute and the inner HTML its row must
        // show. Reading the XML takes off one level of escaping. In the fifth pair the rest is
        // still escaped text, so it shows as characters; in the sixth real markup comes out, of
        // which the bold stays and the image goes. The last leaves nothing, since a script is
        // dropped with its content.
        const QList<std::pair<QString, QString>> names{
            {"Exam plain", "Exam plain"},
            {" spaced  out ", " spaced  out "},
            {"A &amp; B", "A &amp; B"},
            {"a&gt;b", "a&gt;b"},
            {"&amp;lt;b&amp;gt;", "&lt;b&gt;"},
            {"&lt;b&gt;Bold&lt;/b&gt; &lt;img src=x onerror=alert(1)&gt;", "<b>Bold</b> "},
            {"&lt;i&gt;open", "<i>open</i>"},
            {"&lt;a href=&quot;javascript:alert(1)&quot; title=&quot;t&quot;&gt;link&lt;/a&gt;", "<a title=\"t\">link</a>"},
            {"&lt;span func=&quot;buy&quot; style=&quot;color:red&quot;&gt;styled&lt;/span&gt;", "<span>styled</span>"},
            {"&lt;script&gt;window.owned=1&lt;/script&gt;", ""},
        };
        auto w = start(QString());
        w_catalog *list = catalog(w.get());
        QVERIFY(list);
        QString xml = QStringLiteral("<Information><Drillpacks>");
        // The codes run from ZN0 to ZN9 and all packages belong to vendor V, so that one category
        // shows the whole list.
        for (qsizetype i = 0; i < names.size(); ++i)
            xml += QStringLiteral("<Drillpack Code='ZN%1' Vendor='V' ShortName='%2'/>").arg(i).arg(names.at(i).first);
        xml += QStringLiteral("</Drillpacks></Information>");
        fixture::writeText(dataFolder() + QStringLiteral("/whatsnew.xml"), xml);
        // The file was written after the start, so it has to be read again. The list is then made
        // from it, and the page built from the list, in that order.
        gclsWhatsNewXML().openxml(QStringLiteral("whatsnew"), dataFolder());
        list->refreash_catalog();
        // The digit 1 and the vendor's name V: the same form of code as the page's vendor buttons
        // carry.
        w_catalog::selectedCategory() = QStringLiteral("1V");
        list->loadpage();
        QTRY_VERIFY(list->wb1->eval(QStringLiteral("document.querySelectorAll('[data-html]').length")).toInt() == 0);
        for (qsizetype i = 0; i < names.size(); ++i) {
            // Rows are numbered from 1 and the names from 0, so names.at(0) is looked for in pack1
            // and the last one in pack10.
            const QString name = QStringLiteral("document.querySelector('#pack%1 .name > span')").arg(i + 1);
            const QString shown = names.at(i).second;
            QCOMPARE(list->wb1->eval(name + QStringLiteral(".innerHTML")).toString(), shown);
            // What is left is trimmed first, so a name of nothing but spaces would have to be
            // hidden as well.
            QCOMPARE(list->wb1->eval(name + QStringLiteral(".hidden")).toBool(), shown.trimmed().isEmpty());
        }
        // An undefined value comes back as an invalid variant, so this shows that the script in
        // the last name did not run.
        QVERIFY(!list->wb1->eval(QStringLiteral("window.owned")).isValid());
    }

    void reopeningKeepsTheControl()
    {
        auto w = start(QString());
        // Guarded pointers to the window and its control, since the test has to tell which of the
        // two is destroyed when the catalogue closes.
        QPointer<w_catalog> first = catalog(w.get());
        QVERIFY(first);
        QPointer<wb> control = first->wb1;
        Q_EMIT control->Click(QStringLiteral("category"),
                              element(QStringLiteral("BUTTON"), {{"code", "1Interlink Certification Board"}}),
                              element(QStringLiteral("BUTTON")));
        QTRY_VERIFY(control->documentText().contains(QStringLiteral("<b>Interlink Certification Board (2)</b>")));
        // Kept to compare with the page the next window shows.
        const QString page = control->documentText();

        w->m_home_Click();
        // The closed window is destroyed by a deferred delete, carried out here at once so that
        // the checks below do not depend on when the event loop gets to it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(control);
        // Without its window the control must not be left on the screen.
        QVERIFY(!control->isVisible());

        // The next window shows the same page in the same control, and its
        // commands reach the new window.
        w->m_selectpaper_Click();
        w_catalog *second = catalog(w.get());
        QVERIFY(second);
        // The same object, now a child of the second window: the control changes its parent and is
        // not made anew.
        QCOMPARE(second->wb1, control.data());
        QCOMPARE(control->parentWidget(), second);
        QVERIFY(control->isVisible());
        QCOMPARE(control->documentText(), page);
        // Asked of the live page, where the comparison before it looks at the text the control was
        // given.
        QCOMPARE(control->eval(QStringLiteral("document.getElementById('list-title').textContent.trim()")).toString(),
                 QStringLiteral("Interlink Certification Board"));
        // One more page built by the second window shows that the click reached it; a control
        // still connected to the closed window would leave the count as it was.
        const int built = second->pagesBuilt();
        Q_EMIT control->Click(QStringLiteral("category"), element(QStringLiteral("BUTTON"), {{"code", "0All"}}),
                              element(QStringLiteral("BUTTON")));
        QTRY_COMPARE(second->pagesBuilt(), built + 1);
        QVERIFY(control->documentText().contains(QStringLiteral("<b>All (")));
        // Closed again, the control waits again.
        second->ok_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!catalog(w.get()));
        QVERIFY(control);
    }

    // The list's heading names the category shown; an empty catalogue has
    // none to name, so the heading gives way to a note that says so.
    void listHeadingIsNeverEmpty_data()
    {
        QTest::addColumn<bool>("emptyCatalogue");
        QTest::addColumn<QString>("heading");
        QTest::newRow("the installed packages") << false << "Installed";
        QTest::newRow("an empty catalogue") << true << "";
    }
    void listHeadingIsNeverEmpty()
    {
        QFETCH(bool, emptyCatalogue);
        QFETCH(QString, heading);
        auto w = start(QString());
        w_catalog *list = catalog(w.get());
        QVERIFY(list);
        if (emptyCatalogue) {
            // Clears the state the catalogue keeps outside the window, and loadpage then builds
            // the page from an empty list.
            w_catalog::resetState();
            list->loadpage();
        }
        // Tells whether an element is there and displayed. A selector that finds nothing gives
        // false, and so does an element that a style rule hides.
        const auto shown = [list](const char *selector) {
            return list->wb1
                ->eval(QStringLiteral("(function(e){return !!e&&getComputedStyle(e).display!=='none';})"
                                      "(document.querySelector('%1'))")
                           .arg(QLatin1String(selector)))
                .toBool();
        };
        QCOMPARE(list->wb1->eval(QStringLiteral("document.getElementById('list-title').textContent.trim()")).toString(),
                 heading);
        // The two checks are opposites: the page shows either the heading or the note, not both
        // and not neither.
        QCOMPARE(shown("#list-title"), !heading.isEmpty());
        QCOMPARE(shown(".packs .nothing"), heading.isEmpty());
    }

    // The package's rating, chosen with the real mouse on the start page,
    // is on the page each time the page is built again.
    void starRatingShownWhenThePageIsBuiltAgain_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("another package") << "another";
        QTest::newRow("a restart") << "restart";
        QTest::newRow("an update") << "update";
    }
    void starRatingShownWhenThePageIsBuiltAgain()
    {
        QFETCH(QString, after);
        fixture::Site site;
        QVERIFY(site.isValid());
        QList<demosite::Package> offered;
        // Only the update needs packages on the site. The other rows keep the address from init,
        // so no refresh changes the start page under them.
        if (after == QLatin1String("update")) {
            offered = serveDemoSite(site, {QStringLiteral(QM_SITE_PACKAGES_DIR "/NF110")});
            QCOMPARE(offered.size(), 1);
        }
        auto w = start(demo());
        QVERIFY(home(w.get()));
        // The run folder is new, so no vote is stored yet and the four stars below can come only
        // from the click.
        QCOMPARE(litStars(w.get()), 0);
        QVERIFY(fixture::clickOn(home(w.get())->wb1, QStringLiteral(".stars button:nth-of-type(4)")));
        QTRY_COMPARE(litStars(w.get()), 4);
        // The stored vote is waited for as well as the lit stars: the rows below build the page
        // again, and the new page can only show what was stored.
        QTRY_COMPARE(gclsVoting().getMyVote(QStringLiteral("NF110"), QStringLiteral("pkt")), qint16(4));

        if (after == QLatin1String("another")) {
            // "Open another..." and the catalogue's Close.
            QVERIFY(fixture::clickOn(home(w.get())->wb1, QStringLiteral("[func=selectdrillpack]")));
            QTRY_VERIFY(catalog(w.get()) && catalog(w.get())->isVisible());
            clickToolbar(w.get(), QStringLiteral("close"));
            QTRY_VERIFY(!catalog(w.get()));
        } else if (after == QLatin1String("restart")) {
            // The window goes before the layers it uses. Then come the same two steps as in init,
            // but the run folder stays, so the stars shown afterwards must come from what the
            // program has stored.
            w.reset();
            resetCatalogLayer();
            wireProgram();
            w = start(demo());
        } else {
            // The refresh brings the site's catalogue, which offers the update.
            QTRY_VERIFY_WITH_TIMEOUT(home(w.get()) && home(w.get())->wb1->documentText().contains(
                                                          QStringLiteral("func=\"updatedrillpack\"")),
                                     30000);
            // The click below opens the modal download manager. If it were to wait for ever, this
            // closes it after a minute, and the test fails instead of hanging.
            QTimer::singleShot(60000, this, [] {
                if (auto *d = qobject_cast<downloadManager *>(QApplication::activeModalWidget()))
                    d->reject();
            });
            QVERIFY(fixture::clickOn(home(w.get())->wb1, QStringLiteral("[func=updatedrillpack]")));
            // The package open at the end must be the version the site offers, and the start page
            // has to name it too before the stars are counted.
            QTRY_COMPARE_WITH_TIMEOUT(gclsPaper().VersionNo, offered.first().version, 30000);
            QTRY_VERIFY(home(w.get()) && home(w.get())->wb1->documentText().contains(
                                             QStringLiteral("<strong>%1</strong>").arg(offered.first().version)));
        }
        // The start page may have been made anew in any of the rows, so it is looked up again and
        // has to be visible before its stars count.
        QTRY_VERIFY(home(w.get()) && home(w.get())->isVisible());
        QTRY_COMPARE(litStars(w.get()), 4);
    }

    // The loopback site's catalogue: each vendor, chosen with the real
    // mouse, shows its own certifications right under it, and each
    // certification chosen is headed by its own name.
    void certificationsUnderTheirOwnVendor()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        // At least five packages, so that the catalogue has enough vendors and certifications to
        // confuse.
        QVERIFY(serveDemoSite(site).size() >= 5);
        auto w = start(QString());
        // The refresh stores the site's catalogue; the catalogue opened again reads it.
        const QString stored = dataFolder() + QStringLiteral("/whatsnew.xml");
        QTRY_VERIFY_WITH_TIMEOUT(fixture::readText(stored).contains(QStringLiteral("PY120")), 30000);
        // The file may be there before the program has read it. This waits until the program's own
        // copy knows the package too; a catalogue opened earlier would still list the old one.
        QTRY_VERIFY(!gclsWhatsNewXML().getWhatsNewDrillpack(QStringLiteral("ShortName"), QStringLiteral("PY120")).isEmpty());
        // The expected grouping is taken from the stored file with a parser of the test's own, not
        // through the classes under test. Being sets, the entries count a certification named by
        // several packages once.
        QMap<QString, QSet<QString>> certifications; // by vendor, as the site lists them
        pugi::xml_document doc;
        QVERIFY(doc.load_file(stored.toUtf8().constData()));
        for (const pugi::xml_node entry : doc.child("Information").child("Drillpacks").children("Drillpack")) {
            // The lookup also makes an entry for a vendor whose packages name no certification, so
            // the number of vendors checked below includes it.
            QSet<QString> &certs = certifications[QString::fromUtf8(entry.attribute("Vendor").value())];
            for (const QString &c : QString::fromUtf8(entry.attribute("ForCertification").value()).split(u','))
                if (!c.trimmed().isEmpty())
                    certs.insert(c.trimmed());
        }
        QCOMPARE(certifications.size(), 4);
        // A start without a package brings the catalogue up by itself, possibly with the list from
        // before the refresh. It is closed so that the next opening makes a new one.
        if (catalog(w.get()))
            clickToolbar(w.get(), QStringLiteral("close"));
        QTRY_VERIFY(!catalog(w.get()));
        w->m_selectpaper_Click();
        w_catalog *list = catalog(w.get());
        QVERIFY(list);

        // The certification commands under a vendor: those right after its own.
        auto under = [list](const QString &vendor) {
            const QStringList codes = categoryCodes(list);
            QStringList certs;
            // Starts one place after the vendor's own command and stops at the first code that is
            // not a certification. With 0All, 1A, 2A|x, 2A|y, 1B the vendor A stands at 1, so
            // places 2 and 3 are taken and 1B ends the loop. A vendor not found gives -1, so i
            // starts at 0 and the loop does not run.
            for (qsizetype i = codes.indexOf(u'1' + vendor) + 1; i > 0 && i < codes.size(); ++i) {
                if (!codes.at(i).startsWith(u'2'))
                    break;
                certs << codes.at(i);
            }
            return certs;
        };
        for (auto v = certifications.cbegin(); v != certifications.cend(); ++v) {
            const QString vendor = v.key();
            QVERIFY(fixture::clickOn(list->wb1, categoryButton(u'1' + vendor)));
            // The heading changes when the new page is in; without this wait the codes below could
            // be read from the page before.
            QTRY_COMPARE(listHeading(list), vendor);
            QSet<QString> expected;
            for (const QString &c : v.value())
                expected.insert(u'2' + vendor + u'|' + c);
            const QStringList shown = under(vendor);
            // Compared as sets, because the order of the certifications is not what is tested
            // here.
            QCOMPARE(QSet<QString>(shown.begin(), shown.end()), expected);
            // No certification of the vendor stands anywhere else.
            QCOMPARE(categoryCodes(list).filter(QRegularExpression(QStringLiteral("^2"))).size(), shown.size());
            // Each choice builds the page again, and the vendor's certifications must still stand
            // under it, or the next one in the loop could not be clicked.
            for (const QString &c : v.value()) {
                const QString code = u'2' + vendor + u'|' + c;
                QVERIFY2(fixture::clickOn(list->wb1, categoryButton(code)), qPrintable(code));
                QTRY_COMPARE(listHeading(list), c);
                QVERIFY(under(vendor).contains(code));
            }
        }
    }

    // The credit line of a resource a text cites (<iref source=...>) comes
    // from the what's-new file: once the refresh has put the site's file in
    // place, the note and the article that cite one, opened from their list
    // with the real mouse, still show it.
    void creditLineShownAfterARefreshFromTheSite_data()
    {
        QTest::addColumn<qint16>("list");   // the notes list the user opens
        QTest::addColumn<QString>("title"); // the item clicked in it
        QTest::addColumn<QString>("credit");
        QTest::newRow("a study note") << qint16(1) << "Private and special-use IPv4 addresses"
                                      << "Address ranges from RFC 1918";
        QTest::newRow("an article") << qint16(19) << "Why IPv6 took so long"
                                    << "Adoption figures: Orvanta Learning research notes";
    }
    void creditLineShownAfterARefreshFromTheSite()
    {
        QFETCH(qint16, list);
        QFETCH(QString, title);
        QFETCH(QString, credit);
        fixture::Site site;
        QVERIFY(site.isValid());
        QVERIFY(serveDemoSite(site).size() >= 5);
        auto w = start(demo());
        // The site's news on the start page: its file is the one read now.
        QTRY_VERIFY_WITH_TIMEOUT(home(w.get()) && home(w.get())->wb1->documentText().contains(
                                                      QStringLiteral("New practice questions on subnetting")),
                                 30000);
        // The row's number picks the list: 1 for the study notes, 19 for the articles.
        w->startnotes(list);
        // The form is found by name and used through its base class, which is enough to reach its
        // browser control.
        auto *notes = qobject_cast<MdiChild *>(w->forms().find(QStringLiteral("studynotes")));
        QVERIFY(notes && notes->wb1);
        // The list's item of that title, by its code.
        const auto code = [notes, &title] {
            return notes->wb1
                ->eval(QStringLiteral("(function(t){var b=Array.prototype.find.call(document.querySelectorAll("
                                      "'[func=notestitle]'),function(e){return e.querySelector('.heading')"
                                      ".textContent.trim().startsWith(t);});return b?b.getAttribute('code'):'';})('%1')")
                           .arg(title))
                .toString();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!code().isEmpty(), 20000);
        QVERIFY(fixture::clickOn(notes->wb1, QStringLiteral("[func=notestitle][code='%1']").arg(code())));
        // The click replaces the list by the item's page; its note-body element tells that the
        // item is shown.
        QTRY_VERIFY_WITH_TIMEOUT(
            notes->wb1->eval(QStringLiteral("!!document.querySelector('.note-body')")).toBool(), 20000);
        // The text as displayed, so a credit line that is in the page but hidden would not be
        // found.
        const QString shown = notes->wb1->eval(QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(shown.contains(title), qPrintable(shown.left(300)));
        QVERIFY2(shown.contains(credit), qPrintable(shown.right(600)));
    }

    // A package the catalogue lists but the site does not have: Install
    // says so, and the bar shows nothing fetched.
    void packageTheSiteDoesNotOfferIsRefusedSayingWhy()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        // The third argument, 1.0.05 in offerPackage, is empty here: the site answers the question
        // but has no such package to give.
        site.server.setHandler(QStringLiteral("/downloadpath.php"), [&site](const SiteServer::Request &) {
            SiteServer::Resource r;
            r.body = SiteServer::downloadPathPage(site.server.siteUrl().toString(), QStringLiteral("CL130.qmpkg"),
                                                  QString(), QStringLiteral("3.2.05"));
            return r;
        });
        auto w = start(demo());
        // Written after the start, so the list holds CL130 although the site does not serve it. It
        // is read again below, before the catalogue opens.
        fixture::writeText(dataFolder() + QStringLiteral("/whatsnew.xml"),
                           QStringLiteral("<Information><Drillpacks><Drillpack Code='CL130' Vendor='Stratus' "
                                          "ShortName='Cloud Foundations'/></Drillpacks></Information>"));
        gclsWhatsNewXML().openxml(QStringLiteral("whatsnew"), dataFolder());
        w->m_selectpaper_Click();
        w_catalog *list = catalog(w.get());
        QVERIFY(list);
        // CL130 is not installed, so the list is switched to all packages to get its Install
        // button on the page.
        QVERIFY(fixture::clickOn(list->wb1, categoryButton(QStringLiteral("0All"))));
        QTRY_COMPARE(listHeading(list), QStringLiteral("All"));
        QString message;
        // -1 stands for a dialog not yet read, as 0 is the value expected from it.
        int progress = -1;
        QString bar;
        // The dialog is modal: it is read and closed from a timer, and a
        // safety net closes it should it wait.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            // Read only when the job has failed; earlier the message line and the bar would still
            // show the question under way.
            auto *dialog = w->findChild<downloadManager *>();
            if (!dialog || !dialog->isVisible() || dialog->job()->state() != DownloadJob::State::Failed)
                return;
            poll.stop();
            // Copied before the close, because the dialog may no longer exist when the checks run.
            message = dialog->messageLine;
            progress = dialog->progressValue;
            // The text drawn on the page is read beside the dialog's own number, since the two
            // could differ.
            bar = dialog->wb1->eval(QStringLiteral("document.getElementById('progresstext').textContent")).toString();
            dialog->close();
        });
        poll.start(20);
        QTimer::singleShot(60000, this, [] {
            if (auto *d = qobject_cast<downloadManager *>(QApplication::activeModalWidget()))
                d->reject();
        });
        QVERIFY(fixture::clickOn(list->wb1, QStringLiteral("[func=downloaddrillpack][Value='CL130']")));
        // Waits for the timer to have read the dialog; the value then stays, and the next checks
        // use the copies.
        QTRY_VERIFY_WITH_TIMEOUT(progress >= 0, 30000);
        QVERIFY2(message.contains(QStringLiteral("CL130 is not offered")), qPrintable(message));
        QCOMPARE(progress, 0);
        QCOMPARE(bar, QStringLiteral("0%"));
    }

    // The value of the open command is meant to be a package code. Of the four rows only the code
    // of an installed package opens; a path, a code that climbs to the same package by way of the
    // parent folder, and a code not installed do not.
    void openOnlyInstalledCodes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("opens");
        QTest::newRow("installed code") << "NF110" << true;
        QTest::newRow("a path") << "PATH" << false;
        QTest::newRow("code climbing") << "../NF110/NF110" << false;
        QTest::newRow("not installed") << "NS210" << false;
    }
    void openOnlyInstalledCodes()
    {
        QFETCH(QString, value);
        QFETCH(bool, opens);
        // The full path of the demo file, which exists and could be opened. It is refused because
        // it is no code, not because the file is missing.
        if (value == QLatin1String("PATH"))
            value = demo();
        auto w = start(QString());
        w_catalog *list = catalog(w.get());
        Q_EMIT list->wb1->Click(QStringLiteral("opendrillpack"), element(QStringLiteral("BUTTON"), {}, value),
                                element(QStringLiteral("BUTTON")));
        // A fixed wait, since three of the rows expect that nothing happens and there is no change
        // to poll for.
        QTest::qWait(100);
        QCOMPARE(gclsPaper().isConnected, opens);
        // Opening a package closes the catalogue; after a refusal it stays for another choice.
        QCOMPARE(!catalog(w.get()), opens);
    }

    // A package NF120 offered on the site, signed with the test's key.
    bool offerPackage(fixture::Site &site)
    {
        // NF120 is made from the demo package: its file is copied under the new name, the code and
        // name inside are changed, and the folder is packed and published with its signature. The
        // caller sets the site's address itself.
        const QString folder = m_run->filePath(QStringLiteral("src/NF120"));
        QDir().mkpath(folder);
        if (!QFile::copy(demo(), folder + QStringLiteral("/NF120.ovp")))
            return false;
        {
            // The database is used in a block of its own and closed before the folder is packed,
            // so that the archive gets the finished file.
            clsDB db;
            db.dbPath = folder + QStringLiteral("/NF120.ovp");
            if (!fixture::useWorkgroup(program() + QStringLiteral("/drillpack.ovs")) || !db.connectdrillpack(true))
                return false;
            const bool changed =
                db.dbsVastrum->Execute(QStringLiteral("UPDATE Paper SET paper_code = 'NF120', Name = 'Network Plus'"));
            // Closed before the result is looked at, so that a failed update does not leave the
            // file open.
            db.CloseDatabase();
            if (!changed)
                return false;
        }
        const QString archive = m_run->filePath(QStringLiteral("NF120.qmpkg"));
        if (!platform::archive::packFolder(folder, QStringLiteral("NF120"), archive))
            return false;
        // Puts up the archive and its signature beside it; expectPackageOpened counts the requests
        // for both.
        site.publish(QStringLiteral("/drillpack/NF120.qmpkg"), archive, QStringLiteral("dp"));
        // The program asks this page where the package is and in which version, and then fetches
        // the archive from the address it is given.
        site.server.setHandler(QStringLiteral("/downloadpath.php"), [&site](const SiteServer::Request &) {
            SiteServer::Resource r;
            r.body = SiteServer::downloadPathPage(site.server.siteUrl().toString(), QStringLiteral("NF120.qmpkg"),
                                                  QStringLiteral("1.0.05"), QStringLiteral("3.2.05"));
            return r;
        });
        return true;
    }

    // Downloads NF120 from the catalogue of the main window.
    void downloadFromTheCatalogue(main_mdi *w)
    {
        // In place before the catalogue opens, so that the window opened next finds NF120 in it.
        fixture::writeText(dataFolder() + QStringLiteral("/whatsnew.xml"),
                           QStringLiteral("<Information><Drillpacks><Drillpack Code='NF120' Vendor='Interlink' "
                                          "ShortName='Network Plus'/></Drillpacks></Information>"));
        w->m_selectpaper_Click();
        w_catalog *list = catalog(w);
        // A failed check in a helper leaves the helper only. The test itself goes on and then
        // fails in expectPackageOpened, as NF120 is not open.
        QVERIFY(list);
        // The dialog is modal: a safety net closes it should it wait.
        QTimer::singleShot(60000, this, [] {
            if (auto *d = qobject_cast<downloadManager *>(QApplication::activeModalWidget()))
                d->reject();
        });
        Q_EMIT list->wb1->Click(QStringLiteral("downloaddrillpack"),
                                element(QStringLiteral("BUTTON"), {}, QStringLiteral("NF120")),
                                element(QStringLiteral("BUTTON")));
    }

    void expectPackageOpened(main_mdi *w, const fixture::Site &site)
    {
        // Waited for, because the download and the install go on while events are handled.
        QTRY_COMPARE(gclsPaper().Drillpack_Code, QStringLiteral("NF120"));
        QVERIFY(gclsPaper().isConnected);
        // Installed below the user's data folder, not beside the program where the demo package
        // lies.
        QCOMPARE(gclsPaper().Drillpack_FullPath, dataFolder() + QStringLiteral("/Drillpacks/NF120/NF120.ovp"));
        QVERIFY(m_messages.join(u'\n').contains(QStringLiteral("NF120 is installed")));
        // The archive and its signature are each fetched once: a repeated download would show here
        // even if the install came out right.
        QCOMPARE(site.server.count(QStringLiteral("/drillpack/NF120.qmpkg")), 1);
        QCOMPARE(site.server.count(QStringLiteral("/drillpack/NF120.qmpkg.sig")), 1);
        // The start page shows the new package.
        QTRY_VERIFY(home(w) && home(w)->wb1->documentText().contains(QStringLiteral("Network Plus")));
    }

    void downloadFromTheCatalogueInstallsAndOpens()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        QVERIFY(offerPackage(site));
        // The demo package is open first, so finding NF120 open at the end shows that the install
        // opened it.
        auto w = start(demo());
        downloadFromTheCatalogue(w.get());
        expectPackageOpened(w.get(), site);
    }

    // The unpack waits until the window has handled an event, so the
    // install ends only when the window answers while the package unpacks;
    // Start Download and Close, pressed meanwhile, change nothing.
    void windowAnswersWhileThePackageUnpacks()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        QVERIFY(offerPackage(site));
        // What the queued call saw of the dialog during the unpack. It is shared by the hook, the
        // queued call and the test, and checked only after the install has ended.
        struct Seen
        {
            bool asked = false;
            bool dialog = false;
            QString message;
            bool open = false;
            DownloadJob::State job = DownloadJob::State::Idle;
        };
        auto seen = std::make_shared<Seen>();
        installStepHook() = [this, seen](const QString &step) {
            // Only the first unpack waits: an install started meanwhile would be a second.
            if (step != QLatin1String("unpack") || std::exchange(seen->asked, true))
                return true;
            // Held by both lambdas, so it still exists for the release if the hook has given up
            // waiting before the queued call runs.
            auto answered = std::make_shared<QSemaphore>();
            // Queued to the test object, which lives in the window's thread, so the call runs only
            // when that thread handles its events.
            QMetaObject::invokeMethod(
                this,
                [seen, answered] {
                    if (auto *d = qobject_cast<downloadManager *>(QApplication::activeModalWidget())) {
                        seen->dialog = true;
                        seen->message = d->messageLine;
                        // Both buttons are pressed while the install is under way; what follows
                        // records that the dialog is still up and what state its job has.
                        d->startDownload_Click();
                        d->close_Click();
                        seen->open = d->isVisible();
                        seen->job = d->job()->state();
                    }
                    // Released even when no dialog was found, so the hook does not sit out its
                    // minute; the check of seen->dialog then tells what was wrong.
                    answered->release();
                },
                Qt::QueuedConnection);
            // An unpack in the window's own thread would block the very event it waits for, and
            // this would end after 60 seconds with false.
            return answered->tryAcquire(1, 60000);
        };
        auto w = start(demo());
        downloadFromTheCatalogue(w.get());
        expectPackageOpened(w.get(), site);
        QVERIFY(seen->dialog);
        QCOMPARE(seen->message, QStringLiteral("Installing: NF120.qmpkg"));
        QVERIFY(seen->open);
        // The job still stands at the verified download: the Start Download pressed during the
        // unpack did not begin another transfer.
        QCOMPARE(seen->job, DownloadJob::State::Verified);
    }

    // The demo site offers the demo package in a later version: "Update
    // Drillpack" installs it, and the start page offers it no more.
    void demoUpdateIsOfferedUntilInstalled()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        const QList<demosite::Package> offered = serveDemoSite(site, {QStringLiteral(QM_SITE_PACKAGES_DIR "/NF110")});
        QCOMPARE(offered.size(), 1);
        const QString notice = QStringLiteral("func=\"updatedrillpack\"");

        auto w = start(demo());
        // The refresh brings the site's catalogue, which names the later version.
        QTRY_VERIFY_WITH_TIMEOUT(home(w.get()) && home(w.get())->wb1->documentText().contains(notice), 30000);
        // The dialog is modal: a safety net closes it should it wait.
        QTimer::singleShot(60000, this, [] {
            if (auto *d = qobject_cast<downloadManager *>(QApplication::activeModalWidget()))
                d->reject();
        });
        // Calls the main window's handler directly, the place where the start page's commands end
        // up. Meanwhile the page may be built anew.
        w->wb1_Click(QStringLiteral("updatedrillpack"), element(QStringLiteral("BUTTON")),
                     element(QStringLiteral("BUTTON")));
        QTRY_COMPARE(gclsPaper().VersionNo, offered.first().version);
        // The demo package was opened from its own folder; the update goes below the data folder,
        // and the program has to change over to that copy.
        QCOMPARE(gclsPaper().Drillpack_FullPath, dataFolder() + QStringLiteral("/Drillpacks/NF110/NF110.ovp"));
        const QString shown = QStringLiteral("<strong>%1</strong>").arg(offered.first().version);
        // Waits for the page of the new version; on the page before it the notice would still be
        // there and the next check would fail too early.
        QTRY_VERIFY(home(w.get()) && home(w.get())->wb1->documentText().contains(shown));
        QVERIFY(!home(w.get())->wb1->documentText().contains(notice));
    }

    void updateCommandsAskForTheirVersion_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("nameLine");
        QTest::newRow("package") << "updatedrillpack" << "fname=NF110&ftype=dp" << "Orvanta Drillpack NF110";
        QTest::newRow("engine") << "updateengine" << "fname=OrvantaQuizmillUpdate&ftype=qm" << "Orvanta Quizmill";
    }
    void updateCommandsAskForTheirVersion()
    {
        QFETCH(QString, command);
        QFETCH(QString, query);
        QFETCH(QString, nameLine);
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        // The page names no file and no package version, so there is nothing to fetch and the test
        // ends with the answer to the question.
        site.server.setHandler(QStringLiteral("/downloadpath.php"), [](const SiteServer::Request &) {
            SiteServer::Resource r;
            r.body = SiteServer::downloadPathPage(QString(), QString(), QString(), QStringLiteral("3.2.05"));
            return r;
        });
        auto w = start(demo());
        QString shownName;
        QString shownMessage;
        closeDownloadManagerWhen(
            w.get(),
            [&](downloadManager *dialog) {
                // Noted at each tick, so the values left after the close are those of the tick on
                // which the condition held.
                shownName = dialog->nameLine;
                shownMessage = dialog->messageLine;
                return dialog->queryState == 1;
            },
            [&] { w->wb1_Click(command, element(QStringLiteral("BUTTON")), element(QStringLiteral("BUTTON"))); });
        QVERIFY2(shownName.contains(nameLine), qPrintable(shownName));
        QVERIFY(!shownMessage.isEmpty());
        QCOMPARE(site.server.requests().isEmpty(), false);
        bool asked = false;
        // The site also gets the requests of the refresh and the banners, so the one wanted is
        // searched for. Its query is compared as a whole: an extra or missing item would not
        // match.
        for (const auto &r : site.server.requests())
            asked = asked || (r.path == QLatin1String("/downloadpath.php") && r.query.toString() == query);
        QVERIFY(asked);
        // Closed, the dialog may still exist until its deferred delete is carried out; it only has
        // to be out of sight.
        QVERIFY(!w->findChild<downloadManager *>() || !w->findChild<downloadManager *>()->isVisible());
    }

    void closingDuringTheTransferStopsIt()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        SiteServer::Resource slow;
        // 200000 bytes in pieces of 4096 are 49 pieces; at 50 ms each the transfer takes about 2.4
        // seconds. Ten per cent is reached with the fifth piece, which leaves the 20 ms poll ample
        // time to close the dialog before the end.
        slow.body = QByteArray(200000, 'p');
        slow.chunkBytes = 4096;
        slow.chunkDelayMs = 50;
        site.server.setResource(QStringLiteral("/drillpack/NS210.qmpkg"), slow);
        site.server.setHandler(QStringLiteral("/downloadpath.php"), [&site](const SiteServer::Request &) {
            SiteServer::Resource r;
            r.body = SiteServer::downloadPathPage(site.server.siteUrl().toString(), QString(), QStringLiteral("1.0.05"),
                                                  QStringLiteral("3.2.05"));
            return r;
        });
        auto w = start(demo());
        // Set after the start, so that only the question about stopping the transfer is answered
        // with Yes.
        m_answer = platform::IDYES;
        int percentSeen = 0;
        // The close box during the transfer: asked (Yes), then stopped.
        closeDownloadManagerWhen(
            w.get(),
            [&](downloadManager *dialog) {
                percentSeen = dialog->progressValue;
                return percentSeen >= 10;
            },
            [] {
                if (CatalogScreens *screens = catalogScreens())
                    screens->showDownloadManager(QStringLiteral("NS210"), QStringLiteral("dp"));
            });
        // Below 100 shows that the close came during the transfer, not after it.
        QVERIFY(percentSeen >= 10 && percentSeen < 100);
        QVERIFY(m_messages.contains(gclsMessage().msg(9029)));
        // Leaves time for a transfer or install that was not really stopped to show itself in the
        // folders checked next.
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(dataFolder() + QStringLiteral("/Drillpacks/NS210")));
        // Nothing of the transfer stays (the start-up's write test does).
        QDirIterator it(dataFolder() + QStringLiteral("/download"), QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList left;
        while (it.hasNext())
            left << QFileInfo(it.next()).fileName();
        QCOMPARE(left, QStringList{QStringLiteral("testingaccess.txt")});
        // Breaking off a download must leave the package that was open before it open.
        QVERIFY(gclsPaper().isConnected);
        QCOMPARE(gclsPaper().Drillpack_Code, QStringLiteral("NF110"));
    }

    void developmentKeyFetchesNothingFromASiteElsewhere()
    {
        // Signs with the development key, which the program accepts only as long as the site in
        // force is the loopback one.
        fixture::Site site(fixture::Site::Signer::Development);
        QVERIFY(site.isValid());
        // The site is elsewhere; the loopback server answers for it.
        site.proxyEverything();
        const QString elsewhere = QStringLiteral("http://mirror.quizmill.example/");
        qputenv("QUIZMILL_SITE_URL", elsewhere.toUtf8());
        // The archive is really there and signed, so a count of 0 at the end means that the
        // program did not ask for it, not that it was missing.
        site.publish(QStringLiteral("/drillpack/NS210.qmpkg"), demo(), QStringLiteral("dp"));
        site.server.setHandler(QStringLiteral("/downloadpath.php"), [elsewhere](const SiteServer::Request &) {
            SiteServer::Resource r;
            r.body =
                SiteServer::downloadPathPage(elsewhere, QString(), QStringLiteral("1.0.05"), QStringLiteral("3.2.05"));
            return r;
        });
        auto w = start(demo());
        // Makes sure that the program takes the site to be elsewhere, or the refusal would prove
        // nothing.
        QCOMPARE(siteURL(), elsewhere);
        QString shownMessage;
        // Start Download, by the decision, ends at once with the refusal.
        closeDownloadManagerWhen(
            w.get(),
            [&](downloadManager *dialog) {
                shownMessage = dialog->messageLine;
                // The question must be answered, no job running and the button back at its first
                // text: together they mark the refusal's end state and not the moment before the
                // job starts.
                return dialog->queryState == 1 && !dialog->job()->isRunning()
                    && dialog->buttonText == QLatin1String("Start Download");
            },
            [] {
                if (CatalogScreens *screens = catalogScreens())
                    screens->showDownloadManager(QStringLiteral("NS210"), QStringLiteral("dp"));
            });
        // The program did ask where the package is; the refusal comes after that answer and before
        // the first byte of the archive.
        QCOMPARE(site.server.count(QStringLiteral("/downloadpath.php")), 1);
        QCOMPARE(shownMessage, refusalText(platform::signing::Verdict::NoKey));
        QCOMPARE(site.server.count(QStringLiteral("/drillpack/NS210.qmpkg")), 0);
        QVERIFY(!QFileInfo::exists(dataFolder() + QStringLiteral("/Drillpacks/NS210")));
    }

    void bannersWithoutPersonalData()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        SiteServer::Resource banner;
        // The banner carries bold text, which has to stay, and an image with an error handler that
        // would change the page's title.
        banner.body = SiteServer::bannerPage(
            QStringLiteral("<b>Spring</b> offer for everyone<img src=x onerror=\"document.title='owned'\">"),
            QString(), QString(), QString());
        site.server.setResource(QStringLiteral("/a/quizmill/ad.php"), banner);
        // A profile with a name and an address that must stay here.
        auto w = start(demo());
        gclsUser().username = QStringLiteral("Ada Lovelace");
        gclsUser().email = QStringLiteral("ada@example.org");
        QTRY_VERIFY(site.server.count(QStringLiteral("/a/quizmill/ad.php")) == 1);
        // The first request for the banner page, or an empty one if there is none; the wait above
        // has made sure that there is one.
        const SiteServer::Request request = [&] {
            for (const auto &r : site.server.requests())
                if (r.path == QLatin1String("/a/quizmill/ad.php"))
                    return r;
            return SiteServer::Request();
        }();
        QVERIFY(!request.query.hasQueryItem(QStringLiteral("name")));
        QVERIFY(!request.query.hasQueryItem(QStringLiteral("email")));
        // The code of the open package and an id are sent, while the name and the mail address are
        // not.
        QCOMPARE(request.query.queryItemValue(QStringLiteral("drillpack")), QStringLiteral("NF110"));
        QVERIFY(request.query.hasQueryItem(QStringLiteral("guid")));
        whatsnew *page = home(w.get());
        // The banner reaches the options first and the page after that, so the two are waited for
        // in this order.
        QTRY_VERIFY(gclsOptions().topbanner.contains(QStringLiteral("Spring")));
        // The empty object and the empty text stand in while the page has no banner yet, so the
        // script gives an empty answer instead of an error.
        QTRY_VERIFY(page->wb1->eval(QStringLiteral("(document.querySelector('.banner')||{}).innerHTML||''"))
                        .toString()
                        .contains(QStringLiteral("<b>Spring</b>")));
        const QString shown = page->wb1->eval(QStringLiteral("document.querySelector('.banner').innerHTML")).toString();
        QVERIFY(!shown.contains(QStringLiteral("onerror")));
        QVERIFY(page->wb1->title() != QLatin1String("owned"));
        // Once per run: a new activation asks nothing.
        w->m_selectpaper_Click();
        w->m_home_Click();
        // Waits a moment because a second request, if there were one, would arrive only after the
        // page is active again.
        QTest::qWait(200);
        QCOMPARE(site.server.count(QStringLiteral("/a/quizmill/ad.php")), 1);
    }

    // The banner page is the web base followed by "/a/quizmill/ad.php": the
    // site receives the double slash it expects.
    void bannerAddressFollowsTheBase()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        SiteServer::Resource banner;
        banner.body =
            SiteServer::bannerPage(QStringLiteral("<b>Spring</b> offer for everyone"), QString(), QString(), QString());
        site.server.setResource(QStringLiteral("/a/quizmill/ad.php"), banner);
        auto w = start(demo());
        QTRY_VERIFY(site.server.count(QStringLiteral("/a/quizmill/ad.php")) == 1);
        const SiteServer::Request request = site.server.last(QStringLiteral("/a/quizmill/ad.php"));
        // The resource is set and counted under the path with one slash, while the raw path keeps
        // the address as it was sent, with both.
        QCOMPARE(request.rawPath, QStringLiteral("//a/quizmill/ad.php"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("drillpack")), QStringLiteral("NF110"));
        QTRY_VERIFY(gclsOptions().topbanner.contains(QStringLiteral("Spring")));
    }

    // The rows vary the key that signed the update, whether the file is still the one signed, and
    // which site is in force at the exit. The maker's key holds for both sites, the development
    // key for the loopback one alone.
    void engineUpdateStartsAtExitOnlyWhenSigned_data()
    {
        const QString elsewhere = QStringLiteral("https://www.quizmill.example/");
        QTest::addColumn<bool>("development"); // signed with the development key, else the maker's
        QTest::addColumn<bool>("intact");
        QTest::addColumn<QString>("siteAtExit"); // empty: the loopback site stays
        QTest::addColumn<bool>("started");
        QTest::newRow("signed") << false << true << QString() << true;
        QTest::newRow("changed after the download") << false << false << QString() << false;
        QTest::newRow("maker's key, site elsewhere") << false << true << elsewhere << true;
        QTest::newRow("development key, loopback site") << true << true << QString() << true;
        // The update is signed and unchanged, and the download was accepted. Only the site has
        // changed since, so the check at the exit has to look at the site in force then.
        QTest::newRow("development key, site moved elsewhere since the download") << true << true << elsewhere << false;
        // The host name merely begins with the digits of a loopback address, so comparing the
        // beginning of the address would not be enough.
        QTest::newRow("development key, site named like a loopback address")
            << true << true << "http://127.0.0.1.evil.example/" << false;
    }
    void engineUpdateStartsAtExitOnlyWhenSigned()
    {
        QFETCH(bool, development);
        QFETCH(bool, intact);
        QFETCH(QString, siteAtExit);
        QFETCH(bool, started);
        fixture::Site site(development ? fixture::Site::Signer::Development : fixture::Site::Signer::Own);
        QVERIFY(site.isValid());
        qputenv("QUIZMILL_SITE_URL", site.server.siteUrl().toEncoded());
        auto w = start(demo());
        // A get- folder below download, the form of place in which a transfer keeps its file.
        const QString folder = dataFolder() + QStringLiteral("/download/get-test");
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/OrvantaQuizmillUpdate.run");
        fixture::writeBytes(file, QByteArray(20000, 'u'));
        // The signature covers the file's name and its kind, qm, besides the content; the check
        // below has to name the same two.
        fixture::writeBytes(signaturePathOf(file),
                            site.sign(file, QStringLiteral("OrvantaQuizmillUpdate.run"), QStringLiteral("qm")));
        // It passed when it was handed over; the exit checks it again.
        QCOMPARE(verifyDownload(file, QStringLiteral("OrvantaQuizmillUpdate.run"), QStringLiteral("qm")),
                 platform::signing::Verdict::Good);
        // The same length with other bytes, so neither the size nor the name gives the change
        // away, only the signature.
        if (!intact)
            fixture::writeBytes(file, QByteArray(20000, 'v'));
        // Changed after the download was accepted and before the exit, which is the order the
        // development key's rows are about.
        if (!siteAtExit.isEmpty())
            siteURL() = siteAtExit;
        // Hands over the file and closes the main window; the update is started, or not, on the
        // way out.
        w->upgradeQuizmill(file);
        QTRY_VERIFY(!w->isVisible());
        // Started once with this very file, or not at all.
        QCOMPARE(m_started, started ? QStringList{file} : QStringList());
        // The flag is global, so it is put back for the next row.
        engineUpgradePending() = false;
    }
};

int main(int argc, char **argv)
{
    // Qt WebEngine takes a scheme of one's own only before the application object exists, so this
    // has to stay the first statement.
    wb::registerScheme();
    QApplication app(argc, argv);
    // Declared after the application, so the test and its folder are gone before the application
    // is.
    tst_CatalogGui test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_catalog_gui.moc"
