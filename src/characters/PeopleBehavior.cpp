/*
 * Shared helpers for the concrete behaviours, which report to the level's Game, set animator
 * triggers and switch props; a missing Game or prop is passed over silently.
 */
#include "characters/PeopleBehavior.h"

#include "interactions/MoveSupport.h"
#include "level/Game.h"

namespace bw {

void PeopleBehavior::CountBehaviourInteraction() {
    if (Game* game = Game::Instance.Get()) game->CountBehaviourInteraction(this);
}

void PeopleBehavior::SetTrigger(std::string_view trigger) { MoveSupport::SetTrigger(Object(), trigger); }

void PeopleBehavior::SetPropActive(const Ref<SceneObject>& prop, bool active) {
    if (SceneObject* object = prop.Get()) object->SetActive(active);
}

// Derived classes take this operation over through c.Base<PeopleBehavior>().
void PeopleBehavior::Describe(ClassInfo<PeopleBehavior>& c) {
    c.Operation("HandleInteraction", &PeopleBehavior::HandleInteraction);
}

}  // namespace bw
