// The notes list of a package of 3,000 study notes (the demo package with
// 3,000 notes added): building the list page of the study notes (the listed
// notes, the categories by kind, rating, bookmark and tag, the note and
// article rows, the related questions and the page), and building it for a
// search of two words. Each is paired round by round with the bare SQLCipher
// API reading the same rows on a connection of its own and writing the same
// items by plain appends. Goal: each list under 100 ms.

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

namespace {

constexpr int kNotes = 3000;
constexpr int kPerObjective = 10;

const char *const kWords[] = {"router", "switch", "frame",   "packet", "subnet", "mask",   "gateway", "VLAN",
                              "trunk",  "port",   "address", "route",  "table",  "header", "cable",   "fiber"};

// A note body of a few sentences; one note in fifty mentions a subnet mask.
QString body(int i)
{
    QString text = QStringLiteral("<p>");
    for (int s = 0; s < 6; ++s) {
        text += QStringLiteral("The ") + QLatin1String(kWords[(i + s) % 16]) + QStringLiteral(" forwards the ")
            + QLatin1String(kWords[(i * 7 + s) % 16]) + QStringLiteral(" to the next ")
            + QLatin1String(kWords[(i * 3 + s * 5) % 16]) + QStringLiteral(" of the network. ");
    }
    if (i % 50 == 0)
        text += QStringLiteral("Check the subnet and its mask first.");
    return text + QStringLiteral("</p>");
}

struct Setup {
    QTemporaryDir dir;
    QString package;
    QByteArray key;
    // The baseline's connection, open as the program's is, so neither side opens.
    sqlite3 *raw = nullptr;
    bool ok = false;

    ~Setup()
    {
        if (raw)
            sqlite3_close_v2(raw);
    }

    Setup()
    {
        const QString demo = QStringLiteral(QM_DIST_DIR "/NF110/NF110.ovp");
        const QString workgroup = QStringLiteral(QM_PROGRAM_DIR "/drillpack.ovs");
        if (!dir.isValid() || !QFile::exists(demo) || !QFile::exists(workgroup)) {
            std::fprintf(stderr, "bench_study: build the qm_data target first (%s)\n", qPrintable(demo));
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
        package = dir.filePath("NF110.ovp");
        QFile::copy(demo, package);
        QFile(package).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!addNotes())
            return;
        clsPaper &paper = gclsPaper();
        paper.setpath(package);
        ok = paper.connectdrillpack(true) && paper.totalStudyNotes > kNotes;
        // The key the layer gave the package: the raw key of the program's own files.
        key = dao::DBEngine::instance().keyFor(package, credentials::databasePassword());
        raw = ok ? bench::openRaw(package, key) : nullptr;
        ok = ok && raw;
        if (!ok)
            std::fprintf(stderr, "bench_study: cannot open the package\n");
        // A few annotations, as a user who reads the notes makes them.
        dao::DatabasePtr user = gclsUserDB().dbsVastrum;
        for (int i = 0; i < 40; ++i)
            (void)user->Execute(QStringLiteral("INSERT INTO userfeedback (item_id, item_type, rating, bookmark, tags) "
                                               "VALUES (?, 'snt', ?, ?, ?)"),
                                {QString::number(100000 + i * 37), i % 6, i % 3 == 0 ? -1 : 0,
                                 i % 4 == 0 ? QStringLiteral("review,subnetting") : QString()});
    }

    // 3,000 notes under 300 objectives of 30 new chapters, and questions on some.
    bool addNotes()
    {
        clsDB db;
        db.dbPath = package;
        if (!db.connectdrillpack(true))
            return false;
        dao::DatabasePtr d = db.dbsVastrum;
        bool done = db.wks->BeginTrans();
        for (int c = 0; c < kNotes / kPerObjective / 10 && done; ++c)
            done = d->Execute(QStringLiteral("INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (?, ?, ?, 110)"),
                            {1000 + c, QStringLiteral("Chapter %1").arg(c + 10), 10 + c})
                >= 0;
        for (int o = 0; o < kNotes / kPerObjective && done; ++o)
            done = d->Execute(QStringLiteral("INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (?, ?, ?, ?)"),
                            {10000 + o, QStringLiteral("Objective %1").arg(o + 1), o % 10, 1000 + o / 10})
                >= 0;
        for (int i = 0; i < kNotes && done; ++i) {
            const int id = 100000 + i;
            done = d->Execute(QStringLiteral("INSERT INTO fact (id, fact, explanation, fact_type, noshow, fact_visible) "
                                           "VALUES (?, ?, ?, ?, 0, -1)"),
                            {id, QStringLiteral("Note %1 on the %2").arg(i + 1).arg(QLatin1String(kWords[i % 16])),
                             body(i), QString::number(i % 3 + 1)})
                    >= 0
                && d->Execute(QStringLiteral("INSERT INTO objective_fact (fact_id, object_id, seqno) VALUES (?, ?, ?)"),
                              {id, 10000 + i / kPerObjective, i % kPerObjective})
                    >= 0;
            if (done && i % 10 == 0)
                done = d->Execute(QStringLiteral("INSERT INTO question_fact (ques_id, fact_id) VALUES (1001, ?)"), {id})
                    >= 0;
        }
        done = done && db.wks->CommitTrans();
        db.CloseDatabase();
        return done;
    }
};

Setup &setup()
{
    static Setup s;
    return s;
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
    sqlite3 *db = setup().raw;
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
    if (!setup().ok) {
        state.SkipWithError("no package");
        return;
    }
    StudyNotesPages pages;
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {0, 100});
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

void BM_NotesListOf3000Notes(benchmark::State &state) { pairList(state, QString()); }
BENCHMARK(BM_NotesListOf3000Notes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_NotesSearchOf3000Notes(benchmark::State &state) { pairList(state, QStringLiteral("subnet mask")); }
BENCHMARK(BM_NotesSearchOf3000Notes)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
