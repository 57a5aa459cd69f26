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
//   "ambientSky": [r, g, b, a], "ambientGround": [r, g, b, a]
//
// Ambient light comes from a sky above and a ground below: a surface facing up takes AmbientSky, one facing down
// AmbientGround, one facing sideways the blend of the two. Either can be left out: the sky is then a cool and the
// ground a warm tint of AmbientLight. AmbientLight is the overall level: setting it scales the sky and the
// ground with it (so brightening the ambient brightens both), and with only the sky and the ground given it is
// their mean.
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
    static glm::vec4 AmbientSky();
    static glm::vec4 AmbientGround();
    static void SetAmbientSky(const glm::vec4& color);
    static void SetAmbientGround(const glm::vec4& color);

    static void Reset();
    // Resets, then applies the scene's "fog", "ambientLight", "ambientSky" and "ambientGround". A bad entry fails
    // naming the scene and the JSON path; the entries read before it stay applied, the rest keep their defaults.
    static Status ReadFrom(const SceneSettings& settings, std::string_view sceneName);
};

}  // namespace bw
