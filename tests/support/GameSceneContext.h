#pragma once

#include "support/SceneTestContext.h"

#include <string_view>

namespace bw {
class SceneObject;
class VirtualJoystick;
}  // namespace bw

namespace bw::test {

// A SceneTestContext for the game's places: every module registered, the engine services a run has installed,
// and a fresh memory store (as on a first run), so a content scene loads and plays as in the game.
//   GameSceneContext ctx;
//   ctx.LoadPlace();                 // the House, "Game"
//   ctx.Press("TutorialPlayButton");
//   ctx.SetJoystick(0, 1);
//   ctx.Simulate(1.0f);
// Link bw_test_game_support to use it.
class GameSceneContext : public SceneTestContext {
  public:
    GameSceneContext();
    ~GameSceneContext();

    // Loads a content scene (the House by default); fails the test and returns false when it does not load.
    bool LoadPlace(std::string_view scene = "Game");
    // The player root "CharController"; fails the test when the scene has none.
    SceneObject& Player();
    // Presses or releases the on-screen button on the object of that name, as a touch would; fails the test
    // when there is no such active object or nothing on it can be pressed.
    void Press(std::string_view button);
    void Release(std::string_view button);
    // Holds the scene's first virtual joystick at these axes (-1..1) until changed; fails the test without one.
    void SetJoystick(float x, float y);
};

}  // namespace bw::test
