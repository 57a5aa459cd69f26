#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// The level-unlock panel's resume button: closes the panel and lets game time run again.
class ResumeButton : public Component {
  public:
    Ref<SceneObject> LevelUnlockedPanel;

    void OnClick();

    static void Describe(ClassInfo<ResumeButton>& c);
};

}  // namespace bw
