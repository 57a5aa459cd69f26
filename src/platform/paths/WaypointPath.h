#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace bw {

// What a waypoint path does at its last point: stop there, head on to the first point and run the path again
// (a closed loop), or turn round and run back.
enum class PathMode { Once, Loop, PingPong };
const EnumInfo& DescribeEnum(PathMode);

// Moves its object along points from scene data at `Speed` units per second of game time while enabled:
// through the objects in `Waypoints` (followed where they are each frame), or, when that list is empty, through
// the world positions in `Points`. It heads for the first point first, so an object placed on it starts at
// once. Disabling pauses the run; enabling again carries on. Arrival at the end of the path (each end, for
// PingPong; each lap, for Loop) calls `OnArrive` and the code callback.
class WaypointPath : public Component {
  public:
    std::vector<Ref<SceneObject>> Waypoints;
    std::vector<glm::vec3> Points;
    float Speed = 2;
    PathMode Mode = PathMode::Once;
    // Turns the object to face the way it is going.
    bool FaceDirection = true;
    CallBinding OnArrive;

    void SetArrivalCallback(std::function<void()> callback) { mArrived = std::move(callback); }
    // Back to the start: the next frame heads for the first point again.
    void Restart();
    // The index of the point being headed for.
    int TargetIndex() const { return mTarget; }
    // True once a Once path has reached its last point.
    bool Finished() const { return mFinished; }
    int PointCount() const;

    void OnFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<WaypointPath>& c);

  private:
    bool PointAt(int index, glm::vec3& out) const;
    void Arrive();

    std::function<void()> mArrived;
    int mTarget = 0;
    int mDirection = 1;
    bool mFinished = false;
    bool mWarnedMissing = false;
};

}  // namespace bw
