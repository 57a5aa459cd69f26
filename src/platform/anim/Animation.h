#pragma once

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/PoseBuffer.h"
#include "platform/core/ClassInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Plays clips by name on the object's children, without a state machine: play, cross-fade, queue one after
// another, per-clip speed and wrap mode. `Clips` lists clip files ("animations/Cat/A_idle"); a clip is named by
// its file's "name" (the file name by default).
//
// A queued clip starts when the clip ahead of it ends (a looping clip ends at the end of its current cycle); a
// cross-faded queued clip starts fading `fade` seconds before that, so it is fully in at that moment. Play and
// CrossFade clear the queue. Disabled, the pose freezes. `Culling` (see AnimationCulling) lets it rest off screen:
// clip times, the queue and events still advance every frame, only the pose waits until it is seen.
class Animation : public AnimatedComponent {
  public:
    std::vector<std::string> Clips;
    std::string DefaultClip;  // empty: the first of Clips
    bool PlayAutomatically = true;

    static void Describe(ClassInfo<Animation>& c);

    Status Validate() const override;
    void OnCreate() override;
    void OnStart() override;
    void Evaluate(float deltaTime) override;

    // Plays a clip at full weight and stops every other; a clip already playing keeps its time.
    bool Play(std::string_view clip);
    bool PlayDefault();
    void CrossFade(std::string_view clip, float fadeSeconds);
    void CrossFadeTo(std::string_view clip) { CrossFade(clip, 0.3f); }
    void PlayQueued(std::string_view clip);
    void CrossFadeQueued(std::string_view clip, float fadeSeconds);
    void Stop();
    void Stop(std::string_view clip);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view clip) const;
    bool HasClip(std::string_view clip) const { return Index(clip) >= 0; }
    size_t QueuedCount() const { return mQueue.size(); }

    // Playback speed of one clip; negative plays it backwards, 0 holds it.
    void SetSpeed(std::string_view clip, float speed);
    float GetSpeed(std::string_view clip) const;
    void SetWrapMode(std::string_view clip, WrapMode mode);
    void SetTime(std::string_view clip, float seconds);
    float GetTime(std::string_view clip) const;
    float GetWeight(std::string_view clip) const;

    // Adds a clip made in code under its name (replacing one of the same name).
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    PoseBuffer& Pose() { return mPose; }

  private:
    struct ClipState {
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        WrapMode wrap = WrapMode::Once;
        float time = 0;
        float previous = 0;
        float weight = 0;
        float target = 0;
        float fadeRate = 0;  // weight per second towards `target`; 0 jumps
        bool playing = false;
        bool fresh = false;
    };
    struct Queued {
        int index;
        float fade;
    };

    int Index(std::string_view clip) const;
    int Require(std::string_view clip);
    void StartClip(int index, bool rewind);
    void FadeTo(int index, float fadeSeconds);
    // Seconds until the clip at `index` ends (its cycle, when it repeats) at its current speed.
    float Remaining(const ClipState& s) const;

    std::vector<ClipState> mStates;
    std::vector<Queued> mQueue;
    std::vector<std::string> mWarned;
    int mLead = -1;
    PoseBuffer mPose;
    std::vector<const AnimationEvent*> mEvents;
    std::vector<char> mEnded;  // per clip: ended this frame (its last pose is still written)
    struct Owed {
        size_t index;
        float localTime;
        float weight;
    };
    std::vector<Owed> mOwed;  // clips that ended while the pose rested, with the last pose they owe
};

}  // namespace bw
