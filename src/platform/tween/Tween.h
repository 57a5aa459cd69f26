#pragma once

#include "platform/tween/TweenSystem.h"

namespace bw {

// Reaches the current engine's TweenSystem from anywhere:
//   TweenId id = Tween::Move(obj, to, 1.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
// Without an engine or a TweenSystem every call logs one error (once per run) and does nothing; starts give id 0.
class Tween {
  public:
    static TweenSystem* System();

    static TweenBuilder Move(SceneObject& object, const glm::vec3& worldPosition, float seconds);
    static TweenBuilder MoveLocal(SceneObject& object, const glm::vec3& localPosition, float seconds);
    static TweenBuilder MoveLocalAxis(SceneObject& object, TweenAxis axis, float to, float seconds);
    static TweenBuilder MoveLocalX(SceneObject& object, float to, float seconds) {
        return MoveLocalAxis(object, TweenAxis::X, to, seconds);
    }
    static TweenBuilder MoveLocalY(SceneObject& object, float to, float seconds) {
        return MoveLocalAxis(object, TweenAxis::Y, to, seconds);
    }
    static TweenBuilder MoveLocalZ(SceneObject& object, float to, float seconds) {
        return MoveLocalAxis(object, TweenAxis::Z, to, seconds);
    }
    static TweenBuilder RotateTo(SceneObject& object, TweenAxis axis, float degrees, float seconds);
    static TweenBuilder RotateBy(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds);
    static TweenBuilder Scale(SceneObject& object, const glm::vec3& localScale, float seconds);
    static TweenBuilder ShakePosition(SceneObject& object, const glm::vec3& amplitude, float seconds);
    static TweenBuilder ShakeRotation(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds);
    static TweenBuilder Value(float from, float to, float seconds, std::function<void(float)> onValue);
    static TweenBuilder Value(const glm::vec3& from, const glm::vec3& to, float seconds,
                              std::function<void(const glm::vec3&)> onValue);
    static TweenBuilder Color(const glm::vec4& from, const glm::vec4& to, float seconds,
                              std::function<void(const glm::vec4&)> onValue);

    static void Cancel(TweenId id);
    static void Cancel(const SceneObject& object);
    static void CancelAll();
    static bool IsRunning(TweenId id);
    static void SetAmplitude(TweenId id, float amplitude);

    // Lets the next missing-system call log again; the module registers it as a statics reset.
    static void ResetMissingWarning();
};

}  // namespace bw
