/*
 * Checks how a renderer resolves material names to materials, who shares a material with whom, and
 * what bad material data leads to. The fixture writes small JSON files to a temporary content
 * folder. Tests then put names into a renderer's Materials list and ask for SharedMaterial or
 * MaterialInstance, so file lookup, parsing and error logging run together. Two further tests call
 * the parser and Clone directly, with no scene. The content root is shared static state, which is
 * why the fixture sets it before each test and clears it afterwards.
 */
#include "platform/graphics/GraphicsModule.h"
#include "platform/graphics/MaterialLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/ContentPaths.h"
#include "support/SceneTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bw {
namespace {

class MaterialTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGraphicsModule();
        ContentPaths::SetRoot(mDir.Path());
        std::filesystem::create_directories(mDir.Path() / "materials");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test can read it.
        std::ofstream(mDir.Path() / "materials" / "Fur.json")
            << R"({ "color": [1, 0.5, 0.25, 1], "mainTexture": "pets/fur.png", "mainTextureScale": [2, 1],
                    "floats": { "_Glossiness": 0.2 } })";
        // The string sits at index 2 of the array, which is where the expected "color[2]" in the
        // error test comes from.
        std::ofstream(mDir.Path() / "materials" / "Bad.json") << R"({ "color": [1, 0.5, "red", 1] })";
    }
    // The root outlives the fixture, while the folder it points to belongs to mDir, so it is reset
    // here.
    void TearDown() override { ContentPaths::SetRoot({}); }

    MeshRenderer& Renderer(const char* name) { return mContext.Create(name).AddComponent<MeshRenderer>(); }

    test::TempDir mDir;
    test::SceneTestContext mContext;
};

TEST_F(MaterialTest, SharedMaterialChangesShowOnEveryRendererInstancesOnlyOnTheirOwn) {
    auto& a = Renderer("A");
    auto& b = Renderer("B");
    a.Materials = {"Fur"};
    b.Materials = {"Fur"};
    ASSERT_TRUE(a.SharedMaterial());
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
    EXPECT_EQ(a.SharedMaterial()->Name(), "Fur");
    EXPECT_FLOAT_EQ(a.SharedMaterial()->GetFloat("_Glossiness"), 0.2f);
    EXPECT_EQ(a.SharedMaterial()->MainTextureScale(), glm::vec2(2, 1));

    // Both renderers hold the same pointer, so a write through one is read back through the other.
    a.SharedMaterial()->SetFloat("_Glossiness", 0.9f);
    EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("_Glossiness"), 0.9f);

    auto own = a.MaterialInstance();
    EXPECT_NE(own, b.SharedMaterial());
    EXPECT_EQ(own, a.MaterialInstance()) << "the copy is made once";
    EXPECT_EQ(own, a.SharedMaterial()) << "the renderer now uses its copy";
    EXPECT_EQ(own->Name(), "Fur (Instance)");
    own->SetTextureOffset("_MainTex", {0.5f, 0});
    own->SetColor({0, 1, 0, 1});
    EXPECT_EQ(b.SharedMaterial()->MainTextureOffset(), glm::vec2(0));
    EXPECT_EQ(b.SharedMaterial()->Color(), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_TRUE(a.IsInstance(0));
    EXPECT_FALSE(b.IsInstance(0));

    // Assigning a shared material replaces the private copy, and the slot stops counting as an
    // instance.
    a.SetSharedMaterial(b.SharedMaterial());
    EXPECT_FALSE(a.IsInstance(0));
    EXPECT_EQ(a.SharedMaterial(), b.SharedMaterial());
}

TEST_F(MaterialTest, InlineMaterialsFollowTheFileOnesAndBelongToTheirRenderer) {
    auto& r = Renderer("Bowl");
    InlineMaterial inlineMaterial;
    inlineMaterial.Name = "Bowl rim";
    inlineMaterial.Color = {0.2f, 0.4f, 0.6f, 1};
    r.Materials = {"Fur"};
    r.InlineMaterials = {inlineMaterial};
    ASSERT_EQ(r.SharedMaterials().size(), 2u);
    EXPECT_EQ(r.SharedMaterials()[1]->Name(), "Bowl rim");
    EXPECT_EQ(r.SharedMaterials()[1]->Color(), glm::vec4(0.2f, 0.4f, 0.6f, 1));
    // Index 0 is the file material and index 1 the inline one, which counts as an instance without
    // any copy being asked for.
    EXPECT_FALSE(r.IsInstance(0));
    EXPECT_TRUE(r.IsInstance(1));
}

TEST_F(MaterialTest, BadOrMissingMaterialFilesGiveOneErrorAndAMagentaPlaceholder) {
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"Bad", "color[2]: expected a number"},
        {"Nowhere", "Nowhere.json: no such file"},
    };
    for (const auto& c : cases) {
        // Clearing per case makes the count of one error apply to this material alone.
        mContext.Logs().Clear();
        auto& r = Renderer("Pet");
        r.Materials = {c.name};
        auto material = r.SharedMaterial();
        ASSERT_EQ(mContext.Logs().Count(LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(mContext.Logs().Contains(LogLevel::Error, c.error)) << mContext.Logs().Lines().back().text;
        EXPECT_TRUE(mContext.Logs().Contains(LogLevel::Error, "MeshRenderer on 'Pet'"));
        EXPECT_EQ(material->Name(), "Missing material");
        EXPECT_EQ(material->Color(), glm::vec4(1, 0, 1, 1));
    }
}

TEST(MaterialLibrary, RefusesUnknownKeysNamingThem) {
    auto m = MaterialLibrary::Parse(R"({ "colour": [1, 1, 1, 1] })", "materials/Typo.json", "Typo");
    ASSERT_FALSE(m.Ok());
    EXPECT_NE(m.Error().find("materials/Typo.json: unknown key 'colour'"), std::string::npos) << m.Error();
    auto syntax = MaterialLibrary::Parse("{ \"color\": [1, ", "materials/Cut.json", "Cut");
    ASSERT_FALSE(syntax.Ok());
    EXPECT_NE(syntax.Error().find("materials/Cut.json: not valid JSON"), std::string::npos);
}

TEST(Material, CloneKeepsEverythingButTheName) {
    Material m("Gem");
    m.SetFloat("_Cutoff", 0.5f);
    m.SetMainTextureScale({3, 3});
    auto texture = std::make_shared<Texture>(2, 2);
    m.SetMainTexture(texture);
    auto copy = m.Clone();
    EXPECT_EQ(copy->Name(), "Gem (Instance)");
    EXPECT_FLOAT_EQ(copy->GetFloat("_Cutoff"), 0.5f);
    // Pointer equality: the clone refers to the same texture object and does not duplicate its
    // pixels.
    EXPECT_EQ(copy->MainTexture(), texture);
    EXPECT_EQ(copy->MainTextureScale(), glm::vec2(3, 3));
    // A float that was not set on the original is still unset on the copy, so the caller's
    // fallback of 7 comes back.
    EXPECT_FLOAT_EQ(copy->GetFloat("_Missing", 7.0f), 7.0f);
}

}  // namespace
}  // namespace bw
