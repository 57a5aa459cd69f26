/*
 * Registers the filter's intensity and its on and off operations by name, and picks out of a scene
 * the filters that are running with an intensity above zero.
 */
#include "platform/effects/ScreenFilter.h"

#include "platform/core/Scene.h"

namespace bw {

void ScreenFilter::Describe(ClassInfo<ScreenFilter>& c) {
    c.Field("Intensity", &ScreenFilter::Intensity);
    c.Operation("Enable", &ScreenFilter::Enable);
    c.Operation("Disable", &ScreenFilter::Disable);
}

std::vector<ScreenFilter*> ScreenFilter::Applied(const Scene& scene) {
    std::vector<ScreenFilter*> out;
    for (ScreenFilter* f : scene.FindComponents<ScreenFilter>()) {
        if (f->IsApplied()) out.push_back(f);
    }
    return out;
}

}  // namespace bw
