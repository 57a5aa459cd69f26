/*
 * Finds, parses and caches template files, one library per content folder. A lookup answers from
 * the cache or loads the file, checks its top-level shape and stores its single root object with
 * the document that backs it. Failures come back as text in the lookup and are not cached, so the
 * next request tries the disk again. The scene for built templates is made on first request and
 * replaced when the engine differs.
 */
#include "platform/scene/TemplateLibrary.h"

#include "platform/scene/ContentPaths.h"

#include <system_error>

namespace bw {

namespace {
std::map<std::string, std::unique_ptr<TemplateLibrary>>& Libraries() {
    // Kept to the very end of the program: the built templates are scene objects, whose handles live in a table
    // that static destruction may already have taken down.
    static auto* libraries = new std::map<std::string, std::unique_ptr<TemplateLibrary>>();
    return *libraries;
}
}  // namespace

TemplateLibrary& TemplateLibrary::ForRoot(const std::filesystem::path& root) {
    auto& libraries = Libraries();
    // Normalizing is purely textual: "content/./x" and "content/x" share a library, but a relative
    // and an absolute spelling of one folder do not.
    const std::string key = root.lexically_normal().generic_string();
    auto it = libraries.find(key);
    if (it == libraries.end()) it = libraries.emplace(key, std::make_unique<TemplateLibrary>(root)).first;
    return *it->second;
}

// Destroys the libraries themselves, so references from ForRoot and entry pointers from Get must
// not be kept across this call.
void TemplateLibrary::ClearAll() { Libraries().clear(); }

Scene& TemplateLibrary::BuiltScene(Engine& engine) {
    if (!mBuilt || &mBuilt->GetEngine() != &engine) {
        // Built data holds raw pointers into the old scene, so it is dropped before that scene is
        // replaced; the parsed documents stay.
        for (auto& [path, entry] : mEntries) entry.built.reset();
        mBuilt = std::make_unique<Scene>(engine, "built templates");
    }
    return *mBuilt;
}

TemplateLibrary::Lookup TemplateLibrary::Get(std::string_view path) {
    Lookup out;
    if (auto it = mEntries.find(path); it != mEntries.end()) {
        out.entry = &it->second;
        return out;
    }
    const std::filesystem::path file = ContentPaths::TemplateFile(mRoot, path);
    std::error_code ec;
    // The error_code overload does not throw; a directory or an unreadable path also counts as
    // missing.
    if (!std::filesystem::is_regular_file(file, ec)) {
        out.missing = true;
        out.error = "no template \"" + std::string(path) + "\" (" + ContentPaths::Label(file) + " not found)";
        return out;
    }
    auto loaded = SceneDocument::Load(file);
    if (!loaded) {
        out.error = loaded.Error();
        return out;
    }
    std::unique_ptr<SceneDocument> doc = std::move(loaded.Value());
    // The shape of the file is checked here once; the builder checks the objects themselves.
    simdjson::dom::object top;
    // simdjson's get returns an error code, so a true condition means failure.
    if (doc->root.get(top)) {
        out.error = doc->Label() + ": expected an object at the top level";
        return out;
    }
    bool formatSeen = false;
    simdjson::dom::array objects;
    bool objectsSeen = false;
    for (simdjson::dom::key_value_pair kv : top) {
        if (kv.key == "format") {
            int64_t format = 0;
            if (kv.value.get(format) || format != 1) {
                out.error = doc->Label() + ": format: expected 1";
                return out;
            }
            formatSeen = true;
        } else if (kv.key == "objects") {
            if (kv.value.get(objects)) {
                out.error = doc->Label() + ": objects: expected an array";
                return out;
            }
            objectsSeen = true;
        } else {
            out.error = doc->Label() + ": " + std::string(kv.key) + ": unknown key in a template file";
            return out;
        }
    }
    if (!formatSeen) {
        out.error = doc->Label() + ": format: missing (expected \"format\": 1)";
        return out;
    }
    if (!objectsSeen || objects.size() != 1) {
        out.error = doc->Label() + ": objects: a template holds exactly one root object";
        return out;
    }
    Entry entry;
    entry.object = *objects.begin();
    // The element points into the document's parsed data, so the entry must own both; moving the
    // unique_ptr leaves the document where it is.
    entry.document = std::move(doc);
    auto inserted = mEntries.emplace(std::string(path), std::move(entry)).first;
    // Map nodes do not move, so this pointer survives later insertions.
    out.entry = &inserted->second;
    return out;
}

}  // namespace bw
