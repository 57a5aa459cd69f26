#pragma once

#include <filesystem>
#include <string_view>

namespace bw {

// The app's persistent data folder (photos, icons and other files the game writes for the player) and the
// opening of web addresses.
class AppPaths {
  public:
    // main() sets it to the run's data folder. Until then it is the system's temporary folder, so tests and tools
    // that write files never touch a player's folder by accident.
    static void SetPersistentDataPath(std::filesystem::path folder);
    static const std::filesystem::path& PersistentDataPath();

    // Asks the desktop to open the address. There is no opener in this build: the request is logged
    // ("Opening <url>") and kept for the run. An empty address opens nothing.
    static void OpenURL(std::string_view url);
    static const std::string& LastOpenedURL();

    static void ResetStatics();
};

}  // namespace bw
