// quizmillsite: a demo of the maker's web site on this computer, to try the
// catalogue, the news, a download, the ratings, feedback and discussion
// entries and the profile sign-up by hand. Start the program with
// QUIZMILL_SITE_URL=http://127.0.0.1:<port>/ to use it.
//
//   quizmillsite [--port 8080] [--package FOLDER]... [--slow MS]
//
// Each package folder (default: the demo package beside the program) is
// offered for download as a signed archive. Downloads are signed with the
// development key, whose public half is the build's default trusted key; the
// program trusts it only while its site is on this computer, as this one is.

#include "platform/archive.h"
#include "platform/signing.h"
#include "siteserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

QString xmlEscape(const QString &s)
{
    return s.toHtmlEscaped();
}

QByteArray whatsNew(const QUrl &site, const QStringList &codes, const QString &engineVersion)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString later = now.addDays(60).toString(QStringLiteral("yyyy-MM-dd"));
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Information>\n<Drillpacks>\n");
    for (const QString &code : codes)
        x += QStringLiteral("  <Drillpack Code=\"%1\" Vendor=\"Interlink\" FullName=\"%1 practice exam\" "
                            "ShortName=\"%1 practice exam\" ForCertification=\"Network Associate\" "
                            "TestCode=\"%3\" version=\"3.3.05\" Price=\"49\" NetPrice=\"39\" Discount=\"10\" "
                            "DiscountText=\"Spring offer\" DiscountEndOn=\"%2\" InCollection=\"NETPRO\"/>\n")
                 .arg(xmlEscape(code), later, xmlEscape(code.left(2) + u'-' + code.mid(2)));
    const char *offers[][5] = {
        {"NS210", "Interlink", "Network Security NS-210", "Network Security", "Network Associate, Security Analyst"},
        {"CL300", "Interlink", "Cloud Networking CL-300", "Cloud Networking", "Cloud Engineer"},
        {"DB150", "Tabular", "Database Basics DB-150", "Database Basics", "Data Associate"},
        {"PY120", "Scriptworks", "Python Foundations PY-120", "Python Foundations", "Developer Associate"},
    };
    for (const auto &o : offers)
        x += QStringLiteral("  <Drillpack Code=\"%1\" Vendor=\"%2\" FullName=\"%3\" ShortName=\"%4\" "
                            "ForCertification=\"%5\" version=\"1.0.05\" Price=\"59\" NetPrice=\"59\"/>\n")
                 .arg(QLatin1String(o[0]), QLatin1String(o[1]), QLatin1String(o[2]), QLatin1String(o[3]),
                      QLatin1String(o[4]));
    x += QStringLiteral("</Drillpacks>\n<Collections>\n  <Collection Code=\"NETPRO\" ShortName=\"Network "
                        "Professional bundle\" DrillpackIncludes=\"NF110|NS210|CL300\" SavePercent=\"25\"/>\n"
                        "</Collections>\n<NewsGroup>\n");
    x += QStringLiteral("  <News Id=\"n1\" EndsOn=\"%1\"><title>New practice questions on subnetting</title>"
                        "<details><![CDATA[Twelve new questions on <b>VLSM</b> and route summaries.]]></details>"
                        "<link>news/subnetting.html</link></News>\n")
             .arg(later);
    x += QStringLiteral("  <News Id=\"n2\" EndsOn=\"%1\"><title>Study guide printing</title>"
                        "<details>The study guide now prints with its pictures.</details>"
                        "<link>news/guide.html</link></News>\n</NewsGroup>\n<Announcements>\n")
             .arg(later);
    x += QStringLiteral("  <Announcement Id=\"a1\" EndsOn=\"%1\"><title>Exam NF-110 is updated</title>"
                        "<details><![CDATA[The exam changes in June: the Drillpack follows. <img src=x "
                        "onerror=alert(1)>]]></details><link>news/nf110.html</link></Announcement>\n")
             .arg(later);
    x += QStringLiteral("</Announcements>\n<URLS>\n  <URL Code=\"download\">%1</URL>\n</URLS>\n<MetaData>\n"
                        "  <Data Code=\"Quizmill\" VersionNo=\"%2\"/>\n</MetaData>\n</Information>\n")
             .arg(site.resolved(QUrl(QStringLiteral("dl"))).toString(), engineVersion);
    // The refresh takes only a file of some size: a short file is a broken one.
    while (x.size() < 6000)
        x += QStringLiteral("<!-- padding so the file is not taken for a cut-off answer -->\n");
    return x.toUtf8();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    quint16 port = 8080;
    int slow = 0;
    QStringList packages;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        const QString v = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (a == QLatin1String("--port")) {
            port = v.toUShort();
            ++i;
        } else if (a == QLatin1String("--package")) {
            packages << v;
            ++i;
        } else if (a == QLatin1String("--slow")) {
            slow = v.toInt();
            ++i;
        } else {
            QTextStream(stderr) << "usage: quizmillsite [--port N] [--package FOLDER]... [--slow MS]\n";
            return 2;
        }
    }
    if (packages.isEmpty())
        packages << QStringLiteral(QM_DIST_DIR "/" QM_DEMO_CODE);

    const platform::signing::KeyPair key = platform::signing::keyPairFromSeed(SiteServer::developmentSeed());
    if (key.secretKey.isEmpty()) {
        QTextStream(stderr) << "quizmillsite: the signing library did not start\n";
        return 1;
    }
    SiteServer site;
    if (!site.start(port)) {
        QTextStream(stderr) << "quizmillsite: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTemporaryDir work;
    const QDateTime expires = QDateTime::currentDateTimeUtc().addYears(1);
    QStringList codes;
    for (const QString &folder : std::as_const(packages)) {
        const QString code = QFileInfo(folder).fileName();
        const QString archive = work.filePath(code + QStringLiteral(".qmpkg"));
        if (!platform::archive::packFolder(folder, code, archive)) {
            QTextStream(stderr) << "quizmillsite: cannot pack " << folder << "\n";
            continue;
        }
        QFile f(archive);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray sig = platform::signing::signFile(archive, code + QStringLiteral(".qmpkg"),
                                                           QStringLiteral("dp"), expires, key.secretKey);
        site.setSigned(QStringLiteral("/dl/drillpack/") + code + QStringLiteral(".qmpkg"), f.readAll(), sig);
        if (slow > 0) {
            SiteServer::Resource r;
            f.seek(0);
            r.body = f.readAll();
            r.contentType = "application/octet-stream";
            r.chunkBytes = 2048;
            r.chunkDelayMs = slow;
            site.setResource(QStringLiteral("/dl/drillpack/") + code + QStringLiteral(".qmpkg"), r);
        }
        codes << code;
    }

    SiteServer::Resource news;
    news.body = whatsNew(site.siteUrl(), codes, QStringLiteral("3.2.05"));
    news.contentType = "application/xml";
    news.lastModified = SiteServer::httpDate(QDateTime::currentDateTimeUtc());
    site.setResource(QStringLiteral("/whatsnew.xml"), news);

    const QUrl host = site.url(QStringLiteral("dl"));
    site.setHandler(QStringLiteral("/downloadpath.php"), [host, codes](const SiteServer::Request &r) {
        SiteServer::Resource page;
        const QString name = r.query.queryItemValue(QStringLiteral("fname"));
        page.body = SiteServer::downloadPathPage(host.toString(), name + QStringLiteral(".qmpkg"),
                                                 codes.contains(name) ? QStringLiteral("3.3.05") : QString(),
                                                 QStringLiteral("3.2.05"));
        return page;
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
    thanks.body = "<!DOCTYPE html><html lang=\"en\"><head><title>Thank you</title></head><body><main><h1>Thank "
                  "you</h1></main></body></html>";
    site.setResource(QStringLiteral("/rating/rating.php"), thanks);
    site.setResource(QStringLiteral("/rating/feedback.php"), thanks);
    auto entries = std::make_shared<QHash<QString, QStringList>>();
    site.setHandler(QStringLiteral("/rating/parlwise.php"), [entries](const SiteServer::Request &r) {
        const QUrlQuery form = r.form();
        auto field = [&form](const char *name) { return form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded); };
        const QString item = field("itemType") + u'/' + field("itemID");
        QStringList &list = (*entries)[item];
        if (field("act") == QLatin1String("save") && !field("comment").trimmed().isEmpty())
            list << QStringLiteral("<p><b>%1</b>: %2</p>")
                        .arg(field("name").toHtmlEscaped(), field("comment").toHtmlEscaped());
        SiteServer::Resource page;
        page.body = SiteServer::discussionPage(field("itemType"), field("itemID"),
                                               list.isEmpty() ? QStringLiteral("<p><i>No comments yet.</i></p>")
                                                              : list.join(QString()));
        return page;
    });
    auto signedUp = std::make_shared<int>(100);
    site.setHandler(QStringLiteral("/registeruser.php"), [signedUp](const SiteServer::Request &) {
        SiteServer::Resource page;
        page.body = SiteServer::signUpPage(QString::number(++*signedUp));
        return page;
    });

    QTextStream(stdout) << "Serving the demo site on " << site.siteUrl().toString() << "\n"
                        << "Start Quizmill with QUIZMILL_SITE_URL=" << site.siteUrl().toString() << "\n";
    return app.exec();
}
