#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The two encodings the game layers on the store's int and string values.
//
// Bool: the int 1 for true, 0 for false. A stored value reads as true only when it is exactly 1.
// String array: one string "<header>|<entries>", where the header is Base64 of the bytes
// [3, length of entry 0, length of entry 1, ...] with every length in UTF-16 code units (0..255), and the entries
// follow one another with nothing between them (they may hold "|" themselves; the lengths delimit them).
// Values that do not follow this read as an empty array with an error line; the store is never repaired.
class PrefsCodec {
  public:
    static constexpr unsigned char cStringArrayType = 3;
    static constexpr size_t cMaxEntryLength = 255;

    static bool SetBool(std::string_view name, bool value);
    static bool GetBool(std::string_view name);
    static bool GetBool(std::string_view name, bool defaultValue);

    static std::vector<std::string> GetStringArray(std::string_view key);
    // Stores nothing and returns false when an entry is null or longer than 255 UTF-16 code units.
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& array);
    static bool SetStringArray(std::string_view key, const std::vector<std::optional<std::string>>& array);

    // The stored text for `array`, or nothing (with the error logged) when it cannot be stored under `key`.
    static std::optional<std::string> EncodeStringArray(std::string_view key,
                                                        const std::vector<const std::string*>& array);
    static std::vector<std::string> DecodeStringArray(std::string_view key, std::string_view text);
};

}  // namespace bw
