/*
 * Runs a small HTTP server whose answers come from a table of handlers keyed by normalised path. A
 * connection enters through Listener, which notes the raw request target before QHttpServer parses
 * the bytes. With no routes registered, requests land in the missing handler, which builds a
 * Request, records it, looks up the answer and passes it to send(). That function writes status
 * line, headers and body straight to the socket, so a Resource can misstate its length or trickle
 * out. The static page builders at the end only make bodies for callers to install.
 */
#include "siteserver.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A status not listed still yields a well-formed status line: 418 goes out as "HTTP/1.1 418
// Status".
QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

QString jsString(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u'.' || c == u'/' || c == u':' || c == u'-' || c == u'_')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return u'"' + out + u'"';
}

// Writes one answer on the socket, at once or in timed pieces, then closes.
void send(QTcpSocket *socket, const SiteServer::Resource &r)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + reason(r.status) + "\r\n";
    head += "Content-Type: " + r.contentType + "\r\n";
    // A declaredLength of 0 or more wins over the real size, so a body of 10 bytes can be
    // announced as 20. Without the header the client finds the end of the body by the connection
    // closing.
    if (r.sendLength)
        head += "Content-Length: " + QByteArray::number(r.declaredLength >= 0 ? r.declaredLength : r.body.size())
            + "\r\n";
    if (!r.lastModified.isEmpty())
        head += "Last-Modified: " + r.lastModified + "\r\n";
    for (const auto &h : r.extraHeaders)
        head += h.first + ": " + h.second + "\r\n";
    head += "Connection: close\r\n\r\n";
    // The peer may drop the connection between two pieces. The guard turns null when the socket is
    // destroyed, and the lambdas test it before use.
    QPointer<QTcpSocket> guard(socket);
    auto close = [guard] {
        if (guard) {
            guard->flush();
            guard->disconnectFromHost();
        }
    };
    if (r.chunkBytes <= 0) {
        socket->write(head + r.body);
        close();
        return;
    }
    socket->write(head);
    // Shared because the timer's lambda outlives this call and, not being mutable, could not
    // advance an offset captured by value.
    auto offset = std::make_shared<qsizetype>(0);
    // As a child of the socket the timer goes with it, so an aborted download leaves no timer
    // running.
    auto *timer = new QTimer(socket);
    timer->setInterval(qMax(0, r.chunkDelayMs));
    QObject::connect(timer, &QTimer::timeout, socket, [guard, timer, offset, r, close] {
        if (!guard)
            return;
        // The close comes one tick after the last piece. With 10 bytes in pieces of 4, ticks one
        // to three send 4, 4 and 2 bytes, the offset reaches 12, and the fourth tick closes.
        if (*offset >= r.body.size()) {
            timer->stop();
            timer->deleteLater();
            close();
            return;
        }
        guard->write(r.body.mid(*offset, r.chunkBytes));
        *offset += r.chunkBytes;
    });
    timer->start();
}

} // namespace

// Hands the connections to the HTTP server after noting the target of each
// request line, read ahead of the server's own reading.
class SiteServer::Listener : public QTcpServer {
public:
    using QTcpServer::QTcpServer;

    // Removes the entry as it reads it, so the target serves one request only. Empty when none was
    // noted.
    QByteArray takeTarget(const QTcpSocket *socket) { return m_targets.take(socket); }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Connected before the server's own handler, so it runs first.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Later readyRead signals, such as those for a long body, must not replace the target
            // already noted.
            if (m_targets.contains(socket))
                return;
            // peek() leaves the bytes in the socket for the HTTP server to read. If the first line
            // is not complete yet, nothing is noted and the next readyRead tries again.
            const QByteArray head = socket->peek(8192);
            const qsizetype end = head.indexOf("\r\n");
            const QList<QByteArray> parts = head.left(end).split(' ');
            // "GET /a?x=1 HTTP/1.1" splits into three parts, of which "/a?x=1" is kept.
            if (end > 0 && parts.size() == 3)
                m_targets.insert(socket, parts.at(1));
        });
        // The key is a bare pointer: a stale entry could otherwise be taken for that of a new
        // socket at the same address.
        connect(socket, &QObject::destroyed, this, [this, socket] { m_targets.remove(socket); });
        addPendingConnection(socket);
    }

private:
    QHash<const QTcpSocket *, QByteArray> m_targets;
};

// Names match in any case and the first match wins. A missing header and an empty one both give an
// empty array.
QByteArray SiteServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

QUrlQuery SiteServer::Request::form() const
{
    // A form encodes blanks as "+"; QUrlQuery takes "+" as itself.
    QByteArray text = body;
    // Done before percent-decoding, so a posted "%2B" stays distinct from a blank.
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

SiteServer::SiteServer(QObject *parent)
    : QObject(parent), m_server(std::make_unique<QHttpServer>()), m_listener(new Listener(m_server.get()))
{
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        Request r;
        switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            r.method = "GET";
            break;
        case QHttpServerRequest::Method::Head:
            r.method = "HEAD";
            break;
        case QHttpServerRequest::Method::Post:
            r.method = "POST";
            break;
        default:
            r.method = "OTHER";
            break;
        }
        // The request line as it came: the parsed address takes a path that
        // starts with "//" for a host name.
        const QByteArray target = m_listener->takeTarget(responder.socket());
        // For "//a//b?x=1" rawPath becomes "//a//b", the query x=1 and, below, path "/a/b".
        if (target.startsWith('/')) {
            const qsizetype mark = target.indexOf('?');
            r.rawPath = QUrl::fromPercentEncoding(target.left(mark < 0 ? target.size() : mark));
            r.query = QUrlQuery(mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1)));
        } else {
            r.rawPath = request.url().path();
            r.query = request.query();
        }
        r.path = normalise(r.rawPath);
        r.body = request.body();
        const auto headers = request.headers();
        for (const auto &h : headers)
            r.headers.append({h.first, h.second});
        // Recorded before the handler runs, so a handler that calls count() finds the current
        // request included. Requests answered with 404 are recorded too.
        m_requests.append(r);
        Resource answer = answerFor(r);
        if (r.method == "HEAD") {
            // The length has to be taken before the body is cleared, so that HEAD announces the
            // size GET would. Zero chunkBytes then makes send() write the head at once without a
            // timer.
            answer.declaredLength = answer.declaredLength >= 0 ? answer.declaredLength : answer.body.size();
            answer.body.clear();
            answer.chunkBytes = 0;
        }
        QPointer<QTcpSocket> socket(responder.socket());
        if (!socket)
            return;
        if (answer.delayMs > 0) {
            // With the socket as context, the delayed answer is dropped if the socket is destroyed
            // first.
            QTimer::singleShot(answer.delayMs, socket, [socket, answer] {
                if (socket)
                    send(socket, answer);
            });
        } else {
            send(socket, answer);
        }
    });
}

// Defined here, where QHttpServer is a complete type, as the unique_ptr needs to delete it; the
// header only declares the class.
SiteServer::~SiteServer() = default;

bool SiteServer::start(quint16 port, const QHostAddress &address)
{
    if (!m_listener->listen(address, port))
        return false;
    // The listener must already be listening when it is bound. The port is read back because a
    // request for port 0 lets the system choose one.
    m_server->bind(m_listener);
    m_port = m_listener->serverPort();
    return m_port != 0;
}

QUrl SiteServer::siteUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_port));
}

QUrl SiteServer::url(const QString &path) const
{
    // Dropping one leading slash keeps "//a/b" from resolving as a host named "a"; it becomes
    // "/a/b" on this site.
    return siteUrl().resolved(QUrl(path.startsWith(u'/') ? path.mid(1) : path));
}

QByteArray SiteServer::developmentSeed()
{
    // Development only: public by design, like the sources it ships with.
    return QByteArray::fromHex("8c551e9cb69b23c104c66ca0d72244d91d93293681cffe442db2ce2566d5e8ea");
}

// Setters and lookups share this form, so "a//b" and "/a/b" name the same entry. An empty path
// becomes "/"; a trailing slash is kept and still counts as a difference.
QString SiteServer::normalise(const QString &path)
{
    static const QRegularExpression slashes(QStringLiteral("/{2,}"));
    QString p = path;
    p.replace(slashes, QStringLiteral("/"));
    if (!p.startsWith(u'/'))
        p.prepend(u'/');
    return p;
}

void SiteServer::setResource(const QString &path, const Resource &resource)
{
    // A fixed resource is stored as a handler returning its own copy, so both kinds share one
    // table and the later setting for a path replaces the earlier.
    m_handlers.insert(normalise(path), [resource](const Request &) { return resource; });
}

void SiteServer::setHandler(const QString &path, Handler handler)
{
    m_handlers.insert(normalise(path), std::move(handler));
}

void SiteServer::remove(const QString &path)
{
    m_handlers.remove(normalise(path));
}

// The signature is served as given; nothing here computes or checks it.
void SiteServer::setSigned(const QString &path, const QByteArray &bytes, const QByteArray &signature)
{
    Resource file;
    file.body = bytes;
    file.contentType = "application/octet-stream";
    setResource(path, file);
    Resource sig;
    sig.body = signature;
    sig.contentType = "text/plain";
    setResource(path + QStringLiteral(".sig"), sig);
}

int SiteServer::count(const QString &path) const
{
    const QString p = normalise(path);
    int n = 0;
    for (const Request &r : m_requests)
        n += r.path == p ? 1 : 0;
    return n;
}

SiteServer::Request SiteServer::last(const QString &path) const
{
    const QString p = normalise(path);
    // Walks from the newest request backwards and returns a copy, which clearRequests() does not
    // affect.
    for (auto it = m_requests.crbegin(); it != m_requests.crend(); ++it) {
        if (it->path == p)
            return *it;
    }
    return Request();
}

SiteServer::Resource SiteServer::answerFor(const Request &request) const
{
    const auto found = m_handlers.constFind(request.path);
    if (found != m_handlers.constEnd())
        return (*found)(request);
    Resource missing;
    missing.status = 404;
    missing.body = "<!DOCTYPE html><html lang=\"en\"><head><title>Not found</title></head><body><main><h1>Not "
                   "found</h1></main></body></html>";
    return missing;
}

QByteArray SiteServer::httpDate(const QDateTime &when)
{
    // Converted to UTC because "GMT" is literal text: 12:00 at UTC+2 is written 10:00:00 GMT. The
    // C locale keeps day and month names English on any system.
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

QByteArray SiteServer::downloadPathPage(const QString &downloadHost, const QString &file,
                                        const QString &packageVersion, const QString &engineVersion)
{
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Download</title><script>\n"
                          "var DownloadHost = %1;\nvar DPFile = %2;\nvar DPVersion = %3;\nvar QMVersion = %4;\n"
                          "</script></head><body><main><h1>Download</h1></main></body></html>")
        .arg(jsString(downloadHost), jsString(file), jsString(packageVersion), jsString(engineVersion))
        .toUtf8();
}

QByteArray SiteServer::discussionPage(const QString &itemType, const QString &itemId, const QString &bodyHtml)
{
    // The values go into one arg() call, so a "%1" inside bodyHtml is left as text. bodyHtml is
    // inserted as markup, unescaped.
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Discussion</title><script>\n"
                          "var itemType = %1;\nvar itemId = %2;\n</script></head><body>%3</body></html>")
        .arg(jsString(itemType), jsString(itemId), bodyHtml)
        .toUtf8();
}

QByteArray SiteServer::signUpPage(const QString &code)
{
    // Escaped so that a "<" in the code cannot break the retcode element.
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Profile</title></head><body><main>"
                          "<h1>Thank you</h1><retcode>%1</retcode></main></body></html>")
        .arg(code.toHtmlEscaped())
        .toUtf8();
}

QByteArray SiteServer::bannerPage(const QString &top, const QString &bottom, const QString &sideBottom,
                                  const QString &sideTop)
{
    // The fragments are inserted as raw HTML, so they must not contain the marker comments
    // themselves.
    return QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>Offers</title></head><body>\n"
                          "<!--start-topbanner-->%1<!--end-topbanner-->\n"
                          "<!--start-bottombanner-->%2<!--end-bottombanner-->\n"
                          "<!--start-sidebanner_bottom-->%3<!--end-sidebanner_bottom-->\n"
                          "<!--start-sidebanner_top-->%4<!--end-sidebanner_top-->\n"
                          "</body></html>")
        .arg(top, bottom, sideBottom, sideTop)
        .toUtf8();
}
