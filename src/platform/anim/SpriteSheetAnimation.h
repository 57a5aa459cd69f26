#pragma once

#include "platform/anim/AnimatedComponent.h"
#include "platform/core/ClassInfo.h"

#include <glm/glm.hpp>
#include <string>

namespace bw {

// Steps a texture through the tiles of a sprite sheet: TilesX by TilesY frames, read left to right from the top
// row, at FramesPerSecond. The results (UvScale, UvOffset, Frame) are what the renderer applies to the
// material's `TextureProperty` each frame; UV (0, 0) is the bottom-left of the texture. Disable it to hold the
// current frame.
class SpriteSheetAnimation : public AnimatedComponent {
  public:
    int TilesX = 1;
    int TilesY = 1;
    float FramesPerSecond = 10;
    int FrameCount = 0;  // 0: every tile
    bool Loop = true;
    std::string TextureProperty = "_MainTex";

    // Results, written by Evaluate.
    glm::vec2 UvScale{1.0f};
    glm::vec2 UvOffset{0.0f};
    int Frame = 0;

    static void Describe(ClassInfo<SpriteSheetAnimation>& c);

    void OnCreate() override;
    void Evaluate(float deltaTime) override;
    void Restart();
    void ShowFrame(int frame);
    int Frames() const;

  private:
    float mTime = 0;
};

}  // namespace bw
