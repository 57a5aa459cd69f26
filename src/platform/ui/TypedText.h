#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace bw {

// Cleaning of text a player types (or a front end pastes) before a text field stores it.
struct TypedText {
    std::string text;           // valid UTF-8, no control characters
    size_t controlDropped = 0;  // C0 and C1 control characters and DEL, tabs and line breaks included
    size_t invalidDropped = 0;  // bytes that were not part of valid UTF-8 (overlong, surrogate, out of range, cut)
    size_t rejected = 0;        // characters the `accept` filter refused
    bool cut = false;           // characters beyond the limit were left off

    using Filter = std::function<bool(char32_t character, std::string_view keptSoFar)>;

    // Cleans `input`, which is to follow the already stored `before`: keeps at most `maxCodePoints` characters in
    // all (0: no limit). `accept` is asked about each character with everything kept so far (`before` included);
    // null accepts everything. `text` holds only what is to be added.
    static TypedText Clean(std::string_view input, size_t maxCodePoints, std::string_view before = {},
                           const Filter& accept = nullptr);

    static size_t CodePoints(std::string_view utf8);
    // Removes the last character of valid UTF-8 text.
    static void PopBack(std::string& utf8);
};

}  // namespace bw
