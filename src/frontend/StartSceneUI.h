#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// Marks the start scene: the tutorial and the rating panel ask StartSceneUI::Instance whether the menu is here.
class StartSceneUI : public Component {
  public:
    static inline Ref<StartSceneUI> Instance;
    Ref<SceneObject> PetChoosePanel;

    void OnCreate() override { Instance = Ref<StartSceneUI>(*this); }
    void OnDestroy() override {
        if (Instance.Get() == this) Instance = nullptr;
    }

    static void ResetStatics() { Instance = nullptr; }
    static void Describe(ClassInfo<StartSceneUI>& c) { c.Field("PetChoosePanel", &StartSceneUI::PetChoosePanel); }
};

}  // namespace bw
