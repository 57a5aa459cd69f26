#pragma once

namespace bw {

// Registers AudioSource and a reset that forgets decoded clips between runs. Idempotent. Playback needs an
// AudioMixer subsystem; recording for tests an AudioRecorder.
void RegisterAudioModule();

}  // namespace bw
