/*
 * Runs the state machine of a shared controller: it advances one state, or two during a fade,
 * picks transitions from parameters and exit times, and blends the clips into a pose. Setters only
 * store values; the next Evaluate that is not in a fade acts on them. The controller is read-only,
 * so parameter values and playback times live in the animator. Indices in the controller address
 * mParameters and its states directly, so it must be resolved beforehand. Without a controller,
 * writes create parameters and Play only records the state's name.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace bw {

namespace {
const char* TypeText(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "float";
}
// NextStateName returns a reference, so its empty answer needs an object that outlives the call.
const std::string cNoName;
}  // namespace

void Animator::Describe(ClassInfo<Animator>& c) {
    c.Field("Controller", &Animator::Controller);
    c.Field("Speed", &Animator::Speed);
    c.Field<AnimationCulling>("Culling", &Animator::Culling);
    c.Operation("SetTrigger", &Animator::SetTrigger);
    c.Operation("ResetTrigger", &Animator::ResetTrigger);
    c.Operation("Play", &Animator::Play);
    c.Operation("CrossFade", &Animator::CrossFadeTo);
}

// An empty path is valid and means no controller. Loading goes through the library, so OnCreate
// later finds the same stored result.
Status Animator::Validate() const {
    if (Controller.empty()) return {};
    auto controller = AnimationLibrary::Instance().LoadController(Controller);
    if (!controller) return Status::Failure("Controller: " + controller.Error());
    return {};
}

void Animator::OnCreate() {
    mPose.SetRoot(Object());
    // A controller set in code before creation takes precedence over the path. If loading fails,
    // mController stays null and Evaluate does nothing.
    if (Controller.empty() || mController) return;
    auto controller = AnimationLibrary::Instance().LoadController(Controller);
    if (!controller) {
        Log::Error("Animator on \"" + Name() + "\": " + controller.Error());
        return;
    }
    SetController(*controller);
}

// Resets parameters and playback, so the new controller begins in its default state at the next
// Evaluate. Values are pushed in the order of the controller's list, because conditions and speed
// parameters refer to them by index.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    mController = std::move(controller);
    mParameters.clear();
    mFading = false;
    mStarted = false;
    if (!mController) return;
    for (const AnimatorParameter& p : mController->parameters) {
        Parameter value;
        value.name = p.name;
        value.type = p.type;
        value.f = p.defaultFloat;
        value.i = p.defaultInt;
        // A trigger starts unset whatever default it carries; only a bool takes its default.
        value.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        mParameters.push_back(std::move(value));
    }
    mPose.Rebind();
}

// Logs once per name, since a setter called each frame would otherwise repeat the message. The
// list does not tell parameters from states, so equal names share one warning.
void Animator::Warn(std::string_view name, const std::string& text) {
    if (std::find(mWarned.begin(), mWarned.end(), name) != mWarned.end()) return;
    mWarned.emplace_back(name);
    Log::Warning("Animator on \"" + Name() + "\": " + text);
}

// Returns null on a type mismatch or an unknown name, which turns the setter into a no-op. Without
// a controller a write adds the parameter instead. The pointer is good only until mParameters
// grows or is rebuilt.
Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, bool forWrite) {
    for (Parameter& p : mParameters) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        Warn(name, "parameter '" + std::string(name) + "' is a " + TypeText(p.type) + ", not a " + TypeText(type));
        return nullptr;
    }
    if (!mController && forWrite) {
        Parameter p;
        p.name = std::string(name);
        p.type = type;
        mParameters.push_back(std::move(p));
        return &mParameters.back();
    }
    if (mController) Warn(name, "no parameter '" + std::string(name) + "' in " + mController->source);
    return nullptr;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    for (const Parameter& p : mParameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float, true)) p->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Int, true)) p->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool, true)) p->b = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, true)) {
        p->b = true;
        // Counts each set; neither ResetTrigger nor a transition that consumes the flag lowers it.
        ++p->triggerCount;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, true)) p->b = false;
}

// Unlike the setters, the getters neither warn nor add a parameter: an unknown name reads as zero
// or false.
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    // Bools and triggers share the field b, so the type has to be tested as well.
    return p && p->type == AnimatorParameterType::Bool && p->b;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::Trigger && p->b;
}
int Animator::TriggerCount(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->triggerCount : 0;
}
bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view state) {
    if (!mController) {
        mRecordedState = std::string(state);
        return;
    }
    const int index = mController->FindState(state);
    if (index < 0) {
        Warn(state, "no state '" + std::string(state) + "' in " + mController->source);
        return;
    }
    mFading = false;
    // Marks playback as started, or the next Evaluate would replace this state with the default
    // one.
    mStarted = true;
    Start(mCurrent, index);
}

// Without a controller, or with no time to fade over, this is a plain Play.
void Animator::CrossFade(std::string_view state, float seconds) {
    if (!mController || seconds <= 0) {
        Play(state);
        return;
    }
    const int index = mController->FindState(state);
    if (index < 0) {
        Warn(state, "no state '" + std::string(state) + "' in " + mController->source);
        return;
    }
    // A fade needs a state to come from, so an animator that has not run yet first enters its
    // default state.
    if (!mStarted) {
        mStarted = true;
        Start(mCurrent, mController->defaultStateIndex);
    }
    BeginFade(index, seconds);
}

const std::string& Animator::CurrentStateName() const {
    if (!mController) return mRecordedState;
    // Before the first Evaluate this names the state that will be entered; during a fade it names
    // the one being left.
    const int state = mStarted ? mCurrent.state : mController->defaultStateIndex;
    return mController->states[static_cast<size_t>(state)].name;
}

const std::string& Animator::NextStateName() const {
    if (!mController || !mFading) return cNoName;
    return mController->states[static_cast<size_t>(mNext.state)].name;
}

float Animator::NormalizedTime() const {
    if (!mController || !mStarted) return 0;
    return Normalized(mCurrent, mCurrent.time);
}

// Counts passes through the state without wrapping: 3 seconds into a state of length 2 gives 1.5.
float Animator::Normalized(const Playback& p, float time) const {
    return time / mController->states[static_cast<size_t>(p.state)].Length();
}

// fresh lasts until CollectEvents has run once; firstStep carries the same fact on to ExitReady,
// which runs after that.
void Animator::Start(Playback& p, int state) {
    p.state = state;
    p.time = 0;
    p.previous = 0;
    p.fresh = true;
    p.firstStep = true;
}

// Overwrites mNext, so a fade already under way gives up its target while mCurrent goes on as the
// source. Callers pass a duration above zero, as WritePose divides by it.
void Animator::BeginFade(int state, float seconds) {
    Start(mNext, state);
    mFading = true;
    mFadeElapsed = 0;
    mFadeDuration = seconds;
}

void Animator::Advance(Playback& p, float deltaTime) {
    const AnimatorState& s = mController->states[static_cast<size_t>(p.state)];
    // The factors multiply: a state speed of 2, an animator Speed of 0.5 and a parameter of 3
    // advance the time by 3 * deltaTime.
    float speed = s.speed * Speed;
    if (s.speedParameterIndex >= 0) speed *= mParameters[static_cast<size_t>(s.speedParameterIndex)].f;
    p.firstStep = p.fresh;
    p.previous = p.time;
    p.time += deltaTime * speed;
}

// All conditions must hold, so a transition without any passes at once and depends on its exit
// time alone.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter& p = mParameters[static_cast<size_t>(c.parameterIndex)];
        const float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::Greater: holds = value > c.threshold; break;
            case ConditionMode::Less: holds = value < c.threshold; break;
            // Equality compares integers, with the threshold rounded to the nearest one: 2.0
            // matches the value 2.
            case ConditionMode::Equals: holds = p.i == static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::NotEquals: holds = p.i != static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::If: holds = p.b; break;
            case ConditionMode::IfNot: holds = !p.b; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitReady(const AnimatorTransition& t, const Playback& p) const {
    if (!t.hasExitTime) return true;
    const float now = Normalized(p, p.time);
    const AnimatorState& s = mController->states[static_cast<size_t>(p.state)];
    // A state that does not loop, or an exit time of 1 or more, stays ready once reached; 2.0
    // means from the end of the second pass on.
    if (!s.Loops() || t.exitTime >= 1.0f) return now >= t.exitTime;
    // A looping state offers an exit time below 1 once per cycle, in the frame that passes it.
    const float before = Normalized(p, p.previous);
    // k is the latest cycle whose exit point has been reached. With exitTime 0.25 and a step from
    // 1.2 to 1.3, k is 1 and the point 1.25 lies past 1.2, so the exit is offered; in the next
    // step, from 1.3 to 1.4, it is not. The firstStep case admits a point exactly at the start,
    // such as exitTime 0 at time 0.
    const float k = std::floor(now - t.exitTime);
    return k >= 0 && (t.exitTime + k > before || (p.firstStep && t.exitTime + k == before));
}

// Consumes only the triggers this transition tests; others stay set and can fire a later one. A
// duration of zero switches at once.
void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        Parameter& p = mParameters[static_cast<size_t>(c.parameterIndex)];
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
    }
    if (t.duration > 0) {
        BeginFade(t.toIndex, t.duration);
    } else {
        Start(mCurrent, t.toIndex);
    }
}

void Animator::CollectEvents(Playback& p) {
    const AnimatorState& s = mController->states[static_cast<size_t>(p.state)];
    // The span runs from the time before this step to the time after it, so Advance must come
    // first. A state without a clip still advances but yields no events.
    if (s.clip) s.clip->CollectEvents(p.previous, p.time, s.clip->wrap, p.fresh, mEvents);
    p.fresh = false;
}

void Animator::Evaluate(float deltaTime) {
    if (!mController) return;
    // An event may replace the controller; keep this one alive until the frame is done.
    const std::shared_ptr<const AnimatorController> controller = mController;
    if (!mStarted) {
        mStarted = true;
        Start(mCurrent, controller->defaultStateIndex);
    }
    mEvents.clear();
    // Both states of a fade advance and collect events, so the one being left can still send some.
    Advance(mCurrent, deltaTime);
    CollectEvents(mCurrent);
    if (mFading) {
        Advance(mNext, deltaTime);
        CollectEvents(mNext);
        // Fades run on plain deltaTime, unaffected by Speed or the states' own speeds.
        mFadeElapsed += deltaTime;
        // The small tolerance keeps rounding in the summed steps from stretching a fade by one
        // more frame.
        if (mFadeElapsed >= mFadeDuration - 1e-5f) {
            // The new state keeps the time it reached while fading in, so its clip goes on without
            // a jump.
            mCurrent = mNext;
            mFading = false;
        }
    }

    // Transitions wait while a fade runs, but are looked at in the very frame that ends it. At
    // most one is taken per frame: any-state ones come before the state's own, and within a list
    // the first match wins.
    if (!mFading) {
        const AnimatorTransition* chosen = nullptr;
        for (const AnimatorTransition& t : controller->anyStateTransitions) {
            if (t.toIndex == mCurrent.state && !t.canTransitionToSelf) continue;
            if (ConditionsHold(t) && ExitReady(t, mCurrent)) {
                chosen = &t;
                break;
            }
        }
        if (!chosen) {
            for (const AnimatorTransition& t : controller->states[static_cast<size_t>(mCurrent.state)].transitions) {
                if (ConditionsHold(t) && ExitReady(t, mCurrent)) {
                    chosen = &t;
                    break;
                }
            }
        }
        if (chosen) Take(*chosen);
    }

    // Comes after the transition, so an instant switch already shows the new state at time 0.
    if (PoseDue()) WritePose(*controller);
    if (mEvents.empty()) return;
    // Operations take copies: a receiver may change this animator (and its event list) while they run.
    std::vector<AnimationEvent> due;
    due.reserve(mEvents.size());
    for (const AnimationEvent* e : mEvents) due.push_back(*e);
    for (const AnimationEvent& e : due) Object().SendMessage(e.operation, e.arg);
}

void Animator::WritePose(const AnimatorController& controller) {
    mPose.Begin();
    // The two weights add up to 1: 0.05 seconds into a fade of 0.2 gives the next clip 0.25 and
    // the current one 0.75. In the frame that starts a fade the next clip still weighs 0.
    const float fade = mFading ? std::clamp(mFadeElapsed / mFadeDuration, 0.0f, 1.0f) : 0.0f;
    const AnimatorState& current = controller.states[static_cast<size_t>(mCurrent.state)];
    if (current.clip) mPose.Add(current.clip, current.clip->LocalTime(mCurrent.time), 1.0f - fade);
    if (mFading) {
        const AnimatorState& next = controller.states[static_cast<size_t>(mNext.state)];
        if (next.clip) mPose.Add(next.clip, next.clip->LocalTime(mNext.time), fade);
    }
    mPose.Apply();
}

}  // namespace bw
