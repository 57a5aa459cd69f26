#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

class Text;

// The tutorial's countdown: ticks once a second of game time, shows "M:SS", turns red from 0:10, and when it
// runs out shows the finished label and leaves the tutorial.
class TutorialTimer : public Component {
  public:
    static constexpr int cRedFrom = 10;

    Ref<Text> timerLabel;
    int secondsLeft = 60;
    Ref<SceneObject> TutorialFinishedLabel;

    // Shows the time and ticks every second from a second from now. A second start replaces the running
    // countdown rather than adding a second tick.
    void StartTimer();
    void UpdateTimer();

    // "{0:0}:{1:00}": minutes, then seconds in two digits.
    static std::string TimeText(int seconds);

    static void Describe(ClassInfo<TutorialTimer>& c);

  private:
    void ShowTime();
};

}  // namespace bw
