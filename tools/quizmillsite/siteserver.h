#pragma once
// A stand-in for the maker's web server on the loopback interface: it answers
// every request the program makes of the site (the what's-new file, the
// banner page, the download-path page, the downloads and their signatures,
// the rating, feedback and discussion posts and the sign-up)
// from resources that its user sets, and can answer with any status, with or
// without Last-Modified, with a Content-Length that lies, slowly, or not at
// all. It records every request it gets. Built on QHttpServer; used by the
// tests and by the quizmillsite program.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>

class QHttpServer;

class SiteServer : public QObject
{
    Q_OBJECT
public:
    struct Resource
    {
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        int status = 200;
        QByteArray lastModified;     // empty: no Last-Modified header
        qint64 declaredLength = -1;  // the Content-Length sent; -1: the body's size
        bool sendLength = true;      // false: no Content-Length, the end of the answer closes it
        int delayMs = 0;             // silence before the answer starts
        int chunkBytes = 0;          // above 0: the body in pieces of this size...
        int chunkDelayMs = 0;        // ...this far apart
        QList<QPair<QByteArray, QByteArray>> extraHeaders;
    };

    struct Request
    {
        QByteArray method;
        QString path;    // repeated slashes as one: the resource answered
        QString rawPath; // the path as it came, letter for letter
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray &name) const;
        // The fields of a posted form (application/x-www-form-urlencoded).
        QUrlQuery form() const;
    };

    using Handler = std::function<Resource(const Request &request)>;

    explicit SiteServer(QObject *parent = nullptr);
    ~SiteServer() override;

    // Listens on address and port (0: a free one). False when it cannot.
    bool start(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    quint16 port() const { return m_port; }
    // The site's base address, ending in "/".
    QUrl siteUrl() const;
    // An address on the site.
    QUrl url(const QString &path) const;

    // path: the request path ("/whatsnew.xml"); repeated slashes count as one.
    void setResource(const QString &path, const Resource &resource);
    void setHandler(const QString &path, Handler handler);
    void remove(const QString &path);
    // A file with its signature file beside it (path + ".sig").
    void setSigned(const QString &path, const QByteArray &bytes, const QByteArray &signature);

    QList<Request> requests() const { return m_requests; }
    // Requests of one path so far.
    int count(const QString &path) const;
    // The last request of one path; an empty one when none came.
    Request last(const QString &path) const;
    void clearRequests() { m_requests.clear(); }

    // The secret seed (32 bytes) of the development key the demo site signs
    // with; the program trusts that key only for a site on this computer.
    static QByteArray developmentSeed();
    // An HTTP date (Last-Modified) of a moment.
    static QByteArray httpDate(const QDateTime &when);
    // The download-path page: a page whose script defines the four values.
    static QByteArray downloadPathPage(const QString &downloadHost, const QString &file, const QString &packageVersion,
                                       const QString &engineVersion);
    // A banner page with the four fragments between their markers.
    // The discussion page's answer: a page whose script names the item and
    // whose body is the discussion.
    static QByteArray discussionPage(const QString &itemType, const QString &itemId, const QString &bodyHtml);
    // The sign-up answer: the return code between <retcode> and </retcode>.
    static QByteArray signUpPage(const QString &code);
    static QByteArray bannerPage(const QString &top, const QString &bottom, const QString &sideBottom,
                                 const QString &sideTop);

private:
    static QString normalise(const QString &path);
    Resource answerFor(const Request &request) const;

    class Listener;
    std::unique_ptr<QHttpServer> m_server;
    Listener *m_listener; // a child of the HTTP server
    quint16 m_port = 0;
    QHash<QString, Handler> m_handlers;
    QList<Request> m_requests;
};
