#pragma once

#include "support/SceneTestContext.h"
#include "support/StoreSwap.h"

#include <functional>
#include <string>
#include <vector>

namespace bw {
class AnimationSystem;
class AudioRecorder;
class Input;
class PhysicsWorld;
class TweenSystem;
}  // namespace bw

namespace bw::test {

// What a small test place is built with.
struct PlaceParts {
    // Registered before the engine starts, since its start runs every registered module's statics reset.
    std::vector<std::function<void()>> modules = {};
    // A live empty scene of that name in place of the context's own "Test" (for code that asks for a place by
    // its name).
    std::string scene = {};
    // The engine's parts, added in this order (the order a run adds them).
    bool input = false;
    bool physics = true;
    bool tweens = false;
    bool audio = false;  // an AudioRecorder, which remembers what was played
    bool animation = false;
    float frameSeconds = 1.0f / 60.0f;
};

// A fresh run for a place built in code: the modules registered, a fresh memory store for its lifetime, and the
// engine parts asked for. The per-folder scenes (PetScene, InteractionScene, LevelScene) build on it.
class TestPlace {
  public:
    explicit TestPlace(const PlaceParts& parts);

    // A static box of 40 x 1 x 40 named `name` whose top face is at y = 0.
    SceneObject& AddFloor(std::string name = "Floor", std::string tag = "Untagged");

    SceneObject& Create(std::string name, SceneObject* parent = nullptr) {
        return context.Create(std::move(name), parent);
    }
    Scene& GetScene() { return context.GetScene(); }
    void Step(int frames = 1) { context.Step(frames); }
    void Simulate(float seconds) { context.Simulate(seconds); }

  private:
    StoreSwap mStore;  // first: the engine starts on the fresh store

  public:
    SceneTestContext context;
    Input* input = nullptr;
    PhysicsWorld* physics = nullptr;
    TweenSystem* tweens = nullptr;
    AudioRecorder* audio = nullptr;
    AnimationSystem* animation = nullptr;
};

}  // namespace bw::test
