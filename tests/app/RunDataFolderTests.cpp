/*
 * Checks which folder RunDataFolder::Choose picks for a run's saved data. The second argument says
 * whether the run is headless; a folder named in the options or in BW_DATA_DIR is used as it is
 * and is not a throwaway. The environment belongs to the whole process, so each test first clears
 * the variable through ScopedDataDirEnv, which puts the old value back at the end.
 */
#include "RunDataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace bw {
namespace {

// Sets or clears BW_DATA_DIR for the life of the object.
class ScopedDataDirEnv {
  public:
    explicit ScopedDataDirEnv(const char* value) {
        // The old value is copied into a string because the pointer from getenv may become invalid
        // once setenv or unsetenv runs.
        if (const char* old = std::getenv("BW_DATA_DIR")) mOld = old;
        if (value) {
            setenv("BW_DATA_DIR", value, 1);
        } else {
            unsetenv("BW_DATA_DIR");
        }
    }
    ~ScopedDataDirEnv() {
        if (mOld) {
            setenv("BW_DATA_DIR", mOld->c_str(), 1);
        } else {
            unsetenv("BW_DATA_DIR");
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had changed it.
    ScopedDataDirEnv(const ScopedDataDirEnv&) = delete;
    ScopedDataDirEnv& operator=(const ScopedDataDirEnv&) = delete;

  private:
    std::optional<std::string> mOld;
};

TEST(RunDataFolder, HeadlessRunsGetAFreshThrowawayFolderUnlessOneIsNamed) {
    ScopedDataDirEnv unset(nullptr);
    RunnerOptions options;
    std::filesystem::path first;
    {
        auto folder = RunDataFolder::Choose(options, true);
        ASSERT_TRUE(folder) << folder.Error();
        EXPECT_TRUE((*folder)->IsThrowaway());
        first = (*folder)->Path();
        EXPECT_TRUE(std::filesystem::is_directory(first));
        EXPECT_TRUE(std::filesystem::is_empty(first));
        auto second = RunDataFolder::Choose(options, true);
        ASSERT_TRUE(second);
        // The first folder is still held here, so both exist at the same moment and must differ.
        EXPECT_NE((*second)->Path(), first) << "two runs at once must not share a save";
    }
    EXPECT_FALSE(std::filesystem::exists(first)) << "the throwaway folder goes when the run ends";

    options.dataDir = "/tmp/named-saves";
    auto named = RunDataFolder::Choose(options, true);
    ASSERT_TRUE(named);
    EXPECT_FALSE((*named)->IsThrowaway());
    EXPECT_EQ((*named)->Path(), "/tmp/named-saves");

    // This guard nests inside the one above. It is destroyed first and clears the variable again,
    // then the outer one restores what the test was started with.
    ScopedDataDirEnv env("/tmp/env-saves");
    // Fresh options are needed because the earlier ones still name a folder, and here the path
    // must come from the variable alone.
    auto fromEnv = RunDataFolder::Choose(RunnerOptions{}, true);
    ASSERT_TRUE(fromEnv);
    EXPECT_FALSE((*fromEnv)->IsThrowaway());
    EXPECT_EQ((*fromEnv)->Path(), "/tmp/env-saves");
}

TEST(RunDataFolder, TheWindowKeepsThePlayersOwnSave) {
    ScopedDataDirEnv unset(nullptr);
    auto folder = RunDataFolder::Choose(RunnerOptions{}, false);
    // A machine without a home folder is no failure of the code, so the test is skipped there.
    if (!folder) GTEST_SKIP() << "no home folder here: " << folder.Error();
    EXPECT_FALSE((*folder)->IsThrowaway());
    EXPECT_EQ((*folder)->Path().filename(), "brindlewick");
}

}  // namespace
}  // namespace bw
