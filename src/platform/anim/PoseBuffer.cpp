/*
 * Blends clip samples in one slot per object and property, then writes the result to the
 * transforms. Begin clears the slots used last time, Add binds a clip on first use and accumulates
 * weighted samples, and Apply divides by the total weight and writes. mTouched carries the list of
 * slots in use between the three. Bindings hold positions in mSlots, so slots are only appended
 * until Rebind empties everything together.
 */
#include "platform/anim/PoseBuffer.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
// Walks one child per path segment and stops at the first missing one. An empty path gives the
// root itself, and empty segments are skipped, so "Body//Arm" finds the same object as "Body/Arm".
SceneObject* FindPath(SceneObject& root, const std::string& path) {
    Transform* at = &root.GetTransform();
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) at = at->FindDirectChild(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return at ? &at->Object() : nullptr;
}
// Transform::EulerToQuat (Y * X * Z) multiplied out: the hot path of every rotation curve.
glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 half = glm::radians(degrees) * 0.5f;
    const float cx = std::cos(half.x), sx = std::sin(half.x);
    const float cy = std::cos(half.y), sy = std::sin(half.y);
    const float cz = std::cos(half.z), sz = std::sin(half.z);
    // The constructor takes w first, then x, y, z. For (0, 90, 0) degrees cy and sy are about
    // 0.707, which gives w = y = 0.707 and x = z = 0.
    return glm::quat(cy * cx * cz + sy * sx * sz, cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                     cy * cx * sz - sy * sx * cz);
}
}  // namespace

void PoseBuffer::SetRoot(SceneObject& root) {
    mRoot = root;
    Rebind();
}

void PoseBuffer::Rebind() {
    // The three lists go together, because mClips and mTouched hold indices into mSlots. Samples
    // added since Begin are lost.
    mSlots.clear();
    mClips.clear();
    mTouched.clear();
}

void PoseBuffer::Begin() {
    for (int i : mTouched) {
        Slot& s = mSlots[static_cast<size_t>(i)];
        s.weight = 0;
        s.sum = glm::vec3(0.0f);
        // All zeros rather than the identity, since weighted quaternions are summed onto it.
        s.rotation = glm::quat(0, 0, 0, 0);
    }
    mTouched.clear();
}

// Two clips that drive the same property of an object get the same slot, which is what makes them
// blend. The linear search runs only while a clip is being bound.
int PoseBuffer::SlotFor(SceneObject& target, AnimatedProperty property) {
    for (size_t i = 0; i < mSlots.size(); ++i) {
        if (mSlots[i].property == property && mSlots[i].target.Get() == &target) return static_cast<int>(i);
    }
    Slot s;
    s.target = target;
    s.property = property;
    mSlots.push_back(s);
    return static_cast<int>(mSlots.size() - 1);
}

// The reference points into mClips, and binding another clip may move that storage, so use it
// before the next Bind. Holding the clip's shared_ptr keeps its address from being reused by a
// different clip.
const PoseBuffer::ClipSlots& PoseBuffer::Bind(const std::shared_ptr<const AnimationClip>& clip) {
    for (const ClipSlots& c : mClips) {
        if (c.clip == clip) return c;
    }
    ClipSlots bound;
    bound.clip = clip;
    SceneObject* root = mRoot.Get();
    for (const ClipCurve& curve : clip->curves) {
        SceneObject* target = root ? FindPath(*root, curve.path) : nullptr;
        if (!target) {
            Log::Warning("Animation clip '" + clip->name + "' on \"" + (root ? root->Name() : std::string("?")) +
                         "\": no child at path '" + curve.path + "'");
        }
        // The -1 keeps `slots` parallel to the clip's curves, which Add relies on when it indexes
        // both with i.
        bound.slots.push_back(target ? SlotFor(*target, curve.property) : -1);
    }
    mClips.push_back(std::move(bound));
    return mClips.back();
}

void PoseBuffer::Add(const std::shared_ptr<const AnimationClip>& clip, float localTime, float weight) {
    if (!clip || weight <= 0) return;
    const ClipSlots& bound = Bind(clip);
    for (size_t i = 0; i < clip->curves.size(); ++i) {
        const int index = bound.slots[i];
        if (index < 0) continue;
        Slot& s = mSlots[static_cast<size_t>(index)];
        // Zero weight marks the first contribution since Begin, so a slot is listed once. This has
        // to run before the weight is increased below.
        if (s.weight == 0) mTouched.push_back(index);
        const glm::vec3 v = clip->curves[i].Sample(localTime);
        if (s.property == AnimatedProperty::RotationEuler) {
            glm::quat q = EulerToQuat(v);
            // q and -q are the same rotation, but summing them with opposite signs would cancel
            // out, so q is flipped to the side of the running sum.
            if (s.weight > 0 && glm::dot(s.rotation, q) < 0) q = -q;
            s.rotation += q * weight;
        } else {
            s.sum += v * weight;
        }
        s.weight += weight;
    }
}

void PoseBuffer::Apply() {
    for (int i : mTouched) {
        Slot& s = mSlots[static_cast<size_t>(i)];
        SceneObject* target = s.target.Get();
        if (!target || s.weight <= 0) continue;
        Transform& t = target->GetTransform();
        // Values 2 and 4 at weight 0.25 each give sum 1.5, weight 0.5 and average 3. From a
        // current value of 1 the result is 1 + (3 - 1) * 0.5 = 2. Weights totalling over 1 are
        // averaged without overshooting.
        const float w = std::min(s.weight, 1.0f);
        if (s.property == AnimatedProperty::RotationEuler) {
            const glm::quat q = glm::normalize(s.rotation);
            t.SetLocalRotation(w >= 1.0f ? q : glm::slerp(t.LocalRotation(), q, w));
        } else {
            const glm::vec3 v = s.sum / s.weight;
            const glm::vec3& current = s.property == AnimatedProperty::Position ? t.LocalPosition() : t.LocalScale();
            const glm::vec3 out = w >= 1.0f ? v : current + (v - current) * w;
            if (s.property == AnimatedProperty::Position) {
                t.SetLocalPosition(out);
            } else {
                t.SetLocalScale(out);
            }
        }
    }
}

}  // namespace bw
