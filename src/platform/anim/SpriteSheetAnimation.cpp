/*
 * Turns elapsed time into a tile number, and that into a UV scale and offset. Evaluate adds to
 * mTime and passes the resulting frame to ShowFrame, which writes all the results. ShowFrame
 * leaves mTime alone, so the next Evaluate returns to the clock's frame.
 */
#include "platform/anim/SpriteSheetAnimation.h"

#include <algorithm>
#include <cmath>

namespace bw {

void SpriteSheetAnimation::Describe(ClassInfo<SpriteSheetAnimation>& c) {
    c.Field("TilesX", &SpriteSheetAnimation::TilesX);
    c.Field("TilesY", &SpriteSheetAnimation::TilesY);
    c.Field("FramesPerSecond", &SpriteSheetAnimation::FramesPerSecond);
    c.Field("FrameCount", &SpriteSheetAnimation::FrameCount);
    c.Field("Loop", &SpriteSheetAnimation::Loop);
    c.Field("TextureProperty", &SpriteSheetAnimation::TextureProperty);
    c.Field("UvScale", &SpriteSheetAnimation::UvScale);
    c.Field("UvOffset", &SpriteSheetAnimation::UvOffset);
    c.Field("Frame", &SpriteSheetAnimation::Frame);
    c.Operation("Restart", &SpriteSheetAnimation::Restart);
}

int SpriteSheetAnimation::Frames() const {
    // Tile counts below 1 count as 1, so the result is at least 1 and ShowFrame can divide by it.
    const int tiles = std::max(TilesX, 1) * std::max(TilesY, 1);
    return FrameCount > 0 ? std::min(FrameCount, tiles) : tiles;
}

void SpriteSheetAnimation::OnCreate() { ShowFrame(0); }

void SpriteSheetAnimation::Restart() {
    mTime = 0;
    ShowFrame(0);
}

void SpriteSheetAnimation::ShowFrame(int frame) {
    const int columns = std::max(TilesX, 1);
    const int rows = std::max(TilesY, 1);
    const int count = Frames();
    // The second modulo brings negative frames into range: -1 of 8 becomes 7. Without Loop the
    // last frame holds.
    Frame = Loop ? ((frame % count) + count) % count : std::clamp(frame, 0, count - 1);
    const int column = Frame % columns;
    const int row = Frame / columns;
    UvScale = glm::vec2(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
    // Rows count from the top but V from the bottom. On a 4 by 2 sheet, frame 5 is column 1, row
    // 1, with offset (0.25, 0).
    UvOffset = glm::vec2(static_cast<float>(column) * UvScale.x, 1.0f - static_cast<float>(row + 1) * UvScale.y);
}

void SpriteSheetAnimation::Evaluate(float deltaTime) {
    mTime += deltaTime;
    // The small bias keeps a product such as 2.99999 from being floored to the previous frame.
    ShowFrame(static_cast<int>(std::floor(mTime * FramesPerSecond + 1e-4f)));
}

}  // namespace bw
