// Session writes paired with the same rows written through the raw
// SQLCipher API, in the same run.
//
// Creating a session of 100 questions with 5 options each (createtestnew:
// the rows, the shuffle, the option reads from the package and the load of
// the first question) against the same session, question and option rows
// inserted through the raw API in one transaction. Every round gives both
// sides a fresh copy of the same empty user database, so neither writes into
// a file the other (or an earlier round) has grown. Goal: within 2 times the
// raw inserts, well under 16 ms.
//
// Saving one answer (saveAns: option rows, result and session marks in one
// transaction) against the same rows updated to the same values through the
// raw API, both in byte-identical copies of one session. Goal: under 1 ms.
//
// After every round both files must hold the same rows; otherwise the
// figures are refused.

#include "bench/common/pairing.h"
#include "bench/common/rawdb.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/credentials.h"
#include "platform/dao/builder.h"
#include "platform/dao/dao.h"
#include "sessions/clssession.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kQuestions = 100;
constexpr int kOptions = 5;
constexpr qint32 kFirstQuestion = 200000;
constexpr qint32 kPaper = 7;
constexpr qint16 kTime = 60;
constexpr qint16 kPassing = 700;
constexpr qint16 kTestType = 1;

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
    // No open is timed here. One key derivation round for every file of the
    // process keeps the fresh files of each round cheap to open; the work
    // per page, which both sides pay, is the same.
    bench::KdfIterations rounds{1};
    QTemporaryDir dir{benchFolder()};
    QString emptyUserData; // copied for every side of every pairing
    QByteArray key = credentials::databasePassword().toUtf8();

    World()
    {
        const QString password = credentials::databasePassword();
        const QString workgroup = dir.filePath("drillpack.ovs");
        QStringList package = {readSchema("package.sql"),
                               QStringLiteral("INSERT INTO Paper (id, paper_code, Name) VALUES (%1, 'BP100', 'Bench Pack')")
                                   .arg(kPaper)};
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
        emptyUserData = dir.filePath("empty.ovp");
        QString error;
        if (!rounds.ok()
            || !dao::buildWorkgroup(workgroup, password,
                                    {{credentials::workspaceUser(), credentials::workspacePassword()}}, 1000, &error)
            || !dao::buildDatabase(dir.filePath("BP100.ovp"), password, package, &error)
            || !dao::buildDatabase(emptyUserData, password, {readSchema("userdata.sql")}, &error)) {
            std::fprintf(stderr, "bench_session: %s\n", qPrintable(error));
            std::abort();
        }
        setSystemDatabase(workgroup);
        gclsContentDB().dbPath = dir.filePath("BP100.ovp");
        if (!gclsContentDB().connectdrillpack(true)) {
            std::fprintf(stderr, "bench_session: cannot open the package\n");
            std::abort();
        }
        gclsPaper().paperID = kPaper;
    }

    // A fresh copy of the empty user database.
    QString freshCopy(const QString &name) const
    {
        const QString path = dir.filePath(name);
        QFile::remove(path);
        return QFile::copy(emptyUserData, path) ? path : QString();
    }
};

World &world()
{
    static World w;
    return w;
}

// Everything a session leaves in the user database, in a stable order: the
// session row, the question rows in test order and each question's options
// sorted (the layer shuffles them; the order is not what is compared).
QString sessionRows(sqlite3 *db)
{
    static const char *const queries[] = {
        "SELECT id, paper_id, marks, Total_time, Time_elaps, Passing_score, Date, total_ques, test_type, learnMode,"
        " noneOftheAbove, eachQTime, waittime, showans FROM Session ORDER BY id",
        "SELECT id, session_id, ques_id, Mark, ansdetail, qresult FROM Session_ques ORDER BY id",
        "SELECT Sess_Ques_id, answer_id, user_ans FROM Session_Answer ORDER BY Sess_Ques_id, answer_id",
    };
    QString rows;
    for (const char *sql : queries) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
            return QStringLiteral("cannot read: ") + QString::fromUtf8(sqlite3_errmsg(db));
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                rows += text ? QString::fromUtf8(text) : QStringLiteral("NULL");
                rows += u'|';
            }
            rows += u'\n';
        }
        sqlite3_finalize(st);
        rows += QStringLiteral("--\n");
    }
    return rows;
}

// Both files hold the same rows (read through connections of their own).
bool sameRows(const QString &layerFile, const QString &rawFile)
{
    sqlite3 *a = bench::openRaw(layerFile, world().key);
    sqlite3 *b = bench::openRaw(rawFile, world().key);
    const bool same = a && b && sessionRows(a) == sessionRows(b);
    sqlite3_close_v2(a);
    sqlite3_close_v2(b);
    return same;
}

void closeUserData()
{
    resetGclsSession(); // nothing of the file stays open
    clsDB &db = gclsUserDB();
    db.CloseDatabase();
    db.dbsVastrum.reset();
    db.wks.reset();
}

bool connectUserData(const QString &path)
{
    closeUserData();
    gclsUserDB().dbPath = path;
    return !path.isEmpty() && gclsUserDB().connectdrillpack(true);
}

// The raw API's side: one connection to its own file.
class RawWriter {
public:
    explicit RawWriter(const QString &path) : m_db(bench::openRaw(path, world().key)) {}
    ~RawWriter() { sqlite3_close_v2(m_db); }
    RawWriter(const RawWriter &) = delete;
    RawWriter &operator=(const RawWriter &) = delete;
    bool isOpen() const { return m_db != nullptr; }

    // What createtestnew writes: one session row, 100 question rows, 500
    // option rows, one transaction.
    bool writeSession()
    {
        constexpr qint32 session = 1;
        const QByteArray date = QDate::currentDate().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        bool ok = exec("BEGIN");
        Statement row(m_db,
                      "INSERT INTO Session (id, paper_id, marks, Total_time, Passing_score, Date, total_ques,"
                      " test_type, learnMode, noneOftheAbove, eachQTime, waittime, showans)"
                      " VALUES (?, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)");
        Statement question(m_db, "INSERT INTO Session_ques (session_id, ques_id) VALUES (?, ?)");
        Statement option(m_db, "INSERT INTO Session_Answer (Sess_Ques_id, answer_id) VALUES (?, ?)");
        ok = ok && row.st && question.st && option.st;
        if (ok) {
            sqlite3_bind_int(row.st, 1, session);
            sqlite3_bind_int(row.st, 2, kPaper);
            sqlite3_bind_int(row.st, 3, kTime);
            sqlite3_bind_int(row.st, 4, kPassing);
            sqlite3_bind_text(row.st, 5, date.constData(), int(date.size()), SQLITE_STATIC);
            sqlite3_bind_int(row.st, 6, kQuestions);
            sqlite3_bind_int(row.st, 7, kTestType);
            ok = row.run();
        }
        for (int i = 0; ok && i < kQuestions; ++i) {
            const qint32 q = kFirstQuestion + i;
            sqlite3_bind_int(question.st, 1, session);
            sqlite3_bind_int(question.st, 2, q);
            ok = question.run();
            const sqlite3_int64 questionRow = sqlite3_last_insert_rowid(m_db);
            for (int k = 1; ok && k <= kOptions; ++k) {
                sqlite3_bind_int64(option.st, 1, questionRow);
                sqlite3_bind_int(option.st, 2, q * 10 + k);
                ok = option.run();
            }
        }
        return finish(ok);
    }

    // What saving one answer writes: each option's flag, the question's
    // result, the session's marks, one transaction.
    bool writeAnswer(const QList<qint64> &optionRows, const QString &choices, qint64 questionRow, int result)
    {
        bool ok = exec("BEGIN");
        Statement option(m_db, "UPDATE Session_Answer SET user_ans = ? WHERE id = ?");
        Statement qresult(m_db, "UPDATE Session_ques SET qresult = ? WHERE id = ?");
        Statement marks(m_db, "UPDATE Session SET marks = ? WHERE id = 1");
        ok = ok && option.st && qresult.st && marks.st;
        for (qsizetype i = 0; ok && i < optionRows.size(); ++i) {
            const char flag = choices.at(i) == u'1' ? '1' : '0';
            sqlite3_bind_text(option.st, 1, &flag, 1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(option.st, 2, optionRows.at(i));
            ok = option.run();
        }
        if (ok) {
            sqlite3_bind_int(qresult.st, 1, result);
            sqlite3_bind_int64(qresult.st, 2, questionRow);
            ok = qresult.run();
        }
        if (ok) {
            sqlite3_bind_int(marks.st, 1, result);
            ok = marks.run();
        }
        return finish(ok);
    }

    sqlite3 *db() const { return m_db; }

private:
    struct Statement {
        sqlite3_stmt *st = nullptr;
        Statement(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
        ~Statement() { sqlite3_finalize(st); }
        bool run()
        {
            const bool done = sqlite3_step(st) == SQLITE_DONE;
            sqlite3_reset(st);
            return done;
        }
    };

    bool exec(const char *sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool finish(bool ok)
    {
        if (ok && exec("COMMIT"))
            return true;
        exec("ROLLBACK");
        return false;
    }

    sqlite3 *m_db = nullptr;
};

// Every round: fresh files for both sides, then the creation on each. Only
// the two creations are timed (manual time).
void BM_CreateSession(benchmark::State &state)
{
    World &w = world();
    const QList<qint32> ids = questionList();
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {2.0, 16.0});
    for (auto _ : state) {
        const QString layerFile = w.freshCopy(QStringLiteral("create-layer.ovp"));
        const QString rawFile = w.freshCopy(QStringLiteral("create-raw.ovp"));
        auto raw = std::make_unique<RawWriter>(rawFile);
        if (!connectUserData(layerFile) || !raw->isOpen()) {
            pairing.refuse("cannot open the fresh user databases");
            break;
        }
        const bool done = pairing.round(
            [&] { return gclsSession().createtestnew(0, kPaper, kTime, kPassing, ids, kTestType) == 1; },
            [&] { return raw->writeSession(); });
        raw.reset();
        if (done && !sameRows(layerFile, rawFile))
            pairing.refuse("the raw inserts wrote other rows than createtestnew");
        closeUserData();
        if (!done || pairing.refused())
            break;
    }
    pairing.report();
}
BENCHMARK(BM_CreateSession)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// One session made by the layer, copied byte for byte for the raw side; then
// the same answer saved on both, alternating a right and a wrong one.
void BM_SaveAnswer(benchmark::State &state)
{
    World &w = world();
    bench::Pairing pairing(state, bench::Unit::Microseconds, {0, 1.0});
    const QString layerFile = w.freshCopy(QStringLiteral("save-layer.ovp"));
    const QString rawFile = w.dir.filePath(QStringLiteral("save-raw.ovp"));
    if (!connectUserData(layerFile)) {
        state.SkipWithError("cannot open the user database");
        return;
    }
    clsSession &session = gclsSession(); // made anew by the connect
    if (session.createtestnew(0, kPaper, kTime, kPassing, questionList(), kTestType) != 1) {
        state.SkipWithError("createtestnew failed");
        return;
    }
    session.navigateQuestion(QStringLiteral("n")); // the second question, rows of its own
    QFile::remove(rawFile);
    RawWriter raw(QFile::copy(layerFile, rawFile) ? rawFile : QString());
    if (!raw.isOpen()) {
        state.SkipWithError("cannot copy the session");
        return;
    }

    // The second question's option rows in display order, and which is right.
    QList<qint64> optionRows;
    QString right, wrong;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(raw.db(),
                       "SELECT a.id, a.answer_id, q.id FROM Session_Answer a JOIN Session_ques q ON q.id = a.Sess_Ques_id"
                       " WHERE q.ques_id = ? ORDER BY a.id",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, kFirstQuestion + 1);
    qint64 questionRow = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        optionRows << sqlite3_column_int64(st, 0);
        const bool correct = sqlite3_column_int64(st, 1) % 10 == 2;
        right += correct ? u'1' : u'0';
        wrong += correct ? u'0' : u'1';
        questionRow = sqlite3_column_int64(st, 2);
    }
    sqlite3_finalize(st);
    if (optionRows.size() != kOptions) {
        state.SkipWithError("the session has not the options expected");
        return;
    }

    int i = 0;
    for (auto _ : state) {
        const bool correct = i++ % 2 == 0;
        const QString &choices = correct ? right : wrong;
        const bool done = pairing.round([&] { return session.saveAns(choices, QString()); },
                                        [&] { return raw.writeAnswer(optionRows, choices, questionRow, correct ? 1 : 0); });
        if (!done)
            break;
        // Every round writes one of two answers; the first rounds of each and
        // the last show whether the files agree (comparing costs more than a save).
        if (i <= 4 && !sameRows(layerFile, rawFile)) {
            pairing.refuse("the raw updates wrote other values than saveAns");
            break;
        }
    }
    if (!pairing.refused() && !sameRows(layerFile, rawFile))
        pairing.refuse("the raw updates wrote other values than saveAns");
    closeUserData();
    pairing.report();
}
BENCHMARK(BM_SaveAnswer)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
