#include "level/LevelLoadCollider.h"

#include "level/GameExtensions.h"
#include "platform/physics/Collider.h"

namespace bw {

void LevelLoadCollider::OnTriggerEnter(Collider& other) {
    if (other.Object().Tag() != PlayerTag) return;
    // The match's controller sits on the networked pet; in a build or scene without multiplayer there is none.
    GameExtensions::CallComponentOf(other.Object(), "MultiplayerGame", "LoadLevel", CallArg{LevelName});
}

void LevelLoadCollider::Describe(ClassInfo<LevelLoadCollider>& c) {
    c.Field("LevelName", &LevelLoadCollider::LevelName);
    c.Field("PlayerTag", &LevelLoadCollider::PlayerTag);
}

}  // namespace bw
