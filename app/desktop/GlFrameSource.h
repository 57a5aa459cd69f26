#pragma once

#include "platform/graphics/FrameSource.h"

namespace bw {

class DesktopRenderer;

// ScreenCapture's view of the desktop: the renderer's last finished picture
// (world, filters and UI; never the developer overlay).
class GlFrameSource : public FrameSource {
  public:
    explicit GlFrameSource(DesktopRenderer& renderer) : mRenderer(renderer) {}
    std::shared_ptr<Texture> ReadFrame(const RenderSnapshot& last, int width, int height) override;

  private:
    DesktopRenderer& mRenderer;
};

}  // namespace bw
