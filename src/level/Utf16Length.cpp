/*
 * Walks UTF-8 one sequence at a time and adds up the UTF-16 units each would take. Of and BytesFor
 * both step through Next, which moves at least one byte forward, so their loops end on malformed
 * input too.
 */
#include "level/Utf16Length.h"

#include <cstdint>

namespace bw {

size_t Utf16Length::Next(std::string_view utf8, size_t pos, size_t& units) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
    uint8_t lead = byte(pos);
    units = 1;
    // The lead byte's high bits give the length; 0 marks a byte that cannot lead.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || pos + length > utf8.size()) {
        return 1;
    }
    uint32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            return 1;
        }
        cp = cp << 6 | (byte(pos + i) & 0x3F);
    }
    // Indexed by length, the smallest code point that needs that many bytes: C0 80 decodes to 0,
    // below 0x80, so its first byte counts alone.
    static constexpr uint32_t cSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < cSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 1;
    }
    units = cp >= 0x10000 ? 2 : 1;
    return length;
}

size_t Utf16Length::Of(std::string_view utf8) {
    size_t total = 0;
    for (size_t pos = 0; pos < utf8.size();) {
        size_t units = 0;
        pos += Next(utf8, pos, units);
        total += units;
    }
    return total;
}

std::optional<size_t> Utf16Length::BytesFor(std::string_view utf8, size_t units) {
    size_t pos = 0;
    size_t taken = 0;
    while (taken < units) {
        if (pos >= utf8.size()) {
            return std::nullopt;
        }
        size_t step = 0;
        pos += Next(utf8, pos, step);
        taken += step;
    }
    // A surrogate pair can overshoot: asking for 1 unit of an emoji takes 2.
    if (taken != units) {
        return std::nullopt;
    }
    return pos;
}

}  // namespace bw
