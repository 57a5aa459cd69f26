/*
 * Checks when an animator or clip player may stop writing poses because no camera sees its meshes,
 * and what has to go on regardless: the clock and the events. The rig holds a run with one camera
 * and builds figures whose arm has an x equal to the clip time in seconds, so the arm's position
 * tells which frame was last written. The tests step the run, turn the camera or move the object
 * between steps, and compare arm position, recorded events and normalised time.
 */
#include "AnimTestSupport.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"

#include <functional>

namespace bw::test {
namespace {

// One looping second that slides "Arm" along x from 0 to 1 and fires Step half way.
const char* cSwing = R"({
  "clips": {"Swing": {"length": 1, "wrap": "loop",
    "curves": [{"path": "Arm", "property": "position", "keys": [
      {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}],
    "events": [{"time": 0.5, "operation": "Step"}]}},
  "states": [{"name": "swing", "clip": "Swing"}]
})";

// A camera at the origin looking along +Z, and figures: a root with an animator and a box-shaped "Arm".
struct CullRig {
    // Holds the context that the objects below are created in; the raw pointers here and in Figure
    // own nothing and are good only as long as the rig.
    AnimRun run;
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CullRig() {
        cameraObject = &run.c->Create("Camera");
        camera = &cameraObject->AddComponent<Camera>();
    }
    struct Figure {
        SceneObject* root = nullptr;
        SceneObject* arm = nullptr;
        Animator* animator = nullptr;
        EventProbe* probe = nullptr;
        // Reads the local position, so where the root stands does not matter: 0.25 means the pose
        // of 0.25 s was written last.
        float ArmX() const { return arm->GetTransform().LocalPosition().x; }
    };
    Figure Add(const glm::vec3& at, AnimationCulling culling, bool withMesh = true) {
        Figure f;
        f.root = &run.c->Create("Figure");
        f.root->GetTransform().SetLocalPosition(at);
        f.arm = &run.c->Create("Arm", f.root);
        // The arm carries the figure's only mesh. Without it there is nothing a camera could see,
        // which is a case of its own in the table below.
        if (withMesh) {
            f.arm->AddComponent<MeshFilter>().Primitive = "Box";
            f.arm->AddComponent<MeshRenderer>();
        }
        // The probe sits on the animator's own object, where the clip's events reach it.
        f.probe = &f.root->AddComponent<EventProbe>();
        f.animator = &f.root->AddComponent<Animator>();
        f.animator->Culling = culling;
        f.animator->SetController(Controller(cSwing));
        return f;
    }
};

TEST(AnimationCulling, AFigureNoCameraSeesRestsAndTakesUpItsPoseWhenSeenAgain) {
    CullRig rig;
    // Two figures in the same place that differ only in their culling, so the second shows what
    // the first would do without any rest.
    CullRig::Figure resting = rig.Add({0, 0, 5}, AnimationCulling::OffScreen);
    CullRig::Figure always = rig.Add({0, 0, 5}, AnimationCulling::Always);
    rig.run.c->Step(2);  // 0.25 s, both seen
    EXPECT_FLOAT_EQ(resting.ArmX(), 0.25f);

    rig.cameraObject->GetTransform().SetLocalEulerAngles({0, 180, 0});  // looks away
    rig.run.c->Step(3);                                                 // 0.625 s
    EXPECT_FLOAT_EQ(resting.ArmX(), 0.25f) << "nothing written while nobody sees it";
    EXPECT_FLOAT_EQ(always.ArmX(), 0.625f);
    // The event at 0.5 s falls in frame 4 (4 * 0.125), the second of the three frames spent
    // unseen.
    EXPECT_EQ(resting.probe->calls, std::vector<std::string>{"Step@4"}) << "its events keep their frames";
    EXPECT_EQ(resting.probe->calls, always.probe->calls);
    EXPECT_EQ(rig.run.c->GetEngine().GetSubsystem<AnimationSystem>()->RestedLastFrame(), 1u);

    rig.cameraObject->GetTransform().SetLocalEulerAngles({0, 0, 0});
    // Frame 6 is 6 * 0.125 = 0.75 s. Had the clock stopped during the rest, the arm would stand at
    // 0.375 instead.
    rig.run.c->Step();
    EXPECT_FLOAT_EQ(resting.ArmX(), 0.75f) << "where it would be had it played all along";
    EXPECT_FLOAT_EQ(resting.ArmX(), always.ArmX());
    EXPECT_EQ(resting.animator->NormalizedTime(), always.animator->NormalizedTime());
}

TEST(AnimationCulling, WhatCountsAsSeen) {
    struct Case {
        const char* what;
        glm::vec3 at;
        AnimationCulling culling;
        std::function<void(CullRig&)> setup;
        // Whether the arm has left x = 0 after two frames.
        bool posed;
        bool withMesh = true;
    };
    const auto none = [](CullRig&) {};
    // At (17, 0, 15) the figure is about 49 degrees off the view axis, at (40, 0, 5) about 83. The
    // mask ~1 clears bit 0 alone, so that row relies on the figure being on layer 0. With no
    // meshes or no running camera there is nothing to judge by, and the figure is posed.
    const Case cases[] = {
        {"in front of the camera", {0, 0, 5}, AnimationCulling::OffScreen, none, true},
        {"behind it", {0, 0, -5}, AnimationCulling::OffScreen, none, false},
        {"far to the side", {40, 0, 5}, AnimationCulling::OffScreen, none, false},
        {"just past the edge of the view: within the margin", {17, 0, 15}, AnimationCulling::OffScreen, none, true},
        {"behind it, culling Always", {0, 0, -5}, AnimationCulling::Always, none, true},
        {"behind it, but no meshes to be seen by", {0, 0, -5}, AnimationCulling::OffScreen, none, true, false},
        {"behind it, and no running camera",
         {0, 0, -5},
         AnimationCulling::OffScreen,
         [](CullRig& r) { r.camera->SetEnabled(false); },
         true},
        {"in front, but the camera leaves its layer out",
         {0, 0, 5},
         AnimationCulling::OffScreen,
         [](CullRig& r) { r.camera->CullingMask = ~1; },
         false},
        {"behind the main camera, in front of a second one",
         {0, 0, -5},
         AnimationCulling::OffScreen,
         [](CullRig& r) {
             SceneObject& other = r.run.c->Create("Other camera");
             other.GetTransform().SetLocalEulerAngles({0, 180, 0});
             other.AddComponent<Camera>();
         },
         true},
    };
    for (const Case& c : cases) {
        // A fresh rig for each row, so a disabled or extra camera does not carry over into the
        // next one.
        CullRig rig;
        c.setup(rig);
        CullRig::Figure f = rig.Add(c.at, c.culling, c.withMesh);
        rig.run.c->Step(2);
        // Two frames put a posed arm at x = 0.25, while one never written keeps its initial 0, so
        // an exact comparison with zero is enough.
        EXPECT_EQ(f.ArmX() != 0.0f, c.posed) << c.what;
        EXPECT_EQ(f.probe->calls.size(), 0u) << c.what;
        rig.run.c->Step(3);
        EXPECT_EQ(f.probe->calls, std::vector<std::string>{"Step@4"}) << c.what << ": events fire either way";
    }
}

TEST(AnimationCulling, SmallOnScreenItSamplesLessOftenAndOnlyIfAskedTo) {
    struct Case {
        const char* what;
        float depth;
        AnimationCulling culling;
        // 8, 4 and 2 stand for a pose in every frame, every second and every fourth.
        int posedFrames;  // of 8
    };
    // The arm's box makes a sphere of about 1.3 m: a fifth of the view's height at about 11 m, 8% at 29 m.
    const Case cases[] = {
        {"near", 5, AnimationCulling::OffScreenAndDistance, 8},
        {"half way", 20, AnimationCulling::OffScreenAndDistance, 4},
        {"far", 60, AnimationCulling::OffScreenAndDistance, 2},
        {"far, rests only off screen", 60, AnimationCulling::OffScreen, 8},
    };
    for (const Case& c : cases) {
        CullRig rig;
        // Eight frames of 1/64 s reach only 0.125 s, far from the loop's end, so x grows all the
        // way and each pose written gives a value not seen before.
        rig.run.c->SetFrameSeconds(1.0f / 64.0f);
        CullRig::Figure f = rig.Add({0, 0, c.depth}, c.culling);
        int posed = 0;
        float last = f.ArmX();
        for (int i = 0; i < 8; ++i) {
            rig.run.c->Step();
            // Counts written poses, not frames: a skipped frame leaves x where it was.
            if (f.ArmX() != last) ++posed;
            last = f.ArmX();
        }
        EXPECT_EQ(posed, c.posedFrames) << c.what;
        EXPECT_FLOAT_EQ(f.animator->NormalizedTime(), 8.0f / 64.0f) << c.what << ": the clock runs every frame";
    }
}

TEST(AnimationCulling, AClipThatEndedWhileRestingPutsDownItsLastPoseWhenSeen) {
    CullRig rig;
    SceneObject& lamp = rig.run.c->Create("Lamp");
    lamp.GetTransform().SetLocalPosition({0, 0, -5});  // behind the camera
    // Named "Arm" because that is the path the clip's curve looks for under the lamp.
    SceneObject& shade = rig.run.c->Create("Arm", &lamp);
    shade.AddComponent<MeshFilter>().Primitive = "Box";
    shade.AddComponent<MeshRenderer>();
    auto& animation = lamp.AddComponent<Animation>();
    animation.Culling = AnimationCulling::OffScreen;
    animation.PlayAutomatically = false;
    animation.AddClip(Clip(R"({"name": "Open", "length": 0.5, "wrap": "once", "curves": [{"path": "Arm",
        "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 0, 0]}]}]})"));
    animation.Play("Open");
    // 0.75 s, past the clip's end at 0.5 s: playback finishes with the lamp out of view the whole
    // time, and x = 0 shows that no pose was written.
    rig.run.c->Step(6);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_FLOAT_EQ(shade.GetTransform().LocalPosition().x, 0.0f);
    // This time the object moves, not the camera. Nothing is playing any more, so the final pose
    // has to be put down by a clip that has already stopped.
    lamp.GetTransform().SetLocalPosition({0, 0, 5});
    rig.run.c->Step();
    EXPECT_FLOAT_EQ(shade.GetTransform().LocalPosition().x, 2.0f) << "open, as it ended";
}

}  // namespace
}  // namespace bw::test
