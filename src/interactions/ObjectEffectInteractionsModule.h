#pragma once

namespace bw {

// Registers the interaction kinds that change the object acted on (push, popup, fire, rocket, scale, turn, dominoes,
// material property, animation, particles, enable, script removal, text, drink filters, emotes, sand castle, animal
// figures), after the interaction framework and the platform parts they use. Idempotent.
void RegisterObjectEffectInteractionsModule();

}  // namespace bw
