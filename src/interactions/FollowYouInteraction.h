#pragma once

#include "interactions/Interaction.h"

#include <string>

namespace bw {

class Collider;
class Text;

// An animal that follows the pet to its pen. Started, it walks towards the pet on the ground plane whenever the
// pet is farther than FollowDistance, turning smoothly, and gives up beyond DisengageDistance (a new start resumes).
// Led into a trigger tagged PenColliderName it pays its ItemInteract, hands the camera back, starts its follow-on
// and removes itself: it can no longer be started.
class FollowYouInteraction : public Interaction {
  public:
    std::string MessageText;
    std::string DisengageMessage;
    std::string OutOfBoundsMessage;
    // The text of "GameTalkText", taken on each start.
    Ref<Text> SpeedBubbleLabel;
    // Not read by the behaviour.
    bool DestroyAfter = false;
    float SpeechTime = 6;
    float DisengageDistance = 30;
    float FollowDistance = 10;
    // Units per second.
    float MoveSpeed = 20;
    // Turning rate factor per second.
    float RotationSpeed = 5;
    // Animator float: 1 while walking, 0 while standing.
    std::string AnimSpeedName;
    // Tag of the pen's trigger volume.
    std::string PenColliderName;
    Ref<SceneObject> FollowCam;
    bool following = false;
    // "CharController", taken on each start.
    Ref<SceneObject> target;

    void HandleInteraction() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    // Shows `message` in the bubble for SpeechTime, when the label exists and MessageText is not empty.
    void ShowMessage(std::string message);
    void HideBubble();
    void StopFollowing();
    void OutOfBounds();

    static void Describe(ClassInfo<FollowYouInteraction>& c);

  private:
    bool mWarnedNoPet = false;
    bool mWarnedNoLabel = false;
    bool mWarnedNoCamera = false;
    void SetAnimSpeed(float value);

    bool mPenned = false;
};

}  // namespace bw
