/*
 * Checks the outdoor templates in two ways. The parameterised test instantiates a template into a
 * fresh MoveScene, hands the new root to that row's own check, then runs the scene and reads the
 * log for errors and warnings. The play tests place templates and the pet at fixed spots, let
 * things settle, call HandleInteraction and look at the result after some simulated time. Their
 * distances and waits depend on the shapes and timing stored in the templates, so a change there
 * can call for new numbers here.
 */
#include "MoveScene.h"

#include "interactions/ClimbObjectInteraction.h"
#include "interactions/FollowYouInteraction.h"
#include "interactions/ItemInteract.h"
#include "interactions/JumpInteraction.h"
#include "interactions/MoveCameraInteraction.h"
#include "interactions/MoveToMultiPointInteraction.h"
#include "interactions/MoveToPointInteraction.h"
#include "interactions/StopFollowingCollider.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace bw {
namespace {

using test::MoveScene;

// One row of the table: the template to load and a check of its fresh root. The check returns a
// result with a reason rather than asserting, so the shared test can report it and carry on.
struct TemplateCase {
    const char* path;
    std::function<::testing::AssertionResult(SceneObject&)> configured;
};

::testing::AssertionResult Fails(const std::string& why) { return ::testing::AssertionFailure() << why; }

::testing::AssertionResult TriggerTagged(SceneObject& root, const std::string& tag) {
    SceneObject* found = nullptr;
    // The walk covers the whole scene that holds the root, not just the root's children, so a
    // matching trigger anywhere in the scene counts. A collider that has the tag but is solid is
    // passed over.
    root.GetScene().VisitObjects([&](SceneObject& o) {
        const Collider* c = o.GetComponent<Collider>();
        if (o.CompareTag(tag) && c && c->IsTrigger()) found = &o;
        return found == nullptr;
    });
    return found ? ::testing::AssertionSuccess() : Fails("no trigger tagged " + tag);
}

::testing::AssertionResult AnimatorKnows(SceneObject& object, const std::string& parameter) {
    const Animator* animator = object.GetComponentInChildren<Animator>();
    if (!animator) return Fails(object.Name() + " has no animator");
    if (!animator->HasParameter(parameter)) return Fails("animator lacks " + parameter);
    return ::testing::AssertionSuccess();
}

class OutdoorTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(OutdoorTemplate, InstantiatesConfiguredAndRunsWithoutErrors) {
    const TemplateCase& c = GetParam();
    MoveScene place;
    Result<SceneObject*> made = TryInstantiate(place.GetScene(), c.path);
    // This has to stop the test, because the next line dereferences the value. The row's own check
    // is only expected, so the simulation and the log check still run when it fails.
    ASSERT_TRUE(made.Ok()) << made.Error();
    EXPECT_TRUE(c.configured(*made.Value()));
    // Half a second of running lets problems show that appear only once the components are at
    // work. The log is read afterwards, so lines written during loading count too.
    place.Simulate(0.5f);
    for (const LogLine& line : place.Logs().Lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << c.path << ": " << line.text;
        EXPECT_NE(line.level, LogLevel::Warning) << c.path << ": " << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outdoor, OutdoorTemplate,
    ::testing::Values(
        TemplateCase{"props/outdoor/TreeHouse",
                     [](SceneObject& o) {
                         const auto* climb = o.GetComponent<ClimbObjectInteraction>();
                         if (!o.CompareTag("ClimbObject") || !climb || climb->MoveToPoints.empty()) {
                             return Fails("not a climb object with points");
                         }
                         return o.GetComponent<ItemInteract>() ? ::testing::AssertionSuccess() : Fails("no score");
                     }},
        TemplateCase{"props/outdoor/RunawayChicken",
                     [](SceneObject& o) {
                         SceneObject* chicken = o.FindChild("Chicken");
                         const auto* run = chicken ? chicken->GetComponent<MoveToPointInteraction>() : nullptr;
                         // The null test on run comes first and also covers a missing chicken,
                         // since run is null in that case; only after it can the tag be read.
                         if (!run || run->MoveToPoints.size() != 2 || !chicken->CompareTag("MoveAwayObject")) {
                             return Fails("chicken not set up");
                         }
                         if (auto a = AnimatorKnows(*chicken, run->AnimTrigger); !a) return a;
                         return TriggerTagged(o, "RunToPoint");
                     }},
        TemplateCase{"props/outdoor/RunawayRabbit",
                     [](SceneObject& o) {
                         SceneObject* rabbit = o.FindChild("Rabbit");
                         const auto* run = rabbit ? rabbit->GetComponent<MoveToMultiPointInteraction>() : nullptr;
                         if (!run || run->MoveToPoints.size() != 3) return Fails("rabbit not set up");
                         // Its arrival trigger goes to the animator on the rabbit itself.
                         const Animator* own = rabbit->GetComponent<Animator>();
                         if (!own || !own->HasParameter(run->AnimOnArrival)) return Fails("no own animator");
                         return TriggerTagged(o, "RunToPoint");
                     }},
        TemplateCase{"props/outdoor/FollowerSheep",
                     [](SceneObject& o) {
                         const auto* follow = o.GetComponent<FollowYouInteraction>();
                         if (!follow || follow->PenColliderName != "SheepPen") return Fails("no follower");
                         // The follow distance has to be strictly smaller than the disengage
                         // distance; equal values fail this row as well.
                         if (follow->FollowDistance >= follow->DisengageDistance) return Fails("distances");
                         if (!o.GetComponent<ItemInteract>()) return Fails("no score");
                         return AnimatorKnows(o, follow->AnimSpeedName);
                     }},
        TemplateCase{"props/outdoor/SheepPen", [](SceneObject& o) { return TriggerTagged(o, "SheepPen"); }},
        TemplateCase{"props/outdoor/OutOfBoundsRoad",
                     [](SceneObject& o) {
                         const Collider* c = o.GetComponent<Collider>();
                         return o.GetComponent<StopFollowingCollider>() && c && c->IsTrigger()
                                    ? ::testing::AssertionSuccess()
                                    : Fails("no stop volume");
                     }},
        TemplateCase{"props/outdoor/Trampoline",
                     [](SceneObject& o) {
                         const auto* jump = o.GetComponent<JumpInteraction>();
                         return jump && jump->BounceOnCollisionStay ? ::testing::AssertionSuccess()
                                                                    : Fails("no bouncing pad");
                     }},
        TemplateCase{"props/outdoor/Telescope",
                     [](SceneObject& o) {
                         const auto* cam = o.GetComponent<MoveCameraInteraction>();
                         return cam && cam->AutoCamPoint && cam->ResetTime > 0 ? ::testing::AssertionSuccess()
                                                                               : Fails("no camera point");
                     }}),
    [](const auto& param) {
        // Google Test allows only letters, digits and underscores in these names, so the slashes
        // have to go: in "props/outdoor/TreeHouse" the last slash is at index 13 and the name
        // becomes "TreeHouse". Two paths with the same last part would clash.
        std::string name = param.param.path;
        return name.substr(name.rfind('/') + 1);
    });

// Moves the pet and clears its velocity, since a change of position alone would leave the body's
// old speed in place. It needs a scene built with the pet.
void PlacePet(MoveScene& place, const glm::vec3& position) {
    place.pet->GetTransform().SetPosition(position);
    place.pet->GetComponent<RigidBody>()->SetVelocity(glm::vec3(0.0f));
}

TEST(OutdoorTemplatePlay, ThePetClimbsTheTreeHouseLadderOntoThePlatform) {
    MoveScene place;
    SceneObject* house =
        Instantiate(place.GetScene(), "props/outdoor/TreeHouse", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(house, nullptr);
    // The pet starts on the ground at z 2.6, outside the 1.2 limit checked at the end, so the test
    // can't pass unless the climb carries it inwards as well as up.
    PlacePet(place, glm::vec3(0.0f, 0.5f, 2.6f));
    place.Simulate(0.5f);

    house->GetComponent<ClimbObjectInteraction>()->HandleInteraction();
    place.Simulate(4.6f);
    place.Simulate(1.0f);
    const glm::vec3 at = place.pet->GetTransform().Position();
    // Standing on the platform (top 2.6) under the roof.
    EXPECT_NEAR(at.y, 2.6f + 0.5f, 0.1f);
    EXPECT_LT(std::abs(at.x), 1.2f);
    EXPECT_LT(std::abs(at.z), 1.2f);
}

TEST(OutdoorTemplatePlay, TheSheepFollowsThePetThroughTheGapIntoItsPenAndPaysOnce) {
    MoveScene place;
    Instantiate(place.GetScene(), "props/outdoor/SheepPen", glm::vec3(0.0f, 0.0f, -5.0f), glm::quat(1, 0, 0, 0));
    SceneObject* sheep = Instantiate(place.GetScene(), "props/outdoor/FollowerSheep", glm::vec3(0.0f, 0.0f, 6.0f),
                                     glm::quat(1, 0, 0, 0));
    ASSERT_NE(sheep, nullptr);
    // The pet waits inside the pen, so following it is what leads the sheep in: from z 6 to beyond
    // z -2, at least 8 units, within the 5 seconds below.
    PlacePet(place, glm::vec3(0.0f, 0.5f, -5.0f));
    place.Simulate(0.5f);

    sheep->GetComponent<FollowYouInteraction>()->HandleInteraction();
    EXPECT_EQ(place.talk->GetText(), "Baa! Lead me home to my pen!");
    place.Simulate(5.0f);
    EXPECT_EQ(sheep->GetComponent<FollowYouInteraction>(), nullptr);
    EXPECT_TRUE(sheep->GetComponent<ItemInteract>()->Interacted);
    EXPECT_LT(sheep->GetTransform().Position().z, -2.0f);
}

TEST(OutdoorTemplatePlay, TheChickenFleesOutOfSightAndTheTrampolineBouncesThePet) {
    MoveScene place;
    SceneObject* yard = Instantiate(place.GetScene(), "props/outdoor/RunawayChicken", glm::vec3(8.0f, 0.0f, 0.0f),
                                    glm::quat(1, 0, 0, 0));
    Instantiate(place.GetScene(), "props/outdoor/Trampoline", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(yard, nullptr);
    // A Ref turns false once its object is destroyed, which is how the end of the test sees that
    // the chicken is gone; a raw pointer would dangle.
    Ref<SceneObject> chicken(yard->FindChild("Chicken"));
    PlacePet(place, glm::vec3(0.0f, 1.2f, 0.0f));
    place.Simulate(0.5f);

    chicken->GetComponent<MoveToPointInteraction>()->HandleInteraction();
    int takeoffs = 0;
    bool up = false;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        place.Step();
        const bool high = place.pet->GetTransform().Position().y > 1.0f;
        // Counts rises through height 1, not frames above it: heights 0.8, 1.2, 1.4, 0.9, 1.1 give
        // 2. As up starts false, a pet already above 1 in the first frame counts as one takeoff.
        if (high && !up) ++takeoffs;
        up = high;
    }
    EXPECT_FALSE(chicken);
    EXPECT_GE(takeoffs, 2);
}

}  // namespace
}  // namespace bw
