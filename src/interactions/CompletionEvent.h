#pragma once

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace bw {

// An event without arguments that code subscribes to. Each handler belongs to a subscriber object; once that
// object is freed its handler is dropped, so a subscriber that never unsubscribes is never called after its end.
// Handlers may subscribe and unsubscribe while the event is raised; one added then first runs on the next raise.
class CompletionEvent {
public:
    using Id = uint64_t;

    Id Subscribe(const Object& subscriber, std::function<void()> handler) {
        const Id id = mNextId++;
        mEntries.push_back(Entry{id, subscriber.GetHandle(), std::move(handler)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (Entry& e : mEntries) {
            if (e.id == id) e.id = 0;
        }
        Prune();
    }
    // Live subscriptions.
    size_t Count() const {
        size_t n = 0;
        for (const Entry& e : mEntries) {
            if (e.id != 0 && HandleTable::Resolve(e.subscriber)) ++n;
        }
        return n;
    }
    void Raise() {
        ++mRaising;
        const size_t count = mEntries.size();
        for (size_t i = 0; i < count; ++i) {
            if (mEntries[i].id == 0) continue;
            if (!HandleTable::Resolve(mEntries[i].subscriber)) {
                mEntries[i].id = 0;
                continue;
            }
            std::function<void()> handler = mEntries[i].handler;  // the handler may unsubscribe itself
            handler();
        }
        --mRaising;
        Prune();
    }

private:
    struct Entry {
        Id id;
        Handle subscriber;
        std::function<void()> handler;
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
