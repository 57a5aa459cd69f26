/*
 * Keeps boolean switches in one process-wide map; a key that was not set reads as the caller's
 * default.
 */
#include "platform/services/RemoteSettings.h"

namespace bw {

std::map<std::string, bool, std::less<>>& RemoteSettings::Values() {
    static std::map<std::string, bool, std::less<>> values;
    return values;
}

bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) {
    const auto& values = Values();
    // The transparent comparator std::less<> lets find take the string_view without building a
    // string.
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void RemoteSettings::SetBool(std::string_view key, bool value) { Values()[std::string(key)] = value; }

void RemoteSettings::ResetStatics() { Values().clear(); }

}  // namespace bw
