// StartUI: modes, launch and the menu's extras (names, rooms, quality, photos, links).
#include "frontend/ClickSound.h"
#include "frontend/StartUI.h"
#include "level/Game.h"
#include "level/PrefsCodec.h"
#include "level/PrefsKeys.h"
#include "level/Utf16Length.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/ScreenCapture.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppPaths.h"
#include "platform/services/RemoteSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bw {

namespace {

// A reference that resolves to null is skipped, so the panel lists below also work in a scene that
// leaves some of them unset.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

// Gives empty text when there is no field, which SetMultiplayerName takes as "keep the present
// name".
std::string TextOf(const Ref<InputField>& field) {
    const InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}

constexpr glm::vec4 cSelectedQuality{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 cOtherQuality{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// A scene this game does not ship (the other editions' games, seasonal levels, places not built yet) is refused
// with one line; the menu stays as it is.
bool StartUI::SceneShipped(std::string_view sceneName) const {
    if (GetEngine().HasScene(sceneName)) return true;
    Log::Info("The scene " + std::string(sceneName) + " is not part of this game; the menu stays");
    return false;
}

// Finds the advert component by its type name and calls it by operation name, so the menu does not
// depend on its class. Callers go on with their launch whether or not one was found.
void StartUI::RequestInterstitial() {
    // The advert front is a scene singleton of its own; a scene without one shows no advert.
    Component* front = nullptr;
    GetScene().VisitObjects([&front](SceneObject& object) {
        for (const auto& component : object.Components()) {
            // Components already marked destroyed are passed over, so the call cannot go to one
            // that is on its way out.
            if (!component->IsDestroyed() && component->TypeName() == "AdMediation") {
                front = component.get();
                return false;
            }
        }
        return true;
    });
    if (front) {
        front->CallOperation("ShowInterstitalAd", CallArg{true});
        return;
    }
    Log::Info("No advert front in this scene; the interstitial advert is skipped");
}

void StartUI::ShowLoadLevelText() {
    if (Text* label = LoadLevelText.Get()) label->Object().SetActive(true);
}

// The earlier routine is stopped first; otherwise two of them would write their progress to the
// same label in turn.
void StartUI::StartLoad(std::string sceneName, bool miniGame) {
    StopRoutine(mLoadRoutine);
    mLoadRoutine = StartRoutine(LoadGameLevelAsync(std::move(sceneName), miniGame));
}

// Follows a background load frame by frame and brings the map back if it fails. The scene name is
// taken by value because the coroutine still needs it for the warning after many suspensions, when
// the caller's string may be gone.
Routine StartUI::LoadGameLevelAsync(std::string sceneName, bool miniGame) {
    // The flag is the reverse of miniGame: the tutorial and the Loading scene set it to true,
    // while the launches that pass true, the places and survival among them, set it to false.
    GameStarted = !miniGame;
    mLoad = GetEngine().LoadSceneInBackground(sceneName);
    // A local share of the operation keeps it alive across the suspensions even if mLoad is given
    // another one meanwhile.
    std::shared_ptr<LoadOperation> load = mLoad;
    // A null operation ends the loop at once and is then handled as a failure below.
    while (load && !load->IsDone() && !load->Failed()) {
        if (Text* label = LoadLevelText.Get()) {
            // The cast cuts off the fraction, so 0.999 still reads 99% and 100% appears only at
            // full progress.
            label->SetText("加载中 " + std::to_string(static_cast<int>(load->Progress() * 100.0f)) + "%");
        }
        co_await NextFrame();
    }
    if (!load || load->Failed()) {
        // The engine keeps this scene: bring the map back so the player can choose again.
        Log::Warning("The scene " + sceneName + " could not be loaded; back to the menu");
        if (Text* label = LoadLevelText.Get()) label->Object().SetActive(false);
        SetActive(PlaceChoosePanel, true);
        SetActive(MapItems, true);
    }
}

// Called with the mode the player picked: stores it in GameType for the launch that follows, then
// swaps the pet screen for the map. BackToPets makes the way back.
void StartUI::ShowPlacePanel(bool singlePlayer) {
    GameType = singlePlayer ? GameTypeMode::SinglePlayer : GameTypeMode::Multiplayer;
    for (const Ref<SceneObject>* o : {&SingleMultiPanel, &ChoosePetButton, &ChooseAccsButton, &DailyRewardIcon,
                                      &CoinsCanvas, &IAPPUnlockPanel, &PetChoosePanel, &AccChoosePanel}) {
        SetActive(*o, false);
    }
    SetActive(PlaceChoosePanel, true);
    SetActive(MapItems, true);
    if (SceneObject* pet = CurrentPet()) pet->SetActive(false);
}

// Undoes ShowPlacePanel and also closes the multiplayer start panel. GameType keeps its value, as
// the next ShowPlacePanel sets it anew.
void StartUI::BackToPets() {
    for (const Ref<SceneObject>* o : {&SingleMultiPanel, &PlaceChoosePanel, &MapItems, &MultiplayerStartPanel}) {
        SetActive(*o, false);
    }
    for (const Ref<SceneObject>* o : {&ChoosePetButton, &ChooseAccsButton, &CoinsCanvas, &DailyRewardIcon}) {
        SetActive(*o, true);
    }
    // The player returns to whichever of the two choosers, pets or accessories, was in use before
    // the map.
    if (IsShowingPet()) {
        ShowPetPanel();
    } else {
        ShowAccessoriesPanel();
    }
}

void StartUI::LoadLevelFromMap(std::string levelLoadName) { LoadLevelClearUI(std::move(levelLoadName)); }

// Shared path of the map and multiplayer launches. The click sounds even for a refused scene, but
// the scene is checked before any panel is hidden, so a refusal leaves the menu usable.
void StartUI::LoadLevelClearUI(std::string levelLoadName) {
    PlayButtonClick();
    if (!SceneShipped(levelLoadName)) return;
    SetActive(DownloadSceneCanvas, false);
    if (Text* label = LoadLevelText.Get()) label->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    SetActive(PlaceChoosePanel, false);
    SetActive(CoinsCanvas, false);
    SetActive(MapItems, false);
    SetActive(MultiplayerStartPanel, false);
    LoadLevel(std::move(levelLoadName));
}

// SetupPet comes before the save so that anything it writes to the preferences is included. A
// failed save is only logged and the launch goes on.
void StartUI::LoadLevel(std::string sceneName) {
    SetupPet();
    const Status saved = Prefs().Save();
    if (!saved) Log::Warning("Saving before the launch: " + saved.Error());
    RequestInterstitial();
    ShowLoadLevelText();
    StartLoad(std::move(sceneName), true);
}

void StartUI::StartSurvival() {
    // Checked before the mode is changed, so a refused launch leaves GameType as the player had
    // it.
    if (!SceneShipped("Game")) return;
    // The pet's type is recorded as in every other launch, so a dog in survival loses the cats' scratch objects.
    SetupPet();
    GameType = GameTypeMode::Survival;
    RequestInterstitial();
    ShowLoadLevelText();
    StartLoad("Game", true);
}

// Sends a player whose tutorial flag is set to the Beach, and everyone else to the tutorial. The
// pet and the preferences are saved before that choice, so both ways start from stored data.
void StartUI::QuickGameStart() {
    HideGlimmerkitPromo();
    Analytics::CustomEvent("level", {{"name", "QuickGame"}});
    RecordPet();
    const Status saved = Prefs().Save();
    if (!saved) Log::Warning("Saving before the quick game: " + saved.Error());
    // A quick game is always a single-player game, whatever was played before.
    GameType = GameTypeMode::SinglePlayer;
    // The default of false means that a player with no stored flag gets the tutorial first.
    if (PrefsCodec::GetBool(PrefsKeys::Tutorial, false)) {
        if (!SceneShipped("Beach")) return;
        RequestInterstitial();
        ShowLoadLevelText();
        StartLoad("Beach", true);
    } else {
        LoadTutorialLevel();
    }
}

// Reached from QuickGameStart and also directly as an operation, so it sets up the pet and the
// mode itself. The advert is shown only if the remote setting asks for it; without a value there
// is none.
void StartUI::LoadTutorialLevel() {
    ShowPreTutorialAd = RemoteSettings::GetBool(PreTutorialAdSettingKey, false);
    if (!SceneShipped("TutorialRoom")) return;
    SetupPet();
    GameType = GameTypeMode::SinglePlayer;
    if (ShowPreTutorialAd) RequestInterstitial();
    StartLoad("TutorialRoom", false);
}

void StartUI::LoadLoadingScene() {
    if (!SceneShipped("Loading")) return;
    StartLoad("Loading", false);
}

void StartUI::LoadHopscot() {
    if (!SceneShipped("DogJumpGame")) return;
    ShowLoadLevelText();
    RequestInterstitial();
    StartLoad("DogJumpGame", true);
}

void StartUI::LoadDangleby() {
    if (!SceneShipped("CatSwingMenu")) return;
    ShowLoadLevelText();
    StartLoad("CatSwingMenu", true);
}

// Loads with a direct engine call instead of StartLoad: there is no progress routine and
// GameStarted is not touched. No panel is hidden beforehand, so a failed load needs only the
// warning.
void StartUI::LoadNow(std::string_view sceneName, bool advert) {
    if (!SceneShipped(sceneName)) return;
    if (advert) RequestInterstitial();
    const Status status = GetEngine().LoadScene(sceneName);
    if (!status) Log::Warning("The scene " + std::string(sceneName) + " could not be loaded: " + status.Error());
}

void StartUI::LoadChatScene() { LoadNow("Chat", false); }
void StartUI::StartHalloweenLevel() { LoadNow("Menu", true); }
void StartUI::StartEasterLevel() { LoadNow("mainGame", true); }

// The name is stored before the launch because LoadLevel saves the preferences on its way, which
// commits the new name too.
void StartUI::StartMultiplayerGame() {
    SetMultiplayerName(TextOf(MultiplayerNameText));
    LoadLevelClearUI(MultiplayerLevelLoadName);
}

void StartUI::JoinCustomMultiplayerGame() {
    CustomMultiplayerRoomName = TextOf(JoinCustomRoomName);
    SetMultiplayerName(TextOf(MultiplayerNameText));
    LoadLevelClearUI(MultiplayerLevelLoadName);
}

void StartUI::CreateCustomMultiplayerRoom() {
    const std::string room = TextOf(CreateCustomRoomName);
    // Counted in characters as the player sees them, not in bytes: three letters of any script are too short.
    if (Utf16Length::Of(room) <= 3) return;
    CustomMultiplayerRoomName = room;
    SetMultiplayerName(TextOf(MultiplayerNameText));
    LoadLevelClearUI(MultiplayerLevelLoadName);
    if (SceneObject* create = GetScene().Find("MultiplayerCreateRoom", true)) create->SetActive(false);
}

// Updates the member and the stored preference together so they cannot differ. It does not save by
// itself; on the multiplayer launches the save in LoadLevel does that.
void StartUI::SetMultiplayerName(std::string name) {
    // An emptied name field keeps the name the player had; a player is never nameless in a room.
    if (name.empty()) name = MultiplayerName;
    if (name.empty()) return;
    MultiplayerName = name;
    Prefs().SetString(PrefsKeys::MultiplayerName, MultiplayerName);
}

void StartUI::LoadMultiplayerInfo() {
    MultiplayerName = Prefs().GetString(PrefsKeys::MultiplayerName);
    if (MultiplayerName.empty()) {
        // On a first run the player gets the fixed prefix followed by a four-digit number. Going
        // through SetMultiplayerName stores it, so later visits find the same name instead of
        // drawing a new one.
        SetMultiplayerName(std::string(PlayerNameFormat) + std::to_string(GetEngine().GetRandom().Range(1111, 9999)));
    }
    if (InputField* input = MultiplayerNameInput.Get()) input->SetText(MultiplayerName);
}

void StartUI::SelectRoomServiceRegion() {
    const char* language = std::getenv("LANG");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "zh_CN.UTF-8" matches, "en_US.UTF-8" does not. An unset LANG is ruled out first, since a
    // string_view must not be built from null.
    if (language && std::string_view(language).rfind("zh", 0) == 0) {
        Log::Info("Room service: the region for Chinese players is chosen");
    }
}

// Colours the two labels from the stored preference, so exactly one is bright. With nothing
// stored, HD counts as chosen.
void StartUI::SetupQualityButtons() {
    const bool hd = PrefsCodec::GetBool(HDQualityPref, true);
    if (Text* t = HDQualityText.Get()) t->SetColor(hd ? cSelectedQuality : cOtherQuality);
    if (Text* t = SDQualityText.Get()) t->SetColor(hd ? cOtherQuality : cSelectedQuality);
}

void StartUI::SetHDQuality() {
    // Written before the refresh, because SetupQualityButtons reads the preference back.
    PrefsCodec::SetBool(HDQualityPref, true);
    SetupQualityButtons();
}

void StartUI::SetSDQuality() {
    PrefsCodec::SetBool(HDQualityPref, false);
    SetupQualityButtons();
}

void StartUI::TakePhoto() {
    StartRoutine(SaveScreenshotToSDCard());
    SetActive(FacebookPhotoButton, true);
}

// Keeps one photo at a time: the file this object wrote last is removed before the new one is
// captured. The saved label appears only after a successful write.
Routine StartUI::SaveScreenshotToSDCard() {
    // Waiting for the end of the frame lets its drawing finish before the picture is read.
    co_await EndOfFrame();
    const std::filesystem::path folder = AppPaths::PersistentDataPath();
    // With an error code the filesystem calls report trouble here instead of throwing; a file that
    // cannot be removed does not stop the new photo.
    std::error_code ec;
    // The check for an empty name matters: joined with an empty name, the path would mean the data
    // folder itself, and the removal would be aimed at that.
    if (!photoFilename.empty() && std::filesystem::exists(folder / photoFilename, ec)) {
        std::filesystem::remove(folder / photoFilename, ec);
    }
    photoFilename = std::to_string(GetEngine().GetRandom().RangeInclusive(1, 99)) + std::string(PhotoSuffix);
    const Status written = ScreenCapture::CaptureToPng(folder / photoFilename);
    if (!written) {
        Log::Warning("The photo could not be saved: " + written.Error());
        // No file stands behind the name now, so it is cleared and the next photo has nothing to
        // remove.
        photoFilename.clear();
        co_return;
    }
    Log::Info("Photo saved: " + (folder / photoFilename).string());
    SetActive(PhotoSavedLabel, true);
    // The method is given by name, so this text has to stay the same as the one registered in
    // DescribeLaunch.
    Invoke("HidePhotoSavedLabel", 2.0f);
}

// Clears what the last photo left on screen, then puts the photo panel in place of the accessory
// panel; ClosePhoto swaps them back.
void StartUI::ShowPhotoPanel() {
    SetActive(FacebookPhotoButton, false);
    SetActive(PhotoSavedLabel, false);
    if (Text* title = PetNameTitleText.Get()) {
        // The title is the pet object's own name. With no current pet the label keeps its earlier
        // text.
        if (SceneObject* pet = CurrentPet()) title->SetText(pet->Name());
    }
    SetActive(AccChoosePanel, false);
    SetActive(PhotoPanel, true);
}

void StartUI::ClosePhoto() {
    SetActive(AccChoosePanel, true);
    SetActive(PhotoPanel, false);
}

void StartUI::HidePhotoSavedLabel() { SetActive(PhotoSavedLabel, false); }

void StartUI::ShowHideCrossPromo() {
    // This only ever shows the canvas. A setting that is false or absent leaves it in whatever
    // state the scene gave it.
    if (RemoteSettings::GetBool(CrossPromoSettingKey, false)) SetActive(CrossPromoAdCanvas, true);
}

void StartUI::LoadCrossPromoAd() { AppPaths::OpenURL(CrossPromoURL); }
void StartUI::LoadTalkingDogApp() { AppPaths::OpenURL(TalkingPetURL); }
void StartUI::ShowMultiplayerLink() { AppPaths::OpenURL(MultiplayerEditionURL); }

void StartUI::SetMarketUrls() { RateURL = StoreRatingURL; }

void StartUI::PlayButtonClick() {
    // The type needs its namespace here because inside StartUI the plain name means the member.
    if (bw::ClickSound* click = ClickSound.Get()) click->PlayButtonClick();
}

void StartUI::HideGlimmerkitPromo() {
    if (SceneObject* promo = GetScene().Find("GlimmerkitPromoImage", true)) promo->SetActive(false);
}

// Hides the game items for as long as the panel is open; HideCollection must follow to bring them
// back.
void StartUI::ShowCollection() {
    ShowHideGameItems(false);
    SetActive(CollectionPanel, true);
}

void StartUI::HideCollection() {
    SetActive(CollectionPanel, false);
    ShowHideGameItems(true);
}

// Registers the operations that can be called by name. The texts are separate from the C++ names,
// so renaming a method does not change them, and whatever calls by the old text depends on that.
// LoadLevelClearUI is not registered itself; by name it is reached through LoadLevelFromMap.
void StartUI::DescribeLaunch(ClassInfo<StartUI>& c) {
    c.Operation("ShowPlacePanel", &StartUI::ShowPlacePanel);
    c.Operation("BackToPets", &StartUI::BackToPets);
    c.Operation("StartSurvival", &StartUI::StartSurvival);
    c.Operation("LoadTutorialLevel", &StartUI::LoadTutorialLevel);
    c.Operation("QuickGameStart", &StartUI::QuickGameStart);
    c.Operation("LoadLevelFromMap", &StartUI::LoadLevelFromMap);
    c.Operation("StartMultiplayerGame", &StartUI::StartMultiplayerGame);
    c.Operation("JoinCustomMultiplayerGame", &StartUI::JoinCustomMultiplayerGame);
    c.Operation("CreateCustomMultiplayerRoom", &StartUI::CreateCustomMultiplayerRoom);
    c.Operation("LoadLoadingScene", &StartUI::LoadLoadingScene);
    c.Operation("LoadHopscot", &StartUI::LoadHopscot);
    c.Operation("LoadDangleby", &StartUI::LoadDangleby);
    c.Operation("LoadChatScene", &StartUI::LoadChatScene);
    c.Operation("StartHalloweenLevel", &StartUI::StartHalloweenLevel);
    c.Operation("StartEasterLevel", &StartUI::StartEasterLevel);
    c.Operation("SetHDQuality", &StartUI::SetHDQuality);
    c.Operation("SetSDQuality", &StartUI::SetSDQuality);
    c.Operation("TakePhoto", &StartUI::TakePhoto);
    c.Operation("ShowPhotoPanel", &StartUI::ShowPhotoPanel);
    c.Operation("ClosePhoto", &StartUI::ClosePhoto);
    c.Operation("HidePhotoSavedLabel", &StartUI::HidePhotoSavedLabel);
    c.Operation("LoadCrossPromoAd", &StartUI::LoadCrossPromoAd);
    c.Operation("LoadTalkingDogApp", &StartUI::LoadTalkingDogApp);
    c.Operation("ShowMultiplayerLink", &StartUI::ShowMultiplayerLink);
    c.Operation("PlayButtonClick", &StartUI::PlayButtonClick);
    c.Operation("HideGlimmerkitPromo", &StartUI::HideGlimmerkitPromo);
    c.Operation("ShowHideCrossPromo", &StartUI::ShowHideCrossPromo);
    c.Operation("SetMarketUrls", &StartUI::SetMarketUrls);
    c.Operation("ShowAchievements", &StartUI::ShowAchievements);
    c.Operation("HideAchievements", &StartUI::HideAchievements);
    c.Operation("ShowCollection", &StartUI::ShowCollection);
    c.Operation("HideCollection", &StartUI::HideCollection);
}

}  // namespace bw
