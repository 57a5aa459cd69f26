/*
 * Tests spheres against the view volumes of the running cameras. Gather stores world-space planes,
 * a layer mask and a size factor for each camera; Sees works from that stored copy alone, so later
 * camera changes go unnoticed until the next Gather. The spheres come from MeasureMeshes, in the
 * root's own space, and ToWorld places them as the root moves, which saves walking the hierarchy
 * again.
 */
#include "platform/graphics/CameraViews.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LayerMask.h"
#include "platform/graphics/MeshFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw {

void CameraViews::Gather(const Scene& scene) {
    mViews.clear();
    scene.ForEachRunning<Camera>([&](Camera& camera) {
        View& v = mViews.emplace_back();
        v.view = camera.ViewMatrix();
        const glm::mat4 m = camera.ProjectionMatrix() * v.view;
        // The clip volume's six sides (-w <= x, y, z <= w) as planes in world space.
        const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        // glm indexes columns first, so each row is picked across the four columns. A row dotted
        // with a point gives one clip coordinate, so row3 + row0 >= 0 says x >= -w.
        const glm::vec4 sides[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (int i = 0; i < 6; ++i) {
            const float length = glm::length(glm::vec3(sides[i]));
            // With a unit normal the plane's result is a distance in world units, which Sees can
            // compare with a radius. A plane without a normal is replaced by one that rejects
            // nothing.
            v.planes[static_cast<size_t>(i)] = length > 0 ? sides[i] / length : glm::vec4(0, 0, 0, 1);
        }
        v.orthographic = camera.Orthographic;
        // Radius times this over depth is the share of the view's height. At 60 degrees it is
        // about 1.73, so a radius of 1 at depth 10 covers 0.17.
        v.sizeScale = camera.Orthographic
                          ? 1.0f / std::max(camera.OrthographicSize, 1e-4f)
                          : 1.0f / std::tan(glm::radians(std::clamp(camera.FieldOfView, 1.0f, 179.0f)) * 0.5f);
        v.mask = camera.Mask();
    });
}

bool CameraViews::Sees(const glm::vec3& center, float radius, int layer, float* largest) const {
    bool seen = false;
    float share = 0;
    for (const View& v : mViews) {
        if (!LayerMask::Contains(v.mask, layer)) continue;
        bool inside = true;
        for (const glm::vec4& plane : v.planes) {
            // Only a sphere wholly behind one plane is dropped. One near a corner can pass all six
            // while just outside, so the test errs towards seen.
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
                inside = false;
                break;
            }
        }
        if (!inside) continue;
        seen = true;
        // One view settles the yes or no; the largest share needs them all.
        if (!largest) break;
        // Depth is held to at least the radius, so a camera close to or inside the sphere doesn't
        // produce a huge or negative share.
        const float depth = v.orthographic ? 1.0f : std::max((v.view * glm::vec4(center, 1.0f)).z, radius);
        share = std::max(share, radius * v.sizeScale / depth);
    }
    if (largest) *largest = share;
    return seen;
}

bool CameraViews::MeasureMeshes(const Transform& root, float growth, float margin, glm::vec3& center, float& radius) {
    bool any = false;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    // Placements relative to `root`, carried down the walk.
    struct Entry {
        const Transform* transform;
        glm::mat4 relative;
    };
    std::vector<Entry> walk{{&root, glm::mat4(1.0f)}};
    while (!walk.empty()) {
        const Entry at = walk.back();
        walk.pop_back();
        if (const MeshFilter* filter = at.transform->Object().GetComponent<MeshFilter>()) {
            if (const auto& mesh = filter->SharedMesh()) {
                const Bounds& b = mesh->GetBounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                         (corner & 4) ? 1.0f : -1.0f);
                    // All eight corners are needed because a rotated part can have its extremes at
                    // any of them.
                    const glm::vec3 p = glm::vec3(at.relative * glm::vec4(b.center + sign * b.extents, 1.0f));
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
                any = true;
            }
        }
        for (const Transform* child : at.transform->Children()) {
            walk.push_back({child, at.relative * child->LocalMatrix()});
        }
    }
    // Without meshes `low` and `high` still hold their inverted start values, so the outputs are
    // left untouched.
    if (!any) return false;
    center = (low + high) * 0.5f;
    // A box of 2 x 2 x 1 has a diagonal of 3; growth 1.25 and margin 0.25 give 1.5 * 1.25 + 0.25 =
    // 2.125.
    radius = glm::length(high - low) * 0.5f * growth + margin;
    return true;
}

void CameraViews::ToWorld(const Transform& root, const glm::vec3& localCenter, float localRadius, glm::vec3& center,
                          float& radius) {
    const glm::mat4 world = root.LocalToWorld();
    center = glm::vec3(world * glm::vec4(localCenter, 1.0f));
    // The longest axis: one root of the largest square (the same value as the largest of the three lengths).
    const glm::vec3 x(world[0]), y(world[1]), z(world[2]);
    radius = localRadius * std::sqrt(std::max({glm::dot(x, x), glm::dot(y, y), glm::dot(z, z)}));
}

}  // namespace bw
