/*
 * Answers a press with StartAudio alone, without timers or a follow-on.
 */
#include "interactions/SimpleInteraction.h"

namespace bw {

void SimpleInteraction::HandleInteraction() { StartAudio(); }

void SimpleInteraction::Describe(ClassInfo<SimpleInteraction>& c) { c.Base<Interaction>(); }

}  // namespace bw
