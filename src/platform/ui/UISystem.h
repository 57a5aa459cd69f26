#pragma once

#include "platform/core/Object.h"
#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"
#include "platform/input/Input.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Canvas;
class Graphic;
class InputField;
class ScrollRect;
class Selectable;

// Works the UI from this frame's input, during step 1 of the frame. Input must be added to the engine before
// UISystem (AddTo does both in that order) so the pointers it reads are this frame's.
//
// Hit testing: the topmost raycast target under a screen point wins. Canvases are searched from the top (highest
// SortOrder, then the latest created); within one, the last drawn first (children over parents, later siblings
// over earlier ones). Raycast targets are enabled Images and Texts with RaycastTarget on, and enabled Buttons,
// Toggles and InputFields on objects with no graphic of their own; content of a ScrollRect counts only inside its
// viewport. The control a target works is the Selectable on its object or the nearest one above it.
//
// For each pointer (touch or mouse): going down over the UI presses the control it hit (if interactable) and
// ends the edit of a focused InputField elsewhere; going up over the same control does its action (Button click,
// Toggle flip, InputField focus). Dragging inside a ScrollRect scrolls it and cancels the click; the scroll wheel
// scrolls the ScrollRect under the pointer. A pointer that went down over the UI belongs to the UI until it lifts:
// PointerOverUI() says so, and GuardPicker keeps such presses from also picking the 3D scene.
//
// Keyboard and gamepad: the input record's actions "NavigateUp", "NavigateDown", "NavigateLeft" and
// "NavigateRight" move a highlight to the nearest control in that direction, "NavigateNext" (Tab) to the next one
// in reading order, round to the first; the first press of any of them, or of "Submit", highlights the panel's
// Default control (else the top left one). "Submit" then works the highlighted control as a tap would, and
// "Cancel" works the Cancel control (a back or close button) of the panel on top, or ends the edit of a field.
// An arrow with nothing more to choose that way scrolls the list on top, so a list of plain entries reads to its
// end. Only controls a tap at their centre would reach take part, so a panel hides what lies under it. This works
// in menus and on panels: while an on-screen touch control takes input (a place being played) only when the game
// is paused, and never while an InputField is being edited. A pointer going down takes the highlight away.
class UISystem : public Subsystem {
  public:
    // How far (in screen pixels) a pointer must move inside a ScrollRect before the press becomes a drag.
    static constexpr float cDragThreshold = 8.0f;

    struct Hit {
        SceneObject* object = nullptr;  // the raycast target
        Selectable* control = nullptr;  // what it works, if anything
        ScrollRect* scroll = nullptr;   // the ScrollRect it lies in, if any
        Canvas* canvas = nullptr;
        explicit operator bool() const { return object != nullptr; }
    };

    // Adds Input (unless the engine has one) and then UISystem.
    static UISystem& AddTo(Engine& engine);

    Hit HitTest(glm::vec2 screenPosition);
    bool IsOverUI(glm::vec2 screenPosition) { return static_cast<bool>(HitTest(screenPosition)); }
    // Some pointer this frame is over the UI, or is held after going down over it.
    bool PointerOverUI() const { return mPointerOverUI; }
    // The touch (or Input::cMouseId) went down over the UI and has not lifted yet.
    bool IsPointerOverUI(int pointerId) const;

    // Wraps the 3D picker Input uses for taps on colliders so that points over the UI pick nothing:
    //   input.SetPicker(UISystem::GuardPicker(worldPicker));
    static Input::Picker GuardPicker(Input::Picker world);

    // A tap at once, outside the frame: press and release at the point. Returns whether the UI took it.
    bool Tap(glm::vec2 screenPosition);
    // Clicks the Button (or flips the Toggle, focuses the InputField) on the first active object of that name,
    // as `press NAME` does; fails naming the object when there is none or it has no control. A control that is
    // not interactable is found but does nothing.
    static Status PressButtonByName(Scene& scene, std::string_view objectName);
    static Status PressControl(SceneObject& object);

    // Typed text for the focused InputField, handed over at the next BeginFrame (dropped if none is focused).
    void QueueText(std::string utf8) { mTyped += utf8; }
    InputField* Focused() const;
    // Ends the edit of the focused field (if another) and remembers `field` as focused. Called by InputField.
    void SetFocus(InputField* field);

    // The control the keyboard or gamepad highlighted, if it is still there to be worked; null otherwise.
    Selectable* Highlighted();
    void SetHighlighted(Selectable* control);

    // Enabled canvases of the current scene, bottom first: the order to draw them in.
    std::vector<Canvas*> CanvasesInDrawOrder();

    void BeginFrame(Engine& engine) override;
    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

  private:
    struct Press {
        int id = 0;
        bool overUI = false;
        bool dragging = false;
        glm::vec2 start{0.0f};
        Ref<Selectable> control;
        Ref<ScrollRect> scroll;
        Ref<Canvas> canvas;
    };

    Press* FindPress(int id);
    void Begin(int id, glm::vec2 position);
    void Drag(Press& press, glm::vec2 position, glm::vec2 delta);
    void End(int id, glm::vec2 position, bool click);
    void HandleKeys(const Input& input);
    void Navigate(Engine& engine, const Input& input);
    bool Reachable(Selectable& control);

    std::vector<Press> mPresses;
    std::vector<int> mSeen;
    Ref<InputField> mFocused;
    Ref<Selectable> mHighlighted;
    bool mEditing = false;  // an InputField was being edited as this frame began: its keys are not navigation
    std::string mTyped;
    bool mPointerOverUI = false;
    bool mWarnedNoInput = false;
    // Touch controls follow their layout when a scene arrives and whenever the screen changes size.
    bool mFitTouchControls = true;
    glm::vec2 mFittedScreenSize{0.0f};
};

}  // namespace bw
