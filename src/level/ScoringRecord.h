#pragma once

#include <string>

namespace bw {

// What the level controller needs of an object's scoring record (ItemInteract): the interaction group it counts
// in. Records sharing a non-empty group count once towards the level's points; an empty group counts alone.
// Scoring record components implement this beside their Component base, so the controller finds them with
// FindComponents<ScoringRecord>().
class ScoringRecord {
  public:
    virtual ~ScoringRecord() = default;
    virtual const std::string& ScoringGroup() const = 0;
};

}  // namespace bw
