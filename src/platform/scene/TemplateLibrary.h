#pragma once

#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/scene/SceneDocument.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bw {

// Parsed template files of one content folder, by template path ("pets/Sammy"), each parsed once and kept.
// Internal to the scene library. Main thread only.
class TemplateLibrary {
  public:
    // A template built once into the library's own scene (never live), which instances copy instead of reading
    // the file again. Everything is listed in the order the build made it, so a copy makes the same objects and
    // components in the same order as a build from the file would.
    struct Built {
        static constexpr uint32_t cNoParent = UINT32_MAX;
        // What a copy takes of each object, kept together so copying does not visit the built objects.
        struct ObjectData {
            std::string name, tag, templatePath;
            int layer = 0;
            bool active = true, isStatic = false;
            glm::vec3 position{0.0f};
            glm::quat rotation{1, 0, 0, 0};
            glm::vec3 scale{1.0f};
        };
        SceneObject* root = nullptr;
        std::vector<SceneObject*> objects;
        std::vector<ObjectData> objectData;
        std::vector<uint8_t> enabled;   // per component
        std::vector<uint32_t> parents;  // index into objects; cNoParent for the root
        std::vector<Component*> components;
        std::vector<const ClassInfoBase*> infos;
        std::vector<uint32_t> owners;                       // index into objects
        // The fields the files wrote, component by component: those of component i from writtenFrom[i] on.
        std::vector<uint16_t> written;
        std::vector<uint32_t> writtenFrom;                  // one more than the components
        std::vector<uint8_t> steps;                         // 0: the next object, 1: the next component
        std::unordered_map<const Object*, uint32_t> index;  // objects by their index; components after them
        int64_t made = 0;                                   // objects and components, as the load limit counts
    };
    struct Entry {
        std::unique_ptr<SceneDocument> document;
        simdjson::dom::element object;  // the template's one root object
        // What one instance makes, objects and components with every template inside it, worked out once by the
        // builder (-1 until then); `heaviest` is the template inside it that makes the most.
        mutable int64_t expansion = -1;
        mutable std::string heaviest;
        mutable bool measuring = false;
        mutable std::unique_ptr<Built> built;
    };
    struct Lookup {
        const Entry* entry = nullptr;
        bool missing = false;  // no such file, as opposed to a bad one
        std::string error;
    };

    explicit TemplateLibrary(std::filesystem::path root) : mRoot(std::move(root)) {}

    // The library of a content folder, shared by every load from that folder until Clear().
    static TemplateLibrary& ForRoot(const std::filesystem::path& root);
    // Forgets every parsed template (a fresh run, or files changed on disk).
    static void ClearAll();

    const std::filesystem::path& Root() const { return mRoot; }
    Lookup Get(std::string_view path);

    // The scene the built templates live in, made for `engine`; built templates of another engine are forgotten.
    Scene& BuiltScene(Engine& engine);

  private:
    std::filesystem::path mRoot;
    std::map<std::string, Entry, std::less<>> mEntries;
    std::unique_ptr<Scene> mBuilt;
};

}  // namespace bw
