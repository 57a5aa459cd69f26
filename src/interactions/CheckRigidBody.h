#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

namespace bw {

// A diagnostic: at its start step logs "--- <name> <collision detection>" for every kinematic body of the scene.
class CheckRigidBody : public Component {
  public:
    // The physics steps every body discretely.
    static constexpr std::string_view cCollisionDetection = "Discrete";

    void OnStart() override;

    static void Describe(ClassInfo<CheckRigidBody>& c);
};

}  // namespace bw
