#include "bench/support/measure.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>

namespace bench {
namespace {

class BestRun final : public benchmark::BenchmarkReporter {
public:
    explicit BestRun(bool on_the_wall) : on_the_wall_(on_the_wall) {}
    bool ReportContext(const Context& /*context*/) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            seconds = std::min(seconds, on_the_wall_ ? run.real_accumulated_time : run.cpu_accumulated_time);
        }
    }

    double seconds = std::numeric_limits<double>::infinity();

private:
    bool on_the_wall_;
};

double best_seconds(const std::string& name, const std::function<void()>& work,
                    const std::function<void()>& prepare, int runs, bool on_the_wall) {
    const auto one_run = [&](benchmark::State& state) {
        if (prepare) prepare();
        while (state.KeepRunning()) work();
    };
    benchmark::RegisterBenchmark(name.c_str(), one_run)
        ->Iterations(1)
        ->Repetitions(runs)
        ->MeasureProcessCPUTime();
    BestRun best{on_the_wall};
    benchmark::RunSpecifiedBenchmarks(&best);
    benchmark::ClearRegisteredBenchmarks();
    std::clog << "  " << name << ": " << std::fixed << std::setprecision(2) << best.seconds * 1000 << " ms\n";
    return best.seconds;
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

void report(const std::string& name, double value) {
    std::ofstream figures;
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
