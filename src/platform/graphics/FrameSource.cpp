#include "platform/graphics/FrameSource.h"

#include <algorithm>
#include <cmath>

namespace bw {

std::shared_ptr<Texture> NullFrameSource::ReadFrame(const RenderSnapshot& last, int width, int height) {
    auto image = std::make_shared<Texture>(width, height, TextureFormat::Rgb24);
    image->SetName("Screen capture");
    image->Fill(Color32(0, 0, 0, 255));
    for (const CameraView& view : last.cameras) {
        if (view.clearDepthOnly) continue;
        // The cast truncates, so adding 0.5 rounds: 0.5 becomes 128. Clamping first keeps the top
        // at 255.5, which still fits a byte.
        const glm::vec4 colour = glm::clamp(view.clearColor, 0.0f, 1.0f) * 255.0f + 0.5f;
        const Color32 c(static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g), static_cast<uint8_t>(colour.b),
                        255);
        // Pixel rectangles of the last frame's screen size, scaled to the capture's size.
        const float sx = last.screenWidth > 0 ? static_cast<float>(width) / last.screenWidth : 1.0f;
        const float sy = last.screenHeight > 0 ? static_cast<float>(height) / last.screenHeight : 1.0f;
        // Edges are rounded, not widths, so neighbours stay flush: at half scale a shared edge at
        // 33 becomes 17 for both.
        const int x0 = std::clamp(static_cast<int>(std::lround(view.pixelRect.x * sx)), 0, width);
        const int y0 = std::clamp(static_cast<int>(std::lround(view.pixelRect.y * sy)), 0, height);
        const int x1 = std::clamp(static_cast<int>(std::lround((view.pixelRect.x + view.pixelRect.z) * sx)), 0, width);
        const int y1 = std::clamp(static_cast<int>(std::lround((view.pixelRect.y + view.pixelRect.w) * sy)), 0, height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) image->SetPixel(x, y, c);
        }
    }
    image->Apply();
    return image;
}

}  // namespace bw
