#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/LayerMask.h"
#include "platform/graphics/MeshFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bw {

namespace {
// Limbs swing out of the pose the bounds were measured in, and the cameras are placed after the animation of a
// frame: a component a little outside the view still writes its pose, so it is right when the view reaches it.
constexpr float cBoundsGrowth = 1.25f;
constexpr float cBoundsMargin = 0.25f;
}  // namespace

const EnumInfo& DescribeEnum(AnimationCulling) {
    static const EnumInfo info{"AnimationCulling",
                               {{"Always", static_cast<int>(AnimationCulling::Always)},
                                {"OffScreen", static_cast<int>(AnimationCulling::OffScreen)},
                                {"OffScreenAndDistance", static_cast<int>(AnimationCulling::OffScreenAndDistance)}}};
    return info;
}

void AnimatedComponent::OnEnable() {
    mBoundsKnown = false;
    mPoseDue = true;
    if (AnimationSystem* system = AnimationSystem::For(*this)) system->Add(*this);
}

void AnimatedComponent::OnDisable() {
    if (AnimationSystem* system = GetEngine().GetSubsystem<AnimationSystem>()) system->Remove(*this);
}

AnimationSystem* AnimatedComponent::System() const { return GetEngine().GetSubsystem<AnimationSystem>(); }

AnimationSystem* AnimationSystem::For(const Component& component) {
    Engine& engine = component.GetEngine();
    if (AnimationSystem* system = engine.GetSubsystem<AnimationSystem>()) return system;
    static const Engine* warnedFor = nullptr;
    if (warnedFor != &engine) {
        warnedFor = &engine;
        Log::Warning(component.TypeName() + " on \"" + component.Name() +
                     "\": no AnimationSystem in the engine, so nothing animates");
    }
    return nullptr;
}

void AnimationSystem::Add(AnimatedComponent& component) {
    const Ref<AnimatedComponent> ref(component);
    if (std::find(mComponents.begin(), mComponents.end(), ref) != mComponents.end()) return;
    mComponents.push_back(ref);
    component.mPhase = mNextPhase++;
}

void AnimationSystem::Remove(AnimatedComponent& component) {
    const Ref<AnimatedComponent> ref(component);
    auto it = std::find(mComponents.begin(), mComponents.end(), ref);
    if (it == mComponents.end()) return;
    if (mIterating) {
        it->Reset();
        mHoles = true;
    } else {
        mComponents.erase(it);
    }
}

void AnimationSystem::GatherViews(const Scene& scene) {
    mViews.clear();
    scene.ForEachRunning<Camera>([&](Camera& camera) {
        View& v = mViews.emplace_back();
        v.view = camera.ViewMatrix();
        const glm::mat4 m = camera.ProjectionMatrix() * v.view;
        // The clip volume's six sides (-w <= x, y, z <= w) as planes in world space.
        const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        const glm::vec4 sides[6] = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (int i = 0; i < 6; ++i) {
            const float length = glm::length(glm::vec3(sides[i]));
            v.planes[static_cast<size_t>(i)] = length > 0 ? sides[i] / length : glm::vec4(0, 0, 0, 1);
        }
        v.orthographic = camera.Orthographic;
        v.sizeScale = camera.Orthographic
                          ? 1.0f / std::max(camera.OrthographicSize, 1e-4f)
                          : 1.0f / std::tan(glm::radians(std::clamp(camera.FieldOfView, 1.0f, 179.0f)) * 0.5f);
        v.mask = camera.Mask();
    });
}

void AnimationSystem::MeasureBounds(AnimatedComponent& component) {
    component.mBoundsKnown = true;
    component.mHasBounds = false;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    // Placements relative to the component's object, carried down the walk: meshes of hidden props count too,
    // as they may be shown while the component rests.
    struct Entry {
        const Transform* transform;
        glm::mat4 relative;
    };
    std::vector<Entry> walk{{&component.GetTransform(), glm::mat4(1.0f)}};
    while (!walk.empty()) {
        const Entry at = walk.back();
        walk.pop_back();
        if (const MeshFilter* filter = at.transform->Object().GetComponent<MeshFilter>()) {
            if (const auto& mesh = filter->SharedMesh()) {
                const Bounds& b = mesh->GetBounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                         (corner & 4) ? 1.0f : -1.0f);
                    const glm::vec3 p = glm::vec3(at.relative * glm::vec4(b.center + sign * b.extents, 1.0f));
                    low = glm::min(low, p);
                    high = glm::max(high, p);
                }
                component.mHasBounds = true;
            }
        }
        for (const Transform* child : at.transform->Children()) {
            walk.push_back({child, at.relative * child->LocalMatrix()});
        }
    }
    if (!component.mHasBounds) return;
    component.mBoundsCenter = (low + high) * 0.5f;
    component.mBoundsRadius = glm::length(high - low) * 0.5f * cBoundsGrowth + cBoundsMargin;
}

bool AnimationSystem::PoseDue(AnimatedComponent& component, uint64_t frame) const {
    if (component.Culling == AnimationCulling::Always || mViews.empty()) return true;
    if (!component.mBoundsKnown) MeasureBounds(component);
    if (!component.mHasBounds) return true;
    const glm::mat4 world = component.GetTransform().LocalToWorld();
    const glm::vec3 center = glm::vec3(world * glm::vec4(component.mBoundsCenter, 1.0f));
    const float scale = std::max(
        {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
    const float radius = component.mBoundsRadius * scale;
    const int layer = component.Object().Layer();
    bool seen = false;
    float largest = 0;  // share of a view's height the sphere covers, in the view that shows it largest
    for (const View& v : mViews) {
        if (!LayerMask::Contains(v.mask, layer)) continue;
        bool inside = true;
        for (const glm::vec4& plane : v.planes) {
            if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) {
                inside = false;
                break;
            }
        }
        if (!inside) continue;
        seen = true;
        const float depth = v.orthographic ? 1.0f : std::max((v.view * glm::vec4(center, 1.0f)).z, radius);
        largest = std::max(largest, radius * v.sizeScale / depth);
    }
    if (!seen) return false;
    if (component.Culling != AnimationCulling::OffScreenAndDistance || largest >= cHalfRateBelow) return true;
    const uint64_t interval = largest >= cQuarterRateBelow ? 2 : 4;
    return (frame + component.mPhase) % interval == 0;
}

void AnimationSystem::AnimateFrame(Engine& engine, float deltaTime) {
    GatherViews(engine.CurrentScene());
    const uint64_t frame = engine.GetTime().FrameCount();
    mPosed = 0;
    mRested = 0;
    // An animation event may enable, disable or destroy other components: additions wait for the next frame,
    // removals leave holes that are closed afterwards.
    mIterating = true;
    const size_t count = mComponents.size();
    for (size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = mComponents[i].Get();
        if (!c) {
            mHoles = true;
            continue;
        }
        if (!c->IsActiveAndEnabled()) continue;
        c->mPoseDue = PoseDue(*c, frame);
        ++(c->mPoseDue ? mPosed : mRested);
        c->Evaluate(deltaTime);
    }
    mIterating = false;
    if (mHoles) {
        mComponents.erase(
            std::remove_if(mComponents.begin(), mComponents.end(), [](const Ref<AnimatedComponent>& r) { return !r; }),
            mComponents.end());
        mHoles = false;
    }
}

}  // namespace bw
