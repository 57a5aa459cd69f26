#pragma once

namespace bw {

// Registers the waypoint-path and spline components (WaypointPath, Spline). Idempotent.
void RegisterPathsModule();

}  // namespace bw
