// The game started as a person at a terminal starts it: `brindlewick --headless` in a process of its own.

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace bw {
namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string stderrText;
};

// Runs the game headless with `home` as the player's home folder and no data folder named; stdout (the report)
// is thrown away.
GameRun Headless(const fs::path& home, const std::string& arguments) {
    const std::string command = "env -u BW_DATA_DIR -u XDG_DATA_HOME HOME=" + home.string() +
                                " ASAN_OPTIONS=detect_leaks=0 " + BW_GAME_EXECUTABLE + " --headless " + arguments +
                                " 2>&1 >/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.stderrText.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string LineStarting(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('\n', at) - at);
}

TEST(HeadlessRun, IdenticalRunsStartFromAFreshSaveAndTheSummaryComesLast) {
    test::TempDir home("bw-headless-home");
    const std::string args = "--scene Game --seconds 1 --no-input";
    const GameRun first = Headless(home.Path(), args);
    const GameRun second = Headless(home.Path(), args);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    ASSERT_EQ(second.exitCode, 0) << second.stderrText;

    const std::string balance = LineStarting(first.stderrText, "  balance: ");
    ASSERT_FALSE(balance.empty()) << first.stderrText;
    EXPECT_EQ(LineStarting(second.stderrText, "  balance: "), balance) << "the second run saw the first one's save";
    EXPECT_FALSE(fs::exists(home.Path() / ".local" / "share" / "brindlewick"))
        << "a headless run must leave the player's own save alone";

    // The summary opens with the place and its scene, and no log line follows it.
    const size_t summary = first.stderrText.rfind("House (scene Game): 60 frames");
    ASSERT_NE(summary, std::string::npos) << first.stderrText;
    EXPECT_EQ(first.stderrText.find("\n[", summary), std::string::npos) << first.stderrText.substr(summary);
}

TEST(HeadlessRun, ANamedDataFolderKeepsItsSaveAcrossRuns) {
    test::TempDir home("bw-headless-home");
    test::TempDir data("bw-headless-data");
    const std::string args = "--scene Game --seconds 1 --no-input --data-dir=" + data.Path().string();
    const GameRun first = Headless(home.Path(), args);
    ASSERT_EQ(first.exitCode, 0) << first.stderrText;
    EXPECT_TRUE(fs::exists(data.Path() / "prefs.db"));
    const GameRun bad = Headless(home.Path(), "--data-dir=");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.stderrText.find("--data-dir needs a value"), std::string::npos) << bad.stderrText;
}

}  // namespace
}  // namespace bw
