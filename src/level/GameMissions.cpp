// The level controller's missions and time trial: the mission panel and popup, and the three-minute score run.

#include "level/AchievementHandler.h"
#include "level/Game.h"
#include "level/GameExtensions.h"
#include "level/Timer.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "services/LeaderboardServices.h"

#include <algorithm>
#include <set>

namespace bw {

namespace {

// Depth first, self first.
SceneObject* FindDescendant(SceneObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    // Children are searched in order, so a name used twice gives the earlier branch's object.
    for (Transform* child : root.GetTransform().Children()) {
        if (SceneObject* found = FindDescendant(child->Object(), name)) return found;
    }
    return nullptr;
}

// An unset reference is skipped, so the show and hide methods need no check of their own.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

void MissingNameWarning(const std::string& id) {
    Log::Warning("achievementId " + id + " missing from AchievementsNameMap");
}

// Gap between two rows, in the same units as the rows' size.
constexpr float cMissionRowSpacing = 8.0f;

// The content grows to hold its rows, and the list starts at its top.
void FitContent(SceneObject& content, float height) {
    UIRect* rect = content.GetComponent<UIRect>();
    if (!rect) return;
    // Only the height is replaced; the width stays as it was set.
    rect->SetSizeDelta({rect->SizeDelta().x, height});
    if (ScrollRect* scroll = content.GetComponentInParent<ScrollRect>()) scroll->SetNormalizedPosition({0.0f, 0.0f});
}

}  // namespace

// ---- missions ----------------------------------------------------------------------------------------------------

void Game::ShowMissionPanel() {
    // Shown first, so the panel still opens when missing content or a missing service ends the
    // filling early.
    SetActive(MissionPanel, true);
    SceneObject* content = MissionScrollContent.Get();
    if (!content) {
        Log::Warning("ShowMissionPanel: MissionScrollContent is not set");
        return;
    }
    // The loop walks a copy of the child list, because destroying a child may change the original
    // during the iteration.
    for (Transform* child : std::vector<Transform*>(content->GetTransform().Children())) {
        GetScene().Destroy(child->Object());
    }
    LeaderboardServices* services = LeaderboardServices::Instance.Get();
    if (!services) {
        Log::Warning("ShowMissionPanel: no LeaderboardServices in this scene; no missions to list");
        return;
    }
    // Ids already handled: several objects can carry the same achievement, and the set keeps it to
    // one row. Its size also gives the total in the count text.
    std::set<std::string> listed;
    int done = 0;
    float rowsHeight = 0;
    for (const Ref<AchievementHandler>& ref : mAchievementHandlers) {
        const AchievementHandler* handler = ref.Get();
        // Objects that only score level points have no mission to list.
        if (!handler || handler->AchivementName.empty()) continue;
        const std::string key = LeaderboardServices::KeyOf(handler->AchivementName);
        const std::string* id = services->AchievementsMap.Find(key);
        // A key without an id cannot be checked for duplicates or given a title, so it is left out
        // of both the rows and the total.
        if (!id) {
            Log::Warning("ShowMissionPanel: " + key + " is not in AchievementsMap (on " + handler->Object().Name() +
                         "); no row");
            continue;
        }
        if (!listed.insert(*id).second) continue;
        std::string title;
        if (const std::string* name = services->AchievementsNameMap.Find(*id)) {
            title = *name;
        } else {
            // The row is still made, with an empty title, so the mission stays in the list and in
            // the count.
            MissingNameWarning(*id);
        }
        if (MissionItemTemplate.empty()) {
            Log::Warning("ShowMissionPanel: MissionItemTemplate is not set");
            // Ends the loop instead of skipping one handler, as the same template serves every row
            // and the next would fail too.
            break;
        }
        SceneObject* row = Instantiate(GetScene(), MissionItemTemplate);
        if (!row) break;
        row->GetTransform().SetParent(&content->GetTransform(), true);
        // Rows stack from the top of the content, which grows to hold them so the panel can scroll.
        if (UIRect* rect = row->GetComponent<UIRect>()) {
            // Each row is placed at the height used so far. With rows 100 high they sit at 0, 108
            // and 216, and the content ends at 324, the gap after the last row included. A row
            // without a UIRect adds no height.
            rect->SetAnchoredY(rowsHeight);
            rowsHeight += rect->SizeDelta().y + cMissionRowSpacing;
        }
        if (SceneObject* titleObject = FindDescendant(*row, "Title")) {
            if (Text* text = titleObject->GetComponent<Text>()) text->SetText(title);
        }
        // Completed missions are looked up by key, whereas duplicates and titles go by the id
        // found for that key.
        if (std::find(services->CompletedAchivements.begin(), services->CompletedAchivements.end(), key) !=
            services->CompletedAchivements.end()) {
            ++done;
            if (SceneObject* tick = FindDescendant(*row, "TickImage")) {
                if (Image* image = tick->GetComponent<Image>()) image->SetEnabled(true);
            }
        }
    }
    FitContent(*content, rowsHeight);
    // The panel may show how far the visit has got.
    if (SceneObject* panel = MissionPanel.Get()) {
        if (SceneObject* count = FindDescendant(*panel, "MissionCount")) {
            if (Text* text = count->GetComponent<Text>()) {
                // With five distinct missions, two of them completed, this reads "2 of 5 done".
                text->SetText(std::to_string(done) + " of " + std::to_string(listed.size()) + " done");
            }
        }
    }
}

void Game::HideMissionPanel() { SetActive(MissionPanel, false); }

void Game::ShowMissionCompletePopup(std::string achievementName) {
    // Each name gets through once until the list is cleared. The comparison uses the name as
    // passed, not its KeyOf form, which is also how it is stored below.
    if (std::find(CompletedMissionNames.begin(), CompletedMissionNames.end(), achievementName) !=
        CompletedMissionNames.end()) {
        return;
    }
    Log::Info("ShowMissionCompletePopup " + achievementName);
    std::string id;
    std::string title;
    LeaderboardServices* services = LeaderboardServices::Instance.Get();
    if (services) {
        // A name outside the catalogue (the scene changers' "achievementGoOutside") has no id; it is recorded all
        // the same, so its caller carries on.
        if (const std::string* found = services->AchievementsMap.Find(LeaderboardServices::KeyOf(achievementName))) {
            id = *found;
        }
        if (const std::string* name = services->AchievementsNameMap.Find(id)) {
            title = *name;
        } else {
            MissingNameWarning(id);
        }
    }
    // Recorded before the checks on the popup and title, so a mission that could not be announced
    // still counts as completed and is not tried again.
    CompletedMissionNames.push_back(achievementName);
    SceneObject* popup = MissionCompletePopup.Get();
    // Without the services or a catalogue name the title is empty, and no popup is better than a
    // blank one.
    if (!popup || title.empty()) return;
    if (SceneObject* titleObject = FindDescendant(*popup, "Title")) {
        if (Text* text = titleObject->GetComponent<Text>()) text->SetText(title);
    }
    popup->SetActive(true);
    // A second mission may complete while the popup is still up. Dropping the pending hide gives
    // the new title its full MissionPopupSeconds; otherwise the first countdown would close it
    // early.
    CancelInvoke("HideMissionCompletePopup");
    Invoke("HideMissionCompletePopup", MissionPopupSeconds);
}

void Game::HideMissionCompletePopup() { SetActive(MissionCompletePopup, false); }

// ---- time trial --------------------------------------------------------------------------------------------------

void Game::ShowTimeTrialInfo() { SetActive(TimeTrialPanel, true); }

void Game::HideTimeTrial() { SetActive(TimeTrialPanel, false); }

void Game::StartTimeTrial() {
    SetActive(TimeTrialPanel, false);
    if (Text* label = TimerLabel.Get()) {
        // StopTimeTrial hides the label, so each run has to show it again before starting its
        // Timer.
        label->Object().SetActive(true);
        if (Timer* timer = label->Object().GetComponentInChildren<Timer>()) {
            timer->StartTimer();
        } else {
            Log::Warning("StartTimeTrial: no Timer on the TimerLabel");
        }
    } else {
        Log::Warning("StartTimeTrial: TimerLabel is not set");
    }
    // The last run's score stays readable after StopTimeTrial and is cleared only here, when a new
    // run begins.
    TimeTrialScore = 0;
    TimeTrialMode = true;
}

void Game::StopTimeTrial() {
    Log::Info("StopTimeTrial");
    // Lowered before the score is saved, so whatever SaveScore reaches already sees the trial as
    // over.
    TimeTrialMode = false;
    if (LeaderboardServices* services = LeaderboardServices::Instance.Get()) {
        services->SaveScore(GetScene().Name(), true);
    }
    SetActive(TimeTrialCompletePanel, true);
    // The score is written after the panel is shown, within the same call, and replaces the text
    // of an earlier run.
    if (Text* text = TimeTrialScoreText.Get()) text->SetText(std::to_string(TimeTrialScore));
    if (Text* label = TimerLabel.Get()) label->Object().SetActive(false);
}

void Game::HideTimeCompleteTrial() { SetActive(TimeTrialCompletePanel, false); }

void Game::ResumeNormalTime() {
    // A scale above zero also lets HandlePanelKeys open the pause panel again, which it refuses
    // while time stands still.
    GetEngine().GetTime().SetTimeScale(1.0f);
    // The advert front is a scene singleton of its own folder; a build or scene without it skips the advert.
    GameExtensions::CallSceneFront(GetScene(), "AdMediation", "ShowInterstitalAd", CallArg{true});
}

void Game::TweetTimeTrialScore() {}

void Game::ShowTimeTrialLeaderboard() {}

}  // namespace bw
