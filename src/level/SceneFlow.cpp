/*
 * Offers shared helpers for recognising the pet, switching scenes and reporting achievements.
 * LoadNow switches directly and returns whether that worked, while LoadInBackground is a routine
 * that shows progress on a label and calls stayed when the switch fails. Both check that the scene
 * exists first and, on failure, log the scene the game stays in.
 */
#include "level/SceneFlow.h"

#include "level/GameExtensions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardServices.h"

namespace bw {

bool SceneFlow::IsPetRoot(const Collider& collider) {
    if (collider.Object().Name() == PetRootName) return true;
    // A collider on a part of the pet may carry another name, while the body it is attached to
    // sits on the root.
    const RigidBody* body = collider.AttachedRigidBody();
    return body && body->Object().Name() == PetRootName;
}

bool SceneFlow::IsPetRoot(const Contact& contact) {
    // With a collider the rigid body test applies too; without one, only the object's own name can
    // be compared.
    if (contact.other) return IsPetRoot(*contact.other);
    return contact.otherObject && contact.otherObject->Name() == PetRootName;
}

bool SceneFlow::LoadNow(Engine& engine, std::string_view scene, std::string_view who) {
    if (!engine.HasScene(scene)) {
        Log::Warning(std::string(who) + ": the scene \"" + std::string(scene) +
                     "\" is not part of this game yet; staying in " + engine.CurrentSceneName());
        return false;
    }
    const Status status = engine.LoadScene(scene);
    if (!status) {
        Log::Error(std::string(who) + ": the scene \"" + std::string(scene) + "\" could not be loaded; staying in " +
                   engine.CurrentSceneName());
        return false;
    }
    return true;
}

std::string SceneFlow::LoadingPercent(float progress) {
    return "Loading " + std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

// The strings, label and callback are taken by value because the routine lives on across frames,
// when references to a caller's temporaries would dangle. The engine is held by reference and must
// outlive the routine.
Routine SceneFlow::LoadInBackground(Engine& engine, std::string scene, Ref<Text> label, std::string who,
                                    std::function<void()> stayed) {
    std::string failure;
    if (!engine.HasScene(scene)) {
        failure = "there is no scene named \"" + scene + "\"";
    } else {
        std::shared_ptr<LoadOperation> load = engine.LoadSceneInBackground(scene);
        while (!load->IsDone()) {
            if (Text* text = label.Get()) {
                text->Object().SetActive(true);
                text->SetText(LoadingPercent(load->Progress()));
            }
            co_await NextFrame{};
        }
        // Done and not failed: the switch happens at the end of this frame and this routine's owner ends with it.
        if (!load->Failed()) co_return;
        failure = "the scene \"" + scene + "\" could not be loaded";
    }
    Log::Error(who + ": " + failure + "; staying in " + engine.CurrentSceneName());
    // Reached by both failures, a missing scene and a failed load; the label is hidden before
    // stayed runs.
    if (Text* text = label.Get()) text->Object().SetActive(false);
    if (stayed) stayed();
}

void SceneFlow::ReportAchievement(std::string_view name) {
    // Without a live LeaderboardServices the report is dropped, not queued.
    if (LeaderboardServices* services = LeaderboardServices::Instance.Get()) {
        services->HandleAchievement(std::string(name));
    }
}

}  // namespace bw
