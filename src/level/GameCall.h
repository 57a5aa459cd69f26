#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// Lets a button inside a UI template reach the level controller, which lives outside the template: the button
// binds to Call on this component with the controller's operation name as its argument.
class GameCall : public Component {
  public:
    // Calls that operation on the live level controller; without one, or with an unknown name, nothing happens
    // (with a log line).
    void Call(std::string operation);

    static void Describe(ClassInfo<GameCall>& c);
};

}  // namespace bw
