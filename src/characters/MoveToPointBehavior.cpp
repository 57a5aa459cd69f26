/*
 * Sends a disturbed person running to a goal with a tween. HandleInteraction() starts the run,
 * OnTriggerEnter() can end it by destroying the person, and OnDestroy() cancels the tween.
 */
#include "characters/MoveToPointBehavior.h"

#include "interactions/MoveSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace bw {

void MoveToPointBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    if (!MoveToPoints.empty()) {
        // A non-empty list overrides MoveToPoint, and the pick is stored there. With 3 points the
        // index is 0, 1 or 2.
        MoveToPoint =
            MoveToPoints[static_cast<size_t>(Random::Shared().Range(0, static_cast<int>(MoveToPoints.size())))];
    }
    SceneObject* goal = MoveToPoint.Get();
    if (!goal) {
        Log::Info("MoveToPointBehavior: \"" + Object().Name() + "\" has nowhere to run to");
        return;
    }
    Transform& own = GetTransform();
    const glm::vec3 target = goal->GetTransform().Position();
    // The person keeps its own height: from y 0.5, a goal at (4, 2, 6) becomes (4, 0.5, 6), so it
    // neither tilts nor climbs.
    const glm::vec3 to(target.x, own.Position().y, target.z);
    own.LookAt(to);
    Tween::Move(Object(), to, MoveSupport::StretchedDuration(Speed));
}

void MoveToPointBehavior::OnTriggerEnter(Collider& other) {
    if (DestroyOnArrival && other.Object().CompareTag(RunToPointTag)) GetScene().Destroy(Object());
}

// The run's tween would otherwise go on writing to the person after it has gone.
void MoveToPointBehavior::OnDestroy() { Tween::Cancel(Object()); }

void MoveToPointBehavior::Describe(ClassInfo<MoveToPointBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("MoveToPoint", &MoveToPointBehavior::MoveToPoint);
    c.Field("MoveToPoints", &MoveToPointBehavior::MoveToPoints);
    c.Field("Speed", &MoveToPointBehavior::Speed);
    c.Field("DestroyOnArrival", &MoveToPointBehavior::DestroyOnArrival);
}

}  // namespace bw
