#pragma once

namespace bw {

// The pet's own movement controller, as the ride and drive kinds see it: they switch it off for a trip and settle
// the pet's walk when it gets off. The controller lives in a library built on this one.
class PetMovement {
  public:
    // Zero walk speed and the idle trigger.
    virtual void AnimIdle() = 0;

  protected:
    ~PetMovement() = default;
};

}  // namespace bw
