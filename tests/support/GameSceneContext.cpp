/*
 * Runs the shared scene harness with the game's modules and services, and plays it through
 * on-screen controls. Load a place first, since presses and the joystick act on the current scene.
 * A failed step is recorded without throwing, so the test body carries on.
 */
#include "support/GameSceneContext.h"
#include "support/GameRun.h"

#include "game/GameModules.h"
#include "platform/core/Scene.h"
#include "platform/input/ButtonPressers.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <string>

namespace bw::test {

// PrepareGameRun is evaluated as the base's argument, so the modules are registered before the
// base makes its engine.
GameSceneContext::GameSceneContext() : SceneTestContext(PrepareGameRun()) { InstallEngineServices(GetEngine()); }

// This body runs before the base destructor, so the engine is still alive here.
GameSceneContext::~GameSceneContext() { KeyValueStore::SetCurrent(nullptr); }

bool GameSceneContext::LoadPlace(std::string_view scene) {
    const Status loaded = GetEngine().LoadSceneNow(scene);
    EXPECT_TRUE(loaded.Ok()) << loaded.Error();
    return loaded.Ok();
}

SceneObject& GameSceneContext::Player() { return Find("CharController"); }

void GameSceneContext::Press(std::string_view button) {
    const Status pressed = ButtonPressers::Press(GetScene(), button, true);
    EXPECT_TRUE(pressed.Ok()) << pressed.Error();
}

void GameSceneContext::Release(std::string_view button) {
    const Status released = ButtonPressers::Release(GetScene(), button);
    EXPECT_TRUE(released.Ok()) << released.Error();
}

void GameSceneContext::SetJoystick(float x, float y) {
    auto* joystick = GetScene().FindComponent<VirtualJoystick>();
    if (!joystick) {
        ADD_FAILURE() << "no virtual joystick in scene " << GetScene().Name();
        return;
    }
    joystick->SetAxes(x, y);
}

}  // namespace bw::test
