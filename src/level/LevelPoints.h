#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The level's points of one visit: how many distinct things the pet did, in fixed steps, against how many the
// scene offers. Items and achievement objects that share a group name count once, both in the maximum and in the
// running count, whichever of them comes first.
class LevelPoints {
  public:
    // Adds `amount` to the maximum for an object of `group`: always for an empty group, once per group name.
    void AddToMaximum(std::string_view group, int amount);
    // Adds `amount` to the running count under the same rule. True when something was added.
    bool Count(std::string_view group, int amount);

    int Maximum() const { return mMaximum; }
    int Current() const { return mCurrent; }
    // Current / Maximum; nothing to show while the maximum is 0 or less.
    bool HasShare() const { return mMaximum > 0; }
    float Share() const { return static_cast<float>(mCurrent) / static_cast<float>(mMaximum); }
    const std::vector<std::string>& UsedGroups() const { return mUsedGroups; }

  private:
    static bool TakeGroup(std::vector<std::string>& seen, std::string_view group);

    int mMaximum = 0;
    int mCurrent = 0;
    std::vector<std::string> mSeenForMaximum;
    std::vector<std::string> mUsedGroups;
};

}  // namespace bw
