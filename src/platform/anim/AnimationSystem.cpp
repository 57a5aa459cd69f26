/*
 * Keeps the list of enabled animated components and evaluates them once per AnimateFrame, deciding
 * beforehand whether each one is due to write its pose. Components join in OnEnable and leave in
 * OnDisable, which can happen in the middle of a frame. While mIterating is set, Remove blanks an
 * entry instead of erasing it, and the end of the frame closes the gaps. Culling changes only
 * mPoseDue: Evaluate gets the full deltaTime either way, so playback does not fall behind.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace bw {

const EnumInfo& DescribeEnum(AnimationCulling) {
    static const EnumInfo info{"AnimationCulling",
                               {{"Always", static_cast<int>(AnimationCulling::Always)},
                                {"OffScreen", static_cast<int>(AnimationCulling::OffScreen)},
                                {"OffScreenAndDistance", static_cast<int>(AnimationCulling::OffScreenAndDistance)}}};
    return info;
}

void AnimatedComponent::OnEnable() {
    // The bounds are dropped on each enabling; PoseDue measures them again the first time it needs
    // them.
    mBoundsKnown = false;
    mPoseDue = true;
    if (AnimationSystem* system = AnimationSystem::For(*this)) system->Add(*this);
}

void AnimatedComponent::OnDisable() {
    // Asks the engine directly, since For would log a warning where there is simply nothing to
    // leave.
    if (AnimationSystem* system = GetEngine().GetSubsystem<AnimationSystem>()) system->Remove(*this);
}

AnimationSystem* AnimatedComponent::System() const { return GetEngine().GetSubsystem<AnimationSystem>(); }

AnimationSystem* AnimationSystem::For(const Component& component) {
    Engine& engine = component.GetEngine();
    if (AnimationSystem* system = engine.GetSubsystem<AnimationSystem>()) return system;
    // Holds the last engine warned about, so further components of the same engine get null
    // without another log line.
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
    // A second entry would make the component advance twice per frame.
    if (std::find(mComponents.begin(), mComponents.end(), ref) != mComponents.end()) return;
    mComponents.push_back(ref);
    // Each addition takes the next number, also when a component is enabled again. PoseDue hands
    // it to DueAtDistance together with the frame count.
    component.mPhase = mNextPhase++;
}

void AnimationSystem::Remove(AnimatedComponent& component) {
    const Ref<AnimatedComponent> ref(component);
    auto it = std::find(mComponents.begin(), mComponents.end(), ref);
    if (it == mComponents.end()) return;
    if (mIterating) {
        // Erasing here would shift the later entries down and make the loop in AnimateFrame skip
        // one.
        it->Reset();
        mHoles = true;
    } else {
        mComponents.erase(it);
    }
}

void AnimationSystem::MeasureBounds(AnimatedComponent& component) {
    component.mBoundsKnown = true;
    // Meshes of hidden props count too, as they may be shown while the component rests.
    component.mHasBounds =
        CameraViews::MeasureMeshes(component.GetTransform(), CameraViews::cRestGrowth, CameraViews::cRestMargin,
                                   component.mBoundsCenter, component.mBoundsRadius);
}

// Answers true wherever visibility cannot be judged: with no views, or with nothing measurable on
// the component. An unseen component rests under both culling modes; only OffScreenAndDistance
// goes on to thin out the frames of a seen one.
bool AnimationSystem::PoseDue(AnimatedComponent& component, uint64_t frame) const {
    if (component.Culling == AnimationCulling::Always || mViews.Empty()) return true;
    if (!component.mBoundsKnown) MeasureBounds(component);
    if (!component.mHasBounds) return true;
    glm::vec3 center;
    float radius = 0;
    // The sphere is stored relative to the component's transform, so movement needs only this
    // conversion and no new measurement.
    CameraViews::ToWorld(component.GetTransform(), component.mBoundsCenter, component.mBoundsRadius, center, radius);
    float largest = 0;  // share of a view's height the sphere covers, in the view that shows it largest
    const bool seen = mViews.Sees(center, radius, component.Object().Layer(), &largest);
    if (!seen) return false;
    if (component.Culling != AnimationCulling::OffScreenAndDistance) return true;
    return CameraViews::DueAtDistance(largest, frame, component.mPhase);
}

void AnimationSystem::AnimateFrame(Engine& engine, float deltaTime) {
    mViews.Gather(engine.CurrentScene());
    const uint64_t frame = engine.GetTime().FrameCount();
    mPosed = 0;
    mRested = 0;
    // An animation event may enable, disable or destroy other components: additions wait for the next frame,
    // removals leave holes that are closed afterwards.
    mIterating = true;
    // The count is fixed and entries are reached by index, because an Add during Evaluate may
    // reallocate the vector and invalidate iterators.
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
