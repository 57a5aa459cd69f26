/*
 * Turns a shake request into a fading camera offset. Shake stores strength and time, OnLateFrame
 * counts the time down, and Apply builds the offset from sines of the elapsed time, without random
 * numbers.
 */
#include "platform/camera/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

namespace bw {

void CameraShake::Shake(float amplitude, float seconds) {
    // Written as !(x > 0) so that NaN is refused too.
    if (!(amplitude > 0) || !(seconds > 0) || !std::isfinite(amplitude) || !std::isfinite(seconds)) return;
    const float now = Shaking() ? mAmplitude * (mRemaining / mSeconds) : 0.0f;
    mAmplitude = std::max(amplitude, now);
    mRemaining = std::max(seconds, mRemaining);
    mSeconds = mRemaining;
}

void CameraShake::ShakeMain(float amplitude, float seconds) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    CameraShake* shake = camera->GetComponent<CameraShake>();
    if (!shake) shake = &camera->Object().AddComponent<CameraShake>();
    shake->Shake(amplitude, seconds);
}

void CameraShake::Apply(float strength) {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    if (strength <= 0) {
        camera->SetShakeOffset(glm::vec3(0.0f));
        return;
    }
    // Three unrelated frequencies, so the camera jitters rather than swings.
    const float t = mElapsed * 6.2831853f;
    const glm::vec3 wobble(std::sin(t * 23.0f) + 0.5f * std::sin(t * 37.0f + 1.3f),
                           std::sin(t * 29.0f + 2.1f) + 0.5f * std::sin(t * 41.0f + 0.4f),
                           0.4f * std::sin(t * 19.0f + 0.7f));
    // The x and y sums can reach at most 1 + 0.5 = 1.5, so dividing by that keeps each axis within
    // strength.
    camera->SetShakeOffset(wobble * (strength / 1.5f));
}

void CameraShake::OnLateFrame() {
    if (!Shaking()) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    mElapsed += dt;
    mRemaining -= dt;
    if (mRemaining <= 0) {
        mRemaining = 0;
        // Later frames return early, so without this the last offset would stay on the camera.
        Apply(0.0f);
        return;
    }
    // Squaring makes the end soft: with half the time left, an amplitude of 0.4 gives 0.1.
    const float left = mRemaining / mSeconds;
    Apply(mAmplitude * left * left);
}

void CameraShake::OnDisable() {
    mRemaining = 0;
    Apply(0.0f);
}

void CameraShake::Describe(ClassInfo<CameraShake>&) {}

}  // namespace bw
