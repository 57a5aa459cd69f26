#pragma once

#include "platform/core/Coroutine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace bw {

using RoutineId = uint64_t;

// A timed routine: a coroutine owned by a component and resumed by the engine's frame loop.
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
//   StartRoutine(Blink());
// Routines run to their first wait when started. Nothing that must survive a save may live in a routine frame.
class Routine {
  public:
    struct promise_type {
        RoutineId id = 0;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : mHandle(std::exchange(other.mHandle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (mHandle) mHandle.destroy();
            mHandle = std::exchange(other.mHandle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }

    // Hands the coroutine frame to the engine.
    Handle Release() { return std::exchange(mHandle, {}); }

  private:
    explicit Routine(Handle handle) : mHandle(handle) {}
    Handle mHandle;
};

namespace detail {
void ResumeAfterSeconds(RoutineId id, double seconds);
void ResumeNextFrame(RoutineId id);
void ResumeAtEndOfFrame(RoutineId id);
void ResumeWhen(RoutineId id, std::function<bool()> predicate);
}  // namespace detail

// Waits this many seconds of game time (held while the time scale is 0).
struct WaitSeconds {
    // A constructor rather than an aggregate, so WaitSeconds(x) compiles on every compiler we build with.
    explicit WaitSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::ResumeAfterSeconds(h.promise().id, seconds); }
    void await_resume() const noexcept {}
};

// Waits until the next frame (frames go on at time scale 0).
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::ResumeNextFrame(h.promise().id); }
    void await_resume() const noexcept {}
};

// Waits until the end of the current frame, after every late callback and before destroys.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::ResumeAtEndOfFrame(h.promise().id); }
    void await_resume() const noexcept {}
};

// Checks the predicate once a frame and resumes when it holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const { detail::ResumeWhen(h.promise().id, predicate); }
    void await_resume() const noexcept {}
};

// Waits for anything with `bool IsDone() const`: a background load, a web request.
template <class Pending> WaitUntil WaitFor(const Pending& pending) {
    return WaitUntil{[&pending] { return pending.IsDone(); }};
}

}  // namespace bw
