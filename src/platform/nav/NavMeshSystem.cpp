/*
 * Builds or loads one navigation mesh per scene. SceneLoaded runs Build, which gathers static
 * triangles into a soup, fingerprints them with the settings, and then accepts the file on disk or
 * bakes afresh. Geometry providers live in a process-wide map, while the mesh, its origin and the
 * settings belong to each system. Unloading a scene drops the mesh.
 */
#include "platform/nav/NavMeshSystem.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/scene/ContentPaths.h"

#include <filesystem>
#include <map>
#include <system_error>

namespace bw {

namespace {

// A function-local static is constructed on first use, so a provider can be added even during
// static initialisation. The map is ordered by id and ids only rise, which makes iteration follow
// the order of registration.
std::map<int, NavMeshSystem::GeometryProvider>& Providers() {
    static std::map<int, NavMeshSystem::GeometryProvider> providers;
    return providers;
}
int gNextProvider = 1;

}  // namespace

int NavMeshSystem::AddGeometryProvider(GeometryProvider provider) {
    const int id = gNextProvider++;
    Providers()[id] = std::move(provider);
    return id;
}

void NavMeshSystem::RemoveGeometryProvider(int id) { Providers().erase(id); }

std::string NavMeshSystem::ContentDirectory() const {
    return mContentDirectory.empty() ? ContentPaths::Root().string() : mContentDirectory;
}

std::string NavMeshSystem::BakedFilePath(const std::string& sceneName) const {
    return (std::filesystem::path(ContentDirectory()) / "scenes" / (sceneName + ".nav")).string();
}

void NavMeshSystem::Gather(Scene& scene, TriangleSoup& soup) const {
    scene.VisitObjects([&soup](SceneObject& object) {
        if (object.IsStatic() && object.ActiveInHierarchy()) {
            for (NavMeshSource* source : object.GetComponents<NavMeshSource>()) source->AddTo(soup);
        }
        return true;
    });
    for (auto& [id, provider] : Providers()) provider(scene, soup);
}

Status NavMeshSystem::Build(Scene& scene) {
    // Dropped before anything can return, so an empty scene or a failed bake never keeps the
    // previous scene's mesh.
    mMesh.reset();
    mOrigin = "none";
    TriangleSoup soup;
    Gather(scene, soup);
    if (soup.Empty()) return {};
    const uint64_t fingerprint = NavMesh::Fingerprint(soup, mSettings);

    namespace fs = std::filesystem;
    const std::string navPath = BakedFilePath(scene.Name());
    std::error_code ec;
    if (fs::exists(navPath, ec)) {
        const fs::path scenePath = ContentPaths::SceneFile(ContentDirectory(), scene.Name());
        // The comparison is strict: equal write times count as fresh. With no scene file on disk
        // the baked file is not considered older, and the fingerprint alone decides.
        const bool sceneNewer =
            fs::exists(scenePath, ec) && fs::last_write_time(scenePath, ec) > fs::last_write_time(navPath, ec);
        if (sceneNewer) {
            Log::Info(navPath + ": older than the scene; baking again");
        } else if (auto loaded = NavMesh::Load(navPath); !loaded) {
            Log::Warning(loaded.Error() + "; baking again");
        } else if (loaded->SourceFingerprint() != fingerprint) {
            Log::Info(navPath + ": baked from other geometry or settings; baking again");
        } else {
            mMesh = std::move(loaded.Value());
            mOrigin = "loaded";
            return {};
        }
    }
    auto baked = NavMesh::Bake(soup, mSettings);
    if (!baked) {
        const std::string error = "Scene \"" + scene.Name() + "\": " + baked.Error();
        Log::Error(error);
        return Status::Failure(error);
    }
    mMesh = std::move(baked.Value());
    mOrigin = "baked";
    // The new mesh is already in use here, so a failed save costs only a warning and Build still
    // succeeds.
    if (mSaveBakedFiles) {
        fs::create_directories(fs::path(navPath).parent_path(), ec);
        if (const Status saved = mMesh->Save(navPath); !saved) Log::Warning(saved.Error());
    }
    return {};
}

bool NavMeshSystem::Raycast(const glm::vec3& from, const glm::vec3& to, glm::vec3* hitPoint) const {
    if (!mMesh) {
        if (hitPoint) *hitPoint = from;
        return true;
    }
    return mMesh->Raycast(from, to, hitPoint);
}

// The status can be dropped because Build has already logged a failed bake.
void NavMeshSystem::SceneLoaded(Scene& scene) { (void)Build(scene); }

void NavMeshSystem::SceneUnloading(Scene&) {
    mMesh.reset();
    mOrigin = "none";
}

}  // namespace bw
