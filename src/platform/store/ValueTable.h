#pragma once

#include "platform/store/StoreValue.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace bw {

struct StoreKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using StoreKeySet = std::unordered_set<std::string, StoreKeyHash, std::equal_to<>>;

// The values every store reads from: typed lookups by key without allocating. A read of the wrong type gives the
// caller's default and one warning naming the key (again only after the key is written anew), so a rule that reads
// every frame does not flood the log.
class ValueTable {
  public:
    using Map = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    const StoreValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // True when the key now holds something it did not hold before.
    bool Set(std::string_view key, StoreValue value);
    bool Erase(std::string_view key);
    void Clear();

    const Map& Values() const { return mValues; }
    size_t Size() const { return mValues.size(); }

  private:
    template <class T> const T* Typed(std::string_view key, StoreType wanted) const;

    Map mValues;
    mutable StoreKeySet mWarned;
};

}  // namespace bw
