#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Places a JSON syntax error. The fast parser only says that a document is bad, so when it refuses one, this
// strict scanner walks the text again to find the first offending byte and says what it expected there.
class JsonSyntax {
  public:
    struct Error {
        size_t offset = 0;
        std::string message;
    };
    struct Position {
        int line = 1;    // 1-based
        int column = 1;  // 1-based, counted in bytes
    };

    // The first syntax error in `text`, or nothing when it is valid JSON (RFC 8259, UTF-8, at most `maxDepth`
    // nested arrays and objects, numbers that fit a double).
    static std::optional<Error> FindError(std::string_view text, size_t maxDepth = 1024);
    static Position PositionOf(std::string_view text, size_t offset);
    // The text with control characters written as escapes, so names taken from a file keep a message on one line.
    static std::string OneLine(std::string_view text);
};

}  // namespace bw
