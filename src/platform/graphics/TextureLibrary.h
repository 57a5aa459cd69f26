#pragma once

#include "platform/graphics/Texture.h"

#include <memory>
#include <string_view>

namespace bw {

// PNG textures under <content>/textures, loaded once per path and shared. A missing or broken file gives one
// error naming the file and who wanted it, and the magenta/black placeholder (failures are not cached, so each
// requester reports its own).
class TextureLibrary {
  public:
    static std::shared_ptr<Texture> Load(std::string_view path, std::string_view wantedBy);
    static Result<std::shared_ptr<Texture>> TryLoad(std::string_view path);
    // Forgets every cached texture (the statics reset runs it).
    static void Clear();
};

}  // namespace bw
