// How a frame's cost grows with the size of a place. The House ("Game") is read from its scene file and its rooms
// (every root object but the player, the light, the camera rig, the music, the pet's shadow and the HUD) are
// copied N times side by side, each copy with its own ids, its references to itself remapped and its references
// to the shared objects kept. The result is loaded through the real loader with every module and service the
// runner installs, and one headless frame is timed with the pet walking, as in the house-frame benchmark.
//
// Goal: the 16-copy frame at most 3 times the 1-copy frame; a still object should cost (next to) nothing.

#include "BenchMain.h"
#include "support/GameRun.h"

#include "level/Game.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

using nlohmann::json;

constexpr float cFrameSeconds = 1.0f / 60.0f;
constexpr long cIdStride = 1000000;  // copy k's ids are the House's plus k times this
constexpr float cSpacing = 60.0f;    // metres between copies (the House with its garden is about 45 m across)

bool IsShared(const json& object) {
    static const std::set<std::string> shared{"CharController", "Sun",          "Multipurpose Camera Rig",
                                              "GameMusic",      "ShadowFollow", "HUD"};
    return object.contains("name") && shared.count(object["name"].get<std::string>()) != 0;
}

void CollectIds(const json& object, std::set<long>& ids) {
    if (object.contains("id")) ids.insert(object["id"].get<long>());
    if (object.contains("children")) {
        for (const json& child : object["children"]) CollectIds(child, ids);
    }
}

// Shifts every id and every reference to an object of the copied set; leaves references to shared objects.
void Remap(json& node, const std::set<long>& copied, long offset) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            if ((key == "id" || key == "ref" || key == "parent") && it->is_number_integer()) {
                const long id = it->get<long>();
                if (key == "id" || copied.count(id)) *it = id + offset;
            } else {
                Remap(*it, copied, offset);
            }
        }
    } else if (node.is_array()) {
        for (json& item : node) Remap(item, copied, offset);
    }
}

// The House with its rooms copied `copies` times on a square grid; copy 0 stays where the House was. Objects
// listed flat with a parent id belong to the copy their parent chain leads to.
std::string LargePlace(int copies) {
    const auto text = bw::ContentPaths::ReadFile(bw::ContentPaths::SceneFile(bw::ContentPaths::Root(), "Game"));
    if (!text) return {};
    json house = json::parse(*text);
    json objects = json::array();
    json rooms = json::array();
    std::set<long> copied;
    for (json& object : house["objects"]) {
        const bool flatChild = object.contains("parent");
        if (!flatChild && IsShared(object)) {
            objects.push_back(object);
        } else {
            if (!flatChild || copied.count(object["parent"].get<long>())) CollectIds(object, copied);
            rooms.push_back(object);
        }
    }
    // Flat objects whose parents are shared stay shared.
    json keptRooms = json::array();
    for (json& object : rooms) {
        if (object.contains("id") && copied.count(object["id"].get<long>())) {
            keptRooms.push_back(object);
        } else {
            objects.push_back(object);
        }
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(copies))));
    for (int k = 0; k < copies; ++k) {
        const long offset = k * cIdStride;
        const long rootId = (copies + 1) * cIdStride + k;
        json root = {{"id", rootId},
                     {"name", "HouseCopy" + std::to_string(k)},
                     {"static", true},
                     {"transform", {{"position", {(k % side) * cSpacing, 0.0, (k / side) * cSpacing}}}}};
        // Room roots become the copy's children; objects listed flat keep their (remapped) parent and follow it.
        root["children"] = json::array();
        json flat = json::array();
        for (json object : keptRooms) {
            Remap(object, copied, offset);
            (object.contains("parent") ? flat : root["children"]).push_back(std::move(object));
        }
        objects.push_back(std::move(root));
        for (json& object : flat) objects.push_back(std::move(object));
    }
    house["objects"] = std::move(objects);
    return house.dump();
}

struct Place {
    std::unique_ptr<bw::Engine> engine;
    bw::SceneObject* pet = nullptr;
    size_t objects = 0;
};

Place LoadPlace(int copies, benchmark::State& state) {
    Place place;
    place.engine = bw::test::MakeGameEngine();
    const std::string text = LargePlace(copies);
    const std::string name = "LargePlace" + std::to_string(copies);
    place.engine->RegisterSceneBuilder(name, [text, name](bw::Scene& scene) {
        return bw::SceneLoader::LoadText(scene, text, name, bw::ContentPaths::Root());
    });
    if (text.empty()) {
        state.SkipWithError("the House's scene file could not be read");
        return place;
    }
    if (const bw::Status loaded = place.engine->LoadSceneNow(name); !loaded) {
        state.SkipWithError(loaded.Error().c_str());
        return place;
    }
    place.engine->RunFrame(cFrameSeconds);
    if (bw::Game* game = bw::Game::Instance.Get()) game->StartGameFromTutorial();
    bw::Scene& scene = place.engine->CurrentScene();
    for (int i = 0; i < 150; ++i) place.engine->RunFrame(cFrameSeconds);
    if (auto* joystick = scene.FindComponent<bw::VirtualJoystick>()) joystick->SetAxes(0.6f, 1.0f);
    for (int i = 0; i < 30; ++i) place.engine->RunFrame(cFrameSeconds);
    place.pet = scene.Find("CharController");
    place.objects = scene.ObjectCount();
    return place;
}

void BM_LargePlaceFrame(benchmark::State& state) {
    Place place = LoadPlace(static_cast<int>(state.range(0)), state);
    if (!place.pet) return;
    double walked = 0;
    glm::vec3 last = place.pet->GetTransform().Position();
    for (auto _ : state) {
        place.engine->RunFrame(cFrameSeconds);
        const glm::vec3 now = place.pet->GetTransform().Position();
        walked += glm::length(now - last);
        last = now;
    }
    state.counters["objects"] = static_cast<double>(place.objects);
    state.counters["walk_m_per_s"] = walked / (static_cast<double>(state.iterations()) * cFrameSeconds);
}

}  // namespace

int main(int argc, char** argv) {
    // Sizes are picked before RunBenchmarks reads --bw_tiny, so a smoke run is told by BW_BENCH_TINY (ctest sets it).
    const long big = bw::bench::Size(16, 2);
    auto* frame = benchmark::RegisterBenchmark("BM_LargePlaceFrame", BM_LargePlaceFrame)->Arg(1);
    if (big > 4) frame->Arg(4);
    frame->Arg(big)->Unit(benchmark::kMicrosecond);
    bw::bench::BenchRatio("BM_LargePlaceFrame/" + std::to_string(big), "BM_LargePlaceFrame/1", 3.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
