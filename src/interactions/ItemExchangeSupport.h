#pragma once

#include <string>

namespace bw {

class SceneObject;
class Text;

// Steps the speech and item-exchange kinds share.
namespace ItemExchange {

// Lets a held item go: under the scene root (world pose kept), its rigid body (if it has one) dynamic, and with
// `dropKind` also activated first and with gravity switched on. An item without a body is still let go; it just
// does not fall.
void LetGo(SceneObject& item, bool dropKind);

// Shows `message` on `label` (enabled); false, showing nothing, when either is missing or empty.
bool ShowOn(Text* label, const std::string& message);

}  // namespace ItemExchange

}  // namespace bw
