#include "platform/scene/SceneDocument.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/JsonPath.h"
#include "platform/scene/JsonSyntax.h"

#include <algorithm>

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
    doc->bytes.resize(length + simdjson::SIMDJSON_PADDING);
    std::memset(doc->bytes.data() + length, 0, simdjson::SIMDJSON_PADDING);
    return doc;
}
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
                path.PushIndex(index++);
                if (Find(item, path)) return true;
                path.Pop();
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
        for (simdjson::dom::key_value_pair kv : members) mKeys.push_back(kv.key);
        // Objects in scene files have a handful of keys; sort only the big ones.
        if (mKeys.size() <= 16) {
            for (size_t i = 1; i < mKeys.size(); ++i) {
                for (size_t j = 0; j < i; ++j) {
                    if (mKeys[i] == mKeys[j]) return &mKeys[i];
                }
            }
            return nullptr;
        }
        std::sort(mKeys.begin(), mKeys.end());
        for (size_t i = 1; i < mKeys.size(); ++i) {
            if (mKeys[i] == mKeys[i - 1]) return &mKeys[i];
        }
        return nullptr;
    }

    std::vector<std::string_view> mKeys;
};

}  // namespace

const std::string& SceneDocument::Label() const {
    if (label.empty() && !file.empty()) label = ContentPaths::Label(file);
    return label;
}

Parsed SceneDocument::Parse(std::string_view text, std::string label, std::unique_ptr<SceneDocument> reuse) {
    std::unique_ptr<SceneDocument> doc = Fresh(std::move(reuse), std::move(label), {}, text.size());
    if (!text.empty()) std::memcpy(doc->bytes.data(), text.data(), text.size());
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
    const size_t read = doc->length ? std::fread(doc->bytes.data(), 1, doc->length, f) : 0;
    std::fclose(f);
    if (read != doc->length) return Parsed::Failure(doc->Label() + ": cannot read the file");
    return ParseBytes(std::move(doc));
}

Parsed SceneDocument::ParseBytes(std::unique_ptr<SceneDocument> doc) {
    const simdjson::error_code error =
        SharedParser().parse_into_document(doc->tree, doc->bytes.data(), doc->length, false).get(doc->root);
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
    if (DuplicateKeys().Find(doc->root, path)) {
        return Parsed::Failure(JsonSyntax::OneLine(doc->Label() + ": " + path.ToString() + ": the key is given twice"));
    }
    return Parsed(std::move(doc));
}

}  // namespace bw
