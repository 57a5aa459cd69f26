#pragma once

#include "platform/core/Result.h"
#include "platform/core/Scene.h"

#include <filesystem>
#include <string>

namespace bw {

// Writes a loaded scene back as a scene file (format: src/platform/scene/FORMAT.md), laid out for people and for
// diffs: every object is one entry of "objects" naming its parent by id, every key and field on a line of its
// own, fields at their class's default left out. A template instance is written as its template and what differs
// from a fresh copy of it: the root's own keys, components and children added to the root, and overrides for
// what changed or was added below. Loading the text gives the same scene.
//
// Fails, naming the object, on what a scene file cannot say: a component whose class is not described, a
// reference to an object inside a template instance, components or children of the template's removed from an
// instance, a value that is not a finite number. Main thread only; the scene is not changed.
struct SceneWriteOptions {
    // Writes every object as a plain object, template instances included: a file that no template edit
    // changes (frozen test scenes), and a canonical text of the scene for comparing two of them.
    bool expandTemplates = false;
};

class SceneWriter {
  public:
    using Options = SceneWriteOptions;
    // Templates are read from <contentRoot>/templates, to compare instances with.
    static Result<std::string> Write(const Scene& scene, const std::filesystem::path& contentRoot, Options options);
    static Result<std::string> Write(const Scene& scene, const std::filesystem::path& contentRoot) {
        return Write(scene, contentRoot, Options{});
    }
    // Writes the text to `file` through a temporary file beside it, so a failed write leaves the old file whole.
    static Status WriteFile(const Scene& scene, const std::filesystem::path& file,
                            const std::filesystem::path& contentRoot, Options options = Options());
};

}  // namespace bw
