#include "platform/store/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace bw {

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mState(std::exchange(other.mState, State::NoLock)), mHolder(other.mHolder),
      mMessage(std::move(other.mMessage)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        mFd = std::exchange(other.mFd, -1);
        mState = std::exchange(other.mState, State::NoLock);
        mHolder = other.mHolder;
        mMessage = std::move(other.mMessage);
    }
    return *this;
}

void DataFolderLock::Release() {
#if !defined(__EMSCRIPTEN__)
    if (mFd >= 0) {
        // Closing the descriptor drops the lock; the file stays, so the next run need not create it again.
        ::close(mFd);
        mFd = -1;
    }
#endif
    if (mState == State::Held) mState = State::NoLock;
}

DataFolderLock DataFolderLock::Acquire(const std::filesystem::path& folder) {
    DataFolderLock lock;
#if defined(__EMSCRIPTEN__)
    (void)folder;
    lock.mState = State::Held;
#else
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / cFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool writable = fd >= 0;
    // In a read-only folder an existing lock file can still be locked for reading, which keeps the rule simple:
    // whoever holds it is the only one who may try to write.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        lock.mState = State::NoLock;
        lock.mMessage = "cannot lock the data folder " + folder.string() + " (" + std::strerror(errno) + ")";
        return lock;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            char text[32] = {};
            const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            long pid = 0;
            for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9' && pid < 100000000; ++i) {
                pid = pid * 10 + (text[i] - '0');
            }
            lock.mHolder = pid;
            lock.mState = State::InUse;
            lock.mMessage = "the saved progress in " + folder.string() + " is in use by another game" +
                            (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string());
        } else {
            lock.mState = State::NoLock;
            lock.mMessage = "cannot lock the data folder " + folder.string() + " (" + std::strerror(error) + ")";
        }
        ::close(fd);
        return lock;
    }
    if (writable) {
        const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
            // The lock holds all the same; only the holder's id is missing for a second run's message.
        }
    }
    lock.mFd = fd;
    lock.mState = State::Held;
#endif
    return lock;
}

}  // namespace bw
