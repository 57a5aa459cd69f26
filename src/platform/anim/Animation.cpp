/*
 * Plays, blends and queues named clips on an object. Each clip has a ClipState with its time,
 * weight and target weight; the play and fade calls only change these, and Evaluate then advances
 * them, serves the queue, writes the pose and sends the events, in that order. mLead is the clip
 * started last, the one whose end the queue waits for. mLead, mQueue and mOwed hold indexes into
 * mStates, so states are replaced in place and not removed.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace bw {

void Animation::Describe(ClassInfo<Animation>& c) {
    c.Field("Clips", &Animation::Clips);
    c.Field("DefaultClip", &Animation::DefaultClip);
    c.Field("PlayAutomatically", &Animation::PlayAutomatically);
    c.Field<AnimationCulling>("Culling", &Animation::Culling);
    c.Operation("Play", &Animation::Play);
    c.Operation("PlayDefault", &Animation::PlayDefault);
    c.Operation("CrossFade", &Animation::CrossFadeTo);
    c.Operation("PlayQueued", &Animation::PlayQueued);
    c.Operation("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
}

Status Animation::Validate() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < Clips.size(); ++i) {
        auto clip = AnimationLibrary::Instance().LoadClip(Clips[i]);
        if (!clip) return Status::Failure("Clips[" + std::to_string(i) + "]: " + clip.Error());
        // DefaultClip is compared with the name stored in the clip, not with its path in Clips.
        names.push_back((*clip)->name);
    }
    if (!DefaultClip.empty() && std::find(names.begin(), names.end(), DefaultClip) == names.end()) {
        return Status::Failure("DefaultClip: no clip named '" + DefaultClip + "' in Clips");
    }
    return {};
}

void Animation::OnCreate() {
    mPose.SetRoot(Object());
    for (const std::string& path : Clips) {
        auto clip = AnimationLibrary::Instance().LoadClip(path);
        if (!clip) {
            Log::Error("Animation on \"" + Name() + "\": " + clip.Error());
            // One clip that fails to load does not keep the others from being added.
            continue;
        }
        AddClip(*clip);
    }
}

void Animation::OnStart() {
    // A clip that was started before this step is left running.
    if (PlayAutomatically && !IsPlaying()) PlayDefault();
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    ClipState s;
    s.wrap = clip->wrap;
    s.clip = std::move(clip);
    // The argument has been moved from by now, so the name is read through s.clip. A clip of the
    // same name is replaced in its slot and comes back stopped, with zero weight.
    if (const int existing = Index(s.clip->name); existing >= 0) {
        mStates[static_cast<size_t>(existing)] = std::move(s);
        const auto replaced = static_cast<size_t>(existing);
        // An owed pose belongs to the old clip; its local time would be applied to the new one.
        mOwed.erase(
            std::remove_if(mOwed.begin(), mOwed.end(), [replaced](const Owed& o) { return o.index == replaced; }),
            mOwed.end());
    } else {
        mStates.push_back(std::move(s));
    }
    mPose.Rebind();
}

int Animation::Index(std::string_view clip) const {
    for (size_t i = 0; i < mStates.size(); ++i) {
        if (mStates[i].clip->name == clip) return static_cast<int>(i);
    }
    return -1;
}

int Animation::Require(std::string_view clip) {
    const int index = Index(clip);
    // Warns once per name, so a caller that asks every frame does not flood the log.
    if (index < 0 && std::find(mWarned.begin(), mWarned.end(), clip) == mWarned.end()) {
        mWarned.emplace_back(clip);
        Log::Warning("Animation on \"" + Name() + "\": no clip named '" + std::string(clip) + "'");
    }
    return index;
}

void Animation::StartClip(int index, bool rewind) {
    ClipState& s = mStates[static_cast<size_t>(index)];
    // A clip that is already playing carries on from where it is unless a rewind is asked for.
    // Played backwards it starts at its end: a 2 s clip with speed -1 begins at 2.
    if (rewind || !s.playing) {
        s.time = s.speed < 0 ? s.clip->length : 0.0f;
        s.previous = s.time;
        s.fresh = true;
    }
    s.playing = true;
    mLead = index;
}

// Cuts to the clip: the others stop without a fade and the queue is dropped. Playing the clip that
// already runs brings it to full weight without restarting it.
bool Animation::Play(std::string_view clip) {
    const int index = Require(clip);
    if (index < 0) return false;
    mQueue.clear();
    for (size_t i = 0; i < mStates.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        mStates[i].playing = false;
        mStates[i].weight = mStates[i].target = 0;
    }
    StartClip(index, false);
    ClipState& s = mStates[static_cast<size_t>(index)];
    s.weight = s.target = 1;
    s.fadeRate = 0;
    return true;
}

bool Animation::PlayDefault() {
    if (mStates.empty()) return false;
    return Play(DefaultClip.empty() ? mStates.front().clip->name : DefaultClip);
}

// Leaves mQueue alone, because Evaluate calls this while further entries may still be waiting.
// Fading clips keep playing until Evaluate brings their weight to 0.
void Animation::FadeTo(int index, float fadeSeconds) {
    // Weight change per second: a fade of 0.25 s gives 4, so a frame of 0.05 s moves the weight by
    // 0.2. A rate of 0 means an immediate cut.
    const float rate = fadeSeconds > 0 ? 1.0f / fadeSeconds : 0.0f;
    for (size_t i = 0; i < mStates.size(); ++i) {
        ClipState& s = mStates[i];
        if (static_cast<int>(i) == index) continue;
        s.target = 0;
        s.fadeRate = rate;
        if (rate == 0) {
            s.weight = 0;
            s.playing = false;
        }
    }
    StartClip(index, false);
    ClipState& s = mStates[static_cast<size_t>(index)];
    s.target = 1;
    s.fadeRate = rate;
    if (rate == 0) s.weight = 1;
}

void Animation::CrossFade(std::string_view clip, float fadeSeconds) {
    const int index = Require(clip);
    if (index < 0) return;
    mQueue.clear();
    FadeTo(index, fadeSeconds);
}

void Animation::PlayQueued(std::string_view clip) { CrossFadeQueued(clip, 0); }

void Animation::CrossFadeQueued(std::string_view clip, float fadeSeconds) {
    const int index = Require(clip);
    if (index < 0) return;
    // With nothing playing there is no end to wait for, so the clip starts at once and at full
    // weight.
    if (!IsPlaying()) {
        FadeTo(index, 0);
        return;
    }
    mQueue.push_back({index, std::max(fadeSeconds, 0.0f)});
}

void Animation::Stop() {
    mQueue.clear();
    for (ClipState& s : mStates) {
        s.playing = false;
        s.weight = s.target = 0;
    }
}

// The queue is kept. If this was the lead clip, the next Evaluate finds it stopped and starts the
// queue head.
void Animation::Stop(std::string_view clip) {
    const int index = Index(clip);
    if (index < 0) return;
    ClipState& s = mStates[static_cast<size_t>(index)];
    s.playing = false;
    s.weight = s.target = 0;
}

bool Animation::IsPlaying() const {
    return std::any_of(mStates.begin(), mStates.end(), [](const ClipState& s) { return s.playing; });
}

bool Animation::IsPlaying(std::string_view clip) const {
    const int index = Index(clip);
    return index >= 0 && mStates[static_cast<size_t>(index)].playing;
}

void Animation::SetSpeed(std::string_view clip, float speed) {
    if (const int index = Require(clip); index >= 0) mStates[static_cast<size_t>(index)].speed = speed;
}
// The getters answer 0 for an unknown name without a warning, whereas the setters go through
// Require and warn.
float Animation::GetSpeed(std::string_view clip) const {
    const int index = Index(clip);
    return index >= 0 ? mStates[static_cast<size_t>(index)].speed : 0.0f;
}
void Animation::SetWrapMode(std::string_view clip, WrapMode mode) {
    if (const int index = Require(clip); index >= 0) mStates[static_cast<size_t>(index)].wrap = mode;
}
void Animation::SetTime(std::string_view clip, float seconds) {
    if (const int index = Require(clip); index >= 0) {
        mStates[static_cast<size_t>(index)].time = mStates[static_cast<size_t>(index)].previous = seconds;
    }
}
float Animation::GetTime(std::string_view clip) const {
    const int index = Index(clip);
    return index >= 0 ? mStates[static_cast<size_t>(index)].time : 0.0f;
}
float Animation::GetWeight(std::string_view clip) const {
    const int index = Index(clip);
    return index >= 0 ? mStates[static_cast<size_t>(index)].weight : 0.0f;
}

// Seconds of game time until the clip ends or completes its cycle. A looping 2 s clip at time 5
// with speed 2 is 1 s into its cycle, has 1 s left and so returns 0.5.
float Animation::Remaining(const ClipState& s) const {
    if (s.speed == 0) return INFINITY;
    const float length = s.clip->length;
    // A clamped clip does not end by itself, so a queued clip waits until it is stopped.
    if (s.wrap == WrapMode::Clamp) return INFINITY;
    const float cycle = s.wrap == WrapMode::PingPong ? 2.0f * length : length;
    float left = 0;
    if (s.wrap == WrapMode::Once) {
        left = s.speed > 0 ? length - s.time : s.time;
    } else {
        // The second fmod brings negative times into range: with a cycle of 2, -0.5 becomes 1.5.
        const float into = std::fmod(std::fmod(s.time, cycle) + cycle, cycle);
        left = s.speed > 0 ? cycle - into : (into > 0 ? into : cycle);
    }
    return std::max(left, 0.0f) / std::fabs(s.speed);
}

void Animation::Evaluate(float deltaTime) {
    mEvents.clear();
    std::vector<char>& ended = mEnded;
    ended.assign(mStates.size(), 0);
    bool leadWrapped = false;
    for (size_t i = 0; i < mStates.size(); ++i) {
        ClipState& s = mStates[i];
        if (!s.playing) continue;
        s.previous = s.time;
        s.time += deltaTime * s.speed;
        if (s.fadeRate > 0) {
            const float step = s.fadeRate * deltaTime;
            // Clamped at the target, so a long frame cannot overshoot the weight.
            s.weight = s.weight < s.target ? std::min(s.target, s.weight + step) : std::max(s.target, s.weight - step);
        }
        s.clip->CollectEvents(s.previous, s.time, s.wrap, s.fresh, mEvents);
        s.fresh = false;
        if (static_cast<int>(i) == mLead && (s.wrap == WrapMode::Loop || s.wrap == WrapMode::PingPong)) {
            const float cycle = (s.wrap == WrapMode::PingPong ? 2.0f : 1.0f) * s.clip->length;
            // A cycle boundary was crossed if the cycle number changed: with a cycle of 2, going
            // from 1.9 to 2.1 changes it from 0 to 1.
            leadWrapped = std::floor(s.previous / cycle) != std::floor(s.time / cycle);
        }
        const bool pastEnd =
            s.wrap == WrapMode::Once && ((s.speed > 0 && s.time >= s.clip->length) || (s.speed < 0 && s.time <= 0));
        // A clip that ran past its end is marked in ended so that its last pose still counts this
        // frame. One that faded out has no weight left to contribute.
        if (pastEnd || (s.target == 0 && s.weight <= 0)) {
            s.playing = false;
            ended[i] = pastEnd ? 1 : 0;
        }
    }

    // The queue head takes over when the lead clip ends (carrying the time it overshot), or starts fading in
    // early enough to be fully in when the lead ends.
    if (!mQueue.empty() && mLead >= 0) {
        ClipState& lead = mStates[static_cast<size_t>(mLead)];
        // Copied, because the entry is erased before its values are used.
        const Queued next = mQueue.front();
        const bool leadDone = !lead.playing || leadWrapped;
        const float left = leadDone ? 0.0f : Remaining(lead);
        if (leadDone || (next.fade > 0 && left <= next.fade + 1e-6f)) {
            float overshoot = 0;
            if (leadDone && lead.speed != 0) {
                const float length = lead.clip->length;
                const float cycle = lead.wrap == WrapMode::PingPong ? 2.0f * length : length;
                // Taking the later of the two times finds the crossed boundary in both directions.
                // With a cycle of 2 and speed 1, going from 1.9 to 2.1 gives 2 and an overshoot of
                // 0.1 s; going back from 2.1 to 1.9 at speed -1 gives the same.
                const float crossed = cycle * std::floor(std::max(lead.previous, lead.time) / cycle);
                const float end = lead.wrap == WrapMode::Once ? (lead.speed > 0 ? length : 0.0f) : crossed;
                // Dividing by the speed turns clip time into game time, which the next clip then
                // scales by its own speed.
                overshoot = std::fabs(lead.time - end) / std::fabs(lead.speed);
            }
            mQueue.erase(mQueue.begin());
            if (leadDone) {
                for (size_t i = 0; i < mStates.size(); ++i) {
                    mStates[i].playing = false;
                    mStates[i].weight = mStates[i].target = 0;
                    // Keeps the finished clip's last pose from being blended with the one that
                    // replaces it.
                    ended[i] = 0;
                }
                // All clips were stopped above, so StartClip rewinds this one even when the same
                // clip was queued after itself.
                FadeTo(next.index, 0);
                ClipState& s = mStates[static_cast<size_t>(next.index)];
                s.time = s.previous + overshoot * s.speed;
                // Events inside the overshot span would otherwise be skipped, since the next frame
                // starts from the new time.
                s.clip->CollectEvents(s.previous, s.time, s.wrap, true, mEvents);
                s.fresh = false;
            } else {
                // Fades over the time that is left, not the requested time: if a 0.3 s fade is
                // noticed with 0.28 s to go, it takes 0.28 s and finishes with the lead.
                FadeTo(next.index, left);
            }
        }
    }

    if (PoseDue()) {
        // Clips that ended while this rested first put down their last pose, as they would have then.
        if (!mOwed.empty()) {
            // A pass of its own, applied before the current clips are added, so the owed weights
            // do not mix with theirs.
            mPose.Begin();
            for (const Owed& o : mOwed) mPose.Add(mStates[o.index].clip, o.localTime, o.weight);
            mPose.Apply();
            mOwed.clear();
        }
        mPose.Begin();
        for (size_t i = 0; i < mStates.size(); ++i) {
            const ClipState& s = mStates[i];
            if (s.playing || ended[i]) mPose.Add(s.clip, s.clip->LocalTime(s.time, s.wrap), s.weight);
        }
        mPose.Apply();
    } else {
        for (size_t i = 0; i < mStates.size(); ++i) {
            if (!ended[i]) continue;
            const ClipState& s = mStates[i];
            // Only a clip's latest ending is kept, and it moves to the back, so the list stays in
            // the order in which the clips ended.
            mOwed.erase(std::remove_if(mOwed.begin(), mOwed.end(), [i](const Owed& o) { return o.index == i; }),
                        mOwed.end());
            mOwed.push_back({i, s.clip->LocalTime(s.time, s.wrap), s.weight});
        }
    }
    for (size_t i = 0; i < mStates.size(); ++i) {
        // Cleared only now, because the pose and the owed entries above still needed the final
        // weight.
        if (ended[i]) mStates[i].weight = 0;
    }

    if (mEvents.empty()) return;
    // The events are copied and sent last. A handler may call back into this component, for
    // example to add or play a clip, and must not disturb the list being walked or a half-finished
    // update.
    std::vector<AnimationEvent> due;
    due.reserve(mEvents.size());
    for (const AnimationEvent* e : mEvents) due.push_back(*e);
    for (const AnimationEvent& e : due) Object().SendMessage(e.operation, e.arg);
}

}  // namespace bw
