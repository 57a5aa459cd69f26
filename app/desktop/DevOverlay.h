#pragma once

#include <SDL.h>

#include <cstdint>

namespace bw {

class Engine;
class SceneObject;
struct FieldInfo;

// The developer overlay (F3), drawn with Dear ImGui straight onto the window
// after the game's picture, so it never shows in screenshots and never takes
// part in the game's own UI: frame time, draw calls, objects, and the scene
// tree with every component's fields as its class describes them.
class DevOverlay {
public:
    struct Figures {
        double frameMs = 0;
        int drawCalls = 0;
        int instances = 0;
        size_t meshesOnGpu = 0;
    };

    DevOverlay() = default;
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool Init(SDL_Window* window, void* glContext, bool es);
    void Toggle() { mVisible = !mVisible; }
    bool Visible() const { return mVisible; }
    // Gives the event to the overlay; true when the overlay keeps it from the
    // game.
    bool Handle(const SDL_Event& event);
    void Draw(Engine& engine, const Figures& figures);

private:
    void Tree(SceneObject& object);
    static void Field(const FieldInfo& field, void* owner);

    bool mReady = false;
    bool mVisible = false;
};

}  // namespace bw
