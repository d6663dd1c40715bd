#include "core/clsdb.h"
#include "core/clsuser.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/messagebox.h"

#include <QTemporaryDir>
#include <QtTest>

// The profile lives in the table `user` of the shipped user-database schema.
class TestClsUser : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_workgroup;
    int m_files = 0;

    // A user database from the shipped schema plus the given rows, opened as gclsUserDB.
    void openUserDb(const QStringList &rows = {})
    {
        const QString p = m_dir.filePath(QStringLiteral("userData%1.ovp").arg(++m_files));
        QString error;
        QFile schema(QStringLiteral(QM_TEST_DATA_DIR "/schema/userdata.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        QVERIFY2(dao::buildDatabase(p, credentials::databasePassword(),
                                    QStringList{QString::fromUtf8(schema.readAll())} + rows, &error),
                 qPrintable(error));
        resetGclsUserDB();
        gclsUserDB().dbPath = p;
        QVERIFY(gclsUserDB().connectdrillpack(true));
    }

    int userRows()
    {
        dao::RecordsetPtr rs;
        return gclsUserDB().getData(QStringLiteral("SELECT * FROM user"), rs);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_workgroup = m_dir.filePath(QStringLiteral("drillpack.ovs"));
        QVERIFY(dao::buildWorkgroup(m_workgroup, credentials::databasePassword(),
                                    {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000));
        setSystemDatabase(m_workgroup);
        platform::setMessageBoxHandler([](const QString &text, int, const QString &) {
            qWarning("unexpected message: %s", qPrintable(text));
            return int(platform::IDOK);
        });
    }

    void init() { resetGclsUser(); }

    void cleanupTestCase()
    {
        platform::setMessageBoxHandler({});
        resetGclsUser();
        resetGclsUserDB();
        dao::DBEngine::instance().reset();
    }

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
        u.registerUser();
        QCOMPARE(userRows(), 1);
        QVERIFY(!u.noprofile);

        resetGclsUser();
        gclsUser().getuserinfo();
        QCOMPARE(gclsUser().username, QStringLiteral("Ann Lee"));
        QCOMPARE(gclsUser().email, QStringLiteral("ann@example.org"));
        QCOMPARE(gclsUser().utype, QStringLiteral("0"));
    }

    void registerOverwritesTheFirstRow()
    {
        openUserDb({QStringLiteral("INSERT INTO user VALUES ('Old', 'old@example.org', '7')")});
        clsUser &u = gclsUser();
        u.username = QStringLiteral("New");
        u.email = QStringLiteral("new@example.org");
        u.utype = QStringLiteral("0");
        u.registerUser();
        QCOMPARE(userRows(), 1);
        dao::RecordsetPtr rs;
        gclsUserDB().getData(QStringLiteral("SELECT * FROM user"), rs);
        QCOMPARE(rs->Fields(QStringLiteral("Name")).toString(), QStringLiteral("New"));
        QCOMPARE(rs->Fields(QStringLiteral("preferences")).toString(), QStringLiteral("new@example.org"));
        QCOMPARE(rs->Fields(QStringLiteral("utype")).toString(), QStringLiteral("0"));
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

    void withoutUserDatabase()
    {
        resetGclsUserDB();
        clsUser &u = gclsUser();
        u.username = QStringLiteral("Dee");
        u.email = QStringLiteral("d@example.org");
        u.registerUser(); // nothing to write to: the fields stay, noprofile follows them
        QVERIFY(!u.noprofile);
        u.getuserinfo();
        QCOMPARE(u.username, QStringLiteral("Dee"));
        QVERIFY(!u.noprofile);
    }
};

QTEST_APPLESS_MAIN(TestClsUser)
#include "tst_clsuser.moc"
