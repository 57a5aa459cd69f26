#pragma once

#include "pet/PetCamerasModule.h"
#include "platform/input/Input.h"
#include "support/SceneTestContext.h"

namespace bw::test {

// A fresh run with the camera pieces registered and the Input service installed; physics when a test needs walls.
class CameraTestContext : public SceneTestContext {
  public:
    CameraTestContext() {
        RegisterPetCamerasModule();
        mInput = &GetEngine().AddSubsystem<Input>();
    }
    Input& In() { return *mInput; }

    // One finger on the screen moved by `delta` this frame (it began the frame before).
    void DragFinger(int id, glm::vec2 from, glm::vec2 delta) {
        In().QueueTouch(id, from.x, from.y, TouchPhase::Began);
        Step();
        In().QueueTouch(id, from.x + delta.x, from.y + delta.y, TouchPhase::Moved);
        Step();
    }

  private:
    Input* mInput = nullptr;
};

}  // namespace bw::test
