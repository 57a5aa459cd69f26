#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>
#include <vector>

namespace bw {

// Starts a random idle animation: sets one of AnimTriggerNames on its animator at the start step, or after a
// random wait of up to MaxRandomStartDelay, so props of one kind do not move in step. With no names it sets
// nothing (logged once).
class AnimationRandomStart : public Component {
  public:
    std::vector<std::string> AnimTriggerNames;
    bool RandomStartDelay = false;
    float MaxRandomStartDelay = 0.0f;

    void OnStart() override;
    void StartAnims();

    static void Describe(ClassInfo<AnimationRandomStart>& c);

  private:
    bool mLoggedNoNames = false;
};

}  // namespace bw
