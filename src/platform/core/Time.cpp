/*
 * Advances the game and real clocks once per frame and checks the settings that drive them; a
 * rejected setting leaves the previous one in force.
 */
#include "platform/core/Time.h"

#include "platform/core/Log.h"

#include <cmath>
#include <string>

namespace bw {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("Time scale " + Log::Number(scale) + " ignored: it must be finite and not negative");
        return;
    }
    mTimeScale = scale;
}

void Time::SetPhysicsRate(float stepsPerSecond) {
    if (!std::isfinite(stepsPerSecond) || stepsPerSecond <= 0) {
        Log::Warning("Physics rate " + Log::Number(stepsPerSecond) + " ignored: it must be above zero");
        return;
    }
    mFixedDeltaTime = 1.0f / stepsPerSecond;
}

void Time::BeginFrame(float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) {
        // An unusable frame time counts as zero: neither clock runs backwards or becomes NaN, yet
        // the frame is still counted.
        realSeconds = 0;
    }
    mUnscaledDeltaTime = realSeconds;
    mDeltaTime = realSeconds * mTimeScale;
    mGameTime += mDeltaTime;
    mRealTime += realSeconds;
    ++mFrameCount;
}

}  // namespace bw
