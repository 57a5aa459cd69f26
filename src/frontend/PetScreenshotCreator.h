#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class WearItems;

// A content tool for the portrait scene: sits every pet on PetSitPoint, dresses it in every accessory in turn and
// saves a picture of each pair as an icon, "<OutputFolder>/<pet>_<accessory>.png". Without a renderer (a headless
// run) there is nothing to photograph: it says so in one line and writes nothing.
class PetScreenshotCreator : public Component {
  public:
    static constexpr std::string_view DefaultOutputFolder = "OfflineAssets/chat_icons";

    std::vector<Ref<SceneObject>> Pets;
    std::vector<Ref<SceneObject>> Accessories;
    Ref<SceneObject> PetSitPoint;
    // Relative to the working folder, as the icons ship beside the game.
    std::string OutputFolder = std::string(DefaultOutputFolder);
    // Quits the run after the last icon, so the tool can run unattended.
    bool QuitWhenDone = true;

    Ref<WearItems> wearItems;

    void OnStart() override;
    static std::filesystem::path IconPath(std::string_view folder, std::string_view pet, std::string_view accessory);
    // Icons written so far in this run.
    const std::vector<std::filesystem::path>& Written() const { return mWritten; }
    bool Done() const { return mDone; }

    static void Describe(ClassInfo<PetScreenshotCreator>& c);

  private:
    Routine CreateIcons(bool capture);
    std::vector<std::filesystem::path> mWritten;
    bool mDone = false;
};

}  // namespace bw
