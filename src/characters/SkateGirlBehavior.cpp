/*
 * Stops the skater's spline ride at once when she is disturbed and fires the stand-up trigger
 * after a delay.
 */
#include "characters/SkateGirlBehavior.h"

#include "interactions/SplineAnimator.h"

namespace bw {

void SkateGirlBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    // Stopped before the wait, so she isn't still gliding when she gets up.
    if (SplineAnimator* spline = GetComponent<SplineAnimator>()) spline->SetEnabled(false);
    Invoke("StandUp", StandUpSeconds);
}

void SkateGirlBehavior::StandUp() { SetTrigger("trigger_stand"); }

void SkateGirlBehavior::Describe(ClassInfo<SkateGirlBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Operation("StandUp", &SkateGirlBehavior::StandUp);
}

}  // namespace bw
