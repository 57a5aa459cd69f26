#pragma once

namespace bw {

// Registers the platform services' statics resets (the run's analytics events). Idempotent.
void RegisterPlatformServicesModule();

}  // namespace bw
