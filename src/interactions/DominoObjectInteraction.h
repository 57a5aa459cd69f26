#pragma once

#include "interactions/Interaction.h"

#include <vector>

namespace bw {

// Topples a row of pieces one after another, each tipping by Angle over TimePerFall, with the joystick and jump button
// hidden meanwhile; then the controls come back, the follow-on step runs and the interaction removes itself. A press
// while the row is still falling is ignored.
class DominoObjectInteraction : public Interaction {
  public:
    static constexpr std::string_view JoystickName = "Move_Turn_Joystick";

    std::vector<Ref<SceneObject>> DominoObjects;
    float TimePerFall = 0.5f;
    float Angle = 25;
    // Unset: the scene's "Move_Turn_Joystick" and the level controller's jump button.
    Ref<SceneObject> JoyStick;
    Ref<SceneObject> JumpButton;

    void HandleInteraction() override;
    // Ends the row: controls back, follow-on step, interaction removed.
    void Complete();
    bool IsFalling() const { return mFalling; }

    static void Describe(ClassInfo<DominoObjectInteraction>& c);

  private:
    Routine Topple();
    void FindControls();

    bool mFalling = false;
};

}  // namespace bw
