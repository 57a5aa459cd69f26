/*
 * Loads paths and splines from scene files written by the tests, then checks the loaded fields,
 * the motion they give and the error for a path that is too short. The fixture registers the path
 * types, sets up a temporary content directory and points the engine at it. Each test then calls
 * Write before LoadSceneNow, using the same scene name for both.
 */
#include "platform/core/Engine.h"
#include "platform/paths/PathsModule.h"
#include "platform/paths/Spline.h"
#include "platform/paths/WaypointPath.h"
#include "platform/scene/ContentSceneSource.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace bw {
namespace {

// Paths written in scene files, loaded by the content scene source.
class PathSceneFileTest : public ::testing::Test {
  protected:
    // The members are already built when this body runs, so the directory and the engine can be
    // used here.
    PathSceneFileTest() {
        RegisterPathsModule();
        Log::SetEcho(false);
        std::filesystem::create_directories(content.Path() / "scenes");
        engine.SetSceneSource(std::make_unique<ContentSceneSource>(content.Path()));
    }
    // Restoring the echo here, not at the end of a test, makes it happen even when a failed ASSERT
    // leaves the test body early.
    ~PathSceneFileTest() override { Log::SetEcho(true); }
    // Adds the .json ending, so callers pass the bare scene name. The stream is a temporary and
    // closes before the function returns, ready for the load.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(content.Path() / "scenes" / (name + ".json")) << text;
    }
    LogCapture logs;
    test::TempDir content;
    // Declared last and so destroyed first, while the content directory and the log capture still
    // exist.
    Engine engine;
};

TEST_F(PathSceneFileTest, ARideAndATrackLoadFromSceneData) {
    Write("Ride", R"({"format": 1, "objects": [
        {"name": "Track", "components": [{"type": "Spline", "Points": [[0, 0, 0], [0, 0, 4], [4, 0, 8]],
                                          "ConstantSpeed": true}]},
        {"name": "Cart", "components": [{"type": "WaypointPath", "Points": [[0, 0, 0], [0, 0, 2]],
                                         "Speed": 2, "Mode": "PingPong"}]}]})");
    const Status loaded = engine.LoadSceneNow("Ride");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error();
    const Spline* track = engine.CurrentScene().Find("Track")->GetComponent<Spline>();
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->ConstantSpeed);
    // Parameter 1 must land on the last point, (4, 0, 8), with constant speed switched on as well.
    EXPECT_NEAR(track->GetPosition(1).x, 4, 1e-4f);
    const WaypointPath* cart = engine.CurrentScene().Find("Cart")->GetComponent<WaypointPath>();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->Mode, PathMode::PingPong);
    // Thirty frames are half a second, so at speed 2 the cart has gone 1 unit, halfway along its
    // 2-unit leg and before PingPong turns it round.
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
    EXPECT_NEAR(cart->GetTransform().Position().z, 1, 1e-3f);
}

TEST_F(PathSceneFileTest, APathWithOnePointFailsTheLoadNamingFileComponentAndField) {
    Write("Short", R"({"format": 1, "objects": [
        {"name": "Cart", "components": [{"type": "WaypointPath", "Points": [[0, 0, 0]]}]}]})");
    const Status loaded = engine.LoadSceneNow("Short");
    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("Short.json"), std::string::npos) << loaded.Error();
    // The zero-based position in the file finds the component even where names repeat.
    EXPECT_NE(loaded.Error().find("objects[0].components[0]"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find("Points: a path needs at least two points, got 1"), std::string::npos)
        << loaded.Error();
}

}  // namespace
}  // namespace bw
