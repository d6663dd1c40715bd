/*
 * Turns paired timings, a layer against its baseline in each round, into medians, an interval for
 * the ratio and a verdict on the goal. Pairing collects nanosecond samples and, once the rounds
 * are over, report() writes the results into the benchmark's counters. Those counters are the only
 * link to Reporter, which reads them back by name, hides the internal ones from the console table
 * and keeps a line per paired run. runBenchmarks() drives this and prints the kept lines after the
 * last benchmark has run.
 */
#include "bench/common/pairing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include <unistd.h>

namespace bench {

namespace {

// Counters whose name starts with this go to the summary only.
constexpr char kHidden = '_';

// The name is also the suffix of the counters report() writes, such as layer_ms, and ReportRuns
// looks for those exact keys; change both together.
const char *unitName(Unit unit) { return unit == Unit::Milliseconds ? "ms" : "us"; }
double nsPerUnit(Unit unit) { return unit == Unit::Milliseconds ? 1e6 : 1e3; }

// One summary row, filled from a run's counters. A counter the run lacks reads as 0, so a goal of
// 0 means none was stated. The times are in `unit`, but goalLayerMs is in milliseconds whatever
// the unit.
struct Line {
    std::string name;
    std::string error;
    double layer = 0, base = 0, diff = 0, ratio = 0, low = 0, high = 0, rounds = 0;
    double goalRatio = 0, goalLayerMs = 0;
    double unstable = 0; // the tolerance not reached
    std::string unit;
};

// The console output without the summary-only counters, and the summary at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    // Counters in columns; colours only on a terminal.
    Reporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        // The runs arrive const, so the hidden counters are erased from a copy, and that copy is
        // what the base class prints.
        std::vector<Run> shown = runs;
        for (Run &run : shown) {
            Line line;
            line.name = run.run_name.function_name;
            // The argument tells apart runs of one function: Arg(5000) and Arg(3000000) give names
            // ending in /5000 and /3000000.
            if (!run.run_name.args.empty())
                line.name += "/" + run.run_name.args;
            line.error = run.error_occurred ? run.error_message : std::string();
            // Looks up with find, since operator[] would insert the missing counter and the
            // console would then show it.
            auto take = [&run](const char *name) {
                const auto it = run.counters.find(name);
                return it == run.counters.end() ? 0.0 : double(it->second.value);
            };
            const bool paired = run.counters.count("ratio") > 0;
            const bool ms = run.counters.count("layer_ms") > 0;
            line.unit = ms ? "ms" : "us";
            line.layer = take(ms ? "layer_ms" : "layer_us");
            line.base = take(ms ? "base_ms" : "base_us");
            line.diff = take(ms ? "diff_ms" : "diff_us");
            line.ratio = take("ratio");
            line.low = take("_ratio_low");
            line.high = take("_ratio_high");
            line.rounds = take("_rounds");
            line.goalRatio = take("_goal_ratio");
            line.goalLayerMs = take("_goal_layer_ms");
            line.unstable = take("_unstable");
            // Must come after the reads above, which need the hidden counters. erase returns the
            // next iterator, so the loop has no step of its own.
            for (auto it = run.counters.begin(); it != run.counters.end();)
                it = it->first.front() == kHidden ? run.counters.erase(it) : std::next(it);
            // Aggregates over repetitions are left out, as are unpaired benchmarks. A refused run
            // has no ratio, because report() returns before writing one, so its error alone brings
            // it into the summary.
            if (run.run_type == Run::RT_Iteration && (paired || !line.error.empty()))
                m_lines.push_back(line);
        }
        ConsoleReporter::ReportRuns(shown);
    }

    void printSummary() const
    {
        if (m_lines.empty())
            return;
        std::printf("\nPaired figures (medians over rounds; diff = layer - baseline per round; "
                    "ratio = layer / baseline per round, with its 95%% interval)\n");
        int width = 0;
        for (const Line &l : m_lines)
            width = std::max(width, int(l.name.size()));
        for (const Line &l : m_lines) {
            if (!l.error.empty()) {
                std::printf("%-*s  REFUSED: %s\n", width, l.name.c_str(), l.error.c_str());
                continue;
            }
            std::string goal = "no goal stated";
            bool met = true;
            if (l.goalRatio > 0) {
                char text[64];
                std::snprintf(text, sizeof text, "ratio <= %.3g", l.goalRatio);
                goal = text;
                // The median is judged, not the interval: 1.04 with [1.01, 1.08] meets a goal of
                // 1.05.
                met = met && l.ratio <= l.goalRatio;
            }
            if (l.goalLayerMs > 0) {
                char text[64];
                std::snprintf(text, sizeof text, "%slayer < %.3g ms", l.goalRatio > 0 ? ", " : "", l.goalLayerMs);
                goal = (l.goalRatio > 0 ? goal : std::string()) + text;
                // Microsecond figures are brought to the goal's unit first: 1500 us compares as
                // 1.5 ms.
                const double layerMs = l.unit == "ms" ? l.layer : l.layer / 1000.0;
                met = met && layerMs < l.goalLayerMs;
            }
            const bool anyGoal = l.goalRatio > 0 || l.goalLayerMs > 0;
            // The layer does the baseline's work and more: clearly below 1,
            // the two did not start from the same state or do the same work.
            // (Unless the goal itself is below 1: a layer that does less than
            // the baseline on purpose, as a page changed in place against a
            // page loaded.)
            const bool suspect = l.high < 1.0 && !(l.goalRatio > 0 && l.goalRatio < 1.0);
            std::printf("%-*s  layer %9.3f %s  base %9.3f %s  diff %+9.3f %s  ratio %6.3f [%.3f, %.3f]  "
                        "%5.0f rounds  goal: %s%s%s\n",
                        width, l.name.c_str(), l.layer, l.unit.c_str(), l.base, l.unit.c_str(), l.diff, l.unit.c_str(),
                        l.ratio, l.low, l.high, l.rounds, goal.c_str(),
                        anyGoal ? (met ? " (met)" : " (MISSED)") : "",
                        suspect ? "  SUSPECT: below 1, check the pairing" : "");
            if (l.unstable > 0)
                std::printf("%-*s  NOT STABLE: the ratio's interval is wider than +-%.0f%% after %.0f rounds\n", width,
                            "", l.unstable * 100, l.rounds);
        }
    }

private:
    std::vector<Line> m_lines;
};

} // namespace

// Sorts its own copy, so the caller's samples stay in round order. With 20 values the half width
// is 4.38, so the interval runs from values[5] to values[15]; with 3 the ranks -1 and 4 are
// clamped to 0 and 2. No values give a default Median.
Median medianOf(std::vector<double> values)
{
    Median m;
    const std::size_t n = values.size();
    if (n == 0)
        return m;
    std::sort(values.begin(), values.end());
    m.value = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    // Order statistics around the middle that hold the median with 95 %
    // probability, whatever the distribution (normal approximation of the
    // binomial; with few rounds this is the whole range).
    const double half = 0.98 * std::sqrt(double(n));
    const double lowRank = std::floor(double(n) / 2 - half);
    const double highRank = std::ceil(double(n) / 2 + half);
    m.low = values[std::size_t(std::max(0.0, lowRank))];
    m.high = values[std::size_t(std::min(double(n - 1), highRank))];
    return m;
}

Pairing::Pairing(benchmark::State &state, Unit unit, Goal goal) : m_state(state), m_unit(unit), m_goal(goal) {}

// Both vectors grow together, since report() and stable() match a round's two sides by index.
void Pairing::add(double layerNs, double baselineNs)
{
    m_layer.push_back(layerNs);
    m_baseline.push_back(baselineNs);
    // With UseManualTime the benchmark's own Time column is the layer's side.
    if (!m_untilStable)
        m_state.SetIterationTime(layerNs / 1e9);
}

void Pairing::setIterationTime()
{
    // All rounds ran in one iteration: its time is the layer's median.
    m_state.SetIterationTime(medianOf(m_layer).value / 1e9);
}

// The first reason is the one kept, and a refused pairing reports no figures.
void Pairing::refuse(const std::string &why)
{
    if (m_refused)
        return;
    m_refused = true;
    m_state.SkipWithError(why.c_str());
}

// True when the whole interval is no wider than twice the tolerance, relative to the median: at a
// ratio of 1.05 and a tolerance of 0.01, at most 0.021. With no rounds the median is not above 0,
// so the answer is false.
bool Pairing::stable(double tolerance) const
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < m_layer.size(); ++i)
        ratios.push_back(m_baseline[i] > 0 ? m_layer[i] / m_baseline[i] : 0);
    const Median r = medianOf(ratios);
    return r.value > 0 && r.high - r.low <= 2 * tolerance * r.value;
}

void Pairing::report()
{
    if (m_refused)
        return;
    if (m_layer.empty()) {
        refuse("no rounds");
        return;
    }
    // Ratios and differences are taken within each round and only then reduced to a median, so
    // drift that slows both sides of a round largely cancels. Layers 10, 4, 6 over baselines 5, 4,
    // 2 give ratios 2, 1, 3 and a median of 2, whereas the ratio of the medians would be 1.5.
    std::vector<double> ratios, diffs;
    for (std::size_t i = 0; i < m_layer.size(); ++i) {
        if (m_baseline[i] <= 0) {
            refuse("a baseline round took no time");
            return;
        }
        ratios.push_back(m_layer[i] / m_baseline[i]);
        diffs.push_back(m_layer[i] - m_baseline[i]);
    }
    const double scale = nsPerUnit(m_unit);
    const std::string u = unitName(m_unit);
    const Median ratio = medianOf(ratios);
    m_state.counters["layer_" + u] = medianOf(m_layer).value / scale;
    m_state.counters["base_" + u] = medianOf(m_baseline).value / scale;
    m_state.counters["diff_" + u] = medianOf(diffs).value / scale;
    m_state.counters["ratio"] = ratio.value;
    m_state.counters["_ratio_low"] = ratio.low;
    m_state.counters["_ratio_high"] = ratio.high;
    m_state.counters["_rounds"] = double(m_layer.size());
    m_state.counters["_goal_ratio"] = m_goal.ratio;
    m_state.counters["_goal_layer_ms"] = m_goal.layerMs;
    if (m_untilStable)
        m_state.counters["_unstable"] = stable(m_tolerance) ? 0 : m_tolerance;
}

int runBenchmarks(int argc, char **argv)
{
    // Another output format asked for gets the library's own reporter, with every counter.
    bool console = true;
    // Read before Initialize, which removes the flags it recognises from argv. If the format is
    // given twice, the last one counts.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--benchmark_format=", 0) == 0)
            console = arg == "--benchmark_format=console";
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (console) {
        Reporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        reporter.printSummary();
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
