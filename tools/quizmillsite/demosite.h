#pragma once
// The demo of the maker's web site that quizmillsite serves, and that the
// tests serve to check it: the what's-new file with its catalogue, news and
// announcements, the banner page, the download-path page, a signed archive of
// every package it offers, and the rating, feedback, discussion and sign-up
// pages. What the catalogue says of a package (its version, its name, its
// counts) is read from the package itself, so the site offers exactly what
// it serves. Reading a package needs the database engine's workgroup in
// place (setSystemDatabase).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class SiteServer;

namespace demosite {

// One package on offer, as read from its folder.
struct Package {
    QString code;    // the folder's name and the package's paper_code
    QString name;    // Paper.Name
    QString version; // Paper.VersionNo
    int questions = 0;
    int tests = 0;
    int finalTestQuestions = 0;
    int quizQuestions = 0;
    int studyNotes = 0;
};

// The package of a folder <code>/<code>.ovp; found false when it cannot be
// read or names another code.
Package readPackage(const QString &folder, bool *found = nullptr);

// The folders of every package under a folder, by code.
QStringList packageFolders(const QString &root);

// The site's what's-new file for these packages.
QByteArray whatsNew(const QString &downloadHost, const QList<Package> &packages, const QString &engineVersion);

// The Drillpack entries of a what's-new file for these packages, one a
// line: what the catalogue says of each, from the package itself.
QString drillpackEntries(const QList<Package> &packages, const QString &discountEndsOn);

// The Resources section of a what's-new file: the credit line of each
// resource the packages cite (<iref source=...>). The site's file carries
// it as the shipped one does: a refresh replaces the whole file, and a
// credit its file lacks is gone from every note that cites the resource.
QString resourceCredits();

// The catalogue the program ships: the what's-new file of the template
// with its Drillpacks section made of the entries for these packages and
// its Resources section made of the credits, as the site lists them.
// Empty when the template lacks either section.
QByteArray shippedCatalogue(const QString &templateText, const QList<Package> &packages,
                            const QString &discountEndsOn);

struct Options {
    QStringList packageFolders;
    QByteArray secretKey; // signs the archives
    QString workFolder;   // where the archives are packed
    int slowMs = 0;       // above 0: the archives trickle in pieces this far apart
};

// Puts every page of the demo site on site. Returns the packages it offers:
// those of the folders that could be read, packed and signed.
QList<Package> serve(SiteServer &site, const Options &options);

} // namespace demosite
