#include "platform/scene/SceneDocument.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/JsonSyntax.h"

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

std::unique_ptr<SceneDocument> Fresh(std::unique_ptr<SceneDocument> reuse, std::string label, size_t length) {
    std::unique_ptr<SceneDocument> doc = reuse ? std::move(reuse) : std::make_unique<SceneDocument>();
    doc->label = std::move(label);
    doc->length = length;
    doc->bytes.resize(length + simdjson::SIMDJSON_PADDING);
    std::memset(doc->bytes.data() + length, 0, simdjson::SIMDJSON_PADDING);
    return doc;
}
}  // namespace

Parsed SceneDocument::Parse(std::string_view text, std::string label, std::unique_ptr<SceneDocument> reuse) {
    std::unique_ptr<SceneDocument> doc = Fresh(std::move(reuse), std::move(label), text.size());
    if (!text.empty()) std::memcpy(doc->bytes.data(), text.data(), text.size());
    return ParseBytes(std::move(doc));
}

Parsed SceneDocument::Load(const std::filesystem::path& file, std::unique_ptr<SceneDocument> reuse) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    long size = -1;
    if (f && std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    if (!f || size < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        if (f) std::fclose(f);
        return Parsed::Failure(ContentPaths::Label(file) + ": cannot read the file");
    }
    std::unique_ptr<SceneDocument> doc = Fresh(std::move(reuse), ContentPaths::Label(file), static_cast<size_t>(size));
    const size_t read = doc->length ? std::fread(doc->bytes.data(), 1, doc->length, f) : 0;
    std::fclose(f);
    if (read != doc->length) return Parsed::Failure(doc->label + ": cannot read the file");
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
        return Parsed::Failure(JsonSyntax::OneLine(doc->label + ":" + std::to_string(at.line) + ":" +
                                                   std::to_string(at.column) + ": syntax error: " + message));
    }
    return Parsed(std::move(doc));
}

}  // namespace bw
