// Installing a package over an installed one when a step fails, and when the
// process is killed at a step: afterwards the old or the new copy is in
// place, registered as it is, and opens; the start-up's recovery then leaves
// nothing of the install behind. Also what the recovery keeps (an install or
// a transfer a running process holds, the engine update kept for the exit)
// and what it puts back (a copy moved aside without a journal); an install
// whose end the recovery cannot reach, which refuses the next install and
// keeps its journal; the message for an archive that is too large when
// unpacked; and the install a window starts, whose unpack runs beside the
// window's events.

#include "catalog/downloadlogic.h"
#include "content/clspaper.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "core/utility.h"
#include "platform/archive.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

struct Version
{
    QString name;
    QString number;
};

const Version kOld{QStringLiteral("Network Security"), QStringLiteral("3.2.05")};
const Version kNew{QStringLiteral("Network Security Plus"), QStringLiteral("3.2.06")};
const QString kCode = QStringLiteral("NF120");

// The names with the ids of staging and aside folders cut off.
QStringList withoutIds(QStringList names)
{
    static const QRegularExpression id(QStringLiteral("^(\\.install-|\\.old-NF120-)[0-9a-f]{32}$"));
    for (QString &name : names)
        name.replace(id, QStringLiteral("\\1"));
    names.sort();
    return names;
}

QString registered(const QString &key, const QString &name)
{
    return gclsRegistry().GetRegSetting(QStringLiteral("Software"), key, name);
}

} // namespace

class tst_Install : public QObject
{
    Q_OBJECT

    fixture::DatabaseWorld m_world;
    fixture::RegistryFolder m_registry;
    QString m_old; // archives of the two versions of NF120
    QString m_new;
    QString m_bomb; // an NF120 archive that unpacks to far more than it holds

    bool pack(const QString &folderName, const Version &v, const QByteArray &filler, QString &archive)
    {
        const QString folder = m_world.path(folderName + QStringLiteral("/NF120"));
        QDir().mkpath(folder + QStringLiteral("/files"));
        const QString row = QStringLiteral("INSERT INTO Paper (id, paper_code, Name, VersionNo) VALUES "
                                           "(120, 'NF120', '%1', '%2');")
                                .arg(v.name, v.number);
        if (!fixture::buildFromSchema(folder + QStringLiteral("/NF120.ovp"), QStringLiteral("package.sql"), {row}))
            return false;
        QFile picture(folder + QStringLiteral("/files/pic.svg"));
        if (!picture.open(QIODevice::WriteOnly) || picture.write(filler) != filler.size())
            return false;
        picture.close();
        archive = m_world.path(folderName + QStringLiteral(".qmpkg"));
        return platform::archive::packFolder(folder, kCode, archive);
    }

    // The package list's entry, the path and the version name the copy in
    // place, which opens as the program opens it, by its code.
    void expectInstalled(const Version &v)
    {
        const QString file = packagesFolder() + QStringLiteral("/NF120/NF120.ovp");
        QCOMPARE(registered(QStringLiteral("Orvanta/Database"), kCode), v.name);
        QCOMPARE(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("path")), file);
        QCOMPARE(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("versionno")), v.number);
        clsPaper &paper = gclsPaper();
        paper.setpath(kCode);
        QVERIFY(paper.connectdrillpack(true));
        QCOMPARE(paper.PaperName, v.name);
        QCOMPARE(paper.VersionNo, v.number);
        fixture::closeDatabases();
        resetGclsPaper();
    }

    void expectNothingInstalled()
    {
        QVERIFY(registered(QStringLiteral("Orvanta/Database"), kCode).isEmpty());
        QVERIFY(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("path")).isEmpty());
        QVERIFY(!QFileInfo::exists(packagesFolder() + QStringLiteral("/NF120")));
    }

    // What is in the package and download folders beside the packages.
    QStringList leftovers() const
    {
        QStringList names;
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString &name : QDir(packagesFolder()).entryList(all)) {
            if (name != kCode)
                names << name;
        }
        for (const QString &name : QDir(dataFolder() + QStringLiteral("/download")).entryList(all))
            names << QStringLiteral("download/") + name;
        return names;
    }

    // A transfer's folder as a download leaves it; kept: the engine version
    // its mark names (none when null).
    QString plantTransfer(const QString &kept = QString())
    {
        const QString folder =
            dataFolder() + QStringLiteral("/download/get-") + QUuid::createUuid().toString(QUuid::Id128);
        QDir().mkpath(folder);
        fixture::writeBytes(folder + QStringLiteral("/OrvantaQuizmillUpdate.run"), QByteArray(20000, 'u'));
        if (!kept.isNull())
            fixture::writeBytes(folder + QStringLiteral("/.kept"), kept.toUtf8());
        return folder;
    }

    // Runs the install of the new version in a process of its own that
    // kills itself as the install reaches step.
    void killedInstall(const QString &step)
    {
        QProcess child;
        child.start(
            QStringLiteral(QM_KILLED_INSTALL),
            {dataFolder(), m_registry.path(), m_world.path(QStringLiteral("drillpack.ovs")), m_new, kCode, step});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_world.dir.isValid());
        QVERIFY(m_world.useWorkgroup());
        m_world.startRecording();
        QVERIFY(pack(QStringLiteral("old"), kOld, QByteArray(1000, 'o'), m_old));
        QVERIFY(pack(QStringLiteral("new"), kNew, QByteArray(1000, 'n'), m_new));
        // 20 MiB of zeros pack into a few KiB.
        QVERIFY(pack(QStringLiteral("bomb"), kNew, QByteArray(20 * 1024 * 1024, '\0'), m_bomb));
        QVERIFY(QFileInfo(m_bomb).size() < 1024 * 1024);
    }

    void init()
    {
        installStepHook() = nullptr;
        fixture::useRegistryIn(m_registry.path(), true);
        resetGclsRegistry();
        const QString data = m_world.path(QStringLiteral("data"));
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        dataFolder() = data;
    }

    void cleanup() { installStepHook() = nullptr; }

    void failedStepLeavesOldOrNew_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<bool>("fresh");     // nothing installed before
        QTest::addColumn<bool>("installed"); // the new copy
        QTest::newRow("unpack") << "unpack" << false << false;
        QTest::newRow("journal") << "journal" << false << false;
        QTest::newRow("aside") << "aside" << false << false;
        QTest::newRow("place") << "place" << false << false;
        QTest::newRow("register") << "register" << false << false;
        QTest::newRow("sync") << "sync" << false << true;
        QTest::newRow("clear") << "clear" << false << true;
        QTest::newRow("tidy") << "tidy" << false << true;
        QTest::newRow("first install, place") << "place" << true << false;
        QTest::newRow("first install, register") << "register" << true << false;
        QTest::newRow("first install, clear") << "clear" << true << true;
    }
    void failedStepLeavesOldOrNew()
    {
        QFETCH(QString, failing);
        QFETCH(bool, fresh);
        QFETCH(bool, installed);
        if (!fresh)
            QVERIFY(installPackage(m_old, kCode).ok);
        installStepHook() = [failing](const QString &step) { return step != failing; };
        const InstallResult result = installPackage(m_new, kCode);
        installStepHook() = nullptr;
        QCOMPARE(result.ok, installed);
        if (!installed)
            QVERIFY(result.message.startsWith(QStringLiteral("Unable to Install.")));
        // Right after the failure, and again after the next start-up.
        for (int pass = 0; pass < 2; ++pass) {
            if (installed)
                expectInstalled(kNew);
            else if (fresh)
                expectNothingInstalled();
            else
                expectInstalled(kOld);
            if (QTest::currentTestFailed())
                return;
            recoverInterruptedInstalls();
        }
        QCOMPARE(leftovers(), QStringList());
    }

    void killedStepLeavesOldOrNew_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("installed");
        // What the kill leaves beside the packages (names without their ids),
        // and whether the package's folder is missing meanwhile.
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<bool>("missing");
        const QString staging = QStringLiteral(".install-");
        const QString journal = QStringLiteral(".install.journal");
        const QString lock = QStringLiteral(".install.lock");
        const QString aside = QStringLiteral(".old-NF120-");
        QTest::newRow("unpack") << "unpack" << false << QStringList{staging, lock} << false;
        QTest::newRow("journal") << "journal" << false << QStringList{staging, lock} << false;
        QTest::newRow("aside") << "aside" << false << QStringList{staging, journal, lock} << false;
        QTest::newRow("place") << "place" << false << QStringList{staging, journal, lock, aside} << true;
        QTest::newRow("register") << "register" << true << QStringList{staging, journal, lock, aside} << false;
        QTest::newRow("clear") << "clear" << true << QStringList{staging, journal, lock, aside} << false;
        QTest::newRow("tidy") << "tidy" << true << QStringList{staging, lock, aside} << false;
    }
    void killedStepLeavesOldOrNew()
    {
        QFETCH(QString, step);
        QFETCH(bool, installed);
        QFETCH(QStringList, left);
        QFETCH(bool, missing);
        QVERIFY(installPackage(m_old, kCode).ok);
        killedInstall(step);
        QCOMPARE(withoutIds(leftovers()), left);
        QCOMPARE(!QFileInfo::exists(packagesFolder() + QStringLiteral("/NF120")), missing);
        recoverInterruptedInstalls();
        expectInstalled(installed ? kNew : kOld);
        QCOMPARE(leftovers(), QStringList());
    }

    void copyMovedAsideWithoutJournalGoesBack()
    {
        // As an install without a journal left it when killed between its
        // two moves: the package folder missing, full copies beside it.
        QVERIFY(installPackage(m_old, kCode).ok);
        const QString root = packagesFolder();
        QVERIFY(QDir().rename(root + QStringLiteral("/NF120"),
                              root + QStringLiteral("/.old-NF120-") + QUuid::createUuid().toString(QUuid::Id128)));
        QDir().mkpath(root + QStringLiteral("/.install-a1B2c3/NF120"));
        fixture::writeBytes(root + QStringLiteral("/.install-a1B2c3/NF120/NF120.ovp"), "partial");
        recoverInterruptedInstalls();
        expectInstalled(kOld);
        QCOMPARE(leftovers(), QStringList());
    }

    void installHeldByAnotherProcessIsLeftAlone()
    {
        QVERIFY(installPackage(m_old, kCode).ok);
        installStepHook() = [](const QString &step) { return step != QLatin1String("clear"); };
        QVERIFY(installPackage(m_new, kCode).ok);
        installStepHook() = nullptr;
        const QStringList before = leftovers();
        QVERIFY(before.contains(QStringLiteral(".install.journal")));
        {
            // A running Quizmill (here: this one) holds the install.
            QLockFile other(packagesFolder() + QStringLiteral("/.install.lock"));
            QVERIFY(other.tryLock(0));
            recoverInterruptedInstalls();
            QStringList held = before + QStringList{QStringLiteral(".install.lock")};
            held.sort();
            QCOMPARE(leftovers(), held);
            const InstallResult refused = installPackage(m_new, kCode);
            QVERIFY(!refused.ok);
            QCOMPARE(refused.message,
                     QStringLiteral("Unable to Install. Another Quizmill is installing a Drillpack; try again later."));
        }
        recoverInterruptedInstalls();
        expectInstalled(kNew);
        QCOMPARE(leftovers(), QStringList());
    }

    void transfersLeftByEndedProcessesGo()
    {
        // The lock file of a process that was killed holding it.
        killedInstall(QStringLiteral("unpack"));
        const QByteArray deadLock = fixture::readBytes(packagesFolder() + QStringLiteral("/.install.lock"));
        QVERIFY(!deadLock.isEmpty());
        const QString engine = getEngineVersion();
        plantTransfer();
        const QString killed = plantTransfer();
        fixture::writeBytes(killed + QStringLiteral(".lock"), deadLock);
        fixture::writeBytes(dataFolder() + QStringLiteral("/download/get-gone.lock"), deadLock);
        plantTransfer(engine); // superseded by the newer one below
        QTest::qWait(1100);    // folder times may count whole seconds
        const QString kept = plantTransfer(engine);
        plantTransfer(QStringLiteral("1.0.01")); // kept by an engine no longer running
        // A transfer of a running Quizmill (here: this one).
        const QString running = plantTransfer();
        QLockFile held(running + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));

        recoverInterruptedInstalls();
        const QString download = dataFolder() + QStringLiteral("/download/");
        QStringList expected{kept.mid(download.size()), running.mid(download.size()),
                             running.mid(download.size()) + QStringLiteral(".lock")};
        expected.sort();
        QCOMPARE(QDir(download).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
        QVERIFY(QFileInfo::exists(kept + QStringLiteral("/OrvantaQuizmillUpdate.run")));
    }

    // The registration is synced to the disk before the journal that would
    // undo it goes.
    void stepsInOrder()
    {
        QVERIFY(installPackage(m_old, kCode).ok);
        QStringList steps;
        installStepHook() = [&steps](const QString &step) {
            steps << step;
            return true;
        };
        QVERIFY(installPackage(m_new, kCode).ok);
        QCOMPARE(steps, (QStringList{"unpack", "journal", "aside", "place", "register", "sync", "clear", "tidy"}));
    }

    void unsettledInstallRefusesTheNext()
    {
        QVERIFY(installPackage(m_old, kCode).ok);
        // Killed between its two moves: the old copy aside, the journal kept.
        killedInstall(QStringLiteral("place"));
        const QString root = packagesFolder();
        const QString journal = root + QStringLiteral("/.install.journal");
        // Where the old copy must come back stands a link to nowhere: the
        // recovery cannot end the install.
        QVERIFY(QFile::link(root + QStringLiteral("/nowhere"), root + QStringLiteral("/NF120")));
        recoverInterruptedInstalls();
        const QByteArray kept = fixture::readBytes(journal);
        QVERIFY(!kept.isEmpty());
        QStringList left = leftovers();
        left.removeAll(QStringLiteral(".install.lock"));
        QCOMPARE(withoutIds(left), (QStringList{".install-", ".install.journal", ".old-NF120-"}));

        const InstallResult refused = installPackage(m_new, kCode);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.message,
                 QStringLiteral("Unable to Install. An earlier Drillpack install could not be finished. Check that "
                                "the disk has free space and that the folder %1 can be written, then start Quizmill "
                                "again.")
                     .arg(QDir::toNativeSeparators(root)));
        QCOMPARE(fixture::readBytes(journal), kept);
        QStringList after = leftovers();
        after.removeAll(QStringLiteral(".install.lock"));
        QCOMPARE(after, left);

        // Once the way is clear the next start-up ends the old install, and
        // the next install goes through.
        QVERIFY(QFile::remove(root + QStringLiteral("/NF120")));
        recoverInterruptedInstalls();
        expectInstalled(kOld);
        QVERIFY(installPackage(m_new, kCode).ok);
        expectInstalled(kNew);
        QCOMPARE(leftovers(), QStringList());
    }

    // A window's install: the unpack waits until the thread that started the
    // install has handled an event, so it only ends when it runs beside the
    // event loop; a second start meanwhile does nothing.
    void windowInstallRunsBesideItsEvents()
    {
        QVERIFY(installPackage(m_old, kCode).ok);
        auto answered = std::make_shared<QSemaphore>();
        installStepHook() = [this, answered](const QString &step) {
            if (step == QLatin1String("unpack"))
                QMetaObject::invokeMethod(this, [answered] { answered->release(); }, Qt::QueuedConnection);
            return step != QLatin1String("unpack") || answered->tryAcquire(1, 60000);
        };
        PackageInstall install;
        QList<InstallResult> results;
        connect(&install, &PackageInstall::finished, this, [&results](const InstallResult &r) { results << r; });
        install.start(m_new, kCode);
        QVERIFY(install.isRunning());
        install.start(m_old, kCode);
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 120000);
        QVERIFY2(results.first().ok, qPrintable(results.first().message));
        QVERIFY(!install.isRunning());
        expectInstalled(kNew);
        QCOMPARE(leftovers(), QStringList());
    }

    // Refused before its unpack (the package folder held by another
    // Quizmill), or gone in the middle of it: nothing changes.
    void windowInstallThatEndsEarlyLeavesNothing()
    {
        QVERIFY(installPackage(m_old, kCode).ok);
        {
            QLockFile other(packagesFolder() + QStringLiteral("/.install.lock"));
            QVERIFY(other.tryLock(0));
            PackageInstall install;
            QList<InstallResult> results;
            connect(&install, &PackageInstall::finished, this, [&results](const InstallResult &r) { results << r; });
            install.start(m_new, kCode);
            QCOMPARE(results.size(), 1);
            QVERIFY(!results.first().ok);
            QVERIFY(!install.isRunning());
        }
        auto unpacking = std::make_shared<QSemaphore>();
        installStepHook() = [unpacking](const QString &step) {
            if (step == QLatin1String("unpack"))
                unpacking->release();
            return true;
        };
        {
            PackageInstall install;
            install.start(m_new, kCode);
            QVERIFY(unpacking->tryAcquire(1, 60000));
        }
        expectInstalled(kOld);
        QCOMPARE(leftovers(), QStringList());
    }

    void archiveTooLargeWhenUnpacked()
    {
        QVERIFY(installPackage(m_old, kCode).ok);
        const InstallResult result = installPackage(m_bomb, kCode);
        QVERIFY(!result.ok);
        QCOMPARE(result.message,
                 QStringLiteral("Unable to Install. The Drillpack archive is too large when unpacked."));
        expectInstalled(kOld);
        QCOMPARE(leftovers(), QStringList());
    }
};

QTEST_GUILESS_MAIN(tst_Install)
#include "tst_install.moc"
