#pragma once

#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace bw {

class Animator;
class Component;
class Scene;
class SceneObject;

// Steps the climb, move, follow and jump kinds share.
namespace MoveSupport {

// One entry of `points` picked uniformly with the engine's random; null when none is left (empty or all gone).
SceneObject* PickPoint(const std::vector<Ref<SceneObject>>& points);

// A journey of base `seconds` stretched by a random share of up to half: seconds + r x seconds, r in [0, 0.5].
float StretchedDuration(float seconds);

// The first animator on `object` or below it (self first, depth-first).
Animator* FirstAnimator(SceneObject& object);

// Sets `trigger` on the first animator on `object` or below it; an empty name or a missing animator is skipped.
void SetTrigger(SceneObject& object, std::string_view trigger);

// The player root "CharController", active or not. A small scene may lack it: null, with one log line naming
// `kind` and the object asking the first time (`warned` remembers it).
SceneObject* FindPlayerRoot(Scene& scene, std::string_view kind, const SceneObject& asking, bool& warned);

// The first component in the scene whose registered class is `typeName` (or derives from it), in scene order,
// active objects first. Used for partners of other libraries that are reached by name.
Component* FindComponentByType(Scene& scene, std::string_view typeName);

// Calls an operation without argument on `component`; false when it has none by that name.
bool CallByName(Component& component, std::string_view operation);

}  // namespace MoveSupport

}  // namespace bw
