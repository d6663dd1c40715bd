// Opening a package and reading it into gclsPaper (setpath + connectdrillpack:
// the open, the Paper row, every count and flag, the engine configuration),
// against the raw open of the same file (sqlite3_open_v2 + sqlite3_key + a
// read of sqlite_master) in the same run. Goal: the whole read costs at most
// 3 times the raw open; "ratio" in BM_PaperVsRawOpen is that figure.

#include <benchmark/benchmark.h>

#include "content/clspaper.h"
#include "content/contenthooks.h"
#include "core/clsdb.h"
#include "core/clsxml.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

struct Setup {
    QTemporaryDir dir;
    QString package;
    bool ok = false;

    Setup()
    {
        package = QStringLiteral(QM_DIST_DIR "/NF110/NF110.ovp");
        const QString workgroup = QStringLiteral(QM_PROGRAM_DIR "/drillpack.ovs");
        if (!dir.isValid() || !QFile::exists(package) || !QFile::exists(workgroup)) {
            std::fprintf(stderr, "bench_paper: build the qm_data target first (%s)\n", qPrintable(package));
            return;
        }
        platform::registry::setLocations(dir.filePath("user.ini"), dir.filePath("system.ini"));
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDOK); });
        appPath() = QStringLiteral(QM_PROGRAM_DIR);
        dataFolder() = dir.path();
        QFile::copy(QStringLiteral(QM_PROGRAM_DIR "/whatsnew.xml"), dir.filePath("whatsnew.xml"));
        gclsWhatsNewXML().openxml(QStringLiteral("whatsnew"), dataFolder());
        setSystemDatabase(workgroup);

        const QString userData = dir.filePath("userData.ovp");
        QFile::copy(QStringLiteral(QM_PROGRAM_DIR "/userDataTemplate.ovp"), userData);
        gclsUserDB().dbPath = userData;
        gclsUserDB().connectdrillpack(true);
        ok = true;
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

bool rawOpen(const QByteArray &path, const QByteArray &key)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK;
    sqlite3_stmt *stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master;", -1, &stmt, nullptr) == SQLITE_OK
         && sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

bool paperOpen(const QString &path)
{
    clsPaper &paper = gclsPaper();
    paper.setpath(path);
    const bool ok = paper.connectdrillpack(true) && paper.totalQuestion > 0;
    if (gclsContentDB().wks)
        gclsContentDB().wks->Close();
    return ok;
}

void BM_RawOpen(benchmark::State &state)
{
    if (!setup().ok) {
        state.SkipWithError("no package");
        return;
    }
    const QByteArray path = QFile::encodeName(setup().package);
    const QByteArray key = credentials::databasePassword().toUtf8();
    for (auto _ : state) {
        if (!rawOpen(path, key)) {
            state.SkipWithError("raw open failed");
            break;
        }
    }
}
BENCHMARK(BM_RawOpen)->Unit(benchmark::kMillisecond);

void BM_PaperOpen(benchmark::State &state)
{
    if (!setup().ok) {
        state.SkipWithError("no package");
        return;
    }
    for (auto _ : state) {
        if (!paperOpen(setup().package)) {
            state.SkipWithError("package read failed");
            break;
        }
    }
}
BENCHMARK(BM_PaperOpen)->Unit(benchmark::kMillisecond);

// Both opens in turn in every iteration, so both see the same machine state.
void BM_PaperVsRawOpen(benchmark::State &state)
{
    if (!setup().ok) {
        state.SkipWithError("no package");
        return;
    }
    const QByteArray path = QFile::encodeName(setup().package);
    const QByteArray key = credentials::databasePassword().toUtf8();
    qint64 rawNs = 0, paperNs = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const bool rawOk = rawOpen(path, key);
        rawNs += timer.nsecsElapsed();
        timer.start();
        const bool paperOk = paperOpen(setup().package);
        paperNs += timer.nsecsElapsed();
        if (!rawOk || !paperOk) {
            state.SkipWithError("open failed");
            break;
        }
    }
    const double n = double(qMax<qint64>(state.iterations(), 1));
    state.counters["raw_ms"] = rawNs / n / 1e6;
    state.counters["paper_ms"] = paperNs / n / 1e6;
    state.counters["ratio"] = rawNs > 0 ? double(paperNs) / double(rawNs) : 0.0;
}
BENCHMARK(BM_PaperVsRawOpen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
