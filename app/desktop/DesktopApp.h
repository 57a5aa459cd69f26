#pragma once

#include "AudioOutput.h"
#include "DesktopRenderer.h"
#include "DevOverlay.h"
#include "InputMapper.h"

#include "InputScript.h"
#include "RunnerOptions.h"
#include "ScriptPlayer.h"

#include "platform/core/Result.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>

namespace bw {

class Engine;

// The game in a window: SDL2 for the window, events and sound, OpenGL 3.3 core
// (or OpenGL ES 3.0) for the picture. The loop is one function, Frame(), that
// the platform calls (a desktop loop here, the browser's animation frame on the
// web): events in, one engine frame, sound topped up, the picture drawn.
// Nothing in it waits, apart from the swap's vertical sync.
//
// Resizing the window changes the game's screen size (Screen and Input
// together); the game goes on. With
// --screenshot the window stays hidden, frames run at a fixed 60 Hz like the
// headless runner's, and the last one is written as a PNG.
class DesktopApp {
  public:
    explicit DesktopApp(RunnerOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and its GL context. Fails with one line saying why (no
    // display, no GL 3.3).
    Status Open();
    // Builds the engine and loads the scene (after Open).
    Status Start();
    // Frames until the window closes, the game quits, the script ends or the
    // frames given are done.
    int Run();
    // One frame. False once the run is over.
    bool Frame();

    // Off: frames run without drawing (the benchmark's baseline). On by default.
    void SetDrawing(bool on) { mDrawing = on; }
    Engine& GetEngine() { return *mEngine; }
    DesktopRenderer& Renderer() { return *mRenderer; }
    int Frames() const { return mFrames; }

  private:
    void UpdateScreenSize();
    void Draw();

    RunnerOptions mOptions;
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    bool mEs = false;
    bool mMinimised = false;
    bool mDrawing = true;
    int mWidth = 0, mHeight = 0;
    std::unique_ptr<Engine> mEngine;
    // Made once the context exists and freed before it goes.
    std::unique_ptr<DesktopRenderer> mRenderer;
    std::unique_ptr<DevOverlay> mOverlay;
    std::unique_ptr<AudioOutput> mAudio;
    InputMapper mInput;
    std::optional<InputScript> mScript;
    std::unique_ptr<ScriptPlayer> mPlayer;
    int mFrames = 0;
    bool mScriptQuit = false;
    // Quitting saves first; when that fails the window stays with the player's choice (see DevOverlay::Notice).
    bool MayQuit();
    bool mQuitBlocked = false;
    std::string mQuitProblem;
    std::chrono::steady_clock::time_point mLast;
    double mFrameMs = 0;
};

// `brindlewick` without --headless. Null after printing one line on why no
// window could be had (the caller then runs headless); else the exit code.
std::optional<int> RunDesktop(const RunnerOptions& options);

}  // namespace bw
