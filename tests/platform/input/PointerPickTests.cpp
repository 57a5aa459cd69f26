/*
 * Feeds pointer and touch events to the input service and checks which callbacks reach the object
 * that a picker returns for the pressed point. PickLeftHalf installs the picker, and
 * PointerRecorder keeps the callbacks in arrival order, so one vector comparison covers both which
 * ones came and in what order. Input is queued first and takes effect in the next Step, so the
 * assertions follow that Step.
 */
#include "InputTestContext.h"

#include "platform/input/VirtualJoystick.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::InputTestContext;

// Records the pointer callbacks its object receives.
struct PointerRecorder : Component {
    std::vector<std::string> calls;
    glm::vec2 lastDelta{0.0f};
    void OnPointerDown(const PointerEvent&) override { calls.push_back("down"); }
    void OnPointerUp(const PointerEvent&) override { calls.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { calls.push_back("click"); }
    void OnPointerDrag(const PointerEvent& e) override {
        calls.push_back("drag");
        lastDelta = e.delta;
    }
};

// Left half of the screen is the "box" object, the right half is empty.
void PickLeftHalf(InputTestContext& c, SceneObject& box) {
    // The picker is kept by the input service after this function returns, so it captures a Ref by
    // value and not the reference parameter.
    Ref<SceneObject> ref(box);
    c.In().SetPicker([ref](glm::vec2 p) -> SceneObject* { return p.x < 640 ? ref.Get() : nullptr; });
}

TEST(PointerPick, TapOnAPickedObjectGivesDownUpAndClick) {
    InputTestContext c;
    SceneObject& box = c.Create("Box");
    auto& rec = box.AddComponent<PointerRecorder>();
    PickLeftHalf(c, box);
    c.In().QueuePointer(100, 100, true);
    c.Step();
    c.In().QueuePointer(100, 100, false);
    c.Step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(PointerPick, AClickWhollyInsideOneFrameStillGivesDownUpAndClick) {
    InputTestContext c;
    SceneObject& box = c.Create("Box");
    auto& rec = box.AddComponent<PointerRecorder>();
    PickLeftHalf(c, box);
    c.In().QueuePointer(100, 100, true);
    c.In().QueuePointer(100, 100, false);
    // One Step handles both events, so pressed and released are true together while held is
    // already false.
    c.Step();
    EXPECT_TRUE(c.In().PointerPressed());
    EXPECT_TRUE(c.In().PointerReleased());
    EXPECT_FALSE(c.In().PointerHeld());
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "up", "click"}));
}

TEST(PointerPick, DragReachesThePressedObjectEvenOffItAndReleasingElsewhereIsNoClick) {
    InputTestContext c;
    SceneObject& box = c.Create("Box");
    auto& rec = box.AddComponent<PointerRecorder>();
    PickLeftHalf(c, box);
    c.In().QueueTouch(3, 600, 100, TouchPhase::Began);
    c.Step();
    c.In().QueueTouch(3, 700, 120, TouchPhase::Moved);
    c.Step();
    // The finger went from (600, 100) to (700, 120), so the delta is (100, 20). At x 700 the
    // picker returns null, yet the drag still goes to the object that was pressed.
    EXPECT_EQ(rec.lastDelta, glm::vec2(100, 20));
    c.In().QueueTouch(3, 700, 120, TouchPhase::Ended);
    c.Step();
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"down", "drag", "up"}));
}

TEST(PointerPick, PressOnAnOnScreenControlIsNotPickedAndNoPickerPicksNothing) {
    InputTestContext c;
    SceneObject& box = c.Create("Box");
    auto& rec = box.AddComponent<PointerRecorder>();
    auto& stick = c.Create("Stick").AddComponent<VirtualJoystick>();
    // This centre is in the left half, where the picker would return the box, so an empty record
    // shows that the stick took the press.
    stick.Center = {200, 560};
    PickLeftHalf(c, box);
    c.Step();
    c.In().QueuePointer(200, 560, true);
    c.Step();
    c.In().QueuePointer(200, 560, false);
    c.Step();
    EXPECT_TRUE(rec.calls.empty());

    c.In().SetPicker(nullptr);
    c.In().QueuePointer(100, 100, true);
    c.Step();
    EXPECT_TRUE(rec.calls.empty());
}

TEST(PointerPick, DisabledComponentsAndDestroyedObjectsReceiveNothing) {
    InputTestContext c;
    SceneObject& box = c.Create("Box");
    auto& rec = box.AddComponent<PointerRecorder>();
    rec.SetEnabled(false);
    PickLeftHalf(c, box);
    c.In().QueuePointer(100, 100, true);
    c.Step();
    EXPECT_TRUE(rec.calls.empty());
    // Destroyed between press and release. From here on box and rec must not be read, which is why
    // nothing is asserted about them.
    c.GetScene().Destroy(box);
    c.In().QueuePointer(100, 100, false);
    c.Step();  // the release must not touch the freed object
    SUCCEED();
}

}  // namespace
}  // namespace bw
