#include "render/schemehandler.h"

#include "core/buildsettings.h"

#include <QBuffer>
#include <QFile>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

QByteArray wbSchemeHandler::schemeName()
{
    return QByteArrayLiteral("quizmill");
}

QString wbSchemeHandler::pageHost()
{
    return QStringLiteral("page");
}

void wbSchemeHandler::registerScheme()
{
    if (QWebEngineUrlScheme::schemeByName(schemeName()).name() == schemeName())
        return;
    QWebEngineUrlScheme scheme(schemeName());
    // Host syntax keeps the engine's fast path for page loads. A local scheme
    // cannot be reached from web pages, and its pages may show the package's
    // and the theme's local files. LocalAccessAllowed would let page script
    // read any local file whatever the page settings say, so it stays off;
    // what a page may load is decided by the request guard.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
    scheme.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(scheme);
}

wbSchemeHandler::wbSchemeHandler(QObject *parent) : QWebEngineUrlSchemeHandler(parent) {}

wbSchemeHandler *wbSchemeHandler::forProfile(QWebEngineProfile *profile)
{
    if (!profile)
        return nullptr;
    auto *existing = const_cast<QWebEngineUrlSchemeHandler *>(profile->urlSchemeHandler(schemeName()));
    if (auto *ours = qobject_cast<wbSchemeHandler *>(existing))
        return ours;
    if (existing)
        return nullptr;
    auto *handler = new wbSchemeHandler(profile);
    profile->installUrlSchemeHandler(schemeName(), handler);
    return handler;
}

QUrl wbSchemeHandler::setPage(int control, quint64 generation, const QByteArray &html)
{
    m_pages.insert(control, Page{generation, html});
    QUrl url;
    url.setScheme(QString::fromLatin1(schemeName()));
    url.setHost(pageHost());
    url.setPath(QStringLiteral("/%1/%2").arg(control).arg(generation));
    return url;
}

void wbSchemeHandler::removePages(int control)
{
    m_pages.remove(control);
}

bool wbSchemeHandler::parsePageUrl(const QUrl &url, int *control, quint64 *generation)
{
    if (url.scheme() != QLatin1String(schemeName()) || url.host() != pageHost())
        return false;
    const QStringList parts = url.path().split(QLatin1Char('/'));
    if (parts.size() != 3 || !parts.at(0).isEmpty())
        return false;
    bool ok1 = false, ok2 = false;
    const int c = parts.at(1).toInt(&ok1);
    const quint64 g = parts.at(2).toULongLong(&ok2);
    if (!ok1 || !ok2)
        return false;
    if (control)
        *control = c;
    if (generation)
        *generation = g;
    return true;
}

void wbSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    // The one library our pages load: the sanitiser of the web site's HTML,
    // from its installed file.
    const QUrl requested = job->requestUrl();
    if (requested.host() == QLatin1String("lib") && requested.path() == QLatin1String("/purify.js")) {
        QFile file(buildsettings::domPurifyFile());
        if (job->requestMethod() != QByteArrayLiteral("GET") || buildsettings::domPurifyFile().isEmpty()
            || !file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto *buffer = new QBuffer(job);
        buffer->setData(file.readAll());
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/javascript;charset=utf-8"), buffer);
        return;
    }
    int control = 0;
    quint64 generation = 0;
    // Only the control itself, or a page of ours (a reload), asks for a page.
    const QUrl initiator = job->initiator();
    const bool fromUs = !initiator.isValid() || initiator.isEmpty()
        || initiator.scheme() == QLatin1String(schemeName());
    if (!fromUs || job->requestMethod() != QByteArrayLiteral("GET")
        || !parsePageUrl(job->requestUrl(), &control, &generation)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const auto it = m_pages.constFind(control);
    if (it == m_pages.cend() || it->generation != generation) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto *buffer = new QBuffer(job);
    buffer->setData(it->html);
    buffer->open(QIODevice::ReadOnly);
    job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
}
