// One headless frame of every shipped place with the pet walking, against one frame of an empty scene in an engine
// set up the same way (every module and service the runner installs), and the load of each place's scene file
// against a bare parse of the same bytes. One thread; no graphics or audio output.

#include "BenchMain.h"
#include "support/GameRun.h"

#include "level/Game.h"
#include "level/LevelSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneSource.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float cFrameSeconds = 1.0f / 60.0f;

std::unique_ptr<bw::Engine> MakeEngine() { return bw::test::MakeGameEngine(); }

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

// The pet walks a wide circle with the joystick held forward and a little to one side, so physics, contacts,
// the animator and the camera all work every frame; everything else in the place runs too.
void BM_PlaceFrame(benchmark::State& state, const std::string& place) {
    auto engine = MakeEngine();
    const bw::Status loaded = engine->LoadSceneNow(place);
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
    state.counters["objects"] = static_cast<double>(engine->CurrentScene().ObjectCount());
    // Metres the pet walked per second of game time: a proof that it walked all along (3 m/s at full stick).
    state.counters["walk_m_per_s"] = walked / (static_cast<double>(state.iterations()) * cFrameSeconds);
}

// The place's scene file parsed by the JSON parser alone: the baseline of its load.
void BM_PlaceParse(benchmark::State& state, const std::string& place) {
    const auto text = bw::ContentPaths::ReadFile(bw::ContentPaths::SceneFile(bw::ContentPaths::Root(), place));
    if (!text) {
        state.SkipWithError(text.Error().c_str());
        return;
    }
    simdjson::padded_string bytes(text.Value());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.Value().size()));
}

// Every template the scene file places, and the templates those place, by their content paths.
void CollectTemplates(const simdjson::dom::element& node, std::vector<std::string>& found) {
    if (node.is_array()) {
        for (simdjson::dom::element item : node.get_array()) CollectTemplates(item, found);
        return;
    }
    if (!node.is_object()) return;
    for (auto [key, value] : node.get_object()) {
        if (key == "template" && value.is_string()) {
            const std::string path(value.get_string().value());
            if (std::find(found.begin(), found.end(), path) != found.end()) continue;
            found.push_back(path);
            const auto text =
                bw::ContentPaths::ReadFile(bw::ContentPaths::TemplateFile(bw::ContentPaths::Root(), path));
            if (!text) continue;
            simdjson::dom::parser parser;
            simdjson::dom::element root;
            if (!parser.parse(simdjson::padded_string(text.Value())).get(root)) CollectTemplates(root, found);
        } else {
            CollectTemplates(value, found);
        }
    }
}

// The place's scene file and every template file it places, parsed by the JSON parser alone: all the bytes the
// load reads, where the scene file alone is a small part of a place built mostly from templates.
void BM_PlaceParseWithTemplates(benchmark::State& state, const std::string& place) {
    const auto scene = bw::ContentPaths::ReadFile(bw::ContentPaths::SceneFile(bw::ContentPaths::Root(), place));
    if (!scene) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    std::vector<simdjson::padded_string> files;
    files.emplace_back(scene.Value());
    {
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        std::vector<std::string> templates;
        if (!parser.parse(files.front()).get(root)) CollectTemplates(root, templates);
        for (const std::string& path : templates) {
            const auto text =
                bw::ContentPaths::ReadFile(bw::ContentPaths::TemplateFile(bw::ContentPaths::Root(), path));
            if (text) files.emplace_back(text.Value());
        }
    }
    size_t bytes = 0;
    for (const auto& file : files) bytes += file.size();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const auto& file : files) {
            simdjson::dom::element root;
            if (parser.parse(file).get(root)) state.SkipWithError("parse failed");
            benchmark::DoNotOptimize(root);
        }
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The whole load of the place as a scene switch makes it, short of the switch itself: the file parsed, its
// objects, templates, components, fields and references made, then every creation step and enable callback. The
// templates are read once, as in a game that has loaded a place before; the unload is not timed.
void BM_PlaceLoad(benchmark::State& state, const std::string& place, bool copyBuilt) {
    bw::SceneLoader::SetCopiesBuiltTemplates(copyBuilt);
    struct Restore {
        ~Restore() { bw::SceneLoader::SetCopiesBuiltTemplates(true); }
    } restore;
    auto engine = MakeEngine();
    engine->RegisterSceneBuilder("BenchEmpty", [](bw::Scene&) { return bw::Status{}; });
    if (!engine->LoadSceneNow("BenchEmpty")) {
        state.SkipWithError("the empty scene did not load");
        return;
    }
    bw::SceneSource* source = engine->GetSceneSource();
    if (!source || !source->Has(place)) {
        state.SkipWithError("the place has no scene file");
        return;
    }
    for (auto _ : state) {
        auto scene = std::make_unique<bw::Scene>(*engine, place);
        const bw::Status status = source->Populate(*scene, place);
        if (!status) {
            state.SkipWithError(status.Error().c_str());
            break;
        }
        scene->Activate();
        benchmark::DoNotOptimize(scene->ComponentCount());
        state.PauseTiming();
        scene->Unload();
        scene.reset();
        state.ResumeTiming();
    }
}

// Every place of the level order whose scene file is there.
std::vector<std::string> ShippedPlaces() {
    std::vector<std::string> places;
    for (const std::string& scene : bw::LevelSequence::SceneOrder()) {
        if (std::filesystem::exists(bw::ContentPaths::SceneFile(bw::ContentPaths::Root(), scene))) {
            places.push_back(scene);
        }
    }
    return places;
}

}  // namespace

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Each place's frame is to stay within 0.5 ms on the reference machine, where the empty-scene frame takes
    // 1.6 to 2.9 us (bench/README.md): 0.5 ms is 250 empty frames of 2 us. Its load is to take at most four times
    // a bare parse of its file.
    // A smoke run (ctest) only proves the program still runs: one place is enough.
    bool tiny = std::getenv("BW_BENCH_TINY") != nullptr;
    for (int i = 1; i < argc; ++i) tiny = tiny || std::string(argv[i]) == "--bw_tiny";
    std::vector<std::string> places = ShippedPlaces();
    if (tiny && places.size() > 1) places.resize(1);
    for (const std::string& place : places) {
        benchmark::RegisterBenchmark(("BM_PlaceFrame/" + place).c_str(), BM_PlaceFrame, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PlaceParse/" + place).c_str(), BM_PlaceParse, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PlaceParseWithTemplates/" + place).c_str(), BM_PlaceParseWithTemplates, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PlaceLoad/" + place).c_str(), BM_PlaceLoad, place, true)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_PlaceLoadReadingTemplates/" + place).c_str(), BM_PlaceLoad, place, false)
            ->Unit(benchmark::kMicrosecond);
        bw::bench::BenchRatio("BM_PlaceFrame/" + place, "BM_EmptySceneFrame", 250.0);
        bw::bench::BenchRatio("BM_PlaceLoad/" + place, "BM_PlaceParse/" + place, 4.0);
        // Reported: the file and every template it places, each parsed once.
        bw::bench::BenchRatio("BM_PlaceLoad/" + place, "BM_PlaceParseWithTemplates/" + place,
                              std::numeric_limits<double>::infinity());
        bw::bench::BenchRatio("BM_PlaceLoadReadingTemplates/" + place, "BM_PlaceLoad/" + place,
                              std::numeric_limits<double>::infinity());
    }
    return bw::bench::RunBenchmarks(argc, argv);
}
