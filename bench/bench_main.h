#pragma once
// A benchmark program's main: runs the benchmarks, keeps each one's real time per iteration,
// then lets the program turn them into figures, appended to $ZEPHAL_FIGURES (and printed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

namespace bench {

using Times = std::map<std::string, double>;  // benchmark name -> real time per iteration, ns

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // No colour codes: bench.sh's last lines must start with "figure".
    explicit CollectingReporter(Times& t) : ConsoleReporter(OO_Tabular), times_(t) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark: the machine is shared and noisy.
        for (const auto& r : runs) {
            const double t = r.GetAdjustedRealTime() * multiplier(r.time_unit);
            if (r.run_type == Run::RT_Iteration && !medians_.count(r.run_name.str()))
                times_[r.run_name.str()] = t;
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times_[r.run_name.str()] = t;
                medians_.insert(r.run_name.str());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static double multiplier(benchmark::TimeUnit u) {
        switch (u) {
        case benchmark::kSecond: return 1e9;
        case benchmark::kMillisecond: return 1e6;
        case benchmark::kMicrosecond: return 1e3;
        default: return 1.0;
        }
    }
    Times& times_;
    std::set<std::string> medians_;
};

inline void figure(const std::string& name, double value) {
    char line[256];
    std::snprintf(line, sizeof line, "figure %s %.3f\n", name.c_str(), value);
    // bench.sh gathers the figures of every program and prints them last.
    if (const char* path = std::getenv("ZEPHAL_FIGURES")) {
        if (FILE* f = std::fopen(path, "a")) {
            std::fputs(line, f);
            std::fclose(f);
        }
    } else {
        std::fputs(line, stdout);
    }
}

inline int run(int argc, char** argv, const std::function<void(const Times&)>& figures) {
    benchmark::Initialize(&argc, argv);
    Times times;
    CollectingReporter reporter(times);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    try {
        figures(times);
    } catch (const std::out_of_range&) {
        std::fputs("figures need every benchmark of the program: run it without a filter\n", stderr);
    }
    return 0;
}

}  // namespace bench
