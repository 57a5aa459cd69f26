/*
 * Turns linear progress into eased progress and lists the curves' names for scene data. EaseValue
 * clamps its input and then picks a formula; the power, elastic and bounce families share helpers.
 * Most helpers hold the "Out" or "In" form only, and the other forms come from mirroring: In(t) =
 * 1 - Out(1 - t), while InOut squeezes one form into each half. DescribeEnum builds its table once
 * and depends on the order in which the enum is declared.
 */
#include "platform/tween/Ease.h"

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"

#include <cmath>

namespace bw {

namespace {

constexpr float cPi = 3.14159265358979f;
// Sets how far the Back curves swing past their ends: about 10% of the distance.
constexpr float cBack = 1.70158f;
// InOutBack halves its output, so the constant is enlarged to keep the swing near 10%.
constexpr float cBackInOut = cBack * 1.525f;

// Four parabolas that meet at height 1. Since n is d squared, a distance of x / d from a
// parabola's centre adds x * x: at t = 2 / d the second piece gives 0.25 + 0.75 = 1 and the third
// 0.0625 + 0.9375 = 1. Changing one number alone opens a jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int power) {
    float r = t;
    for (int i = 1; i < power; ++i) r *= t;
    return r;
}
float OutPow(float t, int power) { return 1 - InPow(1 - t, power); }
// Both halves meet at 0.5. With power 2, t = 0.25 gives 0.5 * 0.5 * 0.5 = 0.125 and t = 0.75 gives
// 1 - 0.125 = 0.875.
float InOutPow(float t, int power) {
    return t < 0.5f ? InPow(2 * t, power) * 0.5f : 1 - InPow(2 - 2 * t, power) * 0.5f;
}

float OutElastic(float t) {
    // Pinned because the formula misses the end: at t = 1 it gives about 1.0005, as the decay has
    // only reached 2^-10.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * cPi / 3)) + 1;
}

}  // namespace

const EnumInfo& DescribeEnum(Ease) {
    // Built on the first call and shared afterwards; the unnamed parameter serves only to choose
    // the overload by type.
    static const EnumInfo info = [] {
        EnumInfo e;
        e.name = "Ease";
        const char* families[] = {"Quad", "Cubic", "Quart", "Quint",   "Sine",
                                  "Expo", "Circ",  "Back",  "Elastic", "Bounce"};
        e.values.emplace_back("Linear", static_cast<int>(Ease::Linear));
        // Counts up from InQuad, so the families and the In, Out, InOut order must match the enum
        // exactly. Quad takes 1 to 3, Cubic 4 to 6, and Bounce ends at 30, just before Spring. A
        // curve inserted in between would shift every later name.
        int value = static_cast<int>(Ease::InQuad);
        for (const char* family : families) {
            for (const char* kind : {"In", "Out", "InOut"}) {
                e.values.emplace_back(std::string("Ease") + kind + family, value++);
            }
        }
        e.values.emplace_back("Spring", static_cast<int>(Ease::Spring));
        e.values.emplace_back("Punch", static_cast<int>(Ease::Punch));
        e.values.emplace_back("Shake", static_cast<int>(Ease::Shake));
        // Short aliases after the canonical names, so a value always prints with its "Ease" prefix.
        const size_t canonical = e.values.size();
        // Stops at the size taken before the loop, so the aliases being appended are not visited
        // themselves.
        for (size_t i = 0; i < canonical; ++i) {
            const std::string& n = e.values[i].first;
            if (n.rfind("Ease", 0) == 0) e.values.emplace_back(n.substr(4), e.values[i].second);
        }
        return e;
    }();
    return info;
}

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) t = 0;  // also catches NaN
    // The formulas need this range: beyond 1, the Circ roots and Spring's fractional power would
    // get negative arguments and give NaN.
    if (t > 1) t = 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InSine: return 1 - std::cos(t * cPi * 0.5f);
        case Ease::OutSine: return std::sin(t * cPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1 - std::cos(t * cPi));
        // The exponential curves are pinned at their ends: 2^-10 is not quite zero.
        case Ease::InExpo: return t <= 0 ? 0.0f : t >= 1 ? 1.0f : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1.0f : t <= 0 ? 0.0f : 1 - std::pow(2.0f, -10 * t);
        // The halves meet at 0.5, where both powers are 2^0 = 1; the ends are pinned like the
        // other two.
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) * 0.5f : (2 - std::pow(2.0f, -20 * t + 10)) * 0.5f;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) * 0.5f
                            : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) * 0.5f;
        // Goes below 0 first: t = 0.5 gives 0.25 * (1.35 - 1.70), about -0.09. Callers must accept
        // results outside 0 to 1.
        case Ease::InBack: return t * t * ((cBack + 1) * t - cBack);
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + u * u * ((cBack + 1) * u + cBack);
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2 * t;
                return u * u * ((cBackInOut + 1) * u - cBackInOut) * 0.5f;
            }
            // Runs from -1 to 0 over the second half; at -1 the result is (-1 + 2) * 0.5 = 0.5,
            // where the first half ends.
            const float u = 2 * t - 2;
            return (u * u * ((cBackInOut + 1) * u + cBackInOut) + 2) * 0.5f;
        }
        case Ease::InElastic: return 1 - OutElastic(1 - t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - OutElastic(1 - 2 * t)) * 0.5f : (1 + OutElastic(2 * t - 1)) * 0.5f;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
        case Ease::Spring: {
            // Overshoots, then settles on the end value; exactly 0 at 0 and 1 at 1.
            const float s = std::sin(t * cPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t;
            // The factor falls from 2.2 at the start to 1 at the end, so it speeds up the early
            // part and leaves the end value alone.
            return s * (1 + 1.2f * (1 - t));
        }
        case Ease::Punch: {
            // A hit towards the end value that rings out: full swing early, decaying to rest.
            if (t >= 1) return 0;
            // Three full swings to both sides of 0, fading with the square of the time left; at t
            // = 1/12 the value is about 1.34.
            return std::sin(t * cPi * 6) * (1 - t) * (1 - t) * 1.6f;
        }
        case Ease::Shake: {
            // An even oscillation with a soft envelope, so it starts and ends at rest and can loop seamlessly.
            if (t >= 1) return 0;
            // Four full swings that stay within -1 to 1. The return above gives an exact 0 at the
            // end, which the rounded cPi would miss slightly.
            return std::sin(t * cPi * 8) * std::sin(t * cPi);
        }
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

}  // namespace bw
