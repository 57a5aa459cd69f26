// 1,000 animators with a few states each, evaluated per frame, against the bare keyframe sampling loop over the
// same curves: the difference is the state machine, blending and writing transforms. A third run has the same herd
// in view of a camera for one pet in ten, the rest behind it, resting off screen.
#include "BenchMain.h"

#include "platform/anim/AnimModule.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

namespace {

using namespace bw;

const char* cParts[] = {"Head", "Tail", "LegFL", "LegFR", "LegBL", "LegBR"};

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float length, WrapMode wrap, float swing) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrap = wrap;
    for (const char* part : cParts) {
        ClipCurve rotation;
        rotation.path = part;
        rotation.property = AnimatedProperty::RotationEuler;
        rotation.interpolation = Interpolation::Smooth;
        rotation.keys = {
            {0, glm::vec3(swing, 0, 0)}, {length / 2, glm::vec3(-swing, 0, 0)}, {length, glm::vec3(swing, 0, 0)}};
        clip->curves.push_back(rotation);
    }
    ClipCurve bob;
    bob.path = "Head";
    bob.property = AnimatedProperty::Position;
    bob.keys = {
        {0, glm::vec3(0, 0.6f, 0.4f)}, {length / 2, glm::vec3(0, 0.65f, 0.4f)}, {length, glm::vec3(0, 0.6f, 0.4f)}};
    clip->curves.push_back(bob);
    clip->Finish();
    return clip;
}

AnimatorState State(const std::string& name, std::shared_ptr<AnimationClip> clip) {
    AnimatorState s;
    s.name = name;
    s.clip = std::move(clip);
    return s;
}

AnimatorTransition Transition(const std::string& from, const std::string& to, float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    return t;
}

AnimatorCondition Condition(const std::string& parameter, ConditionMode mode, float threshold = 0) {
    AnimatorCondition c;
    c.parameter = parameter;
    c.mode = mode;
    c.threshold = threshold;
    return c;
}

AnimatorParameter Parameter(const std::string& name, AnimatorParameterType type) {
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    return p;
}

// idle <-> walk on move_speed (with cross-fades), jump on a trigger and back at its end.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->source = "bench";
    c->parameters = {Parameter("move_speed", AnimatorParameterType::Float),
                     Parameter("Jump", AnimatorParameterType::Trigger)};
    AnimatorState idle = State("idle", MakeClip("Idle", 2, WrapMode::Loop, 5));
    AnimatorState walk = State("walk", MakeClip("Walk", 0.6f, WrapMode::Loop, 25));
    AnimatorState jump = State("jump", MakeClip("Jump", 0.5f, WrapMode::Once, 40));
    AnimatorTransition toWalk = Transition("idle", "walk", 0.15f);
    toWalk.conditions = {Condition("move_speed", ConditionMode::Greater, 0.1f)};
    AnimatorTransition toIdle = Transition("walk", "idle", 0.2f);
    toIdle.conditions = {Condition("move_speed", ConditionMode::Less, 0.1f)};
    AnimatorTransition back = Transition("jump", "idle", 0.1f);
    back.hasExitTime = true;
    idle.transitions = {toWalk};
    walk.transitions = {toIdle};
    jump.transitions = {back};
    c->states = {idle, walk, jump};
    AnimatorTransition anyJump = Transition("", "jump", 0.05f);
    anyJump.conditions = {Condition("Jump", ConditionMode::If)};
    c->anyStateTransitions = {anyJump};
    const Status resolved = c->Resolve();
    if (!resolved) Log::Error(resolved.Error());
    return c;
}

struct Herd {
    explicit Herd(int count, bool mostlyOffScreen = false) {
        Log::SetEcho(false);
        RegisterAnimModule();
        engine = std::make_unique<Engine>();
        system = &engine->AddSubsystem<AnimationSystem>();
        engine->RegisterSceneBuilder("Herd", [](Scene&) { return Status{}; });
        (void)engine->LoadSceneNow("Herd");
        std::shared_ptr<const AnimatorController> controller = MakeController();
        Scene& scene = engine->CurrentScene();
        if (mostlyOffScreen) scene.CreateObject("Camera").AddComponent<Camera>();
        for (int i = 0; i < count; ++i) {
            SceneObject& pet = scene.CreateObject("Pet" + std::to_string(i));
            for (const char* part : cParts) {
                SceneObject& p = scene.CreateObject(part, &pet);
                if (mostlyOffScreen) p.AddComponent<MeshFilter>().Primitive = "Box";
            }
            auto& animator = pet.AddComponent<Animator>();
            animator.SetController(controller);
            if (mostlyOffScreen) {
                // The camera at the origin looks along +Z: one pet in ten stands in front of it.
                const float row = static_cast<float>(i / 10) * 0.1f;
                pet.GetTransform().SetLocalPosition({0, 0, i % 10 == 0 ? 5 + row : -5 - row});
                animator.Culling = AnimationCulling::OffScreen;
            }
            animators.push_back(&animator);
        }
    }
    // One frame of game logic driving the parameters: pets start and stop walking and jump now and then.
    void Drive(long frame) {
        for (size_t i = 0; i < animators.size(); ++i) {
            const long phase = frame + static_cast<long>(i) * 7;
            animators[i]->SetFloat("move_speed", (phase / 90) % 2 == 0 ? 1.0f : 0.0f);
            if (phase % 240 == 0) animators[i]->SetTrigger("Jump");
        }
    }
    std::unique_ptr<Engine> engine;
    AnimationSystem* system = nullptr;
    std::vector<Animator*> animators;
};

void RunHerd(benchmark::State& state, bool mostlyOffScreen) {
    Herd herd(static_cast<int>(state.range(0)), mostlyOffScreen);
    long frame = 0;
    for (auto _ : state) {
        herd.Drive(frame++);
        herd.system->AnimateFrame(*herd.engine, 1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["posed"] = static_cast<double>(herd.system->PosedLastFrame());
}

void BM_Animators(benchmark::State& state) { RunHerd(state, false); }
void BM_AnimatorsMostlyOffScreen(benchmark::State& state) { RunHerd(state, true); }

// The same number of curves sampled at advancing times into a sink: no states, weights or transforms.
void BM_KeyframeSampling(benchmark::State& state) {
    const auto controller = MakeController();
    const AnimationClip& clip = *controller->states[1].clip;
    const long count = state.range(0);
    float time = 0;
    glm::vec3 sink(0.0f);
    for (auto _ : state) {
        time += 1.0f / 60;
        for (long i = 0; i < count; ++i) {
            const float local = clip.LocalTime(time + static_cast<float>(i) * 0.01f);
            for (const ClipCurve& curve : clip.curves) sink += curve.Sample(local);
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

int main(int argc, char** argv) {
    // The size is chosen before RunBenchmarks parses the flags, so read the smoke-run switches here.
    bool tiny = std::getenv("BW_BENCH_TINY") != nullptr && std::string(std::getenv("BW_BENCH_TINY")) == "1";
    for (int i = 1; i < argc; ++i) tiny = tiny || std::string(argv[i]) == "--bw_tiny";
    const long count = tiny ? 10 : 1000;
    benchmark::RegisterBenchmark("BM_Animators", BM_Animators)->Arg(count)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_KeyframeSampling", BM_KeyframeSampling)->Arg(count)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AnimatorsMostlyOffScreen", BM_AnimatorsMostlyOffScreen)
        ->Arg(count)
        ->Unit(benchmark::kMicrosecond);
    // Reported, not limited: the figure is for context and trend.
    const std::string n = std::to_string(count);
    bw::bench::BenchRatio("BM_Animators/" + n, "BM_KeyframeSampling/" + n, std::numeric_limits<double>::infinity());
    // Nine in ten resting: what the state machines and the camera test cost without the poses.
    bw::bench::BenchRatio("BM_AnimatorsMostlyOffScreen/" + n, "BM_Animators/" + n,
                          std::numeric_limits<double>::infinity());
    return bw::bench::RunBenchmarks(argc, argv);
}
