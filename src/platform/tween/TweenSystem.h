#pragma once

#include "platform/core/Subsystem.h"
#include "platform/graphics/CameraViews.h"
#include "platform/tween/TweenBuilder.h"
#include "platform/tween/TweenRecord.h"

#include <deque>
#include <functional>
#include <vector>

namespace bw {

class SceneObject;
class Transform;

// Runs every tween of the engine in the animation step of the frame (after OnFrame and due calls, before
// OnLateFrame). Tweens advance in game time unless made real-time, so time scale 0 holds them.
//
// Contracts:
// - A tween captures its start values when it starts (after its delay), so a second tween on the same object
//   starts from wherever the first has got to. Several tweens may run on one object at once.
// - Completion callbacks run after every tween of the frame has advanced, in start order (id order). A tween
//   that repeats forever never completes. A cancelled tween, or one whose target object is gone, ends without
//   its completion callback.
// - Update callbacks run right after their tween's value is applied. Callbacks may start and cancel tweens;
//   a tween started during the frame's update first advances in the next frame. A callback must not replace
//   its own tween's callbacks.
// - Tweens end when the scene unloads.
// - A tween made with SetCulling(TweenCulling::OffScreen) whose object no running camera sees (tested against the
//   cameras as placed for the last frame, with a margin), and below which nothing takes part in physics, advances
//   without writing: the object keeps its placement until it is seen again, the tween is cancelled or completes,
//   or another tween starts on it, and then takes the placement the tween has reached. Game code that reads the
//   placement of such an object off screen sees it resting. A scene without a running camera moves everything.
//   With TweenCulling::OffScreenAndDistance it also writes only every 2nd or 4th frame while it is seen small.
class TweenSystem : public Subsystem {
  public:
    TweenSystem() = default;

    TweenBuilder Move(SceneObject& object, const glm::vec3& worldPosition, float seconds);
    TweenBuilder MoveLocal(SceneObject& object, const glm::vec3& localPosition, float seconds);
    TweenBuilder MoveLocalAxis(SceneObject& object, TweenAxis axis, float to, float seconds);
    // One local Euler angle (degrees) to `degrees`, which may lie beyond ±360 for several turns.
    TweenBuilder RotateTo(SceneObject& object, TweenAxis axis, float degrees, float seconds);
    // Turns by `degrees` about `localAxis` from wherever the object is turned when the tween starts.
    TweenBuilder RotateBy(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds);
    TweenBuilder Scale(SceneObject& object, const glm::vec3& localScale, float seconds);
    // Swings about the start: local position offset by `amplitude` × the Shake curve (ease changeable).
    TweenBuilder ShakePosition(SceneObject& object, const glm::vec3& amplitude, float seconds);
    // Swings by up to `degrees` about `localAxis` and comes back to rest (Shake curve; ease changeable).
    TweenBuilder ShakeRotation(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds);
    TweenBuilder Value(float from, float to, float seconds, std::function<void(float)> onValue);
    TweenBuilder Value(const glm::vec3& from, const glm::vec3& to, float seconds,
                       std::function<void(const glm::vec3&)> onValue);
    TweenBuilder Color(const glm::vec4& from, const glm::vec4& to, float seconds,
                       std::function<void(const glm::vec4&)> onValue);

    void Cancel(TweenId id);
    // Ends every tween on `object`, and every value tween it owns.
    void Cancel(const SceneObject& object);
    void CancelAll();
    bool IsRunning(TweenId id) const;
    size_t RunningCount() const;
    // Scales the swing of a running tween (1 = as made); for shakes this is their changeable amplitude.
    void SetAmplitude(TweenId id, float amplitude);
    float Amplitude(TweenId id) const;

    // The running record and schedule, or null; what the builder edits.
    TweenRecord* Find(TweenId id);
    const TweenRecord* Find(TweenId id) const;
    TweenSchedule* FindSchedule(TweenId id);
    void SetOnComplete(TweenId id, std::function<void()> callback);
    void SetOnUpdate(TweenId id, std::function<void()> callback);

    // Advances every tween by one frame: `gameSeconds` for game-time tweens, `realSeconds` for real-time ones.
    void Advance(float gameSeconds, float realSeconds);

    void AnimateFrame(Engine& engine, float deltaTime) override;
    void SceneUnloading(Scene& scene) override;

    // Of the tweens advanced in the last frame, how many rested off screen.
    size_t RestedLastFrame() const { return mRested; }

  private:
    struct Callbacks {
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::function<void(const glm::vec4&)> onValue;
    };

    TweenBuilder Add(TweenRecord record, float seconds);
    size_t IndexOf(TweenId id) const;  // of a running tween, or npos
    TweenBuilder AddOnObject(SceneObject& object, TweenKind kind, const glm::vec4& to, float seconds);
    Callbacks& CallbacksOf(TweenRecord& record);
    void Compact();
    // Whether the tween at `index`, of an object's placement, writes nothing this frame (see SetCulling).
    bool RestsOffScreen(size_t index, const Transform& target);
    // Puts a resting tween's object where the tween has got to.
    void CatchUp(size_t index);
    void CatchUpOthersOn(Handle target, size_t except);

    std::vector<TweenRecord> mTweens;       // ordered by id
    std::vector<TweenSchedule> mSchedules;  // same index
    std::deque<Callbacks> mCallbacks;
    std::vector<int32_t> mFreeCallbacks;
    std::vector<TweenId> mCompleted;  // scratch, reused every frame
    TweenId mNextId = 1;
    bool mNeedsCompact = false;
    CameraViews mViews;
    uint64_t mFrame = 0;
    bool mAnyResting = false;  // some tween may be resting (cleared when a frame rests none)
    size_t mRested = 0;
};

}  // namespace bw
