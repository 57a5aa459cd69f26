#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// A trigger that switches to levelName at once when anything enters it.
class LevelJump : public Component {
  public:
    std::string levelName;

    void OnTriggerEnter(Collider& other) override;

    static void Describe(ClassInfo<LevelJump>& c);

  private:
    bool mJumped = false;  // one switch; more colliders entering on the way change nothing
};

}  // namespace bw
