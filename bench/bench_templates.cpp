// Template engine on a large page: the history of a 200-question test, one
// table row block instance per question with eight variables, paired round by
// round with building the same page by plain appends.
// The figure that matters is parse + fill + output per page (goal: under 1 ms).
// A second pairing fills a template parsed once; the difference between the
// two layers' times is the parse.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include "bench/common/pairing.h"
#include "render/minitemplator.h"

namespace {

constexpr int kQuestions = 200;

// ${themePath} stands twice here and once more in every row, and ${result} stands both here and in
// the row. The filling code therefore has to give the right value at the right moment.
const char *const kHead =
    "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>${drillPackName} - Test history</title>\n"
    "<link rel=\"stylesheet\" href=\"${themePath}style.css\">\n"
    "<style>\n table.hist { border-collapse: collapse; width: 100%; font-size: ${fontsize}px; }\n"
    " table.hist td, table.hist th { border-bottom: 1px solid #ccc; padding: 2px 6px; }\n"
    " tr.wrong td { color: #a00; } tr.right td { color: #060; }\n</style>\n"
    "<script>\nfunction sortBy(col) { /* sorting is done by the program */ }\n</script>\n"
    "</head>\n<body style=\"zoom:${zoom}%\">\n<div class=\"top\"><img src=\"${themePath}logo.png\"> "
    "<span class=\"code\" style=\"${pcodestyle}\">${drillPackCode}</span> ${brand}</div>\n"
    "<h2>Test ${testName} &mdash; ${testDate}</h2>\n<p>Score ${score} of 1000 (${result}), passing score ${passing}.</p>\n"
    "<table class=\"hist\">\n<tr><th func=\"sort\" col=\"1\">#</th><th>Question</th><th>Section</th>"
    "<th>Your answer</th><th>Correct</th><th>Result</th><th>Time</th><th>Mark</th></tr>\n";
// The newline after the opening marker and the one before the closing marker belong to the block,
// so each instance comes out as a newline, the tr line and a newline. The newline after the
// closing marker is outside the block and appears once, after the last row.
const char *const kRow =
    "<!-- $BeginBlock row -->\n<tr class=\"${rowClass}\" func=\"review\" qid=\"${qid}\">"
    "<td>${no}</td><td>${qid}</td><td>${section}</td><td>${yourAnswer}</td><td>${correct}</td>"
    "<td>${result}</td><td>${time}</td><td><img src=\"${themePath}${mark}.png\"></td></tr>\n<!-- $EndBlock row -->\n";
const char *const kFoot =
    "</table>\n<div class=\"nav\"><a func=\"retake\">Retake all</a> | <a func=\"retakewrong\">Retake wrong</a> | "
    "<a func=\"close\">Close</a></div>\n</body>\n</html>\n";

// rows() fills these by position, and all are QString, so two swapped values would still compile.
// Both sides read the same rows, so comparing the pages would not show the swap either.
struct Row {
    QString rowClass, qid, no, section, yourAnswer, correct, result, time, mark;
};

// Built on the first call and then shared by the engine's side and the appended one, so later
// rounds do not pay for formatting the values.
const QVector<Row> &rows()
{
    static const QVector<Row> data = [] {
        QVector<Row> r;
        for (int i = 0; i < kQuestions; ++i) {
            // Every third question is wrong, starting with the first: i = 0, 3, ... 198 gives 67
            // wrong and 133 right.
            const bool right = i % 3 != 0;
            // For i = 57 this gives qid 100399, number 58, section 4 and time 00:07:17. The minute
            // digit is 0 to 9 and the seconds are 10 to 59, so the time needs no padding.
            r.append({right ? "right" : "wrong", QString::number(100000 + i * 7), QString::number(i + 1),
                      QStringLiteral("Section %1: Network fundamentals").arg(i % 6 + 1),
                      right ? "B" : "A, D", "B", right ? "Correct" : "Incorrect",
                      QStringLiteral("00:0%1:%2").arg(i % 10).arg(10 + i % 50), right ? "none" : "flag"});
        }
        return r;
    }();
    return data;
}

const QString &templateText()
{
    static const QString t = QString::fromUtf8(kHead) + QString::fromUtf8(kRow) + QString::fromUtf8(kFoot);
    return t;
}

// Has to run before fillRows(), because each row's image needs themePath when its block is added.
// The values are repeated in buildPageByHand(); a change to one must be made in both, or the pages
// differ and the figures are refused.
void fillHead(MiniTemplator &t)
{
    // The entity has to reach the page as it stands: the appended page holds the same text
    // unescaped.
    t.SetVariable(QStringLiteral("drillPackName"), "Network Fundamentals &reg; practice", true);
    t.SetVariable(QStringLiteral("themePath"), "/opt/quizmill/themes/Default/", true);
    t.SetVariable(QStringLiteral("fontsize"), "11", true);
    t.SetVariable(QStringLiteral("zoom"), "100", true);
    t.SetVariable(QStringLiteral("pcodestyle"), "", true);
    t.SetVariable(QStringLiteral("drillPackCode"), "NF110", true);
    t.SetVariable(QStringLiteral("brand"), "Orvanta", true);
    t.SetVariable(QStringLiteral("testName"), "Test A", true);
    t.SetVariable(QStringLiteral("testDate"), "2024-03-01 10:15", true);
    t.SetVariable(QStringLiteral("score"), "745", true);
    t.SetVariable(QStringLiteral("passing"), "700", true);
}

void fillRows(MiniTemplator &t)
{
    for (const Row &r : rows()) {
        t.SetVariable(QStringLiteral("rowClass"), r.rowClass);
        t.SetVariable(QStringLiteral("qid"), r.qid);
        t.SetVariable(QStringLiteral("no"), r.no);
        t.SetVariable(QStringLiteral("section"), r.section);
        t.SetVariable(QStringLiteral("yourAnswer"), r.yourAnswer);
        t.SetVariable(QStringLiteral("correct"), r.correct);
        t.SetVariable(QStringLiteral("result"), r.result);
        t.SetVariable(QStringLiteral("time"), r.time);
        t.SetVariable(QStringLiteral("mark"), r.mark);
        // Takes the values set just above into a row of its own. The rows must keep them when the
        // next question, and finally the head's result, overwrite the same names.
        t.AddBlock(QStringLiteral("row"));
    }
    // The head's ${result} is set after the rows, as a page builder would.
    t.SetVariable(QStringLiteral("result"), "passed");
}

QString buildPage()
{
    MiniTemplator t;
    t.setTemplateString(templateText());
    fillHead(t);
    fillRows(t);
    return t.GenerateOutputToString();
}

// The same page by plain appends, the least any way of building it costs.
QString buildPageByHand()
{
    const QString theme = QStringLiteral("/opt/quizmill/themes/Default/");
    // QString::replace changes every occurrence, so the one call for themePath serves both the
    // style sheet and the logo. Only the head is searched; the rows are appended with their values
    // already in place.
    QString head = QString::fromUtf8(kHead);
    head.replace("${drillPackName}", "Network Fundamentals &reg; practice");
    head.replace("${themePath}", theme);
    head.replace("${fontsize}", "11");
    head.replace("${zoom}", "100");
    head.replace("${pcodestyle}", "");
    head.replace("${drillPackCode}", "NF110");
    head.replace("${brand}", "Orvanta");
    head.replace("${testName}", "Test A");
    head.replace("${testDate}", "2024-03-01 10:15");
    head.replace("${score}", "745");
    head.replace("${passing}", "700");
    head.replace("${result}", "passed");
    QString page;
    // 200 rows at 420 characters are 84,000, while a row takes under 240. The spare room also
    // holds the foot, so the page is not reallocated as it grows.
    page.reserve(head.size() + kQuestions * 420);
    page += head;
    for (const Row &r : rows()) {
        page += u"\n<tr class=\"";
        page += r.rowClass;
        page += u"\" func=\"review\" qid=\"";
        page += r.qid;
        page += u"\"><td>";
        page += r.no;
        page += u"</td><td>";
        page += r.qid;
        page += u"</td><td>";
        page += r.section;
        page += u"</td><td>";
        page += r.yourAnswer;
        page += u"</td><td>";
        page += r.correct;
        page += u"</td><td>";
        page += r.result;
        page += u"</td><td>";
        page += r.time;
        page += u"</td><td><img src=\"";
        page += theme;
        page += r.mark;
        page += u".png\"></td></tr>\n";
    }
    // The newline that follows the block's closing marker in the template.
    page += u'\n';
    page += QString::fromUtf8(kFoot);
    return page;
}

// Both pages in every round; a page that differs from the appended one
// refuses the figures.
template <typename BuildOurs>
void pairWithAppendedPage(benchmark::State &state, bench::Pairing &pairing, BuildOurs buildOurs)
{
    // Kept outside the two callables so that the pages can be compared after the round, where the
    // comparison adds to neither side's time.
    QString ours, baseline;
    for (auto _ : state) {
        const bool done = pairing.round(
            [&] {
                ours = buildOurs();
                // An empty page counts as a failed side; otherwise two empty pages would compare
                // as equal.
                return !ours.isEmpty();
            },
            [&] {
                baseline = buildPageByHand();
                return !baseline.isEmpty();
            });
        if (!done)
            break;
        if (ours != baseline) {
            pairing.refuse("the engine's page differs from the appended one");
            break;
        }
    }
    pairing.report();
}

void BM_HistoryPage_ParseFillOutput(benchmark::State &state)
{
    // No goal for the ratio to the appended page, only the 1 ms per page; the goal is in
    // milliseconds although the figures are shown in microseconds.
    bench::Pairing pairing(state, bench::Unit::Microseconds, {0, 1.0});
    pairWithAppendedPage(state, pairing, [] { return buildPage(); });
}
// Each iteration runs both sides, so the library's own clock would measure their sum; the time is
// reported by hand instead.
BENCHMARK(BM_HistoryPage_ParseFillOutput)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HistoryPage_FillOutput(benchmark::State &state)
{
    bench::Pairing pairing(state, bench::Unit::Microseconds);
    MiniTemplator t;
    t.setTemplateString(templateText());
    pairWithAppendedPage(state, pairing, [&t] {
        // The template object lives through all rounds. Without the reset, the second page would
        // carry the first one's 200 rows as well and no longer match.
        t.ResetData();
        fillHead(t);
        fillRows(t);
        return t.GenerateOutputToString();
    });
}
BENCHMARK(BM_HistoryPage_FillOutput)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) { return bench::runBenchmarks(argc, argv); }
