#pragma once

#include "platform/core/CallArg.h"
#include "platform/core/Object.h"
#include "platform/core/Result.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace bw {

class ClassInfoBase;
class Collider;
class Engine;
class Scene;
class SceneObject;
class Transform;
struct Contact;
struct PointerEvent;

// A behaviour attached to a scene object. Its public fields are its configuration (described once in
// `static void Describe(ClassInfo<T>&)`), its callbacks run in the engine's frame order, and anything it keeps
// past a call is a Ref.
//
// Lifecycle: OnCreate runs once, the first time its object is active in the hierarchy (for a loaded scene, before
// any OnEnable; for objects made at run time, at once). OnEnable/OnDisable run each time it becomes (in)active:
// enabled and its object active in the hierarchy. OnStart runs once, before its first OnFrame. OnDestroy runs
// when it is freed at the end of the frame in which it was destroyed, after OnDisable.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Destroy was asked of this component's object or of an ancestor, and nothing is marked yet: a component that
    // keeps something it does not own under its object (a ride carrying the pet) hands it back here.
    virtual void OnDestroying() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnContactEnter(const Contact& /*contact*/) {}
    virtual void OnContactStay(const Contact& /*contact*/) {}
    virtual void OnContactExit(const Contact& /*contact*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}

    // Checks the configuration after its fields are loaded from scene data, before any callback runs. A failure
    // fails the load; the loader names the file and object, so the text names only the field and the problem.
    virtual Status Validate() const { return {}; }

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Enabled, object active in the hierarchy, not destroyed: its callbacks run.
    bool IsActiveAndEnabled() const { return mRunning; }
    bool IsDestroyed() const { return mDestroyed; }
    bool HasStarted() const { return mStarted; }
    // Whether its starting and stopping changes what the scene shows (a graphics component).
    bool IsShown() const { return mShown; }

    SceneObject& Object() const { return *mObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Engine& GetEngine() const;
    const std::string& Name() const;
    const ClassInfoBase* Info() const;
    // The registered class name, or the C++ name when the class is not described.
    std::string TypeName() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = true) const;
    template <class T> T* GetComponentInParent() const;

    // Calls by name, in game time. An unknown name logs a warning and schedules nothing.
    void Invoke(std::string_view operation, float delaySeconds, CallArg arg = {});
    // First call after `delaySeconds`, then every `intervalSeconds`.
    void InvokeRepeating(std::string_view operation, float delaySeconds, float intervalSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;
    // Calls an operation of this component now. Returns false (with a warning) when there is none by that name
    // or the argument does not fit.
    bool CallOperation(std::string_view operation, const CallArg& arg = {});

    // Starts a routine owned by this component; it runs to its first wait at once. It ends when the
    // component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

  protected:
    // For classes whose starting and stopping changes what the scene shows (graphics components): each such change
    // bumps the scene's structure revision, which makes the render snapshot walk the scene again.
    void MarkShown() { mShown = true; }

  public:
    // The per-frame and per-step callbacks a class has its own code for: the scene calls each component only for
    // the frame ones, and the physics world sends trigger and contact callbacks only to those that have them.
    enum FrameCallback : uint16_t {
        cOnFrame = 1,
        cOnLateFrame = 2,
        cOnPhysicsStep = 4,
        cOnTriggerEnter = 8,
        cOnTriggerStay = 16,
        cOnTriggerExit = 32,
        cOnContactEnter = 64,
        cOnContactStay = 128,
        cOnContactExit = 256,
        cAllFrameCallbacks = 511
    };
    template <class T> static constexpr uint16_t FrameCallbacksOf();
    bool HasOwn(FrameCallback callback) const { return (mFrameCallbacks & callback) != 0; }
    // A new T that knows which of those it has (what a registered class's factory makes).
    template <class T> static std::unique_ptr<Component> MakeComponent() {
        auto made = std::make_unique<T>();
        static_cast<Component&>(*made).mFrameCallbacks = FrameCallbacksOf<T>();
        return made;
    }

  private:
    friend class SceneObject;
    friend class Scene;
    friend class SceneIndex;
    friend class Engine;
    static constexpr uint32_t cNotIndexed = UINT32_MAX;
    void Refresh();
    // The one place the running state changes: keeps the scene's index of running components.
    void SetRunning(bool running);  // brings the callback state in line with enabled/active/destroyed

    SceneObject* mObject = nullptr;
    mutable const ClassInfoBase* mInfo = nullptr;
    bool mEnabled = true;
    bool mCreated = false;
    bool mStarted = false;
    bool mRunning = false;
    bool mDestroyed = false;
    bool mQueuedStart = false;
    // Classes made some other way than through their own type (AddComponent<T>, a registered class) get them all.
    uint16_t mFrameCallbacks = cAllFrameCallbacks;
    // Whether it starting or stopping changes what the scene shows (graphics components set it).
    bool mShown = false;
    uint32_t mRunBucket = cNotIndexed;  // where the scene's index keeps this component while it runs
    uint32_t mRunSlot = 0;
};

namespace detail {
// Whether T (or a base between it and Component) overrides the callback. A member it cannot name (not public) is
// taken as overridden, which only costs a call.
#define BW_OVERRIDES(NAME, ...)                                                                                        \
    template <class T> constexpr bool Overrides##NAME() {                                                              \
        if constexpr (requires { &T::NAME; }) {                                                                        \
            return !std::is_same_v<decltype(&T::NAME), void (Component::*)(__VA_ARGS__)>;                              \
        } else {                                                                                                       \
            return true;                                                                                               \
        }                                                                                                              \
    }
BW_OVERRIDES(OnFrame)
BW_OVERRIDES(OnLateFrame)
BW_OVERRIDES(OnPhysicsStep)
BW_OVERRIDES(OnTriggerEnter, Collider&)
BW_OVERRIDES(OnTriggerStay, Collider&)
BW_OVERRIDES(OnTriggerExit, Collider&)
BW_OVERRIDES(OnContactEnter, const Contact&)
BW_OVERRIDES(OnContactStay, const Contact&)
BW_OVERRIDES(OnContactExit, const Contact&)
#undef BW_OVERRIDES
}  // namespace detail

template <class T> constexpr uint16_t Component::FrameCallbacksOf() {
    return (detail::OverridesOnFrame<T>() ? cOnFrame : 0) | (detail::OverridesOnLateFrame<T>() ? cOnLateFrame : 0) |
           (detail::OverridesOnPhysicsStep<T>() ? cOnPhysicsStep : 0) |
           (detail::OverridesOnTriggerEnter<T>() ? cOnTriggerEnter : 0) |
           (detail::OverridesOnTriggerStay<T>() ? cOnTriggerStay : 0) |
           (detail::OverridesOnTriggerExit<T>() ? cOnTriggerExit : 0) |
           (detail::OverridesOnContactEnter<T>() ? cOnContactEnter : 0) |
           (detail::OverridesOnContactStay<T>() ? cOnContactStay : 0) |
           (detail::OverridesOnContactExit<T>() ? cOnContactExit : 0);
}

// An operation bound in scene data: a target object, a component type on it, an operation and a constant argument.
// UI buttons and scene events hold these.
struct CallBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    CallArg arg;

    // Calls the operation on the first component of that type on the target; logs and returns false if any of
    // them is gone.
    bool Call() const;
};

}  // namespace bw

// SceneObject completes the template members above.
#include "platform/core/SceneObject.h"
