#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

// A coin lying in the place. When a collider tagged "Player" enters its trigger it pays CoinValue into the
// balance through the level controller's coin display (when there is a controller) and is destroyed. It pays
// at most once: the pet's capsule and its trigger volume entering in the same step collect it once.
class Coin : public Component {
  public:
    static constexpr std::string_view PlayerTag = "Player";

    int CoinValue = 25;

    bool Collected() const { return mCollected; }
    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<Coin>& c);

  private:
    bool mCollected = false;
};

}  // namespace bw
