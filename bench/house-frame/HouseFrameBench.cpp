// One headless frame of the House ("Game") with the pet walking, against one frame of an empty scene in an engine
// set up the same way (every module and service the runner installs). One thread; no graphics or audio output.

#include "BenchMain.h"
#include "Modules.h"

#include "level/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr float cFrameSeconds = 1.0f / 60.0f;

std::unique_ptr<bw::Engine> MakeEngine() {
    bw::Log::SetEcho(false);
    bw::RegisterModules();
    bw::KeyValueStore::SetCurrent(nullptr);
    auto engine = std::make_unique<bw::Engine>(bw::EngineOptions{});
    bw::InstallServices(*engine);
    return engine;
}

void BM_EmptySceneFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    engine->RegisterSceneBuilder("BenchEmpty", [](bw::Scene&) { return bw::Status{}; });
    if (!engine->LoadSceneNow("BenchEmpty")) {
        state.SkipWithError("the empty scene did not load");
        return;
    }
    for (int i = 0; i < 10; ++i) engine->RunFrame(cFrameSeconds);
    for (auto _ : state) engine->RunFrame(cFrameSeconds);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The pet walks a wide circle in the living room with the joystick held forward and a little to one side, so
// physics, contacts, the animator and the camera all work every frame; everything else in the House runs too.
void BM_HouseFrame(benchmark::State& state) {
    auto engine = MakeEngine();
    const bw::Status loaded = engine->LoadSceneNow("Game");
    if (!loaded) {
        state.SkipWithError(loaded.Error().c_str());
        return;
    }
    engine->RunFrame(cFrameSeconds);
    if (bw::Game* game = bw::Game::Instance.Get()) game->StartGameFromTutorial();
    auto* joystick = engine->CurrentScene().FindComponent<bw::VirtualJoystick>();
    // Past the start camera's swing; the walk then goes on for the whole measurement.
    for (int i = 0; i < 150; ++i) engine->RunFrame(cFrameSeconds);
    if (joystick) joystick->SetAxes(0.6f, 1.0f);
    for (int i = 0; i < 30; ++i) engine->RunFrame(cFrameSeconds);
    bw::SceneObject* pet = engine->CurrentScene().Find("CharController");
    double walked = 0;
    glm::vec3 last = pet ? pet->GetTransform().Position() : glm::vec3(0.0f);
    for (auto _ : state) {
        engine->RunFrame(cFrameSeconds);
        if (pet) {
            const glm::vec3 now = pet->GetTransform().Position();
            walked += glm::length(now - last);
            last = now;
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Metres the pet walked per second of game time: a proof that it walked all along (3 m/s at full stick).
    state.counters["walk_m_per_s"] = walked / (static_cast<double>(state.iterations()) * cFrameSeconds);
}

}  // namespace

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // The whole House frame is to stay within 0.5 ms on the reference machine, where the empty-scene frame takes
    // 1.6 to 2.9 us (bench/README.md): 0.5 ms is 250 empty frames of 2 us.
    bw::bench::BenchRatio("BM_HouseFrame", "BM_EmptySceneFrame", 250.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
