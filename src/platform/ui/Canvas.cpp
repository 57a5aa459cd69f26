/*
 * Turns a hierarchy of UI objects into a flat list in draw order and gives each entry its
 * rectangle in canvas units and in screen pixels. UpdateLayout drives the work: a changed
 * structure revision makes Rebuild and Collect refill mNodes, and a changed structure, screen
 * size, scale or layout revision leads to a pass that places rectangles. Parents come before their
 * children in the list, so one forward pass can hand positions and scales down. A separate list,
 * shared by all canvases, tracks the enabled ones.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Log.h"

#include "platform/core/Engine.h"
#include "platform/core/Statics.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace bw {

// The unnamed argument only selects the overload; the table is built on the first call and shared
// by later ones.
const EnumInfo& DescribeEnum(CanvasScaleMode) {
    static const EnumInfo info{"CanvasScaleMode",
                               {{"ConstantPixelSize", static_cast<int>(CanvasScaleMode::ConstantPixelSize)},
                                {"ScaleWithScreenSize", static_cast<int>(CanvasScaleMode::ScaleWithScreenSize)}}};
    return info;
}

const EnumInfo& DescribeEnum(CanvasRenderMode) {
    static const EnumInfo info{"CanvasRenderMode", {{"ScreenSpace", static_cast<int>(CanvasRenderMode::ScreenSpace)}}};
    return info;
}

namespace {
glm::vec2 gDefaultScreenSize = Canvas::cDefaultScreenSize;
}

void Canvas::SetDefaultScreenSize(glm::vec2 size) {
    // The negated test refuses NaN as well as zero and below, because NaN > 0 is false.
    if (!(size.x > 0 && size.y > 0)) {
        Log::Warning("Canvas default screen size ignored: both sides must be above zero");
        return;
    }
    gDefaultScreenSize = size;
}

glm::vec2 Canvas::DefaultScreenSize() { return gDefaultScreenSize; }

glm::vec2 Canvas::ScreenSize() const {
    if (Engine* engine = Engine::CurrentOrNull()) {
        if (const Input* input = engine->GetSubsystem<Input>()) return input->ScreenSize();
    }
    return gDefaultScreenSize;
}

// Blending logarithms gives a geometric mean, so doubling one axis and halving the other cancel
// out at a match of 0.5. With a 1280x720 reference on a 2560x720 screen, byWidth is 1 and byHeight
// 0: match 0 gives 2, match 1 gives 1, and 0.5 gives about 1.41.
float Canvas::Scale() const {
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1.0f;
    const glm::vec2 screen = ScreenSize();
    if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) return 1.0f;
    const float byWidth = std::log2(screen.x / ReferenceResolution.x);
    const float byHeight = std::log2(screen.y / ReferenceResolution.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

glm::vec2 Canvas::Size() const { return ScreenSize() / Scale(); }

const std::vector<Canvas::Node>& Canvas::Nodes() {
    UpdateLayout();
    return mNodes;
}

void Canvas::Rebuild() {
    mNodes.clear();
    Collect(Object(), -1, -1);
}

// Walks depth first and appends an object before its children, which yields the draw order. An
// inactive object drops its whole subtree. Links between nodes are indices because mNodes may
// reallocate while it grows.
void Canvas::Collect(SceneObject& object, int parent, int clip) {
    if (!object.ActiveInHierarchy()) return;
    Node node;
    bool any = false;
    for (const auto& c : object.Components()) {
        if (c->IsDestroyed()) continue;
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (!ui) continue;
        any = true;
        switch (ui->UiKind()) {
            case Kind::Canvas:
                // Returning here, before the node is stored or the children are visited, keeps the
                // other canvas and all below it out of this list.
                if (ui != this) return;  // a canvas of its own
                break;
            case Kind::Rect:
                if (!node.uiRect) node.uiRect = static_cast<UIRect*>(ui);
                break;
            case Kind::Graphic:
                if (!node.graphic) node.graphic = static_cast<Graphic*>(ui);
                break;
            case Kind::Selectable:
                if (!node.selectable) node.selectable = static_cast<Selectable*>(ui);
                break;
            case Kind::Scroll:
                if (!node.scroll) node.scroll = static_cast<ScrollRect*>(ui);
                break;
            case Kind::Other: break;
        }
    }
    // An object with no UI component gets no node; its children then attach to the nearest UI
    // ancestor through the unchanged parent index.
    int self = parent;
    if (any) {
        node.object = &object;
        node.parent = parent;
        node.clip = clip;
        self = static_cast<int>(mNodes.size());
        // Changed only after node.clip was set, so a scroll object is clipped by an outer
        // ScrollRect and not by itself, while its children are clipped by it.
        if (node.scroll) clip = self;
        mNodes.push_back(node);
    }
    for (Transform* child : object.GetTransform().Children()) Collect(child->Object(), self, clip);
}

namespace {
// `inherited` is the scale of the rectangles around this one: their offsets and sizes grow with it.
ScreenRect Place(const UIRect& r, const ScreenRect& parent, float inherited) {
    // The anchors span a box inside the parent, SizeDelta grows it, and the pivot decides which
    // point of the result sits at the anchored position. In a 1280x720 parent at the origin, with
    // anchors and pivot at 0.5, SizeDelta 200x100, no offset and scale 1, the pivot point is (640,
    // 360) and the top left corner (540, 310).
    const glm::vec2 origin{parent.X, parent.Y};
    const glm::vec2 size{parent.Width, parent.Height};
    const glm::vec2 boxMin = origin + size * r.AnchorMin();
    const glm::vec2 boxMax = origin + size * r.AnchorMax();
    const glm::vec2 rectSize = (boxMax - boxMin + r.SizeDelta() * inherited) * r.Scale();
    const glm::vec2 pivotPoint = boxMin + (boxMax - boxMin) * r.Pivot() + r.AnchoredPosition() * inherited;
    const glm::vec2 topLeft = pivotPoint - rectSize * r.Pivot();
    return ScreenRect{topLeft.x, topLeft.y, rectSize.x, rectSize.y};
}

bool Same(const ScreenRect& a, const ScreenRect& b) {
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
}
}  // namespace

void Canvas::UpdateLayout() {
    const uint64_t structure = StructureRevision();
    bool all = false;
    // mStructureSeen starts at UINT64_MAX, so the first call rebuilds. Fresh nodes hold no
    // rectangles yet, which is why a rebuild forces a full pass.
    if (structure != mStructureSeen) {
        Rebuild();
        mStructureSeen = structure;
        all = true;
    }
    const glm::vec2 screen = ScreenSize();
    const float scale = Scale();
    // ScaleMode, ScaleFactor and the other scaling fields are plain public members, so a change to
    // them is noticed here by its effect on the resulting scale.
    if (screen != mScreenSizeSeen || scale != mScaleSeen) {
        mScreenSizeSeen = screen;
        mScaleSeen = scale;
        all = true;
    }
    if (!all && LayoutRevision() == mLayoutSeen) return;
    mLayoutSeen = LayoutRevision();

    const ScreenRect canvasRect{0, 0, screen.x / scale, screen.y / scale};
    for (Node& node : mNodes) {
        const Node* parent = node.parent < 0 ? nullptr : &mNodes[static_cast<size_t>(node.parent)];
        // The parent was handled earlier in this same pass, so its moved flag is already current
        // and carries a change down level by level.
        const bool parentMoved = parent ? parent->moved : all;
        const bool dirty = node.uiRect && node.uiRect->mDirty;
        if (!all && !parentMoved && !dirty) {
            // Cleared even when the node is skipped; a flag left from an earlier pass would make
            // the children be laid out again.
            node.moved = false;
            continue;
        }
        ScreenRect rect = parent ? parent->rect : canvasRect;
        const float inherited = parent ? parent->scale : 1.0f;
        node.scale = inherited;
        // The canvas's own rectangle is always the whole screen.
        if (node.uiRect && parent) {
            rect = Place(*node.uiRect, parent->rect, inherited);
            node.scale = inherited * node.uiRect->Scale();
        }
        // A dirty rectangle that lands exactly where it was does not count as moved, so its clean
        // children are left alone.
        node.moved = all || !Same(rect, node.rect);
        node.rect = rect;
        node.screenRect = ScreenRect{rect.X * scale, rect.Y * scale, rect.Width * scale, rect.Height * scale};
        if (node.uiRect) {
            node.uiRect->mDirty = false;
            node.uiRect->mRect = node.rect;
            node.uiRect->mScreenRect = node.screenRect;
        }
    }
}

namespace {
std::vector<Ref<Canvas>>& EnabledList() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

std::vector<Canvas*> Canvas::EnabledCanvases() {
    std::vector<Canvas*> out;
    out.reserve(EnabledList().size());
    for (const Ref<Canvas>& c : EnabledList()) {
        // The list can still hold canvases that are gone or no longer active, so both are filtered
        // out on reading.
        if (Canvas* canvas = c.Get(); canvas && canvas->IsActiveAndEnabled()) out.push_back(canvas);
    }
    return out;
}

void Canvas::OnEnable() {
    UIBehaviour::OnEnable();
    std::erase_if(EnabledList(), [](const Ref<Canvas>& c) { return !c; });
    EnabledList().emplace_back(this);
}

void Canvas::OnDisable() {
    UIBehaviour::OnDisable();
    std::erase(EnabledList(), Ref<Canvas>(this));
}

Status Canvas::Validate() const {
    if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) {
        return Status::Failure("ReferenceResolution must be above zero on both axes");
    }
    if (!(MatchWidthOrHeight >= 0 && MatchWidthOrHeight <= 1)) {
        return Status::Failure("MatchWidthOrHeight " + Log::Number(MatchWidthOrHeight) + " is outside 0..1");
    }
    if (!(ScaleFactor > 0)) return Status::Failure("ScaleFactor must be above zero");
    return {};
}

void Canvas::Describe(ClassInfo<Canvas>& c) {
    c.Base<UIBehaviour>();
    c.Field("RenderMode", &Canvas::RenderMode);
    c.Field("ScaleMode", &Canvas::ScaleMode);
    c.Field("ReferenceResolution", &Canvas::ReferenceResolution);
    c.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    c.Field("ScaleFactor", &Canvas::ScaleFactor);
    c.Field("SortOrder", &Canvas::SortOrder);
}

}  // namespace bw
