/*
 * Translates bools and string arrays to and from the int and string values of the preference
 * store. Both SetStringArray overloads reduce their input to a list of pointers, let
 * EncodeStringArray build the text and write only if that succeeded; GetStringArray reads the text
 * back through DecodeStringArray. Encoding and decoding themselves never touch the store.
 */
#include "level/PrefsCodec.h"

#include "level/Base64.h"
#include "level/Utf16Length.h"
#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

#include <cstdint>

namespace bw {

namespace {
std::vector<std::string> Corrupt(std::string_view key) {
    Log::Error("Corrupt preference file for " + std::string(key));
    return {};
}
}  // namespace

bool PrefsCodec::SetBool(std::string_view name, bool value) {
    Prefs().SetInt(name, value ? 1 : 0);
    return true;
}

bool PrefsCodec::GetBool(std::string_view name) { return GetBool(name, false); }

bool PrefsCodec::GetBool(std::string_view name, bool defaultValue) {
    KeyValueStore& store = Prefs();
    if (!store.HasKey(name)) {
        return defaultValue;
    }
    // The default applies only to a missing key; a stored 2 reads as false even when defaultValue
    // is true.
    return store.GetInt(name, 0) == 1;
}

std::vector<std::string> PrefsCodec::GetStringArray(std::string_view key) {
    KeyValueStore& store = Prefs();
    if (!store.HasKey(key)) {
        return {};
    }
    return DecodeStringArray(key, store.GetString(key));
}

std::vector<std::string> PrefsCodec::DecodeStringArray(std::string_view key, std::string_view text) {
    size_t separator = text.find('|');
    // Padded Base64 needs four characters even for the one-byte header of an empty array, so a
    // separator before index 4 cannot follow a full header. The first bar is the right one, as the
    // Base64 alphabet has none.
    if (separator == std::string_view::npos || separator < 4) {
        return Corrupt(key);
    }
    // Text that is not Base64, or a header of no bytes, is as corrupt as a short one.
    std::optional<std::vector<uint8_t>> header = Base64::Decode(text.substr(0, separator));
    if (!header || header->empty()) {
        return Corrupt(key);
    }
    if ((*header)[0] != cStringArrayType) {
        Log::Error(std::string(key) + " is not a string array");
        return {};
    }
    std::string_view rest = text.substr(separator + 1);
    std::vector<std::string> entries;
    entries.reserve(header->size() - 1);
    // Byte 0 is the type, so lengths start at 1. Lengths 2 and 3 over "abcde" cut "ab", then
    // "cde".
    for (size_t i = 1; i < header->size(); ++i) {
        // The header counts UTF-16 units but rest is cut in bytes, so the length is converted
        // first. No result drops the entries already read as well.
        std::optional<size_t> bytes = Utf16Length::BytesFor(rest, (*header)[i]);
        if (!bytes) {
            return Corrupt(key);
        }
        entries.emplace_back(rest.substr(0, *bytes));
        rest.remove_prefix(*bytes);
    }
    return entries;
}

std::optional<std::string> PrefsCodec::EncodeStringArray(std::string_view key,
                                                         const std::vector<const std::string*>& array) {
    std::vector<uint8_t> header{cStringArrayType};
    std::string joined;
    for (const std::string* entry : array) {
        if (entry == nullptr) {
            Log::Error("Can't save null entries in the string array when setting " + std::string(key));
            return std::nullopt;
        }
        // Counted in UTF-16 units, the unit of the length byte, so no entry can wrap it.
        size_t units = Utf16Length::Of(*entry);
        if (units > cMaxEntryLength) {
            Log::Error("Strings cannot be longer than 255 characters when setting " + std::string(key));
            return std::nullopt;
        }
        header.push_back(static_cast<uint8_t>(units));
        joined += *entry;
    }
    // For "ab" and "cde" the header bytes are 3, 2, 3 and the text is "AwID|abcde"; an empty array
    // gives "Aw==|".
    return Base64::Encode(header) + "|" + joined;
}

bool PrefsCodec::SetStringArray(std::string_view key, const std::vector<std::string>& array) {
    // These point into the caller's array, which outlives this call, so no string is copied for
    // the list.
    std::vector<const std::string*> entries;
    entries.reserve(array.size());
    for (const std::string& entry : array) {
        entries.push_back(&entry);
    }
    std::optional<std::string> text = EncodeStringArray(key, entries);
    if (!text) {
        return false;
    }
    Prefs().SetString(key, *text);
    return true;
}

bool PrefsCodec::SetStringArray(std::string_view key, const std::vector<std::optional<std::string>>& array) {
    std::vector<const std::string*> entries;
    entries.reserve(array.size());
    for (const std::optional<std::string>& entry : array) {
        // An empty optional becomes a null pointer, which EncodeStringArray refuses; an empty
        // string is a valid entry of length 0.
        entries.push_back(entry ? &*entry : nullptr);
    }
    std::optional<std::string> text = EncodeStringArray(key, entries);
    if (!text) {
        return false;
    }
    Prefs().SetString(key, *text);
    return true;
}

}  // namespace bw
