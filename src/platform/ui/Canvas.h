#pragma once

#include "platform/input/ScreenRect.h"
#include "platform/ui/UIBehaviour.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace bw {

class Graphic;
class ScrollRect;
class Selectable;
class UIRect;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
const EnumInfo& DescribeEnum(CanvasScaleMode);

// Screen space only: the canvas covers the whole screen and is drawn over the 3D view.
enum class CanvasRenderMode { ScreenSpace };
const EnumInfo& DescribeEnum(CanvasRenderMode);

// The root of a screen-space UI. Everything below it (down to the next Canvas, which starts a UI of its own) is
// laid out in canvas units and drawn in hierarchy order: a parent before its children, later siblings over
// earlier ones. Canvases draw by SortOrder (higher on top), ties by creation order.
//
// Scaling: ConstantPixelSize multiplies canvas units by ScaleFactor. ScaleWithScreenSize fits the reference
// resolution to the screen, blending (in log space) between matching the width (MatchWidthOrHeight 0) and the
// height (1). The screen size is Input's when the engine has an Input service, else DefaultScreenSize().
class Canvas : public UIBehaviour {
  public:
    Canvas() : UIBehaviour(Kind::Canvas) {}
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpace;
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 ReferenceResolution{1280.0f, 720.0f};
    float MatchWidthOrHeight = 0.0f;
    float ScaleFactor = 1.0f;
    int SortOrder = 0;

    // One UI object in draw order. Pointers are valid until the next change of structure (see UIBehaviour).
    struct Node {
        SceneObject* object = nullptr;
        UIRect* uiRect = nullptr;    // null: the object takes its parent's rectangle
        Graphic* graphic = nullptr;  // the first Image or Text on the object
        Selectable* selectable = nullptr;
        ScrollRect* scroll = nullptr;
        int parent = -1;        // index of the nearest UI ancestor in this list; -1 for the canvas
        int clip = -1;          // index of the nearest ancestor with a ScrollRect, which clips this one
        ScreenRect rect;        // laid out, in canvas units
        ScreenRect screenRect;  // laid out, in screen pixels
        bool moved = false;     // rect changed in the latest layout pass
        float scale = 1.0f;     // the product of the UIRect scales down to this one, for text sizes
    };

    static constexpr glm::vec2 cDefaultScreenSize{1280.0f, 720.0f};
    static void SetDefaultScreenSize(glm::vec2 size);
    static glm::vec2 DefaultScreenSize();

    glm::vec2 ScreenSize() const;
    // Screen pixels per canvas unit.
    float Scale() const;
    // The canvas's rectangle in canvas units: the screen size divided by the scale.
    glm::vec2 Size() const;

    // Brings the draw order and every rectangle up to date; cheap when nothing changed.
    void UpdateLayout();
    // The UI objects below this canvas in draw order, laid out.
    const std::vector<Node>& Nodes();

    // Every enabled canvas of any scene, in the order they were enabled.
    static std::vector<Canvas*> EnabledCanvases();

    void OnEnable() override;
    void OnDisable() override;
    Status Validate() const override;

    static void Describe(ClassInfo<Canvas>& c);

  private:
    void Rebuild();
    void Collect(SceneObject& object, int parent, int clip);

    std::vector<Node> mNodes;
    uint64_t mStructureSeen = UINT64_MAX;
    uint64_t mLayoutSeen = UINT64_MAX;
    glm::vec2 mScreenSizeSeen{-1.0f};
    float mScaleSeen = -1.0f;
};

}  // namespace bw
