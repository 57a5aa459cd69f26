/*
 * Turns playback time into curve values and the events passed on the way. Finish has to run first:
 * the segment search in Sample and the event order rely on its sorting, and LocalTime and
 * CollectEvents divide by the length it keeps above zero. The other clip methods only read.
 * LocalTime folds a time into the clip, while CollectEvents takes unfolded times, because it has
 * to see which cycles a step crossed.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace bw {

const EnumInfo& DescribeEnum(WrapMode) {
    static const EnumInfo info{"WrapMode",
                               {{"Once", static_cast<int>(WrapMode::Once)},
                                {"Loop", static_cast<int>(WrapMode::Loop)},
                                {"PingPong", static_cast<int>(WrapMode::PingPong)},
                                {"Clamp", static_cast<int>(WrapMode::Clamp)}}};
    return info;
}

glm::vec3 ClipCurve::Sample(float time) const {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key strictly after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    // Both neighbours exist, since the returns above leave `time` strictly between the first and
    // last key. Keys that share a time make a step: with keys at 0, 1, 1 and 2, time 1 takes the
    // second key at 1 as `a`.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return a.value + (b.value - a.value) * u;
}

// fmod keeps the sign of `time`, so backwards playback needs the shift: with length 2, -0.5 loops
// to 1.5. Ping-pong folds a cycle of twice the length, so 3 shows 1.
float AnimationClip::LocalTime(float time, WrapMode mode) const {
    switch (mode) {
        case WrapMode::Loop: {
            const float t = std::fmod(time, length);
            return t < 0 ? t + length : t;
        }
        case WrapMode::PingPong: {
            float t = std::fmod(time, 2.0f * length);
            if (t < 0) t += 2.0f * length;
            return t <= length ? t : 2.0f * length - t;
        }
        case WrapMode::Once:
        case WrapMode::Clamp: break;
    }
    return std::clamp(time, 0.0f, length);
}

void AnimationClip::Finish() {
    float lastKey = 0;
    for (ClipCurve& c : curves) {
        std::stable_sort(c.keys.begin(), c.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        if (!c.keys.empty()) lastKey = std::max(lastKey, c.keys.back().time);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    // A length already above 0 is kept, even if keys lie beyond it. Code that wants it taken from
    // the last key must set it to 0 first, as the default is 1.
    if (!(length > 0)) length = lastKey;
    length = std::max(length, 1e-4f);
}

}  // namespace bw

namespace bw {

void AnimationClip::CollectEvents(float from, float to, WrapMode mode, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
    if (events.empty() || (from == to && !includeFrom)) return;
    float a = from / length;
    float b = to / length;
    const bool forward = b >= a;
    // Past the end both positions clamp to 1 and the window is empty, so an event at 1 does not
    // fire again while the time runs on.
    if (mode == WrapMode::Once || mode == WrapMode::Clamp) {
        a = std::clamp(a, 0.0f, 1.0f);
        b = std::clamp(b, 0.0f, 1.0f);
        if (a == b && !includeFrom) return;
    }
    // Is position p inside the window playback covered this frame?
    auto inside = [&](float p) {
        if (forward) return (p > a || (includeFrom && p == a)) && p <= b;
        return (p < a || (includeFrom && p == a)) && p >= b;
    };
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // Each event recurs once per cycle (loop) or twice (ping-pong, once each way); a huge step is capped.
    const float cycle = mode == WrapMode::PingPong ? 2.0f : 1.0f;
    const bool repeats = mode == WrapMode::Loop || mode == WrapMode::PingPong;
    const long firstCycle = repeats ? static_cast<long>(std::floor(lo / cycle)) : 0;
    const long lastCycle = repeats ? std::min(static_cast<long>(std::floor(hi / cycle)), firstCycle + 64) : 0;
    const size_t start = out.size();
    for (long k = firstCycle; k <= lastCycle; ++k) {
        const float base = static_cast<float>(k) * cycle;
        for (const AnimationEvent& e : events) {
            if (inside(base + e.time)) out.push_back(&e);
        }
        if (mode != WrapMode::PingPong) continue;
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            // An event at 1 sits on the turning point, where both passes give the same position,
            // so the way back skips it.
            if (it->time < 1.0f && inside(base + 2.0f - it->time)) out.push_back(&*it);
        }
    }
    if (!forward) std::reverse(out.begin() + static_cast<long>(start), out.end());
}

}  // namespace bw
