#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

// Keeps its object at the player's position (its own rotation untouched). The player is the first scene object
// tagged "Player" at the start step; while there is none, or it has been destroyed, the object stays where it is.
class FollowPlayer : public Component {
  public:
    static constexpr std::string_view PlayerTag = "Player";

    bool canFollowPlayer = false;
    Ref<SceneObject> player;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(ClassInfo<FollowPlayer>& c);
};

}  // namespace bw
