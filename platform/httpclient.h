#pragma once
// The program's HTTP client: asynchronous GET, HEAD and POST requests over
// QNetworkAccessManager (a GET or HEAD whose path holds "//" goes on a
// connection of its own, since the manager would merge the slashes; it keeps
// an answer's head within the manager's own limits), each
// bounded by a time limit for the whole transfer and one for silence. A body
// is kept as the bytes that arrived (never decoded: the client asks for no
// compression), or streamed into a device the caller gives. The connection
// probe asks the configured site itself (its scheme and port come from its
// address).
//
// A request object reports progress and finishes exactly once; after it has
// finished it deletes itself later, so a caller keeps it in a QPointer. A
// cancel, from anywhere (a progress handler included), finishes it as
// cancelled without deleting anything that is still in use.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform {

struct HttpResponse
{
    enum class Error { None, Timeout, Network, TooLarge, Cancelled, BadAddress, WriteFailed };

    Error error = Error::None;
    int status = 0;     // the HTTP status; 0 when no answer came
    QByteArray body;    // the bytes as received, unless they went to a sink
    qint64 received = 0; // body bytes received (also when streamed)
    QList<QPair<QByteArray, QByteArray>> headers;
    QUrl url;
    QString errorText;

    bool ok() const { return error == Error::None; }
    // The first header of that name, compared without regard to case.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct HttpOptions
{
    int timeoutMs = 30000;   // the whole transfer
    int idleTimeoutMs = 15000; // no byte for this long
    qint64 maxBytes = 64 * 1024 * 1024;
    QIODevice *sink = nullptr; // receives the body instead of HttpResponse::body
    bool headOnly = false;
    // Redirects are followed only to the same origin.
    bool followRedirects = true;
};

class HttpRequest : public QObject
{
    Q_OBJECT
public:
    bool isRunning() const { return !m_done; }
    const HttpResponse &response() const { return m_response; }
    QUrl url() const { return m_response.url; }

    // Ends the transfer; finished() follows with Error::Cancelled.
    void cancel();

Q_SIGNALS:
    // total: the announced length, -1 when unknown.
    void progress(qint64 received, qint64 total);
    void finished(const platform::HttpResponse &response);

private:
    friend class HttpClient;
    HttpRequest(QNetworkReply *reply, const HttpOptions &options, QObject *parent);
    void onReadyRead();
    void onFinished();
    void finish(HttpResponse::Error error, const QString &text);
    void takeHeaders();
    void restartIdle();

    QPointer<QNetworkReply> m_reply;
    HttpOptions m_options;
    HttpResponse m_response;
    QTimer *m_deadline = nullptr;
    QTimer *m_idle = nullptr;
    bool m_done = false;
};

class HttpClient : public QObject
{
    Q_OBJECT
public:
    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // A request of an http or https address; any other address finishes at
    // once (from the event loop) with Error::BadAddress.
    HttpRequest *get(const QUrl &url, const HttpOptions &options = HttpOptions());
    // A form posted to an http or https address (the body encoded as
    // application/x-www-form-urlencoded); other addresses as get().
    HttpRequest *postForm(const QUrl &url, const QByteArray &form, const HttpOptions &options = HttpOptions());
    // Whether the site answers: a HEAD request of its address. Any HTTP
    // answer, whatever its status, counts as reachable.
    HttpRequest *probe(const QUrl &site, int timeoutMs = 15000);
    // Requests still running.
    int running() const;
    // Running requests report no more to receiver. An owner going away calls
    // it: the requests end with the client, after the owner is gone.
    void detach(const QObject *receiver);

private:
    HttpRequest *start(const QUrl &url, const HttpOptions &options, const QByteArray *form);
    QNetworkAccessManager *m_manager = nullptr;
};

} // namespace platform
