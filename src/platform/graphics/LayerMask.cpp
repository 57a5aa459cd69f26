/*
 * Keeps one process-wide table of layer names and turns names into indices and indices into bit
 * masks. Building a mask goes through the same name lookup, so renaming a layer affects masks
 * built afterwards, not ones already computed.
 */
#include "platform/graphics/LayerMask.h"

#include "platform/core/Log.h"

#include <array>

namespace bw {

namespace {
std::array<std::string, LayerMask::cLayerCount>& Names() {
    static std::array<std::string, LayerMask::cLayerCount> names = [] {
        std::array<std::string, LayerMask::cLayerCount> n;
        n[0] = "Default";
        n[1] = "NoLight";
        n[2] = "UI";
        n[3] = "IgnoreRaycast";
        n[4] = "Minimap";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 5.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < cLayerCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= cLayerCount) return {};
    return Names()[layer];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer named '" + std::string(name) + "'");
            continue;
        }
        // "Default" and "UI" give 1 | 4 = 5; a repeated name changes nothing.
        mask |= 1u << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < cFirstUserLayer || layer >= cLayerCount) return false;
    // Names are not checked for duplicates; NameToLayer returns the lowest index that matches.
    Names()[layer] = std::move(name);
    return true;
}

void LayerMask::ResetNames() {
    for (int i = cFirstUserLayer; i < cLayerCount; ++i) Names()[i].clear();
}

}  // namespace bw
