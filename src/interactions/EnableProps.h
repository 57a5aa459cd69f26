#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>
#include <vector>

namespace bw {

// Props that appear for a while, one after another. They are hidden at the start step (except those tagged
// "NoHideTag"); ActivateProps, bound to a scene event, shows them in order, 1 to 3 s apart, lets each fall and
// hides each 4 s after it appeared. The sequence runs once per visit.
class EnableProps : public Component {
  public:
    static constexpr std::string_view NoHideTag = "NoHideTag";
    static constexpr float cMinGap = 1.0f;
    static constexpr float cMaxGap = 3.0f;
    static constexpr float cShownSeconds = 4.0f;

    std::vector<Ref<SceneObject>> Props;
    bool DoEnable = true;
    bool activated = false;

    void OnStart() override;
    void ActivateProps();

    static void Describe(ClassInfo<EnableProps>& c);

  private:
    Routine Sequence();
    Routine HideLater(Ref<SceneObject> prop);
};

}  // namespace bw
