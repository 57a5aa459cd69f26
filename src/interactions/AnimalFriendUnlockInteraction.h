#pragma once

#include "interactions/Interaction.h"

namespace bw {

// An animal figure named after one of the collectable animals: collecting it reports the animal to the achievement
// catalogue, sends the analytics event, and makes the figure vanish (renderer off, box collider gone).
class AnimalFriendUnlockInteraction : public Interaction {
  public:
    static constexpr std::string_view AnalyticsEvent = "UnlockAnimalHeadAchievement";

    Ref<SceneObject> UnlockParticles;

    void HandleInteraction() override;
    // Deactivates the figure's object.
    void Deactive();

    static void Describe(ClassInfo<AnimalFriendUnlockInteraction>& c);
};

}  // namespace bw
