#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Where the loader is inside a document, as the stack of keys and indices from the root, printed like
// `objects[3].components[1].Speed`. Keys are views into the parsed document, which outlives the path.
// A position can be saved and printed later, for errors found after the walk (references, validation). Saving
// is cheap because saved positions share their common prefixes: each stack entry is stored at most once.
class JsonPath {
  public:
    using SavedId = uint32_t;

    void PushKey(std::string_view key) {
        mStack.push_back(Entry{Segment{key.data(), static_cast<uint32_t>(key.size()), -1}, cNone});
    }
    void PushIndex(size_t index) { mStack.push_back(Entry{Segment{nullptr, 0, static_cast<int64_t>(index)}, cNone}); }
    void Pop() { mStack.pop_back(); }
    size_t Depth() const { return mStack.size(); }

    std::string ToString() const;

    SavedId Save();
    std::string ToString(SavedId saved) const;
    // Makes a saved position current again.
    void Restore(SavedId saved);

  private:
    static constexpr uint32_t cNone = UINT32_MAX;
    struct Segment {
        const char* key;
        uint32_t length;
        int64_t index;  // >= 0 for an array index, else a key
    };
    struct Entry {
        Segment segment;
        uint32_t node;  // its saved copy, once saved
    };
    struct Node {
        Segment segment;
        uint32_t parent;
    };
    static void Append(std::string& out, const Segment& s);
    std::vector<Segment> Chain(SavedId saved) const;

    std::vector<Entry> mStack;
    std::vector<Node> mNodes;
};

// Pushes on construction, pops on destruction.
class JsonPathScope {
  public:
    JsonPathScope(JsonPath& path, std::string_view key) : mPath(path) { mPath.PushKey(key); }
    JsonPathScope(JsonPath& path, size_t index) : mPath(path) { mPath.PushIndex(index); }
    ~JsonPathScope() { mPath.Pop(); }
    JsonPathScope(const JsonPathScope&) = delete;
    JsonPathScope& operator=(const JsonPathScope&) = delete;

  private:
    JsonPath& mPath;
};

}  // namespace bw
