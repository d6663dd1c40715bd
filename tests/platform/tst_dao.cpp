/*
 * Runs the DAO-style engine, workspace, database and recordset classes against real keyed files in
 * a temporary folder. One workgroup file and one fixture database are built up front; tests that
 * need data work on numbered copies of the fixture, so a write in one test does not reach the
 * next. Control runs from the shared engine to a signed-in workspace, then to an open database and
 * its recordsets. The engine is a singleton that keeps its system database setting between tests,
 * so it has to be pointed at the right file before a workspace is created. Expected numbers are
 * tied to the rows of the fixture.
 */
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "platform/layerreset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace dao;

namespace {

// The key holds a semicolon, which is also the separator in a connect string. Code that reads
// ";pwd=" must take the rest of the text as the password; cutting at the next semicolon would make
// the opens that use kConnect fail.
const QString kKey = QStringLiteral("s3cret;key");
const QString kConnect = QStringLiteral(";pwd=") + kKey;

// The rows cover the distinctions the tests rely on: qty is 3, 0 and NULL, note is NULL, empty and
// 'x', and done holds -1 for yes. NOCASE columns carry the matches in any letter case. The
// defaults 7 and 2020-05-06 07:08:09 differ from the stored values, so a defaulted field is easy
// to recognise. Changing a row here changes expected ids and counts further down.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE item (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, qty INTEGER DEFAULT 7, "
                   "price REAL, done BOOLEAN DEFAULT 0, created DATETIME DEFAULT '2020-05-06 07:08:09', "
                   "note TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO item VALUES (1, 'apple', 3, 1.5, -1, '2024-01-02 03:04:05', NULL)"),
    QStringLiteral("INSERT INTO item VALUES (2, 'Banana', 0, NULL, 0, '2024-02-03 00:00:00', '')"),
    QStringLiteral("INSERT INTO item VALUES (3, 'cherry', NULL, 2.25, -1, NULL, 'x')"),
    QStringLiteral("CREATE TABLE grp (id INTEGER PRIMARY KEY, title TEXT COLLATE NOCASE, total INTEGER DEFAULT 0)"),
    QStringLiteral("INSERT INTO grp VALUES (10, 'first', 0), (20, 'second', 0)"),
    QStringLiteral("CREATE TABLE member (id INTEGER PRIMARY KEY AUTOINCREMENT, grp_id INTEGER, item_id INTEGER, "
                   "mark INTEGER DEFAULT 0)"),
    QStringLiteral("INSERT INTO member (grp_id, item_id) VALUES (10, 1), (10, 2), (20, 3)"),
    QStringLiteral("CREATE TABLE plain (word TEXT COLLATE NOCASE)"),
    QStringLiteral("INSERT INTO plain VALUES ('c'), ('a'), ('b')"),
};

// Walks the recordset from the first row and joins one field with commas. The cursor is left at
// EOF, so a caller that reads on must move first. A Null field becomes an empty entry. A null
// pointer gives the same empty text as a recordset without rows.
QString rowsOf(const RecordsetPtr &rs, const QString &field)
{
    QStringList out;
    // Needed before MoveFirst, which fails on a recordset without rows.
    if (!rs || rs->RecordCount() == 0)
        return QString();
    rs->MoveFirst();
    while (!rs->EOF()) {
        out << rs->Fields(field).toString();
        rs->MoveNext();
    }
    return out.join(u',');
}

} // namespace

// Qt Test runs the private slots in order of declaration and calls a slot once per row when a slot
// of the same name ending in _data exists. Helpers stay outside the slots section so that they are
// not run as tests.
class TestDao : public QObject {
    Q_OBJECT

private:
    // Deletes the folder and its files when the test object is destroyed, which is after
    // cleanupTestCase has run.
    QTemporaryDir m_dir;
    // Empty until initTestCase sets it. workspace() reads it on each call, and
    // verifiedAccountIsRemembered copies the file instead of deleting the original.
    QString m_workgroup;
    // Number of the last copy made. It must keep rising, because QFile::copy refuses to overwrite
    // an existing file and a repeated name would abort the run.
    int m_files = 0;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A fresh copy of the fixture database.
    QString makeDb()
    {
        const QString p = path(QStringLiteral("db%1.ovp").arg(++m_files));
        // This helper returns a value, so QVERIFY, which returns void on failure, cannot be used
        // here. qFatal stops the whole run instead.
        if (!QFile::copy(path(QStringLiteral("fixture.ovp")), p))
            qFatal("fixture copy failed");
        return p;
    }

    WorkspacePtr workspace()
    {
        // Set again on each call because createWorkspace and verifiedAccountIsRemembered leave the
        // engine pointing at other or missing files.
        DBEngine::instance().setSystemDB(m_workgroup, kKey);
        WorkspacePtr ws = DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("pw"));
        if (!ws)
            qFatal("workspace: %s", qPrintable(DBEngine::instance().lastError()));
        return ws;
    }

    // An empty path means a new copy of the fixture; a given path reopens that file, which lets a
    // test look at it through a second connection. The workspace is a temporary that the caller
    // never sees, so the returned database has to work without anyone holding its workspace.
    DatabasePtr openDb(const QString &p = QString())
    {
        // The first flag asks for exclusive use, the second for read-only.
        DatabasePtr db = workspace()->OpenDatabase(p.isEmpty() ? makeDb() : p, false, false, kConnect);
        if (!db)
            qFatal("open failed");
        return db;
    }

private slots:
    // Runs once before the tests. If a check fails here, Qt Test skips the test functions, so they
    // need not check that the files exist.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_workgroup = path(QStringLiteral("system.ovs"));
        QString error;
        QVERIFY2(buildWorkgroup(m_workgroup, kKey, {{QStringLiteral("alice"), QStringLiteral("pw")},
                                                    {QStringLiteral("bob"), QStringLiteral("other")}},
                                1000, &error),
                 qPrintable(error));
        // This file is only ever copied, never opened by a test, so it keeps the rows of kSchema
        // for the whole run.
        QVERIFY2(buildDatabase(path(QStringLiteral("fixture.ovp")), kKey, kSchema, &error), qPrintable(error));
    }

    void cleanupTestCase() { resetPlatformLayer(); }

    // An empty error column means that signing in must succeed; otherwise it is text that the
    // engine's last error must contain. System names are relative to the temporary folder.
    void createWorkspace_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("error");
        QTest::newRow("right account") << "system.ovs" << kKey << "alice" << "pw" << "";
        QTest::newRow("user name in any case") << "system.ovs" << kKey << "ALICE" << "pw" << "";
        QTest::newRow("second account") << "system.ovs" << kKey << "bob" << "other" << "";
        // Only the case of the password differs from the first row. User names ignore letter case,
        // passwords do not.
        QTest::newRow("wrong password") << "system.ovs" << kKey << "alice" << "PW" << "Not a valid account name or password.";
        QTest::newRow("another's password") << "system.ovs" << kKey << "bob" << "pw" << "Not a valid account name or password.";
        // An unknown user gets the same message as a wrong password, so the text does not tell
        // which of the two was wrong.
        QTest::newRow("unknown user") << "system.ovs" << kKey << "carol" << "pw" << "Not a valid account name or password.";
        QTest::newRow("no system database") << "" << kKey << "alice" << "pw" << "workgroup information file is missing";
        QTest::newRow("missing system database") << "gone.ovs" << kKey << "alice" << "pw" << "workgroup information file is missing";
        // A file that exists but cannot be read with the given key is reported like a missing one.
        QTest::newRow("wrong key of the system database") << "system.ovs" << "nope" << "alice" << "pw" << "workgroup information file is missing";
    }

    void createWorkspace()
    {
        QFETCH(QString, system);
        QFETCH(QString, key);
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, error);
        // An empty name is passed on as a null string, because path() would turn it into the path
        // of the folder itself.
        DBEngine::instance().setSystemDB(system.isEmpty() ? QString() : path(system), key);
        WorkspacePtr ws = DBEngine::instance().CreateWorkspace(QStringLiteral("w"), user, password);
        if (error.isEmpty()) {
            QVERIFY2(ws, qPrintable(DBEngine::instance().lastError()));
            // The workspace reports the name as the caller typed it: signing in as "ALICE" gives
            // "ALICE", not the spelling stored in the workgroup file.
            QCOMPARE(ws->UserName(), user);
            QVERIFY(ws->isOpen());
        } else {
            QVERIFY(!ws);
            QVERIFY2(DBEngine::instance().lastError().contains(error), qPrintable(DBEngine::instance().lastError()));
        }
    }

    // A verified account is not read from the file again; a wrong password still fails.
    void verifiedAccountIsRemembered()
    {
        DBEngine::instance().reset();
        // A copy is used because the test deletes the file halfway through, and later tests still
        // need the original.
        const QString copy = path(QStringLiteral("copy.ovs"));
        QVERIFY(QFile::copy(m_workgroup, copy));
        DBEngine::instance().setSystemDB(copy, kKey);
        QVERIFY(DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("pw")));
        QVERIFY(QFile::remove(copy));
        // The file is gone, so this can succeed only from memory. The changed spelling shows that
        // the remembered name is matched in any letter case.
        QVERIFY(DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("Alice"), QStringLiteral("pw")));
        // Being remembered does not skip the password check: the name is known, but the password
        // differs by one letter.
        QVERIFY(!DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("px")));
        // Another workgroup file forgets what was verified.
        DBEngine::instance().setSystemDB(path(QStringLiteral("gone.ovs")), kKey);
        QVERIFY(!DBEngine::instance().CreateWorkspace(QString(), QStringLiteral("alice"), QStringLiteral("pw")));
    }

    // The kind column both names the file and selects how openErrors prepares it. '%1' in a
    // message stands for the full path, which is not known until the test runs.
    void openErrors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("error");
        QTest::addColumn<Workspace::OpenFailure>("failure");
        using F = Workspace::OpenFailure;
        QTest::newRow("missing file") << "missing" << kConnect << "Could not find file '%1'." << F::NotFound;
        QTest::newRow("a folder") << "folder" << kConnect << "Could not find file '%1'." << F::NotFound;
        QTest::newRow("empty file") << "empty" << kConnect << "Unrecognized database format '%1'." << F::NotADatabase;
        QTest::newRow("text file") << "text" << kConnect << "Unrecognized database format '%1'." << F::NotADatabase;
        // A valid SQLite file built without a key counts as an unrecognized format. A keyed file
        // opened with the wrong password is reported differently, as WrongPassword.
        QTest::newRow("plain sqlite file")
            << "plain" << kConnect << "Unrecognized database format '%1'." << F::NotADatabase;
        QTest::newRow("wrong password") << "db"
                                        << ";pwd=wrong"
                                        << "Not a valid password." << F::WrongPassword;
        QTest::newRow("no password") << "db"
                                     << ""
                                     << "Not a valid password." << F::WrongPassword;
        QTest::newRow("opened exclusively elsewhere")
            << "locked" << kConnect << "Could not use '%1'; file already in use." << F::InUse;
    }

    // Prepares one bad situation per row, tries a shared open, then compares the message, the
    // failure code and whether the file exists. The kind "missing" has no branch below, so its
    // path is left without a file.
    void openErrors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, connect);
        QFETCH(QString, error);
        QFETCH(Workspace::OpenFailure, failure);
        WorkspacePtr ws = workspace();
        QString p = path(kind + QStringLiteral(".ovp"));
        DatabasePtr holder;
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(m_dir.path()).mkpath(kind));
            p = path(kind);
        } else if (kind == QLatin1String("empty") || kind == QLatin1String("text")) {
            // Opening for writing is enough to create the zero-length file of the "empty" row. The
            // QFile goes out of scope with this branch, which flushes and closes it before the
            // database open is tried.
            QFile f(p);
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (kind == QLatin1String("text"))
                f.write(QByteArray("This is not a database at all.\n").repeated(40));
        } else if (kind == QLatin1String("plain")) {
            QVERIFY(buildDatabase(p, QString(), kSchema));
        } else if (kind == QLatin1String("db")) {
            p = makeDb();
        } else if (kind == QLatin1String("locked")) {
            p = makeDb();
            // The holder is opened in the same workspace as the later attempt, so the conflict is
            // between two open databases on one file, not between two workspaces.
            holder = ws->OpenDatabase(p, true, false, kConnect);
            QVERIFY2(holder, qPrintable(ws->lastError()));
        }
        // Taken before the attempt, since the comparison further down needs the earlier state. It
        // is false only for the "missing" row; the folder counts as existing.
        const bool existed = QFileInfo::exists(p);
        QVERIFY(!ws->OpenDatabase(p, false, false, connect));
        // arg() is applied only where there is a place marker, because Qt prints a warning when a
        // string has none.
        QCOMPARE(ws->lastError(), error.contains(QLatin1String("%1")) ? error.arg(p) : error);
        QCOMPARE(ws->lastOpenFailure(), failure);
        QCOMPARE(QFileInfo::exists(p), existed); // never creates a file
        if (holder) {
            // A second exclusive open is refused just like the shared one. Close() must free the
            // file even though the holder pointer is still alive.
            QVERIFY(!ws->OpenDatabase(p, true, false, connect));
            holder->Close();
            QVERIFY(ws->OpenDatabase(p, false, false, connect)); // free again once closed
            // A successful open clears the failure code left by the refused attempts.
            QCOMPARE(ws->lastOpenFailure(), Workspace::OpenFailure::None);
        }
    }

    void readOnlyRefusesWrites()
    {
        const QString p = makeDb();
        DatabasePtr db = workspace()->OpenDatabase(p, false, true, kConnect);
        QVERIFY(db);
        QVERIFY(db->isReadOnly());
        // Execute returns -1 for failure, which is distinct from 0 for a statement that matched no
        // rows.
        QCOMPARE(db->Execute(QStringLiteral("UPDATE item SET qty = 1")), -1LL);
        QCOMPARE(db->lastError(), QStringLiteral("Cannot update. Database or object is read-only."));
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("item"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 3LL);
        // Reading still works on a read-only database; the recordset opens with its rows but
        // refuses to start an edit or an addition.
        QVERIFY(!rs->Updatable());
        QVERIFY(!rs->Edit());
        QVERIFY(!rs->AddNew());
    }

    void severalDatabasesAtOnce()
    {
        WorkspacePtr ws = workspace();
        DatabasePtr a = ws->OpenDatabase(makeDb(), false, false, kConnect);
        DatabasePtr b = ws->OpenDatabase(makeDb(), false, false, kConnect);
        QVERIFY(a && b);
        // Each database is its own file, so removing a row from one leaves 3 rows in the other and
        // 2 here.
        QCOMPARE(a->Execute(QStringLiteral("DELETE FROM item WHERE id = 1")), 1LL);
        QCOMPARE(b->OpenRecordset(QStringLiteral("item"))->RecordCount(), 3LL);
        QCOMPARE(a->OpenRecordset(QStringLiteral("item"))->RecordCount(), 2LL);
        // Closing the workspace closes the databases opened through it, even while callers still
        // hold them, and it accepts no further opens.
        ws->Close();
        QVERIFY(!a->isOpen());
        QVERIFY(!b->isOpen());
        QVERIFY(!ws->OpenDatabase(makeDb(), false, false, kConnect));
    }

    // Positions run from 0 to 2 for ids 1 to 3, with BOF before the first row and EOF after the
    // last. A step onto BOF or EOF still returns true; only a further step in the same direction
    // returns false.
    void moves()
    {
        // The database pointer is a temporary released at the end of this statement, so the
        // recordset must remain usable without the caller keeping the database.
        RecordsetPtr rs = openDb()->OpenRecordset(QStringLiteral("SELECT id FROM item"));
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 3LL);
        QVERIFY(!rs->BOF());
        QCOMPARE(rs->AbsolutePosition(), 0LL);
        QCOMPARE(rs->Fields(QStringLiteral("id")).toInt(), 1);
        QVERIFY(rs->MoveLast());
        QCOMPARE(rs->Fields(0).toInt(), 3);
        QVERIFY(rs->MoveNext());
        QVERIFY(rs->EOF());
        QCOMPARE(rs->AbsolutePosition(), -1LL);
        // No row is current at EOF, so a field reads as an invalid QVariant instead of the last
        // row's value.
        QVERIFY(!rs->Fields(0).isValid());
        QVERIFY(!rs->MoveNext()); // no further than EOF
        QVERIFY(rs->MovePrevious());
        QCOMPARE(rs->Fields(0).toInt(), 3);
        // From position 2, two steps back give position 0, which holds id 1.
        QVERIFY(rs->Move(-2));
        QCOMPARE(rs->Fields(0).toInt(), 1);
        QVERIFY(rs->MovePrevious());
        QVERIFY(rs->BOF());
        QVERIFY(!rs->MovePrevious());
        // BOF counts as position -1, so two steps forward land on position 1, which holds id 2.
        QVERIFY(rs->Move(2));
        QCOMPARE(rs->Fields(0).toInt(), 2);
        QVERIFY(rs->setAbsolutePosition(2));
        QCOMPARE(rs->Fields(0).toInt(), 3);
        // Valid positions end at 2 for three rows. Unlike Move, which may stop at EOF, an absolute
        // position out of range is refused.
        QVERIFY(!rs->setAbsolutePosition(3));
        // Overshooting stops at EOF and still counts as a successful move.
        QVERIFY(rs->Move(5));
        QVERIFY(rs->EOF());

        RecordsetPtr none = openDb()->OpenRecordset(QStringLiteral("SELECT id FROM item WHERE id > 99"));
        QVERIFY(none);
        QCOMPARE(none->RecordCount(), 0LL);
        // A recordset without rows is at BOF and EOF together, and moves to the first or last row
        // fail.
        QVERIFY(none->BOF() && none->EOF());
        QVERIFY(!none->MoveFirst());
        QVERIFY(!none->MoveLast());
        QCOMPARE(none->AbsolutePosition(), -1LL);
    }

    // An invalid QVariant in the expected column stands for Null. Zero and empty text must come
    // back valid, so that callers can tell them from Null.
    void fields_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("integer") << 1 << "qty" << QVariant(3);
        QTest::newRow("any letter case") << 1 << "QTY" << QVariant(3);
        QTest::newRow("zero is not Null") << 2 << "qty" << QVariant(0);
        QTest::newRow("Null integer") << 3 << "qty" << QVariant();
        QTest::newRow("real") << 1 << "price" << QVariant(1.5);
        QTest::newRow("Null real") << 2 << "price" << QVariant();
        QTest::newRow("text") << 2 << "name" << QVariant(QStringLiteral("Banana"));
        QTest::newRow("empty text is not Null") << 2 << "note" << QVariant(QStringLiteral(""));
        QTest::newRow("Null text") << 1 << "note" << QVariant();
        // A yes/no column gives the integers -1 and 0, not a bool.
        QTest::newRow("yes") << 1 << "done" << QVariant(-1);
        QTest::newRow("no") << 2 << "done" << QVariant(0);
        QTest::newRow("date and time") << 1 << "created" << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        QTest::newRow("Null date") << 3 << "created" << QVariant();
        QTest::newRow("alias") << 1 << "label" << QVariant(QStringLiteral("apple!"));
        QTest::newRow("alias in any case") << 1 << "LaBeL" << QVariant(QStringLiteral("apple!"));
        QTest::newRow("qualified name") << 1 << "item.name" << QVariant(QStringLiteral("apple"));
        // An unknown name reads like a Null field; Fields alone cannot tell them apart, while
        // hasField can.
        QTest::newRow("unknown field") << 1 << "nothing" << QVariant();
    }

    void fields()
    {
        QFETCH(int, id);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        // The id is bound, so one row comes back. The added label column is computed with the &
        // operator and lets the rows test lookup by alias: 'apple' becomes 'apple!'.
        RecordsetPtr rs = openDb()->OpenRecordset(
            QStringLiteral("SELECT *, name & '!' AS label FROM item WHERE id = ?"), dbOpenDynaset, {id});
        QVERIFY2(rs, "open");
        const QVariant v = rs->Fields(field);
        QCOMPARE(v.isValid(), expected.isValid());
        if (expected.isValid()) {
            // The types are compared as well because QVariant equality converts between numeric
            // types, so an integer 3 would pass as a real 3.0.
            QCOMPARE(v.metaType(), expected.metaType());
            QCOMPARE(v, expected);
        }
    }

    // Both tables have an id column, so the table name has to select the right one: member row 1
    // belongs to group 10. A title exists in one table only and needs no prefix.
    void fieldNamesOfJoins()
    {
        RecordsetPtr rs = openDb()->OpenRecordset(
            QStringLiteral("SELECT * FROM grp INNER JOIN member ON grp.id = member.grp_id ORDER BY member.id"));
        QVERIFY(rs);
        QVERIFY(rs->hasField(QStringLiteral("grp.id")));
        QVERIFY(rs->hasField(QStringLiteral("Member.ID")));
        QCOMPARE(rs->Fields(QStringLiteral("member.id")).toInt(), 1);
        QCOMPARE(rs->Fields(QStringLiteral("grp.id")).toInt(), 10);
        QCOMPARE(rs->Fields(QStringLiteral("title")).toString(), QStringLiteral("first"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("found"); // ids found by FindFirst then FindNext, in order

        QTest::newRow("number") << "id = 2" << QVariantList() << "2";
        QTest::newRow("text in any case") << "name = 'BANANA'" << QVariantList() << "2";
        QTest::newRow("bound text") << "name = ?" << QVariantList{QStringLiteral("Cherry")} << "3";
        // The qty values are 3, 0 and NULL. Row 1 passes the first condition with the bound 1, row
        // 3 passes the second, and row 2 passes neither, giving "1,3".
        QTest::newRow("several") << "qty > ? or qty is null" << QVariantList{1} << "1,3";
        // True has to match the stored -1.
        QTest::newRow("yes/no") << "done = True" << QVariantList() << "1,3";
        // The wildcard is a star. 'Banana' contains "an", while 'apple' and 'cherry' do not.
        QTest::newRow("like") << "name Like '*an*'" << QVariantList() << "2";
        QTest::newRow("number written as text") << "id = '3'" << QVariantList() << "3";
        // The date is read month first, as 1 February, so only row 1, dated 2 January 03:04:05, is
        // earlier. Read day first it would be midnight on 2 January, and row 1 would not match. A
        // Null date does not match.
        QTest::newRow("date") << "created < #2/1/2024#" << QVariantList() << "1";
        // Criteria can name an alias of the select, not just columns of the table.
        QTest::newRow("alias") << "label = 'apple!'" << QVariantList() << "1";
        QTest::newRow("nothing") << "id = 99" << QVariantList() << "";
    }

    // Collects ids with FindFirst and repeated FindNext until one misses, then checks FindLast
    // against the last collected id. The same criteria and parameters go into each call.
    void find()
    {
        QFETCH(QString, criteria);
        QFETCH(QVariantList, params);
        QFETCH(QString, found);
        RecordsetPtr rs = openDb()->OpenRecordset(QStringLiteral("SELECT *, name & '!' AS label FROM item"));
        QVERIFY(rs);
        QStringList ids;
        bool hit = rs->FindFirst(criteria, params);
        QCOMPARE(hit, !rs->NoMatch());
        while (hit) {
            ids << rs->Fields(QStringLiteral("id")).toString();
            hit = rs->FindNext(criteria, params);
        }
        // Running out of matches is not an error; a miss shows in NoMatch and leaves lastError
        // empty.
        QVERIFY2(rs->lastError().isEmpty(), qPrintable(rs->lastError()));
        QCOMPARE(ids.join(u','), found);
        QVERIFY(rs->NoMatch());
        if (!found.isEmpty()) {
            QVERIFY(rs->FindLast(criteria, params));
            // section with -1 takes the last id of the list, so "1,3" expects 3.
            QCOMPARE(rs->Fields(QStringLiteral("id")).toString(), found.section(u',', -1));
        }
    }

    void findWithBadCriteria()
    {
        RecordsetPtr rs = openDb()->OpenRecordset(QStringLiteral("item"));
        QVERIFY(!rs->FindFirst(QStringLiteral("nosuchfield = 1")));
        QVERIFY(rs->NoMatch());
        QVERIFY(!rs->lastError().isEmpty());
        // A search that fails on its criteria leaves the cursor on the row where it was, here the
        // first.
        QCOMPARE(rs->AbsolutePosition(), 0LL);
    }

    // Sets two fields of a new row and checks after Update that the others were filled in from the
    // table definition. Reading through the same recordset shows the refreshed row; the query at
    // the end shows that it was stored.
    void addNewAppliesDefaults()
    {
        DatabasePtr db = openDb();
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("item"));
        QVERIFY(rs->Updatable());
        QVERIFY(rs->AddNew());
        QCOMPARE(rs->EditMode(), int(Recordset::dbEditAdd));
        QVERIFY(rs->setField(QStringLiteral("NAME"), QStringLiteral("date")));
        QVERIFY(rs->setField(QStringLiteral("price"), 4.75));
        QVERIFY2(rs->Update(), qPrintable(rs->lastError()));
        QCOMPARE(rs->RecordCount(), 4LL);
        QCOMPARE(rs->AbsolutePosition(), 3LL); // the new row stays, at the end
        // The key was not set by the caller. It is assigned on insert and must appear in the
        // recordset without a requery.
        QCOMPARE(rs->Fields(QStringLiteral("id")).toLongLong(), db->lastInsertId());
        QCOMPARE(rs->Fields(QStringLiteral("id")).toInt(), 4);
        QCOMPARE(rs->Fields(QStringLiteral("qty")), QVariant(7));
        QCOMPARE(rs->Fields(QStringLiteral("done")), QVariant(0));
        QCOMPARE(rs->Fields(QStringLiteral("created")), QVariant(QDateTime(QDate(2020, 5, 6), QTime(7, 8, 9))));
        // The note column has no default, so it stays Null.
        QVERIFY(!rs->Fields(QStringLiteral("note")).isValid());
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("item")), QStringLiteral("name")),
                 QStringLiteral("apple,Banana,cherry,date"));
    }

    void addNewOnFilteredSelect()
    {
        DatabasePtr db = openDb();
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT name, qty FROM item WHERE qty > 1"));
        // Only 'apple' with qty 3 passes the filter: 0 is too small and a comparison with NULL is
        // not true.
        QCOMPARE(rs->RecordCount(), 1LL);
        QVERIFY(rs->AddNew());
        QVERIFY(rs->setField(QStringLiteral("name"), QStringLiteral("fig")));
        QVERIFY2(rs->Update(), qPrintable(rs->lastError()));
        // The new row shows in the dynaset although the filter would not pick it.
        QCOMPARE(rowsOf(rs, QStringLiteral("name")), QStringLiteral("apple,fig"));
        // rowsOf left the cursor at EOF, so the new row has to be made current again before its
        // field is read.
        rs->MoveLast();
        // The qty field was never set, so 7 is the column default read back from the stored row.
        QCOMPARE(rs->Fields(QStringLiteral("qty")), QVariant(7));
    }

    // Writes C++ values through a recordset and then inspects the stored form: true as -1, a plain
    // date as midnight of that day, an invalid QVariant as NULL, and a null QString as empty text.
    void writtenValuesAreStoredAsJet()
    {
        DatabasePtr db = openDb();
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE id = 2"));
        QVERIFY(rs->Edit());
        QVERIFY(rs->setField(QStringLiteral("done"), true));
        QVERIFY(rs->setField(QStringLiteral("created"), QDate(2023, 12, 31)));
        QVERIFY(rs->setField(QStringLiteral("note"), QVariant()));
        QVERIFY(rs->setField(QStringLiteral("qty"), QString())); // an empty text, not Null
        QVERIFY2(rs->Update(), qPrintable(rs->lastError()));
        QCOMPARE(rs->Fields(QStringLiteral("done")), QVariant(-1));
        // Reads through expressions, because in SQLite they carry no declared column type. The
        // result shows what is stored, not what Fields makes of a BOOLEAN or DATETIME column.
        RecordsetPtr raw = db->OpenRecordset(QStringLiteral(
            "SELECT done + 0 AS d, cstr(created) AS c, note IS NULL AS n, typeof(qty) AS t FROM item WHERE id = 2"));
        QCOMPARE(raw->Fields(QStringLiteral("d")).toInt(), -1);
        QCOMPARE(raw->Fields(QStringLiteral("c")).toString(), QStringLiteral("2023-12-31 00:00:00"));
        QCOMPARE(raw->Fields(QStringLiteral("n")).toInt(), 1);
        // Empty text cannot be converted to a number, so SQLite keeps it as text even in an
        // INTEGER column.
        QCOMPARE(raw->Fields(QStringLiteral("t")).toString(), QStringLiteral("text"));
    }

    // Descending names with id above 1 put 'cherry' (id 3) before 'Banana' (id 2), so the first
    // row edited is id 3. Writing to the alias "amount" must reach the qty column behind it.
    void editOnOrderedSelect()
    {
        DatabasePtr db = openDb();
        RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT id, qty AS amount, qty * 2 AS twice FROM item WHERE id > 1 ORDER BY name DESC"));
        QVERIFY(rs->Updatable());
        QCOMPARE(rs->Fields(QStringLiteral("id")).toInt(), 3);
        QVERIFY(rs->Edit());
        QVERIFY(rs->setField(QStringLiteral("amount"), 11));
        QVERIFY(!rs->setField(QStringLiteral("twice"), 1)); // computed
        // The pending value is already visible while the edit is open, before Update writes it.
        QCOMPARE(rs->Fields(QStringLiteral("amount")), QVariant(11));
        QVERIFY(rs->Update());
        QCOMPARE(rs->Fields(QStringLiteral("amount")), QVariant(11));
        // Update keeps the cursor on the edited row.
        QCOMPARE(rs->AbsolutePosition(), 0LL);
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("SELECT qty FROM item WHERE id = 3")), QStringLiteral("qty")),
                 QStringLiteral("11"));
        // A move drops an edit that was not updated.
        QVERIFY(rs->Edit());
        QVERIFY(rs->setField(QStringLiteral("amount"), 99));
        rs->MoveNext();
        rs->MovePrevious();
        QCOMPARE(rs->Fields(QStringLiteral("amount")), QVariant(11));
        // The moves ended the edit, so there is nothing left to update and the call fails.
        QVERIFY(!rs->Update());
    }

    // The result has two rows, members 1 and 2, which share group 10. One Update writes to both
    // tables: mark goes to member 1 and the total, through its alias, to the group.
    void editJoinedRows()
    {
        DatabasePtr db = openDb();
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral(
            "SELECT member.id, member.mark, grp.total AS grpTotal FROM grp INNER JOIN member ON grp.id = member.grp_id "
            "WHERE (grp.id = 10) ORDER BY member.id;"));
        QVERIFY(rs && rs->Updatable());
        QCOMPARE(rs->RecordCount(), 2LL);
        QVERIFY(rs->Edit());
        QVERIFY(rs->setField(QStringLiteral("mark"), -1));
        QVERIFY(rs->setField(QStringLiteral("grpTotal"), 5));
        QVERIFY2(rs->Update(), qPrintable(rs->lastError()));
        rs->MoveNext(); // the other row of the same group shows the new total
        QCOMPARE(rs->Fields(QStringLiteral("grpTotal")), QVariant(5));
        QCOMPARE(rs->Fields(QStringLiteral("mark")), QVariant(0));
        // Only group 10 gets the total and only member 1 gets the mark; the remaining rows keep
        // their 0.
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("SELECT total FROM grp")), QStringLiteral("total")),
                 QStringLiteral("5,0"));
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("SELECT mark FROM member")), QStringLiteral("mark")),
                 QStringLiteral("-1,0,0"));
        QVERIFY(!rs->AddNew()); // rows of two tables cannot be added
        QVERIFY(!rs->Delete());
    }

    // Queries whose rows cannot be written back: duplicates removed, grouped or aggregated rows, a
    // union, and a select from a subquery. They still open for reading.
    void notUpdatable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("distinct") << "SELECT DISTINCT name FROM item";
        QTest::newRow("group by") << "SELECT qty FROM item GROUP BY qty";
        QTest::newRow("aggregate") << "SELECT count(*) AS n FROM item";
        QTest::newRow("union") << "SELECT id FROM item UNION SELECT id FROM grp";
        QTest::newRow("subquery") << "SELECT * FROM (SELECT id FROM item)";
    }

    void notUpdatable()
    {
        QFETCH(QString, sql);
        RecordsetPtr rs = openDb()->OpenRecordset(sql);
        QVERIFY2(rs, "open");
        QVERIFY(!rs->Updatable());
        QVERIFY(!rs->Edit());
        QVERIFY(!rs->AddNew());
        // A refusal must leave a message behind, not just a false return value.
        QVERIFY(!rs->lastError().isEmpty());
    }

    void snapshotIsReadOnly()
    {
        RecordsetPtr rs = openDb()->OpenRecordset(QStringLiteral("item"), dbOpenSnapshot);
        QCOMPARE(rs->RecordCount(), 3LL);
        // The same table opened as a dynaset is updatable in addNewAppliesDefaults, so the refusal
        // here comes from the snapshot type.
        QVERIFY(!rs->Updatable());
    }

    // Deleting leaves the cursor on a gap where the row was: the count drops at once, but the
    // cursor is neither at BOF nor EOF and has no fields to read or row to delete. The next move
    // leaves the gap.
    void deleteRows()
    {
        DatabasePtr db = openDb();
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("item"));
        QVERIFY(rs->MoveNext());
        QVERIFY(rs->Delete());
        QCOMPARE(rs->RecordCount(), 2LL);
        QVERIFY(!rs->EOF() && !rs->BOF());
        QVERIFY(!rs->Fields(QStringLiteral("id")).isValid()); // on the gap
        QVERIFY(!rs->Delete());
        QVERIFY(rs->MoveNext());
        QCOMPARE(rs->Fields(QStringLiteral("id")).toInt(), 3);
        // Delete every row walking forward.
        rs->MoveFirst();
        // The usual delete-and-move loop depends on the gap. If Delete moved to the next row by
        // itself, the MoveNext after it would skip every second row.
        while (!rs->EOF()) {
            QVERIFY(rs->Delete());
            rs->MoveNext();
        }
        QCOMPARE(rs->RecordCount(), 0LL);
        QCOMPARE(db->OpenRecordset(QStringLiteral("item"))->RecordCount(), 0LL);
    }

    // The affected column is the number of rows changed, or -1 where Execute must refuse or fail.
    // Zero is a success.
    void execute_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<long long>("affected");
        // Ids 1 and 3 exist and 0 does not, so two rows change.
        QTest::newRow("update some") << "update item set qty = 1 where id in (1,3,0)" << QVariantList() << 2LL;
        QTest::newRow("update none") << "UPDATE item SET qty = 1 WHERE id = 99" << QVariantList() << 0LL;
        // The apostrophe arrives as a bound value, so it needs no escaping in the SQL text.
        QTest::newRow("insert") << "INSERT INTO item (name) VALUES (?)" << QVariantList{QStringLiteral("O'Brien")} << 1LL;
        QTest::newRow("delete") << "Delete from item where name = 'APPLE'" << QVariantList() << 1LL;
        // The form with a star after DELETE is accepted and removes the three rows.
        QTest::newRow("delete star") << "DELETE * FROM item" << QVariantList() << 3LL;
        // Execute takes statements that change data; a SELECT is refused here and belongs to
        // OpenRecordset.
        QTest::newRow("select") << "SELECT * FROM item" << QVariantList() << -1LL;
        QTest::newRow("bad sql") << "UPDATE nosuch SET x = 1" << QVariantList() << -1LL;
        QTest::newRow("too few parameters") << "DELETE FROM item WHERE id = ?" << QVariantList() << -1LL;
        QTest::newRow("too many parameters") << "DELETE FROM item" << QVariantList{1} << -1LL;
        // A second statement makes the whole call fail; it is not silently dropped.
        QTest::newRow("two statements") << "DELETE FROM item; DELETE FROM grp" << QVariantList() << -1LL;
    }

    void execute()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(long long, affected);
        DatabasePtr db = openDb();
        QCOMPARE(db->Execute(sql, params), affected);
        // The last error must be empty exactly when the call succeeded, which includes the row
        // that changes nothing.
        QCOMPARE(db->lastError().isEmpty(), affected >= 0);
        if (affected >= 0)
            QCOMPARE(db->RecordsAffected(), affected);
    }

    // A transaction that cannot begin on every database begins on none: no
    // database is left holding writes that are never committed.
    void failedBeginLeavesNoTransaction()
    {
        WorkspacePtr ws = workspace();
        const QString p = makeDb();
        DatabasePtr a = ws->OpenDatabase(p, false, false, kConnect);
        DatabasePtr b = ws->OpenDatabase(makeDb(), false, false, kConnect);
        QVERIFY(a && b);
        // A BEGIN sent as plain SQL puts this connection into a transaction the workspace does not
        // know of. SQLite cannot begin another inside it, so the workspace's own begin fails.
        QVERIFY(b->Execute(QStringLiteral("BEGIN")) >= 0); // b cannot join now
        QVERIFY(!ws->BeginTrans());
        QVERIFY(!ws->inTransaction());
        QCOMPARE(a->Execute(QStringLiteral("DELETE FROM item WHERE id = 2")), 1LL);
        // A second connection sees only committed rows. Finding 2 instead of 3 shows that the
        // delete on the first database was committed at once and is not held in a leftover
        // transaction.
        QCOMPARE(openDb(p)->OpenRecordset(QStringLiteral("item"))->RecordCount(), 2LL);
    }

    // A workspace transaction spans its databases, including one opened while it is running, and
    // it can be nested. The test goes through a full rollback, an inner rollback with an outer
    // commit, and the two ways an open transaction is dropped.
    void transactions()
    {
        WorkspacePtr ws = workspace();
        DatabasePtr a = ws->OpenDatabase(makeDb(), false, false, kConnect);
        QVERIFY(ws->BeginTrans());
        DatabasePtr b = ws->OpenDatabase(makeDb(), false, false, kConnect); // joins the running transaction
        QVERIFY(a->Execute(QStringLiteral("DELETE FROM item")) == 3);
        QVERIFY(b->Execute(QStringLiteral("DELETE FROM grp")) == 2);
        QVERIFY(ws->inTransaction());
        QVERIFY(ws->Rollback());
        // One Rollback restores both files: 3 items and 2 groups.
        QCOMPARE(a->OpenRecordset(QStringLiteral("item"))->RecordCount(), 3LL);
        QCOMPARE(b->OpenRecordset(QStringLiteral("grp"))->RecordCount(), 2LL);

        QVERIFY(ws->BeginTrans());
        QCOMPARE(a->Execute(QStringLiteral("DELETE FROM item WHERE id = 1")), 1LL);
        QVERIFY(ws->BeginTrans()); // nested
        QCOMPARE(b->Execute(QStringLiteral("DELETE FROM grp")), 2LL);
        // The added row belongs to the inner level, so a write made through a recordset must be
        // undone just like one made by Execute.
        RecordsetPtr rs = a->OpenRecordset(QStringLiteral("item"));
        QVERIFY(rs->AddNew());
        QVERIFY(rs->Update());
        QVERIFY(ws->Rollback()); // the inner level only
        QVERIFY(ws->CommitTrans());
        QVERIFY(!ws->inTransaction());
        // The outer level removed item 1 from three, and the inner level's added item and deleted
        // groups were undone. That leaves 2 items and 2 groups after the commit.
        QCOMPARE(a->OpenRecordset(QStringLiteral("item"))->RecordCount(), 2LL);
        QCOMPARE(b->OpenRecordset(QStringLiteral("grp"))->RecordCount(), 2LL);
        // With no transaction open, both calls report failure instead of doing nothing quietly.
        QVERIFY(!ws->CommitTrans());
        QVERIFY(!ws->Rollback());
        // Closing the workspace drops an open transaction.
        const QString p = a->Name();
        QVERIFY(ws->BeginTrans());
        QVERIFY(a->Execute(QStringLiteral("DELETE FROM item")) >= 0);
        ws->Close();
        QCOMPARE(openDb(p)->OpenRecordset(QStringLiteral("item"))->RecordCount(), 2LL);
        // So does dropping the workspace while its database lives on.
        WorkspacePtr other = workspace();
        DatabasePtr kept = other->OpenDatabase(p, false, false, kConnect);
        QVERIFY(other->BeginTrans());
        QCOMPARE(kept->Execute(QStringLiteral("DELETE FROM item")), 2LL);
        // The workspace goes away with its transaction still open, and the database has to be
        // rolled back and remain usable: its 2 rows are there again.
        other.reset();
        QCOMPARE(kept->OpenRecordset(QStringLiteral("item"))->RecordCount(), 2LL);
        QCOMPARE(kept->Execute(QStringLiteral("DELETE FROM item WHERE id = 2")), 1LL); // autocommit again
    }

    // The plain table has no declared primary key, so this also checks that AddNew works without
    // one. Unordered selects must return rows as they were inserted.
    void rowsKeepInsertionOrder()
    {
        DatabasePtr db = openDb();
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("SELECT word FROM plain")), QStringLiteral("word")),
                 QStringLiteral("c,a,b"));
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("SELECT word FROM plain ORDER BY word")), QStringLiteral("word")),
                 QStringLiteral("a,b,c"));
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("plain"));
        for (const char *w : {"z", "y"}) {
            QVERIFY(rs->AddNew());
            QVERIFY(rs->setField(QStringLiteral("word"), QString::fromLatin1(w)));
            QVERIFY(rs->Update());
        }
        // The stored order is c, a, b, z, y; leaving out 'a' gives c,b,z,y.
        QCOMPARE(rowsOf(db->OpenRecordset(QStringLiteral("SELECT * FROM plain WHERE word <> 'a'")), QStringLiteral("word")),
                 QStringLiteral("c,b,z,y"));
    }

    // The quotes in the value have to be compared as plain text, which matches no name. Pasted
    // into the SQL, the same value would make the condition true for each row and return 3.
    void parametersAreBound()
    {
        DatabasePtr db = openDb();
        const QString hostile = QStringLiteral("x' OR '1'='1");
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE name = ?"), dbOpenDynaset, {hostile});
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 0LL);
        // A missing parameter makes the open fail with a message that gives the expected number;
        // it is not treated as Null.
        QVERIFY(!db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE name = ?")));
        QCOMPARE(db->lastError(), QStringLiteral("Too few parameters. Expected 1."));
    }

    void requeryAndClose()
    {
        DatabasePtr db = openDb();
        // The values 3 and 0 pass and NULL does not, so there are 2 rows at first.
        RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM item WHERE qty >= ?"), dbOpenDynaset, {0});
        QCOMPARE(rs->RecordCount(), 2LL);
        QVERIFY(db->Execute(QStringLiteral("UPDATE item SET qty = 5")) >= 0);
        // Requery runs the same statement with its bound 0 again. After the update qty is 5 in
        // each row, including the one that was NULL, so 3 rows now pass.
        QVERIFY(rs->Requery());
        QCOMPARE(rs->RecordCount(), 3LL);
        QCOMPARE(rs->Fields(QStringLiteral("qty")), QVariant(5));
        // Closing the database closes its recordsets too. Calls on the closed objects return zero,
        // false, null or -1 and do not crash.
        db->Close();
        QVERIFY(!rs->isOpen());
        QCOMPARE(rs->RecordCount(), 0LL);
        QVERIFY(!rs->MoveFirst());
        QVERIFY(!db->OpenRecordset(QStringLiteral("item")));
        QCOMPARE(db->Execute(QStringLiteral("DELETE FROM item")), -1LL);
    }

    // The error column holds the start of the expected message, since some messages go on with
    // details.
    void failedQueries_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown table") << "SELECT * FROM nosuch" << "Could not find the input table or query 'nosuch'.";
        QTest::newRow("unknown bare table") << "nosuch" << "Could not find the input table or query 'nosuch'.";
        // OpenRecordset refuses a statement that changes data, the counterpart of Execute refusing
        // a SELECT.
        QTest::newRow("action query") << "DELETE FROM item" << "Invalid operation.";
        QTest::newRow("unclosed text") << "SELECT * FROM item WHERE name = 'x" << "Syntax error in string";
        // The table and the SQL are valid, and the failure comes only from converting a name such
        // as 'apple' to an integer. It must still make the open return null, not surface later
        // while reading.
        QTest::newRow("conversion fails") << "SELECT cint(name) FROM item" << "Data type mismatch";
    }

    void failedQueries()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        DatabasePtr db = openDb();
        QVERIFY(!db->OpenRecordset(sql));
        QVERIFY2(db->lastError().startsWith(error), qPrintable(db->lastError()));
    }
};

// Runs the tests without a QCoreApplication, so nothing here may depend on an event loop. The moc
// output is included afterwards because a Q_OBJECT class defined in a .cpp file needs it in the
// same translation unit.
QTEST_APPLESS_MAIN(TestDao)
#include "tst_dao.moc"
