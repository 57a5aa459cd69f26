#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

class Text;

// The time trial's countdown: one tick a second in game time, shown as "m:ss" on timerLabel, and the level
// controller's StopTimeTrial when it runs out. secondsLeft counts down in place and is not reset by a new run.
class Timer : public Component {
  public:
    Ref<Text> timerLabel;
    int secondsLeft = 180;

    // Starts ticking a second from now; a countdown already ticking is replaced, so the clock never runs double.
    void StartTimer();
    void UpdateTimer();
    void GameOver();

    // "3:00", "0:09": minutes, then two-digit seconds.
    static std::string Format(int seconds);

    static void Describe(ClassInfo<Timer>& c);
};

}  // namespace bw
