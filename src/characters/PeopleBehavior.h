#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

// Base of every person: the behaviour picks the person's everyday activity and, when the person's EmotionHandler
// has turned it to the pet and played the emotion, interrupts that activity in HandleInteraction(). A behaviour
// never notices the pet itself.
class PeopleBehavior : public Component {
  public:
    virtual void HandleInteraction() = 0;

    static void Describe(ClassInfo<PeopleBehavior>& c);

  protected:
    // Tells the level controller that this person was disturbed; skipped in a scene without one.
    void CountBehaviourInteraction();
    // Sets a trigger on the person's animator (the first on the person or below it); an empty name is skipped.
    void SetTrigger(std::string_view trigger);
    // Activates or deactivates a prop when the scene has it.
    static void SetPropActive(const Ref<SceneObject>& prop, bool active);
};

}  // namespace bw
