// Filling the Create a Test dialog's chapter and test-history lists, paired
// with the same rows read through the raw SQLCipher API into a bare list, in
// the same run.
//
// The package holds 5,000 questions in 40 chapters; the user database 200
// earlier sessions of it. The layer's side is what the dialog does when it
// opens: the chapter query and one count query per chapter (clsSession's
// questioninchpater, which reads and shuffles the ids it counts), the
// session query, the score, date and test-type texts of every row, and one
// reset of each list's model. The baseline runs the same queries on its own
// connections, steps through the same rows and makes the same texts into a
// list of string lists. After every round both must hold the same texts;
// otherwise the figures are refused. Goal: under 200 ms.

#include "bench/common/pairing.h"
#include "bench/common/rawdb.h"
#include "content/clspaper.h"
#include "content/sessionscore.h"
#include "core/clsdb.h"
#include "core/clsmessage.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "sessions/customtest.h"
#include "testing/listrowsmodel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <sqlite3.h>

namespace {

// The sizes depend on each other: 5,000 questions over 40 chapters make 125 in each, and both
// sides expect 40 chapter rows and 200 session rows.
constexpr int kChapters = 40;
constexpr int kQuestions = 5000;
constexpr int kSessions = 200;
constexpr int kSessionQuestions = 25;
constexpr qint32 kPaper = 7;

// Reads a schema from the source tree, found through this source's own path, so the tree must
// still be there when the benchmark runs. A file that cannot be opened ends the process, as no
// database can be built without its tables.
QString readSchema(const char *name)
{
    const QString source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("../data/schema/");
    QFile f(source + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_createatest: cannot read %s\n", name);
        std::abort();
    }
    return QString::fromUtf8(f.readAll());
}

// Shared memory, where it exists and can be written, keeps disk speed out of the figures.
// QTemporaryDir replaces the six X with a unique name.
QString benchFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable()
        ? shm + QStringLiteral("/qm_bench_createatest-XXXXXX")
        : QDir::tempPath() + QStringLiteral("/qm_bench_createatest-XXXXXX");
}

// The databases, the layer's global connections and the two raw connections, set up once for the
// run. ok turns true only at the end of the constructor, so an early return after a failure leaves
// it false and the benchmark is skipped.
struct World {
    QTemporaryDir dir{benchFolder()};
    QByteArray key = credentials::databasePassword().toUtf8();
    sqlite3 *rawPackage = nullptr;
    sqlite3 *rawUser = nullptr;
    bool ok = false;

    World()
    {
        const QString password = credentials::databasePassword();
        platform::registry::setLocations(dir.filePath("user.ini"), dir.filePath("system.ini"));
        // Answers message boxes at once, so that none can hold up a run.
        platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDOK); });

        QStringList package = {
            readSchema("package.sql"),
            QStringLiteral("INSERT INTO Paper (id, paper_code, Name) VALUES (%1, 'BP100', 'Bench')").arg(kPaper)};
        for (int c = 1; c <= kChapters; ++c) {
            package << QStringLiteral("INSERT INTO Chapter (Id, Name, seqno, Paper_id) VALUES (%1, 'Chapter %1 of"
                                      " the bench package', %1, %2)")
                           .arg(c)
                           .arg(kPaper)
                    << QStringLiteral(
                           "INSERT INTO Objectives (Id, Name, seqno, Chap_id) VALUES (%1, 'Objective', 1, %2)")
                           .arg(100 + c)
                           .arg(c);
        }
        // Question q belongs to objective 101 + q % 40 and so to chapter q % 40 + 1: question
        // 100041 falls under objective 102, chapter 2. Because 40 is a multiple of 10, the
        // quiz-only questions all land in chapters 1, 11, 21 and 31, which count 0; each of the
        // other 36 counts 125.
        for (int q = 0; q < kQuestions; ++q) {
            // Every tenth a quiz-only question, which the lists do not count.
            package << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, Question) VALUES"
                                      " (%1, %2, 1, %3, 'Which one?')")
                           .arg(100000 + q)
                           .arg(101 + q % kChapters)
                           .arg(q % 10 == 0 ? 10 : 1);
        }
        QStringList user = {readSchema("userdata.sql")};
        for (int s = 1; s <= kSessions; ++s) {
            // Spreads the values: session 1 gets type 0, 1 mark of 25 and the date 2023-01-02
            // 11:02:11, and later ones follow about 27 hours apart. Types run from -1 to 14 and
            // marks from 0 to 25.
            user << QStringLiteral("INSERT INTO Session (id, paper_id, test_type, marks, Total_time, Passing_score,"
                                   " Date, total_ques) VALUES (%1, %2, %3, %4, 60, 700, '%5', %6)")
                        .arg(s)
                        .arg(kPaper)
                        .arg(s % 16 - 1)
                        .arg(s % (kSessionQuestions + 1))
                        .arg(QDateTime(QDate(2023, 1, 1), QTime(8, 0))
                                 .addSecs(qint64(s) * 97'331)
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                        .arg(kSessionQuestions);
            // The step of 11 keeps the 25 ids of a session distinct, as the last offset, 264, is
            // far below 5,000. Session 1 takes 100037, 100048 and so on. The raw queries do not
            // read these rows.
            for (int q = 0; q < kSessionQuestions; ++q)
                user << QStringLiteral("INSERT INTO Session_ques (session_id, ques_id, qresult) VALUES (%1, %2, %3)")
                            .arg(s)
                            .arg(100000 + (s * 37 + q * 11) % kQuestions)
                            .arg(q % 3 == 0 ? 0 : 1);
        }
        QString error;
        const QString workgroup = dir.filePath("drillpack.ovs");
        const QString packageFile = dir.filePath("BP100.ovp");
        const QString userFile = dir.filePath("userData.ovp");
        if (!dao::buildWorkgroup(workgroup, password,
                                 {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000, &error)
            || !dao::buildDatabase(packageFile, password, package, &error)
            || !dao::buildDatabase(userFile, password, user, &error)) {
            std::fprintf(stderr, "bench_createatest: %s\n", qPrintable(error));
            return;
        }
        setSystemDatabase(workgroup);
        gclsContentDB().dbPath = packageFile;
        gclsUserDB().dbPath = userFile;
        if (!gclsContentDB().connectdrillpack(true) || !gclsUserDB().connectdrillpack(true)) {
            std::fprintf(stderr, "bench_createatest: cannot open the databases\n");
            return;
        }
        gclsPaper().paperID = kPaper;
        rawPackage = bench::openRaw(packageFile, key);
        rawUser = bench::openRaw(userFile, key);
        ok = rawPackage && rawUser;
    }
    ~World()
    {
        // The body runs before the members are destroyed, so the folder is removed after the raw
        // connections have let go of its files. Closing a null handle does nothing.
        sqlite3_close_v2(rawPackage);
        sqlite3_close_v2(rawUser);
    }
};

// Built on first use, which is inside the benchmark and after main() has made the application
// object; its cost falls outside the timed rounds.
World &world()
{
    static World w;
    return w;
}

// ---- the layer's side --------------------------------------------------------------

struct LayerLists {
    ListRowsModel chapters{CustomTestList::Chapter};
    ListRowsModel history{CustomTestList::History};

    // Fails on a wrong row count, so a short read cannot pass as a fast one.
    bool fill()
    {
        CustomTestSources sources;
        chapters.setRows(sources.fillChapterList());
        history.setRows(sources.fillTestHistoryList());
        return chapters.count() == kChapters && history.count() == kSessions;
    }

    // Chapters first, then history, the same order as in rawLists(), since the two results are
    // compared position by position.
    QList<QStringList> texts() const
    {
        QList<QStringList> all;
        for (const ListRowsModel *m : {&chapters, &history}) {
            for (const ListRow &row : m->rows())
                all << row.texts;
        }
        return all;
    }
};

// ---- the baseline: the raw API into a bare list ----------------------------------------

class Statement {
public:
    // A failed prepare leaves the handle null, which callers must test through st() before they
    // step. Finalizing null does nothing.
    Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr); }
    ~Statement() { sqlite3_finalize(m_st); }
    sqlite3_stmt *st() const { return m_st; }
    bool row() { return sqlite3_step(m_st) == SQLITE_ROW; }
    // Copies the text, since SQLite's pointer is valid only until the next step, and turns NULL
    // into a null string.
    QString text(int column) const
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, column));
        return t ? QString::fromUtf8(t) : QString();
    }
    int integer(int column) const { return sqlite3_column_int(m_st, column); }

private:
    sqlite3_stmt *m_st = nullptr;
};

bool rawLists(QList<QStringList> &rows)
{
    World &w = world();
    rows.clear();
    Statement chapters(w.rawPackage, "SELECT Chapter.id, Chapter.Name FROM Chapter");
    Statement count(w.rawPackage,
                    "SELECT Question.Id FROM Chapter JOIN Objectives ON Chapter.Id = Objectives.Chap_id"
                    " JOIN Question ON Objectives.Id = Question.Q_type WHERE Question.Difficulty_level NOT IN"
                    " (10,12,13,14,15) AND Question.testno >= 0 AND Chapter.Id = ?");
    if (!chapters.st() || !count.st())
        return false;
    int n = 0;
    while (chapters.row()) {
        sqlite3_bind_int(count.st(), 1, chapters.integer(0));
        // Keeps the ids instead of only counting them, to match the layer, which reads them too.
        QList<qint32> ids;
        while (count.row())
            ids << count.integer(0);
        // Without the reset the next bind would fail and the statement would keep the old
        // chapter's id.
        sqlite3_reset(count.st());
        const QString questions = QString::number(ids.size());
        rows << QStringList{QString::number(++n), chapters.text(1), questions, questions};
    }

    Statement sessions(w.rawUser,
                       "SELECT test_type, Id, Date, Marks, Total_ques FROM Session WHERE Paper_id = ?"
                       " AND Total_ques > 0 AND id > 0");
    if (!sessions.st())
        return false;
    sqlite3_bind_int(sessions.st(), 1, kPaper);
    const QLocale locale = QLocale::system();
    n = 0;
    while (sessions.row()) {
        const qint32 score = computeMarksObtaind(sessions.integer(3), sessions.integer(4));
        const QDateTime when = QDateTime::fromString(sessions.text(2), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // The score is shown out of 1000 and, divided by ten, as a percentage with two decimals:
        // 720 gives 72.00 in a locale with a decimal point. Types -1 to 14 pick messages 6209 to
        // 6224.
        rows << QStringList{QString::number(++n),
                            generalDateText(when),
                            QString::number(sessions.integer(4)),
                            QString::number(score),
                            QStringLiteral("1000"),
                            locale.toString(double(score) / 10.0, 'f', 2),
                            gclsMessage().msg(6210 + sessions.integer(0))};
    }
    return rows.size() == kChapters + kSessions;
}

void BM_FillChapterAndHistoryLists(benchmark::State &state)
{
    if (!world().ok) {
        state.SkipWithError("no bench databases");
        return;
    }
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {0, 200.0});
    for (auto _ : state) {
        // Fresh lists for each round, made outside the timed calls and kept for the comparison.
        LayerLists layer;
        QList<QStringList> raw;
        if (!pairing.round([&] { return layer.fill(); }, [&] { return rawLists(raw); }))
            break;
        // Compared after the round, so the check costs neither side time. A difference refuses the
        // figures and ends the loop; report() still runs.
        if (layer.texts() != raw) {
            pairing.refuse("the raw rows differ from the lists");
            break;
        }
    }
    pairing.report();
}
BENCHMARK(BM_FillChapterAndHistoryLists)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
