/*
 * Picks one of two activities whenever the boy is enabled and sets his props, animation and tank
 * to match. currentActivity carries the choice from OnEnable() to HandleInteraction(), which puts
 * away only what that activity brought out. The tank moves through a SplineAnimator that is
 * switched on and off.
 */
#include "characters/BoyBehavior.h"

#include "interactions/SplineAnimator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bw {

// Repeats the names and numbers of the enum in the header; change both together.
const EnumInfo& DescribeEnum(BoyBehavior::BoyActivity) {
    static const EnumInfo info{"BoyActivity", {{"RemoteControlTank", 0}, {"ReadingBook", 1}}};
    return info;
}

void BoyBehavior::OnEnable() {
    // Replaces whatever value currentActivity had, including one set from outside. The cast
    // depends on the activities being numbered from 0 without gaps.
    currentActivity = static_cast<BoyActivity>(Random::Shared().Range(0, 2));
    Log::Info(std::string("BoyBehavior activity ") +
              (currentActivity == BoyActivity::RemoteControlTank ? "RemoteControlTank" : "ReadingBook"));
    if (currentActivity == BoyActivity::RemoteControlTank) {
        // Each branch sets all three props, because an earlier enable may have left the other
        // activity's props showing.
        SetPropActive(RemoteControl, true);
        SetPropActive(Tank, true);
        SetPropActive(Book, false);
        SetTrigger("rc_trigger");
        SetTankDriving(true);
    } else {
        SetPropActive(Tank, false);
        SetPropActive(Book, true);
        SetPropActive(RemoteControl, false);
        // Only reading moves the chair; nothing puts it back when he later drives the tank.
        if (SceneObject* chair = Chair.Get()) {
            chair->GetTransform().SetLocalPosition(ChairPosition);
            chair->GetTransform().SetEulerAngles(ChainAngles);
        }
        SetTrigger("read_trigger");
    }
}

void BoyBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    if (currentActivity == BoyActivity::RemoteControlTank) {
        SetPropActive(RemoteControl, false);
        // The tank object stays active; only its drive is switched off.
        SetTankDriving(false);
    } else {
        SetPropActive(Book, false);
    }
}

// Does nothing when no tank is set or no SplineAnimator is found on it.
void BoyBehavior::SetTankDriving(bool driving) {
    SceneObject* tank = Tank.Get();
    SplineAnimator* spline = tank ? tank->GetComponentInChildren<SplineAnimator>() : nullptr;
    if (spline) spline->SetEnabled(driving);
}

void BoyBehavior::Describe(ClassInfo<BoyBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("RemoteControl", &BoyBehavior::RemoteControl);
    c.Field("Book", &BoyBehavior::Book);
    c.Field("Tank", &BoyBehavior::Tank);
    c.Field("Chair", &BoyBehavior::Chair);
    c.Field("ChairPosition", &BoyBehavior::ChairPosition);
    c.Field("ChainAngles", &BoyBehavior::ChainAngles);
    c.Field("currentActivity", &BoyBehavior::currentActivity);
}

}  // namespace bw
