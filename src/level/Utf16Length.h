#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace bw {

// Measures UTF-8 text in UTF-16 code units, the unit the saved string arrays count in: one per code point, two
// for code points above U+FFFF. A byte that does not start a valid UTF-8 sequence counts as one unit (it would
// read as one replacement character), so measuring and taking always agree.
class Utf16Length {
  public:
    static size_t Of(std::string_view utf8);
    // The number of bytes at the start of `utf8` that hold exactly `units` code units; nothing when the text is
    // shorter or the count would split a code point in two.
    static std::optional<size_t> BytesFor(std::string_view utf8, size_t units);

  private:
    // The byte length and unit count of the sequence starting at `pos`.
    static size_t Next(std::string_view utf8, size_t pos, size_t& units);
};

}  // namespace bw
