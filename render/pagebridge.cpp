#include "render/pagebridge.h"

#include "core/buildsettings.h"
#include "render/schemehandler.h"

#include <QEvent>
#include <QWebEngineNewWindowRequest>

void wbEventSink::post(const QVariantMap &event)
{
    Q_EMIT received(event);
}

bool wbEventSink::event(QEvent *e)
{
    if (e->type() == QEvent::DeferredDelete)
        return true; // its owner deletes it
    return QObject::event(e);
}

wbPage::wbPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        // No second browser window: web addresses go to the system's browser.
        const QUrl url = request.requestedUrl();
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && openExternal)
            openExternal(url);
    });
}

bool wbPage::isServerPage(const QUrl &url)
{
    static const char *const pages[] = {"rating.php", "parlwise.php", "registeruser.php",
                                        "downloadpath.php", "feedback.php", "ad.php"};
    const QString domain = buildsettings::makerDomain();
    if (domain.isEmpty() || url.host().compare(domain, Qt::CaseInsensitive) != 0)
        return false;
    const QString text = url.toString().toLower();
    for (const char *page : pages) {
        if (text.contains(QLatin1String(page)))
            return true;
    }
    return false;
}

NavigationVerdict wbPage::classify(const QUrl &url, bool isMainFrame)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(wbSchemeHandler::schemeName()) || scheme == QLatin1String("about"))
        return NavigationVerdict::Inside;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return NavigationVerdict::Refused;
        if (isServerPage(url))
            return NavigationVerdict::Inside;
        // A frame of a page must not open browser windows by itself.
        return isMainFrame ? NavigationVerdict::SystemBrowser : NavigationVerdict::Refused;
    }
    // Package files may fill a frame of a page; the control itself shows
    // only our pages, about: pages and the maker's server pages.
    if (scheme == QLatin1String("file") && !isMainFrame)
        return NavigationVerdict::Inside;
    return NavigationVerdict::Refused;
}

bool wbPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Our own pages written in place, and the reload of one of them (no
    // other data: page can get into the control).
    if (isMainFrame && url.scheme() == QLatin1String("data") && (ownDataLoad || type == NavigationTypeReload))
        return true;
    const NavigationVerdict verdict = classify(url, isMainFrame);
    if (verdict == NavigationVerdict::Inside) {
        if (isMainFrame && url.scheme() != QLatin1String(wbSchemeHandler::schemeName()) && foreignPageAccepted)
            foreignPageAccepted();
        return true;
    }
    if (isMainFrame && mainFrameRefused)
        mainFrameRefused();
    if (verdict == NavigationVerdict::SystemBrowser && openExternal)
        openExternal(url);
    return false;
}

void wbPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &)
{
    // Page script messages are the page's business.
}
