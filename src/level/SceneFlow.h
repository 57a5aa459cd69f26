#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace bw {

class Collider;
class Engine;
class Text;
struct Contact;

// What the scene changers share: who counts as the pet, loading a scene at once, and the achievement report.
class SceneFlow {
  public:
    static constexpr std::string_view PetRootName = "CharController";

    // The pet's root "CharController", through the collider's own object or the body it belongs to.
    static bool IsPetRoot(const Contact& contact);
    static bool IsPetRoot(const Collider& collider);

    // Switches to `scene` at the end of this frame. A scene this build does not ship logs one line naming
    // `who` and the current scene stays (false).
    static bool LoadNow(Engine& engine, std::string_view scene, std::string_view who);

    // The background load of a place's buttons (home, the next place, a named level), started by the component
    // that owns the trip: StartRoutine(SceneFlow::LoadInBackground(...)). Each frame until `scene` is ready, the
    // label (when the scene has one) is shown and reads LoadingPercent. A scene this build does not ship, or a
    // load that fails, logs one error naming `who` and the current scene, hides the label and calls `stayed`, so
    // the caller can undo what it set up for the trip (time stopped, a press already taken).
    static Routine LoadInBackground(Engine& engine, std::string scene, Ref<Text> label, std::string who,
                                    std::function<void()> stayed);
    // "Loading 42%": the progress in whole percent, truncated.
    static std::string LoadingPercent(float progress);

    // Hands the achievement to the game-services front when one is live; nothing otherwise.
    static void ReportAchievement(std::string_view name);
};

}  // namespace bw
