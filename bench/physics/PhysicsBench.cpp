// The physics world's step and ray casts against raw Bullet doing the same work on the same world.

#include "BenchMain.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <ctime>
#include <memory>
#include <vector>

namespace bw {
namespace {

// Builds one scene twice, once directly in Bullet and once through the engine, and times the same
// steps and downward rays on both. RawWorld and EngineWorld take their positions from the same
// layout functions, so a change there moves both sides together, while sizes, mass and damping are
// set on each side and have to be kept equal by hand. Each benchmark builds its world before the
// timed loop and reports thread CPU time as manual time. main then pairs the results by benchmark
// name and sets a limit on each engine-to-Bullet ratio.
constexpr float cStep = 1.0f / 50.0f;

// The machine is shared with other builds; the thread's own CPU time keeps their load out of the ratio.
double ThreadSeconds() {
    // This clock counts the calling thread alone, so work a world handed to other threads would
    // not show up in the figures.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
constexpr int cTriggers = 50;

// These sizes are read when the benchmarks are registered and again in main to rebuild their
// names, so they must give the same value each time.
long Boxes() { return bench::Size(1000, 27); }
long Steps() { return bench::Size(150, 3); }
long Rays() { return bench::Size(10000, 100); }

// The shared layout: a floor, trigger volumes among the boxes, and boxes stacked in a loose grid above it.
glm::vec3 BoxPosition(long i) {
    // Layers of 10 by 10, filled along x, then z, then upwards. Box 234 is column 4, row 3, layer
    // 2, at (-1.2, 3.2, -2.4). With unit cubes the gaps are 0.2 sideways and 0.3 upwards, and the
    // lowest layer starts 0.1 above the floor, so no boxes touch at the start.
    const long side = 10;
    return {static_cast<float>(i % side) * 1.2f - 6.0f, 0.6f + static_cast<float>(i / (side * side)) * 1.3f,
            static_cast<float>((i / side) % side) * 1.2f - 6.0f};
}
// Ten to a row, and i / 10 is meant as integer division: trigger 37 stands at (2.6, 1, 1.8). Being
// 2 high, a trigger reaches from the floor up into the second layer of boxes.
glm::vec3 TriggerPosition(int i) { return {static_cast<float>(i % 10) * 1.3f - 6.5f, 1.0f, (i / 10) * 2.6f - 6.0f}; }
const glm::vec3 cFloorPosition(0, -0.5f, 0);
const glm::vec3 cFloorSize(60, 1, 60);
const glm::vec3 cTriggerSize(1, 2, 1);

// ---- raw Bullet -------------------------------------------------------------------------------------------------

struct RawWorld {
    // Bullet's box shapes take half extents, so these are half of cFloorSize and cTriggerSize and
    // must change with them.
    explicit RawWorld(long boxes)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration),
          floorShape(btVector3(30, 0.5f, 30)), triggerShape(btVector3(0.5f, 1, 0.5f)),
          boxShape(btVector3(0.5f, 0.5f, 0.5f)) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then skips refreshing the bounds of sleeping objects, which is why the floor and
        // triggers get their transforms before they are added.
        world.setForceUpdateAllAabbs(false);
        floor = std::make_unique<btRigidBody>(0.0f, nullptr, &floorShape);
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(floor.get());
        for (int i = 0; i < cTriggers; ++i) {
            auto t = std::make_unique<btCollisionObject>();
            t->setCollisionShape(&triggerShape);
            t->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            const glm::vec3 p = TriggerPosition(i);
            t->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // addRigidBody puts a static body to sleep itself, but a plain collision object has to
            // be set by hand, or its bounds would be refreshed in each step.
            t->setActivationState(ISLAND_SLEEPING);
            // The mask leaves out the static group, so triggers pair with boxes but not with the
            // floor or each other.
            world.addCollisionObject(t.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(t));
        }
        // One inertia serves all boxes, as they share shape and mass: 1/6 on each axis for a unit
        // cube of mass 1.
        btVector3 inertia;
        boxShape.calculateLocalInertia(1.0f, inertia);
        for (long i = 0; i < boxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
            const glm::vec3 p = BoxPosition(i);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    // The bodies are declared after the world and so are destroyed before it; they must be taken
    // out first, or the world would hold dangling pointers.
    ~RawWorld() {
        for (auto &b : bodies) world.removeRigidBody(b.get());
        for (auto &t : triggers) world.removeCollisionObject(t.get());
        world.removeRigidBody(floor.get());
    }
    // Declaration order matters: the world keeps pointers to the four members above it, so they
    // must be built before it and outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btBoxShape floorShape, triggerShape, boxShape;
    std::unique_ptr<btRigidBody> floor;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

// ---- the engine's world -----------------------------------------------------------------------------------------

// Counts what it hears, so delivery reaches a real component on both sides of every pair.
struct ContactCounter : Component {
    long heard = 0;
    void OnTriggerEnter(Collider &) override { ++heard; }
    void OnTriggerStay(Collider &) override { ++heard; }
    void OnContactEnter(const Contact &) override { ++heard; }
    void OnContactStay(const Contact &) override { ++heard; }
};

struct EngineWorld {
    explicit EngineWorld(long boxes) {
        Log::SetEcho(false);
        RegisterPhysicsModule();
        world = &engine.AddSubsystem<PhysicsWorld>();
        // The box count is captured by value because the builder is stored and run later, by
        // LoadSceneNow.
        engine.RegisterSceneBuilder("Bench", [boxes](Scene &s) {
            s.Settings().gravity = {0, -9.81f, 0};
            SceneObject &floor = s.CreateObject("Floor");
            floor.SetStatic(true);
            floor.GetTransform().SetPosition(cFloorPosition);
            floor.AddComponent<BoxCollider>().SetSize(cFloorSize);
            for (int i = 0; i < cTriggers; ++i) {
                SceneObject &t = s.CreateObject("Trigger");
                t.GetTransform().SetPosition(TriggerPosition(i));
                auto &box = t.AddComponent<BoxCollider>();
                box.SetSize(cTriggerSize);
                box.SetIsTrigger(true);
                t.AddComponent<ContactCounter>();
            }
            for (long i = 0; i < boxes; ++i) {
                SceneObject &b = s.CreateObject("Box");
                b.GetTransform().SetPosition(BoxPosition(i));
                // No size is set here, so the collider's default has to equal the raw side's unit
                // cube for the two worlds to match.
                b.AddComponent<BoxCollider>();
                RigidBody &body = b.AddComponent<RigidBody>();
                // Bullet's construction info starts with zero damping, so the drag is cleared here
                // to match.
                body.SetAngularDrag(0);
                b.AddComponent<ContactCounter>();
            }
            return Status{};
        });
        (void)engine.LoadSceneNow("Bench");
        // Done before the timed loop, so its cost is not charged to the first step.
        world->Sync();
    }
    Engine engine;
    PhysicsWorld *world = nullptr;
};

void BM_RawBulletStep(benchmark::State &state) {
    RawWorld raw(state.range(0));
    for (auto _ : state) {
        const double start = ThreadSeconds();
        // Zero substeps makes Bullet advance by exactly one step of the given length, with no
        // accumulator. The world carries over between iterations, so 150 of them are three
        // simulated seconds of boxes falling and settling; the fixed iteration count keeps both
        // sides on the same stretch.
        raw.world.stepSimulation(cStep, 0, cStep);
        benchmark::ClobberMemory();
        state.SetIterationTime(ThreadSeconds() - start);
    }
    int touching = 0, awake = 0;
    for (int i = 0; i < raw.dispatcher.getNumManifolds(); ++i) {
        // A manifold can exist for boxes that are merely near each other, so those without contact
        // points are not counted.
        touching += raw.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    }
    for (auto &b : raw.bodies) awake += b->isActive();
    state.counters["pairs"] = touching;
    state.counters["awake"] = awake;
}

void BM_PhysicsWorldStep(benchmark::State &state) {
    EngineWorld w(state.range(0));
    for (auto _ : state) {
        const double start = ThreadSeconds();
        w.world->PhysicsStep(w.engine, cStep);
        benchmark::ClobberMemory();
        state.SetIterationTime(ThreadSeconds() - start);
    }
    int awake = 0;
    for (int i = 0; i < w.world->BulletWorld().getNumCollisionObjects(); ++i) {
        const btCollisionObject *o = w.world->BulletWorld().getCollisionObjectArray()[i];
        // The floor and triggers are in this array too; the raw side counts over its boxes alone.
        awake += !o->isStaticOrKinematicObject() && o->isActive();
    }
    state.counters["pairs"] = static_cast<double>(w.world->TouchingPairCount());
    state.counters["awake"] = awake;
}

// Both worlds in one loop, one step of each in turn, so a change in the machine's load lands on both sides
// alike. Reported next to the ratio of the separate runs as a cross-check; the separate runs stay the measure.
void BM_InterleavedStepRatio(benchmark::State &state) {
    RawWorld raw(state.range(0));
    EngineWorld w(state.range(0));
    double rawSeconds = 0, engineSeconds = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        raw.world.stepSimulation(cStep, 0, cStep);
        benchmark::ClobberMemory();
        // One reading ends the raw step and starts the engine's, so nothing falls between the two.
        const double middle = ThreadSeconds();
        w.world->PhysicsStep(w.engine, cStep);
        benchmark::ClobberMemory();
        const double end = ThreadSeconds();
        rawSeconds += middle - start;
        engineSeconds += end - middle;
        state.SetIterationTime(end - start);
    }
    // Totals of 0.3 s raw and 0.345 s engine over 150 steps give 2.0 ms, 2.3 ms and a ratio of
    // 1.15.
    state.counters["raw_ms"] = rawSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}

// Rays straight down over the grid of boxes, from a fixed set of origins.
std::vector<btVector3> RayOrigins(long count) {
    std::vector<btVector3> origins;
    for (long i = 0; i < count; ++i) {
        // A hundred origins to a row, 0.13 apart: ray 250 starts at (0, 20, -6.24). Height 20
        // clears the top of a ten-layer stack, at 12.8.
        origins.emplace_back(static_cast<float>(i % 100) * 0.13f - 6.5f, 20.0f,
                             static_cast<float>(i / 100) * 0.13f - 6.5f);
    }
    return origins;
}

void BM_RawBulletRayTest(benchmark::State &state) {
    RawWorld raw(Boxes());
    const auto origins = RayOrigins(state.range(0));
    float total = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        for (const btVector3 &from : origins) {
            const btVector3 to = from + btVector3(0, -100, 0);
            // The callback remembers the closest hit so far, so each ray needs a new one.
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            raw.world.rayTest(from, to, result);
            if (result.hasHit()) total += result.m_closestHitFraction;
        }
        benchmark::DoNotOptimize(total);
        state.SetIterationTime(ThreadSeconds() - start);
    }
}

void BM_PhysicsWorldRaycast(benchmark::State &state) {
    EngineWorld w(Boxes());
    const auto origins = RayOrigins(state.range(0));
    float total = 0;
    RaycastHit hit;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        for (const btVector3 &from : origins) {
            // Direction and length repeat the raw ray's 100 units down. The sum adds distances
            // here and fractions there; it just keeps the casts from being optimised away.
            if (w.world->Raycast({from.x(), from.y(), from.z()}, {0, -1, 0}, 100, hit)) total += hit.distance;
        }
        benchmark::DoNotOptimize(total);
        state.SetIterationTime(ThreadSeconds() - start);
    }
}

}  // namespace
}  // namespace bw

BENCHMARK(bw::BM_RawBulletStep)
    ->Arg(bw::Boxes())
    ->Iterations(bw::Steps())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bw::BM_PhysicsWorldStep)
    ->Arg(bw::Boxes())
    ->Iterations(bw::Steps())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(bw::BM_InterleavedStepRatio)
    ->Arg(bw::Boxes())
    ->Iterations(bw::Steps())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The ray benchmarks fix no iteration count, so their names carry no iterations part.
BENCHMARK(bw::BM_RawBulletRayTest)->Arg(bw::Rays())->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(bw::BM_PhysicsWorldRaycast)->Arg(bw::Rays())->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    using bw::bench::BenchRatio;
    // These must spell the library's generated names exactly, such as
    // bw::BM_RawBulletStep/1000/iterations:150/manual_time, so a change to Arg, Iterations or
    // UseManualTime above has to be repeated here.
    const std::string boxes =
        std::to_string(bw::Boxes()) + "/iterations:" + std::to_string(bw::Steps()) + "/manual_time";
    const std::string rays = std::to_string(bw::Rays()) + "/manual_time";
    BenchRatio("bw::BM_PhysicsWorldStep/" + boxes, "bw::BM_RawBulletStep/" + boxes, 1.25);
    BenchRatio("bw::BM_PhysicsWorldRaycast/" + rays, "bw::BM_RawBulletRayTest/" + rays, 1.5);
    return bw::bench::RunBenchmarks(argc, argv);
}
