#pragma once

#include "level/IAPStoreManager.h"
#include "platform/core/Log.h"
#include "support/StoreSwap.h"

#include <gtest/gtest.h>

namespace bw::test {

// Each test of the saved-progress rules starts with an empty store, an empty unlock list and its own log.
class FreshPrefs : public ::testing::Test {
  protected:
    FreshPrefs() { IAPStoreManager::ResetStatics(); }
    ~FreshPrefs() override { IAPStoreManager::ResetStatics(); }

    LogCapture log;

  private:
    StoreSwap mStore;
};

}  // namespace bw::test
