// The end-of-frame render snapshot of a scene of 5,000 boxes (a third of them on a layer the main camera leaves
// out, a tenth disabled) with one light and two cameras, against the plainest loop that gathers the same draws:
// it visits the same objects, finds their enabled mesh renderers by exact type, and copies mesh, materials, layer
// and world matrix into an array. The difference is what the snapshot adds: every kind of graphics component,
// shadow and lightmap fields, cameras and their per-layer lists, fog and ambient light.
//
// BM_Snapshot walks the whole scene every time (as after a change of structure); the snapshot keeps its draws
// between frames, so BM_SnapshotStill (nothing changed) and BM_SnapshotMoving (one box in a hundred moved each
// frame) show what a frame of a mostly still place costs.

#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace bw {
namespace {

long Objects() { return bench::Size(5000, 50); }

struct BenchScene {
    explicit BenchScene(long count) {
        Log::SetEcho(false);
        RegisterGraphicsModule();
        engine.RegisterSceneBuilder("Bench", [count](Scene& scene) {
            auto material = std::make_shared<Material>("Fur");
            SceneObject& main = scene.CreateObject("Main Camera");
            main.SetTag("MainCamera");
            main.AddComponent<Camera>().CullingMask = ~(1 << 2);
            scene.CreateObject("UI Camera").AddComponent<Camera>().CullingMask = 1 << 2;
            scene.CreateObject("Sun").AddComponent<DirectionalLight>();
            for (long i = 0; i < count; ++i) {
                SceneObject& o = scene.CreateObject("Box " + std::to_string(i));
                o.GetTransform().SetPosition({static_cast<float>(i % 70), 0, static_cast<float>(i / 70)});
                o.SetLayer(i % 3 == 0 ? 2 : 0);
                o.AddComponent<MeshFilter>().Primitive = "Box";
                auto& renderer = o.AddComponent<MeshRenderer>();
                renderer.SetSharedMaterial(material);
                renderer.SetEnabled(i % 10 != 0);
            }
            return Status{};
        });
        (void)engine.LoadSceneNow("Bench");
    }
    Engine engine;
};

struct Plain {
    const Mesh* mesh;
    const std::vector<std::shared_ptr<Material>>* materials;
    glm::mat4 world;
    int layer;
};

void BM_PlainGather(benchmark::State& state) {
    BenchScene bench(state.range(0));
    const Scene& scene = bench.engine.CurrentScene();
    std::vector<Plain> out;
    for (auto _ : state) {
        out.clear();
        scene.VisitObjects([&](SceneObject& o) {
            if (!o.ActiveInHierarchy()) return true;
            for (const auto& c : o.Components()) {
                if (!c->IsActiveAndEnabled() || typeid(*c) != typeid(MeshRenderer)) continue;
                const auto* renderer = static_cast<const MeshRenderer*>(c.get());
                if (const MeshFilter* filter = o.GetComponent<MeshFilter>()) {
                    out.push_back({filter->SharedMesh().get(), &renderer->SharedMaterials(),
                                   o.GetTransform().LocalToWorld(), o.Layer()});
                }
            }
            return true;
        });
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Snapshot(benchmark::State& state) {
    BenchScene bench(state.range(0));
    GraphicsSystem graphics;
    Scene& scene = bench.engine.CurrentScene();
    for (auto _ : state) {
        graphics.Invalidate();
        graphics.Gather(scene, 0);
        benchmark::DoNotOptimize(graphics.Snapshot().meshes.data());
    }
    state.counters["drawn"] = static_cast<double>(graphics.Snapshot().meshes.size());
}

void GatherMoving(benchmark::State& state, long everyNth) {
    BenchScene bench(state.range(0));
    GraphicsSystem graphics;
    Scene& scene = bench.engine.CurrentScene();
    std::vector<Transform*> moving;
    if (everyNth > 0) {
        long i = 0;
        scene.VisitObjects([&](SceneObject& o) {
            if (i++ % everyNth == 0) moving.push_back(&o.GetTransform());
            return true;
        });
    }
    graphics.Gather(scene, 0);
    float step = 0;
    for (auto _ : state) {
        step += 0.01f;
        for (Transform* t : moving) t->SetLocalPosition(t->LocalPosition() + glm::vec3(0, step, 0));
        graphics.Gather(scene, 0);
        benchmark::DoNotOptimize(graphics.Snapshot().meshes.data());
    }
    state.counters["moved"] = static_cast<double>(moving.size());
}

void BM_SnapshotStill(benchmark::State& state) { GatherMoving(state, 0); }
void BM_SnapshotMoving(benchmark::State& state) { GatherMoving(state, 100); }

BENCHMARK(BM_PlainGather)->Arg(Objects())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snapshot)->Arg(Objects())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapshotStill)->Arg(Objects())->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SnapshotMoving)->Arg(Objects())->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bw

int main(int argc, char** argv) {
    const std::string size = std::to_string(bw::Objects());
    bw::bench::BenchRatio("BM_Snapshot/" + size, "BM_PlainGather/" + size, 1.5);
    // A still place costs next to nothing, and one with a few movers far less than a walk of the scene.
    bw::bench::BenchRatio("BM_SnapshotStill/" + size, "BM_PlainGather/" + size, 0.05);
    bw::bench::BenchRatio("BM_SnapshotMoving/" + size, "BM_PlainGather/" + size, 0.25);
    return bw::bench::RunBenchmarks(argc, argv);
}
