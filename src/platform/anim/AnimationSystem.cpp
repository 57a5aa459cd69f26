#include "platform/anim/AnimationSystem.h"

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace bw {

void AnimatedComponent::OnEnable() {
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
    if (std::find(mComponents.begin(), mComponents.end(), ref) == mComponents.end()) mComponents.push_back(ref);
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

void AnimationSystem::AnimateFrame(Engine& /*engine*/, float deltaTime) {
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
        if (c->IsActiveAndEnabled()) c->Evaluate(deltaTime);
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
