#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace bw {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent, and the ordered list of its children.
// Axes: +X right, +Y up, +Z forward. Euler angles are in degrees and apply about Z, then X, then Y.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : mOwner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *mOwner; }

    const glm::vec3& LocalPosition() const { return mLocalPosition; }
    const glm::quat& LocalRotation() const { return mLocalRotation; }
    const glm::vec3& LocalScale() const { return mLocalScale; }
    void SetLocalPosition(const glm::vec3& p) { AssignPosition(p); }
    void SetLocalRotation(const glm::quat& r) { AssignRotation(glm::normalize(r)); }
    void SetLocalScale(const glm::vec3& s) { AssignScale(s); }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    // A local position, rotation and scale taken bit for bit from another transform (a copy of an object made
    // from the same data): the rotation is not normalised again.
    void CopyLocalPlacement(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
        AssignPosition(position);
        AssignRotation(rotation);
        AssignScale(scale);
    }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 EulerAngles() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const { return WorldMatrix(); }
    // The kept world placement itself, worked out first if stale: valid until this transform or an ancestor moves
    // or changes parent (for loops that read many placements without copying each).
    const glm::mat4& WorldMatrix() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    // Rotates by Euler degrees about the local axes (or the world axes).
    void Rotate(const glm::vec3& degrees, bool worldSpace = false);
    void RotateAround(const glm::vec3& axis, float degrees, bool worldSpace = false);
    // Turns so that Forward() points at `target`; a (near) zero direction leaves the rotation as it is.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    Transform* Parent() const { return mParent; }
    // Re-parents; `keepWorld` keeps the world placement, otherwise the local values stay. Null is the scene root.
    void SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return mChildren; }
    size_t ChildCount() const { return mChildren.size(); }
    Transform* Child(size_t index) const { return index < mChildren.size() ? mChildren[index] : nullptr; }
    size_t SiblingIndex() const;
    void SetSiblingIndex(size_t index);
    // A direct child by exact name.
    Transform* FindDirectChild(std::string_view name) const;
    // Self or any descendant, depth-first, self first.
    Transform* FindDescendant(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    // How many physics parts (rigid bodies and colliders in a physics world) are on this object or below it, so
    // the physics sync can skip a moved subtree that holds none (an animated figure's bones). The physics world
    // counts its parts in and out; a new parent takes the count along.
    uint32_t PhysicsPartsBelow() const { return mPhysicsPartsBelow; }
    void CountPhysicsPart(bool added);
    // Changes whenever any transform anywhere is re-parented or moved among its siblings, so caches of hierarchy
    // order (the UI's draw order) can tell in O(1) that they are still valid.
    static uint64_t HierarchyRevision() { return sHierarchyRevision; }

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

  private:
    friend class SceneObject;
    friend class Scene;
    friend class GraphicsSystem;
    friend class DrawnPoses;
    static constexpr uint32_t cNotMoved = UINT32_MAX;
    // Every change of the local placement goes through these, so the scene can tell its render caches what moved.
    // Writing the value a transform already has is not a move (sleeping bodies write their pose every step).
    void AssignPosition(const glm::vec3& p) {
        if (p == mLocalPosition) return;
        mLocalPosition = p;
        Moved();
    }
    void AssignRotation(const glm::quat& r) {
        if (r == mLocalRotation) return;
        mLocalRotation = r;
        Moved();
    }
    void AssignScale(const glm::vec3& s) {
        if (s == mLocalScale) return;
        mLocalScale = s;
        Moved();
    }
    void Moved() {
        MarkWorldStale();
        NoteMoved();
    }
    void NoteMoved();
    // This transform's world placement and everything below it must be worked out again. A stale transform's
    // descendants are all stale too (a placement is worked out only after its parent's), so the marking stops at
    // the first part already stale: an animated figure whose every bone moves is marked once per bone.
    void MarkWorldStale() {
        if (mWorldStale && mRotationStale) return;
        mWorldStale = true;
        mRotationStale = true;
        if (!mChildren.empty()) MarkChildrenStale();
    }
    static constexpr int cMarkRecursionLimit = 64;
    void MarkChildrenStale(int depth = 0);

    SceneObject* mOwner;
    Transform* mParent = nullptr;
    std::vector<Transform*> mChildren;
    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1, 0, 0, 0};
    glm::vec3 mLocalScale{1.0f};
    uint32_t mPhysicsPartsBelow = 0;
    uint32_t mMovedSlot = cNotMoved;  // where the scene's log of moved transforms holds this one
    uint64_t mMovedMark = 0;          // the scene's last read of its log that listed this one
    // World placement as last worked out, kept until this transform or an ancestor moves or changes parent: each
    // moving part's world matrix is worked out once however many readers (the render snapshot, the physics sync,
    // game code) ask for it, and a still part's never again.
    mutable bool mWorldStale = true;
    mutable bool mRotationStale = true;
    mutable glm::mat4 mWorld{1.0f};
    mutable glm::quat mWorldRotation{1, 0, 0, 0};
    // Where the render snapshot holds the draws of this subtree: one contiguous run of its draw list (the list is
    // in depth-first scene order), named by the stable slots of its first and last draw, so a moved subtree's
    // draws are found, and a subtree nothing changed in is carried over, without walking it again.
    struct DrawRange {
        uint64_t owner = 0;  // the snapshot that wrote it; any other's range is unknown
        uint32_t firstSlot = 0;
        uint32_t firstGeneration = 0;
        uint32_t lastSlot = 0;
        uint32_t lastGeneration = 0;
        bool empty = true;
        bool few = false;  // holds one of the few kinds the snapshot lists apart (cameras, lights, lines, texts)
    };
    mutable DrawRange mDrawRange;
    // Where this frame's DrawnPoses list holds this transform's entry, valid while the list's epoch matches.
    mutable uint64_t mDrawnEpoch = 0;
    mutable uint32_t mDrawnIndex = 0;
    uint64_t mShownMark = 0;   // the scene's epoch in which something below changed what it shows (Scene)
    uint64_t mParentMark = 0;  // the epoch in which it last changed parent (its subtree's world placements too)
    static inline uint64_t sHierarchyRevision = 0;
};

}  // namespace bw
