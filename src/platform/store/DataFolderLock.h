#pragma once

#include <filesystem>
#include <string>

namespace bw {

// An exclusive hold on a data folder for the life of a run, so that two games never write the same saved progress
// (each reads the store at start and writes absolute values: the last writer would win and the other's progress
// would be lost without a word).
//
// The hold is an advisory lock on the file "brindlewick.lock" in the folder, which also records the holder's
// process id. The operating system drops it when the process ends in any way (quit, crash, SIGKILL), so a stale
// lock file never keeps a folder closed. Platforms with one process per game (the browser) always get the hold.
class DataFolderLock {
  public:
    static constexpr const char* cFileName = "brindlewick.lock";

    enum class State {
        Held,    // this run holds the folder
        InUse,   // another process holds it; Holder() says which when it could be read
        NoLock,  // the folder cannot hold a lock file (read-only, missing rights): nobody can write there
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting. Creates the folder when it is missing.
    static DataFolderLock Acquire(const std::filesystem::path& folder);

    State GetState() const { return mState; }
    bool IsHeld() const { return mState == State::Held; }
    // The process id recorded by the holder (InUse), or 0 when unknown.
    long Holder() const { return mHolder; }
    // One line for the player or the log: who holds the folder, or why no lock could be had. Empty when held.
    const std::string& Message() const { return mMessage; }

    void Release();

  private:
    int mFd = -1;
    State mState = State::NoLock;
    long mHolder = 0;
    std::string mMessage;
};

}  // namespace bw
