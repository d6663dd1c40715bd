/*
 * Runs GET, HEAD and form POST requests on Qt's network classes and hands each result over as one
 * HttpResponse in a finished signal. HttpClient::start picks the transport: the shared
 * QNetworkAccessManager, or ExactPathReply, a small HTTP/1.1 client for GET and HEAD paths holding
 * a double slash. HttpRequest treats both alike, since both are QNetworkReply objects: it gathers
 * headers and body, holds the size limit and runs a total and an idle timer. Its endings all go
 * through finish(), where m_done lets the first one win. Requests are children of the client,
 * which finds them that way to cancel, detach or count them.
 */
#include "platform/httpclient.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <cstring>
#include <utility>

namespace platform {

namespace {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// The network access manager sends a path with its repeated slashes merged;
// a server may tell "//whatsnew.xml" from "/whatsnew.xml".
bool needsExactPath(const QUrl &url) { return url.path(QUrl::FullyEncoded).contains(QLatin1String("//")); }

// The most of an answer's head (status line and header lines) this client
// keeps, as the network access manager's own parser allows: 256 KiB in all
// and 100 header fields. A longer head fails the request; so does a chunk's
// size line longer than a whole head.
constexpr qsizetype kMaxHeadBytes = 256 * 1024;
constexpr qsizetype kMaxHeadFields = 100;
// Serves both as the socket's buffer limit and as the size of one read, so m_in grows by at most
// this much between two checks of its length.
constexpr qint64 kReadBytes = 64 * 1024;

// A GET or HEAD whose path reaches the server letter for letter: one
// request on a connection of its own (TLS for https, the system's
// certificate checks), no proxy, no redirect followed. It reports as the
// manager's replies do: headers, then the body as it comes, then finished.
class ExactPathReply : public QNetworkReply {
public:
    ExactPathReply(const QNetworkRequest &request, bool head, QObject *parent) : QNetworkReply(parent), m_head(head)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(head ? QNetworkAccessManager::HeadOperation : QNetworkAccessManager::GetOperation);
        // Unbuffered because m_ready already holds the decoded body; otherwise QIODevice would
        // keep a second buffer in front of it.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        const QUrl url = request.url();
        const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        const quint16 port = quint16(url.port(secure ? 443 : 80));
        QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        // QUrl gives an IPv6 host without brackets, but the Host header needs them, or its colons
        // would run into the port: "::1" becomes "[::1]".
        if (host.contains(':'))
            host = '[' + host + ']';
        if (url.port() != -1)
            host += ':' + QByteArray::number(port);
        m_request = (head ? "HEAD " : "GET ") + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        const QList<QByteArray> names = request.rawHeaderList();
        for (const QByteArray &name : names)
            m_request += name + ": " + request.rawHeader(name) + "\r\n";
        // With one request per connection, the server's closing can mark the end of a body that
        // has neither a length nor chunks (Body::UntilClose).
        m_request += "Connection: close\r\n\r\n";

        if (secure) {
            auto *socket = new QSslSocket(this);
            m_socket = socket;
            connect(socket, &QSslSocket::encrypted, this, [this] { m_socket->write(m_request); });
            socket->connectToHostEncrypted(url.host(), port);
        } else {
            m_socket = new QTcpSocket(this);
            connect(m_socket, &QTcpSocket::connected, this, [this] { m_socket->write(m_request); });
            m_socket->connectToHost(url.host(), port);
        }
        // The socket keeps no more than a piece unread.
        m_socket->setReadBufferSize(kReadBytes);
        connect(m_socket, &QAbstractSocket::readyRead, this, [this] { onData(); });
        connect(m_socket, &QAbstractSocket::disconnected, this, [this] { onClosed(); });
        // A close by the server arrives as an error too, yet it may be the proper end of the
        // answer, so onClosed decides. The disconnected signal may report the same close;
        // whichever comes second finds the reply finished or its connections cut.
        connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                onClosed();
            else
                fail(networkError(error), m_socket->errorString());
        });
    }

    void abort() override
    {
        if (isFinished())
            return;
        // Cut the signals first: aborting the socket emits disconnected, and onClosed would then
        // report a lost connection, or even a complete answer, instead of the cancellation.
        m_socket->disconnect(this);
        m_socket->abort();
        fail(OperationCanceledError, QStringLiteral("Operation canceled"));
    }

    qint64 bytesAvailable() const override { return m_ready.size() + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(m_ready.size()));
        memcpy(data, m_ready.constData(), size_t(n));
        m_ready.remove(0, qsizetype(n));
        return n;
    }

private:
    // What comes next: the head, then the body by its length, in chunks, up to
    // the end of the connection, or nothing.
    enum class Body { Head, Length, Chunked, UntilClose, None };

    // Socket errors without a case of their own become UnknownNetworkError, which still lies in
    // the range HttpRequest::onFinished treats as a broken connection.
    static NetworkError networkError(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError: return ConnectionRefusedError;
        case QAbstractSocket::HostNotFoundError: return HostNotFoundError;
        case QAbstractSocket::SocketTimeoutError: return TimeoutError;
        case QAbstractSocket::SslHandshakeFailedError: return SslHandshakeFailedError;
        default: return UnknownNetworkError;
        }
    }

    void onData()
    {
        // Taken in pieces, each parsed before the next: what waits unparsed
        // (an endless head or chunk line) fails once it has passed its room.
        while (!isFinished() && m_socket->bytesAvailable() > 0) {
            m_in += m_socket->read(kReadBytes);
            if (m_mode == Body::Head && !readHead())
                continue;
            takeBody();
        }
    }

    // The status line and the headers, once they are all there.
    bool readHead()
    {
        // The limit is tested both ways, since the blank line may be still to come or may turn up
        // beyond the limit within the last piece. A head that is merely incomplete returns false
        // without an error and waits for more data.
        const qsizetype end = m_in.indexOf("\r\n\r\n");
        if ((end < 0 && m_in.size() > kMaxHeadBytes) || end > kMaxHeadBytes) {
            fail(ProtocolFailure, QStringLiteral("The server's answer head is too long."));
            return false;
        }
        if (end < 0)
            return false;
        const QList<QByteArray> lines = m_in.left(end).split('\n');
        // The first line is the status line and doesn't count as a field: 101 lines pass, 102
        // fail.
        if (lines.size() - 1 > kMaxHeadFields) {
            fail(ProtocolFailure, QStringLiteral("The server's answer has too many header fields."));
            return false;
        }
        // What follows the blank line is already body and stays in m_in for the takeBody call that
        // onData makes next.
        m_in.remove(0, end + 4);
        const QList<QByteArray> status = lines.first().trimmed().split(' ');
        bool ok = false;
        const int code = status.size() > 1 ? status.at(1).toInt(&ok) : 0;
        if (!ok || !status.first().startsWith("HTTP/")) {
            fail(ProtocolFailure, QStringLiteral("The server's answer is not HTTP."));
            return false;
        }
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, code);
        // Sections count from 0, so this takes everything from the third word on: "HTTP/1.1 404
        // Not Found" gives "Not Found".
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute,
                     QString::fromLatin1(lines.first().trimmed()).section(u' ', 2));
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            setRawHeader(name, value);
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
                // A length that is negative or not a number counts as not given; unless the answer
                // is chunked or has no body, it is then read until the connection closes.
                m_length = value.toLongLong(&ok);
                if (!ok || m_length < 0)
                    m_length = -1;
            }
            if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
                chunked = value.toLower().contains("chunked");
        }
        // The order matters. The answer to a HEAD may carry a Content-Length with no body behind
        // it, so waiting for those bytes would end in a failure; and chunked coding overrides a
        // length given beside it.
        if (m_head || code == 204 || code == 304 || (code >= 100 && code < 200))
            m_mode = Body::None;
        else if (chunked)
            m_mode = Body::Chunked;
        else if (m_length >= 0)
            m_mode = Body::Length;
        else
            m_mode = Body::UntilClose;
        Q_EMIT metaDataChanged();
        return true;
    }

    // Decodes what m_in holds according to m_mode, moves it to m_ready and ends the reply once the
    // body is complete. Incomplete chunk data leaves its state in m_chunkLeft and m_chunksDone for
    // the next call.
    void takeBody()
    {
        if (isFinished())
            return;
        QByteArray data;
        switch (m_mode) {
        case Body::Head: return;
        case Body::None: m_in.clear(); break;
        case Body::Length:
            // Bytes past the announced length are dropped: with a length of 10 and 8 received, a
            // piece of 5 gives 2.
            data = m_in.left(qsizetype(qMax<qint64>(0, m_length - m_received)));
            m_in.clear();
            break;
        case Body::UntilClose: data = std::exchange(m_in, QByteArray()); break;
        case Body::Chunked:
            while (!(m_chunksDone && m_chunkLeft == 0)) {
                if (m_chunkLeft == 0) {
                    const qsizetype eol = m_in.indexOf("\r\n");
                    if ((eol < 0 && m_in.size() > kMaxHeadBytes) || eol > kMaxHeadBytes) {
                        fail(ProtocolFailure, QStringLiteral("The server's answer is not HTTP."));
                        return;
                    }
                    if (eol < 0)
                        break;
                    bool ok = false;
                    // The size is hexadecimal and may be followed by extensions after a semicolon:
                    // "1a;x=y" is read as 26.
                    const qint64 size = m_in.left(eol).split(';').first().trimmed().toLongLong(&ok, 16);
                    if (!ok || size < 0) {
                        fail(ProtocolFailure, QStringLiteral("The server's answer is not HTTP."));
                        return;
                    }
                    m_in.remove(0, eol + 2);
                    m_chunkLeft = size + 2; // the chunk and its line end
                    m_chunksDone = size == 0;
                }
                const qint64 take = qMin<qint64>(m_chunkLeft, m_in.size());
                if (take == 0)
                    break;
                // m_chunkLeft includes the closing CR LF, which must not reach the body. For a
                // chunk of 26 it starts at 28: if 27 bytes are there, 26 are data and 1 is left
                // over; the next call takes that last byte and adds no data.
                data += m_in.left(qsizetype(qMin<qint64>(take, qMax<qint64>(0, m_chunkLeft - 2))));
                m_in.remove(0, qsizetype(take));
                m_chunkLeft -= take;
            }
            break;
        }
        if (!data.isEmpty()) {
            m_received += data.size();
            m_ready += data;
            Q_EMIT readyRead();
            // The total is -1 when the size isn't known beforehand, as in QNetworkReply's own
            // signal.
            Q_EMIT downloadProgress(m_received, m_mode == Body::Length ? m_length : -1);
        }
        // Tested even when no data came, so an answer without a body, or with a length of 0, ends
        // straight after its head. Body::UntilClose is missing here because only onClosed can tell
        // its end.
        const bool complete = m_mode == Body::None || (m_mode == Body::Length && m_received >= m_length)
            || (m_mode == Body::Chunked && m_chunksDone && m_chunkLeft == 0);
        if (complete)
            end();
    }

    void onClosed()
    {
        if (isFinished())
            return;
        // The close can overtake bytes still waiting in the socket. They are parsed first and may
        // complete or fail the reply, hence the second isFinished() check.
        if (m_socket->bytesAvailable() > 0)
            onData();
        if (isFinished())
            return;
        // Once the chunk of size 0 has been seen, all the data is in, so a missing last line end
        // is forgiven. A body short of its length, or a head cut off, is an error.
        if (m_mode == Body::UntilClose || (m_mode == Body::Chunked && m_chunksDone))
            end();
        else
            fail(RemoteHostClosedError, QStringLiteral("The connection closed before the answer was complete."));
    }

    void end()
    {
        // As in abort(), the signals are cut first so that closing the socket doesn't lead back
        // into onClosed.
        m_socket->disconnect(this);
        m_socket->abort();
        setFinished(true);
        Q_EMIT finished();
    }

    void fail(NetworkError code, const QString &text)
    {
        if (isFinished())
            return;
        m_socket->disconnect(this);
        // The error is set before any signal goes out, so a handler of finished already sees it in
        // error().
        setError(code, text);
        setFinished(true);
        Q_EMIT errorOccurred(code);
        Q_EMIT finished();
    }

    QAbstractSocket *m_socket = nullptr;
    QByteArray m_request;
    // Received bytes not parsed yet: part of a head, a chunk's size line or raw body.
    QByteArray m_in;
    QByteArray m_ready; // body bytes not read yet
    bool m_head = false;
    Body m_mode = Body::Head;
    qint64 m_length = -1;
    qint64 m_received = 0;
    // Bytes of the current chunk still to come, its line end included; 0 means a size line is
    // next.
    qint64 m_chunkLeft = 0;
    bool m_chunksDone = false;
};

} // namespace

QByteArray HttpResponse::header(const QByteArray &name) const
{
    // The first match wins. An absent header and one with an empty value both give an empty array;
    // hasHeader tells them apart.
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
    // start() passes no reply for an address it refuses. The timers exist even then, because
    // finish() stops both without asking, but neither is started.
    if (!reply)
        return;
    m_response.url = reply->url();
    // The request owns its reply from here on, and the reply is deleted with it.
    reply->setParent(this);
    connect(reply, &QNetworkReply::readyRead, this, &HttpRequest::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &HttpRequest::onFinished);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpRequest::takeHeaders);
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        restartIdle();
        if (!m_done)
            Q_EMIT progress(m_response.received, total);
    });
    // A timeout of 0 or less means 1 ms here, not "no limit"; the idle timer, by contrast, is
    // switched off by such a value.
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
    // Runs on metaDataChanged and once more from onFinished, so the list is rebuilt rather than
    // added to. The address is taken again too, since a followed redirect changes it.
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
    // Tested before the piece is kept, so a piece that would cross the limit is dropped whole:
    // with a limit of 100 and 90 received, 10 more pass and 20 end the request. A limit of 0
    // allows no body at all.
    if (m_response.received + chunk.size() > m_options.maxBytes) {
        finish(HttpResponse::Error::TooLarge, QStringLiteral("The answer is larger than expected."));
        return;
    }
    m_response.received += chunk.size();
    if (m_options.sink) {
        // With a sink the body in the response stays empty. What was written before a failure
        // remains in the sink.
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
    // Collects bytes that no readyRead has delivered. This can itself end the request, as too
    // large or not written, so m_done is asked again below.
    onReadyRead();
    if (m_done)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    // An HTTP error status is an answer, not a network failure.
    if (error != QNetworkReply::NoError && m_response.status == 0) {
        finish(HttpResponse::Error::Network, m_reply->errorString());
        return;
    }
    // A reply can have both a status and an error. A 404 lies outside this range and ends as
    // Error::None with status 404, whereas a connection lost after a 200 lies inside and ends as
    // Error::Network.
    if (error != QNetworkReply::NoError
        && ((error >= QNetworkReply::ConnectionRefusedError && error < QNetworkReply::ProxyConnectionRefusedError)
            || error == QNetworkReply::ProtocolFailure)) {
        // The connection broke in the middle of the answer, or the answer
        // stopped being HTTP.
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
    // Set before anything else, because stopping the reply or emitting finished may lead back
    // here. The response keeps the status, headers and body that came before a failure.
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
    // cancel() emits finished directly, so handlers run while the client is being destroyed; a
    // receiver that must not be called then has to be detached before.
    for (HttpRequest *r : open)
        r->cancel();
}

void HttpClient::detach(const QObject *receiver)
{
    // The requests aren't stopped: they run to their end, and only this receiver no longer hears
    // of it.
    const QList<HttpRequest *> open = findChildren<HttpRequest *>(QString(), Qt::FindDirectChildrenOnly);
    for (HttpRequest *r : open)
        r->disconnect(receiver);
}

HttpRequest *HttpClient::get(const QUrl &url, const HttpOptions &options)
{
    return start(url, options, nullptr);
}

HttpRequest *HttpClient::postForm(const QUrl &url, const QByteArray &form, const HttpOptions &options)
{
    // The pointer is what makes this a POST: an empty form is still posted, while get() passes
    // null.
    return start(url, options, &form);
}

HttpRequest *HttpClient::start(const QUrl &url, const HttpOptions &options, const QByteArray *form)
{
    if (!isWebAddress(url)) {
        auto *request = new HttpRequest(nullptr, options, this);
        request->m_response.url = url;
        QPointer<HttpRequest> guard(request);
        // The failure is reported from the event loop, so the caller has the returned pointer and
        // can connect to finished first. The guard covers a request deleted in the meantime.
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
    // Under the manual policy a 3xx answer comes back as it is. ExactPathReply does not look at
    // this attribute, so a path with a double slash gets its 3xx answer back under either setting.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         options.followRedirects ? QNetworkRequest::SameOriginRedirectPolicy
                                                 : QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = nullptr;
    if (form) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        reply = m_manager->post(request, *form);
    } else {
        if (needsExactPath(url))
            reply = new ExactPathReply(request, options.headOnly, this);
        else
            reply = options.headOnly ? m_manager->head(request) : m_manager->get(request);
    }
    return new HttpRequest(reply, options, this);
}

// Asks whether a site answers at all. An HTTP error status such as 404 still ends with
// Error::None, and an unfollowed redirect is answer enough. The HEAD brings no body, so maxBytes
// can be 0.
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
    // Ended requests remain children until the event loop deletes them, so counting the children
    // alone would give too many.
    const QList<HttpRequest *> open = findChildren<HttpRequest *>(QString(), Qt::FindDirectChildrenOnly);
    for (const HttpRequest *r : open)
        n += r->isRunning() ? 1 : 0;
    return n;
}

} // namespace platform
