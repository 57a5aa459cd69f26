#pragma once

namespace bw {

// Registers the speech and item-exchange kinds (SpeechInteraction, GiveItemInteraction, RecieveItemInteraction,
// DropItemInteraction) and what their scene data names. Idempotent.
void RegisterItemExchangeInteractionsModule();

}  // namespace bw
