#pragma once
// Keeps whatsnew.xml of the data folder in step with the web site's copy:
// every 30 seconds, until one answer is either unchanged (its Last-Modified
// date is the one stored) or stored, it asks whether the site answers and
// then fetches the file. A new file is written whole or not at all, and its
// date is kept (settings value Product) only once the file is in place; a
// failed write keeps the old file and the next tick tries again.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QTimer;

namespace platform {
class HttpClient;
class HttpRequest;
struct HttpResponse;
} // namespace platform

// What one answer of the site leads to.
enum class RefreshDecision {
    Unchanged, // the stored date: nothing read, the refresh stops
    Store,     // a new, whole what's-new file
    Drop       // anything else: kept out, the next tick asks again
};

// The decision over one answer: only status 200, a body of more than 5120
// bytes whose length equals Content-Length (bytes as sent), and the root
// element Information make a file to store; the same Last-Modified text as
// the stored one (exactly) means unchanged.
RefreshDecision decideRefresh(const platform::HttpResponse &response, const QString &storedDate);

class WhatsNewRefresh : public QObject
{
    Q_OBJECT
public:
    explicit WhatsNewRefresh(QObject *parent = nullptr);
    ~WhatsNewRefresh() override;

    static constexpr int kIntervalMs = 30000;
    void setInterval(int ms);

    // Starts the timer; with now, a request starts at once as well.
    void start(bool now);
    void stop();
    bool isActive() const;
    // A probe or a request is under way.
    bool isBusy() const;

    // The address asked for: the web base followed by "/whatsnew.xml".
    static QUrl fileUrl();
    // The stored date and the file written.
    static QString storedDate();
    static QString targetFile();

Q_SIGNALS:
    // A new file was stored: the start page shows it.
    void stored();
    // One answer was decided (tests).
    void decided(RefreshDecision decision);

private:
    void tick();
    void onProbe(const platform::HttpResponse &response);
    void onAnswer(const platform::HttpResponse &response);

    platform::HttpClient *m_client;
    QTimer *m_timer;
    QPointer<platform::HttpRequest> m_request;
};
