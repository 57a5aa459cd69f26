#pragma once

#include "interactions/Interaction.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

// Knocks its object over: one step of force in the object's own frame, then, on their timers, objects switched on and
// the object frozen where it lies. It stays pushable for 20 s, then removes itself.
class PushInteraction : public Interaction {
  public:
    static constexpr float cLifetime = 20.0f;

    std::vector<Ref<SceneObject>> EnableObjectAfterPush;
    float EnableDelay = 0;
    // 0 or less never freezes.
    float FreezeAfterSeconds = 0;
    // A force (acting for one physics step) in the object's local frame.
    glm::vec3 PushDirection{0.0f};
    // Kept for scene data; the push removes itself after cLifetime whatever it says.
    bool DestoryOnFinish = false;

    void HandleInteraction() override;
    void EnableObjects();
    void FreezePositionRotation();
    void DestoryInteraction();

    static void Describe(ClassInfo<PushInteraction>& c);
};

}  // namespace bw
