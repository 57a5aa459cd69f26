#pragma once

#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace bw {

class Component;
class RigidBody;
class SceneObject;

// Small steps the object-effect kinds share.
namespace ObjectEffect {

// The rigid body on `object`; a missing one is a scene error, logged naming the kind and the object.
RigidBody* RequireBody(SceneObject& object, std::string_view kind);

// The child of `root` (self first, depth-first, inactive ones included) by exact name; a missing one is a scene error,
// logged naming the kind and the object searched.
SceneObject* RequireChild(SceneObject& root, std::string_view name, std::string_view kind);

// Sets the active flag of each object that is still there; empty entries are skipped.
void SetActive(const Ref<SceneObject>& object, bool active);
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active);

// Whether a component is one of the game's behaviours rather than an engine part (colliders, bodies, anything drawn,
// sound sources, animators, particles, screen filters): the "scripts" some kinds switch on and off.
bool IsScript(const Component& component);

}  // namespace ObjectEffect

}  // namespace bw
