#pragma once

#include "platform/store/KeyValueStore.h"

#include <memory>
#include <utility>

namespace bw::test {

// Makes `store` the current store for its lifetime (by default a fresh memory store, as on a first run) and
// brings the previous one back after. Without gtest, so the benchmarks use it too.
class StoreSwap {
  public:
    explicit StoreSwap(std::unique_ptr<KeyValueStore> store = nullptr)
        : mPrevious(KeyValueStore::SetCurrent(std::move(store))) {}
    ~StoreSwap() { KeyValueStore::SetCurrent(std::move(mPrevious)); }
    StoreSwap(const StoreSwap&) = delete;
    StoreSwap& operator=(const StoreSwap&) = delete;

  private:
    std::unique_ptr<KeyValueStore> mPrevious;
};

}  // namespace bw::test
