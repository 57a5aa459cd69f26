/*
 * Answers from a static map when it can, and otherwise resolves the path, decodes the file and
 * stores the result. Load wraps TryLoad and turns a failure into a log entry and a new
 * placeholder.
 */
#include "platform/graphics/TextureLibrary.h"

#include "platform/core/Log.h"
#include "platform/scene/ContentPaths.h"

#include <map>
#include <string>

namespace bw {

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    return cache;
}
}  // namespace

Result<std::shared_ptr<Texture>> TextureLibrary::TryLoad(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto file = ContentPaths::ResolveIn("textures", path);
    if (!file) return Result<std::shared_ptr<Texture>>::Failure("texture " + file.Error());
    auto texture = Texture::LoadPng(*file);
    if (!texture) return texture;
    (*texture)->SetName(std::string(path));
    // Reached only on success. The key is the path as the caller wrote it, so two spellings of one
    // file are loaded separately.
    Cache().emplace(std::string(path), *texture);
    return texture;
}

std::shared_ptr<Texture> TextureLibrary::Load(std::string_view path, std::string_view wantedBy) {
    auto texture = TryLoad(path);
    if (texture) return *texture;
    Log::Error(texture.Error() + " (wanted by " + std::string(wantedBy) + "); using the placeholder texture");
    return Texture::Placeholder();
}

// Textures still held elsewhere live on through their shared_ptr.
void TextureLibrary::Clear() { Cache().clear(); }

}  // namespace bw
