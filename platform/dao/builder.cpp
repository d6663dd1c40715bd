/*
 * Creates SQLite files from scratch and keys them. Both builders open a fresh file through
 * openNew, run SQL on the Handle it fills and, on an SQL error, go through fail, which removes the
 * unfinished file. buildDatabaseFromFiles gathers texts and hands them to buildDatabase, while
 * buildWorkgroup writes the accounts table that DBEngine::CreateWorkspace reads.
 */
#include "platform/dao/builder.h"

#include "platform/dao/keys.h"

#include <QFile>
#include <QRandomGenerator>
#include <sqlite3.h>

namespace dao {

namespace {

struct Handle {
    sqlite3 *db = nullptr;
    ~Handle() { if (db) sqlite3_close(db); }
};

// Returns false so that a caller can report, remove the file and return in one statement.
bool fail(QString *error, const QString &text, const QString &path)
{
    if (error)
        *error = text;
    QFile::remove(path);
    return false;
}

// A text may hold several statements; sqlite3_exec runs them in turn and stops at the first that
// fails.
bool exec(sqlite3 *db, const QByteArray &sql, QString *message)
{
    char *err = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) == SQLITE_OK)
        return true;
    if (message)
        *message = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
    sqlite3_free(err);
    return false;
}

bool openNew(const QString &path, const QString &key, Handle &h, QString *error)
{
    QFile::remove(path);
    const QByteArray p = path.toUtf8();
    if (sqlite3_open_v2(p.constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(error, QStringLiteral("Cannot create %1").arg(path), path);
    // The key has to be set before a statement touches the file, so that its first page is already
    // written encrypted. With an empty key sqlite3_key is not called.
    const QByteArray k = key.toUtf8();
    if (!k.isEmpty() && sqlite3_key(h.db, k.constData(), int(k.size())) != SQLITE_OK)
        return fail(error, QStringLiteral("Cannot key %1").arg(path), path);
    return true;
}

} // namespace

bool buildDatabase(const QString &path, const QString &key, const QStringList &sqlTexts, QString *error)
{
    Handle h;
    if (!openNew(path, key, h, error))
        return false;
    QString message;
    if (!exec(h.db, "BEGIN", &message))
        return fail(error, message, path);
    // The texts run between BEGIN and COMMIT and so must hold neither themselves: SQLite refuses a
    // nested BEGIN, and an early COMMIT would make the last one fail.
    for (const QString &sql : sqlTexts) {
        if (!exec(h.db, sql.toUtf8(), &message)) {
            sqlite3_close(h.db);
            // Cleared so that Handle's destructor does not close the connection a second time.
            h.db = nullptr;
            return fail(error, message, path);
        }
    }
    if (!exec(h.db, "COMMIT", &message))
        return fail(error, message, path);
    return true;
}

bool buildDatabaseFromFiles(const QString &path, const QString &key, const QStringList &sqlFiles, QString *error)
{
    // The files are read before buildDatabase starts, so an unreadable one leaves a database
    // already at path as it was.
    QStringList texts;
    for (const QString &file : sqlFiles) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Cannot read %1").arg(file);
            return false;
        }
        texts << QString::fromUtf8(f.readAll());
    }
    return buildDatabase(path, key, texts, error);
}

// iterations is stored with each row and must lie between 1 and 10,000,000, the range
// CreateWorkspace accepts. The names are a NOCASE primary key, so "Ann" and "ann" in one list
// collide and the build fails.
bool buildWorkgroup(const QString &path, const QString &key, const QList<Account> &accounts,
                    int iterations, QString *error)
{
    Handle h;
    if (!openNew(path, key, h, error))
        return false;
    QString message;
    if (!exec(h.db,
              "CREATE TABLE accounts (name TEXT PRIMARY KEY COLLATE NOCASE, salt BLOB NOT NULL, "
              "iterations INTEGER NOT NULL, hash BLOB NOT NULL)",
              &message))
        return fail(error, message, path);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h.db, "INSERT INTO accounts VALUES (?, ?, ?, ?)", -1, &st, nullptr) != SQLITE_OK)
        return fail(error, QString::fromUtf8(sqlite3_errmsg(h.db)), path);
    for (const Account &a : accounts) {
        // Each account gets its own random salt, 4 values of 4 bytes, so equal passwords give
        // different hashes.
        QByteArray salt(16, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
        const QByteArray name = a.user.toUtf8();
        const QByteArray hash = hashPassword(a.password, salt, iterations);
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(st, 2, salt.constData(), int(salt.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, iterations);
        sqlite3_bind_blob(st, 4, hash.constData(), int(hash.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        if (rc != SQLITE_DONE) {
            // The message is copied before the statement is finalized, as later calls on the
            // connection may replace it.
            const QString text = QString::fromUtf8(sqlite3_errmsg(h.db));
            sqlite3_finalize(st);
            return fail(error, text, path);
        }
    }
    sqlite3_finalize(st);
    return true;
}

} // namespace dao
