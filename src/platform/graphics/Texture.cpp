/*
 * Holds an image as one row-major array of four-byte pixels and moves it in and out as single
 * pixels, rectangular blocks and PNG data. Pixel, block and fill writes go through Store, and
 * float colours are turned into bytes first so that they share the byte path. Block and PNG calls
 * check their input and return a failure with a text, while single-pixel calls quietly accept a
 * position outside. No write here raises the revision; that is left to the caller's Apply().
 */
#include "platform/graphics/Texture.h"

#include "platform/scene/ContentPaths.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <fstream>

namespace bw {

namespace {
// At this limit an image takes 16384 x 16384 x 4 bytes = 1 GiB, and a row is at most 65536 bytes,
// which fits the int stride given to the PNG writer.
constexpr int cMaxSide = 16384;

// Adding 0.5 before the cast rounds to nearest instead of down: 0.5 gives 127.5 + 0.5 = 128, and
// 1.0 gives 255.5, cut to 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::string BlockText(int x, int y, int w, int h) {
    return "block (" + std::to_string(x) + ", " + std::to_string(y) + ") " + std::to_string(w) + "x" +
           std::to_string(h);
}
}  // namespace

// Sides are clamped, not refused, so -5 x 10 makes an empty 0 x 10 image. mPixels is sized from
// the clamped members, which works because the class declares them before it.
Texture::Texture(int width, int height, TextureFormat format, bool mipChain)
    : mWidth(std::clamp(width, 0, cMaxSide)), mHeight(std::clamp(height, 0, cMaxSide)), mFormat(format),
      mMipChain(mipChain), mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight),
                                   Color32(0, 0, 0, format == TextureFormat::Rgb24 ? 255 : 0)) {}

// Keeps Rgb24 images opaque. A new write path has to go through here or bring opaque pixels
// already, as DecodePng does.
Color32 Texture::Store(Color32 c) const {
    if (mFormat == TextureFormat::Rgb24) c.a = 255;
    return c;
}

Color32 Texture::GetPixel32(int x, int y) const {
    // Alpha is 0 here even for Rgb24, where stored pixels have 255.
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color32(0);
    return mPixels[static_cast<size_t>(y) * mWidth + x];
}

glm::vec4 Texture::GetPixel(int x, int y) const { return glm::vec4(GetPixel32(x, y)) / 255.0f; }

void Texture::SetPixel(int x, int y, const Color32& c) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    mPixels[static_cast<size_t>(y) * mWidth + x] = Store(c);
}

void Texture::SetPixel(int x, int y, const glm::vec4& c) {
    SetPixel(x, y, Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)));
}

void Texture::Fill(const Color32& c) { std::fill(mPixels.begin(), mPixels.end(), Store(c)); }

// Compares with mWidth - w instead of adding x + w, which could overflow for huge arguments. In a
// 64-wide image a block of w = 8 fits up to x = 56. An empty block passes, even at x = mWidth.
bool Texture::InBlock(int x, int y, int w, int h) const {
    return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= mWidth - w && y <= mHeight - h;
}

Result<std::vector<Color32>> Texture::GetPixels32(int x, int y, int w, int h) const {
    if (!InBlock(x, y, w, h)) {
        return Result<std::vector<Color32>>::Failure("texture '" + mName + "': " + BlockText(x, y, w, h) +
                                                     " is outside its " + std::to_string(mWidth) + "x" +
                                                     std::to_string(mHeight) + " pixels");
    }
    std::vector<Color32> out;
    out.reserve(static_cast<size_t>(w) * h);
    for (int row = y; row < y + h; ++row) {
        // Rows of the block lie mWidth apart in mPixels: at width 64, corner (2, 3) starts at
        // index 3 * 64 + 2 = 194.
        const auto begin = mPixels.begin() + static_cast<ptrdiff_t>(row) * mWidth + x;
        out.insert(out.end(), begin, begin + w);
    }
    return out;
}

Status Texture::SetPixels32(int x, int y, int w, int h, const std::vector<Color32>& pixels) {
    if (!InBlock(x, y, w, h)) {
        return Status::Failure("texture '" + mName + "': " + BlockText(x, y, w, h) + " is outside its " +
                               std::to_string(mWidth) + "x" + std::to_string(mHeight) + " pixels");
    }
    // Both checks come before the first write, so a refused call leaves the image as it was.
    if (pixels.size() != static_cast<size_t>(w) * h) {
        return Status::Failure("texture '" + mName + "': " + std::to_string(pixels.size()) + " pixels given for " +
                               BlockText(x, y, w, h));
    }
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            mPixels[static_cast<size_t>(y + row) * mWidth + x + col] =
                Store(pixels[static_cast<size_t>(row) * w + col]);
        }
    }
    return {};
}

// Each float is byte / 255, which ToByte turns back into the same byte, so a block read here and
// given to SetPixels is unchanged.
Result<std::vector<glm::vec4>> Texture::GetPixels(int x, int y, int w, int h) const {
    auto block = GetPixels32(x, y, w, h);
    if (!block) return Result<std::vector<glm::vec4>>::Failure(block.Error());
    std::vector<glm::vec4> out;
    out.reserve(block->size());
    for (const Color32& c : *block) out.push_back(glm::vec4(c) / 255.0f);
    return out;
}

Status Texture::SetPixels(int x, int y, int w, int h, const std::vector<glm::vec4>& pixels) {
    std::vector<Color32> bytes;
    bytes.reserve(pixels.size());
    for (const glm::vec4& c : pixels) bytes.emplace_back(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return SetPixels32(x, y, w, h, bytes);
}

Result<std::vector<uint8_t>> Texture::EncodeToPng() const {
    using R = Result<std::vector<uint8_t>>;
    if (mWidth == 0 || mHeight == 0) return R::Failure("texture '" + mName + "': cannot encode an empty image");
    const int channels = mFormat == TextureFormat::Rgb24 ? 3 : 4;
    std::vector<uint8_t> packed;
    packed.reserve(mPixels.size() * channels);
    // Pixels take four bytes in memory even for Rgb24, so the channels are packed tightly for the
    // writer, with rows mWidth * channels bytes apart.
    for (const Color32& c : mPixels) {
        packed.insert(packed.end(), {c.r, c.g, c.b});
        if (channels == 4) packed.push_back(c.a);
    }
    std::vector<uint8_t> png;
    // Captures nothing, so that it converts to the plain function pointer stb takes; the output
    // vector travels through context.
    auto write = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(write, &png, mWidth, mHeight, channels, packed.data(), mWidth * channels)) {
        return R::Failure("texture '" + mName + "': PNG encoding failed");
    }
    return png;
}

Status Texture::SavePng(const std::filesystem::path& file) const {
    // Encoding comes before the open because trunc empties an existing file: an image that cannot
    // be encoded leaves the old file alone.
    auto png = EncodeToPng();
    if (!png) return Status::Failure(png.Error());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    if (!out) return Status::Failure(file.string() + ": could not be written");
    return {};
}

Result<std::shared_ptr<Texture>> Texture::DecodePng(const uint8_t* bytes, size_t size, std::string_view label) {
    using R = Result<std::shared_ptr<Texture>>;
    // The lower bound lets the signature test read 8 bytes; the upper one keeps the length within
    // stb's int parameter.
    if (size < 8 || size > static_cast<size_t>(INT32_MAX)) {
        return R::Failure(std::string(label) + ": not a PNG image (" + std::to_string(size) + " bytes)");
    }
    static const uint8_t cSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // stb_image also decodes other formats, such as JPEG, so this test is what limits the input to
    // PNG.
    if (!std::equal(cSignature, cSignature + 8, bytes)) {
        return R::Failure(std::string(label) + ": not a PNG image (no PNG signature)");
    }
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA output whatever the file has; channels still receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return R::Failure(std::string(label) + ": bad PNG image (" + (reason ? reason : "unknown reason") + ")");
    }
    // Has to come before the texture is made: the constructor would clamp the sides, and copying w
    // * h pixels would then run past the end of mPixels.
    if (w > cMaxSide || h > cMaxSide) {
        stbi_image_free(pixels);
        return R::Failure(std::string(label) + ": image of " + std::to_string(w) + "x" + std::to_string(h) +
                          " is larger than " + std::to_string(cMaxSide) + " pixels a side");
    }
    // Grey (1) and RGB (3) carry no alpha and become Rgb24; grey with alpha (2) and RGBA (4)
    // become Rgba32.
    auto texture =
        std::make_shared<Texture>(w, h, channels == 3 || channels == 1 ? TextureFormat::Rgb24 : TextureFormat::Rgba32);
    texture->SetName(std::string(label));
    const auto* p = reinterpret_cast<const Color32*>(pixels);
    // Store can be skipped because stb fills alpha with 255 when the file has none.
    std::copy(p, p + static_cast<size_t>(w) * h, texture->mPixels.begin());
    stbi_image_free(pixels);
    return texture;
}

Result<std::shared_ptr<Texture>> Texture::LoadPng(const std::filesystem::path& file) {
    auto bytes = ContentPaths::ReadFile(file);
    if (!bytes) return Result<std::shared_ptr<Texture>>::Failure(bytes.Error());
    return DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), file.string());
}

std::shared_ptr<Texture> Texture::Placeholder() {
    auto texture = std::make_shared<Texture>(64, 64);
    texture->SetName("Missing texture");
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Integer division gives the square's column and row: (0, 0) sums to 0, magenta; (8,
            // 0) to 1, black; (8, 8) to 2, magenta again.
            const bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            texture->SetPixel(x, y, magenta ? Color32(255, 0, 255, 255) : Color32(0, 0, 0, 255));
        }
    }
    return texture;
}

}  // namespace bw
