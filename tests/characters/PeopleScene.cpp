/*
 * Builds the small world in which people are tested. The constructor registers the characters
 * module and lays the floor, and the helpers then create objects in the scene and return
 * references for the test to wire up. AddLevel and AddCameraRig share one pet root, looked up by
 * name and made when missing, so either may be called first. A person gets an animator and an
 * EmotionHandler here, while the behaviour is left to the caller.
 */
#include "PeopleScene.h"

#include "characters/CharactersModule.h"
#include "characters/EmotionHandler.h"
#include "interactions/SplineAnimator.h"
#include "level/Game.h"
#include "platform/anim/Animator.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/paths/Spline.h"

namespace bw::test {

PeopleScene::PeopleScene()
    : InteractionScene({.modules = {RegisterCharactersModule}, .animation = true, .frameSeconds = 1.0f / 50.0f}) {
    AddFloor();
}

Game& PeopleScene::AddLevel(const glm::vec3& petAt) {
    // A pet made earlier, for instance by AddCameraRig, is moved instead of doubled.
    if (SceneObject* pet = GetScene().Find(Game::PlayerRootName, true)) {
        pet->GetTransform().SetPosition(petAt);
    } else {
        AddPet(petAt);
    }
    Game& game = AddGame();
    game.ExclamationLabel = Exclamation();
    return game;
}

SceneObject& PeopleScene::Exclamation() {
    // Later calls return the same marker in whatever state it is by then; only the first call
    // makes it inactive.
    if (!mExclamation) {
        mExclamation = &Create("Exclamation");
        mExclamation->SetActive(false);
    }
    return *mExclamation;
}

FollowCamera& PeopleScene::AddCameraRig() {
    SceneObject* pet = GetScene().Find(Game::PlayerRootName, true);
    if (!pet) pet = &AddPet(glm::vec3(0.0f, 0.5f, 5.0f));
    SceneObject& rig = Create("Multipurpose Camera Rig");
    FollowCamera& camera = rig.AddComponent<FollowCamera>();
    camera.SetTarget(*pet);
    return camera;
}

EmotionHandler& PeopleScene::AddPerson(std::string name, const glm::vec3& position, SceneObject* parent) {
    SceneObject& person = Create(std::move(name), parent);
    person.GetTransform().SetLocalPosition(position);
    Create("Model", &person).AddComponent<Animator>();
    return person.AddComponent<EmotionHandler>();
}

// Needs an animator on the object or below it, since the result is dereferenced unchecked.
Animator& PeopleScene::AnimatorOf(SceneObject& person) { return *person.GetComponentInChildren<Animator>(); }

SplineAnimator& PeopleScene::AddPath(SceneObject& walker, const glm::vec3& from, const glm::vec3& to, float speed) {
    auto& spline = Create(walker.Name() + "Path").AddComponent<Spline>();
    // The middle point lies halfway between the ends, which keeps the path straight.
    spline.Points = {from, (from + to) * 0.5f, to};
    auto& path = walker.AddComponent<SplineAnimator>();
    path.spline = spline;
    path.wrapMode = SplineWrapMode::Once;
    path.speed = speed;
    return path;
}

SceneObject& PeopleScene::AddPoint(std::string name, const glm::vec3& position, SceneObject* parent) {
    SceneObject& point = Create(std::move(name), parent);
    point.GetTransform().SetLocalPosition(position);
    return point;
}

size_t PeopleScene::Lines(std::string_view text) {
    size_t n = 0;
    // Compares whole lines, so text inside a longer line does not count.
    for (const LogLine& line : context.Logs().Lines()) n += line.text == text ? 1 : 0;
    return n;
}

}  // namespace bw::test
