#pragma once

#include <array>
#include <string_view>

namespace bw {

// The game's achievements and leaderboards as constant data. Keys are "quillmoor_" + the name callers use;
// the identifiers stand for the platform game service's own ids (this build talks to no game service, so they
// only have to be unique and stable).
struct AchievementCatalogue {
    struct Achievement {
        std::string_view key;
        std::string_view displayName;
    };
    struct Animal {
        std::string_view name;  // lower case
        int number;
    };

    static constexpr std::string_view KeyPrefix = "quillmoor_";
    static constexpr size_t cAchievementCount = 132;
    static constexpr size_t cLeaderboardCount = 10;
    static constexpr size_t cAnimalCount = 18;

    // In catalogue order: the order of the menu's list and of AchievementsMap.
    static const std::array<Achievement, cAchievementCount>& Achievements();
    static const std::array<std::string_view, cLeaderboardCount>& Leaderboards();
    static const std::array<Animal, cAnimalCount>& Animals();

    // "ach-001" for the first achievement, "lb-01" for the first leaderboard.
    static std::string_view AchievementId(size_t index);
    static std::string_view LeaderboardId(size_t index);
};

}  // namespace bw
