/*
 * Scores and sounds the knocks an object takes. OnContactEnter sorts the other object into
 * knocker, floor, both or neither by its name and tags. FirstImpact runs for the first knock only,
 * guarded by Collided, while the mission counter is told of later knocks too.
 */
#include "interactions/ItemCollision.h"

#include "interactions/EmoteListener.h"
#include "level/AchievementHandler.h"
#include "level/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/CameraShake.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"

namespace bw {

namespace {

void PlayOnGame(Game& game, const std::string& clip) {
    if (clip.empty()) return;
    game.GameAudioSource().PlayOneShotOnce(clip);
}

}  // namespace

bool ItemCollision::IsKnocker(const SceneObject& other) {
    return other.Name() == Game::PlayerRootName || other.CompareTag("DriveObject") ||
           other.CompareTag("DriveToObject") || other.CompareTag("CollideObject");
}

void ItemCollision::OnStart() { rigidbody = GetComponent<RigidBody>(); }

void ItemCollision::OnContactEnter(const Contact& contact) {
    if (!contact.otherObject) return;
    // Keep what we need from the contact: the calls below may move or destroy objects.
    const bool knocker = IsKnocker(*contact.otherObject);
    // A name that contains the part anywhere counts, and case matters: "KitchenFloor2" matches,
    // "floor" does not.
    const bool floor = contact.otherObject->Name().find(FloorNamePart) != std::string::npos;
    if (knocker) {
        if (!Collided) FirstImpact();
        if (AchievementHandler* missions = GetComponent<AchievementHandler>()) missions->HandleAchivement();
    }
    // Independent of Collided, so the break sound needs no knock first and can come again.
    if (IsGlassCeramic && floor) {
        if (Game* game = Game::Instance.Get()) PlayOnGame(*game, game->GlassBreakAudioClip);
    }
}

void ItemCollision::FirstImpact() {
    Game* game = Game::Instance.Get();
    if (game) game->ShowScore(ItemName, CollisionScore);
    if (RigidBody* body = rigidbody.Get()) {
        // Released first, since a kinematic body would ignore the impulse.
        body->SetIsKinematic(false);
        body->AddForce(glm::vec3(0.0f, UpForce, 0.0f), ForceMode::Impulse);
    }
    TellEmoteListener(Object());
    // Set even without a body or a level controller, so a later knock does not count as the first.
    Collided = true;
    if (ShakeCamera > 0) CameraShake::ShakeMain(ShakeCamera);
    // The emote and shake calls may have removed the level controller, so the pointer from above
    // is not reused.
    game = Game::Instance.Get();
    if (!game) return;
    if (IsGlassCeramic) {
        PlayOnGame(*game, game->CeramicGlassClinkAudioClip);
    } else if (IsTin) {
        PlayOnGame(*game, game->TinAudioClip);
    } else {
        game->PlayThudSound();
    }
}

void ItemCollision::Describe(ClassInfo<ItemCollision>& c) {
    c.Field("ShakeCamera", &ItemCollision::ShakeCamera);
    c.Field("ItemName", &ItemCollision::ItemName);
    c.Field("CollisionScore", &ItemCollision::CollisionScore);
    c.Field("IsGlassCeramic", &ItemCollision::IsGlassCeramic);
    c.Field("IsTin", &ItemCollision::IsTin);
    c.Field("Collided", &ItemCollision::Collided);
    c.Field("UpForce", &ItemCollision::UpForce);
}

}  // namespace bw
