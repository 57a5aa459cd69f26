#pragma once

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"
#include "platform/graphics/CameraViews.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bw {

class AnimatedComponent;
class Component;
class Scene;

// Advances every enabled animator, clip animation and sprite sheet once per frame, in the order they were
// enabled. Add it to the engine once (`engine.AddSubsystem<AnimationSystem>()`); without it nothing animates and
// the first component that wanted it says so in the log.
//
// Components whose Culling allows it write their pose only while a running camera sees them (tested against
// the cameras as they were placed for the last frame drawn, with a margin for what moved since), and less often
// while they are small on the screen; see AnimationCulling.
class AnimationSystem : public Subsystem {
  public:
    void AnimateFrame(Engine& engine, float deltaTime) override;

    void Add(AnimatedComponent& component);
    void Remove(AnimatedComponent& component);
    size_t Count() const { return mComponents.size(); }

    // Of the components advanced in the last frame, how many wrote their pose and how many rested.
    size_t PosedLastFrame() const { return mPosed; }
    size_t RestedLastFrame() const { return mRested; }

    // A seen component covering less than this share of its camera's view height samples every 2nd frame; less
    // than the second, every 4th (OffScreenAndDistance only).
    static constexpr float cHalfRateBelow = CameraViews::cHalfRateBelow;
    static constexpr float cQuarterRateBelow = CameraViews::cQuarterRateBelow;

    // The engine's AnimationSystem, or null after one log line naming the component that needed it.
    static AnimationSystem* For(const Component& component);

  private:
    bool PoseDue(AnimatedComponent& component, uint64_t frame) const;
    static void MeasureBounds(AnimatedComponent& component);

    std::vector<Ref<AnimatedComponent>> mComponents;
    CameraViews mViews;
    bool mIterating = false;
    bool mHoles = false;
    uint32_t mNextPhase = 0;
    size_t mPosed = 0;
    size_t mRested = 0;
};

}  // namespace bw
