#pragma once

#include <string_view>

namespace bw {

class Scene;
class SceneObject;

// The "+N" that rises from the score bar and fades: an instance of the popup template under `parent`, starting
// at (-400, 0) and rising to a height of 600 over 2 s (then destroyed) while its text fades from white to clear
// over 1 s. In a canvas (the template has a UIRect) the rise is up the screen.
class ScorePopup {
  public:
    static constexpr float cStartX = -400.0f;
    static constexpr float cRiseHeight = 600.0f;
    static constexpr float cRiseSeconds = 2.0f;
    static constexpr float cFadeSeconds = 1.0f;

    // Null (with a log line) when the template is not set or cannot be made.
    static SceneObject* Show(Scene& scene, std::string_view templatePath, SceneObject* parent, int score);
};

}  // namespace bw
