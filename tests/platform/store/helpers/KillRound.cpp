/*
 * Plays one round of a crash test: it starts the child program, collects the frame numbers the
 * child prints, kills it at the deadline and compares the file left behind with those numbers. The
 * checks go from the raw database, through reopening it as a store, to the keys of the stored
 * frame, and the first one that fails ends the round with its text in `failure`. The child prints
 * a number only after committing that frame, which is why a printed number can be held against the
 * file.
 */
#include "KillRound.h"

#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

namespace bw::test {

namespace {
// Returns "ok" for a sound database, which is what SQLite's check gives as its single row, and
// otherwise the first problem or an error text. It opens for writing because a killed writer can
// leave a journal that must be rolled back, and without the create flag so that a missing file is
// not made.
std::string IntegrityVerdict(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        verdict = std::string("cannot open: ") + sqlite3_errmsg(db);
    } else {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW) {
            // Copied before the statement is finalized, which frees the text.
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        } else {
            verdict = std::string("integrity check failed: ") + sqlite3_errmsg(db);
        }
        sqlite3_finalize(check);
    }
    // Needed after a failed open too, since SQLite usually hands back a handle even then.
    sqlite3_close_v2(db);
    return verdict;
}

// The kill may cut the output in the middle of a number, so only text ended by a newline counts.
// For "41\n42\n4" the last newline is at 5 and the one before at 2, so characters 3 and 4 give 42,
// and the loose 4 is ignored.
int LastCompleteLine(const std::string& output) {
    size_t end = output.rfind('\n');
    if (end == std::string::npos) {
        return -1;
    }
    size_t begin = output.rfind('\n', end - 1);
    begin = begin == std::string::npos || end == 0 ? 0 : begin + 1;
    return std::stoi(output.substr(begin, end - begin));
}

// Returns an empty string when the keys are exactly what the child sets in `frame`. A key from
// another frame means that a commit was stored only in part. The default of -1 makes a missing key
// fail too, as frames count from 1.
std::string CheckFrame(KeyValueStore& store, int frame) {
    if (frame == 0) {
        return store.HasKey("k0") ? "keys present with no frame stored" : "";
    }
    for (int k = 0; k < 16; ++k) {
        std::string key = "k";
        key += std::to_string(k);
        if (store.GetInt(key, -1) != frame) {
            std::string failure = key;
            failure.append(" = ").append(std::to_string(store.GetInt(key, -1)));
            return failure.append(" in frame ").append(std::to_string(frame));
        }
    }
    if (store.GetFloat("f", -1.0f) != static_cast<float>(frame)) {
        return "f does not match frame " + std::to_string(frame);
    }
    // The space after the number keeps frame 12 from accepting the text of frame 120.
    if (store.GetString("s").rfind("frame " + std::to_string(frame) + " ", 0) != 0) {
        return "s does not match frame " + std::to_string(frame);
    }
    // The child deletes this key on even frames, so a lost deletion shows up here as well as a
    // lost write.
    if (store.HasKey("odd") != (frame % 2 == 1)) {
        return "odd is " + std::string(store.HasKey("odd") ? "present" : "absent") + " in frame " +
               std::to_string(frame);
    }
    return "";
}
}  // namespace

KillRound RunKillRound(const std::string& childProgram, const std::filesystem::path& folder,
                       std::chrono::microseconds killAfter, int previousFrame) {
    KillRound round;
    int out[2];
    if (pipe(out) != 0) {
        round.failure = "pipe failed";
        return round;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::string folderText = folder.string();
    char* args[] = {const_cast<char*>(childProgram.c_str()), folderText.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, childProgram.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds its own copy of the write end, read would never report the end of the
    // output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        round.failure = "cannot start " + childProgram;
        return round;
    }

    // Keep draining the pipe so the child never stalls on a full pipe before the kill.
    std::string output;
    char buffer[4096];
    auto deadline = std::chrono::steady_clock::now() + killAfter;
    bool killed = false;
    for (;;) {
        // Rounds down to whole milliseconds, so with 900 microseconds left the kill comes at once.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!killed && left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
        }
        pollfd p{out[0], POLLIN, 0};
        poll(&p, 1, killed ? 1000 : static_cast<int>(std::max<long>(0, left.count())));
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            // The loop runs on after the kill until the pipe is empty and closed, so numbers
            // printed just before it still count.
            break;
        }
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that exits by itself was not interrupted, so the round would prove nothing.
    if (!killed || !WIFSIGNALED(status)) {
        round.failure = "the child ended before the kill (status " + std::to_string(status) + ")";
        return round;
    }

    round.reportedFrame = LastCompleteLine(output);
    std::filesystem::path file = folder / SqliteStore::cFileName;
    // An early kill can land before the child has created the file, which is no failure.
    if (std::filesystem::exists(file)) {
        std::string verdict = IntegrityVerdict(file);
        if (verdict != "ok") {
            round.failure = "integrity check: " + verdict;
            return round;
        }
    }
    LogCapture log;
    auto store = SqliteStore::Open(folder);
    if (log.Count(LogLevel::Error) > 0) {
        round.failure = "reopening logged: " + log.Lines().front().text;
        return round;
    }
    round.storedFrame = store->GetInt("frame", 0);
    int committed = std::max(round.reportedFrame, previousFrame);
    // One frame more is allowed because the kill can fall between a commit and its report. With 41
    // reported and 30 from the round before, 41 or 42 passes; with nothing reported (-1), 30 or 31
    // does.
    if (round.storedFrame < committed || round.storedFrame > committed + 1) {
        round.failure = "stored frame " + std::to_string(round.storedFrame) + " after reported frame " +
                        std::to_string(round.reportedFrame) + " (previous round " + std::to_string(previousFrame) + ")";
        return round;
    }
    round.failure = CheckFrame(*store, round.storedFrame);
    return round;
}

}  // namespace bw::test
