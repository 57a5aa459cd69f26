/*
 * Follows points from an ItemInteract record to the Game's two tallies: the running total, which
 * takes the record's own score, and the level points that fill the completion bar. Records are
 * created before the first step and then used directly or through a trigger volume. The tests
 * cover repeated use, shared groups, the unlock threshold, a scene without a Game, and which
 * visitors and enabled parts make a volume pay or run.
 */
#include "InteractionScene.h"

#include "interactions/ColliderInteractionTrigger.h"
#include "interactions/ItemInteract.h"
#include "level/Game.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bw {
namespace {

using test::InteractionScene;
using test::ProbeInteraction;

// Creates a record on an object of its own. Every caller does this before the first step, so that
// the level maximum can take in all of them.
ItemInteract& AddRecord(InteractionScene& place, const std::string& name, int score, const std::string& group) {
    ItemInteract& record = place.Create(name).AddComponent<ItemInteract>();
    record.ItemName = name;
    record.CollisionScore = score;
    record.InteractionGroup = group;
    return record;
}

TEST(ItemInteractScore, PaysItsPointsOnceHoweverOftenTheButtonIsPressed) {
    InteractionScene place;
    Game& game = place.AddGame();
    ItemInteract& vase = AddRecord(place, "Vase", 25, "");
    // Never used by the test. It exists so that the vase is one of two items, which makes the
    // expected bar exactly 1/2.
    AddRecord(place, "Lamp", 5, "");
    place.Step();

    vase.HandleInteractionScore();
    vase.HandleInteractionScore();

    EXPECT_TRUE(vase.Interacted);
    EXPECT_EQ(Game::TotalScore, 25);
    // Level points go up by a fixed amount per item, independent of the 25 that the vase adds to
    // the running total.
    EXPECT_EQ(game.Points().Current(), Game::itemInteractScoreAmt);
    EXPECT_FLOAT_EQ(game.LevelCompleteBar->FillAmount(), 0.5f);
}

// Shows how the tallies part when records share a group. In MixedGroups four records pay 4 x 10 =
// 40, but the two Cups count as one, leaving three units of 10 and so 30 points out of 30.
struct GroupCase {
    const char* name;
    std::vector<std::string> groups;  // one record each, all used in order
    int total;                        // running score: every record pays its 10
    int points;                       // level points after all were used
    int maximum;
};

class GroupCounting : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupCounting, EveryRecordPaysButAGroupMovesTheBarOnce) {
    const GroupCase& c = GetParam();
    InteractionScene place;
    Game& game = place.AddGame();
    std::vector<ItemInteract*> records;
    for (size_t i = 0; i < c.groups.size(); ++i) {
        records.push_back(&AddRecord(place, "Item" + std::to_string(i), 10, c.groups[i]));
    }
    place.Step();
    // Uses every record, so points must end equal to the maximum. If a group were counted
    // differently in the two, the bar could never fill or would run over.
    for (ItemInteract* record : records) record->HandleInteractionScore();

    EXPECT_EQ(Game::TotalScore, c.total);
    EXPECT_EQ(game.Points().Current(), c.points);
    EXPECT_EQ(game.Points().Maximum(), c.maximum);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroupCounting,
                         ::testing::Values(GroupCase{"SharedGroupCountsOnce", {"Cups", "Cups"}, 20, 10, 10},
                                           GroupCase{"EmptyGroupsCountAlone", {"", ""}, 20, 20, 20},
                                           GroupCase{"MixedGroups", {"Cups", "", "Cups", "Plates"}, 40, 30, 30}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ItemInteractScore, ASharedGroupMovesTheBarOnlyForTheFirstRecord) {
    InteractionScene place;
    Game& game = place.AddGame();
    ItemInteract& cup = AddRecord(place, "Cup", 10, "Cups");
    ItemInteract& mug = AddRecord(place, "Mug", 10, "Cups");
    // With the two Cups records counting as one unit, the lamp is the second unit. The first cup
    // therefore fills half the bar and the mug adds nothing, though it is still marked as used.
    AddRecord(place, "Lamp", 10, "");
    place.Step();

    cup.HandleInteractionScore();
    const float afterFirst = game.LevelCompleteBar->FillAmount();
    mug.HandleInteractionScore();

    EXPECT_FLOAT_EQ(afterFirst, 0.5f);
    EXPECT_FLOAT_EQ(game.LevelCompleteBar->FillAmount(), 0.5f);
    EXPECT_TRUE(mug.Interacted);
}

TEST(ItemInteractScore, PassingTheUnlockShareOffersTheNextPlace) {
    InteractionScene place;
    // Reports every place as still locked, so there is something left to offer. It is set on the
    // Game class before the Game is added.
    Game::UnlockCheck = [](std::string_view) { return false; };
    Game& game = place.AddGame();
    std::vector<ItemInteract*> records;
    for (int i = 0; i < 4; ++i) records.push_back(&AddRecord(place, "Item" + std::to_string(i), 1, ""));
    place.Step();

    records[0]->HandleInteractionScore();
    records[1]->HandleInteractionScore();
    EXPECT_FALSE(game.LevelUnlockedPanel->ActiveSelf()) << "a share of exactly 0.5 does not pass 0.5";
    // Four equal records give shares of 0.25, 0.5 and 0.75. The third is the first to be strictly
    // greater than one half.
    records[2]->HandleInteractionScore();
    EXPECT_TRUE(game.LevelUnlockedPanel->ActiveSelf());
}

// No Game is added here, so the record must cope without one: it is marked as used while the total
// stays at 0.
TEST(ItemInteractScore, WithoutALevelControllerOnlyMarksItselfUsed) {
    InteractionScene place;
    ItemInteract& record = AddRecord(place, "Vase", 25, "");
    place.Step();

    record.HandleInteractionScore();

    EXPECT_TRUE(record.Interacted);
    EXPECT_EQ(Game::TotalScore, 0);
}

// ---- trigger volumes ---------------------------------------------------------------------------------------------

struct TriggerCase {
    const char* name;
    // Tag of the object that moves into the volume, not of the volume itself.
    std::string enteringTag;
    bool giveScore;
    bool recordEnabled;
    bool interactionEnabled;
    // Expected results. Scoring and running are kept apart because either can be switched off
    // while the other still happens.
    bool scored;
    bool ran;
};

class TriggerVolume : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerVolume, EnteringPaysAndRunsWhatIsSwitchedOn) {
    const TriggerCase& c = GetParam();
    InteractionScene place;
    place.AddGame();
    SceneObject& volume = place.Create("Doormat");
    volume.AddComponent<BoxCollider>().SetIsTrigger(true);
    ItemInteract& record = volume.AddComponent<ItemInteract>();
    record.CollisionScore = 10;
    // The record and the probe sit on the same object as the trigger, and each can be disabled on
    // its own.
    record.SetEnabled(c.recordEnabled);
    auto& probe = volume.AddComponent<ProbeInteraction>();
    probe.SetEnabled(c.interactionEnabled);
    volume.AddComponent<ColliderInteractionTrigger>().GiveScore = c.giveScore;

    // Starts 5 units away and is stepped once there, so moving it to the origin is a real entry
    // and not an overlap present from the beginning.
    SceneObject& visitor = place.AddBox("Visitor", glm::vec3(0.0f, 0.0f, 5.0f), true);
    visitor.SetTag(c.enteringTag);
    place.Step();
    visitor.GetTransform().SetPosition(glm::vec3(0.0f));
    // Several frames inside the volume. The run count must still be 1, so staying in does not
    // count as entering again.
    place.Step(3);

    EXPECT_EQ(record.Interacted, c.scored);
    EXPECT_EQ(Game::TotalScore, c.scored ? 10 : 0);
    EXPECT_EQ(probe.Runs, c.ran ? 1 : 0);
}

// The first five rows vary only the tag, with everything switched on. DriveToObject and
// DriveObject differ by two letters but have opposite results. The last three rows keep the pet's
// tag and switch off one part each.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerVolume,
    ::testing::Values(TriggerCase{"PetScoresAndRuns", "Player", true, true, true, true, true},
                      TriggerCase{"DeliveryVehicle", "DriveToObject", true, true, true, true, true},
                      TriggerCase{"CollideObject", "CollideObject", true, true, true, true, true},
                      TriggerCase{"DrivenCarDoesNotSetItOff", "DriveObject", true, true, true, false, false},
                      TriggerCase{"UntaggedDoesNothing", "Untagged", true, true, true, false, false},
                      TriggerCase{"GiveScoreOffRunsOnly", "Player", false, true, true, false, true},
                      TriggerCase{"DisabledRecordRunsOnly", "Player", true, false, true, false, true},
                      TriggerCase{"DisabledInteractionScoresOnly", "Player", true, true, false, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bw
