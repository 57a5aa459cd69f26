// The store against what it wraps: a frame of sets plus its commit against raw SQLite upserting the same rows in
// one transaction, and gets against lookups in a plain hash map.
#include "BenchMain.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using bw::bench::Size;

// Used both as benchmark arguments and in the names main() builds, so the two cannot drift apart.
// They must stay above the BENCHMARK lines, which read them during static initialisation.
const long cSets = Size(10'000, 100);
const long cGets = Size(1'000'000, 1'000);
constexpr int cGetKeys = 1'000;

class BenchFolder {
  public:
    BenchFolder() {
        // mkdtemp replaces the X's in this string itself, so on success `pattern` holds the new
        // folder's path.
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-store-bench-XXXXXX").string();
        mPath = mkdtemp(pattern.data()) != nullptr ? pattern : std::filesystem::temp_directory_path().string();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    // A copy would have a second destructor removing the same folder.
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

// Zero padding gives keys of equal length whose text order is their number order: 42 becomes
// item_000042.
std::vector<std::string> Keys(long count) {
    std::vector<std::string> keys;
    for (long i = 0; i < count; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "item_%06ld", i);
        keys.emplace_back(text);
    }
    return keys;
}

void BM_StoreSetFrame(benchmark::State& state) {
    // Declared before the store, so the store is destroyed first and its folder removed after it.
    BenchFolder folder;
    auto store = bw::SqliteStore::Open(folder.Path());
    const std::vector<std::string> keys = Keys(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        // Shifts every value by one per iteration, so each set is a real change: key 5 gets 6 in
        // the first frame and 7 in the second.
        ++frame;
        for (size_t i = 0; i < keys.size(); ++i) {
            store->SetInt(keys[i], frame + static_cast<int>(i));
        }
        // Inside the timed loop, because the raw SQLite run also pays for its commit in each
        // iteration.
        store->CommitFrame();
    }
}

// The same file settings and table as the store's file, with one prepared upsert.
void BM_RawSqliteInsert(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.Path() / "raw.db").c_str(), &db);
    // The journal mode cannot be switched to WAL inside a transaction, so this comes before any
    // BEGIN. With WAL, NORMAL does not sync the file at each commit.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert, nullptr);
    const std::vector<std::string> keys = Keys(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // One transaction around all rows; without it every step would commit on its own.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (size_t i = 0; i < keys.size(); ++i) {
            // SQLITE_STATIC makes SQLite use the key's memory without copying it, which works
            // because `keys` is not changed and outlives the statement.
            sqlite3_bind_text(upsert, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert, 2, 0);
            sqlite3_bind_int(upsert, 3, frame + static_cast<int>(i));
            sqlite3_step(upsert);
            // A stepped statement must be reset before new values can be bound to it.
            sqlite3_reset(upsert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

void BM_StoreGet(benchmark::State& state) {
    BenchFolder folder;
    auto owned = bw::SqliteStore::Open(folder.Path());
    bw::KeyValueStore& store = *owned;
    const std::vector<std::string> keys = Keys(cGetKeys);
    for (int i = 0; i < cGetKeys; ++i) {
        store.SetInt(keys[static_cast<size_t>(i)], i);
    }
    // Commits the setup before timing starts, so the loop contains reads only.
    store.CommitFrame();
    for (auto _ : state) {
        long sum = 0;
        for (long i = 0; i < state.range(0); ++i) {
            // Cycles through the stored keys, so i = 1,234 reads key 234 and every lookup finds
            // its key. The -1 for a missing key is mirrored in the map's loop.
            sum += store.GetInt(keys[static_cast<size_t>(i % cGetKeys)], -1);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_UnorderedMapFind(benchmark::State& state) {
    const std::vector<std::string> keys = Keys(cGetKeys);
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < cGetKeys; ++i) {
        map.emplace(keys[static_cast<size_t>(i)], i);
    }
    for (auto _ : state) {
        long sum = 0;
        for (long i = 0; i < state.range(0); ++i) {
            auto it = map.find(keys[static_cast<size_t>(i % cGetKeys)]);
            sum += it != map.end() ? it->second : -1;
        }
        // Keeps the compiler from dropping lookups whose sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_StoreSetFrame)->Arg(cSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSqliteInsert)->Arg(cSets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreGet)->Arg(cGets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapFind)->Arg(cGets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Google Benchmark appends the argument to the name, as in BM_StoreSetFrame/10000. These runs
    // do not use real time, so there is no further suffix.
    const std::string sets = "/" + std::to_string(cSets);
    const std::string gets = "/" + std::to_string(cGets);
    // Both limits must be registered before RunBenchmarks, which checks them after the runs. Each
    // allows the store twice the time of its baseline.
    bw::bench::BenchRatio("BM_StoreSetFrame" + sets, "BM_RawSqliteInsert" + sets, 2.0);
    bw::bench::BenchRatio("BM_StoreGet" + gets, "BM_UnorderedMapFind" + gets, 2.0);
    return bw::bench::RunBenchmarks(argc, argv);
}
