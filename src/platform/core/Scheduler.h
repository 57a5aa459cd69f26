#pragma once

#include "platform/core/CallArg.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace bw {

class Component;
struct OperationInfo;

// The game-time queue: deferred calls by name, repeating calls, routine waits and delayed destroys, ordered by
// (due time, scheduling sequence). Entries whose component has been freed are dropped when they come due.
class Scheduler {
  public:
    enum class Kind : uint8_t { Call, Resume, DestroyObject, DestroyComponent, Cancelled };

    struct Entry {
        double due;
        uint64_t seq;
        Kind kind;
        float interval;  // repeating calls; below zero for once
        Handle target;   // component for calls, object or component for destroys
        const OperationInfo* op;
        RoutineId routine;
        uint32_t arg;  // index into the argument table, 0 for none
    };

    void ScheduleCall(double due, Component& target, const OperationInfo& op, CallArg arg, float interval);
    void ScheduleResume(double due, RoutineId routine);
    void ScheduleDestroy(double due, Handle target, bool isComponent);

    void Cancel(Handle target);
    void Cancel(Handle target, std::string_view operation);
    bool IsPending(Handle target) const;
    bool IsPending(Handle target, std::string_view operation) const;

    // Runs everything due at or before `now` that was scheduled before this call began.
    template <class Runner> void RunDue(double now, Runner&& runner);

    void Clear();
    size_t Size() const { return mHeap.size(); }

  private:
    void Push(Entry entry);
    Entry Pop();
    uint32_t StoreArg(CallArg arg);
    static bool Earlier(const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; }

    std::vector<Entry> mHeap;  // binary min-heap on (due, seq)
    uint64_t mNextSeq = 1;
    std::vector<CallArg> mArgs{CallArg{}};
    std::vector<uint32_t> mFreeArgs;

  public:
    const CallArg& Arg(uint32_t index) const { return mArgs[index]; }
    void ReleaseArg(uint32_t index);
    // Re-queues a repeating call after it ran.
    void Repeat(const Entry& ran);
};

template <class Runner> void Scheduler::RunDue(double now, Runner&& runner) {
    const uint64_t limit = mNextSeq;
    while (!mHeap.empty() && mHeap.front().due <= now && mHeap.front().seq < limit) {
        Entry e = Pop();
        if (e.kind == Kind::Cancelled) {
            ReleaseArg(e.arg);
            continue;
        }
        runner(e);
    }
}

}  // namespace bw
