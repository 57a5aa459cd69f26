/*
 * Looks the player up once at the start step, then copies its position to this object each frame
 * while following is switched on.
 */
#include "pet/FollowPlayer.h"

#include "platform/core/Scene.h"

namespace bw {

void FollowPlayer::Describe(ClassInfo<FollowPlayer>& c) {
    c.Field("canFollowPlayer", &FollowPlayer::canFollowPlayer);
    c.Field("player", &FollowPlayer::player);
}

void FollowPlayer::OnStart() {
    player = GetScene().FindWithTag(PlayerTag);
    // Replaces whatever value the field held before the start step.
    canFollowPlayer = true;
}

void FollowPlayer::OnFrame() {
    if (!canFollowPlayer) return;
    const SceneObject* followed = player.Get();
    if (!followed || followed->IsDestroyed()) return;
    GetTransform().SetPosition(followed->GetTransform().Position());
}

}  // namespace bw
