#pragma once

#include "interactions/DriveInteraction.h"

#include <vector>

namespace bw {

// A vehicle the pet drives with the virtual joystick until the stop button or a DisembarkCollider; the pet then
// gets off where it got on, and the vehicle stays where it was driven unless `ReturnDriveObjectToPosition`.
// The behaviours on `EnabledObjects` run only while driving.
class DriveObjectInteraction : public DriveInteraction {
  public:
    Ref<SceneObject> PunchButton;
    std::vector<Ref<SceneObject>> EnabledObjects;
    glm::vec3 charStartPoint{0.0f};
    glm::vec3 charStartRotation{0.0f};

    void OnStart() override;
    void HandleInteraction() override;
    void Disembark() override;

    static void Describe(ClassInfo<DriveObjectInteraction>& c);

  protected:
    std::string_view KindName() const override { return "DriveObjectInteraction"; }
};

}  // namespace bw
