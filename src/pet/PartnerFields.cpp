/*
 * Looks up component classes, fields and operations by name at run time, and reports a failed
 * lookup through the return value.
 */
#include "pet/PartnerFields.h"

#include "platform/core/ClassInfo.h"

namespace bw {

bool ReadPartnerNumber(const SceneObject& object, std::string_view typeName, std::string_view field, float& out) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(typeName);
    if (!info) return false;
    for (const auto& component : object.Components()) {
        // The first live component that matches decides the result: if it lacks the field, later
        // ones are not tried.
        if (component->IsDestroyed() || !info->IsA(*component)) continue;
        const ClassInfoBase* own = component->Info();
        const FieldInfo* found = own ? own->FindField(field) : nullptr;
        if (!found) return false;
        void* address = found->address(static_cast<Component*>(component.get()));
        if (found->type->kind == FieldKind::Float) {
            // The output is written only on success, so a caller's default survives a false
            // return.
            out = static_cast<float>(found->type->getFloat(address));
            return true;
        }
        if (found->type->kind == FieldKind::Int) {
            out = static_cast<float>(found->type->getInt(address));
            return true;
        }
        return false;
    }
    return false;
}

bool CallIfDescribed(Component& component, std::string_view operation) {
    const ClassInfoBase* info = component.Info();
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    // An operation that expects an argument is refused here, since the call below passes an empty
    // CallArg.
    if (!op || op->arg != ArgKind::None) return false;
    return op->call(component, CallArg{});
}

}  // namespace bw
