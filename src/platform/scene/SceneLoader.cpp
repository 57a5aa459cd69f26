/*
 * Turns scene or template data into objects by running a SceneBuilder that draws its templates
 * from the library for the content root. Both whole-scene loads go through Build, which puts the
 * parsed tree back into a static slot where the next load picks it up. A single instance does not
 * touch that slot: it is built, placed and then activated, in that order.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/TemplateLibrary.h"

namespace bw {

namespace {
// The last scene file's parsed tree is kept so the next load reuses its memory.
std::unique_ptr<SceneDocument>& SpareDocument() {
    static std::unique_ptr<SceneDocument> spare;
    return spare;
}

Status Build(Scene& scene, Result<std::unique_ptr<SceneDocument>> parsed, const std::filesystem::path& contentRoot) {
    if (!parsed) return Status::Failure(parsed.Error());
    std::unique_ptr<SceneDocument> doc = std::move(parsed.Value());
    Status status = SceneBuilder(scene, TemplateLibrary::ForRoot(contentRoot)).BuildScene(*doc);
    // Put back even when the build failed; a parse failure has already returned above, with no
    // tree to keep.
    SpareDocument() = std::move(doc);
    return status;
}
}  // namespace

Status SceneLoader::LoadFile(Scene& scene, const std::filesystem::path& file,
                             const std::filesystem::path& contentRoot) {
    return Build(scene, SceneDocument::Load(file, std::move(SpareDocument())), contentRoot);
}

Status SceneLoader::LoadText(Scene& scene, std::string_view json, std::string_view label,
                             const std::filesystem::path& contentRoot) {
    return Build(scene, SceneDocument::Parse(json, std::string(label), std::move(SpareDocument())), contentRoot);
}

Result<SceneObject*> SceneLoader::Instantiate(Scene& scene, std::string_view templatePath, const Placement& placement,
                                              const std::filesystem::path& contentRoot) {
    bool wantActive = true;
    SceneBuilder builder(scene, TemplateLibrary::ForRoot(contentRoot));
    Result<SceneObject*> built = builder.BuildInstance(templatePath, placement.parent, wantActive);
    if (!built) return built;
    SceneObject& root = *built.Value();
    // Placed before activation, so enable callbacks already see the final position and rotation.
    if (placement.placed) root.GetTransform().SetPositionAndRotation(placement.position, placement.rotation);
    if (scene.IsLive() && wantActive) scene.ActivateAsLoaded(root);
    return built;
}

void SceneLoader::ForgetTemplates() { TemplateLibrary::ClearAll(); }

namespace {
int64_t gExpansionLimit = SceneLoader::cDefaultExpansionLimit;
bool gCopiesBuiltTemplates = true;
}  // namespace

bool SceneLoader::CopiesBuiltTemplates() { return gCopiesBuiltTemplates; }

void SceneLoader::SetCopiesBuiltTemplates(bool copies) { gCopiesBuiltTemplates = copies; }

int64_t SceneLoader::ExpansionLimit() { return gExpansionLimit; }

// A limit of 0 or -5 becomes 1,000,000; 1 is the smallest value taken as given.
void SceneLoader::SetExpansionLimit(int64_t limit) { gExpansionLimit = limit > 0 ? limit : cDefaultExpansionLimit; }

}  // namespace bw
