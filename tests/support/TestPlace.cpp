/*
 * Assembles a small place in code: modules first, then the engine, then the parts asked for, and
 * last an optional named scene. Pointers to parts not asked for stay null.
 */
#include "support/TestPlace.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

EngineOptions Registered(const PlaceParts& parts) {
    for (const auto& add : parts.modules) add();
    return {};
}

}  // namespace

// Registered runs while the context's argument is evaluated, so the modules are in place before
// the engine starts.
TestPlace::TestPlace(const PlaceParts& parts) : context(Registered(parts)) {
    Engine& engine = context.GetEngine();
    if (parts.input) input = &engine.AddSubsystem<Input>();
    if (parts.physics) physics = &engine.AddSubsystem<PhysicsWorld>();
    if (parts.tweens) tweens = &engine.AddSubsystem<TweenSystem>();
    if (parts.audio) audio = &engine.AddSubsystem<AudioRecorder>();
    if (parts.animation) animation = &engine.AddSubsystem<AnimationSystem>();
    context.SetFrameSeconds(parts.frameSeconds);
    if (!parts.scene.empty()) {
        // Loaded after the parts are added, and becomes the current scene instead of "Test".
        engine.RegisterSceneBuilder(parts.scene, [](Scene&) { return Status{}; });
        const Status loaded = engine.LoadSceneNow(parts.scene);
        EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    }
}

SceneObject& TestPlace::AddFloor(std::string name, std::string tag) {
    SceneObject& floor = Create(std::move(name));
    floor.SetTag(std::move(tag));
    // Half the box's height of 1 below zero, so the top face is at -0.5 + 0.5 = 0.
    floor.GetTransform().SetPosition(glm::vec3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<BoxCollider>().SetSize(glm::vec3(40.0f, 1.0f, 40.0f));
    return floor;
}

}  // namespace bw::test
