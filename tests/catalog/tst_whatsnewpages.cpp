// The what's-new page builders on the shipped templates: which news and
// announcements show (by their end date), how the server's text reaches the
// page (escaped, its HTML only for the sanitiser), the catalogue page's
// categories, search and rows, and the discount rule of the price lists.

#include "catalog/whatsnewpages.h"
#include "core/clsoptions.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "tests/common/registryfixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// A fixed present, noon on 1 June 2026, handed to the builders so that the end dates in these
// tests give the same result on whatever day they run.
const QDateTime kNow(QDate(2026, 6, 1), QTime(12, 0));

// Collects what follows the prefix in id="prefix-..." in page order, so a comparison checks both
// which entries show and their sequence. The prefix goes into the pattern unescaped and has to be
// plain text.
QStringList idsIn(const QString &html, const QString &prefix)
{
    QStringList ids;
    const QRegularExpression re(QStringLiteral("id=\"%1-([^\"]*)\"").arg(prefix));
    auto it = re.globalMatch(html);
    while (it.hasNext())
        ids << it.next().captured(1);
    return ids;
}

} // namespace

// The builders get their XML and, where dates matter, the time as arguments, so there is no reset
// between tests; only the theme path and the site address are shared, and both are set once.
class tst_WhatsNewPages : public QObject
{
    Q_OBJECT

    fixture::RegistryFolder m_registry;

private Q_SLOTS:
    void initTestCase()
    {
        gclsOptions().Theme_path = QStringLiteral(QM_TEST_SOURCE_DIR "/themes/Default/");
        siteURL() = QStringLiteral("https://site.example/");
    }

    // Two notations are accepted, ISO and month first with an optional hour. A day without a time
    // means its midnight, and text that cannot be read gives an invalid date.
    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("date");
        QTest::newRow("iso day") << "2026-05-01" << QDateTime(QDate(2026, 5, 1), QTime(0, 0));
        QTest::newRow("iso time") << "2026-05-01T10:30:00" << QDateTime(QDate(2026, 5, 1), QTime(10, 30));
        // 1 May, not 5 January: the month stands first.
        QTest::newRow("month first") << "5/1/2026" << QDateTime(QDate(2026, 5, 1), QTime(0, 0));
        QTest::newRow("with hour") << "12/31/2026 11:00 PM" << QDateTime(QDate(2026, 12, 31), QTime(23, 0));
        // The reader does not fall back to day first when the month is out of range.
        QTest::newRow("no month 13") << "13/1/2026" << QDateTime();
        QTest::newRow("words") << "soon" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, date);
        // Two invalid QDateTime values compare equal, so the unreadable rows pass only if the
        // result is invalid as well.
        QCOMPARE(whatsNewDate(text), date);
    }

    // Only an end date that can be read and lies before kNow hides an entry. A missing date
    // ("none") and an unreadable one ("garbage") both leave it on the page.
    void shownWhileRunning()
    {
        clsXML xml;
        // loadXML answers with a text, and an empty one is taken as success here and in the other
        // tests.
        QVERIFY(xml.loadXML(QStringLiteral(
                                "<Information><NewsGroup>"
                                "<News Id=\"future\" EndsOn=\"2026-07-01\"><title>A</title><details>a</details><link>x</link></News>"
                                "<News Id=\"past\" EndsOn=\"2026-05-01\"><title>B</title><details>b</details><link>x</link></News>"
                                "<News Id=\"none\"><title>C</title><details>c</details><link>x</link></News>"
                                "<News Id=\"garbage\" EndsOn=\"whenever\"><title>D</title><details>d</details><link>x</link></News>"
                                "<News Id=\"us\" EndsOn=\"6/2/2026\"><title>E</title><details>e</details><link>x</link></News>"
                                "</NewsGroup><Announcements>"
                                "<Announcement Id=\"old\" EndsOn=\"2020-01-01\"><title>F</title><details>f</details><link>x</link></Announcement>"
                                "</Announcements></Information>"),
                            false)
                    .isEmpty());
        // "past" ended on 1 May and is gone; the rest keep the order of the file. "us" ends on
        // 6/2/2026, one day after kNow when read month first; read day first it would be 6
        // February and the entry would vanish.
        QCOMPARE(idsIn(HtmlWhatsNewNews(xml, kNow), QStringLiteral("news")),
                 (QStringList{"future", "none", "garbage", "us"}));
        // Entries that all ended: the page without a block, not an empty text.
        const QString announcements = HtmlWhatsNewAnnouncement(xml, kNow);
        QVERIFY(!announcements.isEmpty());
        QVERIFY(idsIn(announcements, QStringLiteral("announcement")).isEmpty());
        // An XML object that was never loaded has no news at all, and then the builder returns
        // empty text instead of a page.
        clsXML empty;
        QVERIFY(HtmlWhatsNewNews(empty, kNow).isEmpty());
    }

    // Markup reaches the builder in three forms: a quote inside the Id that would end the
    // attribute, tags that appear once the title's entities are decoded, and raw tags in a CDATA
    // section. The checks look for each of them in the finished page.
    void serverTextIsEscaped()
    {
        clsXML xml;
        QVERIFY(xml.loadXML(QStringLiteral(
                                "<Information><NewsGroup><News Id='x\" onclick=\"a'><title>&lt;b&gt;Big&lt;/b&gt;</title>"
                                "<details><![CDATA[Read <img src=x onerror=alert(1)> this]]></details>"
                                "<link>javascript:alert(1)</link></News>"
                                "<News Id='rel'><title>T</title><details>d</details><link>news/a.html?x=1</link></News>"
                                "</NewsGroup></Information>"),
                            false)
                    .isEmpty());
        const QString html = HtmlWhatsNewNews(xml, kNow);
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(!html.contains(QStringLiteral("<b>Big")));
        QVERIFY(!html.contains(QStringLiteral("\" onclick=\"")));
        // The details stand escaped in the data-html attribute, so the browser sees text there and
        // not an element.
        QVERIFY(html.contains(QStringLiteral("data-html=\"Read &lt;img src=x onerror=alert(1)&gt; this\"")));
        QVERIFY(!html.contains(QStringLiteral("javascript:")));
        // The relative link keeps its query when the site's address is put before it.
        QVERIFY(html.contains(QStringLiteral("href=\"https://site.example/news/a.html?x=1\"")));
    }

    // A relative link gets the site's address and an http one stays as it is; the other schemes,
    // and an empty link, come back as empty text.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("shown");
        QTest::newRow("relative") << "a/b.html" << "https://site.example/a/b.html";
        QTest::newRow("web") << "http://other.example/x" << "http://other.example/x";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("data") << "data:text/html,x" << "";
        QTest::newRow("empty") << "" << "";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(QString, shown);
        // Relies on the site address that initTestCase sets.
        QCOMPARE(serverLink(link), shown);
    }

    // One catalogue goes through each kind of category. The first character of a category code
    // gives its kind: 1 for a vendor, 2 for a vendor and certification joined by "|", 9 for a
    // search.
    void catalogPage()
    {
        clsXML xml;
        // Interlink has three packages: AB1 counts for Net Pro, NS2 for Net Pro and Sec but
        // without a short title, and CD3 for no certification. Tabular has one. The counts checked
        // below follow from this.
        QVERIFY(xml.loadXML(QStringLiteral(
                                "<Information><Drillpacks>"
                                "<Drillpack Code='AB1' Vendor='Interlink' ShortName='Alpha &lt;i&gt;one&lt;/i&gt;' ForCertification='Net Pro'/>"
                                "<Drillpack Code='NS2' Vendor='Interlink' ShortName='' ForCertification='Net Pro, Sec'/>"
                                "<Drillpack Code='CD3' Vendor='Interlink' ShortName='Cloud'/>"
                                "<Drillpack Code='DB4' Vendor='Tabular' ShortName='Data' ForCertification='Data Pro'/>"
                                "</Drillpacks></Information>"),
                            false)
                    .isEmpty());
        clsDrillpackCatalog catalog;
        // The first argument lists the installed packages, here only AB1; the XML supplies all
        // four records.
        catalog.addDataDrillpack({{"AB1", "Alpha"}}, Table(), xml);

        // The default: the installed packages, its label bold.
        QString page = HtmlDrillpackCatalog(catalog, QString(), QString());
        QVERIFY(page.contains(QStringLiteral("<b>Installed (1)</b>")));
        QVERIFY(page.contains(QStringLiteral("func=\"openDrillpack\" Value=\"AB1\"")));
        QVERIFY(page.contains(QStringLiteral("data-html=\"Alpha &lt;i&gt;one&lt;/i&gt;\"")));
        // Certifications are listed only under a chosen vendor, so the default page has none.
        QVERIFY(!page.contains(QStringLiteral("Net Pro (")));

        // A vendor: its certifications show, another vendor's do not; the
        // record without a short title is left out and still counted.
        page = HtmlDrillpackCatalog(catalog, QStringLiteral("1Interlink"), QString());
        QVERIFY(page.contains(QStringLiteral("<b>Interlink (3)</b>")));
        // "Net Pro, Sec" is split at the comma and NS2 counts under both: Net Pro has AB1 and NS2,
        // Sec has NS2 alone.
        QVERIFY(page.contains(QStringLiteral(">Net Pro (2)<")));
        QVERIFY(page.contains(QStringLiteral(">Sec (1)<")));
        QVERIFY(!page.contains(QStringLiteral(">Data Pro (1)<")));
        QVERIFY(page.contains(QStringLiteral("id=\"pack1\"")));
        // The record left out keeps its number, so the rows are pack1 and pack3 with a gap between
        // them.
        QVERIFY(!page.contains(QStringLiteral("id=\"pack2\"")));
        QVERIFY(page.contains(QStringLiteral("id=\"pack3\"")));
        // A package that is not installed offers the download, where the installed AB1 offers to
        // open.
        QVERIFY(page.contains(QStringLiteral("func=\"downloaddrillpack\" Value=\"CD3\"")));
        // Under the vendor: its certifications stand between it and the next vendor.
        const qsizetype vendor = page.indexOf(QStringLiteral("code=\"1Interlink\""));
        const qsizetype cert = page.indexOf(QStringLiteral("code=\"2Interlink|Net Pro\""));
        const qsizetype next = page.indexOf(QStringLiteral("code=\"1Tabular\""));
        // indexOf returns -1 for a missing text, which would pass as "before", hence the test that
        // vendor was found; the two others must then be found as well to be larger.
        QVERIFY(vendor >= 0 && vendor < cert && cert < next);
        QVERIFY(page.contains(QStringLiteral("<h2 id=\"list-title\">Interlink</h2>")));

        // A certification of that vendor: bold, with its siblings.
        page = HtmlDrillpackCatalog(catalog, QStringLiteral("2Interlink|Sec"), QString());
        QVERIFY(page.contains(QStringLiteral("<b>Sec (1)</b>")));
        QVERIFY(page.contains(QStringLiteral(">Net Pro (2)<")));
        QVERIFY(page.indexOf(QStringLiteral("code=\"2Interlink|Sec\"")) < page.indexOf(QStringLiteral("code=\"1Tabular\"")));
        // Headed by the certification's own name.
        QVERIFY(page.contains(QStringLiteral("<h2 id=\"list-title\">Sec</h2>")));

        // A search: its own category.
        page = HtmlDrillpackCatalog(catalog, QStringLiteral("9Search"), QStringLiteral("cloud DATA"));
        QVERIFY(page.contains(QStringLiteral("<b>Search(2)</b>")));
        QVERIFY(page.contains(QStringLiteral("Value=\"CD3\"")));
        QVERIFY(page.contains(QStringLiteral("Value=\"DB4\"")));
        QVERIFY(!page.contains(QStringLiteral("Value=\"AB1\"")));

        // An unknown category: the installed packages; with none installed, the first category.
        page = HtmlDrillpackCatalog(catalog, QStringLiteral("1Nobody"), QString());
        QVERIFY(page.contains(QStringLiteral("<b>Installed (1)</b>")));
        // A second call replaces the records instead of adding to them: the total below is 4, not
        // 8. With no installed package, the unknown category now falls back to All.
        catalog.addDataDrillpack({}, Table(), xml);
        page = HtmlDrillpackCatalog(catalog, QStringLiteral("1Nobody"), QString());
        QVERIFY(page.contains(QStringLiteral("<b>All (4)</b>")));
    }

    // The first two rows would come out the other way round if prices were compared as text,
    // because "100" sorts before "90" and "9" after "10". No end date means the offer is still on,
    // and a price without a number means no offer.
    void discountsAsNumbers_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("endsOn");
        QTest::addColumn<bool>("shown");
        QTest::newRow("100 over 90") << "100" << "90" << "2026-07-01" << true;
        QTest::newRow("9 under 10") << "9" << "10" << "2026-07-01" << false;
        QTest::newRow("ended") << "100" << "90" << "2026-05-01" << false;
        // The currency sign and the decimals must not get in the way: 100.00 is compared with
        // 90.50.
        QTest::newRow("no date") << "$100.00" << "$90.50" << "" << true;
        QTest::newRow("no number") << "free" << "90" << "2026-07-01" << false;
    }
    void discountsAsNumbers()
    {
        QFETCH(QString, price);
        QFETCH(QString, net);
        QFETCH(QString, endsOn);
        QFETCH(bool, shown);
        clsXML xml;
        QVERIFY(xml.loadXML(QStringLiteral("<Information><Drillpacks><Drillpack Code='AB1' Price='%1' NetPrice='%2' "
                                           "DiscountEndOn='%3' DiscountText='Offer'/></Drillpacks></Information>")
                                .arg(price, net, endsOn),
                            false)
                    .isEmpty());
        const QString page = HtmlDrillpackDownloadCatalog(xml, kNow);
        // The offer text appears in the page only when the discount holds, so finding it is enough
        // to tell which way the rule went.
        QCOMPARE(page.contains(QStringLiteral(" Offer ")), shown);
    }
};

QTEST_GUILESS_MAIN(tst_WhatsNewPages)
#include "tst_whatsnewpages.moc"
