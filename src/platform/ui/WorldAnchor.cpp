/*
 * Keeps a UI element over a point in the 3D world. On enabling, on a new target and in each late
 * frame, Place projects the target through the main camera and shifts the element's anchored
 * position by the distance still missing. When the point cannot be shown, the element's graphics
 * are switched off instead.
 */
#include "platform/ui/WorldAnchor.h"

#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace bw {

void WorldAnchor::SetTarget(Ref<SceneObject> target) {
    Target = target;
    Place();
}

void WorldAnchor::OnEnable() { Place(); }

void WorldAnchor::OnLateFrame() { Place(); }

// Gives back graphics that were switched off, since Place no longer runs to do it.
void WorldAnchor::OnDisable() { SetHidden(false); }

void WorldAnchor::SetHidden(bool hidden) {
    // Graphics are touched only when the state flips, not on every frame.
    if (hidden == mHidden) return;
    mHidden = hidden;
    for (Graphic* graphic : Object().GetComponents<Graphic>()) graphic->SetEnabled(!hidden);
}

void WorldAnchor::Place() {
    // Cleared first, so each early return below leaves no stale point.
    mScreenPoint.reset();
    SceneObject* target = Target.Get();
    UIRect* rect = GetComponent<UIRect>();
    if (!target || target->IsDestroyed() || !rect) {
        SetHidden(false);
        return;
    }
    Canvas* canvas = rect->GetCanvas();
    const Camera* camera = Camera::Main();
    if (!canvas || !camera) {
        SetHidden(true);
        return;
    }
    const glm::vec2 screen = canvas->ScreenSize();
    const glm::vec3 world = target->GetTransform().Position() + WorldOffset;
    const glm::vec3 at = camera->WorldToScreenPoint(world, static_cast<int>(screen.x), static_cast<int>(screen.y));
    // Negated so that a NaN depth hides the element too, along with points at or before the near
    // plane.
    if (!(at.z > camera->NearClip)) {
        SetHidden(true);
        return;
    }
    SetHidden(false);
    mScreenPoint = glm::vec2(at);
    // The element's own anchors are kept; the anchor box is found from where the layout puts it now, so its
    // pivot point can be moved onto the projected one.
    const float scale = canvas->Scale();
    if (scale <= 0) return;
    const ScreenRect r = rect->ScreenRectangle();
    const glm::vec2 pivotNow = glm::vec2(r.X, r.Y) + rect->Pivot() * glm::vec2(r.Width, r.Height);
    // The offset is in canvas units and grows with the canvas scale.
    const glm::vec2 wanted = glm::vec2(at) + ScreenOffset * scale;
    // Moves by the difference, turned into canvas units: at scale 2, from (100,100) to a wanted
    // (140,120) adds (20,10).
    rect->SetAnchoredPosition(rect->AnchoredPosition() + (wanted - pivotNow) / scale);
}

void WorldAnchor::Describe(ClassInfo<WorldAnchor>& c) {
    c.Field("Target", &WorldAnchor::Target);
    c.Field("WorldOffset", &WorldAnchor::WorldOffset);
    c.Field("ScreenOffset", &WorldAnchor::ScreenOffset);
}

}  // namespace bw
