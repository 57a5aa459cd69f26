/*
 * Runs the dad's putting as a routine that places a ball, plays the swing, pushes the ball and
 * waits before the next round. OnEnable() starts it and keeps its id in mGolfRoutine, where 0
 * means none is running; OnDisable() and HandleInteraction() stop it through that id. Each new
 * ball gets a reference back to this dad, and HandleGoodPutt() is the call that makes him cheer.
 */
#include "characters/DadBehavior.h"

#include "characters/EmotionTrigger.h"
#include "characters/GolfBall.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Instantiate.h"

namespace bw {

namespace {

// A world direction: putts go along negative x whichever way the dad faces.
const glm::vec3 cWorldLeft(-1.0f, 0.0f, 0.0f);

}  // namespace

const EnumInfo& DescribeEnum(DadBehavior::DadActivity) {
    static const EnumInfo info{"DadActivity", {{"Putting", 0}}};
    return info;
}

Status DadBehavior::Validate() const {
    if (GolfBallTemplate.empty()) return Status::Failure("GolfBallTemplate: the dad needs a golf ball template");
    if (!BallStartPoint) return Status::Failure("BallStartPoint: the dad needs a point to place his golf balls");
    return {};
}

void DadBehavior::OnEnable() {
    SetPropActive(GolfClub, true);
    currentActivity = static_cast<DadActivity>(Random::Shared().Range(0, 1));
    // Taken once: a dad standing at his parent's origin is at a real position, not an unset one.
    if (!mStartTaken) {
        // A startPos of zero counts as unset on the first enable only, and his local position is
        // taken instead. Later enables keep that value even if he has moved.
        mStartTaken = true;
        if (startPos == glm::vec3(0.0f)) startPos = GetTransform().LocalPosition();
    }
    if (currentActivity == DadActivity::Putting) mGolfRoutine = StartRoutine(GolfRoutine());
}

void DadBehavior::OnDisable() {
    // A routine left running would go on placing balls, and the next enable would start a second
    // one beside it.
    if (mGolfRoutine != 0) StopRoutine(mGolfRoutine);
    mGolfRoutine = 0;
}

// With the default wait of 10, a ball appears at 0 s, the swing starts at 1 s, the push comes at 2
// s and the next ball at 12 s. StopPutting is looked at only at the end of a round.
Routine DadBehavior::GolfRoutine() {
    while (currentActivity == DadActivity::Putting) {
        GetTransform().SetLocalPosition(startPos);
        SceneObject* ball = PlaceBall();
        currentGolfBall = ball;
        co_await WaitSeconds(1);
        SetTrigger("putter_trigger");
        co_await WaitSeconds(1);
        // Looked up again after the waits, since the ball may be gone by then; the round goes on
        // without a putt, as it does when none could be placed.
        if (SceneObject* rolling = currentGolfBall.Get()) Putt(*rolling);
        co_await WaitSeconds(timeToNextPut);
        if (StopPutting) break;
    }
    // The routine is ending by itself, so its id must not be left for OnDisable() to stop.
    mGolfRoutine = 0;
}

// Returns null when there is no start point, no template or no instance. A ball lacking components
// is still returned, with a warning. Both warnings share one flag, so at most one is logged per
// dad, not one per round.
SceneObject* DadBehavior::PlaceBall() {
    SceneObject* start = BallStartPoint.Get();
    if (!start || GolfBallTemplate.empty()) {
        if (!mLoggedBadBall) Log::Warning("DadBehavior: \"" + Object().Name() + "\" has no green to putt on");
        mLoggedBadBall = true;
        return nullptr;
    }
    SceneObject* room = RoomObject ? RoomObject.Get() : Object().Parent();
    SceneObject* ball = Instantiate(GetScene(), GolfBallTemplate, room);
    if (!ball) return nullptr;
    // Set as a world position, so the choice of parent does not shift the ball.
    ball->GetTransform().SetPosition(start->GetTransform().Position());
    GolfBall* golf = ball->GetComponent<GolfBall>();
    EmotionTrigger* trigger = ball->GetComponent<EmotionTrigger>();
    if ((!golf || !trigger) && !mLoggedBadBall) {
        Log::Warning("DadBehavior: the golf ball template \"" + GolfBallTemplate +
                     "\" lacks a GolfBall or an EmotionTrigger");
        mLoggedBadBall = true;
    }
    if (golf) golf->DadBehavior = Ref<bw::DadBehavior>(*this);
    if (trigger) {
        // The dad is the ball's first listed person; a template that lists nobody gets him appended.
        if (trigger->CharactersToEmote.empty()) {
            trigger->CharactersToEmote.emplace_back(Object());
        } else {
            trigger->CharactersToEmote[0] = Ref<SceneObject>(Object());
        }
    }
    return ball;
}

void DadBehavior::Putt(SceneObject& ball) {
    RigidBody* body = ball.GetComponent<RigidBody>();
    if (!body) return;
    Random& random = Random::Shared();
    const float r = random.Range(0.0f, 1.0f);
    glm::vec3 direction = cWorldLeft;
    // The offset is added without normalising: at 0.1 and the default strength of 2000 the push is
    // 2000 forward and 200 sideways, nearly 6 degrees off line.
    if (r <= 0.75f) direction += glm::vec3(0.0f, 0.0f, random.Range(-0.1f, 0.1f));
    body->AddForce(direction * puttStrength, ForceMode::Force);
}

void DadBehavior::HandleGoodPutt() {
    Log::Info("HandleGoodPutt");
    SetTrigger("cheer_trigger");
}

void DadBehavior::HandleInteraction() {
    CountBehaviourInteraction();
    if (currentActivity == DadActivity::Putting) {
        StopPutting = true;
        SetPropActive(GolfClub, false);
    }
    // Stops the routine at once; StopPutting alone would be noticed only after the current wait.
    if (mGolfRoutine != 0) StopRoutine(mGolfRoutine);
    mGolfRoutine = 0;
    // Removes this behaviour, not the dad's object. It comes last, after everything that uses its
    // members.
    GetScene().Destroy(*this);
}

void DadBehavior::Describe(ClassInfo<DadBehavior>& c) {
    c.Base<PeopleBehavior>();
    c.Field("GolfBallTemplate", &DadBehavior::GolfBallTemplate);
    c.Field("RoomObject", &DadBehavior::RoomObject);
    c.Field("GolfClub", &DadBehavior::GolfClub);
    c.Field("BallStartPoint", &DadBehavior::BallStartPoint);
    c.Field("timeToNextPut", &DadBehavior::timeToNextPut);
    c.Field("puttStrength", &DadBehavior::puttStrength);
    c.Field("StopPutting", &DadBehavior::StopPutting);
    c.Field("startPos", &DadBehavior::startPos);
    c.Field("currentActivity", &DadBehavior::currentActivity);
    // Offered by name as well, so the cheer can be called without the C++ type.
    c.Operation("HandleGoodPutt", &DadBehavior::HandleGoodPutt);
}

}  // namespace bw
