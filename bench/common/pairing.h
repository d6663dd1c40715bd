#pragma once
// Paired figures: a layer of the program and its baseline (the bare API doing
// the same work) measured in turns in the same run, so that both see the same
// machine. Every round times both sides; the side that goes first alternates,
// so neither gains from the other's leftovers (warm caches, a grown file).
//
// Reported per benchmark, in its unit: layer and base (the medians of each
// side), diff (the median of layer minus baseline per round) and ratio (the
// median of layer / baseline per round). A baseline that did other work than
// the layer makes the figures meaningless: refuse() reports an error instead.
// runBenchmarks() ends with one summary line per pairing: the figures, the 95 %
// interval of the ratio's median and the goal the benchmark states.
// Register pairings with UseManualTime(): the Time column is then the layer's
// side alone, and whatever a round sets up between its sides is not counted.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

enum class Unit { Microseconds, Milliseconds };

// What a benchmark promises: the layer at most `ratio` times the baseline
// and/or the layer's time at most `layerMs`. Zero means no such goal.
struct Goal {
    double ratio = 0;
    double layerMs = 0;
};

// The median and the distribution-free 95 % interval of the median.
struct Median {
    double value = 0;
    double low = 0;
    double high = 0;
};
Median medianOf(std::vector<double> values);

class Pairing {
public:
    Pairing(benchmark::State &state, Unit unit, Goal goal = {});

    // One round: both sides in turn, each timed alone. Each side returns true
    // when it did its work; a side that failed refuses the figures.
    template <class Layer, class Baseline>
    bool round(Layer &&layer, Baseline &&baseline)
    {
        return selfTimedRound([&] { return timed(layer); }, [&] { return timed(baseline); });
    }

    // The same for sides that time themselves, leaving out what they set up
    // and tear down: each returns nanoseconds, or a negative value when it failed.
    template <class Layer, class Baseline>
    bool selfTimedRound(Layer &&layer, Baseline &&baseline)
    {
        const bool baselineFirst = m_layer.size() % 2 == 1;
        double baselineNs = baselineFirst ? baseline() : 0;
        const double layerNs = layer();
        if (!baselineFirst)
            baselineNs = baseline();
        if (layerNs < 0 || baselineNs < 0) {
            refuse(layerNs < 0 ? "the layer failed" : "the baseline failed");
            return false;
        }
        add(layerNs, baselineNs);
        return true;
    }

    // For pairings whose rounds are slow: runs oneRound (which calls round()
    // or selfTimedRound() once and returns whether it went through) inside the
    // benchmark's single iteration (register with Iterations(1)) until the
    // 95 % interval of the ratio's median lies within +-tolerance of it, with
    // at least minRounds and at most maxRounds rounds.
    template <class Round>
    void roundsUntilStable(double tolerance, std::size_t minRounds, std::size_t maxRounds, Round &&oneRound)
    {
        m_untilStable = true;
        m_tolerance = tolerance;
        while (!m_refused && rounds() < maxRounds && !(rounds() >= minRounds && stable(tolerance))) {
            if (!oneRound())
                break;
        }
        setIterationTime();
    }

    // A round the caller timed itself (nanoseconds).
    void add(double layerNs, double baselineNs);

    // The sides did not do the same work (or one failed): no figures.
    void refuse(const std::string &why);
    bool refused() const { return m_refused; }

    std::size_t rounds() const { return m_layer.size(); }

    // Whether the 95 % interval of the ratio's median lies within
    // +-tolerance (a fraction) of the median.
    bool stable(double tolerance) const;

    // Sets the counters. Call once, after the loop.
    void report();

private:
    template <class F>
    static double timed(F &f)
    {
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = f();
        const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        return ok ? ns : -1;
    }
    void setIterationTime();

    benchmark::State &m_state;
    Unit m_unit;
    Goal m_goal;
    bool m_refused = false;
    bool m_untilStable = false;
    double m_tolerance = 0;
    std::vector<double> m_layer, m_baseline;
};

// Runs the benchmarks named on the command line, then prints the summary of
// the pairings. Returns main()'s exit code.
int runBenchmarks(int argc, char **argv);

} // namespace bench
