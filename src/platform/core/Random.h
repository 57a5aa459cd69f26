#pragma once

#include <cstdint>

namespace bw {

// A small seedable generator (xoshiro128**) with the ranges the game uses. Its sequence is fixed by the
// algorithm, so the same seed gives the same game on every machine (std distributions do not promise that).
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextU32();
    float Value();                         // [0, 1)
    float Range(float min, float max);     // [min, max]
    int Range(int min, int maxExclusive);  // [min, maxExclusive), min when the range is empty
    int RangeInclusive(int min, int max) { return Range(min, max + 1); }

    // The generator the game uses; the engine reseeds it at the start of every run.
    static Random& Shared();

  private:
    uint32_t mState[4] = {};
};

}  // namespace bw
