#pragma once

#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

using Color32 = glm::u8vec4;

// Rgb24 keeps no alpha: every pixel reads back opaque and PNGs are written with three channels.
enum class TextureFormat { Rgba32, Rgb24 };

// An image in memory, RGBA with 8 bits a channel. Pixel (0, 0) is the top-left corner, rows run downwards (the
// order of PNG files and of the screen); a renderer flips when it uploads. Set pixels then Apply() so a renderer
// knows to upload again. Reads and writes outside the image are refused, never clamped silently.
class Texture {
  public:
    Texture(int width, int height, TextureFormat format = TextureFormat::Rgba32, bool mipChain = false);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    TextureFormat Format() const { return mFormat; }
    bool MipChain() const { return mMipChain; }
    // Headless textures always keep their pixels; the flag is what the game asked for.
    bool Readable() const { return mReadable; }
    void SetReadable(bool readable) { mReadable = readable; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

    // Outside the image: transparent black.
    Color32 GetPixel32(int x, int y) const;
    glm::vec4 GetPixel(int x, int y) const;
    // Outside the image: ignored.
    void SetPixel(int x, int y, const Color32& c);
    void SetPixel(int x, int y, const glm::vec4& c);
    void Fill(const Color32& c);

    // A w x h block, row by row from its top-left corner (x, y).
    Result<std::vector<Color32>> GetPixels32(int x, int y, int w, int h) const;
    Status SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& pixels);
    Result<std::vector<glm::vec4>> GetPixels(int x, int y, int w, int h) const;
    Status SetPixels(int x, int y, int w, int h, const std::vector<glm::vec4>& pixels);
    const std::vector<Color32>& Data() const { return mPixels; }

    void Apply() { ++mRevision; }
    uint64_t Revision() const { return mRevision; }

    Result<std::vector<uint8_t>> EncodeToPng() const;
    Status SavePng(const std::filesystem::path& file) const;
    // `label` names the bytes' source in the error text (a file name, "screenshot").
    static Result<std::shared_ptr<Texture>> DecodePng(const uint8_t* bytes, size_t size, std::string_view label);
    static Result<std::shared_ptr<Texture>> LoadPng(const std::filesystem::path& file);

    // A magenta and black checker (8-pixel squares), for a texture that could not be loaded.
    static std::shared_ptr<Texture> Placeholder();

  private:
    bool InBlock(int x, int y, int w, int h) const;
    Color32 Store(Color32 c) const;

    int mWidth;
    int mHeight;
    TextureFormat mFormat;
    bool mMipChain;
    bool mReadable = true;
    std::string mName;
    std::vector<Color32> mPixels;
    uint64_t mRevision = 0;
};

}  // namespace bw
