/*
 * Keeps deferred work in a heap of small entries, with call arguments in a side table that entries
 * refer to by index. Push stamps each entry with its sequence number, and RunDue pops them in
 * order. RunDue frees the arguments of cancelled entries only; for the others that is left to the
 * runner.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <algorithm>

namespace bw {

namespace {
// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest there. With equal due times, sequence 5 runs before 7.
struct Later {
    bool operator()(const Scheduler::Entry& a, const Scheduler::Entry& b) const {
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
};
}  // namespace

void Scheduler::Push(Entry entry) {
    entry.seq = mNextSeq++;
    mHeap.push_back(entry);
    std::push_heap(mHeap.begin(), mHeap.end(), Later{});
}

Scheduler::Entry Scheduler::Pop() {
    std::pop_heap(mHeap.begin(), mHeap.end(), Later{});
    Entry e = mHeap.back();
    mHeap.pop_back();
    return e;
}

uint32_t Scheduler::StoreArg(CallArg arg) {
    // Index 0 is the shared empty argument, so calls without one take no slot and ReleaseArg
    // ignores it.
    if (std::holds_alternative<std::monostate>(arg)) return 0;
    if (!mFreeArgs.empty()) {
        uint32_t index = mFreeArgs.back();
        mFreeArgs.pop_back();
        mArgs[index] = std::move(arg);
        return index;
    }
    mArgs.push_back(std::move(arg));
    return static_cast<uint32_t>(mArgs.size() - 1);
}

void Scheduler::ReleaseArg(uint32_t index) {
    if (index == 0) return;
    mArgs[index] = CallArg{};
    mFreeArgs.push_back(index);
}

void Scheduler::ScheduleCall(double due, Component& target, const OperationInfo& op, CallArg arg, float interval) {
    Push(Entry{due, 0, Kind::Call, interval, target.GetHandle(), &op, 0, StoreArg(std::move(arg))});
}

void Scheduler::ScheduleResume(double due, RoutineId routine) {
    Push(Entry{due, 0, Kind::Resume, -1, Handle{}, nullptr, routine, 0});
}

void Scheduler::ScheduleDestroy(double due, Handle target, bool isComponent) {
    Push(Entry{due, 0, isComponent ? Kind::DestroyComponent : Kind::DestroyObject, -1, target, nullptr, 0, 0});
}

void Scheduler::Repeat(const Entry& ran) {
    Entry next = ran;
    // Counted from the due time, not from now, so late frames cause no drift: due 1.0 with
    // interval 0.5, run at 1.1, is next due at 1.5. The copy keeps the argument index, so that
    // slot must not be released.
    next.due = ran.due + ran.interval;
    Push(next);
}

void Scheduler::Cancel(Handle target) {
    for (Entry& e : mHeap) {
        // Only the kind changes, so the heap order holds; the entry stays in the queue, and in
        // Size, until it comes due.
        if (e.kind == Kind::Call && e.target == target) e.kind = Kind::Cancelled;
    }
}

void Scheduler::Cancel(Handle target, std::string_view operation) {
    for (Entry& e : mHeap) {
        if (e.kind == Kind::Call && e.target == target && e.op->name == operation) e.kind = Kind::Cancelled;
    }
}

bool Scheduler::IsPending(Handle target) const {
    return std::any_of(mHeap.begin(), mHeap.end(),
                       [&](const Entry& e) { return e.kind == Kind::Call && e.target == target; });
}

bool Scheduler::IsPending(Handle target, std::string_view operation) const {
    return std::any_of(mHeap.begin(), mHeap.end(), [&](const Entry& e) {
        return e.kind == Kind::Call && e.target == target && e.op->name == operation;
    });
}

void Scheduler::Clear() {
    mHeap.clear();
    // Slot 0 must exist even in an empty table.
    mArgs.assign(1, CallArg{});
    mFreeArgs.clear();
}

}  // namespace bw
