#pragma once

#include "platform/graphics/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// How a surface is drawn: a shader by name, a colour, a main texture with its scale and offset, and float
// properties by name ("_Glossiness", "_Cutoff"...). Materials are shared by pointer: a change to one shows on
// every renderer that uses it. MeshRenderer::MaterialInstance() gives a renderer its own copy.
// The main texture can be named by a path under <content>/textures; it is loaded on first use.
class Material {
  public:
    explicit Material(std::string name = "Material") : mName(std::move(name)) {}

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    const std::string& Shader() const { return mShader; }
    void SetShader(std::string shader) { mShader = std::move(shader); }
    const glm::vec4& Color() const { return mColor; }
    void SetColor(const glm::vec4& color) { mColor = color; }

    // The texture itself, loaded from MainTexturePath() the first time (the placeholder when that fails).
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    const std::string& MainTexturePath() const { return mMainTexturePath; }
    void SetMainTexturePath(std::string path);
    const glm::vec2& MainTextureScale() const { return mMainTextureScale; }
    const glm::vec2& MainTextureOffset() const { return mMainTextureOffset; }
    void SetMainTextureScale(const glm::vec2& scale) { mMainTextureScale = scale; }
    void SetMainTextureOffset(const glm::vec2& offset) { mMainTextureOffset = offset; }
    // By property name; "_MainTex" is the main texture, any other name is logged and ignored.
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);

    bool HasFloat(std::string_view property) const { return mFloats.find(property) != mFloats.end(); }
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetFloat(std::string_view property, float value);
    const std::map<std::string, float, std::less<>>& Floats() const { return mFloats; }

    // A copy holding the same texture; its name gets " (Instance)" appended unless `name` is given.
    std::shared_ptr<Material> Clone(std::string name = {}) const;

    // A plain magenta material for one that could not be loaded.
    static std::shared_ptr<Material> Placeholder();

  private:
    std::string mName;
    std::string mShader = "Standard";
    glm::vec4 mColor{1.0f};
    std::string mMainTexturePath;
    mutable std::shared_ptr<Texture> mMainTexture;
    mutable bool mTextureResolved = true;
    glm::vec2 mMainTextureScale{1.0f};
    glm::vec2 mMainTextureOffset{0.0f};
    std::map<std::string, float, std::less<>> mFloats;
};

}  // namespace bw
