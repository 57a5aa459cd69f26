#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace bw::bench {

namespace {
bool gTiny = false;

struct Ratio {
    std::string target;
    std::string baseline;
    double limit;
};

std::vector<Ratio>& Ratios() {
    static std::vector<Ratio> ratios;
    return ratios;
}

// Records the time per iteration of every run while the console reporter prints as usual. With repetitions the
// median counts: Google Benchmark's own median aggregate where it reports one (--benchmark_report_aggregates_only
// leaves only the aggregates), else the median of the repetitions seen.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                samples[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time per iteration of `name`, or a negative number when it did not run.
    double TimeOf(const std::string& name) const {
        if (auto m = medians.find(name); m != medians.end()) {
            return m->second;
        }
        auto s = samples.find(name);
        if (s == samples.end() || s->second.empty()) {
            return -1.0;
        }
        std::vector<double> sorted = s->second;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
    }

  private:
    std::map<std::string, std::vector<double>> samples;
    std::map<std::string, double> medians;
};
}  // namespace

bool Tiny() {
    // Benchmarks size themselves while registering, before main() sees the flags, so the environment counts too.
    static const bool fromEnv = [] {
        const char* env = std::getenv("BW_BENCH_TINY");
        return env != nullptr && std::strcmp(env, "1") == 0;
    }();
    return gTiny || fromEnv;
}

void BenchRatio(std::string target, std::string baseline, double limit) {
    Ratios().push_back({std::move(target), std::move(baseline), limit});
}

int RunBenchmarks(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bw_tiny") == 0) {
            gTiny = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allMet = true;
    for (const Ratio& r : Ratios()) {
        const double target = reporter.TimeOf(r.target);
        const double baseline = reporter.TimeOf(r.baseline);
        if (target < 0.0 || baseline <= 0.0) {
            std::printf("ratio %s / %s: not measured\n", r.target.c_str(), r.baseline.c_str());
            continue;
        }
        const double ratio = target / baseline;
        bool met = ratio <= r.limit;
        allMet = allMet && met;
        std::printf("ratio %s / %s = %.2f (limit %.2f) %s\n", r.target.c_str(), r.baseline.c_str(), ratio, r.limit,
                    met ? "met" : "MISSED");
    }
    return (gTiny || allMet) ? 0 : 1;
}

}  // namespace bw::bench
