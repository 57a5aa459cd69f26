#pragma once

#include "interactions/Interaction.h"

#include <memory>
#include <string>

namespace bw {

class Material;

// Animates one float property of a material from PropertyFrom to PropertyTo over Time. The material is the shared one
// named by ShaderMaterial (a file under content/materials), so every object drawn with it changes. The follow-on step
// runs at the press, not when the animation ends.
class ShaderPropertyInteraction : public Interaction {
  public:
    std::string ShaderMaterial;
    std::string ShaderPropertyName;
    float PropertyFrom = 0;
    float PropertyTo = 1;
    float Time = 1;

    void OnStart() override;
    void HandleInteraction() override;

    // The material animated: the one given here, else the shared one ShaderMaterial names (loaded on first use).
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }

    static void Describe(ClassInfo<ShaderPropertyInteraction>& c);

  private:
    std::shared_ptr<Material> mMaterial;
};

}  // namespace bw
