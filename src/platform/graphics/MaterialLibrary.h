#pragma once

#include "platform/graphics/Material.h"

#include <memory>
#include <string_view>

namespace bw {

// Materials kept as files, <content>/materials/<name>.json, loaded once and shared by every renderer that names
// them. A file:
//   { "name": "Fur", "shader": "Standard", "color": [1, 0.9, 0.8, 1], "mainTexture": "pets/fur.png",
//     "mainTextureScale": [1, 1], "mainTextureOffset": [0, 0], "floats": { "_Glossiness": 0.2 } }
// Every key is optional ("name" defaults to the file's name); an unknown key is an error. A missing or bad file
// gives one error naming the file, the JSON path and who wanted it, and a magenta placeholder material.
class MaterialLibrary {
  public:
    static std::shared_ptr<Material> Load(std::string_view name, std::string_view wantedBy);
    static Result<std::shared_ptr<Material>> TryLoad(std::string_view name);
    // Reads a material document; `label` names it in error texts.
    static Result<std::shared_ptr<Material>> Parse(std::string_view json, std::string_view label,
                                                   std::string_view defaultName);
    static void Clear();
};

}  // namespace bw
