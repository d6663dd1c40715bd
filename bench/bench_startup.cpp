// Start-up to the first shown start page, paired with a bare browser window
// that shows the same page, in one run. Goal: at most 1.2 times the bare
// window. A start varies much from one to the next (a new user, a new
// browser page); rounds go on until the ratio's median is known to +-4 %.
// Every start is a new user's first (the data folder filled from the
// program folder); a second pairing measures a returning user. The files the
// program ships open with their raw key, with no key derivation; a further
// pairing starts where the derivation still applies: on a package of the
// maker and a user database of an earlier version, both keyed with the
// password. Two more show where the rest goes: the browser control alone
// against the bare window, and the start-up against the control alone.

#include "app/wiring.h"
#include "bench/common/browserbench.h"
#include "bench/common/pairing.h"
#include "bench/common/rawdb.h"
#include "catalog/layerreset.h"
#include "content/clspaper.h"
#include "core/clsoptions.h"
#include "core/credentials.h"
#include "platform/dao/keys.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/clseditor.h"
#include "render/wb.h"
#include "shell/layerreset.h"
#include "shell/main_mdi.h"
#include "shell/mdichild.h"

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
// Every start gets a new user of its own.
int g_run = 0;

// A program folder and the demo package beside it, as an installation has them.
struct Install {
    QString folder;
    // The start page as the program writes it, shown by the bare window too.
    QString startPage;
    QUrl themeFolder;

    QString programFolder() const { return folder + QStringLiteral("/Quizmill"); }
    QString demoPackage() const { return folder + QStringLiteral("/NF110/NF110.ovp"); }
};
Install g_usual;
// The same with the demo package keyed with the password, as the maker keys
// its packages, and a user database of an earlier version (keyed so too)
// waiting in every new user's data folder.
Install g_passwords;
QString g_earlierUserData;

// A new user for every start (his first), nothing of the previous start
// reused; his data folder holds userData when it is given.
void newUser(int run, const QString &userData)
{
    const QString user = g_root->filePath(QStringLiteral("user%1").arg(run));
    QDir().mkpath(user);
    qputenv("XDG_DATA_HOME", (user + QStringLiteral("/local")).toUtf8());
    if (!userData.isEmpty()) {
        const QString data = user + QStringLiteral("/local/Orvanta/Quizmill");
        QDir().mkpath(data);
        QFile::copy(userData, data + QStringLiteral("/userData.ovp"));
    }
    platform::registry::setLocations(user + QStringLiteral("/user.ini"), user + QStringLiteral("/system.ini"));
}

// As the program starts: every layer fresh, every seam wired.
void freshLayers()
{
    resetCatalogLayer();
    wireProgram();
}

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A browser window that shows the start page, shown once it has loaded.
// Nanoseconds to the shown page; negative when it did not load.
double bareWindow(const Install &in)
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
    view->setHtml(in.startPage, in.themeFolder);
    loop.exec();
    view->show();
    QCoreApplication::processEvents();
    const double ns = double(timer.nsecsElapsed());
    view.reset();
    settle();
    return loaded ? ns : -1;
}

// The browser control alone in a window of the start page's size, from its
// creation to the start page written into it and shown: the floor that the
// control sets for the start-up. Nanoseconds; negative when it did not load.
double controlWindow(const Install &in)
{
    // The page as the start page wrote it, without the document script the
    // control puts before every page.
    const QString prefix = gclsEditor().Script() + QStringLiteral("\r\n");
    const QString page = in.startPage.startsWith(prefix) ? in.startPage.mid(prefix.size()) : in.startPage;
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<QWidget>();
    window->resize(1016, 612);
    auto *control = new wb(window.get());
    control->setGeometry(window->rect());
    control->setdocument(page);
    window->show();
    QCoreApplication::processEvents();
    const double ns = double(timer.nsecsElapsed());
    const bool loaded = control->documentText() == in.startPage && control->answering();
    window.reset();
    settle();
    return loaded ? ns : -1;
}

// The program from its main window's creation to the start page shown.
// Nanoseconds; negative when the package or the start page did not open, or
// the page is not the one the bare window shows.
double startProgram(Install &in)
{
    freshLayers();
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<main_mdi>(in.programFolder());
    window->MDIForm_Load(in.demoPackage());
    window->show();
    QCoreApplication::processEvents();
    const double ns = double(timer.nsecsElapsed());
    MdiChild *home = window->whatsnewWindow(false);
    bool shown = gclsPaper().isConnected && home && home->wb1;
    if (!shown) {
        std::fprintf(stderr, "start-up did not open the package\n");
    } else if (in.startPage.isEmpty()) {
        in.startPage = home->wb1->documentText();
        in.themeFolder = QUrl::fromLocalFile(gclsOptions().Theme_path);
    } else if (home->wb1->documentText() != in.startPage) {
        std::fprintf(stderr, "start-up showed another start page than the first\n");
        shown = false;
    }
    window.reset();
    settle();
    return shown ? ns : -1;
}

// The first start of a new user, whose data folder the start fills; or,
// returning, his second (the first not measured).
double programStart(Install &in, int run, bool returning = false)
{
    newUser(run, &in == &g_passwords ? g_earlierUserData : QString());
    if (returning && startProgram(in) < 0)
        return -1;
    return startProgram(in);
}

// The two in turns (the first alternating), so that a change in the
// machine's load falls on both alike.
void pairStarts(benchmark::State &state, Install &in, bench::Goal goal, bool returning = false)
{
    // The browser engine and the workgroup check are once per process (per
    // installation): paid before either side is measured. The first start
    // also gives the page that the bare window shows.
    if (programStart(in, ++g_run) < 0 || bareWindow(in) < 0) {
        state.SkipWithError("the first start failed");
        return;
    }
    bench::Pairing pairing(state, bench::Unit::Milliseconds, goal);
    for (auto _ : state) {
        pairing.roundsUntilStable(0.04, 30, 240, [&] {
            const int thisRun = ++g_run;
            return pairing.selfTimedRound([&] { return programStart(in, thisRun, returning); },
                                          [&] { return bareWindow(in); });
        });
    }
    pairing.report();
}

void BM_StartupAgainstBareWindow(benchmark::State &state) { pairStarts(state, g_usual, {1.2, 0}); }
BENCHMARK(BM_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// A returning user's start: his data folder filled and his settings made by
// his first start, which is not measured.
void BM_StartupAgainstBareWindow_ReturningUser(benchmark::State &state) { pairStarts(state, g_usual, {}, true); }
BENCHMARK(BM_StartupAgainstBareWindow_ReturningUser)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The control's own part: the browser control alone against the bare window.
void BM_ControlAgainstBareWindow(benchmark::State &state)
{
    if (programStart(g_usual, ++g_run) < 0 || controlWindow(g_usual) < 0 || bareWindow(g_usual) < 0) {
        state.SkipWithError("the first start failed");
        return;
    }
    bench::Pairing pairing(state, bench::Unit::Milliseconds);
    for (auto _ : state) {
        pairing.roundsUntilStable(0.04, 30, 240, [&] {
            return pairing.selfTimedRound([&] { return controlWindow(g_usual); }, [&] { return bareWindow(g_usual); });
        });
    }
    pairing.report();
}
BENCHMARK(BM_ControlAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// What the program adds to its browser control: the start-up against the
// control alone showing the same page.
void BM_StartupAgainstControl(benchmark::State &state)
{
    if (programStart(g_usual, ++g_run) < 0 || controlWindow(g_usual) < 0) {
        state.SkipWithError("the first start failed");
        return;
    }
    bench::Pairing pairing(state, bench::Unit::Milliseconds);
    for (auto _ : state) {
        pairing.roundsUntilStable(0.04, 30, 240, [&] {
            const int thisRun = ++g_run;
            return pairing.selfTimedRound([&] { return programStart(g_usual, thisRun); },
                                          [&] { return controlWindow(g_usual); });
        });
    }
    pairing.report();
}
BENCHMARK(BM_StartupAgainstControl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartupAgainstBareWindow_PasswordKeyed(benchmark::State &state)
{
    if (g_passwords.folder.isEmpty()) {
        state.SkipWithError("no installation with password-keyed files");
        return;
    }
    pairStarts(state, g_passwords, {});
}
BENCHMARK(BM_StartupAgainstBareWindow_PasswordKeyed)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The installation with the demo package keyed with the password, and a user
// database of an earlier version beside it.
bool makePasswordInstall(const QString &from, const QString &to)
{
    bench::copyTree(from, to);
    const QByteArray password = credentials::databasePassword().toUtf8();
    const QByteArray own = dao::rawKeyText(credentials::databaseRawKey());
    const QString package = to + QStringLiteral("/NF110/NF110.ovp");
    const QString copy = package + QStringLiteral(".maker");
    g_earlierUserData = to + QStringLiteral("/earlier-userData.ovp");
    QString error;
    if (!bench::copyWithKey(package, own, copy, password, &error) || !QFile::remove(package)
        || !QFile::rename(copy, package)
        || !bench::copyWithKey(to + QStringLiteral("/Quizmill/userDataTemplate.ovp"), own, g_earlierUserData, password,
                               &error)) {
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    wb::registerScheme();
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing leaves the machine: the site is a closed local port.
    qputenv("QUIZMILL_SITE_URL", "http://127.0.0.1:9/");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });

    QTemporaryDir root;
    g_root = &root;
    g_usual.folder = root.filePath(QStringLiteral("dist"));
    bench::copyTree(QStringLiteral(QM_PROGRAM_DIR), g_usual.programFolder());
    bench::copyTree(QStringLiteral(QM_DIST_DIR "/NF110"), g_usual.folder + QStringLiteral("/NF110"));
    if (makePasswordInstall(g_usual.folder, root.filePath(QStringLiteral("passwords"))))
        g_passwords.folder = root.filePath(QStringLiteral("passwords"));

    const int code = bench::runBenchmarks(argc, argv);
    platform::registry::resetLocations();
    return code;
}
