/*
 * Looks for both drive kinds on the object of the entering collider and tells each one found to
 * disembark. Disembark() returns early when no drive is on, so no check is needed here.
 */
#include "interactions/DisembarkCollider.h"

#include "interactions/DriveObjectInteraction.h"
#include "interactions/DriveToObjectInteraction.h"
#include "platform/physics/Collider.h"

namespace bw {

void DisembarkCollider::OnTriggerEnter(Collider& other) {
    SceneObject& entering = other.Object();
    if (auto* drive = entering.GetComponent<DriveObjectInteraction>()) drive->Disembark();
    if (auto* driveTo = entering.GetComponent<DriveToObjectInteraction>()) driveTo->Disembark();
}

void DisembarkCollider::Describe(ClassInfo<DisembarkCollider>& c) {
    c.Field("DisembarkObject", &DisembarkCollider::DisembarkObject);
}

}  // namespace bw
