// Start-up to the first shown start page, paired with a bare browser window
// that shows the same page, in one run. Goal: at most 1.5 times the bare
// window. A start varies much from one to the next (a new user, a new
// browser page); rounds go on until the ratio's median is known to +-4 %.

#include "bench/common/pairing.h"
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
#include "render/wb.h"
#include "shell/clsmenu.h"
#include "shell/main_mdi.h"
#include "shell/shellstate.h"
#include "shell/whatsnew.h"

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

namespace {

QTemporaryDir *g_root = nullptr;
// The start page as the program writes it, shown by the bare window too.
QString g_startPage;
QUrl g_themeFolder;

QString programFolder() { return g_root->filePath(QStringLiteral("dist/Quizmill")); }
QString demoPackage() { return g_root->filePath(QStringLiteral("dist/NF110/NF110.ovp")); }

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}

// A fresh user for every start: nothing of the previous start is reused.
void freshUser(int run)
{
    const QString user = g_root->filePath(QStringLiteral("user%1").arg(run));
    QDir().mkpath(user);
    qputenv("XDG_DATA_HOME", (user + QStringLiteral("/local")).toUtf8());
    platform::registry::setLocations(user + QStringLiteral("/user.ini"), user + QStringLiteral("/system.ini"));
    resetSharedState();
    resetShellState();
    resetGclsPaper();
    resetGclsContentDB();
    resetGclsUserDB();
    resetGclsUser();
    resetGclsOptions();
    resetGclsTipsXML();
    resetGclsWhatsNewXML();
    resetGclsMenu();
    resetGclsEditor();
    hooks::reset();
    contenthooks::reset();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A browser window that shows the start page, shown once it has loaded.
// Nanoseconds to the shown page; negative when it did not load.
double bareWindow()
{
    QElapsedTimer timer;
    timer.start();
    auto view = std::make_unique<QWebEngineView>();
    view->resize(1016, 612);
    QEventLoop loop;
    bool loaded = false;
    QObject::connect(view.get(), &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        loop.quit();
    });
    view->setHtml(g_startPage, g_themeFolder);
    loop.exec();
    view->show();
    QCoreApplication::processEvents();
    const double ns = double(timer.nsecsElapsed());
    view.reset();
    settle();
    return loaded ? ns : -1;
}

// The program from its main window's creation to the start page shown, for
// a fresh user. Nanoseconds; negative when the package or the start page did
// not open, or the page is not the one the bare window shows.
double programStart(int run)
{
    freshUser(run);
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<main_mdi>(programFolder());
    window->MDIForm_Load(demoPackage());
    window->show();
    QCoreApplication::processEvents();
    const double ns = double(timer.nsecsElapsed());
    whatsnew *home = window->whatsnewWindow(false);
    bool shown = gclsPaper().isConnected && home && home->wb1;
    if (!shown) {
        std::fprintf(stderr, "start-up did not open the package\n");
    } else if (g_startPage.isEmpty()) {
        g_startPage = home->wb1->documentText();
    } else if (home->wb1->documentText() != g_startPage) {
        std::fprintf(stderr, "start-up showed another start page than the first\n");
        shown = false;
    }
    if (g_themeFolder.isEmpty())
        g_themeFolder = QUrl::fromLocalFile(gclsOptions().Theme_path);
    window.reset();
    settle();
    return shown ? ns : -1;
}

// The two in turns (the first alternating), so that a change in the
// machine's load falls on both alike.
void BM_StartupAgainstBareWindow(benchmark::State &state)
{
    static int run = 0;
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {1.5, 0});
    for (auto _ : state) {
        pairing.roundsUntilStable(0.04, 30, 240, [&] {
            const int thisRun = ++run;
            return pairing.selfTimedRound([&] { return programStart(thisRun); }, [] { return bareWindow(); });
        });
    }
    pairing.report();
}

BENCHMARK(BM_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    wb::registerScheme();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });

    QTemporaryDir root;
    g_root = &root;
    copyTree(QStringLiteral(QM_PROGRAM_DIR), programFolder());
    copyTree(QStringLiteral(QM_DIST_DIR "/NF110"), g_root->filePath(QStringLiteral("dist/NF110")));

    // The browser engine and the workgroup check are once per process: pay
    // them before either side is measured. The first start also gives the
    // page that the bare window shows.
    programStart(0);
    bareWindow();

    const int code = bench::runBenchmarks(argc, argv);
    platform::registry::resetLocations();
    return code;
}
