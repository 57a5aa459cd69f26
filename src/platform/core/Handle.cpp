/*
 * Issues and retires the slots behind handles: Register reuses the last freed index or appends a
 * slot, and Release advances the generation so handles already given out stop resolving.
 */
#include "platform/core/Handle.h"

#include <vector>

namespace bw {

namespace {
struct Storage {
    std::vector<uint32_t> freeList;
    std::vector<HandleTable::Slot> slots;
    uint32_t live = 0;
};
Storage& GetStorage() {
    static Storage storage;
    return storage;
}
}  // namespace

Handle HandleTable::Register(Object* object) {
    Storage& s = GetStorage();
    uint32_t index;
    if (!s.freeList.empty()) {
        index = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index = sSize;
        s.slots.push_back(Slot{});
        // push_back may move the array, so the pointer that Resolve reads inline is refreshed with
        // it.
        sSlots = s.slots.data();
        sSize = static_cast<uint32_t>(s.slots.size());
    }
    sSlots[index].object = object;
    ++s.live;
    return Handle{index, sSlots[index].generation};
}

void HandleTable::Release(Handle handle) {
    // A second release of the same handle fails the generation test, so its index enters the free
    // list once.
    if (handle.IsNull() || handle.index >= sSize || sSlots[handle.index].generation != handle.generation) {
        return;
    }
    Slot& slot = sSlots[handle.index];
    slot.object = nullptr;
    // Generation 0 is reserved for the null handle.
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    Storage& s = GetStorage();
    s.freeList.push_back(handle.index);
    --s.live;
}

uint32_t HandleTable::LiveCount() { return GetStorage().live; }

}  // namespace bw
