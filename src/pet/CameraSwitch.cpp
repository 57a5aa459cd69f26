#include "pet/CameraSwitch.h"

#include "platform/camera/VirtualCamera.h"

namespace bw {

void CameraSwitch::Describe(ClassInfo<CameraSwitch>& c) {
    c.Field("cams", &CameraSwitch::cams);
    c.Field("currentCam", &CameraSwitch::currentCam);
    c.Operation("NextCam", &CameraSwitch::NextCam);
}

void CameraSwitch::ShowOnly(int index) {
    for (const Ref<VirtualCamera>& cam : cams) {
        if (VirtualCamera* c = cam.Get()) c->Object().SetActive(false);
    }
    if (VirtualCamera* shown = cams[static_cast<size_t>(index)].Get()) shown->Object().SetActive(true);
}

void CameraSwitch::OnStart() {
    if (cams.empty()) return;
    ShowOnly(0);
}

void CameraSwitch::NextCam() {
    if (cams.empty()) return;
    const int count = static_cast<int>(cams.size());
    // A value set from scene data or code may lie outside the list; carry on from the first camera then.
    currentCam = (currentCam >= 0 && currentCam < count - 1) ? currentCam + 1 : 0;
    ShowOnly(currentCam);
}

}  // namespace bw
