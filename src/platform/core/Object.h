#pragma once

#include "platform/core/BlockPool.h"
#include "platform/core/Handle.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace bw {

// Base of everything a Ref can point to: scene objects and components. Each has a generational handle and a
// serial number that orders objects by creation for deterministic sorting.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return mHandle; }
    uint64_t Serial() const { return mSerial; }

    // Scene objects and components are made and freed by the thousand: their memory comes from a pool (BlockPool).
    static void* operator new(size_t size) { return BlockPool::AllocateObject(size); }
    static void operator delete(void* block, size_t size) { BlockPool::FreeObject(block, size); }
    // Classes aligned past what the pool gives (16 bytes) take the global allocator's aligned blocks.
    static void* operator new(size_t size, std::align_val_t align) { return ::operator new(size, align); }
    // Unsized on purpose: clang declares the sized global forms only with -fsized-deallocation.
    static void operator delete(void* block, size_t /*size*/, std::align_val_t align) {
        ::operator delete(block, align);
    }

  private:
    Handle mHandle;
    uint64_t mSerial;
};

// A reference that survives its target: it resolves to null once the target has been freed.
// Keep a Ref, never a raw pointer, for anything held past the current call.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                // NOLINT: reads like a pointer
    Ref(T* target) : mHandle(target ? target->GetHandle() : Handle{}) {}  // NOLINT
    Ref(T& target) : mHandle(target.GetHandle()) {}                       // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT: upcast like a pointer

    T* Get() const {
        Object* object = HandleTable::Resolve(mHandle);
        return object ? static_cast<T*>(object) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsSet() const { return !mHandle.IsNull(); }
    void Reset() { mHandle = Handle{}; }
    Handle GetHandle() const { return mHandle; }

    // A checked downcast; null when the target is gone or not a U.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.mHandle == b.mHandle; }
    friend bool operator!=(const Ref& a, const Ref& b) { return !(a == b); }

  private:
    Handle mHandle;
};

}  // namespace bw
