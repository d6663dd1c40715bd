// The two long list screens, timed as the user meets them: from the command
// until the page is shown and answers a synchronous read.
// - The notes list of a package of 300, 3,000 or 30,000 study notes (the
//   demo package with notes added): the Study Notes command, and a search of
//   two words from the list's search box.
// - The package catalogue offering 100 or 1,000 packages: the command that
//   opens it again after the start page, as the user comes back to it (the
//   window's browser control is the one its last opening kept).
// Each round is paired with a bare QWebEngineView loading the same page
// (sealed with its content policy, as the control loads it) until
// loadFinished, so the figures show what the program adds to the engine's
// own cost of the page. Goals: the notes list and its search under 100 ms
// at 3,000 notes and linear beyond; the catalogue under 100 ms at 100
// packages.

#include "app/wiring.h"
#include "bench/common/manynotes.h"
#include "bench/common/browserbench.h"
#include "bench/common/pairing.h"
#include "catalog/layerreset.h"
#include "catalog/w_catalog.h"
#include "content/clspaper.h"
#include "core/clsdb.h"
#include "core/clsxml.h"
#include "core/globals.h"
#include "platform/messagebox.h"
#include "platform/registrystore.h"
#include "render/pagebridge.h"
#include "render/wb.h"
#include "shell/main_mdi.h"
#include "shell/mdichild.h"
#include "study/layerreset.h"
#include "study/studynotes.h"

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
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {

QTemporaryDir *g_root = nullptr;
std::unique_ptr<main_mdi> g_window;
QWebEngineView *g_view = nullptr;
int g_open = -1; // notes of the package the window has open (0: the demo)

QString program() { return g_root->filePath(QStringLiteral("dist/Quizmill")); }

// The main window on the package of that many added notes (0: the demo).
bool openWindow(int notes)
{
    if (g_open == notes && g_window)
        return true;
    g_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QString package = g_root->filePath(QStringLiteral("dist/NF110/NF110.ovp"));
    if (notes > 0) {
        const QString folder = g_root->filePath(QStringLiteral("notes%1").arg(notes));
        const QString path = folder + QStringLiteral("/NF110.ovp");
        if (!QFile::exists(path)) {
            bench::copyTree(g_root->filePath(QStringLiteral("dist/NF110")), folder);
            if (!bench::makeManyNotesPackage(g_root->filePath(QStringLiteral("dist/NF110/NF110.ovp")), path, notes))
                return false;
        }
        package = path;
    }
    resetStudyLayer();
    resetCatalogLayer();
    wireProgram();
    g_window = std::make_unique<main_mdi>(program());
    g_window->MDIForm_Load(package);
    g_window->resize(1016, 612);
    g_window->show();
    g_open = notes;
    const bool ok = gclsPaper().isConnected && (notes == 0 || gclsPaper().totalStudyNotes >= notes);
    if (!ok)
        std::fprintf(stderr, "bench_listscreens: the package of %d notes did not open (%d, %d notes)\n", notes,
                     int(gclsPaper().isConnected), int(gclsPaper().totalStudyNotes));
    return ok;
}

studynotes *notesWindow()
{
    return qobject_cast<studynotes *>(g_window->forms().find(QStringLiteral("studynotes")));
}

MdiChild *catalogueWindow() { return g_window->catalogWindow(false); }

// The list items a page's markup opens ("<li" then a blank or ">"); a
// regular expression over a page of megabytes would slow the rounds down.
qsizetype listItems(const QString &html)
{
    qsizetype n = 0;
    for (qsizetype at = html.indexOf(QLatin1String("<li")); at >= 0; at = html.indexOf(QLatin1String("<li"), at + 3)) {
        const QChar next = at + 3 < html.size() ? html.at(at + 3) : QChar();
        n += next == u'>' || next.isSpace() ? 1 : 0;
    }
    return n;
}

// The same page as a bare view loads it: in place while it fits a data:
// address, else from a file, as the control does.
double bareLoad(const QString &html)
{
    const QByteArray bytes = wbPage::sealed(html);
    const QUrl base = QUrl::fromLocalFile(program() + QStringLiteral("/themes/Default/"));
    bool loaded = false;
    QEventLoop loop;
    auto c = QObject::connect(g_view, &QWebEngineView::loadFinished, &loop, [&loaded, &loop](bool) {
        loaded = true;
        loop.quit();
    });
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    const bool small = bytes.size() * 3 + 64 <= 2 * 1024 * 1024 - 4096;
    // Beside the theme's files, so that the page finds them as the control's page does.
    const QString file = program() + QStringLiteral("/themes/Default/bare.html");
    if (!small) {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return -1;
    }
    QElapsedTimer t;
    t.start();
    if (small)
        g_view->setContent(bytes, wbPage::htmlType(), base);
    else
        g_view->load(QUrl::fromLocalFile(file));
    if (!loaded)
        loop.exec();
    QObject::disconnect(c);
    bool answered = false;
    // And answers a read, as the control's page must; a page that lost its
    // rows on the way (one too large for the bare view) is no baseline.
    qsizetype rows = -1;
    g_view->page()->runJavaScript(QStringLiteral("document.querySelectorAll('li').length"),
                                  [&answered, &loop, &rows](const QVariant &v) {
        rows = v.toLongLong();
        answered = true;
        loop.quit();
    });
    if (!answered)
        loop.exec();
    const double ns = double(t.nsecsElapsed());
    return loaded && answered && rows == listItems(html) ? ns : -1;
}

// A command timed until the page it shows answers a read; -1 when the page
// is not the one expected.
template <class Command, class Check>
double timedCommand(wb *(*page)(), Command &&command, Check &&check)
{
    QElapsedTimer t;
    t.start();
    command();
    wb *shown = page();
    const QString title = shown ? shown->title() : QString();
    const double ns = double(t.nsecsElapsed());
    return shown && check(title, shown->documentText()) ? ns : -1;
}

wb *notesPage()
{
    studynotes *notes = notesWindow();
    return notes ? notes->wb1 : nullptr;
}

wb *cataloguePage()
{
    MdiChild *list = catalogueWindow();
    return list ? list->wb1 : nullptr;
}

void pairRounds(benchmark::State &state, bench::Goal goal, std::size_t maxRounds, const std::function<double()> &layer)
{
    bench::Pairing pairing(state, bench::Unit::Milliseconds, goal);
    for (auto _ : state) {
        pairing.roundsUntilStable(0.05, maxRounds < 20 ? 5 : 15, maxRounds, [&] {
            return pairing.selfTimedRound(layer, [&] {
                wb *page = g_window->forms().find(QStringLiteral("studynotes")) ? notesPage() : cataloguePage();
                return page ? bareLoad(page->documentText()) : -1.0;
            });
        });
    }
    pairing.report();
}

void BM_NotesListScreen(benchmark::State &state)
{
    const int notes = int(state.range(0));
    if (!openWindow(notes)) {
        state.SkipWithError("no package");
        return;
    }
    g_window->startnotes(1);
    pairRounds(state, {0, notes <= 3000 ? 100.0 : 0.0}, notes > 3000 ? 12 : 60, [] {
        return timedCommand(notesPage, [] { g_window->startnotes(1); },
                            [](const QString &, const QString &html) {
                                return html.contains(QLatin1String("code=\"r1\""));
                            });
    });
}
BENCHMARK(BM_NotesListScreen)->Arg(300)->Arg(3000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NotesSearchScreen(benchmark::State &state)
{
    const int notes = int(state.range(0));
    if (!openWindow(notes)) {
        state.SkipWithError("no package");
        return;
    }
    g_window->startnotes(1);
    pairRounds(state, {0, notes <= 3000 ? 100.0 : 0.0}, notes > 3000 ? 12 : 60, [] {
        studynotes *window = notesWindow();
        if (!window)
            return -1.0;
        window->wb1->setValue(QStringLiteral("searchbox"), QStringLiteral("subnet mask"));
        return timedCommand(notesPage, [window] { window->callActionSearch(); },
                            [](const QString &, const QString &html) {
                                return html.contains(QLatin1String("code=\"r1\"")) && html.contains(QLatin1String("subnet mask"));
                            });
    });
}
BENCHMARK(BM_NotesSearchScreen)->Arg(300)->Arg(3000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The catalogue's offer: that many packages of four vendors, two
// certifications each; the demo package is installed.
void writeCatalogue(int packages)
{
    QString xml = QStringLiteral("<Information><Drillpacks>");
    for (int i = 0; i < packages; ++i) {
        const QString code = QStringLiteral("XP%1").arg(100 + i);
        xml += QStringLiteral("<Drillpack Code='%1' Vendor='Vendor %2' FullName='Exam %1 full preparation' "
                              "ShortName='Exam %1' TestCode='%3' InCollection='' ForCertification='Cert %2A, Cert %2B' "
                              "Status='1' version='1.0.%4'/>")
                   .arg(code)
                   .arg(i % 4)
                   .arg(code.mid(1))
                   .arg(i);
    }
    xml += QStringLiteral("<Drillpack Code='NF110' Vendor='Vendor 0' FullName='Networking' ShortName='Networking' "
                          "ForCertification='Cert 0A'/></Drillpacks></Information>");
    QFile out(dataFolder() + QStringLiteral("/whatsnew.xml"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(xml.toUtf8());
    out.close();
    gclsWhatsNewXML().openxml(QStringLiteral("whatsnew"), dataFolder());
}

void BM_CatalogueScreen(benchmark::State &state)
{
    const int packages = int(state.range(0));
    if (!openWindow(0)) {
        state.SkipWithError("no package");
        return;
    }
    writeCatalogue(packages);
    // Every package of the catalogue listed; the run keeps the selection.
    w_catalog::selectedCategory() = QStringLiteral("0All");
    w_catalog::searchText().clear();
    g_window->m_selectpaper_Click();
    pairRounds(state, {0, packages <= 100 ? 100.0 : 0.0}, 60, [packages] {
        g_window->m_home_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return timedCommand(cataloguePage, [] { g_window->m_selectpaper_Click(); },
                            [packages](const QString &, const QString &html) {
                                return html.contains(QStringLiteral("XP%1").arg(100 + packages - 1));
                            });
    });
}
BENCHMARK(BM_CatalogueScreen)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    bench::prepareBrowserProcess();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::IDYES); });

    QTemporaryDir root;
    g_root = &root;
    bench::copyTree(QStringLiteral(QM_PROGRAM_DIR), program());
    bench::copyTree(QStringLiteral(QM_DIST_DIR "/NF110"), root.filePath(QStringLiteral("dist/NF110")));
    const QString local = root.filePath(QStringLiteral("local"));
    QDir().mkpath(local);
    qputenv("XDG_DATA_HOME", local.toUtf8());
    platform::registry::setLocations(root.filePath(QStringLiteral("user.ini")), root.filePath(QStringLiteral("system.ini")));

    // The packages of many notes are made before a window opens them.
    setSystemDatabase(program() + QStringLiteral("/drillpack.ovs"));

    // A profile of its own: the program's guards on the default profile
    // keep every page from local files, the bare page's file too.
    QWebEngineProfile bareProfile;
    QWebEngineView view;
    view.setPage(new QWebEnginePage(&bareProfile, &view));
    view.resize(1016, 540);
    view.show();
    g_view = &view;

    const int code = bench::runBenchmarks(argc, argv);
    g_window.reset();
    platform::registry::resetLocations();
    return code;
}
