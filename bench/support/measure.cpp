/*
 * Times pieces of work with Google Benchmark and hands back plain seconds or ratios. Both kinds of
 * figure go through run_seconds, which registers one benchmark, runs it with RunTimes as the
 * reporter and takes the collected seconds out. From these best_seconds keeps the least, and
 * ratio_in_pairs the median of paired ratios. The cpu and wall functions differ only in which of
 * the two clocks they choose.
 */
#include "bench/support/measure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <vector>

namespace bench {
namespace {

class RunTimes final : public benchmark::BenchmarkReporter {
public:
    explicit RunTimes(bool on_the_wall) : on_the_wall_(on_the_wall) {}
    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the library also reports aggregates such as the mean; letting them
            // in would add values that are no run's time.
            if (run.run_type != Run::RT_Iteration) continue;
            seconds.push_back(on_the_wall_ ? run.real_accumulated_time : run.cpu_accumulated_time);
        }
    }

    std::vector<double> seconds;

private:
    bool on_the_wall_;
};

/// The time of each run, in seconds.
std::vector<double> run_seconds(const std::string& name, const std::function<void()>& work,
                                const std::function<void()>& prepare, int runs, bool on_the_wall) {
    // The clock starts at the first KeepRunning, which leaves `prepare` out of the figure. With
    // one iteration to a repetition, it runs before every `work`.
    const auto one_run = [&](benchmark::State& state) {
        if (prepare) prepare();
        while (state.KeepRunning()) work();
    };
    benchmark::RegisterBenchmark(name.c_str(), one_run)
        ->Iterations(1)
        ->Repetitions(runs)
        ->MeasureProcessCPUTime();
    RunTimes times{on_the_wall};
    benchmark::RunSpecifiedBenchmarks(&times);
    // The library's list of benchmarks is global: left there, this one would run again in the next
    // call and mix its times with that call's.
    benchmark::ClearRegisteredBenchmarks();
    return std::move(times.seconds);
}

double best_seconds(const std::string& name, const std::function<void()>& work,
                    const std::function<void()>& prepare, int runs, bool on_the_wall) {
    const std::vector<double> seconds = run_seconds(name, work, prepare, runs, on_the_wall);
    const double best = std::ranges::min(seconds);
    std::clog << "  " << name << ": " << std::fixed << std::setprecision(2) << best * 1000 << " ms\n";
    return best;
}

// Takes a copy because nth_element reorders it. The list must not be empty; an even count gives
// the upper middle, so 1, 2, 3, 4 yields 3.
double median(std::vector<double> values) {
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

double ratio_in_pairs(const std::string& name, const std::function<void()>& work,
                      const std::function<void()>& yardstick, const std::function<void()>& prepare, int pairs,
                      bool on_the_wall) {
    if (prepare) prepare();
    work();
    yardstick();
    const auto once = [&](const std::function<void()>& piece, const std::function<void()>& before) {
        return run_seconds(name, piece, before, 1, on_the_wall).front();
    };
    std::vector<double> work_seconds, yardstick_seconds, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        // Even pairs time `work` first, odd pairs the yardstick. Either way both lists have grown
        // by one when the ratio is taken, so back() is this pair's time in each.
        if (pair % 2 == 0) work_seconds.push_back(once(work, prepare));
        yardstick_seconds.push_back(once(yardstick, {}));
        if (pair % 2 != 0) work_seconds.push_back(once(work, prepare));
        ratios.push_back(work_seconds.back() / yardstick_seconds.back());
    }
    // This can differ from the ratio of the two medians logged with it: work of 2, 4, 9 against 1,
    // 4, 3 gives ratios 2, 1, 3 and so 2, while the medians 4 and 3 would give 1.33.
    const double ratio = median(ratios);
    std::clog << "  " << name << ": " << std::fixed << std::setprecision(2) << median(work_seconds) * 1000
              << " ms against " << median(yardstick_seconds) * 1000 << " ms, the pairs' median ratio "
              << ratio << '\n';
    return ratio;
}

}  // namespace

double cpu_seconds(const std::string& name, const std::function<void()>& work,
                   const std::function<void()>& prepare, int runs) {
    return best_seconds(name, work, prepare, runs, false);
}

double wall_seconds(const std::string& name, const std::function<void()>& work,
                    const std::function<void()>& prepare, int runs) {
    return best_seconds(name, work, prepare, runs, true);
}

double cpu_ratio(const std::string& name, const std::function<void()>& work,
                 const std::function<void()>& yardstick, const std::function<void()>& prepare, int pairs) {
    return ratio_in_pairs(name, work, yardstick, prepare, pairs, false);
}

double wall_ratio(const std::string& name, const std::function<void()>& work,
                  const std::function<void()>& yardstick, const std::function<void()>& prepare, int pairs) {
    return ratio_in_pairs(name, work, yardstick, prepare, pairs, true);
}

void report(const std::string& name, double value) {
    std::ofstream figures;
    // Appends, so that several programs can add to one file. Without the variable, or if the file
    // does not open, the line goes to standard output.
    if (const char* path = std::getenv("SHOP_BENCH_FIGURES")) figures.open(path, std::ios::app);
    std::ostream& out = figures.is_open() ? figures : std::cout;
    out << name << ' ' << std::fixed << std::setprecision(2) << value << '\n';
}

void require(bool condition, const std::string& what) {
    if (condition) return;
    std::cerr << "wrong result: " << what << '\n';
    std::exit(EXIT_FAILURE);
}

}  // namespace bench
