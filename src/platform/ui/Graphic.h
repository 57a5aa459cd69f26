#pragma once

#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

namespace bw {

class UIRect;

// Something a canvas draws over its object's rectangle: an Image or a Text. Disabling the component hides it.
// While enabled with RaycastTarget on, it catches taps (see UISystem) and so blocks whatever lies under it.
class Graphic : public UIBehaviour {
  public:
    Graphic() : UIBehaviour(Kind::Graphic) {}
    // RGBA, 0..1; the alpha fades it.
    glm::vec4 Color{1.0f};
    bool RaycastTarget = true;

    void SetColor(glm::vec4 color) { Color = color; }
    void SetAlpha(float alpha) { Color.a = alpha; }
    // The colour to draw with: Color, tinted by a Selectable that uses this graphic for its look.
    glm::vec4 DrawColor() const;
    void SetTint(glm::vec4 tint) { mTint = tint; }

    UIRect* Rect() const;

    static void Describe(ClassInfo<Graphic>& c) {
        c.Base<UIBehaviour>();
        c.Field("Color", &Graphic::Color);
        c.Field("RaycastTarget", &Graphic::RaycastTarget);
        c.Operation("SetAlpha", &Graphic::SetAlpha);
    }

  private:
    glm::vec4 mTint{1.0f};
};

}  // namespace bw
