/*
 * Mouse drags on the collider and finger moves both add to the spin velocities inherited from
 * DragMouseOrbit, with signs chosen so that either source turns the view the same way. OnLateFrame
 * refreshes the drag anchor before handing over to the base step, and Turn applies the velocities
 * to yaw and to a clamped pitch.
 */
#include "pet/DragMouseOrbitX.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerEvent.h"

#include <cmath>

namespace bw {

void DragMouseOrbitX::Describe(ClassInfo<DragMouseOrbitX>& c) {
    c.Base<DragMouseOrbit>();
    c.Field("zoomSpeed", &DragMouseOrbitX::zoomSpeed);
    c.Field("m_lastMousePosition", &DragMouseOrbitX::m_lastMousePosition);
}

Status DragMouseOrbitX::Validate() const {
    if (Status base = DragMouseOrbit::Validate(); !base) return base;
    if (!std::isfinite(zoomSpeed)) return Status::Failure("zoomSpeed: must be a finite number");
    return {};
}

void DragMouseOrbitX::OnStart() {
    DragMouseOrbit::OnStart();
    if (const Input* input = GetEngine().GetSubsystem<Input>()) m_lastMousePosition = input->PointerPosition();
}

void DragMouseOrbitX::OnPointerDrag(const PointerEvent& event) {
    // Fingers turn the view in Steer; a finger's drag on the collider must not count twice.
    if (event.isTouch || event.id != 0) return;
    const Input* input = GetEngine().GetSubsystem<Input>();
    if (!input || !input->PointerHeld(0)) return;
    // Previous minus current gives a delta that is already reversed, so it is added here where
    // Steer subtracts a forward one. Moving 10 pixels right at distance 5 and xSpeed 120 adds -10
    // * 120 * 5 * 0.02 = -120 to velocityX.
    const glm::vec2 d = UpDelta(m_lastMousePosition - event.position);
    velocityX += d.x * xSpeed * distance * cDragFactor;
    velocityY += d.y * ySpeed * cDragFactor;
    m_lastMousePosition = event.position;
}

void DragMouseOrbitX::OnLateFrame() {
    if (const Input* input = GetEngine().GetSubsystem<Input>()) {
        // A new press moves the anchor, so later samples measure from the press and not from where
        // the previous drag ended, which would make the view jump.
        if (input->PointerPressed(0)) m_lastMousePosition = input->PointerPosition();
        for (const Touch& touch : input->Touches()) {
            if (touch.began) m_lastMousePosition = touch.position;
        }
    }
    DragMouseOrbit::OnLateFrame();
}

void DragMouseOrbitX::Steer(const Input& input) {
    const auto& touches = input.Touches();
    if (touches.empty() || touches[0].phase != TouchPhase::Moved) return;
    const glm::vec2 d = UpDelta(touches[0].delta);
    velocityX -= xSpeed * d.x * distance * cTouchFactor;
    velocityY -= ySpeed * d.y * cTouchFactor;
}

void DragMouseOrbitX::Turn() {
    rotationYAxis -= velocityX;
    rotationXAxis = ClampAngle(rotationXAxis + velocityY, yMinLimit, yMaxLimit);
}

// With zoomSpeed 50, an axis of 0.1 brings a distance of 10 down to 5.
float DragMouseOrbitX::Zoomed(float zoomAxis) const { return distance - zoomAxis * zoomSpeed; }

}  // namespace bw
