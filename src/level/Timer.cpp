/*
 * Counts secondsLeft down by a repeating UpdateTimer call until GameOver cancels the repeat and
 * stops the time trial. StartTimer leaves the label alone, so the first text appears with the
 * first tick.
 */
#include "level/Timer.h"

#include "level/Game.h"
#include "platform/ui/Text.h"

namespace bw {

std::string Timer::Format(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::string text = std::to_string(minutes) + ":";
    // Pads by hand: 69 seconds give 1 and 9, shown as "1:09".
    if (rest < 10) text += "0";
    text += std::to_string(rest);
    return text;
}

void Timer::StartTimer() {
    CancelInvoke("UpdateTimer");
    InvokeRepeating("UpdateTimer", 1.0f, 1.0f);
}

void Timer::UpdateTimer() {
    secondsLeft -= 1;
    // Returns before the label is written, so this method does not show "0:00".
    if (secondsLeft <= 0) {
        GameOver();
        return;
    }
    if (Text* label = timerLabel.Get()) label->SetText(Format(secondsLeft));
}

void Timer::GameOver() {
    CancelInvoke("UpdateTimer");
    if (Game* game = Game::Instance.Get()) game->StopTimeTrial();
}

void Timer::Describe(ClassInfo<Timer>& c) {
    c.Field("timerLabel", &Timer::timerLabel);
    c.Field("secondsLeft", &Timer::secondsLeft);
    c.Operation("StartTimer", &Timer::StartTimer);
    c.Operation("UpdateTimer", &Timer::UpdateTimer);
    c.Operation("GameOver", &Timer::GameOver);
}

}  // namespace bw
