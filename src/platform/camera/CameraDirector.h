#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace bw {

class Camera;
class Scene;
class VirtualCamera;

// Gives the main camera (Camera::Main()) the view of one virtual camera at a time: its position, rotation
// and field of view, every frame at the end of the frame. Which one is live: the one last Activate()d while it
// stays enabled on an active object, else the highest priority (see VirtualCamera). With no virtual camera live,
// the main camera is left where it is.
//
// When the live camera changes, the main camera moves from where it was to the new view over BlendSeconds
// (ease in and out; 0 cuts), following the new view if it moves meanwhile. The picture shows the view from
// where the live camera is drawn (DrawnPoses). Add it before GraphicsSystem so the frame's snapshot sees the
// moved camera.
class CameraDirector : public Subsystem {
  public:
    float BlendSeconds = 0.0f;

    void Activate(VirtualCamera& camera);
    // Back to choosing by priority.
    void Release() { mForced.Reset(); }
    VirtualCamera* Live() const { return mLive.Get(); }
    bool IsBlending() const { return mBlendLeft > 0; }

    // Chooses the live camera and moves the main camera; EndFrame does it with the frame's game time.
    void Update(Scene& scene, float deltaTime);

    void EndFrame(Engine& engine) override;
    void SceneUnloading(Scene& scene) override;

    // Logged once per run by virtual cameras asked to activate with no director running.
    static void WarnMissing();
    static void ResetWarning();

  private:
    VirtualCamera* Choose(Scene& scene) const;

    Ref<VirtualCamera> mForced;
    Ref<VirtualCamera> mLive;
    float mBlendLeft = 0;
    float mBlendTotal = 0;
    glm::vec3 mFromPosition{0.0f};
    glm::quat mFromRotation{1, 0, 0, 0};
    float mFromFov = 60.0f;
};

}  // namespace bw
