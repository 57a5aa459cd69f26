#include "Modules.h"
#include "PlaceRuns.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

// What a loaded scene is made of, object by object in scene order: every key, the placement bit for bit, the
// components, and where each object and component came in the order they were made.
std::vector<std::string> Anatomy(const Scene& scene) {
    std::vector<uint64_t> serials;
    scene.VisitObjects([&](SceneObject& o) {
        serials.push_back(o.Serial());
        for (const auto& c : o.Components()) serials.push_back(c->Serial());
        return true;
    });
    std::sort(serials.begin(), serials.end());
    auto rank = [&](uint64_t serial) {
        return std::to_string(std::lower_bound(serials.begin(), serials.end(), serial) - serials.begin());
    };
    auto bits = [](const float* v, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            uint32_t b = 0;
            std::memcpy(&b, &v[i], sizeof b);
            out += std::to_string(b) + ",";
        }
        return out;
    };
    std::vector<std::string> lines;
    scene.VisitObjects([&](SceneObject& o) {
        const Transform& t = o.GetTransform();
        std::string line = rank(o.Serial()) + " " + o.Name() + " " + o.Tag() + " " + std::to_string(o.Layer()) +
                           (o.ActiveSelf() ? " on" : " off") + (o.IsStatic() ? " static " : " ") + o.TemplatePath() +
                           " " + std::to_string(o.FileId()) + " " + std::to_string(t.ChildCount()) + " " +
                           bits(&t.LocalPosition().x, 3) + bits(&t.LocalRotation().x, 4) + bits(&t.LocalScale().x, 3);
        for (const auto& c : o.Components()) {
            line += " " + rank(c->Serial()) + ":" + c->TypeName() + (c->Enabled() ? "" : "(off)");
        }
        lines.push_back(std::move(line));
        return true;
    });
    return lines;
}

// Instances copy their templates as built once; a place made that way is the one made by reading every template
// file for every instance: the same objects and components, made in the same order, with the same values.
TEST_F(SceneFileTest, EveryShippedSceneLoadsTheSameFromBuiltTemplatesAsFromTheFiles) {
    RegisterModules();
    Engine engine;
    const auto root = ContentPaths::Root();
    struct Restore {
        ~Restore() { SceneLoader::SetCopiesBuiltTemplates(true); }
    } restore;
    for (const std::string& name : ShippedScenes()) {
        SCOPED_TRACE(name);
        SceneLoader::SetCopiesBuiltTemplates(false);
        Scene read(engine, name);
        const Status fromFiles = SceneLoader::LoadFile(read, ContentPaths::SceneFile(root, name), root);
        ASSERT_TRUE(fromFiles) << fromFiles.Error();
        SceneLoader::SetCopiesBuiltTemplates(true);
        Scene copied(engine, name);
        const Status fromBuilt = SceneLoader::LoadFile(copied, ContentPaths::SceneFile(root, name), root);
        ASSERT_TRUE(fromBuilt) << fromBuilt.Error();
        EXPECT_EQ(copied.ComponentCount(), read.ComponentCount());
        const std::vector<std::string> want = Anatomy(read);
        const std::vector<std::string> got = Anatomy(copied);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << "object " << i << " in scene order";
        auto wantText = SceneWriter::Write(read, root, SceneWriter::Options{true});
        auto gotText = SceneWriter::Write(copied, root, SceneWriter::Options{true});
        ASSERT_TRUE(wantText && gotText);
        EXPECT_TRUE(*gotText == *wantText) << "the copies' fields differ from those read from the files";
    }
}

}  // namespace
}  // namespace bw
