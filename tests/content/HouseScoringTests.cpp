/*
 * Inspects the House from the inside, through a scene context instead of a Runner and its report.
 * Most tests read the scene as loaded and ask whether each scoring object can really be reached,
 * touched or knocked about by the pet, and whether the rooms host the kinds of interaction they
 * are meant to show. Where a check depends on the running game, the test steps the context first.
 * The last test plays a little by hand, with button presses, joystick and placement, to show that
 * a scored object does pay.
 */
#include "interactions/AnimationInteraction.h"
#include "interactions/BarrelExploder.h"
#include "interactions/Bounce.h"
#include "interactions/BounceUpDown.h"
#include "interactions/ChangeTextInteraction.h"
#include "interactions/CheckRigidBody.h"
#include "interactions/ColliderInteractionTrigger.h"
#include "interactions/DisableScriptInteraction.h"
#include "interactions/EmoteInteraction.h"
#include "interactions/EnableProps.h"
#include "interactions/ExplodeCollide.h"
#include "interactions/Interaction.h"
#include "interactions/ItemCollision.h"
#include "interactions/ItemInteract.h"
#include "interactions/RemoveInSeconds.h"
#include "interactions/RepeatSpin.h"
#include "interactions/ScaleInteraction.h"
#include "interactions/ShaderPropertyInteraction.h"
#include "interactions/TriggerEnable.h"
#include "interactions/WinItemInteraction.h"
#include "level/Game.h"
#include "pet/HandleObjectAction.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace bw {
namespace {

// The tags the pet's action dispatcher acts on.
bool IsActionTag(const std::string& tag) {
    // Reads the dispatcher's own list, so the scoring checks follow when a tag is added or removed
    // there.
    const auto& tags = HandleObjectAction::ActionTags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Inside the rooms (walls at x -12..12, z -6..6) and low enough for the pet to touch, standing or jumping.
bool WithinReach(const glm::vec3& p) {
    // The limits themselves are outside: y 2.1 is in reach, y 2.2 is not. The small allowance
    // below 0 accepts objects whose origin lies just under the floor. Only the object's position
    // is tested, not the extent of its collider.
    return p.x > -12.0f && p.x < 12.0f && p.z > -6.0f && p.z < 6.0f && p.y > -0.1f && p.y < 2.2f;
}

// Why a scoring record on `o` cannot be paid by a player, or empty when it can: through the action button (an
// action tag and a collider the pet's trigger volume can touch), or by walking into its trigger volume.
std::string ActionPathProblem(const SceneObject& o) {
    // The tests run in order and the first problem found is the one returned, so an object with
    // two faults shows the second only once the first is mended.
    const glm::vec3 at = o.GetTransform().Position();
    if (!WithinReach(at)) return "out of the pet's reach";
    const bool tagged = IsActionTag(o.Tag());
    const auto* trigger = o.GetComponent<ColliderInteractionTrigger>();
    // Either way to score is enough. A ColliderInteractionTrigger counts only with GiveScore set,
    // since without it walking in pays nothing.
    if (!tagged && !(trigger && trigger->GiveScore)) return "neither an action tag nor a scoring trigger volume";
    // The collider may sit on a child, as it does when the visible parts hang below the scored
    // object.
    const Collider* collider = o.GetComponentInChildren<Collider>();
    if (!collider) return "no collider for the pet to touch";
    // Applies only to objects without an action tag. A tagged one may be solid, because the pet's
    // own trigger volume does the touching; an untagged one has to be walked into.
    if (!tagged && !collider->IsTrigger()) return "its trigger volume is a solid";
    return {};
}

// Each test gets a fresh fixture with its own context, so a pet moved in one test does not carry
// over to the next. The fatal check in SetUp keeps a test body from running on a place that did
// not load.
class HouseScoringTest : public ::testing::Test {
  protected:
    // The House as its file holds it: loaded, no frame run yet.
    void SetUp() override { ASSERT_TRUE(ctx.LoadPlace("Game")); }
    test::GameSceneContext ctx;
};

}  // namespace

TEST_F(HouseScoringTest, EveryScoredObjectHasAnActionPathAPlayerCanUse) {
    const std::vector<ItemInteract*> scored = ctx.GetScene().FindComponents<ItemInteract>(true);
    // Without this floor an empty list would let the loop below pass without checking anything.
    ASSERT_GE(scored.size(), 20u);
    std::set<std::string> names;
    for (const ItemInteract* item : scored) {
        const SceneObject& o = item->Object();
        // A set, so several objects of one name count once and the lookup further down gives
        // either 0 or 1.
        names.insert(o.Name());
        // Comparing with the empty string prints the reason when it fails, beside the object and
        // its item name.
        EXPECT_EQ(ActionPathProblem(o), "") << o.Name() << " (" << item->ItemName << ")";
        EXPECT_FALSE(item->ItemName.empty()) << o.Name() << " pays under no item name";
    }
    // A few that the House's demo and its rooms are built around.
    for (const char* name : {"Sofa", "ToyMouse", "Balloon", "FoodBowl", "Bed", "BallLauncher"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

// Being knocked about needs three things together: a place within reach, a rigid body to be moved,
// and a solid collider to be hit. The checks are not fatal, so one run lists each object that
// lacks something.
TEST_F(HouseScoringTest, EveryKnockAboutObjectCanBeBumpedAndFlies) {
    const std::vector<ItemCollision*> found = ctx.GetScene().FindComponents<ItemCollision>(true);
    int glass = 0, tin = 0;
    for (const ItemCollision* item : found) {
        const SceneObject& o = item->Object();
        const Collider* collider = o.GetComponentInChildren<Collider>();
        EXPECT_TRUE(WithinReach(o.GetTransform().Position())) << o.Name();
        EXPECT_NE(o.GetComponent<RigidBody>(), nullptr) << o.Name() << " has no rigid body to throw";
        EXPECT_TRUE(collider && !collider->IsTrigger()) << o.Name() << " has no solid collider to be bumped";
        // The flags are added as 0 or 1, and glass comes first: an item marked both glass and tin
        // counts as glass only, so no item is counted twice.
        glass += item->IsGlassCeramic;
        tin += item->IsTin && !item->IsGlassCeramic;
    }
    EXPECT_GE(glass, 2) << "glass and ceramic";
    EXPECT_GE(tin, 1);
    // What is neither glass nor tin is left over. With 2 glass and 1 tin, a fourth item is needed
    // to pass.
    EXPECT_GT(static_cast<int>(found.size()), glass + tin) << "and at least one that thuds";
}

// The searches before the step see the scene as loaded; the score star is checked after it,
// through the running Game.
TEST_F(HouseScoringTest, HostsAChainOfThreeAndEveryPropMotionTheHouseIsHomeTo) {
    const Scene& scene = ctx.GetScene();
    size_t longestChain = 0;
    for (Interaction* first : scene.FindComponents<Interaction>(true)) {
        // Counts the starting interaction itself. For a chain of A, B and C the walk gives 3 from
        // A, 2 from B and 1 from C, so starting from each one finds the longest without knowing
        // where chains begin. The cap of 10 ends the walk when a chain leads back into itself.
        size_t length = 1;
        for (Interaction* next = first->FollowOnInteraction.Get(); next && length < 10;
             next = next->FollowOnInteraction.Get()) {
            ++length;
        }
        longestChain = std::max(longestChain, length);
    }
    EXPECT_GE(longestChain, 3u) << "a follow-on chain of three";
    EXPECT_FALSE(scene.FindComponents<BounceUpDown>(true).empty()) << "something bounces";
    EXPECT_FALSE(scene.FindComponents<RepeatSpin>(true).empty()) << "something spins";
    EXPECT_FALSE(scene.FindComponents<EnableProps>(true).empty()) << "props that appear for a while";
    EXPECT_FALSE(scene.FindComponents<ExplodeCollide>(true).empty()) << "something that shatters";
    EXPECT_FALSE(scene.FindComponents<BarrelExploder>(true).empty()) << "something that flattens";
    EXPECT_FALSE(scene.FindComponents<TriggerEnable>(true).empty()) << "a trigger area that swaps two objects";
    // One frame has to run before Game::Instance and its star image are asked for; both are then
    // checked before they are used.
    ctx.Step();
    const Game* game = Game::Instance.Get();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->ScoreStarImage.Get(), nullptr);
    EXPECT_NE(game->ScoreStarImage->Object().GetComponent<Bounce>(), nullptr) << "the score star bounces";
}

// Asks only that at least one component of each type exists. The messages name the prop that hosts
// it, so they tell what to look for in the scene when a kind has gone.
TEST_F(HouseScoringTest, HostsEveryObjectEffectScoringAndHelperKindOfTheIndoorProps) {
    const Scene& scene = ctx.GetScene();
    EXPECT_FALSE(scene.FindComponents<ScaleInteraction>(true).empty()) << "a cushion that puffs up";
    EXPECT_FALSE(scene.FindComponents<ShaderPropertyInteraction>(true).empty()) << "a shade that glows";
    EXPECT_FALSE(scene.FindComponents<AnimationInteraction>(true).empty()) << "a music box that plays";
    EXPECT_FALSE(scene.FindComponents<DisableScriptInteraction>(true).empty()) << "a fan that is switched off";
    EXPECT_FALSE(scene.FindComponents<ChangeTextInteraction>(true).empty()) << "a board whose text changes";
    EXPECT_FALSE(scene.FindComponents<EmoteInteraction>(true).empty()) << "a mirror the pet reacts to";
    EXPECT_FALSE(scene.FindComponents<WinItemInteraction>(true).empty()) << "a trophy";
    EXPECT_FALSE(scene.FindComponents<CheckRigidBody>(true).empty()) << "a body check";
    EXPECT_FALSE(scene.FindComponents<RemoveInSeconds>(true).empty()) << "something that goes away";
}

TEST_F(HouseScoringTest, AfterTheFirstRunHelpTheJoystickWalksThePetAndTheActionButtonPaysTheSofa) {
    // One frame before the press, so that the help is up and its button can be pressed, and one
    // after it, so that the press has been handled before the walk begins.
    ctx.Step();
    ctx.Press("TutorialPlayButton");
    ctx.Step();
    // A copy of the position, not a reference, so it stays put while the pet walks.
    const glm::vec3 start = ctx.Player().GetTransform().Position();
    ctx.SetJoystick(0.0f, 1.0f);  // south, towards the coffee table and the sofa behind it
    ctx.Simulate(1.0f);
    // South is towards smaller z. From z 1.0 the pet has to get below -1.0 within the second.
    EXPECT_LT(ctx.Player().GetTransform().Position().z, start.z - 2.0f);
    // Let go of the stick before the pet is placed, or it would walk on from the new spot.
    ctx.SetJoystick(0.0f, 0.0f);
    ctx.Place("CharController", {0.5f, 0.0f, -4.1f});  // in front of the sofa
    // Half a second of frames lets the pet settle and its trigger volume meet the sofa before the
    // button is pressed.
    ctx.Simulate(0.5f);
    ctx.Press("ActionButton");
    ctx.Step();
    // Interacted is the sofa's own record that the action reached it, which is closer to the cause
    // than a changed score.
    EXPECT_TRUE(ctx.Find("Sofa").GetComponent<ItemInteract>()->Interacted);
}

}  // namespace bw
