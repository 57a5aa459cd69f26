/*
 * Maintains a tree of transforms whose local position, rotation and scale are the source, while
 * world matrix and world rotation are caches filled on demand. Marking stale runs down the tree;
 * filling runs up to the nearest fresh ancestor and back. World-space setters convert into the
 * parent's space and store local values. SetParent relinks the tree and brings the scene's root
 * list, the physics part counts and the active flags along with it.
 */
#include "platform/core/Transform.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace bw {

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor applies first: Z, then X, then Y. QuatToEuler depends on this order.
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    // Inverse of EulerToQuat (Y * X * Z), angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m = Ry * Rx * Rz; element m[col][row].
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    // The arcsine only yields -90 to 90 degrees, so a set of angles may come back as another one
    // for the same rotation: (100, 0, 0) returns as (80, 180, 180).
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a degree of straight up or down, Y and Z turn about the same axis and the
        // terms above nearly vanish. Z is set to zero and Y takes the combined turn: (90, 30, 10)
        // becomes (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Rounding noise just below zero would otherwise read as almost a full turn: -0.0001 wraps
        // to 359.9999 and becomes 0.
        if (w >= 359.9995f) w = 0;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    // Written as a negated comparison so that a NaN length also ends in the identity rotation.
    if (!(len > 1e-6f)) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // An up vector parallel to forward gives no right axis, so world Z stands in for it, and X is
    // the right axis if forward lies along Z as well. Looking along +Y with up +Y gives right (-1,
    // 0, 0) and up (0, 0, 1).
    if (glm::length(r) < 1e-6f) {
        r = glm::cross(glm::vec3(0, 0, 1), f);
        if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(mLocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { AssignRotation(EulerToQuat(degrees)); }

void Transform::NoteMoved() { mOwner->GetScene().NoteMoved(*this); }

void Transform::MarkChildrenStale(int depth) {
    for (Transform* child : mChildren) {
        // A cache is filled only after the parent's, so a transform with both caches stale has
        // nothing fresh below it and its subtree can be skipped. With just one of them stale the
        // walk must go on.
        if (child->mWorldStale && child->mRotationStale) continue;
        child->mWorldStale = true;
        child->mRotationStale = true;
        if (child->mChildren.empty()) continue;
        if (depth < cMarkRecursionLimit) {
            child->MarkChildrenStale(depth + 1);
            continue;
        }
        // Very deep hierarchies go on without recursing, so they cannot overflow the stack.
        std::vector<Transform*> stack(child->mChildren.begin(), child->mChildren.end());
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            if (t->mWorldStale && t->mRotationStale) continue;
            t->mWorldStale = true;
            t->mRotationStale = true;
            stack.insert(stack.end(), t->mChildren.begin(), t->mChildren.end());
        }
    }
}

void Transform::CountPhysicsPart(bool added) {
    // Adding UINT32_MAX wraps around and so subtracts one: 3 becomes 2. The count covers this
    // transform and each ancestor.
    for (Transform* t = this; t; t = t->mParent) t->mPhysicsPartsBelow += added ? 1u : UINT32_MAX;
}

glm::mat4 Transform::LocalMatrix() const {
    // Translation * rotation * scale written out: the rotation's columns scaled, the position as the last column.
    // The same values as multiplying the three 4x4 matrices, without the products by 0 and 1.
    const glm::mat3 r = glm::mat3_cast(mLocalRotation);
    glm::mat4 m;
    m[0] = glm::vec4(r[0] * mLocalScale.x, 0.0f);
    m[1] = glm::vec4(r[1] * mLocalScale.y, 0.0f);
    m[2] = glm::vec4(r[2] * mLocalScale.z, 0.0f);
    m[3] = glm::vec4(mLocalPosition, 1.0f);
    return m;
}

namespace {
// parent * LocalMatrix() for a part that is not turned (most parts of a figure: its joints turn, the parts on them
// are only placed and sized): each column of the parent scaled, and the position carried through it. The same
// values as the full product, whose other terms are all products by 0.
glm::mat4 PlaceUnturned(const glm::mat4& parent, const glm::vec3& position, const glm::vec3& scale) {
    glm::mat4 m;
    m[0] = parent[0] * scale.x;
    m[1] = parent[1] * scale.y;
    m[2] = parent[2] * scale.z;
    // With a parent at x = 10 scaled by 2, a local x of 1 lands at 2 * 1 + 10 = 12.
    m[3] = parent[0] * position.x + parent[1] * position.y + parent[2] * position.z + parent[3];
    return m;
}
}  // namespace

const glm::mat4& Transform::WorldMatrix() const {
    if (mWorldStale) {
        if (!mParent) {
            mWorld = LocalMatrix();
        } else if (mLocalRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
            mWorld = PlaceUnturned(mParent->WorldMatrix(), mLocalPosition, mLocalScale);
        } else {
            mWorld = mParent->WorldMatrix() * LocalMatrix();
        }
        mWorldStale = false;
    }
    return mWorld;
}

// Goes through the parent's matrix, so this transform's own world matrix need not be filled.
glm::vec3 Transform::Position() const { return mParent ? mParent->TransformPoint(mLocalPosition) : mLocalPosition; }

glm::quat Transform::Rotation() const {
    if (mRotationStale) {
        // A root's is its own; it is kept all the same, so a kept rotation's parent is never stale.
        mWorldRotation = mParent ? glm::normalize(mParent->Rotation() * mLocalRotation) : mLocalRotation;
        mRotationStale = false;
    }
    return mWorldRotation;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }

// Multiplies scales axis by axis and ignores rotation, so it is exact only while turned parts sit
// under uniform scales. A parent stretched along X really stretches a child turned 90 degrees
// about Z along the child's Y, but the result reports X.
glm::vec3 Transform::LossyScale() const { return mParent ? mParent->LossyScale() * mLocalScale : mLocalScale; }

void Transform::SetPosition(const glm::vec3& world) {
    AssignPosition(mParent ? mParent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    // Solves parent * local = world for the local rotation.
    AssignRotation(glm::normalize(mParent ? glm::inverse(mParent->Rotation()) * world : world));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so one unit stays one world unit even under a scaled
    // parent.
    SetPosition(Position() + (worldSpace ? delta : Rotation() * delta));
}

void Transform::Rotate(const glm::vec3& degrees, bool worldSpace) {
    const glm::quat q = EulerToQuat(degrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        AssignRotation(glm::normalize(mLocalRotation * q));
    }
}

// Turns in place about the axis; the position does not change.
void Transform::RotateAround(const glm::vec3& axis, float degrees, bool worldSpace) {
    if (glm::length(axis) < 1e-6f) return;
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (worldSpace) {
        SetRotation(q * Rotation());
    } else {
        AssignRotation(glm::normalize(mLocalRotation * q));
    }
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // Without a usable direction the current rotation stays, where LookRotation would snap to
    // identity.
    if (!(glm::length(dir) > 1e-6f) || !std::isfinite(dir.x + dir.y + dir.z)) {
        return;
    }
    SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == mParent) return;
    // A parent may not be this transform or one of its descendants.
    for (Transform* p = parent; p; p = p->mParent) {
        if (p == this) return;
    }
    // The world pose has to be read before relinking, while the old parent still defines it.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();
    Scene& scene = mOwner->GetScene();
    const uint32_t parts = mPhysicsPartsBelow;
    // The subtree's parts leave the count of every old ancestor here and join the new ones after
    // linking; this transform's own count stays as it is.
    for (Transform* p = mParent; p && parts; p = p->mParent) p->mPhysicsPartsBelow -= parts;
    if (mParent) {
        scene.NoteShownChanged(mParent->Object());  // the old parent's subtree loses this one
        auto& siblings = mParent->mChildren;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        scene.RemoveRoot(*mOwner);
    }
    mParent = parent;
    if (mParent) {
        mParent->mChildren.push_back(this);
    } else {
        scene.AddRoot(*mOwner);
    }
    for (Transform* p = mParent; p && parts; p = p->mParent) p->mPhysicsPartsBelow += parts;
    // A new parent changes the world placement of everything below without a local change.
    MarkWorldStale();
    // Without keepWorld the local values stay and the object moves with its new parent.
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = mParent ? mParent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale
        // is practically zero, the world value is stored undivided.
        auto safeDiv = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
        AssignScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                     safeDiv(worldScale.z, parentScale.z)});
    }
    ++sHierarchyRevision;
    scene.NoteShownChanged(*mOwner);
    mParentMark = scene.ShownEpoch();
    // Comes last because it refreshes components, which must find the links, counts and placement
    // finished.
    mOwner->HierarchyChanged();
}

size_t Transform::SiblingIndex() const {
    const auto& list = mParent ? mParent->mChildren : mOwner->GetScene().RootTransforms();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<size_t>(it - list.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!mParent) return;
    auto& list = mParent->mChildren;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Clamped after the removal, so the index counts the other siblings only: in A, B, C, moving A
    // to 1 gives B, A, C, and any index past the end puts it last.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), this);
    ++sHierarchyRevision;
    mOwner->GetScene().NoteShownChanged(*mOwner);
}

Transform* Transform::FindDirectChild(std::string_view name) const {
    for (Transform* c : mChildren) {
        if (c->mOwner->Name() == name) return c;
    }
    return nullptr;
}

Transform* Transform::FindDescendant(std::string_view name) const {
    // Checks itself before its children, so the first match in depth-first order wins.
    if (mOwner->Name() == name) return const_cast<Transform*>(this);
    for (Transform* c : mChildren) {
        if (Transform* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->mParent) {
        if (p == &ancestor) return true;
    }
    return false;
}

}  // namespace bw
