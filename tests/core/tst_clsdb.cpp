/*
 * Checks how a clsDB opens its file, what it keeps when opening fails and how it answers queries,
 * using small keyed databases built in a temporary directory. initTestCase builds the workgroup
 * file and two packages once, and init resets the core layer and names the workgroup file again
 * before each test. Message boxes go to a recorder, whose callback also writes to an event list,
 * so tests can check the text of a box and its order against other events. Tests that need an open
 * database first go through connectGood, then change dbPath or run their queries.
 */
#include "core/clsdb.h"
#include "core/credentials.h"
#include "core/hooks.h"
#include "core/layerreset.h"
#include "platform/dao/builder.h"
#include "platform/dao/keys.h"
#include "tests/common/dbfixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The id values of three (7 to 9) differ from its row count, so a count cannot be mistaken for an
// id. The name column ignores case, which connectsAndQueries relies on.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE five (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO five VALUES (1, 'a'), (2, 'O''Brien'), (3, 'c'), (4, 'd'), (5, 'e')"),
    QStringLiteral("CREATE TABLE three (id INTEGER PRIMARY KEY)"),
    QStringLiteral("INSERT INTO three VALUES (7), (8), (9)"),
};

} // namespace

class TestClsDB : public QObject {
    Q_OBJECT

private:
    // Holds the files of the tests and removes them when the test object is destroyed, which is
    // after cleanupTestCase.
    QTemporaryDir m_dir;
    QString m_workgroup;
    QString m_good;
    QString m_other;
    fixture::MessageRecorder m_box;
    // Order of the message boxes ("message") and splash unloads ("unload") since the last clear.
    QStringList m_events;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Connected to the good file, with no message shown.
    void connectGood(clsDB &db)
    {
        db.dbPath = m_good;
        QVERIFY(db.connectdrillpack(false));
        QVERIFY(db.dbsVastrum);
        // Cleared so that a test that goes on to expect exactly one message counts from here.
        m_box.messages.clear();
        m_events.clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_workgroup = path(QStringLiteral("drillpack.ovs"));
        m_good = path(QStringLiteral("GOOD.ovp"));
        m_other = path(QStringLiteral("OTHER.ovp"));
        QString error;
        QVERIFY2(fixture::buildWorkgroup(m_workgroup, &error), qPrintable(error));
        QVERIFY(dao::buildDatabase(m_good, credentials::databasePassword(), kSchema, &error));
        QVERIFY(dao::buildDatabase(m_other, credentials::databasePassword(), {QStringLiteral("CREATE TABLE x (a)")}, &error));
        // The callback runs for each recorded box and writes to m_events, so a box and a splash
        // unload can be put in order.
        m_box.onMessage = [this](const fixture::RecordedMessage &) { m_events << QStringLiteral("message"); };
        m_box.startRecording();
    }

    void init()
    {
        resetCoreLayer();
        // keyForms and workgroupMissing point the system database at other files, so it is set
        // back before each test.
        setSystemDatabase(m_workgroup);
        m_box.messages.clear();
        m_events.clear();
    }

    void cleanupTestCase()
    {
        m_box.stopRecording();
        resetCoreLayer();
    }

    void connectsAndQueries()
    {
        clsDB &db = gclsContentDB();
        db.dbPath = m_good;
        QVERIFY(db.connectdrillpack(true));
        QVERIFY(m_box.messages.isEmpty());
        QVERIFY(db.wks && db.dbsVastrum);
        QCOMPARE(db.dbPath, m_good);
        dao::RecordsetPtr rs;
        // The value is bound to the ?, so its quote needs no doubling. It finds O'Brien, id 2,
        // because the column compares without regard to case.
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM five WHERE name = ?"), rs, {QStringLiteral("o'brien")}), 1);
        QCOMPARE(rs->Fields(QStringLiteral("id")).toInt(), 2);
        QVERIFY(&gclsUserDB() != &gclsContentDB());
    }

    // The files the program makes itself are keyed with the raw key that the
    // build made from the password; a maker's package and a user database of
    // an earlier version with the password. Each opens, its rows read and
    // written, and stays in its form; the workgroup file is the program's own.
    void keyForms_data()
    {
        QTest::addColumn<bool>("userDatabase");
        QTest::addColumn<bool>("ownFile");
        QTest::newRow("shipped package") << false << true;
        QTest::newRow("maker's package") << false << false;
        QTest::newRow("user database from the shipped template") << true << true;
        QTest::newRow("user database of an earlier version") << true << false;
    }

    void keyForms()
    {
        QFETCH(bool, userDatabase);
        QFETCH(bool, ownFile);
        const QString own = path(QStringLiteral("own.ovs"));
        QString error;
        // A workgroup file keyed with the raw key takes the place of the shared one in this test,
        // holding the user and password the program logs in with.
        QVERIFY2(dao::buildWorkgroup(own, QString::fromLatin1(dao::rawKeyText(credentials::databaseRawKey())),
                                     {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000, &error),
                 qPrintable(error));
        // The engine is reset before the system database changes, here and in workgroupMissing,
        // since it may already have been used with the earlier file.
        dao::DBEngine::instance().reset();
        setSystemDatabase(own);
        // The two flags make the name, such as 0-1.ovp for the shipped package, so the four rows
        // do not share a file.
        const QString file = path(QStringLiteral("%1-%2.ovp").arg(userDatabase).arg(ownFile));
        const QString key = ownFile ? QString::fromLatin1(dao::rawKeyText(credentials::databaseRawKey()))
                                    : credentials::databasePassword();
        QVERIFY2(dao::buildDatabase(file, key, kSchema, &error), qPrintable(error));
        clsDB &db = userDatabase ? gclsUserDB() : gclsContentDB();
        db.dbPath = file;
        QVERIFY(db.connectdrillpack(true));
        QVERIFY(m_box.messages.isEmpty());
        QVERIFY(db.dbsVastrum->Execute(QStringLiteral("INSERT INTO three VALUES (10)")) == 1);
        dao::RecordsetPtr rs;
        // Three rows from the schema and the one just inserted.
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM three"), rs), 4);
        db.CloseDatabase();
        // The raw key brings its own salt, which is then found in the file, while a file keyed
        // with the password has another. Checking after the insert and the close shows that
        // writing did not change the form. The second connect must find the fourth row again.
        QCOMPARE(dao::carriesSalt(file, credentials::databaseRawKey()), ownFile);
        QVERIFY(db.connectdrillpack(true));
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM three"), rs), 4);
    }

    void connectFailures_data()
    {
        // The kind also names the file, for example missing.ovp. An empty kind leaves the path
        // itself empty.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("donotshowerror");
        QTest::addColumn<QString>("description"); // %1: the path
        QTest::newRow("empty path") << "" << false << "";
        QTest::newRow("empty path, quiet") << "" << true << "";
        QTest::newRow("missing file, quiet") << "missing" << true << "Could not find file '%1'.";
        QTest::newRow("missing file") << "missing" << false << "Could not find file '%1'.";
        // A file that is none of ours says so, not what the engine stumbled on.
        QTest::newRow("not a database") << "text" << true << "The file is not a Drillpack.";
        QTest::newRow("random bytes") << "random" << true << "The file is not a Drillpack.";
        QTest::newRow("empty file") << "empty" << false << "The file is empty: it is not a Drillpack.";
        QTest::newRow("another password") << "foreign" << false << "The file is not a Drillpack.";
        QTest::newRow("raw key of another password") << "foreign raw" << false << "The file is not a Drillpack.";
    }

    // The failure path: one OK box with the path and the reason, dbPath
    // cleared only when asked, the open database kept, the workspace replaced.
    void connectFailures()
    {
        // donotshowerror does not silence the box: one message is expected in each row. What it
        // changes is dbPath, which is cleared when the flag is true and kept when it is false.
        QFETCH(QString, kind);
        QFETCH(bool, donotshowerror);
        QFETCH(QString, description);
        clsDB &db = gclsContentDB();
        connectGood(db);
        const dao::DatabasePtr before = db.dbsVastrum;
        const dao::WorkspacePtr oldWks = db.wks;

        QString p;
        if (!kind.isEmpty())
            p = path(kind + QStringLiteral(".ovp"));
        if (kind == QLatin1String("text")) {
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(100, 'x'));
        } else if (kind == QLatin1String("random") || kind == QLatin1String("empty")) {
            QVERIFY(fixture::buildOddPackage(p, kind));
        } else if (kind == QLatin1String("foreign")) {
            QVERIFY(dao::buildDatabase(p, QStringLiteral("another"), kSchema));
        } else if (kind == QLatin1String("foreign raw")) {
            // A valid database in the raw key form, but with the key made from another password,
            // so the form alone must not be enough to open it.
            QVERIFY(dao::buildDatabase(
                p, QString::fromLatin1(dao::rawKeyText(dao::rawKeyFor(QStringLiteral("another")))), kSchema));
        }
        db.dbPath = p;
        QVERIFY(!db.connectdrillpack(donotshowerror));
        QCOMPARE(m_box.messages.size(), 1);
        // replace leaves a description without %1 as it is, where arg would print a warning. For
        // an empty path both the path and the reason are empty, so the text ends in the line
        // break.
        const QString reason = QString(description).replace(QLatin1String("%1"), p);
        QCOMPARE(m_box.messages.first().text, QStringLiteral("Unable to connect to the Drillpack ") + p + "\r\n" + reason);
        QCOMPARE(m_box.messages.first().style, 0);
        QVERIFY(m_box.messages.first().title.isEmpty());
        QCOMPARE(db.dbPath, donotshowerror ? QString() : p);
        // A failed connect gives a new workspace but leaves the database opened before it in
        // place.
        QCOMPARE(db.dbsVastrum, before);
        QVERIFY(db.wks && db.wks != oldWks);
        // The failed open must not create the file it was looking for.
        if (kind == QLatin1String("missing"))
            QVERIFY(!QFileInfo::exists(p));
    }

    void userDatabaseFailureNamesIt()
    {
        // A damaged user database: the message says which file it is, and
        // the failed open leaves the file as it was.
        const QString p = path(QStringLiteral("userData.ovp"));
        const QByteArray damaged(100, 'Z');
        fixture::writeBytes(p, damaged);
        clsDB &db = gclsUserDB();
        db.dbPath = p;
        QVERIFY(!db.connectdrillpack(true));
        QCOMPARE(m_box.messages.size(), 1);
        QCOMPARE(m_box.messages.first().text,
                 QStringLiteral("Unable to connect to the user database ") + p + "\r\n"
                     + QStringLiteral("The file is not a user database."));
        QCOMPARE(fixture::readBytes(p), damaged);
        // The kind of each instance supplies the wording, so the content database still speaks of
        // a Drillpack.
        QCOMPARE(gclsContentDB().kind, QStringLiteral("Drillpack"));
    }

    void workgroupMissing()
    {
        clsDB &db = gclsContentDB();
        connectGood(db);
        const dao::WorkspacePtr oldWks = db.wks;
        dao::DBEngine::instance().reset();
        setSystemDatabase(path(QStringLiteral("nowhere.ovs")));
        db.dbPath = m_good;
        QVERIFY(!db.connectdrillpack(false));
        QCOMPARE(m_box.messages.size(), 1);
        QVERIFY(m_box.messages.first().text.startsWith(QStringLiteral("Unable to connect to the Drillpack ") + m_good + "\r\n"));
        QVERIFY(m_box.messages.first().text.contains(QLatin1String("workgroup information file")));
        // Without a workgroup file the connect fails before it gets a new workspace, so the old
        // one stays. This differs from connectFailures, where the workgroup is fine and the
        // workspace is replaced.
        QCOMPARE(db.wks, oldWks);
    }

    void splashUnloadsBeforeTheMessage_data()
    {
        QTest::addColumn<bool>("splashLoaded");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("splash loaded") << true << QStringList{"unload", "message"};
        QTest::newRow("no splash") << false << QStringList{"message"};
    }

    void splashUnloadsBeforeTheMessage()
    {
        QFETCH(bool, splashLoaded);
        QFETCH(QStringList, events);
        // The hook returns a reference, so the test can set the state directly.
        hooks::isSplashLoaded() = splashLoaded;
        hooks::unloadSplash() = [this]() {
            m_events << QStringLiteral("unload");
            // Unloading also clears the flag, so a second look at the state finds no splash and
            // the list holds a single "unload".
            hooks::isSplashLoaded() = false;
        };
        clsDB &db = gclsContentDB();
        db.dbPath = path(QStringLiteral("missing.ovp"));
        QVERIFY(!db.connectdrillpack(true));
        QCOMPARE(m_events, events);
    }

    void switchingPackages()
    {
        clsDB &db = gclsContentDB();
        connectGood(db);
        db.dbPath = m_other;
        QVERIFY(db.connectdrillpack(false));
        QCOMPARE(db.dbsVastrum->Name(), m_other);
        dao::RecordsetPtr rs;
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM x"), rs), 0);
        // No rows is still a result: the recordset is there and open, unlike after a failed query.
        QVERIFY(rs && rs->isOpen());
    }

    void getData_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("sameRecordset");
        QTest::newRow("rows") << "" << "SELECT * FROM five" << 5 << false;
        QTest::newRow("matches nothing") << "" << "SELECT * FROM five WHERE id > 99" << 0 << false;
        // A failed query leaves the caller's recordset alone and returns that recordset's count,
        // so 5 here does not mean that the new query worked. The last row has no earlier recordset
        // and gives 0 with a null one.
        QTest::newRow("invalid SQL keeps the earlier result") << "SELECT * FROM five" << "SELEC nothing" << 5 << true;
        QTest::newRow("unknown table keeps the earlier result") << "SELECT * FROM three" << "SELECT * FROM nosuch" << 3 << true;
        QTest::newRow("invalid SQL, no earlier result") << "" << "SELEC nothing" << 0 << true;
    }

    void getData()
    {
        QFETCH(QString, earlier);
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(bool, sameRecordset);
        clsDB &db = gclsUserDB();
        connectGood(db);
        dao::RecordsetPtr rs;
        if (!earlier.isEmpty())
            db.getData(earlier, rs);
        const dao::RecordsetPtr before = rs;
        QCOMPARE(db.getData(sql, rs), count);
        // For the failing rows this compares the same object before and after, or null with null
        // when there was no earlier query.
        QCOMPARE(rs == before, sameRecordset);
        if (rs) {
            QVERIFY(rs->isOpen());
            QCOMPARE(rs->RecordCount(), count);
            // Counting must leave a recordset with rows on its first one, so a caller can read at
            // once.
            if (count > 0)
                QCOMPARE(rs->AbsolutePosition(), 0LL);
        }
        QVERIFY(m_box.messages.isEmpty());
    }

    void getDataWithoutDatabase()
    {
        // A clsDB of its own, never connected: the query returns 0 and leaves the recordset null.
        clsDB db;
        dao::RecordsetPtr rs;
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM five"), rs), 0);
        QVERIFY(!rs);

        connectGood(db);
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM three"), rs), 3);
        db.CloseDatabase();
        // CloseDatabase keeps the pointer but closes the database behind it, so a check for null
        // alone would not notice. getData must return 0 in this state too.
        QVERIFY(!db.dbsVastrum->isOpen());
        dao::RecordsetPtr fresh;
        QCOMPARE(db.getData(QStringLiteral("SELECT * FROM five"), fresh), 0);
        QVERIFY(!fresh);
        QCOMPARE(getRecordCount(rs), 0); // closed with its database
    }

    void recordCount()
    {
        QCOMPARE(getRecordCount(nullptr), 0);
        clsDB &db = gclsContentDB();
        connectGood(db);
        dao::RecordsetPtr rs = db.dbsVastrum->OpenRecordset(QStringLiteral("three"));
        QCOMPARE(getRecordCount(rs), 3);
        QCOMPARE(rs->Fields(QStringLiteral("id")).toInt(), 7);
        // getRecordCount moves the recordset: from the last row it ends up on the first. A caller
        // in the middle of a loop would lose its place.
        rs->MoveLast();
        QCOMPARE(getRecordCount(rs), 3);
        QCOMPARE(rs->AbsolutePosition(), 0LL);
        dao::RecordsetPtr empty = db.dbsVastrum->OpenRecordset(QStringLiteral("SELECT * FROM three WHERE id = 0"));
        QCOMPARE(getRecordCount(empty), 0);
        // With no rows, before the start and past the end are both true at once.
        QVERIFY(empty->BOF() && empty->EOF());
        // A closed recordset counts as 0, just like a null one.
        rs->Close();
        QCOMPARE(getRecordCount(rs), 0);
    }
};

// No application object is created, so nothing here may depend on an event loop.
QTEST_APPLESS_MAIN(TestClsDB)
#include "tst_clsdb.moc"
