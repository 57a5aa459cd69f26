#pragma once

#include "platform/core/Result.h"
#include "platform/graphics/Texture.h"

#include <filesystem>
#include <memory>

namespace bw {

// Reads the last finished frame into a texture of the screen's size, through the running engine's
// GraphicsSystem (its frame source: the desktop back buffer, or the defined headless image). Without a
// GraphicsSystem it logs a warning and gives an opaque black image.
class ScreenCapture {
  public:
    static std::shared_ptr<Texture> Capture();
    static Status CaptureToPng(const std::filesystem::path& file);
};

}  // namespace bw
