/*
 * Lends the follow camera to another point for a set time and then hands on. HandleInteraction
 * sets the camera target and schedules SetCameraBack, which returns the camera and starts the
 * follow-on. The flag mShowing spans the time between the two and blocks a second start.
 */
#include "interactions/MoveCameraInteraction.h"

#include "platform/core/Log.h"

namespace bw {

void MoveCameraInteraction::HandleInteraction() {
    if (mShowing) {
        Log::Info("MoveCameraInteraction: \"" + Object().Name() + "\" is already showing its point");
        return;
    }
    // Without a point the camera is left alone, yet the wait and the follow-on still take place.
    if (SceneObject* point = AutoCamPoint.Get()) {
        if (!SetCameraTarget(point) && !mWarnedNoCamera) {
            mWarnedNoCamera = true;
            Log::Warning("MoveCameraInteraction on \"" + Object().Name() + "\": no follow camera on \"" +
                         std::string(CameraRigName) + "\"");
        }
    }
    mShowing = true;
    // The string names the operation registered in Describe, so the two must stay the same.
    Invoke("SetCameraBack", ResetTime);
}

void MoveCameraInteraction::SetCameraBack() {
    // Cleared before the follow-on, so a chain that leads back here can start a new showing.
    mShowing = false;
    if (AutoCamPoint) CameraBack();
    HandleFollowOnInteraction();
}

void MoveCameraInteraction::Describe(ClassInfo<MoveCameraInteraction>& c) {
    c.Base<Interaction>();
    c.Field("AutoCamPoint", &MoveCameraInteraction::AutoCamPoint);
    c.Field("ResetTime", &MoveCameraInteraction::ResetTime);
    c.Operation("SetCameraBack", &MoveCameraInteraction::SetCameraBack);
}

}  // namespace bw
