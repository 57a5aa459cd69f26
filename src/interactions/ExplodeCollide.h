#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

class ObjectExploder;

// Shatters its object once when it hits a surface tagged CollisionTag (any case), but only after it has been
// armed timeUntilStarted seconds after the start step, so props resting on the floor at load stay whole.
// The shatter makes the object's people react and plays the clip of its sound source through the level
// controller.
class ExplodeCollide : public Component {
  public:
    Ref<ObjectExploder> Exploder;
    std::string CollisionTag = "Floor";
    bool Collided = false;
    bool Started = false;
    float timeUntilStarted = 2.0f;
    // How much the shatter shakes the camera (metres); 0 leaves it still.
    float ShakeCamera = 0;

    void OnStart() override;
    void OnContactEnter(const Contact& contact) override;
    void MakeBreakable();

    static void Describe(ClassInfo<ExplodeCollide>& c);

  private:
    bool mLoggedNoExploder = false;
};

}  // namespace bw
