#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bw {

// An event: a list of handlers, each owned by a subscriber object. A handler whose subscriber has been
// freed is skipped and dropped, so a component that forgets to unsubscribe never receives a call after its
// death. Handlers may subscribe or unsubscribe (themselves or others) while the event is being raised; a handler
// added during a raise first runs on the next one.
template <class... Args> class EventList {
  public:
    using Handler = std::function<void(const Args&...)>;
    using Id = uint64_t;

    Id Subscribe(const Object& subscriber, Handler handler) {
        const Id id = mNextId++;
        mEntries.push_back(Entry{id, subscriber.GetHandle(), std::move(handler)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& e : mEntries) {
            if (e.id == id) e.id = 0;
        }
        Prune();
    }
    void UnsubscribeAll(const Object& subscriber) {
        for (auto& e : mEntries) {
            if (e.subscriber == subscriber.GetHandle()) e.id = 0;
        }
        Prune();
    }

    void Raise(const Args&... args) {
        ++mRaising;
        // Index loop: handlers may append to the list while it runs.
        const size_t count = mEntries.size();
        for (size_t i = 0; i < count; ++i) {
            if (mEntries[i].id == 0) continue;
            if (HandleTable::Resolve(mEntries[i].subscriber) == nullptr) {
                mEntries[i].id = 0;
                continue;
            }
            Handler handler = mEntries[i].handler;  // a copy: the handler may unsubscribe itself
            handler(args...);
        }
        --mRaising;
        Prune();
    }

    // Live subscriptions (those whose subscriber still exists).
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : mEntries) {
            if (e.id != 0 && HandleTable::Resolve(e.subscriber) != nullptr) ++n;
        }
        return n;
    }
    void Clear() {
        for (auto& e : mEntries) e.id = 0;
        Prune();
    }

  private:
    struct Entry {
        Id id;
        Handle subscriber;
        Handler handler;
    };
    void Prune() {
        if (mRaising > 0) return;
        std::erase_if(mEntries, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> mEntries;
    Id mNextId = 1;
    int mRaising = 0;
};

}  // namespace bw
