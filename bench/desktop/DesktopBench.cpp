// Frames of a place drawn in a 1280x720 window against the same frames run
// without drawing, so the figure is what the picture costs on this machine.
// Without a display it starts itself again under xvfb-run (Mesa's software
// renderer then draws). Counters: frames per second drawn, draw calls per
// frame.
#include "DesktopApp.h"

#include "BenchMain.h"

#include "platform/core/Log.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

bw::DesktopApp* gApp = nullptr;

void Frames(benchmark::State& state, bool draw) {
    if (!gApp) {
        state.SkipWithError("no window");
        return;
    }
    gApp->SetDrawing(draw);
    for (auto _ : state) gApp->Frame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (draw) state.counters["draw_calls"] = gApp->Renderer().LastStats().drawCalls;
}

void BM_HeadlessFrame(benchmark::State& state) { Frames(state, false); }
void BM_DrawnFrame(benchmark::State& state) { Frames(state, true); }
// Wall time: the software renderer draws on threads of its own.
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// The GL driver and the desktop bus keep allocations until the process ends; they are not the game's leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if ((!display || !*display) && !std::getenv("BW_BENCH_UNDER_XVFB") &&
        std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        setenv("BW_BENCH_UNDER_XVFB", "1", 1);
        std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                                   const_cast<char*>("-screen 0 1280x720x24"), argv[0]};
        for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("xvfb-run", args.data());
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    bw::LogCapture quiet;
    bw::RunnerOptions options;
    options.scene = std::getenv("BW_BENCH_SCENE") ? std::getenv("BW_BENCH_SCENE") : "RenderCheck";
    auto app = std::make_unique<bw::DesktopApp>(options);
    if (bw::Status s = app->Open(); !s) {
        std::cerr << "bw_desktop_bench: " << s.Error() << "\n";
        app.reset();
    } else if (bw::Status started = app->Start(); !started) {
        std::cerr << "bw_desktop_bench: " << started.Error() << "\n";
        app.reset();
    } else {
        SDL_GL_SetSwapInterval(0);
        gApp = app.get();
    }
    // Drawing 1280x720 on a software renderer costs about a thousand headless frames of a small place; the limit
    // only catches a collapse (a lost batch, uploads every frame).
    bw::bench::BenchRatio("BM_DrawnFrame/real_time", "BM_HeadlessFrame/real_time", 5000.0);
    const int code = bw::bench::RunBenchmarks(argc, argv);
    gApp = nullptr;
    app.reset();
    return code;
}
