#pragma once

namespace bw {

// Registers Animator, Animation and SpriteSheetAnimation, and a reset that forgets the loaded clips and
// controllers between runs. Idempotent. The engine also needs an AnimationSystem subsystem.
void RegisterAnimModule();

}  // namespace bw
