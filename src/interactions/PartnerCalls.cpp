/*
 * Runs a named operation on an optional partner component of an object, using the registry in
 * place of the partner's header.
 */
#include "interactions/PartnerCalls.h"

#include "platform/core/ClassInfo.h"

namespace bw {

bool CallPartner(SceneObject& object, std::string_view typeName, std::string_view operation) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(typeName);
    if (!info) return false;
    for (const auto& component : object.Components()) {
        if (component->IsDestroyed() || !info->IsA(*component)) continue;
        const OperationInfo* op = component->Info() ? component->Info()->FindOperation(operation) : nullptr;
        // Only the first live match is asked; if it lacks the operation, the search ends without
        // trying later components.
        if (!op) return false;
        // The argument kind is not checked here, unlike in MoveSupport::CallByName, so pass the
        // name of an operation that takes none.
        return op->call(*component, CallArg{});
    }
    return false;
}

}  // namespace bw
