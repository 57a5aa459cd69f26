/*
 * Holds the data folder and the last opened address in process-wide statics built on first use.
 */
#include "platform/services/AppPaths.h"

#include "platform/core/Log.h"

#include <string>
#include <system_error>

namespace bw {

namespace {
std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}
std::string& LastUrl() {
    static std::string url;
    return url;
}
}  // namespace

void AppPaths::SetPersistentDataPath(std::filesystem::path folder) { Folder() = std::move(folder); }

const std::filesystem::path& AppPaths::PersistentDataPath() {
    std::filesystem::path& folder = Folder();
    // An unset folder is resolved once and then kept. Setting an empty path brings this fallback
    // back.
    if (folder.empty()) {
        std::error_code ec;
        folder = std::filesystem::temp_directory_path(ec);
        // The error code overload does not throw; the current directory stands in for the
        // temporary one.
        if (ec) folder = ".";
    }
    return folder;
}

void AppPaths::OpenURL(std::string_view url) {
    if (url.empty()) return;
    LastUrl() = std::string(url);
    Log::Info("Opening " + LastUrl());
}

const std::string& AppPaths::LastOpenedURL() { return LastUrl(); }

// Clears the address only; the data folder survives a reset.
void AppPaths::ResetStatics() { LastUrl().clear(); }

}  // namespace bw
