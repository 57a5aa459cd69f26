/*
 * Drives a countdown through a repeating UpdateTimer call. Each tick lowers secondsLeft and either
 * redraws the label or, at zero, ends the repeat and hands over to TutorialGame's SkipTutorial.
 * secondsLeft has to be set before StartTimer, which shows it at once and does not reset it.
 */
#include "modes/TutorialTimer.h"

#include "modes/TutorialGame.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace bw {

std::string TutorialTimer::TimeText(int seconds) {
    // A negative time would print as something like "0:-5", so it is clamped to "0:00" first.
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void TutorialTimer::StartTimer() {
    CancelInvoke("UpdateTimer");
    ShowTime();
    InvokeRepeating("UpdateTimer", 1.0f, 1.0f);
}

void TutorialTimer::UpdateTimer() {
    secondsLeft -= 1;
    if (secondsLeft >= 1) {
        ShowTime();
        return;
    }
    // Cancelled before leaving, so that no further tick calls SkipTutorial again.
    CancelInvoke("UpdateTimer");
    if (SceneObject* finished = TutorialFinishedLabel.Get()) finished->SetActive(true);
    if (TutorialGame* game = TutorialGame::Instance.Get()) {
        game->SkipTutorial();
    } else {
        Log::Warning("TutorialTimer: time is up, but there is no tutorial to leave");
    }
}

void TutorialTimer::ShowTime() {
    Text* label = timerLabel.Get();
    if (!label) return;
    label->SetText(TimeText(secondsLeft));
    if (secondsLeft <= cRedFrom) label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
}

void TutorialTimer::Describe(ClassInfo<TutorialTimer>& c) {
    c.Field("timerLabel", &TutorialTimer::timerLabel);
    c.Field("secondsLeft", &TutorialTimer::secondsLeft);
    c.Field("TutorialFinishedLabel", &TutorialTimer::TutorialFinishedLabel);
    c.Operation("StartTimer", &TutorialTimer::StartTimer);
    c.Operation("UpdateTimer", &TutorialTimer::UpdateTimer);
}

}  // namespace bw
