/*
 * Turns achievement names reported during play into stored flags, a completed list and calls to
 * ReportListener. SetupAchievementList fills the maps from the catalogue and rebuilds the list
 * from the flags; until it has run, the list does not know earlier completions and they would be
 * reported again. HandleAchievement writes the flag and passes the name to ReportAchievement,
 * which drops keys already in the list. The list belongs to one component, while the counters are
 * static and shared between scenes.
 */
#include "services/LeaderboardServices.h"

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "services/AchievementCatalogue.h"

#include <algorithm>
#include <cctype>

namespace bw {

Ref<LeaderboardServices> LeaderboardServices::Instance;
std::function<void(const std::string&)> LeaderboardServices::ReportListener;
std::map<std::string, int> LeaderboardServices::AchivementCount;

void LeaderboardServices::ResetStatics() {
    Instance = nullptr;
    AchivementCount.clear();
}

namespace {

// The store's bool encoding (the same as PrefsCodec's): the int 1 is true, anything else or nothing is false.
bool StoredTrue(std::string_view key) {
    const KeyValueStore& store = Prefs();
    return store.HasKey(key) && store.GetInt(key, 0) == 1;
}

void StoreTrue(std::string_view key) { Prefs().SetInt(key, 1); }

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return out;
}

}  // namespace

std::string LeaderboardServices::KeyOf(std::string_view name) {
    std::string key(AchievementPrefix);
    key += name;
    return key;
}

void LeaderboardServices::OnCreate() { Instance = Ref<LeaderboardServices>(*this); }

void LeaderboardServices::OnStart() { SetupAchievementList(); }

void LeaderboardServices::SetupAchievementList() {
    // One emptiness check guards all four maps, since they are filled together. The completed list
    // below is rebuilt on each call.
    if (AchievementsMap.Empty()) {
        const auto& leaderboards = AchievementCatalogue::Leaderboards();
        for (size_t i = 0; i < leaderboards.size(); ++i) {
            LeaderboardMap.Set(std::string(leaderboards[i]), std::string(AchievementCatalogue::LeaderboardId(i)));
        }
        const auto& achievements = AchievementCatalogue::Achievements();
        for (size_t i = 0; i < achievements.size(); ++i) {
            AchievementsMap.Set(std::string(achievements[i].key), std::string(AchievementCatalogue::AchievementId(i)));
        }
        for (size_t i = 0; i < achievements.size(); ++i) {
            AchievementsNameMap.Set(std::string(AchievementCatalogue::AchievementId(i)),
                                    std::string(achievements[i].displayName));
        }
        for (const AchievementCatalogue::Animal& animal : AchievementCatalogue::Animals()) {
            AnimalAchivementNumber[std::string(animal.name)] = animal.number;
        }
    }
    // Cleared first so that a repeated call does not list a key twice. Only catalogue keys are
    // looked up, so a reported key outside the catalogue drops out of the list here.
    CompletedAchivements.clear();
    for (const auto& [key, id] : AchievementsMap) {
        if (StoredTrue(key)) CompletedAchivements.push_back(key);
    }
}

void LeaderboardServices::HandleAchievement(std::string achievementName) {
    const std::string key = KeyOf(achievementName);
    StoreTrue(key);
    if (achievementName.find(CountedMarker) != std::string::npos) {
        // operator[] starts a new name at 0, so the first report counts as 1. Reports 1 to 9
        // return below, the tenth goes on, and the eleventh and later ones return again.
        const int count = ++AchivementCount[achievementName];
        if (count != cCountedTarget) return;
    }
    ReportAchievement(achievementName);
}

void LeaderboardServices::ReportAchievement(const std::string& achievementName) {
    const std::string key = KeyOf(achievementName);
    if (std::find(CompletedAchivements.begin(), CompletedAchivements.end(), key) != CompletedAchivements.end()) {
        return;
    }
    // Added before the listener runs, so a listener that reports the same name again is stopped by
    // the check above.
    CompletedAchivements.push_back(key);
    // The listener reaches the level controller only while one is live; elsewhere (the menu, a scene without a
    // level) the completion is recorded and nothing is shown.
    if (ReportListener) ReportListener(achievementName);
}

void LeaderboardServices::UnlockAnimalHeadAchievement(std::string animalname) {
    // Covers a call that comes before OnStart; otherwise each animal would look unknown.
    if (AnimalAchivementNumber.empty()) SetupAchievementList();
    const std::string lower = Lower(animalname);
    auto found = AnimalAchivementNumber.find(lower);
    if (found == AnimalAchivementNumber.end()) {
        Log::Info("UnlockAnimalHeadAchievement: no collected-animal number for " + animalname);
        return;
    }
    // For "Duck" the number is 4, so this reports "achievementCollectedAnimal4", and the lines
    // below store a second flag, "animal_unlocked_duck".
    HandleAchievement("achievementCollectedAnimal" + std::to_string(found->second));
    std::string key(AnimalUnlockPrefPrefix);
    key += lower;
    StoreTrue(key);
}

bool LeaderboardServices::IsCompleted(std::string_view key) const {
    if (std::find(CompletedAchivements.begin(), CompletedAchivements.end(), key) != CompletedAchivements.end()) {
        return true;
    }
    // The store still answers for keys the list lacks, such as those outside the catalogue or
    // asked for before the list was built.
    return StoredTrue(key);
}

const std::string* LeaderboardServices::DisplayName(std::string_view key) const {
    const std::string* id = AchievementsMap.Find(key);
    // The name is reached in two steps, from key to id and from id to name. The pointer refers
    // into AchievementsNameMap, so it must not outlive the component or a change to that map.
    return id ? AchievementsNameMap.Find(*id) : nullptr;
}

void LeaderboardServices::SaveScore(const std::string& /*sceneName*/, bool /*isTimeTrial*/) {}
void LeaderboardServices::SaveHopscotScore(int /*score*/) {}
void LeaderboardServices::SaveDanglebyScore(int /*score*/) {}
void LeaderboardServices::ShowHopscotLeaderboard() {}
void LeaderboardServices::ShowDanglebyLeaderboard() {}
void LeaderboardServices::CheckShowLeaderboards() {}
void LeaderboardServices::submitScoreSucceeded(const std::string& /*leaderboardId*/) {}
void LeaderboardServices::submitScoreFailed(const std::string& /*leaderboardId*/, const std::string& /*error*/) {}

void LeaderboardServices::Describe(ClassInfo<LeaderboardServices>& c) {
    c.Operation("HandleAchievement", &LeaderboardServices::HandleAchievement);
    c.Operation("UnlockAnimalHeadAchievement", &LeaderboardServices::UnlockAnimalHeadAchievement);
    c.Operation("SetupAchievementList", &LeaderboardServices::SetupAchievementList);
    c.Operation("SaveHopscotScore", &LeaderboardServices::SaveHopscotScore);
    c.Operation("SaveDanglebyScore", &LeaderboardServices::SaveDanglebyScore);
    c.Operation("ShowHopscotLeaderboard", &LeaderboardServices::ShowHopscotLeaderboard);
    c.Operation("ShowDanglebyLeaderboard", &LeaderboardServices::ShowDanglebyLeaderboard);
    c.Operation("CheckShowLeaderboards", &LeaderboardServices::CheckShowLeaderboards);
}

}  // namespace bw
