/*
 * Turns each frame's pointers, wheel and typed text into actions on controls, scroll areas and the
 * focused field. BeginFrame drives it: every pointer that goes down gets an entry in mPresses,
 * which later moves and the release look up by id, so one press keeps the control and scroll area
 * it started on. HitTest decides what lies under a point for presses, releases, the wheel and the
 * guard around the 3D picker. Key handling follows the pointers, since a press can move the focus.
 * Unloading a scene drops the state that refers to its objects.
 */
#include "platform/ui/UISystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TouchControlLayout.h"
#include "platform/ui/UIRect.h"

#include <algorithm>

namespace bw {

UISystem& UISystem::AddTo(Engine& engine) {
    if (!engine.GetSubsystem<Input>()) engine.AddSubsystem<Input>();
    if (UISystem* existing = engine.GetSubsystem<UISystem>()) return *existing;
    return engine.AddSubsystem<UISystem>();
}

std::vector<Canvas*> UISystem::CanvasesInDrawOrder() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    const Scene* scene = &engine->CurrentScene();
    std::vector<Canvas*> canvases = Canvas::EnabledCanvases();
    // Canvases of other scenes are removed before sorting. Serial settles equal sort orders:
    // (order 0, serial 7), (order 1, serial 2) and (order 0, serial 5) are drawn as serials 5, 7,
    // 2.
    std::erase_if(canvases, [scene](const Canvas* c) { return &c->GetScene() != scene; });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder != b->SortOrder ? a->SortOrder < b->SortOrder : a->Serial() < b->Serial();
    });
    return canvases;
}

namespace {
bool IsTarget(const Canvas::Node& node) {
    // A graphic on the object decides alone: with RaycastTarget off the object is no target, even
    // if it also carries an enabled control.
    if (node.graphic) return node.graphic->RaycastTarget && node.graphic->IsActiveAndEnabled();
    return node.selectable && node.selectable->IsActiveAndEnabled();
}

bool InsideClip(const std::vector<Canvas::Node>& nodes, const Canvas::Node& node, glm::vec2 p) {
    // Climbs from the innermost clipping node outwards until the index turns negative. The point
    // must lie inside each area on the way, so a list nested in another list is cut by both. A
    // holder without a Viewport clips to its own rectangle.
    for (int clip = node.clip; clip >= 0; clip = nodes[static_cast<size_t>(clip)].clip) {
        const Canvas::Node& holder = nodes[static_cast<size_t>(clip)];
        const UIRect* view = holder.scroll ? holder.scroll->Viewport.Get() : nullptr;
        const ScreenRect area = view ? view->ScreenRectangle() : holder.screenRect;
        if (!area.Contains(p)) return false;
    }
    return true;
}
}  // namespace

UISystem::Hit UISystem::HitTest(glm::vec2 p) {
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const std::vector<Canvas::Node>& nodes = (*c)->Nodes();
        // The test reads i before lowering it, so the body sees size - 1 down to 0 and an empty
        // list is skipped without the unsigned index wrapping.
        for (size_t i = nodes.size(); i-- > 0;) {
            const Canvas::Node& node = nodes[i];
            if (!IsTarget(node) || !node.screenRect.Contains(p) || !InsideClip(nodes, node, p)) continue;
            Hit hit;
            hit.object = node.object;
            hit.canvas = *c;
            // The climb starts at the hit node itself and keeps the first match of each kind, so
            // the nearest control and scroll area win. Disabled ones are passed over and the
            // search goes on above them.
            for (int at = static_cast<int>(i); at >= 0; at = nodes[static_cast<size_t>(at)].parent) {
                const Canvas::Node& up = nodes[static_cast<size_t>(at)];
                if (!hit.control && up.selectable && up.selectable->IsActiveAndEnabled()) hit.control = up.selectable;
                if (!hit.scroll && up.scroll && up.scroll->IsActiveAndEnabled()) hit.scroll = up.scroll;
            }
            return hit;
        }
    }
    return {};
}

Input::Picker UISystem::GuardPicker(Input::Picker world) {
    // The engine and its UI service are looked up at each pick rather than captured, so the
    // wrapper holds no pointer to either and simply passes points on when there is no UI.
    return [world = std::move(world)](glm::vec2 p) -> SceneObject* {
        Engine* engine = Engine::CurrentOrNull();
        UISystem* ui = engine ? engine->GetSubsystem<UISystem>() : nullptr;
        if (ui && ui->IsOverUI(p)) return nullptr;
        return world ? world(p) : nullptr;
    };
}

bool UISystem::IsPointerOverUI(int pointerId) const {
    for (const Press& p : mPresses) {
        if (p.id == pointerId) return p.overUI;
    }
    return false;
}

InputField* UISystem::Focused() const { return mFocused.Get(); }

void UISystem::SetFocus(InputField* field) {
    InputField* previous = mFocused.Get();
    // The new field is stored before the old one's EndEdit runs, so Focused() already gives the
    // new one during that call. Passing the field that is already focused ends nothing.
    mFocused = field;
    if (previous && previous != field) previous->EndEdit();
}

// ---- pointers ----------------------------------------------------------------------------------------------------

UISystem::Press* UISystem::FindPress(int id) {
    for (Press& p : mPresses) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

void UISystem::Begin(int id, glm::vec2 position) {
    // Keeps at most one entry per id, which FindPress relies on when it returns the first match.
    std::erase_if(mPresses, [id](const Press& p) { return p.id == id; });
    const Hit hit = HitTest(position);
    Press press;
    press.id = id;
    press.start = position;
    // A press that hit nothing is stored as well, with overUI false, so sliding onto the UI later
    // does not make it a UI press.
    press.overUI = static_cast<bool>(hit);
    press.control = hit.control;
    press.scroll = hit.scroll;
    press.canvas = hit.canvas;
    mPresses.push_back(press);
    InputField* focused = mFocused.Get();
    // A press on empty space has a null control and so ends the edit too; only a press on the
    // focused field itself leaves it going.
    if (focused && static_cast<Selectable*>(focused) != hit.control) focused->EndEdit();
    if (hit.control) hit.control->PointerDown();
}

void UISystem::Drag(Press& press, glm::vec2 position, glm::vec2 delta) {
    ScrollRect* scroll = press.scroll.Get();
    if (!press.overUI || !scroll || delta == glm::vec2(0.0f)) return;
    if (!press.dragging) {
        // Measured from where the press began, not from the last frame, so slow drags add up. From
        // (100,100), a move to (104,103) is 5 pixels and waits; reaching (106,108) is 10, and the
        // list then scrolls by the whole (6,8).
        if (glm::length(position - press.start) < cDragThreshold) return;
        press.dragging = true;
        if (Selectable* control = press.control.Get()) control->PointerUp();
        // With the control forgotten, End finds nothing to release or submit, so a drag never ends
        // in a click.
        press.control.Reset();
        delta = position - press.start;  // the movement below the threshold counts too
    }
    const Canvas* canvas = press.canvas.Get();
    // Screen pixels become canvas units here: 30 pixels at a canvas scale of 1.5 scroll by 20
    // units.
    scroll->ScrollBy(delta / (canvas ? canvas->Scale() : 1.0f));
}

void UISystem::End(int id, glm::vec2 position, bool click) {
    Press* found = FindPress(id);
    if (!found) {
        // Down and up within one frame: a quick tap.
        Begin(id, position);
        found = FindPress(id);
    }
    // Copied because the erase below invalidates the pointer. The entry is gone before the
    // control's own code runs, so that code may change mPresses freely.
    const Press press = *found;
    std::erase_if(mPresses, [id](const Press& p) { return p.id == id; });
    Selectable* control = press.control.Get();
    if (!control) return;
    control->PointerUp();
    // The release point is tested afresh, so sliding off a control and lifting elsewhere releases
    // it without its action.
    if (click && !press.dragging && HitTest(position).control == control && control->IsInteractable()) {
        control->Submit();
    }
}

bool UISystem::Tap(glm::vec2 position) {
    constexpr int cTapId = -1000;
    Begin(cTapId, position);
    // Must be read between the two calls, as End removes the entry it looks at.
    const bool over = IsPointerOverUI(cTapId);
    End(cTapId, position, true);
    return over;
}

void UISystem::BeginFrame(Engine& engine) {
    const Input* input = engine.GetSubsystem<Input>();
    if (!input) {
        if (!mWarnedNoInput) Log::Warning("UISystem: the engine has no Input service; taps will not reach the UI");
        mWarnedNoInput = true;
        return;
    }
    // Comes before the pointers so that this frame's presses are tested against controls already
    // fitted to the current screen size.
    if (mFitTouchControls || input->ScreenSize() != mFittedScreenSize) {
        FitTouchControlsToLayout(engine.CurrentScene());
        mFitTouchControls = false;
        mFittedScreenSize = input->ScreenSize();
    }
    mSeen.clear();
    for (const Touch& t : input->Pointers()) {
        mSeen.push_back(t.id);
        switch (t.phase) {
            case TouchPhase::Began: Begin(t.id, t.position); break;
            case TouchPhase::Moved:
                if (Press* p = FindPress(t.id)) Drag(*p, t.position, t.delta);
                break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: End(t.id, t.position, true); break;
            case TouchPhase::Cancelled: End(t.id, t.position, false); break;
        }
    }
    // A pointer that vanished without an end lets go without clicking.
    for (size_t i = mPresses.size(); i-- > 0;) {
        // Going backwards means an erase shifts only entries that were already looked at.
        if (std::find(mSeen.begin(), mSeen.end(), mPresses[i].id) != mSeen.end()) continue;
        if (Selectable* control = mPresses[i].control.Get()) control->PointerUp();
        mPresses.erase(mPresses.begin() + static_cast<std::ptrdiff_t>(i));
    }

    if (input->ScrollDelta() != 0) {
        // The wheel needs no press, so the scroll area is found from where the pointer is now.
        const Hit hit = HitTest(input->PointerPosition());
        if (hit.scroll) hit.scroll->ScrollBy({0.0f, input->ScrollDelta() * hit.scroll->ScrollSensitivity});
    }
    // This runs before Navigate because it records mEditing before Return or Cancel can end the
    // edit; the flag still reads true for the rest of that frame.
    HandleKeys(*input);
    Navigate(engine, *input);

    // A pointer that went down on the UI and slid off still counts, as does one merely hovering
    // over it.
    mPointerOverUI = std::any_of(mPresses.begin(), mPresses.end(), [](const Press& p) { return p.overUI; }) ||
                     IsOverUI(input->PointerPosition());
}

void UISystem::HandleKeys(const Input& input) {
    // Taken before the focus check, so text queued with no focused field is dropped instead of
    // reaching the next one. A moved-from string has no promised content, hence the clear.
    const std::string typed = std::move(mTyped);
    mTyped.clear();
    InputField* field = mFocused.Get();
    mEditing = field && field->IsFocused();
    if (!mEditing) return;
    // Text goes in before the keys, so characters arriving in the same frame as Return still reach
    // the field.
    if (!typed.empty()) field->Type(typed);
    if (input.KeyDown("backspace")) field->Backspace();
    if (input.KeyDown("return") || input.Record().Pressed("Cancel")) field->EndEdit();
}

void UISystem::SceneLoaded(Scene& scene) {
    FitTouchControlsToLayout(scene);
    // The fit was just done, so the next BeginFrame repeats it only if the screen size differs
    // from the last one it recorded.
    mFitTouchControls = false;
}

void UISystem::SceneUnloading(Scene& /*scene*/) {
    // Presses and focus are simply forgotten: no PointerUp or EndEdit is called on the departing
    // controls.
    mPresses.clear();
    mFocused.Reset();
    mHighlighted.Reset();
    mTyped.clear();
    mPointerOverUI = false;
}

// ---- presses by name ---------------------------------------------------------------------------------------------

Status UISystem::PressButtonByName(Scene& scene, std::string_view objectName) {
    SceneObject* object = scene.Find(objectName);
    if (!object) {
        return Status::Failure("Cannot press \"" + std::string(objectName) +
                               "\": no active object by that name in scene " + scene.Name());
    }
    return PressControl(*object);
}

Status UISystem::PressControl(SceneObject& object) {
    Selectable* control = object.GetComponent<Selectable>();
    if (!control) {
        return Status::Failure("Cannot press \"" + object.Name() + "\": it has no Button, Toggle or InputField");
    }
    if (!control->IsInteractable()) {
        // Still a success for the caller; only the log tells that nothing was done.
        Log::Info("Pressed \"" + object.Name() + "\": it is not interactable, nothing happens");
        return {};
    }
    // Submits directly with no hit test, so a control covered by a panel or outside its scroll
    // area works too.
    control->Submit();
    return {};
}

}  // namespace bw
