#pragma once

#include "../interactions/InteractionScene.h"

#include <glm/glm.hpp>

#include <string>

namespace bw {
class Animator;
class EmotionHandler;
class FollowCamera;
class SplineAnimator;
}  // namespace bw

namespace bw::test {

// A small place for people: a floor with its top at y = 0, frames of one physics step, and helpers for the
// level's exclamation marker, the camera rig and people.
class PeopleScene : public InteractionScene {
  public:
    PeopleScene();

    // The level controller with an inactive exclamation marker "Exclamation" (made on first use). The pet root
    // sits at `petAt`.
    Game& AddLevel(const glm::vec3& petAt = glm::vec3(0.0f, 0.5f, 5.0f));
    SceneObject& Exclamation();
    // "Multipurpose Camera Rig" with a follow camera on the pet root (made when missing).
    FollowCamera& AddCameraRig();
    // A person at `position` (local to `parent` when given) with an animator on a child "Model" and an
    // EmotionHandler. Add its behaviour before the next Step().
    EmotionHandler& AddPerson(std::string name, const glm::vec3& position, SceneObject* parent = nullptr);
    static Animator& AnimatorOf(SceneObject& person);
    // A straight path from `from` to `to` on the object, with a once-only SplineAnimator at `speed`.
    SplineAnimator& AddPath(SceneObject& walker, const glm::vec3& from, const glm::vec3& to, float speed);
    // An object at `position`, for points and props.
    SceneObject& AddPoint(std::string name, const glm::vec3& position, SceneObject* parent = nullptr);

    // How many log lines so far read exactly `text`.
    size_t Lines(std::string_view text);

  private:
    SceneObject* mExclamation = nullptr;
};

}  // namespace bw::test
