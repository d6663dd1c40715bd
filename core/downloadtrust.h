#pragma once
// What a download must be before it is used: signed with the maker's key
// (the build setting), for the name and kind it was asked for, and not past
// its date; and where it may come from: the web site in force and the
// maker's own hosts, compared by host, never by a part of the address.

#include "platform/signing.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

// The public key downloads are checked with; tests put their own.
QByteArray &trustedUpdateKey();
void resetTrustedUpdateKey();

// The signature file of a download: its path followed by ".sig".
QString signaturePathOf(const QString &path);
// Checks the file at path against its signature file for the name (the
// file name asked for) and kind ("dp", "qm", "th").
platform::signing::Verdict verifyDownload(const QString &path, const QString &name, const QString &kind);
// The message for a download that is refused.
QString refusalText(platform::signing::Verdict verdict);

// An address of the web site in force (siteURL()): the same scheme, host
// and port.
bool isSiteAddress(const QUrl &url);
// An address downloads may come from: http or https on the site's host, the
// maker's domain or one of its sub-domains (whole labels).
bool isDownloadHost(const QUrl &url);
