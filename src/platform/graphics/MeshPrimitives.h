#pragma once

#include "platform/graphics/Mesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Cone, Torus, Dome, Bowl, Vase };

// Procedural meshes, centred on the origin, one sub-mesh each, with normals, uv0 and white colours.
// Vertex and index counts (s = segments around, r = rings from pole to pole, h = rings per hemisphere,
// n = plane segments per side):
//   Box                24 vertices (4 per face, so faces stay flat)       36 indices
//   Sphere(s, r)       (r + 1)(s + 1) vertices (seam and poles repeated)  6 s (r - 1) indices
//   Capsule(s, h)      (2h + 2)(s + 1) vertices                           12 s h indices
//   Cylinder(s)        4 (s + 1) vertices (side 2(s + 1), caps s + 1 each) 12 s indices
//   Plane(n)           (n + 1)^2 vertices                                 6 n^2 indices
//   Cone(s)            3 (s + 1) vertices (side 2(s + 1), base s + 1)      6 s indices
//   Torus(s, t)        (s + 1)(t + 1) vertices (t = segments round the tube) 6 s t indices
//   Lathe(profile, s)  (profile points)(s + 1) vertices                   6 s (points - 1) indices at most
// The shared defaults (what a primitive name in scene data gives): Box 1x1x1; Sphere radius 0.5, s 24, r 16;
// Capsule radius 0.5, height 2, s 24, h 8; Cylinder radius 0.5, height 2, s 24; Plane 10x10 on XZ facing +Y,
// n 10; Cone radius 0.5, height 1, s 24. The lathed ones fit the same unit box as the sphere (1 across, 1 high,
// centred), so a scale gives their size: Torus a ring lying on XZ (a rubber ring, a hoop, a rim) whose tube is a fifth
// of its width; Dome the top half of a sphere on a flat base (a bush, a hat's crown, a cushion); Bowl open at the top
// with a rolled rim and a wall a tenth of its width (a food bowl, a bucket, a basin); Vase a round belly, a waist and a
// flared lip, open at the top (a vase, a jug, a bottle with a narrow scale).
class MeshPrimitives {
  public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int hemisphereRings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Plane(float size = 10.0f, int segments = 10);
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A ring round Y: `radius` from the centre to the middle of the tube, `tube` the tube's radius.
    static std::shared_ptr<Mesh> Torus(float radius = 0.4f, float tube = 0.1f, int segments = 32,
                                       int tubeSegments = 12);
    // A surface of revolution round Y through `profile` (radius, height) points, top to bottom, with normals
    // smoothed along the profile except where it turns by more than 60 degrees (a crease: a lip, a base's edge).
    // A point of radius 0 closes the surface there. Fewer than two points give an empty mesh.
    static std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments = 24,
                                       const std::string& name = "Lathe");
    // A box of `size` whose edges and corners are rounded by `radius` (at most half the thinnest side), with
    // smooth normals; `segments` cells per 45 degrees of rounding: 6 (2 segments + 2)^2 vertices.
    static std::shared_ptr<Mesh> RoundedBox(const glm::vec3& size, float radius, int segments = 2);
    // The frame every rounded box is made from: each vertex holds the corner of the unit box it belongs to
    // (+-0.5 each way) as its position and the direction the rounding pushes it as its normal. A box of size s
    // rounded by r puts that vertex at s * p - 2 r p + r n with normal n, so one frame serves boxes of every size
    // and rounding (a renderer can do this per instance). Shared, never edit it.
    static std::shared_ptr<Mesh> BevelFrame();

    // One instance per type at the default size, made on first use and shared by every mesh filter that names
    // it. Never edit it; MeshFilter::GetMesh() hands out a private copy.
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);
    // A box in plain magenta, for a mesh that could not be loaded.
    static std::shared_ptr<Mesh> Placeholder();

    static const char* Name(PrimitiveType type);
    static bool FromName(std::string_view name, PrimitiveType& out);
    static std::string NameList();
};

}  // namespace bw
