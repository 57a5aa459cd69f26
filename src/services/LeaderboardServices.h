#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete
#include "services/OrderedStringMap.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The front of the platform's game services: the catalogue of achievements and leaderboards, the player's
// completed achievements, and the report of a newly completed one to the level (which shows its popup and
// records it for the visit). Completion is stored as the bool "quillmoor_" + name; the score and leaderboard
// calls are hooks with no game service behind them.
//
// Every scene that needs it places one; Instance is the one most recently created and reads null once its scene
// has ended. The per-name counters of the counted ("KnockOver10") achievements live for the whole run, across
// scenes, and are never stored.
class LeaderboardServices : public Component {
  public:
    static Ref<LeaderboardServices> Instance;
    static constexpr std::string_view AchievementPrefix = "quillmoor_";
    static constexpr std::string_view AnimalUnlockPrefPrefix = "animal_unlocked_";
    // Names that contain this are completed by their tenth report in a run.
    static constexpr std::string_view CountedMarker = "KnockOver10";
    static constexpr int cCountedTarget = 10;

    // Called with the bare name when an achievement is reported for the first time since the list was last
    // emptied. The level module sets it (to the live level controller's popup); the engine's statics reset
    // leaves it alone, since it is wiring rather than state.
    static std::function<void(const std::string&)> ReportListener;

    // Run-lifetime counters of the counted achievements, by bare name.
    static std::map<std::string, int> AchivementCount;
    static void ResetStatics();

    // ---- filled in code ----
    OrderedStringMap AchievementsMap;      // key -> game-services id, in catalogue order
    OrderedStringMap AchievementsNameMap;  // game-services id -> display name
    OrderedStringMap LeaderboardMap;       // leaderboard key -> game-services id
    std::vector<std::string> CompletedAchivements;
    std::map<std::string, int> AnimalAchivementNumber;  // lower-case animal name -> collected-animal number

    void OnCreate() override;
    void OnStart() override;

    static std::string KeyOf(std::string_view name);

    // Builds the catalogue maps (once per component) and the completed list from the stored flags.
    void SetupAchievementList();
    // Stores the achievement as completed and reports it; counted names report only on their tenth call.
    void HandleAchievement(std::string achievementName);
    // Collecting an animal friend, by its scene object's name in any case; unknown animals record nothing.
    void UnlockAnimalHeadAchievement(std::string animalname);

    // Whether a key is completed: in the completed list, or stored as completed in an earlier visit or run.
    bool IsCompleted(std::string_view key) const;
    // The display name of a key, or null when the key or its id is not in the catalogue.
    const std::string* DisplayName(std::string_view key) const;

    // Hooks to the game service; nothing stands behind them in this build.
    void SaveScore(const std::string& sceneName, bool isTimeTrial);
    void SaveHopscotScore(int score);
    void SaveDanglebyScore(int score);
    void ShowHopscotLeaderboard();
    void ShowDanglebyLeaderboard();
    void CheckShowLeaderboards();
    void submitScoreSucceeded(const std::string& leaderboardId);
    void submitScoreFailed(const std::string& leaderboardId, const std::string& error);

    static void Describe(ClassInfo<LeaderboardServices>& c);

  private:
    void ReportAchievement(const std::string& achievementName);
};

}  // namespace bw
