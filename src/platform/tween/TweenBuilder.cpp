/*
 * Each setter looks the tween up by id again, edits its record or schedule in place and returns
 * the builder for chaining. No record pointer is kept, since the system's vectors move when tweens
 * are added or removed. Once the tween has ended, the lookup gives null and the call changes
 * nothing.
 */
#include "platform/tween/TweenBuilder.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenSystem.h"

#include <cmath>
#include <string>

namespace bw {

TweenRecord* TweenBuilder::Record() const { return mSystem ? mSystem->Find(mId) : nullptr; }

TweenBuilder& TweenBuilder::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

TweenBuilder& TweenBuilder::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) {
        if (!std::isfinite(seconds) || seconds < 0) {
            Log::Warning("Tween " + std::to_string(mId) + ": delay " + Log::Number(seconds) + " ignored");
            return *this;
        }
        // The delay is only counted down before the tween starts, so a later change is dropped.
        // The schedule is found whenever the record is, as both go through the same id lookup.
        if (!r->started) mSystem->FindSchedule(mId)->delay = seconds;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetRepeat(int count, RepeatMode mode) {
    if (TweenRecord* r = Record()) {
        // Advance counts down only positive values and repeats on anything but 0, so every
        // negative count is stored as −1.
        mSystem->FindSchedule(mId)->repeatsLeft = count < 0 ? -1 : count;
        r->pingPong = mode == RepeatMode::PingPong;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetRealTime(bool realTime) {
    if (TweenRecord* r = Record()) r->realTime = realTime;
    return *this;
}

TweenBuilder& TweenBuilder::SetAmplitude(float amplitude) {
    if (mSystem) mSystem->SetAmplitude(mId, amplitude);
    return *this;
}

TweenBuilder& TweenBuilder::SetCulling(TweenCulling culling) {
    if (TweenRecord* r = Record()) {
        r->offScreenRests = culling != TweenCulling::Always;
        mSystem->FindSchedule(mId)->byDistance = culling == TweenCulling::OffScreenAndDistance;
    }
    return *this;
}

TweenBuilder& TweenBuilder::SetOwner(const SceneObject& owner) {
    if (TweenRecord* r = Record()) {
        r->target = owner.GetHandle();
        r->hasTarget = true;
    }
    return *this;
}

TweenBuilder& TweenBuilder::OnComplete(std::function<void()> callback) {
    if (mSystem) mSystem->SetOnComplete(mId, std::move(callback));
    return *this;
}

TweenBuilder& TweenBuilder::OnUpdate(std::function<void()> callback) {
    if (mSystem) mSystem->SetOnUpdate(mId, std::move(callback));
    return *this;
}

}  // namespace bw
