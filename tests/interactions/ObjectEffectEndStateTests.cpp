// The end state each effect kind leaves in the world, one row per kind, in small scenes with real physics.

#include "ObjectEffectScene.h"

#include "interactions/ChangeTextInteraction.h"
#include "interactions/CoffeeInteraction.h"
#include "interactions/DominoObjectInteraction.h"
#include "interactions/DrunkInteraction.h"
#include "interactions/FireExtinguisherInteraction.h"
#include "interactions/ParticleInteraction.h"
#include "interactions/PopupItemInteraction.h"
#include "interactions/PushInteraction.h"
#include "interactions/ScaleInteraction.h"
#include "interactions/StartFireInteraction.h"
#include "interactions/ToyRocketInteraction.h"
#include "interactions/TurnObjectInteraction.h"
#include "platform/core/Scene.h"
#include "platform/effects/DistortionFilter.h"
#include "platform/effects/WobbleFilter.h"
#include "platform/graphics/TextMesh.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace bw::test {

namespace {

// Builds the scene and returns the interaction to press; `Check` runs after `seconds` of game time.
struct EndStateCase {
    const char* name;
    std::function<Interaction*(ObjectEffectScene&)> build;
    float seconds;
    // Objects are found again by name here, because the locals of build are gone by then; the
    // names used in the two functions must match.
    std::function<void(ObjectEffectScene&)> check;
};

// Gives the object's local turn in degrees, signed against the given axis. A turn of 60 about +Y
// gives 60 when measured against (0, 1, 0) and -60 against (0, -1, 0). The real axis need only
// point to the same side to count as positive, so this suits objects turned about the given axis
// alone.
float Angle(const SceneObject& object, const glm::vec3& axis) {
    const glm::quat q = object.GetTransform().LocalRotation();
    return glm::degrees(glm::angle(q)) * glm::sign(glm::dot(glm::axis(q), axis));
}

const EndStateCase cCases[] = {
    {"PushedAlongItsOwnFrame",
     [](ObjectEffectScene& s) -> Interaction* {
         SceneObject& box = s.AddBox("Box", glm::vec3(0.0f, 0.5f, 0.0f));
         box.GetTransform().SetEulerAngles(glm::vec3(0.0f, 90.0f, 0.0f));  // local +Z is world +X
         auto& push = box.AddComponent<PushInteraction>();
         push.PushDirection = glm::vec3(0.0f, 0.0f, 1500.0f);
         return &push;
     },
     1.0f,
     [](ObjectEffectScene& s) {
         const glm::vec3 p = s.context.Find("Box").GetTransform().Position();
         // A push taken as a world direction would move the box along Z, so a gain in x with z
         // near 0 shows that the box's own frame is used.
         EXPECT_GT(p.x, 1.0f);
         EXPECT_NEAR(p.z, 0.0f, 0.2f);
     }},
    {"PoppedUpAndUntagged",
     [](ObjectEffectScene& s) -> Interaction* {
         SceneObject& cupboard = s.Create("Cupboard");
         cupboard.SetTag("PopupObject");
         auto& popup = cupboard.AddComponent<PopupItemInteraction>();
         popup.Force = 8;
         // The empty Ref between the boxes checks that a hole in the list neither stops the run
         // nor keeps the plate from being reached.
         popup.ObjectsToPopup = {s.AddBox("Cup", glm::vec3(0.0f, 0.5f, 0.0f)), Ref<SceneObject>(),
                                 s.AddBox("Plate", glm::vec3(3.0f, 0.5f, 0.0f))};
         return &popup;
     },
     0.3f,
     [](ObjectEffectScene& s) {
         EXPECT_GT(ObjectEffectScene::Height(s.context.Find("Cup")), 1.5f);
         EXPECT_GT(ObjectEffectScene::Height(s.context.Find("Plate")), 1.5f);
         EXPECT_EQ(s.context.Find("Cupboard").Tag(), "Untagged");
     }},
    {"FireStartedThenPutOut",
     [](ObjectEffectScene& s) -> Interaction* {
         SceneObject& bin = s.Create("Bin");
         s.AddHidden("Fire1", bin);
         // This flame lies one level deeper than Fire1. Neither is handed to the interaction
         // below, yet both must be lit.
         s.AddHidden("Fire2", s.Create("Flames", &bin));
         SceneObject& glass = s.AddBox("ChemicalGlass", glm::vec3(0.0f, 3.0f, 0.0f));
         // Without gravity the glass hangs at height 3 until the fire starts; a height below 2.5
         // in the check then shows that the interaction brought it down.
         glass.GetComponent<RigidBody>()->SetUseGravity(false);
         s.Create("SmokeParticle", &glass);
         auto& fire = bin.AddComponent<StartFireInteraction>();
         fire.ChemicalGlass = glass;
         // The extinguisher: the flames go out, then it goes off.
         SceneObject& extinguisher = s.AddBox("Extinguisher", glm::vec3(4.0f, 0.5f, 0.0f));
         s.Create("SmokeParticles", &extinguisher);
         // The order of these three matters: the check presses the one Interaction that
         // GetComponent returns, which has to be out1, since only out1 leads through the whole
         // chain to out2 and the spray.
         auto& out1 = extinguisher.AddComponent<ParticleInteraction>();
         auto& out2 = extinguisher.AddComponent<ParticleInteraction>();
         auto& spray = extinguisher.AddComponent<FireExtinguisherInteraction>();
         out1.Particles = s.context.Find("Fire1");
         out1.TurnOn = false;
         out1.FollowOnInteraction = out2;
         out2.Particles = s.context.Find("Fire2");
         out2.TurnOn = false;
         out2.FollowOnInteraction = spray;
         return &fire;
     },
     1.2f,
     [](ObjectEffectScene& s) {
         EXPECT_TRUE(s.context.Find("Fire1").ActiveSelf());
         EXPECT_TRUE(s.context.Find("Fire2").ActiveSelf());
         EXPECT_FALSE(s.context.Find("SmokeParticle").ActiveSelf());
         EXPECT_LT(ObjectEffectScene::Height(s.context.Find("ChemicalGlass")), 2.5f);
         // The extinguisher is pressed once the fire burns; its first interaction starts the chain.
         s.context.Find("Extinguisher").GetComponent<Interaction>()->HandleInteraction();
         s.Simulate(0.3f);
         EXPECT_FALSE(s.context.Find("Fire1").ActiveSelf());
         EXPECT_FALSE(s.context.Find("Fire2").ActiveSelf());
         EXPECT_TRUE(s.context.Find("SmokeParticles").ActiveSelf());
         // It stood at 0.5, so within 0.3 seconds the spray must have lifted it by more than 0.3.
         EXPECT_GT(ObjectEffectScene::Height(s.context.Find("Extinguisher")), 0.8f);
     }},
    {"ScaledAndRemoved",
     [](ObjectEffectScene& s) -> Interaction* {
         auto& scale = s.Create("Balloon").AddComponent<ScaleInteraction>();
         scale.ScaleTo = glm::vec3(2.0f);
         // The wait of 1.2 seconds leaves 0.2 after the scaling ends for the component to be
         // removed; the balloon itself stays.
         scale.Time = 1.0f;
         return &scale;
     },
     1.2f,
     [](ObjectEffectScene& s) {
         SceneObject& balloon = s.context.Find("Balloon");
         EXPECT_NEAR(balloon.GetTransform().LocalScale().x, 2.0f, 1e-4f);
         EXPECT_EQ(balloon.GetComponent<ScaleInteraction>(), nullptr);
     }},
    {"DoorTurnedByItsAngle",
     [](ObjectEffectScene& s) -> Interaction* {
         SceneObject& frame = s.Create("DoorFrame");
         SceneObject& door = s.Create("Door", &frame);
         auto& turn = frame.AddComponent<TurnObjectInteraction>();
         // No angle or duration is set, so the 60 degrees reached within 2.1 seconds come from the
         // interaction's own defaults and this row changes with them.
         turn.OpenItem = door;
         return &turn;
     },
     2.1f, [](ObjectEffectScene& s) { EXPECT_NEAR(Angle(s.context.Find("Door"), glm::vec3(0, 1, 0)), 60.0f, 0.1f); }},
    {"DominoesAllFallen",
     [](ObjectEffectScene& s) -> Interaction* {
         auto& row = s.Create("Row").AddComponent<DominoObjectInteraction>();
         for (int i = 0; i < 3; ++i) row.DominoObjects.push_back(s.Create("Piece" + std::to_string(i)));
         return &row;
     },
     1.6f,
     [](ObjectEffectScene& s) {
         for (int i = 0; i < 3; ++i) {
             // Measured against -X, so a piece turned the other way would read -25 and fail. The
             // angle again comes from the defaults.
             EXPECT_NEAR(Angle(s.context.Find("Piece" + std::to_string(i)), glm::vec3(-1, 0, 0)), 25.0f, 0.1f) << i;
         }
         EXPECT_EQ(s.context.Find("Row").GetComponent<DominoObjectInteraction>(), nullptr);
     }},
    {"WobbleOnAfterItsDelay",
     [](ObjectEffectScene& s) -> Interaction* {
         SceneObject& drink = s.Create("Drink");
         auto& filter = s.Create("View").AddComponent<WobbleFilter>();
         // The filter starts disabled, so the check at 1.1 seconds can only pass if the
         // interaction turned it on. It must be off again 5 seconds later, at about 6.1.
         filter.SetEnabled(false);
         auto& drunk = drink.AddComponent<DrunkInteraction>();
         drunk.CameraFilter = filter;
         return &drunk;
     },
     1.1f,
     [](ObjectEffectScene& s) {
         EXPECT_TRUE(s.context.Find("View").GetComponent<WobbleFilter>()->IsApplied());
         s.Simulate(5.0f);
         EXPECT_FALSE(s.context.Find("View").GetComponent<WobbleFilter>()->IsApplied());
     }},
    {"DistortionFoundInTheSceneOnThenOff",
     [](ObjectEffectScene& s) -> Interaction* {
         // Unlike in the wobble row, nothing links the filter to the interaction, which has to
         // look it up by itself.
         s.Create("View").AddComponent<DistortionFilter>().SetEnabled(false);
         return &s.Create("Coffee").AddComponent<CoffeeInteraction>();
     },
     1.1f,
     [](ObjectEffectScene& s) {
         EXPECT_TRUE(s.context.Find("View").GetComponent<DistortionFilter>()->IsApplied());
         s.Simulate(5.0f);
         EXPECT_FALSE(s.context.Find("View").GetComponent<DistortionFilter>()->IsApplied());
     }},
    {"TextChangedOnScreenAndInTheWorld",
     [](ObjectEffectScene& s) -> Interaction* {
         auto& change = s.Create("Sign").AddComponent<ChangeTextInteraction>();
         change.TextToChange = s.Create("Label").AddComponent<Text>();
         change.TextMeshText = s.Create("Board").AddComponent<TextMesh>();
         // No game time follows the press, so both texts must change within the press itself.
         change.NewText = "Closed";
         return &change;
     },
     0.0f,
     [](ObjectEffectScene& s) {
         EXPECT_EQ(s.context.Find("Label").GetComponent<Text>()->GetText(), "Closed");
         EXPECT_EQ(s.context.Find("Board").GetComponent<TextMesh>()->Text, "Closed");
     }},
    {"RocketLaunchedAndGone",
     [](ObjectEffectScene& s) -> Interaction* {
         SceneObject& rocket = s.AddBox("Rocket", glm::vec3(0.0f, 0.5f, 0.0f), true);
         rocket.GetTransform().SetEulerAngles(glm::vec3(-90.0f, 0.0f, 0.0f));  // forward is up
         return &rocket.AddComponent<ToyRocketInteraction>();
     },
     2.0f,
     [](ObjectEffectScene& s) {
         EXPECT_GT(ObjectEffectScene::Height(s.context.Find("Rocket")), 10.0f);
         // This brings the total to 5.1 seconds, by which time the rocket must be destroyed. Its
         // absence is asked of the scene's own Find, which returns a pointer that can be null.
         s.Simulate(3.1f);
         EXPECT_EQ(s.GetScene().Find("Rocket", true), nullptr);
     }},
};

class ObjectEffectEndState : public ::testing::TestWithParam<EndStateCase> {};

TEST_P(ObjectEffectEndState, PressLeavesTheWorldInTheKindsEndState) {
    ObjectEffectScene scene;
    Interaction* interaction = GetParam().build(scene);
    // One frame runs between building and pressing, so build must return a pointer that is still
    // valid after it.
    scene.Step();
    ASSERT_NE(interaction, nullptr);
    interaction->HandleInteraction();
    scene.Simulate(GetParam().seconds);
    GetParam().check(scene);
    // Counted last, so errors logged while building, pressing or in the further simulation of a
    // check are included.
    EXPECT_EQ(scene.context.Logs().Count(LogLevel::Error), 0u);
}

// Google Test builds the test's name from this, so it must be unique in the table and hold just
// letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<EndStateCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Kinds, ObjectEffectEndState, ::testing::ValuesIn(cCases), CaseName);

}  // namespace

}  // namespace bw::test
