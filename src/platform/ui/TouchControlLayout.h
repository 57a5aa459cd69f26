#pragma once

namespace bw {

class Scene;

// On-screen sticks and buttons that sit on a UIRect under a canvas take their touch area from the laid-out
// rectangle, so they stay under their drawings at any screen size or orientation: a joystick's circle is the
// largest one inside its rectangle, a button's area is the rectangle (its screen offsets still apply on top).
// Controls without a UIRect, or outside an enabled canvas, keep the pixel geometry their fields give.
void FitTouchControlsToLayout(Scene& scene);

}  // namespace bw
