/*
 * Reads practice-exam packages from their folders and builds from them a small web site and the
 * catalogue text that describes them. Data starts in readPackage, which pulls names, versions and
 * counts out of a package database. drillpackEntries turns those into XML lines, joined with the
 * fixed listing table, and both whatsNew and shippedCatalogue build on these lines. serve packs,
 * signs and registers the archives first, then makes the catalogue and the version lookup from the
 * packages that got through. Its request handlers outlive the call, so they hold copies or shared
 * pointers.
 */
#include "demosite.h"

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/utility.h"
#include "platform/archive.h"
#include "platform/signing.h"
#include "siteserver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrlQuery>

#include <memory>

namespace demosite {

namespace {

// What the maker's catalogue says of a package beyond the package itself.
struct Listing {
    // Matched against Package::code, exactly and with case, to join a row to a package.
    const char *code;
    const char *vendor;
    const char *fullName;
    const char *shortName;
    const char *testCode;
    const char *certifications; // comma-separated
    // Empty for a package in no collection; otherwise the Code of a Collection element in
    // whatsNew.
    const char *collection;
    const char *price;
    const char *netPrice;
    // An empty text means no offer, and drillpackEntries then leaves the offer's end date empty
    // too.
    const char *discount;
    const char *discountText;
};

// A package without a row here is still listed, with default texts. The NETPRO rows must agree
// with the NETPRO collection written in whatsNew, which names its members as NF110|NS210. The
// prices are plain texts that nothing here calculates, so a change to one means changing the
// others by hand: for NF110, $79.00 less $20.00 gives the $59.00 net price.
const Listing kListings[] = {
    {"NF110", "Interlink Certification Board", "Networking Fundamentals NF-110 Practice Exam",
     "Networking Fundamentals", "NF-110", "Interlink Certified Network Technician", "NETPRO", "$79.00", "$59.00",
     "$20.00", "Spring offer: save $20 on NF-110"},
    {"NS210", "Interlink Certification Board", "Network Security Essentials NS-210 Practice Exam",
     "Network Security Essentials", "NS-210",
     "Interlink Certified Network Technician,Interlink Certified Security Associate", "NETPRO", "$89.00", "$89.00", "",
     ""},
    {"CL300", "Stratus Skills Institute", "Cloud Networking CL-300 Practice Exam", "Cloud Networking", "CL-300",
     "Stratus Certified Cloud Network Engineer", "", "$69.00", "$69.00", "", ""},
    {"DB150", "Tabular Data Academy", "Database Basics DB-150 Practice Exam", "Database Basics", "DB-150",
     "Tabular Certified Data Associate", "", "$49.00", "$49.00", "", ""},
    {"PY120", "Scriptworks", "Python Foundations PY-120 Practice Exam", "Python Foundations", "PY-120",
     "Scriptworks Certified Python Associate", "", "$49.00", "$49.00", "", ""},
};

// Returns a pointer into the static table, so it stays valid and must not be freed; null when no
// row has the code, which callers have to check.
const Listing *listingOf(const QString &code)
{
    for (const Listing &l : kListings) {
        if (code == QLatin1String(l.code))
            return &l;
    }
    return nullptr;
}

// Escapes &, <, > and the double quote but not the single quote, so a value escaped here belongs
// between double quotes, as attribute writes it.
QString xml(const QString &text) { return text.toHtmlEscaped(); }

// The leading space lets calls be chained straight after a tag name: Code with NF110 gives a space
// and then Code="NF110". The name goes in unescaped, so it must be a valid XML name.
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + xml(value) + u'"';
}

// The title goes in twice and as it stands, so it has to be valid HTML text already.
QByteArray page(const char *title)
{
    return QByteArrayLiteral("<!DOCTYPE html><html lang=\"en\"><head><title>") + title
        + QByteArrayLiteral("</title></head><body><main><h1>") + title
        + QByteArrayLiteral("</h1></main></body></html>");
}

// Puts the section into the text in place of the element of that name,
// empty or not; false when the text has none.
bool fillSection(QString &text, const QString &name, const QString &section)
{
    // The short form must match exactly: an element with a space before its slash, or with
    // attributes, is not found.
    const QString empty = u'<' + name + QStringLiteral("/>");
    const qsizetype at = text.indexOf(empty);
    if (at >= 0) {
        text.replace(at, empty.size(), section);
        return true;
    }
    const qsizetype open = text.indexOf(u'<' + name + u'>');
    const QString close = QStringLiteral("</") + name + u'>';
    // The closing tag is looked for from the opening one onwards, so a stray closing tag earlier
    // in the text is not taken for its partner.
    const qsizetype end = open < 0 ? -1 : text.indexOf(close, open);
    if (end < 0)
        return false;
    // The length runs from the opening tag to the end of the closing tag, so both tags go and the
    // section must bring its own. For <R>ab</R> at position 0, end is 5 and the closing tag has 4
    // characters, so 9 are replaced.
    text.replace(open, end + close.size() - open, section);
    return true;
}

} // namespace

// The %year% marks stay in the text; nothing here fills them in. The first line has no indent and
// the last no line break, because shippedCatalogue puts the section where the template's element
// stood and whatsNew adds its own line breaks.
QString resourceCredits()
{
    return QStringLiteral(
        "<Resources>\n"
        "    <resource ID=\"RFC1918\">\n"
        "      <credit>Address ranges from RFC 1918, Address Allocation for Private Internets. Copyright (c) "
        "%year% IETF Trust and the persons identified as the document authors.</credit>\n"
        "    </resource>\n"
        "    <resource ID=\"ORV-RESEARCH\">\n"
        "      <credit>Adoption figures: Orvanta Learning research notes, updated %year%.</credit>\n"
        "      <credit>Orvanta Learning, %year%.</credit>\n"
        "    </resource>\n"
        "  </Resources>");
}

Package readPackage(const QString &folder, bool *found)
{
    Package p;
    // The last part of the path is the code, so the folder must be given without a trailing slash,
    // which would leave the code empty.
    p.code = QFileInfo(folder).fileName();
    // Cleared before the first early return, so a failure at any step reports false. The package
    // returned then carries its code and no other data.
    if (found)
        *found = false;
    clsDB db;
    db.kind = QStringLiteral("package");
    db.dbPath = QDir(folder).filePath(p.code + QStringLiteral(".ovp"));
    if (!QFileInfo(db.dbPath).isFile() || !db.connectdrillpack(true))
        return p;
    dao::RecordsetPtr paper;
    // The package's own paper_code must equal the folder name. A copied or renamed folder is
    // refused here, as its archive and catalogue entry would otherwise carry the wrong code.
    if (db.getData(QStringLiteral("SELECT paper_code, Name, VersionNo FROM Paper;"), paper) > 0 && paper
        && valueText(paper->Fields(QStringLiteral("paper_code"))) == p.code) {
        p.name = valueText(paper->Fields(QStringLiteral("Name")));
        p.version = valueText(paper->Fields(QStringLiteral("VersionNo")));
        // The counts the program shows once the package is open, counted
        // as it counts them.
        const clsPaper::ContentCounts counts = clsPaper::countContent(db);
        p.questions = counts.questions;
        p.tests = counts.tests;
        p.finalTestQuestions = counts.finalTestQuestions;
        p.quizQuestions = counts.quizQuestions;
        p.studyNotes = counts.studyNotes;
        if (found)
            *found = true;
    }
    // The recordset is closed ahead of the database it was read from, also when the code did not
    // match.
    if (paper)
        paper->Close();
    db.CloseDatabase();
    return p;
}

QStringList packageFolders(const QString &root)
{
    QStringList folders;
    const QDir dir(root);
    // Sorting by name gives a stable order, which the catalogue entries keep if the list is passed
    // on as it is. A root that does not exist gives an empty list.
    for (const QString &code : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (QFileInfo(dir.filePath(code + u'/' + code + QStringLiteral(".ovp"))).isFile())
            folders << dir.filePath(code);
    }
    return folders;
}

QString drillpackEntries(const QList<Package> &packages, const QString &discountEndsOn)
{
    QString x;
    for (const Package &p : packages) {
        const Listing *l = listingOf(p.code);
        // Takes a pointer to a Listing member, so one lambda reads any of its text fields and
        // gives an empty string when the package has no row.
        auto text = [l](const char *Listing::*field) { return l ? QString::fromUtf8(l->*field) : QString(); };
        x += QStringLiteral("  <Drillpack") + attribute("Code", p.code)
            + attribute("Vendor", l ? text(&Listing::vendor) : QStringLiteral("Orvanta"))
            + attribute("FullName", l ? text(&Listing::fullName) : p.name)
            + attribute("ShortName", l ? text(&Listing::shortName) : p.name)
            + attribute("TestCode", text(&Listing::testCode))
            + attribute("ForCertification", text(&Listing::certifications))
            + attribute("InCollection", text(&Listing::collection)) + attribute("version", p.version)
            + attribute("Status", QStringLiteral("Available")) + attribute("Price", text(&Listing::price))
            + attribute("NetPrice", text(&Listing::netPrice)) + attribute("Discount", text(&Listing::discount))
            + attribute("DiscountText", text(&Listing::discountText))
            + attribute("DiscountEndOn", l && *l->discount ? discountEndsOn : QString())
            + attribute("TotalQuestions", QString::number(p.questions))
            + attribute("TotalTests", QString::number(p.tests))
            + attribute("totalStudyNotes", QString::number(p.studyNotes))
            + attribute("TotalFinalTestQustions", QString::number(p.finalTestQuestions))
            + attribute("totalQuiz", QString::number(p.quizQuestions)) + QStringLiteral("/>\n");
    }
    return x;
}

QByteArray whatsNew(const QString &downloadHost, const QList<Package> &packages, const QString &engineVersion)
{
    // Worked out once, so the discount, the news and the announcement in one file share the same
    // end date, 60 days ahead in UTC.
    const QString later = QDateTime::currentDateTimeUtc().addDays(60).toString(QStringLiteral("yyyy-MM-dd"));
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Information>\n<Drillpacks>\n");
    // Appended by itself rather than through arg, so a percent sign in a package name is not taken
    // for a placeholder.
    x += drillpackEntries(packages, later);
    x += QStringLiteral("</Drillpacks>\n<Collections>\n  <Collection Code=\"NETPRO\" ShortName=\"Network "
                        "Technician Bundle\" DrillpackIncludes=\"NF110|NS210\" SavePercent=\"25\"/>\n"
                        "</Collections>\n<NewsGroup>\n");
    // CDATA lets the details carry HTML tags without their being read as elements of this XML.
    x += QStringLiteral("  <News Id=\"n1\" EndsOn=\"%1\"><title>New practice questions on subnetting</title>"
                        "<details><![CDATA[Twelve new questions on <b>VLSM</b> and route summaries.]]></details>"
                        "<link>news/subnetting.html</link></News>\n")
             .arg(later);
    x += QStringLiteral("  <News Id=\"n2\" EndsOn=\"%1\"><title>Study guide printing</title>"
                        "<details>The study guide now prints with its pictures.</details>"
                        "<link>news/guide.html</link></News>\n</NewsGroup>\n<Announcements>\n")
             .arg(later);
    // Markup that must not run: the program shows the site's HTML only after
    // sanitising it.
    x += QStringLiteral("  <Announcement Id=\"a1\" EndsOn=\"%1\"><title>Exam NF-110 is updated</title>"
                        "<details><![CDATA[The exam changes in June: the Drillpack follows. <img src=x "
                        "onerror=alert(1)>]]></details><link>news/nf110.html</link></Announcement>\n")
             .arg(later);
    // Both values go in with one arg call, which replaces them in a single pass: a %2 inside the
    // host would not be filled with the version.
    x += QStringLiteral("</Announcements>\n<URLS>\n  <URL Code=\"download\">%1</URL>\n</URLS>\n<MetaData>\n"
                        "  <Data Code=\"Quizmill\" VersionNo=\"%2\"/>\n</MetaData>\n")
             .arg(xml(downloadHost), xml(engineVersion));
    // The padding below comes after the root element closes, where XML still allows comments, so
    // the file stays well formed. The loop counts UTF-16 units, and UTF-8 needs at least one byte
    // for each, so the result has 6000 bytes or more.
    x += resourceCredits() + QStringLiteral("\n</Information>\n");
    // The refresh takes only a file of some size: a short file is a broken one.
    while (x.size() < 6000)
        x += QStringLiteral("<!-- padding so the file is not taken for a cut-off answer -->\n");
    return x.toUtf8();
}

QByteArray shippedCatalogue(const QString &templateText, const QList<Package> &packages,
                            const QString &discountEndsOn)
{
    QString text = templateText;
    // The second fill searches the text the first one has already changed. Package values cannot
    // be mistaken for a Resources element there, since attribute escapes their angle brackets. A
    // failed first fill skips the second, and the half-filled text is dropped.
    const bool filled =
        fillSection(text, QStringLiteral("Drillpacks"),
                    QStringLiteral("<Drillpacks>\n") + drillpackEntries(packages, discountEndsOn)
                        + QStringLiteral("  </Drillpacks>"))
        && fillSection(text, QStringLiteral("Resources"), resourceCredits());
    return filled ? text.toUtf8() : QByteArray();
}

QList<Package> serve(SiteServer &site, const Options &options)
{
    const QDateTime expires = QDateTime::currentDateTimeUtc().addYears(1);
    QList<Package> offered;
    // A package that fails a step is skipped and the rest go on. It joins offered at the very end,
    // after its archive is on the site, so the catalogue made from that list names no package
    // without a download.
    for (const QString &folder : options.packageFolders) {
        bool found = false;
        const Package p = readPackage(folder, &found);
        if (!found)
            continue;
        const QString file = p.code + QStringLiteral(".qmpkg");
        const QString archive = QDir(options.workFolder).filePath(file);
        if (!platform::archive::packFolder(folder, p.code, archive))
            continue;
        QFile f(archive);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The signature is made from the packed file on disk, so packing has to be finished first.
        // An empty result counts as a failure.
        const QByteArray signature =
            platform::signing::signFile(archive, file, QStringLiteral("dp"), expires, options.secretKey);
        if (signature.isEmpty())
            continue;
        const QString path = QStringLiteral("/dl/drillpack/") + file;
        site.setSigned(path, f.readAll(), signature);
        if (options.slowMs > 0) {
            SiteServer::Resource r;
            // The read for setSigned left the file at its end; without going back, the second
            // readAll would give an empty body.
            f.seek(0);
            r.body = f.readAll();
            r.contentType = "application/octet-stream";
            // With slowMs at 50, an archive of 102400 bytes goes out in 50 pieces and takes about
            // 2.5 seconds.
            r.chunkBytes = 2048;
            r.chunkDelayMs = options.slowMs;
            site.setResource(path, r);
        }
        offered << p;
    }

    const QString host = site.url(QStringLiteral("dl")).toString();
    const QString engine = getEngineVersion();
    SiteServer::Resource news;
    news.body = whatsNew(host, offered, engine);
    news.contentType = "application/xml";
    news.lastModified = SiteServer::httpDate(QDateTime::currentDateTimeUtc());
    site.setResource(QStringLiteral("/whatsnew.xml"), news);

    QHash<QString, QString> versions;
    for (const Package &p : std::as_const(offered))
        versions.insert(p.code, p.version);
    // The captures are copies because requests arrive after serve has returned. An unknown fname
    // still gets a page, with an empty version; fname=NF110 asks for NF110.qmpkg with the version
    // read from that package.
    site.setHandler(QStringLiteral("/downloadpath.php"), [host, versions, engine](const SiteServer::Request &r) {
        SiteServer::Resource answer;
        const QString name = r.query.queryItemValue(QStringLiteral("fname"), QUrl::FullyDecoded);
        answer.body = SiteServer::downloadPathPage(host, name + QStringLiteral(".qmpkg"), versions.value(name), engine);
        return answer;
    });

    SiteServer::Resource banner;
    banner.body = SiteServer::bannerPage(
        QStringLiteral("<p><strong>Spring offer:</strong> every Drillpack 20% off this month.</p>"),
        QStringLiteral("<p>Practice on the go: the Drillpacks now work offline.</p>"), QString(),
        QStringLiteral("<p>New: <a href=\"https://www.quizmill.example/bundles\">bundles</a> save up to 25%.</p>"));
    site.setResource(QStringLiteral("/a/quizmill/ad.php"), banner);

    // Ratings and feedback are taken and forgotten; discussion entries are
    // kept per item while the site runs.
    SiteServer::Resource thanks;
    thanks.body = page("Thank you");
    site.setResource(QStringLiteral("/rating/rating.php"), thanks);
    site.setResource(QStringLiteral("/rating/feedback.php"), thanks);
    // Shared by pointer so that the entries outlive this call and copies of the handler see the
    // same ones.
    auto entries = std::make_shared<QHash<QString, QStringList>>();
    site.setHandler(QStringLiteral("/rating/parlwise.php"), [entries](const SiteServer::Request &r) {
        const QUrlQuery form = r.form();
        auto field = [&form](const char *name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
        const QString item = field("itemType") + u'/' + field("itemID");
        // The lookup creates an empty list for an item not seen before, so a first view works like
        // a later one. Type and id together form the key, so equal ids of different types keep
        // separate lists.
        QStringList &list = (*entries)[item];
        // An entry without a name is shown alone, without the name's colon.
        const QString name = field("name").trimmed();
        const QString comment = field("comment").toHtmlEscaped();
        // An entry is stored for act=save with a comment that is more than blanks; other requests
        // just show the list. Name and comment are escaped before they enter the HTML, and the
        // two-value arg keeps a %2 typed as a name from being replaced by the comment.
        if (field("act") == QLatin1String("save") && !field("comment").trimmed().isEmpty())
            list << (name.isEmpty() ? QStringLiteral("<p>%1</p>").arg(comment)
                                    : QStringLiteral("<p><b>%1</b>: %2</p>").arg(name.toHtmlEscaped(), comment));
        SiteServer::Resource answer;
        answer.body = SiteServer::discussionPage(field("itemType"), field("itemID"),
                                                 list.isEmpty() ? QStringLiteral("<p><i>No comments yet.</i></p>")
                                                                : list.join(QString()));
        return answer;
    });
    // Raised before use, so the first sign-up gets 101 and the next 102. The count starts again
    // with each call of serve, and the submitted form is not looked at.
    auto signedUp = std::make_shared<int>(100);
    site.setHandler(QStringLiteral("/registeruser.php"), [signedUp](const SiteServer::Request &) {
        SiteServer::Resource answer;
        answer.body = SiteServer::signUpPage(QString::number(++*signedUp));
        return answer;
    });
    return offered;
}

} // namespace demosite
