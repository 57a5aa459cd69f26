#pragma once

namespace bw {

class Engine;
class Scene;

// An engine service that plugs into the frame loop: input, physics, tweens, animation, the store's commit, the
// renderer's snapshot. Hooks run in the order the subsystems were added.
class Subsystem {
  public:
    virtual ~Subsystem() = default;
    // Step 1: read this frame's input.
    virtual void BeginFrame(Engine& /*engine*/) {}
    // Step 3, once per fixed step, after every component's OnPhysicsStep: simulate and deliver contacts.
    virtual void PhysicsStep(Engine& /*engine*/, float /*fixedDeltaTime*/) {}
    // Step 3, once per frame after its fixed steps (none or several), with Time::StepFraction set: say where
    // what the steps move is drawn this frame (the scene's DrawnPoses).
    virtual void PhysicsStepsDone(Engine& /*engine*/) {}
    // Step 6, before OnLateFrame: tweens, animation.
    virtual void AnimateFrame(Engine& /*engine*/, float /*deltaTime*/) {}
    // Step 7, after destroys and any scene switch: commit saved values, take the render snapshot.
    virtual void EndFrame(Engine& /*engine*/) {}
    // Around a scene switch: before the new scene's creation steps run, and after its enable callbacks.
    virtual void SceneUnloading(Scene& /*scene*/) {}
    virtual void SceneLoading(Scene& /*scene*/) {}
    virtual void SceneLoaded(Scene& /*scene*/) {}
};

}  // namespace bw
