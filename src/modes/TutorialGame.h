#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <string_view>

namespace bw {

// The tutorial room's guide, beside the place's level controller: it shows the instructions, offers a short timed
// free run, and leaves for the start menu (through the loading scene, the menu opening at the pet choice).
class TutorialGame : public Component {
  public:
    static constexpr std::string_view LoadingSceneName = "Loading";
    // The free run's length: the long run when the tutorial was opened without the start menu in this run, or
    // when the menu asked for the pre-tutorial advert; otherwise the short one.
    static constexpr int cLongRunSeconds = 180;
    static constexpr int cShortRunSeconds = 60;

    // The guide of the live tutorial; null once its scene has ended.
    static Ref<TutorialGame> Instance;
    static void ResetStatics();

    Ref<SceneObject> TutorialUIPanel;
    Ref<SceneObject> TimerPanel;
    Ref<SceneObject> TimerLabel;  // holds the countdown text and the TutorialTimer (here or below)

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    // The skip button, and the end of the countdown: back to the start menu at the pet choice.
    void SkipTutorial();
    // The button that starts the timed free run.
    void StartTimeTrial();
    // Closes the instructions (the room's buttons do, so the pet can be played).
    void HideInstructions();
    // The seconds a free run started now would last.
    static int RunSeconds();

    static void Describe(ClassInfo<TutorialGame>& c);

  private:
    bool mLeaving = false;
};

}  // namespace bw
