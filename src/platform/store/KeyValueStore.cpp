#include "platform/store/KeyValueStore.h"

#include "platform/store/MemoryStore.h"

namespace bw {

namespace {
std::unique_ptr<KeyValueStore>& Installed() {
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
