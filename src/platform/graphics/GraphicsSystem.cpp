#include "platform/graphics/GraphicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/Screen.h"

#include <algorithm>

namespace bw {

namespace {
LightShadows EffectiveShadows(LightShadows wanted) {
    switch (QualitySettings::Shadows()) {
    case ShadowQuality::Disable: return LightShadows::None;
    case ShadowQuality::HardOnly: return wanted == LightShadows::None ? LightShadows::None : LightShadows::Hard;
    case ShadowQuality::All: break;
    }
    return wanted;
}

template <class T> void AddVisible(std::vector<uint32_t>& out, const std::vector<T>& items, uint32_t mask) {
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (LayerMask::Contains(mask, items[i].layer)) out.push_back(static_cast<uint32_t>(i));
    }
}
}  // namespace

void RenderSnapshot::Clear() {
    cameras.clear();
    meshes.clear();
    lights.clear();
    lines.clear();
    texts.clear();
    particles.clear();
}

GraphicsSystem::GraphicsSystem() : mFrameSource(std::make_unique<NullFrameSource>()) {}

void GraphicsSystem::SceneLoading(Scene& scene) {
    if (Status s = RenderSettings::ReadFrom(scene.Settings(), scene.Name()); !s) {
        Log::Error(s.Error() + "; the rest of the render settings keep their defaults");
    }
}

void GraphicsSystem::EndFrame(Engine& engine) { Gather(engine.CurrentScene(), engine.GetTime().FrameCount()); }

void GraphicsSystem::Gather(const Scene& scene, uint64_t frame) {
    RenderSnapshot& s = mSnapshot;
    // The lists keep their capacity from frame to frame; camera entries are reused in place.
    s.meshes.clear();
    s.lights.clear();
    s.lines.clear();
    s.texts.clear();
    s.particles.clear();
    s.frame = frame;
    s.screenWidth = Screen::Width();
    s.screenHeight = Screen::Height();
    const Camera* main = Camera::Main();
    size_t usedCameras = 0;

    // One depth-first walk in scene order that carries each object's world matrix down to its children, so a
    // renderer's matrix costs one product instead of a walk up its parents.
    const auto visit = [&](SceneObject& object, const glm::mat4& world) {
        const int layer = object.Layer();
        for (const auto& owned : object.Components()) {
            if (!owned->IsActiveAndEnabled()) continue;
            const GraphicsKind kind = KindOf(*owned);
            if (kind == GraphicsKind::Other) continue;
            auto* component = static_cast<GraphicsComponent*>(owned.get());
            switch (kind) {
            case GraphicsKind::MeshRenderer: {
                auto* renderer = static_cast<MeshRenderer*>(component);
                const MeshFilter* filter = object.GetComponent<MeshFilter>();
                const Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
                if (!mesh) break;
                MeshDraw& d = s.meshes.emplace_back();
                d.object = &object;
                d.mesh = mesh;
                d.materials = &renderer->SharedMaterials();
                d.world = world;
                d.layer = layer;
                d.castShadows = renderer->CastShadows;
                d.receiveShadows = renderer->ReceiveShadows;
                d.lightmapIndex = renderer->LightmapIndex;
                d.lightmapScaleOffset = renderer->LightmapScaleOffset;
                break;
            }
            case GraphicsKind::Camera: {
                auto* camera = static_cast<Camera*>(component);
                if (usedCameras == s.cameras.size()) s.cameras.emplace_back();
                CameraView& v = s.cameras[usedCameras++];
                v.camera = camera;
                v.isMain = camera == main;
                const float aspect = camera->EffectiveAspect(s.screenWidth, s.screenHeight);
                v.view = camera->ViewMatrix();
                v.projection = camera->ProjectionMatrix(aspect);
                v.position = object.GetTransform().Position();
                v.forward = object.GetTransform().Forward();
                v.pixelRect = camera->PixelRect(s.screenWidth, s.screenHeight);
                v.clearColor = camera->ClearColor;
                v.clearDepthOnly = camera->ClearDepthOnly;
                v.depth = camera->Depth;
                v.farClip = camera->FarClip;
                v.cullingMask = camera->Mask();
                break;
            }
            case GraphicsKind::Light: {
                auto* light = static_cast<DirectionalLight*>(component);
                LightView& l = s.lights.emplace_back();
                l.object = &object;
                l.direction = light->Direction();
                l.color = light->Color;
                l.intensity = light->Intensity;
                l.shadows = EffectiveShadows(light->Shadows);
                l.shadowStrength = light->ShadowStrength;
                l.cullingMask = static_cast<uint32_t>(light->CullingMask);
                break;
            }
            case GraphicsKind::Line: {
                auto* line = static_cast<LineRenderer*>(component);
                if (line->PositionCount() < 2) break;
                LineDraw& d = s.lines.emplace_back();
                d.object = &object;
                d.points = line->WorldPositions();
                d.startWidth = line->StartWidth;
                d.endWidth = line->EndWidth;
                d.startColor = line->StartColor;
                d.endColor = line->EndColor;
                d.layer = layer;
                break;
            }
            case GraphicsKind::Text: {
                auto* text = static_cast<TextMesh*>(component);
                TextDraw& d = s.texts.emplace_back();
                d.object = &object;
                d.text = text->Text;
                d.world = world;
                d.color = text->Color;
                d.lineHeight = text->LineHeight();
                d.anchor = text->Anchor;
                d.font = text->ResolvedFont();
                d.layer = layer;
                break;
            }
            case GraphicsKind::Other: break;
            }
        }
    };
    struct Pending {
        Transform* transform;
        glm::mat4 parentWorld;
        bool hasParent;
    };
    std::vector<Pending> stack;
    stack.reserve(64);
    for (auto it = scene.RootTransforms().rbegin(); it != scene.RootTransforms().rend(); ++it) {
        stack.push_back(Pending{*it, glm::mat4(1.0f), false});
    }
    while (!stack.empty()) {
        const Pending next = stack.back();
        stack.pop_back();
        SceneObject& object = next.transform->Object();
        // Inactive or destroyed objects hide their whole subtree.
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) continue;
        const glm::mat4 world =
            next.hasParent ? next.parentWorld * next.transform->LocalMatrix() : next.transform->LocalMatrix();
        visit(object, world);
        const auto& children = next.transform->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(Pending{*it, world, true});
    }
    s.cameras.resize(usedCameras);
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });

    for (const Contributor& contributor : mContributors) contributor(scene, s);

    s.fog = FogState{RenderSettings::Fog(),        RenderSettings::FogColor(), RenderSettings::GetFogMode(),
                     RenderSettings::FogDensity(), RenderSettings::FogStart(), RenderSettings::FogEnd()};
    s.ambientLight = RenderSettings::AmbientLight();
    BuildCameraLists();
}

GraphicsKind GraphicsSystem::KindOf(Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : mKinds) {
        if (known == type) return kind;
    }
    const auto* graphics = dynamic_cast<const GraphicsComponent*>(&component);
    const GraphicsKind kind = graphics ? graphics->Kind() : GraphicsKind::Other;
    mKinds.emplace_back(type, kind);
    return kind;
}

void GraphicsSystem::BuildCameraLists() {
    for (CameraView& v : mSnapshot.cameras) {
        AddVisible(v.meshes, mSnapshot.meshes, v.cullingMask);
        AddVisible(v.lines, mSnapshot.lines, v.cullingMask);
        AddVisible(v.texts, mSnapshot.texts, v.cullingMask);
        AddVisible(v.particles, mSnapshot.particles, v.cullingMask);
    }
}

void GraphicsSystem::SetFrameSource(std::unique_ptr<FrameSource> source) {
    mFrameSource = source ? std::move(source) : std::make_unique<NullFrameSource>();
}

std::shared_ptr<Texture> GraphicsSystem::Capture() {
    return mFrameSource->ReadFrame(mSnapshot, Screen::Width(), Screen::Height());
}

}  // namespace bw
