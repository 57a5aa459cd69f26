#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <vector>

namespace bw {

class SceneObject;

// Blends sampled clips into the transforms below one root object. Each frame: Begin(), Add() every playing clip
// with its weight, Apply(). Where the weights of a property sum to less than 1 the rest is the transform's current
// value, so a clip fading in starts from the pose the object has. Curves are bound to objects on first use; a
// path that names no object is reported once and skipped.
class PoseBuffer {
  public:
    void SetRoot(SceneObject& root);
    // Forgets every binding, so the next frame looks the paths up again (after the hierarchy changed).
    void Rebind();

    void Begin();
    void Add(const std::shared_ptr<const AnimationClip>& clip, float localTime, float weight);
    void Apply();

  private:
    struct Slot {
        Ref<SceneObject> target;
        AnimatedProperty property = AnimatedProperty::Position;
        glm::vec3 sum{0.0f};
        glm::quat rotation{0, 0, 0, 0};
        float weight = 0;
    };
    struct ClipSlots {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> slots;  // per curve; -1 for a curve that names no object
    };
    const ClipSlots& Bind(const std::shared_ptr<const AnimationClip>& clip);
    int SlotFor(SceneObject& target, AnimatedProperty property);

    Ref<SceneObject> mRoot;
    std::vector<Slot> mSlots;
    std::vector<ClipSlots> mClips;
    std::vector<int> mTouched;
};

}  // namespace bw
