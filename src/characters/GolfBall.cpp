/*
 * Limits a ball's life with a timer set at its start and reports a good putt to the dad when the
 * ball enters the cup's trigger, recognised by object name.
 */
#include "characters/GolfBall.h"

#include "characters/DadBehavior.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace bw {

void GolfBall::OnStart() { Invoke("DestoryBall", destoryInSeconds); }

void GolfBall::OnTriggerEnter(Collider& other) {
    const std::string& name = other.Object().Name();
    Log::Info("OnTriggerEnter " + name);
    if (name != CupColliderName) return;
    // Scoring does not end the ball; the timer from OnStart() still does.
    if (bw::DadBehavior* dad = DadBehavior.Get()) dad->HandleGoodPutt();
}

void GolfBall::DestoryBall() { GetScene().Destroy(Object()); }

void GolfBall::Describe(ClassInfo<GolfBall>& c) {
    c.Field("DadBehavior", &GolfBall::DadBehavior);
    c.Field("destoryInSeconds", &GolfBall::destoryInSeconds);
    c.Operation("DestoryBall", &GolfBall::DestoryBall);
}

}  // namespace bw
