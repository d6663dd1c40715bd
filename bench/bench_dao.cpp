// The database layer against the bare SQLCipher API, paired in one run:
// opening a package (a maker's, keyed with the password: with the key
// derivation on both sides; the shipped one, with its raw key: without it),
// and reading a 10,000-row query with its record count. Goal: the layer at
// most 1.5 times the bare API.

#include "bench/common/rawdb.h"
#include "bench/common/pairing.h"
#include "core/clsdb.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/dao/keys.h"
#include "platform/messagebox.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRows = 10000;

// The key the layer gives the file (the raw key of the program's own files,
// else the password), so that the bare API opens it alike.
QByteArray keyFor(const QString &path)
{
    return dao::DBEngine::instance().keyFor(path, credentials::databasePassword());
}

struct Fixture {
    QTemporaryDir dir;
    QString workgroup;
    QString package;      // the shipped package, with the raw key of the program's own files
    QString makerPackage; // the same keyed with the password, as the maker keys its packages
    QString rows;
    QByteArray key;

    Fixture()
    {
        key = credentials::databasePassword().toUtf8();
        workgroup = QStringLiteral(QM_PROGRAM_DIR "/drillpack.ovs");
        package = QStringLiteral(QM_DIST_DIR "/NF110/NF110.ovp");
        if (!QFileInfo::exists(workgroup) || !QFileInfo::exists(package)) {
            workgroup = dir.filePath(QStringLiteral("drillpack.ovs"));
            package = dir.filePath(QStringLiteral("NF110.ovp"));
            const QString ownKey = QString::fromLatin1(dao::rawKeyText(credentials::databaseRawKey()));
            dao::buildWorkgroup(workgroup, ownKey, {{credentials::workspaceUser(), credentials::workspacePassword()}},
                                20000);
            dao::buildDatabase(package, ownKey,
                               {QStringLiteral("CREATE TABLE Paper (id INTEGER PRIMARY KEY, name TEXT)"),
                                QStringLiteral("INSERT INTO Paper VALUES (1, 'Demo')")});
        }
        rows = dir.filePath(QStringLiteral("rows.ovp"));
        QStringList sql{QStringLiteral(
            "CREATE TABLE Session_ques (id INTEGER PRIMARY KEY AUTOINCREMENT, Session_id INTEGER, ques_id INTEGER, "
            "Mark INTEGER DEFAULT 0, qresult REAL DEFAULT 0, ansdetail TEXT COLLATE NOCASE)")};
        sql << QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                   "INSERT INTO Session_ques (Session_id, ques_id, qresult, ansdetail) "
                   "SELECT i % 50, 1000 + i, (i % 3) / 2.0, CASE WHEN i % 4 = 0 THEN NULL ELSE 'answer ' || i END "
                   "FROM n")
                   .arg(kRows);
        // The user database's rows: a file of the program's own.
        const QString own = QString::fromLatin1(dao::rawKeyText(credentials::databaseRawKey()));
        QString error;
        if (!dao::buildDatabase(rows, own, sql, &error))
            std::fprintf(stderr, "fixture: %s\n", qPrintable(error));
        setSystemDatabase(workgroup);
        makerPackage = dir.filePath(QStringLiteral("maker.ovp"));
        if (!bench::copyWithKey(package, keyFor(package), makerPackage, key, &error)) {
            std::fprintf(stderr, "fixture: %s\n", qPrintable(error));
            makerPackage.clear();
        }
        if (!dao::carriesSalt(package, credentials::databaseRawKey()))
            std::fprintf(stderr, "fixture: %s is not keyed as the program's own\n", qPrintable(package));
        platform::setMessageBoxHandler([](const QString &text, int, const QString &) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            return int(platform::IDOK);
        });
        // The account is checked against the workgroup file once per process,
        // here, with the rounds that file was written with.
        gclsContentDB().dbPath = package;
        if (!gclsContentDB().connectdrillpack(false))
            std::fprintf(stderr, "fixture: cannot open %s\n", qPrintable(package));
        gclsContentDB().dbsVastrum.reset();
        gclsContentDB().wks.reset();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// Opening a package: the connect of the content database (workspace and
// keyed open, the account already verified) against open + key + read of
// sqlite_master on the bare API. Both sides close what they opened.
void pairOpens(benchmark::State &state, const QString &path, bench::Goal goal)
{
    fixture();
    const QByteArray key = keyFor(path);
    clsDB &db = gclsContentDB();
    db.dbPath = path;
    if (!db.connectdrillpack(false)) {
        state.SkipWithError("cannot open the package");
        return;
    }
    auto close = [&db] {
        db.dbsVastrum.reset(); // the last holder closes the file
        db.wks.reset();
    };
    close();
    bench::Pairing pairing(state, bench::Unit::Milliseconds, goal);
    for (auto _ : state) {
        const bool done = pairing.round(
            [&] {
                const bool ok = db.connectdrillpack(false);
                close();
                return ok;
            },
            [&] { return bench::openAndClose(path, key); });
        if (!done)
            break;
    }
    pairing.report();
}

// (a) A maker's package: the key derivation, which both sides pay on every
// open (goal: at most 1.5).
void BM_OpenPackage(benchmark::State &state)
{
    if (fixture().makerPackage.isEmpty()) {
        state.SkipWithError("no package keyed with the password");
        return;
    }
    pairOpens(state, fixture().makerPackage, {1.5, 0});
}
BENCHMARK(BM_OpenPackage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// (a') The shipped package, with the raw key of the program's own files: no
// key derivation on either side, so what the layer adds to an open shows.
void BM_OpenPackage_NoKeyDerivation(benchmark::State &state) { pairOpens(state, fixture().package, {}); }
BENCHMARK(BM_OpenPackage_NoKeyDerivation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prepare + step every row reading each column by its type; returns the rows.
qint64 rawRead(sqlite3 *r, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(r, sql, -1, &st, nullptr) != SQLITE_OK)
        return -1;
    const int cols = sqlite3_column_count(st);
    qint64 count = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < cols; ++i) {
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, i)); break;
            case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, i)); break;
            case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(st, i)); break;
            default: break;
            }
        }
        ++count;
    }
    sqlite3_finalize(st);
    return count;
}

// (b) getData + getRecordCount over 10,000 rows against prepare + step every
// row reading each column + count on the bare API, both on an open database
// (goal: at most 1.5). Both must count all the rows.
void BM_ReadRows(benchmark::State &state)
{
    Fixture &f = fixture();
    clsDB &db = gclsUserDB();
    db.dbPath = f.rows;
    if (!db.connectdrillpack(false)) {
        state.SkipWithError("cannot open the rows");
        return;
    }
    sqlite3 *r = bench::openRaw(f.rows, keyFor(f.rows));
    if (!r) {
        state.SkipWithError("cannot open the rows on the bare API");
        return;
    }
    const char *sql = "SELECT * FROM Session_ques";
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {1.5, 0});
    for (auto _ : state) {
        qint64 rawCount = 0;
        int layerCount = 0;
        const bool done = pairing.round(
            [&] {
                dao::RecordsetPtr rs;
                layerCount = db.getData(QString::fromLatin1(sql), rs);
                rs.reset();
                return layerCount > 0;
            },
            [&] {
                rawCount = rawRead(r, sql);
                return rawCount > 0;
            });
        if (!done)
            break;
        if (rawCount != layerCount || layerCount != kRows) {
            pairing.refuse("the layer and the baseline counted different rows");
            break;
        }
    }
    sqlite3_close_v2(r);
    db.dbsVastrum.reset();
    db.wks.reset();
    pairing.report();
}
BENCHMARK(BM_ReadRows)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
