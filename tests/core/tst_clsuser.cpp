/*
 * Checks how clsUser moves a profile between its fields and the one row kept in the user database.
 * Most tests build a fresh database with openUserDb, act on the shared gclsUser object, and then
 * read the row back, either directly or through a reset gclsUser. Alongside the stored data they
 * follow noprofile, the flag that tells whether name and e-mail are long enough to count as a
 * profile. The database has to be opened before getuserinfo or registerUser can have any effect on
 * it.
 */
#include "core/clsdb.h"
#include "core/clsuser.h"
#include "core/layerreset.h"
#include "tests/common/dbfixture.h"

#include <QTemporaryDir>
#include <QtTest>

// The profile lives in the table `user` of the shipped user-database schema.
class TestClsUser : public QObject {
    Q_OBJECT

private:
    // Holds the database files and the workgroup file; QTemporaryDir removes the directory when
    // the test object is destroyed.
    QTemporaryDir m_dir;
    fixture::MessageRecorder m_box;
    int m_files = 0;

    // A user database from the shipped schema plus the given rows, opened as gclsUserDB.
    void openUserDb(const QStringList &rows = {})
    {
        const QString p = m_dir.filePath(QStringLiteral("userData%1.ovp").arg(++m_files));
        resetGclsUserDB();
        QVERIFY(fixture::openFromSchema(gclsUserDB(), p, QStringLiteral("userdata.sql"), rows));
    }

    // Relies on getData returning the number of rows; the recordset is needed just as a place for
    // the result.
    int userRows()
    {
        dao::RecordsetPtr rs;
        return gclsUserDB().getData(QStringLiteral("SELECT * FROM user"), rs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(fixture::useWorkgroup(m_dir.filePath(QStringLiteral("drillpack.ovs"))));
        // The handler is in place before recording starts. It writes an unexpected message to the
        // test log as a warning, which does not by itself make a test fail.
        m_box.onMessage = [](const fixture::RecordedMessage &m) {
            qWarning("unexpected message: %s", qPrintable(m.text));
        };
        m_box.startRecording();
    }

    void init()
    {
        // The workgroup is chosen again after the reset, so each test starts from the same state
        // whatever the one before did to the shared objects.
        resetCoreLayer();
        QVERIFY(fixture::useWorkgroup(m_dir.filePath(QStringLiteral("drillpack.ovs"))));
    }

    void cleanupTestCase()
    {
        m_box.stopRecording();
        resetCoreLayer();
    }

    // Follows a profile from nothing to stored. Reading the empty table sets noprofile, and
    // registering then has to insert a row, since there is none to update.
    void emptyTable()
    {
        openUserDb();
        clsUser &u = gclsUser();
        QVERIFY(!u.noprofile); // clear until the profile has been read
        u.getuserinfo();
        QVERIFY(u.username.isEmpty() && u.email.isEmpty() && u.utype.isEmpty());
        QVERIFY(u.noprofile);

        u.username = QStringLiteral("  Ann Lee ");
        u.email = QStringLiteral(" ann@example.org");
        u.utype = QStringLiteral("0");
        QVERIFY(u.registerUser());
        QCOMPARE(userRows(), 1);
        QVERIFY(!u.noprofile);

        // The reference u isn't used past this reset; gclsUser() is called anew, so the values
        // come from the table and not from fields set above. The blanks around the name are gone
        // after the round trip, though this doesn't show which side removed them, as reading trims
        // too.
        resetGclsUser();
        gclsUser().getuserinfo();
        QCOMPARE(gclsUser().username, QStringLiteral("Ann Lee"));
        QCOMPARE(gclsUser().email, QStringLiteral("ann@example.org"));
        QCOMPARE(gclsUser().utype, QStringLiteral("0"));
    }

    // A second registration must replace the row, not add to it, hence the count of 1. The row is
    // read directly to show the column mapping: the e-mail is kept in the column named
    // preferences.
    void registerOverwritesTheFirstRow()
    {
        openUserDb({QStringLiteral("INSERT INTO user VALUES ('Old', 'old@example.org', '7')")});
        clsUser &u = gclsUser();
        u.username = QStringLiteral("New");
        u.email = QStringLiteral("new@example.org");
        u.utype = QStringLiteral("0");
        QVERIFY(u.registerUser());
        QCOMPARE(userRows(), 1);
        dao::RecordsetPtr rs;
        gclsUserDB().getData(QStringLiteral("SELECT * FROM user"), rs);
        QCOMPARE(rs->Fields(QStringLiteral("Name")).toString(), QStringLiteral("New"));
        QCOMPARE(rs->Fields(QStringLiteral("preferences")).toString(), QStringLiteral("new@example.org"));
        QCOMPARE(rs->Fields(QStringLiteral("utype")).toString(), QStringLiteral("0"));
    }

    // A write the database refuses is not reported as done and leaves the
    // stored profile as it was.
    void refusedWriteKeepsTheRow()
    {
        // The trigger fires on UPDATE only, so the old row must be there for the refusal to
        // happen.
        openUserDb({QStringLiteral("INSERT INTO user VALUES ('Old', 'old@example.org', '7')"),
                    QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON user "
                                   "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END")});
        clsUser &u = gclsUser();
        u.username = QStringLiteral("New");
        u.email = QStringLiteral("new@example.org");
        u.utype = QStringLiteral("0");
        QVERIFY(!u.registerUser());
        // noprofile follows the fields, "New" and its address, and not the outcome of the write.
        // Callers must use the return value to learn whether the profile was stored.
        QVERIFY(!u.noprofile);
        resetGclsUser();
        gclsUser().getuserinfo();
        QCOMPARE(gclsUser().username, QStringLiteral("Old"));
        QCOMPARE(gclsUser().utype, QStringLiteral("7"));
    }

    void storedProfileIsTrimmed()
    {
        openUserDb({QStringLiteral("INSERT INTO user VALUES ('  Bo  ', ' b@x.org ', ' 12 ')")});
        clsUser &u = gclsUser();
        u.getuserinfo();
        QCOMPARE(u.username, QStringLiteral("Bo"));
        QCOMPARE(u.email, QStringLiteral("b@x.org"));
        QCOMPARE(u.utype, QStringLiteral("12"));
        QVERIFY(!u.noprofile);
    }

    // A NULL column leaves the field as it was instead of clearing it. On an object that is
    // reused, a value from earlier use can therefore survive a read.
    void nullColumnKeepsTheField()
    {
        openUserDb({QStringLiteral("INSERT INTO user VALUES ('Cy', NULL, NULL)")});
        clsUser &u = gclsUser();
        u.email = QStringLiteral("kept@example.org");
        u.utype = QStringLiteral("5");
        u.getuserinfo();
        QCOMPARE(u.username, QStringLiteral("Cy"));
        QCOMPARE(u.email, QStringLiteral("kept@example.org"));
        QCOMPARE(u.utype, QStringLiteral("5"));
    }

    // Both texts need at least two characters, and one that is too short is enough to set the
    // flag. The form of the address isn't examined: "a@" passes.
    void noprofile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("noprofile");
        QTest::newRow("two characters each") << "Al" << "a@" << false;
        QTest::newRow("one-character name") << "A" << "al@example.org" << true;
        QTest::newRow("one-character e-mail") << "Alice" << "a" << true;
        QTest::newRow("both empty") << "" << "" << true;
    }

    void noprofile()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(bool, noprofile);
        clsUser &u = gclsUser();
        u.username = name;
        u.email = email;
        u.setprofile();
        QCOMPARE(u.noprofile, noprofile);
    }

    // With no database open, registerUser reports failure and getuserinfo changes nothing, so what
    // was typed in isn't lost. noprofile still ends up false because "Dee" and the address are
    // long enough.
    void withoutUserDatabase()
    {
        resetGclsUserDB();
        clsUser &u = gclsUser();
        u.username = QStringLiteral("Dee");
        u.email = QStringLiteral("d@example.org");
        QVERIFY(!u.registerUser()); // nothing to write to: the fields stay, noprofile follows them
        QVERIFY(!u.noprofile);
        u.getuserinfo();
        QCOMPARE(u.username, QStringLiteral("Dee"));
        QVERIFY(!u.noprofile);
    }
};

QTEST_APPLESS_MAIN(TestClsUser)
#include "tst_clsuser.moc"
