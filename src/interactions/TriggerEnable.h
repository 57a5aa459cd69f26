#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// A trigger area that swaps two objects: TriggerIn shows while something tagged TriggerTag is inside, TriggerOut
// otherwise. Entries are not counted: the first tagged collider to leave brings TriggerOut back.
class TriggerEnable : public Component {
  public:
    std::string TriggerTag;
    Ref<SceneObject> TriggerOut;
    Ref<SceneObject> TriggerIn;

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(ClassInfo<TriggerEnable>& c);

  private:
    void Show(bool inside);
};

}  // namespace bw
