#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// A doorway of the multiplayer places: a networked pet entering it (a collider tagged PlayerTag whose object
// carries the match's MultiplayerGame) asks the match to load LevelName. Without multiplayer it does nothing.
class LevelLoadCollider : public Component {
  public:
    std::string LevelName;
    std::string PlayerTag = "Player";

    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<LevelLoadCollider>& c);
};

}  // namespace bw
