/*
 * Loads places from their content and checks that missions, people and the time trial are wired to
 * objects that can set them off. Each test builds its own GameSceneContext, gathers components
 * from the loaded scene and compares them with the catalogue, with each other or with the HUD. The
 * mission test runs once for each scene of LevelSequence, while the others name their places.
 * Where the HUD is involved, buttons are pressed and the scene is stepped before the panels are
 * read.
 */
#include "PlaceRuns.h"

#include "characters/EmotionHandler.h"
#include "characters/EmotionTrigger.h"
#include "interactions/ItemCollision.h"
#include "interactions/ItemInteract.h"
#include "level/AchievementHandler.h"
#include "level/BounceClockTimerLevel.h"
#include "level/Game.h"
#include "level/LevelSequence.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardServices.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::GameSceneContext;

// The scene name is used three times: as the JSON file's name, as the place to load and as the
// suffix of the test's name.
struct PlaceMissions {
    std::string scene;
    size_t atLeast;  // distinct missions
};

class PlaceMissionList : public ::testing::TestWithParam<PlaceMissions> {};

// Every mission object names a catalogue mission, sits on something the pet can use or knock, and the panel
// reached from the HUD lists each mission once.
TEST_P(PlaceMissionList, EveryMissionIsInTheCatalogueOnAnObjectThePetCanUseAndListedOnce) {
    // Tested before any scene is loaded, since GTEST_SKIP leaves the test at once and the place
    // counts as skipped, not failed.
    if (!std::filesystem::exists(test::SourceDir() / "content/scenes" / (GetParam().scene + ".json"))) {
        GTEST_SKIP() << GetParam().scene << ".json is not written yet";
    }
    GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace(GetParam().scene));
    ctx.Step(2);
    LeaderboardServices* services = LeaderboardServices::Instance.Get();
    ASSERT_NE(services, nullptr) << "the place holds the achievement front";
    std::set<std::string> names;
    for (AchievementHandler* handler : ctx.GetScene().FindComponents<AchievementHandler>(true)) {
        const SceneObject& o = handler->Object();
        // The map is keyed by stored key and not by the name a handler carries, so the name goes
        // through KeyOf first.
        EXPECT_TRUE(services->AchievementsMap.Contains(LeaderboardServices::KeyOf(handler->AchivementName)))
            << o.Name() << ": " << handler->AchivementName;
        // One of the three components is enough.
        EXPECT_TRUE(o.GetComponent<ItemInteract>() || o.GetComponent<ItemCollision>() ||
                    o.GetComponent<EmotionHandler>())
            << o.Name() << " is not something the pet uses or knocks, nor a person it upsets";
        EXPECT_TRUE(o.ActiveInHierarchy()) << o.Name();
        // Several objects may serve one mission, as the Garden's cabbages do, so names are
        // collected in a set: ten cabbages add one name, both to the minimum below and to the
        // expected number of rows.
        names.insert(handler->AchivementName);
    }
    EXPECT_GE(names.size(), GetParam().atLeast);

    ctx.Press("MissionsButton");
    ctx.Step();
    EXPECT_TRUE(ctx.Find("MissionPanel").ActiveSelf());
    size_t rows = 0;
    for (Transform* child : ctx.Find("MissionScrollContent").GetTransform().Children()) {
        // A destroyed child can still be listed under the content, and counting it would make the
        // rows outnumber the missions.
        if (!child->Object().IsDestroyed()) ++rows;
    }
    // Equality catches both faults: a mission listed once per object gives too many rows, a
    // mission left out gives too few.
    EXPECT_EQ(rows, names.size());
    EXPECT_FALSE(ctx.Logs().Contains(LogLevel::Warning, "AchievementsMap"));
    ctx.Press("CloseMissionsButton");
    ctx.Step();
    EXPECT_FALSE(ctx.Find("MissionPanel").ActiveSelf());
}

// Every place in the level order, each with eight missions at least; a place whose scene file is not written yet
// is skipped by name.
std::vector<PlaceMissions> EveryPlace() {
    std::vector<PlaceMissions> places;
    for (const std::string& scene : LevelSequence::SceneOrder()) places.push_back({scene, 8});
    return places;
}

// EveryPlace runs while GoogleTest registers the tests, before any test body, so it cannot rely on
// a loaded scene. The lambda ends each test's name with its scene, and GoogleTest accepts only
// letters, digits and underscores there, with no name used twice.
INSTANTIATE_TEST_SUITE_P(Places, PlaceMissionList, ::testing::ValuesIn(EveryPlace()),
                         [](const auto& param) { return param.param.scene; });

// The people a player can upset: each person of the place is listed by something near them that sets them off, every
// entry of a trigger's list is a person who reacts, and the House's mirror reaches the people by it.
TEST(PlacePeople, EveryPersonIsSetOffBySomethingAndEveryListedEntryReacts) {
    for (const char* scene : {"Game", "Garden1"}) {
        SCOPED_TRACE(scene);
        GameSceneContext ctx;
        ASSERT_TRUE(ctx.LoadPlace(scene));
        // Holds the objects themselves rather than their names, so two people with the same name
        // are still told apart.
        std::set<const SceneObject*> listed;
        for (EmotionTrigger* trigger : ctx.GetScene().FindComponents<EmotionTrigger>(true)) {
            for (const Ref<SceneObject>& entry : trigger->CharactersToEmote) {
                // Stops the test on an empty entry, because the lines below reach through it.
                ASSERT_NE(entry.Get(), nullptr) << trigger->Object().Name() << " lists nobody";
                EXPECT_NE(entry->GetComponent<EmotionHandler>(), nullptr)
                    << trigger->Object().Name() << " lists " << entry->Name() << ", who does not react";
                listed.insert(entry.Get());
            }
        }
        const std::vector<EmotionHandler*> people = ctx.GetScene().FindComponents<EmotionHandler>(true);
        EXPECT_GE(people.size(), 3u);
        for (const EmotionHandler* person : people) {
            // A set counts an object as 0 or 1, so this asks for at least one trigger; a person
            // listed by several passes too.
            EXPECT_EQ(listed.count(&person->Object()), 1u) << person->Object().Name() << " is set off by nothing";
        }
    }
    GameSceneContext house;
    ASSERT_TRUE(house.LoadPlace("Game"));
    // Only a list that is not empty is asked for here, since the loop above has already checked
    // that each entry in this place reacts.
    const EmotionTrigger* mirror = house.Find("Mirror").GetComponent<EmotionTrigger>();
    ASSERT_NE(mirror, nullptr) << "the mirror's emote reaches no one";
    EXPECT_GE(mirror->CharactersToEmote.size(), 1u);
}

TEST(PlaceMissions, TheGardensCabbagePatchIsACountedMissionOfTenOrMore) {
    GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace("Garden1"));
    int cabbages = 0;
    for (AchievementHandler* handler : ctx.GetScene().FindComponents<AchievementHandler>(true)) {
        // Counts objects, not missions: every cabbage carries its own handler with this same name.
        if (handler->AchivementName != "achievementKnockOver10Cabbages") continue;
        ++cabbages;
        EXPECT_EQ(handler->AchievementGroup, "Cabbages") << "the patch counts its level points once";
    }
    EXPECT_GE(cabbages, 10);
}

TEST(PlaceTimeTrial, TheGardensClockBobsAndItsPressOffersTheRun) {
    GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace("Garden1"));
    ctx.Step(2);
    SceneObject* clock = ctx.GetScene().FindWithTag("TimeTrialObject");
    ASSERT_NE(clock, nullptr);
    EXPECT_NE(clock->GetComponentInChildren<BounceClockTimerLevel>(), nullptr);
    Game& game = *Game::Instance.Get();
    EXPECT_TRUE(game.TimeTrialPanel && game.TimeTrialCompletePanel && game.TimerLabel && game.TimeTrialScoreText)
        << "the HUD template's parts are found by name";

    // The pet is set down 0.9 from the clock along z and given 0.3 seconds of play, so that the
    // action button is pressed with the clock at hand.
    ctx.Place("CharController", clock->GetTransform().Position() + glm::vec3(0.0f, 0.0f, 0.9f));
    ctx.Simulate(0.3f);
    ctx.Press("ActionButton");
    ctx.Step(2);
    EXPECT_TRUE(ctx.Find("TimeTrialPanel").ActiveSelf());
    ctx.Press("StartTimeTrialButton");
    ctx.Step();
    EXPECT_TRUE(Game::TimeTrialMode);
    EXPECT_TRUE(ctx.Find("TimerLabel").ActiveSelf());
    // The label counts down. The extra 0.05 seconds keeps the reading off the whole second, where
    // the digit changes.
    ctx.Simulate(2.05f);
    EXPECT_EQ(ctx.Find("TimerLabel").GetComponent<Text>()->GetText(), "2:58");
}

}  // namespace
}  // namespace bw
