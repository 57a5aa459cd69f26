/*
 * Builds the small scenes the interaction tests run in: the registered modules, a level controller
 * with known clip names, a pet and boxes. It also holds the probe interaction, which notes each
 * run and then passes control to its follow-on, at once or after a delay.
 */
#include "InteractionScene.h"

#include "interactions/InteractionsModule.h"
#include "level/Game.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ClassInfo.h"
#include "platform/graphics/GraphicsModule.h"
#include "platform/nav/NavModule.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneModule.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiModule.h"

namespace bw::test {

void ProbeInteraction::HandleInteraction() {
    ++Runs;
    if (Journal) Journal->push_back(Object().Name());
    StartAudio();
    if (FinishDelay >= 0) {
        // Invoke is given the step by name, so this string must match the operation registered in
        // Describe. A delay of 0 also takes this path; only a negative one finishes within the
        // call.
        Invoke("Finish", FinishDelay);
    } else {
        Finish();
    }
}

void ProbeInteraction::Finish() {
    ++Finished;
    HandleFollowOnInteraction();
}

void ProbeInteraction::Describe(ClassInfo<ProbeInteraction>& c) {
    c.Base<Interaction>();
    c.Operation("Finish", &ProbeInteraction::Finish);
}

namespace {

// The caller's modules stay in front because these are appended. The scene name and the engine
// switches are overwritten, whatever the caller set.
PlaceParts WithInteractions(PlaceParts parts) {
    parts.modules.insert(parts.modules.end(),
                         {RegisterInteractionsModule, RegisterUiModule, RegisterSceneModule, RegisterGraphicsModule,
                          // scenery templates mark how they go into the navigation bake
                          RegisterNavModule,
                          [] { ComponentRegistry::Instance().Register<ProbeInteraction>("ProbeInteraction"); }});
    parts.scene = "Game";
    parts.physics = parts.tweens = parts.audio = true;
    return parts;
}

}  // namespace

InteractionScene::InteractionScene(PlaceParts parts) : TestPlace(WithInteractions(std::move(parts))) {}

Game& InteractionScene::AddGame() {
    Scene& scene = GetScene();
    SceneObject* root = scene.Find(Game::PlayerRootName, true);
    // Starts high up, so that it needs around three seconds to fall to things near the ground and
    // doesn't disturb a short test.
    if (!root) root = &AddPet(glm::vec3(0.0f, 50.0f, 0.0f));
    root->AddComponent<AudioSource>().PlayOnCreate = false;
    SceneObject& hud = scene.CreateObject("HUD");
    SceneObject& bar = scene.CreateObject("LevelCompleteBar", &hud);
    SceneObject& unlock = scene.CreateObject("LevelUnlockedPanel", &hud);
    unlock.SetActive(false);
    Game& game = root->AddComponent<Game>();
    game.LevelCompleteBar = bar.AddComponent<Image>();
    game.LevelUnlockedPanel = unlock;
    game.GlassBreakAudioClip = "GlassBreak";
    game.CeramicGlassClinkAudioClip = "Click";
    game.TinAudioClip = "Coin";
    // A single entry, so the thud that gets played is known beforehand.
    game.ThudSounds = {"Thud"};
    return game;
}

SceneObject& InteractionScene::AddPet(const glm::vec3& position, bool trigger) {
    SceneObject& pet = Create(std::string(Game::PlayerRootName));
    pet.SetTag("Player");
    pet.GetTransform().SetPosition(position);
    auto& sphere = pet.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(trigger);
    pet.AddComponent<RigidBody>();
    return pet;
}

SceneObject& InteractionScene::AddBox(std::string name, const glm::vec3& position, bool kinematic) {
    SceneObject& box = Create(std::move(name));
    box.GetTransform().SetPosition(position);
    box.AddComponent<BoxCollider>();
    box.AddComponent<RigidBody>().SetIsKinematic(kinematic);
    return box;
}

std::vector<std::string> InteractionScene::OneShots() const {
    std::vector<std::string> out;
    for (const AudioEvent& e : audio->Events()) {
        // Play and Stop events are left out, so a sound that an interaction starts on its own
        // source isn't listed.
        if (e.kind == AudioEventKind::OneShot) out.push_back(e.clip);
    }
    return out;
}

}  // namespace bw::test
