/*
 * Hides the listed props at the start step and later shows them one by one from a coroutine. Each
 * shown prop gets a second coroutine of its own that hides it again, so the showing does not wait
 * for a hide. With gaps of at most 3 s against 4 s of showing, consecutive props are visible
 * together for a moment.
 */
#include "interactions/EnableProps.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/RigidBody.h"

namespace bw {

void EnableProps::OnStart() {
    for (const Ref<SceneObject>& ref : Props) {
        SceneObject* prop = ref.Get();
        if (prop && !prop->CompareTag(NoHideTag)) prop->SetActive(false);
    }
}

void EnableProps::ActivateProps() {
    Log::Info(Object().Name() + " ActivateProps");
    if (!activated) StartRoutine(Sequence());
    activated = true;
}

Routine EnableProps::Sequence() {
    if (!DoEnable) co_return;
    bool shownOne = false;
    for (size_t i = 0; i < Props.size(); ++i) {
        if (shownOne) co_await WaitSeconds(GetEngine().GetRandom().Range(cMinGap, cMaxGap));
        SceneObject* prop = Props[i].Get();
        if (!prop) continue;
        prop->SetActive(true);
        // A prop without a body still shows and hides; it just does not fall.
        if (RigidBody* body = prop->GetComponentInChildren<RigidBody>()) body->SetUseGravity(true);
        // A Ref goes along instead of the raw pointer, so a prop destroyed within its 4 s is found
        // empty and skipped.
        StartRoutine(HideLater(Ref<SceneObject>(prop)));
        shownOne = true;
    }
}

Routine EnableProps::HideLater(Ref<SceneObject> prop) {
    co_await WaitSeconds(cShownSeconds);
    if (SceneObject* shown = prop.Get()) shown->SetActive(false);
}

void EnableProps::Describe(ClassInfo<EnableProps>& c) {
    c.Field("Props", &EnableProps::Props);
    c.Field("DoEnable", &EnableProps::DoEnable);
    c.Operation("ActivateProps", &EnableProps::ActivateProps);
}

}  // namespace bw
