// The demo site that quizmillsite serves, on the packages the build makes for
// it: every package its catalogue lists downloads, verifies and installs as
// the version the catalogue and its download-path page name; so the demo
// package's update, once installed, is offered no more.

#include "catalog/downloadlogic.h"
#include "content/clspaper.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "core/utility.h"
#include "demosite.h"
#include "platform/httpclient.h"
#include "tests/common/dbfixture.h"
#include "tests/common/registryfixture.h"
#include "tests/common/sitefixture.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <pugixml.hpp>

namespace {

platform::HttpResponse fetch(const QUrl &url)
{
    platform::HttpClient client;
    platform::HttpResponse response;
    bool done = false;
    QObject::connect(client.get(url), &platform::HttpRequest::finished, [&](const platform::HttpResponse &r) {
        response = r;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        response.status = 0;
    return response;
}

} // namespace

class tst_DemoSite : public QObject {
    Q_OBJECT

    fixture::DatabaseWorld m_world;
    fixture::RegistryFolder m_registry;

    // The site on every package the build made for it.
    QList<demosite::Package> serve(fixture::Site &site)
    {
        demosite::Options options;
        options.packageFolders = demosite::packageFolders(QStringLiteral(QM_SITE_PACKAGES_DIR));
        options.secretKey = site.key.secretKey;
        options.workFolder = m_world.path(QStringLiteral("site"));
        QDir().mkpath(options.workFolder);
        return demosite::serve(site.server, options);
    }

    // Downloads and installs one package as the download manager does, after
    // asking the download-path page; the version the page names.
    QString install(fixture::Site &site, const QString &code)
    {
        const platform::HttpResponse path =
            fetch(site.url(QStringLiteral("downloadpath.php?fname=%1&ftype=dp").arg(code)));
        const DownloadPathInfo info = parseDownloadPath(path.body);
        if (!info.found || info.DownloadHost.isEmpty())
            return QStringLiteral("no download path for ") + code;
        DownloadJob job;
        QSignalSpy verified(&job, &DownloadJob::verified);
        QSignalSpy failed(&job, &DownloadJob::failed);
        job.start(QUrl(info.DownloadHost + QStringLiteral("/drillpack/")), code, QStringLiteral("dp"));
        if (!QTest::qWaitFor([&] { return !verified.isEmpty() || !failed.isEmpty(); }, 30000) || verified.isEmpty())
            return code + QStringLiteral(" not downloaded: ")
                + (failed.isEmpty() ? QString() : failed.first().first().toString());
        const InstallResult result = installPackage(verified.first().first().toString(), code);
        if (!result.ok)
            return code + QStringLiteral(" not installed: ") + result.message;
        return info.DPVersion;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_world.dir.isValid());
        QVERIFY(m_world.useWorkgroup());
        m_world.startRecording();
    }

    void init()
    {
        fixture::useRegistryIn(m_registry.path(), true);
        resetGclsRegistry();
        m_world.useEmptyDataFolder();
    }

    void everyListedPackageInstallsAsListed()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        const QList<demosite::Package> offered = serve(site);
        QVERIFY(offered.size() >= 5);

        const platform::HttpResponse news = fetch(site.url(QStringLiteral("whatsnew.xml")));
        QCOMPARE(news.status, 200);
        pugi::xml_document doc;
        QVERIFY(doc.load_buffer(news.body.constData(), size_t(news.body.size())));
        int listed = 0;
        for (const pugi::xml_node entry : doc.child("Information").child("Drillpacks").children("Drillpack")) {
            ++listed;
            const QString code = QString::fromUtf8(entry.attribute("Code").value());
            const QString version = QString::fromUtf8(entry.attribute("version").value());
            QCOMPARE(install(site, code), version);
            // What is installed is the version the catalogue named, with the
            // counts it gave.
            const QString key = QStringLiteral("Orvanta/Database/") + code;
            QCOMPARE(gclsRegistry().GetRegSetting(QStringLiteral("Software"), key, QStringLiteral("versionno")),
                     version);
            clsPaper &paper = gclsPaper();
            paper.setpath(code);
            QVERIFY2(paper.connectdrillpack(true), qPrintable(code));
            QCOMPARE(paper.VersionNo, version);
            QCOMPARE(QString::number(paper.totalQuestion),
                     QString::fromUtf8(entry.attribute("TotalQuestions").value()));
            QCOMPARE(QString::number(paper.totalTest), QString::fromUtf8(entry.attribute("TotalTests").value()));
            QVERIFY(paper.totalTest > 0);
            for (qint16 t = 1; t <= paper.totalTest; ++t)
                QVERIFY2(paper.gettestq(t) > 0, qPrintable(code));
        }
        QCOMPARE(listed, offered.size());
    }

    // The site offers the demo package in a later version than the one
    // beside the program; installed, it is the version the site names, so
    // the start page's comparison finds nothing newer.
    void demoUpdateIsOfferedUntilInstalled()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        serve(site);
        const platform::HttpResponse page =
            fetch(site.url(QStringLiteral("downloadpath.php?fname=%1&ftype=dp").arg(QStringLiteral(QM_DEMO_CODE))));
        const QString offered = parseDownloadPath(page.body).DPVersion;

        clsPaper &paper = gclsPaper();
        paper.setpath(QStringLiteral(QM_PROGRAM_DIR "/../" QM_DEMO_CODE "/" QM_DEMO_CODE ".ovp"));
        QVERIFY(paper.connectdrillpack(true));
        QVERIFY2(isNewerVersion(paper.VersionNo, offered), qPrintable(paper.VersionNo + u' ' + offered));

        QCOMPARE(install(site, QStringLiteral(QM_DEMO_CODE)), offered);
        paper.setpath(QStringLiteral(QM_DEMO_CODE));
        QVERIFY(paper.connectdrillpack(true));
        QCOMPARE(paper.Drillpack_FullPath, packagesFolder() + QStringLiteral("/" QM_DEMO_CODE "/" QM_DEMO_CODE ".ovp"));
        QVERIFY(!isNewerVersion(paper.VersionNo, offered));
        // The update carries the demo's pictures with it.
        QVERIFY(QFileInfo::exists(packagesFolder() + QStringLiteral("/" QM_DEMO_CODE "/rj45_plug.svg")));
    }
};

QTEST_GUILESS_MAIN(tst_DemoSite)
#include "tst_demosite.moc"
