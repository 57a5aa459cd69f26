#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bw {

// Switches the game reads by key from the remote settings. This build has no remote settings server: every key
// answers its default until something (a configuration file, a test) sets it for the run.
class RemoteSettings {
  public:
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
    // Forgets every value; registered as a statics reset.
    static void ResetStatics();

  private:
    static std::map<std::string, bool, std::less<>>& Values();
};

}  // namespace bw
