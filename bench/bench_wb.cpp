// The browser control's page round trip: setdocument of a typical 5 KB
// question page until the next synchronous read returns, paired with a bare
// QWebEngineView::setHtml of the same page until loadFinished, in one run;
// and paired with the bare load followed by the same read (a bare page doing
// the same work); and paired with a bare view that loads the page from a
// scheme handler of its own and reads it back, as the control serves its
// pages (the engine's floor for a page that is not a data address); and
// with that bare view also given what seals the control's pages: the same
// listeners put into each page in a script world of their own, and a web
// channel in that world.
// Goal: within 1.05 times the bare load.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <unistd.h>

#include "bench/common/browserbench.h"
#include "bench/common/pairing.h"
#include "render/resources/wbpagescript.h"
#include "render/wb.h"

namespace {

// A question page as the test screen shows it: style, script, question text,
// four options in a form, the command bar.
QString questionPage(int n, int size = 5000)
{
    QString options;
    for (int i = 0; i < 4; ++i) {
        options += QStringLiteral(
                       "<tr class=\"option\"><td class=\"letter\">%1.</td><td><input type=\"radio\" name=\"ans\" "
                       "id=\"a%2\" value=\"%2\" onclick=\"uans(%2)\"></td><td class=\"text\" func=\"selectans\" "
                       "opt=\"%2\">Option %1 of question %3: a routing protocol that exchanges full tables with "
                       "its neighbours at fixed intervals and converges slowly after a link failure.</td></tr>\n")
                       .arg(QChar(u'A' + i))
                       .arg(i + 1)
                       .arg(n);
    }
    QString page = QStringLiteral(
        "<html><head><title>Question %1</title><style>\n"
        "body{font-family:Verdana,Arial;font-size:11px;margin:8px;background:#fff}\n"
        ".qhead{background:#e8eef7;border-bottom:1px solid #9ab;padding:4px}\n"
        ".qtext{padding:8px 4px;line-height:1.4}\ntable.opts{width:100%%;border-collapse:collapse}\n"
        "tr.option td{padding:3px;border-bottom:1px dotted #ccc}\ntd.letter{width:20px;font-weight:bold}\n"
        ".bar{margin-top:10px;border-top:1px solid #9ab;padding-top:6px}\n.bar span{margin-right:12px;"
        "cursor:pointer;color:#036}\n</style>\n<script>\nvar tot='';var qid=%1;\n"
        "function uans(x){var f=document.forms[0],s='';for(var i=0;i<f.elements.length;i++)"
        "s+=f.elements[i].checked?'1':'0';tot=s;return s;}\n</script></head>\n"
        "<body><div class=\"qhead\"><b>Question %1 of 60</b> &nbsp; <span id=\"Timer\">00:59:12</span> "
        "<span id=\"qresult\"></span></div>\n<div class=\"qtext\" id=\"fillStr\">A network administrator "
        "must choose a routing protocol for a campus of twelve buildings. The links between buildings differ "
        "in speed, and the administrator wants the protocol to prefer the faster links, to converge quickly "
        "after a failure and to send updates only when something changes. Which protocol fits best?</div>\n"
        "<form><table class=\"opts\">\n")
                       .arg(n);
    page += options;
    page += QStringLiteral(
        "</table></form>\n<div class=\"bar\"><span func=\"Previous\">&lt; Previous</span>"
        "<span func=\"Next\">Next &gt;</span><span func=\"Mark\">Mark</span><span func=\"Explain\">Explanation"
        "</span><span func=\"Notes\">Study notes</span><span func=\"End\">End test</span></div>\n"
        "<div id=\"taglist\" class=\"tags\"></div><div id=\"parlwisebox\" style=\"display:none\"></div>\n"
        "<input type=\"hidden\" id=\"MyComment\" value=\"\">\n");
    // Pad to about 5 KB with the explanation block the page carries hidden.
    QString explanation = QStringLiteral("<div id=\"explain\" style=\"display:none\">");
    while (page.size() + explanation.size() < size)
        explanation += QStringLiteral("Link-state protocols flood changes only and weigh links by their cost. ");
    page += explanation + QStringLiteral("</div>\n</body></html>");
    return page;
}

bool waitLoaded(QWebEngineView &view, bool &loaded)
{
    if (loaded)
        return true;
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    auto c = QObject::connect(&view, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(c);
    return loaded;
}

// Serves the page it holds, whatever address is asked.
class BareSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    QByteArray html;
    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        auto *buffer = new QBuffer(job);
        buffer->setData(html);
        buffer->open(QIODevice::ReadOnly);
        job->reply(QByteArrayLiteral("text/html;charset=utf-8"), buffer);
    }
};

constexpr char kBareScheme[] = "barepage";

BareSchemeHandler &bareScheme()
{
    static BareSchemeHandler handler;
    return handler;
}

enum class Bare { Load, LoadAndRead, SchemeAndRead, SealedSchemeAndRead };

bool bareLoad(QWebEngineView &view, const QString &page, Bare how)
{
    bool loaded = false;
    auto c = QObject::connect(&view, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
    if (how == Bare::SchemeAndRead || how == Bare::SealedSchemeAndRead) {
        // A new address each time, as the control's are.
        static int generation = 0;
        bareScheme().html = page.toUtf8();
        view.load(QUrl(QStringLiteral("%1://page/%2").arg(QLatin1String(kBareScheme)).arg(++generation)));
    } else {
        view.setHtml(page, QUrl(QStringLiteral("file:///")));
    }
    const bool readBack = how != Bare::Load;
    waitLoaded(view, loaded);
    QObject::disconnect(c);
    if (!loaded || !readBack)
        return loaded;
    bool read = false;
    QEventLoop loop;
    view.page()->runJavaScript(QStringLiteral("document.title"), [&read, &loop](const QVariant &title) {
        read = title.toString().startsWith(QLatin1String("Question"));
        loop.quit();
    });
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    return read;
}

// The page is loaded and readable when its title comes back.
bool wbRoundTrip(wb &control, const QString &page, int n)
{
    control.setdocument(page);
    return control.title() == QStringLiteral("Question %1").arg(n);
}

// Both in turn, each round on the other of two pages, so that neither view
// shows the page it already holds.
void pairWithBare(benchmark::State &state, Bare how)
{
    QWebEngineView view;
    if (!view.page()->profile()->urlSchemeHandler(kBareScheme))
        view.page()->profile()->installUrlSchemeHandler(kBareScheme, &bareScheme());
    QWebChannel channel;
    if (how == Bare::SealedSchemeAndRead) {
        QWebEngineScript listeners;
        listeners.setWorldId(QWebEngineScript::ApplicationWorld);
        listeners.setInjectionPoint(QWebEngineScript::DocumentCreation);
        listeners.setRunsOnSubFrames(false);
        listeners.setSourceCode(QLatin1Char('(') + wbresources::pageScript().trimmed()
                                + QStringLiteral(")(null,true);"));
        view.page()->scripts().insert(listeners);
        view.page()->setWebChannel(&channel, QWebEngineScript::ApplicationWorld);
    }
    view.resize(800, 600);
    view.show();
    wb control;
    control.resize(800, 600);
    control.show();
    // A question page of about the size given.
    const int size = int(state.range(0));
    const QString pages[2] = {questionPage(1, size), questionPage(2, size)};
    // The first load of each pays for starting its renderer.
    if (!bareLoad(view, pages[0], how) || !wbRoundTrip(control, pages[0], 1)) {
        state.SkipWithError("the first page did not load");
        return;
    }
    bench::Pairing pairing(state, bench::Unit::Milliseconds, {1.05, 0});
    int i = 0;
    for (auto _ : state) {
        const int n = ++i % 2;
        if (!pairing.round([&] { return wbRoundTrip(control, pages[n], n + 1); },
                           [&] { return bareLoad(view, pages[n], how); }))
            break;
    }
    pairing.report();
}

void BM_WbVersusBare(benchmark::State &state)
{
    pairWithBare(state, Bare::Load);
}

void BM_WbVersusBareReadBack(benchmark::State &state)
{
    pairWithBare(state, Bare::LoadAndRead);
}

void BM_WbVersusBareSchemeReadBack(benchmark::State &state)
{
    pairWithBare(state, Bare::SchemeAndRead);
}

void BM_WbVersusSealedSchemeReadBack(benchmark::State &state)
{
    pairWithBare(state, Bare::SealedSchemeAndRead);
}

} // namespace

BENCHMARK(BM_WbVersusBare)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_WbVersusBareReadBack)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_WbVersusBareSchemeReadBack)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_WbVersusSealedSchemeReadBack)->Arg(5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
// A page of megabytes, as the longest lists make (from our scheme, past the
// size of a data: address, on both sides).
BENCHMARK(BM_WbVersusSealedSchemeReadBack)->Arg(3000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char **argv)
{
    bench::prepareBrowserProcess();
    QWebEngineUrlScheme scheme(kBareScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
