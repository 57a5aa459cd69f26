#pragma once

#include "platform/core/Result.h"

#include <memory>
#include <string>
#include <string_view>

namespace bw {

// Saved progress: int, float and string values by key, read from memory.
//
// Contract for every backend:
// - a Get of an absent key gives the caller's default; a Get of the wrong type gives the default and a warning
//   naming the key;
// - Set/Delete take effect for reads at once and never fail in the caller's face; where they reach the disk is the
//   backend's business: CommitFrame() hands the frame's changes to the backend, Save() makes everything so far
//   durable and reports whether it could;
// - one thread: the game's main thread.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // The frame loop calls this once at the end of every frame. Changes made during the frame are committed
    // together: after a crash either all of them are kept or none.
    virtual void CommitFrame() = 0;
    // Commits and makes durable everything written so far. On failure the values stay in memory and the next
    // Save() tries again.
    virtual Status Save() = 0;
    // Why the progress made in this run is not reaching the disk, in one line for the player (the disk is full,
    // the folder is read-only, another game holds it); empty while everything is being kept.
    virtual std::string Problem() const { return {}; }

    // The store the game's rules read and write. Until one is installed this is a MemoryStore, so rules and their
    // tests work without any set-up.
    static KeyValueStore& Current();
    // Installs `store` (a null pointer installs a fresh MemoryStore) and hands back the previous one.
    static std::unique_ptr<KeyValueStore> SetCurrent(std::unique_ptr<KeyValueStore> store);
};

// Short for KeyValueStore::Current().
inline KeyValueStore& Prefs() { return KeyValueStore::Current(); }

}  // namespace bw
