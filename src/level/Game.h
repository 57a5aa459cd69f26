#pragma once

#include "level/LevelPoints.h"
#include "level/LevelSequence.h"
#include "level/PrefsKeys.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class AchievementHandler;
class AudioSource;
class CoinsManager;
class FollowCamera;
class Image;
class PeopleBehavior;
class ScoringRecord;
class Text;

// The controller of a place, on the player root "CharController": loads and dresses the chosen pet, owns the
// visit's score, the level progress bar and its saved best share, offers the next place, loads levels and plays
// the shared sound effects. Other components reach it through Game::Instance.
//
// Two scores live side by side: TotalScore adds up the score values of what the pet does (shown as a number);
// the level points count how many distinct things were done, in steps of 10, and drive the bar and the saved
// progress.
class Game : public Component {
  public:
    enum class PetType { Cat = 0, NotCat = 1 };

    // ---- statics: the whole run ----
    static Ref<Game> Instance;
    static constexpr std::string_view LevelProgressSavePrefix = PrefsKeys::LevelProgressPrefix;
    static constexpr std::string_view TutorialPrefsKey = PrefsKeys::Tutorial;
    static constexpr std::string_view SoundOnPrefsKey = PrefsKeys::SoundOnPref;
    static constexpr std::string_view HDQualityPrefsKey = PrefsKeys::HDQualityPref;
    static constexpr std::string_view RatedThisVersionKey = PrefsKeys::RatingPromptRatedVersion;
    static constexpr std::string_view ScratchObjectTag = "ScratchObject";
    static constexpr std::string_view LoadingLabelName = "LoadingLabel";
    static constexpr std::string_view CameraRigName = "Multipurpose Camera Rig";
    static constexpr std::string_view PlayerRootName = "CharController";
    static constexpr std::string_view MusicObjectName = "GameMusic";
    static constexpr float cFarClipThreshold = 150.0f;
    static constexpr float cFarClipHD = 5000.0f;

    static PetType CurrentPetType;
    static std::string CurrentAccessory;
    // Unset until the start menu chooses; the creation step then falls back to DefaultPetName.
    static std::optional<std::string> PetName;
    static int TotalScore;
    static int TimeTrialScore;
    static bool TimeTrialMode;
    // Answers whether an unlock id is held. IAPStoreManager::CheckUnlocked (everything unlocked) unless a test
    // or a future store replaces it.
    static std::function<bool(std::string_view)> UnlockCheck;

    // Place name to scene name, in table order.
    static const LevelSequence::PlaceTable& LevelDict() { return LevelSequence::PlaceScenes(); }
    static void ResetStatics();

    // ---- set in the scene ----
    std::vector<Ref<SceneObject>> Pets;
    Ref<SceneObject> Roof;
    std::string GlassBreakAudioClip;
    std::string CeramicGlassClinkAudioClip;
    std::string TinAudioClip;
    std::vector<std::string> ThudSounds;
    std::string CoinCollectAudioClip;
    // The mission and time-trial HUD parts below may be left unset when the scene holds objects of their field's
    // name (as the ui/MissionHud and ui/TimeTrialHud templates do); the creation step finds them.
    Ref<Text> TimerLabel;
    Ref<SceneObject> TimeTrialPanel;
    Ref<SceneObject> TimeTrialCompletePanel;
    Ref<Text> TimeTrialScoreText;
    Ref<SceneObject> ActionButton;
    Ref<SceneObject> TutorialPanel;
    Ref<SceneObject> Joystick;
    Ref<SceneObject> JumpButton;
    Ref<SceneObject> HitButton;
    Ref<Image> LevelCompleteBar;
    Ref<Image> ScoreStarImage;
    Ref<SceneObject> LevelUnlockedPanel;
    float MinLevelUnlock = 0.5f;
    std::string ScoreTextTemplate;
    Ref<SceneObject> ScoreTextParent;
    Ref<Text> TotalScoreText;
    Ref<SceneObject> ExclamationLabel;
    std::string MissionItemTemplate = "ui/MissionItem";
    Ref<SceneObject> MissionScrollContent;
    Ref<SceneObject> MissionCompletePopup;
    // The mission panel itself (ShowMissionPanel opens it when set) and how long the mission-complete popup stays.
    Ref<SceneObject> MissionPanel;
    float MissionPopupSeconds = 2.5f;
    std::string DiamondParticleTemplate;
    // The pause panel Escape opens over the HUD (a template holding a PausePanel); empty for none.
    std::string PausePanelTemplate = "ui/PausePanel";
    float InitialCameraPause = 2.0f;
    std::string DefaultPetName = "Sammy";
    // Every place in unlock order, so the next-level button leads from the Beach through to the Playground, and a
    // scene that is no place (the tutorial) continues with the first place, as the unlock offer does.
    std::vector<std::string> LevelOrder = LevelSequence::SceneOrder();

    // ---- set by code ----
    Ref<SceneObject> PetPlayer;
    Ref<bw::CoinsManager> CoinsManager;
    bool LevelUnlockShown = false;
    Ref<Text> LoadLevelLabel;
    std::vector<std::string> CompletedMissionNames;
    static constexpr int itemInteractScoreAmt = 10;
    static constexpr int achievementScoreAmt = 10;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    // ---- operations ----
    // Score popup and UpdateTotalScore(itemScore); the item's name is not shown.
    void ShowScore(std::string_view itemName, int itemScore);
    void UpdateTotalScore(int itemScore);
    void CountItemInteraction(const ScoringRecord& item);
    void CountAchievementInteraction(const AchievementHandler& handler);
    // Accepted and ignored: people's behaviours do not count towards the level.
    void CountBehaviourInteraction(const PeopleBehavior* behaviour);
    void ShowHideActionButton(bool show);
    void PlayThudSound();
    void PlayCoinCollectSound();
    void PlayAudioClip(std::string_view clip);
    void ShowLoading(std::string text);
    // Stops game time and loads the scene in the background; `showAd` has no effect.
    void LoadLevel(std::string_view levelName, bool showAd);
    void LoadNextLevel();
    void HideLevelUnlockPanel();
    // The unlock panel's resume button: hides the panel and restarts game time.
    void ResumeFromLevelUnlock();
    void StartGameFromTutorial();
    // Escape closes the panel that is up (the welcome panel also takes Return and space); with none up it
    // opens the pause panel. Returns the pause panel when it opened one.
    SceneObject* HandlePanelKeys();
    SceneObject* OpenPausePanel();
    void DoInGameRating();
    // Game time scale 0, while the unlock panel is still up.
    void StopTime();
    // Empties the achievement front's completed list (2 s into the visit), so ticks show this visit's missions.
    void ClearAchievements();

    // ---- missions ----
    // Opens the mission panel and lists one row per mission of the place, ticked when completed.
    void ShowMissionPanel();
    void HideMissionPanel();
    // The achievement front reports a newly completed mission: recorded for the visit, announced by the popup.
    void ShowMissionCompletePopup(std::string achievementName);
    void HideMissionCompletePopup();
    const std::vector<Ref<AchievementHandler>>& AchievementHandlers() const { return mAchievementHandlers; }

    // ---- time trial ----
    void ShowTimeTrialInfo();
    void HideTimeTrial();
    void StartTimeTrial();
    void StopTimeTrial();
    void HideTimeCompleteTrial();
    void ResumeNormalTime();
    void TweetTimeTrialScore();
    void ShowTimeTrialLeaderboard();

    // The controller's own sound source (made on first use when the object has none).
    AudioSource& GameAudioSource();
    const LevelPoints& Points() const { return mPoints; }
    float CurrentProgress() const { return mCurrentProgress; }
    std::string ProgressKey() const;

    static void Describe(ClassInfo<Game>& c);

  private:
    void LoadPet();
    void FindHudParts();
    void ComputeLevelPoints();
    void CountInteraction(std::string_view group, int amount);
    void UpdateProgress();
    void CheckLevelUnlock();
    void FirstRunHelp();
    Ref<SceneObject> mPausePanel;
    void ApplyCameraDistance();
    void ApplySound();
    Routine StartCamera(Ref<FollowCamera> camera);
    void StartLoad(std::string levelName);
    void LoadLevelNamed(std::string levelName);
    bool SceneNameHas(std::string_view part) const;

    LevelPoints mPoints;
    float mCurrentProgress = 0;
    Ref<AudioSource> mGameAudioSource;
    std::vector<Ref<AchievementHandler>> mAchievementHandlers;
};

}  // namespace bw
