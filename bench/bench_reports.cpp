// The screens after a test and the reports at real sizes, on the demo package
// grown to 6,000 more questions (copies of its own, with their options and
// note links) and a user database of answered sessions: right, wrong and
// unanswered questions, interactive ones with part marks, bookmarks.
//
// Each figure is timed from the user's command until the page is shown and
// answers a synchronous read, paired in the same run with a bare
// QWebEngineView loading the same page (sealed as the control loads it) until
// loadFinished:
//   BM_EndTest/n             message 1015 answered Yes, the cut of the
//                            questions not reached, the result page (n questions)
//   BM_ResultFromHistory/n   the history's "result" command on a test of n questions
//   BM_ItemReview/n          the item review of a running test of n questions
//   BM_TestHistory/n         the test history from its menu, n finished tests
//   BM_ObjectiveReadiness/n  the objective readiness from its menu, n finished tests
//   BM_TestReadiness/n       the test readiness from its menu, n finished tests
// Goals: the first three under 100 ms at 50 questions and 250 ms at 500; the
// reports under 100 ms at 100 tests and 300 ms at 1,000.
//
// The page builders alone (no page written, no pairing) tell where the rest
// of the time goes: BM_BuildResult, BM_BuildItemReview, BM_BuildHistory,
// BM_BuildObjectiveReadiness, BM_BuildTestReadiness; BM_ReadRows is the
// queries of the result page's rows alone, and BM_WritePage the control's
// write of a page against the same page loaded bare.

#include "app/wiring.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/pagebridge.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "sessions/reports.h"
#include "sessions/testpages.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"
#include "testing/layerreset.h"
#include "testing/performance.h"
#include "testing/result.h"
#include "testing/testscreen.h"
#include "testing/testwindows.h"

#include "bench/common/browserbench.h"
#include "bench/common/demopackage.h"
#include "bench/common/pairing.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineView>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include <unistd.h>

namespace {

constexpr qint32 kFirstCopy = 300000; // ids of the package's added questions
constexpr int kCopies = 6000;
constexpr qint32 kMasterPaper = -7; // sessions kept to be copied, listed nowhere
constexpr qint32 kFirstMaster = 30001;
constexpr qint32 kFirstRunning = 20001;

struct World {
    QTemporaryDir root;
    main_mdi *window = nullptr;
    QWebEngineView *view = nullptr;
    qint32 paper = 0;
    QList<qint32> pool;            // question ids a session draws from
    std::map<int, qint32> masters; // questions -> a finished session of that many
    QList<qint32> historyMasters;  // the kinds of test the history holds
    int history = -1;              // finished tests listed now
    qint32 nextRunning = kFirstRunning;
    qint32 period = 1; // the added questions repeat the package's own after so many
};

World *g = nullptr;

// The demo package from its sources, with kCopies more questions: copies of
// its test questions (options, explanations, modules and note links alike).
bool buildPackage(const QString &path)
{
    return bench::buildDemoPackage(
        path,
        {QStringLiteral(
             "CREATE TEMP TABLE tpl (k INTEGER PRIMARY KEY, Id INTEGER);"
             "INSERT INTO tpl (Id) SELECT Id FROM Question WHERE Difficulty_level NOT IN (10,12,13,14,15)"
             " AND testno >= 0 ORDER BY Id;"
             "CREATE TEMP TABLE copies AS WITH RECURSIVE n(i) AS"
             " (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
             " SELECT %1 + n.i AS newId, tpl.Id AS oldId FROM n JOIN tpl"
             " ON tpl.k = 1 + n.i % (SELECT count(*) FROM tpl);"
             "INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, Analysis, Figure,"
             " dummy, reference, dragndrop) SELECT c.newId, q.Q_type, 0, q.Difficulty_level, q.demo, q.caseid,"
             " q.Question, q.Analysis, q.Figure, q.dummy, q.reference, q.dragndrop FROM copies c JOIN Question q"
             " ON q.Id = c.oldId;"
             "INSERT INTO Answer (Id, Ques_id, answer, correct) SELECT c.newId * 100 + a.Id % 100, c.newId,"
             " a.answer, a.correct FROM copies c JOIN Answer a ON a.Ques_id = c.oldId;"
             "INSERT INTO question_fact (ques_id, fact_id) SELECT c.newId, f.fact_id FROM copies c"
             " JOIN question_fact f ON f.ques_id = c.oldId;"
             "DROP TABLE copies; DROP TABLE tpl;")
             .arg(kFirstCopy)
             .arg(kCopies - 1)});
}

dao::DatabasePtr user() { return gclsUserDB().dbsVastrum; }

qint64 number(const QString &sql, const QVariantList &params = {})
{
    const dao::RecordsetPtr rst = user()->OpenRecordset(sql, dao::dbOpenSnapshot, params);
    return rst && rst->RecordCount() > 0 ? rst->Fields(0).toLongLong() : 0;
}

// Answers every question of a new session as a user would have: seven in
// ten right, two wrong (an interactive question with part of its marks), one
// left open; every seventh question bookmarked.
bool answerSession(qint32 session, int shift)
{
    QHash<qint32, qint32> correct;
    dao::RecordsetPtr options;
    gclsContentDB().getData(QStringLiteral("SELECT Id, correct FROM Answer"), options);
    for (; options && !options->EOF(); options->MoveNext())
        correct.insert(options->Fields(0).toInt(), options->Fields(1).toInt());

    struct Row {
        qint32 question = 0;
        qint32 qid = 0;
        QList<QPair<qint32, qint32>> options; // Session_Answer id, answer id
    };
    QList<Row> rows;
    const dao::RecordsetPtr rst = user()->OpenRecordset(
        QStringLiteral("SELECT q.id, q.ques_id, a.id, a.answer_id FROM Session_ques q JOIN Session_Answer a"
                       " ON a.Sess_Ques_id = q.id WHERE q.session_id = ? ORDER BY q.id, a.id"),
        dao::dbOpenSnapshot, {session});
    for (; rst && !rst->EOF(); rst->MoveNext()) {
        const qint32 question = rst->Fields(0).toInt();
        if (rows.isEmpty() || rows.last().question != question)
            rows.append({question, rst->Fields(1).toInt(), {}});
        rows.last().options.append({rst->Fields(2).toInt(), rst->Fields(3).toInt()});
    }
    if (!gclsUserDB().wks->BeginTrans())
        return false;
    bool ok = true;
    qint32 marks = 0;
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        const int kind = int((i + shift) % 10);
        const bool right = kind < 7;
        const bool open = kind == 9;
        QVariant result = 0;
        QVariant detail;
        if (row.options.size() == 1) {
            // Interactive: its marks, or half of them.
            const qint32 worth = qMax(correct.value(row.options.first().second), 1);
            const qint32 earned = open ? 0 : right ? worth : worth / 2;
            if (!open) {
                ok = user()->Execute(QStringLiteral("UPDATE Session_Answer SET user_ans = ? WHERE id = ?"),
                                     {QString::number(earned), row.options.first().first})
                    == 1;
                detail = QStringLiteral("<SMANS></SMANS>");
            }
            result = std::round(double(earned) / worth * 100) / 100;
        } else if (!open) {
            bool chosenWrong = false;
            for (const auto &[id, answer] : row.options) {
                const qint32 c = correct.value(answer);
                const bool isRight = c >= 1 || c == -1;
                bool choose = right ? isRight : (!isRight && !chosenWrong);
                chosenWrong = chosenWrong || (choose && !right);
                ok = ok
                    && user()->Execute(QStringLiteral("UPDATE Session_Answer SET user_ans = ? WHERE id = ?"),
                                       {choose ? QStringLiteral("1") : QStringLiteral("0"), id})
                        == 1;
            }
            result = right ? 1 : 0;
        }
        if (result.toDouble() == 1.0)
            ++marks;
        ok = ok
            && user()->Execute(QStringLiteral("UPDATE Session_ques SET qresult = ?, ansdetail = ? WHERE id = ?"),
                               {result, detail, row.question})
                == 1;
        if (ok && i % 7 == 3) {
            ok = user()->Execute(QStringLiteral("INSERT INTO userfeedback (item_id, item_type, bookmark)"
                                                " SELECT ?, 'qus', -1 WHERE NOT EXISTS (SELECT 1 FROM userfeedback"
                                                " WHERE item_id = ? AND item_type = 'qus')"),
                                 {QString::number(row.qid), QString::number(row.qid)})
                >= 0;
        }
    }
    ok = ok
        && user()->Execute(QStringLiteral("UPDATE Session SET marks = ?, paper_id = ? WHERE id = ?"),
                           {marks, kMasterPaper, session})
            == 1;
    if (ok)
        return gclsUserDB().wks->CommitTrans();
    gclsUserDB().wks->Rollback();
    return false;
}

// A finished session of n questions, kept under the id given: questions of
// the pool, or from the first added question on when from is given.
bool makeMaster(qint32 id, int n, qint16 type, int shift, qint32 from = 0)
{
    QList<qint32> ids;
    for (int i = 0; i < n; ++i)
        ids << (from > 0 ? from + i : g->pool.at((shift * 37 % 500 + i) % g->pool.size()));
    ids << 0;
    clsSession &s = gclsSession();
    if (s.createtestnew(id, g->paper, 90, 700, ids, type) != id)
        return false;
    return answerSession(id, shift);
}

// A copy of a finished session, with all its answers, under a new id; with
// a shift, of the added questions that many further on (a whole number of
// rounds of the copied questions, so each has the same options).
bool copySession(qint32 from, qint32 to, const QDateTime &when, qint32 shift = 0)
{
    const qint64 first = number(QStringLiteral("SELECT min(id) FROM Session_ques WHERE session_id = ?"), {from});
    const qint64 last = number(QStringLiteral("SELECT max(id) FROM Session_ques WHERE session_id = ?"), {from});
    bool ok = user()->Execute(
                  QStringLiteral("INSERT INTO Session (id, paper_id, test_type, marks, Total_time, Time_elaps,"
                                 " Passing_score, Date, total_ques, learnMode, noneOftheAbove, eachQTime, waittime,"
                                 " showans) SELECT ?, ?, test_type, marks, Total_time, Time_elaps, Passing_score, ?,"
                                 " total_ques, learnMode, noneOftheAbove, eachQTime, waittime, showans FROM Session"
                                 " WHERE id = ?"),
                  {to, g->paper, when, from})
        == 1;
    ok = ok
        && user()->Execute(QStringLiteral("INSERT INTO Session_ques (session_id, ques_id, Mark, ansdetail, qresult)"
                                          " SELECT ?, ques_id + ?, Mark, ansdetail, qresult FROM Session_ques"
                                          " WHERE session_id = ? ORDER BY id"),
                           {to, shift, from})
            > 0;
    const qint64 offset = number(QStringLiteral("SELECT min(id) FROM Session_ques WHERE session_id = ?"), {to}) - first;
    ok = ok
        && user()->Execute(QStringLiteral("INSERT INTO Session_Answer (Sess_Ques_id, answer_id, user_ans)"
                                          " SELECT Sess_Ques_id + ?, answer_id + ?, user_ans FROM Session_Answer"
                                          " WHERE Sess_Ques_id BETWEEN ? AND ? ORDER BY id"),
                           {offset, qint64(shift) * 100, first, last})
            > 0;
    return ok;
}

bool dropSessions(const QString &where, const QVariantList &params = {})
{
    const QString sessions = QStringLiteral("SELECT id FROM Session WHERE ") + where;
    return user()->Execute(QStringLiteral("DELETE FROM Session_Answer WHERE Sess_Ques_id IN"
                                          " (SELECT id FROM Session_ques WHERE session_id IN (%1))")
                               .arg(sessions),
                           params)
        >= 0
        && user()->Execute(QStringLiteral("DELETE FROM Session_ques WHERE session_id IN (%1)").arg(sessions), params)
        >= 0
        && user()->Execute(QStringLiteral("DELETE FROM Session WHERE ") + where, params) >= 0;
}

// The package's history: exactly n finished tests of the kinds the masters
// hold, one a day, and nothing else of the package.
bool setHistory(int n)
{
    if (g->history == n)
        return true;
    if (!dropSessions(QStringLiteral("paper_id = ?"), {g->paper}))
        return false;
    // A session's date is a day, without a time.
    const QDateTime start(QDate(2023, 1, 1), QTime(0, 0));
    // Spread over the whole package, as a user's tests are.
    const qsizetype kinds = g->historyMasters.size();
    const int rounds = kCopies / g->period - 2;
    for (int i = 0; i < n; ++i) {
        const qint32 shift = qint32((i / kinds) % rounds) * g->period;
        if (!copySession(g->historyMasters.at(i % kinds), i + 1, start.addDays(i), shift))
            return false;
    }
    g->history = n;
    gclsPaper().havehistory = n > 0;
    return true;
}

qint32 master(int n)
{
    auto it = g->masters.find(n);
    if (it != g->masters.end())
        return it->second;
    const qint32 id = kFirstMaster + qint32(g->masters.size());
    if (!makeMaster(id, n, 1, int(g->masters.size())))
        return 0;
    g->masters[n] = id;
    return id;
}

// A running copy of the finished test of n questions, added to the history.
qint32 runningCopy(int n)
{
    const qint32 from = master(n);
    const qint32 id = g->nextRunning++;
    if (from == 0 || !copySession(from, id, QDate::currentDate().startOfDay()))
        return 0;
    g->history = -1; // no longer the history set up
    return id;
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void closeScreens()
{
    g->window->closeAllForms(QStringLiteral("whatsnew"));
    settle();
}

double bareLoad(const QString &page)
{
    bool loaded = false;
    bool ok = false;
    QEventLoop loop;
    auto c = QObject::connect(g->view, &QWebEngineView::loadFinished, &loop, [&](bool finished) {
        loaded = true;
        ok = finished;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    // From a file in the theme folder (where the program's pages may load
    // files from), whatever its size: an address holding the page takes at most 2 MB.
    const QString file = QDir(gclsOptions().Theme_path).filePath(QStringLiteral("bare.html"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(wbPage::sealed(page)) < 0)
        return -1;
    out.close();
    QElapsedTimer t;
    t.start();
    g->view->load(QUrl::fromLocalFile(file));
    if (!loaded)
        loop.exec();
    const double ns = double(t.nsecsElapsed());
    QObject::disconnect(c);
    return loaded && ok ? ns : -1;
}

// The command, until the window's page answers a read with its title.
double untilShown(const std::function<void()> &command, const std::function<wb *()> &control, const QString &title,
                  QString &page)
{
    QElapsedTimer t;
    t.start();
    command();
    wb *shown = control();
    const QString read = shown ? shown->title() : QString();
    const double ns = double(t.nsecsElapsed());
    if (read != title)
        return -1;
    page = shown->documentText();
    return ns;
}

// Rounds until the ratio settles, fewer on the large sizes.
void pairRounds(benchmark::State &state, bench::Goal goal, const std::function<bool()> &prepare,
                const std::function<double(QString &)> &layer)
{
    const int n = int(state.range(0));
    const std::size_t minRounds = n >= 1000 ? 5 : 10;
    const std::size_t maxRounds = n >= 1000 ? 12 : 40;
    bench::Pairing pairing(state, bench::Unit::Milliseconds, goal);
    // The page the layer showed last: the first round's layer goes first,
    // and every round shows a page of the same make.
    QString page;
    for (auto _ : state) {
        pairing.roundsUntilStable(0.05, minRounds, maxRounds, [&] {
            if (!prepare()) {
                pairing.refuse("the round could not be set up");
                return false;
            }
            return pairing.selfTimedRound([&] { return layer(page); },
                                          [&] { return page.isEmpty() ? -1.0 : bareLoad(page); });
        });
    }
    pairing.report();
}

bench::Goal questionsGoal(int n) { return {0, n <= 50 ? 100.0 : n <= 500 ? 250.0 : 0}; }

bench::Goal reportGoal(int n) { return {0, n <= 100 ? 100.0 : n <= 1000 ? 300.0 : 0}; }

// ---- the test's end, its result and its item review ----------------------------------

void BM_EndTest(benchmark::State &state)
{
    const int n = int(state.range(0));
    const qint32 reached = n - n / 10;
    testscreen *test = nullptr;
    qint32 running = 0;
    const auto prepare = [&] {
        closeScreens();
        if (running != 0)
            dropSessions(QStringLiteral("id = ?"), {running});
        running = runningCopy(n);
        if (running == 0)
            return false;
        clsSession &s = gclsSession();
        s.getSessionQues(running, QString());
        s.testMode = true;
        test = openTestWindow(g->window);
        // The user has reached nine questions in ten.
        s.maxrecshown = reached;
        return test && currentScreen() == QLatin1String("test");
    };
    const auto layer = [&](QString &page) {
        const double ns = untilShown([&] { test->result_b_Click(); },
                                     [] {
                                         result *r = resultWindow(g->window);
                                         return r ? r->wb1 : nullptr;
                                     },
                                     QStringLiteral("Test result"), page);
        return gclsSession().sessionTotalQues == reached ? ns : -1;
    };
    pairRounds(state, questionsGoal(n), prepare, layer);
    closeScreens();
    dropSessions(QStringLiteral("id = ?"), {running});
}
BENCHMARK(BM_EndTest)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResultFromHistory(benchmark::State &state)
{
    const int n = int(state.range(0));
    qint32 session = 0;
    performance *report = nullptr;
    const auto prepare = [&] {
        closeScreens();
        if (session == 0) {
            if (!setHistory(10))
                return false;
            session = runningCopy(n);
        }
        if (session == 0)
            return false;
        openReportWindow(g->window, 0);
        report = reportWindow(g->window);
        return report && report->wb1;
    };
    const auto layer = [&](QString &page) {
        PageElement button;
        button.valid = true;
        button.tagName = QStringLiteral("BUTTON");
        button.attributes.insert(QStringLiteral("func"), QStringLiteral("result"));
        button.attributes.insert(QStringLiteral("testid"), QString::number(session));
        button.attributes.insert(QStringLiteral("havewrong"), QStringLiteral("1"));
        return untilShown([&] { Q_EMIT report->wb1->Click(QStringLiteral("result"), button, button); },
                          [] {
                              result *r = resultWindow(g->window);
                              return r ? r->wb1 : nullptr;
                          },
                          QStringLiteral("Test result"), page);
    };
    pairRounds(state, questionsGoal(n), prepare, layer);
    closeScreens();
    dropSessions(QStringLiteral("id = ?"), {session});
}
BENCHMARK(BM_ResultFromHistory)
    ->Arg(50)
    ->Arg(500)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_ItemReview(benchmark::State &state)
{
    const int n = int(state.range(0));
    closeScreens();
    const qint32 running = runningCopy(n);
    clsSession &s = gclsSession();
    s.getSessionQues(running, QString());
    s.testMode = true;
    testscreen *test = openTestWindow(g->window);
    const auto prepare = [&] {
        if (!test)
            return false;
        test->moverecord(QString()); // back on the question
        settle();
        return !test->isShowingReview;
    };
    const auto layer = [&](QString &page) {
        return untilShown([&] { test->showItemReview(); }, [&] { return test->wb1; }, QStringLiteral("Item review"),
                          page);
    };
    pairRounds(state, questionsGoal(n), prepare, layer);
    closeScreens();
    dropSessions(QStringLiteral("id = ?"), {running});
}
BENCHMARK(BM_ItemReview)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the reports -----------------------------------------------------------------------

void pairReport(benchmark::State &state, const char *item, const QString &title)
{
    const int n = int(state.range(0));
    const auto prepare = [&] {
        closeScreens();
        return setHistory(n);
    };
    const auto layer = [&](QString &page) {
        return untilShown([&] { g->window->runMenuCommand(QLatin1String(item)); },
                          [] {
                              performance *p = reportWindow(g->window);
                              return p ? p->wb1 : nullptr;
                          },
                          title, page);
    };
    pairRounds(state, reportGoal(n), prepare, layer);
    closeScreens();
}

void BM_TestHistory(benchmark::State &state) { pairReport(state, "m_performance", QStringLiteral("Test history")); }
BENCHMARK(BM_TestHistory)->Arg(10)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ObjectiveReadiness(benchmark::State &state)
{
    pairReport(state, "m_objectivereadiness", QStringLiteral("Objective readiness"));
}
BENCHMARK(BM_ObjectiveReadiness)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TestReadiness(benchmark::State &state)
{
    pairReport(state, "m_testreadiness", QStringLiteral("Test readiness"));
}
BENCHMARK(BM_TestReadiness)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the control's write alone ------------------------------------------------------------

// The item review page of n questions written into a browser control of its
// own until a read answers, against the bare load of the same page: what the
// control adds to the engine's own work.
void BM_WritePage(benchmark::State &state)
{
    closeScreens();
    const qint32 session = master(int(state.range(0)));
    clsSession &s = gclsSession();
    s.getSessionQues(session, QString());
    s.testMode = true;
    const QString page = getItemReviewHTML(s);
    QWidget holder(g->window);
    holder.resize(1016, 540);
    holder.show();
    wb control(&holder);
    control.resize(1016, 540);
    control.show();
    pairRounds(
        state, {}, [] { return true; },
        [&](QString &shown) {
            return untilShown([&] { control.setdocument(page); }, [&] { return &control; },
                              QStringLiteral("Item review"), shown);
        });
}
BENCHMARK(BM_WritePage)->Arg(50)->Arg(500)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the builders alone -----------------------------------------------------------------

void BM_BuildResult(benchmark::State &state)
{
    closeScreens();
    const qint32 session = master(int(state.range(0)));
    clsSession &s = gclsSession();
    s.getSessionQues(session, QString());
    s.testMode = false;
    QString notes;
    for (auto _ : state)
        benchmark::DoNotOptimize(getResultHTML(s, notes, true));
}
BENCHMARK(BM_BuildResult)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_BuildItemReview(benchmark::State &state)
{
    closeScreens();
    const qint32 session = master(int(state.range(0)));
    clsSession &s = gclsSession();
    s.getSessionQues(session, QString());
    s.testMode = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(getItemReviewHTML(s));
}
BENCHMARK(BM_BuildItemReview)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The rows alone (the queries of a list page), without the page.
void BM_ReadRows(benchmark::State &state)
{
    closeScreens();
    const qint32 session = master(int(state.range(0)));
    clsSession &s = gclsSession();
    s.getSessionQues(session, QString());
    s.testMode = false;
    for (auto _ : state) {
        s.navigateQuestion(QStringLiteral("f"));
        benchmark::DoNotOptimize(s.walkQuestions(s.sessionAvailableQues, true));
    }
}
BENCHMARK(BM_ReadRows)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// A report's page built over n finished tests.
void buildReport(benchmark::State &state, const std::function<QString()> &build)
{
    closeScreens();
    if (!setHistory(int(state.range(0)))) {
        state.SkipWithError("no history");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(build());
}

void BM_BuildHistory(benchmark::State &state)
{
    buildReport(state, [] { return getPerformanceHTML(); });
}
BENCHMARK(BM_BuildHistory)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BuildObjectiveReadiness(benchmark::State &state)
{
    ReadinessTable table;
    buildReport(state, [&table] { return getobjectiveReadinessHTML(table); });
}
BENCHMARK(BM_BuildObjectiveReadiness)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_BuildTestReadiness(benchmark::State &state)
{
    ReadinessTable table;
    buildReport(state, [&table] { return gettestReadinessHTML(table); });
}
BENCHMARK(BM_BuildTestReadiness)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- the world --------------------------------------------------------------------------

bool setUpWorld(World &world)
{
    g = &world;
    const QString program = world.root.filePath(QStringLiteral("dist/Quizmill"));
    const QString demo = world.root.filePath(QStringLiteral("dist/NF110"));
    bench::copyTree(QStringLiteral(QM_PROGRAM_DIR), program);
    bench::copyTree(QStringLiteral(QM_DIST_DIR "/NF110"), demo);
    if (!buildPackage(demo + QStringLiteral("/NF110.ovp")))
        return false;
    const QString local = world.root.filePath(QStringLiteral("local"));
    QDir().mkpath(local);
    qputenv("XDG_DATA_HOME", local.toUtf8());
    platform::registry::setLocations(world.root.filePath(QStringLiteral("user.ini")),
                                     world.root.filePath(QStringLiteral("system.ini")));
    resetTestingLayer();
    wireProgram();
    world.window = new main_mdi(program);
    world.window->MDIForm_Load(demo + QStringLiteral("/NF110.ovp"));
    world.window->resize(1016, 612);
    world.window->show();
    world.paper = gclsPaper().paperID;

    // The pool: the added questions, in an order of their own.
    for (qint32 i = 0; i < kCopies; ++i)
        world.pool << kFirstCopy + (i * 7919) % kCopies;
    // The kinds of finished test the history holds: Test A to C, a
    // diagnostic, a time test, a chapter test, of 30 to 60 questions.
    const QList<QPair<qint16, int>> kinds = {{1, 50}, {2, 40}, {3, 60}, {-4, 30}, {-5, 50}, {-11, 45}};
    dao::RecordsetPtr copied;
    gclsContentDB().getData(QStringLiteral("SELECT count(*) FROM Question WHERE Difficulty_level NOT IN"
                                           " (10,12,13,14,15) AND testno >= 0 AND Id < ?"),
                            copied, {kFirstCopy});
    world.period = copied ? qMax(copied->Fields(0).toInt(), 1) : 1;
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        const qint32 id = kFirstMaster + 100 + qint32(i);
        if (!makeMaster(id, kinds.at(i).second, kinds.at(i).first, int(i) * 3, kFirstCopy + qint32(i) * 60))
            return false;
        world.historyMasters << id;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bench::prepareBrowserProcess();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });

    World world;
    if (!setUpWorld(world)) {
        std::fprintf(stderr, "bench_reports: the package or its sessions could not be made\n");
        return 1;
    }
    QWebEngineView view;
    view.resize(1016, 540);
    view.show();
    world.view = &view;
    bareLoad(QStringLiteral("<!DOCTYPE html><title>warm</title>"));

    const int code = bench::runBenchmarks(argc, argv);
    delete world.window;
    platform::registry::resetLocations();
    return code;
}
