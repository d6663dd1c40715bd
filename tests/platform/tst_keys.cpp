// The keys of the database files: the program's own files open with the raw
// key of their password, every other file with the password itself, and a
// file is never handed a key of the other form.

#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "platform/dao/keys.h"
#include "platform/layerreset.h"

#include <QFile>
#include <QPasswordDigestor>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace dao;

namespace {

// The semicolon is also the character that opens the connect string ";pwd=", so an OpenDatabase
// that cut the password there would fail the cases below that expect kKey to open a file.
const QString kKey = QStringLiteral("s3cret;key");
const QString kOther = QStringLiteral("an0ther");
const QStringList kRows = {QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT)"),
                           QStringLiteral("INSERT INTO item VALUES (1, 'apple'), (2, 'pear')")};

// The builders take their key as a QString while rawKeyText gives bytes. The text is x'...' around
// hexadecimal digits, plain ASCII, so the Latin-1 conversion loses nothing.
QString keyText(const QString &password) { return QString::fromLatin1(rawKeyText(rawKeyFor(password))); }

// The rows' names, or "" when the database cannot be read.
QString names(const DatabasePtr &db)
{
    // A null database gives a null recordset, the loop is skipped and the join of an empty list is
    // "". A failed open passed straight in therefore fails the caller's comparison instead of
    // crashing.
    RecordsetPtr rs = db ? db->OpenRecordset(QStringLiteral("SELECT name FROM item ORDER BY id")) : nullptr;
    QStringList out;
    for (; rs && !rs->EOF(); rs->MoveNext())
        out << rs->Fields(QStringLiteral("name")).toString();
    return out.join(u',');
}

} // namespace

// Each case makes a fresh file in m_dir, sets up the one shared DBEngine and opens the file
// through a workspace. The engine outlives a test function, so every test that opens a workspace
// first sets the system database again and relies on nothing an earlier test left there.
class TestKeys : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_workgroup;
    // Raised by makeFile for each file, so after a call it is the number of the file just made.
    // interruptedWriteIsUndone uses it in that sense to name its copy.
    int m_files = 0;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The workgroup built in initTestCase is keyed with kKey itself. With withRawKey true the
    // engine knows a raw key and must still open that workgroup by password, so the form has to
    // suit each file and not the engine as a whole.
    WorkspacePtr workspace(bool withRawKey)
    {
        DBEngine::instance().setSystemDB(m_workgroup, kKey, withRawKey ? rawKeyFor(kKey) : QByteArray());
        return DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("pw"));
    }

    // A file of the rows keyed as `made` says: "raw" (of kKey), "raw of
    // another password", "password" (kKey itself), "another password".
    QString makeFile(const QString &made)
    {
        // The last branch takes every other text, so a misspelt form in a data row would silently
        // give a file keyed with kOther.
        const QString key = made == QLatin1String("raw")       ? keyText(kKey)
            : made == QLatin1String("raw of another password") ? keyText(kOther)
            : made == QLatin1String("password")                ? kKey
                                                               : kOther;
        const QString file = path(QStringLiteral("f%1.ovp").arg(++m_files));
        QString error;
        // QVERIFY leaves the function with a plain return, which does not fit one that returns a
        // QString, so a fixture that cannot be built ends the whole run here.
        if (!buildDatabase(file, key, kRows, &error))
            qFatal("fixture: %s", qPrintable(error));
        return file;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_workgroup = path(QStringLiteral("system.ovs"));
        QString error;
        QVERIFY2(buildWorkgroup(m_workgroup, kKey, {{QStringLiteral("alice"), QStringLiteral("pw")}}, 1000, &error),
                 qPrintable(error));
    }

    // Runs after the last test while m_dir still exists, since the folder is removed only when the
    // test object is destroyed.
    void cleanupTestCase() { resetPlatformLayer(); }

    void pbkdf2_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("expected"); // hexadecimal; empty: as Qt's digestor gives it
        // RFC 7914, section 11.
        QTest::newRow("published, one round") << QByteArray("passwd") << QByteArray("salt") << 1 << 64
                                              << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57"
                                                            "c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd5"
                                                            "09112041d3a19783");
        // SHA-256 gives 32 bytes a block, so the 64 bytes of both published rows take two blocks
        // and also check the block number that goes into each.
        QTest::newRow("published, 80000 rounds") << QByteArray("Password") << QByteArray("NaCl") << 80000 << 64
                                                 << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff0"
                                                               "8876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebb"
                                                               "a1d078478f62b397f33c8d");
        QTest::newRow("a workgroup's hash")
            << QByteArray("Gr1stStone!") << QByteArray(16, '\x5a') << 20000 << 32 << QByteArray();
        // 48 bytes are one whole block of 32 and the first 16 bytes of a second, so the last block
        // has to be cut.
        QTest::newRow("part of a block") << QByteArray("pw") << QByteArray("s") << 3 << 48 << QByteArray();
        // HMAC-SHA256 works on blocks of 64 bytes and hashes a longer key first; 100 bytes take
        // that path. The length of 20 also cuts the very first block.
        QTest::newRow("password longer than a block")
            << QByteArray(100, 'p') << QByteArray("salt") << 2 << 20 << QByteArray();
        QTest::newRow("empty password") << QByteArray() << QByteArray("salt") << 5 << 32 << QByteArray();
    }

    void pbkdf2()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(int, length);
        QFETCH(QByteArray, expected);
        // An empty expected column makes Qt's digestor the reference, so those rows check
        // agreement between two implementations, while the published rows check against fixed
        // bytes.
        const QByteArray want = expected.isEmpty() ? QPasswordDigestor::deriveKeyPbkdf2(
                                    QCryptographicHash::Sha256, password, salt, iterations, quint64(length))
                                                   : QByteArray::fromHex(expected);
        QCOMPARE(pbkdf2Sha256(password, salt, iterations, length).toHex(), want.toHex());
    }

    void rawKeys()
    {
        const QByteArray key = rawKeyFor(kKey);
        QVERIFY(isRawKey(key));
        // The key comes first and the salt last, which is why the salt is taken with right()
        // below.
        QCOMPARE(key.size(), kRawKeyBytes + kRawSaltBytes);
        // The salt is part of the result, so it too must follow from the password. A random salt
        // would give a different key at each call and this comparison would fail.
        QCOMPARE(rawKeyFor(kKey), key); // the build and the program agree
        QVERIFY(rawKeyFor(kOther) != key);
        QCOMPARE(rawKeyText(key), "x'" + key.toHex() + "'");
        // The first 32 bytes lack the salt, and rawKeyText answers a key of the wrong size with
        // empty text, not with a shortened literal.
        QVERIFY(rawKeyText(key.left(32)).isEmpty());
        // Written at the head of the file, as SQLCipher keeps the salt.
        const QString file = makeFile(QStringLiteral("raw"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(kRawSaltBytes), key.right(kRawSaltBytes));
        QVERIFY(carriesSalt(file, key));
        // SQLCipher gives a file keyed with a password a random salt, so its head does not match,
        // even though the password is the one the raw key came from.
        QVERIFY(!carriesSalt(makeFile(QStringLiteral("password")), key));
        QVERIFY(!carriesSalt(path(QStringLiteral("missing.ovp")), key));
    }

    void keyForms_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<bool>("rawKeyKnown");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("opens");
        // The form keyFor is expected to choose, not whether the file opens. A row with false
        // expects the password's own bytes.
        QTest::addColumn<bool>("raw");
        QTest::newRow("our own file") << "raw" << true << kKey << true << true;
        // The password is right, but used as a passphrase it leads to another key than the one the
        // file was written with, so the open has to fail.
        QTest::newRow("our own file, raw key unknown") << "raw" << false << kKey << false << false;
        // The file does carry the known salt, yet the password given is not the one behind the raw
        // key, so the raw key must not be used to let the caller in.
        QTest::newRow("our own file, another password") << "raw" << true << kOther << false << false;
        QTest::newRow("file of another raw key") << "raw of another password" << true << kKey << false << false;
        QTest::newRow("file keyed with the password") << "password" << true << kKey << true << false;
        QTest::newRow("file keyed with the password, raw key unknown") << "password" << false << kKey << true << false;
        QTest::newRow("file keyed with another password") << "another password" << true << kKey << false << false;
        QTest::newRow("file keyed with another password, opened with it")
            << "another password" << true << kOther << true << false;
    }

    void keyForms()
    {
        QFETCH(QString, made);
        QFETCH(bool, rawKeyKnown);
        QFETCH(QString, password);
        QFETCH(bool, opens);
        QFETCH(bool, raw);
        const QString file = makeFile(made);
        WorkspacePtr ws = workspace(rawKeyKnown);
        QVERIFY2(ws, qPrintable(DBEngine::instance().lastError()));
        // Asked before the file is opened, so a wrong choice of form shows here by itself and not
        // only as a failed open.
        QCOMPARE(DBEngine::instance().keyFor(file, password), raw ? rawKeyText(rawKeyFor(kKey)) : password.toUtf8());
        DatabasePtr db = ws->OpenDatabase(file, false, false, QStringLiteral(";pwd=") + password);
        QCOMPARE(bool(db), opens);
        if (opens) {
            QCOMPARE(names(db), QStringLiteral("apple,pear"));
            // Written in the form it was made with: it opens so again.
            QVERIFY(db->Execute(QStringLiteral("INSERT INTO item VALUES (3, 'plum')")) == 1);
            // Closed first, so that the second open has to find the new row in the file under the
            // same key.
            db->Close();
            QCOMPARE(names(ws->OpenDatabase(file, false, true, QStringLiteral(";pwd=") + password)),
                     QStringLiteral("apple,pear,plum"));
            QCOMPARE(carriesSalt(file, rawKeyFor(kKey)), made == QLatin1String("raw"));
        } else {
            // A key that does not fit has to be told apart from other failures, whichever form was
            // tried.
            QCOMPARE(ws->lastOpenFailure(), Workspace::OpenFailure::WrongPassword);
        }
    }

    // The workgroup file of our own: its raw key opens it.
    void workgroupOfOurOwn()
    {
        const QString own = path(QStringLiteral("own.ovs"));
        QString error;
        QVERIFY2(buildWorkgroup(own, keyText(kKey), {{QStringLiteral("alice"), QStringLiteral("pw")}}, 1000, &error),
                 qPrintable(error));
        DBEngine::instance().reset();
        DBEngine::instance().setSystemDB(own, kKey, rawKeyFor(kKey));
        QVERIFY2(DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("pw")),
                 qPrintable(DBEngine::instance().lastError()));
        // The raw key still opens the file here, so the refusal can only come from the wrong
        // password of the user.
        QVERIFY(!DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("px")));
        // Without the raw key the file is none the engine can read.
        DBEngine::instance().setSystemDB(own, kKey);
        // The user and password are those that succeeded above; only the raw key is gone.
        QVERIFY(!DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("pw")));
        QVERIFY(DBEngine::instance().lastError().contains(QLatin1String("workgroup information file")));
    }

    // A write cut off midway (the file changed, its journal beside it) is
    // undone when the file opens next, in either key form: the user's
    // database comes back as it was before the write.
    void interruptedWriteIsUndone_data()
    {
        QTest::addColumn<QString>("made");
        QTest::newRow("our own file") << "raw";
        QTest::newRow("file keyed with the password") << "password";
    }

    void interruptedWriteIsUndone()
    {
        QFETCH(QString, made);
        const QString file = makeFile(made);
        const QByteArray key = made == QLatin1String("raw") ? rawKeyText(rawKeyFor(kKey)) : kKey.toUtf8();
        const QString crashed = path(QStringLiteral("crashed%1.ovp").arg(m_files));
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
            // The key has to be set before the first statement touches the file. The insert below
            // adds 391 rows (10 to 400) of 800 hexadecimal characters each, some 312,000 in all,
            // far beyond a cache of two pages, so SQLite must write to the file before any commit.
            // The ids start at 10 to keep clear of rows 1 and 2.
            sqlite3_key(db, key.constData(), int(key.size()));
            // A small cache, so that the write reaches the file before it ends.
            QCOMPARE(sqlite3_exec(db,
                                  "PRAGMA cache_size = 2; BEGIN; "
                                  "WITH RECURSIVE n(x) AS (SELECT 10 UNION ALL SELECT x + 1 FROM n WHERE x < 400) "
                                  "INSERT INTO item SELECT x, hex(randomblob(400)) FROM n",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
            // The disk as a crash leaves it.
            QVERIFY(QFile::copy(file, crashed));
            // SQLite looks for a journal under the database's name with "-journal" added, so the
            // copy needs the matching name. It is taken before the ROLLBACK, which ends the
            // journal.
            QVERIFY(QFile::copy(file + QStringLiteral("-journal"), crashed + QStringLiteral("-journal")));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        // The rollback has brought the original back to its old size, so it serves as the measure.
        // Without this check the test could pass on a copy that had nothing to undo.
        QVERIFY(QFileInfo(crashed).size() > QFileInfo(file).size()); // the write had reached the file
        WorkspacePtr ws = workspace(true);
        QVERIFY(ws);
        // Both rows come here with the same password and a known raw key, so only the file itself
        // can tell which form it needs, and that while its journal is still waiting.
        DatabasePtr db = ws->OpenDatabase(crashed, false, false, QStringLiteral(";pwd=") + kKey);
        QVERIFY2(db, qPrintable(ws->lastError()));
        QCOMPARE(names(db), QStringLiteral("apple,pear"));
        db->Close();
        QVERIFY(!QFile::exists(crashed + QStringLiteral("-journal")));
    }
};

QTEST_APPLESS_MAIN(TestKeys)
#include "tst_keys.moc"
