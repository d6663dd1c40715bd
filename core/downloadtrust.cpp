#include "core/downloadtrust.h"

#include "core/buildsettings.h"
#include "core/globals.h"

#include <QDateTime>
#include <QFile>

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

platform::signing::Verdict verifyDownload(const QString &path, const QString &name, const QString &kind)
{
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
        return QStringLiteral("This program has no key to check downloads with. Nothing was installed.");
    }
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
    if (isWeb(site) && host == site.host().toLower())
        return true;
    const QString domain = buildsettings::makerDomain().toLower();
    if (domain.isEmpty())
        return false;
    // www.maker.example also vouches for dl.maker.example.
    const QString base = domain.startsWith(QLatin1String("www.")) ? domain.mid(4) : domain;
    return host == domain || host == base || host.endsWith(u'.' + base);
}
