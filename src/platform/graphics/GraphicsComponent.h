#pragma once

#include "platform/core/Component.h"

namespace bw {

enum class GraphicsKind { Other, MeshRenderer, Camera, Light, Line, Text };

// The base of the components the render snapshot gathers. Kind() must be the same for every instance of a class:
// the snapshot asks once per class.
class GraphicsComponent : public Component {
public:
    virtual GraphicsKind Kind() const { return GraphicsKind::Other; }
};

}  // namespace bw
