#pragma once

#include <string>
#include <variant>

namespace bw {

// What a key holds. The order of the alternatives is the type code written to the saved-progress file; never
// reorder them.
using StoreValue = std::variant<int, float, std::string>;

enum class StoreType { Int = 0, Float = 1, String = 2 };

inline StoreType TypeOf(const StoreValue& value) { return static_cast<StoreType>(value.index()); }

inline const char* StoreTypeName(StoreType type) {
    switch (type) {
        case StoreType::Int: return "an int";
        case StoreType::Float: return "a float";
        case StoreType::String: return "a string";
    }
    return "an unknown type";
}

}  // namespace bw
