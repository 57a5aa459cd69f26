// 10,000 running tweens per frame against the plainest loop computing the same eased values. Both move the same
// 10,000 objects of one scene, so they touch the same memory: the difference is what the tween machinery adds
// (records, handle checks, delays, repeats, callbacks). A loop that only computes the values into an array, touching
// no objects, is reported too.

#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bw {
namespace {

constexpr int cEaseCount = static_cast<int>(Ease::Shake) + 1;
constexpr float cFrame = 1.0f / 60.0f;

long Tweens() { return bench::Size(10000, 100); }

// Mix 0: every curve, spread over the tweens in no pattern a branch predictor could learn (a regular cycle lets
// the bare loop predict the curve dispatch, an advantage it loses as soon as anything else runs between calls).
// Mix 1: one cheap curve for all, which shows the machinery's fixed cost per tween most plainly.
long gMix = 0;
Ease EaseOf(long i) {
    if (gMix == 1) return Ease::OutQuad;
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
    h ^= h >> 15;
    return static_cast<Ease>(h % cEaseCount);
}
float DurationOf(long i) { return 1.0f + static_cast<float>(i % 7); }
glm::vec3 TargetOf(long i) { return {static_cast<float>(i % 13), 1.0f, -static_cast<float>(i % 5)}; }

struct Plain {
    glm::vec3 from, to;
    float elapsed, duration;
    Ease ease;
};

std::vector<Plain> PlainItems(long count, long mix) {
    gMix = mix;
    std::vector<Plain> items;
    for (long i = 0; i < count; ++i) items.push_back({glm::vec3(0), TargetOf(i), 0, DurationOf(i), EaseOf(i)});
    return items;
}

inline glm::vec3 Step(Plain& p) {
    p.elapsed += cFrame;
    if (p.elapsed >= p.duration) p.elapsed -= p.duration;
    const float e = EaseValue(p.ease, p.elapsed / p.duration);
    return p.from + (p.to - p.from) * e;
}

struct BenchScene {
    explicit BenchScene(long count) {
        Log::SetEcho(false);
        engine.RegisterSceneBuilder("Bench", [count](Scene& s) {
            for (long i = 0; i < count; ++i) s.CreateObject("T");
            return Status{};
        });
        (void)engine.LoadSceneNow("Bench");
        engine.CurrentScene().VisitObjects([this](SceneObject& o) {
            objects.push_back(&o);
            return true;
        });
    }
    Engine engine;
    std::vector<SceneObject*> objects;
};

// The baseline: the same curves and durations over a flat array, each value written straight to its object.
void BM_EasingLoop(benchmark::State& state) {
    BenchScene scene(state.range(0));
    std::vector<Plain> items = PlainItems(state.range(0), state.range(1));
    std::vector<Transform*> transforms;
    for (SceneObject* o : scene.objects) transforms.push_back(&o->GetTransform());
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) transforms[i]->SetLocalPosition(Step(items[i]));
        benchmark::ClobberMemory();
    }
}

// For reference: the values only, into an array.
void BM_EasingValuesOnly(benchmark::State& state) {
    std::vector<Plain> items = PlainItems(state.range(0), state.range(1));
    std::vector<glm::vec3> out(items.size());
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) out[i] = Step(items[i]);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(out.data());
}

// The tween system moving the same objects, each with its own endlessly repeating tween.
void BM_TweenSystem(benchmark::State& state) {
    BenchScene scene(state.range(0));
    TweenSystem& tweens = scene.engine.AddSubsystem<TweenSystem>();
    gMix = state.range(1);
    for (size_t i = 0; i < scene.objects.size(); ++i) {
        const long n = static_cast<long>(i);
        tweens.MoveLocal(*scene.objects[i], TargetOf(n), DurationOf(n)).SetEase(EaseOf(n)).SetRepeat(-1);
    }
    tweens.Advance(cFrame, cFrame);  // every tween captures its start
    for (auto _ : state) {
        tweens.Advance(cFrame, cFrame);
        benchmark::ClobberMemory();
    }
    if (tweens.RunningCount() != scene.objects.size()) state.SkipWithError("tweens ended");
}

BENCHMARK(BM_EasingValuesOnly)->Args({Tweens(), 0})->Args({Tweens(), 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EasingLoop)->Args({Tweens(), 0})->Args({Tweens(), 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenSystem)->Args({Tweens(), 0})->Args({Tweens(), 1})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
    const std::string size = std::to_string(bw::Tweens());
    bw::bench::BenchRatio("BM_TweenSystem/" + size + "/0", "BM_EasingLoop/" + size + "/0", 2.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
