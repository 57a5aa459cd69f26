#pragma once

#include "platform/core/Result.h"
#include "platform/core/Scene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace bw {

// Reads scene files and template files (format: src/platform/scene/FORMAT.md) into scenes. Every error is one
// line naming the file and the JSON path (or line and column for bad syntax); nothing is logged here, so the
// caller decides how to report it. Main thread only.
class SceneLoader {
  public:
    // Fills a scene that is not live yet from a scene file. Templates come from <contentRoot>/templates.
    // On failure the scene holds a partial build and must be thrown away (no callback has run).
    static Status LoadFile(Scene& scene, const std::filesystem::path& file, const std::filesystem::path& contentRoot);
    // The same from text in memory; `label` names it in errors.
    static Status LoadText(Scene& scene, std::string_view json, std::string_view label,
                           const std::filesystem::path& contentRoot);

    // Where a new instance goes: under `parent`, optionally at a world position and rotation.
    struct Placement {
        SceneObject* parent = nullptr;
        bool placed = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1, 0, 0, 0};
    };
    // Makes one instance of the template at <contentRoot>/templates/<templatePath>.json. In a live scene an
    // active instance runs every creation step of its components, then their enable callbacks, before this
    // returns. On failure nothing of it remains in the scene.
    static Result<SceneObject*> Instantiate(Scene& scene, std::string_view templatePath, const Placement& placement,
                                            const std::filesystem::path& contentRoot);

    // Forgets the parsed templates, so changed files are read again.
    static void ForgetTemplates();

    // Whether an instance copies its template as built once (the default) rather than reading the template's file
    // again. Both make the same objects; reading the files each time is there to compare with.
    static bool CopiesBuiltTemplates();
    static void SetCopiesBuiltTemplates(bool copies);

    // The most objects and components together that one load (a scene file, or one template instance) may make,
    // templates inside templates included. A load past it is refused before it is built, naming the templates
    // that make the most, so a small file of templates that multiply cannot exhaust memory.
    static constexpr int64_t cDefaultExpansionLimit = 1'000'000;
    static int64_t ExpansionLimit();
    // Values below 1 restore the default.
    static void SetExpansionLimit(int64_t limit);
};

}  // namespace bw
