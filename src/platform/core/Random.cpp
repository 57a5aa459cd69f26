/*
 * Expands a 64-bit seed into four state words and steps them for each 32-bit draw, which the range
 * functions scale. An empty integer range returns without drawing, so it leaves the sequence where
 * it was.
 */
#include "platform/core/Random.h"

namespace bw {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t a = SplitMix(seed);
    // SplitMix advances seed through its reference, so this second call gives different bits.
    uint64_t b = SplitMix(seed);
    mState[0] = static_cast<uint32_t>(a);
    mState[1] = static_cast<uint32_t>(a >> 32);
    mState[2] = static_cast<uint32_t>(b);
    mState[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would stay zero forever, since a step only xors, shifts and rotates it.
    if ((mState[0] | mState[1] | mState[2] | mState[3]) == 0) {
        mState[0] = 1;
    }
}

uint32_t Random::NextU32() {
    const uint32_t result = Rotl(mState[1] * 5, 7) * 9;
    const uint32_t t = mState[1] << 9;
    mState[2] ^= mState[0];
    mState[3] ^= mState[1];
    mState[1] ^= mState[2];
    mState[0] ^= mState[3];
    mState[2] ^= t;
    mState[3] = Rotl(mState[3], 11);
    return result;
}

float Random::Value() { return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // Dividing by 2^24 - 1, not 2^24 as Value does, lets u reach 1 and the result reach max.
    const float u = static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * u;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // The high half of the product scales the draw: for Range(0, 6), 0x80000000 gives 3.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

}  // namespace bw
