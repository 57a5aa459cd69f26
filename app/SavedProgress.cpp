#include "SavedProgress.h"

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

#include <memory>

namespace bw {

SavedProgress::SavedProgress(const std::filesystem::path& folder) : mFolder(folder) {
    mLock = DataFolderLock::Acquire(folder);
    if (mLock.GetState() == DataFolderLock::State::InUse) {
        mThrowaway = true;
        mNotice = mLock.Message() + "; this game starts from nothing and its progress will not be saved";
        auto store = std::make_unique<MemoryStore>();
        store->SetProblem(mNotice);
        KeyValueStore::SetCurrent(std::move(store));
        return;
    }
    // Without a lock file (a read-only folder) nobody can write there either; the store reads what it can and
    // reports its own trouble.
    if (mLock.GetState() == DataFolderLock::State::NoLock) Log::Warning(mLock.Message());
    KeyValueStore::SetCurrent(SqliteStore::Open(folder));
}

SavedProgress::~SavedProgress() {
    // The store goes (and quits its file) before the folder is let go.
    KeyValueStore::SetCurrent(nullptr);
    mLock.Release();
}

Status SavedProgress::Finish() {
    if (mThrowaway) return {};
    // The store's own error line promises a next save; at quit there is none, so this one line says it all.
    const bool echo = Log::Echo();
    Log::SetEcho(false);
    const Status saved = Prefs().Save();
    Log::SetEcho(echo);
    if (saved) return {};
    const std::string file = (mFolder / SqliteStore::cFileName).string();
    if (saved.Error().find(file) != std::string::npos) return Status::Failure("progress not saved: " + saved.Error());
    return Status::Failure("progress not saved to " + file + ": " + saved.Error());
}

}  // namespace bw
