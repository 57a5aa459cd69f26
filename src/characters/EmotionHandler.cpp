/*
 * Plays a person's one-off reaction to the pet as a chain of timed steps. Emote() latches Active,
 * starts the sound and schedules StartEmote(), which borrows the follow camera and the level's
 * exclamation label, turns the person, fires the animation trigger and then notifies the
 * PeopleBehavior and AchievementHandler on the same object. Later Invoke calls give the camera
 * back, hide the label and start the optional spline walk. The saved camera framing and the list
 * of reactions are shared between handlers, so one person's steps must cope with another having
 * taken the camera over.
 */
#include "characters/EmotionHandler.h"

#include "characters/PeopleBehavior.h"
#include "interactions/MoveSupport.h"
#include "interactions/SplineAnimator.h"
#include "level/AchievementHandler.h"
#include "level/Game.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/WorldAnchor.h"

#include <cmath>

namespace bw {

namespace {

constexpr std::string_view cPlayerRootName = "CharController";
constexpr std::string_view cHeadName = "Head";
constexpr std::string_view cCameraRigName = "Multipurpose Camera Rig";
// Below this horizontal distance the pet is straight above or below: there is no heading to turn to.
constexpr float cMinHeadingDistance = 1e-3f;

// One list for the whole process, in the order StartEmote() ran; it keeps growing until
// ResetStatics() empties it.
std::vector<std::string>& ReactionList() {
    static std::vector<std::string> reactions;
    return reactions;
}

FollowCamera* FindFollowCamera(Scene& scene) {
    SceneObject* rig = scene.Find(cCameraRigName, true);
    return rig ? rig->GetComponentInChildren<FollowCamera>() : nullptr;
}

// The follow camera's own way of framing its target, kept while it watches a reacting person. On a camera point the
// offset follows the point's rotation and the camera looks at it: the point turns with the person, who faces the
// pet, so the camera shows the face whichever way the place frames the pet.
struct CameraFraming {
    // Set only while a hand-off is running; empty means there is no framing to put back.
    Ref<FollowCamera> camera;
    bool offsetInTargetSpace = false;
    bool lookAtTarget = false;
};

CameraFraming& SavedFraming() {
    static CameraFraming framing;
    return framing;
}

void FramePerson(FollowCamera& camera, SceneObject& point) {
    CameraFraming& saved = SavedFraming();
    // Saved once per hand-off run: a second person taking over keeps the framing of before the first.
    if (saved.camera.Get() != &camera) {
        saved.camera = camera;
        saved.offsetInTargetSpace = camera.OffsetInTargetSpace;
        saved.lookAtTarget = camera.LookAtTarget;
    }
    camera.OffsetInTargetSpace = true;
    camera.LookAtTarget = true;
    camera.SetTarget(point);
}

// Can be called more than once: when two people overlap, the first return restores the framing and
// empties the record, so the second only sets the target and can't write old values over the
// camera's settings.
void FramePet(FollowCamera& camera, SceneObject* pet) {
    CameraFraming& saved = SavedFraming();
    if (saved.camera.Get() == &camera) {
        camera.OffsetInTargetSpace = saved.offsetInTargetSpace;
        camera.LookAtTarget = saved.lookAtTarget;
    }
    saved.camera.Reset();
    camera.SetTarget(pet);
}

SceneObject* ExclamationLabel() {
    Game* game = Game::Instance.Get();
    return game ? game->ExclamationLabel.Get() : nullptr;
}

}  // namespace

const std::vector<std::string>& EmotionHandler::Reactions() { return ReactionList(); }

void EmotionHandler::ResetStatics() { ReactionList().clear(); }

void EmotionHandler::OnEnable() {
    // Taken once: a person at its parent's origin is at a real position, and must come back there too.
    if (!mStartTaken) {
        mStartTaken = true;
        // A zero StartPosition counts as not set: on a person standing at local (2, 0, 5) it
        // becomes (2, 0, 5), while a configured (1, 0, 1) is kept and the person is moved there.
        if (StartPosition == glm::vec3(0.0f)) StartPosition = GetTransform().LocalPosition();
    }
    if (UseSplineWalk) {
        // A person enabled again must wait at the start position, not carry on along the path.
        // Until FindPartners() has filled splineAnimation there is nothing to stop here.
        if (SplineAnimator* path = splineAnimation.Get()) path->SetEnabled(false);
    }
    GetTransform().SetLocalPosition(StartPosition);
}

void EmotionHandler::OnStart() { FindPartners(); }

// Runs from OnStart() or StartEmote(), whichever comes first. The flag goes up before the early
// returns, so the subscription is made once and the missing-path warning is logged once.
void EmotionHandler::FindPartners() {
    if (mPartnersFound) return;
    mPartnersFound = true;
    animator = MoveSupport::FirstAnimator(Object());
    pet = GetScene().Find(cPlayerRootName, true);
    splineAnimation = GetComponent<SplineAnimator>();
    if (!UseSplineWalk) return;
    SplineAnimator* path = splineAnimation.Get();
    if (!path) {
        Log::Warning("EmotionHandler: \"" + Object().Name() + "\" walks after its emotion but has no SplineAnimator");
        return;
    }
    mSplineSubscription = path->OnSplineCompleted.Subscribe(*this, [this] { HandleOnSplineCompleted(); });
    // Held still until AfterEmotionTrigger() enables it, or the walk could begin before the
    // emotion.
    path->SetEnabled(false);
}

void EmotionHandler::OnDestroy() {
    if (UseSplineWalk) {
        if (SplineAnimator* path = splineAnimation.Get(); path && mSplineSubscription != 0) {
            path->OnSplineCompleted.Unsubscribe(mSplineSubscription);
        }
    }
    if (SceneObject* label = ExclamationLabel()) label->SetActive(false);
    // A person removed while the camera is still on it (a runner arriving within the camera's time) hands the
    // camera back, or it would stay on a point that is gone.
    if (mCameraOnPoint) {
        mCameraOnPoint = false;
        if (FollowCamera* camera = FindFollowCamera(GetScene())) {
            SceneObject* target = camera->Target.Get();
            // Only when the target is gone or is this person's own point: if someone else has
            // taken the camera over meanwhile, it stays with them.
            if (!target || target->IsDestroyed() || target == EmotionCameraPoint.Get()) ReturnCamera();
        }
    }
}

void EmotionHandler::Emote() {
    Log::Info("Emote");
    // Active is set before the delay runs, so with a delay of 2 s a second Emote() after 1 s is
    // dropped instead of queueing another reaction.
    if (Active) return;
    Active = true;
    Invoke("StartEmote", EmotionTriggerDelay);
    StartAudio();
}

void EmotionHandler::StartAudio() {
    if (InteractionAudio.empty()) return;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        // A source added here is told not to play on creation, so the sound starts from Play()
        // below, once clip and volume are set.
        source = &Object().AddComponent<AudioSource>();
        source->PlayOnCreate = false;
    }
    audioSource = source;
    source->Stop();
    source->SetClip(InteractionAudio);
    source->Volume = AudioVolume;
    source->Play();
}

void EmotionHandler::EndAudio() {
    Log::Info("Interaction EndAudio");
    AudioSource::StopAndRemove(audioSource);
}

void EmotionHandler::StartEmote() {
    Log::Info("EmotionTrigger : StartEmote");
    // In case the reaction comes before OnStart(): the steps below use pet and animator.
    FindPartners();
    ReactionList().push_back(Object().Name());
    if (SceneObject* point = EmotionCameraPoint.Get()) {
        if (FollowCamera* camera = FindFollowCamera(GetScene())) {
            FramePerson(*camera, *point);
            mCameraOnPoint = true;
        }
        Invoke("ReturnCamera", CameraSeconds);
    }
    if (SceneObject* label = ExclamationLabel()) {
        // A marker that follows a point in the world stands over this person's head.
        if (WorldAnchor* anchor = label->GetComponent<WorldAnchor>()) {
            Transform* head = GetTransform().FindDescendant(cHeadName);
            anchor->SetTarget(head ? &head->Object() : &Object());
        }
        label->SetActive(true);
        Invoke("HideExclamation", ExclamationSeconds);
    }
    // Must come before HandleInteraction(): a MoveToPointBehavior turns the person towards its
    // goal there, and facing the pet afterwards would undo that heading.
    FaceThePet();
    SetTrigger(EmotionTriggerName);
    if (PeopleBehavior* behaviour = GetComponent<PeopleBehavior>()) behaviour->HandleInteraction();
    // The wait counts from here, not from Emote(): a delay of 2 s and a wait of 15 s put this step
    // 17 s after Emote(). With an empty name nothing is scheduled, so the spline walk isn't
    // started either.
    if (!AfterEmotionTriggerName.empty()) Invoke("AfterEmotionTrigger", AfterEmotionTriggerWaitTime);
    if (AchievementHandler* missions = GetComponent<AchievementHandler>()) missions->HandleAchivement();
}

void EmotionHandler::FaceThePet() {
    SceneObject* target = pet.Get();
    if (!target) return;
    const glm::vec3 offset = target->GetTransform().Position() - GetTransform().Position();
    if (std::hypot(offset.x, offset.z) < cMinHeadingDistance) return;
    // Yaw is measured from +z towards +x: a pet at offset (0, 0, 3) gives 0 degrees, (3, 0, 0)
    // gives 90 and (3, 0, -3) gives 135.
    const float yaw = glm::degrees(std::atan2(offset.x, offset.z));
    GetTransform().SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
}

void EmotionHandler::ReturnCamera() {
    mCameraOnPoint = false;
    Scene& scene = GetScene();
    if (FollowCamera* camera = FindFollowCamera(scene)) FramePet(*camera, scene.Find(cPlayerRootName, true));
}

void EmotionHandler::HideExclamation() {
    if (SceneObject* label = ExclamationLabel()) label->SetActive(false);
}

void EmotionHandler::AfterEmotionTrigger() {
    Log::Info("AfterEmotionTrigger");
    SetTrigger(AfterEmotionTriggerName);
    if (UseSplineWalk) {
        if (SplineAnimator* path = splineAnimation.Get()) path->SetEnabled(true);
    }
}

void EmotionHandler::HandleOnSplineCompleted() {
    Log::Info("walk complete");
    // Switched off at the first completion, so the path is walked once.
    if (SplineAnimator* path = splineAnimation.Get()) path->SetEnabled(false);
    SetTrigger(AfterEmotionIdleTriggerName);
}

void EmotionHandler::SetTrigger(const std::string& trigger) {
    if (trigger.empty()) return;
    if (Animator* a = animator.Get()) {
        a->SetTrigger(trigger);
    } else {
        MoveSupport::SetTrigger(Object(), trigger);
    }
}

// The strings passed to Invoke() match the operation names registered here; rename them together.
void EmotionHandler::Describe(ClassInfo<EmotionHandler>& c) {
    c.Field("EmotionTriggerName", &EmotionHandler::EmotionTriggerName);
    c.Field("EmotionTriggerDelay", &EmotionHandler::EmotionTriggerDelay);
    c.Field("AfterEmotionTriggerName", &EmotionHandler::AfterEmotionTriggerName);
    c.Field("AfterEmotionIdleTriggerName", &EmotionHandler::AfterEmotionIdleTriggerName);
    c.Field("AfterEmotionTriggerWaitTime", &EmotionHandler::AfterEmotionTriggerWaitTime);
    c.Field("UseSplineWalk", &EmotionHandler::UseSplineWalk);
    c.Field("EmotionCameraPoint", &EmotionHandler::EmotionCameraPoint);
    c.Field("InteractionAudio", &EmotionHandler::InteractionAudio);
    c.Field("AudioVolume", &EmotionHandler::AudioVolume);
    c.Field("StartPosition", &EmotionHandler::StartPosition);
    c.Operation("Emote", &EmotionHandler::Emote);
    c.Operation("StartEmote", &EmotionHandler::StartEmote);
    c.Operation("ReturnCamera", &EmotionHandler::ReturnCamera);
    c.Operation("HideExclamation", &EmotionHandler::HideExclamation);
    c.Operation("AfterEmotionTrigger", &EmotionHandler::AfterEmotionTrigger);
    c.Operation("HandleOnSplineCompleted", &EmotionHandler::HandleOnSplineCompleted);
    c.Operation("StartAudio", &EmotionHandler::StartAudio);
    c.Operation("EndAudio", &EmotionHandler::EndAudio);
}

}  // namespace bw
