/*
 * Runs a visit to a place from creation to the load of the next one. Creation publishes Instance,
 * dresses the pet and finds the HUD parts; the start step then resets time and score, works out
 * the points on offer and sets up sound, help and camera. After that, counted interactions flow
 * through CountInteraction to the progress bar, the saved best share and the offer of the next
 * place. Game time is shared state: the unlock panel and LoadLevel stop it, and each way of
 * staying in the place has to start it again.
 */
#include "level/Game.h"

#include "frontend/StartUI.h"
#include "level/AchievementHandler.h"
#include "level/CoinsManager.h"
#include "level/IAPStoreManager.h"
#include "level/PetLoader.h"
#include "level/PrefsCodec.h"
#include "level/SceneFlow.h"
#include "level/ScorePopup.h"
#include "level/ScoringRecord.h"
#include "level/SoundSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardServices.h"

namespace bw {

// These statics outlive a scene, which is how the pet choice reaches the next place's controller.
Ref<Game> Game::Instance;
Game::PetType Game::CurrentPetType = Game::PetType::Cat;
std::string Game::CurrentAccessory;
std::optional<std::string> Game::PetName;
int Game::TotalScore = 0;
int Game::TimeTrialScore = 0;
bool Game::TimeTrialMode = false;
std::function<bool(std::string_view)> Game::UnlockCheck = &IAPStoreManager::CheckUnlocked;

// Repeats the initial values given above; a new static, or a changed default, has to be entered in
// both places.
void Game::ResetStatics() {
    Instance = nullptr;
    CurrentPetType = PetType::Cat;
    CurrentAccessory.clear();
    PetName.reset();
    TotalScore = 0;
    TimeTrialScore = 0;
    TimeTrialMode = false;
    UnlockCheck = &IAPStoreManager::CheckUnlocked;
}

namespace {

// A float the way the game's log lines show one (see Log::Number).
std::string FloatText(float value) { return Log::Number(value); }

bool IsSurvival() { return StartUI::GameType == StartUI::GameTypeMode::Survival; }

// An unset or ended reference is passed over, so callers can switch optional HUD parts without
// checking each one.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

bool Game::SceneNameHas(std::string_view part) const { return GetScene().Name().find(part) != std::string::npos; }

// Progress is stored per scene name, so renaming a scene leaves its saved share behind under the
// old key.
std::string Game::ProgressKey() const { return PrefsKeys::LevelProgress(GetScene().Name()); }

// ---- creation ----------------------------------------------------------------------------------------------------

void Game::OnCreate() {
    Log::Info("Pet Name : " + PetName.value_or(""));
    // Published before the pet is loaded and activated, so code that runs during those steps can
    // already reach the controller.
    Instance = Ref<Game>(*this);
    Log::Info("Game Awake");
    LoadPet();
    FindHudParts();
    mAchievementHandlers.clear();
    // The list is a snapshot taken at creation; handlers added to the scene later are not in it.
    for (AchievementHandler* handler : GetScene().FindComponents<AchievementHandler>(true)) {
        mAchievementHandlers.emplace_back(handler);
    }
}

void Game::FindHudParts() {
    Scene& scene = GetScene();
    auto find = [&scene](Ref<SceneObject>& field, std::string_view name) {
        // A reference set in the scene wins over the search by name. When nothing is found the
        // field stays empty, so users of these parts must check them.
        if (!field) field = scene.Find(name, true);
    };
    find(MissionPanel, "MissionPanel");
    find(MissionScrollContent, "MissionScrollContent");
    find(MissionCompletePopup, "MissionCompletePopup");
    find(TimeTrialPanel, "TimeTrialPanel");
    find(TimeTrialCompletePanel, "TimeTrialCompletePanel");
    if (!TimeTrialScoreText) {
        if (SceneObject* o = scene.Find("TimeTrialScoreText", true)) TimeTrialScoreText = o->GetComponent<Text>();
    }
    if (!TimerLabel) {
        if (SceneObject* o = scene.Find("TimerLabel", true)) TimerLabel = o->GetComponent<Text>();
    }
}

// The comparison matters when another controller has already put itself into Instance: clearing
// without it would cut off the new one.
void Game::OnDestroy() {
    // Components of the next scene, and of this one as it unloads, must not reach an ended controller.
    if (Instance.Get() == this) Instance = nullptr;
}

void Game::LoadPet() {
    // Happens when a place runs without the start menu having chosen. The fallback is stored in
    // the static, so later places keep the same pet, and its type is NotCat, which makes OnStart
    // untag the scratch objects.
    if (!PetName) {
        PetName = DefaultPetName;
        CurrentPetType = PetType::NotCat;
    }
    SceneObject* pet = PetLoader::ChoosePet(Pets, *PetName);
    // Stored before the null check, so PetPlayer is plainly empty when no model matches the name.
    PetPlayer = pet;
    if (!pet) {
        // Nothing to dress or show; the scene goes on without a pet.
        Log::Warning("No pet model is named " + *PetName);
        return;
    }
    // Dressed while not yet switched on by this method, so the pet is activated with its accessory
    // already handled.
    PetLoader::Dress(*pet, *PetName, CurrentAccessory);
    pet->SetActive(true);
}

// ---- start -------------------------------------------------------------------------------------------------------

void Game::OnStart() {
    Engine& engine = GetEngine();
    Scene& scene = GetScene();
    TotalScore = 0;
    if (!SceneNameHas("Tutorial")) QualitySettings::SetShadows(ShadowQuality::Disable);
    if (VirtualJoystick* joystick = GetComponentInChildren<VirtualJoystick>()) {
        // Only a positive speed is negated. One that is already negative stays as it is, so
        // running this twice does not flip the direction back.
        if (joystick->MoveSpeed > 0) joystick->MoveSpeed = -joystick->MoveSpeed;
    }
    // LoadLevel leaves the time scale at 0 when it starts a load; without this reset the new place
    // would begin frozen. A scene with "Redirect" in its name keeps the scale it was given.
    if (!SceneNameHas("Redirect")) engine.GetTime().SetTimeScale(1.0f);
    SetActive(Roof, true);
    if (SceneObject* label = scene.Find(LoadingLabelName, true)) {
        // ShowLoading and the background load use this reference, so before the start step, or in
        // a scene without the label, no loading text appears.
        LoadLevelLabel = label->GetComponent<Text>();
        label->SetActive(false);
    }
    ApplySound();
    if (Text* text = TotalScoreText.Get()) text->SetText(std::to_string(TotalScore));
    // Has to come before any interaction is counted: it replaces mPoints, so points counted
    // earlier would be lost.
    ComputeLevelPoints();
    // The saved best share is the mark to beat in UpdateProgress; a place with nothing saved
    // starts from 0.
    mCurrentProgress = Prefs().GetFloat(ProgressKey(), 0.0f);
    // Only a cat finds scratch objects by their tag; for another pet the tag is taken away for the
    // whole visit.
    if (CurrentPetType == PetType::NotCat) {
        for (SceneObject* o : scene.FindAllWithTag(ScratchObjectTag)) o->SetTag("Untagged");
    }
    FirstRunHelp();
    ApplyCameraDistance();
    Ref<FollowCamera> follow;
    if (SceneObject* rig = scene.Find(CameraRigName)) {
        follow = rig->GetComponentInChildren<FollowCamera>();
        // Aims at the player root first. In Survival that remains the target, while the other
        // modes go on to StartCamera below.
        if (FollowCamera* camera = follow.Get()) camera->SetTarget(scene.Find(PlayerRootName));
    }
    Analytics::CustomEvent("level", {{"name", scene.Name()}});
    // The name given to Invoke here, like "StopTime" further down, is one registered in Describe;
    // rename both together.
    Invoke("ClearAchievements", 2.0f);
    // Looked up once, here; pickups reach the display through this field and find it empty until
    // the start step has run.
    CoinsManager = scene.FindComponent<bw::CoinsManager>();
    if (!IsSurvival()) StartRoutine(StartCamera(follow));
}

void Game::ApplySound() {
    Scene& scene = GetScene();
    const bool on = SoundSwitch::IsOn();
    SoundSwitch::ApplyToMix(GetEngine(), on);
    if (on) {
        if (SceneObject* music = scene.Find(MusicObjectName)) {
            if (AudioSource* source = music->GetComponent<AudioSource>()) source->Play();
        }
    } else if (SceneObject* root = scene.Find(PlayerRootName)) {
        // With sound off the music is not started, and the player root's own source is silenced on
        // top of the mix setting.
        if (AudioSource* source = root->GetComponent<AudioSource>()) source->Volume = 0.0f;
    }
}

void Game::FirstRunHelp() {
    // Survival leaves the flag untouched, so the help is still due on the first visit to a normal
    // place.
    if (IsSurvival()) return;
    if (SceneNameHas("Tutorial")) {
        PrefsCodec::SetBool(TutorialPrefsKey, true);
        Prefs().Save();
        return;
    }
    if (PrefsCodec::GetBool(TutorialPrefsKey) || SceneNameHas("Redirect")) return;
    // Stored and saved before the panel opens, so quitting while it is up still counts as having
    // seen the help. The controls hidden below return in StartGameFromTutorial.
    PrefsCodec::SetBool(TutorialPrefsKey, true);
    Prefs().Save();
    SetActive(TutorialPanel, true);
    SetActive(Joystick, false);
    SetActive(JumpButton, false);
    SetActive(HitButton, false);
}

void Game::StartGameFromTutorial() {
    Log::Info("StartGameFromTutorial");
    SetActive(TutorialPanel, false);
    SetActive(Joystick, true);
    SetActive(JumpButton, true);
    SetActive(HitButton, true);
}

void Game::ApplyCameraDistance() {
    Camera* camera = Camera::Main();
    // Short view distances are left alone: a far clip of 100 or exactly 150 stays, while 1000
    // becomes 5000 with HD quality and 150 without it. HD counts as on when nothing is stored.
    if (!camera || camera->FarClip <= cFarClipThreshold) return;
    camera->FarClip = PrefsCodec::GetBool(HDQualityPrefsKey, true) ? cFarClipHD : cFarClipThreshold;
}

// Opens the visit with the camera following a helper object at the controller's position, turned
// half a circle from it, and hands the camera to the player object after InitialCameraPause
// seconds.
Routine Game::StartCamera(Ref<FollowCamera> camera) {
    Transform& self = GetTransform();
    SceneObject& start = GetScene().CreateObject("StartCameraTarget");
    start.GetTransform().SetPosition(self.Position());
    start.GetTransform().SetEulerAngles(self.EulerAngles() + glm::vec3(0.0f, 180.0f, 0.0f));
    if (FollowCamera* follow = camera.Get()) follow->SetTarget(start);
    co_await WaitSeconds(InitialCameraPause);
    // Looked up again because the camera may have gone during the wait; the Ref is then empty and
    // nothing is done.
    if (FollowCamera* follow = camera.Get()) follow->SetTarget(Object());
}

void Game::ClearAchievements() {
    if (LeaderboardServices* services = LeaderboardServices::Instance.Get()) services->CompletedAchivements.clear();
}

// ---- sounds and small operations ---------------------------------------------------------------------------------

AudioSource& Game::GameAudioSource() {
    if (AudioSource* source = mGameAudioSource.Get()) return *source;
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        source = &Object().AddComponent<AudioSource>();
        // A source made here exists for one-shot clips only, so it must not start playing by
        // itself.
        source->PlayOnCreate = false;
    }
    mGameAudioSource = source;
    return *source;
}

void Game::PlayThudSound() {
    if (ThudSounds.empty()) return;
    // The index relies on Range leaving out its upper bound: with three sounds it must be 0, 1 or
    // 2.
    const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(ThudSounds.size()));
    PlayAudioClip(ThudSounds[static_cast<size_t>(pick)]);
}

void Game::PlayCoinCollectSound() { PlayAudioClip(CoinCollectAudioClip); }

void Game::PlayAudioClip(std::string_view clip) {
    // An empty name means the scene sets no clip. Returning here also avoids creating an audio
    // source for nothing.
    if (clip.empty()) return;
    GameAudioSource().PlayOneShot(clip, 1.0f);
}

void Game::ShowHideActionButton(bool show) { SetActive(ActionButton, show); }

void Game::ShowLoading(std::string text) {
    Text* label = LoadLevelLabel.Get();
    if (!label) return;
    label->Object().SetActive(true);
    label->SetText(std::move(text));
}

void Game::DoInGameRating() {
    Log::Info("Rating url : " + StartUI::RateURL);
    // Without a URL the rated flag is not written either, so the rating stays open.
    if (StartUI::RateURL.empty()) return;
    // There is no rating prompt service in this build; the hand-off is the log line and the stored flag.
    Log::Info("Opening " + StartUI::RateURL);
    Prefs().SetInt(RatedThisVersionKey, 1);
    Prefs().Save();
}

void Game::StopTime() {
    // The resume button may have closed the unlock panel before this deferred call came due.
    if (LevelUnlockedPanel && !LevelUnlockedPanel.Get()->ActiveSelf()) return;
    GetEngine().GetTime().SetTimeScale(0.0f);
}

void Game::HideLevelUnlockPanel() {
    // Drops a stop still pending from CheckLevelUnlock, which would otherwise come due after the
    // panel has gone.
    CancelInvoke("StopTime");
    const SceneObject* panel = LevelUnlockedPanel.Get();
    // Read before the panel is hidden, since afterwards it would be false every time. Time
    // restarts only if the panel was really up and no pause panel is open, so a paused game stays
    // paused.
    const bool wasUp = panel && panel->ActiveSelf();
    SetActive(LevelUnlockedPanel, false);
    // The panel stops time a few seconds after it shows: staying (STAY, Escape) plays on from there.
    if (wasUp && !mPausePanel) GetEngine().GetTime().SetTimeScale(1.0f);
}

// ---- score and level points --------------------------------------------------------------------------------------

void Game::ShowScore(std::string_view /*itemName*/, int itemScore) {
    ScorePopup::Show(GetScene(), ScoreTextTemplate, ScoreTextParent.Get(), itemScore);
    UpdateTotalScore(itemScore);
}

void Game::UpdateTotalScore(int itemScore) {
    TotalScore += itemScore;
    if (TimeTrialMode) TimeTrialScore += itemScore;
    if (Text* text = TotalScoreText.Get()) text->SetText(std::to_string(TotalScore));
}

// Every scoring record and every achievement handler in the scene offers 10 points under its group
// name. The sum kept by LevelPoints is what the visit's share is measured against.
void Game::ComputeLevelPoints() {
    mPoints = LevelPoints();
    Scene& scene = GetScene();
    for (ScoringRecord* item : scene.FindComponents<ScoringRecord>(true)) {
        mPoints.AddToMaximum(item->ScoringGroup(), itemInteractScoreAmt);
    }
    for (AchievementHandler* handler : scene.FindComponents<AchievementHandler>(true)) {
        mPoints.AddToMaximum(handler->AchievementGroup, achievementScoreAmt);
    }
}

void Game::CountItemInteraction(const ScoringRecord& item) {
    CountInteraction(item.ScoringGroup(), itemInteractScoreAmt);
}

void Game::CountAchievementInteraction(const AchievementHandler& handler) {
    CountInteraction(handler.AchievementGroup, achievementScoreAmt);
}

void Game::CountBehaviourInteraction(const PeopleBehavior* /*behaviour*/) {}

// The single way in for counted interactions. Callers pass the same amount that ComputeLevelPoints
// used for the maximum, which keeps the two sides of the share comparable.
void Game::CountInteraction(std::string_view group, int amount) {
    mPoints.Count(group, amount);
    UpdateProgress();
}

void Game::UpdateProgress() {
    // A record made after the start step can be counted in a scene whose maximum is 0; its share would be
    // infinite and saved for good, so there is no progress to show or save until the scene offers points.
    if (!mPoints.HasShare()) return;
    const float share = mPoints.Share();
    if (Image* bar = LevelCompleteBar.Get()) bar->SetFillAmount(share);
    Log::Info("LevelCompleteBar.value " + FloatText(share));
    if (Image* star = ScoreStarImage.Get()) star->Object().SendMessage("DoBounce");
    // The bar shows this visit's share, but only a new best is stored. With 0.4 saved, a visit at
    // 0.1 shows 0.1 and writes nothing until it passes 0.4.
    if (share > mCurrentProgress) {
        const std::string key = ProgressKey();
        Log::Info("Saving progress " + key + " : " + FloatText(share));
        Prefs().SetFloat(key, share);
        mCurrentProgress = share;
    }
    CheckLevelUnlock();
}

void Game::CheckLevelUnlock() {
    if (IsSurvival() || !mPoints.HasShare()) return;
    const std::string next = LevelSequence::NextPlace(GetScene().Name());
    // The share must exceed MinLevelUnlock: at the default 0.5, exactly half is not enough. The
    // offer is made at most once per controller, and not at all when no place follows.
    if (!(MinLevelUnlock < mPoints.Share()) || LevelUnlockShown || next.empty()) return;
    std::string id(IAPStoreManager::PlacePrefix);
    id += PetLoader::Lower(next);
    // A place already held needs no offer. An empty UnlockCheck counts as not held, so the offer
    // goes ahead.
    if (UnlockCheck && UnlockCheck(id)) return;
    if (!LevelUnlockedPanel) {
        Log::Warning("The next place " + next + " is locked but the scene has no LevelUnlockedPanel");
        return;
    }
    LevelUnlockedPanel.Get()->SetActive(true);
    // Set only once a panel has been shown; a scene lacking one logs the warning again on later
    // counts.
    LevelUnlockShown = true;
    // Play goes on for 3 seconds under the panel before time stops. HideLevelUnlockPanel cancels
    // this call by the same name.
    Invoke("StopTime", 3.0f);
}

// ---- level loading -----------------------------------------------------------------------------------------------

void Game::LoadLevelNamed(std::string levelName) { LoadLevel(levelName, false); }

void Game::LoadLevel(std::string_view levelName, bool /*showAd*/) {
    // Freezes the place while the load runs. The next controller's OnStart, or the callback in
    // StartLoad, sets the scale back to 1.
    GetEngine().GetTime().SetTimeScale(0.0f);
    StartLoad(std::string(levelName));
}

void Game::LoadNextLevel() {
    const std::optional<std::string> next = LevelSequence::NextScene(LevelOrder, GetScene().Name());
    // Done before either way of staying and before the load, so no deferred StopTime can fire in
    // the middle of them.
    HideLevelUnlockPanel();
    // Staying, the panel is gone: game time must run again even if the panel had already stopped it.
    if (!next) {
        Log::Info("LoadNextLevel: " + GetScene().Name() + " is the last level; staying");
        GetEngine().GetTime().SetTimeScale(1.0f);
        return;
    }
    // Checked ahead so that a place listed in LevelOrder but not available leads to a log line
    // instead of a load that fails.
    if (!GetEngine().HasScene(*next)) {
        Log::Info("LoadNextLevel: the next place, " + *next + ", is not part of this game yet; staying in " +
                  GetScene().Name());
        GetEngine().GetTime().SetTimeScale(1.0f);
        return;
    }
    StartLoad(*next);
}

void Game::StartLoad(std::string levelName) {
    // Staying after a failed load: the place plays on.
    Engine& engine = GetEngine();
    // The callback captures the engine and not the controller, so restoring time does not depend
    // on this object.
    StartRoutine(SceneFlow::LoadInBackground(engine, std::move(levelName), LoadLevelLabel, "LoadLevel",
                                             [&engine] { engine.GetTime().SetTimeScale(1.0f); }));
}

// Ties names to members for scene data and calls by name. These strings are the contract: changing
// one breaks whatever still uses the old name, even if the member itself is untouched.
void Game::Describe(ClassInfo<Game>& c) {
    c.Field("Pets", &Game::Pets);
    c.Field("Roof", &Game::Roof);
    c.Field("GlassBreakAudioClip", &Game::GlassBreakAudioClip);
    c.Field("CeramicGlassClinkAudioClip", &Game::CeramicGlassClinkAudioClip);
    c.Field("TinAudioClip", &Game::TinAudioClip);
    c.Field("ThudSounds", &Game::ThudSounds);
    c.Field("CoinCollectAudioClip", &Game::CoinCollectAudioClip);
    c.Field("TimerLabel", &Game::TimerLabel);
    c.Field("TimeTrialPanel", &Game::TimeTrialPanel);
    c.Field("TimeTrialCompletePanel", &Game::TimeTrialCompletePanel);
    c.Field("TimeTrialScoreText", &Game::TimeTrialScoreText);
    c.Field("ActionButton", &Game::ActionButton);
    c.Field("TutorialPanel", &Game::TutorialPanel);
    c.Field("Joystick", &Game::Joystick);
    c.Field("JumpButton", &Game::JumpButton);
    c.Field("HitButton", &Game::HitButton);
    c.Field("LevelCompleteBar", &Game::LevelCompleteBar);
    c.Field("ScoreStarImage", &Game::ScoreStarImage);
    c.Field("LevelUnlockedPanel", &Game::LevelUnlockedPanel);
    c.Field("MinLevelUnlock", &Game::MinLevelUnlock);
    c.Field("ScoreTextTemplate", &Game::ScoreTextTemplate);
    c.Field("ScoreTextParent", &Game::ScoreTextParent);
    c.Field("TotalScoreText", &Game::TotalScoreText);
    c.Field("ExclamationLabel", &Game::ExclamationLabel);
    c.Field("MissionItemTemplate", &Game::MissionItemTemplate);
    c.Field("MissionScrollContent", &Game::MissionScrollContent);
    c.Field("MissionCompletePopup", &Game::MissionCompletePopup);
    c.Field("DiamondParticleTemplate", &Game::DiamondParticleTemplate);
    c.Field("PausePanelTemplate", &Game::PausePanelTemplate);
    c.Field("InitialCameraPause", &Game::InitialCameraPause);
    c.Field("DefaultPetName", &Game::DefaultPetName);
    c.Field("LevelOrder", &Game::LevelOrder);
    c.Operation("ShowHideActionButton", &Game::ShowHideActionButton);
    c.Operation("PlayThudSound", &Game::PlayThudSound);
    c.Operation("PlayCoinCollectSound", &Game::PlayCoinCollectSound);
    c.Operation("ShowLoading", &Game::ShowLoading);
    // Called by name, LoadLevel takes just the scene name; LoadLevelNamed fills in the second
    // argument.
    c.Operation("LoadLevel", &Game::LoadLevelNamed);
    c.Operation("LoadNextLevel", &Game::LoadNextLevel);
    c.Operation("HideLevelUnlockPanel", &Game::HideLevelUnlockPanel);
    c.Operation("StartGameFromTutorial", &Game::StartGameFromTutorial);
    c.Operation("DoInGameRating", &Game::DoInGameRating);
    c.Operation("StopTime", &Game::StopTime);
    c.Operation("ClearAchievements", &Game::ClearAchievements);
    c.Field("MissionPanel", &Game::MissionPanel);
    c.Field("MissionPopupSeconds", &Game::MissionPopupSeconds);
    c.Operation("ShowMissionPanel", &Game::ShowMissionPanel);
    c.Operation("HideMissionPanel", &Game::HideMissionPanel);
    c.Operation("ShowMissionCompletePopup", &Game::ShowMissionCompletePopup);
    c.Operation("HideMissionCompletePopup", &Game::HideMissionCompletePopup);
    c.Operation("ShowTimeTrialInfo", &Game::ShowTimeTrialInfo);
    c.Operation("HideTimeTrial", &Game::HideTimeTrial);
    c.Operation("StartTimeTrial", &Game::StartTimeTrial);
    c.Operation("StopTimeTrial", &Game::StopTimeTrial);
    c.Operation("HideTimeCompleteTrial", &Game::HideTimeCompleteTrial);
    c.Operation("ResumeNormalTime", &Game::ResumeNormalTime);
    c.Operation("TweetTimeTrialScore", &Game::TweetTimeTrialScore);
    c.Operation("ShowTimeTrialLeaderboard", &Game::ShowTimeTrialLeaderboard);
}

}  // namespace bw
