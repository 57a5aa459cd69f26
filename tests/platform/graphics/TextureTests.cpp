/*
 * Builds small images in memory and checks that their pixels survive PNG encoding, that block
 * access stays inside the texture, and that a material whose texture cannot be loaded still gets
 * something to draw. The texture tests work purely in memory. The library test writes files to a
 * temporary folder and has to point the content root there before it asks for a texture, because
 * paths are resolved below that root.
 */
#include "platform/graphics/Material.h"
#include "platform/graphics/Texture.h"
#include "platform/graphics/TextureLibrary.h"
#include "platform/scene/ContentPaths.h"
#include "support/SceneTestContext.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace bw {
namespace {

// Red follows x and green follows y, so no two pixels match and swapped rows or columns show up.
// Keep w to 7 and h to 5 at most: x = 6 gives red 240, but x = 7 would give 280, too much for a
// byte.
std::shared_ptr<Texture> Gradient(int w, int h, TextureFormat format) {
    auto t = std::make_shared<Texture>(w, h, format);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            t->SetPixel(x, y, Color32(x * 40, y * 60, (x + y) * 20, 255 - x * 30));
        }
    }
    return t;
}

TEST(Texture, PngRoundTripGivesBackTheSamePixels) {
    for (TextureFormat format : {TextureFormat::Rgba32, TextureFormat::Rgb24}) {
        const auto original = Gradient(5, 3, format);
        auto png = original->EncodeToPng();
        ASSERT_TRUE(png.Ok()) << png.Error();
        auto decoded = Texture::DecodePng(png->data(), png->size(), "round trip");
        ASSERT_TRUE(decoded.Ok()) << decoded.Error();
        EXPECT_EQ((*decoded)->Width(), 5);
        EXPECT_EQ((*decoded)->Height(), 3);
        EXPECT_EQ((*decoded)->Format(), format);
        EXPECT_EQ((*decoded)->Data(), original->Data());
        // Column 4 of the gradient has alpha 255 - 120 = 135, which RGBA keeps; RGB stores no
        // alpha and reads back opaque.
        EXPECT_EQ((*decoded)->GetPixel32(4, 0).a, format == TextureFormat::Rgb24 ? 255 : 255 - 4 * 30);
    }
}

TEST(Texture, BadPngBytesGiveAnErrorNamingTheSource) {
    auto good = Gradient(4, 4, TextureFormat::Rgba32)->EncodeToPng();
    ASSERT_TRUE(good.Ok());
    // Forty bytes hold the 8-byte signature and the 25-byte header chunk, then break off 7 bytes
    // into the next chunk.
    const std::vector<uint8_t> truncated(good->begin(), good->begin() + 40);
    std::vector<uint8_t> corrupt = *good;
    // Starts behind signature and header (8 + 25 = 33) and spares the 12-byte end chunk, so the
    // bytes still begin and end like a PNG.
    for (size_t i = 33; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a PNG image"},
        {"text", text, "no PNG signature"},
        {"truncated", truncated, "bad PNG image"},
        {"corrupt", corrupt, "bad PNG image"},
    };
    for (const auto& c : cases) {
        auto decoded = Texture::DecodePng(c.bytes.data(), c.bytes.size(), "pets/fur.png");
        ASSERT_FALSE(decoded.Ok()) << c.name;
        EXPECT_NE(decoded.Error().find("pets/fur.png"), std::string::npos) << decoded.Error();
        EXPECT_NE(decoded.Error().find(c.error), std::string::npos) << c.name << ": " << decoded.Error();
    }
}

TEST(Texture, PixelBlocksReadAndWriteRowsAndRefuseOutOfRange) {
    Texture t(4, 4);
    t.SetName("Atlas");
    const std::vector<Color32> block = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    // Blocks run row by row: pixels 0 and 1 go to (2,1) and (3,1), pixels 2 and 3 to (2,2) and
    // (3,2).
    ASSERT_TRUE(t.SetPixels32(2, 1, 2, 2, block).Ok());
    EXPECT_EQ(t.GetPixel32(3, 1), Color32(5, 6, 7, 8));
    EXPECT_EQ(t.GetPixel32(2, 2), Color32(9, 10, 11, 12));
    auto back = t.GetPixels32(2, 1, 2, 2);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(*back, block);

    auto floats = t.GetPixels(3, 2, 1, 1);
    ASSERT_TRUE(floats.Ok());
    EXPECT_FLOAT_EQ((*floats)[0].r, 13.0f / 255.0f);

    // From (3,3) a 2x2 block would reach column 4 and row 4, one past the last.
    const Status outside = t.SetPixels32(3, 3, 2, 2, block);
    ASSERT_FALSE(outside.Ok());
    EXPECT_NE(outside.Error().find("Atlas"), std::string::npos);
    EXPECT_FALSE(t.SetPixels32(0, 0, 2, 2, {{1, 1, 1, 1}}).Ok()) << "too few pixels for the block";
    EXPECT_FALSE(t.GetPixels32(-1, 0, 1, 1).Ok());
    // Reading a single pixel outside gives Color32(0), where a block read gives an error.
    EXPECT_EQ(t.GetPixel32(9, 9), Color32(0));

    const uint64_t before = t.Revision();
    t.Apply();
    EXPECT_GT(t.Revision(), before);
}

TEST(Texture, RgbTexturesStayOpaque) {
    Texture t(2, 2, TextureFormat::Rgb24);
    t.SetPixel(0, 0, glm::vec4(1, 0, 0, 0.25f));
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(t.GetPixel32(1, 1).a, 255);
}

TEST(TextureLibrary, AMissingOrBadTextureGivesOneErrorAndTheCheckerPlaceholder) {
    test::SceneTestContext context;
    test::TempDir dir;
    ContentPaths::SetRoot(dir.Path());
    std::filesystem::create_directories(dir.Path() / "textures");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // library reads it.
    std::ofstream(dir.Path() / "textures" / "broken.png") << "not an image";
    ASSERT_TRUE(Gradient(2, 2, TextureFormat::Rgba32)->SavePng(dir.Path() / "textures" / "ok.png").Ok());

    for (const char* path : {"missing.png", "broken.png"}) {
        // Clearing here makes the count below belong to this path alone; the texture is then asked
        // for twice, and the second request must not log again.
        context.Logs().Clear();
        Material material("Coin");
        material.SetMainTexturePath(path);
        auto texture = material.MainTexture();
        (void)material.MainTexture();
        ASSERT_EQ(context.Logs().Count(LogLevel::Error), 1u) << path;
        EXPECT_TRUE(context.Logs().Contains(LogLevel::Error, path));
        EXPECT_TRUE(context.Logs().Contains(LogLevel::Error, "material 'Coin'"));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Name(), "Missing texture");
        EXPECT_EQ(texture->GetPixel32(0, 0), Color32(255, 0, 255, 255));
        // Eight pixels to the right the checker has changed from magenta to black.
        EXPECT_EQ(texture->GetPixel32(8, 0), Color32(0, 0, 0, 255));
    }
    auto ok = TextureLibrary::TryLoad("ok.png");
    ASSERT_TRUE(ok.Ok()) << ok.Error();
    EXPECT_EQ(*ok, *TextureLibrary::TryLoad("ok.png")) << "loaded once, then shared";
    // The root is static state, so later tests would otherwise look in this test's temporary
    // folder.
    ContentPaths::SetRoot({});
}

}  // namespace
}  // namespace bw
