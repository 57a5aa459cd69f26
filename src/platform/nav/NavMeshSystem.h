#pragma once

#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"
#include "platform/nav/NavMesh.h"

#include <functional>
#include <optional>
#include <string>

namespace bw {

// The scene's navigation mesh. When a scene has loaded it gathers the static walkable geometry: every active
// object marked static with a NavMeshSource, plus whatever the registered geometry providers add (the physics
// module adds its static colliders this way). It then reuses the baked file beside the scene,
// <content>/scenes/<Scene>.nav, when that file is at least as new as the scene file and was baked from the same
// geometry and settings; otherwise it bakes (and, if asked to, writes the file). A scene with no static geometry
// has no mesh; agents then stay put and line-of-sight tests report blocked. A baked file that can't be read is
// reported and baked again; a failed bake is logged as an error naming the scene, and the scene runs without a
// mesh.
class NavMeshSystem : public Subsystem {
  public:
    // Adds world-space triangles of a scene's static geometry. Providers are process-wide, kept across runs, and
    // called in the order they were added; a module registers its provider once, from its Register...Module().
    using GeometryProvider = std::function<void(Scene&, TriangleSoup&)>;
    static int AddGeometryProvider(GeometryProvider provider);
    static void RemoveGeometryProvider(int id);

    NavMeshSettings& Settings() { return mSettings; }
    // The content folder the scene files are in ("<dir>/scenes/<Scene>.nav"); ContentPaths::Root() unless set.
    void SetContentDirectory(std::string directory) { mContentDirectory = std::move(directory); }
    std::string ContentDirectory() const;
    // Write the baked file beside the scene after a bake (the editor and the content build do; the game doesn't).
    void SetSaveBakedFiles(bool save) { mSaveBakedFiles = save; }
    std::string BakedFilePath(const std::string& sceneName) const;

    // Gathers, loads or bakes for `scene` now; SceneLoaded calls this.
    Status Build(Scene& scene);
    // The scene's static navigation geometry.
    void Gather(Scene& scene, TriangleSoup& soup) const;
    bool HasMesh() const { return mMesh.has_value(); }
    const NavMesh* Mesh() const { return mMesh ? &*mMesh : nullptr; }
    void SetMesh(NavMesh mesh) { mMesh = std::move(mesh); }
    void ClearMesh() { mMesh.reset(); }
    // How the current mesh came to be: "baked", "loaded" or "none".
    const std::string& Origin() const { return mOrigin; }

    // True when the mesh blocks the straight line between the two points (or there is no mesh).
    bool Raycast(const glm::vec3& from, const glm::vec3& to, glm::vec3* hitPoint = nullptr) const;
    bool HasLineOfSight(const glm::vec3& from, const glm::vec3& to) const { return !Raycast(from, to); }

    void SceneLoaded(Scene& scene) override;
    void SceneUnloading(Scene& scene) override;

  private:
    NavMeshSettings mSettings;
    std::string mContentDirectory;
    bool mSaveBakedFiles = false;
    std::optional<NavMesh> mMesh;
    std::string mOrigin = "none";
};

}  // namespace bw
