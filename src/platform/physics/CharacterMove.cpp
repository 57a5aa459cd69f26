// PhysicsWorld: the character move. A body walked by code (the pet, a driven vehicle) sweeps its shape along the
// move each step: it stops at walls and slides along them, steps up onto low ledges and keeps to the ground.

#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>

namespace bw {

using namespace physics;

namespace {

// A move turned by walls is swept again at most this many times per step.
constexpr int cSlidePasses = 4;
// How much further than it rose a step-up looks down for a footing.
constexpr btScalar cLandingReach = 0.01f;
// Moves shorter than this are no moves.
constexpr btScalar cTinyMove = 1e-5f;
// The shapes of a body's compound that are swept.
constexpr int cMaxParts = 8;

const SceneObject *ObjectOf(const btCollisionObject &o) {
    switch (o.getUserIndex3()) {
        case cStandaloneCollider:
        case cPlainBodyObject: return &static_cast<const Collider *>(o.getUserPointer())->Object();
        case cBodyObject: return &static_cast<const RigidBody *>(o.getUserPointer())->Object();
        default: return nullptr;
    }
}

// The nearest solid the moving shape runs into. The body itself, triggers, layers that do not meet the body's,
// things riding below the body's object (a carried item moves with it), and surfaces the shape moves along or
// away from (the floor under a walking pet) do not count.
struct CharacterSweep : btCollisionWorld::ClosestConvexResultCallback {
    CharacterSweep(const PhysicsWorld &world, const btCollisionObject &self, const SceneObject &selfObject,
                   const btVector3 &from, const btVector3 &to)
        : ClosestConvexResultCallback(from, to), mWorld(world), mSelf(&self), mSelfObject(&selfObject),
          mDirection(to - from) {}

    bool needsCollision(btBroadphaseProxy *proxy) const override {
        const auto *other = static_cast<const btCollisionObject *>(proxy->m_clientObject);
        if (other == mSelf || (other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0) {
            return false;
        }
        if ((proxy->m_collisionFilterGroup & (cStaticSolid | cDynamicSolid | cKinematicSolid)) == 0) return false;
        if (other->getUserIndex2() != 0 && other->getUserIndex2() == mSelf->getUserIndex2()) return false;
        if (!mWorld.LayersCollide(mSelf->getUserIndex(), other->getUserIndex())) return false;
        if (other->getUserIndex3() != cStandaloneCollider) {
            for (const SceneObject *o = ObjectOf(*other); o; o = o->Parent()) {
                if (o == mSelfObject) return false;
            }
        }
        return true;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult &result, bool normalInWorldSpace) override {
        const btCollisionObject *other = result.m_hitCollisionObject;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : other->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(mDirection) >= -1e-4f) return 1;
        mChild = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsWorld &mWorld;
    const btCollisionObject *mSelf;
    const SceneObject *mSelfObject;
    btVector3 mDirection;
    int mChild = -1;  // the compound child hit, when the hit object is a compound
};

struct SweptPart {
    const btConvexShape *shape = nullptr;
    btTransform offset = btTransform::getIdentity();
    int child = 0;  // its index in the body's compound
};

// What a sweep ran into.
struct SweepHit {
    btScalar fraction = 1;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    const btCollisionObject *object = nullptr;
    int child = -1;  // of the object hit
    int part = 0;    // of the moving body
};

// The walls one slide ran into, in order.
struct Touches {
    std::array<SweepHit, 4> hits;
    int count = 0;
    void Add(const SweepHit &hit) {
        if (count < static_cast<int>(hits.size())) hits[static_cast<size_t>(count++)] = hit;
    }
};

class Mover {
  public:
    Mover(const PhysicsWorld &owner, btCollisionWorld &world, const btRigidBody &body, const SceneObject &object,
          const btQuaternion &rotation, float minGroundNormalY)
        : mOwner(owner), mWorld(world), mBody(body), mObject(object), mRotation(rotation),
          mMinGround(minGroundNormalY) {
        const btCollisionShape *shape = body.getCollisionShape();
        if (shape->isConvex()) {
            mParts[mCount++].shape = static_cast<const btConvexShape *>(shape);
        } else if (shape->isCompound()) {
            const auto *compound = static_cast<const btCompoundShape *>(shape);
            for (int i = 0; i < compound->getNumChildShapes() && mCount < cMaxParts; ++i) {
                if (!compound->getChildShape(i)->isConvex()) continue;
                mParts[mCount].shape = static_cast<const btConvexShape *>(compound->getChildShape(i));
                mParts[mCount].offset = compound->getChildTransform(i);
                mParts[mCount].child = i;
                ++mCount;
            }
        }
    }

    bool HasShape() const { return mCount > 0; }

    // How much of `delta` the body can go from `from` before it touches a solid, and what it touches.
    bool Sweep(const btVector3 &from, const btVector3 &delta, SweepHit &hit) const {
        hit = SweepHit{};
        const btTransform start(mRotation, from);
        const btTransform end(mRotation, from + delta);
        for (int i = 0; i < mCount; ++i) {
            const btTransform shapeFrom = start * mParts[i].offset;
            const btTransform shapeTo = end * mParts[i].offset;
            CharacterSweep sweep(mOwner, mBody, mObject, shapeFrom.getOrigin(), shapeTo.getOrigin());
            mWorld.convexSweepTest(mParts[i].shape, shapeFrom, shapeTo, sweep);
            if (sweep.hasHit() && sweep.m_closestHitFraction < hit.fraction) {
                hit.fraction = sweep.m_closestHitFraction;
                hit.normal = sweep.m_hitNormalWorld.normalized();
                hit.point = sweep.m_hitPointWorld;
                hit.object = sweep.m_hitCollisionObject;
                hit.child = sweep.mChild;
                hit.part = mParts[i].child;
            }
        }
        return hit.object != nullptr;
    }

    bool IsGround(const btVector3 &normal) const { return normal.y() >= mMinGround; }

    // Goes from `position` along `delta` to the first wall, then along the wall with what is left, a few times
    // over. Ground is run up; walls are slid along horizontally, never climbed.
    btVector3 Slide(btVector3 position, btVector3 delta, Touches &touches) const {
        for (int pass = 0; pass < cSlidePasses && delta.length2() > cTinyMove * cTinyMove; ++pass) {
            SweepHit hit;
            if (!Sweep(position, delta, hit)) return position + delta;
            touches.Add(hit);
            // Up to the wall and no further back: a body that stops short of what it walked into would never
            // touch it, and so never hear of it as a contact.
            position += delta * hit.fraction;
            btVector3 rest = delta * (1 - hit.fraction);
            btVector3 normal = hit.normal;
            if (!IsGround(normal)) {
                normal.setY(0);
                if (normal.length2() < 1e-8f) break;  // straight above or below: nothing to slide along
                normal.normalize();
            }
            const btScalar into = rest.dot(normal);
            if (into < 0) rest -= normal * into;
            delta = rest;
        }
        return position;
    }

    // How far the body can go straight up or down (negative) from `from`, up to `distance`, and what stopped it.
    btScalar Vertical(const btVector3 &from, btScalar distance, SweepHit &hit) const {
        return Sweep(from, btVector3(0, distance, 0), hit) ? distance * hit.fraction : distance;
    }

    // The height of the body's lowest point when it is at `position`.
    btScalar Bottom(const btVector3 &position) const {
        btScalar lowest = BT_LARGE_FLOAT;
        const btTransform at(mRotation, position);
        for (int i = 0; i < mCount; ++i) {
            const btTransform part = at * mParts[i].offset;
            const btVector3 down = part.getBasis().transpose() * btVector3(0, -1, 0);
            lowest = std::min(lowest, (part * mParts[i].shape->localGetSupportingVertex(down)).y());
        }
        return lowest;
    }

  private:
    const PhysicsWorld &mOwner;
    btCollisionWorld &mWorld;
    const btRigidBody &mBody;
    const SceneObject &mObject;
    btQuaternion mRotation;
    btScalar mMinGround;
    std::array<SweptPart, cMaxParts> mParts;
    int mCount = 0;
};

// How far `moved` goes along the horizontal direction of `asked`.
btScalar Progress(const btVector3 &moved, const btVector3 &asked) {
    const btVector3 flat(asked.x(), 0, asked.z());
    const btScalar length = flat.length();
    if (length < cTinyMove) return 0;
    return btVector3(moved.x(), 0, moved.z()).dot(flat) / length;
}

}  // namespace

glm::vec3 PhysicsWorld::MoveCharacter(RigidBody &b, const glm::vec3 &position, const glm::quat &rotation) {
    const CharacterMoveOptions options = b.mCharacterOptions;
    const btVector3 asked = ToBt(b.mCharacterMove);
    b.mCharacterMove = glm::vec3(0.0f);
    CharacterMoveResult &result = b.mLastMove;
    result = CharacterMoveResult{};
    result.asked = ToGlm(asked);
    const Mover mover(*this, *mWorld, *b.mBody, b.Object(), ToBt(rotation), options.minGroundNormalY);
    const btVector3 start = ToBt(position);
    if (!mover.HasShape() || asked.length2() < cTinyMove * cTinyMove) return position;

    Touches touches;
    btVector3 end = mover.Slide(start, asked, touches);
    result.blocked = touches.count > 0;

    // Blocked: a low ledge may be stepped onto. Up by the step height (less under a ceiling), the same move from
    // there, then down onto what is under it. Taken only when that gets further and ends on a footing.
    const btVector3 flat(asked.x(), 0, asked.z());
    if (result.blocked && options.stepHeight > 0 && flat.length2() > cTinyMove * cTinyMove) {
        SweepHit up;
        const btScalar rise = mover.Vertical(start, options.stepHeight, up);
        if (rise > cTinyMove) {
            Touches high;
            const btVector3 ahead = mover.Slide(start + btVector3(0, rise, 0), flat, high);
            SweepHit down;
            const btScalar drop = mover.Vertical(ahead, -(rise + cLandingReach), down);
            const btVector3 landed = ahead + btVector3(0, drop, 0);
            // On ground, or on the edge of a ledge low enough to step onto (a rounded shape reaches the top of a
            // ledge by its edge first, a step or two before it stands on it).
            const bool footing = down.object && (mover.IsGround(down.normal) || down.point.y() - mover.Bottom(start) <=
                                                                                    options.stepHeight + cLandingReach);
            if (footing && landed.y() > start.y() + cTinyMove &&
                Progress(landed - start, asked) > Progress(end - start, asked) + 1e-3f) {
                end = landed;
                result.stepped = true;
                result.blocked = high.count > 0;
                touches = high;
            }
        }
    }

    // Down onto ground a little below, so a walk down a slope or a low ledge keeps its feet on the ground.
    if (!result.stepped && options.snapDistance > 0) {
        SweepHit down;
        const btScalar drop = mover.Vertical(end, -options.snapDistance, down);
        if (down.object && mover.IsGround(down.normal) && drop < -cTinyMove) {
            end.setY(end.y() + drop);
            result.snapped = true;
        }
    }

    // What it ran into, it touched: solid contacts as Bullet's own (one side a dynamic body).
    for (int i = 0; i < touches.count; ++i) {
        const SweepHit &hit = touches.hits[static_cast<size_t>(i)];
        Collider *mine = ColliderAt(b.mBody.get(), hit.part);
        Collider *theirs = ColliderAt(hit.object, hit.child);
        if (!mine || !theirs) continue;
        if (!b.IsDynamic() && !(theirs->mBody && theirs->mBody->IsDynamic())) continue;
        mContacts.AddTouch(*mine, *theirs, ToGlm(hit.point), ToGlm(hit.normal));
    }
    result.moved = ToGlm(end - start);
    return ToGlm(end);
}

}  // namespace bw
