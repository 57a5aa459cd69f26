#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// A diamond lying in the place, worth one diamond. Collected like a coin (a collider tagged "Player" entering
// its trigger, at most once), with the level controller's diamond effect where it lay.
class Diamond : public Component {
  public:
    bool Collected() const { return mCollected; }
    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<Diamond>& c);

  private:
    bool mCollected = false;
};

}  // namespace bw
