/*
 * Passes the player's entry into the trigger on to the scene's FollowYouInteraction components.
 */
#include "interactions/StopFollowingCollider.h"

#include "interactions/FollowYouInteraction.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace bw {

void StopFollowingCollider::OnTriggerEnter(Collider& other) {
    if (!other.Object().CompareTag("Player")) return;
    for (FollowYouInteraction* follower : GetScene().FindComponents<FollowYouInteraction>(true)) {
        // The list is gathered before the calls, so an entry destroyed in the meantime is skipped.
        if (!follower->IsDestroyed()) follower->OutOfBounds();
    }
}

void StopFollowingCollider::Describe(ClassInfo<StopFollowingCollider>&) {}

}  // namespace bw
