#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bw {

// A string-to-string map that remembers the order its keys were first added: the catalogue's maps are read
// both by key and in catalogue order.
class OrderedStringMap {
  public:
    using Entry = std::pair<std::string, std::string>;

    // Adds the key at the end, or replaces the value of a key already present (keeping its place).
    void Set(std::string key, std::string value) {
        auto found = mIndex.find(key);
        if (found != mIndex.end()) {
            mEntries[found->second].second = std::move(value);
            return;
        }
        mIndex.emplace(key, mEntries.size());
        mEntries.emplace_back(std::move(key), std::move(value));
    }
    // The value, or null when the key is absent.
    const std::string* Find(std::string_view key) const {
        auto found = mIndex.find(std::string(key));
        return found == mIndex.end() ? nullptr : &mEntries[found->second].second;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    size_t Size() const { return mEntries.size(); }
    bool Empty() const { return mEntries.empty(); }
    void Clear() {
        mEntries.clear();
        mIndex.clear();
    }
    const std::vector<Entry>& Entries() const { return mEntries; }
    std::vector<Entry>::const_iterator begin() const { return mEntries.begin(); }
    std::vector<Entry>::const_iterator end() const { return mEntries.end(); }

  private:
    std::vector<Entry> mEntries;
    std::unordered_map<std::string, size_t> mIndex;
};

}  // namespace bw
