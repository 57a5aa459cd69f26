#pragma once

#include <cstdint>
#include <string>

namespace bw {

class Scene;

// A fingerprint of a scene's state for golden replays: 64-bit FNV-1a over every object in scene order (every
// object not being destroyed, active or not) of its name, a zero byte, its active-self flag as one byte, then
// its local position (x, y, z), local rotation (w, x, y, z, sign chosen so w >= 0) and local scale (x, y, z),
// each value rounded to a multiple of 1e-4 and fed as a little-endian int64. The same inputs give the same hash
// on every run and machine; a changed hash is a changed game.
uint64_t StateHash(const Scene& scene);

// 16 lowercase hex digits.
std::string HashToHex(uint64_t hash);

}  // namespace bw
