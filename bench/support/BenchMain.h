#pragma once

// Shared main() for the benchmark programs. Each program registers Google Benchmark cases as usual and declares the
// ratios it promises with BenchRatio("target", "baseline", limit), where the names are the benchmark names as
// Google Benchmark prints them (with their arguments, e.g. "BM_Dispatch/10000"). After the run every ratio is printed
// as target time / baseline time. With --bw_tiny (what ctest passes) the programs use tiny sizes and only prove
// they still run; a full run exits non-zero when a ratio is above its limit.

#include <cstddef>
#include <string>

namespace bw::bench {

// True when the program was started with --bw_tiny or BW_BENCH_TINY=1.
bool Tiny();

// Picks the full size, or the tiny one in a smoke run.
inline long Size(long full, long tiny) { return Tiny() ? tiny : full; }

// Declares that benchmark `target` must take at most `limit` times as long per iteration as `baseline`.
void BenchRatio(std::string target, std::string baseline, double limit);

// Runs every registered benchmark and prints the ratios. Returns the process exit code.
int RunBenchmarks(int argc, char** argv);

}  // namespace bw::bench
