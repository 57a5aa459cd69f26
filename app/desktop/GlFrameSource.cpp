/*
 * Passes frame requests to the renderer's pixel readback; the snapshot goes unused.
 */
#include "GlFrameSource.h"

#include "DesktopRenderer.h"

namespace bw {

std::shared_ptr<Texture> GlFrameSource::ReadFrame(const RenderSnapshot&, int width, int height) {
    return mRenderer.ReadPixels(width, height);
}

}  // namespace bw
