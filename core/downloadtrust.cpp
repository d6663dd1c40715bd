/*
 * Decides whether a download may be used and whether an address is one to load from. The key check
 * comes first and depends on the site in force and the download's source; only then is the file
 * compared with its signature. The address checks stand apart from this and work on parsed scheme,
 * host and port. The key is held in one static value shared by the whole program, so replacing it
 * affects all later checks.
 */
#include "core/downloadtrust.h"

#include "core/buildsettings.h"
#include "core/globals.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>

namespace {

QByteArray &keyHolder()
{
    static QByteArray key = buildsettings::updatePublicKey();
    return key;
}

int defaultPort(const QUrl &url)
{
    return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QByteArray &trustedUpdateKey()
{
    return keyHolder();
}

void resetTrustedUpdateKey()
{
    keyHolder() = buildsettings::updatePublicKey();
}

QString signaturePathOf(const QString &path)
{
    return path + QStringLiteral(".sig");
}

bool isLoopbackAddress(const QUrl &url)
{
    const QString host = url.host();
    if (host.isEmpty())
        return false;
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only an address literal counts: a name could resolve anywhere.
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool isKeyTrustedFor(const QByteArray &key, const QUrl &site)
{
    if (key.isEmpty())
        return false;
    // The development key passes only for a loopback site; a different, non-empty key passes for
    // any site.
    return key != buildsettings::developmentUpdateKey() || isLoopbackAddress(site);
}

bool isTrustedKeyInForce(const QUrl &source)
{
    const QByteArray &key = trustedUpdateKey();
    // Both ends must pass: with the development key, a loopback site in force does not help a
    // source on another computer. An empty source skips the second test.
    return isKeyTrustedFor(key, QUrl(siteURL())) && (source.isEmpty() || isKeyTrustedFor(key, source));
}

platform::signing::Verdict verifyDownload(const QString &path, const QString &name, const QString &kind,
                                          const QUrl &source)
{
    // Without a key that holds, neither the file nor its signature is opened.
    if (!isTrustedKeyInForce(source))
        return platform::signing::Verdict::NoKey;
    QFile sig(signaturePathOf(path));
    QByteArray text;
    // A signature file is a few lines; anything large is not one of ours.
    if (sig.open(QIODevice::ReadOnly))
        text = sig.read(4096);
    return platform::signing::verifyFile(path, text, trustedUpdateKey(), name, kind,
                                         QDateTime::currentDateTimeUtc());
}

QString refusalText(platform::signing::Verdict verdict)
{
    using platform::signing::Verdict;
    switch (verdict) {
    case Verdict::Good:
        return QString();
    case Verdict::Missing:
        return QStringLiteral("The download has no signature. It was not installed.");
    case Verdict::Malformed:
        return QStringLiteral("The download's signature cannot be read. It was not installed.");
    case Verdict::WrongFile:
        return QStringLiteral("The download is signed for another file. It was not installed.");
    case Verdict::Expired:
        return QStringLiteral("The download's signature has expired. It was not installed.");
    case Verdict::BadSignature:
        return QStringLiteral("The download's signature does not match: the file was changed or is not the "
                              "maker's. It was not installed.");
    case Verdict::Unreadable:
        return QStringLiteral("The downloaded file cannot be read. It was not installed.");
    case Verdict::NoKey:
        return QStringLiteral("This program has no key for downloads from this web site: a site on another "
                              "computer needs the maker's key. Nothing was installed.");
    }
    // Reached only by a value outside the cases above. Good also gives an empty text, so callers
    // should decide by the verdict, not by the message.
    return QString();
}

bool isSiteAddress(const QUrl &url)
{
    const QUrl site(siteURL());
    return isWeb(url) && isWeb(site) && url.scheme().compare(site.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(site.host(), Qt::CaseInsensitive) == 0 && defaultPort(url) == defaultPort(site);
}

bool isDownloadHost(const QUrl &url)
{
    if (!isWeb(url))
        return false;
    const QString host = url.host().toLower();
    const QUrl site(siteURL());
    // Scheme and port may differ from the site's here, unlike in isSiteAddress.
    if (isWeb(site) && host == site.host().toLower())
        return true;
    const QString domain = buildsettings::makerDomain().toLower();
    if (domain.isEmpty())
        return false;
    // www.maker.example also vouches for dl.maker.example.
    const QString base = domain.startsWith(QLatin1String("www.")) ? domain.mid(4) : domain;
    // The leading dot keeps the match to whole labels: for maker.example, dl.maker.example passes
    // and notmaker.example does not.
    return host == domain || host == base || host.endsWith(u'.' + base);
}
