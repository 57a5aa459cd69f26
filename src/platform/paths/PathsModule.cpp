/*
 * Enters the two path component types in the component registry under their class names.
 */
#include "platform/paths/PathsModule.h"

#include "platform/paths/Spline.h"
#include "platform/paths/WaypointPath.h"

namespace bw {

void RegisterPathsModule() {
    ComponentRegistry::Instance().Register<WaypointPath>("WaypointPath");
    ComponentRegistry::Instance().Register<Spline>("Spline");
}

}  // namespace bw
