// The notes list of a package of many study notes (the demo package with
// 300, 3,000 or 30,000 notes added): building the list page of the study
// notes (the listed notes, the categories by kind, rating, bookmark and tag,
// the note and article rows, the related questions and the page), and
// building it for a search of two words. Each is paired round by round with
// the bare SQLCipher API reading the same rows on a connection of its own and
// writing the same items by plain appends. Goal: each list at most twice the
// bare reads, and under 100 ms at 3,000 notes.

#include "bench/common/manynotes.h"
#include "bench/common/pairing.h"
#include "bench/common/rawdb.h"
#include "content/clspaper.h"
#include "content/contentwiring.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsxml.h"
#include "core/credentials.h"
#include "core/globals.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/renderwiring.h"
#include "study/studynotespages.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

struct Setup {
    QTemporaryDir dir;
    bool ok = false;

    Setup()
    {
        const QString workgroup = QStringLiteral(QM_PROGRAM_DIR "/drillpack.ovs");
        if (!dir.isValid() || !QFile::exists(demo()) || !QFile::exists(workgroup)) {
            std::fprintf(stderr, "bench_study: build the qm_data target first (%s)\n", qPrintable(demo()));
            return;
        }
        platform::registry::setLocations(dir.filePath("user.ini"), dir.filePath("system.ini"));
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDOK); });
        appPath() = QStringLiteral(QM_PROGRAM_DIR);
        dataFolder() = dir.path();
        wireContentSeams();
        wireRenderSeams();
        gclsOptions().Theme_path = QStringLiteral(QM_PROGRAM_DIR "/themes/Default/");
        setSystemDatabase(workgroup);

        const QString userData = dir.filePath("userData.ovp");
        QFile::copy(QStringLiteral(QM_PROGRAM_DIR "/userDataTemplate.ovp"), userData);
        gclsUserDB().dbPath = userData;
        if (!gclsUserDB().connectdrillpack(true)) {
            std::fprintf(stderr, "bench_study: cannot open the user database\n");
            return;
        }
        // A few annotations, as a user who reads the notes makes them.
        dao::DatabasePtr user = gclsUserDB().dbsVastrum;
        for (int i = 0; i < 40; ++i)
            (void)user->Execute(QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) "
                                               "VALUES (?, 'snt', ?, ?, ?)"),
                                {QString::number(100000 + i * 37), i % 6, i % 3 == 0 ? -1 : 0,
                                 i % 4 == 0 ? QStringLiteral("review,subnetting") : QString()});
        ok = true;
    }

    static QString demo() { return QStringLiteral(QM_DIST_DIR "/NF110/NF110.ovp"); }
};

Setup &setup()
{
    static Setup s;
    return s;
}

// The package of that many notes, made on first use, and the baseline's
// connection to it, open as the program's is, so neither side opens.
struct Package {
    QString path;
    sqlite3 *raw = nullptr;
    ~Package()
    {
        if (raw)
            sqlite3_close_v2(raw);
    }
};

sqlite3 *&current()
{
    static sqlite3 *raw = nullptr;
    return raw;
}

// Makes the package of that many notes the open one; false when it cannot.
bool openPackage(int notes)
{
    static std::map<int, Package> packages;
    static int open = -1;
    if (!setup().ok)
        return false;
    Package &p = packages[notes];
    if (p.path.isEmpty()) {
        const QString path = setup().dir.filePath(QStringLiteral("NF110-%1.ovp").arg(notes));
        if (!bench::makeManyNotesPackage(Setup::demo(), path, notes)) {
            std::fprintf(stderr, "bench_study: cannot make the package of %d notes\n", notes);
            return false;
        }
        p.path = path;
        // The key the layer gives the package: the raw key of the program's own files.
        p.raw = bench::openRaw(path, dao::DBEngine::instance().keyFor(path, credentials::databasePassword()));
    }
    if (open != notes) {
        clsPaper &paper = gclsPaper();
        paper.setpath(p.path);
        if (!paper.connectdrillpack(true) || paper.totalStudyNotes < notes || !p.raw) {
            std::fprintf(stderr, "bench_study: cannot open the package of %d notes\n", notes);
            return false;
        }
        open = notes;
    }
    current() = p.raw;
    return true;
}

// ---- the bare API's side --------------------------------------------------------------

struct Statement {
    sqlite3_stmt *st = nullptr;
    Statement(sqlite3 *db, const QByteArray &sql) { sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr); }
    ~Statement() { sqlite3_finalize(st); }
};

QString column(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

// The listed notes (with the search, those that match), their rows in
// chapter and objective order, and one list item each, on the open connection.
bool bareList(const QString &search)
{
    sqlite3 *db = current();
    const QByteArray joins = "FROM Paper JOIN Chapter ON Chapter.Paper_id = Paper.Id "
                             "JOIN Objectives ON Objectives.Chap_id = Chapter.Id "
                             "JOIN objective_fact ON objective_fact.object_id = Objectives.Id "
                             "JOIN fact ON fact.id = objective_fact.fact_id WHERE Paper.Paper_Code = 'NF110' ";
    QStringList ids;
    {
        QByteArray sql = "SELECT fact.id " + joins + "AND CAST(fact.fact_type AS INTEGER) IN (0,1,2,3,7,8,9,27)";
        if (!search.isEmpty())
            sql += " AND (fact.fact LIKE ?1 OR fact.explanation LIKE ?1)";
        Statement s(db, sql);
        const QByteArray pattern = ('%' + search.split(u' ').join(u'%') + '%').toUtf8();
        if (!search.isEmpty())
            sqlite3_bind_text(s.st, 1, pattern.constData(), int(pattern.size()), SQLITE_TRANSIENT);
        while (s.st && sqlite3_step(s.st) == SQLITE_ROW)
            ids << QString::number(sqlite3_column_int(s.st, 0));
    }
    QString page;
    int items = 0;
    {
        Statement s(db, "SELECT fact.id, fact.fact, fact.explanation " + joins
                            + "AND CAST(fact.fact_type AS INTEGER) < 4 AND fact.id IN (" + ids.join(u',').toLatin1()
                            + ") ORDER BY Chapter.seqno, Chapter.Id, Objectives.seqno, Objectives.Id, objective_fact.seqno");
        while (s.st && sqlite3_step(s.st) == SQLITE_ROW) {
            page += QStringLiteral("<li><button func=\"notestitle\" code=\"r") + QString::number(++items)
                + QStringLiteral("\"><b>") + column(s.st, 1) + QStringLiteral("</b> ") + column(s.st, 2).left(120)
                + QStringLiteral("</button></li>");
        }
    }
    return items > 0 && !page.isEmpty();
}

// ---- the pairings ---------------------------------------------------------------------

void pairList(benchmark::State &state, const QString &search)
{
    const int notes = int(state.range(0));
    if (!openPackage(notes)) {
        state.SkipWithError("no package");
        return;
    }
    StudyNotesPages pages;
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {2, notes <= 3000 ? 100.0 : 0.0});
    for (auto _ : state) {
        const bool ok = pairing.round(
            [&] {
                pages.searchText = search;
                pages.selectedCategory = search.isEmpty() ? QStringLiteral("0Study Notes") : QStringLiteral("9Search");
                const StudyPage page = pages.listPage();
                return page.html.contains(QLatin1String("code=\"r1\"")) && pages.selectedCategory != QString();
            },
            [&] { return bareList(search); });
        if (!ok)
            break;
    }
    pairing.report();
}

void BM_NotesList(benchmark::State &state) { pairList(state, QString()); }
BENCHMARK(BM_NotesList)->Arg(300)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_NotesList)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(10.0);

void BM_NotesSearch(benchmark::State &state) { pairList(state, QStringLiteral("subnet mask")); }
BENCHMARK(BM_NotesSearch)->Arg(300)->Arg(3000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_NotesSearch)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(10.0);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
