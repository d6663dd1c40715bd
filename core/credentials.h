#pragma once
// The three credentials that open every database file of the system, kept
// only scrambled and deciphered at each call. Callers hold the plain value
// only while they open a file; never log or show it.

#include "core/credentialcipher.h"

#include <QString>

clsCredentialCipher &gclsCredentialCipher();

namespace credentials {
QString workspaceUser();     // dencrypt3 of the stored form
QString workspacePassword(); // Dencrypt2
QString databasePassword();  // Dencrypt2
// The raw form of the database password that the program's own files are
// written with (key and salt, dao/keys.h), made at build time; Dencrypt2 of
// its stored hexadecimal digits.
QByteArray databaseRawKey();
} // namespace credentials
