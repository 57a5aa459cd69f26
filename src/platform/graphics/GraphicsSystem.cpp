#include "platform/graphics/GraphicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ContactShadow.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshPrimitives.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/graphics/Screen.h"

#include <algorithm>
#include <atomic>

namespace bw {

namespace {
std::atomic<uint64_t> gNextStamp{1};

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
    contactShadows.clear();
}

GraphicsSystem::GraphicsSystem() : mFrameSource(std::make_unique<NullFrameSource>()), mId(Scene::NewMovedReaderKey()) {}

void GraphicsSystem::SceneLoading(Scene& scene) {
    if (Status s = RenderSettings::ReadFrom(scene.Settings(), scene.Name()); !s) {
        Log::Error(s.Error() + "; the rest of the render settings keep their defaults");
    }
}

void GraphicsSystem::EndFrame(Engine& engine) { Gather(engine.CurrentScene(), engine.GetTime().FrameCount()); }

void GraphicsSystem::Gather(Scene& scene, uint64_t frame) {
    RenderSnapshot& s = mSnapshot;
    s.frame = frame;
    s.screenWidth = Screen::Width();
    s.screenHeight = Screen::Height();
    bool complete = false;
    scene.ReadMoved(mId, mMoved, complete);
    const bool rebuild = !complete || scene.Serial() != mBuiltSerial || scene.StructureRevision() != mBuiltRevision;
    if (rebuild) {
        Rebuild(scene);
    } else {
        UpdateMoved(mMoved);
    }
    GatherFewKinds();
    for (const Contributor& contributor : mContributors) contributor(scene, s);

    s.fog = FogState{RenderSettings::Fog(),        RenderSettings::FogColor(), RenderSettings::GetFogMode(),
                     RenderSettings::FogDensity(), RenderSettings::FogStart(), RenderSettings::FogEnd()};
    s.ambientLight = RenderSettings::AmbientLight();
    s.ambientSky = RenderSettings::AmbientSky();
    s.ambientGround = RenderSettings::AmbientGround();
    BuildCameraLists(rebuild);
}

void GraphicsSystem::Rebuild(Scene& scene) {
    RenderSnapshot& s = mSnapshot;
    s.meshes.clear();
    mStamp = gNextStamp.fetch_add(1);
    mCameras.clear();
    mLights.clear();
    mLines.clear();
    mTexts.clear();
    mContactShadows.clear();
    mBuiltSerial = scene.Serial();
    mBuiltRevision = scene.StructureRevision();

    // One depth-first walk in scene order that carries each object's world matrix down to its children, so a
    // renderer's matrix costs one product instead of a walk up its parents. Inactive or destroyed objects hide
    // their whole subtree.
    const Mesh* const cBox = MeshPrimitives::Shared(PrimitiveType::Box).get();
    const auto visit = [&](SceneObject& object, const glm::mat4& world) {
        const int layer = object.Layer();
        for (const auto& owned : object.Components()) {
            if (!owned->IsActiveAndEnabled() || !owned->IsShown()) continue;
            const GraphicsKind kind = KindOf(*owned);
            if (kind == GraphicsKind::Other) continue;
            auto* component = static_cast<GraphicsComponent*>(owned.get());
            switch (kind) {
                case GraphicsKind::MeshRenderer: {
                    auto* renderer = static_cast<MeshRenderer*>(component);
                    const MeshFilter* filter = object.GetComponent<MeshFilter>();
                    const Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
                    if (!mesh) break;
                    renderer->mSnapshotStamp = mStamp;
                    renderer->mSnapshotDraw = static_cast<uint32_t>(s.meshes.size());
                    MeshDraw& d = s.meshes.emplace_back();
                    d.object = &object;
                    d.mesh = mesh;
                    d.materials = &renderer->SharedMaterials();
                    d.world = world;
                    d.layer = layer;
                    d.castShadows = renderer->CastShadows;
                    d.receiveShadows = renderer->ReceiveShadows;
                    d.bevel = mesh == cBox ? filter->Bevel : 0.0f;
                    d.lightmapIndex = renderer->LightmapIndex;
                    d.lightmapScaleOffset = renderer->LightmapScaleOffset;
                    break;
                }
                case GraphicsKind::Camera: mCameras.push_back(static_cast<Camera*>(component)); break;
                case GraphicsKind::Light: mLights.push_back(static_cast<DirectionalLight*>(component)); break;
                case GraphicsKind::Line: mLines.push_back(static_cast<LineRenderer*>(component)); break;
                case GraphicsKind::Text: mTexts.push_back(static_cast<TextMesh*>(component)); break;
                case GraphicsKind::ContactShadow:
                    mContactShadows.push_back(static_cast<ContactShadow*>(component));
                    break;
                case GraphicsKind::Other: break;
            }
        }
    };
    mWalk.clear();
    mWalkWorld.clear();
    const auto& roots = scene.RootTransforms();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        mWalk.push_back(*it);
        mWalkWorld.push_back((*it)->LocalToWorld());
    }
    while (!mWalk.empty()) {
        const Transform* t = mWalk.back();
        const glm::mat4 world = mWalkWorld.back();
        mWalk.pop_back();
        mWalkWorld.pop_back();
        SceneObject& object = t->Object();
        if (object.IsDestroyed() || !object.ActiveInHierarchy()) continue;
        visit(object, world);
        const auto& children = t->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            mWalk.push_back(*it);
            // The transform's kept world placement, worked out from its parent's (pushed before it) when stale.
            mWalkWorld.push_back((*it)->LocalToWorld());
        }
    }
}

void GraphicsSystem::UpdateMoved(const std::vector<Transform*>& moved) {
    // Each moved transform's subtree gets new matrices, parents' worlds carried down the walk. An object under two
    // moved transforms is simply written twice with the same value.
    for (const Transform* root : moved) {
        if (!root || root->Object().IsDestroyed()) continue;
        mWalk.assign(1, root);
        mWalkWorld.assign(1, root->LocalToWorld());
        while (!mWalk.empty()) {
            const Transform* t = mWalk.back();
            const glm::mat4 world = mWalkWorld.back();
            mWalk.pop_back();
            mWalkWorld.pop_back();
            for (const auto& owned : t->Object().Components()) {
                if (!owned->IsShown() || KindOf(*owned) != GraphicsKind::MeshRenderer) continue;
                const auto* renderer = static_cast<const GraphicsComponent*>(owned.get());
                if (renderer->mSnapshotStamp == mStamp) mSnapshot.meshes[renderer->mSnapshotDraw].world = world;
            }
            for (const Transform* child : t->Children()) {
                mWalk.push_back(child);
                mWalkWorld.push_back(child->LocalToWorld());
            }
        }
    }
}

void GraphicsSystem::GatherFewKinds() {
    RenderSnapshot& s = mSnapshot;
    s.lights.clear();
    s.lines.clear();
    s.texts.clear();
    s.particles.clear();
    s.contactShadows.clear();
    // Camera entries are reused in place, keeping their lists' capacity.
    s.cameras.resize(mCameras.size());
    const Camera* main = Camera::Main();
    for (size_t i = 0; i < mCameras.size(); ++i) {
        const Camera* camera = mCameras[i];
        const Transform& t = camera->GetTransform();
        CameraView& v = s.cameras[i];
        v.camera = camera;
        v.isMain = camera == main;
        const float aspect = camera->EffectiveAspect(s.screenWidth, s.screenHeight);
        v.view = camera->ViewMatrix();
        v.projection = camera->ProjectionMatrix(aspect);
        v.position = camera->EyePosition();
        v.forward = t.Forward();
        v.pixelRect = camera->PixelRect(s.screenWidth, s.screenHeight);
        v.clearColor = camera->ClearColor;
        v.clearDepthOnly = camera->ClearDepthOnly;
        v.depth = camera->Depth;
        v.farClip = camera->FarClip;
        v.cullingMask = camera->Mask();
    }
    std::stable_sort(s.cameras.begin(), s.cameras.end(),
                     [](const CameraView& a, const CameraView& b) { return a.depth < b.depth; });
    for (const DirectionalLight* light : mLights) {
        LightView& l = s.lights.emplace_back();
        l.object = &light->Object();
        l.direction = light->Direction();
        l.color = light->Color;
        l.intensity = light->Intensity;
        l.shadows = EffectiveShadows(light->Shadows);
        l.bakedShadows = light->Shadows;
        l.shadowStrength = light->ShadowStrength;
        l.cullingMask = static_cast<uint32_t>(light->CullingMask);
    }
    for (const LineRenderer* line : mLines) {
        if (line->PositionCount() < 2) continue;
        LineDraw& d = s.lines.emplace_back();
        d.object = &line->Object();
        d.points = line->WorldPositions();
        d.startWidth = line->StartWidth;
        d.endWidth = line->EndWidth;
        d.startColor = line->StartColor;
        d.endColor = line->EndColor;
        d.layer = line->Object().Layer();
    }
    for (const ContactShadow* shadow : mContactShadows) {
        s.contactShadows.push_back({shadow->GetTransform().Position(), shadow->Radius, shadow->Strength});
    }
    for (const TextMesh* text : mTexts) {
        TextDraw& d = s.texts.emplace_back();
        d.object = &text->Object();
        d.text = text->Text;
        d.world = text->GetTransform().LocalToWorld();
        d.color = text->Color;
        d.lineHeight = text->LineHeight();
        d.anchor = text->Anchor;
        d.font = text->ResolvedFont();
        d.layer = text->Object().Layer();
    }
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

void GraphicsSystem::BuildCameraLists(bool meshesToo) {
    // The mesh lists are the long ones: made again only when the draws changed or the camera's mask is not the
    // one its list was made with (a list travels with its entry when the cameras are sorted by depth).
    for (CameraView& v : mSnapshot.cameras) {
        if (meshesToo || !v.meshListBuilt || v.meshListMask != v.cullingMask) {
            AddVisible(v.meshes, mSnapshot.meshes, v.cullingMask);
            v.meshListMask = v.cullingMask;
            v.meshListBuilt = true;
        }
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
