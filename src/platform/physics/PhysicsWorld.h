#pragma once

#include "platform/core/Subsystem.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeCache.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace bw {

class Collider;
class Component;
class Engine;
class RigidBody;
class Scene;
class SceneObject;
class Transform;
struct BodyFilter;

// The rigid-body world of the current scene, on Bullet, single-threaded and deterministic: the same scene and the
// same inputs give the same poses bit for bit (StateHash).
//
// Each fixed step (PhysicsStep, after every OnPhysicsStep): structural changes are applied (colliders and bodies
// added, removed or reshaped since the last step), kinematic bodies take their transforms' poses, moved
// transforms of dynamic bodies place them, forces and gravity apply, Bullet steps once, dynamic poses go back to
// the transforms, then touching pairs are gathered, sorted by (kind, object serials, collider serials) and
// delivered: Enter the first step two colliders touch, Stay every step after, Exit when they part or when either
// is disabled, deactivated or destroyed (then from its OnDisable). A pair is a trigger pair when either collider
// is a trigger. Solid contacts need a dynamic body on one side; trigger pairs need a body (dynamic or kinematic)
// on one side. Inside the callbacks nothing structural happens at once: colliders and bodies enabled there join
// at the next step, and Exits caused by disabling are delivered after the current pass.
//
// What moved is read from the scene's log of moved transforms, so a step costs what moves: bodies and colliders
// whose transforms (or an ancestor's) did not change are not looked at. Kinematic bodies and the collision objects
// of triggers riding on bodies and of movable static colliders sleep while they stay put and wake when moved, so
// the still parts of a large place cost Bullet next to nothing either.
//
// Layers: two colliders meet only when their objects' layers (0..31, read when the collider joins) collide in the
// matrix; by default every layer collides with every layer.
//
// Queries see the shapes and poses of the last step (structural changes made since are applied first). Pointer
// picking: the camera owner turns a screen point into a Ray and calls PickCollider; the input owner then calls
// OnPointerDown/Up/Click/Drag on the components of the picked collider's object.
class PhysicsWorld : public Subsystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld &) = delete;
    PhysicsWorld &operator=(const PhysicsWorld &) = delete;

    // The world of the component's engine; null (with one log line per run) when the engine has none.
    static PhysicsWorld *Of(const Component &component);
    static void ResetStatics();

    void PhysicsStep(Engine &engine, float fixedDeltaTime) override;
    // Where the bodies the last step moved are drawn this frame (RigidBody: drawing between steps).
    void PhysicsStepsDone(Engine &engine) override;
    void SceneUnloading(Scene &scene) override;
    void SceneLoading(Scene &scene) override;

    const glm::vec3 &Gravity() const { return mGravity; }
    void SetGravity(const glm::vec3 &gravity) { mGravity = gravity; }
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // ---- queries ----
    bool Raycast(const glm::vec3 &origin, const glm::vec3 &direction, float maxDistance, RaycastHit &hit,
                 TriggerQuery triggers = TriggerQuery::Collide);
    bool Raycast(const Ray &ray, RaycastHit &hit, float maxDistance = cInfiniteDistance,
                 TriggerQuery triggers = TriggerQuery::Collide);
    bool Raycast(const glm::vec3 &origin, const glm::vec3 &direction, float maxDistance = cInfiniteDistance);
    // The first hit on the segment from `from` to `to`; hit.distance is measured from `from`.
    bool LineCast(const glm::vec3 &from, const glm::vec3 &to, RaycastHit &hit,
                  TriggerQuery triggers = TriggerQuery::Collide);
    bool LineCast(const glm::vec3 &from, const glm::vec3 &to);
    // Every enabled collider overlapping the sphere, ordered by (object serial, collider serial).
    std::vector<Collider *> OverlapSphere(const glm::vec3 &center, float radius,
                                          TriggerQuery triggers = TriggerQuery::Collide);
    void OverlapSphere(const glm::vec3 &center, float radius, std::vector<Collider *> &out,
                       TriggerQuery triggers = TriggerQuery::Collide);
    // The nearest collider along the ray, triggers included; null when none. Fills `hit` when given.
    Collider *PickCollider(const Ray &ray, RaycastHit *hit = nullptr, float maxDistance = cInfiniteDistance);

    // ---- introspection for tests and benchmarks ----
    // A hash of every body's pose and velocity, in the order the bodies joined.
    uint64_t StateHash() const;
    size_t TouchingPairCount() const { return mContacts.PairCount(); }
    size_t BodyCount() const { return mBodies.size(); }
    btDiscreteDynamicsWorld &BulletWorld() { return *mWorld; }

    // ---- used by the components ----
    void AddCollider(Collider &collider);
    // `silent` drops its pairs without Exit callbacks.
    void RemoveCollider(Collider &collider, bool silent = false);
    void ColliderChanged(Collider &collider);
    void AddBody(RigidBody &body);
    void RemoveBody(RigidBody &body);
    void BodyChanged(RigidBody &body);
    // A body was given forces or a move target for the next step.
    void NoteTouched(RigidBody &body);
    // A body's transform was just set by Teleport: its Bullet body goes there now, unswept.
    void PlaceTeleported(RigidBody &body);
    // The collider behind a Bullet collision object (and compound child index); null for anything else.
    static Collider *ColliderAt(const btCollisionObject *object, int childIndex);
    // Applies pending structural changes; queries call it, the step calls it with scale checks.
    void Sync(bool checkScales = false);

  private:
    void CreateBulletWorld();
    void DestroyBulletWorld();
    RigidBody *FindBodyFor(Collider &collider) const;
    void Attach(Collider &collider, RigidBody *body);
    void Detach(Collider &collider);
    void AddStandalone(Collider &collider, int group, int mask);
    void QueueRebuild(Collider &collider);
    void QueueRebuild(RigidBody &body);
    void RebuildBody(RigidBody &body);
    void RemoveBulletBody(RigidBody &body);
    void PlaceRidingTriggers(RigidBody &body);
    // Reads the scene's log of moved transforms into the bodies and colliders this step must look at.
    void GatherMoved(Scene &scene);
    void CheckScales();
    void PlaceMovedStatics();
    void PrepareStep(float dt);
    void PlaceBody(RigidBody &body);
    // Where the body's character move, asked for since the last step, takes it from `position` (CharacterMove.cpp).
    glm::vec3 MoveCharacter(RigidBody &body, const glm::vec3 &position, const glm::quat &rotation);
    void FinishStep();
    // The body is about to be moved by this step from the pose given: it is drawn from there.
    void NoteStepFrom(RigidBody &body, const glm::vec3 &position, const glm::quat &rotation);
    // Keeps a collision object that is not a rigid body (a static collider, a trigger riding on a body) awake for
    // this step, so Bullet looks at it where it was just put; it goes back to sleep at the next step.
    void WakeForStep(Collider &collider);
    void WakeForStep(RigidBody &body);  // a kinematic body
    void LetWokenSleep();
    void Track(Collider &collider, bool add);
    void Freeze(RigidBody &body, const char *what);
    static void PrefetchBodyFields(const RigidBody &body);
    static void PrefetchBodyState(const RigidBody &body);

    std::unique_ptr<btCollisionConfiguration> mConfiguration;
    std::unique_ptr<btCollisionDispatcher> mDispatcher;
    std::unique_ptr<btBroadphaseInterface> mBroadphase;
    std::unique_ptr<btConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> mWorld;
    std::unique_ptr<BodyFilter> mFilter;

    glm::vec3 mGravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> mLayerMatrix;
    std::vector<Collider *> mColliders;       // in the order they joined
    std::vector<Collider *> mMovableStatics;  // static colliders on objects not marked static
    std::vector<RigidBody *> mBodies;         // in the order they joined (their ids)
    std::vector<RigidBody *> mDynamic;        // those in Bullet as dynamic bodies, by id
    std::vector<Collider *> mDirtyColliders;
    std::vector<RigidBody *> mDirtyBodies;
    bool mReattachAll = false;
    uint64_t mSeenHierarchyRevision = 0;
    bool mSuppressCallbacks = false;
    int mNextBodyId = 1;
    uint64_t mNextAttach = 1;

    // What the log of moved transforms leads to.
    uint64_t mMovedReader;
    std::unordered_multimap<const SceneObject *, RigidBody *> mBodiesByObject;
    std::unordered_multimap<const SceneObject *, Collider *> mCollidersByObject;
    std::vector<Transform *> mMovedTransforms;
    std::vector<const Transform *> mWalk;
    bool mMovedAll = true;  // the log could not say what moved: look at everything
    bool mMissedMoves = false;
    uint64_t mStep = 0;
    uint64_t mBulletSteps = 0;
    std::vector<RigidBody *> mMovedBodies;  // this step's, by id
    std::vector<Collider *> mMovedColliders;
    std::vector<RigidBody *> mTouchedBodies;  // forces or a move asked for since the last step
    std::vector<RigidBody *> mStepMoved;      // interpolated bodies the last step moved
    std::vector<Collider *> mWoken;           // see WakeForStep
    std::vector<RigidBody *> mWokenBodies;
    std::vector<RigidBody *> mScratchBodies;
    std::vector<Collider *> mScratchColliders;
    ContactTracker mContacts;
    ShapeCache mShapes;

    friend class ContactTracker;
};

}  // namespace bw
