// Moving to the next question in the test window: the answer on the page
// saved, the next question loaded, its page built and written, until the
// next synchronous read of the page returns; side by side in one run with a
// bare QWebEngineView::setHtml of the same page (as the control loads it,
// sealed with its content policy) until loadFinished.
// Goal: within one display frame (under 16 ms) and at most half the bare
// load: the question page stays loaded and the next question replaces its
// content in place. The answer is the one its click stored (an ordinary
// question saves on every click); a second figure has the save write a
// changed answer.
// Last, a question of 100,000 nested divs (a package's text deeper than any
// exam's) beside an ordinary one: the same step onto each. Its text comes
// back as its words alone, so its page is as light as any: goal at most
// twice the ordinary step.

#include "content/clspaper.h"
#include "content/contenthooks.h"
#include "core/clsdb.h"
#include "core/clsoptions.h"
#include "core/clsuser.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "core/hooks.h"
#include "platform/dao/dao.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/clshtmlpages.h"
#include "render/pagebridge.h"
#include "render/wb.h"
#include "sessions/clssession.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"
#include "app/wiring.h"
#include "testing/layerreset.h"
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
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

QTemporaryDir *g_root = nullptr;
main_mdi *g_window = nullptr;
testscreen *g_test = nullptr;
QWebEngineView *g_view = nullptr;
QUrl g_base;

// The question of 100,000 nested divs: question 1001 with that after its
// text, and its options.
constexpr qint32 kDeep = 1900;

// The demo package from its sources with the deep question, open, and a test
// of every question of Test A and Test B.
bool openTest()
{
    if (!bench::buildDemoPackage(
            g_root->filePath(QStringLiteral("dist/NF110/NF110.ovp")),
            {QStringLiteral("INSERT INTO Question (Id, Q_type, testno, Difficulty_level, demo, caseid, Question, "
                            "Analysis, Figure, dummy, reference, dragndrop) SELECT %1, Q_type, 0, Difficulty_level, "
                            "demo, caseid, Question || replace(hex(zeroblob(100000)), '00', '<div>'), Analysis, "
                            "Figure, dummy, reference, dragndrop FROM Question WHERE Id = 1001;"
                            "INSERT INTO Answer (Id, Ques_id, answer, correct) SELECT %1 * 100 + Id % 100, %1, "
                            "answer, correct FROM Answer WHERE Ques_id = 1001;")
                 .arg(kDeep)}))
        return false;
    const QString local = g_root->filePath(QStringLiteral("local"));
    QDir().mkpath(local);
    qputenv("XDG_DATA_HOME", local.toUtf8());
    platform::registry::setLocations(g_root->filePath(QStringLiteral("user.ini")),
                                     g_root->filePath(QStringLiteral("system.ini")));
    resetTestingLayer();
    wireProgram();
    g_window = new main_mdi(g_root->filePath(QStringLiteral("dist/Quizmill")));
    g_window->MDIForm_Load(g_root->filePath(QStringLiteral("dist/NF110/NF110.ovp")));
    g_window->resize(1016, 612);
    g_window->show();
    QList<qint32> ids;
    for (qint32 id = 1001; id <= 1030; ++id)
        ids << id;
    ids << 0;
    clsSession &s = gclsSession();
    if (s.createtestnew(0, gclsPaper().paperID, 90, 700, ids, 1) == 0)
        return false;
    // As the start of a test leaves it: the test window the only screen.
    g_window->closeAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_test = openTestWindow(g_window);
    g_base = QUrl::fromLocalFile(gclsOptions().Theme_path);
    return g_test != nullptr;
}

// The next question, from the page's answer to the next page's first read.
// clicked: the answer was stored by the click that ticked it, as on an
// ordinary question, so saving it again writes nothing; otherwise the save
// writes a changed answer (the database's commit is then part of the step).
double nextQuestion(bool clicked)
{
    static int round = 0;
    clsSession &s = gclsSession();
    QString answer(s.Answers.anstotal, u'0');
    if (!answer.isEmpty())
        answer[(++round % 2) % answer.size()] = u'1';
    g_test->wb1->setGlobal(QStringLiteral("tot"), answer);
    if (clicked)
        g_test->saveAns();
    // Round the questions: from the last one back to the first.
    const QString move = s.isQuesLast ? QStringLiteral("f") : QStringLiteral("n");
    QElapsedTimer t;
    t.start();
    g_test->saveAns();
    g_test->moverecord(move);
    const QString title = g_test->wb1->title();
    const double ns = double(t.nsecsElapsed());
    // A page that is not the next question: the step did not do its work.
    return title.startsWith(QStringLiteral("Question ")) ? ns : -1;
}

// The same page as a bare view loads it.
double bareLoad(const QByteArray &page)
{
    bool loaded = false;
    QEventLoop loop;
    auto c = QObject::connect(g_view, &QWebEngineView::loadFinished, &loop, [&loaded, &loop](bool) {
        loaded = true;
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    t.start();
    g_view->setContent(page, wbPage::htmlType(), g_base);
    if (!loaded)
        loop.exec();
    const double ns = double(t.nsecsElapsed());
    QObject::disconnect(c);
    return loaded ? ns : -1;
}

// In turns (the first alternating), the bare view loading the page the test
// window shows at that moment, as the control loads it (with its content
// policy in front).
void pairSteps(benchmark::State &state, bool clicked, bench::Goal goal)
{
    bench::Pairing pairing(state, bench::Unit::Milliseconds, goal);
    for (auto _ : state) {
        pairing.roundsUntilStable(0.04, 40, 300, [&] {
            return pairing.selfTimedRound([&] { return nextQuestion(clicked); },
                                          [&] { return bareLoad(wbPage::sealed(g_test->wb1->documentText())); });
        });
    }
    pairing.report();
}

void BM_NextQuestionAgainstBareLoad(benchmark::State &state)
{
    pairSteps(state, true, {0.5, 16});
}
BENCHMARK(BM_NextQuestionAgainstBareLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The in-place write stays below half the bare load with the answer's write
// too; the frame is the first figure's goal.
void BM_NextQuestionWritingTheAnswer(benchmark::State &state)
{
    pairSteps(state, false, {0.5, 0});
}
BENCHMARK(BM_NextQuestionWritingTheAnswer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The step onto the deep question (from the first) or onto the last (from
// the one before), timed as nextQuestion() times it; the way to the question
// before is not counted.
double stepOnto(bool deep)
{
    clsSession &s = gclsSession();
    g_test->moverecord(deep ? QStringLiteral("f") : QStringLiteral("l"));
    if (!deep)
        g_test->moverecord(QStringLiteral("p"));
    if (!g_test->wb1->waitReady(30000))
        return -1;
    QElapsedTimer t;
    t.start();
    g_test->saveAns();
    g_test->moverecord(QStringLiteral("n"));
    const QString title = g_test->wb1->title();
    const double ns = double(t.nsecsElapsed());
    const bool there = s.qid == (deep ? kDeep : 1003);
    return there && title.startsWith(QStringLiteral("Question ")) && g_test->wb1->answering() ? ns : -1;
}

// Onto the deep question against onto an ordinary one, in a test of
// 1001, the deep one, 1002 and 1003 (the test window's test changes: this
// runs last).
void BM_DeepQuestionAgainstOrdinary(benchmark::State &state)
{
    const QList<qint32> ids = {1001, kDeep, 1002, 1003, 0};
    if (gclsSession().createtestnew(0, gclsPaper().paperID, 90, 700, ids, 1) == 0) {
        state.SkipWithError("the test could not be started");
        return;
    }
    g_window->closeAllForms();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    g_test = openTestWindow(g_window);
    if (!g_test) {
        state.SkipWithError("the test window did not open");
        return;
    }
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {2, 0});
    for (auto _ : state) {
        pairing.roundsUntilStable(0.05, 20, 100, [&] {
            return pairing.selfTimedRound([] { return stepOnto(true); }, [] { return stepOnto(false); });
        });
    }
    pairing.report();
}
BENCHMARK(BM_DeepQuestionAgainstOrdinary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    bench::prepareBrowserProcess();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });

    QTemporaryDir root;
    g_root = &root;
    bench::copyTree(QStringLiteral(QM_PROGRAM_DIR), root.filePath(QStringLiteral("dist/Quizmill")));
    bench::copyTree(QStringLiteral(QM_DIST_DIR "/NF110"), root.filePath(QStringLiteral("dist/NF110")));
    if (!openTest()) {
        std::fprintf(stderr, "bench_testscreen: the test could not be started\n");
        return 1;
    }
    QWebEngineView view;
    view.resize(1016, 540);
    view.show();
    g_view = &view;
    // Both sides warm before either is measured.
    for (int i = 0; i < 5; ++i) {
        nextQuestion(false);
        bareLoad(wbPage::sealed(g_test->wb1->documentText()));
    }

    const int code = bench::runBenchmarks(argc, argv);
    delete g_window;
    platform::registry::resetLocations();
    return code;
}
