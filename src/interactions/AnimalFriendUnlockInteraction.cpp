#include "interactions/AnimalFriendUnlockInteraction.h"

#include "interactions/ObjectEffectSupport.h"
#include "platform/core/Scene.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/services/Analytics.h"

namespace bw {

namespace {

// The achievement catalogue is a scene singleton of the services folder; it is reached by its class name so a scene (or
// a build) without it simply skips the report.
void ReportToCatalogue(Scene& scene, const std::string& animal) {
    const ClassInfoBase* info = ComponentRegistry::Instance().Find("LeaderboardServices");
    if (!info) return;
    const OperationInfo* op = info->FindOperation("UnlockAnimalHeadAchievement");
    if (!op) return;
    Component* catalogue = nullptr;
    scene.VisitObjects([&](SceneObject& o) {
        for (const auto& c : o.Components()) {
            if (!c->IsDestroyed() && info->IsA(*c)) {
                catalogue = c.get();
                return false;
            }
        }
        return true;
    });
    if (catalogue) op->call(*catalogue, CallArg{animal});
}

}  // namespace

void AnimalFriendUnlockInteraction::HandleInteraction() {
    StartAudio();
    const std::string name = Object().Name();
    ReportToCatalogue(GetScene(), name);
    Analytics::CustomEvent(AnalyticsEvent, {{"name", name}});
    // A figure made of parts vanishes whole; the unlock effect, when it sits below the figure, stays drawable.
    const SceneObject* effect = UnlockParticles.Get();
    for (MeshRenderer* renderer : Object().GetComponentsInChildren<MeshRenderer>()) {
        if (effect && renderer->Object().GetTransform().IsChildOf(effect->GetTransform())) continue;
        renderer->SetEnabled(false);
    }
    if (BoxCollider* box = GetComponent<BoxCollider>()) GetScene().Destroy(*box);
    ObjectEffect::SetActive(UnlockParticles, true);
}

void AnimalFriendUnlockInteraction::Deactive() { Object().SetActive(false); }

void AnimalFriendUnlockInteraction::Describe(ClassInfo<AnimalFriendUnlockInteraction>& c) {
    c.Base<Interaction>();
    c.Field("UnlockParticles", &AnimalFriendUnlockInteraction::UnlockParticles);
    c.Operation("Deactive", &AnimalFriendUnlockInteraction::Deactive);
}

}  // namespace bw
