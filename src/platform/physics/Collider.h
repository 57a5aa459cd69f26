#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsTypes.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace bw {

class PhysicsWorld;
class RigidBody;

// A shape on a scene object that takes part in contacts, triggers and queries while it is enabled.
//
// Which body it moves with: the nearest RigidBody on its own object or an ancestor (self first). Without one the
// collider is static: it stays where its transform puts it and follows the transform only when the transform
// moves (objects marked static are never re-read). Its size follows the transform's lossy scale.
//
// Who hears about it: Trigger and contact callbacks go to the enabled components of the collider's own object and,
// when the body it belongs to sits on another object (a compound body: a root with colliders on children), to the
// components of the body's object as well. Both sides of a pair receive, each with the other side's collider.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return mIsTrigger; }
    void SetIsTrigger(bool isTrigger);
    const glm::vec3 &Center() const { return mCenter; }
    void SetCenter(const glm::vec3 &center);

    // The body this collider moves with; null while static or not in a world.
    RigidBody *AttachedRigidBody() const { return mBody; }
    // True while the collider takes part in the world (enabled, active, a PhysicsWorld present).
    bool InWorld() const { return mWorld != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    Status Validate() const override;

    static void Describe(ClassInfo<Collider> &c);

    // The Bullet shape for the current settings at a world scale, in the collider's own frame (centre excluded).
    // Null when the settings describe no usable shape.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3 &scale) const = 0;
    // Concave shapes (meshes) can only be static or kinematic.
    virtual bool IsConcave() const { return false; }

  protected:
    // Checks the shape's own fields; the text names the field.
    virtual Status CheckShape() const = 0;
    // Subclasses call this when a field that changes the shape was set at run time.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    // What gathering and delivering contacts read for every pair each step, kept on one cache line.
    PhysicsWorld *mWorld = nullptr;
    RigidBody *mBody = nullptr;
    SceneObject *mBodyObject = nullptr;  // the body's object when it is not the collider's own (compound roots)
    uint64_t mObjectSerial = 0;          // its object's
    uint64_t mSerial = 0;                // its own, copied from Serial()
    bool mIsTrigger = false;
    bool mQueuedRebuild = false;
    bool mWarnedConcave = false;
    glm::vec3 mCenter{0.0f};

    // Shared with identical colliders of the same world (see PhysicsWorld::ShareShape); never changed once built.
    std::shared_ptr<btCollisionShape> mShape;
    // Static colliders, and triggers riding on a body, are collision objects of their own.
    std::unique_ptr<btCollisionObject> mStandalone;
    glm::vec3 mBuiltScale{1.0f};
    // Pose relative to the body (or, when static, the last world pose applied), centre included.
    glm::vec3 mOffsetPosition{0.0f};
    glm::quat mOffsetRotation{1, 0, 0, 0};
    glm::vec3 mStaticPosition{0.0f};
    glm::quat mStaticRotation{1, 0, 0, 0};
    int mLayer = 0;
    uint64_t mAttachOrder = 0;  // when it last joined the world's Bullet objects: orders the per-step passes
    uint64_t mMovedStep = 0;    // the world's step in which it was last listed as moved
    uint64_t mWokenAt = 0;      // the world's count of Bullet steps when it was last woken (see WakeForStep)
    bool mMovableStatic = false;
    bool mWoken = false;
};

}  // namespace bw
