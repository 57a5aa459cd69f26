#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace bw {

// Crushes its object: StartCrush squashes the object's height (local Y scale) to `crushedScale` of what it was
// over `crushSeconds` of game time (its colliders shrink with it). At the end, with `explodeAtEnd`, every rigid
// body within `explosionRadius` gets an outward impulse of `explosionForce` (fading to nothing at the radius,
// lifted by `upwardsModifier`), and with `shatter` the scene's first ObjectExploder shatters the object.
class BarrelCrusher : public Component {
  public:
    float crushSeconds = 0.6f;
    float crushedScale = 0.2f;
    bool explodeAtEnd = true;
    float explosionRadius = 4.0f;
    float explosionForce = 6.0f;
    float upwardsModifier = 0.5f;
    bool shatter = false;

    void StartCrush();
    bool IsCrushing() const { return mCrushing; }
    bool IsCrushed() const { return mCrushed; }
    // Pushes the bodies around the object now, as the end of a crush does.
    void Explode();

    void OnFrame() override;
    Status Validate() const override;
    static void Describe(ClassInfo<BarrelCrusher> &c);

  private:
    void Finish();
    bool mCrushing = false;
    bool mCrushed = false;
    float mElapsed = 0.0f;
    float mStartHeight = 1.0f;
};

}  // namespace bw
