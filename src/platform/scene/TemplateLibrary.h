#pragma once

#include "platform/core/Result.h"
#include "platform/scene/SceneDocument.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace bw {

// Parsed template files of one content folder, by template path ("pets/Sammy"), each parsed once and kept.
// Internal to the scene library. Main thread only.
class TemplateLibrary {
  public:
    struct Entry {
        std::unique_ptr<SceneDocument> document;
        simdjson::dom::element object;  // the template's one root object
        // What one instance makes, objects and components with every template inside it, worked out once by the
        // builder (-1 until then); `heaviest` is the template inside it that makes the most.
        mutable int64_t expansion = -1;
        mutable std::string heaviest;
        mutable bool measuring = false;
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

  private:
    std::filesystem::path mRoot;
    std::map<std::string, Entry, std::less<>> mEntries;
};

}  // namespace bw
