// The HTTP client against the loopback site: answers kept as sent, statuses,
// time limits, bodies that lie about their length, streaming with progress,
// cancelling in the middle, size limits (each also for a path that holds
// "//", which reaches the site letter for letter), addresses that are not web
// ones, redirects and the connection probe. Only a path that holds "//" goes
// on the client's own connection, and there an answer's head longer than the
// network access manager allows (an endless one included) fails the request.

#include "platform/httpclient.h"
#include "siteserver.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <memory>

using platform::HttpClient;
using platform::HttpOptions;
using platform::HttpRequest;
using platform::HttpResponse;

namespace {

// Runs the request to its end; the response it finished with.
HttpResponse wait(HttpRequest *request, int limitMs = 20000)
{
    // Comes back as constructed when limitMs passes without a finish, so the caller's own
    // comparisons have to notice that.
    HttpResponse result;
    bool done = false;
    // Attached only after get() or probe() has returned, so a request must not finish inside that
    // call, not even one refused at once for its address: the signal would be missed and the loop
    // below would run to its limit.
    QObject::connect(request, &HttpRequest::finished, [&](const HttpResponse &r) {
        result = r;
        done = true;
    });
    QElapsedTimer t;
    t.start();
    // qWait() runs the event loop between looks at done. HeadServer lives in this same thread and
    // reads and writes from that loop, so a blocking wait would starve the server as well as the
    // client.
    while (!done && t.elapsed() < limitMs)
        QTest::qWait(5);
    return result;
}

// Answers every request with the bytes given, then, when endless, with the
// filler again and again as fast as the client reads, up to a bound (so that
// a client that keeps all of it still ends), and then stays silent.
class HeadServer : public QTcpServer
{
public:
    // Written unaltered, once per connection, so it has to bring its own status line, fields,
    // blank line and body.
    QByteArray answer;
    QByteArray filler;
    // Counted per connection in filler bytes, without the answer. The count is compared before
    // each write, so the last filler may pass it: with 16 MiB and a filler of 1011 bytes, 16595
    // writes go out, 16777545 bytes in all. At 0 no filler is sent.
    qint64 fillerBound = 0;

    // Usable only once the server listens, as the port is read here. The path brings its own
    // leading slash; it is put in last, so a percent sign in it is not taken for a place marker.
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

protected:
    void incomingConnection(qintptr handle) override
    {
        // Held by the lambdas below through a shared_ptr, so it lives as long as the socket's
        // signal connections do.
        struct Connection
        {
            QByteArray request;
            qint64 sent = 0;
            bool answered = false;
        };
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        const auto state = std::make_shared<Connection>();
        // Stops topping up once 256 KiB wait in the socket; bytesWritten calls it again as the
        // client reads. Without that stop the whole bound would be queued in memory at once. Until
        // answered is set it writes nothing, so no filler gets ahead of the answer.
        auto more = [this, socket, state] {
            while (state->answered && state->sent < fillerBound && socket->bytesToWrite() < 256 * 1024) {
                socket->write(filler);
                state->sent += filler.size();
            }
        };
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, state, more] {
            // A request head may arrive split over several reads, so it is gathered until its
            // blank line. Data that comes after the answer is gathered too but gets no second
            // answer.
            state->request += socket->readAll();
            if (state->answered || !state->request.contains("\r\n\r\n"))
                return;
            // Has to be set before more() runs, which writes nothing while it is false.
            state->answered = true;
            socket->write(answer);
            more();
        });
        connect(socket, &QTcpSocket::bytesWritten, socket, more);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

} // namespace

// QtTest calls init() and cleanup() around each test function and around each row of a data-driven
// one. Every row therefore has a fresh site, and requests() lists only what that row caused.
class tst_HttpClient : public QObject
{
    Q_OBJECT

    SiteServer *m_site = nullptr;

    // The failures read the same on both roads: the manager's, and a
    // connection of the client's own for a path that holds "//".
    static void roads()
    {
        QTest::addColumn<bool>("doubled");
        QTest::newRow("path with one slash") << false;
        QTest::newRow("path with two slashes") << true;
    }
    // Works only in a test whose _data function called roads(), since it fetches the "doubled"
    // column of the current row. The site's base ends in "/", so "short" becomes "/short" or
    // "//short"; the tests register the single-slash name and expect it to answer both.
    QUrl at(const QString &name) const
    {
        QFETCH(bool, doubled);
        return QUrl(m_site->siteUrl().toString() + (doubled ? QStringLiteral("/") : QString()) + name);
    }

private Q_SLOTS:
    void init()
    {
        m_site = new SiteServer(this);
        QVERIFY(m_site->start());
    }
    void cleanup()
    {
        delete m_site;
        m_site = nullptr;
    }

    void answerAsSent()
    {
        SiteServer::Resource r;
        // The count of 21 takes in the literal's closing zero: 14 bytes of markup, 1 line feed, 5
        // bytes for the accented word, 1 NUL. The comparison thus covers bytes above 127 and a
        // zero byte.
        r.body = QByteArray("<Information/>\n\xc3\xa9t\xc3\xa9", 21);
        r.lastModified = "Tue, 01 Apr 2025 10:00:00 GMT";
        m_site->setResource(QStringLiteral("/whatsnew.xml"), r);
        HttpClient client;
        const HttpResponse got = wait(client.get(m_site->url(QStringLiteral("whatsnew.xml"))));
        QVERIFY(got.ok());
        QCOMPARE(got.status, 200);
        QCOMPARE(got.body, r.body);
        QCOMPARE(got.received, qint64(r.body.size()));
        // header() has to find a field whatever the case of the name asked for, here all lower and
        // then all upper.
        QCOMPARE(got.header("last-modified"), r.lastModified);
        QCOMPARE(got.header("CONTENT-LENGTH").toLongLong(), qint64(r.body.size()));
        // Bytes as sent: the client asks for no compression.
        QCOMPARE(m_site->requests().constLast().header("Accept-Encoding"), QByteArray("identity"));
    }

    void errorStatusIsAnAnswer_data() { roads(); }
    void errorStatusIsAnAnswer()
    {
        HttpClient client;
        const HttpResponse got = wait(client.get(at(QStringLiteral("missing.xml"))));
        // ok() tells that an answer arrived, not that it was a good one; who needs the resource
        // has to look at status too.
        QVERIFY(got.ok());
        QCOMPARE(got.status, 404);
    }

    void slowServerTimesOut()
    {
        SiteServer::Resource r;
        r.body = "late";
        // Ten times the limit of 300 ms set below. The elapsed check under 2500 ms then shows that
        // the limit ended the request, not the late answer.
        r.delayMs = 3000;
        m_site->setResource(QStringLiteral("/slow"), r);
        HttpClient client;
        HttpOptions options;
        options.timeoutMs = 300;
        QElapsedTimer t;
        t.start();
        const HttpResponse got = wait(client.get(m_site->url(QStringLiteral("slow")), options));
        QCOMPARE(got.error, HttpResponse::Error::Timeout);
        QVERIFY(t.elapsed() < 2500);
    }

    void silenceTimesOut_data() { roads(); }
    void silenceTimesOut()
    {
        SiteServer::Resource r;
        r.body = QByteArray(4000, 'x');
        // Four pieces with 2000 ms between them: each gap is far longer than the idle limit of 300
        // ms, although the transfer as a whole would go on making progress.
        r.chunkBytes = 1000;
        r.chunkDelayMs = 2000;
        m_site->setResource(QStringLiteral("/trickle"), r);
        HttpClient client;
        HttpOptions options;
        options.idleTimeoutMs = 300;
        const HttpResponse got = wait(client.get(at(QStringLiteral("trickle")), options));
        QCOMPARE(got.error, HttpResponse::Error::Timeout);
    }

    void bodyShorterThanAnnounced_data() { roads(); }
    void bodyShorterThanAnnounced()
    {
        SiteServer::Resource r;
        r.body = QByteArray(100, 'x');
        // 400 bytes more than the site really sends. The test leaves open which error results, and
        // the 5000 ms limit ends the request well inside the 20000 ms of wait() if nothing else
        // does.
        r.declaredLength = 500;
        m_site->setResource(QStringLiteral("/short"), r);
        HttpClient client;
        HttpOptions options;
        options.timeoutMs = 5000;
        const HttpResponse got = wait(client.get(at(QStringLiteral("short")), options));
        QVERIFY(!got.ok());
        QVERIFY(got.received < 500);
    }

    void streamsWithProgressAndCancelsMidway_data() { roads(); }
    void streamsWithProgressAndCancelsMidway()
    {
        SiteServer::Resource r;
        r.body = QByteArray(64 * 1024, 'p');
        // 65536 bytes make 16 pieces, 20 ms apart. The cancel comes at 8192 received bytes, the
        // size of two pieces, so most of the body is still unsent by then.
        r.chunkBytes = 4096;
        r.chunkDelayMs = 20;
        m_site->setResource(QStringLiteral("/big"), r);
        HttpClient client;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        HttpOptions options;
        // A plain pointer to a local: the buffer has to stay alive and open until the request has
        // finished.
        options.sink = &sink;
        // A guarded pointer, because the request deletes itself after finishing; it turns null
        // then, which is what the check further down waits for.
        QPointer<HttpRequest> request = client.get(at(QStringLiteral("big")), options);
        int reports = 0;
        // Cancelled from inside its own progress report.
        connect(request, &HttpRequest::progress, this, [&](qint64 received, qint64 total) {
            ++reports;
            QCOMPARE(total, qint64(r.body.size()));
            if (received >= 8192 && request)
                request->cancel();
        });
        const HttpResponse got = wait(request);
        QCOMPARE(got.error, HttpResponse::Error::Cancelled);
        QVERIFY(reports > 0);
        // The sink keeps what came before the cancel, fewer than 65536 bytes. The response's own
        // body stays empty, as the bytes went to the sink.
        QVERIFY(sink.data().size() < r.body.size());
        QVERIFY(got.body.isEmpty());
        // The request goes away by itself once the loop comes back.
        QTRY_VERIFY(!request);
        QCOMPARE(client.running(), 0);
    }

    void streamsWholeBody()
    {
        SiteServer::Resource r;
        r.body = QByteArray(20000, 'z');
        r.chunkBytes = 5000;
        m_site->setResource(QStringLiteral("/file"), r);
        HttpClient client;
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        HttpOptions options;
        options.sink = &sink;
        const HttpResponse got = wait(client.get(m_site->url(QStringLiteral("file")), options));
        QVERIFY(got.ok());
        QCOMPARE(sink.data(), r.body);
        // received counts the bytes that passed into the sink, so it is 20000 here although they
        // are not in the response body.
        QCOMPARE(got.received, qint64(r.body.size()));
    }

    void sizeLimit_data() { roads(); }
    void sizeLimit()
    {
        SiteServer::Resource r;
        r.body = QByteArray(5000, 'a');
        m_site->setResource(QStringLiteral("/large"), r);
        HttpClient client;
        HttpOptions options;
        // A fifth of the body's 5000 bytes. Passing the limit is an error of its own, not a body
        // cut to 1000 bytes.
        options.maxBytes = 1000;
        const HttpResponse got = wait(client.get(at(QStringLiteral("large")), options));
        QCOMPARE(got.error, HttpResponse::Error::TooLarge);
    }

    void onlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/x";
        QTest::newRow("no host") << "http:///x";
        // Even an empty address ends in a finished signal with BadAddress rather than in no
        // request at all; wait() depends on getting a request it can connect to.
        QTest::newRow("empty") << "";
    }
    void onlyWebAddresses()
    {
        QFETCH(QString, address);
        HttpClient client;
        const HttpResponse got = wait(client.get(QUrl(address)));
        QCOMPARE(got.error, HttpResponse::Error::BadAddress);
        QVERIFY(m_site->requests().isEmpty());
    }

    void redirectsStayOnTheOrigin()
    {
        // A second server on another port, which makes it another origin although both run on this
        // machine.
        SiteServer other;
        QVERIFY(other.start());
        SiteServer::Resource target;
        target.body = "elsewhere";
        other.setResource(QStringLiteral("/x"), target);
        m_site->setHandler(QStringLiteral("/moved"), [&other](const SiteServer::Request &) {
            SiteServer::Resource r;
            r.status = 302;
            r.extraHeaders.append({"Location", other.url(QStringLiteral("x")).toEncoded()});
            return r;
        });
        HttpClient client;
        const HttpResponse got = wait(client.get(m_site->url(QStringLiteral("moved"))));
        // What the client makes of the 302 itself is left open. Fixed are only that the target's
        // body is not handed over and that the other site is never asked.
        QVERIFY(got.body != target.body);
        QCOMPARE(other.requests().size(), 0);
    }

    // A path that holds "//" reaches the site letter for letter (the manager
    // would merge the slashes), and its answer reads as any other.
    void pathWithDoubleSlash_data()
    {
        QTest::addColumn<QString>("address"); // after the site's base, which ends in "/"
        QTest::addColumn<QString>("path");    // as the site receives it
        // The body bytes as the site writes them. They differ from the expected body only in the
        // chunked row, where they still carry the chunk framing.
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("framing");
        QTest::addColumn<QByteArray>("body");
        const QByteArray file(7000, 'w');
        QTest::newRow("by length") << "/whatsnew.xml"
                                   << "//whatsnew.xml" << file << "length" << file;
        QTest::newRow("in pieces") << "/whatsnew.xml"
                                   << "//whatsnew.xml" << file << "pieces" << file;
        QTest::newRow("to the end of the connection") << "/whatsnew.xml"
                                                      << "//whatsnew.xml" << file << "close" << file;
        // Size 5 gives "hello", size 6 gives " world" with its leading space, and size 0 ends the
        // body: 11 bytes in all. The ";ext=1" after a size is a chunk extension and must not reach
        // the body.
        QTest::newRow("in chunks") << "/a/b"
                                   << "//a/b" << QByteArray("5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n") << "chunked"
                                   << QByteArray("hello world");
        QTest::newRow("empty") << "/a/quizmill/ad.php"
                               << "//a/quizmill/ad.php" << QByteArray() << "length" << QByteArray();
        QTest::newRow("three slashes") << "//x.xml"
                                       << "///x.xml" << QByteArray("x") << "length" << QByteArray("x");
    }
    void pathWithDoubleSlash()
    {
        QFETCH(QString, address);
        QFETCH(QString, path);
        QFETCH(QByteArray, sent);
        QFETCH(QString, framing);
        QFETCH(QByteArray, body);
        SiteServer::Resource r;
        r.body = sent;
        r.lastModified = "Tue, 01 Apr 2025 10:00:00 GMT";
        if (framing == QLatin1String("pieces")) {
            // 7000 bytes in 7 pieces, so the client has to put the body together from several
            // reads.
            r.chunkBytes = 1000;
            r.chunkDelayMs = 10;
        } else if (framing == QLatin1String("close")) {
            // With neither a length nor chunks, only the closing of the connection marks the end
            // of the body, and that must not count as a failure.
            r.sendLength = false;
        } else if (framing == QLatin1String("chunked")) {
            r.sendLength = false;
            r.extraHeaders.append({QByteArray("Transfer-Encoding"), QByteArray("chunked")});
        }
        m_site->setResource(path, r);
        HttpClient client;
        // The query checks that the part after the path survives as well: "A%20B" has to arrive so
        // that it decodes to "A B".
        const QUrl url(m_site->siteUrl().toString() + address + QStringLiteral("?name=A%20B&qm=3.2.05"));
        QPointer<HttpRequest> request = client.get(url);
        // Starting at 0 lets the row with an empty body pass with or without a progress report.
        qint64 lastReport = 0;
        connect(request, &HttpRequest::progress, this, [&](qint64 received, qint64) { lastReport = received; });
        const HttpResponse got = wait(request);
        QVERIFY2(got.ok(), qPrintable(got.errorText));
        QCOMPARE(got.status, 200);
        QCOMPARE(got.body, body);
        QCOMPARE(got.received, qint64(body.size()));
        QCOMPARE(lastReport, qint64(body.size()));
        QCOMPARE(got.header("last-modified"), r.lastModified);
        // The response names the address that was asked for, with its slashes not merged.
        QCOMPARE(got.url, url);
        const SiteServer::Request asked = m_site->requests().constLast();
        QCOMPARE(asked.rawPath, path);
        QCOMPARE(asked.method, QByteArray("GET"));
        QCOMPARE(asked.query.queryItemValue(QStringLiteral("name"), QUrl::FullyDecoded), QStringLiteral("A B"));
        QCOMPARE(asked.header("Accept-Encoding"), QByteArray("identity"));
        // The authority includes the port, which Host has to carry because it is not the default
        // one for http.
        QCOMPARE(asked.header("Host"), m_site->siteUrl().authority().toLatin1());
    }

    // The manager's own parser allows a head of 256 KiB and 100 header
    // fields; the client's own connection keeps to the same.
    void headPastItsRoomFails_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("filler"); // sent again and again after the answer
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("status"); // as far as it came
        // Numbers 10 to 108 make 99 fields; Content-Length is the 100th. 90 fields of 2614 bytes
        // and 9 of 2615, with the 17 bytes of the status line and 21 for the length field and
        // blank line, come to 258833 bytes, just under the 262144 of 256 KiB.
        QByteArray fields;
        for (int i = 10; i < 109; ++i)
            fields += "X-Field-" + QByteArray::number(i) + ": " + QByteArray(2600, 'f') + "\r\n";
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        const QByteArray body = "Content-Length: 2\r\n\r\nok";
        QTest::newRow("100 fields in 253 KiB") << ok + fields + body << QByteArray() << false << 200;
        // Only two fields but over 300 KiB, so the size alone refuses it. Status 0 shows that a
        // refused head yields no status, even though its status line had arrived.
        QTest::newRow("one long field") << ok + "X-Long: " + QByteArray(300 * 1024, 'l') + "\r\n" + body
                                        << QByteArray() << true << 0;
        // 100 short fields and Content-Length: far below the size limit, so the count alone
        // refuses it.
        QTest::newRow("101 fields") << ok + QByteArray("X-Field: 1\r\n").repeated(100) + body << QByteArray()
                                    << true << 0;
        QTest::newRow("endless fields") << ok << QByteArray("X-Again: " + QByteArray(1000, 'a') + "\r\n") << true
                                        << 0;
        // No line end ever comes, so the limit has to be applied to an unfinished line and not
        // just to complete ones.
        QTest::newRow("endless status line") << QByteArray("HTTP/1.1 200 ") << QByteArray(4096, 's') << true << 0;
        // The head is complete here, hence status 200. What never ends is the line with the
        // chunk's size, made of valid hex digits, and it needs a bound as well.
        QTest::newRow("endless chunk size") << ok + "Transfer-Encoding: chunked\r\n\r\n" << QByteArray(4096, 'f')
                                            << true << 200;
    }
    void headPastItsRoomFails()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, filler);
        QFETCH(bool, fails);
        HeadServer server;
        server.answer = answer;
        server.filler = filler;
        // An empty filler has to go with a bound of 0: it would never raise the sent count, and
        // the loop in more() would not end.
        server.fillerBound = filler.isEmpty() ? 0 : 16 * 1024 * 1024;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        HttpClient client;
        HttpOptions options;
        // Both limits are far above what 16 MiB over loopback should need, and wait() gets 180000
        // ms, more than either. A client that keeps everything would thus show another outcome
        // than the Network error expected below.
        options.timeoutMs = 120000;
        options.idleTimeoutMs = 60000;
        const HttpResponse got = wait(client.get(server.url(QStringLiteral("//whatsnew.xml")), options), 180000);
        // QTEST compares with the row's "status" column directly, which is why that column is not
        // fetched above.
        QTEST(got.status, "status");
        if (!fails) {
            QVERIFY2(got.ok(), qPrintable(got.errorText));
            QCOMPARE(got.body, QByteArray("ok"));
            QCOMPARE(got.headers.size(), 100);
            return;
        }
        // Refused as it passes the room, not kept until a time limit.
        QCOMPARE(got.error, HttpResponse::Error::Network);
        QVERIFY(got.body.isEmpty());
    }

    // The manager takes every request but a GET or HEAD whose path holds
    // "//": it keeps its connection for the next request, the client's own
    // connection closes.
    void onlyDoubleSlashesTakeTheOwnConnection_data()
    {
        QTest::addColumn<QString>("address"); // after the site's base, which ends in "/"
        QTest::addColumn<bool>("head");
        QTest::addColumn<bool>("own");
        QTest::newRow("one slash") << "whatsnew.xml" << false << false;
        QTest::newRow("deeper") << "a/quizmill/ad.php" << false << false;
        // The "//" counts in the path only; in the query it leaves the request with the manager.
        QTest::newRow("slashes in the query only") << "a.php?u=http://x//y" << false << false;
        QTest::newRow("the site itself, HEAD") << "" << true << false;
        QTest::newRow("two slashes") << "/whatsnew.xml" << false << true;
        QTest::newRow("two slashes deeper") << "a//b.xml" << false << true;
        QTest::newRow("two slashes, HEAD") << "/whatsnew.xml" << true << true;
    }
    void onlyDoubleSlashesTakeTheOwnConnection()
    {
        QFETCH(QString, address);
        QFETCH(bool, head);
        QFETCH(bool, own);
        HttpClient client;
        const QUrl url(m_site->siteUrl().toString() + address);
        const HttpResponse got = wait(head ? client.probe(url) : client.get(url));
        QVERIFY2(got.ok(), qPrintable(got.errorText));
        const SiteServer::Request asked = m_site->requests().constLast();
        QCOMPARE(asked.method, head ? QByteArray("HEAD") : QByteArray("GET"));
        // Holds on both roads: where the path has doubled slashes they arrive unmerged, and the
        // query is not part of the comparison.
        QCOMPARE(asked.rawPath, url.path());
        // The header tells the roads apart from the site's side: the client's own connection asks
        // for "close", the manager's does not.
        QCOMPARE(asked.header("Connection").toLower() == "close", own);
    }

    void pathWithDoubleSlashNothingListens()
    {
        // Listening and closing again yields a port number that was free a moment ago, so the
        // connection is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        HttpClient client;
        const HttpResponse got = wait(client.get(QUrl(QStringLiteral("http://127.0.0.1:%1//x").arg(port))));
        QCOMPARE(got.error, HttpResponse::Error::Network);
        // Status 0 stands for no answer at all, unlike the 404 of a site that is there.
        QCOMPARE(got.status, 0);
    }

    void probe()
    {
        HttpClient client;
        // Any answer tells that the site is there, whatever its status.
        HttpResponse got = wait(client.probe(m_site->siteUrl()));
        QVERIFY(got.ok());
        QCOMPARE(got.status, 404);
        QCOMPARE(m_site->requests().constLast().method, QByteArray("HEAD"));

        // A port where nothing listens.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        got = wait(client.probe(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 3000));
        QCOMPARE(got.error, HttpResponse::Error::Network);
    }

    void clientGoneCancelsItsRequests()
    {
        SiteServer::Resource r;
        r.body = "x";
        r.delayMs = 2000;
        m_site->setResource(QStringLiteral("/wait"), r);
        auto *client = new HttpClient;
        QPointer<HttpRequest> request = client->get(m_site->url(QStringLiteral("wait")));
        // Starts as None, so Cancelled can only come from the signal.
        HttpResponse::Error error = HttpResponse::Error::None;
        connect(request, &HttpRequest::finished, this, [&](const HttpResponse &got) { error = got.error; });
        // The event loop does not run between this line and the checks. The destructor itself
        // therefore has to emit finished and delete the request; leaving either for later would
        // fail here.
        delete client;
        QCOMPARE(error, HttpResponse::Error::Cancelled);
        QVERIFY(!request);
    }
};

// Sets up a QCoreApplication without a GUI; the sockets and timers need its event loop.
QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_httpclient.moc"
