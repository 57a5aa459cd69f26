// Navigation bake and path queries, reported without a limit.
//
// The shipped places are loaded from their scene files through the scene loader with every game module
// registered, and baked from the static geometry the navigation system gathers for them (NavMeshSource
// components and the static boxes the game adds), with the scene's settings. Which places: the names given with
// --scenes=A,B,..., else every place of the level order whose scene file exists; the largest (by walkable area) is
// the figure that counts. A generated 100 x 100 m place with 200 boxes stays as a fixed reference that does not
// move when content changes.

#include "BenchMain.h"
#include "game/GameModules.h"
#include "level/LevelSequence.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/scene/ContentPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bw {
namespace {

long QueryCount() { return bench::Size(1000, 20); }

struct Place {
    std::string name;
    TriangleSoup soup;
    NavMeshSettings settings;
    std::string error;
};

std::vector<Place>& Places() {
    static std::vector<Place> places;
    return places;
}

Place GeneratedPlace() {
    const float side = static_cast<float>(bench::Size(100, 20));
    Random random(7);
    Place place;
    place.name = "Generated";
    place.soup.AddPlane(glm::mat4(1.0f), {side / 2, 0, side / 2}, {side, side});
    for (long i = 0; i < bench::Size(200, 10); ++i) {
        const glm::vec3 size(random.Range(0.5f, 4.0f), random.Range(0.5f, 2.5f), random.Range(0.5f, 4.0f));
        const glm::vec3 center(random.Range(2.0f, side - 2), size.y / 2, random.Range(2.0f, side - 2));
        place.soup.AddBox(glm::mat4(1.0f), center, size);
    }
    return place;
}

// Loads the scene as the game does and takes the geometry and settings its navigation system bakes from.
Place ShippedPlace(const std::string& name) {
    Place place;
    place.name = name;
    LogCapture capture;
    Log::SetEcho(false);
    RegisterAllModules();
    {
        Engine engine;
        InstallEngineServices(engine);
        const Status loaded = engine.LoadSceneNow(name);
        NavMeshSystem* nav = engine.GetSubsystem<NavMeshSystem>();
        if (!loaded) {
            place.error = loaded.Error();
        } else if (!nav) {
            place.error = "the engine has no NavMeshSystem";
        } else {
            nav->Gather(engine.CurrentScene(), place.soup);
            place.settings = nav->Settings();
            if (place.soup.Empty()) place.error = "scene \"" + name + "\" has no static navigation geometry";
        }
    }
    Log::SetEcho(true);
    return place;
}

float PolygonArea(const std::vector<glm::vec3>& corners) {
    float twice = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3& a = corners[i];
        const glm::vec3& b = corners[(i + 1) % corners.size()];
        twice += a.x * b.z - b.x * a.z;
    }
    return std::abs(twice) * 0.5f;
}

glm::vec3 Centroid(const std::vector<glm::vec3>& corners) {
    glm::vec3 sum(0.0f);
    for (const glm::vec3& c : corners) sum += c;
    return sum / static_cast<float>(corners.size());
}

// What the bake made: polygon count, walkable area, its extent and the area at each floor height (0.25 m bands),
// so a look at the output tells whether rooms, not roofs or wall tops, were found.
float Describe(const Place& place, const NavMesh& mesh) {
    const auto polygons = mesh.Polygons();
    std::map<long, float> byHeight;
    glm::vec3 low(1e9f), high(-1e9f);
    float total = 0;
    for (const auto& p : polygons) {
        const float area = PolygonArea(p);
        total += area;
        byHeight[std::lround(Centroid(p).y * 4.0f)] += area;
        for (const glm::vec3& c : p) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
    }
    glm::vec3 inLow(1e9f), inHigh(-1e9f);
    for (const glm::vec3& v : place.soup.vertices) {
        inLow = glm::min(inLow, v);
        inHigh = glm::max(inHigh, v);
    }
    std::printf("nav place %s: %zu triangles in (x %.1f..%.1f, z %.1f..%.1f), %d polygons, %.1f m2 walkable "
                "(x %.1f..%.1f, z %.1f..%.1f)\n",
                place.name.c_str(), place.soup.TriangleCount(), inLow.x, inHigh.x, inLow.z, inHigh.z,
                mesh.PolygonCount(), total, low.x, high.x, low.z, high.z);
    for (const auto& [band, area] : byHeight) {
        std::printf("  floor at y %5.2f m: %7.1f m2\n", static_cast<double>(band) / 4.0, area);
    }
    return total;
}

void Bake(benchmark::State& state, const Place* place) {
    if (!place->error.empty()) {
        state.SkipWithError(place->error.c_str());
        return;
    }
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Bake(place->soup, place->settings);
        if (!mesh) {
            state.SkipWithError(mesh.Error().c_str());
            return;
        }
        polygons = mesh->PolygonCount();
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(place->soup.TriangleCount());
}

// Paths between the centres of polygons picked at random, weighted by area so the ends spread over the floor.
void PathQueries(benchmark::State& state, const Place* place) {
    if (!place->error.empty()) {
        state.SkipWithError(place->error.c_str());
        return;
    }
    auto mesh = NavMesh::Bake(place->soup, place->settings);
    if (!mesh) {
        state.SkipWithError(mesh.Error().c_str());
        return;
    }
    const auto polygons = mesh->Polygons();
    std::vector<float> cumulative;
    float total = 0;
    for (const auto& p : polygons) cumulative.push_back(total += PolygonArea(p));
    Random random(11);
    auto pick = [&] {
        const float at = random.Range(0.0f, total);
        const size_t i =
            static_cast<size_t>(std::lower_bound(cumulative.begin(), cumulative.end(), at) - cumulative.begin());
        return Centroid(polygons[std::min(i, polygons.size() - 1)]);
    };
    std::vector<std::pair<glm::vec3, glm::vec3>> queries;
    for (long i = 0; i < QueryCount(); ++i) queries.push_back({pick(), pick()});
    std::vector<glm::vec3> corners;
    long found = 0, reached = 0;
    for (auto _ : state) {
        found = reached = 0;
        for (const auto& [from, to] : queries) {
            if (!mesh->FindPath(from, to, corners)) continue;
            ++found;
            reached += glm::distance(corners.back(), to) < 0.5f ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["queries"] = static_cast<double>(queries.size());
    state.counters["paths_found"] = static_cast<double>(found);
    state.counters["ends_reached"] = static_cast<double>(reached);
    state.counters["us_per_query"] =
        benchmark::Counter(static_cast<double>(queries.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Takes --scenes=A,B out of the arguments; true when it was there.
bool TakeSceneList(int& argc, char** argv, std::vector<std::string>& names) {
    const char* const flag = "--scenes=";
    bool given = false;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        given = true;
        std::string list = argv[i] + std::strlen(flag);
        for (size_t start = 0; start <= list.size();) {
            const size_t comma = std::min(list.find(',', start), list.size());
            if (comma > start) names.push_back(list.substr(start, comma - start));
            start = comma + 1;
        }
    }
    argc = kept;
    return given;
}

}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
    using namespace bw;
    // The places are built before RunBenchmarks reads the flags, so a smoke run says so up front.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bw_tiny") == 0) setenv("BW_BENCH_TINY", "1", 1);
    }
    std::vector<std::string> names;
    if (!TakeSceneList(argc, argv, names)) {
        for (const std::string& name : LevelSequence::SceneOrder()) {
            if (std::filesystem::exists(ContentPaths::SceneFile(ContentPaths::Root(), name))) names.push_back(name);
        }
    }
    for (const std::string& name : names) Places().push_back(ShippedPlace(name));
    Places().push_back(GeneratedPlace());

    std::string largest;
    float largestArea = -1;
    for (const Place& place : Places()) {
        if (!place.error.empty()) {
            std::printf("nav place %s: %s\n", place.name.c_str(), place.error.c_str());
            continue;
        }
        auto mesh = NavMesh::Bake(place.soup, place.settings);
        if (!mesh) {
            std::printf("nav place %s: %s\n", place.name.c_str(), mesh.Error().c_str());
            continue;
        }
        const float area = Describe(place, *mesh);
        if (place.name != "Generated" && area > largestArea) {
            largestArea = area;
            largest = place.name;
        }
    }
    if (!largest.empty()) std::printf("largest shipped place: %s (%.1f m2 walkable)\n", largest.c_str(), largestArea);
    std::fflush(stdout);

    for (const Place& place : Places()) {
        auto* bake = benchmark::RegisterBenchmark(("BM_NavBake/" + place.name).c_str(), Bake, &place);
        auto* queries = benchmark::RegisterBenchmark(("BM_NavPathQueries/" + place.name).c_str(), PathQueries, &place);
        bake->Unit(benchmark::kMillisecond);
        queries->Unit(benchmark::kMillisecond);
        if (bench::Tiny()) {
            bake->Iterations(1);
            queries->Iterations(1);
        }
    }
    return bench::RunBenchmarks(argc, argv);
}
