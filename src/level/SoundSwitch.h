#pragma once

#include <string_view>

namespace bw {

class Engine;

// The player's stored sound switch, "SoundOnPref" (default on). The sound toggle writes it; every scene reads it
// as it starts. Off also silences the whole mix, so no prop, person or one-shot is heard while the player has
// switched the sound off.
class SoundSwitch {
  public:
    static bool IsOn();
    static void Store(bool on);
    // Sets the engine's mix to full or silent for `on`.
    static void ApplyToMix(Engine& engine, bool on);
};

}  // namespace bw
