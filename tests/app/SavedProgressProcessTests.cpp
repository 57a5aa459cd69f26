// Two real games on one data folder, and a game whose disk takes no writes: what the player is told, the exit
// status, and what is left in the saved progress.

#include "platform/store/DataFolderLock.h"
#include "platform/store/SqliteStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace bw {
namespace {

struct Game {
    pid_t pid = -1;
    std::filesystem::path output;
    int pipe = -1;  // with noWrites: the game's output, which no file could take
};

// Starts the game with `args`; its standard error and output go to `output`. With `noWrites`, every write past a
// file's end fails as on a full disk (RLIMIT_FSIZE 0), which binds root too.
Game Start(const std::vector<std::string>& args, const std::filesystem::path& output, bool noWrites = false) {
    Game game;
    game.output = output;
    std::vector<char*> argv;
    std::string exe = BW_GAME_EXECUTABLE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    int ends[2] = {-1, -1};
    if (noWrites && ::pipe(ends) != 0) return game;
    game.pid = fork();
    if (game.pid == 0) {
        const int fd = noWrites ? ends[1] : ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
        }
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (noWrites) {
            signal(SIGXFSZ, SIG_IGN);
            rlimit none{0, 0};
            getrlimit(RLIMIT_FSIZE, &none);
            none.rlim_cur = 0;
            setrlimit(RLIMIT_FSIZE, &none);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (noWrites) {
        ::close(ends[1]);
        game.pipe = ends[0];
    }
    return game;
}

int Wait(const Game& game) {
    if (game.pipe >= 0) {
        std::ofstream out(game.output, std::ios::binary);
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(game.pipe, buffer, sizeof buffer)) > 0) out.write(buffer, n);
        ::close(game.pipe);
    }
    int status = 0;
    waitpid(game.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lock file names its holder once the holder is past opening its store.
bool WaitForHolder(const std::filesystem::path& folder, pid_t pid) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (Read(folder / DataFolderLock::cFileName) == std::to_string(pid) + "\n") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::vector<std::string> Headless(const std::filesystem::path& data, const std::string& frames) {
    return {"--headless", "--scene",  "EngineDemo", "--no-input", "--frames",
            frames,       "--report", "/dev/null",  "--data-dir", data.string()};
}

TEST(SavedProgressProcesses, ASecondGameOnTheSameFolderIsToldWhoHoldsItAndWritesNothing) {
    test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    {
        auto store = SqliteStore::Open(data);
        store->SetInt("CoinsPrefsKey", 50);
        ASSERT_TRUE(store->Save().Ok());
    }
    // The first game plays on until it is stopped.
    Game first = Start(Headless(data, "100000000"), dir / "first.txt");
    ASSERT_TRUE(WaitForHolder(data, first.pid)) << Read(first.output);

    Game second = Start(Headless(data, "5"), dir / "second.txt");
    EXPECT_EQ(Wait(second), 0);
    const std::string said = Read(second.output);
    EXPECT_NE(said.find("is in use by another game (process " + std::to_string(first.pid) + ")"), std::string::npos)
        << said;
    EXPECT_NE(said.find("will not be saved"), std::string::npos) << said;

    // Killed outright, the first game lets go of the folder; the next game holds it and says nothing.
    kill(first.pid, SIGKILL);
    Wait(first);
    Game third = Start(Headless(data, "5"), dir / "third.txt");
    EXPECT_EQ(Wait(third), 0);
    EXPECT_EQ(Read(third.output).find("in use"), std::string::npos) << Read(third.output);
    EXPECT_EQ(SqliteStore::Open(data)->GetInt("CoinsPrefsKey"), 50);
}

TEST(SavedProgressProcesses, AGameWhoseProgressCannotBeSavedExitsNonZeroNamingTheCause) {
    test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    Game game = Start(Headless(data, "5"), dir / "out.txt", /*noWrites=*/true);
    EXPECT_EQ(Wait(game), 3);
    const std::string said = Read(game.output);
    // One closing line names the file and what went wrong with the disk, not the file's integrity.
    const std::string line = "brindlewick: progress not saved: saved progress " + (data / "prefs.db").string() + ": ";
    const size_t at = said.find(line);
    ASSERT_NE(at, std::string::npos) << said;
    const std::string cause = said.substr(at + line.size(), said.find('\n', at) - at - line.size());
    EXPECT_NE(cause.find("File too large"), std::string::npos) << cause;
    EXPECT_EQ(cause.find("integrity"), std::string::npos) << cause;
}

}  // namespace
}  // namespace bw
