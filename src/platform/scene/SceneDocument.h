#pragma once

#include "platform/core/Result.h"

#include <simdjson.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// One parsed scene or template file: its text, the parsed tree, and the name it goes by in messages.
// Internal to the scene library (it exposes the parser's types).
struct SceneDocument {
    std::string label;
    simdjson::padded_string text;
    simdjson::dom::document tree;
    simdjson::dom::element root;

    // Parses `text`; a syntax error names `label`, the line and the column. `reuseTree` lets a caller keep the
    // parsed tree's memory from one load to the next.
    static Result<std::unique_ptr<SceneDocument>> Parse(simdjson::padded_string text, std::string label,
                                                        std::unique_ptr<SceneDocument> reuse = nullptr);
    // Reads and parses a file; a missing file is an error naming it.
    static Result<std::unique_ptr<SceneDocument>> Load(const std::filesystem::path& file,
                                                       std::unique_ptr<SceneDocument> reuse = nullptr);
};

} // namespace bw
