// Start-up environment: the data folder, its write test, the seeding of the
// shipped files and the fallbacks to the program folder.

#include "core/clsoptions.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "shell/environment.h"
#include "shell/layerreset.h"
#include "shell/shellstate.h"
#include "tests/common/testfiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using fixture::setModified;

// Each test function, and each data row, runs against its own temporary tree: init() makes a
// program folder of shipped files that share one modification time, and a local folder that
// XDG_DATA_HOME points to. A test bends that tree into the case it needs, calls initEnvironment()
// and checks the outcome through dataFolder(), siteURL(), the two XML objects and the DBEngine's
// systemDB(). Message boxes land in m_messages, so a test can also tell whether the user was told.
// The state behind these calls is process-wide, which is why init() resets it and cleanup() takes
// back the handler and the variables.
class tst_Environment : public QObject
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Texts of the message boxes since init(), in the order they came.
    QStringList m_messages;
    // Tests date their own files relative to this time to decide which side is newer.
    QDateTime m_shipped;

    QString program() const { return m_dir->filePath(QStringLiteral("program")); }
    QString local() const { return m_dir->filePath(QStringLiteral("local")); }
    // Written out here instead of being taken from dataFolder(), so that the tests compare the
    // program's choice with an independent value.
    QString data() const { return local() + QStringLiteral("/Orvanta/Quizmill"); }

private Q_SLOTS:
    void init()
    {
        // Has to come first: program(), local() and data() all go through m_dir.
        m_dir = new QTemporaryDir;
        QVERIFY(m_dir->isValid());
        QDir().mkpath(program());
        QDir().mkpath(local());
        // Must be set before initEnvironment() runs, so that the per-user data folder lies in the
        // temporary tree and not in the real user's home.
        qputenv("XDG_DATA_HOME", local().toUtf8());
        qunsetenv("QUIZMILL_SITE_URL");
        platform::registry::setLocations(m_dir->filePath(QStringLiteral("user.ini")),
                                         m_dir->filePath(QStringLiteral("system.ini")));
        // All tests share one process, yet each calls initEnvironment() as if the program had just
        // started.
        resetShellLayer();
        m_messages.clear();
        // Answers OK at once, so no test waits for a click. The handler holds this object, and
        // cleanup() unhooks it.
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            m_messages.append(text);
            return int(platform::IDOK);
        });
        // The shipped files, all of one time, a while ago.
        m_shipped = QDateTime::currentDateTime().addDays(-2);
        // Each file's content carries its own name, for example "shipped vote.xml", so a copy that
        // lands under the wrong name shows up when the bytes are compared.
        for (const QString &name : environment::seededFiles()) {
            fixture::writeBytes(program() + u'/' + name, "shipped " + name.toUtf8());
            setModified(program() + u'/' + name, m_shipped);
        }
        // tips.xml gets well-formed XML instead of the plain text. Writing it moves its time to
        // now, so the shipped time has to be set again afterwards.
        fixture::writeBytes(program() + QStringLiteral("/tips.xml"), "<tips><tip>First</tip><tip>Second</tip></tips>");
        setModified(program() + QStringLiteral("/tips.xml"), m_shipped);
    }

    void cleanup()
    {
        platform::setMessageBoxHandler(nullptr);
        platform::registry::resetLocations();
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("QUIZMILL_SITE_URL");
        // Deleting the QTemporaryDir also removes the whole tree from the disk.
        delete m_dir;
        m_dir = nullptr;
    }

    void firstStartCreatesAndSeeds()
    {
        // The path is passed with a trailing slash on purpose: appPath() has to give it back
        // without one.
        initEnvironment(program() + u'/');
        QCOMPARE(appPath(), program());
        QCOMPARE(dataFolder(), data());
        QVERIFY(QFileInfo(data() + QStringLiteral("/download")).isDir());
        for (const QString &name : environment::seededFiles())
            QCOMPARE(fixture::readBytes(data() + u'/' + name), fixture::readBytes(program() + u'/' + name));
        QVERIFY(m_messages.isEmpty());
        // Having the files copied is not enough; the database engine and both XML objects must
        // also point at the copies in the data folder.
        QCOMPARE(dao::DBEngine::instance().systemDB(), data() + QStringLiteral("/drillpack.ovs"));
        QCOMPARE(gclsTipsXML().xmlfile, data() + QStringLiteral("/tips.xml"));
        QCOMPARE(gclsWhatsNewXML().xmlfile, data() + QStringLiteral("/whatsnew.xml"));
        QVERIFY(!isNotesOpen());
    }

    // A new user's platform data folder may not exist yet: it is made, and
    // the data stays out of the program folder.
    void missingPlatformDataFolderIsMade()
    {
        // init() made this folder, so it has to go again to get the state of a new user.
        QVERIFY(QDir(local()).removeRecursively());
        initEnvironment(program());
        QCOMPARE(dataFolder(), data());
        QVERIFY(QFileInfo(data() + QStringLiteral("/download")).isDir());
        QVERIFY(!QFileInfo::exists(program() + QStringLiteral("/download")));
    }

    void userDataComesFromTheTemplateWhenNotShipped()
    {
        // Without a shipped userData.ovp, the template must arrive under the user database's name.
        // The bytes prove where it came from, since the template's content names the template.
        QFile::remove(program() + QStringLiteral("/userData.ovp"));
        initEnvironment(program());
        QCOMPARE(fixture::readBytes(data() + QStringLiteral("/userData.ovp")),
                 fixture::readBytes(program() + QStringLiteral("/userDataTemplate.ovp")));
    }

    // A copy that fails is passed over and named on the error output; the
    // next files are copied all the same.
    void failedCopiesAreReported()
    {
        QDir().mkpath(data() + QStringLiteral("/download"));
        // Folders where files should go make those copies fail.
        QDir().mkpath(data() + QStringLiteral("/vote.xml"));
        QDir().mkpath(data() + QStringLiteral("/userData.ovp"));
        // ignoreMessage() also fails the test if the warning never comes, so these two calls are
        // checks as well as filters. They must stand before initEnvironment(), which gives the
        // warnings.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Could not copy .*/program/vote\\.xml to ")));
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Could not copy .*/program/userData\\.ovp to ")));
        initEnvironment(program());
        QCOMPARE(fixture::readBytes(data() + QStringLiteral("/tips.xml")),
                 fixture::readBytes(program() + QStringLiteral("/tips.xml")));
        QVERIFY(QFileInfo(data() + QStringLiteral("/vote.xml")).isDir());
        // Whatever stands at the user database's place is kept, not replaced
        // by the template.
        QVERIFY(QFileInfo(data() + QStringLiteral("/userData.ovp")).isDir());
        // A failed copy only warns on the error output; it brings up no message box.
        QVERIFY(m_messages.isEmpty());
    }

    void newerThanRule_data()
    {
        QTest::addColumn<QString>("file");
        // How much later the shipped file is than the user's copy; a negative number means that
        // the user's copy is the newer one.
        QTest::addColumn<int>("sourceLaterBy"); // seconds
        QTest::addColumn<bool>("replaced");
        QTest::newRow("one second later") << "whatsnew.xml" << 1 << true;
        // Equal times do not count as newer, so the user's copy stays.
        QTest::newRow("same time") << "whatsnew.xml" << 0 << false;
        QTest::newRow("target newer") << "quizmill.js" << -30 << false;
        // The user database is the exception to the rule: even a shipped file an hour newer must
        // not replace it.
        QTest::newRow("user data newer shipped") << "userData.ovp" << 3600 << false;
    }

    void newerThanRule()
    {
        QFETCH(QString, file);
        QFETCH(int, sourceLaterBy);
        QFETCH(bool, replaced);
        QDir().mkpath(data() + QStringLiteral("/download"));
        const QString target = data() + u'/' + file;
        fixture::writeBytes(target, "the user's copy");
        // Comes after the write, which would set the time to now. With 1 the target is one second
        // older than the shipped file; with -30 it is 30 seconds newer.
        setModified(target, m_shipped.addSecs(-sourceLaterBy));
        initEnvironment(program());
        // Checks both directions at once: the user's text must be gone when replaced is true and
        // still be there when it is false.
        QCOMPARE(fixture::readBytes(target) == QByteArray("the user's copy"), !replaced);
    }

    void secondStartCopiesNothing()
    {
        initEnvironment(program());
        const QString target = data() + QStringLiteral("/tips.xml");
        fixture::writeBytes(target, "edited since");
        // Gives the edited copy the same time as the shipped file, the closest case in which the
        // second start must still leave it alone.
        setModified(target, m_shipped);
        resetGclsTipsXML();
        initEnvironment(program());
        QCOMPARE(fixture::readBytes(target), QByteArray("edited since"));
    }

    void leftoverTestFileIsOverwritten()
    {
        QDir().mkpath(data() + QStringLiteral("/download"));
        // The old date at the start is the marker: the last check finds it gone only if the write
        // test really wrote over the file.
        fixture::writeBytes(data() + QStringLiteral("/download/testingaccess.txt"), "2001-01-01 old text\r\n");
        initEnvironment(program());
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(fixture::readBytes(data() + QStringLiteral("/whatsnew.xml")), fixture::readBytes(program() + QStringLiteral("/whatsnew.xml")));
        QVERIFY(!fixture::readBytes(data() + QStringLiteral("/download/testingaccess.txt")).startsWith("2001"));
    }

    void writeTestReadsBackWithoutLineBreaks()
    {
        // By default the test file stays behind after the write test; with false as the second
        // argument it is gone afterwards.
        QCOMPARE(environment::writeTest(local()), environment::WriteTest::Passed);
        QVERIFY(QFileInfo::exists(local() + QStringLiteral("/testingaccess.txt")));
        QCOMPARE(environment::writeTest(program(), false), environment::WriteTest::Passed);
        QVERIFY(!QFileInfo::exists(program() + QStringLiteral("/testingaccess.txt")));
    }

    void unwritableDataFolderFallsBackToProgramFolder()
    {
        // A folder where the test file should be: nothing can be written there.
        QDir().mkpath(data() + QStringLiteral("/download/testingaccess.txt"));
        initEnvironment(program());
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith(QStringLiteral("Write Permission Deined! Quizmill Require Access to ")));
        QVERIFY(m_messages.first().contains(local()));
        QCOMPARE(dataFolder(), program());
        // Nothing may be seeded into a data folder that failed its write test.
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("/quizmill.js")));
        QCOMPARE(gclsTipsXML().xmlfile, program() + QStringLiteral("/tips.xml"));
        QCOMPARE(dao::DBEngine::instance().systemDB(), program() + QStringLiteral("/drillpack.ovs"));
        // The program folder is left without a test file after the fallback.
        QVERIFY(!QFileInfo::exists(program() + QStringLiteral("/testingaccess.txt")));
    }

    void unwritableBothFoldersKeepsTheDataFolder()
    {
        QDir().mkpath(data() + QStringLiteral("/download/testingaccess.txt"));
        // Blocks the program folder's write test in the same way, so that neither folder passes.
        // The data folder is then kept, with a single message and without any seeding.
        QDir().mkpath(program() + QStringLiteral("/testingaccess.txt"));
        initEnvironment(program());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(dataFolder(), data());
        QVERIFY(!QFileInfo::exists(data() + QStringLiteral("/quizmill.js")));
    }

    void noDownloadFolderUsesTheProgramFolder()
    {
        // "Orvanta" is a file, so none of the folders below it can be made.
        fixture::writeBytes(local() + QStringLiteral("/Orvanta"), "not a folder");
        initEnvironment(program());
        QCOMPARE(dataFolder(), program());
        // Unlike a failed write test, folders that cannot be made lead to the program folder
        // without a message.
        QVERIFY(m_messages.isEmpty());
        QCOMPARE(gclsWhatsNewXML().xmlfile, program() + QStringLiteral("/whatsnew.xml"));
        QCOMPARE(dao::DBEngine::instance().systemDB(), program() + QStringLiteral("/drillpack.ovs"));
    }

    void workgroupOfTheProgramFolderWhenTheDataFolderHasNone()
    {
        // With no shipped file there is nothing to seed, so the data folder has none either. The
        // path still has to name the program folder, though no file is there.
        QFile::remove(program() + QStringLiteral("/drillpack.ovs"));
        initEnvironment(program());
        QCOMPARE(dao::DBEngine::instance().systemDB(), program() + QStringLiteral("/drillpack.ovs"));
    }

    void siteAddress_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("expected");
        // Two empty strings mean that the variable stays unset and that only the form of the
        // address is checked, not its value.
        QTest::newRow("build setting") << QString() << QString();
        QTest::newRow("override") << "https://mirror.example/quizmill/" << "https://mirror.example/quizmill/";
        // A missing slash at the end has to be added.
        QTest::newRow("override without slash") << "https://mirror.example" << "https://mirror.example/";
    }

    void siteAddress()
    {
        QFETCH(QString, variable);
        QFETCH(QString, expected);
        // init() has already unset the variable, so the first row runs without it.
        if (!variable.isEmpty())
            qputenv("QUIZMILL_SITE_URL", variable.toUtf8());
        initEnvironment(program());
        if (expected.isEmpty())
            QVERIFY(siteURL().endsWith(u'/') && siteURL().startsWith(QStringLiteral("http")));
        else
            QCOMPARE(siteURL(), expected);
    }
};

// Runs without a GUI application object, so no real message box could be shown here; the handler
// from init() stands in for it.
QTEST_GUILESS_MAIN(tst_Environment)
#include "tst_environment.moc"
