// The what's-new refresh: the decision over one answer of the site, and the
// refresh against the loopback site: the address it asks for, a new file
// stored whole with its date, an unchanged one that stops the refresh, a
// failed write that keeps the old file and no date, and the next try.

#include "catalog/whatsnewrefresh.h"
#include "core/clsregistry.h"
#include "core/globals.h"
#include "platform/httpclient.h"
#include "tests/common/registryfixture.h"
#include "tests/common/sitefixture.h"
#include "tests/common/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using platform::HttpResponse;

// Lets a RefreshDecision travel inside a QVariant, which the data columns and the arguments
// recorded by QSignalSpy both need. It has to stand outside any namespace and before the first
// such use.
Q_DECLARE_METATYPE(RefreshDecision)

namespace {

// Gives a complete document of exactly size bytes by padding with blanks before the closing tag,
// so tests can sit right on a size limit. A size smaller than the bare document gives the bare
// document.
QByteArray document(int size)
{
    QByteArray doc = "<?xml version=\"1.0\"?><Information><NewsGroup/>";
    const QByteArray end = "</Information>";
    while (doc.size() + end.size() < size)
        doc += ' ';
    return doc + end;
}

// Builds a response by hand. A null QByteArray leaves its header out altogether, which is how the
// rows for a missing Last-Modified or Content-Length are made.
HttpResponse answer(int status, const QByteArray &body, const QByteArray &lastModified, const QByteArray &length)
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.received = body.size();
    if (!lastModified.isNull())
        r.headers.append({"Last-Modified", lastModified});
    if (!length.isNull())
        r.headers.append({"Content-Length", length});
    return r;
}

} // namespace

// decision checks decideRefresh alone, without a network. The other tests run a WhatsNewRefresh on
// a short timer and watch its signals: decided for the outcome of an answer, stored once the file
// is in place.
class tst_WhatsNewRefresh : public QObject
{
    Q_OBJECT

    fixture::RegistryFolder m_registry;
    // Kept for the whole class, so init has to remove the file that an earlier test stored.
    QTemporaryDir m_data;

private Q_SLOTS:
    void init()
    {
        fixture::useRegistryIn(m_registry.path(), true);
        resetGclsRegistry();
        dataFolder() = m_data.path();
        QFile::remove(WhatsNewRefresh::targetFile());
    }

    // Each row changes one thing in a good answer: status 200, 6000 bytes, a matching length and a
    // date that differs from the stored one.
    void decision_data()
    {
        QTest::addColumn<HttpResponse>("response");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<RefreshDecision>("decision");
        const QByteArray date = "Tue, 01 Apr 2025 10:00:00 GMT";
        const QByteArray doc = document(6000);
        const QByteArray len = QByteArray::number(doc.size());
        QTest::newRow("same date") << answer(200, doc, date, len) << QString::fromLatin1(date)
                                   << RefreshDecision::Unchanged;
        // Dates are compared as plain text, so the same moment in other letters counts as a new
        // file.
        QTest::newRow("same date, other case") << answer(200, doc, date.toLower(), len) << QString::fromLatin1(date)
                                               << RefreshDecision::Store;
        QTest::newRow("new file") << answer(200, doc, date, len) << "older" << RefreshDecision::Store;
        // The limit lies between this row and the next: 5120 bytes are dropped, 5121 are stored.
        const QByteArray small = document(5120);
        QTest::newRow("5120 bytes") << answer(200, small, date, QByteArray::number(small.size())) << ""
                                    << RefreshDecision::Drop;
        const QByteArray just = document(5121);
        QTest::newRow("5121 bytes") << answer(200, just, date, QByteArray::number(just.size())) << ""
                                    << RefreshDecision::Store;
        QTest::newRow("wrong length") << answer(200, doc, date, QByteArray::number(doc.size() + 1)) << ""
                                      << RefreshDecision::Drop;
        // Content-Length counts bytes: a two-byte letter is two.
        const QByteArray utf8 = document(6000).replace("<NewsGroup/>", "<NewsGroup>\xc3\xa9</NewsGroup>");
        QTest::newRow("length in bytes") << answer(200, utf8, date, QByteArray::number(utf8.size())) << ""
                                         << RefreshDecision::Store;
        // The accented letter makes the character count one less than the byte count, so this
        // length does not match the body.
        QTest::newRow("length in characters")
            << answer(200, utf8, date, QByteArray::number(QString::fromUtf8(utf8).size())) << ""
            << RefreshDecision::Drop;
        QTest::newRow("no length") << answer(200, doc, date, QByteArray()) << "" << RefreshDecision::Drop;
        QTest::newRow("length not a number") << answer(200, doc, date, "many") << "" << RefreshDecision::Drop;
        QTest::newRow("error status") << answer(500, doc, date, len) << "" << RefreshDecision::Drop;
        // The status is judged before the date: a 404 is dropped, not taken as an unchanged file.
        QTest::newRow("error status, same date") << answer(404, doc, date, len) << QString::fromLatin1(date)
                                                 << RefreshDecision::Drop;
        // Long enough and with the right length, so only its content can show that it is not the
        // news document.
        QByteArray page(6000, ' ');
        page.prepend("<html><body>Gateway timeout");
        page.append("</body></html>");
        QTest::newRow("an error page") << answer(200, page, date, QByteArray::number(page.size())) << ""
                                       << RefreshDecision::Drop;
        // 5500 bytes pass the size limit and the length agrees, so the missing end of the document
        // alone must lead to Drop.
        QByteArray cut = doc.left(5500);
        QTest::newRow("cut-off document") << answer(200, cut, date, QByteArray::number(cut.size())) << ""
                                          << RefreshDecision::Drop;
        // A missing header counts as an empty date. With nothing stored the two are equal and the
        // result is Unchanged; with "old" stored they differ and the file is stored.
        QTest::newRow("no Last-Modified, none stored") << answer(200, doc, QByteArray(), len) << ""
                                                       << RefreshDecision::Unchanged;
        QTest::newRow("no Last-Modified, one stored") << answer(200, doc, QByteArray(), len) << "old"
                                                      << RefreshDecision::Store;
        HttpResponse failed = answer(0, QByteArray(), QByteArray(), QByteArray());
        failed.error = HttpResponse::Error::Timeout;
        QTest::newRow("no answer") << failed << "" << RefreshDecision::Drop;
    }
    void decision()
    {
        QFETCH(HttpResponse, response);
        QFETCH(QString, stored);
        QFETCH(RefreshDecision, decision);
        QCOMPARE(decideRefresh(response, stored), decision);
    }

    // Two runs against the same site. The first fetches and stores the file and its date; the
    // second is a new object that knows the date only through what the first one saved.
    void storesNewFileThenStops()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        SiteServer::Resource r;
        r.body = document(7000);
        r.lastModified = "Wed, 02 Apr 2025 08:00:00 GMT";
        r.contentType = "application/xml";
        site.server.setResource(QStringLiteral("/whatsnew.xml"), r);
        WhatsNewRefresh refresh;
        refresh.setInterval(100);
        // The spies are connected before start, so no signal can be missed.
        QSignalSpy stored(&refresh, &WhatsNewRefresh::stored);
        refresh.start(true);
        // QTRY_COMPARE keeps the event loop running while it waits, which the timer and the
        // requests need in order to proceed.
        QTRY_COMPARE(stored.size(), 1);
        QCOMPARE(fixture::readBytes(WhatsNewRefresh::targetFile()), r.body);
        QCOMPARE(WhatsNewRefresh::storedDate(), QString::fromLatin1(r.lastModified));
        QVERIFY(!refresh.isActive());
        // The probe asks the site itself before the file is fetched.
        QCOMPARE(site.server.requests().first().method, QByteArray("HEAD"));
        QCOMPARE(site.server.count(QStringLiteral("/whatsnew.xml")), 1);
        // The web base ends in "/" and the file follows it with a "/" of its
        // own: the site is asked for "//whatsnew.xml", as it expects.
        QCOMPARE(site.server.last(QStringLiteral("/whatsnew.xml")).rawPath, QStringLiteral("//whatsnew.xml"));

        // A new run with the same date: one request, nothing read, no rebuild.
        WhatsNewRefresh again;
        again.setInterval(100);
        QSignalSpy decided(&again, &WhatsNewRefresh::decided);
        QSignalSpy storedAgain(&again, &WhatsNewRefresh::stored);
        again.start(true);
        QTRY_VERIFY(!again.isActive());
        // The count covers both runs: one request from the first and one from this.
        QCOMPARE(site.server.count(QStringLiteral("/whatsnew.xml")), 2);
        QCOMPARE(storedAgain.size(), 0);
        QCOMPARE(decided.size(), 1);
        QCOMPARE(decided.first().first().value<RefreshDecision>(), RefreshDecision::Unchanged);
    }

    // The old date must survive a failed write. If the new one were saved without its file, the
    // next answer would look unchanged and the file would not be stored at all.
    void failedWriteKeepsOldFileAndTriesAgain()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        // This is the value that storedDate() reads back further down.
        gclsRegistry().SaveRegSetting(QStringLiteral("Software"), QStringLiteral("Orvanta/Quizmill"),
                                      QStringLiteral("Product"), QStringLiteral("old date"));
        SiteServer::Resource r;
        r.body = document(7000);
        r.lastModified = "Thu, 03 Apr 2025 08:00:00 GMT";
        site.server.setResource(QStringLiteral("/whatsnew.xml"), r);
        // Something that no file can replace stands where the file goes.
        QVERIFY(QDir().mkpath(WhatsNewRefresh::targetFile() + QStringLiteral("/keep")));
        WhatsNewRefresh refresh;
        refresh.setInterval(100);
        QSignalSpy decided(&refresh, &WhatsNewRefresh::decided);
        QSignalSpy stored(&refresh, &WhatsNewRefresh::stored);
        refresh.start(true);
        // Two decisions show that the refresh came back by itself after the first failure.
        QTRY_VERIFY(decided.size() >= 2);
        QCOMPARE(stored.size(), 0);
        QVERIFY(refresh.isActive());
        QVERIFY(QFileInfo::exists(WhatsNewRefresh::targetFile() + QStringLiteral("/keep")));
        QCOMPARE(WhatsNewRefresh::storedDate(), QStringLiteral("old date"));
        // Once the place is free, the next tick stores the file and its date.
        QVERIFY(QDir(WhatsNewRefresh::targetFile()).removeRecursively());
        // No second start is needed: the refresh is still active and its next tick does the work.
        QTRY_COMPARE(stored.size(), 1);
        QCOMPARE(fixture::readBytes(WhatsNewRefresh::targetFile()), r.body);
        QCOMPARE(WhatsNewRefresh::storedDate(), QString::fromLatin1(r.lastModified));
    }

    // The body and the date would pass on their own, so the status 503 alone has to keep the old
    // file.
    void errorPageNeverReplacesTheFile()
    {
        fixture::Site site;
        QVERIFY(site.isValid());
        fixture::writeBytes(WhatsNewRefresh::targetFile(), "old file");
        SiteServer::Resource r;
        r.status = 503;
        r.body = document(7000);
        r.lastModified = "Fri, 04 Apr 2025 08:00:00 GMT";
        site.server.setResource(QStringLiteral("/whatsnew.xml"), r);
        WhatsNewRefresh refresh;
        refresh.setInterval(100);
        QSignalSpy decided(&refresh, &WhatsNewRefresh::decided);
        refresh.start(true);
        // Waiting for a second decision checks the file after a repeated error too, with the
        // refresh still running.
        QTRY_VERIFY(decided.size() >= 2);
        QVERIFY(refresh.isActive());
        QCOMPARE(fixture::readBytes(WhatsNewRefresh::targetFile()), QByteArray("old file"));
    }

    void unreachableSiteWaitsForTheNextTick()
    {
        // A loopback port where no server is expected, so the connection fails without leaving the
        // machine.
        siteURL() = QStringLiteral("http://127.0.0.1:9/");
        WhatsNewRefresh refresh;
        // A minute is longer than the test waits, so only the try made by start can take place.
        refresh.setInterval(60000);
        QSignalSpy decided(&refresh, &WhatsNewRefresh::decided);
        refresh.start(true);
        QTRY_VERIFY(!refresh.isBusy());
        // Without an answer from the site there is nothing to decide on, so the signal stays
        // silent, but the timer remains active for the next try.
        QCOMPARE(decided.size(), 0);
        QVERIFY(refresh.isActive());
    }
};

QTEST_GUILESS_MAIN(tst_WhatsNewRefresh)
#include "tst_whatsnewrefresh.moc"
