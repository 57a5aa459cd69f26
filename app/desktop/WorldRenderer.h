#pragma once

#include "GlApi.h"
#include "GlProgram.h"
#include "MeshCache.h"
#include "ShadowMap.h"
#include "TextureCache.h"
#include "WorldEffects.h"

#include "platform/core/Result.h"
#include "platform/graphics/RenderSnapshot.h"

#include <glm/glm.hpp>

#include <vector>

namespace bw {

class FontAtlas;
class Material;

// Draws the 3D part of a RenderSnapshot into the bound framebuffer: every
// camera in order, into its pixel rectangle, with its culling mask and far
// clip. Surfaces are lit by the first directional light plus the scene's
// ambient light (a sky-to-ground blend of it), shadowed from the light's shadow
// map, fogged, and drawn in instanced batches: one draw call per mesh and main
// texture (material colours ride on the instances), opaque ones first (a depth
// pre-pass, then the lit pass), see-through ones (colour alpha below 1) after
// them from back to front. Lines, 3D text and particles follow (WorldEffects).
// A camera that clears to a colour gets a sky gradient made from that colour,
// drawn after the opaque surfaces wherever none covers the pixel.
class WorldRenderer {
  public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int shadowCasters = 0;
        int shadowBakes = 0;  // the static scenery's map drawn again this frame
    };

    WorldRenderer(MeshCache& meshes, TextureCache& textures, FontAtlas& fonts);
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;
    ~WorldRenderer();

    Status Init();
    // Draws into the bound framebuffer of width x height pixels.
    void Render(const RenderSnapshot& snapshot, int width, int height, float seconds);
    const Stats& LastStats() const { return mStats; }

  private:
    struct Group {
        const Material* material = nullptr;
        const MeshCache::Entry* mesh = nullptr;
        size_t subMesh = 0;
        float depth = 0;  // see-through groups: distance from the camera
        size_t firstInstance = 0;
        size_t instanceCount = 0;
    };
    struct Instance {
        glm::mat4 model;
        glm::vec4 params;  // lit, receives shadows, box rounding (0 none), unused
        glm::vec4 tint;    // the material's colour
    };

    // What the kept map of the static scenery's shadows was drawn from; a change draws it again.
    struct BakedKey {
        size_t casters = 0;
        glm::vec3 lo{0.0f}, hi{0.0f}, direction{0.0f};
        bool valid = false;
        bool operator==(const BakedKey& o) const {
            return valid == o.valid && casters == o.casters && lo == o.lo && hi == o.hi && direction == o.direction;
        }
    };

    static bool IsStaticScenery(const SceneObject* object);
    void DrawShadowCasters(const RenderSnapshot& s, const CameraView& camera, const LightView* light, bool staticOnly);
    void BuildGroups(const RenderSnapshot& s, const CameraView& camera, const LightView* light, bool forShadows,
                     bool staticOnly);
    void DrawGroups(GlProgram& program, bool bindMaterials, size_t begin, size_t end);
    void DrawSky(const CameraView& camera, const RenderSnapshot& s);
    void SetContactShadows(const RenderSnapshot& s, const CameraView& camera);
    void SetInstanceAttributes(size_t firstInstance);

    MeshCache& mMeshes;
    TextureCache& mTextures;
    FontAtlas& mFonts;
    GlProgram mLit, mDepth, mSky;
    ShadowMap mShadow;
    WorldEffects mEffects;
    GLuint mInstanceVbo = 0;
    GLuint mSkyVao = 0;
    std::vector<Group> mGroups;
    std::vector<Instance> mInstances;
    size_t mOpaqueEnd = 0;
    std::vector<std::pair<uint64_t, size_t>> mSortKeys;
    Stats mStats;
    BakedKey mBaked;
    uint64_t mFrame = 0;
};

}  // namespace bw
