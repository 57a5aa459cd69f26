#pragma once

#include <string>
#include <string_view>

namespace bw {

// Every saved-progress key whose owner is a scene component, spelled once. The owners (CoinsManager, Game, the
// sound toggle, the start menu, the shop, house decorating, game services, the hourly reward, the swing game)
// alias these as their own statics; keys owned by rules classes live on those classes (IAPStoreManager).
struct PrefsKeys {
    // CoinsManager's statics.
    static constexpr std::string_view CoinsPrefsKey = "CoinsPrefsKey";
    static constexpr std::string_view DiamondsPrefsKey = "DiamondsPrefsKey";
    static constexpr std::string_view initialFreeCoinsGivenKey = "initialFreeCoinsGivenKey";

    // Level controller: float progress share per scene, and the first-visit flag.
    static constexpr std::string_view LevelProgressPrefix = "level_progress_";
    static constexpr std::string_view Tutorial = "Tutorial";

    static constexpr std::string_view SoundOnPref = "SoundOnPref";      // bool, default true
    static constexpr std::string_view HDQualityPref = "HDQualityPref";  // bool, default true

    static constexpr std::string_view PetName = "PetName";
    static constexpr std::string_view CurrentAccessory = "CurrentAccessory";
    static constexpr std::string_view MultiplayerName = "MultiplayerName";
    static constexpr std::string_view RateRewarded = "RateRewarded";
    // Int, 1 once the player was sent to rate this version (the level controller's rating hand-off). Owned by
    // the rating prompt, which reads it to stop asking.
    static constexpr std::string_view RatingPromptRatedVersion = "RatingPromptRatedVersion";

    static constexpr std::string_view AchievementPrefix = "quillmoor_";
    static constexpr std::string_view AnimalUnlockedPrefix = "animal_unlocked_";  // + lower-case animal name
    static constexpr std::string_view HousePurchaseItemCurrentPrefix = "HousePurchaseItemCurrent_";

    static constexpr std::string_view LASTSAVEDTIME = "LASTSAVEDTIME";  // string, date-time text
    static constexpr std::string_view TIMER_REWARD = "TIMER_REWARD";    // float

    static constexpr std::string_view bestScore = "bestScore";
    static constexpr std::string_view lastScore = "lastScore";
    static constexpr std::string_view availableGem = "availableGem";

    static std::string LevelProgress(std::string_view sceneName) { return Join(LevelProgressPrefix, sceneName); }
    static std::string Achievement(std::string_view name) { return Join(AchievementPrefix, name); }
    static std::string AnimalUnlocked(std::string_view animalName);
    static std::string HousePurchaseItemCurrent(std::string_view slotName) {
        return Join(HousePurchaseItemCurrentPrefix, slotName);
    }

  private:
    static std::string Join(std::string_view prefix, std::string_view name) {
        std::string key(prefix);
        key += name;
        return key;
    }
};

}  // namespace bw
