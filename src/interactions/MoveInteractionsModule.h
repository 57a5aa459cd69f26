#pragma once

namespace bw {

// Registers the interaction kinds that move the pet, an animal or the camera (climb, run to a point or through
// points, follow the pet to a pen and the volume that stops it, bounce pad, camera shown elsewhere), after the
// interaction framework and the platform parts they use. Idempotent.
void RegisterMoveInteractionsModule();

}  // namespace bw
