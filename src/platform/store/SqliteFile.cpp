/*
 * Keeps saved values in a SQLite database with one prefs table, each row holding a key, a type
 * number and a value. Open checks the file, moves an unusable one aside and starts afresh, while
 * OpenForReading prepares only the read of all rows. Both leave prepared statements that the other
 * methods step. A write runs as Begin, then Upsert or Erase calls, then Commit or Rollback;
 * Checkpoint later moves the log into the main file.
 */
#include "platform/store/SqliteFile.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

namespace bw {

namespace {
// The value column has no declared type, so SQLite stores integers, floats and text as bound,
// without conversion. ReadAll relies on this when it compares a value's storage class with the
// type number.
constexpr const char* cSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

bool IsCorruption(int rc) {
    // Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// What went wrong, in the player's terms first: a full disk or a read-only folder is not a damaged file.
std::string Cause(sqlite3* db, int rc) {
    std::string text;
    switch (rc & 0xff) {
        case SQLITE_FULL: text = "the disk is full"; break;
        case SQLITE_READONLY: text = "the file or its folder is read-only"; break;
        case SQLITE_CANTOPEN: text = "the file or its journal cannot be opened"; break;
        case SQLITE_PERM:
        case SQLITE_AUTH: text = "permission denied"; break;
        case SQLITE_IOERR: text = "disk I/O error"; break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: text = "the file is locked by another program"; break;
        case SQLITE_NOMEM: text = "out of memory"; break;
        default: text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc); break;
    }
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    // Damage lies in the file's content, so a system error text would mislead there.
    if (systemError != 0 && (rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB) {
        text += std::string(" (") + std::strerror(systemError) + ")";
    }
    return text;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    // UTC keeps the names in time order across a change of time zone or daylight saving.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Appends to the whole file name, extension included: a.db with -wal gives a.db-wal, the name
// SQLite uses for its log.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return file.parent_path() / (file.filename().string() + suffix);
}
}  // namespace

SqliteFile::~SqliteFile() { Close(); }

void SqliteFile::Close() {
    // Statements go before the connection they belong to. sqlite3_finalize accepts null, so Close
    // also works on a half-opened object, and nulling the members makes a second call do nothing.
    for (sqlite3_stmt** statement : {&mBegin, &mCommit, &mRollback, &mUpsert, &mErase, &mEraseAll, &mSelectAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (mDb != nullptr) {
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
}

// Reads the error from the connection, so call it before another SQLite call replaces that error.
// The open leaves no handle only when memory runs out, hence the text for null.
Status SqliteFile::Failure(const char* what) const {
    std::string text = std::string(what) + ": ";
    text += mDb != nullptr ? Cause(mDb, sqlite3_extended_errcode(mDb)) : "out of memory";
    return Status::Failure(text);
}

// This code writes to the file only after the integrity check and the ownership test have passed.
// Unusable tells Open to move the file aside; Failed tells it to leave the file where it is.
SqliteFile::Check SqliteFile::OpenAndCheck(const std::filesystem::path& file, std::string& detail) {
    Close();
    int rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, const char* what) {
        // Cause needs the handle for its message, so the detail is built before Close. A failed
        // open usually still gives a handle, which Close releases too.
        detail = std::string(what) + ": " + Cause(mDb, code);
        Check check = IsCorruption(code) ? Check::Unusable : Check::Failed;
        Close();
        return check;
    };
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot open");
    }
    sqlite3_extended_result_codes(mDb, 1);

    sqlite3_stmt* check = nullptr;
    // Only a damaged file fails the check itself; a disk that cannot be read is named as such.
    auto checkFailed = [&](int code) { return fail(code, IsCorruption(code) ? "integrity check" : "cannot read it"); };
    rc = sqlite3_prepare_v2(mDb, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) {
        return checkFailed(rc);
    }
    rc = sqlite3_step(check);
    std::string verdict;
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        // The column text belongs to the statement, so it is copied before the finalize.
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        return checkFailed(rc);
    }
    // A sound database answers with the single row "ok"; otherwise the first row already names a
    // problem, so one step is enough.
    if (verdict != "ok") {
        detail = "integrity check: " + verdict;
        Close();
        return Check::Unusable;
    }

    // Our files carry the game's application id. A file without one is ours from before the id, or a fresh
    // one, only when it holds nothing but the table of values; anything else belongs to another program and is
    // moved aside like a damaged file rather than having a table added to it.
    const int64_t appId = ReadInteger("PRAGMA application_id", rc);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot read it");
    }
    // Zero means that no id was set, which the schema test below settles.
    if (appId != 0 && appId != cApplicationId) {
        char hex[16];
        // The id is a signed 32-bit number, so the mask keeps a negative one to eight digits: -1
        // prints as ffffffff.
        std::snprintf(hex, sizeof hex, "%08llx", static_cast<unsigned long long>(appId) & 0xffffffffULL);
        detail = std::string("another program's database (application id 0x") + hex + ")";
        Close();
        return Check::Unusable;
    }
    if (appId == 0) {
        std::string foreign;
        if (!ForeignSchemaObject(foreign, rc)) {
            return fail(rc, "cannot read it");
        }
        if (!foreign.empty()) {
            detail = "another program's database (it holds \"" + foreign + "\")";
            Close();
            return Check::Unusable;
        }
        const std::string stamp = "PRAGMA application_id = " + std::to_string(cApplicationId);
        if ((rc = sqlite3_exec(mDb, stamp.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            return fail(rc, "cannot mark it as the game's");
        }
    }
    sqlite3_stmt* mode = nullptr;
    rc = sqlite3_prepare_v2(mDb, "PRAGMA journal_mode=WAL", -1, &mode, nullptr);
    std::string journal;
    if (rc == SQLITE_OK && (rc = sqlite3_step(mode)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(mode, 0);
        journal = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(mode);
    if (rc != SQLITE_OK) {
        return fail(rc, "cannot switch to the write-ahead log");
    }
    // Another journal mode still gives a working store, so this is a warning and not a failure.
    if (journal != "wal") {
        Log::Warning("Saved progress " + file.string() + " runs with journal mode \"" + journal +
                     "\" instead of a write-ahead log");
    }
    // With the write-ahead log, NORMAL keeps every commit through a crash of the process; the checkpoint in
    // Save() syncs the file for a crash of the machine.
    if ((rc = sqlite3_exec(mDb, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot set synchronous mode");
    }
    // An existing prefs table of another shape passes this step and is caught when the statements
    // are prepared.
    if ((rc = sqlite3_exec(mDb, cSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, "cannot create the table of values");
    }

    struct Prepared {
        sqlite3_stmt** statement;
        const char* sql;
    };
    // BEGIN IMMEDIATE takes the write lock up front, so a locked file fails in Begin and not
    // halfway through the changes.
    const Prepared prepared[] = {
        {&mBegin, "BEGIN IMMEDIATE"},
        {&mCommit, "COMMIT"},
        {&mRollback, "ROLLBACK"},
        {&mUpsert, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&mErase, "DELETE FROM prefs WHERE key = ?1"},
        {&mEraseAll, "DELETE FROM prefs"},
        {&mSelectAll, "SELECT key, type, value FROM prefs"},
    };
    for (const Prepared& p : prepared) {
        rc = sqlite3_prepare_v3(mDb, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
        // Here SQLITE_ERROR means that the SQL does not fit the table, for example because a
        // column is missing. Other codes, such as a lock, may pass, so they leave the file in
        // place.
        if (rc == SQLITE_ERROR) {
            detail = std::string("not a saved-progress store: ") + sqlite3_errmsg(mDb);
            Close();
            return Check::Unusable;
        }
        if (rc != SQLITE_OK) {
            return fail(rc, "cannot prepare its statements");
        }
    }
    return Check::Ok;
}

// Gives the first column of the first row. Without a row the value is 0 and rc stays SQLITE_DONE,
// which the callers treat as a failure.
int64_t SqliteFile::ReadInteger(const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    int64_t value = 0;
    rc = sqlite3_prepare_v2(mDb, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return value;
}

// Finds one object that is neither prefs nor SQLite's own; name stays untouched when there is
// none, and the result only says whether the query ran. The underscore is escaped because it is a
// LIKE wildcard: otherwise a table called sqliteX would count as internal.
bool SqliteFile::ForeignSchemaObject(std::string& name, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(mDb,
                            "SELECT name FROM sqlite_master WHERE name <> 'prefs' AND name NOT LIKE 'sqlite\\_%' "
                            "ESCAPE '\\' LIMIT 1",
                            -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            name = text != nullptr ? reinterpret_cast<const char*>(text) : "?";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
}

// Tries at most twice: after an unusable file is renamed, the second try creates a new one under
// the old name. A file that merely failed to open stays, since a lock or a full disk says nothing
// about its content.
Status SqliteFile::Open(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        return Status::Failure("cannot create the data folder " + file.parent_path().string() + ": " + ec.message());
    }
    std::string detail;
    Check check = OpenAndCheck(file, detail);
    if (check == Check::Unusable) {
        // OpenAndCheck closes the connection before it reports Unusable, so this object no longer
        // has the file open during the rename.
        Result<std::filesystem::path> moved = MoveAside(file);
        if (!moved) {
            return Status::Failure("saved progress " + file.string() + " cannot be used (" + detail +
                                   ") and cannot be moved aside: " + moved.Error());
        }
        Log::Error("Saved progress " + file.string() + " cannot be used (" + detail + "); moved it to " +
                   moved->string() + " and starting with a fresh store");
        check = OpenAndCheck(file, detail);
    }
    if (check != Check::Ok) {
        return Status::Failure("saved progress " + file.string() + ": " + detail);
    }
    return {};
}

// Prepares mSelectAll and nothing else; the write statements stay null, so only reading is
// possible afterwards.
Status SqliteFile::OpenForReading(const std::filesystem::path& file) {
    // A read-only open still needs the shared-memory index beside the file; when even that cannot be created,
    // read the file as immutable. That misses a write-ahead log left by a killed run, which only a writer can
    // fold in, but gives the player everything up to the last clean exit.
    std::string uri = "file:";
    for (char c : file.string()) {
        // These characters have a meaning in a URI. A file a?b.db becomes a%3Fb.db; unescaped, the
        // name would end at the question mark.
        if (c == '%' || c == '?' || c == '#') {
            static const char cHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += cHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += cHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    const std::string attempts[] = {file.string(), uri};
    Status failed;
    for (const std::string& name : attempts) {
        Close();
        int rc = sqlite3_open_v2(name.c_str(), &mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (rc == SQLITE_OK) {
            const int64_t appId = ReadInteger("PRAGMA application_id", rc);
            // A foreign id ends the search, because the second attempt would open the same file.
            // An id of 0 goes on to the select, which fails if prefs or its columns are missing.
            if (rc == SQLITE_OK && appId != 0 && appId != cApplicationId) {
                Close();
                return Status::Failure("cannot read: another program's database");
            }
        }
        if (rc == SQLITE_OK) {
            // SQLite may put off reading the file until the first query, so an attempt counts only
            // once this select is prepared.
            rc = sqlite3_prepare_v2(mDb, "SELECT key, type, value FROM prefs", -1, &mSelectAll, nullptr);
        }
        if (rc == SQLITE_OK) {
            return {};
        }
        // Built before the next Close, while the connection still holds the error.
        failed = Failure("cannot read");
    }
    Close();
    return failed;
}

Result<std::filesystem::path> SqliteFile::MoveAside(const std::filesystem::path& file) {
    std::string suffix = ".corrupt-" + Timestamp();
    std::filesystem::path target = WithSuffix(file, suffix);
    // The time stamp counts whole seconds, so a name already taken gets -1, -2 and so on up to
    // -999.
    for (int n = 1; std::filesystem::exists(target) && n < 1000; ++n) {
        target = WithSuffix(file, suffix + "-" + std::to_string(n));
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        return Result<std::filesystem::path>::Failure("cannot rename " + file.string() + ": " + ec.message());
    }
    std::filesystem::path wal = WithSuffix(file, "-wal");
    // SQLite finds the log by name, so it moves along with its database; left behind, it would lie
    // beside the fresh store. Only the rename of the main file decides the result.
    if (std::filesystem::exists(wal, ec)) {
        std::filesystem::rename(wal, WithSuffix(target, "-wal"), ec);
    }
    // This file is an index that SQLite can rebuild from the log, so it is deleted and not kept.
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    return target;
}

// Steps once, then resets and clears the bindings whatever the result, so the statement is ready
// for its next use and keeps no pointer into a caller's string.
Status SqliteFile::Run(sqlite3_stmt* statement, const char* what) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        return Failure(what);
    }
    return {};
}

// Rows go to the callback as they are read, so it may already have received some when a failure is
// returned.
Status SqliteFile::ReadAll(const std::function<void(std::string, StoreValue)>& row) {
    if (mDb == nullptr) {
        return Status::Failure("saved progress is not open");
    }
    int rc;
    while ((rc = sqlite3_step(mSelectAll)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(mSelectAll, 0));
        // The length comes from SQLite, so a key with an embedded zero byte stays whole. Text is
        // fetched before its length because the conversion to text can change the byte count.
        std::string key(keyText != nullptr ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(mSelectAll, 0)));
        sqlite3_int64 type = sqlite3_column_int64(mSelectAll, 1);
        int column = sqlite3_column_type(mSelectAll, 2);
        if (type == static_cast<int>(StoreType::Int) && column == SQLITE_INTEGER) {
            sqlite3_int64 value = sqlite3_column_int64(mSelectAll, 2);
            // A number outside int's range falls through to the warning: 3000000000 is skipped,
            // not cut down to a wrong value.
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                row(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (type == static_cast<int>(StoreType::Float) && (column == SQLITE_FLOAT || column == SQLITE_NULL)) {
            // SQLite keeps a NaN as NULL.
            row(std::move(key),
                column == SQLITE_NULL ? std::nanf("") : static_cast<float>(sqlite3_column_double(mSelectAll, 2)));
            continue;
        } else if (type == static_cast<int>(StoreType::String) && column == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(mSelectAll, 2));
            row(std::move(key), std::string(text, static_cast<size_t>(sqlite3_column_bytes(mSelectAll, 2))));
            continue;
        }
        Log::Warning("Saved progress: the value under \"" + key + "\" is not a value of its recorded type " +
                     std::to_string(type) + "; ignoring it");
    }
    // Readies the select for the next ReadAll; rc still holds the result of the last step.
    sqlite3_reset(mSelectAll);
    if (rc != SQLITE_DONE) {
        return Failure("cannot read the saved values");
    }
    return {};
}

Status SqliteFile::Begin() { return Run(mBegin, "cannot begin a write"); }
Status SqliteFile::Commit() { return Run(mCommit, "cannot commit"); }

void SqliteFile::Rollback() {
    // Autocommit is off only inside a transaction, so nothing happens when Begin failed or SQLite
    // has already rolled back by itself, as it can on a full disk.
    if (mDb != nullptr && sqlite3_get_autocommit(mDb) == 0) {
        Run(mRollback, "cannot roll back");
    }
}

Status SqliteFile::Upsert(std::string_view key, const StoreValue& value) {
    // SQLITE_STATIC lets SQLite use the caller's bytes without a copy. That holds because Run
    // steps the statement and clears the bindings before the view can expire.
    sqlite3_bind_text(mUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    // The variant's index is the type number on disk and ReadAll compares it with StoreType, so
    // the two orders must agree, and changing them would misread existing files.
    sqlite3_bind_int(mUpsert, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(mUpsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // A double holds each finite float exactly, so the cast back in ReadAll returns the same
        // number.
        sqlite3_bind_double(mUpsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(mUpsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    return Run(mUpsert, "cannot write a value");
}

// An absent key is no error: the DELETE touches no row and still ends in SQLITE_DONE.
Status SqliteFile::Erase(std::string_view key) {
    sqlite3_bind_text(mErase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(mErase, "cannot delete a value");
}

Status SqliteFile::EraseAll() { return Run(mEraseAll, "cannot delete all values"); }

Status SqliteFile::Checkpoint() {
    if (mDb == nullptr) {
        return Status::Failure("saved progress is not open");
    }
    // TRUNCATE copies the whole log into the database file and cuts the log to zero length. A
    // reader or writer in the way gives SQLITE_BUSY, reported as a failure, while committed values
    // remain in the log.
    if (sqlite3_wal_checkpoint_v2(mDb, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        return Failure("cannot checkpoint");
    }
    return {};
}

}  // namespace bw
