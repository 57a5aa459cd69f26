#pragma once

#include "interactions/Interaction.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

// Grows or shrinks its object to ScaleTo over Time, once, then removes itself and its sound source. The game behaviours
// on EnabledObjects run only while the interaction is active: off from the start step, on at the press, off again when
// something leaves the object's trigger volume.
class ScaleInteraction : public Interaction {
  public:
    glm::vec3 ScaleTo{0.0f};
    float Time = 0;
    std::vector<Ref<SceneObject>> EnabledObjects;

    void OnStart() override;
    void HandleInteraction() override;
    void OnTriggerExit(Collider& other) override;
    void Remove();

    static void Describe(ClassInfo<ScaleInteraction>& c);

  private:
    void SetScriptsEnabled(bool enabled);
};

}  // namespace bw
