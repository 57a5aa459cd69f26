/*
 * Moves an animal after the pet frame by frame. HandleInteraction takes the label, the pet and the
 * camera and sets following; OnFrame then stands, walks or gives up by distance. StopFollowing and
 * OutOfBounds leave the component in place, so a new start can resume, while entering the pen sets
 * mPenned and destroys the component. All messages share one label and one hide timer.
 */
#include "interactions/FollowYouInteraction.h"

#include "interactions/ItemInteract.h"
#include "interactions/MoveSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace bw {

void FollowYouInteraction::HandleInteraction() {
    // Penned this frame: the component goes at the end of it.
    if (mPenned) return;
    Scene& scene = GetScene();
    SceneObject* talk = scene.Find(TalkTextName, true);
    SpeedBubbleLabel = talk ? talk->GetComponent<Text>() : nullptr;
    if (!SpeedBubbleLabel && !mWarnedNoLabel) {
        mWarnedNoLabel = true;
        Log::Warning("FollowYouInteraction on \"" + Object().Name() + "\": the scene has no \"" +
                     std::string(TalkTextName) + "\" text; the animal follows without messages");
    }
    target = MoveSupport::FindPlayerRoot(scene, "FollowYouInteraction", Object(), mWarnedNoPet);
    ShowMessage(MessageText);
    following = target.Get() != nullptr;
    if (SceneObject* cam = FollowCam.Get(); cam && !SetCameraTarget(cam) && !mWarnedNoCamera) {
        mWarnedNoCamera = true;
        Log::Warning("FollowYouInteraction on \"" + Object().Name() + "\": no follow camera on \"" +
                     std::string(CameraRigName) + "\"");
    }
    StartAudio();
}

void FollowYouInteraction::OnFrame() {
    SceneObject* pet = target.Get();
    // A pet that has gone ends the chase; it does not resume until another HandleInteraction looks
    // the pet up again.
    if (following && !pet) following = false;
    if (!following) {
        SetAnimSpeed(0.0f);
        return;
    }
    Transform& own = GetTransform();
    const glm::vec3 position = own.Position();
    const glm::vec3 petPosition = pet->GetTransform().Position();
    // The goal takes the animal's own height, so a height difference counts neither for the
    // distance nor for the tilt. Animal at (0, 2, 0), pet at (3, 10, 4): the goal is (3, 2, 4), 5
    // units away.
    const glm::vec3 goal(petPosition.x, position.y, petPosition.z);
    const float distance = glm::length(goal - position);
    if (distance > DisengageDistance) {
        // Given up: the animal stays where it is from this frame on.
        StopFollowing();
        return;
    }
    // With the default distances the animal stands at 8 units, walks at 20 and has given up at 31.
    if (distance <= FollowDistance) {
        SetAnimSpeed(0.0f);
        return;
    }
    SetAnimSpeed(1.0f);
    const float dt = GetEngine().GetTime().DeltaTime();
    // The distance exceeds FollowDistance here, so with that at zero or more the direction has a
    // length to look along.
    const glm::quat look = Transform::LookRotation(goal - position);
    // At RotationSpeed 5 a frame of 0.02 s covers a tenth of the remaining turn; one of 0.25 s
    // gives 1.25, and the clamp to 1 keeps it from turning past the goal.
    own.SetRotation(glm::slerp(own.Rotation(), look, std::clamp(RotationSpeed * dt, 0.0f, 1.0f)));
    // Forward() is read after the turn, so the animal walks where it faces and curves towards the
    // pet.
    own.SetPosition(position + own.Forward() * MoveSpeed * dt);
}

void FollowYouInteraction::OnTriggerEnter(Collider& other) {
    if (mPenned || PenColliderName.empty() || !other.Object().CompareTag(PenColliderName)) return;
    Log::Info("FollowYouInteraction OnTriggerEnter " + other.Object().Name());
    // Set before the calls below: if a follow-on chain leads back here, HandleInteraction returns
    // at once.
    mPenned = true;
    following = false;
    if (ItemInteract* record = GetComponent<ItemInteract>()) record->HandleInteractionScore();
    SetAnimSpeed(0.0f);
    CameraBack();
    // A bubble still up would never be hidden once this component is gone, and a looping call would go on for
    // the rest of the visit.
    if (IsInvoking("HideBubble")) HideBubble();
    EndAudio();
    // Comes after CameraBack(), so a follow-on that aims the camera has the last word.
    if (Interaction* next = FollowOnInteraction.Get()) next->HandleInteraction();
    GetScene().Destroy(*this);
}

void FollowYouInteraction::ShowMessage(std::string message) {
    Text* label = SpeedBubbleLabel.Get();
    if (!label || MessageText.empty()) return;
    label->SetEnabled(true);
    label->SetText(std::move(message));
    // Drops the timer of an earlier message. With SpeechTime 6, messages at 0 s and 4 s close at
    // 10 s, not at 6 s.
    CancelInvoke("HideBubble");
    Invoke("HideBubble", SpeechTime);
}

void FollowYouInteraction::HideBubble() {
    if (Text* label = SpeedBubbleLabel.Get()) label->SetEnabled(false);
}

void FollowYouInteraction::StopFollowing() {
    SceneObject* pet = target.Get();
    Log::Info("StopFollowing. now follow " + (pet ? pet->Name() : std::string("nothing")));
    following = false;
    SetCameraTarget(pet);
    ShowMessage(DisengageMessage);
    EndAudio();
}

void FollowYouInteraction::OutOfBounds() {
    // After the first call the others do nothing until a new start, so the message is not
    // repeated.
    if (!following) return;
    following = false;
    SetCameraTarget(target.Get());
    ShowMessage(OutOfBoundsMessage);
}

void FollowYouInteraction::SetAnimSpeed(float value) {
    // OnFrame comes here in each frame, standing or walking, so an empty name also spares the
    // animator search.
    if (AnimSpeedName.empty()) return;
    if (Animator* animator = MoveSupport::FirstAnimator(Object())) animator->SetFloat(AnimSpeedName, value);
}

void FollowYouInteraction::Describe(ClassInfo<FollowYouInteraction>& c) {
    c.Base<Interaction>();
    c.Field("MessageText", &FollowYouInteraction::MessageText);
    c.Field("DisengageMessage", &FollowYouInteraction::DisengageMessage);
    c.Field("OutOfBoundsMessage", &FollowYouInteraction::OutOfBoundsMessage);
    c.Field("SpeedBubbleLabel", &FollowYouInteraction::SpeedBubbleLabel);
    c.Field("DestroyAfter", &FollowYouInteraction::DestroyAfter);
    c.Field("SpeechTime", &FollowYouInteraction::SpeechTime);
    c.Field("DisengageDistance", &FollowYouInteraction::DisengageDistance);
    c.Field("FollowDistance", &FollowYouInteraction::FollowDistance);
    c.Field("MoveSpeed", &FollowYouInteraction::MoveSpeed);
    c.Field("RotationSpeed", &FollowYouInteraction::RotationSpeed);
    c.Field("AnimSpeedName", &FollowYouInteraction::AnimSpeedName);
    c.Field("PenColliderName", &FollowYouInteraction::PenColliderName);
    c.Field("FollowCam", &FollowYouInteraction::FollowCam);
    c.Field("following", &FollowYouInteraction::following);
    c.Field("target", &FollowYouInteraction::target);
    c.Operation("ShowMessage", &FollowYouInteraction::ShowMessage);
    c.Operation("HideBubble", &FollowYouInteraction::HideBubble);
    c.Operation("StopFollowing", &FollowYouInteraction::StopFollowing);
    c.Operation("OutOfBounds", &FollowYouInteraction::OutOfBounds);
}

}  // namespace bw
