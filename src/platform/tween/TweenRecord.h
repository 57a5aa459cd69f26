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

// Whether a tween on an object may rest while nobody sees it. In scene data (the field "Culling" of the components
// that start such motion):
//   "Always"     writes its value every frame (the default);
//   "OffScreen"  cosmetic motion (a spinning pickup, a fan's blades): while no running camera sees the meshes below
//                its object, and nothing below its object takes part in physics, it writes nothing; its clock,
//                repeats and completion keep their frames, and it puts the object where it has got to as soon as
//                it is seen, cancelled, completed, or another tween starts on the object;
//   "OffScreenAndDistance"  the same, and while it is seen small (far away) it writes every 2nd or 4th frame.
enum class TweenCulling : uint8_t { Always, OffScreen, OffScreenAndDistance };
const EnumInfo& DescribeEnum(TweenCulling);

// What a finished run does next when repeats are left: start again from the start values, or run backwards.
enum class RepeatMode : uint8_t { Restart, PingPong };

// The part of a running tween every frame reads and writes: plain data in one 64-byte line, kept in a vector
// ordered by id, so the frame update is a flat loop with no allocation and no virtual calls. Rotation tweens
// pack their quaternion and axis into `from` and `to`. Callbacks live apart, in a slot table, and only for tweens
// that have them; the rest of a tween's state is its TweenSchedule.
struct TweenRecord {
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    Handle target;           // the object tweened; for value tweens an optional owner whose end ends the tween
    float progress = 0;      // through the current run, 0..1
    float rate = 0;          // runs per second (1 / duration); 0 for an instant tween
    float endAt = 1;         // a run ends when progress reaches this: 1 less a little slack
    float amplitude = 1;     // scales the swing (to − from); a shake's amplitude can change while it runs
    int32_t callbacks = -1;  // slot in the callback table, or −1
    TweenKind kind = TweenKind::ValueFloat;
    Ease ease = cDefaultEase;
    TweenAxis axis = TweenAxis::X;
    bool hasTarget : 1 = false;
    bool realTime : 1 = false;
    bool started : 1 = false;
    bool reversed : 1 = false;
    bool pingPong : 1 = false;
    bool dead : 1 = false;
    bool offScreenRests : 1 = false;  // TweenCulling::OffScreen
    bool resting : 1 = false;         // its last value was not written (see TweenSchedule::restingEase)
};
static_assert(sizeof(TweenRecord) <= 64);

// The rest of a tween, read when it starts, when a run ends, and to find it by id. Same index as its record.
struct TweenSchedule {
    TweenId id = 0;
    float duration = 0;
    float delay = 0;
    int32_t repeatsLeft = 0;  // runs still to come after this one; −1 forever
    // For tweens that rest off screen: the eased value due when last advanced while resting, and a sphere around
    // the meshes below the target in its own space, measured on its first look.
    float restingEase = 0;
    bool byDistance = false;  // TweenCulling::OffScreenAndDistance
    bool boundsKnown = false;
    bool hasBounds = false;
    glm::vec3 boundsCenter{0.0f};
    float boundsRadius = 0;
};

}  // namespace bw
