#pragma once
// Build settings of the system. Credentials are not here: they are kept
// scrambled and deciphered at each use (credentials.h).

#include <QByteArray>
#include <QString>

namespace buildsettings {
QString defaultSiteURL();  // ends in "/"; the start-up may override it (QUIZMILL_SITE_URL)
QString makerDomain();     // the maker's web host, e.g. "www.quizmill.example"
QString makerName();
QString makerURL();
QString supportEmail();
QString legalNotice();
int engineMajor();
int engineMinor();
int engineRevision();
// The public key (32 bytes) that downloaded packages and engine updates are
// signed with.
QByteArray updatePublicKey();
// The public half of the loopback site's development key (32 bytes). Its
// secret half ships with the sources, so it vouches only for a site on this
// computer (downloadtrust.h).
QByteArray developmentUpdateKey();
// The installed sanitiser script (DOMPurify) that pages load; empty when the
// build found none.
QString domPurifyFile();
} // namespace buildsettings
