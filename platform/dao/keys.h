#pragma once
// The keys of the database files.
//
// SQLCipher turns a passphrase into the page key on every open (tens of
// thousands of PBKDF2 rounds). The files the program makes itself (the
// shipped databases and the user database copied from its template) skip
// that: they are written with a raw key, made once from the database
// password when the program is built. A raw key is 32 key bytes and a
// 16-byte salt; SQLCipher writes the salt, unencrypted, at the head of the
// file, and the engine tells a file of ours by it. A file that starts with
// any other salt (a package of the maker, a user database of an earlier
// version) is keyed with the password itself and opens as it always did.

#include <QByteArray>
#include <QString>

namespace dao {

constexpr int kRawKeyBytes = 32;
constexpr int kRawSaltBytes = 16;

// PBKDF2-HMAC-SHA256 (RFC 8018) of password and salt; length bytes.
QByteArray pbkdf2Sha256(const QByteArray &password, const QByteArray &salt, int iterations, int length);

// The hash a workgroup file stores for an account's password, and the
// engine checks it against.
QByteArray hashPassword(const QString &password, const QByteArray &salt, int iterations);

// The raw key (key bytes, then salt) that stands for password. Slow on
// purpose (as slow as the derivation it spares): a build step, not for the
// running program, which gets the result from the build.
QByteArray rawKeyFor(const QString &password);

// Whether rawKey has the form of a raw key.
bool isRawKey(const QByteArray &rawKey);

// The text that keys a file with rawKey: x'<96 hexadecimal digits>'.
QByteArray rawKeyText(const QByteArray &rawKey);

// Whether the file at path was written with rawKey (it starts with its salt).
bool carriesSalt(const QString &path, const QByteArray &rawKey);

} // namespace dao
