#pragma once

#include "platform/core/Component.h"

#include <cstdint>

namespace bw {

enum class GraphicsKind { Other, MeshRenderer, Camera, Light, Line, Text, ContactShadow };

// The base of the components the render snapshot gathers. Kind() must be the same for every instance of a class:
// the snapshot asks once per class.
class GraphicsComponent : public Component {
  public:
    GraphicsComponent() { MarkShown(); }
    virtual GraphicsKind Kind() const { return GraphicsKind::Other; }

  private:
    friend class GraphicsSystem;
    // Which graphics system's kept snapshot holds this component's draw, in which slot of its list, valid while
    // the slot's generation is the same.
    uint64_t mSnapshotOwner = 0;
    uint32_t mSnapshotSlot = 0;
    uint32_t mSnapshotGeneration = 0;
};

}  // namespace bw
