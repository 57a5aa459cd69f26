/*
 * Makes template instances for code at run time by filling a Placement and passing it to
 * SceneLoader::Instantiate. The Instantiate overloads end in Make, which logs a failure and
 * returns null, while TryInstantiate hands the Result back unlogged.
 */
#include "platform/scene/Instantiate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/ContentSceneSource.h"
#include "platform/scene/SceneLoader.h"

namespace bw {

namespace {
// Asked again on each call, so the root follows the engine's current scene source. The cast gives
// null for another kind of source, and then the default root is used.
std::filesystem::path RootFor(Scene& scene) {
    if (auto* source = dynamic_cast<ContentSceneSource*>(scene.GetEngine().GetSceneSource())) return source->Root();
    return ContentPaths::Root();
}

SceneObject* Make(Scene& scene, std::string_view templatePath, const SceneLoader::Placement& placement) {
    Result<SceneObject*> made = SceneLoader::Instantiate(scene, templatePath, placement, RootFor(scene));
    if (!made) {
        Log::Error(made.Error());
        return nullptr;
    }
    return made.Value();
}
}  // namespace

SceneObject* Instantiate(Scene& scene, std::string_view templatePath, SceneObject* parent) {
    SceneLoader::Placement placement;
    placement.parent = parent;
    return Make(scene, templatePath, placement);
}

SceneObject* Instantiate(Scene& scene, std::string_view templatePath, const glm::vec3& position,
                         const glm::quat& rotation, SceneObject* parent) {
    SceneLoader::Placement placement;
    placement.parent = parent;
    // Marks position and rotation as given; the overload without them leaves this flag at its
    // default.
    placement.placed = true;
    placement.position = position;
    placement.rotation = rotation;
    return Make(scene, templatePath, placement);
}

SceneObject* Instantiate(Scene& scene, std::string_view templatePath, const glm::vec3& position, SceneObject* parent) {
    // glm::quat takes w first, so this is the identity rotation.
    return Instantiate(scene, templatePath, position, glm::quat(1, 0, 0, 0), parent);
}

Result<SceneObject*> TryInstantiate(Scene& scene, std::string_view templatePath, SceneObject* parent) {
    SceneLoader::Placement placement;
    placement.parent = parent;
    return SceneLoader::Instantiate(scene, templatePath, placement, RootFor(scene));
}

}  // namespace bw
