#pragma once

#include "platform/core/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class Scene;
class SceneObject;

// Presses an on-screen button by the name of its object, the way a finger would: the headless runner's
// `press NAME` / `release NAME`, tests, and keyboard shortcuts on the desktop use it.
//
// For the object named (the first active one in scene order), in this order:
//   1. a TouchButton on it is pressed or released;
//   2. otherwise each registered presser is asked, in registration order; the first that returns true handled
//      it. Libraries with their own buttons (the UI's Button) register one here, e.g.
//        ButtonPressers::Register("ui.Button", [](SceneObject& o, bool down) {
//            auto* b = o.GetComponent<Button>();
//            if (b && down) b->Click();
//            return b != nullptr;
//        });
//   3. otherwise the first component with an operation "Press" or "OnPress" (on release: "Release" or
//      "OnRelease", and a button without one simply has nothing to do).
// Pressers are registrations like component classes: they last for the process, not for one run.
class ButtonPressers {
  public:
    using Presser = std::function<bool(SceneObject& object, bool down)>;

    // Registers (or replaces) the presser under `key`.
    static void Register(std::string key, Presser presser);
    static void Unregister(std::string_view key);

    // Fails, naming the object, when there is no such active object or nothing on it can be pressed. Releasing a
    // name no active object has does nothing and succeeds (the press may have hidden it).
    static Status Press(Scene& scene, std::string_view objectName, bool down = true);
    static Status Release(Scene& scene, std::string_view objectName) { return Press(scene, objectName, false); }

  private:
    struct Entry {
        std::string key;
        Presser presser;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace bw
