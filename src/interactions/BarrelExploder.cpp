/*
 * Logs each time it is enabled and starts the referenced barrel's crush, which is skipped when the
 * reference is empty.
 */
#include "interactions/BarrelExploder.h"

#include "platform/core/Log.h"
#include "platform/physics/BarrelCrusher.h"

namespace bw {

void BarrelExploder::OnEnable() {
    Log::Info("BarrelExploder Crushing");
    if (BarrelCrusher* barrel = Barrel.Get()) barrel->StartCrush();
}

void BarrelExploder::Describe(ClassInfo<BarrelExploder>& c) { c.Field("Barrel", &BarrelExploder::Barrel); }

}  // namespace bw
