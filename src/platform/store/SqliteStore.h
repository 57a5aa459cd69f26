#pragma once

#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteFile.h"
#include "platform/store/ValueTable.h"

#include <filesystem>
#include <memory>

namespace bw {

// The default store: one SQLite file in the data folder, read into memory at open.
//
// Guarantees:
// - reads come from memory and never touch the disk;
// - the writes of one frame are committed to the file in one transaction by CommitFrame(); a process killed at
//   any moment keeps every value committed at an earlier frame end, and the file never needs repair;
// - Save() and the destructor (quitting) commit and checkpoint with a sync, so the values also outlive the machine;
// - a file that fails its integrity check at open is moved aside with a timestamp in its name (one error line
//   names where) and the store starts fresh;
// - when the file cannot be written (read-only folder, disk full) the game keeps running on the values in memory,
//   one error is logged, nothing more is attempted per frame, and the next Save() tries again with everything
//   changed since the last good write.
class SqliteStore final : public KeyValueStore {
  public:
    static constexpr const char* cFileName = "prefs.db";

    // Never fails: whatever goes wrong is logged and the store runs on memory until a Save() can write.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dataFolder);
    ~SqliteStore() override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void CommitFrame() override;
    Status Save() override;
    std::string Problem() const override { return mFailing ? mProblem : std::string(); }

    const std::filesystem::path& FilePath() const { return mPath; }
    // True while the file is open and the last write reached it.
    bool Writing() const { return mFile.IsOpen() && !mFailing; }
    // Keys changed in memory and not yet committed to the file.
    size_t PendingCount() const { return mDirty.size() + (mPendingClear ? 1 : 0); }

  private:
    explicit SqliteStore(std::filesystem::path file);
    Status Connect();
    void LoadForReading();
    Status WritePending();
    void ReportFailure(const Status& status);
    void Touch(std::string_view key);

    std::filesystem::path mPath;
    SqliteFile mFile;
    ValueTable mTable;
    StoreKeySet mDirty;
    bool mPendingClear = false;
    bool mFailing = false;
    std::string mProblem;  // the last failure, while mFailing
};

}  // namespace bw
