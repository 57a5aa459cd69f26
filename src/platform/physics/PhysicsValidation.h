/*
 * Turns bad numbers in component fields and transforms into a failed Status whose text starts with
 * the field's name. The checks return an empty Status on success, and those for a transform stop
 * at the first bad part.
 */
#pragma once

// Checks shared by the physics components' Validate hooks. Internal to the physics library.

#include "platform/core/Result.h"
#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"

#include <cstdio>
#include <string>

namespace bw::physics {

inline std::string FormatNumber(float value) {
    char text[32];
    // "%g" keeps six significant digits at most, so the text fits the buffer; NaN and infinity
    // print as words.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

inline std::string FormatVector(const glm::vec3 &v) {
    std::string text = "(";  // appended: gcc 12 warns (-Wrestrict) at "(" + std::string
    text.append(FormatNumber(v.x)).append(", ").append(FormatNumber(v.y)).append(", ").append(FormatNumber(v.z));
    return text.append(")");
}

inline Status CheckTransform(const Transform &t) {
    if (!Finite(t.LocalPosition())) return Status::Failure("transform.position: not a finite value");
    if (!Finite(t.LocalRotation())) return Status::Failure("transform.rotation: not a finite value");
    if (!Finite(t.LocalScale())) return Status::Failure("transform.scale: not a finite value");
    return {};
}

inline Status CheckFinite(const char *field, const glm::vec3 &v) {
    if (Finite(v)) return {};
    return Status::Failure(std::string(field) + ": not a finite value " + FormatVector(v));
}

inline Status CheckPositive(const char *field, float value) {
    // The finite test is there for infinity, which is above zero; NaN fails as well. Zero is
    // refused: a pieceMass of 0 reads "pieceMass: must be above zero (got 0)".
    if (std::isfinite(value) && value > 0) return {};
    return Status::Failure(std::string(field) + ": must be above zero (got " + FormatNumber(value) + ")");
}

}  // namespace bw::physics
