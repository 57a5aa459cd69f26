// Loading a large scene file (parse, objects, components, fields, references, creation steps) against parsing the
// same bytes with the JSON parser alone; freeing it against loading it; a whole switch between two such scenes.

#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneModule.h"
#include "platform/scene/SceneTestComponents.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <unistd.h>

namespace bw {
namespace {

long Objects() { return bench::Size(10000, 40); }

// Groups of one root and three children; every object has a transform, two components with several fields, and
// references to other objects of the file.
std::string MakeScene(long count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-50.0f, 50.0f);
    auto num = [&] {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f", unit(rng));
        return std::string(buf);
    };
    auto vec3 = [&] { return "[" + num() + ", " + num() + ", " + num() + "]"; };
    std::ostringstream out;
    out << "{\n  \"format\": 1,\n  \"settings\": { \"gravity\": [0, -9.81, 0], \"physicsRate\": 50 },\n"
        << "  \"objects\": [\n";
    long id = 1;
    auto object = [&](long self, long groupRoot, int indent, bool last) {
        const std::string pad(indent, ' ');  // kept small: about 500 bytes per object
        out << pad << "{ \"id\": " << self << ", \"name\": \"Thing" << self << "\", \"tag\": \"Prop\", \"layer\": 2,\n"
            << pad << "  \"transform\": { \"position\": " << vec3() << ", \"rotationEuler\": " << vec3()
            << ", \"scale\": [1, 1, 1] },\n"
            << pad << "  \"components\": [\n"
            << pad << "    { \"type\": \"ScenePet\", \"Hungry\": true, \"Level\": " << self % 100
            << ", \"Speed\": " << num() << ", \"Nick\": \"Pet " << self << "\", \"Feeling\": \"Happy\",\n"
            << pad << "      \"Home\": " << vec3() << ", \"Tint\": [0.5, 0.25, 1, 1],\n"
            << pad << "      \"Friend\": { \"ref\": " << groupRoot << " }, \"FavouriteToy\": { \"ref\": " << groupRoot
            << " },\n"
            << pad << "      \"Weights\": [" << num() << ", " << num() << ", " << num() << "],\n"
            << pad << "      \"Pack\": [ { \"ref\": " << groupRoot << " }, { \"ref\": " << (self > 1 ? self - 1 : 1)
            << " } ] },\n"
            << pad << "    { \"type\": \"SceneToy\", \"Squeak\": " << num() << " },\n"
            << pad << "    { \"type\": \"SceneBall\", \"enabled\": " << (self % 2 ? "true" : "false")
            << ", \"Bounce\": " << num() << " }\n"
            << pad << "  ]" << (last ? " }" : "");
    };
    for (long group = 0; id <= count; ++group) {
        const long root = id++;
        object(root, root, 1, false);
        out << ",\n      \"children\": [\n";
        for (int c = 0; c < 3 && id <= count; ++c) {
            const long child = id++;
            object(child, root, 2, true);
            out << (c < 2 && id <= count ? ",\n" : "\n");
        }
        out << "      ] }" << (id <= count ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

// The generated file, in a temp folder laid out like a content folder.
struct SceneFile {
    SceneFile() {
        dir = std::filesystem::temp_directory_path() / ("bw-sceneload-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        file = dir / "scenes" / "Big.json";
        text = MakeScene(Objects());
        std::ofstream(file, std::ios::binary) << text;
        std::printf("scene file: %ld objects, %.2f MB\n", Objects(), text.size() / 1e6);
    }
    ~SceneFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::filesystem::path dir;
    std::filesystem::path file;
    std::string text;
};

SceneFile& File() {
    static SceneFile file;
    return file;
}

// One engine for the whole program: only one exists at a time.
Engine& TheEngine() {
    static Engine* engine = [] {
        Log::SetEcho(false);
        scenetest::RegisterSceneTestComponents();
        RegisterSceneModule();
        return new Engine();
    }();
    return *engine;
}

void BM_SceneParseOnly(benchmark::State& state) {
    SceneFile& f = File();
    simdjson::padded_string bytes(f.text);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(bytes).get(root)) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}

void BM_SceneLoadFull(benchmark::State& state) {
    SceneFile& f = File();
    Engine& engine = TheEngine();
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>(engine, "Big");
        const Status status = SceneLoader::LoadFile(*scene, f.file, f.dir);
        if (!status) {
            state.SkipWithError(status.Error().c_str());
            break;
        }
        scene->Activate();  // every creation step, then the enable callbacks
        benchmark::DoNotOptimize(scene->ComponentCount());
        state.PauseTiming();
        scene->Unload();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}

// Unloading a scene of `range(0)` root objects, each with a component, as a scene switch does. Freeing must be
// linear in the roots: four times the roots may take about four times as long, not sixteen.
void BM_SceneUnloadRoots(benchmark::State& state) {
    Engine& engine = TheEngine();
    const long roots = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(engine, "Roots");
        for (long i = 0; i < roots; ++i) scene->CreateObject("Root").AddComponent<scenetest::SceneToy>();
        scene->Activate();
        state.ResumeTiming();
        scene->Unload();
        benchmark::DoNotOptimize(scene->ObjectCount());
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * roots);
}

// Freeing the loaded file's scene as a switch away from it does: every disable and destroy step, the indexes and
// the memory. It should cost a fraction of loading it.
void BM_SceneFree(benchmark::State& state) {
    SceneFile& f = File();
    Engine& engine = TheEngine();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>(engine, "Big");
        if (const Status status = SceneLoader::LoadFile(*scene, f.file, f.dir); !status) {
            state.SkipWithError(status.Error().c_str());
            break;
        }
        scene->Activate();
        state.ResumeTiming();
        scene->Unload();
        scene.reset();
    }
}

// A whole scene switch between two places made from the file: the next one loaded, the current one freed, the
// next one started, as the engine does it.
void BM_SceneSwitch(benchmark::State& state) {
    SceneFile& f = File();
    Engine& engine = TheEngine();
    for (const char* name : {"BigA", "BigB"}) {
        engine.RegisterSceneBuilder(name, [&f](Scene& scene) { return SceneLoader::LoadFile(scene, f.file, f.dir); });
    }
    engine.RegisterSceneBuilder("Nothing", [](Scene&) { return Status{}; });
    bool first = true;
    for (auto _ : state) {
        if (const Status status = engine.LoadSceneNow(first ? "BigA" : "BigB"); !status) {
            state.SkipWithError(status.Error().c_str());
            break;
        }
        first = !first;
    }
    // After the loop, so untimed.
    (void)engine.LoadSceneNow("Nothing");
}

BENCHMARK(BM_SceneParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLoadFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneFree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
    bw::bench::BenchRatio("BM_SceneLoadFull", "BM_SceneParseOnly", 4.0);
    bw::bench::BenchRatio("BM_SceneFree", "BM_SceneLoadFull", 0.25);
    // The sizes depend on the smoke-run switch, which RunBenchmarks has not read yet.
    bool tiny = bw::bench::Tiny();
    for (int i = 1; i < argc; ++i) tiny = tiny || std::string(argv[i]) == "--bw_tiny";
    const long roots = tiny ? 100 : 25000;
    benchmark::RegisterBenchmark("BM_SceneUnloadRoots", bw::BM_SceneUnloadRoots)
        ->Arg(roots)
        ->Arg(roots * 4)
        ->Unit(benchmark::kMillisecond);
    bw::bench::BenchRatio("BM_SceneUnloadRoots/" + std::to_string(roots * 4),
                          "BM_SceneUnloadRoots/" + std::to_string(roots), 6.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
