/*
 * Saves a real SQLite store, damages its bytes in one of several ways and opens it again. Opening
 * has to log one error, move the damaged file aside unchanged under a "prefs.db.corrupt-" name,
 * and hand back an empty store that can be written and reopened. A separate test does this twice
 * in a row to show that the second file set aside does not replace the first.
 */
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace bw {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are on file before the
// caller opens a store. Truncating stops a shorter replacement from keeping the old tail.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Damage {
    const char* name;
    std::string (*apply)(std::string bytes);
};

// googletest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

const Damage cDamages[] = {
    {"PagesOverwritten",
     [](std::string b) {
         // Changes bytes 4096 to 16383 only, so the 100-byte SQLite header at the start stays
         // valid and the damage lies behind it.
         for (size_t i = 4096; i < b.size() && i < 4096 * 4; ++i) b[i] = static_cast<char>(0xA5);
         return b;
     }},
    {"HeaderOverwritten",
     [](std::string b) {
         // Needs at least 100 bytes of input, which the 300 saved values supply.
         for (size_t i = 0; i < 100; ++i) b[i] = static_cast<char>(i * 7);
         return b;
     }},
    {"Truncated", [](std::string b) { return b.substr(0, b.size() / 3); }},
    {"NotSqliteAtAll", [](std::string) { return std::string("{\"CoinsPrefsKey\": 400}\n"); }},
    {"TruncatedInsideTheHeader", [](std::string b) { return b.substr(0, 50); }},
};

class CorruptFile : public ::testing::TestWithParam<Damage> {};

TEST_P(CorruptFile, IsMovedAsideWithAnErrorNamingWhereAndTheGameStartsWithAFreshStore) {
    test::TempDir dir;
    {
        auto store = SqliteStore::Open(dir.Path());
        // 300 values of 100 characters make at least 30,000 bytes, enough to fill the whole range
        // that PagesOverwritten changes.
        for (int i = 0; i < 300; ++i) {
            store->SetString("item" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
        // Save() brings the rows from the write-ahead log into prefs.db, and the end of the scope
        // closes the store, so the bytes read next are the complete database.
        ASSERT_TRUE(store->Save().Ok());
    }
    const std::filesystem::path file = dir.Path() / "prefs.db";
    const std::string damaged = GetParam().apply(ReadBytes(file));
    WriteBytes(file, damaged);

    LogCapture log;
    auto store = SqliteStore::Open(dir.Path());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // Takes the last captured line, so the error also has to be the last thing logged while
    // opening.
    const std::string& line = log.Lines().back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;

    std::filesystem::path aside;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // rfind with position 0 is a prefix test. Names with "-wal" are passed over so that a log
        // set aside too is not taken for the database.
        if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos) {
            aside = entry.path();
        }
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(line.find("moved it to " + aside.string()), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(aside), damaged);

    EXPECT_FALSE(store->HasKey("item0"));
    EXPECT_TRUE(store->Writing());
    store->SetInt("CoinsPrefsKey", 400);
    ASSERT_TRUE(store->Save().Ok());
    // Closes the first store, so the value below has to come from the file.
    store.reset();
    LogCapture reopened;
    EXPECT_EQ(SqliteStore::Open(dir.Path())->GetInt("CoinsPrefsKey"), 400);
    EXPECT_EQ(reopened.Count(LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Damages, CorruptFile, ::testing::ValuesIn(cDamages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(CorruptFileAside, TwoSetAsidesInOneSecondKeepBothFiles) {
    test::TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.db";
    for (int i = 0; i < 2; ++i) {
        // The second round overwrites the fresh prefs.db that the first round's Open() left, so
        // there is again a bad file to move.
        WriteBytes(file, "not a database " + std::to_string(i));
        LogCapture log;
        SqliteStore::Open(dir.Path());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // Had the second move reused the first name, only 1 would be counted. Names with "-wal"
        // are not left out here.
        asides += entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(asides, 2);
}

}  // namespace
}  // namespace bw
