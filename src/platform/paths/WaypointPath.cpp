/*
 * Moves its object along a list of points, spending a distance budget of speed times frame time on
 * each frame. OnFrame asks PointAt for the current target, and mTarget and mDirection carry the
 * progress between frames. Arrive fires only at an end of the path, not at each point passed. In
 * Once mode that also sets mFinished, which stops movement until Restart.
 */
#include "platform/paths/WaypointPath.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <cmath>
#include <string>

namespace bw {

const EnumInfo& DescribeEnum(PathMode) {
    static const EnumInfo info{"PathMode",
                               {{"Once", static_cast<int>(PathMode::Once)},
                                {"Loop", static_cast<int>(PathMode::Loop)},
                                {"PingPong", static_cast<int>(PathMode::PingPong)}}};
    return info;
}

void WaypointPath::Describe(ClassInfo<WaypointPath>& c) {
    c.Field("Waypoints", &WaypointPath::Waypoints);
    c.Field("Points", &WaypointPath::Points);
    c.Field("Speed", &WaypointPath::Speed);
    c.Field("Mode", &WaypointPath::Mode);
    c.Field("FaceDirection", &WaypointPath::FaceDirection);
    c.Field("OnArrive", &WaypointPath::OnArrive);
    c.Operation("Restart", &WaypointPath::Restart);
}

// Waypoints take precedence over Points whenever there are any, and Points are then not checked.
Status WaypointPath::Validate() const {
    const bool byObjects = !Waypoints.empty();
    const size_t count = byObjects ? Waypoints.size() : Points.size();
    if (count < 2) {
        return Status::Failure(std::string(byObjects ? "Waypoints" : "Points") +
                               ": a path needs at least two points, got " + std::to_string(count));
    }
    for (size_t i = 0; !byObjects && i < Points.size(); ++i) {
        const glm::vec3& p = Points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            return Status::Failure("Points[" + std::to_string(i) + "]: not a finite position");
        }
    }
    if (!std::isfinite(Speed) || Speed < 0) {
        return Status::Failure("Speed: must be zero or above, got " + Log::Number(Speed));
    }
    return {};
}

int WaypointPath::PointCount() const { return static_cast<int>(Waypoints.empty() ? Points.size() : Waypoints.size()); }

// Points are returned without this object's transform. A waypoint gives its object's current
// position, so a moving one is followed. On false, `out` is left untouched.
bool WaypointPath::PointAt(int index, glm::vec3& out) const {
    if (index < 0 || index >= PointCount()) return false;
    if (Waypoints.empty()) {
        out = Points[static_cast<size_t>(index)];
        return true;
    }
    SceneObject* waypoint = Waypoints[static_cast<size_t>(index)].Get();
    if (!waypoint) return false;
    out = waypoint->GetTransform().Position();
    return true;
}

// The object is not moved back: it travels to point 0 from wherever it stands.
void WaypointPath::Restart() {
    mTarget = 0;
    mDirection = 1;
    mFinished = false;
}

void WaypointPath::Arrive() {
    OnArrive.target ? (void)OnArrive.Call() : (void)0;
    if (mArrived) mArrived();
}

void WaypointPath::OnFrame() {
    const int count = PointCount();
    if (mFinished || count < 2) return;
    Transform& transform = GetTransform();
    glm::vec3 position = transform.Position();
    // With Speed 3 and a frame time of 0.5 the budget is 1.5: on points 1 apart, an object
    // standing on one reaches the next and goes 0.5 beyond it.
    float budget = Speed * GetEngine().GetTime().DeltaTime();
    glm::vec3 heading(0.0f);
    // Several points can be passed in one frame; a whole lap at most, so a path of coincident points can't spin.
    for (int steps = 0; steps <= count && budget >= 0; ++steps) {
        glm::vec3 target;
        if (!PointAt(mTarget, target)) {
            if (!mWarnedMissing) {
                mWarnedMissing = true;
                Log::Warning("WaypointPath on \"" + Name() + "\": waypoint " + std::to_string(mTarget) +
                             " is gone; skipping it");
            }
            // A target at the current position has zero distance, so the missing waypoint counts
            // as reached and uses no budget.
            target = position;
        }
        const glm::vec3 toTarget = target - position;
        const float distance = glm::length(toTarget);
        if (distance > budget) {
            if (distance > 0) heading = toTarget / distance;
            position += heading * budget;
            break;
        }
        if (distance > 1e-6f) heading = toTarget / distance;
        position = target;
        budget -= distance;
        // Reached mTarget: pick the next one.
        const bool atEnd = mDirection > 0 ? mTarget == count - 1 : mTarget == 0;
        if (!atEnd) {
            mTarget += mDirection;
            continue;
        }
        if (Mode == PathMode::Once) {
            mFinished = true;
        } else if (Mode == PathMode::Loop) {
            mTarget = 0;
        } else {
            mDirection = -mDirection;
            mTarget += mDirection;
        }
        // Written before Arrive so that handlers see the object at the end point.
        transform.SetPosition(position);
        Arrive();
        // A handler may have disabled this component, or called Restart and so cleared mFinished;
        // both are therefore read after the call.
        if (mFinished || !IsActiveAndEnabled()) return;
        if (Mode == PathMode::Loop) {
            // The lap ends on the last point; the next frame carries on towards the first.
            break;
        }
    }
    transform.SetPosition(position);
    // The heading is either zero or of unit length, so 0.5 tells the two apart. A frame without a
    // direction keeps the old facing.
    if (FaceDirection && glm::length(heading) > 0.5f) transform.LookAt(position + heading);
}

}  // namespace bw
