#pragma once

#include "pet/DragMouseOrbit.h"

namespace bw {

// The pointer-and-touch orbit camera. Besides fingers on the screen it turns while the mouse drags its object's
// collider (with the primary button held): the view follows the drag the other way round from DragMouseOrbit,
// and the scroll wheel zooms by `zoomSpeed` per unit of the scroll axis. Walls and slowing down as in
// DragMouseOrbit.
class DragMouseOrbitX : public DragMouseOrbit {
  public:
    static constexpr float cTouchFactor = 0.1f;

    float zoomSpeed = 50.0f;
    // The pointer position of the previous drag sample, in screen pixels (Y down, as input reports it).
    glm::vec2 m_lastMousePosition{0.0f};

    void OnStart() override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnLateFrame() override;
    Status Validate() const override;

    static void Describe(ClassInfo<DragMouseOrbitX>& c);

  protected:
    void Steer(const Input& input) override;
    void Turn() override;
    float Zoomed(float zoomAxis) const override;
};

}  // namespace bw
