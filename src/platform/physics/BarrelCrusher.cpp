/*
 * Runs a one-shot crush: StartCrush records the starting height, OnFrame scales down from it, and
 * Finish sets the final scale and sets off the chosen effects. mCrushing lets OnFrame work and
 * mCrushed blocks another start; nothing here clears mCrushed, so a component crushes once.
 * Explode touches neither flag and can also be called by itself.
 */
#include "platform/physics/BarrelCrusher.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ObjectExploder.h"
#include "platform/physics/PhysicsValidation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw {

void BarrelCrusher::StartCrush() {
    // A second call in mid-crush would otherwise take the half-squashed height as the starting
    // one.
    if (mCrushing || mCrushed) return;
    mCrushing = true;
    mElapsed = 0.0f;
    mStartHeight = GetTransform().LocalScale().y;
    // Zero seconds finishes at once, which also keeps OnFrame from dividing by zero.
    if (!(crushSeconds > 0)) Finish();
}

void BarrelCrusher::OnFrame() {
    if (!mCrushing) return;
    mElapsed += GetEngine().GetTime().DeltaTime();
    const float progress = std::min(1.0f, mElapsed / crushSeconds);
    glm::vec3 scale = GetTransform().LocalScale();
    // Worked from the starting height, so frames don't compound: height 2 and crushedScale 0.2 at
    // progress 0.5 give 2 * 0.6 = 1.2.
    scale.y = mStartHeight * (1.0f + (crushedScale - 1.0f) * progress);
    GetTransform().SetLocalScale(scale);
    if (progress >= 1.0f) Finish();
}

void BarrelCrusher::Finish() {
    // The flags change before the effects run, so a StartCrush call made during them does nothing.
    mCrushing = false;
    mCrushed = true;
    glm::vec3 scale = GetTransform().LocalScale();
    scale.y = mStartHeight * crushedScale;
    GetTransform().SetLocalScale(scale);
    if (explodeAtEnd) Explode();
    if (shatter) {
        if (ObjectExploder *exploder = ObjectExploder::FindFirst(GetScene())) exploder->Explode(Object());
    }
}

void BarrelCrusher::Explode() {
    PhysicsWorld *world = PhysicsWorld::Of(*this);
    if (!world) return;
    const glm::vec3 center = GetTransform().Position();
    const RigidBody *own = GetComponentInParent<RigidBody>();
    std::vector<RigidBody *> bodies;
    for (Collider *c : world->OverlapSphere(center, explosionRadius)) {
        RigidBody *body = c->AttachedRigidBody();
        // A body with several colliders turns up once per collider but must be pushed only once.
        // Static colliders have no body, and the object's own body is left out.
        if (!body || body == own || std::find(bodies.begin(), bodies.end(), body) != bodies.end()) continue;
        bodies.push_back(body);
    }
    for (RigidBody *body : bodies) {
        body->AddExplosionForce(explosionForce, center, explosionRadius, upwardsModifier, ForceMode::Impulse);
    }
}

Status BarrelCrusher::Validate() const {
    if (!std::isfinite(crushSeconds) || crushSeconds < 0) return Status::Failure("crushSeconds: must be zero or more");
    if (Status s = physics::CheckPositive("crushedScale", crushedScale); !s) return s;
    if (Status s = physics::CheckPositive("explosionRadius", explosionRadius); !s) return s;
    if (!std::isfinite(explosionForce)) return Status::Failure("explosionForce: not a finite value");
    if (!std::isfinite(upwardsModifier)) return Status::Failure("upwardsModifier: not a finite value");
    return {};
}

void BarrelCrusher::Describe(ClassInfo<BarrelCrusher> &c) {
    c.Field("crushSeconds", &BarrelCrusher::crushSeconds);
    c.Field("crushedScale", &BarrelCrusher::crushedScale);
    c.Field("explodeAtEnd", &BarrelCrusher::explodeAtEnd);
    c.Field("explosionRadius", &BarrelCrusher::explosionRadius);
    c.Field("explosionForce", &BarrelCrusher::explosionForce);
    c.Field("upwardsModifier", &BarrelCrusher::upwardsModifier);
    c.Field("shatter", &BarrelCrusher::shatter);
    c.Operation("StartCrush", &BarrelCrusher::StartCrush);
    c.Operation("Explode", &BarrelCrusher::Explode);
}

}  // namespace bw
