#pragma once

#include "platform/graphics/DirectionalLight.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/graphics/TextMesh.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bw {

class Camera;
class SceneObject;

// What one finished frame shows, gathered at the end of the frame for the renderer. Everything is in scene
// order. Pointers point into the scene's components and stay valid until the next frame runs; a renderer
// that needs anything longer copies it.
struct MeshDraw {
    const SceneObject* object = nullptr;
    const Mesh* mesh = nullptr;
    // Material slot i draws sub-mesh i; the last slot repeats. May be empty (drawn with the default material).
    const std::vector<std::shared_ptr<Material>>* materials = nullptr;
    glm::mat4 world{1.0f};
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    // Rounding of a shared box's edges in metres: 0 sharp, negative the automatic rounding (MeshFilter::Bevel).
    float bevel = 0;
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

struct LineDraw {
    const SceneObject* object = nullptr;
    std::vector<glm::vec3> points;  // world space
    float startWidth = 0;
    float endWidth = 0;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    int layer = 0;
};

struct TextDraw {
    const SceneObject* object = nullptr;
    std::string text;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
    float lineHeight = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    std::string font;  // a file path, or empty for the built-in font
    int layer = 0;
};

// Particles as the effects package simulates them, one batch per particle system, filled by a snapshot
// contributor (GraphicsSystem::AddContributor).
struct ParticleBatch {
    const SceneObject* object = nullptr;
    const Material* material = nullptr;
    std::vector<glm::vec3> positions;  // world space
    std::vector<float> sizes;
    std::vector<glm::vec4> colors;
    int layer = 0;
};

struct LightView {
    const SceneObject* object = nullptr;
    glm::vec3 direction{0, 0, 1};
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    // After the application-wide shadow setting: what is actually to be drawn.
    LightShadows shadows = LightShadows::None;
    // The light's own setting. With real-time shadows switched off application-wide, the static scenery still
    // casts these, as if baked: the picture keeps its shadows, only moving things lose theirs.
    LightShadows bakedShadows = LightShadows::None;
    float shadowStrength = 1.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
};

// A soft patch of shade under a standing object (ContactShadow), drawn on whatever is below it.
struct ContactShadowView {
    glm::vec3 feet{0.0f};  // world space
    float radius = 0.4f;
    float strength = 0.5f;
};

struct CameraView {
    const Camera* camera = nullptr;
    bool isMain = false;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0, 0, 1};
    glm::vec4 pixelRect{0.0f};  // top-left x, y, width, height
    glm::vec4 clearColor{0.0f};
    bool clearDepthOnly = false;
    float depth = 0;
    float farClip = 1000.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    // Indices into RenderSnapshot::meshes / lines / texts / particles of what is on a layer this camera draws.
    std::vector<uint32_t> meshes;
    std::vector<uint32_t> lines;
    std::vector<uint32_t> texts;
    std::vector<uint32_t> particles;
    // The culling mask `meshes` was made with; the list is kept while the mesh draws and the mask stay the same.
    uint32_t meshListMask = 0;
    bool meshListBuilt = false;
};

struct FogState {
    bool enabled = false;
    glm::vec4 color{0.5f};
    FogMode mode = FogMode::ExponentialSquared;
    float density = 0;
    float start = 0;
    float end = 0;
};

struct RenderSnapshot {
    uint64_t frame = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    // In increasing depth (the order they draw in); equal depths keep scene order.
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    std::vector<LightView> lights;
    std::vector<LineDraw> lines;
    std::vector<TextDraw> texts;
    std::vector<ParticleBatch> particles;
    std::vector<ContactShadowView> contactShadows;
    FogState fog;
    glm::vec4 ambientLight{0.0f};
    glm::vec4 ambientSky{0.0f};
    glm::vec4 ambientGround{0.0f};

    const CameraView* MainCamera() const {
        for (const CameraView& c : cameras) {
            if (c.isMain) return &c;
        }
        return nullptr;
    }
    void Clear();
};

}  // namespace bw
