/*
 * Builds a renderer's materials from its scene fields and keeps them in two parallel vectors: the
 * materials, and a flag per slot telling whether this renderer owns that one. The shared getters,
 * the instance calls and the single-slot setter go through Resolve first, which rebuilds only when
 * it finds the fields changed. The instance calls then clone the slots not yet owned, and
 * assigning a shared material clears the flag again.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/graphics/MaterialLibrary.h"
#include "platform/scene/ContentPaths.h"

namespace bw {

void InlineMaterial::Describe(RecordInfo<InlineMaterial>& r) {
    r.Field("Name", &InlineMaterial::Name);
    r.Field("Shader", &InlineMaterial::Shader);
    r.Field("Color", &InlineMaterial::Color);
    r.Field("MainTexture", &InlineMaterial::MainTexture);
    r.Field("MainTextureScale", &InlineMaterial::MainTextureScale);
    r.Field("MainTextureOffset", &InlineMaterial::MainTextureOffset);
}

void MeshRenderer::Describe(ClassInfo<MeshRenderer>& c) {
    c.Field("Materials", &MeshRenderer::Materials);
    c.Field("InlineMaterials", &MeshRenderer::InlineMaterials);
    c.Field("CastShadows", &MeshRenderer::CastShadows);
    c.Field("ReceiveShadows", &MeshRenderer::ReceiveShadows);
    c.Field("LightmapIndex", &MeshRenderer::LightmapIndex);
    c.Field("LightmapScaleOffset", &MeshRenderer::LightmapScaleOffset);
}

Status MeshRenderer::Validate() const {
    for (size_t i = 0; i < Materials.size(); ++i) {
        if (!ContentPaths::IsSafeRelative(Materials[i])) {
            return Status::Failure("Materials[" + std::to_string(i) + "]: '" + Materials[i] +
                                   "' is not a plain material name under content/materials");
        }
    }
    for (size_t i = 0; i < InlineMaterials.size(); ++i) {
        const std::string& texture = InlineMaterials[i].MainTexture;
        // An inline material may have no texture, so an empty path passes; the first bad entry
        // ends the check.
        if (!texture.empty() && !ContentPaths::IsSafeRelative(texture)) {
            return Status::Failure("InlineMaterials[" + std::to_string(i) + "].MainTexture: '" + texture +
                                   "' is not a plain path under content/textures");
        }
    }
    return {};
}

void MeshRenderer::OnCreate() { Resolve(); }

// Records which field values the current list stands for. SetSharedMaterials calls it too, so the
// next Resolve finds nothing changed and leaves the assigned materials in place.
void MeshRenderer::MarkResolved() const {
    mResolved = true;
    mResolvedNames = Materials;
    mResolvedInline = InlineMaterials.size();
}

void MeshRenderer::Resolve() const {
    if (mResolved && mResolvedInline == InlineMaterials.size() && mResolvedNames == Materials) return;
    MarkResolved();
    // Clones and assigned materials live only in these vectors, so a rebuild drops them and starts
    // again from the fields.
    mMaterials.clear();
    mOwned.clear();
    // Both vectors grow together: two names and one inline material give three slots flagged
    // false, false, true.
    for (const std::string& name : Materials) {
        // Who wanted it is spelled out only for the error line.
        auto found = MaterialLibrary::TryLoad(name);
        mMaterials.push_back(found ? std::move(*found)
                                   : MaterialLibrary::Load(name, "MeshRenderer on '" + Name() + "'"));
        mOwned.push_back(false);
    }
    // Made here for this renderer alone, so the slot starts as owned and MakeOwn never clones it.
    for (const InlineMaterial& m : InlineMaterials) {
        auto material = std::make_shared<Material>(m.Name);
        material->SetShader(m.Shader);
        material->SetColor(m.Color);
        material->SetMainTexturePath(m.MainTexture);
        material->SetMainTextureScale(m.MainTextureScale);
        material->SetMainTextureOffset(m.MainTextureOffset);
        mMaterials.push_back(std::move(material));
        mOwned.push_back(true);
    }
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::SharedMaterials() const {
    Resolve();
    return mMaterials;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    MarkResolved();
    mMaterials = std::move(materials);
    mOwned.assign(mMaterials.size(), false);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    Resolve();
    return mMaterials.empty() ? nullptr : mMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // Resolving first fills the slots after the first one, and keeps a later getter from
    // rebuilding the list over this assignment.
    Resolve();
    if (mMaterials.empty()) {
        mMaterials.push_back(std::move(material));
        mOwned.push_back(false);
    } else {
        mMaterials.front() = std::move(material);
        mOwned.front() = false;
    }
}

// Callers resolve first and pass a slot within the list. The flag makes the clone happen once; a
// null slot stays null and unowned.
void MeshRenderer::MakeOwn(size_t slot) {
    if (mOwned[slot] || !mMaterials[slot]) return;
    mMaterials[slot] = mMaterials[slot]->Clone();
    mOwned[slot] = true;
}

std::shared_ptr<Material> MeshRenderer::MaterialInstance() {
    Resolve();
    if (mMaterials.empty()) return nullptr;
    MakeOwn(0);
    return mMaterials.front();
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::MaterialInstances() {
    Resolve();
    for (size_t i = 0; i < mMaterials.size(); ++i) MakeOwn(i);
    return mMaterials;
}

}  // namespace bw
