#pragma once

namespace bw {

// Registers the ride and drive kinds (RideObjectInteraction, CorvaneSplineInteraction, DriveObjectInteraction,
// DriveToObjectInteraction) and DisembarkCollider, after the interaction framework and the platform parts their
// scene data names (paths, input, animation). Idempotent.
void RegisterTravelInteractionsModule();

}  // namespace bw
