#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/scene/IdTable.h"
#include "platform/scene/JsonPath.h"
#include "platform/scene/SceneDocument.h"
#include "platform/scene/TemplateLibrary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace bw {

// Builds scene objects from parsed scene and template files. One builder does one load: a whole scene into a
// scene that is not live yet, or one template instance. It stops at the first error, whose text names the file
// and the JSON path; the caller throws away what was built. Internal to the scene library.
//
// Order of work for one file: every object and component is made and every field written, references kept
// aside; then the references resolve against the file's ids; then the overrides of its template instances are
// applied, each entry resolving its own references at once. Components are validated once everything is set.
class SceneBuilder {
  public:
    SceneBuilder(Scene& scene, TemplateLibrary& templates);

    Status BuildScene(const SceneDocument& document);
    // Makes one instance of a template under `parent`. In a live scene the instance is held inactive while it is
    // built; `wantActive` says whether the caller should activate it afterwards.
    Result<SceneObject*> BuildInstance(std::string_view templatePath, SceneObject* parent, bool& wantActive);

  private:
    struct PendingRef {
        enum class Kind : uint8_t { Object, Component, BindingTarget };
        void* slot;
        const TypeDesc* type;
        int64_t id;
        std::string_view component;
        JsonPath::SavedId path;
        Kind kind;
    };
    struct PendingOverrides {
        SceneObject* root;
        simdjson::dom::array entries;
        JsonPath::SavedId path;
    };
    // What belongs to one file while it is built: its ids, its path, its unresolved references.
    struct Scope {
        const SceneDocument* document = nullptr;
        Scope* parent = nullptr;
        JsonPath::SavedId instancedAt = 0;
        std::string_view templatePath;
        int depth = 0;
        JsonPath path;
        IdTable ids;
        std::vector<PendingRef> refs;
        std::vector<PendingOverrides> overrides;
    };
    // An object's keys, read in one pass before anything is made.
    struct ObjectKeys {
        std::string_view name = "Object";
        std::string_view tag = "Untagged";
        std::string_view templatePath;
        simdjson::dom::element id, layer, active, isStatic, transform, components, children;
        bool isTemplate = false;
        bool hasId = false, hasLayer = false, hasActive = false, hasStatic = false;
        bool hasTransform = false, hasComponents = false, hasChildren = false;
    };
    struct PendingValidate {
        Component* component;
        Scope* scope;
        JsonPath::SavedId path;
    };

    // Object building (SceneBuilder.cpp).
    bool BuildSettings(Scope& scope, simdjson::dom::element settings);
    // `listed`: the object is an entry of a scene file's "objects", where a "parent" key is allowed.
    SceneObject* BuildObject(Scope& scope, simdjson::dom::element value, SceneObject* parent, bool listed = false);
    // The stages of BuildObject: its keys read and checked, the object made, its own settings applied.
    bool ReadObjectKeys(Scope& scope, const simdjson::dom::object& object, bool listed, ObjectKeys& keys);
    SceneObject& MakeObject(std::string_view name, std::string_view tag, SceneObject* parent);
    bool ApplyObjectKeys(Scope& scope, SceneObject& object, const ObjectKeys& keys);
    SceneObject* BuildTemplateInstance(Scope& scope, const simdjson::dom::object* instance,
                                       std::string_view templatePath, SceneObject* parent, bool listed = false);
    bool ReadTransform(Scope& scope, SceneObject& object, simdjson::dom::element value);
    bool ReadComponents(Scope& scope, SceneObject& object, simdjson::dom::element value);
    bool ReadComponent(Scope& scope, SceneObject& object, simdjson::dom::element value);
    bool ReadChildren(Scope& scope, SceneObject& object, simdjson::dom::element value);
    bool RegisterId(Scope& scope, simdjson::dom::element value, SceneObject& object);
    void SetActive(SceneObject& object, bool active);
    bool FinishScope(Scope& scope);
    bool ResolveRefs(Scope& scope);
    // The "components" and "children" of an instance's override entries, added to the objects their paths name
    // (as the template names them) while the instance is built.
    bool AddBelowInstance(Scope& scope, SceneObject& root, simdjson::dom::array entries);
    bool ApplyOverride(Scope& scope, SceneObject& root, simdjson::dom::element entry);
    // The stages of ApplyOverride: the object its "path" names (null after an error), the component its
    // "component" and "index" name (none without them), then its other keys.
    SceneObject* OverrideTarget(Scope& scope, SceneObject& root, const simdjson::dom::object& entry);
    bool OverrideComponent(Scope& scope, SceneObject& target, const simdjson::dom::object& entry,
                           Component*& component);
    bool ApplyOverrideKeys(Scope& scope, SceneObject& target, Component* component, const simdjson::dom::object& entry);
    bool ValidateAll();
    // Validates what was queued from `from` on, and only that.
    bool ValidateFrom(size_t from);

    // Built templates (SceneBuilder.cpp): an instance is a copy of the template built once, not a new read of
    // its file. While a template is built, everything made is logged (the innermost build's log), so the copy can
    // make the same in the same order.
    struct BuildLog {
        std::vector<SceneObject*> objects;
        std::vector<Component*> components;
        std::vector<uint8_t> steps;
        std::unordered_map<const Component*, std::vector<uint16_t>> written;
    };
    // The template's objects built from its file under `parent` in the current scene, its references resolved
    // and its instances' overrides applied (the build BuildTemplateInstance makes without built templates).
    SceneObject* BuildFromFile(Scope& scope, const TemplateLibrary::Entry& entry, std::string_view templatePath,
                               SceneObject* parent);
    // Builds the template into the library's scene; null (with the error) when its files are bad.
    const TemplateLibrary::Built* BuildTemplate(Scope& scope, const TemplateLibrary::Entry& entry,
                                                std::string_view templatePath);
    SceneObject* CopyBuilt(const TemplateLibrary::Built& built, SceneObject* parent);
    void CopyValue(const TypeDesc& type, void* to, const void* from, const TemplateLibrary::Built& built);
    void Made(Component& component);
    std::vector<uint16_t>* WrittenLog(const Component& component) {
        return mLogs.empty() ? nullptr : &mLogs.back()->written[&component];
    }
    Scope& NewScope();
    // Counts one object or component made; false (with the error) past the load's limit.
    bool CountMade(Scope& scope);
    // What one instance of the template makes (see TemplateLibrary::Entry::expansion).
    int64_t Expansion(const TemplateLibrary::Entry& entry, int depth);
    // The templates that make the most, from `path` down: "a > b > c".
    std::string HeaviestChain(std::string_view path);

    // Field values (SceneFieldReader.cpp).
    // Writes the fields named by the keys of `object`. With `component`, its "type" key is skipped and its
    // "enabled" key switches it.
    // `written`, when given, collects the indices of the fields written.
    bool ReadFields(Scope& scope, const std::vector<FieldInfo>& fields, void* owner, simdjson::dom::object object,
                    std::string_view ownerName, Component* component, std::vector<uint16_t>* written = nullptr);
    const ClassInfoBase* FindClass(std::string_view typeName);
    // Whether the component is of the class `info`, or (with `field`) fits the component reference field.
    bool Is(const Component& component, const ClassInfoBase* info, const TypeDesc* field);
    bool ReadValue(Scope& scope, const TypeDesc& type, void* slot, simdjson::dom::element value);
    bool ReadRef(Scope& scope, const TypeDesc& type, void* slot, simdjson::dom::element value);
    bool ReadBinding(Scope& scope, void* slot, simdjson::dom::element value);
    bool ReadFloats(Scope& scope, simdjson::dom::element value, float* out, size_t count, std::string_view what);
    bool ReadInt(Scope& scope, simdjson::dom::element value, int64_t min, int64_t max, int64_t& out,
                 std::string_view what);

    // Numbers in the files are doubles; a float field or vector takes only those a float can hold.
    static bool FitsFloat(double d) { return d >= -3.4028234663852886e38 && d <= 3.4028234663852886e38; }
    static constexpr const char* cFloatRange = "number out of range for a float (at most 3.4e38 either way)";
    bool Fail(Scope& scope, std::string_view message);
    bool FailAt(Scope& scope, JsonPath::SavedId path, std::string_view message);
    std::string Context(const Scope& scope) const;
    static const char* KindOf(simdjson::dom::element value);
    static bool Expected(std::string& message, std::string_view what, simdjson::dom::element value);
    bool FailExpected(Scope& scope, std::string_view what, simdjson::dom::element value);

    Scene* mScene;  // the library's scene while a template is built
    TemplateLibrary& mTemplates;
    bool mUseBuilt = true;
    std::vector<BuildLog*> mLogs;
    std::vector<Object*> mCopies;  // what CopyBuilt made, by the built template's indices
    std::vector<std::unique_ptr<Scope>> mScopes;
    std::vector<PendingValidate> mValidate;
    std::unordered_map<std::string_view, const ClassInfoBase*> mClasses;  // type names (views into the files)
    struct KnownIs {
        const std::type_info* type;
        const ClassInfoBase* info;
        const TypeDesc* field;
        bool answer;
    };
    std::vector<KnownIs> mKnownIs;
    std::string mError;
    std::unique_ptr<SceneDocument> mCaller;
    int64_t mMade = 0;                  // objects and components this load made so far
    SceneObject* mFirstMade = nullptr;  // the root of what this builder made, to remove on failure
    bool mHoldNext = false;             // keep the next object made inactive: it is the root of a live instance
    SceneObject* mHeld = nullptr;       // that root, while its instance is built
    bool mHeldWantsActive = true;
};

}  // namespace bw
