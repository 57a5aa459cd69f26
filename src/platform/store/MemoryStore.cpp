/*
 * Forwards reads and writes to one in-memory table, so the values are gone with the object.
 */
#include "platform/store/MemoryStore.h"

namespace bw {

int MemoryStore::GetInt(std::string_view key, int defaultValue) const { return mTable.GetInt(key, defaultValue); }

float MemoryStore::GetFloat(std::string_view key, float defaultValue) const {
    return mTable.GetFloat(key, defaultValue);
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return mTable.GetString(key, defaultValue);
}

// The argument's C++ type is what tells the table which kind of value it gets, so a setter must
// not convert it to another kind on the way.
void MemoryStore::SetInt(std::string_view key, int value) { mTable.Set(key, value); }
void MemoryStore::SetFloat(std::string_view key, float value) { mTable.Set(key, value); }
void MemoryStore::SetString(std::string_view key, std::string_view value) { mTable.Set(key, std::string(value)); }

bool MemoryStore::HasKey(std::string_view key) const { return mTable.Has(key); }
void MemoryStore::DeleteKey(std::string_view key) { mTable.Erase(key); }
void MemoryStore::DeleteAll() { mTable.Clear(); }

}  // namespace bw
