// The download manager's logic: the download-path page, the version
// decision, and against the loopback site a package download that completes,
// verifies and installs; one cancelled midway (no partial file left); one
// that the start-up of another Quizmill leaves alone; an engine update kept
// for the exit; ones whose signature is bad, expired or missing (refused,
// nothing installed); and the development key, which installs from the
// loopback site only.

#include "catalog/downloadlogic.h"
#include "core/buildsettings.h"
#include "core/clsmessage.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "platform/archive.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"
#include "tests/common/sitefixture.h"

#include <QDir>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>

namespace {

// Hidden files are listed too, so markers such as ".kept" show up. A folder that does not exist
// gives an empty list, which is why the checks for "nothing left" need no folder to be there.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, while the tests compare whole lists.
    files.sort();
    return files;
}

} // namespace

// The signed site, the job and the installer are run together here: a test publishes m_archive,
// starts a DownloadJob, waits for its closing signal, then looks at the data folder and the
// registry for what was or was not left there.
class tst_Download : public QObject
{
    Q_OBJECT

    fixture::DatabaseWorld m_world;
    fixture::RegistryFolder m_registry;
    QString m_archive; // a signed-to-be package archive of NF120

    // Reads back what an installation wrote. An empty result is how the tests recognise that a
    // package was not registered.
    QString registered(const QString &key, const QString &name)
    {
        return gclsRegistry().GetRegSetting(QStringLiteral("Software"), key, name);
    }

    // The package as publish() offers it, sent in small pieces with pauses
    // between them, so that a transfer is under way for a while.
    void publishSlowly(fixture::Site &site)
    {
        // The ordinary publishing comes first because it also puts the signature in place. Only
        // the archive's resource is then replaced, with the same bytes, so that signature still
        // fits.
        publish(site);
        SiteServer::Resource slow;
        slow.body = fixture::readBytes(m_archive);
        slow.contentType = "application/octet-stream";
        // Pieces of 8 KiB with 30 ms between them give the tests several progress reports between
        // 10 and 99 percent to act in.
        slow.chunkBytes = 8192;
        slow.chunkDelayMs = 30;
        site.server.setResource(QStringLiteral("/dl/drillpack/NF120.qmpkg"), slow);
    }

    // Serves the archive under the download host's folder, signed as given.
    void publish(fixture::Site &site, const QDateTime &expires = QDateTime::currentDateTimeUtc().addDays(7))
    {
        site.publish(QStringLiteral("/dl/drillpack/NF120.qmpkg"), m_archive, QStringLiteral("dp"), expires);
    }

    // The job builds the file name itself from the name and kind: NF120 and "dp" ask for
    // NF120.qmpkg under this folder. Spies must be attached before the call, since a job can fail
    // inside start().
    DownloadJob *startJob(fixture::Site &site, DownloadJob &job)
    {
        job.start(site.url(QStringLiteral("dl/drillpack/")), QStringLiteral("NF120"), QStringLiteral("dp"));
        return &job;
    }

private Q_SLOTS:
    // The archive is built once and only read afterwards; tests that need damaged bytes work on a
    // copy.
    void initTestCase()
    {
        QVERIFY(m_world.dir.isValid());
        QVERIFY(m_world.useWorkgroup());
        m_world.startRecording();
        // A package folder: the database and a picture, several hundred KiB.
        const QString folder = m_world.path(QStringLiteral("src/NF120"));
        QDir().mkpath(folder + QStringLiteral("/files"));
        // The code and version in this row are what the installation tests later expect: NF120
        // must match the name asked for, and 3.2.06 must turn up in the registry.
        QStringList rows{QStringLiteral("INSERT INTO Paper (id, paper_code, Name, VersionNo) VALUES "
                                        "(120, 'NF120', 'Network Security', '3.2.06');")};
        QVERIFY(fixture::buildFromSchema(folder + QStringLiteral("/NF120.ovp"), QStringLiteral("package.sql"), rows));
        fixture::writeBytes(folder + QStringLiteral("/files/pic.svg"), QByteArray(300000, ' ') + "<svg/>");
        m_archive = m_world.path(QStringLiteral("NF120.qmpkg"));
        // The second argument is the folder name inside the archive. An installation asked for
        // under another name refuses it, as the last test shows with NF121.
        QVERIFY(platform::archive::packFolder(folder, QStringLiteral("NF120"), m_archive));
    }

    // Each test and each data row starts with its own registry state and an empty data folder, so
    // a check that nothing was left cannot be upset by an earlier installation.
    void init()
    {
        fixture::useRegistryIn(m_registry.path(), true);
        resetGclsRegistry();
        m_world.useEmptyDataFolder();
        m_world.messages.clear();
    }

    void downloadPathPage()
    {
        const DownloadPathInfo info = parseDownloadPath(
            "<script>\nvar DownloadHost = \"https://dl.quizmill.example\";\n DPFile='NF120.qmpkg'; "
            "var DPVersion = \"3.2.\\u0030\\u0036\";\nlet QMVersion=\"3.2.07\";</script>");
        QVERIFY(info.found);
        QCOMPARE(info.DownloadHost, QStringLiteral("https://dl.quizmill.example"));
        QCOMPARE(info.DPFile, QStringLiteral("NF120.qmpkg"));
        QCOMPARE(info.DPVersion, QStringLiteral("3.2.06"));
        QCOMPARE(info.QMVersion, QStringLiteral("3.2.07"));
        // An error page that holds none of the names must come back as not found, rather than as a
        // page with empty values.
        QVERIFY(!parseDownloadPath("<html><body>Gateway error</body></html>").found);
        // A name that only ends like one of ours is not it.
        QVERIFY(parseDownloadPath("var myDPVersion = \"9.9.99\";").DPVersion.isEmpty());
    }

    void versionDecision_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dpVersion");
        QTest::addColumn<QString>("qmVersion");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("decidedName");
        QTest::addColumn<QString>("decidedKind");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("message");
        // The expected texts are taken from the message table, so rewording a message does not
        // break these rows.
        const QString m5004 = gclsMessage().msg(5004);
        const QString m5005 = gclsMessage().msg(5005);
        const QString m5006 = gclsMessage().msg(5006);
        const QString m5007 = gclsMessage().msg(5007);
        const QString m5009 = gclsMessage().msg(5009);
        // The open package is NF110 3.2.05; the engine 3.2.05.
        QTest::newRow("own update, revision matches")
            << "NF110" << "dp" << "3.2.57" << "3.2.05" << 57 << "NF110" << "dp" << true
            << QString(m5004).replace("%{vno}%", "3.2.57");
        // Same versions as the row above, with the revision one lower: 56 does not reach the 57
        // that ends the package's version, so nothing starts and the second message is added to
        // the first.
        QTest::newRow("own update, needs a newer engine")
            << "NF110" << "dp" << "3.2.57" << "3.2.05" << 56 << "NF110" << "dp" << false
            << QString(m5004).replace("%{vno}%", "3.2.57") + m5005;
        // The package's 3.2.05 is no newer than the open one, but the engine's 3.2.09 is, so both
        // name and kind are switched to the engine update.
        QTest::newRow("own update, only the engine is newer")
            << "NF110" << "dp" << "3.2.05" << "3.2.09" << 5 << "OrvantaQuizmillUpdate" << "qm" << true
            << QString(m5004).replace("%{vno}%", "3.2.09");
        // NS210 is not the open package, so the newer engine on the page neither replaces the
        // download nor adds a message.
        QTest::newRow("another package stays that package")
            << "NS210" << "dp" << "1.0.05" << "3.2.09" << 5 << "NS210" << "dp" << true << QString();
        QTest::newRow("no version information") << "NF110" << "dp" << "" << "3.2.05" << 5 << "NF110" << "dp" << false
                                                << m5009;
        QTest::newRow("nothing newer") << "NF110" << "dp" << "3.2.05" << "3.2.05" << 5 << "NF110" << "dp" << false
                                       << m5006;
        QTest::newRow("engine update") << "OrvantaQuizmillUpdate" << "qm" << "" << "3.2.09" << 5
                                       << "OrvantaQuizmillUpdate" << "qm" << true
                                       << QString(m5004).replace("%{vno}%", "3.2.09");
        // Differs from the row above only in the revision: 7 instead of 5, against an open package
        // that ends in 05. The newer version is still announced, but the download is held back.
        QTest::newRow("engine too new for the package")
            << "OrvantaQuizmillUpdate" << "qm" << "" << "3.2.09" << 7 << "OrvantaQuizmillUpdate" << "qm" << false
            << QString(m5004).replace("%{vno}%", "3.2.09") + m5007;
        // A version with only two parts, "3.2", is treated like a missing one.
        QTest::newRow("engine: no version") << "OrvantaQuizmillUpdate" << "qm" << "" << "3.2" << 5
                                            << "OrvantaQuizmillUpdate" << "qm" << false << m5009;
    }
    void versionDecision()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, dpVersion);
        QFETCH(QString, qmVersion);
        QFETCH(int, revision);
        VersionInputs in;
        // The open package and engine stay fixed at 3.2.05 for all rows, so the page's versions,
        // the revision and the requested download decide the result.
        in.downloadName = name;
        in.downloadKind = kind;
        in.openCode = QStringLiteral("NF110");
        in.openVersion = QStringLiteral("3.2.05");
        in.engineVersion = QStringLiteral("3.2.05");
        in.engineRevision = revision;
        in.page.DPVersion = dpVersion;
        in.page.QMVersion = qmVersion;
        const VersionDecision d = decideVersion(in);
        QTEST(d.downloadName, "decidedName");
        QTEST(d.downloadKind, "decidedKind");
        QTEST(d.start, "start");
        QTEST(d.message, "message");
    }

    void downloadHostByHost_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("taken");
        QTest::newRow("the site's host") << "https://site.example:8443/dl" << "https://site.example:8443/dl";
        QTest::newRow("maker's sub-domain") << "https://dl.quizmill.example" << "https://dl.quizmill.example";
        // The maker's name must end the host, not merely begin it. A refused host leaves the
        // earlier one in force.
        QTest::newRow("look-alike") << "https://quizmill.example.evil.example" << "https://before.example";
        QTest::newRow("maker's name in the path") << "https://evil.example/quizmill.example"
                                                  << "https://before.example";
        QTest::newRow("not the web") << "file:///tmp" << "https://before.example";
    }
    void downloadHostByHost()
    {
        QFETCH(QString, host);
        // siteURL() hands out the program's own setting to be written to. The first row is
        // accepted because its host and port match this address.
        siteURL() = QStringLiteral("https://site.example:8443/");
        VersionInputs in;
        in.downloadName = QStringLiteral("NS210");
        in.downloadKind = QStringLiteral("dp");
        // This is the value expected back whenever the page's host is turned down.
        in.downloadHost = QStringLiteral("https://before.example");
        in.page.DownloadHost = host;
        QTEST(decideVersion(in).downloadHost, "taken");
    }

    void completesVerifiesAndInstalls()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        publish(site);
        // The job has to outlive both installations below, because they read the file from its
        // download folder.
        DownloadJob job;
        QSignalSpy verified(&job, &DownloadJob::verified);
        QSignalSpy progress(&job, &DownloadJob::progress);
        startJob(site, job);
        // The macro keeps the event loop running while it waits; without that, the transfer would
        // make no progress.
        QTRY_COMPARE(verified.size(), 1);
        QVERIFY(progress.size() > 0);
        const QString path = verified.first().first().toString();
        // The verified copy lies in the data folder's own download folder.
        QVERIFY(path.startsWith(dataFolder() + QStringLiteral("/download/")));
        const InstallResult result = installPackage(path, QStringLiteral("NF120"));
        QVERIFY2(result.ok, qPrintable(result.message));
        QCOMPARE(result.packagePath, packagesFolder() + QStringLiteral("/NF120/NF120.ovp"));
        // Comparing the full list also shows that no temporary files or signatures were left among
        // the packages.
        QCOMPARE(filesUnder(packagesFolder()), (QStringList{"NF120/NF120.ovp", "NF120/files/pic.svg"}));
        QCOMPARE(registered(QStringLiteral("Orvanta/Database"), QStringLiteral("NF120")),
                 QStringLiteral("Network Security"));
        QCOMPARE(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("path")), result.packagePath);
        QCOMPARE(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("versionno")),
                 QStringLiteral("3.2.06"));

        // A second install replaces the first whole.
        fixture::writeBytes(packagesFolder() + QStringLiteral("/NF120/stale.txt"), "old");
        // The planted stale.txt must be gone afterwards, which shows that the old folder is
        // replaced and not merely written over.
        QVERIFY(installPackage(path, QStringLiteral("NF120")).ok);
        QCOMPARE(filesUnder(packagesFolder()), (QStringList{"NF120/NF120.ovp", "NF120/files/pic.svg"}));
    }

    void developmentKeyOnlyForThisComputer_data()
    {
        // Two addresses vary separately: the site the program is set to, and the host the file
        // comes from. With the development key both must be the loopback site; the maker's key is
        // not tied to either.
        const QString elsewhere = QStringLiteral("http://mirror.quizmill.example/");
        const QString makerHost = QStringLiteral("http://") + buildsettings::makerDomain() + u'/';
        QTest::addColumn<bool>("development");    // signed with the development key, else the maker's
        QTest::addColumn<QString>("siteAddress"); // empty: the loopback site itself
        QTest::addColumn<QString>("fileHost");    // empty: the site
        QTest::addColumn<bool>("installs");
        QTest::newRow("development key, loopback site") << true << QString() << QString() << true;
        QTest::newRow("development key, site elsewhere") << true << elsewhere << QString() << false;
        QTest::newRow("development key, file from elsewhere") << true << QString() << makerHost << false;
        QTest::newRow("maker's key, site elsewhere") << false << elsewhere << QString() << true;
    }
    void developmentKeyOnlyForThisComputer()
    {
        QFETCH(bool, development);
        QFETCH(QString, siteAddress);
        QFETCH(QString, fileHost);
        QFETCH(bool, installs);
        fixture::Site site(development ? fixture::Site::Signer::Development : fixture::Site::Signer::Own);
        QVERIFY(site.isValid());
        publish(site);
        // Other host names must still reach the loopback server, so requests go through it as a
        // proxy. This has to be set before the job starts.
        if (!siteAddress.isEmpty() || !fileHost.isEmpty())
            site.proxyEverything();
        // Set after the site is built, since the loopback rows use the address that siteURL()
        // holds at that point.
        if (!siteAddress.isEmpty())
            siteURL() = siteAddress;
        // With no file host given, the file comes from the configured site, so in the "site
        // elsewhere" rows both addresses are the mirror.
        const QString host = fileHost.isEmpty() ? siteURL() : fileHost;
        DownloadJob job;
        QSignalSpy verified(&job, &DownloadJob::verified);
        QSignalSpy failed(&job, &DownloadJob::failed);
        job.start(QUrl(host + QStringLiteral("dl/drillpack/")), QStringLiteral("NF120"), QStringLiteral("dp"));
        // Counting both signals ends the wait on either outcome, so a wrong verdict shows at once
        // and not as a timeout.
        QTRY_COMPARE(verified.size() + failed.size(), 1);
        // The file came whole either way: what decides is the key.
        QCOMPARE(site.server.count(QStringLiteral("/dl/drillpack/NF120.qmpkg")), 1);
        if (installs) {
            QCOMPARE(verified.size(), 1);
            QVERIFY(installPackage(verified.first().first().toString(), QStringLiteral("NF120")).ok);
            QVERIFY(!registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("path")).isEmpty());
        } else {
            QCOMPARE(verified.size(), 0);
            // The refusal must be the one for a missing key, which tells this case apart from a
            // signature that does not fit.
            QCOMPARE(failed.first().first().toString(), refusalText(platform::signing::Verdict::NoKey));
            QCOMPARE(filesUnder(dataFolder()), QStringList());
            QVERIFY(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("path")).isEmpty());
        }
    }

    void cancelledMidwayLeavesNothing()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        publishSlowly(site);
        DownloadJob job;
        QSignalSpy cancelled(&job, &DownloadJob::cancelled);
        QSignalSpy verified(&job, &DownloadJob::verified);
        // Cancelled from inside a progress report, as the Stop button may.
        connect(&job, &DownloadJob::progress, this, [&job](int percent) {
            // The upper bound keeps the cancel within the transfer, before the last report at 100
            // percent.
            if (percent >= 10 && percent < 100)
                job.cancel();
        });
        startJob(site, job);
        QTRY_COMPARE(cancelled.size(), 1);
        // Gives late events time to arrive, so that a verified signal sent after the cancel would
        // be caught by the next check.
        QTest::qWait(200);
        QCOMPARE(verified.size(), 0);
        QCOMPARE(job.state(), DownloadJob::State::Cancelled);
        QCOMPARE(filesUnder(dataFolder()), QStringList());
        // Not even the empty packages folder may have been created.
        QVERIFY(!QFileInfo::exists(packagesFolder()));
    }

    void startUpLeavesARunningTransfer()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        publishSlowly(site);
        DownloadJob job;
        QSignalSpy verified(&job, &DownloadJob::verified);
        QSignalSpy failed(&job, &DownloadJob::failed);
        bool recovered = false;
        // Another Quizmill starts while this one downloads.
        connect(&job, &DownloadJob::progress, this, [&recovered](int percent) {
            // The flag limits the recovery to one run in the middle of the transfer, though
            // several reports fall within this range.
            if (percent >= 10 && percent < 100 && !recovered) {
                recovered = true;
                recoverInterruptedInstalls();
            }
        });
        startJob(site, job);
        // The slowed transfer needs more time than the macro's usual limit, and a failure ends the
        // wait as well.
        QTRY_COMPARE_WITH_TIMEOUT(verified.size() + failed.size(), 1, 30000);
        // Without this check the test could pass although no report fell between 10 and 99 percent
        // and the recovery never ran.
        QVERIFY(recovered);
        QCOMPARE(verified.size(), 1);
        QVERIFY(installPackage(job.filePath(), QStringLiteral("NF120")).ok);
    }

    void engineUpdateKeptForTheExitStays()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        const QString update = m_world.path(QStringLiteral("OrvantaQuizmillUpdate.run"));
        // The size stays well above the 10239 bytes that the "too short" row below expects to be
        // refused.
        fixture::writeBytes(update, QByteArray(20000, 'u'));
        site.publish(QStringLiteral("/dl/drillpack/OrvantaQuizmillUpdate.run"), update, QStringLiteral("qm"));
        QString path;
        {
            DownloadJob job;
            QSignalSpy verified(&job, &DownloadJob::verified);
            // The kind "qm" selects the engine's file name, ending in .run here, where a package
            // would end in .qmpkg.
            job.start(site.url(QStringLiteral("dl/drillpack/")), QStringLiteral("OrvantaQuizmillUpdate"),
                      QStringLiteral("qm"));
            QTRY_COMPARE(verified.size(), 1);
            path = job.filePath();
            // Must be called while the job still exists: the folder is examined after the closing
            // brace has destroyed the job, and it is there only because it was kept.
            job.keepFolder();
        }
        const QString folder = QFileInfo(path).path();
        // The .kept marker is what the next start-up goes by; the signature stays beside the
        // update.
        QCOMPARE(filesUnder(folder),
                 (QStringList{".kept", "OrvantaQuizmillUpdate.run", "OrvantaQuizmillUpdate.run.sig"}));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral(".lock")));
        // The next start-up of the same engine keeps it; one of another engine does not.
        recoverInterruptedInstalls();
        QVERIFY(QFileInfo::exists(path));
        // Overwriting the marker with another version makes the folder look like one left for a
        // different engine, so the second recovery must clear it.
        fixture::writeBytes(folder + QStringLiteral("/.kept"), "1.0.01");
        recoverInterruptedInstalls();
        QCOMPARE(filesUnder(dataFolder() + QStringLiteral("/download")), QStringList());
    }

    void refusedDownloads_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad signature") << "tampered" << refusalText(platform::signing::Verdict::BadSignature);
        // A sound signature made with a foreign key gives the same refusal as altered bytes.
        QTest::newRow("another key") << "key" << refusalText(platform::signing::Verdict::BadSignature);
        QTest::newRow("expired") << "expired" << refusalText(platform::signing::Verdict::Expired);
        QTest::newRow("no signature") << "missing" << refusalText(platform::signing::Verdict::Missing);
        QTest::newRow("signed for another name") << "name" << refusalText(platform::signing::Verdict::WrongFile);
        QTest::newRow("too short") << "short" << "Unable to download. Try Again";
        QTest::newRow("error status") << "status" << "Unable to download. Try Again";
    }
    void refusedDownloads()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        fixture::Site site;
        QVERIFY(site.isValid());
        // The expired case needs no branch below: the signature is correct in every other way but
        // ran out a minute ago.
        publish(site, fault == QLatin1String("expired") ? QDateTime::currentDateTimeUtc().addSecs(-60)
                                                       : QDateTime::currentDateTimeUtc().addDays(7));
        const QString path = QStringLiteral("/dl/drillpack/NF120.qmpkg");
        QByteArray bytes = fixture::readBytes(m_archive);
        if (fault == QLatin1String("tampered")) {
            // Flips a single bit in the middle byte, so length and file name still fit and only
            // the signature check can notice.
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x20);
            SiteServer::Resource r;
            r.body = bytes;
            site.server.setResource(path, r);
        } else if (fault == QLatin1String("key")) {
            // The file, name, kind and expiry are all in order; only the signing key differs from
            // the one the site uses.
            const auto other = platform::signing::newKeyPair();
            SiteServer::Resource sig;
            sig.body = platform::signing::signFile(m_archive, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp"),
                                                   QDateTime::currentDateTimeUtc().addDays(7), other.secretKey);
            site.server.setResource(path + QStringLiteral(".sig"), sig);
        } else if (fault == QLatin1String("missing")) {
            site.server.remove(path + QStringLiteral(".sig"));
        } else if (fault == QLatin1String("name")) {
            SiteServer::Resource sig;
            // The archive's bytes are signed correctly, but for NF110.qmpkg, so a valid signature
            // cannot be carried over to another name.
            sig.body = site.sign(m_archive, QStringLiteral("NF110.qmpkg"), QStringLiteral("dp"));
            site.server.setResource(path + QStringLiteral(".sig"), sig);
        } else if (fault == QLatin1String("short")) {
            SiteServer::Resource r;
            // One byte under 10 KiB. The old signature would not fit these bytes either, so the
            // expected message shows that the size is judged first.
            r.body = QByteArray(10239, 'x');
            site.server.setResource(path, r);
        } else if (fault == QLatin1String("status")) {
            SiteServer::Resource r;
            r.status = 500;
            // The body is the genuine archive, so the status of 500 alone must cause the refusal.
            r.body = bytes;
            site.server.setResource(path, r);
        }
        DownloadJob job;
        QSignalSpy failed(&job, &DownloadJob::failed);
        QSignalSpy verified(&job, &DownloadJob::verified);
        startJob(site, job);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(verified.size(), 0);
        QCOMPARE(failed.first().first().toString(), message);
        // Whatever the fault, the downloaded file and its signature must both be gone once the job
        // has failed.
        QCOMPARE(filesUnder(dataFolder()), QStringList());
        QVERIFY(registered(QStringLiteral("Orvanta/Database/NF120"), QStringLiteral("path")).isEmpty());
    }

    // A name has to be a plain code, because it becomes part of the address that is fetched.
    void namesThatAreNoCodeFetchNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbs") << "../NF120";
        QTest::newRow("folder") << "a/NF120";
        QTest::newRow("empty") << "";
    }
    void namesThatAreNoCodeFetchNothing()
    {
        QFETCH(QString, name);
        fixture::Site site;
        QVERIFY(site.isValid());
        DownloadJob job;
        QSignalSpy failed(&job, &DownloadJob::failed);
        job.start(site.url(QStringLiteral("dl/drillpack/")), name, QStringLiteral("dp"));
        // There is no waiting here: the failure must be reported from inside start(), before any
        // request leaves.
        QCOMPARE(failed.size(), 1);
        QVERIFY(site.server.requests().isEmpty());
    }

    void archiveOfAnotherPackageIsNotInstalled()
    {
        // Signed and whole, but the package inside is not the one asked for.
        const QString other = m_world.path(QStringLiteral("other/NF121"));
        QDir().mkpath(other);
        // The folder and database are called NF121 but the Paper row says NF999, so only a look
        // inside the database can reveal the mismatch.
        QVERIFY(fixture::buildFromSchema(other + QStringLiteral("/NF121.ovp"), QStringLiteral("package.sql"),
                                         {QStringLiteral("INSERT INTO Paper (id, paper_code, Name, VersionNo) VALUES "
                                                         "(121, 'NF999', 'Impostor', '1.0.05');")}));
        const QString archive = m_world.path(QStringLiteral("NF121.qmpkg"));
        QVERIFY(platform::archive::packFolder(other, QStringLiteral("NF121"), archive));
        const InstallResult result = installPackage(archive, QStringLiteral("NF121"));
        QVERIFY(!result.ok);
        // Only the beginning of the message is fixed here; the reason that follows may vary.
        QVERIFY(result.message.startsWith(QStringLiteral("Unable to Install.")));
        QVERIFY(!QFileInfo::exists(packagesFolder() + QStringLiteral("/NF121")));
        // And an archive of another folder than its name.
        QVERIFY(!installPackage(m_archive, QStringLiteral("NF121")).ok);
        // Neither refused installation may have registered a path for NF121.
        QVERIFY(registered(QStringLiteral("Orvanta/Database/NF121"), QStringLiteral("path")).isEmpty());
    }
};

// A core application without a GUI is enough, but it is needed: the jobs rely on its event loop
// for network traffic and signals.
QTEST_GUILESS_MAIN(tst_Download)
#include "tst_download.moc"
