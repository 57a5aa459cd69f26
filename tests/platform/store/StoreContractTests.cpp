// What every store backend promises to the game's rules, run against each backend.
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace bw {
namespace {

// Each backend struct offers Make(), which lets the fixture below build either store without
// knowing which one it has.
struct MemoryBackend {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteBackend {
    // Kept as a member so that the folder lasts as long as the backend that opens a store in it.
    test::TempDir dir{"bw-store"};
    std::unique_ptr<KeyValueStore> Make() { return SqliteStore::Open(dir.Path()); }
};

// The order of the members matters. backend is built first because store is made from it, and it
// is destroyed last, so the SQLite store closes before its folder object goes away.
template <class Backend> class StoreContract : public ::testing::Test {
  protected:
    Backend backend;
    std::unique_ptr<KeyValueStore> store = backend.Make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
// Runs each TYPED_TEST below once per backend, with a new fixture and so an empty store each time.
TYPED_TEST_SUITE(StoreContract, Backends);

TYPED_TEST(StoreContract, AbsentKeysReadAsTheCallersDefault) {
    // this-> is needed because the fixture's base class depends on the template parameter.
    KeyValueStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("CoinsPrefsKey"));
    EXPECT_EQ(s.GetInt("CoinsPrefsKey"), 0);
    EXPECT_EQ(s.GetInt("CoinsPrefsKey", 7), 7);
    EXPECT_EQ(s.GetFloat("level_progress_Beach", 0.5f), 0.5f);
    EXPECT_EQ(s.GetString("PetName", "Mochi"), "Mochi");
}

TYPED_TEST(StoreContract, ValuesReadBackExactlyAsSet) {
    KeyValueStore& s = *this->store;
    s.SetInt("min", std::numeric_limits<int>::min());
    s.SetInt("max", std::numeric_limits<int>::max());
    // 0.1f has no exact binary form, so a backend that rounded it on the way in or out would fail
    // the exact comparison.
    s.SetFloat("progress", 0.1f);
    s.SetFloat("infinite", std::numeric_limits<float>::infinity());
    s.SetString("name", "Ünïcødé 名前 🐶 with 'quotes' and \"more\"");
    s.SetString("empty", "");
    // The lengths 10 and 3 count the NUL; without them the strings would end there and be just
    // "nul" and "a".
    s.SetString(std::string("nul\0inside", 10), std::string("a\0b", 3));
    EXPECT_EQ(s.GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s.GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(s.GetFloat("progress"), 0.1f);
    EXPECT_EQ(s.GetFloat("infinite"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.GetString("name"), "Ünïcødé 名前 🐶 with 'quotes' and \"more\"");
    EXPECT_TRUE(s.HasKey("empty"));
    // The default differs from the stored value, so an empty string treated as absent would be
    // noticed.
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString(std::string("nul\0inside", 10)), std::string("a\0b", 3));
}

TYPED_TEST(StoreContract, AValueOfTheWrongTypeReadsAsTheDefaultWithAWarningNamingTheKey) {
    KeyValueStore& s = *this->store;
    s.SetString("CoinsPrefsKey", "lots");
    LogCapture log;
    EXPECT_EQ(s.GetInt("CoinsPrefsKey", 3), 3);
    EXPECT_EQ(s.GetFloat("CoinsPrefsKey", 2.0f), 2.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"CoinsPrefsKey\" holds a string, not an int"));
    // The failed reads must leave the stored string and its type alone; only the set below
    // replaces them.
    EXPECT_EQ(s.GetString("CoinsPrefsKey"), "lots");
    s.SetInt("CoinsPrefsKey", 9);
    EXPECT_EQ(s.GetInt("CoinsPrefsKey", 3), 9);
}

TYPED_TEST(StoreContract, SettingAnotherTypeReplacesTheValueAndItsType) {
    KeyValueStore& s = *this->store;
    s.SetInt("TIMER_REWARD", 5);
    s.SetFloat("TIMER_REWARD", 2.5f);
    EXPECT_EQ(s.GetFloat("TIMER_REWARD"), 2.5f);
    // The stored 2.5 is not converted to an int, so the caller's -1 comes back.
    EXPECT_EQ(s.GetInt("TIMER_REWARD", -1), -1);
}

TYPED_TEST(StoreContract, DeleteRemovesOneKeyAndDeleteAllRemovesEveryKey) {
    KeyValueStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "3");
    s.DeleteKey("a");
    // Deleting an absent key must do nothing and leave the others in place.
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_FALSE(s.HasKey("c"));
    // The store has to stay usable after being emptied.
    s.SetInt("after", 4);
    EXPECT_EQ(s.GetInt("after"), 4);
}

TYPED_TEST(StoreContract, CommitAndSaveSucceedAndKeepTheValues) {
    KeyValueStore& s = *this->store;
    s.SetInt("x", 1);
    s.CommitFrame();
    // "y" is set after the commit, so Save() meets a value that is still waiting as well as one
    // already committed.
    s.SetInt("y", 2);
    EXPECT_TRUE(s.Save().Ok());
    EXPECT_EQ(s.GetInt("x"), 1);
    EXPECT_EQ(s.GetInt("y"), 2);
}

TEST(CurrentStore, IsAMemoryStoreUntilOneIsInstalledAndHandsBackThePreviousOne) {
    // Takes out whatever store is installed, so the next line works on the default one. It is kept
    // to be put back at the end.
    auto previous = KeyValueStore::SetCurrent(nullptr);
    Prefs().SetInt("seen", 1);
    auto installed = std::make_unique<MemoryStore>();
    // The raw pointer is taken before the move, which leaves installed null.
    KeyValueStore* installedPtr = installed.get();
    auto fresh = KeyValueStore::SetCurrent(std::move(installed));
    EXPECT_EQ(&KeyValueStore::Current(), installedPtr);
    EXPECT_FALSE(Prefs().HasKey("seen"));
    // fresh is the default store that was just replaced, still holding the value set through
    // Prefs().
    EXPECT_EQ(fresh->GetInt("seen"), 1);
    // Restores the earlier state for the tests that follow; the returned MemoryStore is dropped,
    // so installedPtr must not be used after this.
    KeyValueStore::SetCurrent(std::move(previous));
}

}  // namespace
}  // namespace bw
