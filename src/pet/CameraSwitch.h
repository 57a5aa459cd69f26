#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <vector>

namespace bw {

class VirtualCamera;

// Cycles a set of fixed virtual cameras: exactly one of their objects is active at a time, the director shows it.
// NextCam (bound to a button) moves to the next one, after the last back to the first. With no cameras listed
// nothing happens; entries whose camera is gone are skipped when switching objects off.
class CameraSwitch : public Component {
  public:
    std::vector<Ref<VirtualCamera>> cams;
    int currentCam = 0;

    void OnStart() override;
    void NextCam();

    static void Describe(ClassInfo<CameraSwitch>& c);

  private:
    void ShowOnly(int index);
};

}  // namespace bw
