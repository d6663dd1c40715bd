/*
 * Opens, proves and copies encrypted SQLite files with bare SQLCipher calls, and reads or sets the
 * library's default round count. Opening a file ends with a read of sqlite_master, because setting
 * a key does not test it. The round count is reached through short-lived in-memory connections.
 * Handle closes the connections used within one function, while openRaw passes its connection to
 * the caller, who must close it.
 */
#include "bench/common/rawdb.h"

#include <QFile>

#include <sqlite3.h>

namespace bench {

namespace {

struct Handle {
    sqlite3 *db = nullptr;
    ~Handle()
    {
        if (db)
            sqlite3_close(db);
    }
};

// The pragma is answered on any connection, keyed or not.
bool openScratch(Handle &h) { return sqlite3_open_v2(":memory:", &h.db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK; }

// Runs one statement to its end and discards its rows; true only when it finishes with
// SQLITE_DONE. A null argument leaves its parameter unbound, while an empty but non-null one is
// bound as empty text.
bool step(sqlite3 *db, const char *sql, const QByteArray &a = {}, const QByteArray &b = {})
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    if (!a.isNull())
        sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
    if (!b.isNull())
        sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// Returns false in every case, so a caller can return its result directly. The message is copied
// into error before the caller's Handle closes the connection that holds it.
bool fail(QString *error, sqlite3 *db, const QString &what)
{
    if (error)
        *error = what + QStringLiteral(": ") + QString::fromUtf8(db ? sqlite3_errmsg(db) : "cannot open");
    return false;
}

} // namespace

sqlite3 *openRaw(const QString &path, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK
        || sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK
        || !step(db, "SELECT count(*) FROM sqlite_master")) {
        // SQLite usually hands back a connection even when the open fails, so it is closed on this
        // path too; closing null does nothing.
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool openAndClose(const QString &path, const QByteArray &key)
{
    sqlite3 *db = openRaw(path, key);
    sqlite3_close_v2(db);
    // Only compares the pointer with null; the connection itself is already closed.
    return db != nullptr;
}

int defaultKdfIterations()
{
    Handle h;
    if (!openScratch(h))
        return 0;
    sqlite3_stmt *st = nullptr;
    int value = 0;
    if (sqlite3_prepare_v2(h.db, "PRAGMA cipher_default_kdf_iter", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int(st, 0);
    // Must come before h goes out of scope: sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(st);
    return value;
}

bool setDefaultKdfIterations(int iterations)
{
    Handle h;
    if (iterations < 1 || !openScratch(h))
        return false;
    const QByteArray sql = "PRAGMA cipher_default_kdf_iter = " + QByteArray::number(iterations);
    return sqlite3_exec(h.db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
           && defaultKdfIterations() == iterations;
}

// m_previous is declared first and so is read first. When it is 0 the default is left alone, since
// there would be nothing to put back.
KdfIterations::KdfIterations(int iterations)
    : m_previous(defaultKdfIterations()), m_ok(m_previous > 0 && setDefaultKdfIterations(iterations))
{
}

KdfIterations::~KdfIterations()
{
    if (m_previous > 0)
        setDefaultKdfIterations(m_previous);
}

bool copyWithKey(const QString &from, const QByteArray &fromKey, const QString &to, const QByteArray &toKey,
                 QString *error)
{
    QFile::remove(to);
    Handle h;
    const QByteArray source = QFile::encodeName(from);
    // Nothing is written to the source; the attached copy is made with the
    // connection's flags, so they must allow creating a file.
    if (sqlite3_open_v2(source.constData(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail(error, h.db, from);
    // A wrong key does not show here but at the read that follows.
    sqlite3_key(h.db, fromKey.constData(), int(fromKey.size()));
    if (!step(h.db, "SELECT count(*) FROM sqlite_master"))
        return fail(error, h.db, from);
    if (!step(h.db, "ATTACH DATABASE ?1 AS copy KEY ?2", QFile::encodeName(to), toKey))
        return fail(error, h.db, to);
    if (!step(h.db, "SELECT sqlcipher_export('copy')") || !step(h.db, "DETACH DATABASE copy"))
        return fail(error, h.db, to);
    // Proves the copy opens with its key.
    Handle check;
    const QByteArray target = QFile::encodeName(to);
    if (sqlite3_open_v2(target.constData(), &check.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(error, check.db, to);
    sqlite3_key(check.db, toKey.constData(), int(toKey.size()));
    if (!step(check.db, "SELECT count(*) FROM sqlite_master"))
        return fail(error, check.db, to);
    return true;
}

} // namespace bench
