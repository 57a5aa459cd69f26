/*
 * Puts valid SQLite databases that belong to something else where the store expects prefs.db.
 * Opening the store has to move such a file aside, say why in one error line, and start a new file
 * carrying the store's own application id. A file with only the store's own table and no id yet is
 * the exception: it is kept, read and marked. The helpers use SQLite directly, so the files are
 * made and inspected without the store.
 */
#include "platform/core/Log.h"
#include "platform/store/SqliteFile.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

namespace bw {
namespace {

// Creates the file if it is missing. A failed ASSERT leaves only this helper, and the calling test
// goes on.
void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // error stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

int64_t ApplicationId(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Opening read-only means the check can neither create the file nor change it.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // -1 means the id could not be read; a database that never had one set reads as 0.
    int64_t id = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        id = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return id;
}

std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Leaves out a write-ahead log set aside with the database, so each moved database counts
        // once.
        if (name.rfind("prefs.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos) {
            out.push_back(entry.path());
        }
    }
    return out;
}

struct Foreign {
    const char* name;
    const char* sql;
    const char* said;  // in the error line
};
void PrintTo(const Foreign& f, std::ostream* os) { *os << f.name; }

// The cases are an unknown table, the store's own table with an extra view beside it, and no
// tables but a different application id. 1234567 is 0x12d687, padded to eight digits in the
// message.
const Foreign cForeign[] = {
    {"AnotherProgramsTables",
     "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'x');",
     "it holds \"users\""},
    {"OurTableNameBesideOthers",
     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
     "CREATE VIEW everything AS SELECT * FROM prefs;",
     "it holds \"everything\""},
    {"AnotherApplicationId", "PRAGMA application_id = 1234567;", "application id 0x0012d687"},
};

class ForeignDatabase : public ::testing::TestWithParam<Foreign> {};

TEST_P(ForeignDatabase, IsMovedAsideUntouchedAndTheGameStartsAFreshMarkedStore) {
    test::TempDir dir;
    const auto file = dir / "prefs.db";
    Exec(file, GetParam().sql);
    // Read before the store touches the file, to compare with the moved copy: 0 for the first two
    // cases, 1234567 for the third.
    const int64_t theirId = ApplicationId(file);

    LogCapture log;
    auto store = SqliteStore::Open(dir.Path());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find("another program's database"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().said), std::string::npos) << line;

    const auto aside = MovedAside(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ApplicationId(aside[0]), theirId);  // nothing was written into their file
    store->SetInt("CoinsPrefsKey", 10);
    ASSERT_TRUE(store->Save().Ok());
    // The original path now holds the fresh store's file, which carries the store's own id.
    EXPECT_EQ(ApplicationId(file), SqliteFile::cApplicationId);
}

INSTANTIATE_TEST_SUITE_P(Files, ForeignDatabase, ::testing::ValuesIn(cForeign),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ForeignDatabase, OurOwnFileFromBeforeTheMarkIsKeptAndMarked) {
    test::TempDir dir;
    const auto file = dir / "prefs.db";
    Exec(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
               "INSERT INTO prefs VALUES ('CoinsPrefsKey', 0, 250);");
    // Confirms the starting point: with the id still 0, only the contents can show whose file it
    // is.
    ASSERT_EQ(ApplicationId(file), 0);
    LogCapture log;
    auto store = SqliteStore::Open(dir.Path());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(store->GetInt("CoinsPrefsKey"), 250);
    // Closes the store first, so the id is checked in the file it leaves behind.
    store.reset();
    EXPECT_EQ(ApplicationId(file), SqliteFile::cApplicationId);
    EXPECT_TRUE(MovedAside(dir.Path()).empty());
}

}  // namespace
}  // namespace bw
