/*
 * Manages a material's texture, float properties and copies. The texture is given either as an
 * object or as a path, and setting one drops the other. A path is only stored; the first
 * MainTexture call loads it and keeps the result for later calls.
 */
#include "platform/graphics/Material.h"

#include "platform/core/Log.h"
#include "platform/graphics/TextureLibrary.h"

namespace bw {

std::shared_ptr<Texture> Material::MainTexture() const {
    if (!mTextureResolved) {
        // Set before loading, so whatever Load returns is kept and the path is not tried again
        // until SetMainTexturePath is called.
        mTextureResolved = true;
        mMainTexture = TextureLibrary::Load(mMainTexturePath, "material '" + mName + "'");
    }
    return mMainTexture;
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture) {
    mMainTexture = std::move(texture);
    mMainTexturePath.clear();
    mTextureResolved = true;
}

void Material::SetMainTexturePath(std::string path) {
    mMainTexturePath = std::move(path);
    mMainTexture.reset();
    // An empty path counts as resolved, so MainTexture returns null without asking the library.
    mTextureResolved = mMainTexturePath.empty();
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    if (property == "_MainTex")
        mMainTextureScale = scale;
    else
        Log::Warning("material '" + mName + "': no texture property '" + std::string(property) + "'");
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    if (property == "_MainTex")
        mMainTextureOffset = offset;
    else
        Log::Warning("material '" + mName + "': no texture property '" + std::string(property) + "'");
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = mFloats.find(property);
    return it == mFloats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = mFloats.find(property);
    // A key string is built only for a new property; find compares the view directly.
    if (it == mFloats.end())
        mFloats.emplace(std::string(property), value);
    else
        it->second = value;
}

std::shared_ptr<Material> Material::Clone(std::string name) const {
    // The copy shares the texture pointer but has its own float map, so SetFloat on one leaves the
    // other alone.
    auto copy = std::make_shared<Material>(*this);
    copy->mName = name.empty() ? mName + " (Instance)" : std::move(name);
    return copy;
}

std::shared_ptr<Material> Material::Placeholder() {
    auto material = std::make_shared<Material>("Missing material");
    material->SetColor({1, 0, 1, 1});
    return material;
}

}  // namespace bw
