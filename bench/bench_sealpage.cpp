// Sealing a page of the program's for its load (wbPage::sealed: the policy
// put in front, the bytes written as UTF-8), paired round by round with the page's plain conversion to UTF-8,
// the least a page loaded from the program costs on this side.
// Pages of 1 MB and 3 MB: text without markup, rows that each carry the
// program's command elements (as the longest lists do), and package text
// full of comments (as word processors write it), each with the program's
// script in front as the control writes every page. One pass over the page:
// its time grows with the page, not faster.

#include <benchmark/benchmark.h>

#include <QString>

#include "bench/common/pairing.h"
#include "bench/common/repeated.h"
#include "render/pagebridge.h"

namespace {

using bench::repeated;

QString page(int which, qsizetype size)
{
    static const QString script =
        QStringLiteral("<script event=oncontextmenu for=document>x();</script> ");
    const QString units[] = {
        QStringLiteral("Link-state protocols flood changes only and weigh links by their cost. "),
        QStringLiteral("<tr><td><input type=checkbox func=pick value=12></td><td><a href=# func=result "
                                         "testid=12>Test 12</a></td><td>75 %</td><td><span func=del>Delete</span>"
                                         "</td></tr>\n"),
        QStringLiteral("<p class=MsoNormal><!--[if gte mso 9]><xml><o:Word/></xml><![endif]-->Which layer "
                       "routes<!-- a note --> a packet?</p>\n"),
    };
    return script + QStringLiteral("\r\n<html><head><title>Page</title></head><body>") + repeated(units[which], size)
        + QStringLiteral("</body></html>");
}

const char *const kNames[] = {"text", "command rows", "comments"};

void BM_SealPage(benchmark::State &state)
{
    const QString text = page(int(state.range(0)), qsizetype(state.range(1)) * 1024);
    state.SetLabel(kNames[state.range(0)]);
    bench::Pairing pairing(state, bench::Unit::Milliseconds);
    QByteArray sealed, plain;
    for (auto _ : state) {
        if (!pairing.round(
                [&] {
                    sealed = wbPage::sealed(text);
                    return !sealed.isEmpty();
                },
                [&] {
                    plain = text.toUtf8();
                    return plain.size() == text.size();
                }))
            break;
    }
    pairing.report();
}
BENCHMARK(BM_SealPage)
    ->Args({0, 1024})
    ->Args({0, 3072})
    ->Args({1, 1024})
    ->Args({1, 3072})
    ->Args({2, 1024})
    ->Args({2, 3072})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
