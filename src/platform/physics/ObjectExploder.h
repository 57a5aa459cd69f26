#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

class Scene;

// Shatters an object into box pieces that fly apart and fall: the object is deactivated, `pieceCount` pieces
// (a grid over its box collider, or over its scale when it has none) each get a box collider, a rigid body of
// `pieceMass` and an outward impulse of `force` (lifted by `upwardBias`, with a little seeded jitter), and each
// piece is destroyed `pieceLifetime` seconds later. The pieces keep the object's layer and tag.
//
// One exploder usually serves a whole scene (FindFirst); "Explode" shatters the exploder's own object.
class ObjectExploder : public Component {
  public:
    int pieceCount = 8;
    float pieceMass = 0.25f;
    float force = 1.0f;
    float upwardBias = 0.5f;
    float pieceLifetime = 3.0f;

    // Returns the pieces made; none when the target is inactive or already shattered.
    std::vector<SceneObject *> Explode(SceneObject &target);
    void ExplodeSelf();
    void ExplodeObject(Ref<SceneObject> target);

    // The scene's first exploder, in scene order; null when there is none.
    static ObjectExploder *FindFirst(const Scene &scene);

    Status Validate() const override;
    static void Describe(ClassInfo<ObjectExploder> &c);
};

}  // namespace bw
