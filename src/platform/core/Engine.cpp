/*
 * Drives the game one frame at a time and owns what lives across frames: the current scene, the
 * scheduler, the routines and the pending scene switches. RunFrame calls the stages in a fixed
 * order, and a LoadScene during a frame waits until that frame's destroys are flushed. A routine
 * stays in mRoutines from its start to its end; between resumes its id waits in the scheduler,
 * mNextFrame, mEndOfFrame or mPolled, and Resume carries it on. Ending is deferred while a routine
 * is running, since its coroutine frame is in use.
 */
#include "platform/core/Engine.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bw {

namespace {
Engine* gCurrent = nullptr;
}

// gCurrent is set before the resets and the first scene, so code they run can already reach
// Engine::Current(). The empty scene gives mScene a value before any load.
Engine::Engine(EngineOptions options) : mOptions(options) {
    assert(gCurrent == nullptr && "one engine at a time");
    gCurrent = this;
    Statics::ResetAll();
    Random::Shared().Seed(options.seed);
    mScene = std::make_unique<Scene>(*this, "Empty");
    mScene->Activate();
}

Engine::~Engine() {
    // Subsystems hear of the unload while the scene is still whole, and they outlive it. gCurrent
    // is cleared last, so teardown callbacks can still use Engine::Current().
    for (auto& s : mSubsystems) s->SceneUnloading(*mScene);
    mScene->Unload();
    mScene.reset();
    if (mBackground.scene) mBackground.scene.reset();
    mImmediateSwitch.reset();
    for (auto& [id, state] : mRoutines) {
        if (state.handle) state.handle.destroy();
    }
    mRoutines.clear();
    mRoutinesByOwner.clear();
    mSubsystems.clear();
    gCurrent = nullptr;
}

Engine& Engine::Current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine* Engine::CurrentOrNull() { return gCurrent; }

// ---- frames ------------------------------------------------------------------------------------------------------

void Engine::RunFrame(float realSeconds) {
    mInFrame = true;
    mTime.BeginFrame(realSeconds);
    mScene->Drawn().Clear();
    for (auto& s : mSubsystems) s->BeginFrame(*this);                       // 1. input
    mScene->RunStarts();                                                    // 2. start steps
    RunPhysicsSteps();                                                      // 3. fixed steps
    mScene->DispatchFrame();                                                // 4. OnFrame
    RunDueCalls();                                                          // 5. calls and routines
    for (auto& s : mSubsystems) s->AnimateFrame(*this, mTime.DeltaTime());  // 6. tweens, animation
    mScene->DispatchLateFrame();
    ResumeList(mEndOfFrame);  // 7. end of frame
    mScene->FlushDestroyed();
    if (mBackground.scene) {
        PendingSwitch& b = mBackground;
        b.framesLeft = std::max(0, b.framesLeft - 1);
        const int total = std::max(1, mOptions.backgroundLoadFrames);
        // With 5 frames in total, the first frame leaves 4 and reports (5 - 4) / 5 = 0.2; the
        // fifth leaves 0, reports 1 and switches. If an immediate switch is also pending, that one
        // goes first and this one waits for a later frame.
        b.operation->mProgress = b.framesLeft == 0 ? 1.0f : static_cast<float>(total - b.framesLeft) / total;
        if (b.framesLeft == 0 && !mImmediateSwitch) {
            auto op = std::move(b.operation);
            auto scene = std::move(b.scene);
            // Emptied before the switch, so a background load requested by a callback during
            // SwitchTo is kept instead of being overwritten here.
            mBackground = PendingSwitch{};
            SwitchTo(std::move(scene));
            op->mDone = true;
        }
    }
    if (mImmediateSwitch) SwitchTo(std::move(mImmediateSwitch));
    for (auto& s : mSubsystems) s->EndFrame(*this);
    mInFrame = false;
}

void Engine::RunPhysicsSteps() {
    const float fixed = mTime.FixedDeltaTime();
    mAccumulator += mTime.DeltaTime();
    int steps = 0;
    // With a fixed step of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over to the
    // next frame.
    while (mAccumulator >= fixed && steps < mOptions.maxPhysicsStepsPerFrame) {
        mTime.SetInPhysicsStep(true);
        mScene->DispatchPhysicsStep();
        for (auto& s : mSubsystems) s->PhysicsStep(*this, fixed);
        mTime.SetInPhysicsStep(false);
        mAccumulator -= fixed;
        ++steps;
    }
    // A frame longer than the cap allows drops the time it could not simulate, so the game slows
    // down instead of spiralling.
    if (mAccumulator >= fixed) mAccumulator = std::fmod(mAccumulator, static_cast<double>(fixed));
    mTime.SetStepFraction(std::clamp(static_cast<float>(mAccumulator / fixed), 0.0f, 1.0f));
    for (auto& s : mSubsystems) s->PhysicsStepsDone(*this);
}

void Engine::RunDueCalls() {
    mScheduler.RunDue(mTime.GameTime(), [this](const Scheduler::Entry& e) {
        switch (e.kind) {
            case Scheduler::Kind::Call: {
                // The target is held as a handle, so a component freed since the call was queued
                // resolves to null and only its argument is released.
                Component* target = static_cast<Component*>(HandleTable::Resolve(e.target));
                if (!target || target->IsDestroyed()) {
                    mScheduler.ReleaseArg(e.arg);
                    return;
                }
                const bool repeats = e.interval > 0;
                // Requeued before the call, so the operation runs with its next call already
                // scheduled. The requeued entry goes on using the same argument, which is why only
                // a one-shot call releases it below.
                if (repeats) mScheduler.Repeat(e);
                if (!e.op->call(*target, mScheduler.Arg(e.arg))) {
                    Log::Warning("Invoke " + e.op->name + " on " + target->TypeName() + ": expected " +
                                 ArgKindName(e.op->arg) + ", got " + CallArgKindName(mScheduler.Arg(e.arg)));
                }
                if (!repeats) mScheduler.ReleaseArg(e.arg);
                return;
            }
            case Scheduler::Kind::Resume: Resume(e.routine); return;
            case Scheduler::Kind::DestroyObject:
                if (auto* o = static_cast<SceneObject*>(HandleTable::Resolve(e.target))) o->GetScene().Destroy(*o);
                return;
            case Scheduler::Kind::DestroyComponent:
                if (auto* c = static_cast<Component*>(HandleTable::Resolve(e.target))) c->GetScene().Destroy(*c);
                return;
            case Scheduler::Kind::Cancelled: return;
        }
    });
    ResumeList(mNextFrame);
    if (!mPolled.empty()) {
        // Taken out first because a resumed routine may wait on a new predicate and append to
        // mPolled. Unmet predicates go back for the next frame, and those whose routine has ended
        // are dropped by the lookup.
        auto polled = std::move(mPolled);
        mPolled.clear();
        for (auto& [id, predicate] : polled) {
            if (mRoutines.find(id) == mRoutines.end()) continue;
            if (predicate()) {
                Resume(id);
            } else {
                mPolled.emplace_back(id, std::move(predicate));
            }
        }
    }
}

// ---- scenes ------------------------------------------------------------------------------------------------------

void Engine::RegisterSceneBuilder(std::string name, std::function<Status(Scene&)> builder) {
    mBuilders[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return mBuilders.find(name) != mBuilders.end() || (mSource && mSource->Has(name));
}

Result<std::unique_ptr<Scene>> Engine::BuildScene(std::string_view name) {
    auto scene = std::make_unique<Scene>(*this, std::string(name));
    Status status;
    if (auto it = mBuilders.find(name); it != mBuilders.end()) {
        status = it->second(*scene);
    } else if (mSource && mSource->Has(name)) {
        status = mSource->Populate(*scene, name);
    } else {
        status = Status::Failure("No scene named \"" + std::string(name) + "\"");
    }
    if (!status) {
        Log::Error(status.Error());
        // The half-built scene never went live: free it without callbacks.
        return Result<std::unique_ptr<Scene>>::Failure(status.Error());
    }
    return Result<std::unique_ptr<Scene>>(std::move(scene));
}

void Engine::SwitchTo(std::unique_ptr<Scene> next) {
    for (auto& s : mSubsystems) s->SceneUnloading(*mScene);
    mScene->Unload();
    // Cleared after Unload, so calls queued by the old scene's last callbacks are dropped too.
    mScheduler.Clear();
    for (auto& [id, state] : mRoutines) {
        // A coroutine cannot be destroyed while it executes, so a running one is only flagged. It
        // keeps its handle, the loop below therefore keeps its entry, and Resume ends it once it
        // suspends.
        if (state.running) {
            state.stopRequested = true;
        } else if (state.handle) {
            state.handle.destroy();
            state.handle = {};
        }
    }
    for (auto it = mRoutines.begin(); it != mRoutines.end();) {
        if (it->second.handle) {
            ++it;
            continue;
        }
        const RoutineId id = it->first;
        const Component* owner = it->second.ownerKey;
        it = mRoutines.erase(it);
        Unlist(id, owner);
    }
    mNextFrame.clear();
    mEndOfFrame.clear();
    mPolled.clear();
    mScene = std::move(next);
    mTime.SetPhysicsRate(mScene->Settings().physicsRate);
    // Leftover time belongs to the old scene; kept, it could give the new one a physics step too
    // early.
    mAccumulator = 0;
    mTime.SetStepFraction(0);
    for (auto& s : mSubsystems) s->SceneLoading(*mScene);
    mScene->Activate();
    for (auto& s : mSubsystems) s->SceneLoaded(*mScene);
}

Status Engine::LoadSceneNow(std::string_view name) {
    auto built = BuildScene(name);
    if (!built) return Status::Failure(built.Error());
    SwitchTo(std::move(built.Value()));
    return {};
}

Status Engine::LoadScene(std::string_view name) {
    auto built = BuildScene(name);
    if (!built) return Status::Failure(built.Error());
    if (!mInFrame) {
        SwitchTo(std::move(built.Value()));
        return {};
    }
    // During a frame the caller may belong to the current scene, so the switch waits in
    // mImmediateSwitch. A second request in the same frame replaces the first.
    mImmediateSwitch = std::move(built.Value());
    return {};
}

// The whole scene is built inside this call; only the switch is put off to a later frame end. A
// build failure still returns an operation, already done and failed, so callers never get null.
std::shared_ptr<LoadOperation> Engine::LoadSceneInBackground(std::string_view name) {
    auto op = std::make_shared<LoadOperation>();
    op->mSceneName = std::string(name);
    auto built = BuildScene(name);
    if (!built) {
        op->mFailed = true;
        op->mDone = true;
        return op;
    }
    if (mBackground.operation) {
        // A newer request replaces one still in flight; the old one reports failure.
        mBackground.operation->mFailed = true;
        mBackground.operation->mDone = true;
    }
    mBackground.scene = std::move(built.Value());
    mBackground.operation = op;
    mBackground.framesLeft = std::max(1, mOptions.backgroundLoadFrames);
    return op;
}

// ---- routines ----------------------------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return 0;
    const RoutineId id = mNextRoutineId++;
    handle.promise().id = id;
    if (owner.IsDestroyed() || !owner.Object().ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on \"" + owner.Name() + "\": it is inactive or destroyed");
        handle.destroy();
        return 0;
    }
    // Listed before the first resume, because the routine may be stopped or start others while it
    // runs. If it never waits it has already ended when this returns, and its id is simply no
    // longer found.
    mRoutines.emplace(id, RoutineState{handle, Ref<Component>(&owner), &owner, false, false});
    mRoutinesByOwner[&owner].push_back(id);
    Resume(id);
    return id;
}

void Engine::Resume(RoutineId id) {
    auto it = mRoutines.find(id);
    if (it == mRoutines.end()) return;
    if (!it->second.owner || it->second.stopRequested) {
        EndRoutine(id);
        return;
    }
    // A copy, since the iterator may be invalid after resume. The running flag turns a stop
    // requested from inside into stopRequested, so the handle stays valid for the done() check
    // below.
    Routine::Handle handle = it->second.handle;
    it->second.running = true;
    handle.resume();
    // The map may have grown while the routine ran: look it up again.
    it = mRoutines.find(id);
    if (it == mRoutines.end()) return;
    it->second.running = false;
    if (handle.done() || it->second.stopRequested) EndRoutine(id);
}

void Engine::ResumeList(std::vector<RoutineId>& list) {
    if (list.empty()) return;
    // Moved out so that a routine that waits on the same list again lands in the emptied one and
    // runs next frame, not in this loop.
    auto due = std::move(list);
    list.clear();
    for (RoutineId id : due) Resume(id);
}

void Engine::EndRoutine(RoutineId id) {
    auto it = mRoutines.find(id);
    if (it == mRoutines.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;
        return;
    }
    if (it->second.handle) it->second.handle.destroy();
    const Component* owner = it->second.ownerKey;
    mRoutines.erase(it);
    Unlist(id, owner);
}

// The owner pointer is only a lookup key and is never dereferenced, because the component may
// already be freed.
void Engine::Unlist(RoutineId id, const Component* owner) {
    auto listed = mRoutinesByOwner.find(owner);
    if (listed == mRoutinesByOwner.end()) return;
    auto& ids = listed->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) mRoutinesByOwner.erase(listed);
}

void Engine::StopRoutine(RoutineId id) { EndRoutine(id); }

void Engine::StopRoutinesOf(const Component& owner) {
    auto listed = mRoutinesByOwner.find(&owner);
    if (listed == mRoutinesByOwner.end()) return;
    // Ending one may end or start others: go by a copy.
    const std::vector<RoutineId> ids = listed->second;
    for (RoutineId id : ids) EndRoutine(id);
}

void Engine::ForgetComponent(const Component& component) { StopRoutinesOf(component); }

void Engine::ResumeAfterSeconds(RoutineId id, double seconds) {
    // A negative, NaN or infinite wait becomes 0, so the routine falls due at the current game
    // time.
    const double delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    mScheduler.ScheduleResume(mTime.GameTime() + delay, id);
}

void Engine::ResumeWhen(RoutineId id, std::function<bool()> predicate) {
    mPolled.emplace_back(id, std::move(predicate));
}

namespace detail {
void ResumeAfterSeconds(RoutineId id, double seconds) { Engine::Current().ResumeAfterSeconds(id, seconds); }
void ResumeNextFrame(RoutineId id) { Engine::Current().ResumeNextFrame(id); }
void ResumeAtEndOfFrame(RoutineId id) { Engine::Current().ResumeAtEndOfFrame(id); }
void ResumeWhen(RoutineId id, std::function<bool()> predicate) {
    Engine::Current().ResumeWhen(id, std::move(predicate));
}
}  // namespace detail

}  // namespace bw
