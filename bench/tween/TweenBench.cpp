// 10,000 running tweens per frame against a bare loop computing the same eased values.

#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bw {
namespace {

constexpr int cEaseCount = static_cast<int>(Ease::Shake) + 1;
constexpr float cFrame = 1.0f / 60.0f;

long Tweens() { return bench::Size(10000, 100); }

Ease EaseOf(long i) { return static_cast<Ease>(i % cEaseCount); }
float DurationOf(long i) { return 1.0f + static_cast<float>(i % 7); }
glm::vec3 TargetOf(long i) { return {static_cast<float>(i % 13), 1.0f, -static_cast<float>(i % 5)}; }

// The baseline: the same curves and durations over a flat array, each value lerped and stored.
void BM_EasingLoop(benchmark::State &state) {
    struct Plain {
        glm::vec3 from, to;
        float elapsed, duration;
        Ease ease;
    };
    std::vector<Plain> items;
    std::vector<glm::vec3> out(static_cast<size_t>(state.range(0)));
    for (long i = 0; i < state.range(0); ++i)
        items.push_back({glm::vec3(0), TargetOf(i), 0, DurationOf(i), EaseOf(i)});
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) {
            Plain &p = items[i];
            p.elapsed += cFrame;
            if (p.elapsed >= p.duration)
                p.elapsed -= p.duration;
            const float e = EaseValue(p.ease, p.elapsed / p.duration);
            out[i] = p.from + (p.to - p.from) * e;
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(out.data());
}

// The tween system moving 10,000 objects, each with its own endlessly repeating tween.
void BM_TweenSystem(benchmark::State &state) {
    Log::SetEcho(false);
    Engine engine;
    engine.RegisterSceneBuilder("Bench", [&state](Scene &s) {
        for (long i = 0; i < state.range(0); ++i)
            s.CreateObject("T");
        return Status{};
    });
    (void)engine.LoadSceneNow("Bench");
    TweenSystem &tweens = engine.AddSubsystem<TweenSystem>();
    long i = 0;
    engine.CurrentScene().VisitObjects([&](SceneObject &o) {
        tweens.MoveLocal(o, TargetOf(i), DurationOf(i)).SetEase(EaseOf(i)).SetRepeat(-1);
        ++i;
        return true;
    });
    tweens.Advance(cFrame, cFrame); // every tween captures its start
    for (auto _ : state) {
        tweens.Advance(cFrame, cFrame);
        benchmark::ClobberMemory();
    }
    if (tweens.RunningCount() != static_cast<size_t>(state.range(0)))
        state.SkipWithError("tweens ended");
}

BENCHMARK(BM_EasingLoop)->Arg(Tweens())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenSystem)->Arg(Tweens())->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace bw

int main(int argc, char **argv) {
    bw::bench::BenchRatio("BM_TweenSystem/" + std::to_string(bw::Tweens()),
                          "BM_EasingLoop/" + std::to_string(bw::Tweens()), 2.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
