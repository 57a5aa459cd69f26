#pragma once

#include "platform/core/CallArg.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bw {

// How a clip's time maps onto its keys once playback runs past its length.
enum class WrapMode { Once, Loop, PingPong, Clamp };
const EnumInfo& DescribeEnum(WrapMode);

// Linear interpolates straight between keys; Smooth eases in and out of every key (flat tangents, no overshoot).
enum class Interpolation { Linear, Smooth };

enum class AnimatedProperty { Position, RotationEuler, Scale };

struct Keyframe {
    float time = 0;
    glm::vec3 value{0.0f};
};

// One animated transform property of one object below the animated root. `path` names it by child names joined
// with '/' ("Body/Tail"); empty is the root itself.
struct ClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // sorted by time, at least one

    glm::vec3 Sample(float time) const;
};

// A named operation called on the animated object's components when playback passes `time` (normalised 0..1).
struct AnimationEvent {
    float time = 0;
    std::string operation;
    CallArg arg;
};

// Keyframe curves over transforms of an object's children, with events. Immutable once loaded; shared by every
// component that plays it.
class AnimationClip {
  public:
    std::string name;
    float length = 1;  // seconds; never below a small positive value
    WrapMode wrap = WrapMode::Once;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    bool Loops() const { return wrap == WrapMode::Loop || wrap == WrapMode::PingPong; }
    // The time inside [0, length] that playback time `time` shows under `mode`.
    float LocalTime(float time, WrapMode mode) const;
    float LocalTime(float time) const { return LocalTime(time, wrap); }
    // Appends the events that playback passes while its time (seconds, not wrapped) moves from `from` to `to`,
    // in either direction, in the order it passes them. An event exactly at `from` counts only with
    // `includeFrom` (the first frame of a playback), so no event fires twice across frames.
    void CollectEvents(float from, float to, WrapMode mode, bool includeFrom,
                       std::vector<const AnimationEvent*>& out) const;
    // Sorts keys and events and fixes the length; loaders and code that build clips call it once.
    void Finish();
};

}  // namespace bw
