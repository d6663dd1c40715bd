/*
 * Gives a Jet-like set of objects over SQLite files: DBEngine checks an account and makes a
 * Workspace, which opens Databases and carries transactions across them, and a Database runs
 * statements or fills a Recordset. Jet SQL passes through lookupQuery, then prepare and
 * bindParams, before it is stepped. A Conn is shared by a Database and its Recordsets, while the
 * Workspace holds it weakly. A Recordset reads its whole result into memory in load; moving and
 * finding work on that copy, and Update and Delete write to the file by rowid, then adjust the
 * copy.
 */
#include "platform/dao/dao.h"

#include "platform/dao/jetsql.h"
#include "platform/dao/keys.h"
#include "platform/numbers.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <cstring>
#include <sqlite3.h>

namespace dao {

namespace {

// SQLite retries a locked file for up to this long before it reports SQLITE_BUSY, which describe
// words as "currently locked".
constexpr int kBusyTimeoutMs = 250;
constexpr int kMaxCachedQueries = 256;

const char kNoCurrent[] = "No current record.";
const char kNoEdit[] = "Update or CancelUpdate without AddNew or Edit.";
const char kReadOnly[] = "Cannot update. Database or object is read-only.";
const char kNotFound[] = "Item not found in this collection.";
const char kClosed[] = "Object invalid or no longer set.";
const char kWorkgroup[] =
    "Cannot start your application. The workgroup information file is missing or opened exclusively by another user.";
const char kBadAccount[] = "Not a valid account name or password.";

QString tr(const char *s) { return QString::fromLatin1(s); }

// A prepared statement that finalizes itself.
struct Stmt {
    sqlite3_stmt *st = nullptr;
    Stmt() = default;
    // A copy would finalize the same statement twice.
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;
    // sqlite3_finalize accepts null, so a Stmt whose prepare failed needs no test.
    ~Stmt() { sqlite3_finalize(st); }
};

// One open file.
struct Conn {
    // Null once closed. alive() and isOpen() test this, so a Recordset notices that its Database
    // or Workspace was closed under it.
    sqlite3 *db = nullptr;
    QString path;
    bool readOnly = false;
    bool exclusive = false;
    // The transaction levels this file has joined. joinTransaction raises it to the workspace's
    // depth and endTransaction lowers it; the two can differ after a commit that failed on some of
    // the files.
    int txDepth = 0;
    long long lastInsert = 0;
    struct Query {
        QString plain;    // translated SQL
        QString withRids; // plain with the rowid of each table added; empty when not updatable
        QList<jetsql::TableRef> tables;
        bool isSelect = false;
        // Sizes of the last result, so the next read allocates once.
        mutable size_t lastCells = 0;
        // Both hints are mutable because load updates them through the const pointer that
        // lookupQuery returns.
        mutable qsizetype lastText = 0;
    };
    // Keyed by the Jet text exactly as given, so two spellings of one statement take two entries.
    QHash<QString, Query> queries;

    ~Conn() { close(); }
    void close()
    {
        // sqlite3_close_v2 accepts statements that are not finalized yet and frees the connection
        // with the last of them. OpenDatabase needs that: failOpen closes the connection while the
        // probe's Stmt is still in scope.
        if (db)
            sqlite3_close_v2(db);
        db = nullptr;
    }
    bool exec(const char *sql, QString *error = nullptr)
    {
        char *msg = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK)
            return true;
        if (error)
            *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(db));
        sqlite3_free(msg);
        return false;
    }
};

struct WsState {
    QString name;
    QString user;
    bool open = true;
    int txDepth = 0;
    // Weak, so a file stays open because a Database or Recordset uses it, not because the
    // workspace knows it.
    std::vector<std::weak_ptr<Conn>> conns;

    // Collects the connections still open and drops the rest from the list on the way. The shared
    // pointers it returns keep the connections alive while a caller loops over them.
    std::vector<std::shared_ptr<Conn>> live()
    {
        std::vector<std::shared_ptr<Conn>> out;
        for (auto it = conns.begin(); it != conns.end();) {
            if (auto c = it->lock(); c && c->db) {
                out.push_back(c);
                ++it;
            } else {
                it = conns.erase(it);
            }
        }
        return out;
    }
};

QString savepoint(int depth) { return QStringLiteral("qm_tx%1").arg(depth); }

// Brings a connection to the workspace's transaction depth.
bool joinTransaction(Conn &c, int depth, QString *error)
{
    // SQLite has no nested BEGIN, so levels from 2 on are savepoints. A file opened when the
    // workspace is at depth 3 runs BEGIN, SAVEPOINT qm_tx2 and SAVEPOINT qm_tx3. On failure
    // txDepth still tells how many levels were reached.
    while (c.txDepth < depth) {
        const QByteArray sql = c.txDepth == 0 ? QByteArray("BEGIN")
                                              : ("SAVEPOINT " + savepoint(c.txDepth + 1).toLatin1());
        if (!c.exec(sql.constData(), error))
            return false;
        ++c.txDepth;
    }
    return true;
}

// Commits or rolls back the workspace's innermost transaction on every
// connection that joined it. A failed commit keeps the level open; a
// rollback ends it whatever happens.
bool endTransaction(WsState &ws, bool commit, QString &error)
{
    error.clear();
    const int depth = ws.txDepth;
    if (depth == 0) {
        error = QStringLiteral("Commit or Rollback without BeginTrans.");
        return false;
    }
    bool ok = true;
    for (const auto &c : ws.live()) {
        // Files that committed this level in an attempt that failed elsewhere are below depth
        // already, so a second try passes over them.
        if (c->txDepth < depth)
            continue;
        const QByteArray sp = savepoint(depth).toLatin1();
        QByteArray sql;
        // At depth 2 a commit is RELEASE qm_tx2, and a rollback is ROLLBACK TO qm_tx2 followed by
        // RELEASE qm_tx2, because ROLLBACK TO undoes the work but leaves the savepoint in place.
        if (commit)
            sql = depth == 1 ? QByteArray("COMMIT") : "RELEASE " + sp;
        else
            sql = depth == 1 ? QByteArray("ROLLBACK") : "ROLLBACK TO " + sp + "; RELEASE " + sp;
        const bool done = c->exec(sql.constData(), &error);
        if (done || !commit)
            c->txDepth = depth - 1;
        // The loop goes on after a failure, so the other files still get their commit or rollback;
        // error then holds the text of the last one that failed.
        ok = ok && done;
    }
    if (ok || !commit)
        ws.txDepth = depth - 1;
    return ok;
}

// Jet-like wording of an SQLite failure.
QString describe(sqlite3 *db, int rc)
{
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    // The low byte is the primary code, so extended codes land in the same case: 2067, a unique
    // constraint, gives 2067 & 0xFF = 19, SQLITE_CONSTRAINT.
    switch (rc & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("Could not update; currently locked.");
    case SQLITE_READONLY: return tr(kReadOnly);
    case SQLITE_CONSTRAINT:
        if (msg.contains(QLatin1String("UNIQUE")) || msg.contains(QLatin1String("PRIMARY KEY")))
            return QStringLiteral("The changes you requested to the table were not successful because they would "
                                  "create duplicate values in the index, primary key, or relationship.");
        // The numbers given to mid are the lengths of the prefixes, 28 here and 15 and 16 below.
        // "NOT NULL constraint failed: accounts.salt" yields the field 'accounts.salt'. Change a
        // prefix and its number together.
        if (msg.startsWith(QLatin1String("NOT NULL constraint failed: ")))
            return QStringLiteral("You must enter a value in the '%1' field.").arg(msg.mid(28));
        return msg;
    default: break;
    }
    // Unknown tables and unknown columns share the general code SQLITE_ERROR, so the message text
    // has to tell them apart.
    if (msg.startsWith(QLatin1String("no such table: ")))
        return QStringLiteral("Could not find the input table or query '%1'.").arg(msg.mid(15));
    if (msg.startsWith(QLatin1String("no such column: ")))
        return QStringLiteral("Unknown field name: '%1'.").arg(msg.mid(16));
    return msg;
}

// Picks the SQLite storage form by the type inside the QVariant. Types without a case of their own
// go in as text, or as null when they cannot become a string. SQLITE_TRANSIENT makes SQLite copy
// the bytes, which it must, since the arrays here end with their block.
int bindValue(sqlite3_stmt *st, int idx, const QVariant &v)
{
    if (!v.isValid())
        return sqlite3_bind_null(st, idx);
    switch (v.metaType().id()) {
    case QMetaType::Nullptr: return sqlite3_bind_null(st, idx);
    // True is -1, as in Jet; Recordset gives the same number back for a Bool column.
    case QMetaType::Bool: return sqlite3_bind_int(st, idx, v.toBool() ? -1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return sqlite3_bind_int64(st, idx, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return sqlite3_bind_double(st, idx, v.toDouble());
    // Dates are stored as local time in the form dateTimeText writes, so a value in UTC is
    // converted first.
    case QMetaType::QDateTime: {
        const QByteArray t = jetsql::dateTimeText(v.toDateTime().toLocalTime()).toUtf8();
        return sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        const QByteArray t = jetsql::dateTimeText(QDateTime(v.toDate(), QTime(0, 0))).toUtf8();
        return sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    // A bare time gets 30 December 1899, day zero of OLE dates.
    case QMetaType::QTime: {
        const QByteArray t = jetsql::dateTimeText(QDateTime(QDate(1899, 12, 30), v.toTime())).toUtf8();
        return sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return sqlite3_bind_blob(st, idx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        if (!v.canConvert<QString>())
            return sqlite3_bind_null(st, idx);
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(st, idx, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

// first is the number of the first parameter that belongs to the caller. find binds the row's
// fields itself: with 3 fields and 4 parameters in the statement, first is 4 and 4 - 3 = 1 value
// is wanted. The count must match exactly, because SQLite takes an unbound parameter as null
// without an error.
bool bindParams(sqlite3_stmt *st, const QVariantList &params, int first, QString &error)
{
    const int wanted = sqlite3_bind_parameter_count(st) - (first - 1);
    if (params.size() < wanted) {
        error = QStringLiteral("Too few parameters. Expected %1.").arg(wanted);
        return false;
    }
    if (params.size() > wanted) {
        error = QStringLiteral("Too many parameters. Expected %1.").arg(wanted);
        return false;
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(st, first + i, params.at(i)) != SQLITE_OK) {
            error = QStringLiteral("Invalid parameter %1.").arg(i + 1);
            return false;
        }
    }
    return true;
}

// Translates (once per connection and text) and prepares a Jet statement.
const Conn::Query *lookupQuery(Conn &c, const QString &jet, QString &error)
{
    // The pointer returned leads into the connection's hash and is good until the next lookup that
    // adds an entry, so a caller must be done with it before looking up another text.
    auto it = c.queries.constFind(jet);
    if (it != c.queries.constEnd())
        return &it.value();
    Conn::Query q;
    q.plain = jetsql::translate(jet, &error);
    if (q.plain.isEmpty()) {
        if (error.isEmpty())
            error = QStringLiteral("Invalid SQL statement.");
        return nullptr;
    }
    const jetsql::SelectShape shape = jetsql::analyzeSelect(q.plain);
    q.isSelect = shape.isSelect;
    // For "SELECT a FROM t" the part before FROM gains the table's rowid, giving SELECT a, t.rowid
    // AS __qm_rid0 FROM t with t quoted. The rowids go last so that the visible columns keep their
    // indexes.
    if (shape.updatable) {
        QString rids;
        for (int i = 0; i < shape.tables.size(); ++i)
            rids += QStringLiteral(", %1.rowid AS __qm_rid%2")
                        .arg(jetsql::quoteIdentifier(shape.tables.at(i).effective()))
                        .arg(i);
        q.withRids = q.plain.left(shape.fromPos).trimmed() + rids + u' ' + q.plain.mid(shape.fromPos);
        q.tables = shape.tables;
    }
    // A full cache is emptied whole. That costs one more translation per statement, and it ends
    // the life of pointers handed out before.
    if (c.queries.size() >= kMaxCachedQueries)
        c.queries.clear();
    return &c.queries.insert(jet, q).value();
}

bool prepare(Conn &c, const QString &sql, Stmt &st, QString &error)
{
    const QByteArray utf8 = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(c.db, utf8.constData(), int(utf8.size()), &st.st, &tail);
    if (rc != SQLITE_OK) {
        error = describe(c.db, rc);
        return false;
    }
    // A text of blanks or comments compiles to nothing and still reports SQLITE_OK.
    if (!st.st) {
        error = QStringLiteral("Invalid SQL statement.");
        return false;
    }
    // SQLite compiles the first statement and points tail at the rest. For "DELETE FROM a; DELETE
    // FROM b" the second would be dropped in silence, so anything but blanks and semicolons after
    // the first is an error.
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != ';' && *tail != '\n' && *tail != '\r' && *tail != '\t') {
            error = QStringLiteral("Characters found after end of SQL statement.");
            return false;
        }
    }
    return true;
}

// Used after SQLite has answered SQLITE_NOTADB, to tell a wrong password from a file that is no
// database. It judges by shape: database files consist of pages whose sizes are multiples of 512,
// so 8192 bytes fit and 5000, with a remainder of 392, do not.
bool fileLooksEncrypted(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(16);
    if (head.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false; // a plain file, not one of ours
    return f.size() >= 1024 && f.size() % 512 == 0;
}

// The zero byte keeps user and password apart; without it "ab" with "c" would give the same digest
// as "a" with "bc". The user is case-folded to agree with the key under which the digest is kept.
QByteArray accountDigest(const QByteArray &salt, const QString &user, const QString &password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(user.toCaseFolded().toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(password.toUtf8());
    return h.result();
}

// Goes through all bytes even after a difference, so the time taken does not tell where the first
// one lies. Different lengths return at once.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

} // namespace

struct Workspace::Impl {
    // Shared so that a Database can refer to the state weakly, without keeping it alive.
    std::shared_ptr<WsState> s = std::make_shared<WsState>();
    QString lastError;
    Workspace::OpenFailure openFailure = Workspace::OpenFailure::None;
};

// ======================================================================= engine

struct DBEngine::Impl {
    QString path;
    QString key;
    QByteArray rawKey;
    QString lastError;
    QByteArray salt;
    QHash<QString, QByteArray> verified; // folded user -> digest of the verified password
};

DBEngine::DBEngine() : d(std::make_unique<Impl>())
{
    // 32 random bytes, filled as 8 values of 4. They are drawn when the engine is made and kept in
    // memory, so the digests built on them mean nothing outside this process.
    d->salt.resize(32);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(d->salt.data()), 8);
}

DBEngine &DBEngine::instance()
{
    static DBEngine engine;
    return engine;
}

void DBEngine::setSystemDB(const QString &path, const QString &key, const QByteArray &rawKey)
{
    // The remembered accounts were verified against the former file, so a change of path or key
    // drops them and the next CreateWorkspace reads the new file.
    if (path != d->path || key != d->key || rawKey != d->rawKey)
        d->verified.clear();
    d->path = path;
    d->key = key;
    // A key that isRawKey does not accept is stored as empty, and keyFor then goes by the password
    // alone.
    d->rawKey = isRawKey(rawKey) ? rawKey : QByteArray();
}

// Gives the bytes for sqlite3_key. The raw form needs three things: a raw key is set, the password
// is the system key, and the file carries that raw key's salt. In other cases the password goes
// out as UTF-8.
QByteArray DBEngine::keyFor(const QString &path, const QString &password) const
{
    // Our own files say so by their salt: reading it costs a few bytes, where
    // trying one key form after the other would cost a whole key derivation
    // for every other file, and would hand files a key that is not theirs.
    if (!d->rawKey.isEmpty() && password == d->key && carriesSalt(path, d->rawKey))
        return rawKeyText(d->rawKey);
    return password.toUtf8();
}

QString DBEngine::systemDB() const { return d->path; }
QString DBEngine::lastError() const { return d->lastError; }

void DBEngine::reset()
{
    d->path.clear();
    d->key.clear();
    d->rawKey.clear();
    d->lastError.clear();
    d->verified.clear();
}

// A user verified before is answered from memory: the new digest is compared with the remembered
// one and the file is not opened, whether they match or not. Otherwise the row's salt and
// iteration count are read and the password is hashed with them, which is slow on purpose with
// PBKDF2. A success is remembered under the folded name.
WorkspacePtr DBEngine::CreateWorkspace(const QString &name, const QString &user, const QString &password)
{
    d->lastError.clear();
    const QString folded = user.toCaseFolded();
    const QByteArray digest = accountDigest(d->salt, user, password);
    auto make = [&]() {
        auto impl = std::make_unique<Workspace::Impl>();
        impl->s->name = name;
        impl->s->user = user;
        return std::make_shared<Workspace>(std::move(impl));
    };
    auto known = d->verified.constFind(folded);
    if (known != d->verified.constEnd()) {
        if (!sameBytes(known.value(), digest)) {
            d->lastError = tr(kBadAccount);
            return nullptr;
        }
        return make();
    }
    if (d->path.isEmpty() || !QFileInfo(d->path).isFile()) {
        d->lastError = tr(kWorkgroup);
        return nullptr;
    }
    sqlite3 *db = nullptr;
    const QByteArray p = d->path.toUtf8();
    bool ok = false;
    // Set once the query compiles, which takes a file that opens, a key that fits and an accounts
    // table with these columns. While it is false the error speaks of the workgroup file, not of
    // the password.
    bool readable = false;
    if (sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray k = keyFor(d->path, d->key);
        if (!k.isEmpty())
            sqlite3_key(db, k.constData(), int(k.size()));
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        Stmt st;
        if (sqlite3_prepare_v2(db, "SELECT salt, iterations, hash FROM accounts WHERE name = ?", -1, &st.st,
                               nullptr)
            == SQLITE_OK) {
            readable = true;
            const QByteArray u = user.toUtf8();
            sqlite3_bind_text(st.st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            // buildWorkgroup declares name COLLATE NOCASE, so the match ignores the case of ASCII
            // letters. No row leaves ok false, and an unknown user gets the same message as a
            // wrong password.
            if (sqlite3_step(st.st) == SQLITE_ROW) {
                const QByteArray salt(static_cast<const char *>(sqlite3_column_blob(st.st, 0)),
                                      sqlite3_column_bytes(st.st, 0));
                const int iterations = sqlite3_column_int(st.st, 1);
                const QByteArray hash(static_cast<const char *>(sqlite3_column_blob(st.st, 2)),
                                      sqlite3_column_bytes(st.st, 2));
                // The bounds keep a count out of range from reaching hashPassword, where a huge
                // one would hold the caller for a very long time.
                ok = iterations > 0 && iterations <= 10000000 && !hash.isEmpty()
                     && sameBytes(hashPassword(password, salt, iterations), hash);
            }
        }
    }
    // SQLite usually gives out a handle even when opening fails, so it is closed on both paths.
    if (db)
        sqlite3_close_v2(db);
    if (!readable) {
        d->lastError = tr(kWorkgroup);
        return nullptr;
    }
    if (!ok) {
        d->lastError = tr(kBadAccount);
        return nullptr;
    }
    d->verified.insert(folded, digest);
    return make();
}

// ======================================================================= workspace

Workspace::Workspace(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

// Databases and Recordsets may keep the connections alive, so these are rolled back, not closed.
// One ROLLBACK ends the outer transaction together with its savepoints. After Close the depth is 0
// and nothing is left to do.
Workspace::~Workspace()
{
    // Work never committed does not outlive its workspace.
    if (d->s->txDepth > 0) {
        for (const auto &c : d->s->live()) {
            if (c->txDepth > 0)
                c->exec("ROLLBACK");
            c->txDepth = 0;
        }
    }
}

QString Workspace::Name() const { return d->s->name; }
QString Workspace::UserName() const { return d->s->user; }
QString Workspace::lastError() const { return d->lastError; }
Workspace::OpenFailure Workspace::lastOpenFailure() const { return d->openFailure; }
bool Workspace::isOpen() const { return d->s->open; }
bool Workspace::inTransaction() const { return d->s->txDepth > 0; }

struct Database::Impl {
    std::shared_ptr<Conn> c;
    std::weak_ptr<WsState> ws;
    QString lastError;
    long long affected = 0;
};

// The order of steps matters: the key before the first read, the locking mode before the first
// lock, then a probing read, the query functions and the workspace's transaction. The file enters
// the workspace's list after these have worked, so a failed open leaves nothing behind in it.
DatabasePtr Workspace::OpenDatabase(const QString &path, bool exclusive, bool readOnly, const QString &connect)
{
    d->lastError.clear();
    // Stays Other unless a later step knows a more exact reason; None is set at the very end.
    d->openFailure = OpenFailure::Other;
    if (!d->s->open) {
        d->lastError = tr(kClosed);
        return nullptr;
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || info.isDir()) {
        d->lastError = QStringLiteral("Could not find file '%1'.").arg(path);
        d->openFailure = OpenFailure::NotFound;
        return nullptr;
    }
    // SQLite would take an empty file for a new, empty database, so it has to be refused by its
    // size.
    if (info.size() == 0) {
        d->lastError = QStringLiteral("Unrecognized database format '%1'.").arg(path);
        d->openFailure = OpenFailure::NotADatabase;
        return nullptr;
    }
    QString password;
    // What follows "pwd=" up to the end is the password, semicolons included: ";pwd=ab;c" gives at
    // = 1 and the password "ab;c". It must therefore be the last part of connect.
    const int at = int(connect.indexOf(QLatin1String("pwd="), 0, Qt::CaseInsensitive));
    if (at >= 0)
        password = connect.mid(at + 4);

    auto c = std::make_shared<Conn>();
    c->path = path;
    c->readOnly = readOnly;
    c->exclusive = exclusive;
    const QByteArray p = path.toUtf8();
    // Never SQLITE_OPEN_CREATE. A connection serves one thread, so it needs no mutex of its own.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(p.constData(), &c->db, flags, nullptr);
    // Turns an SQLite code into lastError and openFailure, then closes. The message has to be read
    // before close, which sets db to null.
    auto failOpen = [&](int code) {
        switch (code & 0xFF) {
        case SQLITE_NOTADB:
            if (fileLooksEncrypted(path)) {
                d->lastError = QStringLiteral("Not a valid password.");
                d->openFailure = OpenFailure::WrongPassword;
            } else {
                d->lastError = QStringLiteral("Unrecognized database format '%1'.").arg(path);
                d->openFailure = OpenFailure::NotADatabase;
            }
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            d->lastError = QStringLiteral("Could not use '%1'; file already in use.").arg(path);
            d->openFailure = OpenFailure::InUse;
            break;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            d->lastError = QStringLiteral("Could not open '%1'; it is in use or you need permission to view its data.")
                               .arg(path);
            d->openFailure = OpenFailure::NoAccess;
            break;
        default: d->lastError = describe(c->db, code); break;
        }
        c->close();
        return nullptr;
    };
    if (rc != SQLITE_OK)
        return failOpen(rc);
    if (!password.isEmpty()) {
        const QByteArray k = DBEngine::instance().keyFor(path, password);
        // sqlite3_key takes the key without trying it; a wrong one shows up at the probing read as
        // SQLITE_NOTADB.
        sqlite3_key(c->db, k.constData(), int(k.size()));
    }
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    // Codes stay in their primary form, so the comparisons below meet plain values.
    sqlite3_extended_result_codes(c->db, 0);
    if (exclusive)
        c->exec("PRAGMA locking_mode=EXCLUSIVE");
    {
        // Opening alone does not read the file. This query is the first to do so, and a wrong key,
        // a foreign format or another program's lock come to light here. An exclusive connection
        // also takes its first lock with it.
        Stmt st;
        rc = sqlite3_prepare_v2(c->db, "SELECT count(*) FROM sqlite_master", -1, &st.st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st.st);
            if (rc == SQLITE_ROW)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK)
            return failOpen(rc);
    }
    if (exclusive && !readOnly) {
        // Take the write lock now; in exclusive locking mode it is kept until close.
        Stmt st;
        rc = sqlite3_prepare_v2(c->db, "BEGIN EXCLUSIVE", -1, &st.st, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st.st) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(c->db);
        if (rc != SQLITE_OK)
            return failOpen(rc);
        // The empty transaction has to end here, or the BEGIN of joinTransaction would be refused
        // as nested.
        c->exec("COMMIT");
    }
    if (!jetsql::registerFunctions(c->db)) {
        d->lastError = QStringLiteral("Cannot register the query functions.");
        c->close();
        return nullptr;
    }
    QString err;
    // A file opened in the middle of a transaction joins at once at the full depth, so a later
    // Rollback covers its writes as well.
    if (d->s->txDepth > 0 && !joinTransaction(*c, d->s->txDepth, &err)) {
        d->lastError = err;
        c->close();
        return nullptr;
    }
    d->s->conns.push_back(c);
    d->openFailure = OpenFailure::None;
    auto impl = std::make_unique<Database::Impl>();
    impl->c = c;
    impl->ws = d->s;
    return std::make_shared<Database>(std::move(impl));
}

bool Workspace::BeginTrans()
{
    d->lastError.clear();
    if (!d->s->open) {
        d->lastError = tr(kClosed);
        return false;
    }
    // txDepth of the workspace is raised after the loop, once the open files have reached the new
    // depth.
    const int depth = d->s->txDepth + 1;
    for (const auto &c : d->s->live()) {
        if (!joinTransaction(*c, depth, &d->lastError)) {
            // The databases that joined leave again: a level begun on some
            // would hold their later writes uncommitted.
            const QString error = d->lastError;
            // endTransaction works on the workspace's depth, so the new depth is set for the
            // rollback, which lowers it again. Files that did not join are passed over. The first
            // error is saved because endTransaction clears the text it is given.
            d->s->txDepth = depth;
            endTransaction(*d->s, false, d->lastError);
            d->lastError = error;
            return false;
        }
    }
    d->s->txDepth = depth;
    return true;
}

bool Workspace::CommitTrans()
{
    return endTransaction(*d->s, true, d->lastError);
}

bool Workspace::Rollback()
{
    return endTransaction(*d->s, false, d->lastError);
}

// Closes the files even while Databases and Recordsets still hold them; those see db as null from
// then on. Later calls that need an open workspace answer that the object is no longer set.
void Workspace::Close()
{
    for (const auto &c : d->s->live())
        c->close(); // an open transaction is rolled back with the connection
    d->s->conns.clear();
    d->s->txDepth = 0;
    d->s->open = false;
}

// ======================================================================= database

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Database::~Database() = default;

QString Database::Name() const { return d->c->path; }
bool Database::isOpen() const { return d->c && d->c->db; }
bool Database::isReadOnly() const { return d->c->readOnly; }
QString Database::lastError() const { return d->lastError; }
long long Database::RecordsAffected() const { return d->affected; }
long long Database::lastInsertId() const { return d->c->lastInsert; }

// Closes the connection shared with the Recordsets of this Database, so they are no longer alive
// either.
void Database::Close() { d->c->close(); }

// Returns the number of changed rows: 0 is a success that touched none, -1 a failure with its
// reason in lastError.
long long Database::Execute(const QString &sql, const QVariantList &params)
{
    d->lastError.clear();
    d->affected = 0;
    if (!isOpen()) {
        d->lastError = tr(kClosed);
        return -1;
    }
    Conn &c = *d->c;
    const Conn::Query *q = lookupQuery(c, sql, d->lastError);
    if (!q)
        return -1;
    if (q->isSelect) {
        d->lastError = QStringLiteral("Cannot execute a select query.");
        return -1;
    }
    Stmt st;
    if (!prepare(c, q->plain, st, d->lastError) || !bindParams(st.st, params, 1, d->lastError))
        return -1;
    // Catches a statement that yields columns although analyzeSelect did not see a select in it.
    if (sqlite3_column_count(st.st) > 0) {
        d->lastError = QStringLiteral("Cannot execute a select query.");
        return -1;
    }
    // One step runs the statement to its end, since it returns no rows.
    const int rc = sqlite3_step(st.st);
    if (rc != SQLITE_DONE) {
        // sqlite3_reset returns the code of the step that failed, which describe needs to choose
        // its wording.
        d->lastError = describe(c.db, sqlite3_reset(st.st));
        return -1;
    }
    d->affected = sqlite3_changes(c.db);
    c.lastInsert = sqlite3_last_insert_rowid(c.db);
    return d->affected;
}

// ======================================================================= recordset

namespace {

// One field of one row in a fixed size. Text is held as an offset and not as a pointer, because
// the arena may move in memory while it grows.
struct Cell {
    qint64 v = 0;      // integer, bits of a double, or offset into the text arena
    quint32 len = 0;   // bytes of text / blob
    quint8 type = SQLITE_NULL;
};

enum class Kind { Plain, Bool, Date };

struct Column {
    QString name;
    Kind kind = Kind::Plain;
    QByteArray decl;
    int table = -1;  // index into the recordset's tables; -1: computed, not updatable
    QString origin;  // column of that table
};

struct TableInfo {
    QString name;   // as the engine names it
    int ridCol = -1;
    bool ambiguous = false;
};

// Goes by parts of the declared type, which load has put in upper case: "DATETIME" is a Date and
// "BOOLEAN" a Bool, while "BIT" has to match whole. An expression has no declared type and stays
// Plain.
Kind kindOf(const QByteArray &declUpper)
{
    if (declUpper.contains("BOOL") || declUpper.contains("YESNO") || declUpper == "BIT" || declUpper.contains("LOGICAL"))
        return Kind::Bool;
    if (declUpper.contains("DATE") || declUpper.contains("TIME"))
        return Kind::Date;
    return Kind::Plain;
}

} // namespace

struct Recordset::Impl {
    std::shared_ptr<Conn> c;
    bool open = true;
    bool updatable = false;
    QString jet;
    QVariantList params;
    int type = dbOpenDynaset;

    std::vector<Column> cols;
    std::vector<TableInfo> tables;
    QHash<QString, int> byName; // folded name -> column
    // Cells per row, hidden rowids included. Rows lie one after another, so with a stride of 5
    // field 2 of row 3 is cells[3 * 5 + 2], which is cells[17].
    int stride = 0;
    std::vector<Cell> cells;
    QByteArray arena;

    // Runs from -1, before the first row, to rowCount(), after the last. While gap is set it is
    // the index of the row that followed the deleted one.
    qint64 pos = -1;
    bool gap = false; // on the place of a deleted row
    int mode = dbEditNone;
    // pending and dirty have one slot per visible column during an edit and are empty otherwise,
    // so mode must be tested before they are indexed.
    std::vector<QVariant> pending;
    std::vector<bool> dirty;
    bool noMatch = true;
    mutable QString lastError;

    qint64 rowCount() const { return stride ? qint64(cells.size()) / stride : 0; }
    const Cell &cell(qint64 row, int col) const { return cells[size_t(row * stride + col)]; }
    Cell &cell(qint64 row, int col) { return cells[size_t(row * stride + col)]; }
    bool alive() const { return open && c && c->db; }
    bool hasCurrent() const { return !gap && pos >= 0 && pos < rowCount(); }

    void storeValue(Cell &out, sqlite3_stmt *st, int i)
    {
        out = Cell();
        out.type = quint8(sqlite3_column_type(st, i));
        switch (out.type) {
        case SQLITE_INTEGER: out.v = sqlite3_column_int64(st, i); break;
        case SQLITE_FLOAT: {
            const double dv = sqlite3_column_double(st, i);
            // A double travels as its bits in the integer field; value and bindCell copy them back
            // the same way.
            std::memcpy(&out.v, &dv, sizeof dv);
            break;
        }
        case SQLITE_TEXT: {
            const char *p = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
            // The length is asked for after the text: sqlite3_column_text may convert the value,
            // and the bytes count is that of the converted form.
            out.len = quint32(sqlite3_column_bytes(st, i));
            out.v = arena.size();
            arena.append(p, out.len);
            break;
        }
        case SQLITE_BLOB: {
            const char *p = static_cast<const char *>(sqlite3_column_blob(st, i));
            out.len = quint32(sqlite3_column_bytes(st, i));
            out.v = arena.size();
            if (out.len)
                arena.append(p, out.len);
            break;
        }
        default: break;
        }
    }

    // Builds the QVariant from the stored type and the column's kind. The kind wins where it
    // applies: a stored 1 in a Bool column comes out as -1, and a number in a Date column as a
    // date.
    QVariant value(const Cell &x, const Column &col) const
    {
        switch (x.type) {
        case SQLITE_NULL: return QVariant();
        case SQLITE_INTEGER:
            if (col.kind == Kind::Bool)
                return QVariant(x.v != 0 ? -1 : 0);
            if (col.kind == Kind::Date)
                return jetsql::oleDate(double(x.v));
            // Numbers that fit come out as int, larger ones as qlonglong, so a caller can meet
            // both types in one column.
            if (x.v >= std::numeric_limits<int>::min() && x.v <= std::numeric_limits<int>::max())
                return QVariant(int(x.v));
            return QVariant(qlonglong(x.v));
        case SQLITE_FLOAT: {
            double dv;
            std::memcpy(&dv, &x.v, sizeof dv);
            if (col.kind == Kind::Bool)
                return QVariant(dv != 0 ? -1 : 0);
            if (col.kind == Kind::Date)
                return jetsql::oleDate(dv);
            return QVariant(dv);
        }
        case SQLITE_TEXT: {
            // An empty text gives an empty but not null string, to keep it apart from a database
            // null, which is an invalid QVariant.
            const QString s = x.len ? QString::fromUtf8(arena.constData() + x.v, x.len) : QStringLiteral("");
            if (col.kind == Kind::Date) {
                // A text that is no date is not lost: it falls through and comes back as the
                // string. The same holds for text in a Bool column that is neither a number nor
                // true or false.
                const QDateTime dt = jetsql::parseDateTime(s);
                if (dt.isValid())
                    return dt;
            } else if (col.kind == Kind::Bool) {
                if (const std::optional<double> n = platform::numberOf(s))
                    return QVariant(*n != 0 ? -1 : 0);
                if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                    return QVariant(-1);
                if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                    return QVariant(0);
            }
            return s;
        }
        default: return QByteArray(arena.constData() + x.v, x.len);
        }
    }

    // Binds a stored cell (the arena outlives the statement).
    void bindCell(sqlite3_stmt *st, int idx, const Cell &x, const Column &col) const
    {
        // A Bool is bound as -1 or 0 whatever number is stored, so criteria compare against the
        // same values that Fields returns.
        switch (x.type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(st, idx, col.kind == Kind::Bool ? (x.v != 0 ? -1 : 0) : x.v);
            break;
        case SQLITE_FLOAT: {
            double dv;
            std::memcpy(&dv, &x.v, sizeof dv);
            if (col.kind == Kind::Bool)
                sqlite3_bind_int(st, idx, dv != 0 ? -1 : 0);
            else
                sqlite3_bind_double(st, idx, dv);
            break;
        }
        case SQLITE_TEXT: sqlite3_bind_text(st, idx, arena.constData() + x.v, int(x.len), SQLITE_STATIC); break;
        case SQLITE_BLOB: sqlite3_bind_blob(st, idx, arena.constData() + x.v, int(x.len), SQLITE_STATIC); break;
        default: sqlite3_bind_null(st, idx); break;
        }
    }

    // Looks for the full name, then the part after its last dot, then a column whose own last part
    // is the name. With columns "a.id", "b.id" and "name", "id" finds "a.id", "c.name" finds
    // "name", and "c.id" finds nothing and gives -1. Case does not matter.
    int column(const QString &name) const
    {
        const QString key = name.toCaseFolded();
        auto it = byName.constFind(key);
        if (it != byName.constEnd())
            return it.value();
        // "t.col" finds col; "col" finds the first "t.col" of a join.
        const int dot = int(key.lastIndexOf(u'.'));
        if (dot >= 0) {
            it = byName.constFind(key.mid(dot + 1));
            if (it != byName.constEnd())
                return it.value();
        }
        for (int i = 0; i < int(cols.size()); ++i) {
            const QString n = cols[size_t(i)].name.toCaseFolded();
            const int ndot = int(n.lastIndexOf(u'.'));
            if (ndot >= 0 && QStringView(n).mid(ndot + 1) == key)
                return i;
        }
        return -1;
    }

    bool load(QString &error);
    bool refreshTable(int t, qint64 rid, QString &error);
    bool find(const QString &criteria, const QVariantList &params, qint64 from, int step);
    // Onto the first or the last row; no current record when there are none.
    bool moveToEnd(bool last)
    {
        lastError.clear();
        leaveEdit();
        if (!alive() || rowCount() == 0) {
            lastError = tr(kNoCurrent);
            return false;
        }
        gap = false;
        pos = last ? rowCount() - 1 : 0;
        return true;
    }

    // Drops unsaved changes without a message. Moves, finds, Delete and Requery go through here,
    // so leaving a record before Update loses the edit.
    void leaveEdit()
    {
        mode = dbEditNone;
        pending.clear();
        dirty.clear();
    }
};

// Runs the stored query and replaces the whole content: columns, names, cells and text. Used for
// the first opening and for Requery. Old positions are given up first, and success ends on the
// first row, or at -1 when there is none.
bool Recordset::Impl::load(QString &error)
{
    cells.clear();
    arena.clear();
    cols.clear();
    tables.clear();
    byName.clear();
    pos = -1;
    gap = false;
    leaveEdit();
    Conn &conn = *c;
    // A plain table name is turned into a select over that table, so both forms of sqlOrTable take
    // the same path from here.
    const QString bare = jetsql::bareTableName(jet);
    const QString text = bare.isEmpty() ? jet : QStringLiteral("SELECT * FROM [%1]").arg(bare);
    const Conn::Query *q = lookupQuery(conn, text, error);
    if (!q)
        return false;
    if (!q->isSelect) {
        error = QStringLiteral("Invalid operation.");
        return false;
    }
    Stmt st;
    // A snapshot goes without rowids and so cannot be updated.
    bool withRids = !q->withRids.isEmpty() && type != dbOpenSnapshot;
    if (withRids) {
        QString ignored;
        // Failure here is not an error: a table made WITHOUT ROWID, for one, has no such column.
        // The plain text is prepared instead and the recordset becomes read-only.
        if (!prepare(conn, q->withRids, st, ignored))
            withRids = false;
    }
    if (!withRids && !prepare(conn, q->plain, st, error))
        return false;
    if (!bindParams(st.st, params, 1, error))
        return false;

    const int total = sqlite3_column_count(st.st);
    // For one table of 3 columns total is 4, hidden 1 and visible 3, so ridCol is 3. The hidden
    // cells are stored with each row but get no entry in cols, which keeps them out of fieldCount
    // and name lookup.
    const int hidden = withRids ? int(q->tables.size()) : 0;
    const int visible = total - hidden;
    stride = total;
    updatable = withRids && !conn.readOnly;
    if (withRids) {
        for (int i = 0; i < hidden; ++i) {
            TableInfo ti;
            ti.name = q->tables.at(i).table;
            ti.ridCol = visible + i;
            tables.push_back(ti);
        }
        // A table joined to itself cannot tell its columns apart.
        for (size_t i = 0; i < tables.size(); ++i)
            for (size_t j = i + 1; j < tables.size(); ++j)
                if (tables[i].name.compare(tables[j].name, Qt::CaseInsensitive) == 0)
                    tables[i].ambiguous = tables[j].ambiguous = true;
    }
    cols.resize(size_t(visible));
    QHash<QString, int> seen;
    for (int i = 0; i < visible; ++i) {
        Column &col = cols[size_t(i)];
        col.name = QString::fromUtf8(sqlite3_column_name(st.st, i));
        const char *decl = sqlite3_column_decltype(st.st, i);
        col.decl = QByteArray(decl ? decl : "").toUpper();
        col.kind = kindOf(col.decl);
        const char *table = sqlite3_column_table_name(st.st, i);
        const char *origin = sqlite3_column_origin_name(st.st, i);
        // A column gets a table and an origin when it comes straight from a table that occurs
        // once. Expressions and self-joins keep -1, and setField refuses them.
        if (withRids && table && origin) {
            const QString tname = QString::fromUtf8(table);
            for (size_t t = 0; t < tables.size(); ++t) {
                if (tables[t].name.compare(tname, Qt::CaseInsensitive) == 0 && !tables[t].ambiguous) {
                    // The name as the engine gives it replaces the one from the query text; Update
                    // and Delete build their SQL with it.
                    tables[t].name = tname;
                    col.table = int(t);
                    col.origin = QString::fromUtf8(origin);
                    break;
                }
            }
        }
        seen[col.name.toCaseFolded()] += 1;
    }
    // Fields of a join that share a name are called "table.name".
    for (int i = 0; i < visible; ++i) {
        Column &col = cols[size_t(i)];
        // Two columns "id" from tables a and b become "a.id" and "b.id". A computed column has no
        // table and keeps its name.
        if (seen.value(col.name.toCaseFolded()) > 1) {
            const char *table = sqlite3_column_table_name(st.st, i);
            if (table)
                col.name = QString::fromUtf8(table) + u'.' + col.name;
        }
        // The first of two equal names wins; the other can still be reached by its index.
        if (!byName.contains(col.name.toCaseFolded()))
            byName.insert(col.name.toCaseFolded(), i);
    }

    int rc;
    // Room for 16 rows at least, or for as many cells as the last run of this query produced.
    cells.reserve(qMax(q->lastCells, size_t(stride) * 16));
    arena.reserve(q->lastText);
    Cell x;
    while ((rc = sqlite3_step(st.st)) == SQLITE_ROW) {
        for (int i = 0; i < stride; ++i) {
            storeValue(x, st.st, i);
            cells.push_back(x);
        }
    }
    q->lastCells = cells.size();
    q->lastText = arena.size();
    // A hint from a larger earlier result must not stay reserved for the life of this one.
    if (cells.capacity() > cells.size() * 2 + 256)
        cells.shrink_to_fit();
    // With 1,000 bytes of text a capacity above 2 * 1,000 + 4,096 = 6,096 is given back.
    if (arena.capacity() > arena.size() * 2 + 4096)
        arena.squeeze();
    // An error in the middle drops the rows read so far, so a partial result is not taken for the
    // whole.
    if (rc != SQLITE_DONE) {
        error = describe(conn.db, sqlite3_reset(st.st));
        cells.clear();
        arena.clear();
        return false;
    }
    pos = rowCount() > 0 ? 0 : -1;
    return true;
}

// Reads one table's row again by rowid and puts its fields into the copy, so defaults and
// conversions made by the database show. In a join one row of a table can stand in several result
// rows; each row whose hidden rowid matches is changed.
bool Recordset::Impl::refreshTable(int t, qint64 rid, QString &error)
{
    QStringList names;
    std::vector<int> targets;
    for (int i = 0; i < int(cols.size()); ++i) {
        if (cols[size_t(i)].table == t) {
            names << jetsql::quoteIdentifier(cols[size_t(i)].origin);
            targets.push_back(i);
        }
    }
    // No visible column comes from this table, so there is nothing to read again.
    if (targets.empty())
        return true;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                            .arg(names.join(QLatin1String(", ")), jetsql::quoteIdentifier(tables[size_t(t)].name));
    Stmt st;
    if (!prepare(*c, sql, st, error))
        return false;
    sqlite3_bind_int64(st.st, 1, rid);
    const int rc = sqlite3_step(st.st);
    if (rc != SQLITE_ROW) {
        error = rc == SQLITE_DONE ? QStringLiteral("Record is deleted.") : describe(c->db, sqlite3_reset(st.st));
        return false;
    }
    // Fetched once and then copied as cells: the copies point to the same text in the arena. The
    // former text stays there unused until the next load or Close.
    std::vector<Cell> fresh(targets.size());
    for (size_t k = 0; k < targets.size(); ++k)
        storeValue(fresh[k], st.st, int(k));
    const int ridCol = tables[size_t(t)].ridCol;
    const qint64 n = rowCount();
    for (qint64 r = 0; r < n; ++r) {
        const Cell &id = cell(r, ridCol);
        if (id.type != SQLITE_INTEGER || id.v != rid)
            continue;
        for (size_t k = 0; k < targets.size(); ++k)
            cell(r, targets[k]) = fresh[k];
    }
    return true;
}

// Tests rows from index from onwards, with step 1 forwards or -1 backwards, and stops on the first
// hit. Without a hit it returns false, noMatch stays true and the position does not change.
bool Recordset::Impl::find(const QString &criteria, const QVariantList &findParams, qint64 from, int step)
{
    noMatch = true;
    lastError.clear();
    if (!alive()) {
        lastError = tr(kClosed);
        return false;
    }
    leaveEdit();
    // The row's fields become the columns of a one-row table, typed and
    // compared like the stored columns, and the criteria run against it.
    QString cte;
    for (int i = 0; i < int(cols.size()); ++i) {
        const Column &col = cols[size_t(i)];
        // The fields take ?1 to ?n. The criteria stand later in the text, so a plain ? in them is
        // numbered from n + 1, where bindParams starts with the caller's values.
        QString expr = QStringLiteral("?%1").arg(i + 1);
        const QByteArray &decl = col.decl;
        // A bare parameter has no type, so the cast gives it the behaviour of the column. A
        // CURRENCY column Price at index 1 becomes CAST(?2 AS NUMERIC) AS Price, which compares as
        // a number. Text is tested first, and text comparison ignores case.
        if (col.kind == Kind::Plain) {
            if (decl.contains("CHAR") || decl.contains("CLOB") || decl.contains("TEXT"))
                expr = QStringLiteral("CAST(%1 AS TEXT) COLLATE NOCASE").arg(expr);
            else if (decl.contains("INT") || decl.contains("REAL") || decl.contains("FLOA") || decl.contains("DOUB")
                     || decl.contains("NUM") || decl.contains("DEC") || decl.contains("CURRENCY"))
                expr = QStringLiteral("CAST(%1 AS NUMERIC)").arg(expr);
            else
                expr += QLatin1String(" COLLATE NOCASE");
        }
        if (i)
            cte += QLatin1String(", ");
        cte += expr + QLatin1String(" AS ") + jetsql::quoteIdentifier(col.name);
    }
    QString err;
    const QString where = jetsql::translate(criteria, &err);
    if (where.isEmpty()) {
        lastError = err.isEmpty() ? QStringLiteral("Invalid criteria.") : err;
        return false;
    }
    // Criteria that come out as null, as a comparison with a null field does, take the ELSE branch
    // and count as no match.
    const QString sql = QStringLiteral("WITH qm_row AS (SELECT %1) SELECT CASE WHEN (%2) THEN 1 ELSE 0 END FROM qm_row")
                            .arg(cte, where);
    Stmt st;
    if (!prepare(*c, sql, st, lastError))
        return false;
    if (!bindParams(st.st, findParams, int(cols.size()) + 1, lastError))
        return false;
    const qint64 n = rowCount();
    for (qint64 r = from; r >= 0 && r < n; r += step) {
        // The fields are bound anew for each row, while the caller's values stay from before the
        // loop, because sqlite3_reset does not clear bindings.
        for (int i = 0; i < int(cols.size()); ++i)
            bindCell(st.st, i + 1, cell(r, i), cols[size_t(i)]);
        const int rc = sqlite3_step(st.st);
        if (rc != SQLITE_ROW) {
            lastError = describe(c->db, sqlite3_reset(st.st));
            return false;
        }
        // The answer is read before the reset, which ends the row. The reset itself is needed
        // before the next bind, as SQLite refuses to bind to a running statement.
        const bool hit = sqlite3_column_int(st.st, 0) != 0;
        sqlite3_reset(st.st);
        if (hit) {
            pos = r;
            gap = false;
            noMatch = false;
            return true;
        }
    }
    return false;
}

Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::~Recordset() = default;

RecordsetPtr Database::OpenRecordset(const QString &sqlOrTable, int type, const QVariantList &params)
{
    d->lastError.clear();
    if (!isOpen()) {
        d->lastError = tr(kClosed);
        return nullptr;
    }
    auto impl = std::make_unique<Recordset::Impl>();
    // The Recordset shares the connection and keeps the file open even when the Database object
    // goes first.
    impl->c = d->c;
    impl->jet = sqlOrTable;
    impl->params = params;
    impl->type = type;
    if (!impl->load(d->lastError))
        return nullptr;
    return std::make_shared<Recordset>(std::move(impl));
}

// Runs the same text with the same parameters again and ends on the first row; the old position
// and a pending edit are gone.
bool Recordset::Requery()
{
    d->lastError.clear();
    if (!d->alive()) {
        d->lastError = tr(kClosed);
        return false;
    }
    return d->load(d->lastError);
}

long long Recordset::RecordCount() const { return d->alive() ? d->rowCount() : 0; }

// An empty or closed recordset is at both ends at once. The place of a deleted row is neither:
// after the single row is deleted BOF and EOF are false until a move clears the gap.
bool Recordset::BOF() const
{
    if (!d->alive() || d->rowCount() == 0)
        return !d->gap;
    return !d->gap && d->pos < 0;
}

bool Recordset::EOF() const
{
    if (!d->alive() || d->rowCount() == 0)
        return !d->gap;
    return !d->gap && d->pos >= d->rowCount();
}

bool Recordset::MoveFirst()
{
    return d->moveToEnd(false);
}

bool Recordset::MoveLast()
{
    return d->moveToEnd(true);
}

bool Recordset::MoveNext()
{
    d->lastError.clear();
    d->leaveEdit();
    if (!d->alive()) {
        d->lastError = tr(kClosed);
        return false;
    }
    // With rows A, B and C and B deleted, pos is 1 and C has moved there, so clearing the gap is
    // the whole step. If the last row was deleted, pos equals the row count and EOF turns true.
    if (d->gap) { // the row after the deleted one already sits at pos
        d->gap = false;
        return true;
    }
    if (EOF()) {
        d->lastError = tr(kNoCurrent);
        return false;
    }
    d->pos = qMin(d->pos + 1, d->rowCount());
    return true;
}

bool Recordset::MovePrevious()
{
    d->lastError.clear();
    d->leaveEdit();
    if (!d->alive()) {
        d->lastError = tr(kClosed);
        return false;
    }
    // In the same example pos goes from 1 to 0, onto A. From a gap at 0 it goes to -1, before the
    // first row.
    if (d->gap) {
        d->gap = false;
        d->pos = d->pos - 1;
        return true;
    }
    if (BOF()) {
        d->lastError = tr(kNoCurrent);
        return false;
    }
    d->pos = qMax<qint64>(d->pos - 1, -1);
    return true;
}

bool Recordset::Move(long long n)
{
    d->lastError.clear();
    d->leaveEdit();
    if (!d->alive()) {
        d->lastError = tr(kClosed);
        return false;
    }
    // Move(0) changes nothing and just tells whether there is a current record, though it drops a
    // pending edit like the other moves.
    if (n == 0) {
        if (d->hasCurrent())
            return true;
        d->lastError = tr(kNoCurrent);
        return false;
    }
    if ((n > 0 && EOF()) || (n < 0 && BOF())) {
        d->lastError = tr(kNoCurrent);
        return false;
    }
    // With A, B, C and D and B deleted, pos is 1 in A, C, D. Move(2) gives 3 - 1 = 2, which is D,
    // two rows on from B. Backwards no correction is needed: Move(-1) gives 0, which is A.
    qint64 target = d->pos + n;
    if (d->gap && n > 0)
        target -= 1; // the gap sits just before pos
    d->gap = false;
    // A move past an end stops at -1 or at the row count and still succeeds; the caller learns of
    // it through BOF or EOF.
    d->pos = qBound<qint64>(-1, target, d->rowCount());
    return true;
}

long long Recordset::AbsolutePosition() const { return d->alive() && d->hasCurrent() ? d->pos : -1; }

bool Recordset::setAbsolutePosition(long long p)
{
    d->lastError.clear();
    d->leaveEdit();
    if (!d->alive() || p < 0 || p >= d->rowCount()) {
        d->lastError = QStringLiteral("Invalid argument.");
        return false;
    }
    d->gap = false;
    d->pos = p;
    return true;
}

bool Recordset::FindFirst(const QString &criteria, const QVariantList &params)
{
    return d->find(criteria, params, 0, 1);
}

bool Recordset::FindNext(const QString &criteria, const QVariantList &params)
{
    // On a gap the row at pos has not been looked at yet and is the first to test; otherwise the
    // search starts behind the current row. After the last row it starts beyond the count and
    // finds nothing.
    const qint64 from = d->gap ? d->pos : (d->pos < 0 ? 0 : d->pos + 1);
    return d->find(criteria, params, from, 1);
}

bool Recordset::FindLast(const QString &criteria, const QVariantList &params)
{
    return d->find(criteria, params, d->rowCount() - 1, -1);
}

bool Recordset::FindPrevious(const QString &criteria, const QVariantList &params)
{
    // On a gap pos - 1 is the row before the deleted one, so no special case is needed. After the
    // last row the search starts at the last one.
    return d->find(criteria, params, qMin(d->pos, d->rowCount()) - 1, -1);
}

bool Recordset::NoMatch() const { return d->noMatch; }

int Recordset::fieldCount() const { return int(d->cols.size()); }

QString Recordset::fieldName(int index) const
{
    return index >= 0 && index < int(d->cols.size()) ? d->cols[size_t(index)].name : QString();
}

bool Recordset::hasField(const QString &name) const { return d->column(name) >= 0; }

// During an edit a field already set gives its pending value and the others the stored one; in a
// new record fields not set read as null. A null field and an error both give an invalid QVariant.
QVariant Recordset::Fields(int index) const
{
    if (index < 0 || index >= int(d->cols.size())) {
        d->lastError = tr(kNotFound);
        return QVariant();
    }
    if (d->mode != dbEditNone && d->dirty[size_t(index)]) {
        const QVariant &v = d->pending[size_t(index)];
        // A pending Bool is shown as -1 or 0, the way it reads after Update.
        if (d->cols[size_t(index)].kind == Kind::Bool && v.isValid())
            return QVariant(v.toBool() ? -1 : 0);
        return v;
    }
    if (d->mode == dbEditAdd)
        return QVariant();
    if (!d->alive() || !d->hasCurrent()) {
        d->lastError = d->gap ? QStringLiteral("Record is deleted.") : tr(kNoCurrent);
        return QVariant();
    }
    return d->value(d->cell(d->pos, index), d->cols[size_t(index)]);
}

QVariant Recordset::Fields(const QString &name) const
{
    const int i = d->column(name);
    if (i < 0) {
        d->lastError = tr(kNotFound);
        return QVariant();
    }
    return Fields(i);
}

bool Recordset::setField(const QString &name, const QVariant &value)
{
    d->lastError.clear();
    if (d->mode == dbEditNone) {
        d->lastError = tr(kNoEdit);
        return false;
    }
    const int i = d->column(name);
    if (i < 0) {
        d->lastError = tr(kNotFound);
        return false;
    }
    // Update uses table as an index without a test of its own, so a field without a table must be
    // stopped here.
    if (d->cols[size_t(i)].table < 0) {
        d->lastError = QStringLiteral("Field '%1' is not updatable.").arg(d->cols[size_t(i)].name);
        return false;
    }
    // The value is kept as it came; the database judges it in Update.
    d->pending[size_t(i)] = value;
    d->dirty[size_t(i)] = true;
    return true;
}

bool Recordset::Updatable() const { return d->alive() && d->updatable; }

int Recordset::EditMode() const { return d->mode; }

// A new row needs one table to go into, so joins are refused. pos is left alone, and after
// CancelUpdate the former record is current again.
bool Recordset::AddNew()
{
    d->lastError.clear();
    if (!Updatable() || d->tables.size() != 1) {
        d->lastError = d->c && d->c->readOnly ? tr(kReadOnly) : QStringLiteral("Cannot add rows to this recordset.");
        return false;
    }
    d->mode = dbEditAdd;
    d->pending.assign(d->cols.size(), QVariant());
    d->dirty.assign(d->cols.size(), false);
    return true;
}

// Starts with nothing marked as changed. Joins are allowed here, as Update sorts the changes by
// table.
bool Recordset::Edit()
{
    d->lastError.clear();
    if (!Updatable()) {
        d->lastError = d->c && d->c->readOnly ? tr(kReadOnly) : QStringLiteral("Cannot update this recordset.");
        return false;
    }
    if (!d->hasCurrent()) {
        d->lastError = tr(kNoCurrent);
        return false;
    }
    d->mode = dbEditInProgress;
    d->pending.assign(d->cols.size(), QVariant());
    d->dirty.assign(d->cols.size(), false);
    return true;
}

void Recordset::CancelUpdate() { d->leaveEdit(); }

// Writes the marked fields as one INSERT for a new record, or as one UPDATE per changed table for
// an edit, and then reads the rows back. If a statement is refused, mode and the pending values
// stay, so the caller can correct a field and call again or cancel.
bool Recordset::Update()
{
    d->lastError.clear();
    if (d->mode == dbEditNone) {
        d->lastError = tr(kNoEdit);
        return false;
    }
    if (!d->alive()) {
        d->lastError = tr(kClosed);
        return false;
    }
    Conn &conn = *d->c;
    // The changed fields of each table, last write of a column winning.
    struct Change {
        QStringList columns;
        QVariantList values;
    };
    std::vector<Change> changes(d->tables.size());
    for (size_t i = 0; i < d->cols.size(); ++i) {
        if (!d->dirty[i])
            continue;
        const Column &col = d->cols[i];
        Change &ch = changes[size_t(col.table)];
        // Two result columns can come from one table column, as in SELECT a, a AS b. They become
        // one assignment, and the value of the column further right stands.
        const int existing = int(ch.columns.indexOf(col.origin));
        if (existing >= 0) {
            ch.values[existing] = d->pending[i];
        } else {
            ch.columns << col.origin;
            ch.values << d->pending[i];
        }
    }
    if (d->mode == dbEditAdd) {
        const Change &ch = changes[0];
        const TableInfo &t = d->tables[0];
        QString sql;
        // With no field set, "INSERT INTO t ()" would not be valid SQLite, so the row is made from
        // the defaults alone.
        if (ch.columns.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(jetsql::quoteIdentifier(t.name));
        } else {
            QStringList names, marks;
            for (const QString &col : ch.columns) {
                names << jetsql::quoteIdentifier(col);
                marks << QStringLiteral("?");
            }
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(jetsql::quoteIdentifier(t.name), names.join(QLatin1String(", ")),
                           marks.join(QLatin1String(", ")));
        }
        Stmt st;
        if (!prepare(conn, sql, st, d->lastError) || !bindParams(st.st, ch.values, 1, d->lastError))
            return false;
        if (sqlite3_step(st.st) != SQLITE_DONE) {
            d->lastError = describe(conn.db, sqlite3_reset(st.st));
            return false;
        }
        const qint64 rid = sqlite3_last_insert_rowid(conn.db);
        conn.lastInsert = rid;
        // The new row joins the end of the dynaset, read back so defaults show.
        const size_t base = d->cells.size();
        // The new cells start as null. The rowid has to be in place before refreshTable runs,
        // since that finds the row by it. Computed columns belong to no table and stay null until
        // Requery.
        d->cells.resize(base + size_t(d->stride));
        Cell &idCell = d->cells[base + size_t(t.ridCol)];
        idCell.type = SQLITE_INTEGER;
        idCell.v = rid;
        // The row is in the file by now, so the edit ends before the read-back.
        d->leaveEdit();
        d->pos = d->rowCount() - 1;
        d->gap = false;
        return d->refreshTable(0, rid, d->lastError);
    }
    if (!d->hasCurrent()) {
        d->lastError = tr(kNoCurrent);
        return false;
    }
    std::vector<std::pair<int, qint64>> touched;
    for (size_t t = 0; t < changes.size(); ++t) {
        const Change &ch = changes[t];
        // Tables without a changed field get no statement; an Edit without changes succeeds and
        // writes nothing.
        if (ch.columns.isEmpty())
            continue;
        const Cell &id = d->cell(d->pos, d->tables[t].ridCol);
        // An outer join fills the side without a match with nulls, its rowid too, and there is
        // then no row to change.
        if (id.type != SQLITE_INTEGER) {
            d->lastError = QStringLiteral("Cannot update; the row of '%1' is missing.").arg(d->tables[t].name);
            return false;
        }
        QStringList sets;
        for (const QString &col : ch.columns)
            sets << jetsql::quoteIdentifier(col) + QLatin1String(" = ?");
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(jetsql::quoteIdentifier(d->tables[t].name), sets.join(QLatin1String(", ")));
        Stmt st;
        QVariantList values = ch.values;
        // The rowid goes last, matching the ? in WHERE, which follows those in SET.
        values << QVariant(qlonglong(id.v));
        if (!prepare(conn, sql, st, d->lastError) || !bindParams(st.st, values, 1, d->lastError))
            return false;
        if (sqlite3_step(st.st) != SQLITE_DONE) {
            d->lastError = describe(conn.db, sqlite3_reset(st.st));
            return false;
        }
        // No changed row means that the rowid is gone from the table, deleted since it was read.
        if (sqlite3_changes(conn.db) == 0) {
            d->lastError = QStringLiteral("Record is deleted.");
            return false;
        }
        touched.emplace_back(int(t), id.v);
    }
    d->leaveEdit();
    // Reading back waits until the statements are through, so the copy is not touched when one of
    // them fails.
    for (const auto &[t, rid] : touched)
        if (!d->refreshTable(t, rid, d->lastError))
            return false;
    return true;
}

// Deletes the current row in the file by rowid, then from the copy. Needs a single table, since in
// a join it would be open which row to remove.
bool Recordset::Delete()
{
    d->lastError.clear();
    d->leaveEdit();
    if (!Updatable() || d->tables.size() != 1) {
        d->lastError = d->c && d->c->readOnly ? tr(kReadOnly) : QStringLiteral("Cannot delete from this recordset.");
        return false;
    }
    if (!d->hasCurrent()) {
        d->lastError = tr(kNoCurrent);
        return false;
    }
    const Cell &id = d->cell(d->pos, d->tables[0].ridCol);
    Stmt st;
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(jetsql::quoteIdentifier(d->tables[0].name));
    if (!prepare(*d->c, sql, st, d->lastError))
        return false;
    sqlite3_bind_int64(st.st, 1, id.v);
    if (sqlite3_step(st.st) != SQLITE_DONE) {
        d->lastError = describe(d->c->db, sqlite3_reset(st.st));
        return false;
    }
    // The following rows move up by one stride, so pos now names the row after the deleted one.
    // gap marks that, and Fields answers "Record is deleted." until the next move.
    const auto first = d->cells.begin() + std::ptrdiff_t(d->pos * d->stride);
    d->cells.erase(first, first + d->stride);
    d->gap = true;
    return true;
}

// Frees the rows at once, while the shared connection is released with the object itself. The
// columns stay, so fieldCount and fieldName still answer.
void Recordset::Close()
{
    d->open = false;
    d->leaveEdit();
    d->cells.clear();
    d->cells.shrink_to_fit();
    d->arena.clear();
    d->pos = -1;
    d->gap = false;
}

bool Recordset::isOpen() const { return d->alive(); }
QString Recordset::lastError() const { return d->lastError; }

} // namespace dao
