#pragma once

#include "InteractionScene.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace bw {
class FollowCamera;
class Text;
}  // namespace bw

namespace bw::test {

// A small place for the climb, move, follow, jump and camera kinds, with tweens and animation: a floor, the pet
// root "CharController" (a dynamic sphere tagged "Player" with the pet's jump controller) at `PetStart`, the camera rig
// "Multipurpose Camera Rig" following it and the speech bubble "GameTalkText" (hidden). Each part can be left out to
// stand for a small scene that lacks it.
class MoveScene {
  public:
    inline static const glm::vec3 PetStart{0.0f, 0.5f, 0.0f};

    struct Parts {
        bool pet = true;
        bool camera = true;
        bool talkText = true;
    };

    MoveScene() : MoveScene(Parts{}) {}
    explicit MoveScene(Parts parts);

    // Empty scene objects at the given world positions, named `prefix` 1, 2, ...
    std::vector<Ref<SceneObject>> AddPoints(const std::string& prefix, const std::vector<glm::vec3>& positions);
    // A static trigger box of `size` centred at `position`, tagged `tag`.
    SceneObject& AddTrigger(std::string name, const glm::vec3& position, const glm::vec3& size, std::string tag);
    // An animal at `position`: a kinematic 0.6 box body, so it sets off trigger volumes as it is moved.
    SceneObject& AddAnimal(std::string name, const glm::vec3& position);

    void Step(int frames = 1) { place.Step(frames); }
    void Simulate(float seconds) { place.Simulate(seconds); }
    Scene& GetScene() { return place.GetScene(); }
    LogCapture& Logs() { return place.context.Logs(); }
    double Now() { return place.context.GetTime().GameTime(); }

    InteractionScene place;
    SceneObject* pet = nullptr;
    FollowCamera* camera = nullptr;
    Text* talk = nullptr;
};

}  // namespace bw::test
