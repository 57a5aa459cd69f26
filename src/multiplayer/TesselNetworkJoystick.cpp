/*
 * Connects the on-screen controls to the pet this client owns and turns their events into animator
 * parameters. OnStart wires up the joystick, buttons and camera, while OnEnable subscribes to the
 * joystick move events. Those events come through static calls rather than from one joystick, so
 * copies of other players' pets receive them too and each handler checks Owned first. Moves, jumps
 * and punches also reset the game's idle timer. The jump routine sets isJumping, which holds the
 * walking speed at zero until the jump ends.
 */
#include "multiplayer/TesselNetworkJoystick.h"

#include "multiplayer/MultiplayerGame.h"
#include "pet/DragMouseOrbit.h"
#include "pet/JoystickEventAnimator.h"
#include "platform/anim/Animator.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchButton.h"
#include "platform/room/RoomService.h"

namespace bw {

void TesselNetworkJoystick::Describe(ClassInfo<TesselNetworkJoystick>& c) {
    c.Field("MultiplayerGame", &TesselNetworkJoystick::Game);
    c.Operation("ShowUI", &TesselNetworkJoystick::ShowUI);
    c.Operation("HideUI", &TesselNetworkJoystick::HideUI);
    c.Operation("NetworkJump", &TesselNetworkJoystick::NetworkJump);
    c.Operation("HitWithPaw", &TesselNetworkJoystick::HitWithPaw);
}

// Looks on the object itself while Game is still empty, so the answer is right even before OnStart
// has filled it. With no MultiplayerGame at all the pet counts as not owned and input is ignored.
bool TesselNetworkJoystick::Owned() const {
    MultiplayerGame* game = Game.Get();
    if (!game) game = GetComponent<MultiplayerGame>();
    return game && game->IsMine();
}

void TesselNetworkJoystick::OnStart() {
    if (!Game)
        if (auto* g = GetComponent<MultiplayerGame>()) Game = *g;
    // A copy of another player's pet stops here. Going on would take the controls and camera away
    // from this client's own pet, and its control references stay empty.
    if (!Owned()) return;
    Scene& scene = GetScene();
    if (SceneObject* o = scene.Find(JoystickEventAnimator::MoveJoystickName, true))
        joystick = o->GetComponent<VirtualJoystick>();
    if (SceneObject* o = scene.Find("JumpButton", true)) jumpButton = o->GetComponent<TouchButton>();
    if (SceneObject* o = scene.Find("PunchButton", true)) punchButton = o->GetComponent<TouchButton>();
    if (SceneObject* rig = scene.Find(CameraRigName, true)) {
        // The rig may carry either camera component, both or neither; each one found is aimed at
        // this pet.
        if (auto* follow = rig->GetComponent<FollowCamera>()) {
            follow->SetTarget(Object());
            follow->SnapToTarget();
        }
        if (auto* orbit = rig->GetComponent<DragMouseOrbit>()) orbit->target = Object();
    }
    if (VirtualJoystick* j = joystick.Get()) j->BindAxes(Object());
    if (TouchButton* b = jumpButton.Get()) b->SetReceiver(Object());
    if (TouchButton* b = punchButton.Get()) b->SetReceiver(Object());
}

void TesselNetworkJoystick::OnEnable() {
    // The flag keeps a second enable from adding the handlers twice, which would run them twice
    // for each event.
    if (mSubscribed) return;
    mSubscribed = true;
    VirtualJoystick::MoveEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMove(m); });
    VirtualJoystick::MoveEndEvents().Subscribe(*this, [this](const JoystickMove& m) { On_JoystickMoveEnd(m); });
}

// Runs on disable and again on destroy; the flag makes the second call do nothing. The handlers
// capture this, so they must not outlive the component.
void TesselNetworkJoystick::Unsubscribe() {
    if (!mSubscribed) return;
    mSubscribed = false;
    VirtualJoystick::MoveEvents().UnsubscribeAll(*this);
    VirtualJoystick::MoveEndEvents().UnsubscribeAll(*this);
}

void TesselNetworkJoystick::OnDisable() { Unsubscribe(); }
void TesselNetworkJoystick::OnDestroy() { Unsubscribe(); }

// The first animator of the shown pet; looked up again once the pet model has been switched.
Animator* TesselNetworkJoystick::PetAnimator() {
    Animator* animator = mAnimator.Get();
    // A vanished animator reads as null and a hidden one fails the second test; both lead to a new
    // search. That search can also find nothing, so callers check the result.
    if (!animator || !animator->IsActiveAndEnabled()) {
        animator = GetComponentInChildren<Animator>(false);
        mAnimator = animator;
    }
    return animator;
}

void TesselNetworkJoystick::On_JoystickMove(const JoystickMove& move) {
    if (!Owned()) return;
    // A stick held at 0.8 sends 0 during the jump's 0.75 seconds, and the first move event after
    // it sends 0.8 again.
    if (Animator* animator = PetAnimator())
        animator->SetFloat(JoystickEventAnimator::MoveSpeedParam, isJumping ? 0.0f : move.vertical);
    if (MultiplayerGame* game = Game.Get()) game->ResetIdleTimer();
}

void TesselNetworkJoystick::On_JoystickMoveEnd(const JoystickMove& /*move*/) {
    Log::Info("On_JoystickMoveEnd");
    if (!Owned()) return;
    if (Animator* animator = PetAnimator()) {
        // The last move event left its speed in the animator, so it has to be cleared here or the
        // pet would keep that value after the stick is released.
        animator->SetFloat(JoystickEventAnimator::MoveSpeedParam, 0.0f);
        animator->SetTrigger(JoystickEventAnimator::IdleTrigger);
    }
}

void TesselNetworkJoystick::NetworkJump() {
    Log::Info("NetworkJump");
    if (!Owned()) return;
    if (MultiplayerGame* game = Game.Get()) game->ResetIdleTimer();
    StartRoutine(JumpRoutine());
}

Routine TesselNetworkJoystick::JumpRoutine() {
    Log::Info("DoJump");
    if (Animator* animator = PetAnimator()) animator->SetBool(IsJumpingParam, true);
    isJumping = true;
    co_await WaitSeconds{JumpSeconds};
    // The animator is looked up again because the pet model may have been switched during the
    // wait.
    if (Animator* animator = PetAnimator()) animator->SetBool(IsJumpingParam, false);
    isJumping = false;
}

void TesselNetworkJoystick::HitWithPaw() {
    if (!Owned()) return;
    if (MultiplayerGame* game = Game.Get()) game->ResetIdleTimer();
    if (Animator* animator = PetAnimator()) animator->SetTrigger(PunchTrigger);
}

void TesselNetworkJoystick::SetUI(bool visible) {
    RoomService* service = RoomService::Current();
    // Only an unowned pet on a connected client is refused. With no service or no connection the
    // call goes through without ownership, and acts on whichever controls OnStart found.
    if (!Owned() && service && service->IsConnected()) return;
    if (VirtualJoystick* j = joystick.Get()) j->Object().SetActive(visible);
    if (TouchButton* b = jumpButton.Get()) b->Object().SetActive(visible);
    if (TouchButton* b = punchButton.Get()) b->Object().SetActive(visible);
}

void TesselNetworkJoystick::ShowUI() { SetUI(true); }
void TesselNetworkJoystick::HideUI() { SetUI(false); }

}  // namespace bw
