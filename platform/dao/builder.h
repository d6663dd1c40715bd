#pragma once
// Makes encrypted database files from SQL text. Used by the build tool for the
// shipped files and by tests for their fixtures; the running program never
// creates a database this way.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace dao {

// Writes a new file at path (replacing one that is there), encrypted with key,
// and runs every SQL text in order inside one transaction. On failure the
// file is removed and error (when given) says why. key is the text SQLCipher
// is given: a passphrase, or a raw key's text (rawKeyText, keys.h) for a file
// of the program's own.
bool buildDatabase(const QString &path, const QString &key, const QStringList &sqlTexts,
                   QString *error = nullptr);

// Same, reading the SQL from files.
bool buildDatabaseFromFiles(const QString &path, const QString &key, const QStringList &sqlFiles,
                            QString *error = nullptr);

struct Account {
    QString user;
    QString password;
};

// A workgroup file: the accounts table with salted PBKDF2-HMAC-SHA256 hashes
// (hashPassword, keys.h), keyed as buildDatabase keys its files.
bool buildWorkgroup(const QString &path, const QString &key, const QList<Account> &accounts,
                    int iterations, QString *error = nullptr);

} // namespace dao
