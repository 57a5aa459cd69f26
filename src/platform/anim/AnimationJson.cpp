/*
 * Builds animation clips and animator controllers from JSON text, refusing a document at the first
 * problem with an error that names the source and the place of the value. Both entry points go
 * through Parse for syntax and format, then walk the tree with a Reader, whose checks return a
 * Status that is handed straight up. ReadClip serves a clip file as well as a clip written inside
 * a controller. A controller is read in dependency order: clips before the states that name them,
 * states before the transitions attached to them, and Resolve at the end.
 */
#include "platform/anim/AnimationJson.h"

#include <simdjson.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace bw {

namespace {
using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

// Reads one JSON document, remembering where the current value sits for error texts.
class Reader {
  public:
    explicit Reader(std::string_view source) : mSource(source) {}

    // Gives texts such as "Cat.json: curves[0].keys[2].time: must not be negative". An empty path
    // stands for the document root and drops the middle part.
    std::string Fail(const std::string& path, const std::string& what) const {
        return mSource + ": " + (path.empty() ? std::string() : path + ": ") + what;
    }

    // Refuses keys outside `allowed`, so a misspelt optional key is reported instead of quietly
    // leaving its default. A key newly read by a caller must also be added to that caller's list.
    Status Keys(const object& obj, const std::string& path, std::initializer_list<std::string_view> allowed) const {
        for (auto field : obj) {
            bool known = false;
            for (std::string_view a : allowed) known = known || field.key == a;
            if (!known) return Status::Failure(Fail(path, "unknown key '" + std::string(field.key) + "'"));
        }
        return {};
    }

    // simdjson's get() returns an error code that is zero on success, so the true branch is the
    // failure. The other typed readers follow the same pattern.
    Status Object(const element& e, const std::string& path, object& out) const {
        if (e.get_object().get(out)) return Status::Failure(Fail(path, "expected an object"));
        return {};
    }
    Status Array(const element& e, const std::string& path, array& out) const {
        if (e.get_array().get(out)) return Status::Failure(Fail(path, "expected an array"));
        return {};
    }
    // get_double also converts JSON integers, so 1 and 1.0 are both accepted. On failure `out`
    // keeps its old value.
    Status Number(const element& e, const std::string& path, float& out) const {
        double d = 0;
        if (e.get_double().get(d)) return Status::Failure(Fail(path, "expected a number"));
        out = static_cast<float>(d);
        return {};
    }
    Status Text(const element& e, const std::string& path, std::string& out) const {
        std::string_view s;
        if (e.get_string().get(s)) return Status::Failure(Fail(path, "expected a string"));
        out = std::string(s);
        return {};
    }
    Status Boolean(const element& e, const std::string& path, bool& out) const {
        if (e.get_bool().get(out)) return Status::Failure(Fail(path, "expected true or false"));
        return {};
    }
    Status Vec3(const element& e, const std::string& path, glm::vec3& out) const {
        array a;
        // The size is checked before the loop, which keeps `i` within the three components of
        // `out`. If a component is not a number, the error carries its index, and the components
        // before it have already been written.
        if (e.get_array().get(a) || a.size() != 3) return Status::Failure(Fail(path, "expected [x, y, z]"));
        int i = 0;
        for (element v : a) {
            if (Status s = Number(v, path + "[" + std::to_string(i) + "]", out[i]); !s) return s;
            ++i;
        }
        return {};
    }
    // Maps a string to an enum value by exact, case-sensitive match. The error lists the accepted
    // names in the map's sorted order, so a new entry in a table shows up in the message by
    // itself.
    template <class E>
    Status Choice(const element& e, const std::string& path, const std::map<std::string, E, std::less<>>& names,
                  E& out) const {
        std::string text;
        if (Status s = Text(e, path, text); !s) return s;
        auto it = names.find(text);
        if (it == names.end()) {
            std::string choices;
            for (const auto& [n, v] : names) choices += (choices.empty() ? "" : ", ") + n;
            return Status::Failure(Fail(path, "unknown value '" + text + "' (expected one of " + choices + ")"));
        }
        out = it->second;
        return {};
    }

  private:
    std::string mSource;
};

// Leaves the enclosing function with the failed Status, so it fits only functions that return
// Status; ParseAnimatorController returns a Result and uses its `check` lambda instead. The
// do/while makes it one statement, which lets it follow an unbraced `if`.
#define BW_TRY(expr)                                                                                                   \
    do {                                                                                                               \
        if (Status st_ = (expr); !st_) {                                                                               \
            return st_;                                                                                                \
        }                                                                                                              \
    } while (false)

// The JSON spelling picks the type the argument holds: 3 becomes an int, 3.0 a float, and null the
// empty monostate. Arrays and objects are refused. Each case has already fixed the element's type,
// so the unchecked getters match what is stored.
Status ReadCallArg(const Reader& r, const element& e, const std::string& path, CallArg& out) {
    switch (e.type()) {
        case simdjson::dom::element_type::BOOL: out = bool(e.get_bool().value_unsafe()); return {};
        case simdjson::dom::element_type::INT64:
        case simdjson::dom::element_type::UINT64: {
            const double d = e.get_double().value_unsafe();
            // Tested while still a double, because converting an out-of-range double to int is
            // undefined behaviour. Doubles hold both 32-bit limits exactly.
            if (d < -2147483648.0 || d > 2147483647.0) return Status::Failure(r.Fail(path, "int out of range"));
            out = static_cast<int>(d);
            return {};
        }
        case simdjson::dom::element_type::DOUBLE: out = static_cast<float>(e.get_double().value_unsafe()); return {};
        case simdjson::dom::element_type::STRING: out = std::string(e.get_string().value_unsafe()); return {};
        case simdjson::dom::element_type::NULL_VALUE: out = std::monostate{}; return {};
        default: return Status::Failure(r.Fail(path, "expected a bool, number or string"));
    }
}

// Fills `clip` from a JSON object. The caller sets clip.name beforehand, and an optional "name"
// replaces it. `base` is the object's place in the document: empty for a clip file, "clips.Run"
// for an inline clip called Run, so that errors read "clips.Run.wrap". On failure `clip` may be
// half filled and has to be dropped.
Status ReadClip(const Reader& r, const element& root, const std::string& base, AnimationClip& clip) {
    static const std::map<std::string, WrapMode, std::less<>> wraps{{"once", WrapMode::Once},
                                                                    {"loop", WrapMode::Loop},
                                                                    {"pingPong", WrapMode::PingPong},
                                                                    {"clamp", WrapMode::Clamp}};
    static const std::map<std::string, AnimatedProperty, std::less<>> properties{
        {"position", AnimatedProperty::Position},
        {"rotationEuler", AnimatedProperty::RotationEuler},
        {"scale", AnimatedProperty::Scale}};
    static const std::map<std::string, Interpolation, std::less<>> interpolations{{"linear", Interpolation::Linear},
                                                                                  {"smooth", Interpolation::Smooth}};
    auto at = [&](const std::string& key) { return base.empty() ? key : base + "." + key; };

    object obj;
    BW_TRY(r.Object(root, base, obj));
    BW_TRY(r.Keys(obj, base, {"format", "name", "length", "wrap", "curves", "events"}));
    // Zero means "not given", replacing the default of 1, and makes Finish take the length from
    // the last key: keys at 0 and 1.5 give 1.5. An explicit 0 is refused below, so the two cases
    // can't be confused.
    clip.length = 0;
    element e;
    // A lookup without error means the key is present, so `!...get(e)` guards optional values here
    // and below, while the bare `get(e)` test reports a required key as missing. `e` is scratch
    // space that each lookup reuses.
    if (!obj.at_key("name").get(e)) BW_TRY(r.Text(e, at("name"), clip.name));
    if (!obj.at_key("length").get(e)) {
        BW_TRY(r.Number(e, at("length"), clip.length));
        if (!(clip.length > 0)) return Status::Failure(r.Fail(at("length"), "must be above 0"));
    }
    if (!obj.at_key("wrap").get(e)) BW_TRY(r.Choice(e, at("wrap"), wraps, clip.wrap));

    array curves;
    if (!obj.at_key("curves").get(e)) {
        BW_TRY(r.Array(e, at("curves"), curves));
        size_t i = 0;
        for (element ce : curves) {
            const std::string cp = at("curves") + "[" + std::to_string(i++) + "]";
            object co;
            BW_TRY(r.Object(ce, cp, co));
            BW_TRY(r.Keys(co, cp, {"path", "property", "interpolation", "keys"}));
            ClipCurve curve;
            if (!co.at_key("path").get(e)) BW_TRY(r.Text(e, cp + ".path", curve.path));
            if (co.at_key("property").get(e)) return Status::Failure(r.Fail(cp, "missing 'property'"));
            BW_TRY(r.Choice(e, cp + ".property", properties, curve.property));
            if (!co.at_key("interpolation").get(e)) {
                BW_TRY(r.Choice(e, cp + ".interpolation", interpolations, curve.interpolation));
            }
            array keys;
            if (co.at_key("keys").get(e)) return Status::Failure(r.Fail(cp, "missing 'keys'"));
            BW_TRY(r.Array(e, cp + ".keys", keys));
            size_t k = 0;
            for (element ke : keys) {
                const std::string kp = cp + ".keys[" + std::to_string(k++) + "]";
                object ko;
                BW_TRY(r.Object(ke, kp, ko));
                BW_TRY(r.Keys(ko, kp, {"time", "value"}));
                Keyframe key;
                if (ko.at_key("time").get(e)) return Status::Failure(r.Fail(kp, "missing 'time'"));
                BW_TRY(r.Number(e, kp + ".time", key.time));
                if (key.time < 0) return Status::Failure(r.Fail(kp + ".time", "must not be negative"));
                if (ko.at_key("value").get(e)) return Status::Failure(r.Fail(kp, "missing 'value'"));
                BW_TRY(r.Vec3(e, kp + ".value", key.value));
                // Keys may come in any order in the file, since Finish sorts them by time; keys
                // with equal times keep their file order.
                curve.keys.push_back(key);
            }
            // Keeps the rule that a loaded curve has at least one key, so the zero vector Sample
            // returns for an empty curve can't come from a file.
            if (curve.keys.empty()) return Status::Failure(r.Fail(cp + ".keys", "needs at least one key"));
            clip.curves.push_back(std::move(curve));
        }
    }

    array events;
    if (!obj.at_key("events").get(e)) {
        BW_TRY(r.Array(e, at("events"), events));
        size_t i = 0;
        for (element ee : events) {
            const std::string ep = at("events") + "[" + std::to_string(i++) + "]";
            object eo;
            BW_TRY(r.Object(ee, ep, eo));
            BW_TRY(r.Keys(eo, ep, {"time", "operation", "arg"}));
            AnimationEvent event;
            if (eo.at_key("time").get(e)) return Status::Failure(r.Fail(ep, "missing 'time'"));
            BW_TRY(r.Number(e, ep + ".time", event.time));
            // Unlike key times, which are seconds, event times are fractions of the clip: 0.5 in a
            // clip of 3 seconds fires at 1.5. They move along when the length changes.
            if (event.time < 0 || event.time > 1) {
                return Status::Failure(r.Fail(ep + ".time", "is a normalised time and must lie in 0..1"));
            }
            if (eo.at_key("operation").get(e)) return Status::Failure(r.Fail(ep, "missing 'operation'"));
            BW_TRY(r.Text(e, ep + ".operation", event.operation));
            if (event.operation.empty()) return Status::Failure(r.Fail(ep + ".operation", "must not be empty"));
            if (!eo.at_key("arg").get(e)) BW_TRY(ReadCallArg(r, e, ep + ".arg", event.arg));
            clip.events.push_back(std::move(event));
        }
    }
    // Has to follow both loops, because it sorts the keys and events and may derive the length
    // from them.
    clip.Finish();
    return {};
}

// The parser owns the tree that `root` points into, so the caller must keep `parser` alive, and
// not parse with it again, while it uses `root` or anything read from it. The padded copy of the
// text may go at the end of this function, since the DOM keeps its own strings.
Status Parse(std::string_view text, std::string_view source, simdjson::dom::parser& parser, element& root) {
    simdjson::padded_string padded(text);
    if (auto error = parser.parse(padded).get(root); error) {
        return Status::Failure(std::string(source) + ": not valid JSON (" + simdjson::error_message(error) + ")");
    }
    element format;
    // "format" is optional, but if present it must be the number 1. A root that is not an object
    // also fails this lookup and passes; the callers' own object check then reports it.
    if (!root.at_key("format").get(format)) {
        double f = 0;
        if (format.get_double().get(f) || f != 1) {
            return Status::Failure(std::string(source) + ": format: only format 1 is understood");
        }
    }
    return {};
}

// "animations/Cat/A_idle.json" gives "A_idle". Other extensions stay in the name, and so does a
// bare ".json", which would otherwise leave nothing.
std::string BaseName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.size() > 5 && name.substr(name.size() - 5) == ".json") name.remove_suffix(5);
    return std::string(name);
}

// Reads one transition of either kind into `t`. State names are only stored here; the caller looks
// up `from`, which needs the finished list of states.
Status ReadTransition(const Reader& r, const element& te, const std::string& tp, bool anyState, AnimatorTransition& t) {
    static const std::map<std::string, ConditionMode, std::less<>> modes{
        {"greater", ConditionMode::Greater},     {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals},
        {"notEquals", ConditionMode::NotEquals}, {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot}};
    object to;
    BW_TRY(r.Object(te, tp, to));
    // The two kinds accept different keys: an any-state transition has no "from", and only it may
    // carry "canTransitionToSelf". The shared lookup of that key below therefore finds nothing for
    // an ordinary transition.
    if (anyState) {
        BW_TRY(r.Keys(to, tp, {"to", "conditions", "exitTime", "duration", "canTransitionToSelf"}));
    } else {
        BW_TRY(r.Keys(to, tp, {"from", "to", "conditions", "exitTime", "duration"}));
    }
    element e;
    if (!anyState) {
        if (to.at_key("from").get(e)) return Status::Failure(r.Fail(tp, "missing 'from'"));
        BW_TRY(r.Text(e, tp + ".from", t.from));
    }
    if (to.at_key("to").get(e)) return Status::Failure(r.Fail(tp, "missing 'to'"));
    BW_TRY(r.Text(e, tp + ".to", t.to));
    if (!to.at_key("exitTime").get(e)) {
        // The presence of the key sets the flag, so an exit time of 0 differs from none at all.
        // There is no upper limit, and values above 1 are accepted.
        t.hasExitTime = true;
        BW_TRY(r.Number(e, tp + ".exitTime", t.exitTime));
        if (t.exitTime < 0) return Status::Failure(r.Fail(tp + ".exitTime", "must not be negative"));
    }
    if (!to.at_key("duration").get(e)) {
        BW_TRY(r.Number(e, tp + ".duration", t.duration));
        if (t.duration < 0) return Status::Failure(r.Fail(tp + ".duration", "must not be negative"));
    }
    if (!to.at_key("canTransitionToSelf").get(e)) {
        BW_TRY(r.Boolean(e, tp + ".canTransitionToSelf", t.canTransitionToSelf));
    }
    array conditions;
    if (!to.at_key("conditions").get(e)) {
        BW_TRY(r.Array(e, tp + ".conditions", conditions));
        size_t i = 0;
        for (element ce : conditions) {
            const std::string cp = tp + ".conditions[" + std::to_string(i++) + "]";
            object co;
            BW_TRY(r.Object(ce, cp, co));
            BW_TRY(r.Keys(co, cp, {"parameter", "mode", "threshold"}));
            AnimatorCondition c;
            if (co.at_key("parameter").get(e)) return Status::Failure(r.Fail(cp, "missing 'parameter'"));
            BW_TRY(r.Text(e, cp + ".parameter", c.parameter));
            if (co.at_key("mode").get(e)) return Status::Failure(r.Fail(cp, "missing 'mode'"));
            BW_TRY(r.Choice(e, cp + ".mode", modes, c.mode));
            // Optional for each mode, so leaving it out of a "greater" condition is no error and
            // keeps the default threshold.
            if (!co.at_key("threshold").get(e)) BW_TRY(r.Number(e, cp + ".threshold", c.threshold));
            t.conditions.push_back(std::move(c));
        }
    }
    return {};
}
}  // namespace

Result<std::shared_ptr<AnimationClip>> ParseAnimationClip(std::string_view text, std::string_view source) {
    simdjson::dom::parser parser;
    element root;
    if (Status s = Parse(text, source, parser, root); !s) {
        return Result<std::shared_ptr<AnimationClip>>::Failure(s.Error());
    }
    auto clip = std::make_shared<AnimationClip>();
    // Set before ReadClip, so that a "name" in the file wins over the file name.
    clip->name = BaseName(source);
    if (Status s = ReadClip(Reader(source), root, "", *clip); !s) {
        return Result<std::shared_ptr<AnimationClip>>::Failure(s.Error());
    }
    return clip;
}

// `loadClip` supplies clips that the document does not define itself and may be empty if it
// defines each clip it names. The controller is handed out only after the last step succeeds; an
// earlier return drops what was built.
Result<std::shared_ptr<AnimatorController>> ParseAnimatorController(std::string_view text, std::string_view source,
                                                                    const ClipLoader& loadClip) {
    using R = Result<std::shared_ptr<AnimatorController>>;
    static const std::map<std::string, AnimatorParameterType, std::less<>> types{
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger}};
    simdjson::dom::parser parser;
    element root;
    if (Status s = Parse(text, source, parser, root); !s) return R::Failure(s.Error());
    const Reader r(source);
    object obj;
    if (Status s = r.Object(root, "", obj); !s) return R::Failure(s.Error());
    if (Status s = r.Keys(
            obj, "", {"format", "parameters", "clips", "defaultState", "states", "transitions", "anyStateTransitions"});
        !s) {
        return R::Failure(s.Error());
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->source = std::string(source);
    element e;
    // Turns a Status into an optional that holds a value only on failure, so `if (auto f =
    // check(...)) return *f;` reads "stop on error". It bridges the Reader's Status and this
    // function's Result.
    auto check = [&](Status s) { return s ? std::optional<R>() : std::optional<R>(R::Failure(s.Error())); };

    array parameters;
    if (!obj.at_key("parameters").get(e)) {
        if (auto f = check(r.Array(e, "parameters", parameters))) return *f;
        size_t i = 0;
        for (element pe : parameters) {
            const std::string pp = "parameters[" + std::to_string(i++) + "]";
            object po;
            if (auto f = check(r.Object(pe, pp, po))) return *f;
            if (auto f = check(r.Keys(po, pp, {"name", "type", "default"}))) return *f;
            AnimatorParameter p;
            if (po.at_key("name").get(e)) return R::Failure(r.Fail(pp, "missing 'name'"));
            if (auto f = check(r.Text(e, pp + ".name", p.name))) return *f;
            if (po.at_key("type").get(e)) return R::Failure(r.Fail(pp, "missing 'type'"));
            if (auto f = check(r.Choice(e, pp + ".type", types, p.type))) return *f;
            if (!po.at_key("default").get(e)) {
                // Numeric parameters take a number and fill both fields, the int by truncation:
                // 2.7 is stored as 2.7 and 2. Bool and trigger parameters take true or false, and
                // a number there is an error.
                if (p.type == AnimatorParameterType::Float || p.type == AnimatorParameterType::Int) {
                    if (auto f = check(r.Number(e, pp + ".default", p.defaultFloat))) return *f;
                    p.defaultInt = static_cast<int>(p.defaultFloat);
                } else {
                    if (auto f = check(r.Boolean(e, pp + ".default", p.defaultBool))) return *f;
                }
            }
            controller->parameters.push_back(std::move(p));
        }
    }

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> inlineClips;
    object clips;
    if (!obj.at_key("clips").get(e)) {
        if (auto f = check(r.Object(e, "clips", clips))) return *f;
        for (auto field : clips) {
            auto clip = std::make_shared<AnimationClip>();
            clip->name = std::string(field.key);
            if (auto f = check(ReadClip(r, field.value, "clips." + std::string(field.key), *clip))) return *f;
            // States find an inline clip by this key, even if the clip's own "name" says
            // otherwise. A repeated key replaces the earlier clip.
            inlineClips[std::string(field.key)] = std::move(clip);
        }
    }

    if (!obj.at_key("defaultState").get(e)) {
        if (auto f = check(r.Text(e, "defaultState", controller->defaultState))) return *f;
    }
    array states;
    // The only required section; an empty array gets past this check.
    if (obj.at_key("states").get(e)) return R::Failure(r.Fail("", "missing 'states'"));
    if (auto f = check(r.Array(e, "states", states))) return *f;
    size_t i = 0;
    for (element se : states) {
        const std::string sp = "states[" + std::to_string(i++) + "]";
        object so;
        if (auto f = check(r.Object(se, sp, so))) return *f;
        if (auto f = check(r.Keys(so, sp, {"name", "clip", "speed", "speedParameter"}))) return *f;
        AnimatorState s;
        if (so.at_key("name").get(e)) return R::Failure(r.Fail(sp, "missing 'name'"));
        if (auto f = check(r.Text(e, sp + ".name", s.name))) return *f;
        if (!so.at_key("speed").get(e)) {
            if (auto f = check(r.Number(e, sp + ".speed", s.speed))) return *f;
        }
        if (!so.at_key("speedParameter").get(e)) {
            if (auto f = check(r.Text(e, sp + ".speedParameter", s.speedParameter))) return *f;
        }
        if (!so.at_key("clip").get(e)) {
            std::string clipName;
            if (auto f = check(r.Text(e, sp + ".clip", clipName))) return *f;
            // Inline clips come first, so they hide a loadable clip of the same name. States
            // naming the same inline clip share one object, which outlives the local map through
            // their pointers; an inline clip that no state uses is freed on return. A state
            // without "clip" is accepted and keeps its default.
            if (auto it = inlineClips.find(clipName); it != inlineClips.end()) {
                s.clip = it->second;
            } else if (!loadClip) {
                return R::Failure(r.Fail(sp + ".clip", "unknown clip '" + clipName + "'"));
            } else {
                auto loaded = loadClip(clipName);
                // The loader's own message is wrapped with the state's path, so the error shows
                // which state asked for the clip.
                if (!loaded) return R::Failure(r.Fail(sp + ".clip", loaded.Error()));
                s.clip = *loaded;
            }
        }
        controller->states.push_back(std::move(s));
    }

    array transitions;
    if (!obj.at_key("transitions").get(e)) {
        if (auto f = check(r.Array(e, "transitions", transitions))) return *f;
        size_t t = 0;
        for (element te : transitions) {
            const std::string tp = "transitions[" + std::to_string(t++) + "]";
            AnimatorTransition transition;
            if (auto f = check(ReadTransition(r, te, tp, false, transition))) return *f;
            // Each transition moves into the list of the state it leaves, so the document's order
            // holds within a state but not across states. The negative result must be caught
            // before the cast to size_t, which would turn it into a huge index.
            const int from = controller->FindState(transition.from);
            if (from < 0) return R::Failure(r.Fail(tp + ".from", "unknown state '" + transition.from + "'"));
            controller->states[static_cast<size_t>(from)].transitions.push_back(std::move(transition));
        }
    }
    array anyState;
    if (!obj.at_key("anyStateTransitions").get(e)) {
        if (auto f = check(r.Array(e, "anyStateTransitions", anyState))) return *f;
        size_t t = 0;
        for (element te : anyState) {
            const std::string tp = "anyStateTransitions[" + std::to_string(t++) + "]";
            AnimatorTransition transition;
            if (auto f = check(ReadTransition(r, te, tp, true, transition))) return *f;
            controller->anyStateTransitions.push_back(std::move(transition));
        }
    }
    // Runs on the completely filled controller, so any section added later must be read before
    // this call. Its failure refuses the document like a parse error.
    if (Status s = controller->Resolve(); !s) return R::Failure(s.Error());
    return controller;
}

}  // namespace bw
