/*
 * Polls the site on a timer and replaces the local whatsnew.xml when a changed and complete
 * document arrives. A tick first probes the site's base address; if the probe brings back a
 * status, onProbe starts the fetch, and onAnswer acts on what decideRefresh makes of the result.
 * m_request holds the probe and then the fetch, so one pointer serves both the busy check and
 * cancelling. The timer is also the on/off state: onProbe goes no further once it is stopped, and
 * an Unchanged answer or a finished write stops it.
 */
#include "catalog/whatsnewrefresh.h"

#include "core/clsregistry.h"
#include "core/globals.h"
#include "platform/httpclient.h"

#include <QSaveFile>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

const QString kMainKey = QStringLiteral("Software");
const QString kSettingsKey = QStringLiteral("Orvanta/Quizmill");
const QString kDateName = QStringLiteral("Product");

// A whole XML document whose root element is Information.
bool isWhatsNewDocument(const QByteArray &body)
{
    // The loop reads to the end even after the root is found, because a body cut off halfway only
    // shows up as a reader error there. atEnd() also turns true on an error, so malformed input
    // ends the loop.
    QXmlStreamReader reader(body);
    bool rootSeen = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && !rootSeen) {
            if (reader.name() != QLatin1String("Information"))
                return false;
            rootSeen = true;
        }
    }
    return rootSeen && !reader.hasError();
}

} // namespace

RefreshDecision decideRefresh(const platform::HttpResponse &response, const QString &storedDate)
{
    if (!response.ok() || response.status != 200)
        return RefreshDecision::Drop;
    const QString lastModified = QString::fromLatin1(response.header("Last-Modified"));
    // Compared before the length checks, so an unchanged answer needs neither a Content-Length nor
    // a body.
    if (lastModified == storedDate)
        return RefreshDecision::Unchanged;
    bool numeric = false;
    const qint64 length = response.header("Content-Length").trimmed().toLongLong(&numeric);
    if (!response.hasHeader("Content-Length") || !numeric)
        return RefreshDecision::Drop;
    const qint64 size = response.body.size();
    // A body of 5120 bytes is dropped; one of 5121 with Content-Length 5121 goes on to the XML
    // check.
    if (size <= 5120 || size != length)
        return RefreshDecision::Drop;
    return isWhatsNewDocument(response.body) ? RefreshDecision::Store : RefreshDecision::Drop;
}

WhatsNewRefresh::WhatsNewRefresh(QObject *parent)
    : QObject(parent), m_client(new platform::HttpClient(this)), m_timer(new QTimer(this))
{
    m_timer->setInterval(kIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &WhatsNewRefresh::tick);
}

WhatsNewRefresh::~WhatsNewRefresh()
{
    m_client->detach(this);
}

void WhatsNewRefresh::setInterval(int ms)
{
    m_timer->setInterval(ms);
}

void WhatsNewRefresh::start(bool now)
{
    // The timer starts ahead of the immediate tick because onProbe ignores an answer that arrives
    // while it is inactive.
    m_timer->start();
    if (now)
        tick();
}

void WhatsNewRefresh::stop()
{
    m_timer->stop();
    if (m_request)
        m_request->cancel();
}

bool WhatsNewRefresh::isActive() const
{
    return m_timer->isActive();
}

bool WhatsNewRefresh::isBusy() const
{
    return m_request && m_request->isRunning();
}

QString WhatsNewRefresh::storedDate()
{
    return gclsRegistry().GetRegSetting(kMainKey, kSettingsKey, kDateName, QString(), HKEY_CURRENT_USER);
}

QUrl WhatsNewRefresh::fileUrl()
{
    // The base ends in "/" and the file is named from the root after it: the
    // site is asked for "//whatsnew.xml", letter for letter as it expects.
    return QUrl(siteURL() + QStringLiteral("/whatsnew.xml"));
}

QString WhatsNewRefresh::targetFile()
{
    return dataFolder() + QStringLiteral("/whatsnew.xml");
}

void WhatsNewRefresh::tick()
{
    // One request at a time.
    if (isBusy())
        return;
    m_request = m_client->probe(QUrl(siteURL()));
    connect(m_request, &platform::HttpRequest::finished, this, &WhatsNewRefresh::onProbe);
}

void WhatsNewRefresh::onProbe(const platform::HttpResponse &response)
{
    // Status 404 or 500 still counts as the site answering; only 0 ends the round here. The timer
    // check keeps a stop() made during the probe from being followed by a fetch.
    if (response.status == 0 || !m_timer->isActive())
        return;
    platform::HttpOptions options;
    options.maxBytes = 16 * 1024 * 1024;
    m_request = m_client->get(fileUrl(), options);
    connect(m_request, &platform::HttpRequest::finished, this, &WhatsNewRefresh::onAnswer);
}

void WhatsNewRefresh::onAnswer(const platform::HttpResponse &response)
{
    const RefreshDecision decision = decideRefresh(response, storedDate());
    if (decision == RefreshDecision::Unchanged) {
        m_timer->stop();
    } else if (decision == RefreshDecision::Store) {
        // QSaveFile writes to a temporary file and replaces the target in commit(). A short write
        // skips commit(), and the destructor then discards the temporary file.
        QSaveFile file(targetFile());
        const bool written = file.open(QIODevice::WriteOnly) && file.write(response.body) == response.body.size()
            && file.commit();
        if (written) {
            // The date belongs to the file now in place, so only now.
            gclsRegistry().SaveRegSetting(kMainKey, kSettingsKey, kDateName,
                                          QString::fromLatin1(response.header("Last-Modified")), HKEY_CURRENT_USER);
            m_timer->stop();
        }
        // Sent even when the write failed, with the timer still running; stored() follows only a
        // finished write.
        Q_EMIT decided(decision);
        if (written)
            Q_EMIT stored();
        return;
    }
    Q_EMIT decided(decision);
}
