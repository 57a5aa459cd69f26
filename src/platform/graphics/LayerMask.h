#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bw {

// The render layer table: 32 layers by index, some named. Built in: 0 "Default", 1 "NoLight" (lights skip it),
// 2 "UI", 3 "IgnoreRaycast", 4 "Minimap". Layers 8..31 are the game's own, named with SetLayerName.
// A culling mask has bit `1 << layer` set for each layer it includes.
class LayerMask {
  public:
    static constexpr int cLayerCount = 32;
    static constexpr int cFirstUserLayer = 8;
    static constexpr uint32_t cEverything = 0xFFFFFFFFu;
    static constexpr uint32_t cNothing = 0;

    // The layer's index, or -1 for a name nobody gave a layer.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names add nothing (and log a warning).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(uint32_t mask, int layer) {
        return layer >= 0 && layer < cLayerCount && (mask & (1u << layer)) != 0;
    }

    // Names a game layer (8..31). Built-in layers keep their names; returns false for them or a bad index.
    static bool SetLayerName(int layer, std::string name);
    // Back to the built-in table (run by the statics reset).
    static void ResetNames();
};

}  // namespace bw
