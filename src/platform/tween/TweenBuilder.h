#pragma once

#include "platform/tween/TweenRecord.h"

#include <functional>

namespace bw {

class SceneObject;
class TweenSystem;

// Sets up a tween just started, fluently: Tween::Move(obj, to, 1).SetEase(Ease::OutBack).SetDelay(0.2f).
// Converts to the tween's id. A builder from a missing tween system (or for a finished tween) ignores every call
// and gives id 0.
class TweenBuilder {
  public:
    TweenBuilder() = default;
    TweenBuilder(TweenSystem* system, TweenId id) : mSystem(system), mId(id) {}

    TweenBuilder& SetEase(Ease ease);
    TweenBuilder& SetDelay(float seconds);
    // Runs `count` more times after the first run (−1: forever), each time from the start or backwards.
    TweenBuilder& SetRepeat(int count, RepeatMode mode = RepeatMode::Restart);
    TweenBuilder& SetPingPong(int count) { return SetRepeat(count, RepeatMode::PingPong); }
    // Real time ignores the time scale (Time::UnscaledDeltaTime); for menus shown while the game is paused.
    TweenBuilder& SetRealTime(bool realTime = true);
    TweenBuilder& SetAmplitude(float amplitude);
    // OffScreen: cosmetic motion that rests while nobody sees it (see TweenCulling). Only tweens of an object's
    // placement without update callbacks rest; value tweens always run.
    TweenBuilder& SetCulling(TweenCulling culling);
    // Ties a value tween to an object: it ends with the object and is cancelled with it.
    TweenBuilder& SetOwner(const SceneObject& owner);
    TweenBuilder& OnComplete(std::function<void()> callback);
    TweenBuilder& OnUpdate(std::function<void()> callback);

    TweenId Id() const { return mId; }
    operator TweenId() const { return mId; }  // NOLINT: `TweenId id = Tween::Move(...)` reads well

  private:
    TweenRecord* Record() const;
    TweenSystem* mSystem = nullptr;
    TweenId mId = 0;
};

}  // namespace bw
