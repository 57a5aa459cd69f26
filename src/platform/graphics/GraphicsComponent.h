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
    // Where the graphics system's kept snapshot holds this component's draw, valid while the stamp is that of the
    // system's last walk of the scene.
    uint64_t mSnapshotStamp = 0;
    uint32_t mSnapshotDraw = 0;
};

}  // namespace bw
