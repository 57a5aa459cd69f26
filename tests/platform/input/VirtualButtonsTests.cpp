/*
 * Checks buttons that are just a name and a rectangle held by the input service, with no scene
 * object created for them. A finger or pointer is queued, a Step handles it, and the state is then
 * asked for by name.
 */
#include "InputTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::InputTestContext;

TEST(VirtualButtons, RegisteredButtonIsPressedHeldAndReleasedByAFingerInItsRectangle) {
    InputTestContext c;
    VirtualButtons& buttons = c.In().Buttons();
    buttons.Register("Fire1", {0, 0, 100, 100});
    struct Frame {
        const char* what;
        bool queue;
        TouchPhase phase;
        bool pressed, held, released;
    };
    // The rows run in order on one button, so each starts from the state the row before left
    // behind.
    const std::vector<Frame> frames = {
        {"finger down inside", true, TouchPhase::Began, true, true, false},
        {"finger still", false, TouchPhase::Began, false, true, false},
        {"finger lifts", true, TouchPhase::Ended, false, false, true},
        {"nothing", false, TouchPhase::Began, false, false, false},
    };
    for (const Frame& f : frames) {
        // With queue false the frame gets no event and the row's phase is unused.
        if (f.queue) c.In().QueueTouch(1, 50, 50, f.phase);
        c.Step();
        EXPECT_EQ(buttons.Pressed("Fire1"), f.pressed) << f.what;
        EXPECT_EQ(buttons.Held("Fire1"), f.held) << f.what;
        EXPECT_EQ(buttons.Released("Fire1"), f.released) << f.what;
    }
}

TEST(VirtualButtons, UpdateMovesTheRectangleAndUnregisterForgetsTheButton) {
    InputTestContext c;
    VirtualButtons& buttons = c.In().Buttons();
    buttons.Register("Fire1", {0, 0, 100, 100});
    c.In().QueuePointer(500, 500, true);
    c.Step();
    EXPECT_FALSE(buttons.Held("Fire1"));
    // The pointer is still down at (500, 500), and the new rectangle covers 450..550 both ways, so
    // the button becomes pressed without a new event.
    EXPECT_TRUE(buttons.Update("Fire1", {450, 450, 100, 100}));
    c.Step();
    EXPECT_TRUE(buttons.Pressed("Fire1"));
    buttons.Unregister("Fire1");
    EXPECT_FALSE(buttons.IsRegistered("Fire1"));
    EXPECT_FALSE(buttons.Held("Fire1"));
    EXPECT_FALSE(buttons.Update("Fire1", {0, 0, 1, 1}));
}

}  // namespace
}  // namespace bw
