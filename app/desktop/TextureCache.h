#pragma once

#include "GlApi.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace bw {

class Texture;

// Textures on the GPU, uploaded on first use and again when their revision
// changes (Texture::Apply). The cache holds on to each texture it uploaded
// until it has not been used for a while, so an address is never reused for
// another texture under it. Sprites named by path (UI images) load here too,
// once per path.
class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture>& texture, uint64_t frame);
    // A texture under content/ by path; 0 (after one error line naming the path)
    // when it cannot be loaded.
    GLuint Sprite(const std::string& path, uint64_t frame);
    // A 1x1 white texture: what untextured surfaces sample.
    GLuint White();
    void Trim(uint64_t frame, uint64_t frames);

  private:
    struct Entry {
        std::shared_ptr<Texture> texture;
        GLuint id = 0;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };
    static void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> mEntries;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> mSprites;
    GLuint mWhite = 0;
};

}  // namespace bw
