#pragma once

#include "platform/anim/AnimatedComponent.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PoseBuffer.h"
#include "platform/core/ClassInfo.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// A state machine over named parameters that plays a clip per state on the object's children. `Controller`
// names a controller file ("animators/Dog", see content/animators/README.md); an unknown parameter or state in
// that file fails the scene load. With no controller the animator only records what it is told (parameters,
// triggers and Play calls), which headless tests read back.
//
// Each frame (AnimationSystem, step 6): the playing states advance, then the first transition whose conditions
// hold and whose exit time has come starts (any-state transitions first, none while a cross-fade runs); triggers
// its conditions read are consumed. Then the pose is written and the animation events passed this frame call
// their operations on the components of this object. Disabled, the pose freezes. `Culling` (see AnimationCulling)
// lets it rest off screen: the state machine still runs every frame, only the pose waits until it is seen.
class Animator : public AnimatedComponent {
  public:
    std::string Controller;
    float Speed = 1;

    static void Describe(ClassInfo<Animator>& c);

    Status Validate() const override;
    void OnCreate() override;
    void Evaluate(float deltaTime) override;

    // Unknown names and type mismatches log one warning per name and change nothing (with a controller).
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    // How often SetTrigger was called with this name since creation.
    int TriggerCount(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to the start of a state; an unknown state logs a warning.
    void Play(std::string_view state);
    // Fades from the current state into `state` (from its start) over `seconds`.
    void CrossFade(std::string_view state, float seconds);
    void CrossFadeTo(std::string_view state) { CrossFade(state, 0.25f); }

    // Empty with no controller (then the last Play'd name).
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    bool IsInTransition() const { return mFading; }
    const std::string& NextStateName() const;
    // Time in the current state over its length; grows past 1 when the clip loops.
    float NormalizedTime() const;

    // Replaces the controller (a Resolve()d one) and restarts at its default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* GetController() const { return mController.get(); }
    PoseBuffer& Pose() { return mPose; }

    struct Parameter {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
        int triggerCount = 0;
    };
    // Every parameter and its value (the controller's, or with none those set so far), for synchronisers.
    const std::vector<Parameter>& Parameters() const { return mParameters; }

  private:
    struct Playback {
        int state = -1;
        float time = 0;         // seconds of clip time, speed applied
        float previous = 0;     // `time` before this frame's advance
        bool fresh = true;      // started since the last event check
        bool firstStep = true;  // this frame's advance was its first
    };

    Parameter* Find(std::string_view name, AnimatorParameterType type, bool forWrite);
    const Parameter* Find(std::string_view name) const;
    void Warn(std::string_view name, const std::string& text);
    void Start(Playback& p, int state);
    void Advance(Playback& p, float deltaTime);
    float Normalized(const Playback& p, float time) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReady(const AnimatorTransition& t, const Playback& p) const;
    void Take(const AnimatorTransition& t);
    void BeginFade(int state, float seconds);
    void CollectEvents(Playback& p);
    void WritePose(const AnimatorController& controller);

    std::shared_ptr<const AnimatorController> mController;
    std::vector<Parameter> mParameters;
    std::vector<std::string> mWarned;
    Playback mCurrent;
    Playback mNext;
    bool mFading = false;
    float mFadeElapsed = 0;
    float mFadeDuration = 0;
    bool mStarted = false;
    std::string mRecordedState;
    PoseBuffer mPose;
    std::vector<const AnimationEvent*> mEvents;
};

}  // namespace bw
