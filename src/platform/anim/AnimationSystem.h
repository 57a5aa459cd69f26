#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

#include <vector>

namespace bw {

class AnimatedComponent;
class Component;

// Advances every enabled animator, clip animation and sprite sheet once per frame, in the order they were
// enabled. Add it to the engine once (`engine.AddSubsystem<AnimationSystem>()`); without it nothing animates and
// the first component that wanted it says so in the log.
class AnimationSystem : public Subsystem {
  public:
    void AnimateFrame(Engine& engine, float deltaTime) override;

    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);
    size_t Count() const { return mComponents.size(); }

    // The engine's AnimationSystem, or null after one log line naming the component that needed it.
    static AnimationSystem* For(const Component& component);

  private:
    std::vector<Ref<AnimatedComponent>> mComponents;
    bool mIterating = false;
    bool mHoles = false;
};

}  // namespace bw
