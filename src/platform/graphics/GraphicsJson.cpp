/*
 * Reads typed values out of parsed simdjson elements and reports a mismatch as a Status that names
 * where it happened. Callers build the path with Join as they descend, and Floats adds the index,
 * so a message can read "light.color[2]: expected a number". The getters return an error code,
 * which is true on failure.
 */
#include "platform/graphics/GraphicsJson.h"

#include <cmath>

namespace bw::graphics_json {

namespace {
// At the document's root there is no path, so the message stands without a prefix.
std::string At(const std::string& path) { return path.empty() ? std::string() : path + ": "; }
}  // namespace

std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

Status Number(const simdjson::dom::element& e, const std::string& path, float& out) {
    double d = 0;
    if (e.get_double().get(d) || !std::isfinite(d)) return Status::Failure(At(path) + "expected a number");
    out = static_cast<float>(d);
    return {};
}

Status Floats(const simdjson::dom::element& e, const std::string& path, float* out, size_t count) {
    simdjson::dom::array a;
    // The length must match exactly, since `out` has room for `count` values by contract.
    if (e.get_array().get(a) || a.size() != count) {
        return Status::Failure(At(path) + "expected an array of " + std::to_string(count) + " numbers");
    }
    size_t i = 0;
    for (simdjson::dom::element v : a) {
        // Stops at the first bad element; the ones before it have already been written to `out`.
        if (Status s = Number(v, path + "[" + std::to_string(i) + "]", out[i]); !s) return s;
        ++i;
    }
    return {};
}

Status Text(const simdjson::dom::element& e, const std::string& path, std::string& out) {
    std::string_view s;
    if (e.get_string().get(s)) return Status::Failure(At(path) + "expected a string");
    // The view points into the parser's storage, so the text is copied to outlive it.
    out = std::string(s);
    return {};
}

Status Boolean(const simdjson::dom::element& e, const std::string& path, bool& out) {
    if (e.get_bool().get(out)) return Status::Failure(At(path) + "expected true or false");
    return {};
}

Status Object(const simdjson::dom::element& e, const std::string& path, simdjson::dom::object& out) {
    if (e.get_object().get(out)) return Status::Failure(At(path) + "expected an object");
    return {};
}

Status OnlyKeys(const simdjson::dom::object& o, const std::string& path,
                std::initializer_list<std::string_view> allowed) {
    // Only unknown keys are refused; a missing key passes, so callers check for required ones
    // themselves.
    for (auto field : o) {
        bool known = false;
        for (std::string_view a : allowed) known = known || field.key == a;
        if (!known) {
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            return Status::Failure(At(path) + "unknown key '" + std::string(field.key) + "' (expected " + list + ")");
        }
    }
    return {};
}

}  // namespace bw::graphics_json
