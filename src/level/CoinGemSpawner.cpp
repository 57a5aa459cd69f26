/*
 * Destroys its own object at creation and registers nothing for scene data.
 */
#include "level/CoinGemSpawner.h"

#include "platform/core/Scene.h"

namespace bw {

void CoinGemSpawner::OnCreate() { GetScene().Destroy(Object()); }

void CoinGemSpawner::Describe(ClassInfo<CoinGemSpawner>&) {}

}  // namespace bw
