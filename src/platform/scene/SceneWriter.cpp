/*
 * Turns a scene back into scene-file text, writing mainly what differs from what a loader would
 * start from. Run first walks the scene, listing objects and pairing template instances with fresh
 * copies built in a private scratch scene, then settles the ids, then builds a tree of Node values
 * and prints it. Plain objects are compared with default-made ones, instances with their fresh
 * copy. Ids must be complete before the first object entry is built, since a reference may name a
 * later object. The first error is the one kept in mError. WriteFile replaces its target after the
 * whole text has been written elsewhere.
 */
#include "platform/scene/SceneWriter.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/scene/SceneLoader.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bw {

namespace {

// Lines longer than this are broken, one entry a line.
constexpr size_t cLineWidth = 110;

// ---- JSON text ----------------------------------------------------------------------------------------------------

// A value on its way to text: a finished scalar, an array or an object (keys in the order given).
struct Node {
    enum class Kind { Scalar, Array, Object };
    Kind kind = Kind::Scalar;
    // Already valid JSON when it gets here: strings are quoted and escaped by the caller, and
    // Inline copies this unchanged.
    std::string text;
    std::vector<Node> items;
    // An object's keys and values side by side (a pair holding a Node would need Node complete here).
    std::vector<std::string> memberKeys;
    // members[i] belongs to memberKeys[i]. Add keeps the two vectors the same length, so a value
    // must not be pushed here directly.
    std::vector<Node> members;
    bool expand = false;  // one entry a line even when it would fit on one

    static Node Scalar(std::string t) {
        Node n;
        n.text = std::move(t);
        return n;
    }
    static Node Array(bool expand = false) {
        Node n;
        n.kind = Kind::Array;
        n.expand = expand;
        return n;
    }
    static Node Object(bool expand = false) {
        Node n;
        n.kind = Kind::Object;
        n.expand = expand;
        return n;
    }
    // The key is raw text that gets quoted when printed. Repeats are not looked for, so adding a
    // key twice writes it twice.
    void Add(std::string key, Node value) {
        memberKeys.push_back(std::move(key));
        members.push_back(std::move(value));
    }
    // Looks at children alone, so a scalar counts as empty too.
    bool Empty() const { return items.empty() && members.empty(); }
};

// Bytes from 0x80 up pass through as they are, so UTF-8 text stays UTF-8.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, a UTF-8 byte would be negative, pass the test for control
        // characters below and index the hex table out of range.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// The shortest text that reads back as the same value.
template <class F> std::string Number(F value) {
    if (value == 0) return "0";  // also -0
    char buf[64];
    // Without a format or precision, to_chars picks the fewest digits that round-trip for the type
    // F, so a float and a double of equal value can give different text. A NaN or infinity would
    // come out as a word JSON does not know, which is why transforms and number fields are tested
    // for being finite.
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// `value` to at most `decimals` places, without trailing zeros.
std::string Fixed(double value, int decimals) {
    // Meant for angles in degrees with up to six decimals, which need far fewer than 64
    // characters.
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string text(buf, result.ptr);
    // Zeros are cut only behind a decimal point, or 90 would turn into 9. With two decimals, 12.50
    // becomes 12.5, and 12.00 shrinks to "12." and then loses the point.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative angle can round to -0 or -0.000; both arrive here as -0.
    if (text == "-0") text = "0";
    return text;
}

// Searches the whole subtree, so one marked descendant keeps all of its ancestors from being
// written on a single line. A marked node counts even when it is empty.
bool HasExpanded(const Node& n) {
    if (n.expand) return true;
    for (const Node& i : n.items) {
        if (HasExpanded(i)) return true;
    }
    for (const Node& v : n.members) {
        if (HasExpanded(v)) return true;
    }
    return false;
}

// Writes on one line whatever the width or the expand marks say; Print decides when that is
// acceptable.
void Inline(const Node& n, std::string& out) {
    switch (n.kind) {
        case Node::Kind::Scalar: out += n.text; return;
        case Node::Kind::Array:
            out += '[';
            for (size_t i = 0; i < n.items.size(); ++i) {
                if (i) out += ", ";
                Inline(n.items[i], out);
            }
            out += ']';
            return;
        case Node::Kind::Object:
            out += '{';
            for (size_t i = 0; i < n.members.size(); ++i) {
                if (i) out += ", ";
                out += Quote(n.memberKeys[i]) + ": ";
                Inline(n.members[i], out);
            }
            out += '}';
            return;
    }
}

// `indent` is the indentation of the line the value starts on, `lead` the width of a key already
// written on it. An unmarked value stays on one line if it ends within 110 columns: at indent 4,
// after the 12 characters of "position": and its space, 94 remain. Otherwise each entry gets its
// own line, two columns further in, and the same choice is made again for that entry.
void Print(const Node& n, size_t indent, size_t lead, std::string& out) {
    // There is nothing to break here, so an empty container prints as {} or [] even when it is
    // marked to expand.
    if (n.kind == Node::Kind::Scalar || n.Empty()) {
        Inline(n, out);
        return;
    }
    if (!HasExpanded(n)) {
        std::string line;
        Inline(n, line);
        if (indent + lead + line.size() <= cLineWidth) {
            out += line;
            return;
        }
    }
    const std::string pad(indent + 2, ' ');
    const bool array = n.kind == Node::Kind::Array;
    out += array ? "[\n" : "{\n";
    const size_t count = array ? n.items.size() : n.members.size();
    for (size_t i = 0; i < count; ++i) {
        out += pad;
        if (array) {
            Print(n.items[i], indent + 2, 0, out);
        } else {
            const std::string key = Quote(n.memberKeys[i]) + ": ";
            out += key;
            Print(n.members[i], indent + 2, key.size(), out);
        }
        // JSON allows no comma after the last entry.
        out += i + 1 < count ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (array ? "]" : "}");
}

// Copies a parsed element into Nodes, recursing through containers and keeping the order of keys.
// The result owns its text, so it outlives the parser's buffers. Numbers are written anew rather
// than copied: 2.50 comes out as 2.5 and 2.0 as 2.
Node FromJson(simdjson::dom::element e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
        case element_type::ARRAY: {
            Node n = Node::Array();
            // value_unsafe skips simdjson's own type check, which the switch on type() has already
            // made for every case here.
            const simdjson::dom::array list = e.get_array().value_unsafe();
            for (simdjson::dom::element item : list) n.items.push_back(FromJson(item));
            return n;
        }
        case element_type::OBJECT: {
            Node n = Node::Object();
            const simdjson::dom::object members = e.get_object().value_unsafe();
            for (auto kv : members) n.Add(std::string(kv.key), FromJson(kv.value));
            return n;
        }
        case element_type::INT64: return Node::Scalar(std::to_string(e.get_int64().value_unsafe()));
        // simdjson reports this type for integers too large for int64_t, so reading them as signed
        // would lose the value.
        case element_type::UINT64: return Node::Scalar(std::to_string(e.get_uint64().value_unsafe()));
        case element_type::DOUBLE: return Node::Scalar(Number(e.get_double().value_unsafe()));
        case element_type::STRING: return Node::Scalar(Quote(e.get_string().value_unsafe()));
        case element_type::BOOL: return Node::Scalar(e.get_bool().value_unsafe() ? "true" : "false");
        case element_type::NULL_VALUE: return Node::Scalar("null");
    }
    return Node::Scalar("null");
}

// ---- values -------------------------------------------------------------------------------------------------------

bool SameRotation(const glm::quat& a, const glm::quat& b, float tolerance) {
    // q and -q are the same rotation, so the largest component difference is measured against b
    // and against -b, and the smaller of the two counts. Comparing (0, 0, 0, 1) with (0, 0, 0, -1)
    // gives 2 and 0, hence a match.
    float same = 0, opposite = 0;
    for (int i = 0; i < 4; ++i) {
        // std::max keeps its first argument when the second is NaN, so a NaN would pass as a
        // match. Input must be finite; the callers of RotationNode record an error beforehand when
        // it is not.
        same = std::max(same, std::abs(a[i] - b[i]));
        opposite = std::max(opposite, std::abs(a[i] + b[i]));
    }
    return std::min(same, opposite) <= tolerance;
}

// A rotation as Euler degrees with as few decimals as keep it (to a millionth), else as the exact quaternion.
// Sets `euler` to say which it is.
Node RotationNode(const glm::quat& q, bool& euler) {
    glm::vec3 e = Transform::QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
        // An angle of 270 becomes -90, the same turn in a shorter form, while 180 itself stays.
        if (e[i] > 180.0f) e[i] -= 360.0f;
    }
    // Tries the fewest decimals first and turns each candidate back into a quaternion to test it.
    // An angle of 12.5 is tried as 13 with no decimals, which is too far off, and then accepted as
    // 12.5 with one.
    for (int decimals = 0; decimals <= 6; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        glm::vec3 rounded;
        for (int i = 0; i < 3; ++i) rounded[i] = static_cast<float>(std::round(e[i] * scale) / scale);
        if (SameRotation(Transform::EulerToQuat(rounded), q, 1e-6f)) {
            Node n = Node::Array();
            for (int i = 0; i < 3; ++i) n.items.push_back(Node::Scalar(Fixed(rounded[i], decimals)));
            euler = true;
            return n;
        }
    }
    euler = false;
    Node n = Node::Array();
    // The components are named one by one, so the order in the file does not depend on how glm
    // stores a quaternion.
    for (const float v : {q.x, q.y, q.z, q.w}) n.items.push_back(Node::Scalar(Number(v)));
    return n;
}

// `v` must point at N floats in a row; for a glm vector that is the address of its x.
template <int N> Node Floats(const float* v) {
    Node n = Node::Array();
    for (int i = 0; i < N; ++i) n.items.push_back(Node::Scalar(Number(v[i])));
    return n;
}

template <int N> bool Finite(const float* v) {
    for (int i = 0; i < N; ++i) {
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

// ---- the writer ---------------------------------------------------------------------------------------------------

// A template instance in the scene and the fresh copy of its template it is compared with.
struct Instance {
    // Owned by the writer's scratch scene, so it stays valid as long as the Writer does.
    SceneObject* fresh = nullptr;
    // Holds just what the template made. Objects and components added in the scene have no entry,
    // and neither has anything outside the instance.
    std::unordered_map<const Object*, const Object*> toLive;  // fresh objects and components -> live ones
    // Match adds a parent before its children, and overrides are written in this order.
    std::vector<std::pair<const SceneObject*, const SceneObject*>> objects;  // (fresh, live), the root first
    std::vector<const Component*> addedComponents;                           // on the root, beyond the template's
    std::vector<const SceneObject*> addedChildren;                           // of the root, beyond the template's
    // Below the root: components and children beyond the template's, by the fresh object they were added to.
    std::unordered_map<const SceneObject*, std::vector<const Component*>> componentsBelow;
    std::unordered_map<const SceneObject*, std::vector<const SceneObject*>> childrenBelow;
};

// Good for a single Run, because the order, ids, pairings and error it gathers are never cleared.
// The scene must outlive the writer and stay unchanged meanwhile, since raw pointers to its
// objects are kept.
class Writer {
  public:
    // mPlain is made inside mScratch, so mScratch has to be declared before it: members are
    // initialised in the order of their declarations, whatever this list says.
    Writer(const Scene& scene, const std::filesystem::path& contentRoot, SceneWriter::Options options)
        : mScene(scene), mContentRoot(contentRoot), mOptions(options), mScratch(scene.GetEngine(), "scene writer"),
          mPlain(&mScratch.CreateObject()) {}

    Result<std::string> Run() {
        // The walk must finish before numbering starts: a new object must not take a number that
        // an object further on was loaded with.
        for (const Transform* root : mScene.RootTransforms()) {
            if (!Enumerate(root->Object())) return Result<std::string>::Failure(mError);
        }
        // Objects keep the ids they were loaded with; the others take ids after the largest. Written out whole,
        // a scene is numbered in scene order, so two scenes' texts compare as their contents.
        std::unordered_map<int64_t, const SceneObject*> taken;
        int64_t largest = 0;
        for (const SceneObject* o : mOrder) {
            const int64_t id = mOptions.expandTemplates ? 0 : o->FileId();
            // emplace does nothing for an id already present, so the first object in scene order
            // keeps a duplicated id. File ids 5, 0, 5, 2 are written as 5, 6, 7, 2: the largest is
            // 5, and the second and third objects take the next two numbers.
            if (id > 0 && taken.emplace(id, o).second) largest = std::max(largest, id);
        }
        for (const SceneObject* o : mOrder) {
            const int64_t id = mOptions.expandTemplates ? 0 : o->FileId();
            auto it = taken.find(id);
            // With expandTemplates each id was read as 0, so `taken` is empty and the objects are
            // numbered 1, 2, 3 and so on.
            mIds[o] = id > 0 && it != taken.end() && it->second == o ? id : ++largest;
        }
        Node file = Node::Object(true);
        file.Add("format", Node::Scalar("1"));
        Node settings = Settings();
        if (!settings.Empty()) file.Add("settings", std::move(settings));
        Node objects = Node::Array(true);
        for (const SceneObject* o : mOrder) {
            // Children added below an instance's root are written inside its overrides.
            if (mNested.count(o)) continue;
            // The skip above covers the nested child itself and not the objects below it. Those
            // get ordinary entries here that name it as their parent, which works because the
            // nested entry carries an id as well.
            Node entry = ObjectEntry(*o);
            // ObjectEntry returns a Node even when something went wrong, so the error has to be
            // looked for after each call.
            if (!mError.empty()) return Result<std::string>::Failure(mError);
            objects.items.push_back(std::move(entry));
        }
        if (!objects.Empty()) file.Add("objects", std::move(objects));
        std::string out;
        Print(file, 0, 0, out);
        return out + "\n";
    }

  private:
    static bool Skip(const SceneObject& o) { return o.IsDestroyed(); }

    // Destroyed children are left out of fresh and live lists alike, so that they do not shift the
    // positions by which Match pairs the two.
    static std::vector<const SceneObject*> ChildrenOf(const SceneObject& o) {
        std::vector<const SceneObject*> out;
        for (const Transform* c : o.GetTransform().Children()) {
            if (!Skip(c->Object())) out.push_back(&c->Object());
        }
        return out;
    }
    static std::vector<const Component*> ComponentsOf(const SceneObject& o) {
        std::vector<const Component*> out;
        for (const auto& c : o.Components()) {
            if (!c->IsDestroyed()) out.push_back(c.get());
        }
        return out;
    }

    // Later errors are dropped in favour of the first. The result is always false, so a bool
    // method can end with `return Fail(...)`; methods that return a Node carry on, and their
    // callers test mError.
    bool Fail(const SceneObject& o, const std::string& message) {
        if (mError.empty()) mError = "cannot write scene \"" + mScene.Name() + "\": " + PathOf(o) + ": " + message;
        return false;
    }
    // Goes from the scene root down with each name in quotes, such as "Robot"/"Arm".
    static std::string PathOf(const SceneObject& o) {
        std::string path = "\"" + o.Name() + "\"";
        for (const SceneObject* p = o.Parent(); p; p = p->Parent()) path = "\"" + p->Name() + "\"/" + path;
        return path;
    }

    // Gives ids in scene order and pairs each template instance with a fresh copy.
    bool Enumerate(const SceneObject& o) {
        // Returning here also leaves out whatever is below a destroyed object, since its children
        // are not visited.
        if (Skip(o)) return true;
        mIds[&o] = 0;  // numbered once every object is known
        mOrder.push_back(&o);
        // Objects that the template itself made get neither an id nor an entry in "objects"; the
        // walk goes on only into children the scene added to them. With expandTemplates the
        // instance is treated like any other object and all its children are listed.
        if (!o.TemplatePath().empty() && !mOptions.expandTemplates) {
            if (!Pair(o)) return false;
            // This reference is held while the recursion below may add further instances. That
            // works because unordered_map does not move its elements when it grows; a container
            // that does would leave it dangling.
            const Instance& inst = mInstances[&o];
            for (const SceneObject* child : inst.addedChildren) {
                if (!Enumerate(*child)) return false;
            }
            // Follows the order of inst.objects and merely looks things up in childrenBelow,
            // because looping over the hash map itself would make the numbering depend on
            // addresses.
            for (const auto& [fresh, live] : inst.objects) {
                auto below = inst.childrenBelow.find(fresh);
                if (below == inst.childrenBelow.end()) continue;
                for (const SceneObject* child : below->second) {
                    mNested.insert(child);
                    if (!Enumerate(*child)) return false;
                }
            }
            return true;
        }
        for (const SceneObject* child : ChildrenOf(o)) {
            if (!Enumerate(*child)) return false;
        }
        return true;
    }

    // Builds the copy with a default placement, so it has no parent and keeps the template's own
    // transform, which ObjectKeys later compares with. The scratch scene is not live, so
    // Instantiate does not activate the copy.
    bool Pair(const SceneObject& live) {
        auto made = SceneLoader::Instantiate(mScratch, live.TemplatePath(), {}, mContentRoot);
        if (!made) return Fail(live, "its template: " + made.Error());
        Instance& inst = mInstances[&live];
        inst.fresh = *made;
        return Match(inst, *inst.fresh, live, true);
    }

    // Pairs the two trees by position. The template's components and children must come first on
    // the live object, in the same order, and whatever follows counts as added: with 3 template
    // components and 5 live ones, those at 3 and 4 are additions. When it succeeds, each fresh
    // object and component has a live partner in toLive.
    bool Match(Instance& inst, const SceneObject& fresh, const SceneObject& live, bool isRoot) {
        inst.toLive[&fresh] = &live;
        inst.objects.emplace_back(&fresh, &live);
        const auto freshComponents = ComponentsOf(fresh);
        const auto liveComponents = ComponentsOf(live);
        if (liveComponents.size() < freshComponents.size()) {
            return Fail(live, "it has fewer components than its template's (\"" +
                                  inst.objects.front().second->TemplatePath() +
                                  "\"); a scene file can add components to an instance but not remove them");
        }
        for (size_t i = 0; i < freshComponents.size(); ++i) {
            // A changed order shows up here as a different class. Two components of the same class
            // that traded places cannot be told apart and are written as changed fields.
            if (freshComponents[i]->Info() != liveComponents[i]->Info()) {
                return Fail(live, "component " + std::to_string(i) + " is a " + liveComponents[i]->TypeName() +
                                      " where its template has a " + freshComponents[i]->TypeName());
            }
            inst.toLive[freshComponents[i]] = liveComponents[i];
        }
        // Additions to the root are written in the instance's own entry, those further down in an
        // override. The map is touched only when there is something to add, so a list stored in it
        // is never empty.
        for (size_t i = freshComponents.size(); i < liveComponents.size(); ++i) {
            (isRoot ? inst.addedComponents : inst.componentsBelow[&fresh]).push_back(liveComponents[i]);
        }
        const auto freshChildren = ChildrenOf(fresh);
        const auto liveChildren = ChildrenOf(live);
        if (liveChildren.size() < freshChildren.size()) {
            return Fail(live, "it has fewer children than its template's (\"" +
                                  inst.objects.front().second->TemplatePath() +
                                  "\"); a scene file can add children to an instance but not remove them");
        }
        // Names are not compared, so a renamed child still finds its partner; InstanceKeys writes
        // the new name.
        for (size_t i = 0; i < freshChildren.size(); ++i) {
            if (!Match(inst, *freshChildren[i], *liveChildren[i], false)) return false;
        }
        // Added children have nothing to be matched with and are not entered here; Enumerate walks
        // them afterwards.
        for (size_t i = freshChildren.size(); i < liveChildren.size(); ++i) {
            (isRoot ? inst.addedChildren : inst.childrenBelow[&fresh]).push_back(liveChildren[i]);
        }
        return true;
    }

    // Named settings appear only when they differ from a default-made SceneSettings, while the
    // extra ones, kept as JSON text, are written whatever they hold. An untouched scene therefore
    // gives an empty node, and Run leaves out the "settings" key.
    Node Settings() {
        const SceneSettings& s = mScene.Settings();
        const SceneSettings defaults;
        Node n = Node::Object(true);
        if (s.gravity != defaults.gravity) n.Add("gravity", Floats<3>(&s.gravity.x));
        if (s.physicsRate != defaults.physicsRate) n.Add("physicsRate", Node::Scalar(Number(s.physicsRate)));
        // Shared by all extra settings. An element refers to memory that the parser reuses on the
        // next parse, so FromJson has to copy it before the loop goes on.
        simdjson::dom::parser parser;
        for (const auto& [key, text] : s.extra) {
            simdjson::dom::element e;
            // get returns an error code, and a nonzero one means that the text did not parse.
            if (parser.parse(text).get(e)) {
                mError = "cannot write scene \"" + mScene.Name() + "\": settings." + key + " is not JSON";
                return n;
            }
            n.Add(key, FromJson(e));
        }
        return n;
    }

    // ---- one entry of "objects" ----

    // `nested`: written inside an override entry of the instance it was added to, so it names no parent.
    Node ObjectEntry(const SceneObject& o, bool nested = false) {
        Node n = Node::Object(true);
        n.Add("id", Node::Scalar(std::to_string(mIds.at(&o))));
        // The lookup of the parent cannot miss: an object that is not nested hangs below an
        // ordinary object or an instance's root, and Enumerate has listed either of them before
        // it.
        if (const SceneObject* parent = o.Parent(); parent && !nested) {
            n.Add("parent", Node::Scalar(std::to_string(mIds.at(parent))));
        }
        // Nothing is paired under expandTemplates, so this finds no instance then and each object
        // is written out in full.
        auto found = mInstances.find(&o);
        if (found != mInstances.end()) {
            InstanceKeys(o, found->second, n);
            return n;
        }
        n.Add("name", Node::Scalar(Quote(o.Name())));
        ObjectKeys(o, *mPlain, n);
        Node components = Node::Array(true);
        for (const Component* c : ComponentsOf(o)) {
            Node entry = ComponentEntry(o, *c);
            if (!mError.empty()) return n;
            components.items.push_back(std::move(entry));
        }
        if (!components.Empty()) n.Add("components", std::move(components));
        return n;
    }

    // tag, layer, active, static and the transform parts where `o` differs from `base`.
    void ObjectKeys(const SceneObject& o, const SceneObject& base, Node& n) {
        // `base` is mPlain for an ordinary object, so its keys are read against the defaults. For
        // an instance it is the paired object of the fresh copy, so they are read against the
        // template.
        if (o.Tag() != base.Tag()) n.Add("tag", Node::Scalar(Quote(o.Tag())));
        if (o.Layer() != base.Layer()) n.Add("layer", Node::Scalar(std::to_string(o.Layer())));
        if (o.ActiveSelf() != base.ActiveSelf()) n.Add("active", Node::Scalar(o.ActiveSelf() ? "true" : "false"));
        if (o.IsStatic() != base.IsStatic()) n.Add("static", Node::Scalar(o.IsStatic() ? "true" : "false"));
        const Transform& t = o.GetTransform();
        const Transform& b = base.GetTransform();
        Node transform = Node::Object();
        // A part that changed is written whole: moving an object along y alone still gives all
        // three numbers.
        if (t.LocalPosition() != b.LocalPosition()) {
            if (!Finite<3>(&t.LocalPosition().x)) Fail(o, "its position is not a finite number");
            transform.Add("position", Floats<3>(&t.LocalPosition().x));
        }
        if (t.LocalRotation() != b.LocalRotation()) {
            const glm::quat& q = t.LocalRotation();
            if (!Finite<4>(&q.x)) Fail(o, "its rotation is not a finite number");
            bool euler = false;
            Node r = RotationNode(q, euler);
            // The key tells the two forms apart, so it must follow what RotationNode chose.
            transform.Add(euler ? "rotationEuler" : "rotation", std::move(r));
        }
        if (t.LocalScale() != b.LocalScale()) {
            const glm::vec3& s = t.LocalScale();
            if (!Finite<3>(&s.x)) Fail(o, "its scale is not a finite number");
            // An even scale of (2, 2, 2) is shortened to the single number 2; (2, 2, 1) stays an
            // array.
            transform.Add("scale", s.x == s.y && s.y == s.z ? Node::Scalar(Number(s.x)) : Floats<3>(&s.x));
        }
        if (!transform.Empty()) n.Add("transform", std::move(transform));
    }

    // Makes a default component the first time its class is asked for and keeps it for the rest of
    // the run. The class must be creatable, so ComponentEntry calls Described first. The reference
    // stays valid as more classes are added, because the map holds the component by pointer.
    const Component& DefaultOf(const ClassInfoBase& info) {
        auto& slot = mDefaults[&info];
        if (!slot) slot = info.Create();
        return *slot;
    }

    // Returns null once the error is recorded. A component that scene files cannot make thus stops
    // the write instead of silently missing from the text.
    const ClassInfoBase* Described(const SceneObject& o, const Component& c) {
        const ClassInfoBase* info = c.Info();
        if (!info || !info->Creatable()) {
            Fail(o, "component " + c.TypeName() + " is not a class scene files can make");
            return nullptr;
        }
        return info;
    }

    // Describes a component that has no counterpart in a template, so its fields are read against
    // a default-made one. No remapping is needed, since a default component does not belong to a
    // fresh copy.
    Node ComponentEntry(const SceneObject& o, const Component& c) {
        Node n = Node::Object(true);
        const ClassInfoBase* info = Described(o, c);
        if (!info) return n;
        n.Add("type", Node::Scalar(Quote(info->Name())));
        if (!c.Enabled()) n.Add("enabled", Node::Scalar("false"));
        FieldsDiff(o, *info, c, DefaultOf(*info), nullptr, n);
        return n;
    }

    // Adds to `n` every field of `c` that differs from `base` (references in `base` seen through `remap`).
    void FieldsDiff(const SceneObject& o, const ClassInfoBase& info, const Component& c, const Component& base,
                    const Instance* remap, Node& n) {
        // field.address wants a mutable pointer; the fields are only read through it.
        auto* live = const_cast<Component*>(&c);
        auto* from = const_cast<Component*>(&base);
        for (const FieldInfo& field : info.Fields()) {
            const void* value = field.address(live);
            const void* was = field.address(from);
            if (Equal(*field.type, value, was, remap)) continue;
            Node v = Value(o, field.name, *field.type, value, was, remap);
            if (!mError.empty()) return;
            n.Add(field.name, std::move(v));
        }
    }

    // Take a template whose component refers to its own child Hand. The fresh component points at
    // the fresh Hand and the live one at the live Hand; translating the first makes the two equal,
    // so no override is written. Null and targets outside the copy pass through unchanged.
    const Object* Mapped(const Object* target, const Instance* remap) const {
        if (!target || !remap) return target;
        auto it = remap->toLive.find(target);
        return it == remap->toLive.end() ? target : it->second;
    }

    // Whether the live value `a` equals `b`, whose references point into `remap`'s fresh copy when it is given.
    bool Equal(const TypeDesc& type, const void* a, const void* b, const Instance* remap) const {
        switch (type.kind) {
            case FieldKind::Bool: return *static_cast<const bool*>(a) == *static_cast<const bool*>(b);
            case FieldKind::Int: return type.getInt(a) == type.getInt(b);
            // A NaN differs even from itself, so such a field counts as changed and goes on to
            // Value, which records an error.
            case FieldKind::Float: return type.getFloat(a) == type.getFloat(b);
            case FieldKind::String: return *static_cast<const std::string*>(a) == *static_cast<const std::string*>(b);
            case FieldKind::Enum: return type.getEnum(a) == type.getEnum(b);
            case FieldKind::Vec2: return *static_cast<const glm::vec2*>(a) == *static_cast<const glm::vec2*>(b);
            case FieldKind::Vec3: return *static_cast<const glm::vec3*>(a) == *static_cast<const glm::vec3*>(b);
            case FieldKind::Vec4: return *static_cast<const glm::vec4*>(a) == *static_cast<const glm::vec4*>(b);
            case FieldKind::Quat: return *static_cast<const glm::quat*>(a) == *static_cast<const glm::quat*>(b);
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: return type.getRef(a) == Mapped(type.getRef(b), remap);
            case FieldKind::Binding: {
                const auto& x = *static_cast<const CallBinding*>(a);
                const auto& y = *static_cast<const CallBinding*>(b);
                // Once the two variants are known to hold the same alternative, the std::get calls
                // below can read y.arg without throwing.
                if (x.component != y.component || x.operation != y.operation || x.arg.index() != y.arg.index()) {
                    return false;
                }
                if (x.target.Get() != Mapped(y.target.Get(), remap)) return false;
                if (const auto* v = std::get_if<bool>(&x.arg)) return *v == std::get<bool>(y.arg);
                if (const auto* v = std::get_if<int>(&x.arg)) return *v == std::get<int>(y.arg);
                if (const auto* v = std::get_if<float>(&x.arg)) return *v == std::get<float>(y.arg);
                if (const auto* v = std::get_if<std::string>(&x.arg)) return *v == std::get<std::string>(y.arg);
                // Two calls without an argument are equal. An argument of the remaining kind
                // counts as different, which leads the field to BindingNode and its error.
                return std::holds_alternative<std::monostate>(x.arg);
            }
            case FieldKind::Record:
                for (const FieldInfo& f : *type.recordFields) {
                    if (!Equal(*f.type, f.address(const_cast<void*>(a)), f.address(const_cast<void*>(b)), remap)) {
                        return false;
                    }
                }
                return true;
            case FieldKind::Array: {
                const size_t n = type.arraySize(a);
                // Arrays of different length differ as a whole; only for equal lengths does
                // position i exist on both sides.
                if (n != type.arraySize(b)) return false;
                for (size_t i = 0; i < n; ++i) {
                    if (!Equal(*type.element, type.arrayAt(const_cast<void*>(a), i),
                               type.arrayAt(const_cast<void*>(b), i), remap)) {
                        return false;
                    }
                }
                return true;
            }
        }
        return false;
    }

    // The text of the live value `v`. `base` is what the slot holds when a loader starts writing it (records
    // give only the fields that differ from it), or null for a default-made value.
    Node Value(const SceneObject& o, const std::string& name, const TypeDesc& type, const void* v, const void* base,
               const Instance* remap) {
        switch (type.kind) {
            case FieldKind::Bool: return Node::Scalar(*static_cast<const bool*>(v) ? "true" : "false");
            case FieldKind::Int: return Node::Scalar(std::to_string(type.getInt(v)));
            case FieldKind::Float: {
                const double d = type.getFloat(v);
                // Recording the error is enough: FieldsDiff tests mError and drops the Node that
                // comes back.
                if (!std::isfinite(d)) Fail(o, name + " is not a finite number");
                // A narrow value goes back to float before it is printed. 0.1f then gives 0.1,
                // while the same value printed as a double would give 0.10000000149011612.
                return Node::Scalar(type.wide ? Number(d) : Number(static_cast<float>(d)));
            }
            case FieldKind::String: return Node::Scalar(Quote(*static_cast<const std::string*>(v)));
            case FieldKind::Enum: {
                const int value = type.getEnum(v);
                // Enums are written by name, so a number without a name has no text form and
                // becomes an error.
                const std::string* valueName = type.enumInfo->NameOf(value);
                if (!valueName) {
                    Fail(o, name + " holds " + std::to_string(value) + ", which is no " + type.name);
                    return Node::Scalar("null");
                }
                return Node::Scalar(Quote(*valueName));
            }
            case FieldKind::Vec2: return FiniteFloats<2>(o, name, v);
            case FieldKind::Vec3: return FiniteFloats<3>(o, name, v);
            case FieldKind::Vec4: return FiniteFloats<4>(o, name, v);
            case FieldKind::Quat: {
                const auto& q = *static_cast<const glm::quat*>(v);
                if (!Finite<4>(&q.x)) Fail(o, name + " is not a finite rotation");
                bool euler = false;
                // `euler` is not passed on for a field; the two forms differ in length, three
                // numbers for Euler degrees and four for a quaternion.
                return RotationNode(q, euler);
            }
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef: return RefNode(o, name, type, type.getRef(v));
            case FieldKind::Binding: return BindingNode(o, name, *static_cast<const CallBinding*>(v));
            case FieldKind::Record: {
                Node n = Node::Object();
                // Without a base, the fields are read against the default of the record type. That
                // default is not part of a fresh copy, so the remapping is dropped along with the
                // base.
                const void* from = base ? base : type.recordDefault;
                for (const FieldInfo& f : *type.recordFields) {
                    const void* fv = f.address(const_cast<void*>(v));
                    const void* fb = f.address(const_cast<void*>(from));
                    if (Equal(*f.type, fv, fb, base ? remap : nullptr)) continue;
                    // The name grows on the way down, so an error points at the inner field, as in
                    // slots[2].speed.
                    n.Add(f.name, Value(o, name + "." + f.name, *f.type, fv, fb, base ? remap : nullptr));
                }
                return n;
            }
            case FieldKind::Array: {
                Node n = Node::Array();
                const size_t count = type.arraySize(v);
                // An array that differs anywhere is written with all its elements. With 2 elements
                // in the base and 3 in the live array, elements 0 and 1 are read against the
                // base's and element 2 against a default.
                const size_t had = base ? type.arraySize(base) : 0;
                for (size_t i = 0; i < count; ++i) {
                    // A loader resizes the array it finds, so earlier elements start as they were.
                    const void* elementBase = i < had ? type.arrayAt(const_cast<void*>(base), i) : nullptr;
                    n.items.push_back(Value(o, name + "[" + std::to_string(i) + "]", *type.element,
                                            type.arrayAt(const_cast<void*>(v), i), elementBase, remap));
                }
                return n;
            }
        }
        return Node::Scalar("null");
    }

    template <int N> Node FiniteFloats(const SceneObject& o, const std::string& name, const void* v) {
        const auto* f = static_cast<const float*>(v);
        if (!Finite<N>(f)) Fail(o, name + " is not a finite number");
        return Floats<N>(f);
    }

    // The file id of an object, or 0 (with an error) when the file cannot name it.
    int64_t IdOf(const SceneObject& o, const std::string& name, const SceneObject& target) {
        // The numbers are final by now, as Run assigns them before it builds the first entry.
        // Objects that came out of a template were never listed, so a reference to one ends in the
        // error below.
        auto it = mIds.find(&target);
        if (it != mIds.end()) return it->second;
        Fail(o, name + " refers to " + PathOf(target) +
                    ", which is inside a template instance (a scene file can name only an instance's root)");
        return 0;
    }

    Node RefNode(const SceneObject& o, const std::string& name, const TypeDesc& type, const Object* target) {
        if (!target) return Node::Scalar("null");
        Node n = Node::Object();
        if (const auto* object = dynamic_cast<const SceneObject*>(target)) {
            // A reference to a destroyed object or component is written like an empty one, as
            // null.
            if (object->IsDestroyed()) return Node::Scalar("null");
            n.Add("ref", Node::Scalar(std::to_string(IdOf(o, name, *object))));
            return n;
        }
        const auto* component = dynamic_cast<const Component*>(target);
        if (!component || component->IsDestroyed()) return Node::Scalar("null");
        const SceneObject& owner = component->Object();
        n.Add("ref", Node::Scalar(std::to_string(IdOf(o, name, owner))));
        // A bare reference means the first component on the object that fits the field.
        for (const auto& c : owner.Components()) {
            if (type.acceptsComponent(c.get())) {
                // If the first fitting component is not the one meant, the bare form would lead to
                // the wrong one. The search stops there and the class name is tried next.
                if (c.get() == component) return n;
                break;
            }
        }
        // Suppose the field accepts three components on the object, of classes A, B and B. The
        // first B needs its class name beside the id, and the second B cannot be named at all,
        // because the search by class stops at the first.
        const ClassInfoBase* info = component->Info();
        if (info) {
            for (const auto& c : owner.Components()) {
                if (info->IsA(*c) && type.acceptsComponent(c.get())) {
                    if (c.get() == component) {
                        n.Add("component", Node::Scalar(Quote(info->Name())));
                        return n;
                    }
                    break;
                }
            }
        }
        Fail(o, name + " refers to a " + component->TypeName() + " on " + PathOf(owner) +
                    " that is not the first of its kind there, which a scene file cannot name");
        return n;
    }

    Node BindingNode(const SceneObject& o, const std::string& name, const CallBinding& b) {
        Node n = Node::Object();
        const SceneObject* target = b.target.Get();
        // RefNode writes null for a target that is gone; a call to one is an error instead.
        if (!target || target->IsDestroyed()) {
            Fail(o, name + " calls " + b.component + "." + b.operation + " on an object that is gone");
            return n;
        }
        Node ref = Node::Object();
        ref.Add("ref", Node::Scalar(std::to_string(IdOf(o, name, *target))));
        n.Add("target", std::move(ref));
        n.Add("component", Node::Scalar(Quote(b.component)));
        n.Add("operation", Node::Scalar(Quote(b.operation)));
        // A variant holds one alternative at a time, so at most one of these four adds "arg". With
        // std::monostate none does, and the key is left out.
        if (const auto* v = std::get_if<bool>(&b.arg)) n.Add("arg", Node::Scalar(*v ? "true" : "false"));
        if (const auto* v = std::get_if<int>(&b.arg)) n.Add("arg", Node::Scalar(std::to_string(*v)));
        if (const auto* v = std::get_if<float>(&b.arg)) n.Add("arg", Node::Scalar(Number(*v)));
        if (const auto* v = std::get_if<std::string>(&b.arg)) n.Add("arg", Node::Scalar(Quote(*v)));
        if (std::holds_alternative<std::any>(b.arg)) Fail(o, name + " holds an argument scene data cannot give");
        return n;
    }

    // ---- template instances ----

    void InstanceKeys(const SceneObject& live, const Instance& inst, Node& n) {
        n.Add("template", Node::Scalar(Quote(live.TemplatePath())));
        // Written even when it equals the template's name, unlike the keys after it, which appear
        // only where something differs.
        n.Add("name", Node::Scalar(Quote(live.Name())));
        ObjectKeys(live, *inst.fresh, n);
        Node components = Node::Array(true);
        for (const Component* c : inst.addedComponents) {
            components.items.push_back(ComponentEntry(live, *c));
            if (!mError.empty()) return;
        }
        if (!components.Empty()) n.Add("components", std::move(components));

        Node overrides = Node::Array(true);
        // Renames go last, the deepest first, so every path names objects as the template does.
        std::vector<std::pair<size_t, Node>> renames;
        // One round for each object the template made, beginning with the root. The root's own
        // keys are already in `n`, so its round looks only at its components and leaves the path
        // empty.
        for (const auto& [fresh, obj] : inst.objects) {
            std::string path;
            size_t depth = 0;
            if (fresh != inst.fresh) {
                if (!PathBelow(inst, *fresh, path, depth)) return;
                Node entry = Node::Object(true);
                entry.Add("path", Node::Scalar(Quote(path)));
                ObjectKeys(*obj, *fresh, entry);
                if (!AddedBelow(inst, *fresh, *obj, entry)) return;
                // "path" is there from the start, so it takes a second member to show that
                // something differs.
                if (entry.members.size() > 1) overrides.items.push_back(std::move(entry));
                if (obj->Name() != fresh->Name()) {
                    Node rename = Node::Object();
                    rename.Add("path", Node::Scalar(Quote(path)));
                    rename.Add("name", Node::Scalar(Quote(obj->Name())));
                    renames.emplace_back(depth, std::move(rename));
                }
            }
            const auto freshComponents = ComponentsOf(*fresh);
            const auto liveComponents = ComponentsOf(*obj);
            // Match has checked the classes pair by pair, so index i means the same component on
            // both sides. Added components lie beyond this range and are written elsewhere.
            for (size_t i = 0; i < freshComponents.size(); ++i) {
                const Component& from = *freshComponents[i];
                const Component& to = *liveComponents[i];
                const ClassInfoBase* info = Described(*obj, to);
                if (!info) return;
                Node fields = Node::Object(true);
                // `inst` is passed for remapping, because references in the fresh components point
                // into the scratch scene.
                FieldsDiff(*obj, *info, to, from, &inst, fields);
                if (!mError.empty()) return;
                if (fields.Empty() && from.Enabled() == to.Enabled()) continue;
                Node entry = Node::Object(true);
                if (!path.empty()) entry.Add("path", Node::Scalar(Quote(path)));
                entry.Add("component", Node::Scalar(Quote(info->Name())));
                // "index" counts the components before it that are of the class (or derive from it).
                size_t index = 0;
                // Of three components of one class, the third gets index 2, while the first has
                // index 0 and the key is left out.
                for (size_t j = 0; j < i; ++j) {
                    if (info->IsA(*freshComponents[j])) ++index;
                }
                if (index > 0) entry.Add("index", Node::Scalar(std::to_string(index)));
                // Written for either direction, unlike in ComponentEntry, since a template's
                // component may itself start out disabled.
                if (from.Enabled() != to.Enabled()) entry.Add("enabled", Node::Scalar(to.Enabled() ? "true" : "false"));
                if (!fields.Empty()) entry.Add("fields", std::move(fields));
                overrides.items.push_back(std::move(entry));
            }
        }
        // If Arm becomes Limb and its child Hand becomes Claw, the entry for Arm/Hand (depth 2)
        // must come before the one for Arm (depth 1); once Arm is renamed, Arm/Hand leads nowhere.
        // The sort is stable, so renames of equal depth keep the template's order.
        std::stable_sort(renames.begin(), renames.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (auto& [depth, entry] : renames) overrides.items.push_back(std::move(entry));
        if (!overrides.Empty()) n.Add("overrides", std::move(overrides));
    }

    // The components and children added to the object below an instance's root, as the entry's "components"
    // and "children".
    bool AddedBelow(const Instance& inst, const SceneObject& fresh, const SceneObject& live, Node& entry) {
        // Both maps are keyed by the fresh object, while the contents written come from the live
        // one.
        if (auto found = inst.componentsBelow.find(&fresh); found != inst.componentsBelow.end()) {
            Node components = Node::Array(true);
            for (const Component* c : found->second) {
                components.items.push_back(ComponentEntry(live, *c));
                if (!mError.empty()) return false;
            }
            entry.Add("components", std::move(components));
        }
        if (auto found = inst.childrenBelow.find(&fresh); found != inst.childrenBelow.end()) {
            Node children = Node::Array(true);
            for (const SceneObject* child : found->second) {
                // A nested entry still carries its own id, so references and its own children can
                // name it.
                children.items.push_back(ObjectEntry(*child, true));
                if (!mError.empty()) return false;
            }
            entry.Add("children", std::move(children));
        }
        return true;
    }

    // The names from the fresh instance root down to `fresh`, each the first child of that name at its level.
    bool PathBelow(const Instance& inst, const SceneObject& fresh, std::string& path, size_t& depth) {
        // Collects the objects from the bottom up and then turns the list round, so Hand below Arm
        // gives the path Arm/Hand and depth 2. The root of the copy is not part of the path, and
        // calling this for the root itself would give an empty one.
        std::vector<const SceneObject*> chain;
        for (const SceneObject* p = &fresh; p && p != inst.fresh; p = p->Parent()) chain.push_back(p);
        std::reverse(chain.begin(), chain.end());
        depth = chain.size();
        path.clear();
        for (const SceneObject* step : chain) {
            const Transform* first = step->Parent()->GetTransform().FindDirectChild(step->Name());
            if (!first || &first->Object() != step) {
                // `step` belongs to the scratch scene, so the message is given its live partner,
                // whose path can be found in the user's scene.
                const auto* live = static_cast<const SceneObject*>(inst.toLive.at(step));
                return Fail(*live, "differs from its template, but a sibling before it has the same name (\"" +
                                       step->Name() + "\"), so an override cannot name it");
            }
            if (!path.empty()) path += '/';
            path += step->Name();
        }
        return true;
    }

    const Scene& mScene;
    std::filesystem::path mContentRoot;
    SceneWriter::Options mOptions;
    Scene mScratch;             // fresh template copies to compare instances with; never live
    const SceneObject* mPlain;  // an object as made, whose keys are the defaults
    // Also serves as the set of objects that a reference can name.
    std::unordered_map<const SceneObject*, int64_t> mIds;
    std::vector<const SceneObject*> mOrder;
    std::unordered_set<const SceneObject*> mNested;  // children added below an instance's root
    std::unordered_map<const SceneObject*, Instance> mInstances;
    std::unordered_map<const ClassInfoBase*, std::unique_ptr<Component>> mDefaults;
    std::string mError;
};

}  // namespace

// Each call gets a new Writer and with it a new scratch scene, so no ids, pairings or errors carry
// over from an earlier call.
Result<std::string> SceneWriter::Write(const Scene& scene, const std::filesystem::path& contentRoot, Options options) {
    Writer writer(scene, contentRoot, options);
    return writer.Run();
}

// The text goes to a temporary file that is then renamed over the target, so a failure while
// building or writing the text leaves an existing file as it was.
Status SceneWriter::WriteFile(const Scene& scene, const std::filesystem::path& file,
                              const std::filesystem::path& contentRoot, Options options) {
    auto text = Write(scene, contentRoot, options);
    if (!text) return Status::Failure(text.Error());
    std::filesystem::path temporary = file;
    // Turns level.json into level.json.writing in the same folder, which normally keeps the rename
    // within one file system.
    temporary += ".writing";
    {
        // Binary mode keeps each line end a single byte on Windows too, so the same scene gives
        // the same bytes there.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << *text;
        // Flushed before the stream is tested, since an error such as a full disk may show up only
        // when the buffer is written out.
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Status::Failure("cannot write " + temporary.string());
        }
    }
    // The stream's block has ended, so the file is closed by now; Windows normally refuses to
    // rename a file that is still open. With an error_code, rename reports a failure through `ec`
    // instead of throwing.
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Status::Failure("cannot replace " + file.string() + ": " + ec.message());
    }
    return {};
}

}  // namespace bw
