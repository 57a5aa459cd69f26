/*
 * Steers scene objects with an on-screen joystick and checks the motion, the axes and the move
 * events. JoystickScene binds both axes to one player at known speeds, so the expected positions
 * follow from speed times time at 60 frames a second. The axes come either from SetAxes or from a
 * finger, and the finger wins while it is down. The move events are static and shared by
 * joysticks, so a listener subscribes to the class and tells senders apart by the name in the
 * event.
 */
#include "InputTestContext.h"

#include "platform/input/VirtualJoystick.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::InputTestContext;

struct JoystickScene {
    explicit JoystickScene(InputTestContext& c)
        : player(c.Create("Player")), stick(c.Create("Move_Turn_Joystick").AddComponent<VirtualJoystick>()) {
        // Degrees a second at full deflection; MoveSpeed below is units a second.
        stick.TurnSpeed = 90;
        stick.MoveSpeed = 2;
        stick.BindAxes(Ref<SceneObject>(player));
        c.Step();
    }
    SceneObject& player;
    VirtualJoystick& stick;
};

// Compares with a tolerance because position and facing are added up over many frames and pick up
// rounding errors.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VirtualJoystick, HorizontalAxisTurnsAtTurnSpeedAndVerticalMovesAlongTheNewFacing) {
    InputTestContext c;
    JoystickScene s(c);
    s.stick.SetAxes(1, 0);
    c.Step(60);  // one second: a quarter turn to the right
    ExpectNear(s.player.GetTransform().Forward(), {1, 0, 0});
    s.stick.SetAxes(0, 1);
    c.Step(60);
    // One second at 2 units a second, along +x because the player was turned first.
    ExpectNear(s.player.GetTransform().Position(), {2, 0, 0});
    // Half deflection backwards for a second is 0.5 * 2 = 1 unit, so x goes from 2 to 1 and the
    // facing stays.
    s.stick.SetAxes(0, -0.5f);
    c.Step(60);
    ExpectNear(s.player.GetTransform().Position(), {1, 0, 0});
}

TEST(VirtualJoystick, RebindingMovesTheNewTargetAndLeavesTheOldOne) {
    InputTestContext c;
    JoystickScene s(c);
    SceneObject& car = c.Create("Car");
    s.stick.BindAxes(Ref<SceneObject>(car));
    s.stick.SetAxes(0, 1);
    // Half a second at 2 units a second is 1 unit.
    c.Step(30);
    ExpectNear(car.GetTransform().Position(), {0, 0, 1});
    ExpectNear(s.player.GetTransform().Position(), {0, 0, 0});

    // The two axes can have different targets. With the horizontal one unbound, the full right
    // deflection below turns neither object, so the player moves straight along +z.
    s.stick.BindVertical(Ref<SceneObject>(s.player));
    s.stick.BindHorizontal(nullptr);
    s.stick.SetAxes(1, 1);
    c.Step(30);
    ExpectNear(s.player.GetTransform().Position(), {0, 0, 1});
    ExpectNear(car.GetTransform().Forward(), {0, 0, 1});
}

TEST(VirtualJoystick, TouchDraggedInsideItsCircleSetsTheAxesAndOutsideDoesNot) {
    InputTestContext c;
    JoystickScene s(c);
    s.stick.Center = {200, 560};
    s.stick.Radius = 100;
    c.In().QueueTouch(1, 700, 300, TouchPhase::Began);  // far away
    // About 14 units from the centre, so this finger takes the stick. Finger 1 began 500 units
    // away and stays without effect.
    c.In().QueueTouch(2, 210, 550, TouchPhase::Began);
    c.Step();
    // The offset (50, -100) over the radius 100 gives (0.5, 1), as screen y grows downwards. Its
    // length is 1.118, so dividing by it gives (0.4472, 0.8944).
    c.In().QueueTouch(2, 250, 460, TouchPhase::Moved);  // right half a radius, up a full radius
    c.Step();
    EXPECT_NEAR(s.stick.Horizontal(), 0.4472f, 1e-3f);  // clamped to the unit circle
    EXPECT_NEAR(s.stick.Vertical(), 0.8944f, 1e-3f);
    c.In().QueueTouch(2, 250, 460, TouchPhase::Ended);
    c.Step();
    EXPECT_FALSE(s.stick.IsMoving());
}

TEST(VirtualJoystick, AFingerWinsOverSetAxesAndTheSetValueReturnsWhenItLifts) {
    InputTestContext c;
    JoystickScene s(c);
    s.stick.SetAxes(0, 1);
    // Exactly one radius left of the centre: the edge still counts as inside and gives a full -1.
    c.In().QueuePointer(s.stick.Center.x - s.stick.Radius, s.stick.Center.y, true);
    c.Step();
    EXPECT_EQ(s.stick.Axes(), glm::vec2(-1, 0));
    c.In().QueuePointer(0, 0, false);
    c.Step();
    EXPECT_EQ(s.stick.Axes(), glm::vec2(0, 1));
}

struct MoveListener : Component {
    std::vector<std::string> heard;
    // Call this before the axes change, or the start event is missed. Passing the component as the
    // owner ties the subscriptions to it.
    void Listen() {
        VirtualJoystick::MoveStartEvents().Subscribe(*this, [this](const JoystickMove& m) { Note("start", m); });
        VirtualJoystick::MoveEvents().Subscribe(*this, [this](const JoystickMove& m) { Note("move", m); });
        VirtualJoystick::MoveEndEvents().Subscribe(*this, [this](const JoystickMove& m) { Note("end", m); });
    }
    void Note(const char* what, const JoystickMove& m) {
        // std::to_string writes six decimals, so the first four characters of 0.500000 are "0.50".
        // A negative value would keep one decimal less.
        heard.push_back(std::string(what) + " " + m.name + " " + std::to_string(m.horizontal).substr(0, 4) + " " +
                        std::to_string(m.vertical).substr(0, 4));
    }
};

TEST(VirtualJoystick, EventsCarryTheJoystickNameAndAxesFromStartThroughEveryMoveToEnd) {
    InputTestContext c;
    JoystickScene s(c);
    auto& listener = c.Create("Listener").AddComponent<MoveListener>();
    listener.Listen();
    s.stick.SetAxes(0.5f, 1);
    c.Step(2);
    s.stick.SetAxes(0, 0);
    c.Step(2);
    // Two Steps with the axes set give one start and two moves. Two Steps at zero give a single
    // end, which already carries the zeroed axes.
    const std::vector<std::string> expected = {"start Move_Turn_Joystick 0.50 1.00",
                                               "move Move_Turn_Joystick 0.50 1.00", "move Move_Turn_Joystick 0.50 1.00",
                                               "end Move_Turn_Joystick 0.00 0.00"};
    EXPECT_EQ(listener.heard, expected);
}

TEST(VirtualJoystick, DestroyedAndUnsubscribedListenersHearNothing) {
    InputTestContext c;
    JoystickScene s(c);
    SceneObject& gone = c.Create("Gone");
    int calls = 0;
    VirtualJoystick::MoveEvents().Subscribe(gone, [&calls](const JoystickMove&) { ++calls; });
    auto& kept = c.Create("Kept");
    // Adds 100 where the other listener adds 1, so a wrong total tells which of the two was still
    // called.
    const auto id = VirtualJoystick::MoveEvents().Subscribe(kept, [&calls](const JoystickMove&) { calls += 100; });
    VirtualJoystick::MoveEvents().Unsubscribe(id);
    c.GetScene().Destroy(gone);
    c.Step();
    s.stick.SetAxes(1, 0);
    c.Step();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(VirtualJoystick::MoveEvents().Count(), 0u);
}

TEST(VirtualJoystick, NotActivatedOrPackageOffItCentresAndMovesNothing) {
    for (const bool packageOff : {false, true}) {
        InputTestContext c;
        JoystickScene s(c);
        auto& listener = c.Create("Listener").AddComponent<MoveListener>();
        listener.Listen();
        s.stick.SetAxes(0, 1);
        c.Step();
        if (packageOff) {
            TouchControl::SetPackageEnabled(false);
        } else {
            s.stick.Activated = false;
        }
        // Read after the one frame of movement, so the comparison is with where the player was
        // when the stick was switched off, not with the origin.
        const glm::vec3 before = s.player.GetTransform().Position();
        c.Step(10);
        ExpectNear(s.player.GetTransform().Position(), before);
        // Calling back() on an empty vector is undefined, so the test has to stop here if nothing
        // was heard.
        ASSERT_FALSE(listener.heard.empty());
        EXPECT_EQ(listener.heard.back().substr(0, 3), "end") << packageOff;
    }
}

TEST(VirtualJoystick, DisablingEndsTheMoveAndStopsTurning) {
    InputTestContext c;
    JoystickScene s(c);
    auto& listener = c.Create("Listener").AddComponent<MoveListener>();
    listener.Listen();
    s.stick.SetAxes(1, 0);
    c.Step();
    s.stick.SetEnabled(false);
    const glm::vec3 facing = s.player.GetTransform().Forward();
    c.Step(10);
    ExpectNear(s.player.GetTransform().Forward(), facing);
    // The end event comes although SetAxes never went back to zero.
    EXPECT_EQ(listener.heard.back().substr(0, 3), "end");
}

}  // namespace
}  // namespace bw
