#pragma once

#include "platform/core/Result.h"

#include <simdjson.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// One parsed scene or template file: its text, the parsed tree, and the name it goes by in messages.
// Internal to the scene library (it exposes the parser's types).
struct SceneDocument {
    // Worked out from `file` when a message first needs it (relative to the working folder, which costs a call).
    mutable std::string label;
    std::filesystem::path file;  // empty for text that did not come from a file
    const std::string& Label() const;
    // The text, then the parser's padding. Not a vector: the file is read straight in, so filling it with zeros first
    // would be a wasted pass over a large file.
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
    size_t length = 0;
    simdjson::dom::document tree;
    simdjson::dom::element root;

    std::string_view Text() const { return {bytes.get(), length}; }

    // Parses `text`; a syntax error names `label`, the line and the column. `reuse` hands over an earlier
    // document whose buffers the new one keeps, so loading one large file after another allocates nothing new.
    static Result<std::unique_ptr<SceneDocument>> Parse(std::string_view text, std::string label,
                                                        std::unique_ptr<SceneDocument> reuse = nullptr);
    // Reads and parses a file; a missing file is an error naming it.
    static Result<std::unique_ptr<SceneDocument>> Load(const std::filesystem::path& file,
                                                       std::unique_ptr<SceneDocument> reuse = nullptr);

  private:
    static Result<std::unique_ptr<SceneDocument>> ParseBytes(std::unique_ptr<SceneDocument> doc);
};

}  // namespace bw
