#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace bw {

// Copies one described field's value from `from` to `to`, records and arrays whole. References (and a binding's
// target) go through `remap`, which takes the source's object and returns the one the copy should point at: a
// copy made alongside, or the same object when it was not copied.
template <class Remap> void CopyFieldValue(const TypeDesc& type, void* to, const void* from, const Remap& remap) {
    switch (type.kind) {
        case FieldKind::Bool: *static_cast<bool*>(to) = *static_cast<const bool*>(from); return;
        case FieldKind::Int: type.setInt(to, type.getInt(from)); return;
        case FieldKind::Float: type.setFloat(to, type.getFloat(from)); return;
        case FieldKind::String: *static_cast<std::string*>(to) = *static_cast<const std::string*>(from); return;
        case FieldKind::Enum: type.setEnum(to, type.getEnum(from)); return;
        case FieldKind::Vec2: *static_cast<glm::vec2*>(to) = *static_cast<const glm::vec2*>(from); return;
        case FieldKind::Vec3: *static_cast<glm::vec3*>(to) = *static_cast<const glm::vec3*>(from); return;
        case FieldKind::Vec4: *static_cast<glm::vec4*>(to) = *static_cast<const glm::vec4*>(from); return;
        case FieldKind::Quat: *static_cast<glm::quat*>(to) = *static_cast<const glm::quat*>(from); return;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Object* target = type.getRef(from);
            type.setRef(to, target ? remap(target) : nullptr);
            return;
        }
        case FieldKind::Binding: {
            auto& b = *static_cast<CallBinding*>(to);
            b = *static_cast<const CallBinding*>(from);
            if (SceneObject* target = b.target.Get()) {
                b.target = Ref<SceneObject>(static_cast<SceneObject*>(remap(target)));
            }
            return;
        }
        case FieldKind::Record:
            for (const FieldInfo& field : *type.recordFields) {
                CopyFieldValue(*field.type, field.address(to), field.address(const_cast<void*>(from)), remap);
            }
            return;
        case FieldKind::Array: {
            const size_t n = type.arraySize(from);
            type.arrayResize(to, n);
            for (size_t i = 0; i < n; ++i) {
                CopyFieldValue(*type.element, type.arrayAt(to, i), type.arrayAt(const_cast<void*>(from), i), remap);
            }
            return;
        }
    }
}

}  // namespace bw
