#include "BenchMain.h"

#include <benchmark/benchmark.h>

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

// Records the time per iteration of every run while the console reporter prints as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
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
        auto t = reporter.times.find(r.target);
        auto b = reporter.times.find(r.baseline);
        if (t == reporter.times.end() || b == reporter.times.end() || b->second <= 0.0) {
            std::printf("ratio %s / %s: not measured\n", r.target.c_str(), r.baseline.c_str());
            continue;
        }
        double ratio = t->second / b->second;
        bool met = ratio <= r.limit;
        allMet = allMet && met;
        std::printf("ratio %s / %s = %.2f (limit %.2f) %s\n", r.target.c_str(), r.baseline.c_str(), ratio, r.limit,
                    met ? "met" : "MISSED");
    }
    return (gTiny || allMet) ? 0 : 1;
}

}  // namespace bw::bench
