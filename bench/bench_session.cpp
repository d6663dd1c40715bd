// Session writes against the raw database API.
//
// Creating a session of 100 questions with 5 options each (createtestnew:
// the rows, the shuffle, the option reads from the package and the load of
// the first question) is measured side by side with the same rows inserted
// through the raw SQLCipher API in one transaction, in the same run
// (goal: within 2 times the raw inserts, well under 16 ms). Saving one
// answer (option rows, result and session marks in one transaction) has the
// goal of under 1 ms. Both figures come with their raw baselines.

#include <benchmark/benchmark.h>

#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "sessions/clssession.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int kQuestions = 100;
constexpr int kOptions = 5;
constexpr qint32 kFirstQuestion = 200000;

QString readSchema(const char *name)
{
    // The schemas of the source tree, found from this file's own path.
    const QString source = QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absoluteFilePath("../data/schema/");
    QFile f(source + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_session: cannot read %s\n", name);
        std::abort();
    }
    return QString::fromUtf8(f.readAll());
}

QList<qint32> questionList()
{
    QList<qint32> ids;
    for (int i = 0; i < kQuestions; ++i)
        ids << kFirstQuestion + i;
    ids << 0;
    return ids;
}

// In memory-backed storage where the system has it: the figures then show
// the cost of the program and the database engine, not the disk's flush
// latency, which both sides pay alike and which other processes disturb.
QString benchFolder()
{
    const QString shm = QStringLiteral("/dev/shm");
    return QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm + QStringLiteral("/qm_bench_session-XXXXXX")
                                                                  : QDir::tempPath() + QStringLiteral("/qm_bench_session-XXXXXX");
}

struct World {
    QTemporaryDir dir{benchFolder()};
    QString rawPath;

    World()
    {
        const QString key = credentials::databasePassword();
        const QString workgroup = dir.filePath("drillpack.ovs");
        QStringList package = {readSchema("package.sql"),
                               "INSERT INTO Paper (id, paper_code, Name) VALUES (7, 'BP100', 'Bench Pack')"};
        for (int i = 0; i < kQuestions; ++i) {
            const qint32 q = kFirstQuestion + i;
            package << QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, Question, Analysis)"
                                      " VALUES (%1, 1, 1, 1, 'Which one?', 'This one.')")
                           .arg(q);
            for (int k = 1; k <= kOptions; ++k)
                package << QStringLiteral("INSERT INTO Answer (Id, Ques_id, answer, correct) VALUES (%1, %2, 'Option', %3)")
                               .arg(q * 10 + k)
                               .arg(q)
                               .arg(k == 2 ? 1 : 0);
        }
        rawPath = dir.filePath("raw.ovp");
        QString error;
        if (!dao::buildWorkgroup(workgroup, key, {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000,
                                 &error)
            || !dao::buildDatabase(dir.filePath("BP100.ovp"), key, package, &error)
            || !dao::buildDatabase(dir.filePath("userData.ovp"), key, {readSchema("userdata.sql")}, &error)
            || !dao::buildDatabase(rawPath, key, {readSchema("userdata.sql")}, &error)) {
            std::fprintf(stderr, "bench_session: %s\n", qPrintable(error));
            std::abort();
        }
        setSystemDatabase(workgroup);
        gclsContentDB().dbPath = dir.filePath("BP100.ovp");
        gclsUserDB().dbPath = dir.filePath("userData.ovp");
        if (!gclsContentDB().connectdrillpack(true) || !gclsUserDB().connectdrillpack(true)) {
            std::fprintf(stderr, "bench_session: cannot open the databases\n");
            std::abort();
        }
        gclsPaper().paperID = 7;
    }
};

World &world()
{
    static World w;
    return w;
}

// The same rows through the raw API: one session row, 100 question rows,
// 500 option rows, one transaction.
class RawWriter {
public:
    RawWriter()
    {
        const QByteArray path = world().rawPath.toUtf8();
        const QByteArray key = credentials::databasePassword().toUtf8();
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_key(m_db, key.constData(), int(key.size())) != SQLITE_OK
            || sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bench_session: raw open failed\n");
            std::abort();
        }
    }
    ~RawWriter() { sqlite3_close(m_db); }

    void writeSession()
    {
        ++m_session;
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *session = nullptr;
        sqlite3_stmt *question = nullptr;
        sqlite3_stmt *option = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO Session (id, paper_id, marks, Total_time, Passing_score, Date, total_ques,"
                           " test_type) VALUES (?, 7, 0, 60, 700, '2024-01-01 00:00:00', ?, 1)",
                           -1, &session, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT INTO Session_ques (session_id, ques_id) VALUES (?, ?)", -1, &question, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (?, ?)", -1, &option,
                           nullptr);
        sqlite3_bind_int(session, 1, m_session);
        sqlite3_bind_int(session, 2, kQuestions);
        check(sqlite3_step(session));
        for (int i = 0; i < kQuestions; ++i) {
            const qint32 q = kFirstQuestion + i;
            sqlite3_bind_int(question, 1, m_session);
            sqlite3_bind_int(question, 2, q);
            check(sqlite3_step(question));
            sqlite3_reset(question);
            const sqlite3_int64 row = sqlite3_last_insert_rowid(m_db);
            for (int k = 1; k <= kOptions; ++k) {
                sqlite3_bind_int64(option, 1, row);
                sqlite3_bind_int(option, 2, q * 10 + k);
                check(sqlite3_step(option));
                sqlite3_reset(option);
            }
        }
        sqlite3_finalize(session);
        sqlite3_finalize(question);
        sqlite3_finalize(option);
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : SQLITE_ERROR);
    }

    // What one answer writes: the option flags, the result, the marks.
    void writeAnswer(int flip)
    {
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *option = nullptr;
        sqlite3_stmt *result = nullptr;
        sqlite3_stmt *marks = nullptr;
        sqlite3_prepare_v2(m_db, "UPDATE Session_Answer SET user_ans = ? WHERE id = ?", -1, &option, nullptr);
        sqlite3_prepare_v2(m_db, "UPDATE Session_ques SET qresult = ? WHERE id = ?", -1, &result, nullptr);
        sqlite3_prepare_v2(m_db, "UPDATE Session SET marks = ? WHERE id = ?", -1, &marks, nullptr);
        for (int k = 1; k <= kOptions; ++k) {
            sqlite3_bind_text(option, 1, (k + flip) % 2 ? "1" : "0", 1, SQLITE_STATIC);
            sqlite3_bind_int(option, 2, kOptions + k);
            check(sqlite3_step(option));
            sqlite3_reset(option);
        }
        sqlite3_bind_int(result, 1, flip);
        sqlite3_bind_int(result, 2, 2);
        check(sqlite3_step(result));
        sqlite3_bind_int(marks, 1, flip);
        sqlite3_bind_int(marks, 2, 1);
        check(sqlite3_step(marks));
        sqlite3_finalize(option);
        sqlite3_finalize(result);
        sqlite3_finalize(marks);
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? SQLITE_DONE : SQLITE_ERROR);
    }

private:
    static void check(int rc)
    {
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "bench_session: raw insert failed (%d)\n", rc);
            std::abort();
        }
    }
    sqlite3 *m_db = nullptr;
    int m_session = 0;
};

RawWriter &raw()
{
    static RawWriter r;
    return r;
}

void BM_CreateSession_RawInserts(benchmark::State &state)
{
    world();
    for (auto _ : state)
        raw().writeSession();
}
BENCHMARK(BM_CreateSession_RawInserts)->Unit(benchmark::kMillisecond);

// Each creation is paired with one raw write of the same rows, outside the
// timed part, so both files grow alike and the ratio compares like with like.
void BM_CreateSession(benchmark::State &state)
{
    world();
    const QList<qint32> ids = questionList();
    clsSession &session = gclsSession();
    QElapsedTimer timer;
    qint64 ours = 0;
    qint64 baseline = 0;
    for (auto _ : state) {
        timer.start();
        if (session.createtestnew(0, 7, 60, 700, ids, 1) == 0) {
            state.SkipWithError("createtestnew failed");
            return;
        }
        ours += timer.nsecsElapsed();
        state.PauseTiming();
        timer.start();
        raw().writeSession();
        baseline += timer.nsecsElapsed();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["ms_per_session"] = double(ours) / n / 1e6;
    state.counters["raw_ms_per_session"] = double(baseline) / n / 1e6;
    state.counters["ratio_to_raw"] = double(ours) / double(baseline);
}
BENCHMARK(BM_CreateSession)->Unit(benchmark::kMillisecond);

void BM_SaveAnswer_RawUpdates(benchmark::State &state)
{
    world();
    raw().writeSession(); // the raw file holds a session to update
    int i = 0;
    for (auto _ : state)
        raw().writeAnswer(i++ & 1);
}
BENCHMARK(BM_SaveAnswer_RawUpdates)->Unit(benchmark::kMicrosecond);

void BM_SaveAnswer(benchmark::State &state)
{
    world();
    clsSession &session = gclsSession();
    if (session.createtestnew(0, 7, 60, 700, questionList(), 1) == 0) {
        state.SkipWithError("createtestnew failed");
        return;
    }
    session.navigateQuestion(QStringLiteral("n"));
    const QString answers[] = {QStringLiteral("01000"), QStringLiteral("10100")};
    int i = 0;
    for (auto _ : state) {
        if (!session.saveAns(answers[i++ & 1], QString())) {
            state.SkipWithError("saveAns failed");
            return;
        }
    }
}
BENCHMARK(BM_SaveAnswer)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
