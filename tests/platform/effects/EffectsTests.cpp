/*
 * Checks particle emission, ageing and shapes by stepping whole frames and reading the live
 * particles, and checks which screen filters a scene applies. A shared helper builds the scene and
 * configures each particle system while its object is inactive, so activation starts it with its
 * settings in place. The expected counts rest on a frame of 0.125 s, so rates and lifetimes come
 * out as whole numbers of frames.
 */
#include "platform/effects/DistortionFilter.h"
#include "platform/effects/EffectsModule.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/WobbleFilter.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

struct EffectsRun {
    EffectsRun() {
        // Registered before the context and its scene exist, so the effect components are known
        // when tests add them.
        RegisterEffectsModule();
        c = std::make_unique<SceneTestContext>();
        // An eighth of a second is exact in binary, so summed frame times land on limits such as
        // 0.5 s without rounding.
        c->SetFrameSeconds(0.125f);
    }
    // A particle system configured before it is created, as the scene loader does.
    ParticleSystem& Particles(const std::string& name, const std::function<void(ParticleSystem&)>& setup) {
        SceneObject& o = c->Create(name);
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        setup(ps);
        o.SetActive(true);
        // The scene owns the system, so the reference is good only while this EffectsRun lives.
        return ps;
    }
    std::unique_ptr<SceneTestContext> c;
};

TEST(ParticleSystem, EmitsAtItsRateAndBurstsAndParticlesDieAtTheirLifetime) {
    EffectsRun run;
    auto& ps = run.Particles("Fire1", [](ParticleSystem& p) {
        p.Rate = 8;
        p.Lifetime = 0.5f;
        p.Duration = 2;
        p.Bursts = {{0, 5}, {1, 3}};
        p.Seed = 7;
    });
    // Frames add up from row to row: 1, 4, 5, 8, 11 and 12 in all. Rate 8 gives one particle a
    // frame and a lifetime of 0.5 s is four frames, so the rate alone settles at 4. The burst of 3
    // at 1 s comes in frame 8 and is gone in frame 12. That is 1.5 s, still inside the Duration of
    // 2.
    const struct {
        int frames;
        size_t alive;
    } timeline[] = {
        // Particles are born at the end of a frame at age 0, so one born in frame k dies in frame k + 4.
        {1, 5 + 1},          // 0.125 s: the start burst and one from the rate
        {3, 5 + 4},          // 0.5 s
        {1, 4},              // 0.625 s: the start burst has died; the rate keeps 4 alive
        {3, 4 + 3},          // 1.0 s: the burst at 1 s
        {3, 4 + 3}, {1, 4},  // 1.5 s: and it has died
    };
    for (const auto& step : timeline) {
        run.c->Step(step.frames);
        EXPECT_EQ(ps.ParticleCount(), step.alive) << "at " << ps.CycleTime();
    }
    EXPECT_TRUE(ps.IsPlaying());
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    auto simulate = [](int seed) {
        EffectsRun run;
        auto& ps = run.Particles("Smoke", [seed](ParticleSystem& p) {
            p.Seed = seed;
            p.Shape = ParticleShape::Sphere;
            p.GravityModifier = 0.5f;
            p.Rate = 40;
        });
        run.c->Step(10);
        // Returned by value, as the lambda's deduced type is not a reference; the system itself is
        // destroyed with run.
        return ps.Particles();
    };
    const auto a = simulate(42);
    const auto b = simulate(42);
    const auto other = simulate(43);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position) << i;
    EXPECT_NE(a.front().position, other.front().position);
}

TEST(ParticleSystem, ShapesEmitInsideTheirVolumeAlongTheirDirection) {
    EffectsRun run;
    // A lowest forward share of -1 allows every direction, and 1 allows only straight along +Z.
    // The box's half diagonal is the square root of 3, about 1.732, just inside 1.74.
    const struct {
        ParticleShape shape;
        float maxDistance;
        float minForward;  // lowest velocity.z / speed
    } cases[] = {
        {ParticleShape::Point, 0.0f, -1.0f},
        {ParticleShape::Sphere, 2.0f, -1.0f},
        {ParticleShape::Cone, 2.0f, 0.89f},  // cos 25 degrees
        {ParticleShape::Box, 1.74f, 1.0f},   // half the diagonal of a 2 m cube
    };
    for (const auto& c : cases) {
        auto& ps = run.Particles("Sparks", [&](ParticleSystem& p) {
            p.PlayOnCreate = false;
            p.Shape = c.shape;
            p.ShapeRadius = 2;
            p.BoxSize = glm::vec3(2);
            // At speed 1, velocity.z is itself the forward share of the direction.
            p.StartSpeed = 1;
            p.Seed = 3;
        });
        // No frame runs between emission and the checks, so the positions are those at birth.
        ps.Emit(200);
        for (const Particle& p : ps.Particles()) {
            EXPECT_LE(glm::length(p.position), c.maxDistance + 1e-4f);
            EXPECT_GE(p.velocity.z, c.minForward - 1e-4f);
            EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
        }
    }
}

TEST(ParticleSystem, StopEndsEmissionWhileLiveParticlesRunOut) {
    EffectsRun run;
    auto& ps = run.Particles("DriveParticles", [](ParticleSystem& p) {
        p.Rate = 8;
        p.Lifetime = 0.5f;
        p.StartSize = 1;
        p.EndSize = 0;
        p.StartColor = glm::vec4(1, 0, 0, 1);
        p.EndColor = glm::vec4(1, 0, 0, 0);
        p.GravityModifier = 1;
        p.StartSpeed = 0;
        p.MaxParticles = 3;
    });
    run.c->Step(2);
    ASSERT_EQ(ps.ParticleCount(), 2u);
    // Used only before the next Step, which may move or remove particles in the list. Born at the
    // end of frame 1, this one is 0.125 s old, a quarter of its life, so size and alpha have gone
    // from 1 to 0.75.
    const Particle& oldest = ps.Particles()[0];
    EXPECT_FLOAT_EQ(oldest.size, 0.75f);
    EXPECT_FLOAT_EQ(oldest.color.a, 0.75f);
    EXPECT_LT(oldest.velocity.y, 0.0f) << "falls with the scene's gravity";
    // Four particles would be alive by now without the cap of 3.
    run.c->Step(4);
    EXPECT_EQ(ps.ParticleCount(), 3u) << "capped at MaxParticles";
    ps.Stop();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // Four frames are one full lifetime, enough for even the newest particle to die after Stop.
    run.c->Step(4);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, WithoutAutomaticStartItWaitsForPlayAndAOnceSystemEnds) {
    EffectsRun run;
    auto& ps = run.Particles("UnlockParticles", [](ParticleSystem& p) {
        p.PlayOnCreate = false;
        p.Loop = false;
        p.Duration = 0.5f;
        p.Rate = 0;
        p.Bursts = {{0, 10}};
        p.Lifetime = 0.25f;
    });
    run.c->Step(3);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Play();
    run.c->Step();
    EXPECT_EQ(ps.ParticleCount(), 10u);
    // With the step above this makes four frames since Play, exactly the Duration.
    run.c->Step(3);
    EXPECT_FALSE(ps.IsPlaying()) << "Duration 0.5 s without Loop";
    ps.Object().SetActive(false);
    ps.Object().SetActive(true);
    EXPECT_FALSE(ps.IsPlaying()) << "reactivation does not start it";
}

TEST(ScreenFilter, OnlyEnabledFiltersAreApplied) {
    EffectsRun run;
    SceneObject& camera = run.c->Create("Main Camera");
    auto& wobble = camera.AddComponent<WobbleFilter>();
    auto& dream = camera.AddComponent<DistortionFilter>();
    wobble.SetEnabled(false);
    EXPECT_EQ(ScreenFilter::Applied(run.c->GetScene()), std::vector<ScreenFilter*>{&dream});
    wobble.SetEnabled(true);
    // Switches the filter off by operation name, which must have the same effect as
    // SetEnabled(false).
    dream.CallOperation("Disable");
    EXPECT_EQ(ScreenFilter::Applied(run.c->GetScene()), std::vector<ScreenFilter*>{&wobble});
    wobble.Amplitude = 0.1f;
    wobble.Speed = 1;
    // At Speed 1, a quarter of a second reaches the full Amplitude, while time 0 gives no offset.
    EXPECT_NEAR(wobble.Offset(0.25).x, 0.1f, 1e-6f);
    EXPECT_NEAR(wobble.Offset(0.0).x, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace bw::test
