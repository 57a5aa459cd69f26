#pragma once

#include "platform/core/Random.h"
#include "platform/core/Result.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSource.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bw {

struct EngineOptions {
    uint64_t seed = 1;
    // At most this many fixed steps per frame; the rest of a long frame's time is dropped.
    int maxPhysicsStepsPerFrame = 4;
    // A background load reports progress over at least this many frames before it switches.
    int backgroundLoadFrames = 5;
};

// The running game: one current scene, the clocks, the game-time queue, routines and the subsystems, driven one
// frame at a time by RunFrame (the desktop loop, the browser's animation frame, the headless runner or a test).
// One engine exists at a time; Engine::Current() reaches it.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* CurrentOrNull();

    Time& GetTime() { return mTime; }
    Random& GetRandom() { return Random::Shared(); }
    Scheduler& GetScheduler() { return mScheduler; }
    Scene& CurrentScene() { return *mScene; }
    const std::string& CurrentSceneName() const { return mScene->Name(); }
    const EngineOptions& Options() const { return mOptions; }

    // ---- frames ----
    // One whole frame, in the order: input, start steps, fixed physics steps (then where what they move is drawn
    // this frame, see DrawnPoses), OnFrame, due calls and routines,
    // tweens and animation, OnLateFrame, end-of-frame routines, destroys, scene switch, subsystems' end of frame.
    void RunFrame(float realSeconds);
    void Quit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }

    // ---- scenes ----
    void SetSceneSource(std::unique_ptr<SceneSource> source) { mSource = std::move(source); }
    SceneSource* GetSceneSource() const { return mSource.get(); }
    // Scenes made in code; they take precedence over the scene source.
    void RegisterSceneBuilder(std::string name, std::function<Status(Scene&)> builder);
    bool HasScene(std::string_view name) const;
    // Builds the scene and switches to it now. For start-up and tests, never from inside a callback.
    Status LoadSceneNow(std::string_view name);
    // Builds the scene now (so a bad file fails here, leaving the current scene) and switches at the end of the
    // frame.
    Status LoadScene(std::string_view name);
    Status ReloadScene() { return LoadScene(mScene->Name()); }
    // Loads over several frames with a progress value; switches at the end of the frame in which it completes.
    std::shared_ptr<LoadOperation> LoadSceneInBackground(std::string_view name);

    // ---- subsystems ----
    template <class T, class... Args> T& AddSubsystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        mSubsystemIndex[std::type_index(typeid(T))] = s.get();
        mSubsystems.push_back(std::move(s));
        return ref;
    }
    template <class T> T* GetSubsystem() const {
        auto it = mSubsystemIndex.find(std::type_index(typeid(T)));
        return it == mSubsystemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    // ---- routines (through Component::StartRoutine) ----
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    size_t RoutineCount() const { return mRoutines.size(); }
    void ResumeAfterSeconds(RoutineId id, double seconds);
    void ResumeNextFrame(RoutineId id) { mNextFrame.push_back(id); }
    void ResumeAtEndOfFrame(RoutineId id) { mEndOfFrame.push_back(id); }
    void ResumeWhen(RoutineId id, std::function<bool()> predicate);

    // Called when a component is freed: its routines end and its queued calls are dropped.
    void ForgetComponent(const Component& component);

  private:
    struct RoutineState {
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* ownerKey = nullptr;  // where mRoutinesByOwner lists it, even after the owner is gone
        bool running = false;
        bool stopRequested = false;
    };
    struct PendingSwitch {
        std::unique_ptr<Scene> scene;
        std::shared_ptr<LoadOperation> operation;
        int framesLeft = 0;
    };

    Result<std::unique_ptr<Scene>> BuildScene(std::string_view name);
    void SwitchTo(std::unique_ptr<Scene> next);
    void RunPhysicsSteps();
    void RunDueCalls();
    void Resume(RoutineId id);
    void ResumeList(std::vector<RoutineId>& list);
    void EndRoutine(RoutineId id);
    void Unlist(RoutineId id, const Component* owner);

    EngineOptions mOptions;
    Time mTime;
    Scheduler mScheduler;
    std::unique_ptr<Scene> mScene;
    std::unique_ptr<SceneSource> mSource;
    std::map<std::string, std::function<Status(Scene&)>, std::less<>> mBuilders;
    std::vector<std::unique_ptr<Subsystem>> mSubsystems;
    std::unordered_map<std::type_index, Subsystem*> mSubsystemIndex;
    double mAccumulator = 0;
    bool mQuitRequested = false;
    bool mInFrame = false;

    std::unordered_map<RoutineId, RoutineState> mRoutines;
    // Each owner's routines, so stopping them (a component freed or deactivated) costs what it owns.
    std::unordered_map<const Component*, std::vector<RoutineId>> mRoutinesByOwner;
    RoutineId mNextRoutineId = 1;
    std::vector<RoutineId> mNextFrame;
    std::vector<RoutineId> mEndOfFrame;
    std::vector<std::pair<RoutineId, std::function<bool()>>> mPolled;

    std::unique_ptr<Scene> mImmediateSwitch;
    PendingSwitch mBackground;
};

}  // namespace bw
