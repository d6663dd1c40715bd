#include "platform/httpclient.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool HttpResponse::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

HttpRequest::HttpRequest(QNetworkReply *reply, const HttpOptions &options, QObject *parent)
    : QObject(parent), m_reply(reply), m_options(options)
{
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this,
            [this] { finish(HttpResponse::Error::Timeout, QStringLiteral("The server did not answer in time.")); });
    m_idle = new QTimer(this);
    m_idle->setSingleShot(true);
    connect(m_idle, &QTimer::timeout, this,
            [this] { finish(HttpResponse::Error::Timeout, QStringLiteral("The server stopped sending.")); });
    if (!reply)
        return;
    m_response.url = reply->url();
    reply->setParent(this);
    connect(reply, &QNetworkReply::readyRead, this, &HttpRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpRequest::takeHeaders);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        restartIdle();
        if (!m_done)
            Q_EMIT progress(m_response.received, total);
    });
    m_deadline->start(qMax(1, m_options.timeoutMs));
    restartIdle();
}

void HttpRequest::restartIdle()
{
    if (!m_done && m_options.idleTimeoutMs > 0)
        m_idle->start(m_options.idleTimeoutMs);
}

void HttpRequest::takeHeaders()
{
    if (!m_reply)
        return;
    m_response.status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_response.headers.clear();
    const auto pairs = m_reply->rawHeaderPairs();
    for (const auto &p : pairs)
        m_response.headers.append({p.first, p.second});
    m_response.url = m_reply->url();
}

void HttpRequest::onReadyRead()
{
    if (m_done || !m_reply)
        return;
    restartIdle();
    const QByteArray chunk = m_reply->readAll();
    if (m_response.received + chunk.size() > m_options.maxBytes) {
        finish(HttpResponse::Error::TooLarge, QStringLiteral("The answer is larger than expected."));
        return;
    }
    m_response.received += chunk.size();
    if (m_options.sink) {
        if (m_options.sink->write(chunk) != chunk.size()) {
            finish(HttpResponse::Error::WriteFailed, QStringLiteral("The download could not be written."));
            return;
        }
    } else {
        m_response.body += chunk;
    }
}

void HttpRequest::onFinished()
{
    if (m_done || !m_reply)
        return;
    takeHeaders();
    onReadyRead();
    if (m_done)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    // An HTTP error status is an answer, not a network failure.
    if (error != QNetworkReply::NoError && m_response.status == 0) {
        finish(HttpResponse::Error::Network, m_reply->errorString());
        return;
    }
    if (error != QNetworkReply::NoError && error >= QNetworkReply::ConnectionRefusedError
        && error < QNetworkReply::ProxyConnectionRefusedError) {
        // The connection broke in the middle of the answer.
        finish(HttpResponse::Error::Network, m_reply->errorString());
        return;
    }
    finish(HttpResponse::Error::None, QString());
}

void HttpRequest::cancel()
{
    finish(HttpResponse::Error::Cancelled, QStringLiteral("Cancelled."));
}

void HttpRequest::finish(HttpResponse::Error error, const QString &text)
{
    if (m_done)
        return;
    m_done = true;
    m_deadline->stop();
    m_idle->stop();
    m_response.error = error;
    m_response.errorText = text;
    if (m_reply) {
        // No more signals from the reply: its abort would report again.
        m_reply->disconnect(this);
        if (m_reply->isRunning())
            m_reply->abort();
    }
    // Handlers may cancel, or drop their pointer; the object stays until the
    // event loop comes back.
    deleteLater();
    Q_EMIT finished(m_response);
}

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // Answers are never served from a cache: each decision rests on what the
    // server sends now.
    m_manager->setCache(nullptr);
}

HttpClient::~HttpClient()
{
    // Requests still running end as cancelled before the manager goes.
    const QList<HttpRequest *> open = findChildren<HttpRequest *>(QString(), Qt::FindDirectChildrenOnly);
    for (HttpRequest *r : open)
        r->cancel();
}

HttpRequest *HttpClient::get(const QUrl &url, const HttpOptions &options)
{
    return start(url, options, nullptr);
}

HttpRequest *HttpClient::postForm(const QUrl &url, const QByteArray &form, const HttpOptions &options)
{
    return start(url, options, &form);
}

HttpRequest *HttpClient::start(const QUrl &url, const HttpOptions &options, const QByteArray *form)
{
    if (!isWebAddress(url)) {
        auto *request = new HttpRequest(nullptr, options, this);
        request->m_response.url = url;
        QPointer<HttpRequest> guard(request);
        QTimer::singleShot(0, this, [guard] {
            if (guard)
                guard->finish(HttpResponse::Error::BadAddress, QStringLiteral("Not a web address."));
        });
        return request;
    }
    QNetworkRequest request(url);
    // The body's length is checked against Content-Length: no compression,
    // so the bytes counted are the bytes sent.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         options.followRedirects ? QNetworkRequest::SameOriginRedirectPolicy
                                                 : QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_manager->post(request, *form);
    } else {
        reply = options.headOnly ? m_manager->head(request) : m_manager->get(request);
    }
    return new HttpRequest(reply, options, this);
}

HttpRequest *HttpClient::probe(const QUrl &site, int timeoutMs)
{
    HttpOptions options;
    options.headOnly = true;
    options.timeoutMs = timeoutMs;
    options.idleTimeoutMs = timeoutMs;
    options.maxBytes = 0;
    options.followRedirects = false;
    return get(site, options);
}

int HttpClient::running() const
{
    int n = 0;
    const QList<HttpRequest *> open = findChildren<HttpRequest *>(QString(), Qt::FindDirectChildrenOnly);
    for (const HttpRequest *r : open)
        n += r->isRunning() ? 1 : 0;
    return n;
}

} // namespace platform
