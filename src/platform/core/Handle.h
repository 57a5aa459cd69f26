#pragma once

#include <cstdint>

namespace bw {

class Object;

// A generational id: the index of a slot and the generation it was issued in. Once the object in the slot is
// freed the generation moves on, so every old handle resolves to null instead of dangling.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(Handle a, Handle b) { return a.index == b.index && a.generation == b.generation; }
    friend bool operator!=(Handle a, Handle b) { return !(a == b); }
};

// The process-wide slot table behind every Ref. Main thread only, like the rest of the engine.
class HandleTable {
  public:
    static Handle Register(Object* object);
    static void Release(Handle handle);
    static Object* Resolve(Handle handle) {
        if (handle.index >= sSize) {
            return nullptr;
        }
        const Slot& slot = sSlots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static uint32_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

  private:
    static inline Slot* sSlots = nullptr;
    static inline uint32_t sSize = 0;
};

}  // namespace bw
