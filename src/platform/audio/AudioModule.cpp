/*
 * Makes AudioSource creatable by name and has the shared clip library emptied on a statics reset;
 * a static flag turns repeat calls into no-ops.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Statics.h"

namespace bw {

void RegisterAudioModule() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Instance().Register<AudioSource>("AudioSource");
    Statics::RegisterReset([] { AudioClipLibrary::Instance().Clear(); });
}

}  // namespace bw
