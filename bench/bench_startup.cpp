// Start-up to the first shown start page, against a bare browser window that
// shows the same page, measured side by side in one run. Goal: at most 1.5
// times the bare window.

#include "catalog/cataloginstall.h"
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

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QTemporaryDir *g_root = nullptr;
// The start page as the program writes it, shown by the bare window too.
QString g_startPage;
QUrl g_themeFolder;
double g_bareMs = 0;
double g_startupMs = 0;
double g_ratio = 0;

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
double bareWindow()
{
    QElapsedTimer timer;
    timer.start();
    auto view = std::make_unique<QWebEngineView>();
    view->resize(1016, 612);
    QEventLoop loop;
    QObject::connect(view.get(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    view->setHtml(g_startPage, g_themeFolder);
    loop.exec();
    view->show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    view.reset();
    settle();
    return ms;
}

// The program from its main window's creation to the start page shown.
double programStart(int run)
{
    freshUser(run);
    QElapsedTimer timer;
    timer.start();
    auto window = std::make_unique<main_mdi>(programFolder());
    window->MDIForm_Load(demoPackage());
    window->show();
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    MdiChild *home = window->whatsnewWindow(false);
    if (!gclsPaper().isConnected || !home || !home->wb1)
        std::fprintf(stderr, "start-up did not open the package\n");
    else if (g_startPage.isEmpty())
        g_startPage = home->wb1->documentText();
    if (g_themeFolder.isEmpty())
        g_themeFolder = QUrl::fromLocalFile(gclsOptions().Theme_path);
    window.reset();
    settle();
    return ms;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The two are measured in turns, so that a change in the machine's load
// falls on both alike; the figures are medians.
void BM_StartupAgainstBareWindow(benchmark::State &state)
{
    static int run = 0;
    QList<double> bare;
    QList<double> startup;
    QList<double> ratios;
    for (auto _ : state) {
        const double b = bareWindow();
        const double s = programStart(++run);
        bare.append(b);
        startup.append(s);
        ratios.append(s / b);
        state.SetIterationTime(s / 1000.0);
    }
    g_bareMs = median(bare);
    g_startupMs = median(startup);
    g_ratio = median(ratios);
    state.counters["bare_ms"] = g_bareMs;
    state.counters["startup_ms"] = g_startupMs;
    state.counters["ratio"] = g_ratio;
}

BENCHMARK(BM_StartupAgainstBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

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
    installCatalogScreens();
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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("start-up %.1f ms, bare window %.1f ms (medians), ratio %.2f (goal <= 1.5)\n", g_startupMs,
                g_bareMs, g_ratio);
    platform::registry::resetLocations();
    return 0;
}
