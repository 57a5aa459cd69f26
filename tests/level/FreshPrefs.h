#pragma once

#include "level/IAPStoreManager.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace bw::test {

// Each test of the saved-progress rules starts with an empty store, an empty unlock list and its own log.
class FreshPrefs : public ::testing::Test {
  protected:
    FreshPrefs() : mPrevious(KeyValueStore::SetCurrent(std::make_unique<MemoryStore>())) {
        IAPStoreManager::ResetStatics();
    }
    ~FreshPrefs() override {
        IAPStoreManager::ResetStatics();
        KeyValueStore::SetCurrent(std::move(mPrevious));
    }

    LogCapture log;

  private:
    std::unique_ptr<KeyValueStore> mPrevious;
};

}  // namespace bw::test
