#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class btCollisionShape;

namespace bw {

// Hands out one Bullet shape for every group of identical primitive shapes (boxes, spheres, capsules of the same
// dimensions and margin) in a world. A thousand equal crates then share one shape, so contact generation reads
// one small object instead of a thousand scattered ones. Shapes are never changed after they are built (a
// collider whose size changes builds a new one), which is what makes sharing safe. Other shapes (meshes,
// compounds) are passed through unshared. The cache holds no shape alive.
class ShapeCache {
  public:
    std::shared_ptr<btCollisionShape> Share(std::unique_ptr<btCollisionShape> shape);
    void Clear() { mShapes.clear(); }
    size_t Size() const { return mShapes.size(); }

  private:
    // The shape type, the up axis, and the bits of the implicit dimensions, margin and local scaling.
    using Key = std::array<uint32_t, 9>;
    std::map<Key, std::weak_ptr<btCollisionShape>> mShapes;
    size_t mInsertions = 0;
};

}  // namespace bw
