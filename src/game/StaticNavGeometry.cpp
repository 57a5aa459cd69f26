/*
 * Gathers the scene's colliders one shape at a time and appends those that pass the level filter
 * to the soup, placed by their object's local-to-world matrix. Boxes and meshes get an area chosen
 * by `NavMeshModifier`, while spheres and capsules go in as enclosing boxes marked as obstacles.
 * The soup is not cleared first, so a second call with the same soup adds the geometry again.
 */
#include "game/StaticNavGeometry.h"

#include "platform/core/Scene.h"
#include "platform/nav/NavMeshModifier.h"
#include "platform/nav/TriangleSoup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace bw {

namespace {

// Judged at the moment of the call: a collider that is disabled, or whose object is inactive then,
// is left out even if it comes back later.
bool IsLevelGeometry(const Collider& collider) {
    return collider.Object().IsStatic() && !collider.IsTrigger() && collider.Enabled() &&
           collider.Object().ActiveInHierarchy();
}

// Full size, in the capsule's local space, of the box around it. Height is taken to include the
// round ends, so it cannot be less than the diameter: radius 0.5 and height 2 along X give (2, 1,
// 1), while height 0.6 gives (1, 1, 1).
glm::vec3 CapsuleBounds(const CapsuleCollider& capsule) {
    const float across = 2.0f * capsule.Radius();
    const float along = capsule.Height() > across ? capsule.Height() : across;
    switch (capsule.Direction()) {
        case CapsuleDirection::X: return {along, across, across};
        case CapsuleDirection::Y: return {across, along, across};
        case CapsuleDirection::Z: return {across, across, along};
    }
    // Reached only if the direction holds a value outside the three cases; it is then treated as
    // Y.
    return {across, along, across};
}

// Meshes are checked when a scene loads, but code may set their triangles later.
bool HasUsableTriangles(const MeshCollider& mesh) {
    const std::vector<int>& indices = mesh.Indices();
    if (indices.empty() || indices.size() % 3 != 0) return false;
    for (int index : indices) {
        // One bad index rejects the whole mesh, because the vertices and indices are handed to the
        // soup unaltered.
        if (index < 0 || static_cast<size_t>(index) >= mesh.Vertices().size()) return false;
    }
    return true;
}

uint8_t SurfaceArea(const Collider& collider) {
    return NavMeshModifier::AllowsWalking(collider.Object()) ? TriangleSoup::cWalkable : TriangleSoup::cObstacle;
}

}  // namespace

void AddStaticColliders(Scene& scene, TriangleSoup& soup) {
    for (BoxCollider* box : scene.FindComponents<BoxCollider>()) {
        if (!IsLevelGeometry(*box)) continue;
        soup.AddBox(box->Object().GetTransform().LocalToWorld(), box->Center(), box->Size(), SurfaceArea(*box));
    }
    for (MeshCollider* mesh : scene.FindComponents<MeshCollider>()) {
        if (!IsLevelGeometry(*mesh) || !HasUsableTriangles(*mesh)) continue;
        soup.AddMesh(mesh->Object().GetTransform().LocalToWorld(), mesh->Vertices(), mesh->Indices(),
                     SurfaceArea(*mesh));
    }
    for (SphereCollider* sphere : scene.FindComponents<SphereCollider>()) {
        if (!IsLevelGeometry(*sphere)) continue;
        soup.AddBox(sphere->Object().GetTransform().LocalToWorld(), sphere->Center(),
                    glm::vec3(2.0f * sphere->Radius()), TriangleSoup::cObstacle);
    }
    for (CapsuleCollider* capsule : scene.FindComponents<CapsuleCollider>()) {
        if (!IsLevelGeometry(*capsule)) continue;
        soup.AddBox(capsule->Object().GetTransform().LocalToWorld(), capsule->Center(), CapsuleBounds(*capsule),
                    TriangleSoup::cObstacle);
    }
}

}  // namespace bw
