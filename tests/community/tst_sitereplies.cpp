// What the web posts read from the site's answers and where they may send
// personal data: the item and text of a discussion reply (an id that is not
// a plain number never reaches a window), the sign-up's return code, the
// channels a sign-up may use, and which profile types count as signed up.

#include "community/frm_register_guest.h"
#include "community/webposts.h"

#include <QTest>

// The functions tested here work on text, bytes or a URL alone, so the rows need neither a
// database nor a connection, and the slots can run in any order.
class tst_SiteReplies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void discussionReply_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("text");
        // The quotes come with the values, so a row can use either kind. The body tag has an
        // attribute, so its end must be found before the text begins.
        const QString head = QStringLiteral("<html><head><title>D</title><script>var itemType = %1; var itemId = %2;"
                                            "</script></head><body class=\"x\">%3</body></html>");
        QTest::newRow("note") << head.arg(QStringLiteral("\"snt\""), QStringLiteral("\"2001\""), QStringLiteral("<p>Hi</p>"))
                              << true << "snt" << "2001" << "<p>Hi</p>";
        // The type is compared without regard to case and returned in small letters: 'ART' gives
        // "art". An empty body is still a valid reply.
        QTest::newRow("article, single quotes") << head.arg(QStringLiteral("'ART'"), QStringLiteral("'7'"), QString())
                                                << true << "art" << "7" << "";
        QTest::newRow("question") << head.arg(QStringLiteral("'qus'"), QStringLiteral("'15'"), QStringLiteral("a"))
                                  << true << "qus" << "15" << "a";
        // The id is returned as it was read even when it is refused, so a caller has to check
        // valid before using it.
        QTest::newRow("id with SQL") << head.arg(QStringLiteral("'snt'"), QStringLiteral("'1 OR 1=1'"), QString())
                                     << false << "snt" << "1 OR 1=1" << "";
        QTest::newRow("id with a fraction") << head.arg(QStringLiteral("'snt'"), QStringLiteral("'1.5'"), QString())
                                            << false << "snt" << "1.5" << "";
        // Zero is a plain number but names no item.
        QTest::newRow("id zero") << head.arg(QStringLiteral("'snt'"), QStringLiteral("'0'"), QString()) << false
                                 << "snt" << "0" << "";
        QTest::newRow("unknown type") << head.arg(QStringLiteral("'pkt'"), QStringLiteral("'2'"), QString()) << false
                                      << "pkt" << "2" << "";
        // The text is read independently of the script, so it is filled in although the reply is
        // not valid.
        QTest::newRow("no script") << QStringLiteral("<html><body>text</body></html>") << false << "" << ""
                                   << "text";
        // A comment that looks like the script does not name the item.
        QTest::newRow("names in the body only")
            << QStringLiteral("<html><head></head><body>var itemType = 'snt'; var itemId = '3';</body></html>") << false
            << "" << "" << "var itemType = 'snt'; var itemId = '3';";
        // A page that was cut off still counts: the text then runs from the body tag to the end of
        // what arrived.
        QTest::newRow("body without its end") << head.arg(QStringLiteral("'snt'"), QStringLiteral("'4'"), QString())
                                                     .replace(QLatin1String("</body></html>"), QLatin1String("<b>cut"))
                                              << true << "snt" << "4" << "<b>cut";
    }
    void discussionReply()
    {
        QFETCH(QString, page);
        QFETCH(bool, valid);
        QFETCH(QString, type);
        QFETCH(QString, id);
        QFETCH(QString, text);
        const WebPosts::DiscussionReply reply = WebPosts::readDiscussionReply(page.toUtf8());
        QCOMPARE(reply.valid, valid);
        QCOMPARE(reply.itemType, type);
        QCOMPARE(reply.itemId, id);
        // All four fields are compared for refused replies too, which fixes what they hold in that
        // case.
        QCOMPARE(reply.text, text);
    }

    void returnCode_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("code");
        QTest::newRow("plain") << "<body><retcode>42</retcode></body>" << "42";
        // The tag is found in any case, and blanks, tabs and line ends around the code are
        // removed.
        QTest::newRow("capitals and blanks") << "<BODY><RETCODE> \t17\r\n</RETCODE></BODY>" << "17";
        // Without an end tag the code runs to the end of the page, and "9 " is trimmed to "9".
        QTest::newRow("no end tag") << "<retcode>9 " << "9";
        QTest::newRow("no start tag") << "<body>42</body>" << "";
        // An empty tag gives the same result as a missing one, so the two can't be told apart.
        QTest::newRow("empty") << "<retcode></retcode>" << "";
        QTest::newRow("first of two") << "<retcode>1</retcode><retcode>2</retcode>" << "1";
    }
    void returnCode()
    {
        QFETCH(QString, page);
        QFETCH(QString, code);
        QCOMPARE(WebPosts::readReturnCode(page), code);
    }

    // Personal data may go over https, or over plain http when the host is the local machine
    // itself.
    void privateChannel_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://www.quizmill.example/" << true;
        QTest::newRow("http") << "http://www.quizmill.example/" << false;
        // The port plays no part; the loopback address is what allows plain http.
        QTest::newRow("http loopback") << "http://127.0.0.1:8080/" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:8080/" << true;
        // The host has to match as a whole; a name that merely begins with the loopback address is
        // another machine.
        QTest::newRow("http named like loopback") << "http://127.0.0.1.example/" << false;
        // The loopback exception covers http and no other scheme.
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << false;
    }
    void privateChannel()
    {
        QFETCH(QString, site);
        QFETCH(bool, allowed);
        QCOMPARE(WebPosts::isPrivateChannel(QUrl(site)), allowed);
    }

    void signedUp_data()
    {
        QTest::addColumn<QString>("utype");
        QTest::addColumn<bool>("signedUp");
        QTest::newRow("local") << "0" << false;
        QTest::newRow("empty") << "" << false;
        // Text that is not a number reads as 0 and so counts as local.
        QTest::newRow("text") << "abc" << false;
        QTest::newRow("code") << "42" << true;
        // Any number other than 0 counts as signed up, so the sign doesn't matter.
        QTest::newRow("negative code") << "-3" << true;
    }
    void signedUp()
    {
        QFETCH(QString, utype);
        QFETCH(bool, signedUp);
        QCOMPARE(isSignedUp(utype), signedUp);
    }
};

QTEST_GUILESS_MAIN(tst_SiteReplies)
#include "tst_sitereplies.moc"
