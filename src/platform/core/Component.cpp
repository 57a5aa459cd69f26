/*
 * Runs a component's lifecycle and its calls by name. Refresh compares the state the component
 * should have with the one it has, then creates, enables or disables it; SetEnabled just changes
 * the flag and calls Refresh. Immediate calls, delayed calls and CallBindings all find their
 * operation in the class description and log a warning when it is missing. Delays are counted in
 * game time and left to the engine's scheduler.
 */
#include "platform/core/Component.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <cmath>
#include <typeinfo>

namespace bw {

Component::~Component() = default;

Transform& Component::GetTransform() const { return mObject->GetTransform(); }
Scene& Component::GetScene() const { return mObject->GetScene(); }
Engine& Component::GetEngine() const { return mObject->GetScene().GetEngine(); }
const std::string& Component::Name() const { return mObject->Name(); }

const ClassInfoBase* Component::Info() const {
    // Only a hit is cached, so a class registered later is still found. Do not call this from a
    // constructor: typeid would name the base under construction, and its description would stick.
    if (!mInfo) mInfo = ComponentRegistry::Instance().Of(*this);
    return mInfo;
}

std::string Component::TypeName() const {
    const ClassInfoBase* info = Info();
    return info ? info->Name() : std::string(typeid(*this).name());
}

void Component::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    Refresh();
}

void Component::SetRunning(bool running) {
    if (mRunning == running) return;
    mRunning = running;
    Scene& scene = mObject->GetScene();
    if (running) {
        scene.mIndex.AddRunning(*this);
    } else {
        scene.mIndex.RemoveRunning(*this);
    }
    // Only what the scene shows changes its structure for the render snapshot; other components come and go freely.
    if (mShown) scene.NoteShownChanged(*mObject);
}

void Component::Refresh() {
    Scene& scene = mObject->GetScene();
    // Outside a live scene no hook runs; a changed mEnabled is merely remembered.
    if (!scene.IsLive()) return;
    const bool objectActive = mObject->ActiveInHierarchy() && !mObject->IsDestroyed();
    // Being enabled is not required here, so a disabled component on an active object still gets
    // its one OnCreate.
    if (objectActive && !mCreated && !mDestroyed) {
        // Set before the call, so that a Refresh triggered from inside OnCreate does not create it
        // twice.
        mCreated = true;
        OnCreate();
    }
    // Worked out after OnCreate, which may itself have disabled or destroyed the component or
    // deactivated the object.
    const bool want = mEnabled && !mDestroyed && mObject->ActiveInHierarchy() && !mObject->IsDestroyed();
    if (want && !mRunning) {
        // Marked as running before OnEnable, so that a SetEnabled(false) inside the hook finds it
        // running and goes through OnDisable.
        SetRunning(true);
        OnEnable();
        // Checked again because OnEnable may have switched the component off.
        if (mRunning && !mStarted) scene.QueueStart(*this);
    } else if (!want && mRunning) {
        SetRunning(false);
        OnDisable();
    }
    // Routines stop with the object's deactivation; disabling just the component leaves them
    // running.
    if (!mObject->ActiveInHierarchy()) {
        GetEngine().StopRoutinesOf(*this);
    }
}

namespace {
const OperationInfo* FindOperationOrWarn(const Component& c, std::string_view operation, const char* what) {
    const ClassInfoBase* info = c.Info();
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    if (!op) {
        Log::Warning(std::string(what) + ": " + c.TypeName() + " on \"" + c.Name() + "\" has no operation " +
                     std::string(operation));
    }
    return op;
}
}  // namespace

void Component::Invoke(std::string_view operation, float delaySeconds, CallArg arg) {
    const OperationInfo* op = FindOperationOrWarn(*this, operation, "Invoke");
    if (!op) return;
    Engine& engine = GetEngine();
    // Negative, infinite and NaN delays all become 0.
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0;
    // The argument is not checked against the operation here. The interval of -1 asks for a single
    // call, as in the fallback of InvokeRepeating.
    engine.GetScheduler().ScheduleCall(engine.GetTime().GameTime() + delay, *this, *op, std::move(arg), -1.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds) {
    const OperationInfo* op = FindOperationOrWarn(*this, operation, "InvokeRepeating");
    if (!op) return;
    float interval = intervalSeconds;
    // The negated test also catches NaN, which would pass a plain `interval <= 0`.
    if (!(interval > 0) || !std::isfinite(interval)) {
        Log::Warning("InvokeRepeating " + std::string(operation) + ": interval must be above zero; calling once");
        interval = -1.0f;
    }
    Engine& engine = GetEngine();
    const double delay = std::isfinite(delaySeconds) && delaySeconds > 0 ? delaySeconds : 0.0;
    engine.GetScheduler().ScheduleCall(engine.GetTime().GameTime() + delay, *this, *op, CallArg{}, interval);
}

void Component::CancelInvoke() { GetEngine().GetScheduler().Cancel(GetHandle()); }
void Component::CancelInvoke(std::string_view operation) { GetEngine().GetScheduler().Cancel(GetHandle(), operation); }
bool Component::IsInvoking() const { return GetEngine().GetScheduler().IsPending(GetHandle()); }
bool Component::IsInvoking(std::string_view operation) const {
    return GetEngine().GetScheduler().IsPending(GetHandle(), operation);
}

bool Component::CallOperation(std::string_view operation, const CallArg& arg) {
    const OperationInfo* op = FindOperationOrWarn(*this, operation, "Call");
    if (!op) return false;
    if (!op->call(*this, arg)) {
        Log::Warning("Call " + std::string(operation) + " on " + TypeName() + ": expected " + ArgKindName(op->arg) +
                     ", got " + CallArgKindName(arg));
        return false;
    }
    return true;
}

RoutineId Component::StartRoutine(Routine routine) { return GetEngine().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { GetEngine().StopRoutine(id); }
void Component::StopAllRoutines() { GetEngine().StopRoutinesOf(*this); }

bool CallBinding::Call() const {
    SceneObject* object = target.Get();
    if (!object) {
        Log::Warning("Binding " + component + "." + operation + ": its target is gone");
        return false;
    }
    for (const auto& c : object->Components()) {
        if (c->IsDestroyed()) continue;
        const ClassInfoBase* info = c->Info();
        // The first pass wants the exact class name; an empty name takes the first component that
        // is not destroyed and has a description.
        if (info && (info->Name() == component || component.empty())) {
            // The first match decides: if it lacks the operation or refuses the argument, no later
            // component is tried.
            return c->CallOperation(operation, arg);
        }
    }
    // Base types count: a binding to "Interaction" reaches the first interaction of any kind.
    if (const ClassInfoBase* wanted = ComponentRegistry::Instance().Find(component)) {
        for (const auto& c : object->Components()) {
            if (!c->IsDestroyed() && wanted->IsA(*c)) return c->CallOperation(operation, arg);
        }
    }
    Log::Warning("Binding " + component + "." + operation + ": \"" + object->Name() + "\" has no " + component);
    return false;
}

}  // namespace bw
