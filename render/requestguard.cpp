#include "render/requestguard.h"

#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/globals.h"
#include "render/pagebridge.h"
#include "render/schemehandler.h"

#include <QFileInfo>
#include <QWebEngineProfile>

namespace localfiles {

namespace {

void addFolder(QStringList &folders, const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return;
    const QFileInfo info(folder);
    if (!info.isDir())
        return;
    QString canonical = info.canonicalFilePath();
    // The top of the file system (a package opened from there) trusts nothing.
    if (canonical.isEmpty() || info.isRoot())
        return;
    // Compared with the separator, so that a sibling whose name merely
    // starts like the folder's is not taken for a file inside it.
    if (!canonical.endsWith(u'/'))
        canonical += u'/';
    if (!folders.contains(canonical))
        folders.append(canonical);
}

} // namespace

QStringList allowedFolders(Use use)
{
    QStringList folders;
    addFolder(folders, gclsPaper().Drillpack_Path);
    if (use == Use::Resource)
        addFolder(folders, gclsOptions().Theme_path);
    addFolder(folders, appPath());
    if (use == Use::Page)
        addFolder(folders, dataFolder());
    return folders;
}

bool isAllowed(const QString &path, Use use)
{
    if (path.isEmpty())
        return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const QStringList folders = allowedFolders(use);
    for (const QString &folder : folders) {
        if (canonical.startsWith(folder))
            return true;
    }
    return false;
}

bool isAllowedUrl(const QUrl &url, Use use)
{
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty())
        return false;
    return isAllowed(url.toLocalFile(), use);
}

} // namespace localfiles

wbRequestGuard::wbRequestGuard(QObject *parent) : QWebEngineUrlRequestInterceptor(parent) {}

void wbRequestGuard::install(QWebEngineProfile *profile)
{
    if (!profile || profile->findChild<wbRequestGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    profile->setUrlRequestInterceptor(new wbRequestGuard(profile));
}

bool wbRequestGuard::allows(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type, const QUrl &firstParty)
{
    using Info = QWebEngineUrlRequestInfo;
    const QString scheme = url.scheme().toLower();
    // Our scheme serves nothing but the pages the controls keep.
    if (scheme == QLatin1String(wbSchemeHandler::schemeName()))
        return true;
    // Content made by the page itself.
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about"))
        return true;
    if (scheme == QLatin1String("file")) {
        switch (type) {
        case Info::ResourceTypeMainFrame:
            return localfiles::isAllowedUrl(url, localfiles::Use::Page);
        case Info::ResourceTypeSubFrame:
            // A local page shares its origin with every local file it frames,
            // and could read them through the frame: it frames none.
            if (firstParty.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
                return false;
            return localfiles::isAllowedUrl(url, localfiles::Use::Resource);
        case Info::ResourceTypeStylesheet:
        case Info::ResourceTypeScript:
        case Info::ResourceTypeImage:
        case Info::ResourceTypeFontResource:
        case Info::ResourceTypeSubResource:
        case Info::ResourceTypeMedia:
        case Info::ResourceTypeFavicon:
            return localfiles::isAllowedUrl(url, localfiles::Use::Resource);
        default:
            // fetch, XMLHttpRequest, beacons, workers, plugins: script never
            // reads a local file, not even one of the package.
            return false;
        }
    }
    // A navigation of the control itself has passed the navigation filter.
    if (type == Info::ResourceTypeMainFrame)
        return true;
    const QString party = firstParty.scheme().toLower();
    if (party == QLatin1String("http") || party == QLatin1String("https")) {
        // A page of the maker's server loads what it needs from the web.
        return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ws")
            || scheme == QLatin1String("wss");
    }
    // Our pages and local pages talk to no one; only a server page may
    // fill a frame.
    return type == Info::ResourceTypeSubFrame && wbPage::isServerPage(url);
}

void wbRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!allows(info.requestUrl(), info.resourceType(), info.firstPartyUrl()))
        info.block(true);
}
