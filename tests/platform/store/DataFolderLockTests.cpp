/*
 * Checks that a data folder can be held by one process at a time. The parent takes the lock and
 * forks children that try for the same folder and answer through their exit status, 0 meaning the
 * child saw what was expected.
 */
#include "platform/store/DataFolderLock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace bw {
namespace {

// Runs `body` in a child process and hands back its exit status.
template <class F> int InChild(F body) {
    const pid_t pid = fork();
    // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, which
    // would otherwise run twice.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which cannot pass for the expected 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLock, AnotherProcessFindsTheFolderHeldAndLearnsTheHoldersIdUntilItIsLetGo) {
    test::TempDir dir;
    const auto folder = dir / "fresh" / "data";
    DataFolderLock mine = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(mine.IsHeld()) << mine.Message();
    const long me = static_cast<long>(getpid());
    EXPECT_EQ(InChild([&] {
                  // The child returns a code because a failed EXPECT in its copy of the process
                  // would not reach the parent's results.
                  DataFolderLock theirs = DataFolderLock::Acquire(folder);
                  const bool told = theirs.GetState() == DataFolderLock::State::InUse && theirs.Holder() == me &&
                                    theirs.Message().find("process " + std::to_string(me)) != std::string::npos;
                  return told ? 0 : 1;
              }),
              0);
    mine.Release();
    EXPECT_EQ(InChild([&] { return DataFolderLock::Acquire(folder).IsHeld() ? 0 : 1; }), 0);
    // A move hands the hold over rather than letting go.
    DataFolderLock first = DataFolderLock::Acquire(folder);
    DataFolderLock moved = std::move(first);
    EXPECT_TRUE(moved.IsHeld());
    // The codes are swapped here: 0 means the child was refused, so the moved lock still holds the
    // folder.
    EXPECT_EQ(InChild([&] { return DataFolderLock::Acquire(folder).IsHeld() ? 1 : 0; }), 0);
}

}  // namespace
}  // namespace bw
