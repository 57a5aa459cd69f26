#pragma once

namespace bw {

class Scene;
struct TriangleSoup;

// The level geometry a place's navigation mesh is baked from: the solid colliders of objects marked static.
// Boxes and meshes are surfaces an agent may walk on where their slope allows; spheres and capsules (tree trunks,
// posts, rocks) only block, so their rounded tops never become islands of floor. A `NavMeshModifier` above a
// collider can make its boxes and meshes block only as well.
void AddStaticColliders(Scene& scene, TriangleSoup& soup);

}  // namespace bw
