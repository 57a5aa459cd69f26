#include "platform/core/Engine.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreCommitter.h"
#include "support/SceneTestContext.h"
#include "support/StoreSwap.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace bw {
namespace {

// The app installs the SQLite store and the committer; a value set during a frame is in the file once that
// frame has ended, and not before.
TEST(StoreCommitter, CommitsTheFramesWritesToTheFileAtTheFrameEnd) {
    test::TempDir dir;
    test::SceneTestContext context;
    test::StoreSwap swap(SqliteStore::Open(dir.Path()));
    auto& store = static_cast<SqliteStore&>(Prefs());
    context.GetEngine().AddSubsystem<StoreCommitter>();

    Prefs().SetInt("CoinsPrefsKey", 425);
    Prefs().SetFloat("level_progress_Game", 0.5f);
    EXPECT_EQ(store.PendingCount(), 2u);
    context.Step();
    EXPECT_EQ(store.PendingCount(), 0u);

    // A second store on the same file sees what was committed, without any Save().
    auto reader = SqliteStore::Open(dir.Path());
    EXPECT_EQ(reader->GetInt("CoinsPrefsKey", 0), 425);
    EXPECT_FLOAT_EQ(reader->GetFloat("level_progress_Game", 0.0f), 0.5f);
    reader.reset();
}

TEST(StoreCommitter, LeavesAFrameWithoutWritesAlone) {
    test::TempDir dir;
    test::SceneTestContext context;
    test::StoreSwap swap(SqliteStore::Open(dir.Path()));
    context.GetEngine().AddSubsystem<StoreCommitter>();
    context.Step(3);
    EXPECT_TRUE(static_cast<SqliteStore&>(Prefs()).Writing());
    EXPECT_FALSE(context.Logs().Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace bw
