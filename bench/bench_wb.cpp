// The browser control's page round trip: setdocument of a typical 5 KB
// question page until the next synchronous read returns, against a bare
// QWebEngineView::setHtml of the same page until loadFinished, in one run.
// Goal: within 1.2 times the bare load (the "ratio" counter).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <QWebEngineView>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "render/wb.h"

namespace {

// A question page as the test screen shows it: style, script, question text,
// four options in a form, the command bar.
QString questionPage(int n)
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
    while (page.size() + explanation.size() < 5000)
        explanation += QStringLiteral("Link-state protocols flood changes only and weigh links by their cost. ");
    page += explanation + QStringLiteral("</div>\n</body></html>");
    return page;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

double bareLoadMs(QWebEngineView &view, const QString &page)
{
    bool loaded = false;
    auto c = QObject::connect(&view, &QWebEngineView::loadFinished, [&loaded](bool) { loaded = true; });
    QElapsedTimer t;
    t.start();
    view.setHtml(page, QUrl(QStringLiteral("file:///")));
    waitLoaded(view, loaded);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    QObject::disconnect(c);
    return ms;
}

double wbRoundTripMs(wb &control, const QString &page, int n)
{
    QElapsedTimer t;
    t.start();
    control.setdocument(page);
    const QString title = control.title();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (title != QStringLiteral("Question %1").arg(n))
        std::fprintf(stderr, "bench_wb: unexpected title %s\n", qPrintable(title));
    return ms;
}

void BM_BareSetHtml(benchmark::State &state)
{
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    const QString pages[2] = {questionPage(1), questionPage(2)};
    bareLoadMs(view, pages[0]); // warm up
    int i = 0;
    for (auto _ : state)
        state.SetIterationTime(bareLoadMs(view, pages[++i % 2]) / 1000.0);
}

void BM_WbSetdocumentRead(benchmark::State &state)
{
    wb control;
    control.resize(800, 600);
    control.show();
    const QString pages[2] = {questionPage(1), questionPage(2)};
    wbRoundTripMs(control, pages[0], 1);
    int i = 0;
    for (auto _ : state) {
        ++i;
        state.SetIterationTime(wbRoundTripMs(control, pages[i % 2], i % 2 + 1) / 1000.0);
    }
}

// Both in turn, so that both see the same machine state; the ratio is the figure.
void BM_WbVersusBare(benchmark::State &state)
{
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    wb control;
    control.resize(800, 600);
    control.show();
    const QString pages[2] = {questionPage(1), questionPage(2)};
    bareLoadMs(view, pages[0]);
    wbRoundTripMs(control, pages[0], 1);
    std::vector<double> bare, ours;
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Alternate which goes first, so neither gains from the other's leftovers.
        double b = 0, w = 0;
        if (i % 2) {
            b = bareLoadMs(view, pages[i % 2]);
            w = wbRoundTripMs(control, pages[i % 2], i % 2 + 1);
        } else {
            w = wbRoundTripMs(control, pages[i % 2], i % 2 + 1);
            b = bareLoadMs(view, pages[i % 2]);
        }
        bare.push_back(b);
        ours.push_back(w);
        state.SetIterationTime((b + w) / 1000.0);
    }
    // Medians: a stray collection or page-out in either one says nothing.
    const double mb = median(bare), mw = median(ours);
    state.counters["bare_ms"] = benchmark::Counter(mb);
    state.counters["wb_ms"] = benchmark::Counter(mw);
    state.counters["ratio"] = benchmark::Counter(mb > 0 ? mw / mb : 0);
}

} // namespace

BENCHMARK(BM_BareSetHtml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_WbSetdocumentRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_WbVersusBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(400);

int main(int argc, char **argv)
{
    // Benchmarks run without a display; as root the engine's sandbox must be off.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    wb::registerScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
