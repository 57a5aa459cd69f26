#pragma once

#include "characters/PeopleBehavior.h"

#include <glm/glm.hpp>

namespace bw {

// The boy drives his remote-control tank round its track or reads on his chair, picked afresh each time he is
// enabled. Disturbed, he puts the remote or the book away (the tank stops where it is).
class BoyBehavior : public PeopleBehavior {
  public:
    enum class BoyActivity { RemoteControlTank = 0, ReadingBook = 1 };

    Ref<SceneObject> RemoteControl;
    Ref<SceneObject> Book;
    // The tank, or a group holding it and its track: the first SplineAnimator on it or below drives it round.
    Ref<SceneObject> Tank;
    // Moved next to him for reading: local position ChairPosition, world rotation ChainAngles.
    Ref<SceneObject> Chair;
    glm::vec3 ChairPosition{0.0f};
    glm::vec3 ChainAngles{0.0f};
    BoyActivity currentActivity = BoyActivity::RemoteControlTank;

    void OnEnable() override;
    void HandleInteraction() override;

    static void Describe(ClassInfo<BoyBehavior>& c);

  private:
    void SetTankDriving(bool driving);
};

const EnumInfo& DescribeEnum(BoyBehavior::BoyActivity);

}  // namespace bw
