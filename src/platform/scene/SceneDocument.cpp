#include "platform/scene/SceneDocument.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/JsonSyntax.h"

#include <system_error>

namespace bw {

namespace {
// The parser's working buffers are reused from one file to the next; the trees live in their documents.
simdjson::dom::parser& SharedParser() {
    static simdjson::dom::parser parser;
    return parser;
}
} // namespace

Result<std::unique_ptr<SceneDocument>> SceneDocument::Parse(simdjson::padded_string text, std::string label,
                                                            std::unique_ptr<SceneDocument> reuse) {
    std::unique_ptr<SceneDocument> doc = reuse ? std::move(reuse) : std::make_unique<SceneDocument>();
    doc->label = std::move(label);
    doc->text = std::move(text);
    const simdjson::error_code error =
        SharedParser().parse_into_document(doc->tree, doc->text.data(), doc->text.size()).get(doc->root);
    if (error) {
        const std::string_view bytes(doc->text.data(), doc->text.size());
        std::string message;
        size_t offset = bytes.size();
        if (auto located = JsonSyntax::FindError(bytes, SharedParser().max_depth())) {
            offset = located->offset;
            message = located->message;
        } else {
            // The scanner and the parser disagree; keep the parser's word and point at the end.
            message = simdjson::error_message(error);
        }
        const JsonSyntax::Position at = JsonSyntax::PositionOf(bytes, offset);
        return Result<std::unique_ptr<SceneDocument>>::Failure(doc->label + ":" + std::to_string(at.line) + ":" +
                                                               std::to_string(at.column) +
                                                               ": syntax error: " + message);
    }
    return Result<std::unique_ptr<SceneDocument>>(std::move(doc));
}

Result<std::unique_ptr<SceneDocument>> SceneDocument::Load(const std::filesystem::path& file,
                                                           std::unique_ptr<SceneDocument> reuse) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(file.string()).get(text)) {
        return Result<std::unique_ptr<SceneDocument>>::Failure(ContentPaths::Label(file) + ": cannot read the file");
    }
    return Parse(std::move(text), ContentPaths::Label(file), std::move(reuse));
}

} // namespace bw
