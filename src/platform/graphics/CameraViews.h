#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace bw {

class Scene;
class Transform;

// The view volumes of a scene's running cameras, for systems that let unseen things rest (animation, cosmetic
// tweens): gathered once a frame, then asked whether a sphere is in any view whose culling mask holds its layer.
// The cameras are as they were placed when Gather ran (after the last frame's camera moves), so callers give
// their spheres a margin for what moved since.
class CameraViews {
  public:
    // What resting systems grow their mesh spheres by: limbs swing out of the pose the sphere was measured in, and
    // the cameras are placed after the frame's motion, so something a little outside a view still moves and is
    // right when the view reaches it.
    static constexpr float cRestGrowth = 1.25f;
    static constexpr float cRestMargin = 0.25f;
    // Something seen covering less than this share of its camera's view height may move every 2nd frame; less
    // than the second, every 4th (for those that ask to: the animators' and tweens' OffScreenAndDistance).
    static constexpr float cHalfRateBelow = 0.2f;
    static constexpr float cQuarterRateBelow = 0.08f;
    // Whether a thing seen covering `share` of the view height moves this frame; `phase` spreads many over frames.
    static bool DueAtDistance(float share, uint64_t frame, uint64_t phase) {
        if (share >= cHalfRateBelow) return true;
        const uint64_t interval = share >= cQuarterRateBelow ? 2 : 4;
        return (frame + phase) % interval == 0;
    }

    void Gather(const Scene& scene);
    // No running camera: callers treat everything as seen.
    bool Empty() const { return mViews.empty(); }

    // Whether the sphere is in a view that shows `layer`; `largest`, when given, gets the share of the view height
    // it covers in the view that shows it largest (0 when unseen).
    bool Sees(const glm::vec3& center, float radius, int layer, float* largest = nullptr) const;

    // A sphere (in `root`'s own space) around the meshes of `root` and everything below it, hidden ones included,
    // grown by `growth` and `margin` (metres); false when there are no meshes to be seen by.
    static bool MeasureMeshes(const Transform& root, float growth, float margin, glm::vec3& center, float& radius);
    // The sphere measured by MeasureMeshes placed by `root`'s world matrix (its largest axis scales the radius).
    static void ToWorld(const Transform& root, const glm::vec3& localCenter, float localRadius, glm::vec3& center,
                        float& radius);

  private:
    struct View {
        std::array<glm::vec4, 6> planes;  // inside where dot(plane, (p, 1)) >= 0
        glm::mat4 view{1.0f};
        float sizeScale = 1;  // share of the view height per metre of radius, at one metre (or any depth: ortho)
        bool orthographic = false;
        uint32_t mask = 0;
    };
    std::vector<View> mViews;
};

}  // namespace bw
