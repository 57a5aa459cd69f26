#include "SceneFixture.h"

#include "platform/scene/ContentPaths.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace bw::scenetest {
namespace {

const std::filesystem::path cContent = BW_SCENE_TEST_CONTENT;

struct Written {
    std::string text;       // the writer's layout
    std::string canonical;  // every object written out whole, to compare scenes by
};

class SceneWriterTest : public ::testing::Test {
  protected:
    SceneFixture fixture;

    std::unique_ptr<Scene> LoadText(const std::string& text) {
        auto scene = std::make_unique<Scene>(fixture.GetEngine(), "Written");
        const Status loaded = SceneLoader::LoadText(*scene, text, "written", cContent);
        EXPECT_TRUE(loaded) << loaded.Error() << "\n" << text;
        return scene;
    }
    std::unique_ptr<Scene> LoadFile(const std::string& name) {
        auto scene = std::make_unique<Scene>(fixture.GetEngine(), name);
        const Status loaded = SceneLoader::LoadFile(*scene, ContentPaths::SceneFile(cContent, name), cContent);
        EXPECT_TRUE(loaded) << loaded.Error();
        return scene;
    }
    Written Write(const Scene& scene) {
        Written out;
        auto text = SceneWriter::Write(scene, cContent);
        EXPECT_TRUE(text) << text.Error();
        if (text) out.text = *text;
        auto whole = SceneWriter::Write(scene, cContent, SceneWriter::Options{true});
        EXPECT_TRUE(whole) << whole.Error();
        if (whole) out.canonical = *whole;
        return out;
    }
};

TEST_F(SceneWriterTest, WrittenScenesLoadBackTheSame) {
    for (const char* name : {"Small", "AllKinds", "Pets", "PetsDressed"}) {
        SCOPED_TRACE(name);
        auto original = LoadFile(name);
        const Written first = Write(*original);
        auto reloaded = LoadText(first.text);
        const Written second = Write(*reloaded);
        EXPECT_EQ(second.canonical, first.canonical);
        // Writing what was written changes nothing, so a scene kept in this layout gives clean diffs.
        EXPECT_EQ(second.text, first.text);
        EXPECT_EQ(reloaded->ObjectCount(), original->ObjectCount());
    }
}

TEST_F(SceneWriterTest, LayoutIsOneObjectPerEntryWithDefaultsLeftOut) {
    auto scene = LoadFile("AllKinds");
    const std::string text = Write(*scene).text;
    // The child is its own entry naming its parent; nested "children" are not written.
    EXPECT_NE(text.find("\"parent\": 1,"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"children\""), std::string::npos);
    // One key a line.
    EXPECT_NE(text.find("\n          \"Hungry\": true,\n"), std::string::npos) << text;
    // Defaults are left out: Buddy has a position and nothing else; no "enabled": true, no default tag.
    EXPECT_NE(text.find("\"name\": \"Buddy\",\n      \"transform\": {\"position\": [0, 0, 5]}\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("\"enabled\": true"), std::string::npos);
    EXPECT_EQ(text.find("Untagged"), std::string::npos);
    EXPECT_NE(text.find("\"scale\": 0.5"), std::string::npos);
    EXPECT_NE(text.find("\"rotationEuler\": [0, 90, 0]"), std::string::npos);
    EXPECT_NE(text.find("\"Ball\": {\"ref\": 3}"), std::string::npos) << text;
}

TEST_F(SceneWriterTest, TemplateInstancesStayTemplatesWithTheirOverrides) {
    auto scene = LoadFile("Pets");
    const std::string text = Write(*scene).text;
    // Sammy is only the template, its name and its position.
    EXPECT_NE(text.find("\"template\": \"pets/Sammy\",\n      \"name\": \"Sammy\",\n      \"transform\": "
                        "{\"position\": [5, 0, 0]}\n"),
              std::string::npos)
        << text;
    // Molly keeps what her instance changes; the template's own objects are not written out.
    EXPECT_NE(text.find("\"path\": \"Body/Head\""), std::string::npos);
    EXPECT_NE(text.find("\"Speed\": 9"), std::string::npos);
    EXPECT_EQ(text.find("\"name\": \"Head\""), std::string::npos);
    EXPECT_EQ(text.find("\"Nick\": \"Sam\""), std::string::npos);
    // The rename comes after every entry that names the object by its template name.
    const size_t rename = text.find("{\"path\": \"Body\", \"name\": \"Torso\"}");
    ASSERT_NE(rename, std::string::npos) << text;
    EXPECT_GT(rename, text.rfind("\"path\": \"Body/Head\""));
    // The added child names the instance as its parent; the template inside a template is not expanded.
    EXPECT_NE(text.find("\"parent\": 11,\n      \"name\": \"Collar\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"template\": \"pets/Litter\""), std::string::npos);
    EXPECT_EQ(text.find("\"name\": \"Pup\""), std::string::npos);
}

TEST_F(SceneWriterTest, ChangesMadeAfterLoadingAreWritten) {
    auto scene = LoadFile("Pets");
    SceneObject* sammy = scene->Find("Sammy", true);
    ASSERT_NE(sammy, nullptr);
    SceneObject* head = sammy->FindChild("Head");
    ASSERT_NE(head, nullptr);
    head->GetComponent<SceneToy>()->Squeak = 12.5f;
    head->SetActive(false);
    sammy->GetTransform().SetLocalScale(glm::vec3(1, 2, 1));
    const Written first = Write(*scene);
    EXPECT_NE(first.text.find("\"Squeak\": 12.5"), std::string::npos) << first.text;
    auto reloaded = LoadText(first.text);
    EXPECT_EQ(Write(*reloaded).canonical, first.canonical);

    // The toy field now holds the ball, the second toy on its object: a bare id would give the first.
    auto kinds = LoadFile("AllKinds");
    SceneObject* toys = kinds->Find("Toys", true);
    kinds->Find("Rex", true)->GetComponent<ScenePet>()->FavouriteToy = Ref<SceneToy>(toys->GetComponent<SceneBall>());
    const Written second = Write(*kinds);
    EXPECT_NE(second.text.find("\"FavouriteToy\": {\"ref\": 3, \"component\": \"SceneBall\"}"), std::string::npos)
        << second.text;
    EXPECT_EQ(Write(*LoadText(second.text)).canonical, second.canonical);
}

TEST_F(SceneWriterTest, WhatAFileCannotSayIsAnErrorNamingTheObject) {
    {
        // A reference into a template instance: the file has no id for the template's inner objects.
        auto scene = LoadFile("Pets");
        SceneObject* owner = scene->Find("Owner", true);
        SceneObject* body = scene->Find("Sammy", true)->FindChild("Body");
        owner->GetComponent<ScenePet>()->Friend = Ref<SceneObject>(body);
        auto text = SceneWriter::Write(*scene, cContent);
        ASSERT_FALSE(text);
        EXPECT_NE(text.Error().find("\"Owner\": Friend refers to \"Sammy\"/\"Body\""), std::string::npos)
            << text.Error();
    }
    {
        // A component of the template's taken away below an instance's root.
        auto scene = LoadFile("Pets");
        SceneObject* head = scene->Find("Sammy", true)->FindChild("Head");
        scene->DestroyImmediate(*head->GetComponent<SceneToy>());
        auto text = SceneWriter::Write(*scene, cContent);
        ASSERT_FALSE(text);
        EXPECT_NE(text.Error().find("\"Sammy\"/\"Body\"/\"Head\": it has fewer components than its template's"),
                  std::string::npos)
            << text.Error();
    }
    {
        auto scene = LoadFile("AllKinds");
        scene->Find("Buddy", true)->GetTransform().SetLocalPosition(glm::vec3(NAN, 0, 0));
        auto text = SceneWriter::Write(*scene, cContent);
        ASSERT_FALSE(text);
        EXPECT_NE(text.Error().find("\"Buddy\": its position is not a finite number"), std::string::npos)
            << text.Error();
    }
}

// Components and children added below an instance's root: made while the instance is built, so the paths name
// objects as the template does and ids of the file (forwards too) name what they add.
TEST_F(SceneWriterTest, AdditionsBelowAnInstanceRootLoadAndWriteBack) {
    auto scene = LoadFile("PetsDressed");
    SceneObject* rex = scene->Find("Rex", true);
    ASSERT_NE(rex, nullptr);
    SceneObject* head = rex->FindChild("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Parent()->Name(), "Torso");
    const auto& components = head->Components();
    ASSERT_EQ(components.size(), 4u);
    EXPECT_EQ(components[0]->TypeName(), "SceneToy");
    EXPECT_EQ(components[1]->TypeName(), "ScenePet");
    auto* ball = dynamic_cast<SceneBall*>(components[2].get());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->Bounce, 2.0f);
    // The template's toy is overridden by "index" 0 of its class: the added ball, a toy too, comes after it.
    EXPECT_EQ(static_cast<SceneToy*>(components[0].get())->Squeak, 3.0f);
    EXPECT_EQ(ball->Squeak, SceneToy().Squeak);
    SceneObject* owner = scene->Find("Owner", true);
    EXPECT_EQ(static_cast<ScenePet*>(components[3].get())->Friend.Get(), owner);
    // The template's own references still point inside the copy.
    EXPECT_EQ(static_cast<ScenePet*>(components[1].get())->Friend.Get(), rex);
    SceneObject* hat = head->FindChild("Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->Parent(), head);
    EXPECT_EQ(owner->GetComponent<ScenePet>()->Friend.Get(), hat);
    ASSERT_NE(hat->FindChild("Feather"), nullptr);

    const std::string text = Write(*scene).text;
    // Written inside the instance's overrides, at the path the template names; the hat's own child names it.
    EXPECT_NE(text.find("\"path\": \"Body/Head\",\n          \"components\": ["), std::string::npos) << text;
    EXPECT_NE(text.find("\"children\": [\n            {\n              \"id\": 21,\n              \"name\": \"Hat\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"parent\": 21,\n      \"name\": \"Feather\""), std::string::npos) << text;
    EXPECT_EQ(text.find("\"parent\": 21,\n      \"name\": \"Hat\""), std::string::npos) << text;
}

TEST_F(SceneWriterTest, AdditionsBelowAnInstanceRootAreChecked) {
    struct Case {
        const char* overrides;
        const char* error;
    };
    const Case cases[] = {
        {R"([{"path": "Body/Nose", "components": [{"type": "SceneToy"}]}])",
         "written: objects[0].overrides[0].path: no object \"Body/Nose\" below \"Sammy\""},
        {R"([{"path": "Body", "children": [{"name": "Tail", "parent": 1}]}])",
         "written: objects[0].overrides[0].children[0].parent: parent is for objects listed"},
        {R"([{"path": "Body", "components": [{"type": "SceneToy", "Squeak": "loud"}]}])",
         "written: objects[0].overrides[0].components[0].Squeak: expected float, got string"},
        {R"([{"path": "Body", "children": [{"id": 1}]}])",
         "written: objects[0].overrides[0].children[0].id: id 1 is used twice in this file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overrides);
        Scene scene(fixture.GetEngine(), "Added");
        const std::string text =
            std::string(R"({"format": 1, "objects": [{"id": 1, "template": "pets/Sammy", "overrides": )") +
            c.overrides + "}]}";
        const Status loaded = SceneLoader::LoadText(scene, text, "written", cContent);
        ASSERT_FALSE(loaded);
        EXPECT_EQ(loaded.Error().rfind(c.error, 0), 0u) << loaded.Error();
    }
}

TEST_F(SceneWriterTest, WriteFileLeavesTheOldFileWhenItCannotWrite) {
    const auto dir = std::filesystem::temp_directory_path() / ("bw-writer-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "Out.json";
    { std::ofstream(file) << "old"; }
    auto scene = LoadFile("AllKinds");
    scene->Find("Buddy", true)->GetTransform().SetLocalPosition(glm::vec3(INFINITY, 0, 0));
    EXPECT_FALSE(SceneWriter::WriteFile(*scene, file, cContent));
    std::stringstream kept;
    kept << std::ifstream(file).rdbuf();
    EXPECT_EQ(kept.str(), "old");
    scene->Find("Buddy", true)->GetTransform().SetLocalPosition(glm::vec3(0));
    EXPECT_TRUE(SceneWriter::WriteFile(*scene, file, cContent));
    EXPECT_FALSE(std::filesystem::exists(dir / "Out.json.writing"));
    std::filesystem::remove_all(dir);
}

// Listing objects flat with a parent id is what the writer writes; the loader holds it to a few rules.
TEST_F(SceneWriterTest, ParentIdsAreChecked) {
    struct Case {
        const char* text;
        const char* error;  // empty: loads
    };
    const Case cases[] = {
        {R"({"format": 1, "objects": [{"id": 1, "name": "A"}, {"id": 2, "parent": 1, "name": "B"}]})", ""},
        {R"({"format": 1, "objects": [{"id": 2, "parent": 1, "name": "B"}, {"id": 1, "name": "A"}]})",
         "written: objects[0].parent: no object with id 1 before this one in this file"},
        {R"({"format": 1, "objects": [{"id": 1, "parent": 1, "name": "A"}]})",
         "written: objects[0].parent: no object with id 1 before this one"},
        {R"({"format": 1, "objects": [{"id": 1, "parent": "A"}]})",
         "written: objects[0].parent: expected the id of an object, got string"},
        {R"({"format": 1, "objects": [{"id": 1, "children": [{"parent": 1}]}]})",
         "written: objects[0].children[0].parent: parent is for objects listed in a scene file's \"objects\""},
        {R"({"format": 1, "objects": [{"id": 1, "template": "pets/Sammy"}, {"parent": 1, "name": "Collar"}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Scene scene(fixture.GetEngine(), "Parents");
        const Status loaded = SceneLoader::LoadText(scene, c.text, "written", cContent);
        if (std::string(c.error).empty()) {
            EXPECT_TRUE(loaded) << loaded.Error();
        } else {
            ASSERT_FALSE(loaded);
            EXPECT_EQ(loaded.Error().rfind(c.error, 0), 0u) << loaded.Error();
        }
    }
    // A listed child lands under its parent, after the parent's own children.
    Scene scene(fixture.GetEngine(), "Parents");
    ASSERT_TRUE(SceneLoader::LoadText(
        scene, R"({"format": 1, "objects": [{"id": 1, "template": "pets/Sammy"}, {"parent": 1, "name": "Collar"}]})",
        "written", cContent));
    const Transform& root = *scene.RootTransforms().at(0);
    ASSERT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.Child(0)->Object().Name(), "Body");
    EXPECT_EQ(root.Child(1)->Object().Name(), "Collar");
}

}  // namespace
}  // namespace bw::scenetest
