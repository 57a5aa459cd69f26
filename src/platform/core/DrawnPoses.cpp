/*
 * Keeps a list of substitute poses and answers where a transform should be drawn. Set writes the
 * list's epoch and an entry index into the transform itself, so Own finds an entry without
 * searching. Find climbs the parents to the nearest entry that still holds, and the queries apply
 * its correction to real placements. Clear invalidates the old marks at once by taking a new
 * epoch.
 */
#include "platform/core/DrawnPoses.h"

#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bw {

namespace {
uint64_t gNextEpoch = 1;
}  // namespace

DrawnPoses::DrawnPoses() : mEpoch(gNextEpoch++) {}

void DrawnPoses::Clear() {
    if (mEntries.empty()) return;
    mEntries.clear();
    mEpoch = gNextEpoch++;
}

void DrawnPoses::Set(const Transform& transform, const glm::vec3& position, const glm::quat& rotation) {
    Entry* entry = nullptr;
    if (transform.mDrawnEpoch == mEpoch) {
        entry = &mEntries[transform.mDrawnIndex];
    } else {
        transform.mDrawnEpoch = mEpoch;
        transform.mDrawnIndex = static_cast<uint32_t>(mEntries.size());
        entry = &mEntries.emplace_back();
    }
    entry->transform = &transform;
    entry->realPosition = transform.Position();
    entry->realRotation = transform.Rotation();
    entry->drawnPosition = position;
    entry->drawnRotation = rotation;
    const glm::mat4 drawn = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    const glm::mat4 fromReal =
        glm::mat4_cast(glm::conjugate(entry->realRotation)) * glm::translate(glm::mat4(1.0f), -entry->realPosition);
    // Undoes the real pose, then applies the drawn one. With no rotation, real x 1 and drawn x
    // 0.5, a child at x 3 becomes 3 - 1 + 0.5 = 2.5. Neither matrix holds scale, so the
    // transform's own is kept.
    entry->correction = drawn * fromReal;
}

void DrawnPoses::Forget(const Transform& transform) {
    if (transform.mDrawnEpoch != mEpoch) return;
    // The slot stays as a null entry, because removing it would shift the indices other transforms
    // hold. Epoch 0 is never handed out, so the reset mark matches no list.
    mEntries[transform.mDrawnIndex].transform = nullptr;
    transform.mDrawnEpoch = 0;
}

const DrawnPoses::Entry* DrawnPoses::Own(const Transform& transform) const {
    if (transform.mDrawnEpoch != mEpoch) return nullptr;
    const Entry& entry = mEntries[transform.mDrawnIndex];
    if (entry.transform != &transform) return nullptr;
    // Moved since the entry was made: it is drawn where it now is.
    if (transform.Position() != entry.realPosition || transform.Rotation() != entry.realRotation) return nullptr;
    return &entry;
}

const DrawnPoses::Entry* DrawnPoses::Find(const Transform& transform) const {
    if (mEntries.empty()) return nullptr;
    for (const Transform* t = &transform; t; t = t->Parent()) {
        if (const Entry* entry = Own(*t)) return entry;
    }
    return nullptr;
}

glm::mat4 DrawnPoses::LocalToWorld(const Transform& transform) const {
    const Entry* entry = Find(transform);
    return entry ? entry->correction * transform.LocalToWorld() : transform.LocalToWorld();
}

glm::vec3 DrawnPoses::Position(const Transform& transform) const {
    const Entry* entry = Find(transform);
    if (!entry) return transform.Position();
    if (entry->transform == &transform) return entry->drawnPosition;
    return glm::vec3(entry->correction * glm::vec4(transform.Position(), 1.0f));
}

glm::quat DrawnPoses::Rotation(const Transform& transform) const {
    const Entry* entry = Find(transform);
    if (!entry) return transform.Rotation();
    if (entry->transform == &transform) return entry->drawnRotation;
    // Applies the ancestor's turn from real to drawn: real yaw 30, drawn 20, child at 50 gives 40.
    return glm::normalize(entry->drawnRotation * glm::conjugate(entry->realRotation) * transform.Rotation());
}

}  // namespace bw
