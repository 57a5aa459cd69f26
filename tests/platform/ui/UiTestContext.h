#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiModule.h"
#include "support/SceneTestContext.h"

#include <string>
#include <vector>

namespace bw::test {

// Records the calls it receives, one line each: "Ping", "Flag true", "Count 3", "Ratio 0.5", "Say hi".
struct CallRecorder : Component {
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Flag(bool v) { calls.push_back(std::string("Flag ") + (v ? "true" : "false")); }
    void Count(int v) { calls.push_back("Count " + std::to_string(v)); }
    void Ratio(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        calls.push_back("Ratio " + s);
    }
    void Say(std::string v) { calls.push_back("Say " + v); }
    static void Describe(ClassInfo<CallRecorder>& c) {
        c.Operation("Ping", &CallRecorder::Ping);
        c.Operation("Flag", &CallRecorder::Flag);
        c.Operation("Count", &CallRecorder::Count);
        c.Operation("Ratio", &CallRecorder::Ratio);
        c.Operation("Say", &CallRecorder::Say);
    }
};

// A fresh run with Input and UISystem installed (in that order) and the UI classes registered. The screen is
// 1280x720 unless a test changes it.
class UiTestContext : public SceneTestContext {
  public:
    UiTestContext() {
        RegisterInputModule();
        RegisterUiModule();
        ComponentRegistry::Instance().Register<CallRecorder>("CallRecorder");
        mUi = &UISystem::AddTo(GetEngine());
        mInput = GetEngine().GetSubsystem<Input>();
    }
    Input& In() { return *mInput; }
    UISystem& Ui() { return *mUi; }

    // A canvas that keeps canvas units equal to screen pixels.
    Canvas& MakeCanvas(std::string name = "Canvas", int sortOrder = 0) {
        SceneObject& o = Create(std::move(name));
        Canvas& canvas = o.AddComponent<Canvas>();
        canvas.ScaleMode = CanvasScaleMode::ConstantPixelSize;
        canvas.SortOrder = sortOrder;
        o.AddComponent<UIRect>();
        return canvas;
    }
    // A rectangle with both anchors and the pivot at the parent's top-left: `topLeft` and `size` in canvas units.
    UIRect& MakeRect(std::string name, SceneObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        SceneObject& o = Create(std::move(name), &parent);
        UIRect& r = o.AddComponent<UIRect>();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetAnchoredPosition(topLeft);
        r.SetSizeDelta(size);
        return r;
    }
    Button& MakeButton(std::string name, SceneObject& parent, glm::vec2 topLeft, glm::vec2 size) {
        UIRect& r = MakeRect(std::move(name), parent, topLeft, size);
        r.Object().AddComponent<Image>();
        return r.Object().AddComponent<Button>();
    }
    // Counts the clicks of a button in `clicks`, by the button's object name.
    void CountClicks(Button& button) {
        button.AddListener([this, name = button.Name()] { clicks.push_back(name); });
    }
    // Mouse down and up at the point over two frames.
    void Click(glm::vec2 p) {
        In().QueuePointer(p.x, p.y, true);
        Step();
        In().QueuePointer(p.x, p.y, false);
        Step();
    }

    std::vector<std::string> clicks;

  private:
    Input* mInput = nullptr;
    UISystem* mUi = nullptr;
};

}  // namespace bw::test
