#pragma once

namespace bw {

// Registers the navigation components (NavMeshSource, NavAgent). Idempotent. The game adds the service itself
// (engine.AddSubsystem<NavMeshSystem>()); static colliders reach the bake through
// NavMeshSystem::AddGeometryProvider.
void RegisterNavModule();

}  // namespace bw
