#pragma once

#include "interactions/Interaction.h"

namespace bw {

class Collider;

// A bounce pad: makes the pet jump through its jump controller (the jump happens when the pet's controller allows
// one at that moment). With BounceOnCollisionStay the pet standing in the pad's trigger is bounced on every physics
// step, so it keeps bouncing while it stays on the pad.
class JumpInteraction : public Interaction {
  public:
    static constexpr std::string_view ControllerType = "RigidbodyFPSController";

    bool BounceOnCollisionStay = false;

    void HandleInteraction() override;
    void OnTriggerStay(Collider& other) override;

    // The scene's first RigidbodyFPSController, found on first use; null (with one log line) when there is none.
    Component* Controller();

    static void Describe(ClassInfo<JumpInteraction>& c);

  private:
    // Of class RigidbodyFPSController, which lives with the pet's movement and is reached by name.
    Ref<Component> _controller;
    bool mLoggedMissing = false;
};

}  // namespace bw
