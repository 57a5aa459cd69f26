#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SteppedWorld.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace bw {

using namespace physics;

namespace {
bool gWarnedMissingWorld = false;

int LayerIndex(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

template <class T> void EraseValue(std::vector<T *> &list, T *value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

template <class T> void EraseEntry(std::unordered_multimap<const SceneObject *, T *> &map, T &value) {
    auto [from, to] = map.equal_range(&value.Object());
    for (auto it = from; it != to; ++it) {
        if (it->second == &value) {
            map.erase(it);
            return;
        }
    }
}
}  // namespace

namespace {
const SceneObject *BodyObjectOf(const btCollisionObject &o) {
    switch (o.getUserIndex3()) {
        case cPlainBodyObject: return &static_cast<const Collider *>(o.getUserPointer())->Object();
        case cBodyObject: return &static_cast<const RigidBody *>(o.getUserPointer())->Object();
        default: return nullptr;
    }
}

// A kinematic body riding below a dynamic body's object (a pet seated in a driven car, an item the pet carries)
// moves with it: the solver pushing the one out of the other would only drive the dynamic body away, for ever.
bool RidesOn(const btCollisionObject &rider, const btCollisionObject &carrier) {
    if (!rider.isStaticOrKinematicObject() || carrier.isStaticOrKinematicObject()) return false;
    const SceneObject *carrierObject = BodyObjectOf(carrier);
    const SceneObject *riderObject = BodyObjectOf(rider);
    if (!carrierObject || !riderObject) return false;
    for (const SceneObject *o = riderObject->Parent(); o; o = o->Parent()) {
        if (o == carrierObject) return true;
    }
    return false;
}
}  // namespace

// Broadphase pairs: group and mask first, then never two parts of one body, then the layer matrix, then never a
// body and a kinematic body riding on it.
struct BodyFilter : btOverlapFilterCallback {
    explicit BodyFilter(const PhysicsWorld &world) : mOwner(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy *p0, btBroadphaseProxy *p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) {
            return false;
        }
        const auto *o0 = static_cast<const btCollisionObject *>(p0->m_clientObject);
        const auto *o1 = static_cast<const btCollisionObject *>(p1->m_clientObject);
        const int body0 = o0->getUserIndex2();
        if (body0 != 0 && body0 == o1->getUserIndex2()) return false;
        if (!mOwner.LayersCollide(o0->getUserIndex(), o1->getUserIndex())) return false;
        return !RidesOn(*o0, *o1) && !RidesOn(*o1, *o0);
    }
    const PhysicsWorld &mOwner;
};

PhysicsWorld::PhysicsWorld() : mMovedReader(Scene::NewMovedReaderKey()) {
    mLayerMatrix.fill(0xFFFFFFFFu);
    CreateBulletWorld();
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty by now (the scene unloads first); anything left simply lets go of its Bullet objects.
    for (Collider *c : mColliders) {
        if (c->mStandalone) mWorld->removeCollisionObject(c->mStandalone.get());
        c->mStandalone.reset();
        c->mWorld = nullptr;
        c->mBody = nullptr;
        c->mBodyObject = nullptr;
    }
    for (RigidBody *b : mBodies) {
        RemoveBulletBody(*b);
        b->mWorld = nullptr;
    }
    for (Collider *c : mColliders) c->mShape.reset();
    DestroyBulletWorld();
}

void PhysicsWorld::ResetStatics() { gWarnedMissingWorld = false; }

PhysicsWorld *PhysicsWorld::Of(const Component &component) {
    PhysicsWorld *world = component.GetEngine().GetSubsystem<PhysicsWorld>();
    if (!world && !gWarnedMissingWorld) {
        gWarnedMissingWorld = true;
        Log::Warning(component.TypeName() + " on \"" + component.Name() +
                     "\": the engine has no PhysicsWorld; physics components do nothing");
    }
    return world;
}

void PhysicsWorld::CreateBulletWorld() {
    mConfiguration = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfiguration.get());
    mBroadphase = std::make_unique<btDbvtBroadphase>();
    mSolver = std::make_unique<btSequentialImpulseConstraintSolver>();
    mWorld = std::make_unique<SteppedWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(), mConfiguration.get());
    // Gravity and drag are applied per body before each step (see RigidBody).
    mWorld->setGravity(btVector3(0, 0, 0));
    // Static objects are re-bounded only when they move (PrepareStep), not every step.
    mWorld->setForceUpdateAllAabbs(false);
    mFilter = std::make_unique<BodyFilter>(*this);
    mWorld->getPairCache()->setOverlapFilterCallback(mFilter.get());
}

void PhysicsWorld::DestroyBulletWorld() {
    mWorld.reset();
    mFilter.reset();
    mSolver.reset();
    mBroadphase.reset();
    mDispatcher.reset();
    mConfiguration.reset();
}

void PhysicsWorld::SceneUnloading(Scene & /*scene*/) { mSuppressCallbacks = true; }

void PhysicsWorld::SceneLoading(Scene &scene) {
    mContacts.Clear();
    // Every collider of the old scene left during its unload; a fresh Bullet world makes each scene's run
    // independent of what came before.
    if (mColliders.empty() && mBodies.empty()) {
        DestroyBulletWorld();
        CreateBulletWorld();
        mShapes.Clear();
        mNextBodyId = 1;
    }
    mGravity = scene.Settings().gravity;
    mSuppressCallbacks = false;
    // The new scene's log does not know this world yet: the first step looks at everything.
    mMovedAll = true;
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    const int a = LayerIndex(layerA), b = LayerIndex(layerB);
    if (collide) {
        mLayerMatrix[a] |= 1u << b;
        mLayerMatrix[b] |= 1u << a;
    } else {
        mLayerMatrix[a] &= ~(1u << b);
        mLayerMatrix[b] &= ~(1u << a);
    }
    // Existing pairs were filtered with the old matrix: rejoin everything.
    for (Collider *c : mColliders) QueueRebuild(*c);
    for (RigidBody *body : mBodies) {
        RemoveBulletBody(*body);
        QueueRebuild(*body);
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return (mLayerMatrix[LayerIndex(layerA)] >> LayerIndex(layerB)) & 1u;
}

// ---- membership -------------------------------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider &collider) {
    if (collider.mWorld) return;
    collider.mWorld = this;
    mColliders.push_back(&collider);
    mCollidersByObject.emplace(&collider.Object(), &collider);
    collider.GetTransform().CountPhysicsPart(true);
    QueueRebuild(collider);
}

void PhysicsWorld::RemoveCollider(Collider &collider, bool silent) {
    if (collider.mWorld != this) return;
    mContacts.EndPairsOf(collider, silent || mSuppressCallbacks);
    Detach(collider);
    collider.mShape.reset();
    collider.mWorld = nullptr;
    collider.mQueuedRebuild = false;
    EraseValue(mColliders, &collider);
    EraseValue(mDirtyColliders, &collider);
    EraseValue(mMovableStatics, &collider);
    EraseValue(mMovedColliders, &collider);
    EraseEntry(mCollidersByObject, collider);
    collider.GetTransform().CountPhysicsPart(false);
    collider.mMovableStatic = false;
    mContacts.FlushQueued();
}

void PhysicsWorld::ColliderChanged(Collider &collider) {
    if (collider.mWorld == this) QueueRebuild(collider);
}

void PhysicsWorld::AddBody(RigidBody &body) {
    if (body.mWorld) return;
    body.mWorld = this;
    body.mBodyId = mNextBodyId++;
    mBodies.push_back(&body);
    mBodiesByObject.emplace(&body.Object(), &body);
    body.GetTransform().CountPhysicsPart(true);
    mReattachAll = true;
    QueueRebuild(body);
    if (body.mMaybePending || body.mHasMoveTarget) NoteTouched(body);
}

void PhysicsWorld::RemoveBody(RigidBody &body) {
    if (body.mWorld != this) return;
    RemoveBulletBody(body);
    std::vector<Collider *> riders = body.mSolids;
    riders.insert(riders.end(), body.mTriggers.begin(), body.mTriggers.end());
    body.mWorld = nullptr;  // so detaching its colliders does not queue it again
    for (Collider *c : riders) {
        Detach(*c);
        QueueRebuild(*c);
    }
    body.mSolids.clear();
    body.mTriggers.clear();
    body.mQueuedRebuild = false;
    EraseValue(mBodies, &body);
    EraseValue(mDirtyBodies, &body);
    EraseValue(mMovedBodies, &body);
    if (body.mTouched) EraseValue(mTouchedBodies, &body);
    EraseValue(mStepMoved, &body);
    body.mStepFromStep = 0;
    body.mTouched = false;
    EraseEntry(mBodiesByObject, body);
    body.GetTransform().CountPhysicsPart(false);
    mReattachAll = true;
}

void PhysicsWorld::NoteTouched(RigidBody &body) {
    if (body.mTouched || body.mWorld != this) return;
    body.mTouched = true;
    mTouchedBodies.push_back(&body);
}

void PhysicsWorld::BodyChanged(RigidBody &body) {
    if (body.mWorld == this) QueueRebuild(body);
}

void PhysicsWorld::QueueRebuild(Collider &collider) {
    if (collider.mQueuedRebuild) return;
    collider.mQueuedRebuild = true;
    mDirtyColliders.push_back(&collider);
}

void PhysicsWorld::QueueRebuild(RigidBody &body) {
    if (body.mQueuedRebuild || !body.mWorld) return;
    body.mQueuedRebuild = true;
    mDirtyBodies.push_back(&body);
}

RigidBody *PhysicsWorld::FindBodyFor(Collider &collider) const {
    for (SceneObject *o = &collider.Object(); o; o = o->Parent()) {
        for (const auto &component : o->Components()) {
            auto *body = dynamic_cast<RigidBody *>(component.get());
            if (body && body->mWorld == this) return body;
        }
    }
    return nullptr;
}

void PhysicsWorld::Sync(bool checkScales) {
    // A query from inside a contact callback sees the world as the step left it; changes wait for the next step.
    if (mContacts.Delivering()) return;
    if (Transform::HierarchyRevision() != mSeenHierarchyRevision) {
        mSeenHierarchyRevision = Transform::HierarchyRevision();
        mReattachAll = true;
    }
    if (mReattachAll) {
        mReattachAll = false;
        for (Collider *c : mColliders) {
            if (FindBodyFor(*c) != c->mBody) QueueRebuild(*c);
        }
    }
    if (checkScales) CheckScales();
    if (!mDirtyColliders.empty()) {
        std::vector<Collider *> dirty;
        dirty.swap(mDirtyColliders);
        for (Collider *c : dirty) {
            c->mQueuedRebuild = false;
            if (c->mWorld != this) continue;
            Detach(*c);
            c->mBuiltScale = c->GetTransform().LossyScale();
            c->mShape = mShapes.Share(c->BuildShape(c->mBuiltScale));
            if (!c->mShape) {
                Log::Warning(c->TypeName() + " on \"" + c->Name() + "\" has no usable shape; it takes no part");
                continue;
            }
            Attach(*c, FindBodyFor(*c));
        }
    }
    if (!mDirtyBodies.empty()) {
        std::vector<RigidBody *> dirty;
        dirty.swap(mDirtyBodies);
        for (RigidBody *b : dirty) {
            b->mQueuedRebuild = false;
            if (b->mWorld == this) RebuildBody(*b);
        }
    }
}

void PhysicsWorld::CheckScales() {
    if (mMovedAll) {
        // Bodies first: their own colliders share the body's transform, so one look covers them.
        for (RigidBody *b : mBodies) {
            const glm::vec3 scale = b->GetTransform().LossyScale();
            const bool changed = scale != b->mBuiltScale;
            if (!changed && !b->mHasChildRiders) continue;
            b->mBuiltScale = scale;
            for (Collider *c : b->mSolids) {
                if (changed || c->GetTransform().LossyScale() != c->mBuiltScale) QueueRebuild(*c);
            }
            for (Collider *c : b->mTriggers) {
                if (changed || c->GetTransform().LossyScale() != c->mBuiltScale) QueueRebuild(*c);
            }
        }
        for (Collider *c : mMovableStatics) {
            if (c->GetTransform().LossyScale() != c->mBuiltScale) QueueRebuild(*c);
        }
        return;
    }
    // Only what moved can have changed size. Rebuilt in the order a look at everything would take: by body, its
    // solids before its triggers, then the movable statics, each in the order they joined.
    mScratchColliders.clear();
    for (Collider *c : mMovedColliders) {
        if (!c->mShape || (!c->mBody && !c->mMovableStatic)) continue;
        if (c->GetTransform().LossyScale() != c->mBuiltScale) mScratchColliders.push_back(c);
    }
    if (mScratchColliders.empty()) return;
    auto key = [](const Collider *c) {
        return std::tuple(c->mBody ? c->mBody->mBodyId : INT32_MAX, c->mBody && c->mIsTrigger, c->mAttachOrder);
    };
    std::sort(mScratchColliders.begin(), mScratchColliders.end(),
              [&](const Collider *a, const Collider *b) { return key(a) < key(b); });
    for (Collider *c : mScratchColliders) {
        if (c->mBody) c->mBody->mBuiltScale = c->mBody->GetTransform().LossyScale();
        QueueRebuild(*c);
    }
}

}  // namespace bw
