/*
 * Feeds each visited object's name, active flag and transform byte by byte into one running 64-bit
 * value, which a second function can print as hex. Each step mixes into the result of the last, so
 * visiting order and field order both shape the hash, and changing either changes it.
 */
#include "StateHash.h"

#include "platform/core/Scene.h"

#include <cmath>

namespace bw {

namespace {

constexpr uint64_t cFnvOffset = 14695981039346656037ull;
constexpr uint64_t cFnvPrime = 1099511628211ull;
constexpr double cQuantum = 1e4;

struct Fnv {
    uint64_t hash = cFnvOffset;
    void Byte(uint8_t b) {
        hash ^= b;
        hash *= cFnvPrime;
    }
    void Int64(int64_t value) {
        const auto bits = static_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Value(float v) {
        // Non-finite values get fixed stand-ins so the hash stays defined.
        if (std::isnan(v)) return Int64(INT64_MIN);
        // The + 1 keeps negative infinity apart from NaN, which takes INT64_MIN.
        if (std::isinf(v)) return Int64(v > 0 ? INT64_MAX : INT64_MIN + 1);
        // For example 1.23456 becomes 12346, and 0.0 and -0.0 both become 0.
        Int64(std::llround(static_cast<double>(v) * cQuantum));
    }
};

}  // namespace

uint64_t StateHash(const Scene& scene) {
    Fnv fnv;
    scene.VisitObjects([&](SceneObject& object) {
        for (char ch : object.Name()) fnv.Byte(static_cast<uint8_t>(ch));
        fnv.Byte(0);
        fnv.Byte(object.ActiveSelf() ? 1 : 0);
        const Transform& t = object.GetTransform();
        const glm::vec3& p = t.LocalPosition();
        glm::quat r = t.LocalRotation();
        // A quaternion and its negation are the same turn, so they should not hash differently.
        if (r.w < 0) r = -r;
        const glm::vec3& s = t.LocalScale();
        for (float v : {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z}) fnv.Value(v);
        return true;
    });
    return fnv.hash;
}

std::string HashToHex(uint64_t hash) {
    static const char* cDigits = "0123456789abcdef";
    std::string out(16, '0');
    // Takes the lowest four bits first and fills from the right, so 0x2a keeps its fourteen
    // leading zeros.
    for (int i = 15; i >= 0; --i) {
        out[static_cast<size_t>(i)] = cDigits[hash & 0xf];
        hash >>= 4;
    }
    return out;
}

}  // namespace bw
