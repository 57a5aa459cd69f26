/*
 * Tests what creating a Game does with the choices made beforehand: which pet model stays active,
 * whether scratch tags survive, and where an accessory is worn. The choices are static fields of
 * Game, so each test sets them before LevelScene's Load creates the level. Some results are ready
 * when Load returns, while the tag and mission checks first run a step.
 */
#include "LevelScene.h"

#include "level/AchievementHandler.h"
#include "platform/graphics/LayerMask.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace bw {
namespace {

using test::LevelScene;
using test::PlaceSetup;

// `chosen` is empty when the player picked nothing. The type is given apart from the name, so a
// case can pair any name with any type.
struct PetCase {
    const char* name;
    std::optional<std::string> chosen;
    Game::PetType chosenType;
    const char* activePet;  // nullptr: no model is active
    Game::PetType expectedType;
};

class PetChoice : public ::testing::TestWithParam<PetCase> {};

// Both models are checked, not just the expected one, so a second pet left active also fails.
TEST_P(PetChoice, LeavesExactlyTheMatchingModelActive) {
    const PetCase& c = GetParam();
    LevelScene place;
    Game::PetName = c.chosen;
    Game::CurrentPetType = c.chosenType;
    Game& game = place.Load();
    for (const char* model : {"Sammy", "Whiskers"}) {
        const bool expected = c.activePet && std::string(model) == c.activePet;
        EXPECT_EQ(place.Find(model).ActiveSelf(), expected) << model;
    }
    // An unknown name must leave the reference null, not pointing at an inactive model.
    EXPECT_EQ(game.PetPlayer.Get(), c.activePet ? &place.Find(c.activePet) : nullptr);
    EXPECT_EQ(Game::CurrentPetType, c.expectedType);
    EXPECT_TRUE(place.context.Logs().Contains("Game Awake"));
}

// With no choice, the type changes from Cat to NotCat along with the default pet. With "sammy"
// chosen the type stays Cat, so it isn't derived from the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PetChoice,
    ::testing::Values(
        PetCase{"NoneChosenLoadsSammyAsNotCat", std::nullopt, Game::PetType::Cat, "Sammy", Game::PetType::NotCat},
        PetCase{"LowerCaseMatchesTheModel", "sammy", Game::PetType::Cat, "Sammy", Game::PetType::Cat},
        PetCase{"UpperCaseMatchesTheModel", "WHISKERS", Game::PetType::Cat, "Whiskers", Game::PetType::Cat},
        PetCase{"UnknownNameLeavesNoPet", "Rex", Game::PetType::NotCat, nullptr, Game::PetType::NotCat}),
    [](const auto& param) { return std::string(param.param.name); });

// The sofa is created and tagged after Load, so it's the following step that has to remove the
// tag.
TEST(GameCreation, WithoutAChoiceTheDefaultPetIsRecordedAndScratchObjectsLoseTheirTag) {
    LevelScene place;
    place.Load();
    SceneObject& sofa = place.context.Create("Sofa");
    sofa.SetTag("ScratchObject");
    place.Step();
    EXPECT_EQ(Game::PetName, std::optional<std::string>("Sammy"));
    EXPECT_EQ(sofa.Tag(), "Untagged");
}

// The counterpart of the test above: the same sofa and the same step, but with a cat the tag must
// remain.
TEST(GameCreation, ACatKeepsTheScratchTags) {
    LevelScene place;
    Game::PetName = "Whiskers";
    Game::CurrentPetType = Game::PetType::Cat;
    place.Load();
    SceneObject& sofa = place.context.Create("Sofa");
    sofa.SetTag("ScratchObject");
    place.Step();
    EXPECT_EQ(sofa.Tag(), "ScratchObject");
}

// Having no pet model must not cut the set-up short: the mission points are still counted, while
// the accessory is never reached.
TEST(GameCreation, AnUnknownPetStillCollectsTheMissionObjects) {
    LevelScene place;
    Game::PetName = "Rex";
    PlaceSetup setup;
    setup.achievementGroups = {"", "Kitchen"};
    Game& game = place.Load(setup);
    place.Step();
    EXPECT_EQ(game.Points().Maximum(), 20);
    EXPECT_FALSE(place.context.Logs().Contains("CurrentAccessory"));
}

struct AccessoryCase {
    const char* name;
    const char* accessory;
    const char* scene;
    const char* wornUnder;  // nullptr: nothing is put on
};

class Accessory : public ::testing::TestWithParam<AccessoryCase> {};

TEST_P(Accessory, IsPutOnTheMatchingWearPointOrNotAtAll) {
    const AccessoryCase& c = GetParam();
    LevelScene place;
    Game::PetName = "Sammy";
    Game::CurrentAccessory = c.accessory;
    PlaceSetup setup;
    setup.scene = c.scene;
    place.Load(setup);
    SceneObject* item = place.context.GetScene().Find(c.accessory, true);
    if (!c.wornUnder) {
        // For these cases the absence of the object is the whole result, so the test ends before
        // the parent checks.
        EXPECT_EQ(item, nullptr);
        return;
    }
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Parent(), nullptr);
    EXPECT_EQ(item->Parent()->Name(), c.wornUnder);
    // The chain runs from the item to its wear point, to one object in between, and then to the
    // pet's model.
    EXPECT_EQ(item->Parent()->Parent()->Parent(), &place.Find("Sammy"));
    // A zero local position means the item sits exactly on the wear point, with no offset kept
    // from loading.
    EXPECT_EQ(item->GetTransform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(place.context.Logs().Contains(std::string("CurrentAccessory : ") + c.accessory));
}

INSTANTIATE_TEST_SUITE_P(Cases, Accessory,
                         ::testing::Values(AccessoryCase{"HatOnTheHatPoint", "TopHat", "Game", "HatPoint"},
                                           AccessoryCase{"GlassesOnTheGlassesPoint", "RoundGlasses", "Game",
                                                         "GlassesPoint"},
                                           AccessoryCase{"NoneLoadsNothing", "None", "Game", nullptr},
                                           AccessoryCase{"LowerCaseNoneLoadsNothing", "none", "Game", nullptr},
                                           AccessoryCase{"EmptyLoadsNothing", "", "Game", nullptr}),
                         [](const auto& param) { return std::string(param.param.name); });

// "Band" and "Brim" are checked beside the hat because setting the layer on the root alone would
// leave the children on their old one.
TEST(GameCreation, InATutorialSceneTheAccessoryAndItsChildrenAreOnTheNoLightLayer) {
    LevelScene place;
    Game::PetName = "Sammy";
    Game::CurrentAccessory = "TopHat";
    PlaceSetup setup;
    setup.scene = "TutorialRoom";
    place.Load(setup);
    const int noLight = LayerMask::NameToLayer("NoLight");
    EXPECT_EQ(place.Find("TopHat").Layer(), noLight);
    EXPECT_EQ(place.Find("Band").Layer(), noLight);
    EXPECT_EQ(place.Find("Brim").Layer(), noLight);
}

// An accessory that can't be loaded costs only a warning naming its path; the pet itself must
// still be chosen and active.
TEST(GameCreation, AMissingAccessoryLeavesThePetWithoutOne) {
    LevelScene place;
    Game::PetName = "Sammy";
    Game::CurrentAccessory = "Monocle";
    Game& game = place.Load();
    EXPECT_EQ(game.PetPlayer.Get(), &place.Find("Sammy"));
    EXPECT_TRUE(place.Find("Sammy").ActiveSelf());
    EXPECT_TRUE(place.context.Logs().Contains(LogLevel::Warning, "Accessories/Monocle"));
}

}  // namespace
}  // namespace bw
