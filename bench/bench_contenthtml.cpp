// Sanitising package text (sanitizeContentHTML), paired round by round with a
// plain copy of the same text, the least any pass over it costs. Pieces of
// 5 KB to 3 MB: exam content (tables, pictures, lists, links, styles),
// content that leaves elements, tables, links and formatting open all along,
// hostile markup (script, event attributes, addresses, styles), deep nesting,
// and text without markup; a question of 100,000 nested divs (and one of
// 1,000,000 b) beside exam content of the same size, which come back as
// text, at no more than the content's cost; then the question texts of a
// long result page, 5,000 short pieces of which half carry markup (one call
// per row).
// The sanitizer is two linear passes: its time grows with the piece, not faster.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "bench/common/pairing.h"
#include "bench/common/repeated.h"
#include "core/contenthtml.h"

namespace {

using bench::repeated;

QString piece(int which, qsizetype kBig)
{
    const QString pieces[] = {
        // Exam content with tables, pictures, lists, links and styles.
        repeated(QStringLiteral("<p>Which <b>layer</b> routes &amp; forwards a packet?</p><table class=t><tr><td>"
                                "<img src=\"images/osi.png\" alt=\"OSI\"></td><td style=\"color: red\">Layer 3</td>"
                                "</tr></table><ul><li>one</li><li><a href=\"https://x.example/\">two</a></li></ul>\n"),
                 kBig),
        // Open all along: forms, fields, labels, links, tables, cells, formatting.
        repeated(QStringLiteral("<p>Which <b>layer<form><input name=q><label for=endtest><a href='#'>more"
                                "<table><tr><td>cell</select><option value=buy>Buy</i></td>\n"),
                 kBig),
        // Hostile: script, event and program attributes, addresses, styles.
        repeated(QStringLiteral("<p onclick=go() func=endtest>Pick<script>x()</script><a href=javascr&#9;ipt:x "
                                "accesskey=j id=endtest>a</a><span style='position:fixed;color:red'>s</span>"
                                "<svg><text>t</text></svg><label for=endtest>l</label></p>\n"),
                 kBig),
        // Deep nesting, never closed.
        repeated(QStringLiteral("<div><span><em>x "), kBig),
        // Text without markup.
        repeated(QStringLiteral("Which layer routes and forwards a packet between networks? "), kBig),
        // A question nested deeper than any exam's (the size is its own).
        QStringLiteral("<div>").repeated(100000) + QStringLiteral("Which layer?"),
        QStringLiteral("<b>").repeated(1000000) + QStringLiteral("Which layer?"),
    };
    return pieces[which];
}

const char *const kNames[] = {"content",   "left open",          "hostile",    "deep nesting",
                              "no markup", "100,000 nested div", "1,000,000 b"};

QString copyOf(const QString &text) { return QString(text.constData(), text.size()); }

void BM_SanitizeHTML(benchmark::State &state)
{
    const QString text = piece(int(state.range(0)), qsizetype(state.range(1)) * 1024);
    state.SetLabel(kNames[state.range(0)]);
    bench::Pairing pairing(state, bench::Unit::Milliseconds);
    QString closed, copied;
    for (auto _ : state) {
        if (!pairing.round(
                [&] {
                    closed = sanitizeContentHTML(text);
                    return !closed.isEmpty();
                },
                [&] {
                    copied = copyOf(text);
                    return !copied.isEmpty();
                }))
            break;
    }
    pairing.report();
}
// Each piece at 5 KB and 3 MB; deep nesting also at 1 MB, to show the time
// grows with the size alone; the 100,000 divs (489 KB) beside content of
// their size, the 1,000,000 b (2.9 MB) beside content at 3 MB.
BENCHMARK(BM_SanitizeHTML)
    ->Args({0, 5})
    ->Args({0, 3072})
    ->Args({1, 5})
    ->Args({1, 3072})
    ->Args({2, 5})
    ->Args({2, 3072})
    ->Args({3, 1024})
    ->Args({3, 3072})
    ->Args({4, 3072})
    ->Args({5, 0})
    ->Args({0, 489})
    ->Args({6, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The question column of a result page with 5,000 rows: texts cut to 75
// characters, every other one with markup.
void BM_SanitizeHTML_Rows(benchmark::State &state)
{
    QStringList rows;
    for (int i = 0; i < 5000; ++i)
        rows << (i % 2 ? QStringLiteral("Which layer of the model routes a packet between networks, %1?").arg(i)
                       : QStringLiteral("<b>Which</b> layer routes a <i>packet</i> between networks, %1?").arg(i));
    bench::Pairing pairing(state, bench::Unit::Microseconds);
    qsizetype total = 0;
    for (auto _ : state) {
        if (!pairing.round(
                [&] {
                    total = 0;
                    for (const QString &r : rows)
                        total += sanitizeContentHTML(r).size();
                    return total > 0;
                },
                [&] {
                    total = 0;
                    for (const QString &r : rows)
                        total += copyOf(r).size();
                    return total > 0;
                }))
            break;
    }
    pairing.report();
}
BENCHMARK(BM_SanitizeHTML_Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
