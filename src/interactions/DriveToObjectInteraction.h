#pragma once

#include "interactions/DriveInteraction.h"

#include <string>

namespace bw {

class Animation;
class Collider;
class Text;
struct JoystickMove;

// A delivery drive: the pet drives the vehicle to the trigger volume `DriveToPoint`; reaching it (or the stop
// button, or a DisembarkCollider) ends the drive, pays the goal's ItemInteract, sets the pet down at the vehicle
// and takes the vehicle out of the action dispatcher. The trip is one-way: once ended the vehicle cannot be
// boarded again. While driving the arrow shows, and the wheel clip turns at the stick's forward value.
class DriveToObjectInteraction : public DriveInteraction {
  public:
    static constexpr float cBubbleSeconds = 5.0f;

    Ref<SceneObject> DriveToPoint;
    std::string MessageText;
    Ref<Text> SpeedBubbleLabel;
    Ref<SceneObject> DirectionalArrow;
    float LimitTurnSpeed = 0.0f;
    std::string WheelAnimation;
    float initialTurnSpeed = 0.0f;

    void OnStart() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void HandleInteraction() override;
    void Disembark() override;
    void HideBubble();
    Status Validate() const override;

    void On_JoystickMove(const JoystickMove& move);
    void On_JoystickMoveEnd(const JoystickMove& move);

    bool Delivered() const { return mTripDone; }

    static void Describe(ClassInfo<DriveToObjectInteraction>& c);

  protected:
    std::string_view KindName() const override { return "DriveToObjectInteraction"; }

  private:
    Animation* Wheels();
    void SetWheelSpeed(float speed);
    void Subscribe();
    void Unsubscribe();

    bool mTripDone = false;
    bool mSubscribed = false;
};

}  // namespace bw
