/*
 * Converts between bytes and Base64 text, three bytes to four characters, through a 24-bit group.
 * Encode and Decode share no state, and ValueOf is the inverse of cAlphabet, so the two must
 * change together.
 */
#include "level/Base64.h"

namespace bw {

namespace {
constexpr char cAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= bytes[i + 2];
        text += cAlphabet[(group >> 18) & 63];
        text += cAlphabet[(group >> 12) & 63];
        // Missing bytes leave zero bits in the group and show as '='. The single byte 0x4D gives
        // the indices 19 and 16, hence "TQ==".
        text += i + 1 < bytes.size() ? cAlphabet[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? cAlphabet[group & 63] : '=';
    }
    return text;
}

// Empty text passes the length test and yields an empty vector, not nullopt.
std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        size_t padding = 0;
        // Padding is recognised only at the end of the last group; an '=' elsewhere reaches
        // ValueOf, gets -1 and fails the whole decode.
        if (last && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
        uint32_t group = 0;
        for (size_t j = 0; j < 4; ++j) {
            // Padded places add six zero bits, keeping the real bytes at the same shifts as in a
            // full group.
            int value = j >= 4 - padding ? 0 : ValueOf(text[i + j]);
            if (value < 0) {
                return std::nullopt;
            }
            group = group << 6 | static_cast<uint32_t>(value);
        }
        bytes.push_back(static_cast<uint8_t>(group >> 16));
        if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
        if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
    }
    return bytes;
}

}  // namespace bw
