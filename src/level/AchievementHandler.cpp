#include "level/AchievementHandler.h"

namespace bw {

void AchievementHandler::Describe(ClassInfo<AchievementHandler>& c) {
    c.Field("AchievementGroup", &AchievementHandler::AchievementGroup);
}

}  // namespace bw
