#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>
#include <string_view>

namespace bw {

class Text;

// The loading scene's controller: a heavy place is unloaded on the way here, and this scene then loads the start
// menu in the background while its label counts up.
class Loading : public Component {
  public:
    static constexpr std::string_view StartSceneName = "VavEzoStart";
    // Below this share of the load the label shows the percentage; from it on, only "Loading...".
    static constexpr float cPercentUntil = 0.8f;

    Ref<Text> LoadLevelLabel;

    void OnStart() override;

    // The label for a load at `progress` (0..1): "Loading... N%" with the percentage truncated, then "Loading...".
    static std::string LabelText(float progress);

    static void Describe(ClassInfo<Loading>& c);

  private:
    Routine LoadStartScene();
};

}  // namespace bw
