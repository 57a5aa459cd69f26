#pragma once

#include "interactions/Interaction.h"
#include "support/SceneTestContext.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw {
class AudioRecorder;
class Game;
class KeyValueStore;
class PhysicsWorld;
class RigidBody;
}  // namespace bw

namespace bw::test {

// An interaction kind for tests: counts its runs, records them in a shared log, plays its sound, can schedule
// a deferred "Finish" step, and hands on to its follow-on.
class ProbeInteraction : public Interaction {
  public:
    int Runs = 0;
    int Finished = 0;
    float FinishDelay = -1.0f;  // negative: hand on at once
    std::vector<std::string>* Journal = nullptr;

    void HandleInteraction() override;
    void Finish();
    static void Describe(ClassInfo<ProbeInteraction>& c);
};

// A fresh run with the interaction modules, physics, tweens and audio recording, an empty memory store, and a
// live empty scene named "Game" (the first place of the level order, so its next place can be offered).
class InteractionScene {
  public:
    InteractionScene();
    ~InteractionScene();

    // The level controller on "CharController" (tagged "Player") with its sound clips, progress bar and unlock
    // panel. Its start step runs on the next Step(): add the scored objects first.
    Game& AddGame();
    // "CharController" without a level controller: a dynamic sphere of radius 0.5 at `position`.
    SceneObject& AddPet(const glm::vec3& position, bool trigger = false);
    // A static box named `name` with its top face at y = 0.
    SceneObject& AddFloor(std::string name = "Floor", std::string tag = "Untagged");
    // A dynamic unit box at `position`.
    SceneObject& AddBox(std::string name, const glm::vec3& position, bool kinematic = false);

    SceneObject& Create(std::string name, SceneObject* parent = nullptr) {
        return context.Create(std::move(name), parent);
    }
    Scene& GetScene() { return context.GetScene(); }
    void Step(int frames = 1) { context.Step(frames); }
    void Simulate(float seconds) { context.Simulate(seconds); }
    // One-shot clip names played so far, in order.
    std::vector<std::string> OneShots() const;

    SceneTestContext context;
    AudioRecorder* audio = nullptr;
    PhysicsWorld* physics = nullptr;

  private:
    std::unique_ptr<KeyValueStore> mPreviousStore;
};

}  // namespace bw::test
