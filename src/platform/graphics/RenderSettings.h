#pragma once

#include "platform/core/Result.h"

#include <glm/glm.hpp>

#include <string_view>

namespace bw {

struct SceneSettings;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The current scene's fog and ambient light. Set back to the defaults and read from the scene's settings when
// a scene loads (GraphicsSystem does it), settable at any time after. Scene settings keys:
//   "fog": { "enabled": true, "color": [r, g, b, a], "mode": "Linear" | "Exponential" | "ExponentialSquared",
//            "density": 0.01, "start": 0, "end": 300 }          every key optional; fog is on when "fog" is given
//                                                                unless "enabled" is false
//   "ambientLight": [r, g, b, a]
class RenderSettings {
  public:
    static bool Fog();
    static void SetFog(bool enabled);
    static glm::vec4 FogColor();
    static void SetFogColor(const glm::vec4& color);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStart();
    static float FogEnd();
    static void SetFogRange(float start, float end);
    static glm::vec4 AmbientLight();
    static void SetAmbientLight(const glm::vec4& color);

    static void Reset();
    // Resets, then applies the scene's "fog" and "ambientLight". A bad entry fails naming the scene and the JSON
    // path; the entries read before it stay applied, the rest keep their defaults.
    static Status ReadFrom(const SceneSettings& settings, std::string_view sceneName);
};

}  // namespace bw
