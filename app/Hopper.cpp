/*
 * Moves the object on a vertical arc: Jump records the ground height and sets the speed, then
 * OnFrame integrates until it lands.
 */
#include "Hopper.h"

#include "platform/core/Engine.h"

namespace bw {

void Hopper::Describe(ClassInfo<Hopper>& c) {
    c.Field("JumpSpeed", &Hopper::JumpSpeed);
    c.Field("Gravity", &Hopper::Gravity);
    c.Operation("Jump", &Hopper::Jump);
}

void Hopper::Jump() {
    if (mInAir) return;
    mGroundY = GetTransform().LocalPosition().y;
    mVelocity = JumpSpeed;
    mInAir = true;
    ++mJumps;
}

void Hopper::OnFrame() {
    if (!mInAir) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    glm::vec3 p = GetTransform().LocalPosition();
    // With the defaults and dt 0.1, speed drops to 3 and height rises 0.3.
    mVelocity -= Gravity * dt;
    p.y += mVelocity * dt;
    if (p.y <= mGroundY) {
        p.y = mGroundY;
        mInAir = false;
    }
    GetTransform().SetLocalPosition(p);
}

}  // namespace bw
