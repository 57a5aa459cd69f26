/*
 * Maps textures to GL names. Get uploads on first use or after a revision change and stamps the
 * frame, Sprite finds a texture by path and passes it to Get, and Trim drops entries by that
 * stamp. The GL calls, those in the destructor included, need the context to be current.
 */
#include "TextureCache.h"

#include "platform/core/Log.h"
#include "platform/graphics/Texture.h"
#include "platform/scene/ContentPaths.h"

namespace bw {

TextureCache::~TextureCache() {
    for (auto& [texture, entry] : mEntries) gl::DeleteTextures(1, &entry.id);
    if (mWhite) gl::DeleteTextures(1, &mWhite);
}

void TextureCache::Upload(const Texture& texture, Entry& entry) {
    if (entry.id == 0) gl::GenTextures(1, &entry.id);
    gl::BindTexture(GL_TEXTURE_2D, entry.id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a Texture is its top; GL's first row is the bottom, so rows go up
    // flipped and uv (0,0) is the bottom-left as meshes expect.
    const int w = texture.Width(), h = texture.Height();
    std::vector<Color32> flipped(static_cast<size_t>(w) * static_cast<size_t>(h));
    const auto& data = texture.Data();
    for (int y = 0; y < h; ++y) {
        // With four rows, row 0 is copied to row 3 and row 3 to row 0.
        std::copy(data.begin() + static_cast<ptrdiff_t>(y) * w, data.begin() + static_cast<ptrdiff_t>(y + 1) * w,
                  flipped.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
    }
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Get compares against this number, so the pixels go up again only after the texture's
    // revision moves on.
    entry.revision = texture.Revision();
}

GLuint TextureCache::Get(const std::shared_ptr<Texture>& texture, uint64_t frame) {
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return White();
    Entry& entry = mEntries[texture.get()];
    // A changed texture is uploaded into the same GL name, so names handed out earlier stay valid
    // and show the new pixels.
    if (entry.id == 0 || entry.revision != texture->Revision()) {
        entry.texture = texture;
        Upload(*texture, entry);
    }
    entry.lastUsed = frame;
    return entry.id;
}

GLuint TextureCache::Sprite(const std::string& path, uint64_t frame) {
    auto it = mSprites.find(path);
    if (it == mSprites.end()) {
        std::shared_ptr<Texture> texture;
        auto file = ContentPaths::ResolveIn("", path);
        if (!file) {
            Log::Error("UI sprite \"" + path + "\": " + file.Error());
        } else {
            auto loaded = Texture::LoadPng(*file);
            if (loaded) {
                texture = *loaded;
            } else {
                Log::Error("UI sprite \"" + path + "\": " + loaded.Error());
            }
        }
        // A failed load is stored as null too, which stops the file being tried and the error
        // logged on every frame.
        it = mSprites.emplace(path, texture).first;
    }
    return it->second ? Get(it->second, frame) : 0;
}

GLuint TextureCache::White() {
    if (mWhite == 0) {
        const uint8_t white[4] = {255, 255, 255, 255};
        gl::GenTextures(1, &mWhite);
        gl::BindTexture(GL_TEXTURE_2D, mWhite);
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return mWhite;
}

void TextureCache::Trim(uint64_t frame, uint64_t frames) {
    for (auto it = mEntries.begin(); it != mEntries.end();) {
        // Sprites stay: the path table holds them and would re-upload every time.
        if (frame > it->second.lastUsed + frames && it->second.texture.use_count() == 1) {
            gl::DeleteTextures(1, &it->second.id);
            it = mEntries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bw
