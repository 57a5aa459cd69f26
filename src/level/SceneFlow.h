#pragma once

#include <string_view>

namespace bw {

class Collider;
class Engine;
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

    // Hands the achievement to the game-services front when one is live; nothing otherwise.
    static void ReportAchievement(std::string_view name);
};

}  // namespace bw
