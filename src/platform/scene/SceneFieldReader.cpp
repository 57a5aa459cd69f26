// Field values of scene data, read through the components' own descriptions (TypeDesc).
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneBuilder.h"

#include <cstring>

namespace bw {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::key_value_pair;
using simdjson::dom::object;

namespace {
// Which fields of one owner were already written, to refuse a key given twice: a second write could move
// storage that a pending reference points into.
class SeenFields {
  public:
    // Up to 64 fields are tracked in the one word, since indices 0 to 63 each have a bit there;
    // from 65 fields on the vector takes over.
    explicit SeenFields(size_t count) {
        if (count > 64) mMore.assign(count, false);
    }
    // True the first time an index is marked, false on a repeat. The index must be below the count
    // given to the constructor: neither the shift nor the vector access checks it.
    bool Mark(size_t index) {
        if (!mMore.empty()) {
            const bool was = mMore[index];
            mMore[index] = true;
            return !was;
        }
        const uint64_t bit = uint64_t{1} << index;
        const bool was = (mBits & bit) != 0;
        mBits |= bit;
        return !was;
    }

  private:
    // Bit i belongs to field i. Used only while mMore is empty, which is how Mark tells the two
    // forms apart.
    uint64_t mBits = 0;
    std::vector<bool> mMore;
};
}  // namespace

namespace {
// Fields are usually written in the order they are described, so the search starts after the last one found.
size_t FindField(const std::vector<FieldInfo>& fields, std::string_view key, size_t hint) {
    // Returns the index of the field, or the field count when no name matches. The hint may be as
    // large as the count, but no larger.
    const size_t n = fields.size();
    for (size_t i = 0; i < n; ++i) {
        // The search wraps round, so a key out of order is still found. With 3 fields and hint 2
        // it visits 2, 0, 1; with hint 3, just past the last field, it visits 0, 1, 2.
        const size_t index = hint + i < n ? hint + i : hint + i - n;
        const std::string& name = fields[index].name;
        if (name.size() == key.size() && std::memcmp(name.data(), key.data(), key.size()) == 0) return index;
    }
    return n;
}
}  // namespace

// Each key is matched to a described field, and ReadValue writes to the address that field gives
// within `owner`. The first error ends the loop with the earlier fields already written, so a
// false return leaves the owner half filled.
bool SceneBuilder::ReadFields(Scope& scope, const std::vector<FieldInfo>& fields, void* owner, object obj,
                              std::string_view ownerName, Component* component, std::vector<uint16_t>* written) {
    SeenFields seen(fields.size());
    size_t hint = 0;
    for (key_value_pair kv : obj) {
        const std::string_view key = kv.key;
        if (component) {
            // For a component these two keys are taken before the field search, so a described
            // field named "type" or "enabled" could not be set from scene data. In a record, which
            // passes no component, they are looked up like other names.
            if (key == "type") continue;
            if (key == "enabled") {
                bool on = true;
                // simdjson's get returns an error code, so a true result here and in the reads
                // below means the value has the wrong type.
                if (kv.value.get(on)) {
                    JsonPathScope at(scope.path, key);
                    return FailExpected(scope, "bool", kv.value);
                }
                component->SetEnabled(on);
                continue;
            }
        }
        // The key stays on the path while its value is read, so that errors and the paths saved
        // with pending references lead to this field.
        JsonPathScope at(scope.path, key);
        const size_t index = FindField(fields, key, hint);
        if (index == fields.size()) {
            return Fail(scope, std::string(ownerName) + " has no field \"" + std::string(key) + "\"");
        }
        if (!seen.Mark(index)) return Fail(scope, "the field is given twice");
        hint = index + 1;
        // Logged before the value is read, so a field whose value then fails is in the log too.
        // What is written inside a record or array counts as this one outer field, because
        // ReadValue passes no log down.
        if (written) written->push_back(static_cast<uint16_t>(index));
        const FieldInfo& field = fields[index];
        if (!ReadValue(scope, *field.type, field.address(owner), kv.value)) return false;
    }
    return true;
}

// Writes one value of the described type into `slot`, which must point to storage of just that
// type because the casts below are unchecked. Records and arrays recurse through here. True means
// the value is stored or, for a reference, queued in the scope; false means the error has been
// reported.
bool SceneBuilder::ReadValue(Scope& scope, const TypeDesc& type, void* slot, element value) {
    switch (type.kind) {
        case FieldKind::Bool: {
            bool b = false;
            if (value.get(b)) return FailExpected(scope, "bool", value);
            *static_cast<bool*>(slot) = b;
            return true;
        }
        case FieldKind::Int: {
            int64_t i = 0;
            // The limits come from the field's own type and are checked before setInt, so the
            // setter gets only values within them.
            if (!ReadInt(scope, value, type.minValue, type.maxValue, i, "int")) return false;
            type.setInt(slot, i);
            return true;
        }
        case FieldKind::Float: {
            double d = 0;
            // simdjson converts whole numbers here, so 3 is as good as 3.0 for a float field. The
            // range is checked on the double: 1e39 is a valid double but is refused.
            if (value.get(d)) return FailExpected(scope, "float", value);
            if (!FitsFloat(d)) return Fail(scope, cFloatRange);
            type.setFloat(slot, d);
            return true;
        }
        case FieldKind::String: {
            std::string_view text;
            if (value.get(text)) return FailExpected(scope, "string", value);
            // Copied, since the view points into the parsed document's buffer and the field must
            // not depend on it.
            static_cast<std::string*>(slot)->assign(text.data(), text.size());
            return true;
        }
        case FieldKind::Enum: {
            std::string_view name;
            if (value.get(name)) return FailExpected(scope, "a " + type.name + " name", value);
            int v = 0;
            if (!type.enumInfo->ValueOf(name, v)) {
                // The error lists the accepted names in the order the enum describes them, with a
                // comma before all but the first: "A", then "A, B".
                std::string names;
                for (const auto& entry : type.enumInfo->values) names += (names.empty() ? "" : ", ") + entry.first;
                return Fail(scope,
                            "\"" + std::string(name) + "\" is not a " + type.name + " (expected one of " + names + ")");
            }
            type.setEnum(slot, v);
            return true;
        }
        // The vector cases pass the address of x and let ReadFloats write on from there, which
        // relies on glm keeping the members next to each other in x, y, z, w order.
        case FieldKind::Vec2: return ReadFloats(scope, value, &static_cast<glm::vec2*>(slot)->x, 2, "vec2 [x, y]");
        case FieldKind::Vec3: return ReadFloats(scope, value, &static_cast<glm::vec3*>(slot)->x, 3, "vec3 [x, y, z]");
        case FieldKind::Vec4:
            return ReadFloats(scope, value, &static_cast<glm::vec4*>(slot)->x, 4, "vec4 [x, y, z, w]");
        case FieldKind::Quat: {
            array list;
            const char* what = "a rotation: Euler degrees [x, y, z] or a quaternion [x, y, z, w]";
            if (value.get(list)) return FailExpected(scope, what, value);
            float q[4] = {0, 0, 0, 1};
            const size_t n = list.size();
            // The length picks the meaning, three for Euler degrees and four for a quaternion. It
            // must be checked before ReadFloats, which writes as many floats as it is told and has
            // room for only four in `q`.
            if (n != 3 && n != 4)
                return Fail(scope, std::string("expected ") + what + ", got " + std::to_string(n) + " numbers");
            if (!ReadFloats(scope, value, q, n, what)) return false;
            // The file puts w last while this constructor takes it first, hence q[3] in front.
            glm::quat r =
                n == 3 ? Transform::EulerToQuat(glm::vec3(q[0], q[1], q[2])) : glm::quat(q[3], q[0], q[1], q[2]);
            // The squared length is compared, so a quaternion shorter than about one millionth is
            // refused as having no usable direction to normalize. Others need not be unit length
            // in the file: [0, 0, 0, 2] has a squared length of 4 and is stored as [0, 0, 0, 1].
            if (glm::dot(r, r) < 1e-12f) return Fail(scope, "a rotation quaternion cannot be zero");
            *static_cast<glm::quat*>(slot) = glm::normalize(r);
            return true;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: return ReadRef(scope, type, slot, value);
        case FieldKind::Binding: return ReadBinding(scope, slot, value);
        case FieldKind::Record: {
            object obj;
            if (value.get(obj)) return FailExpected(scope, "an object", value);
            // The record's slot is the owner its inner fields are addressed from.
            return ReadFields(scope, *type.recordFields, slot, obj, "the record", nullptr);
        }
        case FieldKind::Array: {
            array list;
            if (value.get(list)) return FailExpected(scope, type.name, value);
            // Resized once, before any element is read: references inside the elements queue the
            // addresses of their slots, and a later resize could move them. An empty list leaves
            // an empty array.
            type.arrayResize(slot, list.size());
            size_t index = 0;
            for (element item : list) {
                JsonPathScope at(scope.path, index);
                if (!ReadValue(scope, *type.element, type.arrayAt(slot, index), item)) return false;
                ++index;
            }
            return true;
        }
    }
    return Fail(scope, "a field of a kind scene data cannot hold");
}

// Null is written at once. Any other reference is only checked for form and queued, because its id
// may belong to an object further on in the file; the slot keeps its old value until the
// references are resolved, and must stay at the same address until then.
bool SceneBuilder::ReadRef(Scope& scope, const TypeDesc& type, void* slot, element value) {
    if (value.is_null()) {
        type.setRef(slot, nullptr);
        return true;
    }
    const bool wantsComponent = type.kind == FieldKind::ComponentRef;
    object obj;
    if (value.get(obj)) {
        return FailExpected(
            scope, wantsComponent ? "{\"ref\": id} or {\"ref\": id, \"component\": type}" : "{\"ref\": id}", value);
    }
    PendingRef ref{slot, &type, 0, {}, 0, wantsComponent ? PendingRef::Kind::Component : PendingRef::Kind::Object};
    // A flag of its own, because every 64-bit id is accepted, 0 and negative ones included, so no
    // id value could mean "not given".
    bool hasRef = false;
    for (key_value_pair kv : obj) {
        JsonPathScope at(scope.path, kv.key);
        if (kv.key == "ref") {
            if (!ReadInt(scope, kv.value, INT64_MIN, INT64_MAX, ref.id, "an object id")) return false;
            hasRef = true;
        } else if (kv.key == "component" && wantsComponent) {
            // The name stays a view into the document, which therefore has to outlive the queued
            // reference.
            if (kv.value.get(ref.component)) return FailExpected(scope, "a component type name", kv.value);
            // Only the type name is checked here; the object itself is not looked up yet. For a
            // plain object reference "component" falls through to the unknown key error.
            if (!ComponentRegistry::Instance().Find(ref.component)) {
                return Fail(scope, "unknown component type \"" + std::string(ref.component) + "\"");
            }
        } else {
            return Fail(scope, wantsComponent ? "unknown key in a reference (expected ref, component)"
                                              : "unknown key in an object reference (expected ref)");
        }
    }
    if (!hasRef) return Fail(scope, "a reference needs \"ref\": the id of an object in this file");
    // Saved after the loop, when the inner keys are off the path again, so a later error names the
    // field and not its "ref" key.
    ref.path = scope.path.Save();
    scope.refs.push_back(ref);
    return true;
}

// The keys are collected first because they may come in any order, while the checks build on each
// other: the component type gives the operation, and the operation decides what argument is
// allowed. The binding's own members are written at the end, so a failure leaves them as they
// were.
bool SceneBuilder::ReadBinding(Scope& scope, void* slot, element value) {
    object obj;
    if (value.get(obj)) {
        return FailExpected(scope, "a binding {\"target\", \"component\", \"operation\", \"arg\"}", value);
    }
    auto& binding = *static_cast<CallBinding*>(slot);
    // An element holds nothing readable until its flag is set.
    element target, component, operation, arg;
    bool hasTarget = false, hasComponent = false, hasOperation = false, hasArg = false;
    for (key_value_pair kv : obj) {
        if (kv.key == "target")
            target = kv.value, hasTarget = true;
        else if (kv.key == "component")
            component = kv.value, hasComponent = true;
        else if (kv.key == "operation")
            operation = kv.value, hasOperation = true;
        else if (kv.key == "arg")
            arg = kv.value, hasArg = true;
        else {
            JsonPathScope at(scope.path, kv.key);
            return Fail(scope, "unknown key in a binding (expected target, component, operation, arg)");
        }
    }
    // The first missing key in this order is reported: with only "target" given, the error asks
    // for "component". A missing "arg" is judged later, since it depends on the operation.
    if (!hasTarget || !hasComponent || !hasOperation) {
        return Fail(scope, std::string("a binding needs ") + (!hasTarget      ? "\"target\""
                                                              : !hasComponent ? "\"component\""
                                                                              : "\"operation\""));
    }
    std::string_view typeName;
    const ClassInfoBase* info = nullptr;
    {
        JsonPathScope at(scope.path, "component");
        if (component.get(typeName)) return FailExpected(scope, "a component type name", component);
        info = ComponentRegistry::Instance().Find(typeName);
        if (!info) return Fail(scope, "unknown component type \"" + std::string(typeName) + "\"");
    }
    const OperationInfo* op = nullptr;
    {
        JsonPathScope at(scope.path, "operation");
        std::string_view opName;
        if (operation.get(opName)) return FailExpected(scope, "an operation name", operation);
        op = info->FindOperation(opName);
        if (!op) return Fail(scope, info->Name() + " has no operation \"" + std::string(opName) + "\"");
    }
    CallArg argument;
    {
        JsonPathScope at(scope.path, "arg");
        // An "arg" of null counts the same as no "arg": fine for an operation without an argument,
        // an error for one that needs it.
        const bool given = hasArg && !arg.is_null();
        if (op->arg == ArgKind::None) {
            if (given) return Fail(scope, op->name + " takes no argument");
        } else if (!given) {
            return Fail(scope, op->name + " needs an argument: " + ArgKindName(op->arg));
        } else {
            switch (op->arg) {
                case ArgKind::Bool: {
                    bool b = false;
                    if (arg.get(b)) return FailExpected(scope, "bool for " + op->name, arg);
                    argument = b;
                    break;
                }
                case ArgKind::Int: {
                    int64_t i = 0;
                    // Limited to 32 bits so that the cast to int below cannot change the value.
                    if (!ReadInt(scope, arg, INT32_MIN, INT32_MAX, i, "int for " + op->name)) return false;
                    argument = static_cast<int>(i);
                    break;
                }
                case ArgKind::Float: {
                    double d = 0;
                    if (arg.get(d)) return FailExpected(scope, "float for " + op->name, arg);
                    if (!FitsFloat(d)) return Fail(scope, cFloatRange);
                    argument = static_cast<float>(d);
                    break;
                }
                case ArgKind::String: {
                    std::string_view text;
                    if (arg.get(text)) return FailExpected(scope, "string for " + op->name, arg);
                    argument = std::string(text);
                    break;
                }
                default: return Fail(scope, op->name + " takes a value scene data cannot give");
            }
        }
    }
    {
        JsonPathScope at(scope.path, "target");
        object targetObj;
        // Unlike ReadRef, this does not accept null: a binding has to name a target object.
        if (target.get(targetObj)) return FailExpected(scope, "{\"ref\": id}", target);
        // The slot is the target inside the binding itself, so the binding must not move before
        // the references are resolved.
        PendingRef ref{
            &binding.target, &TypeOf<Ref<SceneObject>>(), 0, info->Name(), 0, PendingRef::Kind::BindingTarget};
        bool hasRef = false;
        for (key_value_pair kv : targetObj) {
            JsonPathScope atKey(scope.path, kv.key);
            if (kv.key != "ref") return Fail(scope, "unknown key in an object reference (expected ref)");
            if (!ReadInt(scope, kv.value, INT64_MIN, INT64_MAX, ref.id, "an object id")) return false;
            hasRef = true;
        }
        if (!hasRef) return Fail(scope, "a reference needs \"ref\": the id of an object in this file");
        // Saved inside this block, so the path still ends in "target".
        ref.path = scope.path.Save();
        scope.refs.push_back(ref);
    }
    binding.component = info->Name();
    binding.operation = op->name;
    binding.arg = std::move(argument);
    return true;
}

// `out` must have room for `count` floats. The length is checked before anything is written, but a
// bad item leaves the ones before it stored.
bool SceneBuilder::ReadFloats(Scope& scope, element value, float* out, size_t count, std::string_view what) {
    array list;
    if (value.get(list)) return FailExpected(scope, what, value);
    if (list.size() != count) {
        return Fail(scope, "expected " + std::string(what) + ", got " + std::to_string(list.size()) + " values");
    }
    size_t n = 0;
    for (element item : list) {
        double d = 0;
        if (item.get(d)) {
            // `n` grows only after a good item, so it is the index of the bad one: 1 for [1, "a",
            // 3].
            JsonPathScope at(scope.path, n);
            return FailExpected(scope, "a number", item);
        }
        if (!FitsFloat(d)) {
            JsonPathScope at(scope.path, n);
            return Fail(scope, cFloatRange);
        }
        out[n++] = static_cast<float>(d);
    }
    return true;
}

// Accepts only numbers written as integers; 2.0 is parsed as a double and refused as the wrong
// type. `out` is left alone on failure.
bool SceneBuilder::ReadInt(Scope& scope, element value, int64_t min, int64_t max, int64_t& out, std::string_view what) {
    const element_type kind = value.type();
    std::string text;
    if (kind == element_type::INT64) {
        const int64_t v = value.get_int64().value_unsafe();
        // Both limits are inclusive. With the 32-bit limits of a binding argument, 2147483647
        // passes and 3000000000 goes on to the range error.
        if (v >= min && v <= max) {
            out = v;
            return true;
        }
        text = std::to_string(v);
    } else if (kind == element_type::UINT64) {
        // simdjson uses this type only for integers above the int64 maximum, such as
        // 9223372036854775808. No `max` can reach that far, so the value is just turned into text
        // for the error.
        text = std::to_string(value.get_uint64().value_unsafe());
    } else {
        return FailExpected(scope, what, value);
    }
    return Fail(scope, text + " is out of range for " + std::string(what) + " (" + std::to_string(min) + " to " +
                           std::to_string(max) + ")");
}

}  // namespace bw
