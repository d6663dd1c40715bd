// The main window on real pages: the load sequence (package on the command
// line, from the settings, none), the package list, the exit question and
// exit page, the keys, toolbar and page commands it routes, the about window
// and the splash.

#include "app/wiring.h"
#include "catalog/layerreset.h"
#include "catalog/w_catalog.h"
#include "catalog/whatsnew.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/clsoptions.h"
#include "core/clsregistry.h"
#include "core/clsuser.h"
#include "core/clsxml.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "core/utility.h"
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "platform/dao/keys.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "platform/shell.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/wb.h"
#include "shell/clsmenu.h"
#include "shell/communityposts.h"
#include "shell/diagnosescreens.h"
#include "shell/layerreset.h"
#include "shell/main_mdi.h"
#include "shell/mainmenus.h"
#include "shell/pagedialog.h"
#include "shell/shellstate.h"
#include "shell/shortcuthelp.h"
#include "shell/splash.h"
#include "shell/w_exit.h"
#include "tests/common/dbfixture.h"
#include "tests/common/modalwatch.h"
#include "tests/common/testparts.h"
#include "tests/common/testfiles.h"
#include "tests/common/wbwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QToolBar>
#include <QWebEngineView>

#include <memory>
#include <sqlite3.h>

namespace {

// A copy of a database file under another key.
bool rekeyed(const QString &from, const QString &fromKey, const QString &to, const QString &toKey, QString *error)
{
    // The handle starts as null because sqlite3_open_v2 may fail before it makes one, and both
    // sqlite3_errmsg and sqlite3_close accept a null handle. When opening fails with a handle
    // made, the same close below frees it.
    sqlite3 *db = nullptr;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray k = fromKey.toUtf8();
    // The path and the key go into single-quoted SQL literals, so a quote inside either is
    // doubled: o'k becomes 'o''k'. ATTACH gives the copy a key of its own, and sqlcipher_export
    // then writes the schema and rows of the main database into it. It creates the tables itself,
    // so the target should be a new file; the caller removes the old one first.
    const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(to).replace('\'', "''") + "' AS copy KEY '"
        + toKey.toUtf8().replace('\'', "''") + "'; SELECT sqlcipher_export('copy'); DETACH DATABASE copy";
    // The chain stops at the first failure. The key has to be set before any statement reads the
    // file. SQLCipher does not check it at that moment, so a wrong source key shows up only when
    // the export runs.
    const bool ok =
        sqlite3_open_v2(source.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK
        && sqlite3_key(db, k.constData(), int(k.size())) == SQLITE_OK
        && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The error text belongs to the connection, so it is copied into a QString before the close.
    if (!ok && error)
        *error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// One message box as the handler in init() received it. splashLoaded is sampled while the box is
// being raised, not when the test looks at it later, so a test can prove that the splash had gone
// before the message came.
struct Message {
    QString text;
    QString title;
    bool splashLoaded = false;
};

// Builds the description of a page element that a click or key signal carries. Tests emit the
// signals of wb1, or call wb1_Click directly, with such elements, so a command can be tried
// without a rendered button. The attributes carry arguments such as type, and the value carries
// for example a package code.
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

// Each test row runs between init() and cleanup() with its own settings files, data folder and
// freshly reset layers, while the program and package copies in m_root are shared by the whole
// run. The usual order inside a test is to store settings or files, call start(), act through
// menus, keys or page signals, then check windows, menus, m_messages and m_opened. The window is
// held by a local unique_ptr, so it is destroyed before cleanup() takes the handlers and the
// folder away.
class tst_MainWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    // Folder of the running test row: settings, user data and packages built for it. It is a
    // pointer because init() makes a new one for each row, and deleting it removes the folder from
    // disk.
    QTemporaryDir *m_run = nullptr;
    // Message boxes in the order they were raised; nothing is shown on the screen.
    QList<Message> m_messages;
    // Button that the message box handler reports for every box. It is read at the moment of the
    // call, so a test can change it between two questions. The preset IDNO keeps the window open
    // when the exit question comes up unasked for.
    int m_answer = platform::IDNO;
    // Addresses handed to the shell, in order. Nothing is really opened.
    QStringList m_opened;

    // The copied program and the copied package lie side by side under dist. The tests depend on
    // that layout: the code NF110 is found beside the program, and ../NF110/NF110.ovp works from
    // the program's folder.
    QString program() const { return m_root.filePath(QStringLiteral("dist/Quizmill")); }
    QString demo() const { return m_root.filePath(QStringLiteral("dist/NF110/NF110.ovp")); }

    // Loads first and shows afterwards, so the checks made after this call see the finished load
    // sequence. Settings and files that the load is meant to read must be in place before the
    // call; an empty command line stands for a start without an argument.
    std::unique_ptr<main_mdi> start(const QString &commandLine)
    {
        auto window = std::make_unique<main_mdi>(program());
        window->MDIForm_Load(commandLine);
        window->show();
        return window;
    }

    // The program ended and started again: every layer fresh, the settings kept.
    std::unique_ptr<main_mdi> restart(std::unique_ptr<main_mdi> &running, const QString &commandLine)
    {
        // The order matters: the old window goes first, then the objects it left for deferred
        // deletion, and only then the layers they used are reset. The profile dialog is taken out
        // after the wiring, so that the wiring cannot put it back. The settings live in m_run,
        // which this function does not touch, and so they carry over to the new start.
        running.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetCatalogLayer();
        wireProgram();
        registerProfileDialog(nullptr);
        return start(commandLine);
    }

    // Must run before start() for the load to see the value. A failed QVERIFY marks the test as
    // failed but returns from this helper alone, not from its caller.
    void saveSetting(const QString &key, const QString &name, const QString &value)
    {
        QVERIFY(gclsRegistry().SaveRegSetting(QStringLiteral("Software"), key, name, value));
    }

    // The leading :: is needed, because inside the class the member name hides the free function
    // of the same name. Call it before the command that opens the dialog: that command returns
    // only once the dialog is closed, so the function passed in has to close it.
    void whenModal(const std::function<void(PageDialog *)> &fn) { ::whenModal(this, fn); }

    // Counts messages, not occurrences: a message that holds the text twice adds one. The match is
    // a case-sensitive substring, so tests can pass the fixed beginning of a message whose rest
    // varies.
    int messagesWith(const QString &text) const
    {
        int n = 0;
        for (const Message &m : m_messages)
            n += m.text.contains(text) ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Copies the program and the package once for all tests. A QVERIFY that fails here makes
        // Qt Test skip the test functions, so a build without the package stops at once instead of
        // failing in every test.
        QVERIFY(m_root.isValid());
        const QString dist = QDir(QStringLiteral(QM_PROGRAM_DIR)).absoluteFilePath(QStringLiteral(".."));
        QVERIFY(QFileInfo::exists(dist + QStringLiteral("/NF110/NF110.ovp")));
        QVERIFY(fixture::copyTree(QStringLiteral(QM_PROGRAM_DIR), program()));
        QVERIFY(fixture::copyTree(dist + QStringLiteral("/NF110"), m_root.filePath(QStringLiteral("dist/NF110"))));
        // Many tests close the main window and then go on. With Qt's default, closing the last
        // window would ask the application to quit while later tests still need its event loop.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init()
    {
        // The folder comes first because the data path and the settings locations below point into
        // it. The data path has to be set before the layers are reset and wired, so that nothing
        // picks up the user's own folder.
        m_run = new QTemporaryDir;
        QVERIFY(m_run->isValid());
        qputenv("XDG_DATA_HOME", m_run->filePath(QStringLiteral("local")).toUtf8());
        // Nothing leaves the machine: the web site is a closed local port.
        qputenv("QUIZMILL_SITE_URL", "http://127.0.0.1:9/");
        // Both settings files start out missing, so each test row sees an empty store. They stay
        // for the whole row, which lets a second start inside one test read what the first one
        // saved.
        platform::registry::setLocations(m_run->filePath(QStringLiteral("user.ini")),
                                         m_run->filePath(QStringLiteral("system.ini")));
        // As the program starts: every layer fresh, every seam wired.
        resetCatalogLayer();
        wireProgram();
        // The profile dialog that a start without a profile opens is the
        // community tests' own; here it would be one more window.
        registerProfileDialog(nullptr);
        m_messages.clear();
        m_answer = platform::IDNO;
        // The handler answers at once, so no box blocks the test. It keeps the text, the title and
        // whether the splash was still loaded at that moment.
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            m_messages.append({text, title, hooks::isSplashLoaded()});
            return m_answer;
        });
        m_opened.clear();
        // Returning true reports the link as opened. The test of links that do not open replaces
        // this handler with one that returns false.
        platform::setShellOpenHandler([this](const QUrl &url, int) {
            m_opened.append(url.toString());
            return true;
        });
    }

    void cleanup()
    {
        // The handlers use members of this object and the settings point into m_run, so both are
        // detached before the folder goes. The folder is deleted last, after the late deletions
        // have run.
        platform::setMessageBoxHandler(nullptr);
        platform::setShellOpenHandler(nullptr);
        platform::registry::resetLocations();
        // Windows released late must not outlive the data they read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_run;
        m_run = nullptr;
    }

    // ---- load ----------------------------------------------------------------

    void loadWithQuotedPackagePath()
    {
        // The stored code names a package that does not exist. If the load preferred it to the
        // command line, or tried it first, a message would appear or the package would not be
        // connected; the checks below rule out both. The argument also has spaces outside its
        // quotes, which must not become part of the path.
        saveSetting(QStringLiteral("Orvanta/Lastpaper"), QStringLiteral("paper"), QStringLiteral("NOSUCH"));
        auto w = start(QStringLiteral("  \"") + demo() + QStringLiteral("\"  "));
        const clsPaper &paper = gclsPaper();
        QVERIFY(paper.isConnected);
        QCOMPARE(paper.Drillpack_Code, QStringLiteral("NF110"));
        QCOMPARE(w->windowTitle(), paper.brand + QStringLiteral(" - ") + paper.caption);
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(gclsUserDB().dbPath, dataFolder() + QStringLiteral("/userData.ovp"));
        QVERIFY(gclsUserDB().wks);

        // With false the call only looks the window up and gives null when it is not loaded. The
        // check that there is no catalog window, a few lines down, depends on this.
        auto *home = qobject_cast<whatsnew *>(w->whatsnewWindow(false));
        QVERIFY(home);
        QCOMPARE(w->ActiveForm(), home);
        QVERIFY(!w->catalogWindow(false));
        QVERIFY(home->wb1->documentText().contains(QStringLiteral("NF110")));
        QCOMPARE(w->statusPanel(1)->text(), QStringLiteral("Ready"));
        QVERIFY(!w->tb->isVisible());

        clsMenu &menu = gclsMenu();
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_testa")));
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_testc")));
        QVERIFY(!w->menuControl(QStringLiteral("m_testd"))->isVisible());
        QVERIFY(!w->menuControl(QStringLiteral("m_order"))->isVisible());
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_quiz")));
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_finaltest")));
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_studynotes")));
        QVERIFY(!menu.ismenuenable(QStringLiteral("m_first")));
        QCOMPARE(menu.getmenucaption(QStringLiteral("m_orvanta")), paper.brand + QStringLiteral(" on the &Web"));
        // The package is remembered for the next start.
        QCOMPARE(gclsRegistry().GetRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Lastpaper"),
                                              QStringLiteral("paper")),
                 QStringLiteral("NF110"));
    }

    // A package named from the current folder is opened by its whole path:
    // the pages address its pictures by it, wherever the program runs from.
    void loadWithRelativePackagePath()
    {
        // The current folder belongs to the whole process. A failing QVERIFY returns from the test
        // at once, so the old folder is restored in the destructor, which runs on that way out
        // too.
        struct CurrentFolder {
            const QString before = QDir::currentPath();
            ~CurrentFolder() { QDir::setCurrent(before); }
        } keep;
        QVERIFY(QDir::setCurrent(program()));
        auto w = start(QStringLiteral("../NF110/NF110.ovp"));
        // Going back to the old folder before the checks is the point of the test: a path kept
        // relative to the program's folder would now lead nowhere, and the picture below would not
        // be found.
        QVERIFY(QDir::setCurrent(keep.before));
        const clsPaper &paper = gclsPaper();
        QVERIFY(paper.isConnected);
        const QString html = prepareContentHTML(QStringLiteral("<img src='osi_layers.svg'>"), false);
        // Takes the address out of the prepared page and asks the disk whether a file is there, so
        // the test does not depend on how the address is written.
        const QRegularExpressionMatch src = QRegularExpression(QStringLiteral("src='([^']*)'")).match(html);
        QVERIFY2(src.hasMatch(), qPrintable(html));
        QVERIFY2(QFileInfo(QUrl(src.captured(1)).toLocalFile()).isFile(), qPrintable(html));
        // From dist/Quizmill the argument ../NF110/NF110.ovp leads to dist/NF110/NF110.ovp, and
        // the stored path must have the ".." resolved. The folder path ends in a slash.
        QCOMPARE(paper.Drillpack_FullPath, QDir::cleanPath(demo()));
        QCOMPARE(paper.Drillpack_Path, QFileInfo(demo()).absolutePath() + QLatin1Char('/'));
    }

    // A name given at start is a file of the current folder, else the code
    // of an installed package; a name that is neither is said.
    void commandLineNamesAFileOrACode_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("opens");
        QTest::newRow("file of the current folder") << "NF110.ovp" << true;
        QTest::newRow("quoted file name") << "\"NF110.ovp\"" << true;
        QTest::newRow("code of a package beside the program") << "NF110" << true;
        QTest::newRow("neither a file nor a code") << "NOSUCH.ovp" << false;
        QTest::newRow("neither, quoted") << "'NOSUCH.ovp'" << false;
    }
    void commandLineNamesAFileOrACode()
    {
        QFETCH(QString, argument);
        QFETCH(bool, opens);
        struct CurrentFolder {
            const QString before = QDir::currentPath();
            ~CurrentFolder() { QDir::setCurrent(before); }
        } keep;
        // The current folder is the package's own, so NF110.ovp is a file there, while the bare
        // NF110 has to be found as the code of an installed package.
        QVERIFY(QDir::setCurrent(QFileInfo(demo()).absolutePath()));
        auto w = start(argument);
        QVERIFY(QDir::setCurrent(keep.before));
        const clsPaper &paper = gclsPaper();
        QCOMPARE(paper.isConnected, opens);
        if (opens) {
            QVERIFY(m_messages.isEmpty());
            // Comparing QFileInfo objects asks whether both name the same file, so a different
            // spelling of the path does not fail the test.
            QCOMPARE(QFileInfo(paper.Drillpack_FullPath), QFileInfo(demo()));
            QVERIFY(!w->catalogWindow(false));
            return;
        }
        QCOMPARE(m_messages.size(), 1);
        // The message gives the name without the quotes it was typed with: both NOSUCH.ovp and
        // 'NOSUCH.ovp' lead to "There is no Drillpack NOSUCH.ovp:".
        QVERIFY2(m_messages.first().text.startsWith(QStringLiteral("There is no Drillpack NOSUCH.ovp:")),
                 qPrintable(m_messages.first().text));
        QVERIFY(!m_messages.first().splashLoaded);
        // An empty path shows that no content database was opened for the name. The start then
        // falls back to the package list and the plain title.
        QVERIFY(gclsContentDB().dbPath.isEmpty());
        QVERIFY(w->catalogWindow(false));
        QCOMPARE(w->windowTitle(), QStringLiteral("Orvanta"));
    }

    // The next start opens the package opened last the way it was opened:
    // a file of its own by that file, an installed one by its code.
    void lastPackageOpensAgain_data()
    {
        QTest::addColumn<bool>("ownFile"); // else from the package list
        QTest::newRow("a file given by its path") << true;
        QTest::newRow("from the package list") << false;
    }
    void lastPackageOpensAgain()
    {
        QFETCH(bool, ownFile);
        // The copy has the same file name and the same code as the installed package. If the next
        // start remembered the code alone, it would open the installed file, and the comparison of
        // full paths after the restart would catch that.
        const QString copy = m_run->filePath(QStringLiteral("exams/NF110.ovp"));
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QVERIFY(QFile::copy(demo(), copy));
        std::unique_ptr<main_mdi> w;
        if (ownFile) {
            w = start(copy);
        } else {
            w = start(QString());
            auto *catalog = qobject_cast<w_catalog *>(w->catalogWindow(false));
            QVERIFY(catalog);
            // Emits the signal a click on the list's button would send; the first element's value
            // carries the code of the package to open. The opening may finish later, hence the
            // waiting check that follows.
            Q_EMIT catalog->wb1->Click(QStringLiteral("opendrillpack"),
                                       element(QStringLiteral("BUTTON"), {}, QStringLiteral("NF110")),
                                       element(QStringLiteral("BUTTON")));
        }
        QTRY_VERIFY(gclsPaper().isConnected);
        // Copied into a local because the restart resets the object it is read from.
        const QString opened = gclsPaper().Drillpack_FullPath;
        QCOMPARE(QFileInfo(opened), QFileInfo(ownFile ? copy : demo()));

        // The empty command line leaves the settings as the only place the package can come from.
        // restart() destroys the running window before it makes the next one, so the assignment
        // never has two main windows alive together.
        w = restart(w, QString());
        QVERIFY(gclsPaper().isConnected);
        QCOMPARE(gclsPaper().Drillpack_FullPath, opened);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(!w->catalogWindow(false));
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - ") + gclsPaper().caption);
    }

    void loadFromSettings()
    {
        // Two settings work together here: the code of the last package, and under that code the
        // path of its file. The load has to go from the first to the second.
        saveSetting(QStringLiteral("Orvanta/Lastpaper"), QStringLiteral("paper"), QStringLiteral("NF110"));
        saveSetting(QStringLiteral("Orvanta/Database/NF110"), QStringLiteral("path"), demo());
        auto w = start(QString());
        QVERIFY(gclsPaper().isConnected);
        QCOMPARE(gclsPaper().Drillpack_FullPath, demo());
        QVERIFY(!w->catalogWindow(false));
    }

    void loadWithoutPackage()
    {
        auto w = start(QString());
        QVERIFY(!gclsPaper().isConnected);
        QVERIFY(m_messages.isEmpty());
        QVERIFY(w->whatsnewWindow(false));
        auto *catalog = qobject_cast<w_catalog *>(w->catalogWindow(false));
        QVERIFY(catalog);
        QCOMPARE(w->ActiveForm(), catalog);
        // Asks whether it would show when the main window shows, so the answer does not depend on
        // the main window being on the screen at that moment.
        QVERIFY(w->tb->isVisibleTo(w.get()));
        // No setting names a package here, so the single record must come from the copy that lies
        // beside the program.
        const QList<clsDrillpackCatalog::Record> installed = w_catalog::catalog().CA.value(QStringLiteral("0Installed"));
        QCOMPARE(installed.size(), 1);
        QCOMPARE(installed.first().value(QStringLiteral("DrillpackCode")).toString(), QStringLiteral("NF110"));
        QVERIFY(catalog->wb1->documentText().contains(QStringLiteral("openDrillpack")));
        QCOMPARE(w->windowTitle(), QStringLiteral("Orvanta"));

        clsMenu &menu = gclsMenu();
        for (const char *name : {"m_testa", "m_ramdomtest", "m_quiz", "m_studynotes", "m_notesobjectives",
                                 "m_performance", "m_first", "m_questions"})
            QVERIFY2(!menu.ismenuenable(QLatin1String(name)), name);
        QVERIFY(menu.ismenuavailable(QStringLiteral("m_selectpaper")));
        QVERIFY(w->menuControl(QStringLiteral("m_order"))->isVisible());
    }

    void loadWithBrokenPackage()
    {
        // Neither the file nor its folder exists. The argument looks like a path, and the expected
        // message is the connection failure, not the one for an unknown name.
        const QString missing = m_run->filePath(QStringLiteral("missing/XX1.ovp"));
        auto w = start(missing);
        QVERIFY(!gclsPaper().isConnected);
        QCOMPARE(messagesWith(QStringLiteral("Unable to connect to the Drillpack ")), 1);
        // The splash goes before the message, so that it does not hide it.
        QVERIFY(!m_messages.first().splashLoaded);
        QVERIFY(!w->splashWindow());
        QVERIFY(w->catalogWindow(false));
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_testa")));
    }

    // The rows cover two kinds of damage: a file that cannot be opened at all, and one that opens
    // with the right key but lacks the Session table. In the second case the message must name the
    // missing table. %1 stands for the path, which the test fills in because it changes with each
    // run.
    void damagedUserDatabaseIsKeptAndTestsStayOff_data()
    {
        QTest::addColumn<bool>("opens"); // a database file, but without the session tables
        QTest::addColumn<QString>("message");
        QTest::newRow("not a database") << false << QStringLiteral("Unable to connect to the user database %1");
        QTest::newRow("no session tables") << true
                                           << QStringLiteral("The user database %1 is damaged: it has no Session table");
    }
    void damagedUserDatabaseIsKeptAndTestsStayOff()
    {
        QFETCH(bool, opens);
        QFETCH(QString, message);
        // This is the place where the program looks for its user database under the data path set
        // in init(). The file is written before start(), so the load meets an existing file and
        // has to leave it alone.
        const QString userData = m_run->filePath(QStringLiteral("local/Orvanta/Quizmill/userData.ovp"));
        QVERIFY(QDir().mkpath(QFileInfo(userData).path()));
        if (opens) {
            QString error;
            QVERIFY2(dao::buildDatabase(userData, credentials::databasePassword(),
                                        {QStringLiteral("CREATE TABLE user (id INTEGER PRIMARY KEY, name TEXT)")}, &error),
                     qPrintable(error));
        } else {
            fixture::writeBytes(userData, QByteArray(3000, 'Z'));
        }
        // Kept to compare byte for byte, after the start and again after the commands, so a
        // repair, a reseeding or a single written page would be noticed.
        const QByteArray before = fixture::readBytes(userData);

        auto w = start(demo());
        QVERIFY(gclsPaper().isConnected);
        QCOMPARE(messagesWith(message.arg(QDir::toNativeSeparators(userData))), 1);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(!m_messages.first().splashLoaded);
        // Neither the seeding nor the open put anything in its place.
        QCOMPARE(fixture::readBytes(userData), before);

        // No command that records or reports a test is offered; the notes are.
        auto testsOff = [&] {
            clsMenu &menu = gclsMenu();
            for (const char *name : {"m_testa", "m_ramdomtest", "m_diagnostictest", "m_timetest", "m_quiz",
                                     "m_finaltest", "m_cat", "m_performance", "m_objectivereadiness",
                                     "m_testreadiness"})
                QVERIFY2(!menu.ismenuenable(QLatin1String(name)), name);
            QVERIFY(menu.ismenuavailable(QStringLiteral("m_studynotes")));
        };
        testsOff();
        // The start page coming back sets the package menus again: still off.
        w->m_home_Click();
        QTRY_VERIFY(w->whatsnewWindow(false));
        testsOff();
        // Nor does a page, a key or the toolbar reach them past the menus.
        QStringList ran;
        // Replaces the real commands with recorders. m_mycomment serves as the control: it must
        // run, which shows that the recorders work and that an empty record for the two test
        // commands means they were refused.
        for (const char *name : {"m_performance", "m_testa", "m_mycomment"})
            w->setCommand(QLatin1String(name), [&ran, name] { ran.append(QLatin1String(name)); });
        // A report request from a page takes a different way in than a menu command, so it is
        // tried separately.
        w->wb1_Click(QStringLiteral("startreport"), element(QStringLiteral("A"), {{QStringLiteral("type"), "3"}}),
                     element(QStringLiteral("SPAN")));
        QVERIFY(!w->runMenuCommand(QStringLiteral("M_TestA")));
        QVERIFY(w->runMenuCommand(QStringLiteral("m_mycomment")));
        QCOMPARE(ran, QStringList{QStringLiteral("m_mycomment")});
        QCOMPARE(fixture::readBytes(userData), before);
    }

    // A user database of an earlier version and a package of the maker are
    // keyed with the password itself, not with the raw key of the files the
    // program ships: both open at start, the sessions stay, and neither file
    // changes its key.
    void passwordKeyedFilesOpenAtStart()
    {
        const QString userData = m_run->filePath(QStringLiteral("local/Orvanta/Quizmill/userData.ovp"));
        QVERIFY(QDir().mkpath(QFileInfo(userData).path()));
        QString error;
        // The file is built with the password and holds one finished session, so the start meets
        // real user data that it must keep.
        QVERIFY2(fixture::buildFromSchema(userData, QStringLiteral("userdata.sql"),
                                          {QStringLiteral("INSERT INTO Session (id, paper_id, test_type, marks, "
                                                          "Passing_score, Date, total_ques) VALUES "
                                                          "(1, 110, 1, 9, 700, '2020-01-02 03:04:05', 10)")},
                                          &error),
                 qPrintable(error));
        const QString maker = m_run->filePath(QStringLiteral("maker/NF110"));
        QVERIFY(fixture::copyTree(QFileInfo(demo()).path(), maker));
        const QString package = maker + QStringLiteral("/NF110.ovp");
        // rekeyed() exports into a file that must not hold tables yet, so the package that came
        // with the copied tree is removed. The rest of the tree, such as the pictures, stays
        // beside the new file.
        QVERIFY(QFile::remove(package));
        // The source is opened with the raw key in its text form and the copy is written with the
        // password, so the content is the same and only the keying differs.
        QVERIFY2(rekeyed(demo(), QString::fromLatin1(dao::rawKeyText(credentials::databaseRawKey())), package,
                         credentials::databasePassword(), &error),
                 qPrintable(error));

        auto w = start(package);
        QVERIFY(m_messages.isEmpty());
        const clsPaper &paper = gclsPaper();
        QVERIFY(paper.isConnected);
        QCOMPARE(paper.Drillpack_Code, QStringLiteral("NF110"));
        QCOMPARE(gclsUserDB().dbPath, userData);
        QVERIFY(clsMenu::userDatabaseUsable());
        // The session came from the file written above, so a replaced or emptied user database
        // would show up here even though the start raised no message.
        QCOMPARE(paper.getStatistics(1, 1), std::optional<QString>(QStringLiteral("1")));
        // Checked after the start: if either file had been rewritten with the raw key, it would
        // carry that key's salt now.
        for (const QString &file : {userData, package})
            QVERIFY2(!dao::carriesSalt(file, credentials::databaseRawKey()), qPrintable(file));
    }

    void fileThatIsNoPackage_data()
    {
        // The columns describe how the file is made, how it is opened and what must follow. The
        // columns opens and testable are separate because a package can be good enough to show its
        // notes and still have no test to take: "no Question table" opens but is not testable.
        QTest::addColumn<QString>("file");     // "random", "empty", "no tables" or "package"
        QTest::addColumn<QStringList>("rows"); // of a package built from the schema
        QTest::addColumn<bool>("fromList");    // opened from the package list, else by the command line
        QTest::addColumn<QString>("message");  // what the message says; %1 the file
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("testable");

        // The version is left as %1 and is filled with SQL text, not with a bare value: '3.2.05'
        // brings its own quotes, while NULL has none, so that the column is really null.
        const QString paper = QStringLiteral(
            "INSERT INTO Paper (id, paper_code, Name, VersionNo, Total_time, pass_score) VALUES (9, 'BAD1', 'Bad "
            "package', %1, 60, 700);");
        const QString version = paper.arg(QStringLiteral("'3.2.05'"));
        const QStringList content = {"INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (1, 'Basics', 1, 9);",
                                     "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (11, 'First', 1, 1);",
                                     "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, Question) "
                                     "VALUES (1, 11, 1, 1, 1, 'Q?');"};
        const QString answers =
            QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (101, 1, 'Yes', "
                           "1), (102, 1, 'No', 0);");
        // The %1 in the messages stays open in the rows and is filled in by the test, because the
        // file lies in a folder that is made anew for each row.
        const QString notAPackage =
            QStringLiteral("Unable to connect to the Drillpack %1\r\nThe file is not a Drillpack.");
        const QString noQuestions =
            QStringLiteral("The Drillpack %1 holds no questions, so no test can be taken from it.");

        QTest::newRow("random bytes") << "random" << QStringList() << false << notAPackage << false << false;
        QTest::newRow("random bytes, from the list")
            << "random" << QStringList() << true << notAPackage << false << false;
        QTest::newRow("empty file")
            << "empty" << QStringList() << false
            << "Unable to connect to the Drillpack %1\r\nThe file is empty: it is not a Drillpack." << false << false;
        QTest::newRow("no Paper table") << "no tables" << QStringList() << false << "The file %1 is not a Drillpack"
                                        << false << false;
        QTest::newRow("no version") << "package" << QStringList{paper.arg("NULL")} + content + QStringList{answers}
                                    << false << "Drillpack BAD1 has no version number" << true << true;
        // The rows run after the schema has been created, so dropping the table afterwards leaves
        // a package that lacks just that table.
        QTest::newRow("no Question table") << "package" << QStringList{version, "DROP TABLE Question;", answers}
                                           << false << noQuestions << true << false;
        QTest::newRow("no Question table, from the list")
            << "package" << QStringList{version, "DROP TABLE Question;", answers} << true << noQuestions << true
            << false;
        QTest::newRow("no Answer table") << "package"
                                         << QStringList{version} + content + QStringList{"DROP TABLE Answer;"} << false
                                         << "The questions of the Drillpack %1 have no answer options, so no test can "
                                            "be taken from it."
                                         << true << false;
        // The first two statements add a chapter and an objective but no question. The tables
        // exist and are empty, and this must lead to the same message as a missing Question table.
        QTest::newRow("no questions") << "package" << QStringList{version} + content.mid(0, 2) << false << noQuestions
                                      << true << false;
    }
    void fileThatIsNoPackage()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rows);
        QFETCH(bool, fromList);
        QFETCH(QString, message);
        QFETCH(bool, opens);
        QFETCH(bool, testable);
        const QString path = m_run->filePath(QStringLiteral("BAD1.ovp"));
        // The message about the missing version number has no place for the path, and
        // QString::arg() on a text without a marker prints a warning and changes nothing.
        if (message.contains(QLatin1String("%1")))
            message = message.arg(QDir::toNativeSeparators(path));
        QString error;
        QVERIFY2(fixture::buildOddPackage(path, file, rows, &error), qPrintable(error));

        std::unique_ptr<main_mdi> w;
        if (fromList) {
            // Two settings put the file on the package list: the code with its display name, and
            // the path under that code. The list can then offer it although it does not lie beside
            // the program.
            saveSetting(QStringLiteral("Orvanta/Database"), QStringLiteral("BAD1"), QStringLiteral("Bad package"));
            saveSetting(QStringLiteral("Orvanta/Database/BAD1"), QStringLiteral("path"), path);
            w = start(QString());
            auto *catalog = qobject_cast<w_catalog *>(w->catalogWindow(false));
            QVERIFY(catalog);
            Q_EMIT catalog->wb1->Click(QStringLiteral("opendrillpack"),
                                       element(QStringLiteral("BUTTON"), {}, QStringLiteral("BAD1")),
                                       element(QStringLiteral("BUTTON")));
            QTRY_COMPARE(messagesWith(message), 1);
        } else {
            w = start(path);
        }
        QCOMPARE(messagesWith(message), 1);
        // Together with the check above this demands exactly one message and that it is the
        // expected one. On failure the last message is printed, which is the likely extra one.
        QVERIFY2(m_messages.size() == 1, qPrintable(m_messages.constLast().text));
        const clsPaper &paper = gclsPaper();
        QCOMPARE(paper.isConnected, opens);
        const QString lastPaper = gclsRegistry().GetRegSetting(
            QStringLiteral("Software"), QStringLiteral("Orvanta/Lastpaper"), QStringLiteral("paper"));
        clsMenu &menu = gclsMenu();
        const QStringList tests = {QStringLiteral("m_testa"), QStringLiteral("m_ramdomtest"),
                                   QStringLiteral("m_diagnostictest"), QStringLiteral("m_timetest")};
        // A file that is refused must leave no trace: plain title, package list in front, tests
        // off, and no entry as the last package, since that would make the next start try it
        // again.
        if (!opens) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Orvanta"));
            QVERIFY(w->catalogWindow(false));
            for (const QString &item : tests)
                QVERIFY2(!menu.ismenuenable(item), qPrintable(item));
            QCOMPARE(lastPaper, QString());
            return;
        }
        QCOMPARE(w->windowTitle(), paper.brand + QStringLiteral(" - ") + paper.caption);
        QCOMPARE(lastPaper, QStringLiteral("BAD1"));
        QTRY_VERIFY(w->whatsnewWindow(false));
        QVERIFY(menu.ismenuenable(QStringLiteral("m_notesobjectives")));
        // Compares with the expected value instead of demanding true, so the same loop covers
        // packages with tests and packages without.
        for (const QString &item : tests)
            QCOMPARE(menu.ismenuenable(item), testable);
        if (testable)
            return;
        // Nothing starts by any road: the menus, a key, a page's start button.
        QVERIFY(w->runMenuCommand(QStringLiteral("m_diagnostictest")));
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        w->wb1_Click(QStringLiteral("starttest"),
                     element(QStringLiteral("BUTTON"), {{QStringLiteral("type"), QStringLiteral("1")}}),
                     element(QStringLiteral("BUTTON")));
        // Neither window may be registered after the attempts, so a refusal has to come before a
        // window is made, not after.
        QVERIFY(!w->forms().find(QStringLiteral("w_help")));
        QVERIFY(!w->forms().find(QStringLiteral("testscreen")));
        QCOMPARE(messagesWith(QStringLiteral("No valid test was found in the Drillpack")), 2);
    }

    void lastPackageMustBeACode_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("a path") << demo();
        // Chopping four characters removes ".ovp", so the value ends in NF110/NF110. The first two
        // rows point at a package that exists and would open, so what is refused is the form of
        // the value, not a missing file.
        QTest::newRow("a path without its extension") << demo().chopped(4);
        QTest::newRow("a path up and out") << QStringLiteral("../../x");
    }
    void lastPackageMustBeACode()
    {
        // The settings hold the code of the package opened last; a value
        // that reads as a path is not opened, whatever lies there.
        QFETCH(QString, stored);
        // The refusal is silent: no message, no database opened, and the user lands on the package
        // list as in a start with nothing stored.
        saveSetting(QStringLiteral("Orvanta/Lastpaper"), QStringLiteral("paper"), stored);
        auto w = start(QString());
        QVERIFY(!gclsPaper().isConnected);
        QVERIFY(gclsContentDB().dbPath.isEmpty());
        QVERIFY(m_messages.isEmpty());
        QVERIFY(w->catalogWindow(false));
        QCOMPARE(w->windowTitle(), QStringLiteral("Orvanta"));
    }

    void openFromThePackageList()
    {
        auto w = start(QString());
        auto *catalog = qobject_cast<w_catalog *>(w->catalogWindow(false));
        QVERIFY(catalog);
        // Makes sure that the list resolves the code to the copied package before the click relies
        // on it.
        QCOMPARE(w_catalog::installedTarget(QStringLiteral("NF110")), demo());
        Q_EMIT catalog->wb1->Click(QStringLiteral("opendrillpack"), element(QStringLiteral("BUTTON"), {}, QStringLiteral("NF110")),
                                   element(QStringLiteral("BUTTON")));
        // Both the opening and the closing of the list may finish after the signal returns, so
        // each is waited for.
        QTRY_VERIFY(gclsPaper().isConnected);
        QTRY_VERIFY(!w->catalogWindow(false));
        auto *home = qobject_cast<whatsnew *>(w->whatsnewWindow(false));
        QVERIFY(home);
        QCOMPARE(w->ActiveForm(), home);
        QCOMPARE(w->windowTitle(), gclsPaper().brand + QStringLiteral(" - ") + gclsPaper().caption);
        QVERIFY(gclsMenu().ismenuavailable(QStringLiteral("m_testa")));
        QVERIFY(!w->tb->isVisibleTo(w.get()));
    }

    void openFailureKeepsThePreviousPackage()
    {
        auto w = start(demo());
        auto *home = qobject_cast<whatsnew *>(w->whatsnewWindow(false));
        // The failure must come before the open package is given up: after the message the
        // connection and the code are still those of NF110.
        home->openDrillpack(m_run->filePath(QStringLiteral("nothing/NO1.ovp")));
        QCOMPARE(messagesWith(QStringLiteral("Unable to connect to the Drillpack ")), 1);
        QVERIFY(gclsPaper().isConnected);
        QCOMPARE(gclsPaper().Drillpack_Code, QStringLiteral("NF110"));
    }

    // ---- exit ----------------------------------------------------------------

    void exitQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("ends");
        QTest::newRow("yes") << int(platform::IDYES) << true;
        QTest::newRow("no") << int(platform::IDNO) << false;
        // Zero is no button at all. It must count like a "no", because only an explicit yes may
        // end the program.
        QTest::newRow("no box") << 0 << false;
    }

    void exitQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, ends);
        auto w = start(QString()); // no package: no link to more tests
        m_answer = answer;
        QStringList unloaded;
        // Connected after start(), so the list holds what the closing unloads and nothing from the
        // load itself. The names are stored because the widgets do not outlive the closing.
        connect(&w->forms(), &FormRegistry::unloaded, this,
                [&unloaded](QWidget *form) { unloaded.append(form->objectName()); });
        const QStringList before = [&] {
            QStringList names;
            for (QWidget *f : w->forms().forms())
                names.append(f->objectName());
            return names;
        }();
        QCOMPARE(w->close(), ends);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().text, gclsMessage().msg(1007));
        QCOMPARE(m_messages.first().title, QStringLiteral("Exit"));
        QCOMPARE(w->isVisible(), !ends);
        if (ends) {
            // Every window, the last loaded first, the main window at the end.
            QStringList expected = before;
            // forms() lists the windows in the order they were loaded, with the main window first.
            // Reversed, the main window comes last, after the child windows that depend on it.
            std::reverse(expected.begin(), expected.end());
            QCOMPARE(unloaded, expected);
            // A cleared workspace shows that the content database is closed as part of the exit.
            QVERIFY(!gclsContentDB().wks);
        } else {
            QVERIFY(unloaded.isEmpty());
            QVERIFY(w->catalogWindow(false));
        }
    }

    void exitMenuAndCloseCommand()
    {
        auto w = start(QString());
        w->runMenuCommand(QStringLiteral("m_exit"));
        QCOMPARE(m_messages.size(), 1);
        // Close with only the main window left asks the same question.
        w->closeAllForms();
        QCOMPARE(w->forms().count(), 1);
        w->m_close_Click();
        QCOMPARE(m_messages.size(), 2);
        QVERIFY(w->isVisible());
    }

    void exitPageWithMoreTestsLink()
    {
        auto w = start(demo());
        QVERIFY(!isBlank(gclsPaper().more));
        // With a link to more tests the first request is refused and shows the exit page in place
        // of the question, so there is no message box.
        QVERIFY(!w->close());
        w_exit *page = w->exitWindow(false);
        QVERIFY(page);
        QCOMPARE(currentScreen(), QStringLiteral("exit"));
        QCOMPARE(w->ActiveForm(), page);
        QVERIFY(page->wb1->documentText().contains(QStringLiteral("func=\"upgrade\"")));
        QVERIFY(m_messages.isEmpty());
        // A second request while the exit page is in front ends the program.
        QVERIFY(w->close());
        QVERIFY(m_messages.isEmpty());
        QVERIFY(w->shouldexit);
    }

    void exitPageCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("ends");
        QTest::newRow("ok") << "ok" << true;
        QTest::newRow("close") << "close" << false;
        QTest::newRow("esc") << "esc" << false;
    }

    void exitPageCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, ends);
        auto w = start(demo());
        w->showExitPage();
        w_exit *page = w->exitWindow(false);
        QVERIFY(page);
        // Esc arrives from the page as a key signal and the two buttons as click signals; both
        // ways have to lead to the same handling of the page.
        if (command == QLatin1String("esc"))
            Q_EMIT page->wb1->KeyDown(27, element(QStringLiteral("BODY")));
        else
            Q_EMIT page->wb1->Click(command, element(QStringLiteral("BUTTON")), element(QStringLiteral("BUTTON")));
        // The page may go only after its own signal handler has returned, so its disappearance is
        // waited for.
        QTRY_VERIFY(!w->exitWindow(false));
        QCOMPARE(w->isVisible(), !ends);
        QVERIFY(m_messages.isEmpty());
        if (!ends) {
            // Going back must also clear the current screen name; otherwise the program would
            // still believe that it is on the exit page, and a later close would be taken for the
            // second request.
            QCOMPARE(currentScreen(), QString());
            QCOMPARE(w->ActiveForm(), w->whatsnewWindow(false));
        }
    }

    void upgradeAsksNothing()
    {
        auto w = start(QString());
        // m_answer is still IDNO here, so if the question were asked it would both leave a message
        // and keep the window open. The file need not exist, since the test checks only that the
        // upgrade is marked as pending and that the program closes.
        w->upgradeQuizmill(m_run->filePath(QStringLiteral("local/Orvanta/Quizmill/download/setup.exe")));
        QVERIFY(engineUpgradePending());
        QVERIFY(!w->isVisible());
        QVERIFY(m_messages.isEmpty());
        // Zero, not one: the main window has left the registry as well.
        QCOMPARE(w->forms().count(), 0);
    }

    // ---- child windows ---------------------------------------------------------

    void closeAllFormsKeepsTheNamedWindow()
    {
        auto w = start(QString());
        w->showExitPage();
        QVERIFY(w->exitWindow(false));
        // The start page and the exit page go; the named window stays along with the main window.
        // The names are compared in load order, so main_mdi comes first.
        w->closeAllForms(QStringLiteral("w_catalog"));
        QStringList names;
        for (QWidget *f : w->forms().forms())
            names.append(f->objectName());
        QCOMPARE(names, (QStringList{"main_mdi", "w_catalog"}));
    }

    void homeBringsTheStartPageBack()
    {
        auto w = start(QString());
        w->m_home_Click();
        QVERIFY(!w->catalogWindow(false));
        QVERIFY(w->whatsnewWindow(false));
        QCOMPARE(w->ActiveForm(), w->whatsnewWindow(false));
        QVERIFY(!w->tb->isVisibleTo(w.get()));
    }

    void childrenFollowTheClientArea()
    {
        auto w = start(QString());
        w->resize(900, 600);
        // Lets the resize reach the client area and the child windows before they are measured.
        QCoreApplication::processEvents();
        auto *catalog = qobject_cast<w_catalog *>(w->catalogWindow(false));
        QCOMPARE(catalog->geometry(), w->mdiClient()->rect());
        QCOMPARE(catalog->wb1->geometry(), w->mdiClient()->rect());
        const QRect before = catalog->geometry();
        // A minimized window has no useful client size, so resizeChild() must leave the child as
        // it is. Otherwise the child would take over the collapsed size.
        w->setWindowState(Qt::WindowMinimized);
        w->resizeChild(catalog);
        QCOMPARE(catalog->geometry(), before);
        w->setWindowState(Qt::WindowNoState);
    }

    // ---- placement -------------------------------------------------------------

    void placement_data()
    {
        // A null rectangle has both width and height zero and means that nothing is stored. The
        // last row, 20 by -5, is not null, so it is stored and tests how the load treats unusable
        // values.
        QTest::addColumn<QRect>("stored"); // null: nothing stored
        QTest::addColumn<bool>("kept");    // opens exactly there
        QTest::newRow("first start") << QRect() << false;
        QTest::newRow("inside the screen") << QRect(30, 40, 500, 400) << true;
        QTest::newRow("larger than the screen") << QRect(-200, -100, 4000, 3000) << false;
        QTest::newRow("off the right edge") << QRect(5000, 40, 500, 400) << false;
        QTest::newRow("too small to use") << QRect(30, 40, 20, -5) << false;
    }

    void placement()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, kept);
        if (!stored.isNull()) {
            const QString key = QStringLiteral("Orvanta/Quizmill");
            // The settings hold pixels times 15. For the row 30, 40, 500 by 400 the stored values
            // are top 600, left 450, height 6000 and width 7500.
            saveSetting(key, QStringLiteral("topmain"), QString::number(stored.top() * 15));
            saveSetting(key, QStringLiteral("leftmain"), QString::number(stored.left() * 15));
            saveSetting(key, QStringLiteral("heightmain"), QString::number(stored.height() * 15));
            saveSetting(key, QStringLiteral("widthmain"), QString::number(stored.width() * 15));
        }
        auto w = start(QString());
        QCoreApplication::processEvents();
        // The frame geometry includes the title bar and the borders, which the plain geometry
        // leaves out, so a window whose frame sticks out over the edge fails too.
        const QRect area = w->screen()->availableGeometry();
        // The whole window, its menus and its status bar on the screen.
        QVERIFY2(area.contains(w->frameGeometry()),
                 qPrintable(QDebug::toString(w->frameGeometry()) + QDebug::toString(area)));
        QVERIFY(w->menuBar()->isVisible());
        QVERIFY(w->statusBar()->isVisible());
        QVERIFY(w->rect().contains(w->statusBar()->geometry()));
        if (kept)
            QCOMPARE(w->geometry(), stored);
        if (stored.isNull()) {
            // Without stored values the window must take at least 80 percent of the free screen in
            // both directions: on an area 1000 pixels wide, 800 or more.
            QVERIFY(w->width() >= area.width() * 8 / 10);
            QVERIFY(w->height() >= area.height() * 8 / 10);
        }

        // Where it was left is where the next start opens it.
        const QRect left(area.left() + 20, area.top() + 30, 500, 350);
        w->setGeometry(left);
        // The exit question has to be answered with yes here; otherwise close() is refused and the
        // window stays open.
        m_answer = platform::IDYES;
        QVERIFY(w->close());
        w.reset();
        // The old window is gone before the shell layer is reset and wired again. The settings
        // stay, so the second start can learn the position only from them.
        resetShellLayer();
        wireProgram();
        registerProfileDialog(nullptr);
        auto again = start(QString());
        QCOMPARE(again->geometry(), left);
    }

    // ---- commands --------------------------------------------------------------

    void keysRunGatedCommands()
    {
        auto w = start(demo());
        QMap<QString, int> runs;
        // The recorders count runs and do nothing else, so no test really starts. A command that
        // did not run has no entry, and value() then gives 0.
        for (const char *name : {"m_testb", "m_testd", "m_first", "m_pause"})
            w->setCommand(QLatin1String(name), [&runs, name] { ++runs[QLatin1String(name)]; });
        auto *home = qobject_cast<whatsnew *>(w->whatsnewWindow(false));
        const PageElement body = element(QStringLiteral("BODY"));
        // Ctrl+O: the package list.
        w->webKeyDn(79, body, home, Qt::ControlModifier);
        QVERIFY(w->catalogWindow(false));
        // Shift+F2 starts Test B and does not pause.
        w->webKeyDn(113, body, home, Qt::ShiftModifier);
        QCOMPARE(runs.value(QStringLiteral("m_testb")), 1);
        QCOMPARE(runs.value(QStringLiteral("m_pause")), 0);
        // Shift+F4 with Test D hidden: the row's gate fails, F4 alone is not tried.
        gclsMenu().menuenable(QStringLiteral("m_first"), true);
        w->webKeyDn(115, body, home, Qt::ShiftModifier);
        QCOMPARE(runs.value(QStringLiteral("m_testd")), 0);
        QCOMPARE(runs.value(QStringLiteral("m_first")), 0);
        // F4 alone moves to the first item while its item is available.
        w->webKeyDn(115, body, home, {});
        QCOMPARE(runs.value(QStringLiteral("m_first")), 1);
        // The same key with the item disabled leaves the count at 1, which shows that the key
        // follows the state of the menu at the moment it is pressed.
        gclsMenu().menuenable(QStringLiteral("m_first"), false);
        w->webKeyDn(115, body, home, {});
        QCOMPARE(runs.value(QStringLiteral("m_first")), 1);
        // A hidden top-level menu turns its shortcuts off.
        gclsMenu().menuvisible(QStringLiteral("m_test"), false);
        w->webKeyDn(113, body, home, Qt::ShiftModifier);
        QCOMPARE(runs.value(QStringLiteral("m_testb")), 1);
    }

    void escClosesTheWindowPassed()
    {
        auto w = start(QString());
        auto *catalog = qobject_cast<w_catalog *>(w->catalogWindow(false));
        // The list passes itself as the window to close, so Esc closes the list and asks nothing,
        // even though the focus is in an input field.
        Q_EMIT catalog->wb1->KeyDown(27, element(QStringLiteral("INPUT")));
        QTRY_VERIFY(!w->catalogWindow(false));
        QVERIFY(m_messages.isEmpty());
        // The start page passes the main window: Esc asks to exit.
        Q_EMIT w->whatsnewWindow(false)->wb1->KeyDown(27, element(QStringLiteral("BODY")));
        QTRY_COMPARE(m_messages.size(), 1);
        QCOMPARE(m_messages.first().text, gclsMessage().msg(1007));
    }

    void toolbarButtons()
    {
        auto w = start(demo());
        int results = 0;
        w->setCommand(QStringLiteral("m_result"), [&results] { ++results; });
        // Two buttons share one command, so the count reaches 2 without a separate recorder for
        // each.
        w->Toolbarnav_ButtonClick(w->toolbarButton(QStringLiteral("result")));
        w->Toolbarnav_ButtonClick(w->toolbarButton(QStringLiteral("treview")));
        QCOMPARE(results, 2);
        // The separator is passed as if it had been clicked and must do nothing; the next button
        // works as usual.
        w->Toolbarnav_ButtonClick(w->toolbarButton(QStringLiteral("sep1")));
        w->Toolbarnav_ButtonClick(w->toolbarButton(QStringLiteral("open")));
        QVERIFY(w->catalogWindow(false));
        // Close on the package list goes back to the start page.
        w->Toolbarnav_ButtonClick(w->toolbarButton(QStringLiteral("close")));
        QVERIFY(!w->catalogWindow(false));
        QCOMPARE(w->ActiveForm(), w->whatsnewWindow(false));
        QVERIFY(m_messages.isEmpty());
    }

    void toolbarFitsTheStrip()
    {
        auto w = start(QString());
        w->resize(1000, 600);
        gclsMenu().setNotesMenu(1);
        QCoreApplication::processEvents();
        const QRect nav = w->Toolbarnav->geometry();
        QVERIFY(nav.width() > 0);
        // QRect::right() is left plus width minus 1, so a bar that touched the edge would give the
        // width minus 1. The expected width minus 2 leaves one pixel column free: with a width of
        // 1000, right() is 998.
        QCOMPARE(nav.right(), w->tb->width() - 2);
        QCOMPARE(w->Toolbarextra->width(), w->tb->width() - nav.width());
        w->resize(200, 600);
        QCoreApplication::processEvents();
        // At this width nothing is left over beside the navigation bar. The remainder has to stop
        // at 0, because a plain subtraction could go negative.
        QCOMPARE(w->Toolbarextra->width(), 0);
    }

    void pageCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("runs");
        // The rows show that the command name is matched without regard to case, and that a type
        // which is missing or not a number is treated like type 1.
        QTest::newRow("report 1") << "startreport" << "1" << "m_objectivereadiness";
        QTest::newRow("report 2") << "StartReport" << "2" << "m_testreadiness";
        QTest::newRow("report 7") << "startreport" << "7" << "m_performance";
        QTest::newRow("report without type") << "startreport" << QString() << "m_objectivereadiness";
        QTest::newRow("report not a number") << "startreport" << "x" << "m_objectivereadiness";
        QTest::newRow("my notes") << "mycomment" << QString() << "m_mycomment";
        QTest::newRow("unknown") << "nosuchcommand" << QString() << QString();
    }

    void pageCommands()
    {
        QFETCH(QString, command);
        QFETCH(QString, type);
        QFETCH(QString, runs);
        auto w = start(demo());
        QStringList ran;
        for (const char *name : {"m_objectivereadiness", "m_testreadiness", "m_performance", "m_mycomment"})
            w->setCommand(QLatin1String(name), [&ran, name] { ran.append(QLatin1String(name)); });
        QMap<QString, QString> attributes;
        // A null string means that the element has no type attribute at all, which is a different
        // case from an attribute with a value that cannot be read.
        if (!type.isNull())
            attributes.insert(QStringLiteral("type"), type);
        w->wb1_Click(command, element(QStringLiteral("A"), attributes), element(QStringLiteral("SPAN")));
        // The exact list is compared, so a command that ran twice, or a second one that ran along
        // with it, fails as well. The unknown command must run nothing.
        QCOMPARE(ran, runs.isEmpty() ? QStringList() : QStringList{runs});
    }

    void pageCommandsOpenWindows()
    {
        auto w = start(demo());
        // The steps build on each other: the list is opened under one command name, closed by
        // home, and opened again under the other name. Without the step in between, the third
        // check would pass on the window already open.
        w->wb1_Click(QStringLiteral("SelectDrillpack"), element(QStringLiteral("A")), element(QStringLiteral("A")));
        QVERIFY(w->catalogWindow(false));
        w->wb1_Click(QStringLiteral("home"), element(QStringLiteral("A")), element(QStringLiteral("A")));
        QVERIFY(!w->catalogWindow(false));
        w->wb1_Click(QStringLiteral("opendrillpacklist"), element(QStringLiteral("A")), element(QStringLiteral("A")));
        QVERIFY(w->catalogWindow(false));
        w->wb1_Click(QStringLiteral("moretest"), element(QStringLiteral("A")), element(QStringLiteral("A")));
        QVERIFY(w->exitWindow(false));
        QCOMPARE(w->ActiveForm(), w->exitWindow(false));
    }

    void buyLink_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("buy");
        // The codes are joined by commas, which appear as %2C in the address: three codes give
        // AA100%2CBB200%2CCC300. With no stored code the parameter stays in the address and is
        // empty, so NF110, which lies beside the program but is in no setting, is not added.
        QTest::newRow("three") << QStringList{"AA100", "BB200", "CC300"} << "buy=AA100%2CBB200%2CCC300&guid=";
        QTest::newRow("one") << QStringList{"AA100"} << "buy=AA100&guid=";
        QTest::newRow("none") << QStringList() << "buy=&guid=";
    }

    void buyLink()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, buy);
        for (const QString &code : codes)
            saveSetting(QStringLiteral("Orvanta/Database"), code, code + QStringLiteral(" exam"));
        auto w = start(QString());
        w->m_order_Click();
        QCOMPARE(m_opened.size(), 1);
        QVERIFY2(m_opened.first().startsWith(siteURL() + QStringLiteral("cart/createacollection.php?")),
                 qPrintable(m_opened.first()));
        QVERIFY2(m_opened.first().contains(buy), qPrintable(m_opened.first()));
        QVERIFY(m_opened.first().contains(QStringLiteral("&qm=")));
    }

    // The start page's card of a collection the package is in: its link,
    // clicked with the real mouse, opens the buy page of that collection,
    // whatever packages are installed.
    void collectionLinkNamesTheCollection_data()
    {
        QTest::addColumn<QStringList>("installed");
        QTest::newRow("none installed") << QStringList();
        QTest::newRow("others installed") << QStringList{"AA100", "BB200"};
    }
    void collectionLinkNamesTheCollection()
    {
        QFETCH(QStringList, installed);
        for (const QString &code : installed)
            saveSetting(QStringLiteral("Orvanta/Database"), code, code + QStringLiteral(" exam"));
        auto w = start(demo());
        auto *home = qobject_cast<whatsnew *>(w->whatsnewWindow(false));
        QVERIFY(home);
        // An attribute selector: it finds the link by the command and the collection code it
        // carries, not by its text or place on the page.
        const QString link = QStringLiteral("[func=buy][code=NETPRO]");
        // The page loads in its own time, so the document is asked again and again until the link
        // is there, for up to 20 seconds. A click before that would hit nothing.
        QTRY_VERIFY_WITH_TIMEOUT(
            home->wb1->eval(QStringLiteral("!!document.querySelector('%1')").arg(link)).toBool(), 20000);
        QCOMPARE(home->wb1->eval(QStringLiteral("document.querySelector('%1').textContent.trim()").arg(link))
                     .toString(),
                 QStringLiteral("See the NETPRO collection"));
        QVERIFY(fixture::clickOn(home->wb1, link));
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 20000);
        // The page the Buy command opens, for the collection.
        w->m_order_Click();
        // The Buy command serves as the reference. Without their queries both addresses must be
        // equal, and the buy parameter must then be the collection's code alone, even when AA100
        // and BB200 are installed.
        QCOMPARE(m_opened.size(), 2);
        const QUrl opened(m_opened.first());
        QCOMPARE(opened.adjusted(QUrl::RemoveQuery), QUrl(m_opened.last()).adjusted(QUrl::RemoveQuery));
        QCOMPARE(QUrlQuery(opened).queryItemValue(QStringLiteral("buy")), QStringLiteral("NETPRO"));
        QVERIFY(QUrlQuery(opened).hasQueryItem(QStringLiteral("qm")));
    }

    void webSiteLink()
    {
        auto w = start(demo());
        w->runMenuCommand(QStringLiteral("m_orvanta"));
        QCOMPARE(m_opened.size(), 1);
        QVERIFY(m_opened.first().startsWith(gclsPaper().brand_url));
    }

    // A link that no browser (or no program, for the help) opens is named
    // in a message, so the user can open it by hand; one that opens says
    // nothing.
    void linkThatDoesNotOpenIsNamed_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("opens");
        QTest::newRow("help, no program") << "m_contents" << false;
        QTest::newRow("FAQ, no browser") << "m_faq" << false;
        QTest::newRow("brand site, no browser") << "m_orvanta" << false;
        QTest::newRow("FAQ, opened") << "m_faq" << true;
    }
    void linkThatDoesNotOpenIsNamed()
    {
        QFETCH(QString, command);
        QFETCH(bool, opens);
        auto w = start(demo());
        QVERIFY(m_messages.isEmpty());
        // Replaces the handler from init() for this test. The address is kept fully encoded so
        // that it can be turned back into a QUrl without loss and compared with the message.
        platform::setShellOpenHandler([this, opens](const QUrl &url, int) {
            m_opened.append(url.toString(QUrl::FullyEncoded));
            return opens;
        });
        QVERIFY(w->runMenuCommand(command));
        QCOMPARE(m_opened.size(), 1);
        const QUrl url(m_opened.first());
        // The help is a local file and is named by its path in the form of the platform; a web
        // link is named by its encoded address. In both cases it is something the user can paste.
        const QString address =
            url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toString(QUrl::FullyEncoded);
        if (opens) {
            // Nothing can be waited for when no message is expected, so a message that might come
            // late is given 200 ms to appear.
            QTest::qWait(200);
            QVERIFY(m_messages.isEmpty());
            return;
        }
        QTRY_COMPARE(m_messages.size(), 1);
        // The address must stand on a line of its own, with a line break on both sides, so that it
        // can be told apart and copied.
        QVERIFY2(m_messages.first().text.contains(QLatin1Char('\n') + address + QLatin1Char('\n')),
                 qPrintable(m_messages.first().text));
        QCOMPARE(m_messages.first().title, QStringLiteral("Open Link"));
        // Only once, however long the program runs on.
        QTest::qWait(200);
        QCOMPARE(m_messages.size(), 1);
    }

    // ---- small windows ---------------------------------------------------------

    void aboutWindow()
    {
        auto w = start(demo());
        // The function passed to whenModal() runs while m_about_Click() is still inside the
        // dialog. It therefore only notes what it sees and closes the window; the checks come
        // after the call has returned, where a failure can leave the test properly.
        QString caption;
        QSize size;
        bool stayedOpen = false;
        whenModal([&](PageDialog *about) {
            caption = about->windowTitle();
            size = about->size();
            // Other commands go to the dispatcher; the window stays.
            Q_EMIT about->wb1->Click(QStringLiteral("selectdrillpack"), element(QStringLiteral("A")),
                                     element(QStringLiteral("A")));
            stayedOpen = about->isVisible() && w->catalogWindow(false);
            Q_EMIT about->wb1->Click(QStringLiteral("close"), element(QStringLiteral("BUTTON")),
                                     element(QStringLiteral("BUTTON")));
        });
        w->m_about_Click();
        QVERIFY(stayedOpen);
        QCOMPARE(caption, QStringLiteral("About - ") + gclsPaper().caption);
        // The expected width is 5805 / 15 = 387 pixels. The height depends on the content, so it
        // need only exceed 100 / 15, which is 6 in whole numbers.
        QCOMPARE(size.width(), 5805 / 15);
        QVERIFY(size.height() > 100 / 15);
        QVERIFY(!w->forms().find(QStringLiteral("About")));
        QVERIFY(w->isVisible());
    }

    void diagnoseFromTheMenu()
    {
        auto w = start(demo());
        // Shown only in editor mode, which the start-up leaves off.
        QVERIFY(!gclsMenu().ismenuavailable(QStringLiteral("m_diagnose")));
        gclsEditor().IsEditor = true;
        gclsMenu().resetMenus();
        QVERIFY(gclsMenu().ismenuavailable(QStringLiteral("m_diagnose")));

        QWidget *owner = nullptr;
        bool loaded = false;
        QString report;
        // whenModal() hands over a PageDialog, while this window is looked up as a plain widget by
        // its object name, so the test polls for it with a timer of its own. The menu command
        // below blocks until the window closes, and the timer keeps firing inside that nested
        // loop.
        auto *poll = new QTimer(this);
        QElapsedTimer elapsed;
        elapsed.start();
        connect(poll, &QTimer::timeout, this, [&, poll] {
            QWidget *tool = QApplication::activeModalWidget();
            // Once the window is there, its parent and registration are noted, its button is
            // clicked and the report is read, all in one tick. Until then the tick returns early;
            // after 20 seconds it falls through, so the timer stops and whatever dialog is open is
            // closed instead of blocking the test.
            if (tool && tool->objectName() == QLatin1String("diagnose") && tool->isVisible()) {
                owner = tool->parentWidget();
                loaded = w->forms().find(QStringLiteral("diagnose")) == tool;
                if (auto *run = tool->findChild<QAbstractButton *>(QStringLiteral("cb_diagnose")))
                    run->click();
                if (auto *text = tool->findChild<QPlainTextEdit *>(QStringLiteral("Text1")))
                    report = text->toPlainText();
            } else if (elapsed.elapsed() < 20000) {
                return;
            }
            poll->stop();
            poll->deleteLater();
            if (tool)
                tool->close();
        });
        poll->start(20);
        QVERIFY(w->runMenuCommand(QStringLiteral("m_diagnose")));
        QCOMPARE(owner, w.get());
        QVERIFY(loaded);
        // The line breaks around the text make sure that the code stands on a line of its own in
        // the report.
        QVERIFY2(report.contains(QStringLiteral("\nPaper Code NF110\n")), qPrintable(report));
        QVERIFY(!w->forms().find(QStringLiteral("diagnose")));
        QVERIFY(fixture::readText(dataFolder() + QStringLiteral("/diagnostic.txt")).contains(QStringLiteral("NF110")));

        // Without the diagnostic window the item stays disabled and its command does nothing.
        setDiagnoseScreens(nullptr);
        gclsMenu().resetMenus();
        QVERIFY(!gclsMenu().ismenuenable(QStringLiteral("m_diagnose")));
        QVERIFY(w->runMenuCommand(QStringLiteral("m_diagnose")));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void aboutClosesOnEsc()
    {
        auto w = start(QString());
        bool seen = false;
        whenModal([&](PageDialog *about) {
            seen = true;
            Q_EMIT about->wb1->KeyDown(27, element(QStringLiteral("BODY")));
        });
        w->m_about_Click();
        // Shows that the dialog really opened; without this the other checks would also pass if
        // the command did nothing.
        QVERIFY(seen);
        QVERIFY(!w->forms().find(QStringLiteral("About")));
        QVERIFY(w->isVisible());
        // Esc is used up by the dialog. If it reached the main window too, the exit question would
        // be among the messages.
        QVERIFY(m_messages.isEmpty());
    }

    void keyboardHelpFollowsTheNotes_data()
    {
        QTest::addColumn<bool>("notesOpen");
        QTest::addColumn<QString>("page");
        QTest::newRow("notes open") << true << "keyboardhelpstudynotes.html";
        QTest::newRow("elsewhere") << false << "keyboardhelp.html";
    }

    void keyboardHelpFollowsTheNotes()
    {
        QFETCH(bool, notesOpen);
        QFETCH(QString, page);
        auto w = start(QString());
        // The function returns a reference, so the test sets the state directly instead of opening
        // a notes window.
        isNotesOpen() = notesOpen;
        QString shown;
        whenModal([&](PageDialog *help) {
            // The text is read before Esc, because the dialog's page cannot be relied on once it
            // is closed.
            shown = help->wb1->documentText();
            Q_EMIT help->wb1->KeyDown(27, element(QStringLiteral("BODY")));
        });
        PageDialog::showModal(new shortcuthelp(w.get()));
        const QString expected = trimAll(gclsHTMLPages().getPage(page));
        // Needed for the next check: every string ends with the empty string, so a page that was
        // not found would otherwise pass. Only the end is compared, since the shown document may
        // have more in front of the page.
        QVERIFY(!expected.isEmpty());
        QVERIFY(shown.endsWith(expected));
        QVERIFY(!w->forms().find(QStringLiteral("shortcuthelp")));
    }

    // The splash stays hidden while its page loads and shows itself once the
    // page is up, so that it never shows an empty window.
    void splashShowsItselfWithItsPage()
    {
        auto w = start(demo());
        splash window(nullptr);
        bool loaded = false;
        bool shownEmpty = false;
        connect(window.WebBrowser1, &QWebEngineView::loadFinished, this, [&loaded] { loaded = true; });
        // An event filter that looks out for the show event. It returns false, so the event still
        // reaches the window and the splash behaves as it would without the filter.
        struct ShowWatch : QObject {
            std::function<void()> shown;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Show)
                    shown();
                return false;
            }
        } watch;
        // Remembers for good whether a show event came before the page had loaded. Looking at
        // isVisible() now and then could miss a short showing.
        watch.shown = [&] { shownEmpty = shownEmpty || !loaded; };
        window.installEventFilter(&watch);
        window.Form_Load();
        window.Timer1.stop(); // its first tick would show it in any case
        QVERIFY(!window.isVisible());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(loaded);
        QVERIFY(!shownEmpty);
        // The timer takes over again with a short interval, so that the splash ends by its own
        // road and no loaded splash is left behind in the hooks.
        window.Timer1.setInterval(20);
        window.Timer1.start();
        QTRY_VERIFY(!hooks::isSplashLoaded());
    }

    void splashClosesAfterTwoTicks()
    {
        auto w = start(demo());
        // A guarded pointer, because the splash closes by itself and may be deleted while the test
        // still holds it.
        QPointer<splash> window = w->splashWindow();
        QVERIFY(window);
        QVERIFY(hooks::isSplashLoaded());
        QVERIFY(window->isVisible());
        // A short interval in place of the splash's own, so that the test does not wait out the
        // normal display time.
        window->Timer1.setInterval(20);
        window->Timer1.start();
        QTRY_VERIFY(!hooks::isSplashLoaded());
        QVERIFY(!w->forms().find(QStringLiteral("splash")));
        QVERIFY(m_messages.isEmpty());
    }

    // A dialog the user has open as the splash closes keeps the keys: the
    // profile is asked for once it is closed, not over it.
    void profileAskedOnceNoDialogIsOpen()
    {
        int asked = 0;
        // Registered before start(), in place of the null that init() left. It only counts, so no
        // real profile dialog opens.
        registerProfileDialog([&asked](main_mdi *) { ++asked; });
        auto w = start(demo());
        QPointer<splash> window = w->splashWindow();
        QVERIFY(window);
        bool splashClosed = false;
        // Starts at -1 so that a function that never ran can be told from one that counted zero
        // requests.
        int askedWhileOpen = -1;
        whenModal([&](PageDialog *help) {
            window->Timer1.setInterval(20);
            window->Timer1.start();
            // Waits inside the open dialog: the event loop goes on, so the splash timer can fire
            // while the help is still in front. The request count is taken just after that, before
            // the dialog is closed.
            splashClosed = QTest::qWaitFor([] { return !hooks::isSplashLoaded(); }, 20000);
            askedWhileOpen = asked;
            help->reject();
        });
        PageDialog::showModal(new shortcuthelp(w.get()));
        QVERIFY(splashClosed);
        QCOMPARE(askedWhileOpen, 0);
        // The request must come once the dialog is gone. It is put off, not dropped.
        QTRY_COMPARE(asked, 1);
    }

    // Until a profile is saved, every start asks for one as its splash
    // closes (a start whose dialog was left unsaved asks again); once one
    // is saved, no start asks.
    void profileAskedAtEachStartUntilSaved()
    {
        int asked = 0;
        std::unique_ptr<main_mdi> w;
        for (int run = 1; run <= 3; ++run) {
            // The same steps as restart(), written out because restart() registers no profile
            // dialog and starts straight away, while here the counting one has to be in place
            // before the start.
            if (w) {
                w.reset();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                resetCatalogLayer();
                wireProgram();
            }
            registerProfileDialog([&asked](main_mdi *) { ++asked; });
            w = start(demo());
            QPointer<splash> window = w->splashWindow();
            QVERIFY(window);
            window->Timer1.setInterval(20);
            window->Timer1.start();
            QTRY_VERIFY(!hooks::isSplashLoaded());
            // The first two starts each ask once, and the profile is saved only after the count of
            // the second has been checked. The third start must not ask, so the totals are 1, 2
            // and 2.
            QCOMPARE(asked, qMin(run, 2));
            if (run == 2) {
                clsUser &user = gclsUser();
                user.username = QStringLiteral("Ann Lee");
                user.email = QStringLiteral("ann@example.com");
                user.utype = QStringLiteral("0");
                // Saved in the settings and data of this test row, which the third start reads
                // again.
                QVERIFY(user.registerUser());
                QVERIFY(!user.noprofile);
            }
        }
    }
};

int main(int argc, char **argv)
{
    // Comes before the application object, because Qt WebEngine accepts custom URL schemes only
    // until the application is created.
    wb::registerScheme();
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, and its temporary folder goes
    // while Qt is still running.
    tst_MainWindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return fixture::execTestPart(&test, argc, argv);
}

#include "tst_mainwindow_gui.moc"
