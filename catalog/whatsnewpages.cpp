/*
 * Turns what's-new data, the catalogue's categories and the installed-package list in the registry
 * into HTML pages. Each builder reads a template, sets its variables and adds a block per row, so
 * the variables of a row must be set before its AddBlock call, and the finished text is generated
 * last. Text from the data goes through esc() on its way into a variable; only numbers, fixed
 * words and the markup added here go in directly. Dates decide twice what is shown:
 * isStillRunning() hides ended news and withholds ended discounts, both measured against the now
 * the caller passes.
 */
#include "catalog/whatsnewpages.h"

#include "content/clspaper.h"
#include "core/clsregistry.h"
#include "core/clsxml.h"
#include "core/files.h"
#include "core/globals.h"
#include "core/utility.h"
#include "render/clstemplate.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace {

QString esc(const QString &text)
{
    return clsTemplate().EscapeHtml(text);
}

// Takes the first number in the text and ignores what surrounds it, so "$49.90" and "49,90 EUR"
// both give 49.9. Text without a digit gives no value, which pricesOf() treats as no discount.
std::optional<double> priceOf(const QString &text)
{
    // "49", "49.90", "$49.90", "49,90 EUR": the number in it.
    static const QRegularExpression number(QStringLiteral("[0-9]+(?:[.,][0-9]+)?"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString n = m.captured(0);
    n.replace(u',', u'.');
    bool ok = false;
    const double v = n.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The discount rule of the two price lists: a net price below the price, as
// numbers, while the discount runs.
struct Prices
{
    // net is the price to pay in either case; the other four stay empty unless a discount is
    // running, so a page can fill all five without asking.
    QString original, net, discount, discountText, endsOn;
};

// Compares the prices as numbers but hands back the texts as the data wrote them, with their
// currency signs. Price "$49.90" and NetPrice "39,90 EUR" compare as 49.9 > 39.9 and count as a
// discount while the end date allows it. If either price holds no number, or the net price is not
// lower, only Price is returned, as net.
Prices pricesOf(clsXML &xml, const QString &code, const QDateTime &now)
{
    Prices p;
    const QString price = xml.getWhatsNewDrillpack(QStringLiteral("Price"), code);
    const QString netPrice = xml.getWhatsNewDrillpack(QStringLiteral("NetPrice"), code);
    const QString endsOn = xml.getWhatsNewDrillpack(QStringLiteral("DiscountEndOn"), code);
    const auto a = priceOf(price);
    const auto b = priceOf(netPrice);
    if (a && b && *a > *b && isStillRunning(endsOn, now)) {
        p.original = price;
        p.net = netPrice;
        p.discount = xml.getWhatsNewDrillpack(QStringLiteral("Discount"), code);
        p.discountText = xml.getWhatsNewDrillpack(QStringLiteral("DiscountText"), code);
        p.endsOn = endsOn;
    } else {
        p.net = price;
    }
    return p;
}

// Without a TestCode in the data, the package code less its first character stands in: "X100"
// gives "100".
QString testCodeOf(clsXML &xml, const QString &code)
{
    const QString testCode = xml.getWhatsNewDrillpack(QStringLiteral("TestCode"), code);
    return testCode.isEmpty() ? code.mid(1) : testCode;
}

// Shared builder of both lists; the flag picks the template, the variable prefix, the reading
// method and the block name, which have to change together.
QString newsPage(clsXML &xml, bool announcements, const QDateTime &now)
{
    // The prefix is part of the variable names handed to the template, so its spelling has to stay
    // as the template has it.
    const QString prefix = announcements ? QStringLiteral("annoucment.") : QStringLiteral("news.");
    clsTemplate page;
    page.ReadTemplateFromFile(announcements ? QStringLiteral("Announcements.html") : QStringLiteral("News.html"));
    auto read = [&](const QString &attr, int no, const QString &tag = QString()) {
        return announcements ? xml.getWhatsNewAnnouncement(attr, QString(), no, tag)
                             : xml.getWhatsNewNews(attr, QString(), no, tag);
    };
    // Number -1 with no attribute asks for the count of entries; text that is no number becomes 0
    // and the loop does not run.
    const int count = read(QString(), -1).toInt();
    for (int i = 0; i < count; ++i) {
        if (!isStillRunning(read(QStringLiteral("EndsOn"), i), now))
            continue;
        page.SetVariable(prefix + QStringLiteral("id"), esc(read(QStringLiteral("Id"), i)));
        page.SetVariable(prefix + QStringLiteral("title"), esc(trimAll(read(QString(), i, QStringLiteral("title")))));
        page.SetVariable(prefix + QStringLiteral("details"), esc(read(QString(), i, QStringLiteral("details"))));
        // Checked first, escaped second: a link that serverLink() refuses leaves the variable
        // empty, and the entry is still shown.
        page.SetVariable(prefix + QStringLiteral("link"),
                         esc(serverLink(trimAll(read(QString(), i, QStringLiteral("link"))))));
        page.AddBlock(announcements ? QStringLiteral("AnnouncementsBlock") : QStringLiteral("NewsBlock"));
    }
    const QString html = page.GenerateOutputToString();
    // The count of entries in the data decides, not the count shown. No entries give an empty
    // string; three entries that have all ended give the page without any block.
    return count <= 0 ? QString() : html;
}

// The vendor of a vendor key ("1" + vendor) or of a certification key
// ("2" + vendor + "|" + certification); empty for any other key.
QString vendorOfCategory(const QString &key)
{
    if (key.startsWith(u'1'))
        return key.mid(1);
    // "2Acme|Networking" gives "Acme", the same vendor that "1Acme" gives, which lets the
    // catalogue page match certifications to their vendor.
    if (key.startsWith(u'2'))
        return key.mid(1).section(u'|', 0, 0);
    return QString();
}

} // namespace

// Tries the forms one after another and returns the first that fits; an invalid QDateTime is the
// answer for empty or unreadable text, and callers must test for it.
QDateTime whatsNewDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDateTime();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (d.isValid())
        return d;
    const QDate day = QDate::fromString(t, Qt::ISODate);
    if (day.isValid())
        return QDateTime(day, QTime(0, 0));
    static const QRegularExpression us(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?)?$"));
    const QRegularExpressionMatch m = us.match(t);
    if (m.hasMatch()) {
        const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        // Groups that did not take part in the match are empty and convert to 0, so "5/1/2026"
        // alone means midnight at the start of May 1.
        int hour = m.captured(4).toInt();
        const QString half = m.captured(7).toLower();
        if (half == QLatin1String("pm") && hour < 12)
            hour += 12;
        // On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12: "12:30 AM" becomes 00:30, "1:30
        // PM" becomes 13:30.
        if (half == QLatin1String("am") && hour == 12)
            hour = 0;
        const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt());
        if (date.isValid() && time.isValid())
            return QDateTime(date, time);
        // Text in this form with an impossible day or time, such as 13/40/2026, ends here and is
        // not offered to the later forms.
        return QDateTime();
    }
    d = QDateTime::fromString(t, Qt::RFC2822Date);
    if (d.isValid())
        return d;
    // The C locale keeps the day and month names English whatever language the user's system has.
    return QLocale::c().toDateTime(t, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
}

// "0Installed" gives "Installed", "1Acme" gives "Acme" and "2Acme|Networking" gives "Networking".
QString categoryName(const QString &key)
{
    if (key.startsWith(u'2'))
        return key.mid(1).section(u'|', 1, 1).trimmed();
    return key.mid(1);
}

// The comparison is strict, and a date without a time means its midnight: an entry ending 5/1/2026
// is shown through April 30 and gone from 00:00 on May 1.
bool isStillRunning(const QString &endsOn, const QDateTime &now)
{
    const QDateTime end = whatsNewDate(endsOn);
    return !end.isValid() || end > now;
}

QString serverLink(const QString &link)
{
    if (link.isEmpty())
        return QString();
    QUrl url(link, QUrl::StrictMode);
    if (!url.isValid())
        return QString();
    // Only a link with neither scheme nor host is taken as relative. One that starts with "//" has
    // a host but no scheme, so it is left alone and the scheme test below turns it away.
    if (url.scheme().isEmpty() && url.host().isEmpty())
        url = QUrl(siteURL()).resolved(url);
    // Checked after resolving, so relative links pass the same test; any other scheme,
    // "javascript" or "file" for instance, gives an empty string.
    const QString scheme = url.scheme().toLower();
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

QString HtmlWhatsNewNews(clsXML &xml, const QDateTime &now)
{
    return newsPage(xml, false, now);
}

QString HtmlWhatsNewAnnouncement(clsXML &xml, const QDateTime &now)
{
    return newsPage(xml, true, now);
}

// Works in three steps: store the search result as a category, settle which category is selected,
// then add the category rows and the packages of the selected one. A search text alone does not
// select its result; the caller passes "9Search" as defcategory for that.
QString HtmlDrillpackCatalog(clsDrillpackCatalog &catalog, const QString &defcategory, const QString &searchStr)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("downloadDrillpack.html"));
    page.setFont();
    const QString searchKey = QStringLiteral("9Search");
    if (!searchStr.isEmpty()) {
        const QList<clsDrillpackCatalog::Record> found = catalog.search(searchStr);
        // Has to happen before the keys are read and the selection is made, or the first search
        // would not find "9Search" and would fall back to the installed packages.
        catalog.CA.replace(searchKey, found);
        page.SetVariable(QStringLiteral("category"),
                         QStringLiteral("<b>Search(") + QString::number(found.size()) + QStringLiteral(")</b>"));
        page.SetVariable(QStringLiteral("categorycode"), searchKey);
        page.SetVariable(QStringLiteral("search"), esc(searchStr));
        page.AddBlock(QStringLiteral("notesCategorySearch"));
    }
    // An unknown or empty category falls back to "0Installed", then to the catalogue's first key
    // in its own order, not the sorted one. With no categories at all, selected stays empty.
    const QString wanted = defcategory.isEmpty() ? QStringLiteral("0Installed") : defcategory;
    QStringList keys = catalog.CA.keys;
    // Sorting puts the "0" keys ahead of the vendors and the vendors in order of name; the list of
    // rows below follows this order.
    std::sort(keys.begin(), keys.end());
    QString selected;
    if (catalog.CA.contains(wanted))
        selected = wanted;
    else if (catalog.CA.contains(QStringLiteral("0Installed")))
        selected = QStringLiteral("0Installed");
    else if (!catalog.CA.keys.isEmpty())
        selected = catalog.CA.keys.first();
    // The certifications shown are those of the vendor that is selected or
    // whose certification is selected, each under its own vendor.
    const bool vendorShown = selected.startsWith(u'1') || selected.startsWith(u'2');
    const QString shownVendor = vendorOfCategory(selected);
    auto label = [&](const QString &key) {
        QString text = esc(categoryName(key) + QStringLiteral(" (") + QString::number(catalog.CA.value(key).size())
                           + u')');
        // The bold tags are added after escaping, otherwise they would show as text.
        if (key == selected)
            text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
        page.SetVariable(QStringLiteral("category"), text);
        page.SetVariable(QStringLiteral("categorycode"), esc(key));
    };
    page.SetVariable(QStringLiteral("showCertification"), QStringLiteral("none"));
    for (const QString &key : std::as_const(keys)) {
        // An empty key gives a null character, which matches neither type, so it is skipped
        // without being indexed. Certifications are skipped here too, as they are added with their
        // vendor, and so is "9Search", which has its own block above.
        const QChar type = key.isEmpty() ? QChar() : key.at(0);
        if (type != u'0' && type != u'1')
            continue;
        // A vendor's certifications are blocks within its own row, added
        // before it, so they follow it in the list.
        if (type == u'1' && vendorShown && key.mid(1) == shownVendor) {
            for (const QString &cert : std::as_const(keys)) {
                if (!cert.startsWith(u'2') || vendorOfCategory(cert) != shownVendor)
                    continue;
                label(cert);
                page.SetVariable(QStringLiteral("showCertification"), QString());
                page.AddBlock(QStringLiteral("notesCategory"));
            }
        }
        // Must come after the certification rows, since label() overwrites the same two variables
        // for each of them.
        label(key);
        page.AddBlock(QStringLiteral("notesCategoryType"));
    }
    page.SetVariable(QStringLiteral("selectedcategory"), esc(selected.mid(1)));
    page.SetVariable(QStringLiteral("selectedname"), esc(categoryName(selected)));
    const QList<clsDrillpackCatalog::Record> list = catalog.CA.value(selected);
    for (int p = 1; p <= list.size(); ++p) {
        const clsDrillpackCatalog::Record &r = list.at(p - 1);
        const QString shortName = r.value(QStringLiteral("ShortName")).toString();
        if (shortName.isEmpty())
            continue;
        const bool installed = r.value(QStringLiteral("isInstalled")).toInt() == 1;
        page.SetVariable(QStringLiteral("name"), esc(shortName));
        page.SetVariable(QStringLiteral("test_code"), esc(r.value(QStringLiteral("testCode")).toString()));
        page.SetVariable(QStringLiteral("code"), esc(r.value(QStringLiteral("DrillpackCode")).toString()));
        page.SetVariable(QStringLiteral("btn"), installed ? QStringLiteral("select") : QStringLiteral("install"));
        page.SetVariable(QStringLiteral("action"),
                         installed ? QStringLiteral("openDrillpack") : QStringLiteral("downloaddrillpack"));
        page.SetVariable(QStringLiteral("isInstalled"), installed ? QStringLiteral("1") : QStringLiteral("0"));
        // fid is the position in the category's full list, counted from 1, not the row on the
        // page: if the second of three records has no ShortName, the rows carry 1 and 3.
        page.SetVariable(QStringLiteral("fid"), QString::number(p));
        page.AddBlock(QStringLiteral("notesTitle"));
    }
    return page.GenerateOutputToString();
}

// Walks the entries by index, while prices and test code are looked up by the code read from the
// entry. Ended discounts are left out, but the entries themselves are all listed.
QString HtmlDrillpackDownloadCatalog(clsXML &xml, const QDateTime &now)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("downloadDrillpack.html"));
    page.setFont();
    const int count = xml.getWhatsNewDrillpack(QString(), QString(), -1).toInt();
    for (int i = 0; i < count; ++i) {
        const QString code = xml.getWhatsNewDrillpack(QStringLiteral("Code"), QString(), i);
        page.SetVariable(QStringLiteral("cat.rowno"), QString::number(i + 1));
        page.SetVariable(QStringLiteral("CAT.Code"), esc(code));
        const Prices prices = pricesOf(xml, code, now);
        page.SetVariable(QStringLiteral("cat.OrignalePrice"), esc(prices.original));
        page.SetVariable(QStringLiteral("cat.NetPrice"), esc(prices.net));
        page.SetVariable(QStringLiteral("cat.Discount"), esc(prices.discount));
        page.SetVariable(QStringLiteral("cat.DiscountText"), esc(prices.discountText));
        page.SetVariable(QStringLiteral("cat.DiscountEndOn"), esc(prices.endsOn));
        page.SetVariable(QStringLiteral("cat.TestCode"), esc(testCodeOf(xml, code)));
        for (const char *name : {"Status", "Vendor", "version", "FullName", "ShortName", "InCollection",
                                 "ForCertification", "TotalQuestions", "TotalTests", "totalStudyNotes",
                                 "TotalFinalTestQustions", "totalQuiz"})
            page.SetVariable(QStringLiteral("CAT.") + QLatin1String(name),
                             esc(xml.getWhatsNewDrillpack(QLatin1String(name), QString(), i)));
        page.AddBlock(QStringLiteral("DownloadDrillpackListBlock"));
    }
    return page.GenerateOutputToString();
}

// The rows come from the registry, with the package code first and its name second; the what's-new
// data only adds to them, looked up by that code.
QString HtmlOpenDrillpackList(clsXML &xml, const QDateTime &now)
{
    clsTemplate page;
    page.ReadTemplateFromFile(QStringLiteral("openDrillpackList.html"));
    page.setFont();
    QList<QStringList> rows =
        gclsRegistry().GetAllRegSettings(QStringLiteral("Software"), QStringLiteral("Orvanta/Database"));
    std::sort(rows.begin(), rows.end(),
              [](const QStringList &a, const QStringList &b) { return a.value(0) < b.value(0); });
    // Only the row that sorts last is tested, so this depends on the sort above; a row without a
    // name elsewhere in the list stays. The check for an empty list must come first, as
    // constLast() needs an element.
    if (!rows.isEmpty() && rows.constLast().value(1).isEmpty())
        rows.removeLast();
    const QString open = gclsPaper().Drillpack_Code;
    for (int p = 1; p <= rows.size(); ++p) {
        // value() gives an empty string for a row that is too short, where at() would assert.
        const QString code = rows.at(p - 1).value(0);
        page.SetVariable(QStringLiteral("open.drillPackCode"), esc(code));
        page.SetVariable(QStringLiteral("open.rowno"), QString::number(p));
        QString version = getDrillpackVersionText(code);
        page.SetVariable(QStringLiteral("open.drillPackVersionNo"), esc(version));
        // The comparison is case-sensitive, so the registry's code has to match that of the open
        // package exactly to be marked.
        page.SetVariable(QStringLiteral("open.selected"), code == open ? QStringLiteral(" checked  ") : QStringLiteral(" "));
        page.SetVariable(QStringLiteral("open.drillPackName"), esc(rows.at(p - 1).value(1)));
        const Prices prices = pricesOf(xml, code, now);
        page.SetVariable(QStringLiteral("open.OrignalePrice"), esc(prices.original));
        page.SetVariable(QStringLiteral("open.NetPrice"), esc(prices.net));
        page.SetVariable(QStringLiteral("open.Discount"), esc(prices.discount));
        page.SetVariable(QStringLiteral("open.DiscountText"), esc(prices.discountText));
        page.SetVariable(QStringLiteral("open.DiscountEndOn"), esc(prices.endsOn));
        page.SetVariable(QStringLiteral("open.TestCode"), esc(testCodeOf(xml, code)));
        for (const char *name : {"Status", "Vendor", "ShortName", "InCollection", "ForCertification",
                                 "TotalQuestions", "TotalTests", "totalStudyNotes", "TotalFinalTestQustions",
                                 "totalQuiz"})
            page.SetVariable(QStringLiteral("open.") + QLatin1String(name),
                             esc(xml.getWhatsNewDrillpack(QLatin1String(name), code)));
        page.AddBlock(QStringLiteral("OpenDrillpackList"));
    }
    return page.GenerateOutputToString();
}
