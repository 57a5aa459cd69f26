#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "platform/graphics/GraphicsComponent.h"
#include "platform/graphics/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace bw {

// A material written inline in scene data, for objects that need no shared material file.
struct InlineMaterial {
    std::string Name = "Material";
    std::string Shader = "Standard";
    glm::vec4 Color{1.0f};
    std::string MainTexture;  // under content/textures
    glm::vec2 MainTextureScale{1.0f};
    glm::vec2 MainTextureOffset{0.0f};

    static void Describe(RecordInfo<InlineMaterial>& r);
};

// Draws its object's MeshFilter mesh, sub-mesh i with material slot i (the last slot repeats when there are
// fewer materials than sub-meshes). Material slots come from scene data in this order: "Materials", names of
// shared material files (content/materials/<name>.json, one instance shared by every renderer naming it), then
// "InlineMaterials", each this renderer's own. They are resolved at creation (or on first use, and again when
// those fields change). A missing material file gives one error naming it and this object, and a magenta
// placeholder.
//
// Shared and own materials: SharedMaterial()/SharedMaterials() are the materials as assigned, possibly shared
// with other renderers; changing them changes every user. MaterialInstance()/MaterialInstances() first replace
// each shared slot by a private copy (once; later calls return the same copy) and return those: changes then
// show only on this renderer. Assigning a shared material again makes that slot shared.
class MeshRenderer : public GraphicsComponent {
  public:
    GraphicsKind Kind() const override { return GraphicsKind::MeshRenderer; }

    std::vector<std::string> Materials;
    std::vector<InlineMaterial> InlineMaterials;
    bool CastShadows = true;
    bool ReceiveShadows = true;
    int LightmapIndex = -1;
    glm::vec4 LightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The first slot; null when there is none.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);

    std::shared_ptr<Material> MaterialInstance();
    const std::vector<std::shared_ptr<Material>>& MaterialInstances();
    bool IsInstance(size_t slot) const { return slot < mOwned.size() && mOwned[slot]; }

    void OnCreate() override;
    Status Validate() const override;
    static void Describe(ClassInfo<MeshRenderer>& c);

  private:
    void Resolve() const;
    void MakeOwn(size_t slot);

    void MarkResolved() const;

    mutable std::vector<std::shared_ptr<Material>> mMaterials;
    mutable std::vector<bool> mOwned;
    mutable std::vector<std::string> mResolvedNames;
    mutable size_t mResolvedInline = 0;
    mutable bool mResolved = false;
};

}  // namespace bw
