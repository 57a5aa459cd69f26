/*
 * Walks an agent through a small scene and checks its path, the baking of the mesh, the reuse of
 * saved mesh files and the validation of fields. The fixture owns an engine with a NavMeshSystem
 * and registers the "Yard" scene, which a test must load before it asks for the agent. Loading
 * bakes the mesh or reads a saved one, and nav->Origin() tells which. Time passes only through
 * RunFrame, at 60 frames a second, so distances can be worked out from the agent's speed of 4.
 */
#include "NavTestScene.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavModule.h"
#include "support/SceneTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace bw {
namespace {

// The small place as a loaded scene: the system bakes it when the scene loads.
class NavSceneTest : public ::testing::Test {
  protected:
    NavSceneTest() {
        RegisterNavModule();
        Log::SetEcho(false);
        nav = &engine.AddSubsystem<NavMeshSystem>();
        nav->Settings() = test::SmallPlaceSettings();
        nav->SetContentDirectory(content.Path().string());
        // The builder runs on each load, so a second load makes new objects and an agent reference
        // from before it must not be used again.
        engine.RegisterSceneBuilder("Yard", [](Scene& s) {
            test::BuildFloorAndBox(s);
            s.CreateObject("Searcher").GetTransform().SetPosition({1, 0, 10});
            s.Find("Searcher", true)->AddComponent<NavAgent>().Speed = 4;
            return Status{};
        });
    }
    // The echo setting is global to the process, so it is put back for the tests that follow.
    ~NavSceneTest() override { Log::SetEcho(true); }
    // Looks the agent up on each call, so it follows scene reloads. Nothing is checked for null:
    // the scene has to be loaded.
    NavAgent& Agent() { return *engine.CurrentScene().Find("Searcher")->GetComponent<NavAgent>(); }
    void Run(float seconds) {
        // The frame count is cut to a whole number: 0.5 seconds is 30 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.RunFrame(1.0f / 60);
    }

    // Members are destroyed in reverse order, so the engine goes before the directory it reads
    // meshes from and before the log capture.
    LogCapture logs;
    test::TempDir content;
    Engine engine;
    NavMeshSystem* nav = nullptr;
};

TEST_F(NavSceneTest, AnAgentWalksRoundTheBoxToItsDestination) {
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    ASSERT_TRUE(nav->HasMesh());
    EXPECT_EQ(nav->Origin(), "baked");
    NavAgent& agent = Agent();
    // The straight line from (1, 0, 10) is 18 units long and runs through the box, so any valid
    // path is longer.
    ASSERT_TRUE(agent.SetDestination({19, 0, 10}));
    EXPECT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 18.0f) << "the way round is longer than the straight line";
    bool wentRound = false;
    float previous = agent.RemainingDistance();
    // At most 480 frames, so an agent that never arrives fails the checks below and does not hang
    // the test.
    for (int i = 0; i < 60 * 8 && agent.HasPath(); ++i) {
        engine.RunFrame(1.0f / 60);
        const glm::vec3 p = agent.GetTransform().Position();
        EXPECT_FALSE(p.x > 7.9f && p.x < 12.1f && p.z > 7.9f && p.z < 12.1f) << "inside the box at " << p.x;
        // Getting past the box means leaving the line z = 10 by more than 2.2 to either side.
        wentRound = wentRound || p.z < 7.8f || p.z > 12.2f;
        // The distance left may shrink or stand still but not grow; the small allowance is for
        // rounding.
        EXPECT_LE(agent.RemainingDistance(), previous + 1e-3f);
        previous = agent.RemainingDistance();
    }
    EXPECT_TRUE(wentRound);
    EXPECT_FALSE(agent.HasPath());
    const glm::vec3 end = agent.GetTransform().Position();
    EXPECT_NEAR(end.x, 19, 0.2f);
    EXPECT_NEAR(end.z, 10, 0.2f);
    EXPECT_LE(glm::length(agent.Velocity()), 1e-4f);
    EXPECT_GT(agent.GetTransform().Forward().x, 0.5f) << "faces the way it walked";
}

TEST_F(NavSceneTest, SpeedDisableStopAndZeroVelocityControlTheWalk) {
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    NavAgent& agent = Agent();
    // Zero means full speed at once. With a build-up, half a second would cover less than the 2
    // units expected below.
    agent.Acceleration = 0;
    agent.SetDestination({4, 0, 2});
    Run(0.5f);
    const float walked = glm::length(agent.GetTransform().Position() - glm::vec3(1, 0, 10));
    EXPECT_NEAR(walked, 2.0f, 0.1f) << "half a second at 4 units a second";
    EXPECT_NEAR(glm::length(agent.Velocity()), 4, 0.05f);

    // Disabling pauses the walk and keeps the path, unlike Stop further down, which drops it.
    agent.SetEnabled(false);
    const glm::vec3 paused = agent.GetTransform().Position();
    Run(0.5f);
    EXPECT_EQ(agent.GetTransform().Position(), paused);
    EXPECT_TRUE(agent.HasPath());
    agent.SetEnabled(true);

    agent.Acceleration = 8;
    agent.ZeroVelocity();
    // One frame at 8 units per second squared gives 8 / 60 = 0.13, below the 0.2 limit. The zero
    // acceleration used earlier would give 4 straight away.
    engine.RunFrame(1.0f / 60);
    EXPECT_LT(glm::length(agent.Velocity()), 0.2f) << "builds speed again from zero";
    agent.Stop();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0);
    const glm::vec3 stopped = agent.GetTransform().Position();
    Run(0.5f);
    EXPECT_EQ(agent.GetTransform().Position(), stopped);
}

TEST_F(NavSceneTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    NavAgent& agent = Agent();
    agent.StoppingDistance = 2;
    agent.SetDestination({1, 0, 2});
    Run(4);
    EXPECT_FALSE(agent.HasPath());
    // The walk goes from z = 10 towards z = 2 and ends 2 units early, at z = 4. Those 6 units take
    // 1.5 of the 4 seconds.
    EXPECT_NEAR(agent.GetTransform().Position().z, 4, 0.1f);
}

TEST_F(NavSceneTest, TheSystemAnswersLineOfSightForTheScene) {
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    EXPECT_FALSE(nav->HasLineOfSight({1, 0, 10}, {19, 0, 10}));
    // At z = 2 the line passes beside the box; at z = 10 it is blocked.
    EXPECT_TRUE(nav->HasLineOfSight({1, 0, 2}, {19, 0, 2}));
}

TEST_F(NavSceneTest, ABakedFileBesideTheSceneIsReusedUntilTheGeometryChanges) {
    nav->SetSaveBakedFiles(true);
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    EXPECT_EQ(nav->Origin(), "baked");
    EXPECT_TRUE(std::filesystem::exists(nav->BakedFilePath("Yard")));

    // Saving is off from here, but a saved file is still read, as the "loaded" origin shows.
    nav->SetSaveBakedFiles(false);
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    EXPECT_EQ(nav->Origin(), "loaded");
    EXPECT_TRUE(Agent().SetDestination({19, 0, 10}));

    // Moving the crate makes the geometry differ from what the file was baked from, so Build has
    // to bake although the file is still there.
    engine.CurrentScene().Find("Crate")->GetTransform().SetPosition({10, 1, 4});
    ASSERT_TRUE(nav->Build(engine.CurrentScene()).Ok());
    EXPECT_EQ(nav->Origin(), "baked");
    EXPECT_TRUE(logs.Contains("baked from other geometry or settings"));
}

TEST_F(NavSceneTest, ABakedFileOlderThanItsSceneFileIsBakedAgain) {
    nav->SetSaveBakedFiles(true);
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    nav->SetSaveBakedFiles(false);
    const std::filesystem::path sceneFile = content.Path() / "scenes" / "Yard.json";
    // Only the file's time matters here, as the scene itself comes from the registered builder.
    std::ofstream(sceneFile) << "{}";
    // The times are set five seconds apart because two files written in quick succession could get
    // equal times.
    std::filesystem::last_write_time(sceneFile, std::filesystem::last_write_time(nav->BakedFilePath("Yard")) +
                                                    std::chrono::seconds(5));
    ASSERT_TRUE(nav->Build(engine.CurrentScene()).Ok());
    EXPECT_EQ(nav->Origin(), "baked");
    EXPECT_TRUE(logs.Contains("older than the scene"));
}

TEST_F(NavSceneTest, ACorruptBakedFileIsReportedAndBakedAgain) {
    // Nothing has been saved yet, and std::ofstream does not create missing directories.
    std::filesystem::create_directories(content.Path() / "scenes");
    std::ofstream(nav->BakedFilePath("Yard")) << "garbage";
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    EXPECT_EQ(nav->Origin(), "baked");
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "Yard.nav: not a navigation mesh file"));
}

TEST_F(NavSceneTest, GeometryProvidersAddToTheBakeAndOnlyStaticSourcesCount) {
    // A floor from a provider only; the scene's crate is not static, so the floor is open.
    const int id = NavMeshSystem::AddGeometryProvider([](Scene&, TriangleSoup& soup) {
        // A 20 by 20 plane centred on (10, 0, 10) reaches from 0 to 20, so both ends of the sight
        // line below are on it.
        soup.AddPlane(glm::mat4(1.0f), {10, 0, 10}, {20, 20});
    });
    engine.RegisterSceneBuilder("Open", [](Scene& s) {
        test::BuildFloorAndBox(s);
        s.Find("Floor", true)->SetStatic(false);
        // If the crate still counted, it would block the line at z = 10 as it does in "Yard".
        s.Find("Crate", true)->SetStatic(false);
        return Status{};
    });
    ASSERT_TRUE(engine.LoadSceneNow("Open").Ok());
    // Providers are registered on the class and not on this fixture's system, so one left behind
    // would add its floor to later bakes.
    NavMeshSystem::RemoveGeometryProvider(id);
    ASSERT_TRUE(nav->HasMesh());
    EXPECT_TRUE(nav->HasLineOfSight({1, 0, 10}, {19, 0, 10}));
}

TEST_F(NavSceneTest, ADestinationSetBeforeTheMeshExistsIsWalkedOnceItDoes) {
    ASSERT_TRUE(engine.LoadSceneNow("Yard").Ok());
    // Leaves the scene and its agent in place without a mesh. The destination is still accepted
    // and kept until Build supplies one.
    nav->ClearMesh();
    NavAgent& agent = Agent();
    EXPECT_TRUE(agent.SetDestination({1, 0, 4}));
    EXPECT_TRUE(agent.HasPath());
    ASSERT_TRUE(nav->Build(engine.CurrentScene()).Ok());
    Run(3);
    EXPECT_NEAR(agent.GetTransform().Position().z, 4, 0.2f);
}

TEST(NavAgentWithoutSystem, StaysPutAndSaysSoOnce) {
    RegisterNavModule();
    test::SceneTestContext ctx;
    NavAgent& agent = ctx.Create("Lost").AddComponent<NavAgent>();
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    EXPECT_FALSE(agent.SetDestination({6, 0, 5}));
    // Two refused destinations and ten frames together may log one warning, so the message does
    // not repeat every frame.
    ctx.Step(10);
    EXPECT_EQ(agent.GetTransform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(ctx.Logs().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(ctx.Logs().Contains("\"Lost\": the engine has no NavMeshSystem"));
}

TEST(NavValidation, BadSourceAndAgentFieldsNameTheField) {
    NavMeshSource box;
    box.Size = {1, 0, 1};
    EXPECT_NE(box.Validate().Error().find("Size: a box needs x, y and z above zero"), std::string::npos);
    NavMeshSource plane;
    plane.Shape = NavShape::Plane;
    // The zero height that a box refuses is fine for a plane, which is flat.
    plane.Size = {3, 0, 3};
    EXPECT_TRUE(plane.Validate().Ok());
    NavMeshSource mesh;
    mesh.Shape = NavShape::Mesh;
    mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Two indices cannot form a triangle, as the count has to be a multiple of three.
    mesh.Indices = {0, 1};
    EXPECT_NE(mesh.Validate().Error().find("Indices: a mesh needs whole triangles"), std::string::npos);
    // The count is right now, but three vertices allow indices 0 to 2. The error names the
    // position in the list, 2, and the bad value, 3.
    mesh.Indices = {0, 2, 3};
    EXPECT_NE(mesh.Validate().Error().find("Indices[2]: 3 is not a vertex"), std::string::npos);
    NavAgent agent;
    agent.Speed = -1;
    EXPECT_NE(agent.Validate().Error().find("Speed: must be zero or above"), std::string::npos);
}

}  // namespace
}  // namespace bw
