#include "render/pagebridge.h"

#include "core/utility.h"
#include "render/requestguard.h"
#include "render/resources/wbpagescript.h"
#include "render/schemehandler.h"
#include "render/wbelement.h"

#include <QEvent>
#include <QStringEncoder>
#include <QUuid>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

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

wbPage::wbPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent),
      m_linkToken(QUuid::createUuid().toString(QUuid::Id128) + u' '),
      m_keyToken(QUuid::createUuid().toString(QUuid::Id128) + u' ')
{
    wbRequestGuard::install(this->profile());

    QWebEngineSettings *s = settings();
    // Pages of our local scheme need this to show the package's and theme's
    // pictures (without it the engine loads no file: address for them); the
    // request guard keeps script from reading files all the same.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    s->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // Other schemes (mailto: and the like) would go to the system unasked.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);

    // Our scripts run in the program's own world, each told its token.
    const auto addScript = [this](const QString &name, bool subFrames, const QString &source, const QString &token) {
        QWebEngineScript script;
        script.setName(name);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setRunsOnSubFrames(subFrames);
        script.setSourceCode(QLatin1Char('(') + source.trimmed() + QStringLiteral(")(") + wbjs::string(token)
                             + QStringLiteral(");"));
        scripts().insert(script);
    };
    // A frame's link never reaches the control: the frame holds the
    // package's own page, which must not take the program's place.
    addScript(QStringLiteral("wbLinks"), false, wbresources::linkScript(), m_linkToken);
    addScript(QStringLiteral("wbFrameKeys"), true, wbresources::frameKeyScript(), m_keyToken);

    // No second browser window, and none for script: a real click on a link
    // is reported by the link script instead.
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest &request) { Q_EMIT navigationRefused(request.requestedUrl()); });
}

bool wbPage::isServerPage(const QUrl &url)
{
    static const char *const pages[] = {"rating.php", "parlwise.php", "registeruser.php",
                                        "downloadpath.php", "feedback.php", "ad.php"};
    if (!isMakerHost(url))
        return false;
    const QString text = url.toString().toLower();
    for (const char *page : pages) {
        if (text.contains(QLatin1String(page)))
            return true;
    }
    return false;
}

NavigationVerdict wbPage::classify(const QUrl &url, bool isMainFrame, bool userStarted)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(wbSchemeHandler::schemeName()) || scheme == QLatin1String("about"))
        return NavigationVerdict::Inside;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return NavigationVerdict::Refused;
        if (isServerPage(url))
            return NavigationVerdict::Inside;
        // Script, a frame, a refresh or a form never opens a browser window.
        return isMainFrame && userStarted ? NavigationVerdict::SystemBrowser : NavigationVerdict::Refused;
    }
    // Local pages load inside from the package, program and data folders;
    // frames only from the folders pages may load files from.
    if (scheme == QLatin1String("file"))
        return localfiles::isAllowedUrl(url, isMainFrame ? localfiles::Use::Page : localfiles::Use::Resource)
            ? NavigationVerdict::Inside
            : NavigationVerdict::Refused;
    return NavigationVerdict::Refused;
}

QString wbPage::contentPolicy()
{
    // Old page scripts use string timers, hence 'unsafe-eval'; nothing of
    // a page comes from the web, and script talks to our scheme only.
    static const QString policy = [] {
        const QString own = QString::fromLatin1(wbSchemeHandler::schemeName()) + u':';
        return QStringLiteral("default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval' %1 file:; "
                              "style-src 'unsafe-inline' %1 file:; img-src %1 file: data: blob:; "
                              "font-src %1 file: data:; media-src %1 file: data: blob:; frame-src %1 file:; "
                              "connect-src %1; object-src 'none'; worker-src 'none'")
            .arg(own);
    }();
    return policy;
}

QByteArray wbPage::sealed(const QString &html, const QString &documentScript)
{
    static const QString policy =
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">").arg(contentPolicy());
    // The policy goes after a leading doctype (nothing of the page can come
    // before it); the document script goes first, after the policy. Text in
    // front that is no script (blanks) is read with the page.
    if (!documentScript.isEmpty() && !documentScript.startsWith(QLatin1String("<script"), Qt::CaseInsensitive))
        return sealed(documentScript + html);
    qsizetype headAt = 0;
    if (documentScript.isEmpty()) {
        qsizetype at = 0;
        while (at < html.size() && html.at(at).isSpace())
            ++at;
        if (QStringView(html).mid(at, 9).compare(QLatin1String("<!doctype"), Qt::CaseInsensitive) == 0) {
            const qsizetype end = html.indexOf(u'>', at);
            if (end >= 0)
                headAt = end + 1;
        }
    }
    // Written straight into the bytes it loads from: pages run to megabytes.
    const QStringView text(html);
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray bytes(utf8.requiredSpace(html.size() + policy.size() + documentScript.size()), Qt::Uninitialized);
    char *out = bytes.data();
    out = utf8.appendToBuffer(out, text.left(headAt));
    out = utf8.appendToBuffer(out, policy);
    out = utf8.appendToBuffer(out, documentScript);
    out = utf8.appendToBuffer(out, text.mid(headAt));
    bytes.truncate(out - bytes.constData());
    bytes.squeeze();
    return bytes;
}

QString wbPage::htmlType()
{
    return QStringLiteral("text/html;charset=UTF-8");
}

void wbPage::showOwnPage(const QString &html, const QUrl &baseUrl)
{
    ownDataLoad = true;
    connect(this, &QWebEnginePage::loadFinished, this, [this] { ownDataLoad = false; }, Qt::SingleShotConnection);
    setContent(sealed(html), htmlType(), baseUrl);
}

bool wbPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // Our own pages written in place, and the reload of one of them (no
    // other data: page can get into the control).
    if (isMainFrame && url.scheme() == QLatin1String("data") && (ownDataLoad || type == NavigationTypeReload))
        return true;
    // Only the program loads a page by its address (Navigate2, Refresh2). No
    // page here sends a form: a form's submission (the package's, or one that
    // took the program's fields in) would only put the page away. Nor does a
    // page of ours go to another of our addresses, or to its own with
    // another query, by itself (a link, script): its events would no longer
    // be heard. It may load itself again (a page written in place comes
    // back under its address).
    const bool ownScheme = url.scheme() == QLatin1String(wbSchemeHandler::schemeName());
    const bool itself = type == NavigationTypeReload || (type == NavigationTypeRedirect && url == this->url());
    const NavigationVerdict verdict = type == NavigationTypeFormSubmitted
            || (isMainFrame && ownScheme && type != NavigationTypeTyped && !itself)
        ? NavigationVerdict::Refused
        : classify(url, isMainFrame, type == NavigationTypeTyped);
    if (verdict == NavigationVerdict::Inside)
        return true;
    if (isMainFrame && mainFrameRefused)
        mainFrameRefused();
    if (verdict == NavigationVerdict::SystemBrowser && openExternal)
        openExternal(url);
    else
        Q_EMIT navigationRefused(url);
    return false;
}

void wbPage::linkClicked(const QUrl &url)
{
    // A mail address goes to the mail program, as a web page to the browser.
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
        if (openExternal)
            openExternal(url);
        return;
    }
    // A local page comes in by a navigation of its own, which the filter
    // judges, or when the program asks: never on a report.
    switch (url.isLocalFile() ? NavigationVerdict::Refused : classify(url, true, true)) {
    case NavigationVerdict::Inside:
        load(url);
        break;
    case NavigationVerdict::SystemBrowser:
        if (openExternal)
            openExternal(url);
        break;
    case NavigationVerdict::Refused:
        Q_EMIT navigationRefused(url);
        break;
    }
}

std::optional<PageEvent> wbPage::frameCommandKey(QStringView told)
{
    const QList<QStringView> parts = told.split(u' ');
    if (parts.size() != 3 || (parts[0] != u"keydown" && parts[0] != u"keyup") || parts[2].size() != 3)
        return std::nullopt;
    bool number = false;
    const int code = parts[1].toInt(&number);
    if (!number || code <= 0 || code > 255)
        return std::nullopt;
    PageEvent event;
    event.kind = parts[0].toString();
    event.keyCode = code;
    event.ctrlKey = parts[2][0] == u'1';
    event.shiftKey = parts[2][1] == u'1';
    event.altKey = parts[2][2] == u'1';
    // Esc, and the keys of the program that work from a text field.
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, event.ctrlKey);
    modifiers.setFlag(Qt::AltModifier, event.altKey);
    const bool command = code == 27 || (code >= 30 && PageElement::commandKeyInField(code, modifiers));
    if (!command)
        return std::nullopt;
    event.srcObj.valid = true;
    event.srcObj.tagName = QStringLiteral("IFRAME");
    return event;
}

void wbPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &)
{
    // The reports of our scripts; other messages are the page's business.
    if (message.startsWith(m_linkToken)) {
        linkClicked(QUrl(message.mid(m_linkToken.size()), QUrl::StrictMode));
    } else if (message.startsWith(m_keyToken) && frameKey) {
        if (const std::optional<PageEvent> key = frameCommandKey(QStringView(message).mid(m_keyToken.size())))
            frameKey(*key);
    }
}
