/*
 * Checks how the data folder is chosen from a command line flag, BW_DATA_DIR, XDG_DATA_HOME and
 * HOME, in that order. Each case sets or clears the three variables, calls DataFolder::Resolve
 * with the flag, and compares the path or part of the error. The variables belong to the whole
 * process, so scoped objects put the old values back afterwards.
 */
#include "platform/store/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace bw {
namespace {

// Sets (or unsets, for nullopt) an environment variable for the life of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : mName(name) {
        // Copies the old value at once, since the pointer from getenv may stop being valid when
        // the variable is changed below.
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty mOld means the variable was not set before, which differs from being set to "",
        // so it is removed again.
        if (mOld) {
            setenv(mName, mOld->c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* mName;
    std::optional<std::string> mOld;
};

struct FolderCase {
    const char* name;
    std::optional<std::string> flag;  // what the command line gave with --data-dir
    std::optional<std::string> dataDirEnv;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;  // the folder, or "error: " + a fragment of the error
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class DataFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderChoice, FollowsFlagThenEnvironmentThenXdgThenHome) {
    const FolderCase& c = GetParam();
    // All three are set before Resolve() runs, so nothing from the tester's own environment can
    // decide a case.
    ScopedEnv dataDir("BW_DATA_DIR", c.dataDirEnv);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    Result<std::filesystem::path> folder = DataFolder::Resolve(c.flag);
    if (c.expected.rfind("error: ", 0) == 0) {
        ASSERT_FALSE(folder.Ok());
        // substr(7) drops "error: ", so "error: BW_DATA_DIR" looks for "BW_DATA_DIR" in the
        // message.
        EXPECT_NE(folder.Error().find(c.expected.substr(7)), std::string::npos) << folder.Error();
    } else {
        ASSERT_TRUE(folder.Ok()) << folder.Error();
        EXPECT_EQ(folder->string(), c.expected);
    }
}

// Lower-ranked sources are filled in as well, so a wrong order shows up as a wrong path. Empty
// strings count as not given, and a relative XDG path is passed over for HOME. The flag and
// BW_DATA_DIR are used as they stand, while XDG_DATA_HOME and HOME get a subfolder added.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoice,
    ::testing::Values(
        FolderCase{"FlagWins", "/tmp/a", "/tmp/env", "/xdg", "/home/p", "/tmp/a"},
        FolderCase{"EnvironmentNext", std::nullopt, "/tmp/env", "/xdg", "/home/p", "/tmp/env"},
        FolderCase{"EmptyFlagIsNoFlag", "", "/tmp/env", "/xdg", "/home/p", "/tmp/env"},
        FolderCase{"XdgDataHome", {}, std::nullopt, "/xdg", "/home/p", "/xdg/brindlewick"},
        FolderCase{"RelativeXdgIsIgnored", {}, std::nullopt, "rel/xdg", "/home/p", "/home/p/.local/share/brindlewick"},
        FolderCase{"EmptyEnvironmentIsIgnored", {}, "", "", "/home/p", "/home/p/.local/share/brindlewick"},
        FolderCase{"NothingToGoOn", {}, std::nullopt, std::nullopt, std::nullopt, "error: BW_DATA_DIR"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bw
