#pragma once

#include "platform/core/Handle.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace bw {

// Identifies a tween for its whole run; 0 is "no tween". Ids grow in start order.
using TweenId = uint64_t;

enum class TweenKind : uint8_t {
    MoveWorld,      // world position to `to`
    MoveLocal,      // local position to `to`
    MoveLocalAxis,  // one component (`axis`) of the local position to `to.x`
    RotateToAngle,  // one local Euler angle (`axis`, degrees) to `to.x`; may pass 360
    RotateByAxis,   // turns by `to.x` degrees about the local axis `to.yzw`, from the rotation kept in `from`
    Scale,          // local scale to `to`
    ShakePosition,  // local position offset by `to` × curve; with Shake or Punch it swings about the start
    ValueFloat,
    ValueVec3,
    ValueVec4,
};

enum class TweenAxis : uint8_t { X, Y, Z };

// What a finished run does next when repeats are left: start again from the start values, or run backwards.
enum class RepeatMode : uint8_t { Restart, PingPong };

// One running tween. Plain data, kept in one vector ordered by id, so the frame update is a flat loop with no
// allocation and no virtual calls. Callbacks live apart, in a slot table, and only for tweens that have them.
struct TweenRecord {
    TweenId id = 0;
    Handle target;  // the object tweened; for value tweens an optional owner whose end ends the tween
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    float duration = 0;
    float endAt = 0;        // a run ends once `elapsed` reaches this (the duration less a little slack)
    float invDuration = 0;  // 1 / duration, or 0 for an instant tween
    float delay = 0;
    float elapsed = 0;
    float amplitude = 1;  // scales the swing (to − from); a shake's amplitude can change while it runs
    int32_t repeatsLeft = 0;  // runs still to come after this one; −1 forever
    int32_t callbacks = -1;   // slot in the callback table, or −1
    TweenKind kind = TweenKind::ValueFloat;
    Ease ease = cDefaultEase;
    RepeatMode repeatMode = RepeatMode::Restart;
    TweenAxis axis = TweenAxis::X;
    bool hasTarget = false;
    bool realTime = false;
    bool fromGiven = false;  // value tweens: `from` is fixed; others capture it when they start
    bool started = false;
    bool reversed = false;
    bool dead = false;
};

}  // namespace bw
