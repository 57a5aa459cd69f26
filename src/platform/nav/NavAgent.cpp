/*
 * Walks its object along a list of path corners, nearest first, until the distance left is within
 * StoppingDistance. SetDestination plans at once when a mesh exists; otherwise it marks the
 * request pending, and OnFrame plans it once a mesh appears. OnFrame then speeds up, spends the
 * frame's travel along the corners, records the velocity and turns the agent. An empty corner list
 * means there is nothing to walk, which is also how arrival and failed planning end.
 */
#include "platform/nav/NavAgent.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bw {

void NavAgent::Describe(ClassInfo<NavAgent>& c) {
    c.Field("Speed", &NavAgent::Speed);
    c.Field("AngularSpeed", &NavAgent::AngularSpeed);
    c.Field("Acceleration", &NavAgent::Acceleration);
    c.Field("StoppingDistance", &NavAgent::StoppingDistance);
    c.Field("UpdateRotation", &NavAgent::UpdateRotation);
    c.Operation("SetDestination", &NavAgent::SetDestination);
    c.Operation("Stop", &NavAgent::Stop);
    c.Operation("ZeroVelocity", &NavAgent::ZeroVelocity);
}

Status NavAgent::Validate() const {
    const std::pair<const char*, float> fields[] = {{"Speed", Speed},
                                                    {"AngularSpeed", AngularSpeed},
                                                    {"Acceleration", Acceleration},
                                                    {"StoppingDistance", StoppingDistance}};
    for (const auto& [name, value] : fields) {
        if (!std::isfinite(value) || value < 0) {
            return Status::Failure(std::string(name) + ": must be zero or above, got " + std::to_string(value));
        }
    }
    return {};
}

NavMeshSystem* NavAgent::System() {
    NavMeshSystem* system = GetEngine().GetSubsystem<NavMeshSystem>();
    if (!system && !mWarnedNoSystem) {
        // The flag limits the warning to one per agent, since OnFrame may ask again every frame
        // while a plan is pending.
        mWarnedNoSystem = true;
        Log::Warning("NavAgent on \"" + Name() + "\": the engine has no NavMeshSystem; the agent stays put");
    }
    return system;
}

bool NavAgent::SetDestination(const glm::vec3& destination) {
    mDestination = destination;
    mPending = false;
    NavMeshSystem* system = System();
    if (!system) return false;
    if (!system->HasMesh()) {
        mCorners.clear();
        mPending = true;  // planned once the scene's mesh is there
        // True here means only that the request was accepted; the later plan can still fail, and
        // the agent then has no path.
        return true;
    }
    return Plan();
}

bool NavAgent::Plan() {
    mPending = false;
    mCorners.clear();
    NavMeshSystem* system = System();
    const NavMesh* mesh = system ? system->Mesh() : nullptr;
    if (!mesh || !mesh->FindPath(GetTransform().Position(), mDestination, mCorners)) {
        mCorners.clear();
        return false;
    }
    // This needs a found path to hold at least one point. Left in, the start would be walked to as
    // the first corner.
    mCorners.erase(mCorners.begin());  // the start: where the agent already is
    return true;
}

void NavAgent::Stop() {
    mCorners.clear();
    mPending = false;
    ZeroVelocity();
}

float NavAgent::RemainingDistance() const {
    if (mCorners.empty()) return 0;
    float total = glm::length(mCorners.front() - GetTransform().Position());
    for (size_t i = 1; i < mCorners.size(); ++i) total += glm::length(mCorners[i] - mCorners[i - 1]);
    return total;
}

// Corners and a pending request are kept, so OnFrame can carry on with the same path after the
// agent is enabled again.
void NavAgent::OnDisable() { ZeroVelocity(); }

void NavAgent::Face(const glm::vec3& direction, float dt) {
    // Height is dropped so the agent stays upright on slopes; a purely vertical or zero direction
    // leaves the rotation alone.
    glm::vec3 flat(direction.x, 0, direction.z);
    if (glm::length(flat) < 1e-5f) return;
    Transform& t = GetTransform();
    const glm::quat want = Transform::LookRotation(glm::normalize(flat));
    const glm::quat have = t.Rotation();
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(have) * want)));
    const float step = AngularSpeed * dt;
    // Turns at a limited rate: with 90 degrees to go, AngularSpeed 120 and dt 0.1, the step is 12
    // degrees, so slerp gets 12/90. Within one step it snaps to the goal, which also avoids
    // overshoot and division by a near-zero angle.
    t.SetRotation(angle <= step || angle < 1e-3f ? want : glm::slerp(have, want, step / angle));
}

void NavAgent::OnFrame() {
    if (mPending) {
        NavMeshSystem* system = System();
        if (!system || !system->HasMesh()) return;
        Plan();
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    // A zero dt must leave here, as the velocity below divides by it; an agent paused in mid-path
    // keeps its last velocity.
    if (mCorners.empty() || dt <= 0) {
        if (mCorners.empty()) mVelocity = glm::vec3(0.0f);
        return;
    }
    if (RemainingDistance() <= StoppingDistance) {
        Stop();
        return;
    }
    // An Acceleration of 0 means full speed at once. Otherwise, at Speed 4, Acceleration 8 and dt
    // 0.1, each frame adds 0.8 until 4 is reached.
    mSpeedNow = Acceleration > 0 ? std::min(Speed, mSpeedNow + Acceleration * dt) : Speed;
    Transform& t = GetTransform();
    const glm::vec3 start = t.Position();
    glm::vec3 position = start;
    // The second limit stops the agent at the stopping distance rather than past it: with 2 left,
    // StoppingDistance 1.5 and a step of 0.8, it moves 0.5.
    float budget = std::min(mSpeedNow * dt, RemainingDistance() - StoppingDistance);
    glm::vec3 heading(0.0f);
    // One frame may pass several corners. With a budget of 1.5 and corners 1 and then 4 units on,
    // the agent reaches the first and goes 0.5 towards the second.
    while (budget > 0 && !mCorners.empty()) {
        const glm::vec3 toCorner = mCorners.front() - position;
        const float distance = glm::length(toCorner);
        // A corner the agent already stands on has no direction; dividing by its distance would
        // spoil the heading, so the previous one stays.
        if (distance > 1e-6f) heading = toCorner / distance;
        if (distance > budget) {
            position += heading * budget;
            break;
        }
        position = mCorners.front();
        budget -= distance;
        mCorners.erase(mCorners.begin());
    }
    mVelocity = (position - start) / dt;
    t.SetPosition(position);
    if (UpdateRotation) Face(heading, dt);
    // The small margin absorbs rounding, which could otherwise leave the agent a hair outside the
    // stopping distance.
    if (mCorners.empty() || RemainingDistance() <= StoppingDistance + 1e-4f) {
        mCorners.clear();  // arrived: standing from now on
        ZeroVelocity();
    }
}

}  // namespace bw
