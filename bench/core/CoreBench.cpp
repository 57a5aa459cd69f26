// Frame dispatch and the game-time queue against the plainest code doing the same work.

#include "BenchMain.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <queue>
#include <vector>

namespace bw {
namespace {

struct Ticker : Component {
    int ticks = 0;
    void OnFrame() override { ++ticks; }
    void Tick() { ++ticks; }
    static void Describe(ClassInfo<Ticker>& c) { c.Operation("Tick", &Ticker::Tick); }
};

// A plain object for the queue baseline's calls.
struct PlainTicker {
    int ticks = 0;
    void OnFrame() { ++ticks; }
};

long Components() { return bench::Size(10000, 100); }
long Calls() { return bench::Size(100000, 1000); }

// Both dispatch benchmarks run over the same scene, so they touch the same objects in the same memory: the
// difference is what the engine's dispatch adds to the bare virtual calls.
struct DispatchScene {
    explicit DispatchScene(long count) {
        Log::SetEcho(false);
        engine.RegisterSceneBuilder("Bench", [count](Scene& s) {
            for (long i = 0; i < count; ++i) s.CreateObject("T").AddComponent<Ticker>();
            return Status{};
        });
        (void)engine.LoadSceneNow("Bench");
        engine.CurrentScene().RunStarts();
        engine.CurrentScene().VisitObjects([this](SceneObject& o) {
            for (const auto& c : o.Components()) components.push_back(c.get());
            return true;
        });
    }
    Engine engine;
    std::vector<Component*> components;
};

void BM_VirtualLoop(benchmark::State& state) {
    DispatchScene scene(state.range(0));
    for (auto _ : state) {
        for (Component* c : scene.components) c->OnFrame();
        benchmark::ClobberMemory();
    }
}

void BM_FrameDispatch(benchmark::State& state) {
    DispatchScene scene(state.range(0));
    for (auto _ : state) {
        scene.engine.CurrentScene().DispatchFrame();
        benchmark::ClobberMemory();
    }
}

struct PlainCall {
    double due;
    uint64_t seq;
    Handle target;
    const OperationInfo* op;
    bool operator<(const PlainCall& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

void BM_PriorityQueueCalls(benchmark::State& state) {
    ComponentRegistry::Instance().Register<Ticker>("Ticker");
    const OperationInfo* op = ComponentRegistry::Instance().Find("Ticker")->FindOperation("Tick");
    PlainTicker target;
    Random random(7);
    std::vector<double> dues(static_cast<size_t>(state.range(0)));
    for (double& d : dues) d = random.Range(0.0f, 10.0f);
    for (auto _ : state) {
        std::priority_queue<PlainCall> queue;
        uint64_t seq = 0;
        for (double due : dues) queue.push({due, seq++, Handle{}, op});
        while (!queue.empty()) {
            benchmark::DoNotOptimize(queue.top().op);
            target.OnFrame();
            queue.pop();
        }
        benchmark::DoNotOptimize(target.ticks);
    }
}

void BM_DeferredCalls(benchmark::State& state) {
    Log::SetEcho(false);
    ComponentRegistry::Instance().Register<Ticker>("Ticker");
    Engine engine;
    Ticker& ticker = engine.CurrentScene().CreateObject("T").AddComponent<Ticker>();
    Random random(7);
    std::vector<float> delays(static_cast<size_t>(state.range(0)));
    for (float& d : delays) d = random.Range(0.0f, 10.0f);
    for (auto _ : state) {
        for (float d : delays) ticker.Invoke("Tick", d);
        engine.RunFrame(20.0f);  // one long frame: every call comes due and runs through the frame loop
        benchmark::DoNotOptimize(ticker.ticks);
    }
}

}  // namespace
}  // namespace bw

BENCHMARK(bw::BM_VirtualLoop)->Arg(bw::Components());
BENCHMARK(bw::BM_FrameDispatch)->Arg(bw::Components());
BENCHMARK(bw::BM_PriorityQueueCalls)->Arg(bw::Calls());
BENCHMARK(bw::BM_DeferredCalls)->Arg(bw::Calls());

int main(int argc, char** argv) {
    using bw::bench::BenchRatio;
    // Sizes are fixed before registration, so read the tiny flag first.
    const std::string n = std::to_string(bw::Components());
    const std::string m = std::to_string(bw::Calls());
    BenchRatio("bw::BM_FrameDispatch/" + n, "bw::BM_VirtualLoop/" + n, 1.5);
    BenchRatio("bw::BM_DeferredCalls/" + m, "bw::BM_PriorityQueueCalls/" + m, 2.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
