/*
 * Looks up component classes, their fields and operations, and enum values, answering null or
 * false when nothing matches. Operations are found through a map from name to position that
 * AddOperation keeps in step with the list, while fields and enum values are scanned in order. The
 * registry owns each description through its type map, and the name map only points at it.
 */
#include "platform/core/ClassInfo.h"

#include "platform/core/Component.h"

namespace bw {

const char* CallArgKindName(const CallArg& arg) {
    // The numbers follow the order of the alternatives in CallArg, so reordering that variant
    // changes the names without a compile error.
    switch (arg.index()) {
        case 0: return "none";
        case 1: return "bool";
        case 2: return "int";
        case 3: return "float";
        case 4: return "string";
        default: return "value";
    }
}

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Value: return "value";
    }
    return "none";
}

const std::string* EnumInfo::NameOf(int value) const {
    for (const auto& [n, v] : values) {
        if (v == value) return &n;
    }
    return nullptr;
}

bool EnumInfo::ValueOf(std::string_view valueName, int& out) const {
    for (const auto& [n, v] : values) {
        if (n == valueName) {
            out = v;
            return true;
        }
    }
    return false;
}

const FieldInfo* ClassInfoBase::FindField(std::string_view name) const {
    for (const FieldInfo& f : mFields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const OperationInfo* ClassInfoBase::FindOperation(std::string_view name) const {
    auto it = mOperationIndex.find(std::string(name));
    return it == mOperationIndex.end() ? nullptr : &mOperations[it->second];
}

void ClassInfoBase::AddOperation(OperationInfo op) {
    // A derived class may redefine an operation of its base: the later description wins.
    auto it = mOperationIndex.find(op.name);
    if (it != mOperationIndex.end()) {
        // Replaced in place, so the position stored in the index stays right.
        mOperations[it->second] = std::move(op);
        return;
    }
    mOperationIndex.emplace(op.name, mOperations.size());
    mOperations.push_back(std::move(op));
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ClassInfoBase* ComponentRegistry::Find(std::string_view name) const {
    auto it = mByName.find(std::string(name));
    return it == mByName.end() ? nullptr : it->second;
}

const ClassInfoBase* ComponentRegistry::Find(std::type_index type) const {
    auto it = mByType.find(type);
    return it == mByType.end() ? nullptr : it->second.get();
}

const ClassInfoBase* ComponentRegistry::Of(const Component& component) const {
    // typeid gives the component's exact class, so an unregistered class is not found through a
    // registered base.
    return Find(std::type_index(typeid(component)));
}

const ClassInfoBase& ComponentRegistry::Add(std::type_index type, std::unique_ptr<ClassInfoBase> info) {
    const ClassInfoBase* raw = info.get();
    // A second type registered under the same name takes the name over; the first stays reachable
    // by type.
    mByName[raw->Name()] = raw;
    // Needs a type that is not in the map yet, which Register checks: otherwise emplace would keep
    // the old entry and `raw` would not outlive this call.
    mByType.emplace(type, std::move(info));
    return *raw;
}

}  // namespace bw
