#include "Modules.h"
#include "PlaceRuns.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace bw {
namespace {

std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ContentPaths::Root() / "scenes")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

using SceneFileTest = test::PlaceSceneTest;

// Every shipped scene written by the writer loads back as the same scene, and writing that again gives the same
// text, so a scene saved from the game diffs only where something changed.
TEST_F(SceneFileTest, TheWriterRoundTripsEveryShippedScene) {
    RegisterModules();
    Engine engine;
    const auto root = ContentPaths::Root();
    const std::vector<std::string> names = ShippedScenes();
    ASSERT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Scene original(engine, name);
        const Status loaded = SceneLoader::LoadFile(original, ContentPaths::SceneFile(root, name), root);
        ASSERT_TRUE(loaded) << loaded.Error();
        auto text = SceneWriter::Write(original, root);
        ASSERT_TRUE(text) << text.Error();
        auto whole = SceneWriter::Write(original, root, SceneWriter::Options{true});
        ASSERT_TRUE(whole) << whole.Error();

        Scene again(engine, name);
        const Status reloaded = SceneLoader::LoadText(again, *text, name + " as written", root);
        ASSERT_TRUE(reloaded) << reloaded.Error();
        EXPECT_EQ(again.ObjectCount(), original.ObjectCount());
        EXPECT_EQ(again.ComponentCount(), original.ComponentCount());
        auto wholeAgain = SceneWriter::Write(again, root, SceneWriter::Options{true});
        ASSERT_TRUE(wholeAgain) << wholeAgain.Error();
        EXPECT_TRUE(*wholeAgain == *whole) << "the written scene loads as a different scene";
        auto textAgain = SceneWriter::Write(again, root);
        ASSERT_TRUE(textAgain) << textAgain.Error();
        EXPECT_TRUE(*textAgain == *text) << "writing the written scene changes it";
    }
}

}  // namespace
}  // namespace bw
