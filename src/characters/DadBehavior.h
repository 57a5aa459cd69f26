#pragma once

#include "characters/PeopleBehavior.h"

#include <glm/glm.hpp>

#include <string>

namespace bw {

// The dad practises putting on his green: a ball appears at BallStartPoint, he lines up, putts it towards the cup
// (straight a quarter of the time, a little off line otherwise) and, timeToNextPut seconds later, takes the next
// ball. A ball in the cup makes him cheer. Disturbed, he puts the club away for the rest of the visit: this
// behaviour removes itself (a ball still rolling finishes, but no new one comes).
class DadBehavior : public PeopleBehavior {
  public:
    enum class DadActivity { Putting = 0 };

    // A template with a GolfBall, a rigid body and an EmotionTrigger; each ball lists this dad first.
    std::string GolfBallTemplate;
    // Parent of the balls; unset, they go under the dad's own parent.
    Ref<SceneObject> RoomObject;
    Ref<SceneObject> GolfClub;
    Ref<SceneObject> BallStartPoint;
    float timeToNextPut = 10;
    float puttStrength = 2000;
    bool StopPutting = false;
    Ref<SceneObject> currentGolfBall;
    glm::vec3 startPos{0.0f};
    DadActivity currentActivity = DadActivity::Putting;

    Status Validate() const override;
    void OnEnable() override;
    void OnDisable() override;
    void HandleInteraction() override;
    void HandleGoodPutt();

    static void Describe(ClassInfo<DadBehavior>& c);

  private:
    Routine GolfRoutine();
    SceneObject* PlaceBall();
    void Putt(SceneObject& ball);

    RoutineId mGolfRoutine = 0;
    bool mStartTaken = false;
    bool mLoggedBadBall = false;
};

const EnumInfo& DescribeEnum(DadBehavior::DadActivity);

}  // namespace bw
