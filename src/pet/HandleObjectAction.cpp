/*
 * Turns trigger contacts into a current action object and a button press into that object's
 * action. Touch records the object and shows the button; HandleAction then scores it, runs its
 * interaction and passes it to RunPetAction, which picks the pet's move and the lock time by tag.
 * Lock schedules KillJoystick and ReturnControllers, and hidingAction, set by the first and
 * cleared by the second, keeps Touch from bringing the button back in between.
 */
#include "pet/HandleObjectAction.h"

#include "interactions/ClimbObjectInteraction.h"
#include "interactions/CorvaneSplineInteraction.h"
#include "interactions/Interaction.h"
#include "interactions/ItemInteract.h"
#include "interactions/RideObjectInteraction.h"
#include "level/Game.h"
#include "pet/JoystickEventAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/physics/Collider.h"

namespace bw {

namespace {

void SetActive(const Ref<SceneObject>& object, bool active) {
    // An unset or emptied reference is skipped, so a scene without one of the buttons still locks
    // and unlocks the rest.
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

std::string Seconds(float seconds) { return Log::Number(seconds); }

}  // namespace

bool HandleObjectAction::IsActionTag(std::string_view tag) {
    for (std::string_view t : ActionTags) {
        if (t == tag) return true;
    }
    return false;
}

void HandleObjectAction::Describe(ClassInfo<HandleObjectAction>& c) {
    c.Field("JoyStick", &HandleObjectAction::JoyStick);
    c.Field("JumpButton", &HandleObjectAction::JumpButton);
    c.Field("HitButton", &HandleObjectAction::HitButton);
    c.Field("NumSecsDelayScratch", &HandleObjectAction::NumSecsDelayScratch);
    c.Field("NumSecsDelayEat", &HandleObjectAction::NumSecsDelayEat);
    c.Field("NumSecSleep", &HandleObjectAction::NumSecSleep);
    c.Field("NumSecSwitchOn", &HandleObjectAction::NumSecSwitchOn);
    c.Field("NumSecHit", &HandleObjectAction::NumSecHit);
    c.Field("NumSecJump", &HandleObjectAction::NumSecJump);
    c.Field("NumSecWaitTimeDetault", &HandleObjectAction::NumSecWaitTimeDetault);
    c.Field("NumSecBuildTimeDefault", &HandleObjectAction::NumSecBuildTimeDefault);
    c.Field("CurrentActionObject", &HandleObjectAction::CurrentActionObject);
    c.Field("hidingAction", &HandleObjectAction::hidingAction);
    c.Operation("HandleAction", &HandleObjectAction::HandleAction);
    // Lock passes this name and the next to Invoke as strings, so they must stay the same in both
    // places.
    c.Operation("KillJoystick", &HandleObjectAction::KillJoystick);
    c.Operation("ReturnControllers", &HandleObjectAction::ReturnControllers);
}

void HandleObjectAction::OnStart() {
    Scene& scene = GetScene();
    // A reference that is already set wins over the lookup by name. JumpButton has no lookup here
    // and has to be set from elsewhere.
    if (!JoyStick) JoyStick = scene.Find(JoystickName, true);
    if (!HitButton) HitButton = scene.Find(HitButtonName, true);
}

void HandleObjectAction::OnTriggerEnter(Collider& other) { Touch(other); }
void HandleObjectAction::OnTriggerStay(Collider& other) { Touch(other); }

// Staying repeats this every physics step, so the button comes back while the
// pet waits at an object and the controls are free.
void HandleObjectAction::Touch(Collider& other) {
    if (hidingAction) return;
    SceneObject& obj = other.Object();
    if (!IsActionTag(obj.Tag())) return;
    ShowActionButton(true);
    // The latest touch wins: with two tagged objects in contact, the one reported last is what the
    // button acts on.
    CurrentActionObject = obj;
}

void HandleObjectAction::OnTriggerExit(Collider& other) {
    // Leaving some other object must not hide the button that belongs to the current one.
    if (CurrentActionObject.Get() != &other.Object()) return;
    ShowActionButton(false);
}

void HandleObjectAction::ShowActionButton(bool show) {
    if (Game* game = Game::Instance.Get()) game->ShowHideActionButton(show);
}

// Searches the scene only while the cached reference is empty, and returns null when no joystick
// is found, so callers check the result.
VirtualJoystick* HandleObjectAction::EasyJoystick() {
    if (!easyJoystick) {
        if (auto* found = GetScene().FindComponent<VirtualJoystick>(true)) easyJoystick = *found;
    }
    return easyJoystick.Get();
}

// Both calls are timed from now: with 4 seconds the controls go at 0.1 and come back at 4, a lock
// of about 3.9 seconds. The time must be longer than cKillJoystickDelay, or the controls would be
// returned first and then stay locked.
void HandleObjectAction::Lock(float seconds) {
    Invoke("KillJoystick", cKillJoystickDelay);
    Invoke("ReturnControllers", seconds);
}

void HandleObjectAction::HandleAction() {
    Log::Info("HandleObjectAction HandleAction");
    ShowActionButton(false);
    // The object may have removed itself (a time-trial token, a rocket) while the
    // button was still up.
    SceneObject* obj = CurrentActionObject.Get();
    if (!obj || obj->IsDestroyed()) {
        Log::Info("HandleObjectAction: no object to act on");
        CurrentActionObject = nullptr;
        return;
    }
    // Holds the object by reference, not by raw pointer, so that its removal can be noticed
    // between the steps below.
    Ref<SceneObject> keep = *obj;
    if (auto* score = obj->GetComponent<ItemInteract>()) score->HandleInteractionScore();
    // The scoring or the interaction may destroy the object or move the pet
    // elsewhere; look again after each.
    if (!keep) return;
    if (auto* interaction = keep->GetComponent<Interaction>()) interaction->HandleInteraction();
    if (!joystickEvent) {
        if (auto* found = GetScene().FindComponent<JoystickEventAnimator>()) joystickEvent = *found;
    }
    if (SceneObject* target = keep.Get()) RunPetAction(*target);
}

// Matches the tag against the known actions, at most one of which runs. Without a
// JoystickEventAnimator the pet's move is skipped but the lock is still taken. Lock only schedules
// its work, so it may stand before or after the move.
void HandleObjectAction::RunPetAction(SceneObject& obj) {
    JoystickEventAnimator* pet = joystickEvent.Get();
    const std::string& tag = obj.Tag();
    const Ref<SceneObject> target = obj;
    if (tag == ScratchTag) {
        Lock(NumSecsDelayScratch);
        Object().SendMessage("PlayCatNoiseOnce");
        if (pet) pet->Scratch(target);
    } else if (tag == EatDrinkTag) {
        Lock(NumSecsDelayEat);
        if (pet) pet->EatDrink(target);
    } else if (tag == SleepTag) {
        Lock(NumSecSleep);
        if (pet) pet->Sleep(target);
    } else if (tag == SwitchOnTag) {
        if (pet) pet->SwitchOnObject(target);
        Lock(NumSecSwitchOn);
    } else if (tag == HitWithPawTag) {
        if (pet) pet->HitWithPaw(target);
        Lock(NumSecHit);
    } else if (tag == JumpAtTag) {
        if (pet) pet->JumpAt(target, cActionJumpSpeed);
        Lock(NumSecJump);
    } else if (tag == WaitTimeTagObject) {
        Lock(NumSecWaitTimeDetault);
    } else if (tag == BuildObjectTagObject) {
        Lock(NumSecBuildTimeDefault);
    } else if (tag == RideOnTag) {
        // A spline ride's time wins over a plain ride's on the same object.
        const RideInteraction* ride = obj.GetComponent<CorvaneSplineInteraction>();
        if (!ride) ride = obj.GetComponent<RideObjectInteraction>();
        // Without either ride component the lock falls back to 15 seconds.
        const float seconds = ride ? ride->InteractTime : cRideLockDefault;
        Log::Info("Ride lock time " + Seconds(seconds));
        Lock(seconds);
    } else if (tag == ClimbObjectTag) {
        const ClimbObjectInteraction* climb = obj.GetComponent<ClimbObjectInteraction>();
        Lock(climb ? climb->Speed : cClimbLockDefault);
    } else if (tag == TimeTrialObject) {
        if (Game* game = Game::Instance.Get()) game->ShowTimeTrialInfo();
        // Takes no lock. CurrentActionObject still refers to this object afterwards, which is why
        // HandleAction checks for a destroyed one before acting.
        GetScene().Destroy(obj);
    }
    // The other tags play no pet action and take no lock: their interaction
    // drives everything.
}

void HandleObjectAction::KillJoystick() {
    Log::Info("KillJoystick");
    if (VirtualJoystick* joystick = EasyJoystick()) {
        joystick->SetEnabled(false);
        joystick->SetActivated(false);
    }
    SetActive(JumpButton, false);
    SetActive(HitButton, false);
    // From here Touch returns early, so contacts neither show the button nor change the current
    // object until ReturnControllers runs.
    hidingAction = true;
    // HandleAction hid the button already, but a trigger callback during the short delay before
    // this call may have shown it again.
    ShowActionButton(false);
}

// Undoes KillJoystick and also activates the JoyStick object. The action button is not shown here:
// once hidingAction is cleared, the next contact with a tagged object does that.
void HandleObjectAction::ReturnControllers() {
    Log::Info("ReturnControllers");
    SetActive(JoyStick, true);
    SetActive(JumpButton, true);
    SetActive(HitButton, true);
    if (VirtualJoystick* joystick = EasyJoystick()) {
        joystick->SetEnabled(true);
        joystick->SetActivated(true);
    }
    hidingAction = false;
}

}  // namespace bw
