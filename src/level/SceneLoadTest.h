#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// A developer button: loads SceneName at once.
class SceneLoadTest : public Component {
  public:
    std::string SceneName;

    void LoadScene();

    static void Describe(ClassInfo<SceneLoadTest>& c);
};

}  // namespace bw
