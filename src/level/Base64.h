#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Standard Base64 (RFC 4648 alphabet, '=' padding), as the saved string arrays use it.
class Base64 {
  public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // Nothing for text that is not padded Base64 of the standard alphabet (no line breaks or spaces either).
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace bw
