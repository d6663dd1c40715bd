// quizmillsite: a demo of the maker's web site on this computer, to try the
// catalogue, the news, a download, the ratings, feedback and discussion
// entries and the profile sign-up by hand. Start the program with
// QUIZMILL_SITE_URL=http://127.0.0.1:<port>/ to use it.
//
//   quizmillsite [--port 8080] [--package FOLDER]... [--slow MS]
//   quizmillsite --catalogue TEMPLATE --out FILE [--discount-ends DATE] [--package FOLDER]...
//
// Each package folder (default: every package the build made for the site,
// the demo package in a later version among them) is offered in the
// catalogue and for download as a signed archive. Downloads are signed with
// the development key, whose public half is the build's default trusted key;
// the program trusts it only while its site is on this computer, as this one is.
//
// With --catalogue it serves nothing: it writes the what's-new file the
// program ships, the template with its Drillpacks section made of the
// packages' entries as the site lists them (the build makes it so).

#include "core/clsdb.h"
#include "demosite.h"
#include "platform/messagebox.h"
#include "platform/signing.h"
#include "siteserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

int writeCatalogue(const QString &templatePath, const QString &outPath, const QStringList &folders,
                   const QString &discountEnds)
{
    QFile in(templatePath);
    if (outPath.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "quizmillsite: cannot read " << templatePath << "\n";
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());
    platform::setMessageBoxHandler([](const QString &message, int, const QString &) {
        QTextStream(stderr) << "quizmillsite: " << message << "\n";
        return int(platform::IDOK);
    });
    setSystemDatabase(QStringLiteral(QM_PROGRAM_DIR "/drillpack.ovs"));
    QList<demosite::Package> packages;
    for (const QString &folder : folders) {
        bool found = false;
        packages << demosite::readPackage(folder, &found);
        if (!found) {
            QTextStream(stderr) << "quizmillsite: no package in " << folder << "\n";
            return 1;
        }
    }
    const QByteArray catalogue = demosite::shippedCatalogue(text, packages, discountEnds);
    QSaveFile out(outPath);
    if (catalogue.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(catalogue) != catalogue.size()
        || !out.commit()) {
        QTextStream(stderr) << "quizmillsite: cannot write " << outPath << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    quint16 port = 8080;
    int slow = 0;
    QStringList packages;
    QString catalogueTemplate;
    QString catalogueOut;
    QString discountEnds = QStringLiteral("2030-04-30");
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
        } else if (a == QLatin1String("--catalogue")) {
            catalogueTemplate = v;
            ++i;
        } else if (a == QLatin1String("--out")) {
            catalogueOut = v;
            ++i;
        } else if (a == QLatin1String("--discount-ends")) {
            discountEnds = v;
            ++i;
        } else {
            QTextStream(stderr) << "usage: quizmillsite [--port N] [--package FOLDER]... [--slow MS]\n"
                                   "       quizmillsite --catalogue TEMPLATE --out FILE [--discount-ends DATE]"
                                   " [--package FOLDER]...\n";
            return 2;
        }
    }
    if (packages.isEmpty())
        packages = demosite::packageFolders(QStringLiteral(QM_SITE_PACKAGES_DIR));
    if (!catalogueTemplate.isEmpty())
        return writeCatalogue(catalogueTemplate, catalogueOut, packages, discountEnds);

    const platform::signing::KeyPair key = platform::signing::keyPairFromSeed(SiteServer::developmentSeed());
    if (key.secretKey.isEmpty()) {
        QTextStream(stderr) << "quizmillsite: the signing library did not start\n";
        return 1;
    }
    // A package that cannot be read is said here, not in a window.
    platform::setMessageBoxHandler([](const QString &text, int, const QString &) {
        QTextStream(stderr) << "quizmillsite: " << text << "\n";
        return int(platform::IDOK);
    });
    // The packages are read as the program reads them, through its workgroup.
    setSystemDatabase(QStringLiteral(QM_PROGRAM_DIR "/drillpack.ovs"));
    SiteServer site;
    if (!site.start(port)) {
        QTextStream(stderr) << "quizmillsite: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    QTemporaryDir work;
    demosite::Options options;
    options.packageFolders = packages;
    options.secretKey = key.secretKey;
    options.workFolder = work.path();
    options.slowMs = slow;
    const QList<demosite::Package> offered = demosite::serve(site, options);
    if (offered.size() < packages.size())
        QTextStream(stderr) << "quizmillsite: " << packages.size() - offered.size()
                            << " package folder(s) could not be read or packed\n";

    QTextStream out(stdout);
    out << "Serving the demo site on " << site.siteUrl().toString() << "\n";
    for (const demosite::Package &p : offered)
        out << "  " << p.code << " " << p.version << "  " << p.name << "\n";
    out << "Start Quizmill with QUIZMILL_SITE_URL=" << site.siteUrl().toString() << "\n";
    return app.exec();
}
