#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace bw {

// Reads the number field `field` of the first component of class `typeName` on
// `object`, through the class's description, so a partner kind can be consulted
// before (or without) linking against it. False when the class, the component
// or a float/int field by that name is missing.
bool ReadPartnerNumber(const SceneObject& object, std::string_view typeName, std::string_view field, float& out);

// Calls `operation` (no argument) on `component` when its class describes one;
// false otherwise, without a warning.
bool CallIfDescribed(Component& component, std::string_view operation);

}  // namespace bw
