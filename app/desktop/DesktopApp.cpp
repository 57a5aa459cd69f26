/*
 * Runs the game in an SDL window with OpenGL, from opening the window to the exit code. Open makes
 * the window, context and renderer; Start builds the engine on top of them and loads the first
 * scene; Run then repeats Frame until it returns false. Each frame passes events and scripted
 * input to the engine, advances it, tops up the sound and draws. Quitting goes through a save
 * check that can keep the window open, and a screenshot run writes its picture after the last
 * frame.
 */
#include "DesktopApp.h"

#include "GlApi.h"
#include "GlFrameSource.h"
#include "Modules.h"
#include "Runner.h"
#include "ScreenBounds.h"
#include "frontend/Localisation.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/Screen.h"
#include "platform/graphics/ScreenCapture.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"

#include <cmath>
#include <cstring>
#include <iostream>

namespace bw {

namespace {

// Particles as the snapshot's billboards, for systems no other contributor has
// put there.
void GatherParticles(const Scene& scene, RenderSnapshot& snapshot) {
    for (ParticleSystem* system : scene.FindComponents<ParticleSystem>()) {
        if (!system->IsActiveAndEnabled() || system->ParticleCount() == 0) continue;
        // The object identifies its batch: if the snapshot already holds one for it, that one
        // stays and nothing is added, or the particles would be drawn twice.
        const SceneObject* object = &system->Object();
        bool present = false;
        for (const ParticleBatch& b : snapshot.particles) present = present || b.object == object;
        if (present) continue;
        ParticleBatch batch;
        batch.object = object;
        batch.layer = object->Layer();
        for (const Particle& p : system->Particles()) {
            batch.positions.push_back(p.position);
            batch.sizes.push_back(p.size);
            batch.colors.push_back(p.color);
        }
        snapshot.particles.push_back(std::move(batch));
    }
}

}  // namespace

DesktopApp::DesktopApp(RunnerOptions options) : mOptions(std::move(options)) {}

// Tears down in reverse order of dependence. The frame source was built on the renderer, so it is
// detached while both exist. The player goes before the engine, and the scene callback tests for
// that, so a late call does nothing. The sound device is closed before SDL_Quit.
DesktopApp::~DesktopApp() {
    if (mEngine) {
        if (auto* graphics = mEngine->GetSubsystem<GraphicsSystem>()) graphics->SetFrameSource(nullptr);
    }
    mPlayer.reset();
    mEngine.reset();
    mAudio.reset();
    // GL objects go while their context is current.
    mOverlay.reset();
    mRenderer.reset();
    if (mContext) SDL_GL_DeleteContext(mContext);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_Quit();
}

// Each step needs the one before it: window, context, GL functions, renderer. A failure returns at
// once and leaves what was already made to the destructor, which checks the window and context
// before freeing them.
Status DesktopApp::Open() {
    // Stops SDL from also sending mouse events for touches, which would report one finger twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Status::Failure(std::string("no window: ") + SDL_GetError());
    }
    // Gamepads are welcome but not needed: without the subsystem the keys and the mouse still play.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreen = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    // A window nobody can see is only good for a screenshot.
    if (offscreen && mOptions.screenshot.empty()) return Status::Failure("no display");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!mOptions.screenshot.empty()) flags |= SDL_WINDOW_HIDDEN;
    // SDL reads these attributes when the window and context are created, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    mWindow = SDL_CreateWindow("Brindlewick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, mOptions.width,
                               mOptions.height, flags);
    if (!mWindow) return Status::Failure(std::string("no window: ") + SDL_GetError());
    mContext = SDL_GL_CreateContext(mWindow);
    if (!mContext) {
        // Phones and browsers have OpenGL ES 3.0 instead.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        mContext = SDL_GL_CreateContext(mWindow);
    }
    if (!mContext) return Status::Failure(std::string("no OpenGL 3.3 context: ") + SDL_GetError());
    const char* missing = "";
    if (!gl::Load(&missing)) return Status::Failure(std::string("no OpenGL 3.3: the driver lacks ") + missing);
    mEs = gl::IsEs();
    // Play waits for the display's refresh; a screenshot run has no viewer and goes as fast as it
    // can.
    SDL_GL_SetSwapInterval(mOptions.screenshot.empty() ? 1 : 0);
    mRenderer = std::make_unique<DesktopRenderer>();
    if (Status s = mRenderer->Init(); !s) return Status::Failure("the renderer could not start: " + s.Error());
    mOverlay = std::make_unique<DevOverlay>();
    // The overlay is optional, so its failure is only logged, unlike the renderer's above.
    if (!mOverlay->Init(mWindow, mContext, mEs)) Log::Warning("the developer overlay could not start");
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return {};
}

void DesktopApp::UpdateScreenSize() {
    int w = 0, h = 0;
    // The drawable size is in pixels and can be larger than the window size on high-density
    // displays.
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    if (w <= 0 || h <= 0) return;  // minimised: keep the last size
    mWidth = w;
    mHeight = h;
    Screen::SetSize(w, h);
    if (mEngine) {
        if (Input* input = mEngine->GetSubsystem<Input>())
            input->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    }
}

// The order matters: the script is read first, so a bad file fails before an engine exists, and
// the screen size and the scene callback are in place before the first scene loads, so the player
// hears of that scene too.
Status DesktopApp::Start() {
    if (!mOptions.inputFile.empty()) {
        auto loaded = InputScript::Load(mOptions.inputFile);
        if (!loaded) return Status::Failure(loaded.Error());
        mScript = std::move(loaded.Value());
    }
    RegisterModules();
    // A player's window speaks the system's language; headless runs keep to English unless BW_LANGUAGE says.
    Localisation::UseSystemLanguage();
    EngineOptions engineOptions;
    engineOptions.seed = mOptions.seed;
    mEngine = std::make_unique<Engine>(engineOptions);
    InstallServices(*mEngine);
    if (auto* graphics = mEngine->GetSubsystem<GraphicsSystem>()) {
        graphics->SetFrameSource(std::make_unique<GlFrameSource>(*mRenderer));
        graphics->AddContributor(GatherParticles);
    }
    UpdateScreenSize();
    mAudio = std::make_unique<AudioOutput>();
    // The object exists even when no device is opened; Pump then does nothing, so Frame needs no
    // special case.
    if (mEngine->GetSubsystem<AudioMixer>() && mOptions.screenshot.empty()) mAudio->Open();
    std::string scene = mOptions.scene;
    if (scene.empty()) scene = Runner::WindowStartScene(*mEngine);
    // Static because the player keeps a reference to its script, not a copy.
    static const InputScript cEmpty;
    mPlayer = std::make_unique<ScriptPlayer>(mScript ? *mScript : cEmpty);
    mEngine->AddSubsystem<SceneTrail>(*mEngine, [this](const SceneTrail::Entry& entry) {
        if (mPlayer) mPlayer->SceneEntered(entry.scene, entry.gameTime);
    });
    if (Status s = mEngine->LoadSceneNow(scene); !s) return s;
    SDL_StartTextInput();
    // Taken after loading, so the load time does not count towards the first frame.
    mLast = std::chrono::steady_clock::now();
    return {};
}

// Saves before agreeing to quit. If the save fails, the reason is kept for the notice that Frame
// shows, and the window stays open so the player can try again or leave without saving.
bool DesktopApp::MayQuit() {
    // Scripted and fixed-length runs end as asked; main() reports a failed save in their exit status.
    if (!mOptions.screenshot.empty() || mOptions.framesGiven || mScript) return true;
    const Status saved = Prefs().Save();
    if (saved) return true;
    mQuitBlocked = true;
    mQuitProblem = Prefs().Problem().empty() ? saved.Error() : Prefs().Problem();
    return false;
}

void DesktopApp::Draw() {
    mRenderer->Render(*mEngine, mWidth, mHeight);
    mRenderer->Present(mWidth, mHeight);
    const auto& stats = mRenderer->LastStats();
    // Drawn after Present and before the swap, so the overlay lies on top of the finished picture.
    mOverlay->Draw(*mEngine, {mFrameMs, stats.drawCalls, stats.instances, stats.meshesOnGpu});
    SDL_GL_SwapWindow(mWindow);
}

// Runs one frame and returns false when it was the last. An agreed quit from the window or the
// overlay returns before the engine advances; a script's quit, the engine's own request and the
// frame limit are checked after the frame has run.
bool DesktopApp::Frame() {
    SDL_Event event;
    // Mouse positions come in window units while the game works in pixels: a window 800 wide drawn
    // 1600 pixels wide gives a factor of 2.
    const glm::vec2 pointScale = [&] {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(mWindow, &ww, &wh);
        return glm::vec2(ww > 0 ? static_cast<float>(mWidth) / static_cast<float>(ww) : 1.0f,
                         wh > 0 ? static_cast<float>(mHeight) / static_cast<float>(wh) : 1.0f);
    }();
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            if (MayQuit()) return false;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT) {
            const auto what = event.window.event;
            if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_RESIZED) UpdateScreenSize();
            if (what == SDL_WINDOWEVENT_MINIMIZED) mMinimised = true;
            if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) mMinimised = false;
            continue;
        }
        // Tested before the overlay sees the event; key repeats are skipped, or holding F3 would
        // flip the overlay on and off.
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
            mOverlay->Toggle();
            continue;
        }
        // What the overlay uses does not reach the game as input.
        if (mOverlay->Handle(event)) continue;
        mInput.Handle(event, *mEngine, pointScale);
    }

    // Screenshot runs advance by a fixed step, so the same number of frames covers the same time
    // however fast the machine is.
    const bool fixed = !mOptions.screenshot.empty();
    const auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - mLast).count();
    mLast = now;
    // A running average, for display only: from 16 ms, a single 36 ms frame moves it to 16 * 0.9 +
    // 3.6 = 18.
    mFrameMs = mFrameMs * 0.9 + real * 1000.0 * 0.1;
    // A long stall (a dragged window, a breakpoint) counts as one slow frame, not
    // a jump.
    const float seconds = fixed ? Runner::cFrameSeconds : static_cast<float>(std::min(real, 0.1));

    switch (mOverlay->TakeChoice()) {
        case DevOverlay::Choice::TryAgain:
            if (MayQuit()) return false;
            break;
        case DevOverlay::Choice::QuitWithoutSaving: return false;
        case DevOverlay::Choice::None: break;
    }
    // One notice is shown at a time: a blocked quit comes first, then a store problem, and a key
    // binding problem only when neither has text.
    DevOverlay::Notice notice{mQuitBlocked ? mQuitProblem : Prefs().Problem(), mQuitBlocked, {}};
    if (const Input* input = mEngine->GetSubsystem<Input>(); notice.text.empty() && input) {
        if (!input->BindingsProblem().empty())
            notice = {input->BindingsProblem(), false, "The keys and gamepad do nothing"};
    }
    mOverlay->SetNotice(std::move(notice));

    Time& time = mEngine->GetTime();
    // Script times are in game time, so the step is scaled: 0.1 s at a time scale of 0.5 moves the
    // end by 0.05 s. The player must queue its input before RunFrame for that frame to see it.
    const double frameEnd = time.GameTime() + static_cast<double>(seconds * time.TimeScale());
    // Only noted here, so the script's last frame still runs and is drawn before the loop ends.
    if (!mPlayer->BeforeFrame(*mEngine, *mEngine->GetSubsystem<Input>(), frameEnd)) mScriptQuit = true;
    mEngine->RunFrame(seconds);
    ++mFrames;
    // Pumped after the engine has advanced, so the mix follows this frame's state of the scene.
    if (auto* mixer = mEngine->GetSubsystem<AudioMixer>()) mAudio->Pump(*mixer);
    if (!mDrawing) {
    } else if (!mMinimised || fixed) {
        Draw();
    } else {
        // Without a buffer swap nothing paces the loop, so a short sleep keeps a minimised window
        // from using a whole core.
        SDL_Delay(10);
    }
    if (mScriptQuit) return false;
    // MayQuit comes last because it saves. Once a quit is blocked, the engine's request no longer
    // retries it each frame; the window's close button and the overlay still can.
    if (mEngine->QuitRequested() && !mQuitBlocked && MayQuit()) return false;
    return !(mOptions.framesGiven && mFrames >= mOptions.frames);
}

int DesktopApp::Run() {
    while (Frame()) {
    }
    if (!mOptions.screenshot.empty()) {
        const Status saved = ScreenCapture::CaptureToPng(mOptions.screenshot);
        if (!saved) {
            std::cerr << "brindlewick: " << saved.Error() << "\n";
            return 1;
        }
        std::cout << "brindlewick: wrote " << mOptions.screenshot << " (" << mWidth << "x" << mHeight << ", " << mFrames
                  << " frames, " << mRenderer->LastStats().drawCalls
                  << " draw calls: " << mRenderer->LastStats().worldDrawCalls << " world, "
                  << mRenderer->LastStats().uiDrawCalls << " UI)\n";
        // Where the watched objects are in the picture, for checks of what it shows.
        for (const std::string& name : mOptions.watch) {
            const SceneObject* object = mEngine->CurrentScene().Find(name);
            // Empty both for a missing object and for one without bounds on screen; the branches
            // below tell the two apart.
            const auto at = object ? ScreenBounds(*object, mWidth, mHeight) : std::nullopt;
            std::cout << "brindlewick: " << name;
            if (!object) {
                std::cout << " not in the scene\n";
            } else if (at) {
                std::cout << " on screen at " << std::lround(at->x) << " " << std::lround(at->y) << " "
                          << std::lround(at->z) << " " << std::lround(at->w) << "\n";
            } else {
                std::cout << " not on screen\n";
            }
            // An extra line, printed only when the object has shade bounds on screen.
            if (const auto shade = object ? ShadeScreenBounds(*object, mWidth, mHeight) : std::nullopt) {
                std::cout << "brindlewick: " << name << " shade on screen at " << std::lround(shade->x) << " "
                          << std::lround(shade->y) << " " << std::lround(shade->z) << " " << std::lround(shade->w)
                          << "\n";
            }
        }
    }
    return 0;
}

// Returns an exit code, or nothing when no window could be opened and the caller may run headless
// instead. A screenshot cannot be made that way, so there a failed Open returns 1, as a failed
// Start does in either case.
std::optional<int> RunDesktop(const RunnerOptions& options) {
    RunnerOptions o = options;
    // Without a frame count the loop would not end by itself, so a screenshot defaults to one
    // frame.
    if (!o.screenshot.empty() && !o.framesGiven) {
        o.frames = 1;
        o.framesGiven = true;
    }
    DesktopApp app(o);
    if (Status opened = app.Open(); !opened) {
        std::cerr << "brindlewick: " << opened.Error() << "; "
                  << (o.screenshot.empty() ? "running headless" : "no screenshot") << "\n";
        if (!o.screenshot.empty()) return 1;
        return std::nullopt;
    }
    if (Status started = app.Start(); !started) {
        std::cerr << "brindlewick: " << started.Error() << "\n";
        return 1;
    }
    return app.Run();
}

}  // namespace bw
