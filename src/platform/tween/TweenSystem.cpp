/*
 * Keeps running tweens in two parallel vectors, records and schedules, both sorted by id because
 * new ids only grow and Compact preserves order. The factory methods fill a record and hand it to
 * Add; Advance later captures its start values, moves its progress, writes the eased value to the
 * target or passes it to callbacks, and marks it dead at the end. Dead entries stay in place,
 * hidden from lookups, until Compact removes them, so cancelling inside a callback shifts no
 * index. A tween that rests off screen keeps its clock going and leaves its eased value in the
 * schedule, from which CatchUp writes the placement later.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bw {

namespace {

bool Finite(const glm::vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// Fills `from` in the layout Apply reads for the same kind, so the two switches must change
// together. MoveLocalAxis keeps its one component in x, while RotateToAngle keeps all three
// angles. Value tweens fall through to the default and keep the `from` they were made with.
void CaptureStart(TweenRecord& r, const Transform& t) {
    switch (r.kind) {
        case TweenKind::MoveWorld: r.from = glm::vec4(t.Position(), 0); break;
        case TweenKind::MoveLocal:
        case TweenKind::ShakePosition: r.from = glm::vec4(t.LocalPosition(), 0); break;
        case TweenKind::MoveLocalAxis: r.from.x = t.LocalPosition()[static_cast<int>(r.axis)]; break;
        case TweenKind::RotateToAngle: r.from = glm::vec4(t.LocalEulerAngles(), 0); break;
        case TweenKind::RotateByAxis: {
            const glm::quat q = t.LocalRotation();
            r.from = glm::vec4(q.x, q.y, q.z, q.w);
            break;
        }
        case TweenKind::Scale: r.from = glm::vec4(t.LocalScale(), 0); break;
        default: break;
    }
}

// Writes the tween's value for eased progress `e` to its target.
void Apply(const TweenRecord& r, Transform& t, float e) {
    // Amplitude scales the swing and leaves the start alone. From 2 to 6 at e = 0.5, amplitude 1
    // gives 4 and amplitude 2 gives 6; with amplitude 0.5 the full run ends at 4, not at 6.
    const float k = e * r.amplitude;
    switch (r.kind) {
        case TweenKind::MoveWorld: t.SetPosition(glm::vec3(r.from) + (glm::vec3(r.to) - glm::vec3(r.from)) * k); break;
        case TweenKind::MoveLocal:
            t.SetLocalPosition(glm::vec3(r.from) + (glm::vec3(r.to) - glm::vec3(r.from)) * k);
            break;
        case TweenKind::ShakePosition: t.SetLocalPosition(glm::vec3(r.from) + glm::vec3(r.to) * k); break;
        case TweenKind::MoveLocalAxis: {
            // The position is read afresh on each write so the other two components keep what
            // other tweens or game code gave them; tweens on X and Y can run side by side.
            glm::vec3 p = t.LocalPosition();
            p[static_cast<int>(r.axis)] = r.from.x + (r.to.x - r.from.x) * k;
            t.SetLocalPosition(p);
            break;
        }
        case TweenKind::RotateToAngle: {
            // Unlike MoveLocalAxis, the other two angles come from the captured start and are held
            // there. The angle is not wrapped: from 90 to 450, halfway sets 270.
            glm::vec3 euler(r.from);
            const int a = static_cast<int>(r.axis);
            euler[a] = r.from[a] + (r.to.x - r.from[a]) * k;
            t.SetLocalEulerAngles(euler);
            break;
        }
        case TweenKind::RotateByAxis:
            // The quaternion was packed as x, y, z, w, but glm's constructor takes w first.
            // Multiplying the turn on the right makes it about the object's own axis, and starting
            // from the captured rotation each time keeps rounding errors from building up. With
            // to.x = 720 and k = 0.25 the turn is 180 degrees.
            t.SetLocalRotation(glm::quat(r.from.w, r.from.x, r.from.y, r.from.z) *
                               glm::angleAxis(glm::radians(r.to.x * k), glm::vec3(r.to.y, r.to.z, r.to.w)));
            break;
        case TweenKind::Scale: t.SetLocalScale(glm::vec3(r.from) + (glm::vec3(r.to) - glm::vec3(r.from)) * k); break;
        default: break;
    }
}

}  // namespace

const EnumInfo& DescribeEnum(TweenCulling) {
    static const EnumInfo info{"TweenCulling",
                               {{"Always", static_cast<int>(TweenCulling::Always)},
                                {"OffScreen", static_cast<int>(TweenCulling::OffScreen)},
                                {"OffScreenAndDistance", static_cast<int>(TweenCulling::OffScreenAndDistance)}}};
    return info;
}

// Every factory method ends here. Both vectors grow together, which keeps a record and its
// schedule at the same index. Refused input gives a default builder with id 0, an id that is not
// handed out since numbering starts at 1, so calls chained onto it do nothing.
TweenBuilder TweenSystem::Add(TweenRecord record, float seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || !Finite(record.to) || !Finite(record.from)) {
        Log::Warning("Tween not started: its duration or values are not finite (duration " + Log::Number(seconds) +
                     ")");
        return {};
    }
    TweenSchedule schedule;
    schedule.id = mNextId++;
    schedule.duration = seconds;
    // An instant tween has rate 0, so its progress stays 0; the endAt of −1 below makes its run
    // end the first time it advances, once its delay is over.
    record.rate = seconds > 0 ? 1.0f / seconds : 0.0f;
    // Frame times summed in floats fall a hair short of the duration; a tenth of a millisecond of slack
    // ends a one-second tween on its 60th frame at 60 Hz, not its 61st.
    record.endAt = seconds > 0 ? 1.0f - (1e-4f / seconds + 1e-5f) : -1.0f;
    mTweens.push_back(record);
    mSchedules.push_back(schedule);
    return TweenBuilder(this, schedule.id);
}

// Holds the object by handle rather than by pointer, so Advance can notice that it is gone. `from`
// stays zero until the tween starts and CaptureStart fills it.
TweenBuilder TweenSystem::AddOnObject(SceneObject& object, TweenKind kind, const glm::vec4& to, float seconds) {
    TweenRecord r;
    r.kind = kind;
    r.target = object.GetHandle();
    r.hasTarget = true;
    r.to = to;
    return Add(r, seconds);
}

TweenBuilder TweenSystem::Move(SceneObject& object, const glm::vec3& worldPosition, float seconds) {
    return AddOnObject(object, TweenKind::MoveWorld, glm::vec4(worldPosition, 0), seconds);
}

TweenBuilder TweenSystem::MoveLocal(SceneObject& object, const glm::vec3& localPosition, float seconds) {
    return AddOnObject(object, TweenKind::MoveLocal, glm::vec4(localPosition, 0), seconds);
}

TweenBuilder TweenSystem::MoveLocalAxis(SceneObject& object, TweenAxis axis, float to, float seconds) {
    TweenBuilder b = AddOnObject(object, TweenKind::MoveLocalAxis, glm::vec4(to, 0, 0, 0), seconds);
    // Add took a copy, so the axis has to be set on the stored record. The lookup gives null if
    // Add refused the tween.
    if (TweenRecord* r = Find(b.Id())) r->axis = axis;
    return b;
}

TweenBuilder TweenSystem::RotateTo(SceneObject& object, TweenAxis axis, float degrees, float seconds) {
    TweenBuilder b = AddOnObject(object, TweenKind::RotateToAngle, glm::vec4(degrees, 0, 0, 0), seconds);
    if (TweenRecord* r = Find(b.Id())) r->axis = axis;
    return b;
}

TweenBuilder TweenSystem::RotateBy(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds) {
    const float length = glm::length(localAxis);
    // Written as a negated comparison so that a NaN length is turned away too; `length <= 1e-6f`
    // would let it through.
    if (!(length > 1e-6f)) {
        Log::Warning("Tween on \"" + object.Name() + "\" not started: its rotation axis is zero");
        return {};
    }
    TweenBuilder b = AddOnObject(object, TweenKind::RotateByAxis, glm::vec4(degrees, 0, 0, 0), seconds);
    // angleAxis needs a unit axis. Turning 90 degrees about (0, 2, 0) is stored as (90, 0, 1, 0).
    if (TweenRecord* r = Find(b.Id())) r->to = glm::vec4(degrees, localAxis / length);
    return b;
}

TweenBuilder TweenSystem::Scale(SceneObject& object, const glm::vec3& localScale, float seconds) {
    return AddOnObject(object, TweenKind::Scale, glm::vec4(localScale, 0), seconds);
}

TweenBuilder TweenSystem::ShakePosition(SceneObject& object, const glm::vec3& amplitude, float seconds) {
    return AddOnObject(object, TweenKind::ShakePosition, glm::vec4(amplitude, 0), seconds).SetEase(Ease::Shake);
}

TweenBuilder TweenSystem::ShakeRotation(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds) {
    return RotateBy(object, localAxis, degrees, seconds).SetEase(Ease::Shake);
}

TweenBuilder TweenSystem::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
    TweenRecord r;
    r.kind = TweenKind::ValueFloat;
    r.from = glm::vec4(from, 0, 0, 0);
    r.to = glm::vec4(to, 0, 0, 0);
    TweenBuilder b = Add(r, seconds);
    // A slot is taken only when there is a function to call, so a tween without one keeps
    // callbacks at −1 and skips the callback step in Advance. Values of every size travel as a
    // vec4, and the wrapper cuts out the part the caller wants.
    if (TweenRecord* rec = Find(b.Id()); rec && onValue) {
        CallbacksOf(*rec).onValue = [fn = std::move(onValue)](const glm::vec4& v) { fn(v.x); };
    }
    return b;
}

TweenBuilder TweenSystem::Value(const glm::vec3& from, const glm::vec3& to, float seconds,
                                std::function<void(const glm::vec3&)> onValue) {
    TweenRecord r;
    r.kind = TweenKind::ValueVec3;
    r.from = glm::vec4(from, 0);
    r.to = glm::vec4(to, 0);
    TweenBuilder b = Add(r, seconds);
    if (TweenRecord* rec = Find(b.Id()); rec && onValue) {
        CallbacksOf(*rec).onValue = [fn = std::move(onValue)](const glm::vec4& v) { fn(glm::vec3(v)); };
    }
    return b;
}

TweenBuilder TweenSystem::Color(const glm::vec4& from, const glm::vec4& to, float seconds,
                                std::function<void(const glm::vec4&)> onValue) {
    TweenRecord r;
    r.kind = TweenKind::ValueVec4;
    r.from = from;
    r.to = to;
    TweenBuilder b = Add(r, seconds);
    if (TweenRecord* rec = Find(b.Id()); rec && onValue) CallbacksOf(*rec).onValue = std::move(onValue);
    return b;
}

// The binary search depends on the schedules being sorted by id. A dead tween counts as not found
// even while its entry is waiting for Compact, so a second Cancel or a late setter has no effect.
size_t TweenSystem::IndexOf(TweenId id) const {
    auto it = std::lower_bound(mSchedules.begin(), mSchedules.end(), id,
                               [](const TweenSchedule& s, TweenId value) { return s.id < value; });
    if (it == mSchedules.end() || it->id != id) return std::string::npos;
    const size_t index = static_cast<size_t>(it - mSchedules.begin());
    return mTweens[index].dead ? std::string::npos : index;
}

// The pointer goes into a vector: use it at once, and don't hold it across anything that may add
// tweens or compact.
TweenRecord* TweenSystem::Find(TweenId id) {
    const size_t index = IndexOf(id);
    return index == std::string::npos ? nullptr : &mTweens[index];
}

const TweenRecord* TweenSystem::Find(TweenId id) const { return const_cast<TweenSystem*>(this)->Find(id); }

TweenSchedule* TweenSystem::FindSchedule(TweenId id) {
    const size_t index = IndexOf(id);
    return index == std::string::npos ? nullptr : &mSchedules[index];
}

// Gives the record a slot on first use, taking a freed one before growing the table. Compact
// empties a slot before freeing it, so a reused slot carries nothing over from its last tween.
TweenSystem::Callbacks& TweenSystem::CallbacksOf(TweenRecord& record) {
    if (record.callbacks < 0) {
        if (!mFreeCallbacks.empty()) {
            record.callbacks = mFreeCallbacks.back();
            mFreeCallbacks.pop_back();
        } else {
            record.callbacks = static_cast<int32_t>(mCallbacks.size());
            mCallbacks.emplace_back();
        }
    }
    return mCallbacks[static_cast<size_t>(record.callbacks)];
}

void TweenSystem::SetOnComplete(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Find(id)) CallbacksOf(*r).onComplete = std::move(callback);
}

void TweenSystem::SetOnUpdate(TweenId id, std::function<void()> callback) {
    if (TweenRecord* r = Find(id)) CallbacksOf(*r).onUpdate = std::move(callback);
}

void TweenSystem::Cancel(TweenId id) {
    const size_t index = IndexOf(id);
    if (index == std::string::npos) return;
    // Must come before the tween is marked dead, because CatchUp writes nothing for a dead one.
    // The entry itself is left for Compact, since this may be called from a callback while Advance
    // is looping.
    CatchUp(index);
    mTweens[index].dead = true;
    mNeedsCompact = true;
}

void TweenSystem::Cancel(const SceneObject& object) {
    const Handle h = object.GetHandle();
    // Going by index catches resting tweens up in start order, the order in which Advance writes
    // them, so where two set the same property the later one still wins.
    for (size_t i = 0; i < mTweens.size(); ++i) {
        TweenRecord& r = mTweens[i];
        if (r.hasTarget && r.target == h && !r.dead) {
            CatchUp(i);
            r.dead = true;
            mNeedsCompact = true;
        }
    }
}

void TweenSystem::CancelAll() {
    for (size_t i = 0; i < mTweens.size(); ++i) {
        CatchUp(i);
        mTweens[i].dead = true;
    }
    mNeedsCompact = true;
}

// Gives true when the tween may skip its write: its object is out of every view, or it is seen
// small and this is not a frame on which it is due. A completion callback alone does not prevent
// resting, as it needs no value in between.
bool TweenSystem::RestsOffScreen(size_t index, const Transform& target) {
    if (mViews.Empty() || target.PhysicsPartsBelow() != 0) return false;
    const TweenRecord& r = mTweens[index];
    if (r.callbacks >= 0) {
        const Callbacks& cb = mCallbacks[static_cast<size_t>(r.callbacks)];
        if (cb.onUpdate || cb.onValue) return false;  // someone watches every frame
    }
    TweenSchedule& s = mSchedules[index];
    if (!s.boundsKnown) {
        // Set before measuring and whatever the outcome, so an object without meshes is not
        // measured again every frame. The sphere is kept in the target's own space and carried to
        // world space on each test, so it follows the object.
        s.boundsKnown = true;
        s.hasBounds = CameraViews::MeasureMeshes(target, CameraViews::cRestGrowth, CameraViews::cRestMargin,
                                                 s.boundsCenter, s.boundsRadius);
    }
    if (!s.hasBounds) return false;  // nothing to be seen by
    glm::vec3 center;
    float radius = 0;
    CameraViews::ToWorld(target, s.boundsCenter, s.boundsRadius, center, radius);
    float share = 0;
    if (!mViews.Sees(center, radius, target.Object().Layer(), s.byDistance ? &share : nullptr)) return true;
    return s.byDistance && !CameraViews::DueAtDistance(share, mFrame, s.id);
}

// Does nothing unless the tween is resting, so callers need not check. Because the eased value is
// kept and not a finished placement, an amplitude changed during the rest is taken into account
// here.
void TweenSystem::CatchUp(size_t index) {
    TweenRecord& r = mTweens[index];
    if (!r.resting) return;
    r.resting = false;
    if (r.dead || !r.started) return;
    if (Object* object = HandleTable::Resolve(r.target)) {
        Apply(r, static_cast<SceneObject*>(object)->GetTransform(), mSchedules[index].restingEase);
    }
}

void TweenSystem::CatchUpOthersOn(Handle target, size_t except) {
    for (size_t i = 0; i < mTweens.size(); ++i) {
        if (i != except && mTweens[i].resting && mTweens[i].target == target) CatchUp(i);
    }
}

bool TweenSystem::IsRunning(TweenId id) const { return Find(id) != nullptr; }

// Dead entries may still be in the vector, so its size would count too many. Tweens waiting out
// their delay are included.
size_t TweenSystem::RunningCount() const {
    return static_cast<size_t>(std::count_if(mTweens.begin(), mTweens.end(), [](auto& r) { return !r.dead; }));
}

void TweenSystem::SetAmplitude(TweenId id, float amplitude) {
    if (!std::isfinite(amplitude)) {
        Log::Warning("Tween " + std::to_string(id) + ": amplitude is not finite; kept as it was");
        return;
    }
    if (TweenRecord* r = Find(id)) r->amplitude = amplitude;
}

float TweenSystem::Amplitude(TweenId id) const {
    const TweenRecord* r = Find(id);
    return r ? r->amplitude : 0.0f;
}

// Works in three steps: every tween advances, then completion callbacks run, then dead entries are
// removed. Compact has to come last because the callback step still needs the slots of tweens that
// have just ended.
void TweenSystem::Advance(float gameSeconds, float realSeconds) {
    mCompleted.clear();
    mRested = 0;
    const size_t count = mTweens.size();  // tweens started by callbacks wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        // Fetched anew on each pass, since a callback in the pass before may have added tweens and
        // moved the vector.
        TweenRecord& r = mTweens[i];
        float dt = r.realTime ? realSeconds : gameSeconds;
        if (!r.started || r.dead) {  // the rare cases: ended, waiting out a delay, or starting now
            if (r.dead) continue;
            TweenSchedule& schedule = mSchedules[i];
            if (schedule.delay > 0) {
                schedule.delay -= dt;
                if (schedule.delay > 0) continue;
                // The part of the frame left after the delay goes into the run, so the frame rate
                // does not stretch the total time. With 0.03 s of delay left and a 0.05 s frame,
                // the run starts with 0.02 s.
                dt = -schedule.delay;
                schedule.delay = 0;
            }
            Object* object = r.hasTarget ? HandleTable::Resolve(r.target) : nullptr;
            if (r.hasTarget && !object) {
                r.dead = true;
                mNeedsCompact = true;
                continue;
            }
            // This test relies on the order of TweenKind: kinds that write a placement must stay
            // ahead of ValueFloat. The same test below decides whether Apply is called.
            if (object && r.kind < TweenKind::ValueFloat) {
                // It starts from wherever the object's other tweens have got to, resting or not.
                if (mAnyResting) CatchUpOthersOn(r.target, i);
                CaptureStart(r, static_cast<SceneObject*>(object)->GetTransform());
            }
            r.started = true;
        }
        r.progress += dt * r.rate;
        const bool runEnded = r.progress >= r.endAt;
        // Pinning t to 1 makes a run finish exactly on its end value although it may end slightly
        // short of it. Backwards runs feed 1 − t to the curve, so they retrace the forward motion
        // and finish at e for t = 0.
        const float t = runEnded ? 1.0f : r.progress;
        const float e = EaseValue(r.ease, r.reversed ? 1 - t : t);
        if (r.hasTarget) {
            Object* object = HandleTable::Resolve(r.target);
            if (!object) {
                r.dead = true;
                mNeedsCompact = true;
                continue;
            }
            // Value tweens only use their owner as a lifetime. A tween's last value is always written.
            if (r.kind < TweenKind::ValueFloat) {
                Transform& placed = static_cast<SceneObject*>(object)->GetTransform();
                const bool completes = runEnded && mSchedules[i].repeatsLeft == 0;
                if (r.offScreenRests && !completes && RestsOffScreen(i, placed)) {
                    r.resting = true;
                    mSchedules[i].restingEase = e;
                    // Raised at once, not only after the loop, so that a tween starting later in
                    // this same frame catches this one up before it captures its start.
                    mAnyResting = true;
                    ++mRested;
                } else {
                    r.resting = false;
                    Apply(r, placed, e);
                }
            }
        }
        if (runEnded) {
            TweenSchedule& schedule = mSchedules[i];
            // A count of −1 passes this test and is never lowered, so it repeats forever.
            if (schedule.repeatsLeft != 0) {
                if (schedule.repeatsLeft > 0) --schedule.repeatsLeft;
                // Overshoot is carried into the next run: progress 1.25 goes on from 0.25. A run
                // that ended within the slack, below 1, restarts from 0. However long the frame,
                // one repeat is used up: 3.4 goes on from 0.4. An instant tween therefore does one
                // run per frame.
                r.progress = r.progress > 1 ? std::fmod(r.progress - 1, 1.0f) : 0.0f;
                if (r.pingPong) r.reversed = !r.reversed;
            } else {
                // Set before the callbacks below, so during its last update IsRunning already
                // gives false and cancelling it no longer stops its completion callback.
                r.dead = true;
                mNeedsCompact = true;
                if (r.callbacks >= 0) mCompleted.push_back(schedule.id);
            }
        }
        if (r.callbacks >= 0) {
            // The slot table is a deque, so a callback that starts tweens (growing both tables) leaves this
            // slot where it is. The record itself may move, so nothing reads it after the calls.
            const glm::vec4 value = r.from + (r.to - r.from) * (e * r.amplitude);
            Callbacks& cb = mCallbacks[static_cast<size_t>(r.callbacks)];
            if (cb.onValue) cb.onValue(value);
            if (cb.onUpdate) cb.onUpdate();
        }
    }
    for (TweenId id : mCompleted) {
        // IndexOf can't be used here: it hides dead tweens, and each one in this list is dead. Ids
        // are looked up again because an earlier callback may have changed the vectors.
        auto it = std::lower_bound(mSchedules.begin(), mSchedules.end(), id,
                                   [](const TweenSchedule& sc, TweenId value) { return sc.id < value; });
        if (it == mSchedules.end() || it->id != id) continue;
        const TweenRecord& r = mTweens[static_cast<size_t>(it - mSchedules.begin())];
        if (r.callbacks < 0) continue;
        // Moved to a local first, so the function stays alive while it runs whatever happens to
        // its slot.
        auto fn = std::move(mCallbacks[static_cast<size_t>(r.callbacks)].onComplete);
        if (fn) fn();
    }
    mAnyResting = mRested > 0;
    if (mNeedsCompact) Compact();
}

// Slides the survivors forward in order, which keeps both vectors sorted by id and index-matched.
// With entries 1 and 3 of five dead, 0, 2 and 4 end up at 0, 1 and 2.
void TweenSystem::Compact() {
    mNeedsCompact = false;
    size_t kept = 0;
    for (size_t i = 0; i < mTweens.size(); ++i) {
        const TweenRecord& r = mTweens[i];
        if (r.dead) {
            if (r.callbacks >= 0) {
                // Clearing the slot releases whatever the functions captured; only then may
                // another tween take it.
                mCallbacks[static_cast<size_t>(r.callbacks)] = Callbacks{};
                mFreeCallbacks.push_back(r.callbacks);
            }
            continue;
        }
        if (kept != i) {
            mTweens[kept] = r;
            mSchedules[kept] = mSchedules[i];
        }
        ++kept;
    }
    mTweens.resize(kept);
    mSchedules.resize(kept);
}

void TweenSystem::AnimateFrame(Engine& engine, float deltaTime) {
    // RestsOffScreen reads the views and the frame number during Advance, so both are refreshed
    // first.
    mViews.Gather(engine.CurrentScene());
    mFrame = engine.GetTime().FrameCount();
    Advance(deltaTime, engine.GetTime().UnscaledDeltaTime());
}

void TweenSystem::SceneUnloading(Scene&) {
    // Nothing is caught up: the objects are going.
    for (TweenRecord& r : mTweens) r.dead = true;
    // Compacting right away frees the callbacks now and not at the next Advance. No completion
    // callback runs, as those are called from Advance alone. mNextId keeps counting, so an id held
    // from the old scene cannot match a new tween.
    Compact();
    mAnyResting = false;
}

}  // namespace bw
