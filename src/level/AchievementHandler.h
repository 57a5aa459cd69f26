#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// An object's mission: using or knocking the object completes the achievement it names, pays a diamond the
// first time in a visit and adds the object's level points. Objects sharing a non-empty group count their level
// points once; an empty name only scores level points.
class AchievementHandler : public Component {
  public:
    std::string AchivementName;
    std::string AchievementGroup;

    // Called by the object's scoring record on its first use and by knock-over items on every qualifying impact.
    void HandleAchivement();
    // One diamond for the player, with the diamond effect just above the pet.
    void AddDiamond();

    // Whether this handler's level points were counted in this visit (names of the counted kind count at every
    // call).
    bool PointsCounted() const { return mPointsCounted; }

    static void Describe(ClassInfo<AchievementHandler>& c);

  private:
    bool mPointsCounted = false;
};

}  // namespace bw
