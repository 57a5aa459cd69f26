/*
 * Checks what the SQLite store puts in its file and when. Sets and deletes wait in memory until
 * CommitFrame(), which writes them together, and Save() also empties the write-ahead log into the
 * database. Some tests close and reopen the store, while others look at the file or change it
 * through a separate SQLite connection, so the store's own memory cannot hide a missing write.
 */
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace bw {
namespace {

// Reads one key straight from the file with its own connection, as another process would see it.
std::optional<std::string> RawValue(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // Stays nullopt both when the file cannot be opened and when the key has no row.
    std::optional<std::string> value;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
        // SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            // SQLite converts the column to text, so a stored integer 5 comes back as "5".
            value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        }
        sqlite3_finalize(select);
    }
    // Outside the if because sqlite3_open_v2 usually gives a handle even when it fails, and that
    // handle must be closed too.
    sqlite3_close_v2(db);
    return value;
}

void RawExec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path fails here instead of making an empty database.
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

TEST(SqliteStore, ValuesSurviveReopening) {
    test::TempDir dir;
    // Pasted into SQL text, this key would end the quoted string and drop the table. Reading it
    // back shows that keys and values are handled as data.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    {
        auto store = SqliteStore::Open(dir.Path());
        store->SetInt("CoinsPrefsKey", 425);
        store->SetFloat("level_progress_Beach", 0.75f);
        store->SetString("PetName", "Mochi 🐶");
        store->SetString(hostileKey, "'; DELETE FROM prefs; --");
        // Committed first and deleted in a later frame, so the delete has to remove a row already
        // in the file, not just cancel a waiting set.
        store->SetInt("deleted", 1);
        store->CommitFrame();
        store->DeleteKey("deleted");
        store->CommitFrame();
    }
    auto store = SqliteStore::Open(dir.Path());
    EXPECT_EQ(store->FilePath(), dir.Path() / "prefs.db");
    EXPECT_EQ(store->GetInt("CoinsPrefsKey"), 425);
    EXPECT_EQ(store->GetFloat("level_progress_Beach"), 0.75f);
    EXPECT_EQ(store->GetString("PetName"), "Mochi 🐶");
    EXPECT_EQ(store->GetString(hostileKey), "'; DELETE FROM prefs; --");
    EXPECT_FALSE(store->HasKey("deleted"));
}

TEST(SqliteStore, WritesReachTheFileAtTheFrameEndAndNotBefore) {
    test::TempDir dir;
    auto store = SqliteStore::Open(dir.Path());
    store->SetInt("DiamondsPrefsKey", 5);
    store->CommitFrame();
    store->SetInt("DiamondsPrefsKey", 6);
    store->SetInt("CoinsPrefsKey", 400);
    // The store's own reads see the waiting value 6 while the file still holds 5.
    EXPECT_EQ(store->GetInt("DiamondsPrefsKey"), 6);
    EXPECT_EQ(RawValue(store->FilePath(), "DiamondsPrefsKey"), "5");
    EXPECT_EQ(RawValue(store->FilePath(), "CoinsPrefsKey"), std::nullopt);
    // Two keys are waiting: the changed diamonds and the new coins.
    EXPECT_EQ(store->PendingCount(), 2u);
    store->CommitFrame();
    EXPECT_EQ(RawValue(store->FilePath(), "DiamondsPrefsKey"), "6");
    EXPECT_EQ(RawValue(store->FilePath(), "CoinsPrefsKey"), "400");
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST(SqliteStore, DeleteAllIsCommittedWithTheSetsThatFollowIt) {
    test::TempDir dir;
    {
        auto store = SqliteStore::Open(dir.Path());
        store->SetInt("old", 1);
        store->CommitFrame();
        // Order within the frame matters: the clearing must be applied before the set, or "new"
        // would be lost with "old".
        store->DeleteAll();
        store->SetInt("new", 2);
        store->CommitFrame();
    }
    auto store = SqliteStore::Open(dir.Path());
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("new"), 2);
}

TEST(SqliteStore, SaveCheckpointsTheWriteAheadLogIntoTheFile) {
    test::TempDir dir;
    auto store = SqliteStore::Open(dir.Path());
    for (int i = 0; i < 200; ++i) {
        store->SetString("key" + std::to_string(i), std::string(100, 'v'));
    }
    store->CommitFrame();
    std::filesystem::path wal = dir.Path() / "prefs.db-wal";
    // Shows that the commit went to the log, so the size of 0 after Save() really comes from the
    // checkpoint.
    ASSERT_GT(std::filesystem::file_size(wal), 0u);
    ASSERT_TRUE(store->Save().Ok());
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
}

TEST(SqliteStore, RowsThatAreNotValuesOfTheirTypeAreSkippedWithAWarningNamingTheKey) {
    test::TempDir dir;
    {
        auto store = SqliteStore::Open(dir.Path());
        // No CommitFrame() or Save() follows, yet the value is expected below, so closing the
        // store has to write what is waiting.
        store->SetInt("good", 1);
    }
    // Type 9 is not a known type, 'seven' is text in a row marked as an int (type 0), and
    // 5000000000 is above the int maximum of 2147483647. The table already exists because the
    // store was opened above.
    RawExec(dir.Path() / "prefs.db",
            "INSERT INTO prefs VALUES ('typeless', 9, 1), ('text-as-int', 0, 'seven'), ('huge', 0, 5000000000)");
    LogCapture log;
    auto store = SqliteStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("good"), 1);
    EXPECT_FALSE(store->HasKey("typeless"));
    EXPECT_FALSE(store->HasKey("text-as-int"));
    EXPECT_FALSE(store->HasKey("huge"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"typeless\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"text-as-int\""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"huge\""));
    // Bad rows cost only themselves: the file is not treated as corrupt, and "good" is still read.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace bw
