#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>
#include <string_view>

namespace bw {

class AudioSource;
class Text;

// Base of every kind of object interaction. The pet's action button, trigger volumes, follow-on chains and other
// components start a kind through HandleInteraction(); the rest of this class is what the kinds share: the
// interaction sound, the follow-on link, removal of the "not yet used" sparkle and the camera hand-off.
class Interaction : public Component {
  public:
    static constexpr std::string_view SparkleName = "InteractionStarTwinkle";
    static constexpr std::string_view PlayerRootName = "CharController";
    static constexpr std::string_view CameraRigName = "Multipurpose Camera Rig";
    static constexpr std::string_view TalkTextName = "GameTalkText";
    static constexpr std::string_view ShadowFollowName = "ShadowFollow";
    static constexpr std::string_view UntaggedTag = "Untagged";

    // Sound path; empty makes the kind silent.
    std::string InteractionAudio;
    bool LoopAudio = false;
    float AudioVolume = 0.3f;
    // Started by HandleFollowOnInteraction(); may sit on another scene object.
    Ref<Interaction> FollowOnInteraction;
    // The source the sound was last started on.
    Ref<AudioSource> audioSource;

    virtual void HandleInteraction() = 0;

    // Uses (or adds) the object's sound source; a sound still playing keeps playing but takes the new settings.
    void StartAudio();
    // Stops the sound and removes its source, even one placed in the scene.
    void EndAudio();
    // Removes the sparkle, then starts the follow-on interaction at once (a chain of instant kinds runs to its
    // end inside this call).
    void HandleFollowOnInteraction();
    void RemoveInteractionParticles();

    // Camera hand-off: the follow camera on "Multipurpose Camera Rig" takes `target`; false when there is no rig
    // or camera. CameraBack() points it at "CharController" again.
    bool SetCameraTarget(SceneObject* target);
    bool CameraBack();

    // Speech bubble: enables the text on "GameTalkText" with `message`; HideSpeechBubble disables it again and
    // leaves the text set. False when the scene has no such text.
    bool ShowSpeechBubble(std::string_view message);
    void HideSpeechBubble();
    // The text of "GameTalkText" (active or not), for kinds that keep the bubble's label; null when absent.
    static Text* FindTalkText(Scene& scene);

    // One-shot removal: takes the object out of the action dispatcher for good.
    void Untag();

    static void Describe(ClassInfo<Interaction>& c);
};

}  // namespace bw
