#pragma once

namespace bw {

// The size of the game's screen in pixels: the window's drawable size on the desktop, the canvas on the web,
// 1280x720 headless unless the runner or a test sets it. Screen points are pixels from the top-left corner,
// Y growing downwards (the same as input).
class Screen {
  public:
    static constexpr int cDefaultWidth = 1280;
    static constexpr int cDefaultHeight = 720;

    static int Width();
    static int Height();
    // Sizes below one pixel are raised to one.
    static void SetSize(int width, int height);
    static void Reset();
};

}  // namespace bw
