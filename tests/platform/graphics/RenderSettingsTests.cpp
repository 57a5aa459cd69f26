/*
 * Checks that fog and ambient light settings travel from a scene's string entries into the static
 * RenderSettings and on into the render snapshot. Load registers a builder that fills the scene's
 * extra settings with JSON text and then loads that scene at once, after which the tests read the
 * parsed values back. Because the settings are static, several tests load a second scene to show
 * that nothing leaks from the first. The last test covers layer names and masks.
 */
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/LayerMask.h"
#include "platform/graphics/RenderSettings.h"
#include "support/SceneTestContext.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

class RenderSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGraphicsModule();
        // The graphics system has to be in the engine before the first Load, since the tests
        // expect settings to be applied during loading and a snapshot after a step.
        mContext.GetEngine().AddSubsystem<GraphicsSystem>();
    }

    Status Load(const char* name, std::map<std::string, std::string> extra) {
        // The entries are captured by value, so the builder does not depend on the caller's map.
        // Some tests load the same scene name repeatedly and rely on the latest registration being
        // used.
        mContext.GetEngine().RegisterSceneBuilder(name, [extra](Scene& scene) {
            scene.Settings().extra = extra;
            return Status{};
        });
        return mContext.GetEngine().LoadSceneNow(name);
    }

    test::SceneTestContext mContext;
};

TEST_F(RenderSettingsTest, AreReadFromTheSceneSettingsWhenItLoads) {
    ASSERT_TRUE(Load("Meadow", {{"fog", R"({"color":[0.8,0.9,1,1],"density":0.02,"mode":"Linear","start":5,"end":90})"},
                                {"ambientLight", "[0.4,0.4,0.5,1]"}})
                    .Ok());
    // The entry has no "enabled" key; giving fog settings is enough to turn fog on.
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::FogColor(), glm::vec4(0.8f, 0.9f, 1, 1));
    EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.02f);
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::FogEnd(), 90);
    EXPECT_EQ(RenderSettings::AmbientLight(), glm::vec4(0.4f, 0.4f, 0.5f, 1));

    // Settable at run time, and in the snapshot.
    RenderSettings::SetAmbientLight(RenderSettings::AmbientLight() * 1.5f);
    // The snapshot is brought up to date by a step, so a setting changed at run time is checked
    // after one. Scaling 0.4, 0.4, 0.5, 1 by 1.5 also scales alpha, which gives the expected 1.5.
    mContext.Step();
    EXPECT_EQ(mContext.GetEngine().GetSubsystem<GraphicsSystem>()->Snapshot().ambientLight,
              glm::vec4(0.6f, 0.6f, 0.75f, 1.5f));
    EXPECT_TRUE(mContext.GetEngine().GetSubsystem<GraphicsSystem>()->Snapshot().fog.enabled);

    // The next scene starts from the defaults.
    ASSERT_TRUE(Load("House", {{"fog", R"({"enabled":false})"}}).Ok());
    EXPECT_FALSE(RenderSettings::Fog());
    // This scene names no ambient light, so 0.2 shows that neither the first scene's value nor its
    // run-time change was carried over.
    EXPECT_EQ(RenderSettings::AmbientLight(), glm::vec4(0.2f, 0.2f, 0.2f, 1));
}

TEST_F(RenderSettingsTest, APlacesSkyAndGroundLightItsSurfacesFromAboveAndBelowAndFollowTheAmbientLevel) {
    const glm::vec4 sky(0.6f, 0.7f, 0.9f, 1), ground(0.5f, 0.55f, 0.3f, 1);
    ASSERT_TRUE(Load("Meadow", {{"ambientLight", "[0.5,0.5,0.5,1]"},
                                {"ambientSky", "[0.6,0.7,0.9,1]"},
                                {"ambientGround", "[0.5,0.55,0.3,1]"}})
                    .Ok());
    // Sky and ground pass through scaling by the level, so rounding is allowed for with a small
    // distance instead of exact equality.
    const auto near = [](const glm::vec4& a, const glm::vec4& b) { return glm::length(a - b) < 1e-5f; };
    EXPECT_TRUE(near(RenderSettings::AmbientSky(), sky));
    EXPECT_TRUE(near(RenderSettings::AmbientGround(), ground));
    mContext.Step();
    const RenderSnapshot& snapshot = mContext.GetEngine().GetSubsystem<GraphicsSystem>()->Snapshot();
    EXPECT_TRUE(near(snapshot.ambientSky, sky));
    EXPECT_TRUE(near(snapshot.ambientGround, ground));

    // Brightening the ambient brightens the sky and the ground with it.
    RenderSettings::SetAmbientLight(RenderSettings::AmbientLight() * 1.5f);
    // The level went from 0.5 to 0.75, a factor of 1.5, so a sky red of 0.6 becomes 0.9.
    EXPECT_TRUE(near(RenderSettings::AmbientSky(), sky * 1.5f));
    EXPECT_TRUE(near(RenderSettings::AmbientGround(), ground * 1.5f));

    // Only the sky and the ground: the level is their mean. Neither: tints of the level, the sky the brighter.
    ASSERT_TRUE(Load("Beach", {{"ambientSky", "[0.6,0.7,0.9,1]"}, {"ambientGround", "[0.5,0.55,0.3,1]"}}).Ok());
    // Per channel the mean is 0.55, 0.625 and 0.6. Deriving the level this way must leave the
    // given sky colour as it was.
    EXPECT_TRUE(near(RenderSettings::AmbientLight(), (sky + ground) * 0.5f));
    EXPECT_TRUE(near(RenderSettings::AmbientSky(), sky));
    ASSERT_TRUE(Load("House", {{"ambientLight", "[0.4,0.4,0.4,1]"}}).Ok());
    EXPECT_GT(RenderSettings::AmbientSky().b, RenderSettings::AmbientGround().b);
    EXPECT_GT(RenderSettings::AmbientSky().r, RenderSettings::AmbientGround().r);
}

TEST_F(RenderSettingsTest, ABadEntryIsLoggedNamingSceneAndPathAndKeepsTheDefaults) {
    const struct {
        const char* key;
        const char* value;
        const char* error;
    } cases[] = {
        {"fog", R"({"density":"thick"})", "scene Swamp: settings.fog.density: expected a number"},
        {"fog", R"({"mode":"Cloudy"})", "settings.fog.mode: unknown mode 'Cloudy'"},
        {"fog", R"({"colour":[1,1,1,1]})", "settings.fog: unknown key 'colour'"},
        {"ambientLight", "[1,1]", "settings.ambientLight: expected an array of 4 numbers"},
        {"ambientGround", "\"green\"", "scene Swamp: settings.ambientGround: expected an array of 4 numbers"},
    };
    for (const auto& c : cases) {
        mContext.Logs().Clear();
        // The load itself succeeds: a bad entry is reported through the log and not through the
        // returned status.
        ASSERT_TRUE(Load("Swamp", {{c.key, c.value}}).Ok()) << "render settings never fail a scene load";
        EXPECT_TRUE(mContext.Logs().Contains(LogLevel::Error, c.error)) << c.value;
        // A valid fog entry would have switched fog on, so this shows that a refused one is not
        // half applied.
        EXPECT_FALSE(RenderSettings::Fog());
        EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.01f);
    }
}

TEST(LayerMask, NamesAndIndicesRoundTripAndGameLayersCanBeNamed) {
    test::SceneTestContext context;
    // Registration comes before the lookups because the test expects the built-in layer names to
    // exist from here on.
    RegisterGraphicsModule();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("NoLight"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Pets"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Pets"));
    EXPECT_FALSE(LayerMask::SetLayerName(1, "Lit")) << "built-in layers keep their names";
    EXPECT_EQ(LayerMask::NameToLayer("Pets"), 9);
    // Layers 0 and 9 give 1 + 512 = 513. The unknown name adds no bit and leaves a warning.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Pets", "Nope"}), (1u << 0) | (1u << 9));
    EXPECT_TRUE(context.Logs().Contains(LogLevel::Warning, "no layer named 'Nope'"));
    // An index that has no layer gives an empty name instead of an error.
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

}  // namespace
}  // namespace bw
