/*
 * Passes a capture on to the running engine's GraphicsSystem, or makes a black image itself when
 * there is no engine or no such subsystem.
 */
#include "platform/graphics/ScreenCapture.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/Screen.h"

namespace bw {

std::shared_ptr<Texture> ScreenCapture::Capture() {
    Engine* engine = Engine::CurrentOrNull();
    if (GraphicsSystem* graphics = engine ? engine->GetSubsystem<GraphicsSystem>() : nullptr) {
        return graphics->Capture();
    }
    Log::Warning("ScreenCapture: no GraphicsSystem is running; the capture is a black image");
    auto image = std::make_shared<Texture>(Screen::Width(), Screen::Height(), TextureFormat::Rgb24);
    image->SetName("Screen capture");
    image->Fill(Color32(0, 0, 0, 255));
    return image;
}

// The status is that of the save alone: the black fallback image is written like a real frame.
Status ScreenCapture::CaptureToPng(const std::filesystem::path& file) { return Capture()->SavePng(file); }

}  // namespace bw
