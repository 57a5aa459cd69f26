#pragma once

#include "interactions/Interaction.h"

#include <string>
#include <vector>

namespace bw {

class Collider;

// Sends its own object through every one of MoveToPoints in order, each leg Speed seconds stretched by its own
// random share of up to half again; after the last it plays AnimOnArrival on its own animator and hands on.
// Silent. DestroyOnArrival only arms the "RunToPoint" trigger rule. A start while the object is still on its way
// is ignored.
class MoveToMultiPointInteraction : public Interaction {
  public:
    std::vector<Ref<SceneObject>> MoveToPoints;
    float Speed = 10;
    bool DestroyOnArrival = true;
    std::string AnimTrigger;
    std::string AnimOnArrival;
    bool UseMovePointHeight = false;

    void HandleInteraction() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDisable() override;

    bool Moving() const { return mMoving; }

    static void Describe(ClassInfo<MoveToMultiPointInteraction>& c);

  private:
    Routine Visit();

    bool mMoving = false;
};

}  // namespace bw
