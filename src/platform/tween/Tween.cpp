/*
 * Gives game code static access to the running engine's TweenSystem. Each call looks the system up
 * afresh through System() and forwards its arguments unchanged, so no pointer is kept here that
 * could outlive an engine. When there is no system, starts return a default TweenBuilder, queries
 * return false and the rest do nothing. The only state is the flag that limits the error to one
 * line.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace bw {

namespace {
// One flag for both causes: after "no engine is running" has been logged, a missing TweenSystem
// stays silent too, until ResetMissingWarning.
bool gWarned = false;
}

void Tween::ResetMissingWarning() { gWarned = false; }

// May return null, so callers must test the result. Finding a system later does not clear the
// flag.
TweenSystem* Tween::System() {
    Engine* engine = Engine::CurrentOrNull();
    TweenSystem* system = engine ? engine->GetSubsystem<TweenSystem>() : nullptr;
    if (!system && !gWarned) {
        gWarned = true;
        Log::Error(engine ? "Tweens ignored: the engine has no TweenSystem (add it with AddSubsystem<TweenSystem>())"
                          : "Tweens ignored: no engine is running");
    }
    return system;
}

// The default builder lets a caller chain settings without first checking that a system exists;
// the other starts below follow the same pattern.
TweenBuilder Tween::Move(SceneObject& object, const glm::vec3& worldPosition, float seconds) {
    TweenSystem* s = System();
    return s ? s->Move(object, worldPosition, seconds) : TweenBuilder{};
}

TweenBuilder Tween::MoveLocal(SceneObject& object, const glm::vec3& localPosition, float seconds) {
    TweenSystem* s = System();
    return s ? s->MoveLocal(object, localPosition, seconds) : TweenBuilder{};
}

TweenBuilder Tween::MoveLocalAxis(SceneObject& object, TweenAxis axis, float to, float seconds) {
    TweenSystem* s = System();
    return s ? s->MoveLocalAxis(object, axis, to, seconds) : TweenBuilder{};
}

TweenBuilder Tween::RotateTo(SceneObject& object, TweenAxis axis, float degrees, float seconds) {
    TweenSystem* s = System();
    return s ? s->RotateTo(object, axis, degrees, seconds) : TweenBuilder{};
}

TweenBuilder Tween::RotateBy(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds) {
    TweenSystem* s = System();
    return s ? s->RotateBy(object, localAxis, degrees, seconds) : TweenBuilder{};
}

TweenBuilder Tween::Scale(SceneObject& object, const glm::vec3& localScale, float seconds) {
    TweenSystem* s = System();
    return s ? s->Scale(object, localScale, seconds) : TweenBuilder{};
}

TweenBuilder Tween::ShakePosition(SceneObject& object, const glm::vec3& amplitude, float seconds) {
    TweenSystem* s = System();
    return s ? s->ShakePosition(object, amplitude, seconds) : TweenBuilder{};
}

TweenBuilder Tween::ShakeRotation(SceneObject& object, const glm::vec3& localAxis, float degrees, float seconds) {
    TweenSystem* s = System();
    return s ? s->ShakeRotation(object, localAxis, degrees, seconds) : TweenBuilder{};
}

// The callback is moved on only when a system takes it; otherwise it is dropped with the parameter
// and never called from here.
TweenBuilder Tween::Value(float from, float to, float seconds, std::function<void(float)> onValue) {
    TweenSystem* s = System();
    return s ? s->Value(from, to, seconds, std::move(onValue)) : TweenBuilder{};
}

TweenBuilder Tween::Value(const glm::vec3& from, const glm::vec3& to, float seconds,
                          std::function<void(const glm::vec3&)> onValue) {
    TweenSystem* s = System();
    return s ? s->Value(from, to, seconds, std::move(onValue)) : TweenBuilder{};
}

TweenBuilder Tween::Color(const glm::vec4& from, const glm::vec4& to, float seconds,
                          std::function<void(const glm::vec4&)> onValue) {
    TweenSystem* s = System();
    return s ? s->Color(from, to, seconds, std::move(onValue)) : TweenBuilder{};
}

// Goes through System() as the starts do, so cancelling without a system can also be the call that
// logs the error.
void Tween::Cancel(TweenId id) {
    if (TweenSystem* s = System()) s->Cancel(id);
}

void Tween::Cancel(const SceneObject& object) {
    if (TweenSystem* s = System()) s->Cancel(object);
}

void Tween::CancelAll() {
    if (TweenSystem* s = System()) s->CancelAll();
}

// False both for a tween the system does not report as running and for a missing system; the two
// cannot be told apart here.
bool Tween::IsRunning(TweenId id) {
    TweenSystem* s = System();
    return s && s->IsRunning(id);
}

void Tween::SetAmplitude(TweenId id, float amplitude) {
    if (TweenSystem* s = System()) s->SetAmplitude(id, amplitude);
}

}  // namespace bw
