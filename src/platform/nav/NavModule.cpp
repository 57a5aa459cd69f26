/*
 * Enters three navigation component types in the component registry, each under a string that
 * matches its class name.
 */
#include "platform/nav/NavModule.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/NavMeshSource.h"

namespace bw {

void RegisterNavModule() {
    ComponentRegistry::Instance().Register<NavMeshSource>("NavMeshSource");
    ComponentRegistry::Instance().Register<NavAgent>("NavAgent");
    ComponentRegistry::Instance().Register<NavMeshModifier>("NavMeshModifier");
}

}  // namespace bw
