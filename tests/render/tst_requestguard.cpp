// The request guard's rules, without a page: which local files lie in the
// trusted folders, and which requests of a page go ahead.

#include "content/clspaper.h"
#include "core/buildsettings.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "render/layerreset.h"
#include "render/requestguard.h"
#include "tests/common/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using Info = QWebEngineUrlRequestInfo;
// Checks two layers of rules against a temporary folder tree: which local files localfiles lets
// through, and which page requests wbRequestGuard::allows() lets through. The allowed folders come
// from global settings, which init() sets again before each test function and each table row, so a
// test may change them freely. The tables files_data() and requests_data() feed files() and
// requests(), and write paths with a %root% mark because the temporary folder's name is known only
// at run time. The tree itself is built once and is not changed by the tests.
Q_DECLARE_METATYPE(Info::ResourceType)

class TestRequestGuard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;

    QString root(const QString &name) const { return m_root.filePath(name); }
    // The text is taken by value, so replace() works on a copy. Text without the mark, such as a
    // web address, comes back as it was.
    QString expand(QString text) const { return text.replace(QLatin1String("%root%"), m_root.path()); }

    // Writes to the shared paper object, so the change lasts until the next init() or setPackage()
    // call.
    void setPackage(const QString &folder) { gclsPaper().Drillpack_Path = folder; }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Each file that a table expects to be refused for its place does exist, so the refusal
        // comes from the folder rule and not from a missing file. The folder pkg-evil begins with
        // the same letters as pkg, to catch a plain comparison of path beginnings.
        for (const char *file : {"pkg/pic.png", "pkg/sub/deep.png", "pkg-evil/pic.png", "outside/pic.png",
                                 "program/pic.png", "program/themes/Default/logo.png", "data/page.html",
                                 "data/pic.png", "theme/logo.png"})
            fixture::writeText(root(QLatin1String(file)), QStringLiteral("x"));
        // The first argument is the target and the second is the link. So pkg/out leads out of the
        // package, and outside/to-package.png leads into it. The files are written first because a
        // link can only be made in a folder that exists.
        QVERIFY(QFile::link(root(QStringLiteral("outside")), root(QStringLiteral("pkg/out"))));
        QVERIFY(QFile::link(root(QStringLiteral("pkg/pic.png")), root(QStringLiteral("outside/to-package.png"))));
    }

    // Qt Test calls this before each test function and, for functions with a table, before each
    // row. The reset comes first so that it cannot undo the folders set after it. Package and
    // theme folders are given with a closing slash, program and data folders without one; the
    // tables expect both forms to work.
    void init()
    {
        resetRenderLayer();
        appPath() = root(QStringLiteral("program"));
        dataFolder() = root(QStringLiteral("data"));
        gclsOptions().Theme_path = root(QStringLiteral("theme/"));
        setPackage(root(QStringLiteral("pkg/")));
    }

    void cleanupTestCase()
    {
        resetRenderLayer();
    }

    void files_data()
    {
        // Each path has two expected answers, one for use as a part of a page and one for use as
        // the page itself. Package and program folders pass both, the theme folder only the first,
        // and the data folder only the second.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("resource");
        QTest::addColumn<bool>("page");

        QTest::newRow("package file") << "%root%/pkg/pic.png" << true << true;
        QTest::newRow("package file in a subfolder") << "%root%/pkg/sub/deep.png" << true << true;
        // The folder exists and is an allowed one, yet its own path is refused: only files inside
        // it pass.
        QTest::newRow("the package folder itself (a listing)") << "%root%/pkg" << false << false;
        QTest::newRow("program file") << "%root%/program/pic.png" << true << true;
        QTest::newRow("theme of the program") << "%root%/program/themes/Default/logo.png" << true << true;
        QTest::newRow("theme folder elsewhere") << "%root%/theme/logo.png" << true << false;
        QTest::newRow("data folder") << "%root%/data/pic.png" << false << true;
        QTest::newRow("sibling whose name starts like the package's") << "%root%/pkg-evil/pic.png" << false << false;
        // The path begins with the package folder as text, but resolves to outside/pic.png, which
        // exists and lies in no allowed folder.
        QTest::newRow("a .. step out") << "%root%/pkg/../outside/pic.png" << false << false;
        QTest::newRow("a .. step that stays inside") << "%root%/pkg/sub/../pic.png" << true << true;
        // The place a link leads to decides, not the place where it stands: pkg/out/pic.png is
        // really outside/pic.png. The next row shows the reverse, where a path in the outside
        // folder passes because its target is pkg/pic.png.
        QTest::newRow("a link out of the package") << "%root%/pkg/out/pic.png" << false << false;
        QTest::newRow("a link from outside into the package") << "%root%/outside/to-package.png" << true << true;
        QTest::newRow("missing file") << "%root%/pkg/none.png" << false << false;
        QTest::newRow("folder outside") << "%root%/outside/pic.png" << false << false;
        QTest::newRow("system file") << "/etc/passwd" << false << false;
        QTest::newRow("empty path") << "" << false << false;
    }

    void files()
    {
        QFETCH(QString, path);
        QFETCH(bool, resource);
        QFETCH(bool, page);
        path = expand(path);
        QCOMPARE(localfiles::isAllowed(path, localfiles::Use::Resource), resource);
        QCOMPARE(localfiles::isAllowed(path, localfiles::Use::Page), page);
        // An empty path has no file address to test: fromLocalFile() would give an empty QUrl.
        if (!path.isEmpty()) {
            QCOMPARE(localfiles::isAllowedUrl(QUrl::fromLocalFile(path), localfiles::Use::Resource), resource);
            // The engine's addresses keep a ".." step as written.
            QCOMPARE(localfiles::isAllowedUrl(QUrl(QStringLiteral("file://") + path), localfiles::Use::Resource),
                     resource);
        }
    }

    void foldersNotSet()
    {
        // No package, no program folder, no theme: nothing local loads, and
        // an empty folder never stands for the current one.
        setPackage(QString());
        // These functions return references to the global strings, so clear() changes the settings
        // themselves; init() fills them again before the next test.
        appPath().clear();
        dataFolder().clear();
        gclsOptions().Theme_path.clear();
        QVERIFY(localfiles::allowedFolders(localfiles::Use::Resource).isEmpty());
        QVERIFY(localfiles::allowedFolders(localfiles::Use::Page).isEmpty());
        // A relative name is the case where an empty folder could be mistaken for the current one.
        // The check after it uses a file that exists and passes as long as the package folder is
        // set.
        QVERIFY(!localfiles::isAllowed(QStringLiteral("pic.png"), localfiles::Use::Resource));
        QVERIFY(!localfiles::isAllowed(root(QStringLiteral("pkg/pic.png")), localfiles::Use::Page));
    }

    void rootFolderIsNoPackageFolder()
    {
        // A package opened from the top of the file system does not open it all.
        setPackage(QStringLiteral("/"));
        QVERIFY(!localfiles::isAllowed(QStringLiteral("/etc/passwd"), localfiles::Use::Resource));
        // Only the package entry drops out; the program folder keeps working beside it.
        QVERIFY(localfiles::isAllowed(root(QStringLiteral("program/pic.png")), localfiles::Use::Resource));
    }

    void otherAddresses()
    {
        QVERIFY(!localfiles::isAllowedUrl(QUrl(QStringLiteral("http://example.org/pkg/pic.png")),
                                          localfiles::Use::Resource));
        // Two slashes make "server" a host name, so this is a file on another machine. The paths
        // in files() begin with a slash, which gives three slashes and no host.
        QVERIFY(!localfiles::isAllowedUrl(QUrl(QStringLiteral("file://server/share/pic.png")),
                                          localfiles::Use::Resource));
    }

    void requests_data()
    {
        QTest::addColumn<QString>("url");
        // A column's type must be known to Qt's meta-type system, which the Q_DECLARE_METATYPE
        // above takes care of for this enum.
        QTest::addColumn<Info::ResourceType>("type");
        QTest::addColumn<QString>("firstParty");
        QTest::addColumn<bool>("allowed");

        const QString ours = QStringLiteral("quizmill://page/1/2");
        // The mark stays in these strings until requests() expands both the address and the first
        // party.
        const QString local = QStringLiteral("file://%root%/pkg/page.html");
        const QString server = QStringLiteral("https://%1/rating/rating.php").arg(buildsettings::makerDomain());
        const QString pic = QStringLiteral("file://%root%/pkg/pic.png");

        QTest::newRow("our page") << ours << Info::ResourceTypeMainFrame << ours << true;
        QTest::newRow("a page made by the page") << "blob:quizmill://page/x" << Info::ResourceTypeImage << ours << true;
        QTest::newRow("package picture") << pic << Info::ResourceTypeImage << ours << true;
        // The file is a .png asked for as a style sheet: the request type counts here, not the
        // file's ending.
        QTest::newRow("package style sheet") << "file://%root%/pkg/sub/deep.png" << Info::ResourceTypeStylesheet
                                             << ours << true;
        QTest::newRow("package frame") << pic << Info::ResourceTypeSubFrame << ours << true;
        QTest::newRow("theme picture") << "file://%root%/theme/logo.png" << Info::ResourceTypeImage << ours << true;
        QTest::newRow("picture of the sibling folder") << "file://%root%/pkg-evil/pic.png" << Info::ResourceTypeImage
                                                       << ours << false;
        QTest::newRow("picture through a .. step") << "file://%root%/pkg/../outside/pic.png"
                                                   << Info::ResourceTypeImage << ours << false;
        // Matches the data folder row of files_data(): refused as a part of a page, but allowed
        // two rows on as a main frame. That row has an empty first party.
        QTest::newRow("picture of the data folder") << "file://%root%/data/pic.png" << Info::ResourceTypeImage << ours
                                                    << false;
        QTest::newRow("page of the data folder") << "file://%root%/data/page.html" << Info::ResourceTypeMainFrame
                                                 << "" << true;
        QTest::newRow("system file as a page") << "file:///etc/passwd" << Info::ResourceTypeMainFrame << "" << false;
        // From here five rows ask for the same file that passed as a picture and as a frame. Only
        // the request type differs, so being in an allowed folder is not enough.
        QTest::newRow("script reading a package file") << pic << Info::ResourceTypeXhr << ours << false;
        QTest::newRow("ping to a package file") << pic << Info::ResourceTypePing << ours << false;
        QTest::newRow("worker of a package file") << pic << Info::ResourceTypeWorker << ours << false;
        QTest::newRow("plugin object of a package file") << pic << Info::ResourceTypeObject << ours << false;
        QTest::newRow("prefetch of a package file") << pic << Info::ResourceTypePrefetch << ours << false;
        // The first party matters too: our page may frame this file, a local page may not, though
        // it may show it as a picture.
        QTest::newRow("local page framing a package file") << pic << Info::ResourceTypeSubFrame << local << false;
        QTest::newRow("local page showing a package picture") << pic << Info::ResourceTypeImage << local << true;
        QTest::newRow("web picture in our page") << "https://example.org/p.png" << Info::ResourceTypeImage << ours
                                                 << false;
        QTest::newRow("web request of our page") << "https://example.org/x" << Info::ResourceTypeXhr << ours << false;
        QTest::newRow("web socket of a local page") << "ws://example.org/" << Info::ResourceTypeWebSocket << local
                                                    << false;
        QTest::newRow("web picture in a local page") << "https://example.org/p.png" << Info::ResourceTypeImage
                                                     << local << false;
        // Of the web addresses asked for by our page, only the maker's domain in a frame passes;
        // the next row has the same type with another host and is refused.
        QTest::newRow("server page in a frame") << server << Info::ResourceTypeSubFrame << ours << true;
        QTest::newRow("other site in a frame") << "https://example.org/" << Info::ResourceTypeSubFrame << ours
                                               << false;
        QTest::newRow("server page itself") << server << Info::ResourceTypeMainFrame << server << true;
        // Once a server page is the first party, web requests pass, even to another host as here.
        // Local files stay closed to it, as the row with pic below shows.
        QTest::newRow("picture of a server page") << "https://cdn.example.org/p.png" << Info::ResourceTypeImage
                                                  << server << true;
        QTest::newRow("request of a server page") << QStringLiteral("https://%1/x").arg(buildsettings::makerDomain())
                                                  << Info::ResourceTypeXhr
                                                  << server << true;
        QTest::newRow("local file from a server page") << pic << Info::ResourceTypeXhr << server << false;
        QTest::newRow("program resource in our page") << "qrc:///qtwebchannel/qwebchannel.js"
                                                      << Info::ResourceTypeScript << ours << false;
    }

    void requests()
    {
        QFETCH(QString, url);
        QFETCH(Info::ResourceType, type);
        QFETCH(QString, firstParty);
        QFETCH(bool, allowed);
        // The guard is called as a static function on plain values, so no page or engine profile
        // is needed.
        QCOMPARE(wbRequestGuard::allows(QUrl(expand(url)), type, QUrl(expand(firstParty))), allowed);
    }
};

// This main creates no application object; the rules tested here work on paths, addresses and
// global settings alone.
QTEST_APPLESS_MAIN(TestRequestGuard)

#include "tst_requestguard.moc"
