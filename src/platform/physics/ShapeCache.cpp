/*
 * Turns a freshly built shape into a shared one: its type and the bits of its dimensions form a
 * key, and a live shape already stored under that key is returned in place of the new one, which
 * is destroyed. The map holds weak pointers, so a shape dies with its last user and leaves an
 * expired entry until its key is used again or a sweep removes it.
 */
#include "platform/physics/ShapeCache.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <iterator>

namespace bw {

namespace {

// Keys compare bits, not values: 0.0f and -0.0f differ, and a NaN cannot upset the map's ordering.
uint32_t Bits(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

std::shared_ptr<btCollisionShape> ShapeCache::Share(std::unique_ptr<btCollisionShape> shape) {
    if (!shape) return nullptr;
    int upAxis = -1;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE: break;
        case CAPSULE_SHAPE_PROXYTYPE: upAxis = static_cast<const btCapsuleShape &>(*shape).getUpAxis(); break;
        default: return shape;
    }
    const auto &convex = static_cast<const btConvexInternalShape &>(*shape);
    const btVector3 &size = convex.getImplicitShapeDimensions();
    const btVector3 &scaling = convex.getLocalScaling();
    const Key key = {static_cast<uint32_t>(shape->getShapeType()),
                     static_cast<uint32_t>(upAxis),
                     Bits(size.x()),
                     Bits(size.y()),
                     Bits(size.z()),
                     Bits(convex.getMargin()),
                     Bits(scaling.x()),
                     Bits(scaling.y()),
                     Bits(scaling.z())};
    // A new entry and an expired one look alike here: lock() gives null for both, and the new
    // shape takes the place.
    std::weak_ptr<btCollisionShape> &entry = mShapes[key];
    if (std::shared_ptr<btCollisionShape> shared = entry.lock()) return shared;
    std::shared_ptr<btCollisionShape> shared = std::move(shape);
    entry = shared;
    // Forget shapes nobody uses any more, now and then, so the map stays the size of what is alive.
    if (++mInsertions % 256 == 0) {
        for (auto it = mShapes.begin(); it != mShapes.end();)
            it = it->second.expired() ? mShapes.erase(it) : std::next(it);
    }
    return shared;
}

}  // namespace bw
