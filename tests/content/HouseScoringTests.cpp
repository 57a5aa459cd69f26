#include "ReportFields.h"
#include "Runner.h"

#include "interactions/ColliderInteractionTrigger.h"
#include "interactions/Interaction.h"
#include "interactions/ItemCollision.h"
#include "interactions/ItemInteract.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace bw {
namespace {

// The 17 tags the pet's action dispatcher acts on.
const std::set<std::string> cActionTags = {
    "HitObject",     "ScratchObject",  "EatDrinkObject",  "SleepObject",   "SwitchOnObject", "HitWithPawObject",
    "JumpAtObject",  "RideObject",     "DriveObject",     "MoveAwayObject", "GiveItemObject", "DriveToObject",
    "ClimbObject",   "PopupObject",    "TimeTrialObject", "WaitTimeObject", "BuildObject"};

// Inside the rooms (walls at x -12..12, z -6..6) and low enough for the pet to touch, standing or jumping.
bool WithinReach(const glm::vec3& p) {
    return p.x > -12.0f && p.x < 12.0f && p.z > -6.0f && p.z < 6.0f && p.y > -0.1f && p.y < 2.2f;
}

// Why a scoring record on `o` cannot be paid by a player, or empty when it can: through the action button (an
// action tag and a collider the pet's trigger volume can touch), or by walking into its trigger volume.
std::string ActionPathProblem(const SceneObject& o) {
    const glm::vec3 at = o.GetTransform().Position();
    if (!WithinReach(at)) return "out of the pet's reach";
    const bool tagged = cActionTags.count(o.Tag()) > 0;
    const auto* trigger = o.GetComponent<ColliderInteractionTrigger>();
    if (!tagged && !(trigger && trigger->GiveScore)) return "neither an action tag nor a scoring trigger volume";
    const Collider* collider = o.GetComponentInChildren<Collider>();
    if (!collider) return "no collider for the pet to touch";
    if (!tagged && !collider->IsTrigger()) return "its trigger volume is a solid";
    return {};
}

class HouseScoringTest : public ::testing::Test {
protected:
    HouseScoringTest() {
        Log::SetEcho(false);
        KeyValueStore::SetCurrent(nullptr);
    }
    ~HouseScoringTest() override {
        ReportFields::Clear();
        KeyValueStore::SetCurrent(nullptr);
        Log::SetEcho(true);
    }
    // Loads the House and hands back what `inspect` makes of its scene before the first frame.
    static nlohmann::json InspectHouse(ReportFields::Field inspect) {
        ReportFields::Add("inspected", std::move(inspect));
        RunnerOptions o;
        o.headless = true;
        o.scene = "Game";
        o.frames = 0;
        o.framesGiven = true;
        o.noInput = true;
        const Runner::Outcome out = Runner(o).Execute();
        EXPECT_EQ(out.exitCode, 0) << out.error;
        return out.report["inspected"];
    }
};

}  // namespace

TEST_F(HouseScoringTest, EveryScoredObjectHasAnActionPathAPlayerCanUse) {
    const nlohmann::json found = InspectHouse([](Engine& engine) {
        nlohmann::json items = nlohmann::json::array();
        for (const ItemInteract* item : engine.CurrentScene().FindComponents<ItemInteract>(true)) {
            const SceneObject& o = item->Object();
            items.push_back({{"name", o.Name()},
                             {"item", item->ItemName},
                             {"interaction", o.GetComponent<Interaction>() != nullptr},
                             {"problem", ActionPathProblem(o)}});
        }
        return items;
    });
    ASSERT_GE(found.size(), 20u) << "the House's scored objects: " << found.dump();
    std::set<std::string> names;
    for (const auto& item : found) {
        names.insert(item["name"].get<std::string>());
        EXPECT_EQ(item["problem"], "") << item["name"] << " (" << item["item"] << ")";
        EXPECT_FALSE(item["item"].get<std::string>().empty()) << item["name"] << " pays under no item name";
    }
    // A few that the House's demo and its rooms are built around.
    for (const char* name : {"Sofa", "ToyMouse", "Balloon", "FoodBowl", "Bed", "BallLauncher"}) {
        EXPECT_EQ(names.count(name), 1u) << name;
    }
}

TEST_F(HouseScoringTest, EveryKnockAboutObjectCanBeBumpedAndFlies) {
    const nlohmann::json found = InspectHouse([](Engine& engine) {
        nlohmann::json items = nlohmann::json::array();
        for (const ItemCollision* item : engine.CurrentScene().FindComponents<ItemCollision>(true)) {
            const SceneObject& o = item->Object();
            const Collider* collider = o.GetComponentInChildren<Collider>();
            items.push_back({{"name", o.Name()},
                             {"reach", WithinReach(o.GetTransform().Position())},
                             {"body", o.GetComponent<RigidBody>() != nullptr},
                             {"solid", collider && !collider->IsTrigger()},
                             {"glass", item->IsGlassCeramic},
                             {"tin", item->IsTin}});
        }
        return items;
    });
    int glass = 0, tin = 0;
    for (const auto& item : found) {
        EXPECT_TRUE(item["reach"].get<bool>()) << item["name"];
        EXPECT_TRUE(item["body"].get<bool>()) << item["name"] << " has no rigid body to throw";
        EXPECT_TRUE(item["solid"].get<bool>()) << item["name"] << " has no solid collider to be bumped";
        glass += item["glass"].get<bool>();
        tin += item["tin"].get<bool>();
    }
    EXPECT_GE(glass, 2) << "glass and ceramic";
    EXPECT_GE(tin, 1);
    EXPECT_GT(static_cast<int>(found.size()), glass + tin) << "and at least one that thuds";
}

}  // namespace bw
