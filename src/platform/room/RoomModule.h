#pragma once

namespace bw {

// Registers NetworkView with the component registry. Idempotent.
void RegisterRoomModule();

}  // namespace bw
