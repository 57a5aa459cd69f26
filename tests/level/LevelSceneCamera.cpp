/*
 * Adds one object with a Camera to the given scene; Build passes the far clip distance.
 */
#include "LevelScene.h"

#include "platform/graphics/Camera.h"

namespace bw::test {

void AddMainCamera(Scene& scene, float farClip) {
    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>().FarClip = farClip;
}

}  // namespace bw::test
