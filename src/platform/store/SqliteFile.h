#pragma once

#include "platform/core/Result.h"
#include "platform/store/StoreValue.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace bw {

// One saved-progress file: the table of typed values in a SQLite database in WAL mode. Keys and values are
// always bound as parameters. This class knows SQLite; SqliteStore decides when to write and what to do when a
// write fails.
class SqliteFile {
  public:
    // Written into every file the game makes (PRAGMA application_id), so another program's database is never
    // taken for saved progress.
    static constexpr int64_t cApplicationId = 0x42575052;

    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens `file`, creating its folder and the file when missing. A file that fails its integrity check, or that
    // is some other database, is moved aside (an error line names where) and a fresh file takes its place.
    // Failure means the file could not be opened for writing (folder not writable, disk full, ...).
    Status Open(const std::filesystem::path& file);
    // Opens an existing file only to ReadAll() it, for when it cannot be opened for writing.
    Status OpenForReading(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return mDb != nullptr; }

    // Calls `row` for every stored value. A row that is not a value of a known type is skipped with a warning.
    Status ReadAll(const std::function<void(std::string, StoreValue)>& row);

    // A write transaction: Begin, any Upsert/Erase/EraseAll, then Commit; after a failed step, Rollback.
    Status Begin();
    Status Upsert(std::string_view key, const StoreValue& value);
    Status Erase(std::string_view key);
    Status EraseAll();
    Status Commit();
    void Rollback();

    // Copies the write-ahead log into the database file and syncs it to the disk.
    Status Checkpoint();

    // Renames `file` (and its write-ahead log) to a name with the current time and drops its shared-memory index.
    static Result<std::filesystem::path> MoveAside(const std::filesystem::path& file);

  private:
    enum class Check { Ok, Unusable, Failed };
    Check OpenAndCheck(const std::filesystem::path& file, std::string& detail);
    // The first column of the first row of `sql`; `rc` is SQLITE_OK when it could be read.
    int64_t ReadInteger(const char* sql, int& rc);
    // The name of a table, index, view or trigger that is not the store's own, or "" when there is none.
    bool ForeignSchemaObject(std::string& name, int& rc);
    Status Run(sqlite3_stmt* statement, const char* what);
    Status Failure(const char* what) const;

    sqlite3* mDb = nullptr;
    sqlite3_stmt* mBegin = nullptr;
    sqlite3_stmt* mCommit = nullptr;
    sqlite3_stmt* mRollback = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mErase = nullptr;
    sqlite3_stmt* mEraseAll = nullptr;
    sqlite3_stmt* mSelectAll = nullptr;
};

}  // namespace bw
