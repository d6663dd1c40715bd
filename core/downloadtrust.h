#pragma once
// What a download must be before it is used: signed with the maker's key
// (the build setting), for the name and kind it was asked for, and not past
// its date; and where it may come from: the web site in force and the
// maker's own hosts, compared by host, never by a part of the address.
//
// The development key of the loopback site is trusted only while the site
// in force is on this computer: its secret half ships with the sources, so
// anyone can sign with it.

#include "platform/signing.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// The public key downloads are checked with; tests put their own.
QByteArray &trustedUpdateKey();
void resetTrustedUpdateKey();

// An address on this computer: a host of 127.0.0.0/8, ::1 or "localhost".
// A name that only starts like one (127.0.0.1.evil.example) is not.
bool isLoopbackAddress(const QUrl &url);
// Whether downloads checked with key may be used while site is the web site
// in force: any key but the development key for every site, the development
// key only for a loopback site.
bool isKeyTrustedFor(const QByteArray &key, const QUrl &site);
// Whether the trusted key holds now: for the site in force (siteURL()) and,
// when given, for the address the download comes from.
bool isTrustedKeyInForce(const QUrl &source = QUrl());

// The signature file of a download: its path followed by ".sig".
QString signaturePathOf(const QString &path);
// Checks the file at path against its signature file for the name (the
// file name asked for) and kind ("dp", "qm", "th"), with the trusted key
// when it holds now (isTrustedKeyInForce(source)); NoKey when it does not.
platform::signing::Verdict verifyDownload(const QString &path, const QString &name, const QString &kind,
                                          const QUrl &source = QUrl());
// The message for a download that is refused.
QString refusalText(platform::signing::Verdict verdict);

// An address of the web site in force (siteURL()): the same scheme, host
// and port.
bool isSiteAddress(const QUrl &url);
// An address downloads may come from: http or https on the site's host, the
// maker's domain or one of its sub-domains (whole labels).
bool isDownloadHost(const QUrl &url);
