/*
 * Writes small scene files to a temporary content directory and loads them through a real engine,
 * to show that navigation works from data alone. The first test goes the whole way, from static
 * sources in JSON to a mesh and an agent that walks on it; the second checks that a bad source
 * stops the load. The module is registered before each load, since the files name their component
 * types as text.
 */
#include "platform/core/Engine.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavModule.h"
#include "platform/scene/ContentSceneSource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bw {
namespace {

TEST(NavSceneFile, AStaticFloorAndCrateFromSceneDataGiveAMeshAnAgentWalks) {
    RegisterNavModule();
    Log::SetEcho(false);
    LogCapture logs;
    test::TempDir content;
    std::filesystem::create_directories(content.Path() / "scenes");
    // The crate gives no Shape and so relies on the default. It covers x from 8 to 12 across the
    // line z = 10, which puts it between the searcher at x = 1 and its goal at x = 19.
    std::ofstream(content.Path() / "scenes" / "Yard.json") << R"({"format": 1, "objects": [
        {"name": "Floor", "static": true, "transform": {"position": [10, 0, 10]},
         "components": [{"type": "NavMeshSource", "Shape": "Plane", "Size": [20, 0, 20]}]},
        {"name": "Crate", "static": true, "transform": {"position": [10, 1, 10]},
         "components": [{"type": "NavMeshSource", "Size": [4, 2, 4]}]},
        {"name": "Searcher", "transform": {"position": [1, 0, 10]},
         "components": [{"type": "NavAgent", "Speed": 6}]}]})";
    Engine engine;
    NavMeshSystem& nav = engine.AddSubsystem<NavMeshSystem>();
    nav.SetContentDirectory(content.Path().string());
    engine.SetSceneSource(std::make_unique<ContentSceneSource>(content.Path()));
    const Status loaded = engine.LoadSceneNow("Yard");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    // The test writes no baked mesh file, only the scene, so the mesh has to come from the static
    // objects in it.
    ASSERT_TRUE(nav.HasMesh());
    EXPECT_FALSE(nav.HasLineOfSight({1, 0, 10}, {19, 0, 10}));
    NavAgent* agent = engine.CurrentScene().Find("Searcher")->GetComponent<NavAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->Speed, 6);
    ASSERT_TRUE(agent->SetDestination({19, 0, 10}));
    // The cap of 360 frames is 6 seconds, or 36 units at speed 6. The straight way is 18 units,
    // which leaves ample room for the detour, while an agent that gets stuck ends the loop instead
    // of hanging the test.
    for (int i = 0; i < 60 * 6 && agent->HasPath(); ++i) engine.RunFrame(1.0f / 60);
    EXPECT_NEAR(agent->GetTransform().Position().x, 19, 0.2f);
    Log::SetEcho(true);
}

TEST(NavSceneFile, AMeshSourceWithABadIndexFailsTheLoadNamingTheField) {
    RegisterNavModule();
    Log::SetEcho(false);
    LogCapture logs;
    test::TempDir content;
    std::filesystem::create_directories(content.Path() / "scenes");
    // Three vertices allow indices 0 to 2. The 7 stands at position 2 of the list, which is why
    // the error is expected to name Indices[2].
    std::ofstream(content.Path() / "scenes" / "Broken.json") << R"({"format": 1, "objects": [
        {"name": "Ramp", "static": true, "components": [{"type": "NavMeshSource", "Shape": "Mesh",
         "Vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "Indices": [0, 1, 7]}]}]})";
    Engine engine;
    engine.SetSceneSource(std::make_unique<ContentSceneSource>(content.Path()));
    const Status loaded = engine.LoadSceneNow("Broken");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("Broken.json"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("Indices[2]: 7 is not a vertex"), std::string::npos) << loaded.Error();
    Log::SetEcho(true);
}

}  // namespace
}  // namespace bw
