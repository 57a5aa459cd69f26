/*
 * Turns a press, or contact with the pad, into a jump request to a controller found by class name.
 * HandleInteraction looks the controller up through Controller, calls its Jump operation by name
 * and starts the sound. OnTriggerStay feeds the same path for the player when bouncing on contact
 * is enabled.
 */
#include "interactions/JumpInteraction.h"

#include "interactions/MoveSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace bw {

Component* JumpInteraction::Controller() {
    // The search is repeated on each call until it succeeds, so a controller that appears later is
    // still picked up; only the warning is limited to once.
    if (!_controller) _controller = MoveSupport::FindComponentByType(GetScene(), ControllerType);
    if (!_controller && !mLoggedMissing) {
        mLoggedMissing = true;
        Log::Warning("JumpInteraction on \"" + Object().Name() + "\": the scene has no RigidbodyFPSController");
    }
    return _controller.Get();
}

void JumpInteraction::HandleInteraction() {
    Log::Info("JumpInteraction HandleInteraction");
    // The result is ignored: with no controller, or one without a matching Jump operation, the
    // sound below still starts.
    if (Component* controller = Controller()) MoveSupport::CallByName(*controller, "Jump");
    StartAudio();
}

void JumpInteraction::OnTriggerStay(Collider& other) {
    if (BounceOnCollisionStay && other.Object().CompareTag("Player")) HandleInteraction();
}

void JumpInteraction::Describe(ClassInfo<JumpInteraction>& c) {
    c.Base<Interaction>();
    c.Field("BounceOnCollisionStay", &JumpInteraction::BounceOnCollisionStay);
}

}  // namespace bw
