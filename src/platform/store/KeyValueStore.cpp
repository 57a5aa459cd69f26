#include "platform/store/KeyValueStore.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

namespace bw {

namespace {
std::unique_ptr<KeyValueStore>& Installed() {
    // The installed store saves when it is destroyed at exit and may log then, so the log's own statics must be
    // built first (and so outlive it): a capture made and dropped here builds them.
    static const bool logReady = [] {
        LogCapture touch;
        return true;
    }();
    (void)logReady;
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

KeyValueStore& KeyValueStore::Current() {
    auto& store = Installed();
    if (!store) {
        store = std::make_unique<MemoryStore>();
    }
    return *store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::SetCurrent(std::unique_ptr<KeyValueStore> store) {
    if (!store) {
        store = std::make_unique<MemoryStore>();
    }
    std::swap(store, Installed());
    return store;
}

}  // namespace bw
