#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bw {

class Animator;
class AudioSource;
class SplineAnimator;

// A person's reaction to the pet, played once per visit. Emote() starts the reaction's sound at once and, after
// EmotionTriggerDelay, StartEmote(): the camera on EmotionCameraPoint for 4 s, the level's exclamation marker for
// 5 s (over the person's "Head" when the marker has a WorldAnchor), the person turned to face the pet (heading only),
// the emotion trigger, the person's PeopleBehavior reaction and the report to its mission counter.
// AfterEmotionTriggerWaitTime later the after-emotion trigger plays and, with UseSplineWalk, the person walks its own
// path once, playing the idle trigger at its end.
class EmotionHandler : public Component {
  public:
    static constexpr float CameraSeconds = 4.0f;
    static constexpr float ExclamationSeconds = 5.0f;

    std::string EmotionTriggerName;
    float EmotionTriggerDelay = 0;
    std::string AfterEmotionTriggerName;
    std::string AfterEmotionIdleTriggerName;
    float AfterEmotionTriggerWaitTime = 15;
    bool UseSplineWalk = false;
    Ref<SceneObject> EmotionCameraPoint;
    // Sound path; empty plays nothing.
    std::string InteractionAudio;
    float AudioVolume = 0.3f;

    // ---- run-time ----
    Ref<Animator> animator;
    Ref<SplineAnimator> splineAnimation;
    Ref<SceneObject> pet;
    // Set by the first Emote() and never cleared: one reaction per visit.
    bool Active = false;
    // Local position the person returns to whenever enabled; taken on the first enabling unless set.
    glm::vec3 StartPosition{0.0f};
    Ref<AudioSource> audioSource;

    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    void Emote();
    void StartEmote();
    void ReturnCamera();
    void HideExclamation();
    void AfterEmotionTrigger();
    void HandleOnSplineCompleted();
    void StartAudio();
    void EndAudio();

    // Names of the people who reacted in this run, in order (for the run's report and the missions).
    static const std::vector<std::string>& Reactions();
    static void ResetStatics();

    static void Describe(ClassInfo<EmotionHandler>& c);

  private:
    void FindPartners();
    void FaceThePet();
    void SetTrigger(const std::string& trigger);

    bool mStartTaken = false;
    bool mPartnersFound = false;
    bool mLoggedNoPath = false;
    bool mCameraOnPoint = false;
    uint64_t mSplineSubscription = 0;
};

}  // namespace bw
