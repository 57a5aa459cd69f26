#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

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

    // A message for the player drawn over the game whether or not the overlay is shown: why progress is not being
    // saved (or, with a `title` of its own, another problem the player should know of). With `quitBlocked` the
    // game is quitting and the save just failed, so the player chooses.
    struct Notice {
        std::string text;
        bool quitBlocked = false;
        std::string title;
    };
    enum class Choice { None, TryAgain, QuitWithoutSaving };

    bool Init(SDL_Window* window, void* glContext, bool es);
    void SetNotice(Notice notice) { mNotice = std::move(notice); }
    // The button the player pressed on the notice since the last call.
    Choice TakeChoice() {
        const Choice c = mChoice;
        mChoice = Choice::None;
        return c;
    }
    void Toggle() { mVisible = !mVisible; }
    bool Visible() const { return mVisible; }
    // Gives the event to the overlay; true when the overlay keeps it from the
    // game.
    bool Handle(const SDL_Event& event);
    void Draw(Engine& engine, const Figures& figures);

  private:
    void Tree(SceneObject& object);
    static void Field(const FieldInfo& field, void* owner);

    void DrawNotice();

    bool mReady = false;
    bool mVisible = false;
    Notice mNotice;
    Choice mChoice = Choice::None;
};

}  // namespace bw
