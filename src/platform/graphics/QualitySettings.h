#pragma once

namespace bw {

enum class ShadowQuality { Disable, HardOnly, All };

// Application-wide quality switches, kept for the whole run (they do not change with the scene). A light's
// shadows are drawn only as far as these allow: Disable draws none, HardOnly draws soft shadows as hard ones.
class QualitySettings {
  public:
    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality quality);
    // How far from the camera shadows are drawn, in world units.
    static float ShadowDistance();
    static void SetShadowDistance(float distance);
    static void Reset();
};

}  // namespace bw
