#pragma once

#include <cstdint>

namespace bw {

struct EnumInfo;  // platform/core/ClassInfo.h

// Easing curves a tween applies to its progress. Scene data names them "Linear", "EaseInQuad", "EaseOutBack",
// "EaseInOutBounce", ..., "Spring", "Punch" and "Shake" (the names without the "Ease" prefix, e.g. "OutBack",
// are accepted too).
//
// Every curve maps 0 to 0. All but Punch and Shake map 1 to 1; those two are oscillations that start and end at
// rest, so a tween using them swings about its start and returns there.
enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Spring,
    Punch,
    Shake,
};

// The tween package's default easing, used when a tween does not choose one.
inline constexpr Ease cDefaultEase = Ease::OutQuad;

const EnumInfo& DescribeEnum(Ease);

// The eased progress for t in [0, 1] (t is clamped).
float EaseValue(Ease ease, float t);

// True for the curves that end where they started (Punch, Shake).
inline bool EaseReturnsToStart(Ease ease) { return ease == Ease::Punch || ease == Ease::Shake; }

}  // namespace bw
