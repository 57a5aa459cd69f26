#include "platform/camera/CameraDirector.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"

#include <algorithm>

namespace bw {

namespace {
bool gWarned = false;
}  // namespace

void CameraDirector::WarnMissing() {
    if (gWarned) return;
    gWarned = true;
    Log::Warning("VirtualCamera: no CameraDirector is running; the main camera will not move to virtual cameras");
}

void CameraDirector::ResetWarning() { gWarned = false; }

void CameraDirector::Activate(VirtualCamera& camera) {
    if (!camera.Enabled()) camera.SetEnabled(true);
    mForced = Ref<VirtualCamera>(camera);
}

void CameraDirector::SceneUnloading(Scene&) {
    mForced.Reset();
    mLive.Reset();
    mBlendLeft = 0;
}

void CameraDirector::EndFrame(Engine& engine) { Update(engine.CurrentScene(), engine.GetTime().DeltaTime()); }

VirtualCamera* CameraDirector::Choose(Scene& scene) const {
    if (VirtualCamera* forced = mForced.Get(); forced && forced->IsActiveAndEnabled()) return forced;
    // Ties go to the one activated last, then to the first in scene order, so the choice does not depend on the
    // order the scene's index keeps them in.
    VirtualCamera* best = nullptr;
    scene.ForEachRunning<VirtualCamera>([&](VirtualCamera& candidate) {
        if (!best || candidate.Priority > best->Priority ||
            (candidate.Priority == best->Priority &&
             (candidate.ActivationOrder() > best->ActivationOrder() ||
              (candidate.ActivationOrder() == best->ActivationOrder() &&
               Scene::PrecedesInSceneOrder(candidate.Object(), best->Object()))))) {
            best = &candidate;
        }
    });
    return best;
}

void CameraDirector::Update(Scene& scene, float deltaTime) {
    if (mForced && !mForced->IsActiveAndEnabled()) mForced.Reset();
    VirtualCamera* live = Choose(scene);
    Camera* main = Camera::Main();
    if (!live || !main) {
        mLive = Ref<VirtualCamera>(live);
        mBlendLeft = 0;
        return;
    }
    Transform& camera = main->GetTransform();
    if (live != mLive.Get()) {
        const bool hadLive = static_cast<bool>(mLive);
        mLive = Ref<VirtualCamera>(live);
        mBlendTotal = hadLive ? BlendSeconds : 0.0f;
        mBlendLeft = mBlendTotal;
        mFromPosition = camera.Position();
        mFromRotation = camera.Rotation();
        mFromFov = main->FieldOfView;
    }
    const glm::vec3 position = live->ViewPosition();
    const glm::quat rotation = live->ViewRotation();
    // The picture shows the view from where the live camera is drawn (a view riding on the rig that follows the
    // pet trails the pet as drawn); a fixed view is drawn where it is, whatever the camera's parent does.
    DrawnPoses& drawn = scene.Drawn();
    const glm::vec3 drawnPosition = live->ViewPosition(&drawn);
    const glm::quat drawnRotation = live->ViewRotation(&drawn);
    if (mBlendLeft > 0) {
        mBlendLeft = std::max(0.0f, mBlendLeft - deltaTime);
        const float t = 1.0f - mBlendLeft / mBlendTotal;
        const float eased = t * t * (3.0f - 2.0f * t);
        camera.SetPositionAndRotation(glm::mix(mFromPosition, position, eased),
                                      glm::slerp(mFromRotation, rotation, eased));
        main->FieldOfView = glm::mix(mFromFov, live->FieldOfView, eased);
        drawn.Set(camera, glm::mix(mFromPosition, drawnPosition, eased),
                  glm::slerp(mFromRotation, drawnRotation, eased));
        return;
    }
    camera.SetPositionAndRotation(position, rotation);
    main->FieldOfView = live->FieldOfView;
    drawn.Set(camera, drawnPosition, drawnRotation);
}

}  // namespace bw
