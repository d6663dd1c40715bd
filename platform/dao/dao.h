#pragma once
// A small DAO-shaped database layer over SQLCipher.
//
// Engine -> Workspace (user, password, transactions) -> Database (one
// encrypted file) -> Recordset (a dynaset: counts, moves, fields by name,
// Null, AddNew/Edit/Update/Delete). Queries are written in Jet SQL and pass
// through the Jet-SQL adapter (jetsql.h). Text from outside is bound as a
// parameter ("?"), never spliced into the SQL text.
//
// Failures never throw: an operation that fails returns false / nullptr / -1
// and leaves a description in lastError() (Jet-like wording where one exists).
// Field values are QVariant; an invalid QVariant is Null. Yes/No columns read
// and write -1 / 0. Date/time columns (declared DATE, DATETIME, TIME...) are
// stored as text "yyyy-MM-dd HH:mm:ss" and read back as QDateTime; a bound or
// written QDateTime / QDate is stored in that form, a bool as -1 / 0.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <vector>

// EOF() is DAO's name for "past the last row"; the C library's EOF macro
// (which Qt's headers pull in) would turn every call into a syntax error, so
// it is retired here. Use std::char_traits<char>::eof() where the C value is needed.
#ifdef EOF
#undef EOF
#endif

namespace dao {

class Workspace;
class Database;
class Recordset;
using WorkspacePtr = std::shared_ptr<Workspace>;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;

enum RecordsetType { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4 };

// The database engine: the one system (workgroup) database and the factory of
// workspaces. The workgroup file is an SQLCipher file holding the table
//   accounts(name TEXT PRIMARY KEY COLLATE NOCASE, salt BLOB, iterations INTEGER, hash BLOB)
// where hash = PBKDF2-HMAC-SHA256(password as UTF-8, salt, iterations, 32 bytes).
class DBEngine {
public:
    static DBEngine &instance();

    // The workgroup file and the key it is encrypted with. Must be set before
    // any workspace is created. rawKey, when given, is the raw form of key
    // (rawKeyFor, keys.h) that the program's own files are written with:
    // every file that carries its salt (the workgroup file too) is then
    // opened with it, with no key derivation; every other file with its
    // password, as before.
    void setSystemDB(const QString &path, const QString &key, const QByteArray &rawKey = QByteArray());
    QString systemDB() const;

    // What SQLCipher is given to open the file at path with password: the
    // raw key's text when password is the key of setSystemDB and the file
    // carries its raw key's salt, else the password.
    QByteArray keyFor(const QString &path, const QString &password) const;

    // A workspace for an account of the workgroup file; nullptr (and an error
    // text) when the file is missing or the user or password is wrong. An
    // account is checked against the file once per process; later workspaces
    // of the same account are checked against an in-memory digest.
    WorkspacePtr CreateWorkspace(const QString &name, const QString &user, const QString &password);

    QString lastError() const;

    // Forget the system database and every verified account (tests).
    void reset();

private:
    DBEngine();
    struct Impl;
    std::unique_ptr<Impl> d;
};

class Workspace : public std::enable_shared_from_this<Workspace> {
public:
    ~Workspace();
    QString Name() const;
    QString UserName() const;

    // connect is ";pwd=" + password (the SQLCipher key; everything after
    // "pwd=" is the password). Opening never creates a missing file, and
    // proves the file at once: missing, not a database, wrong password and
    // locked all fail here. Exclusive holds the file locked against every
    // other connection until the database closes.
    DatabasePtr OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                             const QString &connect = QString());

    // Why the last OpenDatabase failed; None after one that succeeded. A file
    // of another format and one keyed with another password are told apart,
    // as Jet tells them, though to a caller with one password both are files
    // that are not its own.
    enum class OpenFailure { None, NotFound, NotADatabase, WrongPassword, InUse, NoAccess, Other };
    OpenFailure lastOpenFailure() const;

    // Transactions span every database open in this workspace (also those
    // opened while one runs); they nest. The results of the writes (here and
    // below) must be looked at: a write that failed unnoticed is lost data
    // reported as saved. Rollback ends the level whatever happens.
    [[nodiscard]] bool BeginTrans();
    [[nodiscard]] bool CommitTrans();
    bool Rollback();
    bool inTransaction() const;

    // Closes the workspace and every database opened in it.
    void Close();
    bool isOpen() const;

    QString lastError() const;

    struct Impl;
    explicit Workspace(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
    friend class Database;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    ~Database();
    QString Name() const; // the file path

    // sqlOrTable: a Jet SQL SELECT, or a bare table name (all rows, updatable).
    // params bind the "?" markers in order.
    RecordsetPtr OpenRecordset(const QString &sqlOrTable, int type = dbOpenDynaset,
                               const QVariantList &params = {});

    // An action query; returns the number of rows affected, -1 on failure.
    [[nodiscard]] long long Execute(const QString &sql, const QVariantList &params = {});
    long long RecordsAffected() const;

    // The rowid of the last row inserted through this database (AddNew/Update or Execute).
    long long lastInsertId() const;

    void Close();
    bool isOpen() const;
    bool isReadOnly() const;

    QString lastError() const;

    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
    friend class Recordset;
    friend class Workspace;
};

class Recordset {
public:
    ~Recordset();

    // Exact number of rows (the dynaset is read whole when it opens).
    // A SELECT without ORDER BY keeps the order of the rows in the table.
    long long RecordCount() const;
    bool BOF() const;
    bool EOF() const;
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    bool Move(long long n);
    // 0-based position of the current row, -1 when there is none.
    long long AbsolutePosition() const;
    bool setAbsolutePosition(long long pos);

    // Jet criteria text over the recordset's field names, e.g. "id = 5" or
    // "name = ?" with params. Moves to the first matching row; NoMatch() tells
    // whether none matched (the position is then left as it was).
    bool FindFirst(const QString &criteria, const QVariantList &params = {});
    bool FindNext(const QString &criteria, const QVariantList &params = {});
    bool FindLast(const QString &criteria, const QVariantList &params = {});
    bool FindPrevious(const QString &criteria, const QVariantList &params = {});
    bool NoMatch() const;

    // Fields by name, without regard to case (aliases included). Fields of a
    // join that share a name are called "table.name"; the bare name finds the first.
    int fieldCount() const;
    QString fieldName(int index) const;
    bool hasField(const QString &name) const;
    QVariant Fields(const QString &name) const; // Null (invalid) when no row or no such field
    QVariant Fields(int index) const;
    QVariant operator[](const QString &name) const { return Fields(name); }
    // Sets a field of the row being edited or added (after Edit or AddNew).
    [[nodiscard]] bool setField(const QString &name, const QVariant &value);

    // Updatable on a table name and on a SELECT of plain table rows (no
    // DISTINCT, GROUP BY or aggregates). Edit works on joined rows too (each
    // changed field goes to its own table); AddNew and Delete need a single
    // table. A new row gets the columns' defaults and, after Update, stays
    // at the end of the recordset as the current row.
    bool Updatable() const;
    [[nodiscard]] bool AddNew();
    [[nodiscard]] bool Edit();
    [[nodiscard]] bool Update();
    void CancelUpdate();
    [[nodiscard]] bool Delete(); // deletes the current row; the position stays on the gap until a move
    enum EditModeType { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };
    int EditMode() const;

    // Runs the query again (same parameters) and moves to the first row.
    bool Requery();

    void Close();
    bool isOpen() const;

    QString lastError() const;

    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
};

} // namespace dao
