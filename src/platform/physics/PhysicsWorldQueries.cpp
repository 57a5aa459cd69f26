// PhysicsWorld: ray casts, line casts, sphere overlaps and picking.

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace bw {

using namespace physics;

namespace {

// Rays longer than this are cut short; Bullet's single-precision ray test loses accuracy far beyond it.
constexpr float cLongestRay = 1.0e5f;

// Triggers are recognised by Bullet's no-contact-response flag alone, so any collision object
// carrying it counts as one.
bool IsTriggerProxy(const btBroadphaseProxy *proxy) {
    const auto *object = static_cast<const btCollisionObject *>(proxy->m_clientObject);
    return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// The closest hit, remembering which child of a compound body it struck.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
    ClosestHit(const btVector3 &from, const btVector3 &to, bool triggers)
        : ClosestRayResultCallback(from, to), mTriggers(triggers) {
        // Bullet tests the filter both ways, group against mask and mask against group, so both
        // are widened. With the default group, a body whose mask leaves that group out would be
        // missed.
        m_collisionFilterGroup = cAllGroups;
        m_collisionFilterMask = cAllGroups;
    }
    bool needsCollision(btBroadphaseProxy *proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        return mTriggers || !IsTriggerProxy(proxy);
    }
    // Bullet passes on only hits no farther than the closest so far, so overwriting mChild each
    // time keeps it matched to the hit the base class stores. A shape without local info gives -1.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult &result, bool normalInWorldSpace) override {
        mChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    bool mTriggers;
    int mChild = -1;
};

// Gathers the collider behind each contact point. One collider can be pushed several times, so the
// caller must remove duplicates; mOut is borrowed and must outlive the test.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject &probe, bool triggers, std::vector<Collider *> &out)
        : mProbe(probe), mTriggers(triggers), mOut(out) {
        m_collisionFilterGroup = cAllGroups;
        m_collisionFilterMask = cAllGroups;
    }
    bool needsCollision(btBroadphaseProxy *proxy) const override {
        if (!ContactResultCallback::needsCollision(proxy)) return false;
        return mTriggers || !IsTriggerProxy(proxy);
    }
    btScalar addSingleResult(btManifoldPoint &point, const btCollisionObjectWrapper *w0, int /*part0*/, int index0,
                             const btCollisionObjectWrapper *w1, int /*part1*/, int index1) override {
        // A positive distance is a gap: a point at 0.01 is dropped, while 0 (just touching) and
        // -0.02 (overlapping) are kept.
        if (point.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so it is found by address, and the child
        // index is taken from the other side.
        const bool probeFirst = w0->getCollisionObject() == &mProbe;
        const btCollisionObject *other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        if (Collider *c = PhysicsWorld::ColliderAt(other, probeFirst ? index1 : index0)) mOut.push_back(c);
        return 0;
    }
    const btCollisionObject &mProbe;
    bool mTriggers;
    std::vector<Collider *> &mOut;
};

}  // namespace

// The direction need not be unit length. On a false return, hit is left unchanged.
bool PhysicsWorld::Raycast(const glm::vec3 &origin, const glm::vec3 &direction, float maxDistance, RaycastHit &hit,
                           TriggerQuery triggers) {
    const float length = glm::length(direction);
    // The negated comparisons also reject NaN, which a plain "<= 0" would let through. An infinite
    // maxDistance passes and is cut to cLongestRay below.
    if (!(length > 0) || !std::isfinite(length) || !Finite(origin) || !(maxDistance > 0)) return false;
    Sync(false);
    const float reach = std::min(maxDistance, cLongestRay);
    const btVector3 from = ToBt(origin);
    // Dividing by length makes reach a true distance: direction (0, 0, 2) with reach 10 is scaled
    // by 5 and ends 10 units away. A hit fraction of 0.25 then gives a distance of 2.5.
    const btVector3 to = ToBt(origin + direction * (reach / length));
    ClosestHit result(from, to, triggers == TriggerQuery::Collide);
    mWorld->rayTest(from, to, result);
    if (!result.hasHit()) return false;
    Collider *collider = ColliderAt(result.m_collisionObject, result.mChild);
    if (!collider) return false;
    hit.collider = collider;
    hit.object = &collider->Object();
    hit.rigidBody = collider->AttachedRigidBody();
    hit.point = ToGlm(result.m_hitPointWorld);
    hit.normal = ToGlm(result.m_hitNormalWorld);
    hit.distance = result.m_closestHitFraction * reach;
    return true;
}

bool PhysicsWorld::Raycast(const Ray &ray, RaycastHit &hit, float maxDistance, TriggerQuery triggers) {
    return Raycast(ray.origin, ray.direction, maxDistance, hit, triggers);
}

bool PhysicsWorld::Raycast(const glm::vec3 &origin, const glm::vec3 &direction, float maxDistance) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, hit);
}

// The distance limit is the segment's own length, so nothing beyond the end point is hit. Equal
// end points give a zero direction and return false.
bool PhysicsWorld::LineCast(const glm::vec3 &from, const glm::vec3 &to, RaycastHit &hit, TriggerQuery triggers) {
    const glm::vec3 delta = to - from;
    return Raycast(from, delta, glm::length(delta), hit, triggers);
}

bool PhysicsWorld::LineCast(const glm::vec3 &from, const glm::vec3 &to) {
    RaycastHit hit;
    return LineCast(from, to, hit);
}

// Previous contents of out are dropped even when the input is rejected, so a caller never reads
// stale colliders.
void PhysicsWorld::OverlapSphere(const glm::vec3 &center, float radius, std::vector<Collider *> &out,
                                 TriggerQuery triggers) {
    out.clear();
    if (!(radius >= 0) || !std::isfinite(radius) || !Finite(center)) return;
    Sync(false);
    // A zero radius is allowed and acts as a point test, raised to 1e-4 so the shape keeps some
    // size.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe is never added to the world. It keeps a bare pointer to the sphere, so both must
    // live until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(probe, triggers == TriggerQuery::Collide, out);
    mWorld->contactTest(&probe, collector);
    // Ordering by serials instead of addresses keeps the result independent of memory layout:
    // object 3, collider 9 comes before object 4, collider 1. It also brings duplicates together,
    // which std::unique needs since it drops only neighbours.
    std::sort(out.begin(), out.end(), [](const Collider *a, const Collider *b) {
        const uint64_t oa = a->Object().Serial(), ob = b->Object().Serial();
        return oa != ob ? oa < ob : a->Serial() < b->Serial();
    });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

std::vector<Collider *> PhysicsWorld::OverlapSphere(const glm::vec3 &center, float radius, TriggerQuery triggers) {
    std::vector<Collider *> out;
    OverlapSphere(center, radius, out, triggers);
    return out;
}

// Triggers can always be picked. The hit pointer may be null, and it is written only on success.
Collider *PhysicsWorld::PickCollider(const Ray &ray, RaycastHit *hit, float maxDistance) {
    RaycastHit found;
    if (!Raycast(ray, found, maxDistance, TriggerQuery::Collide)) return nullptr;
    if (hit) *hit = found;
    return found.collider;
}

}  // namespace bw
