#pragma once

namespace bw {

// Registers the interaction kinds, the scoring records and the prop motion components (idempotent).
void RegisterInteractionsModule();

}  // namespace bw
