#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <vector>

namespace bw {

class NavMeshSystem;

// Walks its object over the scene's navigation mesh to a destination, along the straightest path, in game time:
// speeding up by `Acceleration` to `Speed`, turning about the vertical axis at up to `AngularSpeed` degrees per
// second to face the way it goes, and stopping `StoppingDistance` short of the destination. Disabling it pauses
// the walk; enabling carries on. A destination set before the mesh exists is kept and walked to once it does.
class NavAgent : public Component {
  public:
    float Speed = 3.5f;
    float AngularSpeed = 360;
    // Units per second squared; 0 reaches full speed at once.
    float Acceleration = 8;
    float StoppingDistance = 0;
    bool UpdateRotation = true;

    // Plans a path from where the object is; false (and the agent stands) when the mesh has no path there.
    bool SetDestination(const glm::vec3& destination);
    const glm::vec3& Destination() const { return mDestination; }
    // Drops the path and stands still.
    void Stop();
    // Stands still for now: the speed drops to zero and builds up again along the same path.
    void ZeroVelocity() {
        mVelocity = glm::vec3(0.0f);
        mSpeedNow = 0;
    }
    bool HasPath() const { return !mCorners.empty() || mPending; }
    // Along the path from here to its end; 0 without a path.
    float RemainingDistance() const;
    const glm::vec3& Velocity() const { return mVelocity; }
    const std::vector<glm::vec3>& PathCorners() const { return mCorners; }

    void OnFrame() override;
    void OnDisable() override;
    Status Validate() const override;
    static void Describe(ClassInfo<NavAgent>& c);

  private:
    NavMeshSystem* System();
    bool Plan();
    void Face(const glm::vec3& direction, float dt);

    std::vector<glm::vec3> mCorners;  // still to reach, in order
    glm::vec3 mDestination{0.0f};
    glm::vec3 mVelocity{0.0f};
    float mSpeedNow = 0;
    bool mPending = false;
    bool mWarnedNoSystem = false;
};

}  // namespace bw
