/*
 * Keeps the values in memory and writes changes to one database file in batches. Setters and
 * deletes change mTable at once and note the key in mDirty, or set mPendingClear for a full clear.
 * WritePending later turns each noted key into an upsert or an erase inside one transaction.
 * CommitFrame does this per frame; Save also reconnects when the file is closed, and checkpoints.
 * Once ReportFailure has set mFailing, frame commits stop until a Save succeeds.
 */
#include "platform/store/SqliteStore.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <vector>

namespace bw {

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& dataFolder) {
    // Uses new directly because the constructor is private, out of reach of std::make_unique.
    std::unique_ptr<SqliteStore> store(new SqliteStore(dataFolder / cFileName));
    Status connected = store->Connect();
    if (!connected) {
        store->ReportFailure(connected);
        store->LoadForReading();
    }
    return store;
}

SqliteStore::SqliteStore(std::filesystem::path file) : mPath(std::move(file)) {}

SqliteStore::~SqliteStore() {
    // A closed file with pending changes gets one last try, since Save reconnects; with nothing
    // pending there is no reason to reopen it.
    if (mFile.IsOpen() || PendingCount() > 0) {
        Save();
    }
}

Status SqliteStore::Connect() {
    Status opened = mFile.Open(mPath);
    if (!opened) {
        return opened;
    }
    // Values changed here since the last good write win over the file; everything else comes from the file.
    Status read = mFile.ReadAll([this](std::string key, StoreValue value) {
        // A key deleted while the file was closed is in mDirty but not in mTable; without this
        // test its old row would bring it back. After DeleteAll no row is taken, since the next
        // write erases them all.
        if (!mPendingClear && mDirty.find(key) == mDirty.end()) {
            mTable.Set(key, std::move(value));
        }
    });
    if (!read) {
        // Leaves IsOpen() false, so the next Save starts over from Connect and does not write
        // through a file that was only partly read.
        mFile.Close();
    }
    return read;
}

void SqliteStore::LoadForReading() {
    std::error_code ec;
    if (!std::filesystem::exists(mPath, ec) || !mFile.OpenForReading(mPath)) {
        return;
    }
    Status read = mFile.ReadAll([this](std::string key, StoreValue value) { mTable.Set(key, std::move(value)); });
    // Closed again so that CommitFrame stays out and a later Save goes through Connect to open the
    // file for writing.
    mFile.Close();
    if (read) {
        Log::Info("Saved progress read from " + mPath.string() + " (" + std::to_string(mTable.Size()) +
                  " values); changes stay in memory until it can be written");
    }
}

void SqliteStore::Touch(std::string_view key) {
    if (mDirty.find(key) == mDirty.end()) {
        mDirty.emplace(key);
    }
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) const { return mTable.GetInt(key, defaultValue); }

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    return mTable.GetFloat(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return mTable.GetString(key, defaultValue);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    if (mTable.Set(key, value)) {
        Touch(key);
    }
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    if (mTable.Set(key, value)) {
        Touch(key);
    }
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    if (mTable.Set(key, std::string(value))) {
        Touch(key);
    }
}

bool SqliteStore::HasKey(std::string_view key) const { return mTable.Has(key); }

void SqliteStore::DeleteKey(std::string_view key) {
    // Without the file, a key may exist there that memory never saw; the delete must still reach it.
    if (mTable.Erase(key) || !mFile.IsOpen()) {
        Touch(key);
    }
}

void SqliteStore::DeleteAll() {
    mTable.Clear();
    // EraseAll covers the keys noted so far; keys set after this are noted anew.
    mDirty.clear();
    mPendingClear = true;
}

Status SqliteStore::WritePending() {
    if (PendingCount() == 0) {
        return {};
    }
    Status status = mFile.Begin();
    // The clear must run before the upserts, or it would wipe values set after DeleteAll.
    if (status && mPendingClear) {
        status = mFile.EraseAll();
    }
    // In key order, so the table's pages are visited once each rather than in hash order.
    std::vector<const std::string*> keys;
    keys.reserve(mDirty.size());
    for (const std::string& key : mDirty) {
        keys.push_back(&key);
    }
    std::sort(keys.begin(), keys.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (auto it = keys.begin(); status && it != keys.end(); ++it) {
        // The value is looked up only now, so repeated changes cost one write: setting "a" to 1,
        // then to 2, then deleting it leaves one entry, Find gives null and a single Erase runs.
        const StoreValue* value = mTable.Find(**it);
        status = value != nullptr ? mFile.Upsert(**it, *value) : mFile.Erase(**it);
    }
    if (status) {
        status = mFile.Commit();
    }
    if (!status) {
        mFile.Rollback();
        return status;
    }
    // Forgotten only after the commit, so a failed transaction leaves every change noted for the
    // next try.
    mDirty.clear();
    mPendingClear = false;
    return {};
}

void SqliteStore::CommitFrame() {
    if (mFailing || !mFile.IsOpen()) {
        return;
    }
    Status written = WritePending();
    if (!written) {
        ReportFailure(written);
    }
}

Status SqliteStore::Save() {
    Status status = mFile.IsOpen() ? Status() : Connect();
    if (status) {
        status = WritePending();
    }
    if (status) {
        // Runs even with nothing pending, because earlier frame commits may still sit only in the
        // write-ahead log.
        status = mFile.Checkpoint();
    }
    if (!status) {
        ReportFailure(status);
        return status;
    }
    if (mFailing) {
        mFailing = false;
        Log::Info("Saved progress is written to " + mPath.string() + " again");
    }
    return {};
}

void SqliteStore::ReportFailure(const Status& status) {
    // The text follows the latest failure, while the log gets only the first one until a Save
    // succeeds.
    mProblem = "progress cannot be saved to " + mPath.string() + ": " + status.Error();
    if (mFailing) {
        return;
    }
    mFailing = true;
    Log::Error("Could not write saved progress to " + mPath.string() + " (" + status.Error() +
               "); the game keeps its values in memory and tries again at the next save");
}

}  // namespace bw
