/*
 * Checks when a sheep follows the pet, when it stands still and what ends the following. AddSheep
 * builds the animal in a fresh MoveScene, HandleInteraction starts it, and Step or Simulate moves
 * time on before position, animator, bubble, camera target and sound are read back. Following ends
 * when the pet gets too far away, when the pet enters an out-of-bounds volume, or when the sheep
 * reaches its pen, which also removes the interaction component. The last test takes the same path
 * in a scene built without a camera rig or talk text.
 */
#include "MoveScene.h"

#include "interactions/FollowYouInteraction.h"
#include "interactions/ItemInteract.h"
#include "interactions/StopFollowingCollider.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::MoveScene;
using test::ProbeInteraction;

// Drops the height, so points (0, 5, 0) and (3, -5, 4) count as 5 apart. The follow distance is
// measured the same way, which the FarBelowButWithin case depends on.
float GroundDistance(const SceneObject& a, const SceneObject& b) {
    const glm::vec3 p = a.GetTransform().Position();
    const glm::vec3 q = b.GetTransform().Position();
    return glm::distance(glm::vec2(p.x, p.z), glm::vec2(q.x, q.z));
}

// A sheep `offset` from the pet (on the ground plane unless the offset says otherwise), with the sheep animator, a
// looping bleat and messages.
FollowYouInteraction& AddSheep(MoveScene& place, const glm::vec3& offset, std::string name = "Sheep") {
    SceneObject& sheep = place.AddAnimal(std::move(name), MoveScene::PetStart + offset);
    sheep.AddComponent<Animator>().Controller = "animators/outdoor/Sheep";
    FollowYouInteraction& follow = sheep.AddComponent<FollowYouInteraction>();
    follow.MessageText = "Lead me home!";
    follow.DisengageMessage = "Too far, I'll wait.";
    follow.OutOfBoundsMessage = "Not out there!";
    follow.AnimSpeedName = "walk";
    // Compared with the tag of the trigger, not its name: the pen volumes below are called PenArea
    // and carry the tag Pen.
    follow.PenColliderName = "Pen";
    // With these values a sheep nearer than 10 units stands, one between 10 and 30 walks at 2
    // units a second, and a following one beyond 30 gives up.
    follow.FollowDistance = 10.0f;
    follow.DisengageDistance = 30.0f;
    follow.MoveSpeed = 2.0f;
    follow.InteractionAudio = "Meow";
    follow.LoopAudio = true;
    return follow;
}

// Reads the parameter that AnimSpeedName names in AddSheep, so the two strings must stay equal. It
// is 1 while the sheep walks and 0 while it stands.
float Walk(const FollowYouInteraction& follow) { return follow.GetComponent<Animator>()->GetFloat("walk"); }

// Places the pet directly instead of steering it. The velocity is cleared so that leftover motion
// can't carry the pet away from the exact distance a test sets up.
void MovePet(MoveScene& place, const glm::vec3& position) {
    place.pet->GetTransform().SetPosition(position);
    place.pet->GetComponent<RigidBody>()->SetVelocity(glm::vec3(0.0f));
}

struct DistanceCase {
    const char* name;
    glm::vec3 offset;
    bool walks;
};

class FollowDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(FollowDistance, TheAnimalStandsWithinFollowDistanceOnTheGroundAndWalksToThePetBeyondIt) {
    const DistanceCase& c = GetParam();
    MoveScene place;
    FollowYouInteraction& follow = AddSheep(place, c.offset);
    place.Step();
    const float before = GroundDistance(follow.Object(), *place.pet);
    const float height = follow.GetTransform().Position().y;

    follow.HandleInteraction();
    EXPECT_TRUE(follow.following);
    EXPECT_EQ(follow.target.Get(), place.pet);
    place.Simulate(1.0f);
    const float after = GroundDistance(follow.Object(), *place.pet);
    EXPECT_FLOAT_EQ(Walk(follow), c.walks ? 1.0f : 0.0f);
    // MoveSpeed 2 along its heading, which swings round towards the pet.
    if (c.walks) {
        // One second at speed 2 can close about 2 units at most. The lower limit leaves room for
        // the time spent turning, the upper one for small inaccuracies.
        EXPECT_GT(before - after, 1.5f);
        EXPECT_LT(before - after, 2.05f);
    } else {
        EXPECT_FLOAT_EQ(before, after);
    }
    EXPECT_FLOAT_EQ(follow.GetTransform().Position().y, height);
    if (c.walks) {
        const glm::vec3 toPet = glm::normalize(place.pet->GetTransform().Position() - follow.GetTransform().Position());
        // A dot product above 0.9 means the heading is within about 26 degrees of the pet.
        // Normalising in three dimensions costs almost nothing here, as the walking cases start
        // only 0.2 apart in height.
        EXPECT_GT(glm::dot(glm::vec2(toPet.x, toPet.z),
                           glm::vec2(follow.GetTransform().Forward().x, follow.GetTransform().Forward().z)),
                  0.9f);
    }
}

// The ground distances are 8, 15, about 13.4 (from 12 and 6 at right angles) and 5, against a
// FollowDistance of 10. The last case is about 20.6 away in three dimensions, so it would walk if
// height counted.
INSTANTIATE_TEST_SUITE_P(Distances, FollowDistance,
                         ::testing::Values(DistanceCase{"Within", glm::vec3(0.0f, -0.2f, -8.0f), false},
                                           DistanceCase{"Beyond", glm::vec3(0.0f, -0.2f, -15.0f), true},
                                           DistanceCase{"BeyondSideways", glm::vec3(12.0f, -0.2f, 6.0f), true},
                                           DistanceCase{"FarBelowButWithin", glm::vec3(5.0f, -20.0f, 0.0f), false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FollowDisengage, TooFarAwayItStopsSaysSoAndStandsStillAndASecondStartResumes) {
    MoveScene place;
    FollowYouInteraction& follow = AddSheep(place, glm::vec3(0.0f, -0.2f, -20.0f));
    SceneObject& cam = place.place.Create("SheepCam");
    follow.FollowCam = cam;
    place.Step();

    follow.HandleInteraction();
    EXPECT_EQ(place.camera->Target.Get(), &cam);
    EXPECT_TRUE(place.talk->Enabled());
    EXPECT_EQ(place.talk->GetText(), "Lead me home!");
    EXPECT_TRUE(follow.audioSource && follow.audioSource->IsPlaying());
    place.Simulate(0.5f);
    EXPECT_FLOAT_EQ(Walk(follow), 1.0f);

    // 31 units away (the sheep has come 1 closer).
    MovePet(place, MoveScene::PetStart + glm::vec3(0.0f, 0.0f, 12.0f));
    place.Step(2);
    EXPECT_FALSE(follow.following);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Info, "StopFollowing. now follow CharController"));
    EXPECT_EQ(place.talk->GetText(), "Too far, I'll wait.");
    EXPECT_TRUE(place.talk->Enabled());
    EXPECT_EQ(place.camera->Target.Get(), place.pet);
    // Giving up removes the source altogether, unlike the out-of-bounds stop further down, which
    // leaves the bleat running.
    EXPECT_EQ(follow.GetComponent<AudioSource>(), nullptr);
    const glm::vec3 stopped = follow.GetTransform().Position();
    place.Simulate(7.0f);
    EXPECT_EQ(follow.GetTransform().Position(), stopped);
    EXPECT_FLOAT_EQ(Walk(follow), 0.0f);
    EXPECT_FALSE(place.talk->Enabled());

    MovePet(place, MoveScene::PetStart);
    place.Step();
    follow.HandleInteraction();
    place.Simulate(0.5f);
    EXPECT_TRUE(follow.following);
    EXPECT_FLOAT_EQ(Walk(follow), 1.0f);
    // Two walks of half a second at speed 2 bring the sheep from 20 to roughly 18 units away.
    EXPECT_LT(GroundDistance(follow.Object(), *place.pet), 19.5f);
    EXPECT_TRUE(follow.audioSource && follow.audioSource->IsPlaying());
}

// An empty messageText mutes the stop message too, although AddSheep still sets DisengageMessage.
struct BubbleCase {
    const char* name;
    std::string messageText;
    bool shown;
};

class FollowBubble : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(FollowBubble, MessagesShowOnlyForAnAnimalWithAStartMessage) {
    MoveScene place;
    FollowYouInteraction& follow = AddSheep(place, glm::vec3(0.0f, -0.2f, -20.0f));
    follow.MessageText = GetParam().messageText;
    // Short enough for the 2.1 seconds below to outlast the bubble, so the stop message has to
    // open it again rather than find it still showing.
    follow.SpeechTime = 2.0f;
    place.Step();

    follow.HandleInteraction();
    EXPECT_EQ(place.talk->Enabled(), GetParam().shown);
    place.Simulate(2.1f);
    EXPECT_FALSE(place.talk->Enabled());
    // Called directly, since at less than 20 units the sheep is well inside DisengageDistance and
    // wouldn't give up by itself.
    follow.StopFollowing();
    EXPECT_EQ(place.talk->Enabled(), GetParam().shown);
    // The text is checked as well as the visibility, because hiding a bubble leaves its text in
    // place.
    EXPECT_EQ(place.talk->GetText() == "Too far, I'll wait.", GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, FollowBubble,
                         ::testing::Values(BubbleCase{"WithStartMessage", "Baa!", true},
                                           BubbleCase{"WithoutStartMessage", "", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FollowPen, LedIntoItsPenTheAnimalPaysOnceHandsOnAndCanNoLongerBeStarted) {
    MoveScene place;
    FollowYouInteraction& follow = AddSheep(place, glm::vec3(0.0f, -0.2f, -14.0f));
    // The pen centre is 8 units from the pet. With the usual 10 the sheep would halt before
    // reaching it; with 2 it walks on from 14 and enters.
    follow.FollowDistance = 2.0f;
    follow.MoveSpeed = 6.0f;
    // Taken now because the pen removes the interaction. After that the follow reference points to
    // a destroyed component and only the sheep may be used.
    SceneObject& sheep = follow.Object();
    ItemInteract& record = sheep.AddComponent<ItemInteract>();
    record.CollisionScore = 30;
    ProbeInteraction& probe = place.place.Create("Gate").AddComponent<ProbeInteraction>();
    follow.FollowOnInteraction = probe;
    follow.FollowCam = place.place.Create("SheepCam");
    place.place.Create(std::string(Interaction::SparkleName), &sheep);
    place.AddTrigger("PenArea", MoveScene::PetStart + glm::vec3(0.0f, 0.0f, -8.0f), glm::vec3(4.0f, 2.0f, 1.0f), "Pen");
    place.Step();

    follow.HandleInteraction();
    place.Simulate(1.5f);
    EXPECT_EQ(sheep.GetComponent<FollowYouInteraction>(), nullptr);
    EXPECT_TRUE(record.Interacted);
    EXPECT_EQ(probe.Runs, 1);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Info, "FollowYouInteraction OnTriggerEnter PenArea"));
    EXPECT_EQ(place.camera->Target.Get(), place.pet);
    EXPECT_FLOAT_EQ(sheep.GetComponent<Animator>()->GetFloat("walk"), 0.0f);
    // The start bubble and the bleat end with the animal's part in the game.
    EXPECT_FALSE(place.talk->Enabled());
    EXPECT_EQ(sheep.GetComponent<AudioSource>(), nullptr);
    // The sparkle stays: the follow-on is started directly.
    EXPECT_NE(sheep.FindChild(Interaction::SparkleName), nullptr);
    const glm::vec3 penned = sheep.GetTransform().Position();
    // The sheep halts where it meets the near side of the pen. Unstopped, 1.5 seconds at speed 6
    // would take it about 9 units, from 14 to roughly 5 units short of the pet, far outside the
    // 0.6 allowed.
    EXPECT_NEAR(penned.z, MoveScene::PetStart.z - 8.5f, 0.6f);
    // Two more seconds show that the sheep no longer walks and that resting in the trigger doesn't
    // run the follow-on again.
    place.Simulate(2.0f);
    EXPECT_EQ(sheep.GetTransform().Position(), penned);
    EXPECT_EQ(probe.Runs, 1);
}

struct BoundsCase {
    const char* name;
    std::string enteringTag;
    bool stops;
};

class FollowOutOfBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(FollowOutOfBounds, OnlyThePetEnteringTheVolumeStopsEveryFollowingAnimal) {
    const BoundsCase& c = GetParam();
    MoveScene place;
    FollowYouInteraction& first = AddSheep(place, glm::vec3(0.0f, -0.2f, -15.0f), "Sheep1");
    FollowYouInteraction& second = AddSheep(place, glm::vec3(4.0f, -0.2f, -15.0f), "Sheep2");
    SceneObject& road = place.AddTrigger("Road", glm::vec3(6.0f, 0.5f, 0.0f), glm::vec3(2.0f, 2.0f, 2.0f), "Untagged");
    road.AddComponent<StopFollowingCollider>();
    place.Step();
    first.HandleInteraction();
    second.HandleInteraction();
    place.Simulate(0.5f);

    SceneObject* entering = place.pet;
    // The Player case uses the scene's own pet. Otherwise a box is created away from the volume
    // and then moved in, so that it enters rather than starts inside.
    if (c.enteringTag != "Player") {
        entering = &place.place.AddBox("Ball", glm::vec3(-6.0f, 0.5f, 0.0f));
        entering->SetTag(c.enteringTag);
    }
    entering->GetTransform().SetPosition(glm::vec3(6.0f, 0.5f, 0.0f));
    place.Step(3);
    EXPECT_EQ(first.following, !c.stops);
    EXPECT_EQ(second.following, !c.stops);
    EXPECT_EQ(place.talk->GetText() == "Not out there!", c.stops);
    // Out of bounds is not giving up: the bleat goes on.
    EXPECT_TRUE(first.audioSource && first.audioSource->IsPlaying());
    if (c.stops) {
        EXPECT_EQ(place.camera->Target.Get(), place.pet);
        const glm::vec3 stopped = first.GetTransform().Position();
        place.Simulate(1.0f);
        EXPECT_EQ(first.GetTransform().Position(), stopped);
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, FollowOutOfBounds,
                         ::testing::Values(BoundsCase{"Pet", "Player", true},
                                           BoundsCase{"OtherObject", "CollideObject", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FollowMissingParts, WithoutTalkTextOrCameraRigTheAnimalStillFollowsAndPens) {
    MoveScene place(MoveScene::Parts{.camera = false, .talkText = false});
    FollowYouInteraction& follow = AddSheep(place, glm::vec3(0.0f, -0.2f, -14.0f));
    follow.FollowDistance = 2.0f;
    follow.MoveSpeed = 6.0f;
    follow.FollowCam = place.place.Create("SheepCam");
    SceneObject& sheep = follow.Object();
    place.AddTrigger("PenArea", MoveScene::PetStart + glm::vec3(0.0f, 0.0f, -8.0f), glm::vec3(4.0f, 2.0f, 1.0f), "Pen");
    place.Step();

    follow.HandleInteraction();
    // The second start finds the sheep already following. The warning count below therefore also
    // checks that a repeated start logs nothing more.
    follow.HandleInteraction();
    EXPECT_TRUE(follow.following);
    EXPECT_FALSE(follow.SpeedBubbleLabel);
    place.Simulate(1.5f);
    EXPECT_EQ(sheep.GetComponent<FollowYouInteraction>(), nullptr);
    EXPECT_EQ(place.Logs().Count(LogLevel::Error), 0u);
    // One line for each missing part.
    EXPECT_EQ(place.Logs().Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Warning, "no \"GameTalkText\" text"));
    EXPECT_TRUE(place.Logs().Contains(LogLevel::Warning, "no follow camera"));
}

}  // namespace
}  // namespace bw
