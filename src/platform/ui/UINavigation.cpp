#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

#include <cmath>
#include <limits>

// Moving a highlight among the UI's controls from the keyboard or a gamepad.
namespace bw {

namespace {

struct Candidate {
    Selectable* control = nullptr;
    glm::vec2 centre{0.0f};
    ScrollRect* scroll = nullptr;  // set when the control lies scrolled out of its list's view
    ScreenRect rect, view;
    float scale = 1.0f;
};

glm::vec2 Centre(const ScreenRect& r) { return {r.X + r.Width * 0.5f, r.Y + r.Height * 0.5f}; }

}  // namespace

bool UISystem::Reachable(Selectable& control) {
    if (!control.IsInteractable()) return false;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        for (const Canvas::Node& node : canvas->Nodes()) {
            if (node.selectable != &control) continue;
            return HitTest(Centre(node.screenRect)).control == &control;
        }
    }
    return false;
}

Selectable* UISystem::Highlighted() {
    Selectable* control = mHighlighted.Get();
    if (control && !Reachable(*control)) {
        mHighlighted.Reset();
        return nullptr;
    }
    return control;
}

void UISystem::SetHighlighted(Selectable* control) { mHighlighted = control; }

void UISystem::Navigate(Engine& engine, const Input& input) {
    for (const Touch& t : input.Pointers()) {
        if (t.phase == TouchPhase::Began) mHighlighted.Reset();  // a finger or the mouse is in charge
    }
    const InputRecord& record = input.Record();
    struct Direction {
        const char* action;
        glm::vec2 way;
    };
    static constexpr Direction cDirections[] = {
        {"NavigateUp", {0, -1}}, {"NavigateDown", {0, 1}}, {"NavigateLeft", {-1, 0}}, {"NavigateRight", {1, 0}}};
    const Direction* asked = nullptr;
    for (const Direction& d : cDirections) {
        if (record.Pressed(d.action)) asked = &d;
    }
    const bool submit = record.Pressed("Submit");
    const bool cancel = record.Pressed("Cancel");
    const bool next = record.Pressed("NavigateNext");
    // In a place being played the arrows walk the pet and nothing shows a highlight; on the pause panel (time
    // standing still) they choose.
    if (input.ControlsTakeInput() && engine.GetTime().TimeScale() > 0.0f) {
        mHighlighted.Reset();
        return;
    }
    if (!asked && !submit && !cancel && !next) return;
    // Return that ends an edit must not work the field again (which would start a new edit).
    if (InputField* field = mFocused.Get(); mEditing || (field && field->IsFocused())) return;

    Selectable* current = Highlighted();
    if (cancel) {
        // The back or close button of the panel on top: the last reachable one in drawing order.
        Selectable* back = nullptr;
        for (Canvas* canvas : CanvasesInDrawOrder()) {
            for (const Canvas::Node& node : canvas->Nodes()) {
                if (node.selectable && node.selectable->Cancel && Reachable(*node.selectable)) back = node.selectable;
            }
        }
        if (back) back->Submit();
        return;
    }
    if (submit && current) {
        current->Submit();
        return;
    }

    // Only what a tap could reach: a panel on top hides the controls under it. An entry scrolled out of its
    // list's view counts where the list itself can be reached; choosing it scrolls it into view.
    std::vector<Candidate> candidates;
    std::vector<ScrollRect*> lists;  // lists a tap could reach, for arrows with nothing more to choose that way
    glm::vec2 from{0.0f};
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        const std::vector<Canvas::Node>& nodes = canvas->Nodes();
        for (const Canvas::Node& node : nodes) {
            if (ScrollRect* scroll = node.scroll; scroll && scroll->IsActiveAndEnabled()) {
                const UIRect* view = scroll->ViewRect();
                if (HitTest(Centre(view ? view->ScreenRectangle() : node.screenRect)).scroll == scroll) {
                    lists.push_back(scroll);
                }
            }
            Selectable* control = node.selectable;
            if (!control || !control->IsInteractable()) continue;
            Candidate c;
            c.control = control;
            c.centre = Centre(node.screenRect);
            c.rect = node.screenRect;
            c.scale = canvas->Scale();
            if (control == current) from = c.centre;
            if (HitTest(c.centre).control != control) {
                if (node.clip < 0) continue;
                ScrollRect* scroll = nodes[static_cast<size_t>(node.clip)].scroll;
                if (!scroll || !scroll->IsActiveAndEnabled()) continue;
                const UIRect* view = scroll->ViewRect();
                c.view = view ? view->ScreenRectangle() : nodes[static_cast<size_t>(node.clip)].screenRect;
                if (c.view.Contains(c.centre) || HitTest(Centre(c.view)).scroll != scroll) continue;
                c.scroll = scroll;
            }
            candidates.push_back(c);
        }
    }
    // Reading order: rows top to bottom, each left to right.
    auto readingOrder = [](glm::vec2 centre) { return centre.y * 4096.0f + centre.x; };
    const Candidate* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    if (!current) {
        // Nothing highlighted yet: the panel's default control, else the first in reading order. Return shows
        // the highlight first, so that the next Return does what the player can see.
        for (const Candidate& c : candidates) {
            const float score = readingOrder(c.centre) - (c.control->Default ? 1.0e7f : 0.0f);
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
    } else if (next) {
        // Tab: the next control in reading order, round to the first after the last.
        const float at = readingOrder(from);
        const Candidate* first = nullptr;
        float firstScore = std::numeric_limits<float>::max();
        for (const Candidate& c : candidates) {
            if (c.control == current) continue;
            const float score = readingOrder(c.centre);
            if (score < firstScore) {
                firstScore = score;
                first = &c;
            }
            if (score > at && score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (!best) best = first;
    } else if (asked) {
        for (const Candidate& c : candidates) {
            if (c.control == current) continue;
            // Ahead in the asked direction, preferring what lies straight ahead over what is nearer but aside.
            const glm::vec2 d = c.centre - from;
            const float ahead = glm::dot(d, asked->way);
            const float aside = std::fabs(d.x * asked->way.y - d.y * asked->way.x);
            if (ahead <= 1.0f) continue;
            const float score = ahead + 2.0f * aside;
            if (score < bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (!best) {
            // Nothing more to choose that way: the arrows scroll the list on top (a list of plain entries, such as
            // the achievements, has nothing to highlight) by most of its view, keeping a line of what was seen.
            if (lists.empty()) return;
            ScrollRect* list = lists.back();
            const UIRect* view = list->ViewRect();
            const glm::vec2 size = view ? view->Size() : glm::vec2(list->ScrollSensitivity * 9.0f);
            list->ScrollBy(-asked->way * size * 0.75f);
            return;
        }
    }
    if (!best) return;
    mHighlighted = best->control;
    if (best->scroll) {
        // Just far enough to show the whole entry (+Y moves the content down).
        auto shift = [](float at, float size, float viewAt, float viewSize) {
            if (at < viewAt) return viewAt - at;
            if (at + size > viewAt + viewSize) return (viewAt + viewSize) - (at + size);
            return 0.0f;
        };
        const ScreenRect& r = best->rect;
        const ScreenRect& v = best->view;
        const glm::vec2 delta(shift(r.X, r.Width, v.X, v.Width), shift(r.Y, r.Height, v.Y, v.Height));
        best->scroll->ScrollBy(delta / best->scale);
    }
}

}  // namespace bw
