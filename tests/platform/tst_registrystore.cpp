/*
 * Exercises the registry store, which keeps keys and values as sections and lines in one text file
 * for the user and one for the system. Each test starts with a fresh folder, writes through the
 * store or puts raw bytes in the file, and then checks both what the store reads back and what
 * lies on disk. The file locations are state shared by the process, so a fixture made in init and
 * dropped in cleanup surrounds each test and each data row. Together the tests fix how names
 * match, what survives a round trip and what happens to a file that cannot be fully read.
 */
#include "platform/registrystore.h"
#include "tests/common/registryfixture.h"
#include "tests/common/testfiles.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace platform::registry;

class TestRegistryStore : public QObject {
    Q_OBJECT

    std::unique_ptr<fixture::RegistryFolder> dir_;

    // The store and the tests have to mean the same file: tests put bytes here directly and read
    // them back through the store, or the other way round.
    QString userPath() const { return dir_->filePath("user.ini"); }
    QString systemPath() const { return dir_->filePath("system.ini"); }

    static QStringList names(const QList<Value> &values)
    {
        QStringList out;
        for (const Value &v : values)
            out << v.name;
        return out;
    }

private slots:
    // Called before every test function and every data row, unlike initTestCase, so no row sees
    // values another row wrote.
    void init()
    {
        dir_ = std::make_unique<fixture::RegistryFolder>();
        QVERIFY(dir_->isValid());
    }
    void cleanup()
    {
        // Without this the assignment in init would build the new fixture first and destroy the
        // old one after it. Dropping it here keeps that order from arising.
        dir_.reset();
    }

    void missingStoreReadsNothing()
    {
        QVERIFY(!keyExists(Scope::User, "Software"));
        // The empty path is the root, which exists even when there is no file.
        QVERIFY(keyExists(Scope::User, ""));
        QVERIFY(!readValue(Scope::User, "Software/Orvanta/Quizmill", "zoom"));
        QVERIFY(!listValues(Scope::System, "Software"));
    }

    void roundTripKeepsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("data");
        QTest::newRow("plain") << "font size" << "2";
        QTest::newRow("empty data") << "userName" << "";
        // An empty name is a value like any other and must not be taken for a missing one.
        QTest::newRow("empty name (the key's default value)") << "" << "x";
        QTest::newRow("separator and brackets") << "a=b[c]" << "x=y[z]";
        QTest::newRow("comment marks") << ";name#" << ";data#";
        // The trailing backslash is the hard part: if written unescaped, it could join with
        // whatever follows it.
        QTest::newRow("backslashes") << "C:\\dir\\" << "\\\\server\\share\\";
        // The file holds one value a line, so a raw line break would split the entry in two.
        QTest::newRow("line breaks and tab") << "multi\nline" << "one\r\ntwo\tthree\n";
        // Put together from pieces because a plain literal turned into a QString would end at the
        // NUL.
        QTest::newRow("NUL and control") << "n" << QString("ab") + QChar(0) + "cd" + QChar(7);
        QTest::newRow("blanks at the ends") << "  spaced  " << "  kept  ";
        // The name is the four characters \x41 and must not come back as "A"; likewise the data
        // must stay a backslash and an n, not a line break.
        QTest::newRow("escape lookalikes") << "\\x41" << "\\n";
        QTest::newRow("not ASCII") << QString::fromUtf8("Grüße") << QString::fromUtf8("日本語");
    }
    void roundTripKeepsText()
    {
        QFETCH(QString, name);
        QFETCH(QString, data);
        // The neighbours written before and after show that an awkward value spoils neither the
        // line above nor the line below it.
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", "before", "1"));
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", name, data));
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", "after", "2"));
        // The fallback differs from every data column, so the row with empty data cannot pass when
        // the value is in fact missing.
        QCOMPARE(readValue(Scope::User, "Software/Orvanta/Quizmill", name).value_or("<missing>"), data);
        const auto values = listValues(Scope::User, "Software/Orvanta/Quizmill");
        QVERIFY(values);
        QCOMPARE(names(*values), (QStringList{"before", name, "after"}));
        QCOMPARE(values->at(1).data, data);
    }

    void namesMatchWithoutCaseAndKeepFirstSpelling()
    {
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", "zoom", "100"));
        // Differs from the first write only in case, so it has to change the data of "zoom" and
        // add nothing: one value remains, 120, under the first spelling.
        QVERIFY(writeValue(Scope::User, "SOFTWARE/orvanta/QUIZMILL", "Zoom", "120"));
        QCOMPARE(readValue(Scope::User, "software/Orvanta/quizmill", "ZOOM").value_or(""), QString("120"));
        const auto values = listValues(Scope::User, "Software/Orvanta/Quizmill");
        QVERIFY(values);
        QCOMPARE(values->size(), 1);
        QCOMPARE(values->first().name, QString("zoom"));
        // A new key under an existing one takes the parents' stored spelling.
        QVERIFY(writeValue(Scope::User, "SOFTWARE/ORVANTA/Database", "NF110", "Demo"));
        // Read as bytes, since lookups ignore case and would not show which spelling was stored.
        const QByteArray file = fixture::readBytes(userPath());
        QVERIFY(file.contains("[Software/Orvanta/Database]"));
        QVERIFY(!file.contains("SOFTWARE"));
    }

    void listingKeepsFirstWrittenOrder()
    {
        const QString key = "Software/Orvanta/Database";
        for (const char *n : {"zeta", "alpha", "Mid"})
            QVERIFY(writeValue(Scope::User, key, n, "x"));
        // Writing to an existing value changes it where it stands: "alpha" keeps its spelling and
        // its place at index 1.
        QVERIFY(writeValue(Scope::User, key, "ALPHA", "changed"));
        const auto values = listValues(Scope::User, key);
        QVERIFY(values);
        QCOMPARE(names(*values), (QStringList{"zeta", "alpha", "Mid"}));
        QCOMPARE(values->at(1).data, QString("changed"));
    }

    void keysExistWithTheirParents_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("exists");
        QTest::newRow("the key") << "Software/Orvanta/Database/NF110" << true;
        QTest::newRow("parent") << "Software/Orvanta" << true;
        QTest::newRow("grandparent, other case") << "SOFTWARE" << true;
        QTest::newRow("backslashes") << "Software\\Orvanta\\Database" << true;
        QTest::newRow("extra separators") << "/Software//Orvanta/" << true;
        // Matching goes by whole path parts; a plain comparison of leading text would wrongly find
        // "Software/Orv" in "Software/Orvanta".
        QTest::newRow("prefix of a name is not a parent") << "Software/Orv" << false;
        QTest::newRow("below") << "Software/Orvanta/Database/NF110/x" << false;
        QTest::newRow("sibling") << "Software/Other" << false;
    }
    void keysExistWithTheirParents()
    {
        QFETCH(QString, path);
        QFETCH(bool, exists);
        // Only the deepest key is created; the rows above it must be found because they are its
        // parents.
        QVERIFY(createKey(Scope::User, "Software/Orvanta/Database/NF110"));
        QCOMPARE(keyExists(Scope::User, path), exists);
        // A parent lists no values of its own, but it can be opened.
        QCOMPARE(bool(listValues(Scope::User, path)), exists);
    }

    void systemScopeIsReadOnlyForTheProgram()
    {
        QVERIFY(!writeValue(Scope::System, "Software/Orvanta/Database", "NF110", "Demo"));
        QVERIFY(!createKey(Scope::System, "Software/Orvanta"));
        // The refusal must come before anything is written, so not even an empty file may appear.
        QVERIFY(!QFile::exists(systemPath()));
        QVERIFY(writeSystemValue("Software/Orvanta/Database", "NF110", "Demo"));
        QVERIFY(createSystemKey("Software/Orvanta/Empty"));
        QCOMPARE(readValue(Scope::System, "Software/Orvanta/Database", "nf110").value_or(""), QString("Demo"));
        QVERIFY(keyExists(Scope::System, "Software/Orvanta/Empty"));
        // The two scopes are separate: a key present only in the system file does not show through
        // the user scope.
        QVERIFY(!keyExists(Scope::User, "Software/Orvanta"));
    }

    void handEditedFileIsRead()
    {
        // The two section headers differ only in case and count as one key. "zoom" is read as 110,
        // then "Zoom=120" replaces the data but keeps the first spelling, and "font size" joins
        // the same list.
        fixture::writeBytes(userPath(), "; written by hand\r\n"
                              "orphan=before any section\r\n"
                              "[Software/Orvanta/Quizmill]\r\n"
                              "# comment\r\n"
                              "zoom=110\r\n"
                              "no separator here\r\n"
                              "[broken header\r\n"
                              "lost=1\r\n"
                              "[software/orvanta/quizmill]\r\n"
                              "Zoom=120\r\n"
                              "font size=3\r\n");
        const auto values = listValues(Scope::User, "Software/Orvanta/Quizmill");
        QVERIFY(values);
        QCOMPARE(names(*values), (QStringList{"zoom", "font size"}));
        QCOMPARE(values->at(0).data, QString("120"));
        // A broken header still ends the section before it, so the value below it must not fall to
        // Quizmill.
        QVERIFY(!readValue(Scope::User, "Software/Orvanta/Quizmill", "lost"));
        QVERIFY(!readValue(Scope::User, "Software/Orvanta/Quizmill", "orphan"));
    }

    void unreadableStoreIsNotOverwritten()
    {
        // A folder where the file should be cannot be read as a store.
        QVERIFY(QDir().mkpath(userPath()));
        QVERIFY(!keyExists(Scope::User, "Software"));
        QVERIFY(!readValue(Scope::User, "Software", "x"));
        // A store that cannot be read looks empty to the readers above, but a write must not treat
        // it as empty, or it would replace contents it never saw.
        QVERIFY(!writeValue(Scope::User, "Software", "x", "1"));
        QVERIFY(QFileInfo(userPath()).isDir());
    }

    void unparsableStoreIsKeptBeforeAWrite_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kept"); // a value the new store still holds, or empty
        // The length is given because the bytes contain NULs, at which a plain literal would stop:
        // 8 bytes up to the second line feed, 2 NULs and 24 of text make 34.
        QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n\x00\x00garbage without sections", 34) << "";
        // The byte e9 followed by a blank is not valid UTF-8. It sits in a comment, so the value
        // below it can still be read.
        QTest::newRow("not UTF-8") << QByteArray("; caf\xe9 by hand\n[Software/Orvanta/Quizmill]\nzoom=110\n") << "110";
        QTest::newRow("value before any section") << QByteArray("orphan=1\n[Software/Orvanta/Quizmill]\nzoom=110\n")
                                                  << "110";
        QTest::newRow("line without separator") << QByteArray("[Software/Orvanta/Quizmill]\nzoom=110\nnoise\n")
                                                << "110";
        QTest::newRow("header without end") << QByteArray("[Software/Orvanta/Quizmill]\nzoom=110\n[broken\nx=1\n")
                                            << "110";
    }
    void unparsableStoreIsKeptBeforeAWrite()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kept);
        fixture::writeBytes(userPath(), content);
        // The first write finds the damage, sets the old file aside and carries over the values it
        // could read.
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", "font size", "3"));
        // The file as it was, byte for byte, beside the new one.
        QCOMPARE(fixture::readBytes(userPath() + ".damaged"), content);
        QCOMPARE(readValue(Scope::User, "Software/Orvanta/Quizmill", "font size").value_or(""), QString("3"));
        // For the garbage row kept is empty, which a missing value matches through the fallback.
        QCOMPARE(readValue(Scope::User, "Software/Orvanta/Quizmill", "zoom").value_or(""), kept);
        // The new store reads in full: the next write keeps nothing aside.
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", "font size", "4"));
        QVERIFY(!QFile::exists(userPath() + ".damaged-2"));
    }

    void storesKeptAsideDoNotReplaceEachOther()
    {
        fixture::writeBytes(userPath() + ".damaged", "first");
        // "second" is a line without a separator, so the store counts as damaged, and the name
        // ".damaged" is already taken.
        fixture::writeBytes(userPath(), "second");
        QVERIFY(createKey(Scope::User, "Software"));
        QCOMPARE(fixture::readBytes(userPath() + ".damaged"), QByteArray("first"));
        QCOMPARE(fixture::readBytes(userPath() + ".damaged-2"), QByteArray("second"));
    }

    void readableStoreIsWrittenInPlace()
    {
        // Comments, blank lines and CRLF endings are ordinary content, so they are no reason to
        // set the file aside.
        fixture::writeBytes(userPath(), "; a comment\r\n\r\n[Software/Orvanta/Quizmill]\r\nzoom=110\r\n# another\r\n");
        QVERIFY(writeValue(Scope::User, "Software/Orvanta/Quizmill", "font size", "3"));
        QVERIFY(QDir(dir_->path()).entryList({"*.damaged*"}, QDir::Files).isEmpty());
        QCOMPARE(readValue(Scope::User, "Software/Orvanta/Quizmill", "zoom").value_or(""), QString("110"));
    }

    void writeCreatesTheStoreFolder()
    {
        const QString nested = dir_->filePath("a/b/user.ini");
        // Replaces the fixture's location with a path whose folders a and b do not exist yet.
        setLocations(nested, systemPath());
        QVERIFY(writeValue(Scope::User, "Software", "x", "1"));
        QVERIFY(QFile::exists(nested));
    }

    void locations()
    {
        // Places set explicitly have to be cleared first, so that the environment variable can
        // decide.
        resetLocations();
        qputenv("QUIZMILL_REGISTRY_DIR", dir_->path().toUtf8());
        QCOMPARE(userFile(), dir_->filePath("user.ini"));
        QCOMPARE(systemFile(), dir_->filePath("system.ini"));
        qunsetenv("QUIZMILL_REGISTRY_DIR");
        // The variable is looked up on each call, so removing it takes effect without another
        // reset. Only the end of the path is checked, as its start depends on the user's
        // environment.
        QVERIFY(userFile().endsWith("/Orvanta/registry.ini"));
        QCOMPARE(systemFile(), QString("/etc/xdg/Orvanta/registry.ini"));
        // Points the store back into the test folder, away from the user's real file.
        setLocations(dir_->filePath("u"), dir_->filePath("s"));
        QCOMPARE(userFile(), dir_->filePath("u"));
    }

    void normalizeKeyPath_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("plain") << "Software/Orvanta" << "Software/Orvanta";
        QTest::newRow("backslashes") << "Software\\Orvanta\\Quizmill" << "Software/Orvanta/Quizmill";
        QTest::newRow("doubled and trailing") << "\\Software//Orvanta\\" << "Software/Orvanta";
        QTest::newRow("empty") << "" << "";
    }
    void normalizeKeyPath()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Written with its namespace because the slot of the same name hides the function inside
        // this class.
        QCOMPARE(platform::registry::normalizeKeyPath(in), out);
    }
};

QTEST_APPLESS_MAIN(TestRegistryStore)
#include "tst_registrystore.moc"
