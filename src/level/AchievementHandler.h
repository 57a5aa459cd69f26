#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string>

namespace bw {

// An object's mission counter. So far it holds only what the level controller reads for its points: the group
// it counts in (objects sharing a non-empty group count once; empty counts alone). The counting and reporting of
// missions come with the mission panel.
class AchievementHandler : public Component {
public:
    std::string AchievementGroup;

    static void Describe(ClassInfo<AchievementHandler>& c);
};

}  // namespace bw
