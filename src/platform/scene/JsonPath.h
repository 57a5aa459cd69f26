#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Where the loader is inside a document, as the stack of keys and indices from the root, printed like
// `objects[3].components[1].Speed`. Keys are views into the parsed document, which outlives the path.
// A position can be saved cheaply and printed later, for errors found after the walk (references, validation).
class JsonPath {
public:
    using SavedId = uint32_t;

    void PushKey(std::string_view key) { mStack.push_back(Segment{key.data(), key.size(), -1}); }
    void PushIndex(size_t index) { mStack.push_back(Segment{nullptr, 0, static_cast<int64_t>(index)}); }
    void Pop() { mStack.pop_back(); }
    size_t Depth() const { return mStack.size(); }

    std::string ToString() const { return Print(mStack.data(), mStack.size()); }

    SavedId Save();
    std::string ToString(SavedId saved) const;
    // Makes a saved position current again.
    void Restore(SavedId saved);

private:
    struct Segment {
        const char* key;
        size_t length;
        int64_t index; // >= 0 for an array index, else a key
    };
    static std::string Print(const Segment* segments, size_t count);

    std::vector<Segment> mStack;
    std::vector<Segment> mArena;
    std::vector<std::pair<uint32_t, uint32_t>> mSaved; // (start in arena, count)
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

} // namespace bw
