/*
 * Turns JSON material files into shared Material objects. Load calls TryLoad, which looks in the
 * cache, then resolves and reads the file and passes its text to Parse; Read then applies the keys
 * one by one. Failures travel back up as Results, with the file and JSON path added on the way,
 * and only Load turns them into a log entry and a placeholder.
 */
#include "platform/graphics/MaterialLibrary.h"

#include "platform/core/Log.h"
#include "platform/graphics/GraphicsJson.h"
#include "platform/scene/ContentPaths.h"

#include <map>
#include <string>

namespace bw {

namespace gj = graphics_json;

namespace {
// Created on first use. The cache shares ownership, so a material stays alive until Clear even
// when no renderer uses it.
std::map<std::string, std::shared_ptr<Material>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    return cache;
}

// Stops at the first error, which can leave m partly filled; Parse then drops it.
Status Read(const simdjson::dom::element& root, Material& m) {
    simdjson::dom::object obj;
    if (Status s = gj::Object(root, "", obj); !s) return s;
    // Unknown keys are refused before any value is applied, so the chain below needs no final
    // else.
    if (Status s = gj::OnlyKeys(
            obj, "", {"name", "shader", "color", "mainTexture", "mainTextureScale", "mainTextureOffset", "floats"});
        !s) {
        return s;
    }
    for (auto [key, value] : obj) {
        const std::string path(key);
        std::string text;
        glm::vec4 v4(1.0f);
        glm::vec2 v2(0.0f);
        if (key == "name") {
            if (Status s = gj::Text(value, path, text); !s) return s;
            m.SetName(text);
        } else if (key == "shader") {
            if (Status s = gj::Text(value, path, text); !s) return s;
            m.SetShader(text);
        } else if (key == "color") {
            // Writes four consecutive floats starting at x, so all four components are filled in
            // one call.
            if (Status s = gj::Floats(value, path, &v4.x, 4); !s) return s;
            m.SetColor(v4);
        } else if (key == "mainTexture") {
            if (Status s = gj::Text(value, path, text); !s) return s;
            // A refused path fails the whole material here, at parse time; the texture itself is
            // not opened until MainTexture is first called.
            if (!ContentPaths::IsSafeRelative(text)) {
                return Status::Failure(path + ": '" + text + "' is not a plain path under content/textures");
            }
            m.SetMainTexturePath(text);
        } else if (key == "mainTextureScale") {
            if (Status s = gj::Floats(value, path, &v2.x, 2); !s) return s;
            m.SetMainTextureScale(v2);
        } else if (key == "mainTextureOffset") {
            if (Status s = gj::Floats(value, path, &v2.x, 2); !s) return s;
            m.SetMainTextureOffset(v2);
        } else if (key == "floats") {
            simdjson::dom::object floats;
            if (Status s = gj::Object(value, path, floats); !s) return s;
            for (auto [name, number] : floats) {
                float f = 0;
                if (Status s = gj::Number(number, gj::Join(path, name), f); !s) return s;
                m.SetFloat(name, f);
            }
        }
    }
    return {};
}
}  // namespace

Result<std::shared_ptr<Material>> MaterialLibrary::Parse(std::string_view json, std::string_view label,
                                                         std::string_view defaultName) {
    using R = Result<std::shared_ptr<Material>>;
    // The parser owns the memory that root points into, so it must stay alive until Read has
    // finished.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(json.data(), json.size()).get(root)) {
        return R::Failure(std::string(label) + ": not valid JSON (" + simdjson::error_message(error) + ")");
    }
    // Starts with the default name, which a "name" key then replaces.
    auto material = std::make_shared<Material>(std::string(defaultName));
    if (Status s = Read(root, *material); !s) return R::Failure(std::string(label) + ": " + s.Error());
    return material;
}

Result<std::shared_ptr<Material>> MaterialLibrary::TryLoad(std::string_view name) {
    using R = Result<std::shared_ptr<Material>>;
    // The cache key is the name asked for, not the "name" inside the file. Failures are not
    // cached, so a later call tries the file again.
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    auto file = ContentPaths::ResolveIn("materials", std::string(name) + ".json");
    if (!file) return R::Failure("material " + file.Error());
    auto text = ContentPaths::ReadFile(*file);
    if (!text) return R::Failure(text.Error());
    // "pets/cat" gives the default name "cat".
    const std::string stem = std::filesystem::path(std::string(name)).filename().string();
    auto material = Parse(*text, file->string(), stem);
    if (!material) return material;
    Cache().emplace(std::string(name), *material);
    return material;
}

std::shared_ptr<Material> MaterialLibrary::Load(std::string_view name, std::string_view wantedBy) {
    auto material = TryLoad(name);
    if (material) return *material;
    Log::Error(material.Error() + " (wanted by " + std::string(wantedBy) + "); using the placeholder material");
    // Each failed call gets a new placeholder, so changing one does not alter another.
    return Material::Placeholder();
}

// Renderers holding a material keep it; the next load reads the file again and yields a separate
// object.
void MaterialLibrary::Clear() { Cache().clear(); }

}  // namespace bw
