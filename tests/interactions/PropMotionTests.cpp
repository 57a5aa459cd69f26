/*
 * Checks small prop components by building one in an InteractionScene, running simulated time and
 * looking at the state it is left in. Most checks are rows of one table: a row builds its prop,
 * names how long to simulate and asserts on the object that its builder returned. Props that
 * vanish or appear in sequence have their own tests, because they must be watched frame by frame
 * or through a Ref that notices removal. Results are read from transforms, component flags and the
 * scene's log, and each test makes a fresh scene.
 */
#include "InteractionScene.h"

#include "interactions/AnimationRandomStart.h"
#include "interactions/BarrelExploder.h"
#include "interactions/Bounce.h"
#include "interactions/BounceUpDown.h"
#include "interactions/CheckRigidBody.h"
#include "interactions/CornCollider.h"
#include "interactions/EnableProps.h"
#include "interactions/ParticleDelayStart.h"
#include "interactions/RandomShake.h"
#include "interactions/RemoveInSeconds.h"
#include "interactions/RepeatSpin.h"
#include "interactions/StopAnimation.h"
#include "interactions/TransformPop.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BarrelCrusher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::InteractionScene;

// Compares axis by axis, not by distance: each component must differ by strictly less than the
// tolerance. With 0.02, an offset of (0.015, 0.015, 0.015) passes although its length is about
// 0.026.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 0.02f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

// Measures against the identity rotation, in degrees and without a direction. It therefore means
// "from rest" only for props that were created unrotated, as the fan and the washing machine below
// are.
float AngleFromRest(const Transform& t) { return glm::degrees(glm::angle(t.LocalRotation())); }

// Counts log lines of every level that contain the fragment. A line that holds the fragment twice
// still counts once, so an expected 1 means one message was written.
size_t CountLines(InteractionScene& place, const std::string& fragment) {
    size_t n = 0;
    for (const LogLine& line : place.context.Logs().Lines()) {
        if (line.text.find(fragment) != std::string::npos) ++n;
    }
    return n;
}

// One row of the table. The builder's object is owned by the scene, so the reference is good only
// while that scene lives and the object is not removed.
struct PropCase {
    // Becomes the last part of the test's name, so it must be unique in the table and contain only
    // letters, digits or underscores.
    const char* name;
    // Builds the prop (and the pet where it needs one); returns the object to look at.
    std::function<SceneObject&(InteractionScene&)> build;
    // Simulated time between building and checking. None of the builders steps the scene, so the
    // time runs from the prop's first frame.
    float seconds;
    // Gets the scene as well as the object, for the rows whose evidence is in the log.
    std::function<void(SceneObject&, InteractionScene&)> check;
};

class PropEndState : public ::testing::TestWithParam<PropCase> {};

// Build, simulate and check all happen inside the lifetime of one local scene, which keeps the
// returned prop reference valid and the log counts free of other rows' messages.
TEST_P(PropEndState, ThePropEndsWhereItsMotionLeavesIt) {
    const PropCase& c = GetParam();
    InteractionScene place;
    SceneObject& prop = c.build(place);
    place.Simulate(c.seconds);
    c.check(prop, place);
}

const PropCase cPropCases[] = {
    {"BounceComesBackToItsSize",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& star = p.Create("ScoreStar");
         auto& bounce = star.AddComponent<Bounce>();
         // The peak of 1.5 lies far outside the 0.02 tolerance around 1, so a star left enlarged
         // would fail. The check comes at 0.7 s, almost three times the 0.25 s Time.
         bounce.Scale = 1.5f;
         bounce.Time = 0.25f;
         return star;
     },
     0.7f, [](SceneObject& o, InteractionScene&) { EXPECT_TRUE(Near(o.GetTransform().LocalScale(), glm::vec3(1))); }},
    {"BounceOnEnabledWaitsItsDelay",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& star = p.Create("Star");
         auto& bounce = star.AddComponent<Bounce>();
         bounce.BounceOnStart = false;
         bounce.BounceOnEnabled = true;
         bounce.Scale = 2.0f;
         bounce.Time = 1.0f;
         bounce.Delay = 0.5f;
         // Switching off and on gives the component an enable to react to, with the start bounce
         // turned off. The check at 0.45 s falls just before the 0.5 s Delay ends, so the scale
         // must still be exactly what it was.
         bounce.SetEnabled(false);
         bounce.SetEnabled(true);
         return star;
     },
     0.45f, [](SceneObject& o, InteractionScene&) { EXPECT_TRUE(Near(o.GetTransform().LocalScale(), glm::vec3(1))); }},
    {"BounceUpDownIsAtTheTopAfterOneAndThreeLegs",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& gem = p.Create("Gem");
         // The starting height is set before the component is added. Three legs of 0.5 s fill the
         // 1.5 s: up to 1 + 2 = 3, down to 1 and up to 3 again, which is the height the check
         // expects.
         gem.GetTransform().SetLocalPosition(glm::vec3(0, 1, 0));
         auto& bob = gem.AddComponent<BounceUpDown>();
         bob.Duration = 0.5f;
         bob.BounceDistance = 2.0f;
         return gem;
     },
     1.5f,
     [](SceneObject& o, InteractionScene&) {
         EXPECT_NEAR(o.GetTransform().LocalPosition().y, 3.0f, 0.05f);
         // The stored base must still be the original height. If it were taken again at the top of
         // a leg, the gem would climb a little further with each bounce.
         EXPECT_FLOAT_EQ(o.GetComponent<BounceUpDown>()->startY, 1.0f);
     }},
    {"TransformPopGrowsBackToTheSceneScale",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& sign = p.Create("Sign");
         // The scale has to be in place before the pop starts, because the check expects EndSize
         // to have been taken from it and not from a default of 1.
         sign.GetTransform().SetLocalScale(glm::vec3(2.0f));
         auto& pop = sign.AddComponent<TransformPop>();
         pop.InitialSize = glm::vec3(0.1f);
         // Delay and Time add up to 1.0 s, so the check at 1.2 s sees the finished tween. OutBack
         // overshoots its target on the way, and an earlier look could find a scale above 2.
         pop.Delay = 0.5f;
         pop.Time = 0.5f;
         pop.TweenType = Ease::OutBack;
         return sign;
     },
     1.2f,
     [](SceneObject& o, InteractionScene&) {
         EXPECT_TRUE(Near(o.GetTransform().LocalScale(), glm::vec3(2.0f)));
         EXPECT_EQ(o.GetComponent<TransformPop>()->EndSize, glm::vec3(2.0f));
     }},
    {"RepeatSpinKeepsTurningAfterItsFirstTwoTurns",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& fan = p.Create("Fan");
         // The check at 1.25 s is a quarter of a SpinTime past a whole one. A fan that had stopped
         // in its rest pose would read about 0 degrees and fail the 5 degree minimum.
         fan.AddComponent<RepeatSpin>().SpinTime = 1.0f;
         return fan;
     },
     1.25f, [](SceneObject& o, InteractionScene&) { EXPECT_GT(AngleFromRest(o.GetTransform()), 5.0f); }},
    {"RandomShakeIsAtRestAfterItsTenShakes",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& washer = p.Create("WashingMachine");
         // Runs on the component's default settings, so the 51 s must outlast the whole default
         // sequence. Changing those defaults can make this row look too early.
         washer.AddComponent<RandomShake>();
         return washer;
     },
     51.0f, [](SceneObject& o, InteractionScene&) { EXPECT_LT(AngleFromRest(o.GetTransform()), 0.01f); }},
    {"ParticleDelayStartPlaysAfterItsDelay",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& steam = p.Create("Steam");
         steam.AddComponent<ParticleSystem>();
         // Together with the next row this brackets the 1 s delay: playing at 1.1 s, still silent
         // at 0.9 s.
         steam.AddComponent<ParticleDelayStart>().Delay = 1.0f;
         return steam;
     },
     1.1f, [](SceneObject& o, InteractionScene&) { EXPECT_TRUE(o.GetComponent<ParticleSystem>()->IsPlaying()); }},
    {"ParticleDelayStartHoldsTheEffectUntilThen",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& steam = p.Create("Steam");
         steam.AddComponent<ParticleSystem>();
         steam.AddComponent<ParticleDelayStart>().Delay = 1.0f;
         return steam;
     },
     0.9f, [](SceneObject& o, InteractionScene&) { EXPECT_FALSE(o.GetComponent<ParticleSystem>()->IsPlaying()); }},
    {"AnimationRandomStartSetsOneOfItsTriggers",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& bird = p.Create("Bird");
         bird.AddComponent<Animator>();
         auto& start = bird.AddComponent<AnimationRandomStart>();
         // A single name makes the random choice certain, so the test can ask for that trigger's
         // count.
         start.AnimTriggerNames = {"Peck"};
         start.RandomStartDelay = true;
         // The longest delay that can be drawn is 0.5 s, and the check waits 0.6 s. The count of 1
         // therefore holds whatever the random delay was, and also shows that the trigger is not
         // set again.
         start.MaxRandomStartDelay = 0.5f;
         return bird;
     },
     0.6f, [](SceneObject& o, InteractionScene&) { EXPECT_EQ(o.GetComponent<Animator>()->TriggerCount("Peck"), 1); }},
    {"AnimationRandomStartWithoutNamesSetsNothingAndSaysSoOnce",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& bird = p.Create("Bird");
         bird.AddComponent<Animator>();
         auto& start = bird.AddComponent<AnimationRandomStart>();
         // Called directly as well as being left to run for 0.2 s. The expected single line covers
         // both, so the complaint must not be repeated.
         start.StartAnims();
         return bird;
     },
     0.2f, [](SceneObject&, InteractionScene& p) { EXPECT_EQ(CountLines(p, "has no trigger names"), 1u); }},
    {"StopAnimationFreezesWhenThePetBumpsIt",
     [](InteractionScene& p) -> SceneObject& {
         // The pet begins 1.5 units above the mobile's centre and has to reach it during the
         // simulated second. Nothing in the builder stops the animation directly.
         p.AddPet(glm::vec3(0.0f, 2.0f, 0.0f));
         SceneObject& mobile = p.Create("Mobile");
         mobile.GetTransform().SetPosition(glm::vec3(0.0f, 0.5f, 0.0f));
         mobile.AddComponent<BoxCollider>();
         mobile.AddComponent<Animation>();
         mobile.AddComponent<StopAnimation>();
         return mobile;
     },
     1.0f, [](SceneObject& o, InteractionScene&) { EXPECT_FALSE(o.GetComponent<Animation>()->Enabled()); }},
    {"CornLiesFlatAndLosesItsBox",
     [](InteractionScene& p) -> SceneObject& {
         // Same arrangement as for the mobile: the pet starts above the corn, and their meeting
         // during the second is what flattens it.
         p.AddPet(glm::vec3(0.0f, 2.0f, 0.0f));
         SceneObject& corn = p.Create("Corn");
         corn.GetTransform().SetPosition(glm::vec3(0.0f, 0.5f, 0.0f));
         corn.AddComponent<BoxCollider>();
         corn.AddComponent<CornCollider>();
         return corn;
     },
     1.0f,
     [](SceneObject& o, InteractionScene&) {
         // Turns the local up axis by the prop's rotation. A y of 0 means the stalk was tipped by
         // a full 90 degrees, whichever way it points.
         const glm::vec3 up = o.GetTransform().LocalRotation() * glm::vec3(0, 1, 0);
         EXPECT_NEAR(up.y, 0.0f, 1e-4f) << "lies flat";
         const glm::vec3 euler = o.GetTransform().LocalEulerAngles();
         // Euler angles may be reported as 0 to 360, so the upper half is folded to negative
         // values: 300 becomes -60, while 45 stays 45. The bounds below can then be written as one
         // continuous range.
         const float heading = euler.y > 180.0f ? euler.y - 360.0f : euler.y;
         EXPECT_GE(heading, -90.5f);
         EXPECT_LE(heading, 89.5f);
         EXPECT_EQ(o.GetComponent<BoxCollider>(), nullptr);
         EXPECT_TRUE(o.GetComponent<CornCollider>()->Flattened());
     }},
    {"BarrelExploderCrushesItsBarrelWhenEnabled",
     [](InteractionScene& p) -> SceneObject& {
         SceneObject& barrel = p.Create("Barrel");
         barrel.AddComponent<BarrelCrusher>();
         SceneObject& fuse = p.Create("Fuse");
         // The fuse stays inactive while its barrel is assigned, so that the component is first
         // enabled with the target already set. The builder returns the barrel, since that is
         // where the effect shows.
         fuse.SetActive(false);
         fuse.AddComponent<BarrelExploder>().Barrel = barrel.GetComponent<BarrelCrusher>();
         fuse.SetActive(true);
         return barrel;
     },
     1.0f,
     [](SceneObject& o, InteractionScene& p) {
         EXPECT_TRUE(o.GetComponent<BarrelCrusher>()->IsCrushed());
         EXPECT_EQ(CountLines(p, "BarrelExploder Crushing"), 1u);
     }},
    {"CheckRigidBodyListsKinematicBodies",
     [](InteractionScene& p) -> SceneObject& {
         // The last argument decides whether a body is kinematic. One of each kind lets the row
         // check both that the lift is listed and that the crate is left out.
         p.AddBox("Lift", glm::vec3(0.0f), true);
         p.AddBox("Crate", glm::vec3(5.0f, 0.0f, 0.0f), false);
         SceneObject& check = p.Create("Check");
         check.AddComponent<CheckRigidBody>();
         return check;
     },
     0.1f,
     [](SceneObject&, InteractionScene& p) {
         EXPECT_EQ(CountLines(p, "--- Lift Discrete"), 1u);
         EXPECT_EQ(CountLines(p, "--- Crate"), 0u);
     }},
};

// ValuesIn copies the table, and the lambda replaces gtest's numeric suffixes with the row names,
// so a failure names the prop.
INSTANTIATE_TEST_SUITE_P(Cases, PropEndState, ::testing::ValuesIn(cPropCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RemoveInSecondsProp, IsGoneAfterItsFirstFrame) {
    InteractionScene place;
    // Held through a Ref because the object is expected to be destroyed. A plain reference would
    // dangle, while the Ref turns false.
    Ref<SceneObject> puff(place.Create("Puff"));
    puff->AddComponent<RemoveInSeconds>();
    place.Step(2);
    EXPECT_FALSE(puff);
}

// ---- props that appear for a while --------------------------------------------------------------------------------

TEST(EnablePropsSequence, PropsAppearOneToThreeSecondsApartAndEachGoesFourSecondsLater) {
    InteractionScene place;
    std::vector<SceneObject*> props;
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& prop = place.AddBox(name, glm::vec3(0.0f, 10.0f, 0.0f));
        // Gravity starts off, which both keeps the boxes from falling and lets the later
        // UseGravity check prove that showing a prop switched it on.
        prop.GetComponent<RigidBody>()->SetUseGravity(false);
        props.push_back(&prop);
    }
    SceneObject& keep = place.Create("Sign");
    // The sign is in the list like the others but carries the tag that exempts it from the initial
    // hiding, so it must still be active after the first step.
    keep.SetTag(std::string(EnableProps::NoHideTag));
    auto& enable = place.Create("Toybox").AddComponent<EnableProps>();
    for (SceneObject* prop : props) enable.Props.emplace_back(prop);
    enable.Props.emplace_back(keep);
    place.Step();
    for (SceneObject* prop : props) EXPECT_FALSE(prop->ActiveSelf());
    EXPECT_TRUE(keep.ActiveSelf());

    enable.ActivateProps();
    // A repeated call must not start a second sequence. The gaps measured below would come out
    // wrong if it did, although the log shows that both calls were received.
    enable.ActivateProps();
    const float step = place.context.FrameSeconds();
    // -1 means "not seen yet". Only the first showing and the first hiding after it are stored, so
    // later changes cannot overwrite the times.
    std::vector<float> shown(3, -1.0f), hidden(3, -1.0f);
    for (float t = 0; t < 20.0f; t += step) {
        for (size_t i = 0; i < props.size(); ++i) {
            // Sampled before the frame is stepped, so a prop that ActivateProps shows immediately
            // is recorded at t = 0, as the first one must be.
            if (props[i]->ActiveSelf() && shown[i] < 0) shown[i] = t;
            if (!props[i]->ActiveSelf() && shown[i] >= 0 && hidden[i] < 0) hidden[i] = t;
        }
        place.Step();
    }

    EXPECT_EQ(shown[0], 0.0f);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_GE(shown[i], 0.0f) << i;
        // Times are sampled once per frame, so each end of an interval can be off by a frame.
        // Hence the slack of two steps here and in the gap checks.
        EXPECT_NEAR(hidden[i] - shown[i], EnableProps::cShownSeconds, 2 * step) << i;
        EXPECT_TRUE(props[i]->GetComponent<RigidBody>()->UseGravity()) << i;
        if (i > 0) {
            EXPECT_GE(shown[i] - shown[i - 1], EnableProps::cMinGap - 2 * step) << i;
            EXPECT_LE(shown[i] - shown[i - 1], EnableProps::cMaxGap + 2 * step) << i;
        }
    }
    EXPECT_EQ(CountLines(place, "Toybox ActivateProps"), 2u);
}

TEST(EnablePropsSequence, APropWithoutABodyStillShowsAndTheNextOnesFollow) {
    InteractionScene place;
    SceneObject& balloon = place.Create("Balloon");
    SceneObject& kite = place.Create("Kite");
    auto& enable = place.Create("Party").AddComponent<EnableProps>();
    enable.Props = {Ref<SceneObject>(balloon), Ref<SceneObject>(kite)};
    place.Step();
    enable.ActivateProps();
    place.Step();
    EXPECT_TRUE(balloon.ActiveSelf());
    // Longer than the largest gap of 3 s, so the kite is out whatever gap was drawn. The further 5
    // s reach about 8.2 s, past the latest end of 3 + 4 = 7 s.
    place.Simulate(3.2f);
    EXPECT_TRUE(kite.ActiveSelf());
    place.Simulate(5.0f);
    EXPECT_FALSE(balloon.ActiveSelf());
    EXPECT_FALSE(kite.ActiveSelf());
}

TEST(EnablePropsSequence, WithDoEnableOffNothingShows) {
    InteractionScene place;
    SceneObject& balloon = place.Create("Balloon");
    auto& enable = place.Create("Party").AddComponent<EnableProps>();
    enable.Props = {Ref<SceneObject>(balloon)};
    // Only the showing is blocked: the prop is still hidden at the start, and the call is still
    // recorded in the activated flag.
    enable.DoEnable = false;
    place.Step();
    enable.ActivateProps();
    place.Simulate(2.0f);
    EXPECT_FALSE(balloon.ActiveSelf());
    EXPECT_TRUE(enable.activated);
}

}  // namespace
}  // namespace bw
