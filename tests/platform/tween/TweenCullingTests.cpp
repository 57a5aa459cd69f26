/*
 * Tests when a tween may skip writing to an object that no camera sees, and that skipping leaves
 * no trace once the object is seen or the tween is cancelled. Most of the evidence comes from
 * pairs: two coins get the same motion, one with culling and one without, and must agree whenever
 * the culled one is brought up to date. RestedLastFrame tells how many tweens skipped the latest
 * frame, so each expectation about it belongs to the Step just before.
 */
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenModule.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace bw {
namespace {

// A camera at the origin looking along +Z, with tweens, physics, and coins: a root with a box-shaped face below.
struct CullRig {
    CullRig() {
        RegisterTweenModule();
        tweens = &ctx.GetEngine().AddSubsystem<TweenSystem>();
        ctx.GetEngine().AddSubsystem<PhysicsWorld>();
        cameraObject = &ctx.Create("Camera");
        camera = &cameraObject->AddComponent<Camera>();
    }
    // The tween runs on the root while the mesh sits on the child, so visibility has to be judged
    // from what hangs below the target. Without a mesh the child is still created, but there is
    // nothing to draw.
    SceneObject& Coin(const glm::vec3& at, bool withMesh = true) {
        SceneObject& coin = ctx.Create("Coin");
        coin.GetTransform().SetLocalPosition(at);
        SceneObject& face = ctx.Create("Face", &coin);
        if (withMesh) {
            face.AddComponent<MeshFilter>().Primitive = "Box";
            face.AddComponent<MeshRenderer>();
        }
        return coin;
    }
    // Half a turn about Y puts everything on the +Z side behind the camera without touching the
    // coins.
    void LookAway() { cameraObject->GetTransform().SetLocalEulerAngles({0, 180, 0}); }
    void LookBack() { cameraObject->GetTransform().SetLocalEulerAngles({0, 0, 0}); }
    static glm::quat Turn(const SceneObject& o) { return o.GetTransform().LocalRotation(); }
    static glm::vec3 Place(const SceneObject& o) { return o.GetTransform().LocalPosition(); }

    test::SceneTestContext ctx;
    TweenSystem* tweens = nullptr;
    SceneObject* cameraObject = nullptr;
    Camera* camera = nullptr;
};

TEST(TweenCulling, ASpinNoCameraSeesRestsAndIsWhereItWouldBeWhenSeenAgain) {
    CullRig r;
    SceneObject& resting = r.Coin({0, 0, 5});
    SceneObject& always = r.Coin({0, 0, 5});
    Tween::RotateTo(resting, TweenAxis::Z, 720, 2).SetEase(Ease::Linear).SetCulling(TweenCulling::OffScreen);
    // The reference: same place and same motion, but written in every frame. At 360 degrees a
    // second both turn 6 degrees a frame, so they stand at 60 after the first ten.
    Tween::RotateTo(always, TweenAxis::Z, 720, 2).SetEase(Ease::Linear);
    r.ctx.Step(10);  // both seen
    EXPECT_EQ(CullRig::Turn(resting), CullRig::Turn(always));
    EXPECT_EQ(r.tweens->RestedLastFrame(), 0u);

    r.LookAway();
    const glm::quat before = CullRig::Turn(resting);
    // The reference goes on from 60 to 180 degrees while the resting coin must stay at 60.
    r.ctx.Step(20);
    EXPECT_EQ(CullRig::Turn(resting), before) << "nothing written while nobody sees it";
    EXPECT_NE(CullRig::Turn(always), before);
    EXPECT_EQ(r.tweens->RestedLastFrame(), 1u);

    r.LookBack();
    r.ctx.Step();
    // A single frame closes the whole gap: both are at 31 * 6 = 186 degrees. The angle therefore
    // follows from the time elapsed and not from the number of writes.
    EXPECT_EQ(CullRig::Turn(resting), CullRig::Turn(always)) << "where it would be had it turned all along";
    EXPECT_EQ(r.tweens->RestedLastFrame(), 0u);
}

// Each row places a coin, lets `setup` change one circumstance, and says whether the tween then
// rests. Being out of view is not enough: a collider, an update callback, the lack of a mesh or
// the lack of a running camera each keep it moving.
TEST(TweenCulling, WhatLetsAMotionRest) {
    struct Case {
        const char* what;
        glm::vec3 at;
        TweenCulling culling;
        // Runs after the tween is built but before the first frame, so the tween is judged with
        // the change in place.
        std::function<void(CullRig&, SceneObject& coin, TweenBuilder& tween)> setup;
        bool rests;
        bool withMesh = true;
    };
    const auto none = [](CullRig&, SceneObject&, TweenBuilder&) {};
    const Case cases[] = {
        {"in front of the camera", {0, 0, 5}, TweenCulling::OffScreen, none, false},
        {"behind it", {0, 0, -5}, TweenCulling::OffScreen, none, true},
        {"far to the side", {40, 0, 5}, TweenCulling::OffScreen, none, true},
        {"behind it, culling Always", {0, 0, -5}, TweenCulling::Always, none, false},
        {"behind it, but no meshes to be seen by", {0, 0, -5}, TweenCulling::OffScreen, none, false, false},
        {"behind it, and no running camera",
         {0, 0, -5},
         TweenCulling::OffScreen,
         [](CullRig& rig, SceneObject&, TweenBuilder&) { rig.camera->SetEnabled(false); },
         false},
        {"in front, but the camera leaves its layer out",
         {0, 0, 5},
         TweenCulling::OffScreen,
         [](CullRig& rig, SceneObject&, TweenBuilder&) { rig.camera->CullingMask = ~1; },
         true},
        {"behind it, but it carries a collider",
         {0, 0, -5},
         TweenCulling::OffScreen,
         [](CullRig&, SceneObject& coin, TweenBuilder&) {
             // The collider goes on the child, not on the tweened root, so the search for
             // colliders has to reach below the target too.
             coin.GetTransform().Child(0)->Object().AddComponent<SphereCollider>().SetIsTrigger(true);
         },
         false},
        {"behind it, but something watches every frame",
         {0, 0, -5},
         TweenCulling::OffScreen,
         [](CullRig&, SceneObject&, TweenBuilder& tween) { tween.OnUpdate([] {}); },
         false},
    };
    for (const Case& c : cases) {
        CullRig rig;
        SceneObject& coin = rig.Coin(c.at, c.withMesh);
        TweenBuilder tween = Tween::MoveLocalY(coin, 3, 1).SetEase(Ease::Linear).SetCulling(c.culling);
        c.setup(rig, coin, tween);
        rig.ctx.Step(5);
        // The coin starts at y = 0 and would be near 3 * 5 / 60 = 0.25 after five frames, so
        // exactly 0 means nothing was written.
        EXPECT_EQ(CullRig::Place(coin).y == 0.0f, c.rests) << c.what;
        EXPECT_EQ(rig.tweens->RestedLastFrame(), c.rests ? 1u : 0u) << c.what;
    }
}

TEST(TweenCulling, SeenSmallItMovesLessOftenAndOnlyIfAskedTo) {
    struct Case {
        const char* what;
        float depth;
        TweenCulling culling;
        // 8 stands for every frame, 4 for every second and 2 for every fourth.
        int writtenFrames;  // of 8
    };
    // The face's box makes a sphere of about 1.3 m: a fifth of the view's height at about 11 m, 8% at 29 m.
    const Case cases[] = {
        {"near", 5, TweenCulling::OffScreenAndDistance, 8},
        {"half way", 20, TweenCulling::OffScreenAndDistance, 4},
        {"far", 60, TweenCulling::OffScreenAndDistance, 2},
        {"far, rests only off screen", 60, TweenCulling::OffScreen, 8},
    };
    for (const Case& c : cases) {
        CullRig r;
        SceneObject& coin = r.Coin({0, 0, c.depth});
        // A steady 10 units a second, or a sixth of a unit a frame, so each write shows as a
        // changed x and can be counted below.
        Tween::MoveLocalX(coin, 100, 10).SetEase(Ease::Linear).SetCulling(c.culling);
        int written = 0;
        float last = CullRig::Place(coin).x;
        for (int frame = 0; frame < 8; ++frame) {
            r.ctx.Step();
            written += CullRig::Place(coin).x != last ? 1 : 0;
            last = CullRig::Place(coin).x;
        }
        EXPECT_EQ(written, c.writtenFrames) << c.what;
    }
}

TEST(TweenCulling, ARestingMotionKeepsItsTimingAndEndsWhereItWouldHave) {
    CullRig r;
    r.LookAway();
    // A bob that starts its next leg from where the last one ended, and a spin restarted from wherever the last
    // one was cancelled, as the game's props do; a twin of each runs unculled.
    struct Bob {
        SceneObject* coin;
        TweenCulling culling;
        std::vector<uint64_t> legsEnded;
    };
    Bob bobs[] = {{&r.Coin({0, 0, 5}), TweenCulling::OffScreen, {}}, {&r.Coin({0, 0, 5}), TweenCulling::Always, {}}};
    // Each completion starts the opposite leg through this same function, which is held by
    // reference and so must outlive the stepping. `up` is captured by value because it is a
    // parameter, gone by the time the leg completes.
    std::function<void(Bob&, bool)> leg = [&](Bob& b, bool up) {
        Tween::MoveLocalY(*b.coin, up ? 0.5f : -0.5f, 0.4f).SetCulling(b.culling).OnComplete([&, up] {
            // Records the frame and not just the count, so a completion that came one frame late
            // through resting would be noticed.
            b.legsEnded.push_back(r.ctx.GetTime().FrameCount());
            leg(b, !up);
        });
    };
    for (Bob& b : bobs) leg(b, true);
    SceneObject& spinning = r.Coin({0, 0, 5});
    SceneObject& twin = r.Coin({0, 0, 5});
    TweenId spin = 0;
    TweenId twinSpin = 0;
    for (int restart = 0; restart < 5; ++restart) {
        // In the first pass both ids are still 0, which names no tween.
        Tween::Cancel(spin);
        Tween::Cancel(twinSpin);
        spin = Tween::RotateTo(spinning, TweenAxis::Z, 720, 1).SetCulling(TweenCulling::OffScreen);
        twinSpin = Tween::RotateTo(twin, TweenAxis::Z, 720, 1);
        r.ctx.Step(17);  // each spin cancelled part way through
        if (restart == 0) {
            // Frame 17 falls inside the first leg of 24 frames and the spin of 60, so both culled
            // tweens are under way.
            EXPECT_EQ(r.tweens->RestedLastFrame(), 2u) << "a bob and a spin";
        }
    }
    EXPECT_EQ(bobs[0].legsEnded, bobs[1].legsEnded) << "its completions keep their frames";
    // The five passes make 85 frames, and legs of 24 frames end at about 24, 48 and 72.
    EXPECT_GE(bobs[0].legsEnded.size(), 3u);
    EXPECT_NE(CullRig::Turn(spinning), CullRig::Turn(twin)) << "a spin under way rests";
    // Cancelling has to write the value reached so far. Otherwise the resting coin would keep its
    // old angle, and a spin started next would set out from the wrong place.
    Tween::Cancel(spin);
    Tween::Cancel(twinSpin);
    EXPECT_EQ(CullRig::Turn(spinning), CullRig::Turn(twin))
        << "each cancel puts it where the spin had got to, and each restart starts from there";

    // Each leg started from where the last one ended: a completing leg is written even off screen.
    Tween::Cancel(*bobs[0].coin);
    Tween::Cancel(*bobs[1].coin);
    // The fourth leg is cut short here. Any error in an earlier start would have been carried from
    // leg to leg and would show in this position.
    EXPECT_EQ(CullRig::Place(*bobs[0].coin), CullRig::Place(*bobs[1].coin));
}

}  // namespace
}  // namespace bw
