// The House ("Game") with 50 people who all react to the pet within the same second (sound, camera hand-off,
// exclamation marker, turn, emotion animation, behaviour reaction), against the same House without people. Both
// run every module and service the runner installs; one thread, no graphics or audio output. An iteration is the
// one second (60 frames) in which the reactions happen; the fresh place is made outside the timing.

#include "BenchMain.h"
#include "support/GameRun.h"

#include "characters/EmotionHandler.h"
#include "characters/EmotionTrigger.h"
#include "level/Game.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/scene/Instantiate.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr float cFrameSeconds = 1.0f / 60.0f;
constexpr int cFramesPerSecond = 60;

std::unique_ptr<bw::Engine> MakePlace(bool withPeople, bool restOffScreen) {
    auto engine = bw::test::MakeGameEngine();
    if (!engine->LoadSceneNow("Game")) return nullptr;
    engine->RunFrame(cFrameSeconds);
    if (bw::Game* game = bw::Game::Instance.Get()) game->StartGameFromTutorial();
    bw::Scene& scene = engine->CurrentScene();
    if (withPeople) {
        // Fifty people in a 10 x 5 grid beside the pet, every kind that stands still, all listed by one trigger.
        static constexpr std::array<const char*, 5> cPeople = {"people/Boy", "people/Girl", "people/Mum",
                                                               "people/Gardener", "people/Pupil"};
        const bw::SceneObject* pet = scene.Find("CharController");
        const glm::vec3 origin = pet ? pet->GetTransform().Position() : glm::vec3(0.0f);
        bw::SceneObject& vase = scene.CreateObject("BenchTrigger");
        auto& trigger = vase.AddComponent<bw::EmotionTrigger>();
        int count = 0;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 10; ++column) {
                const glm::vec3 at = origin + glm::vec3(-3.6f + 0.8f * column, -0.4f, 1.5f + 0.8f * row);
                bw::SceneObject* person = bw::Instantiate(scene, cPeople[count % cPeople.size()], at);
                if (!person) continue;
                // Spread over the second: each reacts at its own moment in it.
                person->GetComponent<bw::EmotionHandler>()->EmotionTriggerDelay =
                    static_cast<float>(count % cFramesPerSecond) / static_cast<float>(cFramesPerSecond);
                trigger.CharactersToEmote.emplace_back(*person);
                ++count;
            }
        }
    }
    if (!restOffScreen) {
        for (bw::Animator* animator : scene.FindComponents<bw::Animator>(true)) {
            animator->Culling = bw::AnimationCulling::Always;
        }
    }
    // Past the start camera's swing; the people settle into their activities.
    for (int i = 0; i < 150; ++i) engine->RunFrame(cFrameSeconds);
    return engine;
}

void StartReactions(bw::Engine& engine) {
    for (bw::EmotionTrigger* trigger : engine.CurrentScene().FindComponents<bw::EmotionTrigger>()) {
        if (trigger->Object().Name() == "BenchTrigger") trigger->Emote();
    }
}

void RunSecond(benchmark::State& state, bool withPeople, bool react = true, bool restOffScreen = true) {
    size_t reactions = 0;
    size_t posed = 0;
    size_t animated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakePlace(withPeople, restOffScreen);
        if (!engine) {
            state.SkipWithError("the House did not load");
            return;
        }
        const size_t before = bw::EmotionHandler::Reactions().size();
        if (withPeople && react) StartReactions(*engine);
        state.ResumeTiming();
        const bw::AnimationSystem* animation = engine->GetSubsystem<bw::AnimationSystem>();
        for (int i = 0; i < cFramesPerSecond; ++i) {
            engine->RunFrame(cFrameSeconds);
            posed += animation->PosedLastFrame();
            animated += animation->PosedLastFrame() + animation->RestedLastFrame();
        }
        state.PauseTiming();
        reactions += bw::EmotionHandler::Reactions().size() - before;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["reactions_per_second"] =
        static_cast<double>(reactions) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    // Animated components per frame, and how many of them wrote a pose (the others rested off screen or far).
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) *
                          static_cast<double>(cFramesPerSecond);
    state.counters["animated"] = static_cast<double>(animated) / frames;
    state.counters["posed"] = static_cast<double>(posed) / frames;
    state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations() * cFramesPerSecond),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_QuietHouseSecond(benchmark::State& state) { RunSecond(state, false); }
void BM_FiftyReactionsSecond(benchmark::State& state) { RunSecond(state, true); }
// The same fifty people going about their activities: what the reactions add on top of the people being there.
void BM_FiftyPeopleQuietSecond(benchmark::State& state) { RunSecond(state, true, false); }
// The reaction second with every figure posed every frame, as before figures rested off screen.
void BM_FiftyReactionsAllPosedSecond(benchmark::State& state) { RunSecond(state, true, true, false); }

}  // namespace

int main(int argc, char** argv) {
    // A second in which fifty people react costs at most twice a quiet second of the same place.
    const long seconds = bw::bench::Size(20, 1);
    benchmark::RegisterBenchmark("BM_QuietHouseSecond", BM_QuietHouseSecond)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(seconds);
    benchmark::RegisterBenchmark("BM_FiftyReactionsSecond", BM_FiftyReactionsSecond)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(seconds);
    benchmark::RegisterBenchmark("BM_FiftyPeopleQuietSecond", BM_FiftyPeopleQuietSecond)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(seconds);
    benchmark::RegisterBenchmark("BM_FiftyReactionsAllPosedSecond", BM_FiftyReactionsAllPosedSecond)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(seconds);
    const std::string suffix = "/iterations:" + std::to_string(seconds);
    bw::bench::BenchRatio("BM_FiftyReactionsSecond" + suffix, "BM_QuietHouseSecond" + suffix, 2.0);
    // What the reactions themselves cost, on top of fifty people being there.
    bw::bench::BenchRatio("BM_FiftyReactionsSecond" + suffix, "BM_FiftyPeopleQuietSecond" + suffix, 2.0);
    // What resting off screen saves (reported).
    bw::bench::BenchRatio("BM_FiftyReactionsSecond" + suffix, "BM_FiftyReactionsAllPosedSecond" + suffix,
                          std::numeric_limits<double>::infinity());
    return bw::bench::RunBenchmarks(argc, argv);
}
