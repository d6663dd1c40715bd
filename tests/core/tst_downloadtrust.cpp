// Which signing key is trusted for which web site: the maker's key for any
// site, the development key of the demo site (whose secret half ships with
// the sources) only for a site on this computer, judged by the site in force
// when a download is checked.

#include "core/buildsettings.h"
#include "core/downloadtrust.h"
#include "core/globals.h"
#include "core/layerreset.h"
#include "platform/signing.h"
#include "siteserver.h"
#include "tests/common/testfiles.h"

#include <QTemporaryDir>
#include <QtTest>

// Each table row runs the whole chain for one site: the host check, the key check, and then a real
// signed file verified through the global settings.
class TestDownloadTrust : public QObject {
    Q_OBJECT
private:
    // Derived from a fixed seed, so the pair is the same on each run and can be compared with the
    // key built into the program.
    const platform::signing::KeyPair m_development = platform::signing::keyPairFromSeed(SiteServer::developmentSeed());
    // A fresh pair made for this run. It differs from the development key, which is all these
    // tests need to treat it as the maker's.
    const platform::signing::KeyPair m_maker = platform::signing::newKeyPair();

private slots:
    // The tests assign siteURL() and trustedUpdateKey(), which are global. QtTest calls this after
    // each table row, so no row sees the site or key of the one before.
    void cleanup() { resetCoreLayer(); }

    void theDemoSiteSignsWithTheBuildsDevelopmentKey()
    {
        QVERIFY(!m_development.secretKey.isEmpty());
        QCOMPARE(m_development.publicKey, buildsettings::developmentUpdateKey());
    }

    void keyTrustedForSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("development"); // the development key is trusted
        QTest::newRow("loopback v4") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("loopback v4, another of 127/8") << "http://127.45.3.9/" << true;
        QTest::newRow("loopback v6") << "http://[::1]:8080/" << true;
        QTest::newRow("localhost") << "http://localhost:8080/" << true;
        QTest::newRow("localhost in capitals") << "https://LOCALHOST/" << true;
        // In a URL the host is what follows the @, so this one leads to 127.0.0.1. The row
        // "loopback only as the user part" is the reverse case and must fail.
        QTest::newRow("user part names another host") << "http://evil.example@127.0.0.1/" << true;
        QTest::newRow("the maker's host") << "https://www.quizmill.example/" << false;
        QTest::newRow("named like a loopback address") << "http://127.0.0.1.evil.example/" << false;
        QTest::newRow("named like localhost") << "http://localhost.evil.example/" << false;
        QTest::newRow("loopback only as the user part") << "http://127.0.0.1@evil.example/" << false;
        QTest::newRow("private address") << "http://10.0.0.1/" << false;
        QTest::newRow("next to 127/8") << "http://128.0.0.1/" << false;
        QTest::newRow("v6, not loopback") << "http://[::2]/" << false;
        QTest::newRow("unspecified address") << "http://0.0.0.0/" << false;
        QTest::newRow("no site") << "" << false;
        QTest::newRow("no host") << "file:///tmp/site/" << false;
    }
    void keyTrustedForSite()
    {
        QFETCH(QString, site);
        QFETCH(bool, development);
        QCOMPARE(isLoopbackAddress(QUrl(site)), development);
        QCOMPARE(isKeyTrustedFor(m_development.publicKey, QUrl(site)), development);
        QVERIFY(isKeyTrustedFor(m_maker.publicKey, QUrl(site)));
        // An empty key is refused for each site in the table, loopback included, so an unset key
        // never counts as trusted.
        QVERIFY(!isKeyTrustedFor(QByteArray(), QUrl(site)));

        // A file signed with the development key passes only while such a
        // site is in force; the maker's key passes everywhere.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("NF120.qmpkg"));
        fixture::writeBytes(file, QByteArray(20000, 'p'));
        const QDateTime expires = QDateTime::currentDateTimeUtc().addDays(1);
        siteURL() = site;
        trustedUpdateKey() = m_development.publicKey;
        // The package must exist before this step because signFile reads it. The name and the "dp"
        // given here are the same ones verifyDownload is asked about below.
        fixture::writeBytes(signaturePathOf(file),
                            platform::signing::signFile(file, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp"),
                                                        expires, m_development.secretKey));
        QCOMPARE(isTrustedKeyInForce(), development);
        // The signature matches the file in both cases. Away from loopback the verdict is NoKey
        // because the key itself is not accepted there.
        QCOMPARE(verifyDownload(file, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp")),
                 development ? platform::signing::Verdict::Good : platform::signing::Verdict::NoKey);
        trustedUpdateKey() = m_maker.publicKey;
        // Replaces the first signature at the same path. The key in force was switched just
        // before, so file, signature and key agree again.
        fixture::writeBytes(signaturePathOf(file),
                            platform::signing::signFile(file, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp"),
                                                        expires, m_maker.secretKey));
        QCOMPARE(verifyDownload(file, QStringLiteral("NF120.qmpkg"), QStringLiteral("dp")),
                 platform::signing::Verdict::Good);
    }

    void theSourceOfADownloadCountsToo_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("trusted");
        // With no source given, the site in force decides alone; it is a loopback address in this
        // test.
        QTest::newRow("none given") << "" << true;
        QTest::newRow("this computer") << "http://127.0.0.1:8080/dl/drillpack/NF120.qmpkg" << true;
        QTest::newRow("elsewhere") << "https://dl.quizmill.example/drillpack/NF120.qmpkg" << false;
    }
    void theSourceOfADownloadCountsToo()
    {
        QFETCH(QString, source);
        QFETCH(bool, trusted);
        siteURL() = QStringLiteral("http://127.0.0.1:8080/");
        trustedUpdateKey() = m_development.publicKey;
        // A loopback site is not enough for the development key: a download that comes from
        // another host is refused as well.
        QCOMPARE(isTrustedKeyInForce(QUrl(source)), trusted);
        trustedUpdateKey() = m_maker.publicKey;
        QVERIFY(isTrustedKeyInForce(QUrl(source)));
    }
};

QTEST_GUILESS_MAIN(TestDownloadTrust)
#include "tst_downloadtrust.moc"
