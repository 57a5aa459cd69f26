/*
 * Keeps a maximum and a running count of points, each with its own list of group names already
 * taken, so a group counted in one can still count in the other.
 */
#include "level/LevelPoints.h"

#include <algorithm>

namespace bw {

bool LevelPoints::TakeGroup(std::vector<std::string>& seen, std::string_view group) {
    if (group.empty()) return true;
    if (std::find(seen.begin(), seen.end(), group) != seen.end()) return false;
    seen.emplace_back(group);
    return true;
}

void LevelPoints::AddToMaximum(std::string_view group, int amount) {
    if (TakeGroup(mSeenForMaximum, group)) mMaximum += amount;
}

bool LevelPoints::Count(std::string_view group, int amount) {
    if (!TakeGroup(mUsedGroups, group)) return false;
    mCurrent += amount;
    return true;
}

}  // namespace bw
