#pragma once

#include "platform/graphics/RenderSnapshot.h"
#include "platform/graphics/Texture.h"

#include <memory>

namespace bw {

// Where ScreenCapture reads the last frame's pixels from. The desktop renderer plugs in one that reads its
// back buffer; without one, NullFrameSource draws the defined headless image.
class FrameSource {
  public:
    virtual ~FrameSource() = default;
    // An image of width x height, pixel (0, 0) at the top-left, of the frame `last` describes.
    virtual std::shared_ptr<Texture> ReadFrame(const RenderSnapshot& last, int width, int height) = 0;
};

// The headless frame: opaque black, then each camera's pixel rectangle filled with its clear colour (alpha
// forced to 1) in drawing order, skipping cameras that clear depth only. RGB24, nothing else drawn.
class NullFrameSource : public FrameSource {
  public:
    std::shared_ptr<Texture> ReadFrame(const RenderSnapshot& last, int width, int height) override;
};

}  // namespace bw
