/*
 * Exercises the file, path and text helpers of the core layer, mostly against real files in a
 * temporary folder that is new for each test and table row. Path functions that only work on text
 * are checked by tables, the rest by creating files and reading them back. The drill pack tests
 * also fill global state (the application path, an XML document, the registry), which cleanup()
 * resets. Many slots share the name of the function they test, so those calls need a leading :: to
 * reach the free function instead of the slot.
 */
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/layerreset.h"
#include "platform/registrystore.h"
#include "tests/common/registryfixture.h"
#include "tests/common/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using fixture::readBytes;
using fixture::setModified;
using fixture::writeBytes;

class TestFiles : public QObject {
    Q_OBJECT
private:
    // Owned by the test object: made in init(), deleted in cleanup(). It is null outside a running
    // test, so at() must not be used in the _data functions, which run before init().
    QTemporaryDir *dir = nullptr;
    QString at(const QString &name) const { return dir->filePath(name); }

private slots:
    void init()
    {
        dir = new QTemporaryDir;
        QVERIFY(dir->isValid());
    }
    // QtTest runs this even when a check in the test failed, so neither the folder nor the global
    // state reaches the next row.
    void cleanup()
    {
        delete dir;
        dir = nullptr;
        resetCoreLayer();
        platform::registry::resetLocations();
    }

    void getFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("expected");
        // Cutting removes only the last extension: c.tar.gz becomes c.tar.
        QTest::newRow("two dots, cut") << "a/b/c.tar.gz" << true << "c.tar";
        QTest::newRow("backslashes") << "a\\b\\c.txt" << false << "c.txt";
        QTest::newRow("no separator") << "noslash.txt" << false << "noslash.txt";
        QTest::newRow("no dot, cut") << "a/README" << true << "README";
        // The dot is looked for in the file name alone. Searching the whole path would cut at
        // "dir.x" and lose the name.
        QTest::newRow("dot in folder only") << "dir.x/name" << true << "name";
        QTest::newRow("ends in separator") << "a/b/" << false << "";
    }
    void getFileName()
    {
        QFETCH(QString, path);
        QFETCH(bool, cut);
        QFETCH(QString, expected);
        QCOMPARE(::getFileName(path, cut), expected);
    }

    void pathPieces_data()
    {
        QTest::addColumn<QString>("path");
        // The folder keeps its closing separator and is empty when there is none to keep. Both
        // functions turn backslashes into forward slashes.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("withSlash");
        QTest::newRow("bare name") << "c.txt" << "" << "c.txt/";
        QTest::newRow("ends in separator") << "a/b/" << "a/b/" << "a/b/";
        QTest::newRow("backslashes") << "a\\b\\c" << "a/b/" << "a/b/c/";
        QTest::newRow("trailing backslash") << "a\\" << "a/" << "a/";
        // A separator in first place does not count as a folder, so "/c" gives an empty folder and
        // not "/".
        QTest::newRow("only leading separator") << "/c" << "" << "/c/";
        QTest::newRow("empty") << "" << "" << "/";
    }
    void pathPieces()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, withSlash);
        QCOMPARE(::getFolderPath(path), folder);
        QCOMPARE(::addBackslash(path), withSlash);
    }

    void existsAndCreate()
    {
        writeBytes(at("f.txt"), "x");
        QVERIFY(fileExists(at("f.txt")));
        QVERIFY(!folderExists(at("f.txt")));
        QVERIFY(folderExists(dir->path()));
        QVERIFY(!fileExists(dir->path()));
        QVERIFY(!fileExists(at("missing")));
        QVERIFY(!fileExists(QString()));
        QVERIFY(!folderExists(QString()));

        createFolder(at("new"));
        QVERIFY(folderExists(at("new")));
        createFolder(at("new")); // already there: ignored
        // Only the last component is created. With "no" missing the call does nothing, and it
        // reports no error to the caller.
        createFolder(at("no/parent"));
        QVERIFY(!folderExists(at("no/parent")));
    }

    void resolveCaseBlind_data()
    {
        QTest::addColumn<QString>("asked"); // below the folder
        // The marker keeps an expected empty result apart from a path below the folder, because
        // at("") would not be empty.
        QTest::addColumn<QString>("found"); // below the folder; "<none>": empty result
        QTest::newRow("as written") << "Themes/Blue/Page.html" << "Themes/Blue/Page.html";
        QTest::newRow("every component in other case") << "themes/BLUE/page.HTML" << "Themes/Blue/Page.html";
        QTest::newRow("folder only") << "THEMES/blue" << "Themes/Blue";
        QTest::newRow("missing file") << "themes/blue/other.html" << "<none>";
        QTest::newRow("missing folder") << "nothemes/blue/page.html" << "<none>";
        // Only case is resolved; keeping a name inside its folder is isSafeRelativeName's job.
        QTest::newRow("dot-dot passes as written") << "themes/../themes/blue" << "Themes/../Themes/Blue";
    }
    void resolveCaseBlind()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        // The real names have mixed case, and the result must carry this spelling and not the one
        // asked for.
        QVERIFY(QDir(dir->path()).mkpath("Themes/Blue"));
        writeBytes(at("Themes/Blue/Page.html"), "x");
        const QString expected = found == u"<none>" ? QString() : at(found);
        QCOMPARE(::resolveCaseBlind(at(asked)), expected);
    }

    void isSafeRelativeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "page.html" << true;
        QTest::newRow("below") << "sub/page.html" << true;
        // Two dots are refused only as a whole path component, so "a..b" passes.
        QTest::newRow("dots in a name") << "a..b/page.html" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("drive letter") << "C:page.html" << false;
        QTest::newRow("parent") << "../page.html" << false;
        // This enters sub, steps back to the start and then goes one level above it, so a check of
        // the first component alone would miss it.
        QTest::newRow("parent inside") << "sub/../../page.html" << false;
    }
    void isSafeRelativeName()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(::isSafeRelativeName(name), safe);
    }

    // Both arguments are in and out: the path gains a closing slash and the list is replaced by
    // the names found.
    void listSubFolders()
    {
        QString path = dir->path();
        QStringList names{"kept"};
        ::listSubFolders(path, names);
        // A folder without sub-folders gives one empty string, not an empty list, and the earlier
        // entry is gone.
        QCOMPARE(names, QStringList{QString()});
        QCOMPARE(path, dir->path() + "/");

        QDir(dir->path()).mkdir("b");
        QDir(dir->path()).mkdir("A");
        writeBytes(at("file"), "x");
        path = dir->path();
        ::listSubFolders(path, names);
        // The plain file is left out, and "A" comes first although "b" was created before it.
        QCOMPARE(names, QStringList({"A", "b"}));

        QString missing = at("missing");
        names = QStringList{"kept"};
        ::listSubFolders(missing, names);
        // For a missing folder neither argument changes, so the caller still holds the old list
        // and must not take it for a result.
        QCOMPARE(missing, at("missing"));
        QCOMPARE(names, QStringList{"kept"});
    }

    void copyFile()
    {
        writeBytes(at("src"), "new content");
        QVERIFY(::copyFile(at("src"), at("dst")));
        QCOMPARE(readBytes(at("dst")), QByteArray("new content"));

        // An existing destination is replaced completely; the shorter old text makes a leftover or
        // a refusal visible.
        writeBytes(at("dst"), "old");
        QVERIFY(::copyFile(at("src"), at("dst")));
        QCOMPARE(readBytes(at("dst")), QByteArray("new content"));

        // A failed copy reports failure and leaves the destination alone.
        writeBytes(at("dst"), "old");
        QVERIFY(!::copyFile(at("missing"), at("dst")));
        QCOMPARE(readBytes(at("dst")), QByteArray("old"));
        QVERIFY(!::copyFile(at("src"), at("no/such/folder/dst")));
        QDir(dir->path()).mkdir("folder");
        // A folder is accepted neither as destination nor, in the next check, as source.
        QVERIFY(!::copyFile(at("src"), at("folder")));
        QVERIFY(!::copyFile(dir->path(), at("dst2")));
    }

    void copyIfNewer_data()
    {
        QTest::addColumn<bool>("targetExists");
        // Negative values make the target later than the source: -5 becomes addSecs(5) below.
        QTest::addColumn<int>("targetAge"); // seconds the target is older than the source
        QTest::addColumn<bool>("copied");
        QTest::newRow("target missing") << false << 0 << true;
        QTest::newRow("source newer by a second") << true << 1 << true;
        QTest::newRow("same time") << true << 0 << false;
        QTest::newRow("target later") << true << -5 << false;
    }
    void copyIfNewer()
    {
        QFETCH(bool, targetExists);
        QFETCH(int, targetAge);
        QFETCH(bool, copied);
        // A whole day back, so that even the target set five seconds later than the source has a
        // time in the past.
        const QDateTime sourceTime = QDateTime::currentDateTime().addDays(-1);
        writeBytes(at("src"), "source");
        setModified(at("src"), sourceTime);
        if (targetExists) {
            writeBytes(at("dst"), "target");
            setModified(at("dst"), sourceTime.addSecs(-targetAge));
        }
        QCOMPARE(::copyIfNewer(at("src"), at("dst")), copied);
        // The two files hold different text, so the content shows whether a copy took place,
        // independent of the returned value.
        QCOMPARE(readBytes(at("dst")), QByteArray(copied ? "source" : "target"));
        if (copied) // the copy carries the source's time, so it is not copied again
            QVERIFY(!::copyIfNewer(at("src"), at("dst")));
    }

    void copyIfNewerMissingSource()
    {
        QVERIFY(!::copyIfNewer(at("missing"), at("dst")));
        QVERIFY(!QFile::exists(at("dst")));
    }

    void textFiles()
    {
        // One value reads back exactly (the start-up's write test).
        const QString value = QStringLiteral("Gr\u00fc\u00dfe 123");
        QVERIFY(::saveTextFile(at("t.txt"), value));
        // The file is UTF-8 and each saved value ends with CR LF. Reading drops the final break,
        // which is why the value comes back unchanged.
        QCOMPARE(readBytes(at("t.txt")), value.toUtf8() + "\r\n");
        QCOMPARE(::readTextFile(at("t.txt")), value);

        // The third argument appends. The stored break after the first value now separates the
        // two, giving the value, CR LF and 5.
        QVERIFY(::saveTextFile(at("t.txt"), 5, true));
        QCOMPARE(::readTextFile(at("t.txt")), value + "\r\n5");
        QVERIFY(::saveTextFile(at("t.txt"), QStringLiteral("again")));
        QCOMPARE(::readTextFile(at("t.txt")), QStringLiteral("again"));

        // The first true is the value, written as "True"; the second asks for appending, which
        // also creates a missing file.
        QVERIFY(::saveTextFile(at("appended.txt"), true, true)); // created when missing
        QCOMPARE(::readTextFile(at("appended.txt")), QStringLiteral("True"));

        writeTextFile(at("w.txt"), QVariant());
        // An empty variant is written as an empty line, so the file holds only the break.
        QCOMPARE(readBytes(at("w.txt")), QByteArray("\r\n"));

        // A write that cannot be done reports failure.
        QVERIFY(!::saveTextFile(at("no/folder/t.txt"), value));
        QVERIFY(!::saveTextFile(at("no/folder/t.txt"), value, true));
        QVERIFY(!::saveTextFile(dir->path(), value));
    }

    void readTextFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three lines") << QByteArray("a\r\nb\r\nc\r\n") << "a\r\nb\r\nc";
        QTest::newRow("no final break") << QByteArray("a\r\nb") << "a\r\nb";
        // Lines are joined with CR LF whatever ended them, so "a\rb\r" reads as "a\r\nb". A lone
        // LF, in the next row, is ordinary text and stays.
        QTest::newRow("lone CR ends a line") << QByteArray("a\rb\r") << "a\r\nb";
        QTest::newRow("lone LF stays") << QByteArray("a\nb\r\n") << "a\nb";
        QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb") << "a\r\n\r\nb";
        QTest::newRow("empty file") << QByteArray() << "";
        // The three bytes of the UTF-8 mark are dropped and do not become a character of the text.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFx\r\n") << "x";
    }
    void readTextFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        writeBytes(at("r.txt"), bytes);
        QCOMPARE(::readTextFile(at("r.txt")), expected);
    }

    void readMissingFile()
    {
        // A missing file reads as empty text, and QString comparison treats null and empty alike,
        // so a caller cannot tell it from an empty file this way.
        QCOMPARE(::readTextFile(at("missing")), QString());
        QCOMPARE(::readTextFile(QString()), QString());
    }

    void specialFolders()
    {
        QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // The function returns its path without a closing slash, so the expected value is brought
        // to the same form.
        while (expected.endsWith('/'))
            expected.chop(1);
        QCOMPARE(getSpecialFolderPath(28), expected);
        // A number the function does not know gives an empty path, not an error.
        QCOMPARE(getSpecialFolderPath(9999), QString());
    }

    void listInstalledDrillpacks()
    {
        QDir root(dir->path());
        for (const char *folder : {"Quizmill", "AA", "BB", "ZZ"})
            QVERIFY(root.mkdir(folder));
        // A pack counts as installed when its folder, a neighbour of the application's folder,
        // holds an .ovp file with the folder's own name. AA and ZZ qualify; BB does not, nor does
        // the application's folder.
        writeBytes(at("AA/AA.ovp"), "x");
        writeBytes(at("BB/other.ovp"), "x"); // not named after its folder
        writeBytes(at("ZZ/ZZ.ovp"), "x");
        appPath() = at("Quizmill");
        QCOMPARE(gclsWhatsNewXML().loadXML(
                     "<Information><Drillpacks>"
                     "<Drillpack Code='AA' FullName='Alpha Pack' version='1.2'/>"
                     "</Drillpacks></Information>",
                     false),
                 QString());

        const Table rows = ::listInstalledDrillpacks();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), QVariantList({dir->path() + "/AA/AA.ovp", "AA", "Alpha Pack", "1.2"}));
        // ZZ is not in the XML loaded above. It is still listed, with empty name and version.
        QCOMPARE(rows.at(1), QVariantList({dir->path() + "/ZZ/ZZ.ovp", "ZZ", "", ""}));

        // The filter ignores case: "zz" finds the folder ZZ and returns the code as the folder
        // spells it.
        const Table one = ::listInstalledDrillpacks(QStringLiteral("zz"));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.at(0).at(1).toString(), QStringLiteral("ZZ"));

        // Without a separator the application path has no parent to search, so the list is empty.
        appPath() = QStringLiteral("noSeparator");
        QVERIFY(::listInstalledDrillpacks().isEmpty());
    }

    void getDrillpackVersionText()
    {
        // Must come before the first registry write, so that the value goes into this test's
        // folder. cleanup() restores the locations.
        fixture::useRegistryIn(dir->path());
        gclsRegistry().SaveRegSetting("Software", "Orvanta/Database/NF110", "versionno", "  2.0.1b ");
        // The stored text is trimmed and put in capitals: "  2.0.1b " becomes "2.0.1B" within the
        // fixed wording.
        QCOMPARE(::getDrillpackVersionText("NF110"), QStringLiteral(" (version no: 2.0.1B) "));
        QCOMPARE(::getDrillpackVersionText("XX"), QString());
        // As a path this would lead back to NF110, which has a version; the empty result shows
        // such a code is refused and not resolved.
        QCOMPARE(::getDrillpackVersionText("NF110/../NF110"), QString());
        QCOMPARE(::getDrillpackVersionText(QVariant()), QString());
    }
};

QTEST_APPLESS_MAIN(TestFiles)
#include "tst_files.moc"
