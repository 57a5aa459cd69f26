/*
 * Checks that loading a scene with a bad value in a travel component fails, and that the error
 * leads to the fault. Each case gives one component as JSON; the test wraps it in a one-object
 * scene, loads that by name and searches the error text.
 */
#include "TravelScene.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace bw {
namespace {

using test::TravelScene;

// `name` becomes the test's suffix, `component` is pasted into the scene text as it stands, and
// `error` is the field name the message must contain.
struct BadCase {
    const char* name;
    const char* component;
    const char* error;
};

class TravelSceneData : public ::testing::TestWithParam<BadCase> {};

TEST_P(TravelSceneData, RejectsABadValueNamingTheComponentAndTheField) {
    const BadCase& c = GetParam();
    TravelScene place;
    const std::string text =
        std::string(R"({ "format": 1, "objects": [ { "id": 1, "name": "Vehicle", "components": [ )") + c.component +
        " ] } ] }";
    // The builder captures the text by value, so it holds its own copy when the load runs it.
    place.place.context.GetEngine().RegisterSceneBuilder("BadTravel", [text](Scene& scene) {
        return SceneLoader::LoadText(scene, text, "BadTravel.json", ContentPaths::Root());
    });

    const Status loaded = place.place.context.GetEngine().LoadSceneNow("BadTravel");

    ASSERT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Error().find("BadTravel.json"), std::string::npos) << loaded.Error();
    // The wrapper holds one object with one component, so both indices are 0.
    EXPECT_NE(loaded.Error().find("objects[0].components[0]"), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find(c.error), std::string::npos) << loaded.Error();
}

// The last case refers to object 1, the Vehicle itself, which exists but carries no TouchButton.
INSTANTIATE_TEST_SUITE_P(
    Travel, TravelSceneData,
    ::testing::Values(
        BadCase{"NegativeRideTime", R"({"type": "RideObjectInteraction", "InteractTime": -1})", "InteractTime"},
        BadCase{"WaypointRideTimeAsText", R"({"type": "CorvaneSplineInteraction", "InteractTime": "long"})",
                "InteractTime"},
        BadCase{"DriveSpeedAsText", R"({"type": "DriveObjectInteraction", "LimitSpeed": "fast"})", "LimitSpeed"},
        BadCase{"UnknownDeliveryField", R"({"type": "DriveToObjectInteraction", "DriveToGoal": null})", "DriveToGoal"},
        BadCase{"StopButtonThatIsNotAButton", R"({"type": "DriveObjectInteraction", "ActionStopButton": {"ref": 1}})",
                "ActionStopButton"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace bw
