/*
 * Reduces a finger's position, or the record's two axes, to one pair, mAxes, that drives both
 * events and movement. HandleInput sets the pair through ChangeAxes, which raises the events;
 * OnFrame later turns and walks the targets by it, scaled by the frame time. A walk goes either
 * straight into the target's transform or into the pending sum of a controller that has taken that
 * target over. The list of those takers and the three event lists are static, shared by every
 * joystick.
 */
#include "platform/input/VirtualJoystick.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw {

void VirtualJoystick::Describe(ClassInfo<VirtualJoystick>& c) {
    c.Base<TouchControl>();
    c.Field("Center", &VirtualJoystick::Center);
    c.Field("Radius", &VirtualJoystick::Radius);
    c.Field("TurnSpeed", &VirtualJoystick::TurnSpeed);
    c.Field("MoveSpeed", &VirtualJoystick::MoveSpeed);
    c.Field("HorizontalTarget", &VirtualJoystick::HorizontalTarget);
    c.Field("VerticalTarget", &VirtualJoystick::VerticalTarget);
    c.Field("HorizontalAxis", &VirtualJoystick::HorizontalAxis);
    c.Field("VerticalAxis", &VirtualJoystick::VerticalAxis);
}

Status VirtualJoystick::Validate() const {
    // HandleInput divides by Radius, so zero must be refused; the negated test also catches NaN.
    if (!(std::isfinite(Radius) && Radius > 0)) return Status::Failure("Radius must be above zero");
    if (!std::isfinite(TurnSpeed) || !std::isfinite(MoveSpeed)) {
        return Status::Failure("TurnSpeed and MoveSpeed must be finite");
    }
    if (HorizontalAxis.empty() || VerticalAxis.empty())
        return Status::Failure("HorizontalAxis and VerticalAxis need a name");
    return {};
}

namespace {

// One controller's claim on a target's walk. Both are held as Refs and checked at each use, and
// `pending` gathers world-space displacement until the controller collects it.
struct WalkTaker {
    Ref<SceneObject> target;
    Ref<Component> controller;
    glm::vec3 pending{0.0f};
};

std::vector<WalkTaker>& WalkTakers() {
    static std::vector<WalkTaker> takers;
    return takers;
}

// The live taker of `target`'s walk; null when none walks it.
WalkTaker* TakerOf(const SceneObject& target) {
    for (WalkTaker& t : WalkTakers()) {
        const Component* c = t.controller.Get();
        // A disabled controller keeps its entry but is passed over, so the joystick moves the
        // target directly until it is enabled again. With several live claims on one target, the
        // earliest in the list wins.
        if (t.target.Get() == &target && c && c->IsActiveAndEnabled() && !c->IsDestroyed()) return &t;
    }
    return nullptr;
}

}  // namespace

void VirtualJoystick::TakeWalk(SceneObject& target, Component& controller) {
    // Dropping the controller's earlier claim first keeps it to one target; any walk still pending
    // there is lost.
    ReleaseWalk(controller);
    WalkTakers().push_back({Ref<SceneObject>(target), Ref<Component>(controller), glm::vec3(0.0f)});
}

void VirtualJoystick::ReleaseWalk(const Component& controller) {
    std::erase_if(WalkTakers(), [&controller](const WalkTaker& t) {
        const Component* c = t.controller.Get();
        // Entries whose controller or target is gone are swept out along the way.
        return !c || c == &controller || !t.target;
    });
}

bool VirtualJoystick::WalkTaken(const SceneObject& target) { return TakerOf(target) != nullptr; }

glm::vec3 VirtualJoystick::TakePendingWalk(const SceneObject& target) {
    WalkTaker* taker = TakerOf(target);
    if (!taker) return glm::vec3(0.0f);
    // Reading empties the sum. If several physics steps follow one frame, the first gets the whole
    // walk and the rest get zero; if none follows, the next frame's walk adds to it.
    const glm::vec3 walk = taker->pending;
    taker->pending = glm::vec3(0.0f);
    return walk;
}

void VirtualJoystick::ResetStatics() { WalkTakers().clear(); }

EventList<JoystickMove>& VirtualJoystick::MoveStartEvents() {
    static EventList<JoystickMove> events;
    return events;
}
EventList<JoystickMove>& VirtualJoystick::MoveEvents() {
    static EventList<JoystickMove> events;
    return events;
}
EventList<JoystickMove>& VirtualJoystick::MoveEndEvents() {
    static EventList<JoystickMove> events;
    return events;
}

void VirtualJoystick::SetAxes(float horizontal, float vertical) {
    Input* input = GetEngine().GetSubsystem<Input>();
    if (!input) return;
    input->HoldAxis(HorizontalAxis, horizontal);
    input->HoldAxis(VerticalAxis, vertical);
}

bool VirtualJoystick::Covers(glm::vec2 screenPosition) const { return glm::length(screenPosition - Center) <= Radius; }

void VirtualJoystick::HandleInput(Input& input) {
    if (!AcceptsInput()) {
        // A finger resting on the stick when input is switched back on is not picked up again; it
        // has to lift and touch anew.
        DropCapture();
        ChangeAxes(glm::vec2(0.0f));
        return;
    }
    glm::vec2 position;
    bool lifted = false;
    // A tap that lifts in the frame it began moves nothing.
    if (TrackPointer(input, position, lifted) && !lifted) {
        // With Center (200, 560) and Radius 120, a finger at (260, 500) gives (0.5, -0.5), which
        // the flip makes (0.5, 0.5).
        glm::vec2 offset = (position - Center) / Radius;
        offset.y = -offset.y;  // screen Y grows downwards; pushing up is forward
        // The finger may be dragged outside the circle; scaling to length 1 keeps its direction,
        // where clamping each axis would bend it. An offset of (2, 0) becomes (1, 0).
        if (glm::length(offset) > 1.0f) offset = glm::normalize(offset);
        input.Record().SetAxis(HorizontalAxis, offset.x);
        input.Record().SetAxis(VerticalAxis, offset.y);
        ChangeAxes(offset);
    } else {
        ChangeAxes({input.Record().Axis(HorizontalAxis), input.Record().Axis(VerticalAxis)});
    }
}

void VirtualJoystick::ChangeAxes(glm::vec2 axes) {
    // Taken before mAxes changes, since start and end are found by comparing the two states.
    // Events then carry the new axes, so the end event reports zeros.
    const bool wasMoving = IsMoving();
    mAxes = axes;
    if (IsMoving()) {
        if (!wasMoving) MoveStartEvents().Raise(EventArg());
        MoveEvents().Raise(EventArg());
    } else if (wasMoving) {
        MoveEndEvents().Raise(EventArg());
    }
}

JoystickMove VirtualJoystick::EventArg() { return JoystickMove{Name(), mAxes.x, mAxes.y, this}; }

void VirtualJoystick::OnFrame() {
    if (!IsMoving()) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    // Turning comes before walking so that, when both targets are the same object, Forward() below
    // already includes this frame's turn.
    if (SceneObject* turned = HorizontalTarget.Get(); turned && mAxes.x != 0.0f) {
        Transform& t = turned->GetTransform();
        const float degrees = mAxes.x * TurnSpeed * dt;
        // Multiplying on the left turns about the world's Y axis, even for a tilted target. An
        // axis of 0.5 at 90 degrees per second over 0.1 s gives 4.5 degrees.
        t.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * t.Rotation());
    }
    if (SceneObject* moved = VerticalTarget.Get(); moved && mAxes.y != 0.0f) {
        Transform& t = moved->GetTransform();
        const glm::vec3 walk = t.Forward() * (mAxes.y * MoveSpeed * dt);
        if (WalkTaker* taker = TakerOf(*moved)) {
            // Added rather than assigned, because other joysticks or earlier frames may have left
            // walk not yet collected.
            taker->pending += walk;
        } else {
            t.SetPosition(t.Position() + walk);
        }
    }
}

void VirtualJoystick::OnDisable() {
    TouchControl::OnDisable();
    // Input no longer calls HandleInput after the base call, so the centring, and the end event if
    // the stick was moving, has to happen here.
    ChangeAxes(glm::vec2(0.0f));
}

}  // namespace bw
