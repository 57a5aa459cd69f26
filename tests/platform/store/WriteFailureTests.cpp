/*
 * Runs SqliteStore against storage that refuses writes in three ways: a file size limit, a data
 * folder that cannot be created, and read-only permissions. In each test the store goes on
 * answering from memory, logs one error however often writing fails, and writes the values it has
 * held once a later Save succeeds. The obstacle has to go before that Save, and the store is
 * closed before the reopening so that the final reads come from the file.
 */
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace bw {
namespace {

// Makes every write to a regular file past its current end fail with EFBIG, as a full disk does. It works for
// root too, where permission bits do not stop writes.
class DiskFull {
  public:
    DiskFull() {
        // This comes before the limit is lowered: by default SIGXFSZ ends the process, while an
        // ignored one lets the write return an error the store can handle.
        mOldHandler = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &mOld);
        rlimit none = mOld;
        // Only the soft limit drops. The hard limit stays as it was, so a process without
        // privileges may raise the soft one again in Lift.
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~DiskFull() { Lift(); }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
    // May be called early and again by the destructor; mActive makes the second call do nothing.
    // The limit goes back before the signal handler, so no write in between can end the process.
    void Lift() {
        if (mActive) {
            setrlimit(RLIMIT_FSIZE, &mOld);
            signal(SIGXFSZ, mOldHandler);
            mActive = false;
        }
    }

  private:
    rlimit mOld{};
    sighandler_t mOldHandler = SIG_DFL;
    bool mActive = true;
};

// Whether this process can still create files in a folder whose write permission was taken away.
bool PermissionsBindUs(const std::filesystem::path& folder) {
    std::filesystem::path probe = folder / "probe";
    // The stream is a temporary, closed at the end of this statement, so the probe is no longer
    // open when it is removed.
    bool created = static_cast<bool>(std::ofstream(probe));
    std::error_code ec;
    std::filesystem::remove(probe, ec);
    return !created;
}

TEST(SqliteStoreWriteFailure, AFullDiskKeepsTheGameOnMemoryWithOneErrorAndSaveRetries) {
    test::TempDir dir;
    auto store = SqliteStore::Open(dir.Path());
    store->SetInt("CoinsPrefsKey", 100);
    // Puts 100 in the file while writing still works, so the failure hits a store that was already
    // open and saved.
    ASSERT_TRUE(store->Save().Ok());

    LogCapture log;
    // The limit holds for the whole process, not just for the store's file.
    DiskFull full;
    for (int frame = 1; frame <= 5; ++frame) {
        store->SetInt("CoinsPrefsKey", 100 + frame);
        store->SetString("blob" + std::to_string(frame), std::string(20000, 'z'));
        store->CommitFrame();
    }
    EXPECT_EQ(store->GetInt("CoinsPrefsKey"), 105);
    EXPECT_FALSE(store->Writing());
    EXPECT_FALSE(store->Save().Ok());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "tries again at the next save"));

    full.Lift();
    // One Save must carry over everything set while writing was off: the coins at 100 + 5 = 105
    // and the 20000 characters of blob5.
    ASSERT_TRUE(store->Save().Ok());
    EXPECT_TRUE(store->Writing());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "written to"));
    store.reset();
    auto reopened = SqliteStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("CoinsPrefsKey"), 105);
    EXPECT_EQ(reopened->GetString("blob5").size(), 20000u);
}

TEST(SqliteStoreWriteFailure, ADataFolderThatCannotBeCreatedRunsOnMemoryUntilSaveCanWrite) {
    test::TempDir dir;
    // A regular file as a parent makes creating the folder fail for root as well.
    std::ofstream(dir / "blocker") << "a file where the folder should be";
    const std::filesystem::path folder = dir / "blocker" / "brindlewick";

    LogCapture log;
    auto store = SqliteStore::Open(folder);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder.string()));
    store->SetInt("CoinsPrefsKey", 400);
    store->CommitFrame();
    store->CommitFrame();
    EXPECT_EQ(store->GetInt("CoinsPrefsKey"), 400);
    EXPECT_FALSE(store->Save().Ok());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    std::filesystem::remove(dir / "blocker");
    ASSERT_TRUE(store->Save().Ok());
    store.reset();
    EXPECT_EQ(SqliteStore::Open(folder)->GetInt("CoinsPrefsKey"), 400);
}

TEST(SqliteStoreWriteFailure, AReadOnlyFolderStartsFromTheSavedValuesAndKeepsChangesUntilItIsWritable) {
    test::TempDir dir;
    {
        // Neither CommitFrame nor Save is called here, so the values read back below depend on
        // closing the store at the end of this scope.
        auto store = SqliteStore::Open(dir.Path());
        store->SetInt("CoinsPrefsKey", 250);
        store->SetString("PetName", "Mochi");
    }
    namespace fs = std::filesystem;
    // The execute bit stays so that files inside can still be reached. The database loses its own
    // write bit too, since a folder's bits do not stop writes to an existing file.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(dir.Path() / "prefs.db", fs::perms::owner_read);
    // Root ignores permission bits; a full disk is then the way to make the folder refuse writes.
    std::optional<DiskFull> full;
    if (!PermissionsBindUs(dir.Path())) {
        full.emplace();
    }

    LogCapture log;
    auto store = SqliteStore::Open(dir.Path());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(store->GetInt("CoinsPrefsKey"), 250);
    EXPECT_EQ(store->GetString("PetName"), "Mochi");
    store->SetInt("CoinsPrefsKey", 300);
    store->CommitFrame();
    EXPECT_FALSE(store->Save().Ok());
    EXPECT_EQ(store->GetInt("CoinsPrefsKey"), 300);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    // Does nothing when the limit was not needed; otherwise its destructor restores the limit
    // before the retry.
    full.reset();
    fs::permissions(dir.Path(), fs::perms::owner_all);
    fs::permissions(dir.Path() / "prefs.db", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(store->Save().Ok());
    store.reset();
    auto reopened = SqliteStore::Open(dir.Path());
    EXPECT_EQ(reopened->GetInt("CoinsPrefsKey"), 300);
    EXPECT_EQ(reopened->GetString("PetName"), "Mochi");
}

}  // namespace
}  // namespace bw
