/*
 * Filters typed text one character at a time. Clean decodes each character, then tests it for
 * control codes, the caller's filter and the length limit in that order, counting what it drops by
 * reason. CodePoints and PopBack find character boundaries from the lead bytes alone, so they
 * expect valid UTF-8.
 */
#include "platform/ui/TypedText.h"

namespace bw {

namespace {
// Decodes one character at `at`; returns its length, or 0 for a byte that does not start valid UTF-8.
size_t Decode(std::string_view s, size_t at, char32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(at);
    if (b0 < 0x80) {
        out = b0;
        return 1;
    }
    size_t length = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        // min is the smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > s.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(at + i);
        if ((b & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233.
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return length;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }
}  // namespace

TypedText TypedText::Clean(std::string_view input, size_t maxCodePoints, std::string_view before,
                           const Filter& accept) {
    TypedText out;
    out.text.reserve(input.size());
    std::string kept(before);
    size_t count = CodePoints(before);
    for (size_t at = 0; at < input.size();) {
        char32_t cp = 0;
        const size_t length = Decode(input, at, cp);
        if (length == 0) {
            ++out.invalidDropped;
            // Skips one byte only, so a good character after a broken start survives: C3 41 drops
            // C3 and keeps "A".
            ++at;
            continue;
        }
        const std::string_view bytes = input.substr(at, length);
        at += length;
        if (IsControl(cp)) {
            ++out.controlDropped;
            continue;
        }
        if (accept && !accept(cp, kept)) {
            ++out.rejected;
            continue;
        }
        if (maxCodePoints > 0 && count >= maxCodePoints) {
            // Goes on instead of stopping, so that control, invalid and refused input after the
            // limit is still counted.
            out.cut = true;
            continue;
        }
        out.text.append(bytes);
        kept.append(bytes);
        ++count;
    }
    return out;
}

size_t TypedText::CodePoints(std::string_view utf8) {
    size_t n = 0;
    for (char ch : utf8) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
    }
    return n;
}

void TypedText::PopBack(std::string& utf8) {
    while (!utf8.empty()) {
        // Bytes go until a lead byte has been removed, so a three-byte character takes three
        // passes.
        const bool continuation = (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80;
        utf8.pop_back();
        if (!continuation) return;
    }
}

}  // namespace bw
