#pragma once

#include "platform/core/Result.h"
#include "platform/core/Scene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace bw {

// Makes an instance of a template ("pets/Sammy" is <content>/templates/pets/Sammy.json) at run time, from the
// content folder of the engine's ContentSceneSource (else ContentPaths::Root()). Templates are parsed once and
// kept. In a live scene an active instance runs every creation step of its components, then their enable
// callbacks, before the call returns; its start steps come with the next frame. On a bad or missing template it
// logs one error line, adds nothing and returns null.
SceneObject* Instantiate(Scene& scene, std::string_view templatePath, SceneObject* parent = nullptr);
// The same, placed at a world position and rotation.
SceneObject* Instantiate(Scene& scene, std::string_view templatePath, const glm::vec3& position,
                         const glm::quat& rotation, SceneObject* parent = nullptr);
SceneObject* Instantiate(Scene& scene, std::string_view templatePath, const glm::vec3& position,
                         SceneObject* parent = nullptr);

// As Instantiate, with the error returned instead of logged.
Result<SceneObject*> TryInstantiate(Scene& scene, std::string_view templatePath, SceneObject* parent = nullptr);

}  // namespace bw
