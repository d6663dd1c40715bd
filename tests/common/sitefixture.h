#pragma once
// The loopback web site for tests: a SiteServer on 127.0.0.1 and a free
// port, made the site in force (siteURL()), with a key pair trusted for
// downloads: the test's own (as the maker's key would be) or the development
// key of the demo site. Everything goes back at the fixture's end.

#include "core/downloadtrust.h"
#include "core/globals.h"
#include "platform/signing.h"
#include "siteserver.h"

#include <QDateTime>
#include <QFile>
#include <QNetworkProxy>
#include <QTest>

namespace fixture {

class Site
{
public:
    enum class Signer { Own, Development };

    SiteServer server;
    platform::signing::KeyPair key;

    explicit Site(Signer signer = Signer::Own)
        : key(signer == Signer::Development ? platform::signing::keyPairFromSeed(SiteServer::developmentSeed())
                                            : platform::signing::newKeyPair())
    {
        m_started = server.start();
        m_oldSite = siteURL();
        if (m_started)
            siteURL() = server.siteUrl().toString();
        trustedUpdateKey() = key.publicKey;
    }
    ~Site()
    {
        if (m_proxied)
            QNetworkProxy::setApplicationProxy(m_oldProxy);
        siteURL() = m_oldSite;
        resetTrustedUpdateKey();
    }
    Site(const Site &) = delete;
    Site &operator=(const Site &) = delete;

    bool isValid() const { return m_started && !key.secretKey.isEmpty(); }
    QUrl url(const QString &path) const { return server.url(path); }

    // The server answers every request of the program as its proxy, so an
    // address of any host reaches it (a site or download host elsewhere).
    void proxyEverything()
    {
        if (!m_proxied)
            m_oldProxy = QNetworkProxy::applicationProxy();
        m_proxied = true;
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.port()));
    }

    // The signature text of a file, signed with the test's key.
    QByteArray sign(const QString &file, const QString &name, const QString &kind,
                    const QDateTime &expires = QDateTime::currentDateTimeUtc().addDays(30)) const
    {
        return platform::signing::signFile(file, name, kind, expires, key.secretKey);
    }

    // Serves a file at path with its signature beside it (path + ".sig").
    void publish(const QString &path, const QString &file, const QString &kind,
                 const QDateTime &expires = QDateTime::currentDateTimeUtc().addDays(30))
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString name = path.section(u'/', -1);
        server.setSigned(path, f.readAll(), sign(file, name, kind, expires));
    }

private:
    bool m_started = false;
    bool m_proxied = false;
    QString m_oldSite;
    QNetworkProxy m_oldProxy;
};

} // namespace fixture
