// The database layer against the bare SQLCipher API, side by side in one run:
// opening a package, and reading a 10,000-row query with its record count.
// Each benchmark times both in the same iteration and reports layer_us,
// raw_us and ratio = layer / raw (goal: at most 1.5).

#include "core/clsdb.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/messagebox.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Fixture {
    QTemporaryDir dir;
    QString workgroup;
    QString package;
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
            dao::buildWorkgroup(workgroup, credentials::databasePassword(),
                                {{credentials::workspaceUser(), credentials::workspacePassword()}}, 20000);
            dao::buildDatabase(package, credentials::databasePassword(),
                               {QStringLiteral("CREATE TABLE Paper (id INTEGER PRIMARY KEY, name TEXT)"),
                                QStringLiteral("INSERT INTO Paper VALUES (1, 'Demo')")});
        }
        rows = dir.filePath(QStringLiteral("rows.ovp"));
        QStringList sql{QStringLiteral(
            "CREATE TABLE Session_ques (id INTEGER PRIMARY KEY AUTOINCREMENT, Session_id INTEGER, ques_id INTEGER, "
            "Mark INTEGER DEFAULT 0, qresult REAL DEFAULT 0, ansdetail TEXT COLLATE NOCASE)")};
        sql << QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "INSERT INTO Session_ques (Session_id, ques_id, qresult, ansdetail) "
            "SELECT i % 50, 1000 + i, (i % 3) / 2.0, CASE WHEN i % 4 = 0 THEN NULL ELSE 'answer ' || i END FROM n");
        QString error;
        if (!dao::buildDatabase(rows, credentials::databasePassword(), sql, &error))
            std::fprintf(stderr, "fixture: %s\n", qPrintable(error));
        setSystemDatabase(workgroup);
        platform::setMessageBoxHandler([](const QString &text, int, const QString &) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
            return int(platform::IDOK);
        });
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

sqlite3 *rawOpen(const QString &path, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    const QByteArray p = path.toUtf8();
    sqlite3_open_v2(p.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr); // as the layer opens
    sqlite3_key(db, key.constData(), int(key.size()));
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &st, nullptr);
    sqlite3_step(st);
    sqlite3_finalize(st);
    return db;
}

void report(benchmark::State &state, double layer, double raw, long iterations)
{
    state.counters["layer_us"] = layer / double(iterations) * 1e6;
    state.counters["raw_us"] = raw / double(iterations) * 1e6;
    state.counters["ratio"] = raw > 0 ? layer / raw : 0;
}

// (a) Opening a package: the connect of the content database (workspace and
// keyed open, the account already verified) against open + key + read of
// sqlite_master on the bare API. Both sides close what they opened.
void BM_OpenPackage(benchmark::State &state)
{
    Fixture &f = fixture();
    clsDB &db = gclsContentDB();
    db.dbPath = f.package;
    if (!db.connectdrillpack(false)) { // verifies the account once
        state.SkipWithError("cannot open the package");
        return;
    }
    db.dbsVastrum.reset();
    double layer = 0, raw = 0;
    long n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        sqlite3 *r = rawOpen(f.package, f.key);
        sqlite3_close_v2(r);
        auto t1 = Clock::now();
        db.connectdrillpack(false);
        db.dbsVastrum.reset(); // the last holder closes the file
        db.wks.reset();
        auto t2 = Clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        layer += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    report(state, layer, raw, n);
}
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// (b) getData + getRecordCount over 10,000 rows against prepare + step every
// row reading each column + count on the bare API, both on an open database.
void BM_ReadRows(benchmark::State &state)
{
    Fixture &f = fixture();
    clsDB &db = gclsUserDB();
    db.dbPath = f.rows;
    if (!db.connectdrillpack(false)) {
        state.SkipWithError("cannot open the rows");
        return;
    }
    sqlite3 *r = rawOpen(f.rows, f.key);
    const char *sql = "SELECT * FROM Session_ques";
    double layer = 0, raw = 0;
    long n = 0;
    qint64 rawCount = 0;
    int layerCount = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(r, sql, -1, &st, nullptr);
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
        rawCount = count;
        auto t1 = Clock::now();
        dao::RecordsetPtr rs;
        layerCount = db.getData(QString::fromLatin1(sql), rs);
        rs.reset();
        auto t2 = Clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        layer += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    sqlite3_close_v2(r);
    if (rawCount != layerCount || layerCount != 10000)
        state.SkipWithError("counts differ");
    report(state, layer, raw, n);
}
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
