// Opening a package and reading it into gclsPaper (setpath + connectdrillpack:
// the open, the Paper row, every count and flag, the engine configuration),
// paired with the raw open of the same file (sqlite3_open_v2 + sqlite3_key +
// a read of sqlite_master) in the same run. Goal: on a maker's package (keyed
// with the password, so both sides derive its key) the whole read costs at
// most 3 times the raw open. A second pairing opens the shipped package,
// whose raw key needs no derivation on either side, and shows what reading
// the package costs beyond the open.

#include "bench/common/rawdb.h"
#include "bench/common/pairing.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsxml.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The key the layer gives the file (the raw key of the program's own files,
// else the password), so that the bare API opens it alike.
QByteArray keyFor(const QString &path)
{
    return dao::DBEngine::instance().keyFor(path, credentials::databasePassword());
}

struct Setup {
    QTemporaryDir dir;
    QString package;      // the shipped package, with the raw key of the program's own files
    QString makerPackage; // the same keyed with the password, under the same name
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
        // Also checks the account against the workgroup file, once per process.
        if (!gclsUserDB().connectdrillpack(true)) {
            std::fprintf(stderr, "bench_paper: cannot open the user database\n");
            return;
        }
        QString error;
        QDir(dir.path()).mkdir(QStringLiteral("maker"));
        makerPackage = dir.filePath(QStringLiteral("maker/NF110.ovp"));
        if (!bench::copyWithKey(package, keyFor(package), makerPackage, credentials::databasePassword().toUtf8(),
                                &error)) {
            std::fprintf(stderr, "bench_paper: %s\n", qPrintable(error));
            return;
        }
        ok = true;
    }
};

Setup &setup()
{
    static Setup s;
    return s;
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

// Both opens in turn in every round.
void pairOpens(benchmark::State &state, const QString &package, bench::Goal goal)
{
    const QByteArray key = keyFor(package);
    bench::Pairing pairing(state, bench::Unit::Milliseconds, goal);
    for (auto _ : state) {
        if (!pairing.round([&] { return paperOpen(package); }, [&] { return bench::openAndClose(package, key); }))
            break;
    }
    pairing.report();
}

void BM_PaperVsRawOpen(benchmark::State &state)
{
    if (!setup().ok) {
        state.SkipWithError("no package");
        return;
    }
    pairOpens(state, setup().makerPackage, {3.0, 0});
}
BENCHMARK(BM_PaperVsRawOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaperVsRawOpen_NoKeyDerivation(benchmark::State &state)
{
    if (!setup().ok) {
        state.SkipWithError("no package");
        return;
    }
    pairOpens(state, setup().package, {});
}
BENCHMARK(BM_PaperVsRawOpen_NoKeyDerivation)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
