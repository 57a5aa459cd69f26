#include "platform/scene/SceneDocument.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/JsonPath.h"
#include "platform/scene/JsonSyntax.h"

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace bw {

namespace {
// The parser's working buffers are reused from one file to the next; the trees live in their documents.
simdjson::dom::parser& SharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}

using Parsed = Result<std::unique_ptr<SceneDocument>>;

std::unique_ptr<SceneDocument> Fresh(std::unique_ptr<SceneDocument> reuse, std::string label,
                                     const std::filesystem::path& file, size_t length) {
    std::unique_ptr<SceneDocument> doc = reuse ? std::move(reuse) : std::make_unique<SceneDocument>();
    doc->label = std::move(label);
    doc->file = file;
    doc->length = length;
    if (doc->capacity < length + simdjson::SIMDJSON_PADDING) {
        doc->capacity = length + simdjson::SIMDJSON_PADDING;
        doc->bytes = std::make_unique_for_overwrite<char[]>(doc->capacity);
    }
    std::memset(doc->bytes.get() + length, 0, simdjson::SIMDJSON_PADDING);
    return doc;
}

// A key's first eight bytes as one number, with its length: keys that differ there (nearly all) differ without a
// compare of their text.
struct Key {
    uint64_t head;
    std::string_view text;
    friend bool operator<(const Key& a, const Key& b) { return a.text < b.text; }
};
// `text` lies in the parser's string buffer, which the parser pads for its own wide stores: the eight bytes from its
// start are always there to read, whatever its length.
Key KeyOf(std::string_view text) {
    uint64_t head = 0;
    std::memcpy(&head, text.data(), sizeof head);
    if (text.size() < sizeof head) head &= (uint64_t{1} << (8 * text.size())) - 1;
    return Key{head, text};
}
bool Same(const Key& a, const Key& b) {
    return a.head == b.head && a.text.size() == b.text.size() &&
           (a.text.size() <= sizeof a.head || std::memcmp(a.text.data() + sizeof a.head, b.text.data() + sizeof b.head,
                                                          a.text.size() - sizeof a.head) == 0);
}

// Whether the keys (of one object) hold a repeat; `sorted` is scratch space for many keys.
const Key* RepeatIn(const Key* first, const Key* last, std::vector<Key>& sorted) {
    // Objects in scene files have a handful of keys; sort only the big ones.
    const size_t n = static_cast<size_t>(last - first);
    if (n <= 16) {
        for (size_t i = 1; i < n; ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (Same(first[i], first[j])) return first + i;
            }
        }
        return nullptr;
    }
    sorted.assign(first, last);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < n; ++i) {
        if (sorted[i].text == sorted[i - 1].text) return &sorted[i];
    }
    return nullptr;
}

// Whether any object of the parsed tree gives a key twice, read straight from the parser's tape (the layout simdjson
// documents for its DOM: one 64-bit word per value with its type in the top byte; an object or array's word holds the
// index just past its end, so what holds no object is stepped over whole; a number takes a second word; a string's
// payload is its offset in the string buffer, where a 32-bit length precedes the bytes). Much cheaper than walking
// the tree through the element API: the walk that names the place runs only when there is a repeat.
class TapeKeys {
  public:
    explicit TapeKeys(const simdjson::dom::document& tree) : mTape(tree.tape.get()), mStrings(tree.string_buf.get()) {}

    bool AnyRepeat() { return RepeatBelow(1); }  // the root value follows the root word

  private:
    char TypeAt(size_t i) const { return static_cast<char>(mTape[i] >> 56); }
    size_t EndOf(size_t i) const { return static_cast<uint32_t>(mTape[i]); }  // of an object or array
    // The index just past the value at `i`.
    size_t After(size_t i) const {
        switch (TypeAt(i)) {
            case '{':
            case '[': return EndOf(i);
            case 'l':
            case 'u':
            case 'd': return i + 2;
            default: return i + 1;
        }
    }
    bool HoldsObjects(size_t i) const { return TypeAt(i) == '{' || TypeAt(i) == '['; }
    Key KeyAt(size_t i) const {
        const uint8_t* at = mStrings + (mTape[i] & simdjson::internal::JSON_VALUE_MASK);
        uint32_t length = 0;
        std::memcpy(&length, at, sizeof length);
        return KeyOf(std::string_view(reinterpret_cast<const char*>(at + sizeof length), length));
    }

    bool RepeatBelow(size_t i) {
        const size_t last = EndOf(i) - 1;  // the closing word
        if (TypeAt(i) == '[') {
            for (size_t j = i + 1; j < last; j = After(j)) {
                if (HoldsObjects(j) && RepeatBelow(j)) return true;
            }
            return false;
        }
        if (TypeAt(i) != '{') return false;
        // The word also counts the object's members (up to 2^24 - 1): one alone cannot repeat.
        if (((mTape[i] >> 32) & simdjson::internal::JSON_COUNT_MASK) > 1) {
            mKeys.clear();
            for (size_t j = i + 1; j < last; j = After(j + 1)) mKeys.push_back(KeyAt(j));
            if (RepeatIn(mKeys.data(), mKeys.data() + mKeys.size(), mSorted)) return true;
        }
        for (size_t j = i + 1; j < last; j = After(j + 1)) {
            if (HoldsObjects(j + 1) && RepeatBelow(j + 1)) return true;
        }
        return false;
    }

    const uint64_t* mTape;
    const uint8_t* mStrings;
    std::vector<Key> mKeys;
    std::vector<Key> mSorted;
};

// The parser keeps every member of an object, so a key given twice would silently lose one of its values
// (whichever the reader happens to look at). Walks the whole tree once; the path of the first repeat is written
// into `path`.
class DuplicateKeys {
  public:
    bool Find(simdjson::dom::element value, JsonPath& path) {
        simdjson::dom::array list;
        simdjson::dom::object members;
        if (!value.get(list)) {
            size_t index = 0;
            for (simdjson::dom::element item : list) {
                const simdjson::dom::element_type type = item.type();
                if (type == simdjson::dom::element_type::ARRAY || type == simdjson::dom::element_type::OBJECT) {
                    path.PushIndex(index);
                    if (Find(item, path)) return true;
                    path.Pop();
                }
                ++index;
            }
            return false;
        }
        if (value.get(members)) return false;
        if (const std::string_view* repeated = Repeated(members)) {
            path.PushKey(*repeated);
            return true;
        }
        for (simdjson::dom::key_value_pair kv : members) {
            if (kv.value.type() != simdjson::dom::element_type::ARRAY &&
                kv.value.type() != simdjson::dom::element_type::OBJECT) {
                continue;
            }
            path.PushKey(kv.key);
            if (Find(kv.value, path)) return true;
            path.Pop();
        }
        return false;
    }

  private:
    const std::string_view* Repeated(simdjson::dom::object members) {
        mKeys.clear();
        for (simdjson::dom::key_value_pair kv : members) mKeys.push_back(KeyOf(kv.key));
        const Key* repeat = RepeatIn(mKeys.data(), mKeys.data() + mKeys.size(), mSorted);
        return repeat ? &repeat->text : nullptr;
    }

    std::vector<Key> mKeys;
    std::vector<Key> mSorted;
};

}  // namespace

const std::string& SceneDocument::Label() const {
    if (label.empty() && !file.empty()) label = ContentPaths::Label(file);
    return label;
}

Parsed SceneDocument::Parse(std::string_view text, std::string label, std::unique_ptr<SceneDocument> reuse) {
    std::unique_ptr<SceneDocument> doc = Fresh(std::move(reuse), std::move(label), {}, text.size());
    if (!text.empty()) std::memcpy(doc->bytes.get(), text.data(), text.size());
    return ParseBytes(std::move(doc));
}

Parsed SceneDocument::Load(const std::filesystem::path& file, std::unique_ptr<SceneDocument> reuse) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    // The file is read in one piece straight into the document: no stream buffer to allocate and copy through.
    if (f) std::setvbuf(f, nullptr, _IONBF, 0);
    long size = -1;
    if (f && std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (!f || size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        if (f) std::fclose(f);
        return Parsed::Failure(ContentPaths::Label(file) + ": cannot read the file");
    }
    std::unique_ptr<SceneDocument> doc = Fresh(std::move(reuse), {}, file, static_cast<size_t>(size));
    const size_t read = doc->length ? std::fread(doc->bytes.get(), 1, doc->length, f) : 0;
    std::fclose(f);
    if (read != doc->length) return Parsed::Failure(doc->Label() + ": cannot read the file");
    return ParseBytes(std::move(doc));
}

Parsed SceneDocument::ParseBytes(std::unique_ptr<SceneDocument> doc) {
    const simdjson::error_code error =
        SharedParser().parse_into_document(doc->tree, doc->bytes.get(), doc->length, false).get(doc->root);
    if (error) {
        const std::string_view text = doc->Text();
        std::string message;
        size_t offset = text.size();
        if (auto located = JsonSyntax::FindError(text, SharedParser().max_depth())) {
            offset = located->offset;
            message = located->message;
        } else {
            // The scanner and the parser disagree; keep the parser's word and point at the end.
            message = simdjson::error_message(error);
        }
        const JsonSyntax::Position at = JsonSyntax::PositionOf(text, offset);
        return Parsed::Failure(JsonSyntax::OneLine(doc->Label() + ":" + std::to_string(at.line) + ":" +
                                                   std::to_string(at.column) + ": syntax error: " + message));
    }
    JsonPath path;
    if (TapeKeys(doc->tree).AnyRepeat() && DuplicateKeys().Find(doc->root, path)) {
        return Parsed::Failure(JsonSyntax::OneLine(doc->Label() + ": " + path.ToString() + ": the key is given twice"));
    }
    return Parsed(std::move(doc));
}

}  // namespace bw
