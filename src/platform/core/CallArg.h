#pragma once

#include <any>
#include <string>
#include <variant>

namespace bw {

// The argument of a call by name: none, one of the constants scene data can hold, or any other value a
// message carries in code (kept in std::any).
using CallArg = std::variant<std::monostate, bool, int, float, std::string, std::any>;

// "none", "bool", "int", "float", "string" or "value", for messages and load errors.
const char* CallArgKindName(const CallArg& arg);

}  // namespace bw
