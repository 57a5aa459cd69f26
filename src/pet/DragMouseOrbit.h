#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

class Input;

// The drag-to-orbit camera: turns its object (the camera rig) around `target` at `distance`, driven by one
// finger dragging the screen, zoomed by the scroll wheel or a two-finger pinch. The spin keeps going after the
// finger lifts and dies away at `smoothTime` per second. Runs after the frame's movement (OnLateFrame); nothing
// happens without a target.
//
// Screen deltas are taken with Y pointing up, so dragging a finger upwards gives a positive vertical delta.
// A wheel notch counts as 0.1 of the scroll axis; a pinch over the screen's full height counts as 1.
//
// Walls: each frame a line is cast from the target to where the camera is; when something other than the target
// or the rig is in the way, `distance` shrinks by the distance to the hit and stays shorter until zoomed out.
class DragMouseOrbit : public Component {
  public:
    static constexpr float cDragFactor = 0.02f;
    static constexpr float cWheelZoom = 5.0f;
    static constexpr float cWheelAxisPerNotch = 0.1f;

    Ref<SceneObject> target;
    float distance = 5.0f;
    float xSpeed = 120.0f;
    float ySpeed = 120.0f;
    float yMinLimit = -20.0f;
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;
    float distanceMax = 15.0f;
    float smoothTime = 2.0f;
    float rotationYAxis = 0.0f;
    float rotationXAxis = 0.0f;
    float velocityX = 0.0f;
    float velocityY = 0.0f;

    // An angle below -360 gets +360, above 360 gets -360; then it is clamped to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void OnStart() override;
    void OnEnable() override;
    void OnLateFrame() override;
    Status Validate() const override;

    static void Describe(ClassInfo<DragMouseOrbit>& c);

  protected:
    // Adds this frame's drag to the spin velocities.
    virtual void Steer(const Input& input);
    // Turns yaw and pitch by the spin velocities.
    virtual void Turn();
    // The new distance for this frame's zoom axis (wheel plus pinch), before the limits.
    virtual float Zoomed(float zoomAxis) const;

    // The scroll wheel and a two-finger pinch as one zoom axis (positive zooms in).
    static float ZoomAxis(const Input& input);
    // A screen delta with Y turned upwards.
    static glm::vec2 UpDelta(glm::vec2 screenDelta) { return {screenDelta.x, -screenDelta.y}; }

  private:
    void ReadAngles();
    // How far from the target the first obstacle on the way to `to` lies; 0 when the way is clear.
    float ObstacleDistance(const glm::vec3& from, const glm::vec3& to) const;
    bool IsOwnOrTarget(const SceneObject* object) const;
};

}  // namespace bw
