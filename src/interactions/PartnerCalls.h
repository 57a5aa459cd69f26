#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace bw {

// Calls `operation` on the first component of class `typeName` on `object`, when both exist. Partners such as
// the mission counter and the emotion trigger are optional, and may be built before they answer an operation,
// so an absent one is skipped without a log line. Returns whether the call ran.
bool CallPartner(SceneObject& object, std::string_view typeName, std::string_view operation);

}  // namespace bw
