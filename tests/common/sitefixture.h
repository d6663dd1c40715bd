#pragma once
// The loopback web site for tests: a SiteServer on 127.0.0.1 and a free
// port, made the site in force (siteURL()), with a key pair of the test's
// own trusted for downloads. Everything goes back at the fixture's end.

#include "core/downloadtrust.h"
#include "core/globals.h"
#include "platform/signing.h"
#include "siteserver.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

namespace fixture {

class Site
{
public:
    SiteServer server;
    platform::signing::KeyPair key = platform::signing::newKeyPair();

    Site()
    {
        m_started = server.start();
        m_oldSite = siteURL();
        if (m_started)
            siteURL() = server.siteUrl().toString();
        trustedUpdateKey() = key.publicKey;
    }
    ~Site()
    {
        siteURL() = m_oldSite;
        resetTrustedUpdateKey();
    }
    Site(const Site &) = delete;
    Site &operator=(const Site &) = delete;

    bool isValid() const { return m_started && !key.secretKey.isEmpty(); }
    QUrl url(const QString &path) const { return server.url(path); }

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
    QString m_oldSite;
};

} // namespace fixture
