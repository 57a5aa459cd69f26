/*
 * Gives physics tests a ready engine with a PhysicsWorld and short helpers that build objects with
 * colliders, bodies and recorders. A test creates objects, advances time with Step or through
 * context, then queries world or reads the callbacks collected in events. The constructor
 * registers the module and adds the world before anything else, so objects can be built right
 * away.
 */
#pragma once

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EventRecorder.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <string>

namespace bw::test {

// Records every trigger and contact callback of its object as (kind, this object, other collider's object).
struct ContactRecorder : Component {
    // Set by PhysicsFixture::Record just after the component is added. Note dereferences it
    // without a check, so a recorder added by hand needs it before the first callback.
    EventRecorder *events = nullptr;
    void Note(const char *kind, const Collider &other) { events->Record(kind, Name(), other.Name()); }
    void OnTriggerEnter(Collider &other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider &other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider &other) override { Note("TriggerExit", other); }
    void OnContactEnter(const Contact &c) override { Note("ContactEnter", *c.other); }
    void OnContactStay(const Contact &c) override { Note("ContactStay", *c.other); }
    void OnContactExit(const Contact &c) override { Note("ContactExit", *c.other); }
};

// An engine with a PhysicsWorld, frames and physics steps both at `rate` per second, objects built in code.
class PhysicsFixture {
  public:
    // The rate goes through SetRate, so a new fixture already has frame time and physics rate in
    // agreement.
    explicit PhysicsFixture(float rate = 60.0f) {
        RegisterPhysicsModule();
        world = &context.GetEngine().AddSubsystem<PhysicsWorld>();
        SetRate(rate);
    }
    // Both values change together so that a frame lasts as long as one physics step: a rate of 50
    // gives frames of 0.02 seconds. Changing one alone would make Step run a different number of
    // physics steps than frames.
    void SetRate(float rate) {
        context.GetTime().SetPhysicsRate(rate);
        context.SetFrameSeconds(1.0f / rate);
    }

    SceneObject &Object(std::string name, const glm::vec3 &position, SceneObject *parent = nullptr) {
        SceneObject &o = context.Create(std::move(name), parent);
        o.GetTransform().SetPosition(position);
        return o;
    }
    BoxCollider &Box(SceneObject &o, const glm::vec3 &size, bool trigger = false) {
        auto &box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    SphereCollider &Sphere(SceneObject &o, float radius, bool trigger = false) {
        auto &sphere = o.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }
    RigidBody &Body(SceneObject &o, bool gravity = true, bool kinematic = false) {
        auto &body = o.AddComponent<RigidBody>();
        body.SetUseGravity(gravity);
        body.SetIsKinematic(kinematic);
        return body;
    }
    ContactRecorder &Record(SceneObject &o) {
        auto &r = o.AddComponent<ContactRecorder>();
        // Recorders on different objects share this one list, so the order of callbacks across
        // objects can be compared.
        r.events = &events;
        return r;
    }
    void Step(int frames = 1) { context.Step(frames); }

    SceneTestContext context;
    // Points to the subsystem held by the engine inside context, so it is valid no longer than the
    // fixture.
    PhysicsWorld *world = nullptr;
    EventRecorder events;
};

}  // namespace bw::test
