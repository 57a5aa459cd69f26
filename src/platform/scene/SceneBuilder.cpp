/*
 * Turns parsed scene and template documents into the objects and components of a Scene. BuildScene
 * and BuildInstance are the ways in; both create objects recursively, then resolve references and
 * apply overrides in FinishScope, then validate. A Scope holds the ids, path and pending work of
 * one file in use and links to the scope that used it. With mUseBuilt a template is built once in
 * a library scene and copied from there, otherwise its JSON is read for each instance. Failures
 * set mError and travel up as false or null. simdjson's get returns an error code, so true means
 * failure.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/FieldCopy.h"
#include "platform/scene/JsonSyntax.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>

namespace bw {

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::key_value_pair;
using simdjson::dom::object;

namespace {
// Templates inside templates deeper than this are taken for a mistake.
constexpr int cMaxTemplateDepth = 16;
constexpr int64_t cMaxLayer = 31;
}  // namespace

// The setting is read once, so one builder makes its template instances the same way from start to
// end.
SceneBuilder::SceneBuilder(Scene& scene, TemplateLibrary& templates)
    : mScene(&scene), mTemplates(templates), mUseBuilt(SceneLoader::CopiesBuiltTemplates()) {}

// ---- errors -------------------------------------------------------------------------------------------------------

std::string SceneBuilder::Context(const Scope& scope) const {
    // Walks outwards from the failing scope and adds a note for each template around it, innermost
    // first. For an error in template B, used by A, which the scene uses at objects[2], the use of
    // B in A comes first and the use of A in the scene second. The outermost scope has no parent
    // and adds nothing.
    std::string out;
    for (const Scope* s = &scope; s->parent; s = s->parent) {
        out += " (in template \"" + std::string(s->templatePath) + "\" used at " + s->parent->document->Label();
        const std::string at = s->parent->path.ToString(s->instancedAt);
        if (!at.empty()) out += ": " + at;
        out += ")";
    }
    return out;
}

// Returns false so that callers can fail in one statement. It prints scope.path as it stands, so
// the offending key must still be pushed when this is called. OneLine covers the whole text,
// because names in it may come from a file.
bool SceneBuilder::Fail(Scope& scope, std::string_view message) {
    const std::string at = scope.path.ToString();
    mError = JsonSyntax::OneLine(scope.document->Label() + ": " + (at.empty() ? std::string() : at + ": ") +
                                 std::string(message) + Context(scope));
    return false;
}

// For errors found after the walk, when scope.path has moved on. Restore replaces the whole stack,
// so afterwards the path no longer matches the JsonPathScopes still open and serves only for the
// message.
bool SceneBuilder::FailAt(Scope& scope, JsonPath::SavedId path, std::string_view message) {
    scope.path.Restore(path);
    return Fail(scope, message);
}

const char* SceneBuilder::KindOf(element value) {
    switch (value.type()) {
        case element_type::ARRAY: return "array";
        case element_type::OBJECT: return "object";
        case element_type::INT64:
        case element_type::UINT64: return "int";
        case element_type::DOUBLE: return "float";
        case element_type::STRING: return "string";
        case element_type::BOOL: return "bool";
        case element_type::NULL_VALUE: return "null";
    }
    return "value";
}

bool SceneBuilder::FailExpected(Scope& scope, std::string_view what, element value) {
    return Fail(scope, "expected " + std::string(what) + ", got " + KindOf(value));
}

// Called before an object or component is made from JSON. Copies of built templates do not pass
// here; BuildTemplateInstance adds their number to mMade in one step.
bool SceneBuilder::CountMade(Scope& scope) {
    if (++mMade <= SceneLoader::ExpansionLimit()) return true;
    return Fail(scope, "this load makes more than " + std::to_string(SceneLoader::ExpansionLimit()) +
                           " objects and components, the limit for one load");
}

namespace {
// Adds costs without overflow by stopping at the cap. A hundred instances at each of sixteen
// levels would come to 1e32, far beyond int64_t. Comparing with cCap - b avoids forming the large
// sum, and the cap leaves room for the mMade + cost of the caller.
int64_t AddCapped(int64_t a, int64_t b) {
    constexpr int64_t cCap = INT64_MAX / 4;
    return a >= cCap - b ? cCap : a + b;
}
}  // namespace

// Counts what one instance of a template makes, without making it. A plain object counts 1, an
// object with a "template" key counts that template's expansion instead, and both add the length
// of their component list. A root with 2 components and 3 bare children gives 1 + 2 + 3 = 6. The
// result is kept in the entry for later uses.
int64_t SceneBuilder::Expansion(const TemplateLibrary::Entry& entry, int depth) {
    if (entry.expansion >= 0) return entry.expansion;
    // A template inside itself, or nested too deep: the builder refuses those with their own error.
    if (entry.measuring || depth > cMaxTemplateDepth) return 0;
    // Set during the walk, so a template that reaches itself gets 0 on the second visit and the
    // recursion ends.
    entry.measuring = true;
    int64_t total = 0;
    // Starts below any cost, so a nested template that costs 0 can still be recorded for
    // HeaviestChain.
    int64_t heaviestCost = -1;
    std::string heaviest;
    std::vector<element> stack{entry.object};
    while (!stack.empty()) {
        const element value = stack.back();
        stack.pop_back();
        object obj;
        if (value.get(obj)) continue;
        element field;
        std::string_view inner;
        if (!obj["template"].get(field) && !field.get(inner)) {
            // Bad paths and missing files are the builder's to report; here they make nothing.
            TemplateLibrary::Lookup found;
            if (ContentPaths::IsSafeRelative(inner)) found = mTemplates.Get(inner);
            if (found.entry) {
                const int64_t cost = Expansion(*found.entry, depth + 1);
                total = AddCapped(total, cost);
                if (cost > heaviestCost) {
                    heaviestCost = cost;
                    heaviest = std::string(inner);
                }
            }
        } else {
            total = AddCapped(total, 1);
        }
        array list;
        if (!obj["components"].get(field) && !field.get(list))
            total = AddCapped(total, static_cast<int64_t>(list.size()));
        if (!obj["children"].get(field) && !field.get(list)) {
            for (element child : list) stack.push_back(child);
        }
    }
    entry.measuring = false;
    entry.expansion = total;
    entry.heaviest = std::move(heaviest);
    return total;
}

// Follows the costliest nested template from entry to entry and gives text like "a > b > c". It
// relies on Expansion having filled "heaviest"; the fixed number of rounds ends the walk when
// templates contain each other.
std::string SceneBuilder::HeaviestChain(std::string_view path) {
    std::string chain(path);
    std::string next;
    for (int n = 0; n < cMaxTemplateDepth; ++n) {
        TemplateLibrary::Lookup found = mTemplates.Get(n == 0 ? path : std::string_view(next));
        if (!found.entry || found.entry->heaviest.empty()) break;
        next = found.entry->heaviest;
        chain += " > " + next;
    }
    return chain;
}

// Scopes are held by pointer so that their addresses stay put while mScopes grows: inner scopes
// point at their parent, and mValidate entries point at a scope after its objects are built.
SceneBuilder::Scope& SceneBuilder::NewScope() {
    mScopes.push_back(std::make_unique<Scope>());
    return *mScopes.back();
}

// ---- whole files --------------------------------------------------------------------------------------------------

Status SceneBuilder::BuildScene(const SceneDocument& document) {
    Scope& scope = NewScope();
    scope.document = &document;
    object top;
    if (document.root.get(top)) {
        Fail(scope, "expected an object at the top level");
        return Status::Failure(mError);
    }
    // Keys may come in any order, so the loop only remembers settings and objects. Nothing is
    // built from a document with a missing or wrong format.
    bool formatSeen = false;
    element settings;
    element objects;
    bool hasSettings = false;
    bool hasObjects = false;
    for (key_value_pair kv : top) {
        JsonPathScope at(scope.path, kv.key);
        if (kv.key == "format") {
            int64_t format = 0;
            if (!ReadInt(scope, kv.value, 1, 1, format, "format")) return Status::Failure(mError);
            formatSeen = true;
        } else if (kv.key == "settings") {
            settings = kv.value;
            hasSettings = true;
        } else if (kv.key == "objects") {
            objects = kv.value;
            hasObjects = true;
        } else {
            Fail(scope, "unknown key in a scene file (expected format, settings, objects)");
            return Status::Failure(mError);
        }
    }
    if (!formatSeen) {
        Fail(scope, "format: missing (expected \"format\": 1)");
        return Status::Failure(mError);
    }
    if (hasSettings) {
        JsonPathScope at(scope.path, "settings");
        if (!BuildSettings(scope, settings)) return Status::Failure(mError);
    }
    if (hasObjects) {
        JsonPathScope at(scope.path, "objects");
        array list;
        if (objects.get(list)) {
            FailExpected(scope, "an array of objects", objects);
            return Status::Failure(mError);
        }
        mScene->ReserveObjects(list.size());
        size_t index = 0;
        for (element item : list) {
            JsonPathScope atItem(scope.path, index++);
            // An object listed here may name its parent by id instead of sitting in the parent's children.
            SceneObject* parent = nullptr;
            object entry;
            element parentId;
            // The parent is looked up among the ids registered so far, which include nested
            // children and template instances of this file but not ids inside a template. An item
            // that is not a JSON object falls through to BuildObject, which reports it.
            if (!item.get(entry) && !entry["parent"].get(parentId)) {
                JsonPathScope atParent(scope.path, "parent");
                int64_t id = 0;
                if (!ReadInt(scope, parentId, INT64_MIN, INT64_MAX, id, "the id of an object")) {
                    return Status::Failure(mError);
                }
                parent = scope.ids.Find(id);
                if (!parent) {
                    Fail(scope, "no object with id " + std::to_string(id) +
                                    " before this one in this file (a parent comes before its children)");
                    return Status::Failure(mError);
                }
            }
            if (!BuildObject(scope, item, parent, true)) return Status::Failure(mError);
        }
    }
    // Validation comes last, when references are filled in and overrides applied, so Validate sees
    // the final field values.
    if (!FinishScope(scope) || !ValidateAll()) return Status::Failure(mError);
    return {};
}

// Builds one instance for a call from code. In a live scene the root is still inactive on return,
// and wantActive tells the caller whether it should be switched on. On failure everything made
// hangs below mFirstMade, so destroying that object removes it.
Result<SceneObject*> SceneBuilder::BuildInstance(std::string_view templatePath, SceneObject* parent, bool& wantActive) {
    // The caller stands in for a file, so errors name who asked for what.
    mCaller = std::make_unique<SceneDocument>();
    mCaller->label = "Instantiate(\"" + std::string(templatePath) + "\")";
    Scope& scope = NewScope();
    scope.document = mCaller.get();
    // The object made first is the instance root; keep it inactive in a live scene until it is complete.
    const bool hold = mScene->IsLive();
    mHoldNext = hold;
    SceneObject* root = BuildTemplateInstance(scope, nullptr, templatePath, parent);
    const bool ok = root && FinishScope(scope) && ValidateAll();
    if (!ok) {
        // Nothing of it ran: it was inactive, or the scene is not live.
        if (mFirstMade) mScene->DestroyImmediate(*mFirstMade);
        return Result<SceneObject*>::Failure(mError);
    }
    // A held root is inactive by force, so its own flag says nothing about what the data asked
    // for.
    wantActive = hold ? mHeldWantsActive : root->ActiveSelf();
    return root;
}

bool SceneBuilder::BuildSettings(Scope& scope, element value) {
    object settings;
    if (value.get(settings)) return FailExpected(scope, "an object", value);
    SceneSettings& out = mScene->Settings();
    for (key_value_pair kv : settings) {
        JsonPathScope at(scope.path, kv.key);
        if (kv.key == "gravity") {
            if (!ReadFloats(scope, kv.value, &out.gravity.x, 3, "vec3 [x, y, z]")) return false;
        } else if (kv.key == "physicsRate") {
            double rate = 0;
            if (kv.value.get(rate)) return FailExpected(scope, "a number of steps per second", kv.value);
            // Below one step a second the physics would stand still; the float would even round tiny rates to 0.
            if (!(rate >= 1 && rate <= 1000)) return Fail(scope, "expected 1 to 1000 steps per second");
            out.physicsRate = static_cast<float>(rate);
        } else {
            // Unlike unknown keys in an object or a transform, an unknown setting is kept, as
            // compact JSON text under its name: {"a": 1} is stored as {"a":1}.
            out.extra[std::string(kv.key)] = simdjson::minify(kv.value);
        }
    }
    return true;
}

// ---- objects ------------------------------------------------------------------------------------------------------

SceneObject* SceneBuilder::BuildObject(Scope& scope, element value, SceneObject* parent, bool listed) {
    // Makes one object with all it holds. Keys are collected first and then applied in a fixed
    // order, whatever their order in the file. Recursion through ReadChildren creates a parent
    // before its children, which CopyBuilt depends on. Null means that mError is set.
    object obj;
    if (value.get(obj)) {
        FailExpected(scope, "an object", value);
        return nullptr;
    }
    ObjectKeys keys;
    if (!ReadObjectKeys(scope, obj, listed, keys)) return nullptr;
    if (keys.isTemplate) return BuildTemplateInstance(scope, &obj, keys.templatePath, parent, listed);
    // Template instances have left above; they are counted as a whole or while their own file is
    // read.
    if (!CountMade(scope)) return nullptr;
    SceneObject& o = MakeObject(keys.name, keys.tag, parent);
    if (!ApplyObjectKeys(scope, o, keys)) return nullptr;
    if (keys.hasTransform && !ReadTransform(scope, o, keys.transform)) return nullptr;
    if (keys.hasComponents && !ReadComponents(scope, o, keys.components)) return nullptr;
    if (keys.hasChildren && !ReadChildren(scope, o, keys.children)) return nullptr;
    return &o;
}

// Sorts the keys without making anything, so an unknown key fails before the object exists. Only
// name and tag are converted here, because MakeObject needs them at creation; the others stay JSON
// values for BuildObject's later steps. When a key occurs twice the last one counts.
bool SceneBuilder::ReadObjectKeys(Scope& scope, const object& obj, bool listed, ObjectKeys& keys) {
    // A template instance is told by its "template" key wherever it stands among the keys (a tool writing keys in
    // sorted order puts "overrides" first); the rest of its keys are the instance's, read there.
    if (element path; !obj["template"].get(path)) {
        if (path.get(keys.templatePath)) {
            JsonPathScope at(scope.path, "template");
            return FailExpected(scope, "a template path", path);
        }
        keys.isTemplate = true;
        return true;
    }
    for (key_value_pair kv : obj) {
        const std::string_view key = kv.key;
        if (key == "parent") {
            if (listed) continue;  // read by BuildScene
            JsonPathScope at(scope.path, key);
            return Fail(scope, "parent is for objects listed in a scene file's \"objects\"; here the object is a "
                               "child of the one it sits in");
        }
        if (key == "name") {
            if (kv.value.get(keys.name)) {
                JsonPathScope at(scope.path, key);
                return FailExpected(scope, "string", kv.value);
            }
        } else if (key == "components") {
            keys.components = kv.value, keys.hasComponents = true;
        } else if (key == "transform") {
            keys.transform = kv.value, keys.hasTransform = true;
        } else if (key == "id") {
            keys.id = kv.value, keys.hasId = true;
        } else if (key == "children") {
            keys.children = kv.value, keys.hasChildren = true;
        } else if (key == "tag") {
            if (kv.value.get(keys.tag)) {
                JsonPathScope at(scope.path, key);
                return FailExpected(scope, "string", kv.value);
            }
        } else if (key == "layer") {
            keys.layer = kv.value, keys.hasLayer = true;
        } else if (key == "active") {
            keys.active = kv.value, keys.hasActive = true;
        } else if (key == "static") {
            keys.isStatic = kv.value, keys.hasStatic = true;
        } else {
            JsonPathScope at(scope.path, key);
            return Fail(scope, key == "overrides" ? "overrides apply to template instances only"
                                                  : "unknown key in an object (expected id, name, tag, layer, active, "
                                                    "static, transform, components, children, or template)");
        }
    }
    return true;
}

// Creates objects both from JSON and as copies and does the bookkeeping for both. The first object
// is remembered so a failed build can be removed, and while a template is being built its log gets
// the object and a step 0; Made adds a 1 for a component.
SceneObject& SceneBuilder::MakeObject(std::string_view name, std::string_view tag, SceneObject* parent) {
    SceneObject& o = mScene->CreateObject(std::string(name), parent, std::string(tag));
    if (!mFirstMade) mFirstMade = &o;
    if (!mLogs.empty()) {
        mLogs.back()->objects.push_back(&o);
        mLogs.back()->steps.push_back(0);
    }
    // Only the next object is held, which is the instance root. The object's own SetActive is
    // called because the builder's would take this false for the wish of the data and store it in
    // mHeldWantsActive.
    if (mHoldNext) {
        mHoldNext = false;
        mHeld = &o;
        mHeldWantsActive = true;
        o.SetActive(false);
    }
    return o;
}

bool SceneBuilder::ApplyObjectKeys(Scope& scope, SceneObject& o, const ObjectKeys& keys) {
    // Applied before BuildObject reads the components, so those of an object marked inactive are
    // attached to one that is already off.
    if (keys.hasActive) {
        JsonPathScope at(scope.path, "active");
        bool flag = true;
        if (element(keys.active).get(flag)) return FailExpected(scope, "bool", keys.active);
        SetActive(o, flag);
    }
    if (keys.hasId && !RegisterId(scope, keys.id, o)) return false;
    if (keys.hasLayer) {
        JsonPathScope at(scope.path, "layer");
        int64_t number = 0;
        if (!ReadInt(scope, keys.layer, 0, cMaxLayer, number, "a layer number")) return false;
        o.SetLayer(static_cast<int>(number));
    }
    if (keys.hasStatic) {
        JsonPathScope at(scope.path, "static");
        bool flag = false;
        if (element(keys.isStatic).get(flag)) return FailExpected(scope, "bool", keys.isStatic);
        o.SetStatic(flag);
    }
    return true;
}

// Finds the template, checks its cost, makes its objects by copying or from the file, and then
// lays the instance's own keys over the root. "instance" is null for a call from code, which has
// no such keys and no "template" key to show in an error.
SceneObject* SceneBuilder::BuildTemplateInstance(Scope& scope, const object* instance, std::string_view templatePath,
                                                 SceneObject* parent, bool listed) {
    TemplateLibrary::Lookup found;
    {
        // A call from code has no JSON around it.
        if (instance) scope.path.PushKey("template");
        // JsonPathScope would push in any case; this guard pops only what was pushed, on the error
        // returns too.
        struct PopAtExit {
            JsonPath& path;
            bool pushed;
            ~PopAtExit() {
                if (pushed) path.Pop();
            }
        } popAtExit{scope.path, instance != nullptr};
        if (!ContentPaths::IsSafeRelative(templatePath)) {
            Fail(scope, "\"" + std::string(templatePath) + "\" is not a template path (names separated by '/')");
            return nullptr;
        }
        // Looks through the templates being built around this one. When A uses B and B uses A, the
        // second A is found on the way out from B. Two instances of A side by side pass, since
        // neither lies inside the other.
        for (const Scope* s = &scope; s->parent; s = s->parent) {
            if (s->templatePath == templatePath) {
                Fail(scope, "template \"" + std::string(templatePath) + "\" contains itself");
                return nullptr;
            }
        }
        if (scope.depth >= cMaxTemplateDepth) {
            Fail(scope, "templates nested deeper than " + std::to_string(cMaxTemplateDepth));
            return nullptr;
        }
        found = mTemplates.Get(templatePath);
        if (!found.entry) {
            if (found.missing) {
                Fail(scope, found.error);
            } else {
                // The template file itself is bad: its own error first, then where it was used.
                mError = JsonSyntax::OneLine(found.error + " (template used at " + scope.document->Label() + ": " +
                                             scope.path.ToString() + ")" + Context(scope));
            }
            return nullptr;
        }
    }
    // Refused before anything is made: a few small templates that hold several instances of the next multiply.
    if (const int64_t cost = Expansion(*found.entry, scope.depth + 1); mMade + cost > SceneLoader::ExpansionLimit()) {
        // The key was popped at the end of the block above and is needed again for the message.
        if (instance) scope.path.PushKey("template");
        Fail(scope, "template \"" + std::string(templatePath) + "\" makes " + std::to_string(cost) +
                        " objects and components, past the limit of " + std::to_string(SceneLoader::ExpansionLimit()) +
                        " for one load (templates " + HeaviestChain(templatePath) + ")");
        if (instance) scope.path.Pop();
        return nullptr;
    }
    SceneObject* root = nullptr;
    if (mUseBuilt) {
        const TemplateLibrary::Built* built = found.entry->built.get();
        if (!built) built = BuildTemplate(scope, *found.entry, templatePath);
        if (!built) return nullptr;
        // CopyBuilt does not call CountMade, so the copy is counted here. BuildTemplate has put
        // mMade back to its earlier value, so the first use is not counted twice.
        mMade += built->made;
        root = CopyBuilt(*built, parent);
    } else {
        root = BuildFromFile(scope, *found.entry, templatePath, parent);
        if (!root) return nullptr;
    }

    if (!instance) return root;
    // The instance's own keys override the template's root.
    for (key_value_pair kv : *instance) {
        const std::string_view key = kv.key;
        // On an instance that is not listed, "parent" is not skipped and ends as an unknown key
        // below.
        if (key == "template" || (key == "parent" && listed)) continue;
        // These push their own key.
        if (key == "id") {
            // The id goes into the table of the file that uses the template, so objects around the
            // instance can refer to its root.
            if (!RegisterId(scope, kv.value, *root)) return nullptr;
            continue;
        }
        if (key == "transform") {
            if (!ReadTransform(scope, *root, kv.value)) return nullptr;
            continue;
        }
        if (key == "components") {
            // Adds to the components the template brought; changing one of those takes an
            // override.
            if (!ReadComponents(scope, *root, kv.value)) return nullptr;
            continue;
        }
        if (key == "children") {
            if (!ReadChildren(scope, *root, kv.value)) return nullptr;
            continue;
        }
        JsonPathScope at(scope.path, key);
        if (key == "name") {
            std::string_view name;
            if (kv.value.get(name)) {
                FailExpected(scope, "string", kv.value);
                return nullptr;
            }
            root->SetName(std::string(name));
        } else if (key == "tag") {
            std::string_view tag;
            if (kv.value.get(tag)) {
                FailExpected(scope, "string", kv.value);
                return nullptr;
            }
            root->SetTag(std::string(tag));
        } else if (key == "layer") {
            int64_t layer = 0;
            if (!ReadInt(scope, kv.value, 0, cMaxLayer, layer, "a layer number")) return nullptr;
            root->SetLayer(static_cast<int>(layer));
        } else if (key == "active") {
            bool active = true;
            if (kv.value.get(active)) {
                FailExpected(scope, "bool", kv.value);
                return nullptr;
            }
            SetActive(*root, active);
        } else if (key == "static") {
            bool isStatic = false;
            if (kv.value.get(isStatic)) {
                FailExpected(scope, "bool", kv.value);
                return nullptr;
            }
            root->SetStatic(isStatic);
        } else if (key == "overrides") {
            array entries;
            if (kv.value.get(entries)) {
                FailExpected(scope, "an array of overrides", kv.value);
                return nullptr;
            }
            // Components and children added below the root are made now, so ids of this file name them like any
            // other object; the rest of each entry waits for the template's references.
            if (!AddBelowInstance(scope, *root, entries)) return nullptr;
            // Only the root, the entries and their position are kept. FinishScope applies them
            // when all objects of this file exist, so an override may refer to the id of an object
            // further down.
            scope.overrides.push_back(PendingOverrides{root, entries, scope.path.Save()});
        } else {
            Fail(scope, "unknown key in a template instance (expected template, id, name, tag, layer, active, "
                        "static, transform, components, children, overrides)");
            return nullptr;
        }
    }
    return root;
}

// Reads the template's JSON into a scope linked to the one that uses it. That scope is finished
// before returning, so the template's references and overrides are done before the outer file's
// overrides run; left for later, they would overwrite them.
SceneObject* SceneBuilder::BuildFromFile(Scope& scope, const TemplateLibrary::Entry& entry,
                                         std::string_view templatePath, SceneObject* parent) {
    // The template's objects get a scope of their own: its ids are local to its file.
    Scope& inner = NewScope();
    inner.document = entry.document.get();
    inner.parent = &scope;
    inner.templatePath = templatePath;
    inner.depth = scope.depth + 1;
    inner.instancedAt = scope.path.Save();
    SceneObject* root = nullptr;
    {
        // Errors show the template's root as objects[0]. The block pops both entries before
        // FinishScope, which may replace the whole path stack.
        JsonPathScope atObjects(inner.path, "objects");
        JsonPathScope atRoot(inner.path, size_t{0});
        root = BuildObject(inner, entry.object, parent);
    }
    if (!root || !FinishScope(inner)) return nullptr;
    // Set last, so the outer template wins: if the root of A is itself an instance of B, the
    // object ends up with the path of A.
    root->SetTemplatePath(std::string(templatePath));
    return root;
}

// ---- built templates ----------------------------------------------------------------------------------------------

const TemplateLibrary::Built* SceneBuilder::BuildTemplate(Scope& scope, const TemplateLibrary::Entry& entry,
                                                          std::string_view templatePath) {
    // Builds the template in the library's scene and records what CopyBuilt needs. The builder's
    // state for the real scene is set aside and put back on failure too. Templates inside this one
    // come through here again, so the saved values nest on the call stack.
    Scene& library = mTemplates.BuiltScene(mScene->GetEngine());
    Scene* const scene = mScene;
    SceneObject* const firstMade = mFirstMade;
    const bool holdNext = mHoldNext;
    const int64_t made = mMade;
    const size_t validateFrom = mValidate.size();
    mScene = &library;
    mFirstMade = nullptr;
    // Otherwise the library's root would be held inactive in place of the instance root that the
    // copy makes later.
    mHoldNext = false;
    BuildLog log;
    // Logs form a stack. A template built inside this one records into its own log; the copy of it
    // placed in this one is then recorded here.
    mLogs.push_back(&log);
    SceneObject* root = BuildFromFile(scope, entry, templatePath, nullptr);
    // Checked now, before it is kept: a copy is not checked again.
    const bool ok = root && ValidateFrom(validateFrom);
    mLogs.pop_back();
    SceneObject* const partial = mFirstMade;
    const int64_t count = mMade - made;
    mScene = scene;
    mFirstMade = firstMade;
    mHoldNext = holdNext;
    mMade = made;
    if (!ok) {
        // A failed ValidateFrom leaves its entries, and they point at components that go away with
        // the partial build. The min keeps resize from growing the list.
        mValidate.resize(std::min(mValidate.size(), validateFrom));
        if (partial) library.DestroyImmediate(*partial);
        return nullptr;
    }
    auto built = std::make_unique<TemplateLibrary::Built>();
    built->root = root;
    built->made = count;
    built->objects = std::move(log.objects);
    built->components = std::move(log.components);
    built->steps = std::move(log.steps);
    const size_t objects = built->objects.size();
    built->index.reserve(objects + built->components.size());
    // Objects get the indices from 0 and components follow, the same numbering as mCopies. With 3
    // objects and 2 components the second component has index 4.
    for (size_t i = 0; i < objects; ++i) built->index.emplace(built->objects[i], static_cast<uint32_t>(i));
    built->parents.reserve(objects);
    built->objectData.reserve(objects);
    for (SceneObject* o : built->objects) {
        // Read after the build has finished, so it includes what instance keys and overrides
        // inside the template changed.
        const Transform& t = o->GetTransform();
        built->objectData.push_back({o->Name(), o->Tag(), o->TemplatePath(), o->Layer(), o->ActiveSelf(), o->IsStatic(),
                                     t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
        SceneObject* parent = o == root ? nullptr : o->Parent();
        built->parents.push_back(parent ? built->index.at(parent) : TemplateLibrary::Built::cNoParent);
    }
    built->owners.reserve(built->components.size());
    built->writtenFrom.reserve(built->components.size() + 1);
    for (size_t i = 0; i < built->components.size(); ++i) {
        Component* c = built->components[i];
        built->index.emplace(c, static_cast<uint32_t>(objects + i));
        built->owners.push_back(built->index.at(&c->Object()));
        built->infos.push_back(c->Info());
        built->enabled.push_back(c->Enabled() ? 1 : 0);
        std::vector<uint16_t> written;
        if (auto it = log.written.find(c); it != log.written.end()) written = std::move(it->second);
        // A field can be logged more than once, for example when read and again when overridden.
        // It is kept once, since the copy takes its final value anyway.
        std::sort(written.begin(), written.end());
        written.erase(std::unique(written.begin(), written.end()), written.end());
        built->writtenFrom.push_back(static_cast<uint32_t>(built->written.size()));
        built->written.insert(built->written.end(), written.begin(), written.end());
    }
    // One extra offset closes the last range. Written counts of 2, 0 and 3 give 0, 2, 2, 5, so
    // component i owns the entries from writtenFrom[i] up to writtenFrom[i + 1].
    built->writtenFrom.push_back(static_cast<uint32_t>(built->written.size()));
    entry.built = std::move(built);
    return entry.built.get();
}

// Copies in two passes: objects and components first, field values second. Only fields recorded as
// written are copied; the others keep what Create gave them.
SceneObject* SceneBuilder::CopyBuilt(const TemplateLibrary::Built& built, SceneObject* parent) {
    const size_t objects = built.objects.size();
    mScene->ReserveObjects(objects);
    mCopies.assign(objects + built.components.size(), nullptr);
    size_t nextObject = 0;
    size_t nextComponent = 0;
    // Made in the order the build made them, so lists in creation order (the scene's components, their creation
    // steps) come out as from the file.
    for (const uint8_t step : built.steps) {
        // A step tells only the kind, so the two counters give the index: 0, 1, 1, 0 means object
        // 0, components 0 and 1, object 1. Parents and owners come earlier in this order, so their
        // mCopies slots are already filled.
        if (step == 0) {
            const size_t i = nextObject++;
            const TemplateLibrary::Built::ObjectData& from = built.objectData[i];
            const uint32_t p = built.parents[i];
            SceneObject& o =
                MakeObject(from.name, from.tag,
                           p == TemplateLibrary::Built::cNoParent ? parent : static_cast<SceneObject*>(mCopies[p]));
            // Goes through the builder's SetActive, so an inactive template root that is being
            // held is noted in mHeldWantsActive.
            if (!from.active) SetActive(o, false);
            o.SetLayer(from.layer);
            o.SetStatic(from.isStatic);
            if (!from.templatePath.empty()) o.SetTemplatePath(from.templatePath);
            o.GetTransform().CopyLocalPlacement(from.position, from.rotation, from.scale);
            mCopies[i] = &o;
        } else {
            const size_t i = nextComponent++;
            std::unique_ptr<Component> made = built.infos[i]->Create();
            Component& c = *made;
            static_cast<SceneObject*>(mCopies[built.owners[i]])->Attach(std::move(made));
            Made(c);
            if (!built.enabled[i]) c.SetEnabled(false);
            mCopies[objects + i] = &c;
        }
    }
    // Then the fields, once everything a reference may point at exists.
    for (size_t i = 0; i < built.components.size(); ++i) {
        const uint16_t* first = built.written.data() + built.writtenFrom[i];
        const uint16_t* last = built.written.data() + built.writtenFrom[i + 1];
        if (first == last) continue;
        Component* from = built.components[i];
        Component* to = static_cast<Component*>(mCopies[objects + i]);
        const std::vector<FieldInfo>& fields = built.infos[i]->Fields();
        for (const uint16_t* f = first; f != last; ++f) {
            CopyValue(*fields[*f].type, fields[*f].address(to), fields[*f].address(from), built);
        }
        // When this copy is part of another template being built, its written fields belong to
        // that template's record too; without them, copies of the outer template would lose these
        // values.
        if (std::vector<uint16_t>* log = WrittenLog(*to)) log->insert(log->end(), first, last);
    }
    // The root is the first object a build makes, so its copy has index 0.
    return static_cast<SceneObject*>(mCopies[0]);
}

// Depends on mCopies as filled by the running CopyBuilt. A target that is not in the index lies
// outside the template and is kept as it is.
void SceneBuilder::CopyValue(const TypeDesc& type, void* to, const void* from, const TemplateLibrary::Built& built) {
    // References inside the template point at the copies.
    CopyFieldValue(type, to, from, [&](Object* target) {
        auto it = built.index.find(target);
        return it == built.index.end() ? target : mCopies[it->second];
    });
}

// Records a component while a template is being built and does nothing otherwise. It must follow
// the creation at once, because CopyBuilt replays the steps in this order.
void SceneBuilder::Made(Component& component) {
    if (mLogs.empty()) return;
    BuildLog& log = *mLogs.back();
    log.components.push_back(&component);
    log.steps.push_back(1);
}

// Handles only the "components" and "children" of the override entries; ApplyOverrideKeys skips
// those two keys later. Entries run in order, so one can name a child that an earlier one added.
bool SceneBuilder::AddBelowInstance(Scope& scope, SceneObject& root, array entries) {
    size_t index = 0;
    for (element entry : entries) {
        JsonPathScope at(scope.path, index++);
        object obj;
        if (entry.get(obj)) return FailExpected(scope, "an override object", entry);
        element components, children;
        const bool hasComponents = !obj["components"].get(components);
        const bool hasChildren = !obj["children"].get(children);
        if (!hasComponents && !hasChildren) continue;
        SceneObject* target = OverrideTarget(scope, root, obj);
        if (!target) return false;
        if (hasComponents && !ReadComponents(scope, *target, components)) return false;
        if (hasChildren && !ReadChildren(scope, *target, children)) return false;
    }
    return true;
}

bool SceneBuilder::RegisterId(Scope& scope, element value, SceneObject& object) {
    JsonPathScope at(scope.path, "id");
    int64_t id = 0;
    if (!ReadInt(scope, value, INT64_MIN, INT64_MAX, id, "an integer id")) return false;
    if (!scope.ids.Add(id, &object)) {
        return Fail(scope, "id " + std::to_string(id) + " is used twice in this file");
    }
    // Ids in template files are the template's own; only the scene file's are kept.
    if (!scope.parent) object.SetFileId(id);
    return true;
}

// Switching the held instance root on here would activate it half built, so for that object the
// wish is only noted and BuildInstance passes it on.
void SceneBuilder::SetActive(SceneObject& object, bool active) {
    if (&object == mHeld) {
        mHeldWantsActive = active;
    } else {
        object.SetActive(active);
    }
}

bool SceneBuilder::ReadTransform(Scope& scope, SceneObject& target, element value) {
    JsonPathScope at(scope.path, "transform");
    object obj;
    if (value.get(obj)) return FailExpected(scope, "an object", value);
    Transform& t = target.GetTransform();
    bool rotationSeen = false;
    for (key_value_pair kv : obj) {
        JsonPathScope atKey(scope.path, kv.key);
        if (kv.key == "position") {
            glm::vec3 p;
            if (!ReadFloats(scope, kv.value, &p.x, 3, "vec3 [x, y, z]")) return false;
            t.SetLocalPosition(p);
        } else if (kv.key == "rotationEuler" || kv.key == "rotation") {
            // Also catches the same key given twice.
            if (rotationSeen) return Fail(scope, "give either rotationEuler or rotation, not both");
            rotationSeen = true;
            if (kv.key == "rotationEuler") {
                glm::vec3 e;
                if (!ReadFloats(scope, kv.value, &e.x, 3, "Euler degrees [x, y, z]")) return false;
                t.SetLocalEulerAngles(e);
            } else {
                float q[4];
                if (!ReadFloats(scope, kv.value, q, 4, "a quaternion [x, y, z, w]")) return false;
                // The file lists x, y, z, w but glm::quat takes w first: [0, 0, 0, 1] becomes
                // quat(1, 0, 0, 0), the identity. The dot product is the squared length, so a
                // length below 1e-6 counts as zero.
                const glm::quat r(q[3], q[0], q[1], q[2]);
                if (glm::dot(r, r) < 1e-12f) return Fail(scope, "a rotation quaternion cannot be zero");
                t.SetLocalRotation(r);
            }
        } else if (kv.key == "scale") {
            glm::vec3 s;
            double uniform = 0;
            // One number scales all axes alike: 2 becomes (2, 2, 2). Its range is checked as a
            // double, before the cast to float; anything but a number goes to ReadFloats.
            if (kv.value.is_number() && !kv.value.get(uniform)) {
                if (!FitsFloat(uniform)) return Fail(scope, cFloatRange);
                s = glm::vec3(static_cast<float>(uniform));
            } else if (!ReadFloats(scope, kv.value, &s.x, 3, "vec3 [x, y, z] or a number")) {
                return false;
            }
            t.SetLocalScale(s);
        } else {
            return Fail(scope, "unknown key in a transform (expected position, rotationEuler, rotation, scale)");
        }
    }
    return true;
}

bool SceneBuilder::ReadComponents(Scope& scope, SceneObject& target, element value) {
    JsonPathScope at(scope.path, "components");
    array list;
    if (value.get(list)) return FailExpected(scope, "an array of components", value);
    // Includes the components already there, since an instance or an override adds to those of the
    // template.
    target.ReserveComponents(target.Components().size() + list.size());
    size_t index = 0;
    for (element item : list) {
        JsonPathScope atItem(scope.path, index++);
        if (!ReadComponent(scope, target, item)) return false;
    }
    return true;
}

bool SceneBuilder::ReadComponent(Scope& scope, SceneObject& target, element value) {
    object obj;
    if (value.get(obj)) return FailExpected(scope, "an object", value);
    // "type" comes first in written files; look for it elsewhere only when it does not.
    element typeValue;
    auto first = obj.begin();
    if (first != obj.end() && first.key() == "type") {
        typeValue = first.value();
    } else if (obj["type"].get(typeValue)) {
        return Fail(scope, "a component needs a \"type\"");
    }
    std::string_view typeName;
    if (typeValue.get(typeName)) {
        JsonPathScope at(scope.path, "type");
        return FailExpected(scope, "a component type name", typeValue);
    }
    const ClassInfoBase* info = FindClass(typeName);
    if (!info || !info->Creatable()) {
        JsonPathScope at(scope.path, "type");
        return Fail(scope, (info ? "component type \"" : "unknown component type \"") + std::string(typeName) +
                               (info ? "\" cannot be made from data" : "\""));
    }
    if (!CountMade(scope)) return false;
    std::unique_ptr<Component> made = info->Create();
    // Taken before the move, because "made" is empty once Attach has it.
    Component& component = *made;
    target.Attach(std::move(made));
    Made(component);
    if (!ReadFields(scope, info->Fields(), &component, obj, info->Name(), &component, WrittenLog(component))) {
        return false;
    }
    // Validation has to wait: references among the fields are still pending and overrides may
    // change them. The saved path lets a late failure name this component's place in the file.
    mValidate.push_back(PendingValidate{&component, &scope, scope.path.Save()});
    return true;
}

// Keeps registry answers by type name, misses included, so null is a valid cached answer and
// callers must check for it.
const ClassInfoBase* SceneBuilder::FindClass(std::string_view typeName) {
    auto it = mClasses.find(typeName);
    if (it != mClasses.end()) return it->second;
    const ClassInfoBase* info = ComponentRegistry::Instance().Find(typeName);
    mClasses.emplace(typeName, info);
    return info;
}

bool SceneBuilder::ReadChildren(Scope& scope, SceneObject& target, element value) {
    JsonPathScope at(scope.path, "children");
    array list;
    if (value.get(list)) return FailExpected(scope, "an array of objects", value);
    mScene->ReserveObjects(list.size());
    size_t index = 0;
    for (element item : list) {
        JsonPathScope atItem(scope.path, index++);
        if (!BuildObject(scope, item, &target)) return false;
    }
    return true;
}

// ---- after the objects: references, overrides, validation ---------------------------------------------------------

bool SceneBuilder::FinishScope(Scope& scope) {
    // References read with the objects come first, then the overrides in file order, so a later
    // entry overwrites an earlier one and both win over the template's values.
    if (!ResolveRefs(scope)) return false;
    for (const PendingOverrides& pending : scope.overrides) {
        size_t index = 0;
        for (element entry : pending.entries) {
            scope.path.Restore(pending.path);
            JsonPathScope at(scope.path, index++);
            if (!ApplyOverride(scope, *pending.root, entry)) return false;
            // Each entry's references resolve before the next entry may rewrite the same fields.
            if (!ResolveRefs(scope)) return false;
        }
    }
    scope.overrides.clear();
    return true;
}

bool SceneBuilder::ResolveRefs(Scope& scope) {
    // Runs when the ids of the file are known, so a reference may point forwards. The slot is the
    // raw address of the field to fill and must be used before that field can move or be
    // rewritten.
    for (const PendingRef& ref : scope.refs) {
        SceneObject* target = scope.ids.Find(ref.id);
        if (!target) {
            return FailAt(scope, ref.path, "no object with id " + std::to_string(ref.id) + " in this file");
        }
        switch (ref.kind) {
            case PendingRef::Kind::Object:
                // An object reference field is a Ref<SceneObject> (see TypeOf), so no cast is needed.
                *static_cast<Ref<SceneObject>*>(ref.slot) = Ref<SceneObject>(target);
                break;
            case PendingRef::Kind::Component: {
                const ClassInfoBase* named = ref.component.empty() ? nullptr : FindClass(ref.component);
                Component* found = nullptr;
                // The first fitting component wins. A component name in the data narrows the
                // choice, but the field's type must accept the component as well.
                for (const auto& c : target->Components()) {
                    if (named && !Is(*c, named, nullptr)) continue;
                    if (!Is(*c, nullptr, ref.type)) continue;
                    found = c.get();
                    break;
                }
                if (!found) {
                    const std::string what = ref.component.empty()
                                                 ? std::string("component of the field's type")
                                                 : std::string(ref.component) + " component of the field's type";
                    return FailAt(scope, ref.path,
                                  "object " + std::to_string(ref.id) + " (\"" + target->Name() + "\") has no " + what);
                }
                ref.type->setRef(ref.slot, found);
                break;
            }
            case PendingRef::Kind::BindingTarget: {
                const ClassInfoBase* named = FindClass(ref.component);
                // The binding stores the object and not the component, so this only makes sure
                // that a component of the named class is there. An unknown class leaves "named"
                // null and ends in the same error.
                const bool has = std::any_of(target->Components().begin(), target->Components().end(),
                                             [&](const auto& c) { return named && Is(*c, named, nullptr); });
                if (!has) {
                    return FailAt(scope, ref.path,
                                  "object " + std::to_string(ref.id) + " (\"" + target->Name() + "\") has no " +
                                      std::string(ref.component) + " component to call");
                }
                ref.type->setRef(ref.slot, target);
                break;
            }
        }
    }
    scope.refs.clear();
    return true;
}

bool SceneBuilder::Is(const Component& component, const ClassInfoBase* info, const TypeDesc* field) {
    // The answer depends only on the component's class; a failed dynamic_cast is slow, so answers are kept.
    const std::type_info* type = &typeid(component);
    // Callers give either "info" or "field" and null for the other, and both are part of the key.
    // The type is compared by address; a second type_info for the same class would only cost
    // another entry.
    for (const KnownIs& k : mKnownIs) {
        if (k.type == type && k.info == info && k.field == field) return k.answer;
    }
    const bool answer = info ? info->IsA(component) : field->acceptsComponent(&component);
    mKnownIs.push_back(KnownIs{type, info, field, answer});
    return answer;
}

// Applies one entry from FinishScope. AddBelowInstance has run by then, so the entry can also
// change components and children that overrides added.
bool SceneBuilder::ApplyOverride(Scope& scope, SceneObject& root, element entry) {
    object obj;
    if (entry.get(obj)) return FailExpected(scope, "an override object", entry);
    SceneObject* target = OverrideTarget(scope, root, obj);
    if (!target) return false;
    Component* component = nullptr;
    if (!OverrideComponent(scope, *target, obj, component)) return false;
    return ApplyOverrideKeys(scope, *target, component, obj);
}

// Finds the object an override is for by following child names down from the instance root, whose
// own name is not part of the path. Without a path, or with an empty one, it is the root itself.
SceneObject* SceneBuilder::OverrideTarget(Scope& scope, SceneObject& root, const object& obj) {
    SceneObject* target = &root;
    element path;
    if (!obj["path"].get(path)) {
        JsonPathScope at(scope.path, "path");
        std::string_view names;
        if (path.get(names)) {
            FailExpected(scope, "a path of child names like \"Body/Head\"", path);
            return nullptr;
        }
        size_t start = 0;
        // "Body/Head" is looked up as "Body" from 0 to 4 and "Head" from 5 to 9; then start is 10,
        // past the length 9, and the loop ends. Because of the <= a trailing '/' looks for an
        // empty name.
        while (!names.empty() && start <= names.size()) {
            size_t end = names.find('/', start);
            if (end == std::string_view::npos) end = names.size();
            Transform* child = target->GetTransform().FindDirectChild(names.substr(start, end - start));
            if (!child) {
                Fail(scope, "no object \"" + std::string(names.substr(0, end)) + "\" below \"" + root.Name() + "\"");
                return nullptr;
            }
            target = &child->Object();
            start = end + 1;
        }
    }
    return target;
}

// Leaves the component null when the entry names none; that becomes an error only if a key needs
// one. The index counts from 0 among the components that pass IsA: for index 1 the first match
// compares 0 with 1 and raises "seen", and the second is taken.
bool SceneBuilder::OverrideComponent(Scope& scope, SceneObject& target, const object& obj, Component*& component) {
    element componentName;
    if (!obj["component"].get(componentName)) {
        int64_t wanted = 0;
        element index;
        if (!obj["index"].get(index)) {
            JsonPathScope at(scope.path, "index");
            if (!ReadInt(scope, index, 0, INT32_MAX, wanted, "a component index")) return false;
        }
        JsonPathScope at(scope.path, "component");
        std::string_view typeName;
        if (componentName.get(typeName)) return FailExpected(scope, "a component type name", componentName);
        const ClassInfoBase* info = ComponentRegistry::Instance().Find(typeName);
        if (!info) return Fail(scope, "unknown component type \"" + std::string(typeName) + "\"");
        int64_t seen = 0;
        for (const auto& c : target.Components()) {
            if (info->IsA(*c) && seen++ == wanted) {
                component = c.get();
                break;
            }
        }
        if (!component) {
            return Fail(scope, "\"" + target.Name() + "\" has no " + std::string(typeName) + " component" +
                                   (wanted > 0 ? " number " + std::to_string(wanted) : ""));
        }
    }
    return true;
}

bool SceneBuilder::ApplyOverrideKeys(Scope& scope, SceneObject& targetObject, Component* component, const object& obj) {
    SceneObject* target = &targetObject;
    for (key_value_pair kv : obj) {
        const std::string_view key = kv.key;
        JsonPathScope at(scope.path, key);
        // "components" and "children" were added while the instance was built.
        if (key == "path" || key == "component" || key == "index" || key == "components" || key == "children") {
            continue;
        }
        if (key == "fields" || key == "enabled") {
            if (!component) return Fail(scope, "needs \"component\" to say which component it changes");
            if (key == "enabled") {
                bool on = true;
                if (kv.value.get(on)) return FailExpected(scope, "bool", kv.value);
                component->SetEnabled(on);
                continue;
            }
            object fields;
            if (kv.value.get(fields)) return FailExpected(scope, "an object of fields", kv.value);
            const ClassInfoBase* info = component->Info();
            // With mUseBuilt off the component is still waiting in mValidate from ReadComponent,
            // so its check comes after the overrides anyway.
            if (!ReadFields(scope, info->Fields(), component, fields, info->Name(), nullptr, WrittenLog(*component))) {
                return false;
            }
            // A copy of a built template was checked as built; what an override changes is checked again.
            if (mUseBuilt) mValidate.push_back(PendingValidate{component, &scope, scope.path.Save()});
        } else if (key == "name") {
            std::string_view name;
            if (kv.value.get(name)) return FailExpected(scope, "string", kv.value);
            target->SetName(std::string(name));
        } else if (key == "tag") {
            std::string_view tag;
            if (kv.value.get(tag)) return FailExpected(scope, "string", kv.value);
            target->SetTag(std::string(tag));
        } else if (key == "layer") {
            int64_t layer = 0;
            if (!ReadInt(scope, kv.value, 0, cMaxLayer, layer, "a layer number")) return false;
            target->SetLayer(static_cast<int>(layer));
        } else if (key == "active") {
            bool active = true;
            if (kv.value.get(active)) return FailExpected(scope, "bool", kv.value);
            SetActive(*target, active);
        } else if (key == "static") {
            bool isStatic = false;
            if (kv.value.get(isStatic)) return FailExpected(scope, "bool", kv.value);
            target->SetStatic(isStatic);
        } else if (key == "transform") {
            // ReadTransform pushes "transform" itself, so the key is taken off to keep it from
            // showing twice, then put back for the scope object to pop.
            scope.path.Pop();
            const bool ok = ReadTransform(scope, *target, kv.value);
            scope.path.PushKey(key);
            if (!ok) return false;
        } else {
            return Fail(scope, "unknown key in an override (expected path, component, index, enabled, fields, name, "
                               "tag, layer, active, static, transform, components, children)");
        }
    }
    return true;
}

bool SceneBuilder::ValidateAll() { return ValidateFrom(0); }

// Checks the entries from "from" onwards and then drops them. BuildTemplate passes the list's size
// before its build, so components of outer files, whose references may still be open, are left
// waiting. After a failure the entries stay, and BuildTemplate trims them itself.
bool SceneBuilder::ValidateFrom(size_t from) {
    for (size_t i = from; i < mValidate.size(); ++i) {
        const PendingValidate& v = mValidate[i];
        const Status status = v.component->Validate();
        if (!status) return FailAt(*v.scope, v.path, status.Error());
    }
    mValidate.resize(from);
    return true;
}

}  // namespace bw
