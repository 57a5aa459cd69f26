// Navigation bake and path queries on a generated place, reported without a limit. The place stands in for the
// largest shipped one until the places exist: a 100 x 100 m floor with 200 boxes (furniture, crates, hedges)
// of 0.5..4 m sides and 0.5..2.5 m heights, default bake settings (0.2 m cells, 0.4 m agent radius).

#include "BenchMain.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bw {
namespace {

float PlaceSide() { return static_cast<float>(bench::Size(100, 20)); }
long BoxCount() { return bench::Size(200, 10); }
long QueryCount() { return bench::Size(1000, 20); }

TriangleSoup MakePlace() {
    Random random(7);
    const float side = PlaceSide();
    TriangleSoup soup;
    soup.AddPlane(glm::mat4(1.0f), {side / 2, 0, side / 2}, {side, side});
    for (long i = 0; i < BoxCount(); ++i) {
        const glm::vec3 size(random.Range(0.5f, 4.0f), random.Range(0.5f, 2.5f), random.Range(0.5f, 4.0f));
        const glm::vec3 center(random.Range(2.0f, side - 2), size.y / 2, random.Range(2.0f, side - 2));
        soup.AddBox(glm::mat4(1.0f), center, size);
    }
    return soup;
}

void BM_NavBake(benchmark::State& state) {
    const TriangleSoup soup = MakePlace();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::Bake(soup, NavMeshSettings{});
        if (!mesh) {
            state.SkipWithError(mesh.Error().c_str());
            return;
        }
        polygons = mesh->PolygonCount();
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["polygons"] = polygons;
    state.counters["triangles"] = static_cast<double>(soup.TriangleCount());
}

void BM_NavPathQueries(benchmark::State& state) {
    auto mesh = NavMesh::Bake(MakePlace(), NavMeshSettings{});
    if (!mesh) {
        state.SkipWithError(mesh.Error().c_str());
        return;
    }
    Random random(11);
    const float side = PlaceSide();
    std::vector<std::pair<glm::vec3, glm::vec3>> queries;
    for (long i = 0; i < QueryCount(); ++i) {
        queries.push_back({{random.Range(1.0f, side - 1), 0, random.Range(1.0f, side - 1)},
                           {random.Range(1.0f, side - 1), 0, random.Range(1.0f, side - 1)}});
    }
    std::vector<glm::vec3> corners;
    long found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& [from, to] : queries) found += mesh->FindPath(from, to, corners) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["paths_found"] = static_cast<double>(found);
    state.counters["queries"] = static_cast<double>(queries.size());
}

BENCHMARK(BM_NavBake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavPathQueries)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bw

int main(int argc, char** argv) { return bw::bench::RunBenchmarks(argc, argv); }
