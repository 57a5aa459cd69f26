#pragma once

#include "interactions/Interaction.h"
#include "support/TestPlace.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace bw {
class Game;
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
// live empty scene named "Game" (the first place of the level order, so its next place can be offered). `parts`
// adds what a smaller fixture built on it needs: its own modules (registered first) and engine parts.
class InteractionScene : public TestPlace {
  public:
    explicit InteractionScene(PlaceParts parts = {});

    // The level controller on "CharController" (tagged "Player") with its sound clips, progress bar and unlock
    // panel. Its start step runs on the next Step(): add the scored objects first.
    Game& AddGame();
    // "CharController" without a level controller: a dynamic sphere of radius 0.5 at `position`.
    SceneObject& AddPet(const glm::vec3& position, bool trigger = false);
    // A dynamic unit box at `position`.
    SceneObject& AddBox(std::string name, const glm::vec3& position, bool kinematic = false);

    // One-shot clip names played so far, in order.
    std::vector<std::string> OneShots() const;
};

}  // namespace bw::test
