/*
 * Checks the raw input state underneath the bindings: touches, pointer, scroll, keys and screen
 * size. Each test queues events on a fresh context and steps it, since queued events become
 * visible only with a step. Most checks concern timing: a press or release shows for one frame,
 * while a held state lasts until its release.
 */
#include "InputTestContext.h"

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::InputTestContext;

// One row per step. When queue is false, queued and at are ignored, and when expectedCount is 0,
// so are the expected phase and delta.
struct TouchFrame {
    const char* what;
    bool queue;  // whether the frame queues an event for finger 7
    TouchPhase queued;
    glm::vec2 at;
    int expectedCount;
    TouchPhase expectedPhase;
    glm::vec2 expectedDelta;
};

TEST(InputState, TouchGoesThroughItsPhasesFrameByFrameWithDeltas) {
    InputTestContext c;
    // The rows share one context and must stay in order, because a delta is measured from the
    // finger's last position: (100,100) to (110,95) gives (10,-5), and lifting at (112,95) still
    // adds (2,0).
    const std::vector<TouchFrame> frames = {
        {"finger down", true, TouchPhase::Began, {100, 100}, 1, TouchPhase::Began, {0, 0}},
        {"no event", false, TouchPhase::Began, {}, 1, TouchPhase::Stationary, {0, 0}},
        {"finger moves", true, TouchPhase::Moved, {110, 95}, 1, TouchPhase::Moved, {10, -5}},
        {"no event again", false, TouchPhase::Began, {}, 1, TouchPhase::Stationary, {0, 0}},
        {"finger lifts", true, TouchPhase::Ended, {112, 95}, 1, TouchPhase::Ended, {2, 0}},
        {"after the end", false, TouchPhase::Began, {}, 0, TouchPhase::Began, {0, 0}},
    };
    for (const TouchFrame& f : frames) {
        if (f.queue) c.In().QueueTouch(7, f.at.x, f.at.y, f.queued);
        c.Step();
        ASSERT_EQ(c.In().TouchCount(), f.expectedCount) << f.what;
        // Once the finger is gone there is no first touch to read.
        if (f.expectedCount == 0) continue;
        const Touch& t = c.In().Touches()[0];
        EXPECT_EQ(t.id, 7) << f.what;
        EXPECT_EQ(t.phase, f.expectedPhase) << f.what << ": " << TouchPhaseName(t.phase);
        EXPECT_EQ(t.delta, f.expectedDelta) << f.what;
    }
}

TEST(InputState, CancelledTouchEndsWithoutBeingAnEndAndMovesOfUnknownFingersAreIgnored) {
    InputTestContext c;
    c.In().QueueTouch(1, 10, 10, TouchPhase::Began);
    // Only Began starts a touch, so this finger must not raise the count.
    c.In().QueueTouch(2, 50, 50, TouchPhase::Moved);  // never began
    c.Step();
    ASSERT_EQ(c.In().TouchCount(), 1);
    c.In().QueueTouch(1, 10, 10, TouchPhase::Cancelled);
    c.Step();
    // A cancelled touch stays listed for one step with its own phase, so that code following the
    // finger can tell it from a normal lift.
    ASSERT_NE(c.In().FindTouch(1), nullptr);
    EXPECT_EQ(c.In().FindTouch(1)->phase, TouchPhase::Cancelled);
    c.Step();
    EXPECT_EQ(c.In().TouchCount(), 0);
}

TEST(InputState, PointerPressedAndReleasedHoldForExactlyTheFrameTheyHappened) {
    InputTestContext c;
    c.In().QueuePointer(300, 200, true);
    c.Step();
    EXPECT_TRUE(c.In().PointerPressed());
    EXPECT_TRUE(c.In().PointerHeld());
    EXPECT_FALSE(c.In().PointerReleased());
    EXPECT_EQ(c.In().PointerPosition(), glm::vec2(300, 200));

    // Repeating true while the pointer is down is a move, not a new press; the delta is (320 -
    // 300, 190 - 200).
    c.In().QueuePointer(320, 190, true);
    c.Step();
    EXPECT_FALSE(c.In().PointerPressed());
    EXPECT_TRUE(c.In().PointerHeld());
    EXPECT_EQ(c.In().PointerDelta(), glm::vec2(20, -10));

    c.In().QueuePointer(320, 190, false);
    c.Step();
    EXPECT_TRUE(c.In().PointerReleased());
    EXPECT_FALSE(c.In().PointerHeld());
    // A step without events clears the release and the delta; the pointer does not keep its last
    // movement.
    c.Step();
    EXPECT_FALSE(c.In().PointerReleased());
    EXPECT_EQ(c.In().PointerDelta(), glm::vec2(0, 0));
}

TEST(InputState, ScrollAddsUpWithinAFrameAndResetsTheNext) {
    InputTestContext c;
    c.In().QueueScroll(1.5f);
    c.In().QueueScroll(-0.5f);
    c.Step();
    EXPECT_FLOAT_EQ(c.In().ScrollDelta(), 1.0f);
    // Nothing was scrolled in this frame, so the earlier sum of 1.5 - 0.5 must not carry over.
    c.Step();
    EXPECT_FLOAT_EQ(c.In().ScrollDelta(), 0.0f);
}

// Notes what the space key looked like in every physics step.
struct SpaceWatcher : Component {
    std::vector<bool> seen;
    // Asks during the physics step itself, because a check after the frame could not tell whether
    // each step saw the press.
    void OnPhysicsStep() override { seen.push_back(GetEngine().GetSubsystem<Input>()->KeyDown("space")); }
};

TEST(InputState, KeyDownStaysSetThroughEveryPhysicsStepOfItsFrameOnly) {
    InputTestContext c;
    c.GetTime().SetPhysicsRate(120);  // two steps per 60 Hz frame
    auto& watcher = c.Create("Watcher").AddComponent<SpaceWatcher>();
    c.Step();
    // Drops what the first frame recorded, so the list holds just the frames from the key press
    // on.
    watcher.seen.clear();
    // Queued with a capital and asked for in lower case: key names ignore case.
    c.In().QueueKey("Space", true);
    c.Step();
    EXPECT_EQ(watcher.seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(c.In().KeyHeld("space"));
    EXPECT_TRUE(c.In().AnyKeyHeld());
    c.Step();
    // The next frame adds two false entries although the key is still held, so a physics step
    // cannot act twice on one press in a later frame.
    EXPECT_EQ(watcher.seen, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(c.In().KeyHeld("space"));
}

TEST(InputState, KeyUpIsSeenOnceAndARepeatedDownIsNotANewPress) {
    InputTestContext c;
    c.In().QueueKey("a", true);
    c.Step();
    // A second down without an up between them, as a keyboard's auto-repeat sends, leaves the key
    // held but reports no new press.
    c.In().QueueKey("a", true);
    c.Step();
    EXPECT_FALSE(c.In().KeyDown("a"));
    c.In().QueueKey("a", false);
    c.Step();
    EXPECT_TRUE(c.In().KeyUp("a"));
    EXPECT_FALSE(c.In().AnyKeyHeld());
    c.Step();
    EXPECT_FALSE(c.In().KeyUp("a"));
}

TEST(InputState, EscapeAndTheDeviceBackKeyBothCountAsBack) {
    for (const char* key : {"escape", "back"}) {
        // A new context per key, so the first key, which is never released, cannot hide the press
        // of the second.
        InputTestContext c;
        c.Bind("key escape action Back\nkey back action Back\n");
        c.In().QueueKey(key, true);
        c.Step();
        EXPECT_TRUE(c.In().BackPressed()) << key;
        // The key is still down in this step, but going back is reported for the press alone.
        c.Step();
        EXPECT_FALSE(c.In().BackPressed()) << key;
    }
}

TEST(InputState, ScreenSizeDefaultsTo1280x720AndRejectsEmptySizes) {
    InputTestContext c;
    EXPECT_EQ(c.In().ScreenSize(), glm::vec2(1280, 720));
    // One empty side is enough to refuse the size: the old one stays and a warning is logged.
    c.In().SetScreenSize({0, 100});
    EXPECT_EQ(c.In().ScreenSize(), glm::vec2(1280, 720));
    EXPECT_TRUE(c.Logs().Contains(LogLevel::Warning, "Screen size"));
    c.In().SetScreenSize({800, 600});
    EXPECT_EQ(c.In().ScreenSize(), glm::vec2(800, 600));
}

}  // namespace
}  // namespace bw
