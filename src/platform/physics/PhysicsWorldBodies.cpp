// PhysicsWorld: Bullet objects for colliders and bodies, and the work around each step.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cstring>

namespace bw {

using namespace physics;

namespace {

// Order of the rest is kept, which matters because several of these lists are walked in joining or
// id order. A value that is absent changes nothing, so Detach can erase a collider from the
// triggers without first asking which kind it is. The cost is a walk over the whole list.
template <class T> void EraseValue(std::vector<T *> &list, T *value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Gives 0 for a frozen axis and 1 for a free one, for Bullet to multiply velocity changes by. With
// only x frozen the result is (0, 1, 1).
btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
    return btVector3(HasConstraint(c, x) ? 0 : 1, HasConstraint(c, y) ? 0 : 1, HasConstraint(c, z) ? 0 : 1);
}

}  // namespace

// Hints for what the per-body passes read: first the body's own fields, then (a few bodies later, once its
// pointers are in cache) its Bullet body and its transform.
void PhysicsWorld::PrefetchBodyFields(const RigidBody &b) { Prefetch(&b.mBody); }

// Safe for a body that has no Bullet body at the moment: then just its transform is hinted.
void PhysicsWorld::PrefetchBodyState(const RigidBody &b) {
    if (const btRigidBody *body = b.mBody.get()) {
        const char *pose = reinterpret_cast<const char *>(&body->getWorldTransform());
        Prefetch(pose);
        Prefetch(pose + 64);
        Prefetch(pose + 272);  // the activation state, about there
        Prefetch(&body->getLinearVelocity());
    }
    Prefetch(&b.Object().GetTransform());
}

namespace {

// The collider's frame in its object's frame: the centre, scaled like the shape.
glm::vec3 ScaledCenter(const Collider &c) { return c.Center() * c.GetTransform().LossyScale(); }

}  // namespace

// The order carries the step. Moves are gathered first because the scale check in Sync reads them;
// Sync then builds the Bullet objects that PrepareStep places and pushes; FinishStep hands poses
// back before contacts are gathered, so callbacks see transforms that match the step.
void PhysicsWorld::PhysicsStep(Engine &engine, float fixedDeltaTime) {
    Scene &scene = engine.CurrentScene();
    ++mStep;
    mStepMoved.clear();
    GatherMoved(scene);
    Sync(true);
    PrepareStep(fixedDeltaTime);
    // With zero substeps Bullet does no time keeping of its own and advances once by exactly the
    // time given, so it neither skips a step nor interpolates.
    mWorld->stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    ++mBulletSteps;
    FinishStep();
    // What the step itself wrote back (and placed) is known: the next step starts from what callbacks and game
    // code move after this point.
    bool complete = false;
    scene.ReadMoved(mMovedReader, mMovedTransforms, complete);
    // If the log could not account for everything up to here, the next GatherMoved falls back to
    // looking at all bodies and colliders.
    mMissedMoves = !complete;
    mContacts.Gather(*mDispatcher);
    mContacts.Deliver();
}

// Turns the log into mMovedBodies and mMovedColliders by walking down from each moved transform.
// When mMovedAll is set both lists stay empty on purpose: CheckScales, PlaceMovedStatics and
// PrepareStep test that flag and go through their full lists instead.
void PhysicsWorld::GatherMoved(Scene &scene) {
    bool complete = false;
    scene.ReadMoved(mMovedReader, mMovedTransforms, complete);
    mMovedAll = mMovedAll || !complete || mMissedMoves;
    mMissedMoves = false;
    mMovedBodies.clear();
    mMovedColliders.clear();
    if (mMovedAll || (mBodiesByObject.empty() && mCollidersByObject.empty())) return;
    // Everything at or below a moved transform moved; subtrees holding no body or collider are left out.
    for (const Transform *root : mMovedTransforms) {
        // PhysicsPartsBelow counts the bodies and colliders on the object itself as well as those
        // under it, so zero means the whole subtree can be dropped.
        if (root->PhysicsPartsBelow() == 0) continue;
        mWalk.clear();
        mWalk.push_back(root);
        while (!mWalk.empty()) {
            const Transform *t = mWalk.back();
            mWalk.pop_back();
            // Sums the children's counts to learn whether this object holds something itself. A
            // count of 3 over children with 2 and 1 leaves nothing here, and the map lookups are
            // skipped; 3 over a single child with 2 means one part sits on this object.
            uint32_t below = 0;
            for (const Transform *child : t->Children()) {
                if (child->PhysicsPartsBelow() == 0) continue;
                below += child->PhysicsPartsBelow();
                mWalk.push_back(child);
            }
            if (t->PhysicsPartsBelow() == below) continue;  // none on this object itself
            const SceneObject *object = &t->Object();
            auto [bodiesFrom, bodiesTo] = mBodiesByObject.equal_range(object);
            for (auto it = bodiesFrom; it != bodiesTo; ++it) {
                // The log may name both a parent and its child, which brings the walk here twice.
                // The step number marks what is already listed, so no flags have to be cleared
                // afterwards.
                if (it->second->mMovedStep == mStep) continue;
                it->second->mMovedStep = mStep;
                mMovedBodies.push_back(it->second);
            }
            auto [collidersFrom, collidersTo] = mCollidersByObject.equal_range(object);
            for (auto it = collidersFrom; it != collidersTo; ++it) {
                if (it->second->mMovedStep == mStep) continue;
                it->second->mMovedStep = mStep;
                mMovedColliders.push_back(it->second);
            }
        }
    }
}

// Reads the user pointer by the kind stored in user index 3, which AddStandalone and RebuildBody
// set together with it. The two must stay in agreement, because the pointer is a Collider for the
// first two kinds and a RigidBody for the third.
Collider *PhysicsWorld::ColliderAt(const btCollisionObject *object, int childIndex) {
    if (!object) return nullptr;
    switch (object->getUserIndex3()) {
        case cStandaloneCollider:
        case cPlainBodyObject: return static_cast<Collider *>(object->getUserPointer());
        case cBodyObject: {
            const auto *body = static_cast<const RigidBody *>(object->getUserPointer());
            if (body->mParts.empty()) return nullptr;
            // RebuildBody adds the compound's children in the order of mParts, so a child index is
            // also an index into that list. An index out of range, such as -1, falls back to the
            // first part.
            if (body->mOwnShape && childIndex >= 0 && static_cast<size_t>(childIndex) < body->mParts.size()) {
                return body->mParts[static_cast<size_t>(childIndex)];
            }
            return body->mParts.front();
        }
        default: return nullptr;
    }
}

// Called by Sync once the collider has a fresh shape and has been detached. Without a body it
// becomes a static collision object; a trigger on a body gets an object of its own that rides
// along; a solid gets no object and instead makes its body rebuild with it as a part.
void PhysicsWorld::Attach(Collider &collider, RigidBody *body) {
    collider.mAttachOrder = mNextAttach++;
    collider.mBody = body;
    // Stays null when the body is on the collider's own object, so a value here means the body
    // belongs to an ancestor.
    collider.mBodyObject = body && &body->Object() != &collider.Object() ? &body->Object() : nullptr;
    collider.mLayer = collider.Object().Layer();
    collider.mObjectSerial = collider.Object().Serial();
    collider.mSerial = collider.Serial();
    const Transform &t = collider.GetTransform();
    const glm::vec3 center = ScaledCenter(collider);
    if (!body) {
        collider.mStaticPosition = t.Position();
        collider.mStaticRotation = t.Rotation();
        collider.mOffsetPosition = center;
        collider.mOffsetRotation = glm::quat(1, 0, 0, 0);
        AddStandalone(collider, collider.mIsTrigger ? cStaticTrigger : cStaticSolid,
                      collider.mIsTrigger ? cStaticTriggerMask : cStaticSolidMask);
        // Colliders on objects marked static are kept out of this list, so PlaceMovedStatics
        // passes them by.
        if (!collider.Object().IsStatic()) {
            mMovableStatics.push_back(&collider);
            collider.mMovableStatic = true;
        }
        return;
    }
    // The collider's pose in the body's frame.
    const Transform &bt = body->GetTransform();
    // Undoing the body's rotation and position leaves the offset in its frame. With an unrotated
    // body at (10, 0, 0) and an unrotated collider object at (12, 0, 0) whose scaled centre is (0,
    // 1, 0), the offset is (2, 1, 0).
    const glm::quat inverseBody = glm::inverse(bt.Rotation());
    collider.mOffsetRotation = glm::normalize(inverseBody * t.Rotation());
    collider.mOffsetPosition = inverseBody * (t.Position() + t.Rotation() * center - bt.Position());
    // On the same object the rotation offset is the identity by definition. Setting it outright
    // avoids rounding, which would defeat the exact comparison RebuildBody uses to do without a
    // compound.
    if (&collider.Object() == &body->Object()) {
        collider.mOffsetPosition = center;
        collider.mOffsetRotation = glm::quat(1, 0, 0, 0);
    } else {
        // Tells CheckScales that this body's colliders can change scale while the body itself does
        // not.
        body->mHasChildRiders = true;
    }
    body->mBuiltScale = bt.LossyScale();
    if (collider.mIsTrigger) {
        body->mTriggers.push_back(&collider);
        AddStandalone(collider, cBodyTrigger, cBodyTriggerMask);
        PlaceRidingTriggers(*body);
    } else {
        body->mSolids.push_back(&collider);
        // The old Bullet body goes at once, and its velocity is saved on the way out. Sync handles
        // dirty colliders before dirty bodies, so several solids joining together cost one
        // rebuild.
        RemoveBulletBody(*body);
        QueueRebuild(*body);
    }
}

// Undoes Attach and leaves the collider's shape and its membership of the world to the caller. It
// must run before the shape is replaced or released, since Bullet objects point at the shape
// without owning it.
void PhysicsWorld::Detach(Collider &collider) {
    if (collider.mStandalone) {
        mWorld->removeCollisionObject(collider.mStandalone.get());
        collider.mStandalone.reset();
    }
    if (collider.mWoken) {
        collider.mWoken = false;
        EraseValue(mWoken, &collider);
    }
    if (collider.mMovableStatic) {
        collider.mMovableStatic = false;
        EraseValue(mMovableStatics, &collider);
    }
    if (RigidBody *body = collider.mBody) {
        if (std::find(body->mSolids.begin(), body->mSolids.end(), &collider) != body->mSolids.end()) {
            EraseValue(body->mSolids, &collider);
            // Its shape is about to go: the Bullet body must not outlive it.
            RemoveBulletBody(*body);
            // Does nothing for a body that has left the world, which is why RemoveBody clears
            // mWorld before it detaches the colliders.
            QueueRebuild(*body);
        }
        EraseValue(body->mTriggers, &collider);
        collider.mBody = nullptr;
        collider.mBodyObject = nullptr;
    }
}

// The user indices are what BodyFilter reads for each pair: the layer, then the body's id, then
// the kind of object. They are set before the object is added, because adding it can already
// create pairs.
void PhysicsWorld::AddStandalone(Collider &collider, int group, int mask) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.mShape.get());
    object->setUserPointer(&collider);
    object->setUserIndex(collider.mLayer);
    // Body ids start at 1, so 0 stands for no body and two static colliders are not taken for
    // parts of the same one.
    object->setUserIndex2(collider.mBody ? collider.mBody->mBodyId : 0);
    object->setUserIndex3(cStandaloneCollider);
    int flags = collider.mIsTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (collider.mBody) {
        // Placed with its body (PlaceRidingTriggers), which wakes it for the step.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        object->setActivationState(ISLAND_SLEEPING);
        object->setWorldTransform(ToBt(collider.mStaticPosition, collider.mStaticRotation) *
                                  btTransform(btQuaternion::getIdentity(), ToBt(collider.mOffsetPosition)));
    }
    object->setCollisionFlags(flags);
    // Bullet keeps a plain pointer while the collider owns the object. Moving the unique_ptr
    // afterwards does not change the address.
    mWorld->addCollisionObject(object.get(), group, mask);
    collider.mStandalone = std::move(object);
}

// Leaves the RigidBody in the world but without a Bullet body, and may be called when there is
// none. The velocities are saved into the component so that RebuildBody can carry them over: a
// falling body that gains a collider goes on falling at the same speed.
void PhysicsWorld::RemoveBulletBody(RigidBody &body) {
    if (body.mInDynamicList) {
        body.mInDynamicList = false;
        EraseValue(mDynamic, &body);
    }
    if (body.mWoken) {
        body.mWoken = false;
        EraseValue(mWokenBodies, &body);
    }
    if (body.mBody) {
        // The velocity of a kinematic body is just what Bullet derived from its last move, so it
        // is dropped and not passed on should the body become dynamic.
        if (body.mBody->isKinematicObject()) {
            body.mVelocity = glm::vec3(0.0f);
            body.mAngularVelocity = glm::vec3(0.0f);
        } else {
            body.mVelocity = ToGlm(body.mBody->getLinearVelocity());
            body.mAngularVelocity = ToGlm(body.mBody->getAngularVelocity());
        }
        mWorld->removeRigidBody(body.mBody.get());
        body.mBody.reset();
    }
    // The compound is released after the Bullet body that uses it.
    body.mOwnShape.reset();
    body.mParts.clear();
}

// Builds the Bullet body from the component's current fields, its solids and the velocity saved by
// RemoveBulletBody. Everything outside the component that depends on the old Bullet body,
// including its place in mDynamic and its riding triggers, is renewed here.
void PhysicsWorld::RebuildBody(RigidBody &body) {
    RemoveBulletBody(body);
    const Transform &t = body.GetTransform();
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    // A non-finite pose would spread through the broadphase and the solver, so the body is built
    // at its last good pose instead.
    if (!Finite(position) || !Finite(rotation)) {
        position = body.mLastPosition;
        rotation = body.mLastRotation;
    }
    const bool dynamic = body.IsDynamic();
    for (Collider *c : body.mSolids) {
        if (dynamic && c->IsConcave()) {
            if (!c->mWarnedConcave) {
                c->mWarnedConcave = true;
                Log::Warning(c->TypeName() + " on \"" + c->Name() +
                             "\" cannot move with a dynamic body; it is left out of the body");
            }
            continue;
        }
        body.mParts.push_back(c);
    }
    btCollisionShape *shape = nullptr;
    // One solid with no offset can lend its shape to the body directly, without the cost of a
    // compound. A centre of (0, 0.5, 0) is enough to need the compound, as a Bullet body's shape
    // sits at its origin.
    const bool plain = body.mParts.size() == 1 && body.mParts[0]->mOffsetPosition == glm::vec3(0.0f) &&
                       body.mParts[0]->mOffsetRotation == glm::quat(1, 0, 0, 0);
    if (plain) {
        shape = body.mParts[0]->mShape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.mParts.size()));
        for (Collider *c : body.mParts) {
            compound->addChildShape(ToBt(c->mOffsetPosition, c->mOffsetRotation), c->mShape.get());
        }
        shape = compound.get();
        body.mOwnShape = std::move(compound);
    }
    const float mass = dynamic ? body.mMass : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
        if (body.mParts.empty()) {
            // With no parts there is no shape to take inertia from, so each axis gets a tenth of
            // the mass: mass 10 gives 1. Zero would read as infinite inertia in Bullet, and
            // torques would not turn the body.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    // No motion state is given: poses are set and read directly on the body in PlaceBody and
    // FinishStep.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = ToBt(position, rotation);
    auto rigid = std::make_unique<btRigidBody>(info);
    // A plain body points at its collider, any other at the RigidBody; user index 3 below records
    // which, and ColliderAt casts by it.
    rigid->setUserPointer(plain ? static_cast<void *>(body.mParts[0]) : static_cast<void *>(&body));
    rigid->setUserIndex(body.Object().Layer());
    rigid->setUserIndex2(body.mBodyId);
    rigid->setUserIndex3(plain ? cPlainBodyObject : cBodyObject);
    if (dynamic) {
        // PrepareStep adds gravity to the velocity itself, so Bullet must not add any when the
        // body joins its world.
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
        const RigidbodyConstraints c = body.mConstraints;
        rigid->setLinearFactor(AxisFactors(c, RigidbodyConstraints::FreezePositionX,
                                           RigidbodyConstraints::FreezePositionY,
                                           RigidbodyConstraints::FreezePositionZ));
        rigid->setAngularFactor(AxisFactors(c, RigidbodyConstraints::FreezeRotationX,
                                            RigidbodyConstraints::FreezeRotationY,
                                            RigidbodyConstraints::FreezeRotationZ));
        rigid->setLinearVelocity(ToBt(body.mVelocity));
        rigid->setAngularVelocity(ToBt(body.mAngularVelocity));
        mWorld->addRigidBody(rigid.get(), cDynamicSolid, cDynamicSolidMask);
        // Rebuilt bodies return to their place by id and not to the end: with ids 2 and 5 listed,
        // 4 goes between them. The order in which forces are applied and poses written back
        // therefore does not depend on when a body was last rebuilt.
        auto at = std::lower_bound(mDynamic.begin(), mDynamic.end(), body.mBodyId,
                                   [](const RigidBody *b, int id) { return b->mBodyId < id; });
        mDynamic.insert(at, &body);
        body.mInDynamicList = true;
    } else {
        // Bullet files a body without mass as static too and leaves its sleep to us: awake for the steps after
        // it was built or moved, asleep while it keeps still (see WakeForStep).
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        mWorld->addRigidBody(rigid.get(), cKinematicSolid, cKinematicSolidMask);
    }
    // PlaceBody compares the transform with this pose, so a body just built does not count as
    // moved.
    body.mLastPosition = position;
    body.mLastRotation = rotation;
    body.mBody = std::move(rigid);
    if (!dynamic) WakeForStep(body);
    PlaceRidingTriggers(body);
}

// Puts each trigger at the body's pose times its offset and wakes it. It has to follow any change
// of the body's pose, or the triggers would stay behind where the body was.
void PhysicsWorld::PlaceRidingTriggers(RigidBody &body) {
    if (body.mTriggers.empty()) return;
    // The Bullet pose is preferred; the transform serves while the body waits for its rebuild.
    const btTransform pose = body.mBody ? body.mBody->getWorldTransform()
                                        : ToBt(body.GetTransform().Position(), body.GetTransform().Rotation());
    for (Collider *c : body.mTriggers) {
        // A trigger has no object while its own rebuild is under way; Attach places it when it
        // gets one.
        if (!c->mStandalone) continue;
        c->mStandalone->setWorldTransform(pose * ToBt(c->mOffsetPosition, c->mOffsetRotation));
        WakeForStep(*c);
    }
}

// Records the count of Bullet steps at the time of waking, which LetWokenSleep compares. Waking
// again before then renews the count without listing the collider twice.
void PhysicsWorld::WakeForStep(Collider &collider) {
    collider.mStandalone->setActivationState(ACTIVE_TAG);
    collider.mWokenAt = mBulletSteps;
    if (collider.mWoken) return;
    collider.mWoken = true;
    mWoken.push_back(&collider);
}

// Needs an existing Bullet body, unlike the checks in LetWokenSleep, which allow for one that is
// gone.
void PhysicsWorld::WakeForStep(RigidBody &body) {
    body.mBody->setActivationState(ACTIVE_TAG);
    body.mWokenAt = mBulletSteps;
    if (body.mWoken) return;
    body.mWoken = true;
    mWokenBodies.push_back(&body);
}

void PhysicsWorld::LetWokenSleep() {
    // Bullet never puts these to sleep itself. A collider's object stays awake for the one Bullet step after it was
    // placed, which is all it takes to find its new pairs; a kinematic body for one more, in which Bullet sees it
    // keep still and sets its velocity back to zero, so it pushes nothing while it sleeps.
    size_t kept = 0;
    for (Collider *c : mWoken) {
        // Woken at count 7 before a step, a collider meets count 8 at the next call and goes to
        // sleep. If FinishStep woke it after the count rose to 8, it is kept, as no Bullet step
        // has seen its new place yet.
        if (c->mWokenAt == mBulletSteps) {
            mWoken[kept++] = c;
            continue;
        }
        c->mWoken = false;
        if (c->mStandalone) c->mStandalone->setActivationState(ISLAND_SLEEPING);
    }
    mWoken.resize(kept);
    kept = 0;
    for (RigidBody *b : mWokenBodies) {
        // A body woken at count 7 is still kept at 8 and goes to sleep at 9, after two steps.
        if (b->mWokenAt + 1 >= mBulletSteps) {
            mWokenBodies[kept++] = b;
            continue;
        }
        b->mWoken = false;
        if (b->mBody) b->mBody->setActivationState(ISLAND_SLEEPING);
    }
    mWokenBodies.resize(kept);
}

// Puts a body whose numbers went bad back at its last good pose, at rest and with its pending
// requests dropped. It rebuilds the body and so may change mDynamic, which is why the loops that
// can reach it run over copies.
void PhysicsWorld::Freeze(RigidBody &body, const char *what) {
    body.mFrozen = true;
    // Step numbers start at 1, so 0 matches no step and PhysicsStepsDone does not blend the drawn
    // pose.
    body.mStepFromStep = 0;
    if (!body.mLoggedFrozen) {
        body.mLoggedFrozen = true;
        Log::Error("RigidBody on \"" + body.Name() + "\" reached a non-finite " + what +
                   "; it is frozen at its last good pose");
    }
    body.GetTransform().SetPositionAndRotation(body.mLastPosition, body.mLastRotation);
    // Must come before the velocities are zeroed: removal copies Bullet's velocities, possibly the
    // non-finite ones, into the component, and RebuildBody would hand them to the new body.
    RemoveBulletBody(body);
    body.mVelocity = glm::vec3(0.0f);
    body.mAngularVelocity = glm::vec3(0.0f);
    body.ClearPending();
    body.mHasMoveTarget = false;
    body.mHasCharacterMove = false;
    RebuildBody(body);
}

void PhysicsWorld::PlaceMovedStatics() {
    // Static colliders follow their transforms when code moved them; objects marked static are never re-read.
    auto place = [this](Collider *c) {
        if (!c->mStandalone || !c->mMovableStatic) return;
        const Transform &t = c->GetTransform();
        const glm::vec3 position = t.Position();
        const glm::quat rotation = t.Rotation();
        if (position == c->mStaticPosition && rotation == c->mStaticRotation) return;
        // The collider stays at its last finite pose; later moves are compared with that one.
        if (!Finite(position) || !Finite(rotation)) return;
        c->mStaticPosition = position;
        c->mStaticRotation = rotation;
        c->mStandalone->setWorldTransform(ToBt(position, rotation) *
                                          btTransform(btQuaternion::getIdentity(), ToBt(c->mOffsetPosition)));
        WakeForStep(*c);
        // The bounds are renewed now and not left to the coming step, so a sweep made while bodies
        // are being placed can find the collider where it now is.
        mWorld->updateSingleAabb(c->mStandalone.get());
    };
    if (mMovedAll) {
        for (Collider *c : mMovableStatics) place(c);
        return;
    }
    mScratchColliders.clear();
    for (Collider *c : mMovedColliders) {
        if (c->mMovableStatic) mScratchColliders.push_back(c);
    }
    // In the order they joined, as a look at every movable static would take them.
    std::sort(mScratchColliders.begin(), mScratchColliders.end(),
              [](const Collider *a, const Collider *b) { return a->mAttachOrder < b->mAttachOrder; });
    for (Collider *c : mScratchColliders) place(c);
}

// Sleep is settled first, then statics are placed, then bodies, then velocities are changed.
// Bodies come after statics so that a character move meets the statics at their new poses.
void PhysicsWorld::PrepareStep(float dt) {
    LetWokenSleep();
    PlaceMovedStatics();

    // Bodies whose transforms moved (or that were asked to move, or given forces) take their new poses, in the
    // order they joined: a swept move sees the bodies placed before it.
    if (mMovedAll) {
        const size_t count = mBodies.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + 8 < count) PrefetchBodyFields(*mBodies[i + 8]);
            if (i + 4 < count) PrefetchBodyState(*mBodies[i + 4]);
            PlaceBody(*mBodies[i]);
        }
    } else {
        for (RigidBody *b : mTouchedBodies) {
            // A body that both moved and was touched is already listed by GatherMoved; the mark
            // keeps it from being placed twice.
            if (b->mMovedStep == mStep) continue;
            b->mMovedStep = mStep;
            mMovedBodies.push_back(b);
        }
        std::sort(mMovedBodies.begin(), mMovedBodies.end(),
                  [](const RigidBody *a, const RigidBody *b) { return a->mBodyId < b->mBodyId; });
        // Placing may freeze a body, which changes the lists: go by a copy.
        mScratchBodies = mMovedBodies;
        for (RigidBody *b : mScratchBodies) {
            if (b->mWorld == this) PlaceBody(*b);
        }
    }
    for (RigidBody *b : mTouchedBodies) b->mTouched = false;
    mTouchedBodies.clear();
    // Cleared only here, because CheckScales, PlaceMovedStatics and the loop above all still
    // depended on it.
    mMovedAll = false;

    // Forces, gravity and drag for every awake dynamic body.
    const btVector3 gravityStep = ToBt(mGravity) * dt;
    // Freeze rebuilds a body and thereby edits mDynamic, so the loop runs over a copy.
    mScratchBodies = mDynamic;
    for (RigidBody *b : mScratchBodies) {
        if (!b->mBody || !b->IsDynamic()) continue;
        btRigidBody &body = *b->mBody;
        const bool pending = b->HasPending();
        // Forces wake a sleeping body. Without any, the next line leaves it alone, so gravity does
        // not build up speed in a body at rest.
        if (pending) body.activate(true);
        if (!body.isActive()) continue;

        btVector3 v = body.getLinearVelocity();
        btVector3 w = body.getAngularVelocity();
        if (pending) {
            // Forces and torques act over the step, impulses at once, and velocity changes skip
            // the mass. A force of 50 on a mass of 2 for 0.02 s adds 50 * 0.02 * 0.5 = 0.5 to the
            // speed. The factors below then cancel what falls on frozen axes.
            const btVector3 linear = (ToBt(b->mPendingForce) * dt + ToBt(b->mPendingImpulse)) * body.getInvMass() +
                                     ToBt(b->mPendingVelocityChange);
            const btVector3 angular =
                body.getInvInertiaTensorWorld() * (ToBt(b->mPendingTorque) * dt + ToBt(b->mPendingAngularImpulse)) +
                ToBt(b->mPendingAngularAcceleration) * dt + ToBt(b->mPendingAngularVelocityChange);
            v += linear * body.getLinearFactor();
            w += angular * body.getAngularFactor();
            b->ClearPending();
        }
        if (b->mUseGravity) v += gravityStep * body.getLinearFactor();
        // Dividing, where subtracting could overshoot, slows the body without ever reversing it,
        // however large the drag: speed 10 with drag 2 and a step of 0.02 becomes 10 / 1.04, about
        // 9.62.
        if (b->mDrag > 0) v /= 1.0f + dt * b->mDrag;
        if (b->mAngularDrag > 0) w /= 1.0f + dt * b->mAngularDrag;
        // Checked before Bullet receives the values, since one bad velocity would reach other
        // bodies through their contacts.
        if (!Finite(v) || !Finite(w)) {
            Freeze(*b, "velocity");
            continue;
        }
        body.setLinearVelocity(v);
        body.setAngularVelocity(w);
    }
}

// Brings one body's Bullet pose in line with its transform, after applying a move target and then
// a character move. A body without a Bullet body is passed over and keeps its requests.
void PhysicsWorld::PlaceBody(RigidBody &b) {
    if (!b.mBody) return;
    btRigidBody &body = *b.mBody;
    Transform &t = b.GetTransform();
    // Noted before the requests change the transform, so drawing starts from the pose the body
    // had.
    if (b.mHasMoveTarget || b.mHasCharacterMove) NoteStepFrom(b, t.Position(), t.Rotation());
    if (b.mHasMoveTarget) {
        b.mHasMoveTarget = false;
        t.SetPositionAndRotation(b.mMovePosition, b.mMoveRotation);
    }
    glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    // An exact comparison, which works because the last pose is stored as the transform reports
    // it.
    bool moved = position != b.mLastPosition || rotation != b.mLastRotation;
    if (moved && (!Finite(position) || !Finite(rotation))) {
        Freeze(b, "position");
        return;
    }
    // A character move sweeps from wherever the transform now is: code that set it (a teleport) came first.
    if (b.mHasCharacterMove) {
        b.mHasCharacterMove = false;
        const glm::vec3 target = MoveCharacter(b, position, rotation);
        if (target != position) {
            t.SetPosition(target);
            // Read back because a parent's transform can round the value; storing the target
            // itself could look like another move next step.
            position = t.Position();
            moved = true;
        }
    }
    if (!b.IsDynamic()) {
        // Forces do not act on a body that is not dynamic, and are dropped so that they do not
        // burst out if it becomes dynamic later.
        b.ClearPending();
        if (moved) {
            // Bullet derives the kinematic body's velocity from this move, so it pushes what it meets.
            WakeForStep(b);
            body.setWorldTransform(ToBt(position, rotation));
            b.mLastPosition = position;
            b.mLastRotation = rotation;
            PlaceRidingTriggers(b);
        }
        return;
    }
    if (!moved) return;
    // Placed as given: only a character move is swept.
    const btTransform pose = ToBt(position, rotation);
    // Position changes but velocity stays, so a dynamic body placed by code keeps its motion. It
    // is woken because it may no longer rest on anything.
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    b.mLastPosition = position;
    b.mLastRotation = rotation;
    PlaceRidingTriggers(b);
}

// Unlike PlaceBody this acts at once, outside the step. A body still waiting for its Bullet body
// needs nothing here, as RebuildBody reads the transform.
void PhysicsWorld::PlaceTeleported(RigidBody &b) {
    if (b.mWorld != this || !b.mBody) return;
    btRigidBody &body = *b.mBody;
    const Transform &t = b.GetTransform();
    const btTransform pose = ToBt(t.Position(), t.Rotation());
    body.setWorldTransform(pose);
    // The same pose as where it was "before", so Bullet gives a kinematic body no speed from the jump.
    body.setInterpolationWorldTransform(pose);
    if (b.IsDynamic()) {
        body.activate(true);
    } else {
        WakeForStep(b);
    }
    mWorld->updateSingleAabb(&body);
    // With the last pose set to the new one, the next PlaceBody sees no move and does not turn the
    // jump into a velocity.
    b.mLastPosition = t.Position();
    b.mLastRotation = t.Rotation();
    PlaceRidingTriggers(b);
}

// Copies the poses of dynamic bodies from Bullet to their transforms. Kinematic bodies are left
// out, since for them the transform is the source.
void PhysicsWorld::FinishStep() {
    // Freezing changes the list of dynamic bodies: go by a copy.
    mScratchBodies = mDynamic;
    const size_t count = mScratchBodies.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 8 < count) PrefetchBodyFields(*mScratchBodies[i + 8]);
        if (i + 4 < count) PrefetchBodyState(*mScratchBodies[i + 4]);
        RigidBody *b = mScratchBodies[i];
        if (!b->mBody) continue;
        if (!b->IsDynamic()) continue;
        btRigidBody &body = *b->mBody;
        // A sleeping body is skipped only if its position was already handed over. One that fell
        // asleep during this step may have moved first and is still written back.
        if (!body.isActive() && body.getActivationState() != WANTS_DEACTIVATION &&
            b->mLastPosition == ToGlm(body.getWorldTransform().getOrigin())) {
            continue;
        }
        const btTransform &pose = body.getWorldTransform();
        const glm::vec3 position = ToGlm(pose.getOrigin());
        const glm::quat rotation = ToGlm(pose.getRotation());
        if (!Finite(position) || !Finite(rotation) || !Finite(body.getLinearVelocity()) ||
            !Finite(body.getAngularVelocity())) {
            Freeze(*b, "position");
            continue;
        }
        if (position != b->mLastPosition || rotation != b->mLastRotation) {
            NoteStepFrom(*b, b->mLastPosition, b->mLastRotation);
        }
        Transform &t = b->GetTransform();
        if (t.Parent()) {
            t.SetPositionAndRotation(position, rotation);
            // What the transform gives back, so the next step does not mistake rounding for a move.
            b->mLastPosition = t.Position();
            b->mLastRotation = t.Rotation();
        } else {
            // Without a parent, local and world pose are the same and the conversion is spared.
            // The rotation is still read back, so that the later comparison uses the value the
            // transform holds.
            t.SetLocalPosition(position);
            t.SetLocalRotation(rotation);
            b->mLastPosition = position;
            b->mLastRotation = t.LocalRotation();
        }
        PlaceRidingTriggers(*b);
    }
}

// The first pose noted in a step wins: if PlaceBody recorded where a requested move began, the
// later call from FinishStep does not replace it. This also keeps each body in mStepMoved once.
void PhysicsWorld::NoteStepFrom(RigidBody &body, const glm::vec3 &position, const glm::quat &rotation) {
    if (!body.mInterpolate || body.mStepFromStep == mStep) return;
    body.mStepFromPosition = position;
    body.mStepFromRotation = rotation;
    body.mStepFromStep = mStep;
    mStepMoved.push_back(&body);
}

// Blends between the pose before the last step and the one after it, and gives the result to the
// scene's drawn poses. The transforms keep the simulated pose, so drawing has no effect on the
// next step.
void PhysicsWorld::PhysicsStepsDone(Engine &engine) {
    if (mStepMoved.empty()) return;
    const float fraction = engine.GetTime().StepFraction();
    DrawnPoses &drawn = engine.CurrentScene().Drawn();
    for (const RigidBody *b : mStepMoved) {
        // Teleported, frozen, or moved by code or a parent since the step: drawn where it is.
        if (b->mStepFromStep != mStep) continue;
        const Transform &t = b->GetTransform();
        if (t.Position() != b->mLastPosition || t.Rotation() != b->mLastRotation) continue;
        // A body that went from x = 1 to x = 2 is drawn at 1.25 when the fraction is 0.25.
        drawn.Set(t, glm::mix(b->mStepFromPosition, b->mLastPosition, fraction),
                  glm::slerp(b->mStepFromRotation, b->mLastRotation, fraction));
    }
}

// Mixes the raw bytes of thirteen floats per body, so the slightest difference in a bit shows,
// even between 0 and -0. The result depends on the order of mBodies.
uint64_t PhysicsWorld::StateHash() const {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void *data, size_t size) {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    };
    for (const RigidBody *b : mBodies) {
        // A body without a Bullet body adds thirteen zeros, so it still counts towards the hash.
        float values[13] = {};
        if (b->mBody) {
            const btTransform &pose = b->mBody->getWorldTransform();
            const btQuaternion q = pose.getRotation();
            const btVector3 p = pose.getOrigin(), v = b->mBody->getLinearVelocity(), w = b->mBody->getAngularVelocity();
            const float all[13] = {p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w(),
                                   v.x(), v.y(), v.z(), w.x(), w.y(), w.z()};
            std::memcpy(values, all, sizeof values);
        }
        mix(values, sizeof values);
    }
    return hash;
}

}  // namespace bw
