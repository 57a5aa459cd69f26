/*
 * Checks a row of dominoes that tips over piece by piece once the interaction is handled.
 * DominoRow builds the scene, and the tests then advance simulated time and compare the rotations,
 * the two hidden controls and the run count of the follow-on probe. The timings rest on half a
 * second for each piece, so a row of four takes two seconds.
 */
#include "ObjectEffectScene.h"

#include "interactions/DominoObjectInteraction.h"
#include "level/Game.h"
#include "platform/core/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace bw::test {

namespace {

// A fallen piece rests at 25 degrees; the margin of 0.1 allows for rounding in the rotation.
bool Tipped(const SceneObject& piece) { return glm::degrees(glm::angle(piece.GetTransform().LocalRotation())) > 24.9f; }

bool Moving(const SceneObject& piece) { return glm::angle(piece.GetTransform().LocalRotation()) > 1e-4f; }

struct DominoRow {
    ObjectEffectScene scene;
    DominoObjectInteraction* row = nullptr;
    std::vector<SceneObject*> pieces;
    SceneObject* joystick = nullptr;
    SceneObject* jump = nullptr;
    ProbeInteraction* next = nullptr;

    // With wireControls false, the joystick and button exist in the scene but the row is not told
    // of them. The step at the end runs the first frame before a test begins.
    explicit DominoRow(int count, bool wireControls = true) {
        joystick = &scene.Create("Move_Turn_Joystick");
        jump = &scene.Create("JumpButton");
        row = &scene.Create("Dominoes").AddComponent<DominoObjectInteraction>();
        for (int i = 0; i < count; ++i) {
            pieces.push_back(&scene.Create("Piece" + std::to_string(i)));
            row->DominoObjects.push_back(*pieces.back());
        }
        if (wireControls) {
            row->JoyStick = *joystick;
            row->JumpButton = *jump;
        }
        next = &scene.AddProbe();
        row->FollowOnInteraction = *next;
        scene.Step();
    }
};

TEST(DominoObjectInteraction, PiecesFallOneAfterAnotherInArrayOrder) {
    DominoRow d(4);
    d.row->HandleInteraction();
    // Sample each piece's state at the middle of every piece's slot.
    for (int slot = 0; slot < 4; ++slot) {
        // The first wait is half a slot and the others a whole one, so the samples fall at 0.25,
        // 0.75, 1.25 and 1.75 s, the middle of each piece's fall.
        d.scene.Simulate(slot == 0 ? 0.25f : 0.5f);
        for (int i = 0; i < 4; ++i) {
            if (i < slot) {
                EXPECT_TRUE(Tipped(*d.pieces[i])) << "slot " << slot << " piece " << i;
            } else if (i == slot) {
                EXPECT_TRUE(Moving(*d.pieces[i]) && !Tipped(*d.pieces[i])) << "slot " << slot << " piece " << i;
            } else {
                EXPECT_FALSE(Moving(*d.pieces[i])) << "slot " << slot << " piece " << i;
            }
        }
    }
}

TEST(DominoObjectInteraction, ControlsHiddenWhileFallingThenFollowOnAndGone) {
    DominoRow d(4);
    // The row destroys itself when it is done. This reference turns empty then, which the raw
    // pointer in DominoRow cannot show.
    Ref<DominoObjectInteraction> row(d.row);
    d.row->HandleInteraction();
    EXPECT_FALSE(d.joystick->ActiveSelf());
    EXPECT_FALSE(d.jump->ActiveSelf());
    // Just short of the 2.0 s that four pieces take; the next 0.3 s passes the end.
    d.scene.Simulate(1.9f);
    EXPECT_FALSE(d.joystick->ActiveSelf());
    EXPECT_EQ(d.next->Runs, 0);
    d.scene.Simulate(0.3f);
    EXPECT_TRUE(d.joystick->ActiveSelf());
    EXPECT_TRUE(d.jump->ActiveSelf());
    EXPECT_EQ(d.next->Runs, 1);
    EXPECT_FALSE(row);
}

TEST(DominoObjectInteraction, SecondPressWhileFallingIsIgnored) {
    DominoRow d(2);
    d.row->HandleInteraction();
    d.scene.Simulate(0.3f);
    EXPECT_TRUE(d.row->IsFalling());
    // Pressed 0.3 s into a fall of 1.0 s. A restart or a second run would show as a tilt other
    // than 25 degrees or a second follow-on.
    d.row->HandleInteraction();
    d.scene.Simulate(1.0f);
    for (SceneObject* piece : d.pieces) {
        EXPECT_NEAR(glm::degrees(glm::angle(piece->GetTransform().LocalRotation())), 25.0f, 0.1f);
    }
    EXPECT_EQ(d.next->Runs, 1);
}

TEST(DominoObjectInteraction, UnsetControlsAreTheScenesJoystickAndTheLevelsJumpButton) {
    DominoRow d(1, false);
    Game& game = d.scene.AddGame();
    // Set on the level alone, so the row has to look there for the button and find the joystick in
    // the scene.
    game.JumpButton = *d.jump;
    d.scene.Step();
    d.row->HandleInteraction();
    EXPECT_FALSE(d.joystick->ActiveSelf());
    EXPECT_FALSE(d.jump->ActiveSelf());
    d.scene.Simulate(0.6f);
    EXPECT_TRUE(d.joystick->ActiveSelf());
    EXPECT_TRUE(d.jump->ActiveSelf());
}

TEST(DominoObjectInteraction, EmptyEntriesAndAnEmptyRowStillComplete) {
    DominoRow d(0);
    // One entry that refers to nothing: 0.6 s covers its slot, after which the follow-on must
    // still run and the joystick come back.
    d.row->DominoObjects = {Ref<SceneObject>()};
    d.row->HandleInteraction();
    d.scene.Simulate(0.6f);
    EXPECT_EQ(d.next->Runs, 1);
    EXPECT_TRUE(d.joystick->ActiveSelf());
}

}  // namespace

}  // namespace bw::test
