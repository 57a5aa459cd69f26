/*
 * Runs the build as a routine: a press sets mBuilding and starts `Build`, which turns the pet,
 * works through the pieces in timed steps and then clears the flag. After that it may remove this
 * component, gives the camera back and runs the follow-on. With no pieces the loop is skipped and
 * the closing steps run straight away.
 */
#include "interactions/BuildSandCastleInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "level/Game.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace bw {

namespace {

// An empty reference is passed over, so a missing pet or partner does not stop the build.
void Trigger(const Ref<Animator>& animator, std::string_view name) {
    if (Animator* a = animator.Get()) a->SetTrigger(name);
}

}  // namespace

void BuildSandCastleInteraction::HandleInteraction() {
    if (mBuilding || IsDestroyed()) return;
    mBuilding = true;
    StartRoutine(Build());
}

Animator* BuildSandCastleInteraction::FacePet() {
    Game* game = Game::Instance.Get();
    SceneObject* pet = game ? game->PetPlayer.Get() : nullptr;
    if (!pet) return nullptr;
    if (SceneObject* root = pet->Parent()) {
        const glm::vec3 castle = GetTransform().Position();
        Transform& t = root->GetTransform();
        // Turns the pet's parent rather than the model, and aims at the castle's position at the
        // parent's own height, so the turn stays level. A pet without a parent keeps its heading
        // but still punches.
        t.LookAt(glm::vec3(castle.x, t.Position().y, castle.z));
    }
    return pet->GetComponentInChildren<Animator>();
}

Routine BuildSandCastleInteraction::Build() {
    if (SceneObject* point = AutoCamPoint.Get()) SetCameraTarget(point);
    // Kept as a Ref because the pet may be freed during the waits below.
    const Ref<Animator> pet = FacePet();
    // With BuildPieceWaitTime 2 a step is 0.667 seconds; three steps and the one-second pause make
    // 3 seconds per piece, so five pieces take 15.
    const double step = BuildPieceWaitTime / 3.0;
    // Each wait runs to a point on one schedule from the press, so frame rounding does not add up over a long castle:
    // the steps land where the build's timing says, whatever the frame rate.
    const Time& time = GetEngine().GetTime();
    double due = time.GameTime();
    auto waitStep = [&](double seconds) {
        // If the first step, due at 0.667, resumes at 0.68, the next is due at 1.333 and waits
        // only 0.653. A frame that overshoots the next due time gives a wait of zero, not a
        // negative one.
        due += seconds;
        return WaitSeconds{std::max(0.0, due - time.GameTime())};
    };
    for (size_t i = 0; i < SandCastlePieces.size(); ++i) {
        StartAudio();
        Trigger(pet, PunchTrigger);
        ObjectEffect::SetActive(SandParticles, true);
        co_await waitStep(step);
        Trigger(pet, PunchTrigger);
        co_await waitStep(step);
        Trigger(pet, PunchTrigger);
        co_await waitStep(step);
        ObjectEffect::SetActive(SandParticles, false);
        ObjectEffect::SetActive(SandCastlePieces[i], true);
        co_await waitStep(BuildPieceWaitTime * 0.5);
    }
    Trigger(pet, IdleTrigger);
    Trigger(PartnerAnimator, ExcitedTrigger);
    mBuilding = false;
    if (RemoveAfterShow) {
        // The lines below still use this component, so `Destroy` has to leave it usable until the
        // routine ends. Until it is freed, the `IsDestroyed` test in `HandleInteraction` turns
        // away further presses.
        GetScene().Destroy(*this);
        Untag();
    }
    if (AutoCamPoint) CameraBack();
    HandleFollowOnInteraction();
}

void BuildSandCastleInteraction::Describe(ClassInfo<BuildSandCastleInteraction>& c) {
    c.Base<Interaction>();
    c.Field("SandCastlePieces", &BuildSandCastleInteraction::SandCastlePieces);
    c.Field("SandParticles", &BuildSandCastleInteraction::SandParticles);
    c.Field("BuildPieceWaitTime", &BuildSandCastleInteraction::BuildPieceWaitTime);
    c.Field("PartnerAnimator", &BuildSandCastleInteraction::PartnerAnimator);
    c.Field("RemoveAfterShow", &BuildSandCastleInteraction::RemoveAfterShow);
    c.Field("AutoCamPoint", &BuildSandCastleInteraction::AutoCamPoint);
}

}  // namespace bw
