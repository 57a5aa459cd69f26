#pragma once

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"  // ClassInfo.h needs Component complete

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class ButtonBounce;
class ClickSound;
class Image;
class InputField;
class LoadOperation;
class Outline;
class Text;
class WearItems;

// Price and strengths of one pet of the menu's carousel. Prices are 0 when the pet is not sold in that currency;
// the strengths are percent of the standard pet.
struct PetInfo {
    Ref<SceneObject> Pet;
    int NumCoins = 0;
    int NumDiamonds = 0;
    int HitMod = 100;
    int JumpMod = 100;
    int RunMod = 100;

    static void Describe(RecordInfo<PetInfo>& r);
};

struct AccessoryInfo {
    Ref<SceneObject> Accessory;
    int NumCoins = 0;
    int NumDiamonds = 0;

    static void Describe(RecordInfo<AccessoryInfo>& r);
};

// The start menu: the pet and accessory carousels with their price tags and purchase, then single player or
// multiplayer, the map of places and the launch. It writes the choice into the statics the places read
// (Game::PetName, Game::CurrentPetType, Game::CurrentAccessory, GameType) and into saved progress.
//
// Everything a later scene reads from the menu lives in statics (the custom room name, the pre-tutorial advert
// flag), never in the component: the menu ends with its scene.
class StartUI : public Component {
  public:
    enum class GameTypeMode { SinglePlayer = 0, Multiplayer = 1, Survival = 2 };

    static constexpr std::string_view CatsGroupName = "Cats";
    static constexpr std::string_view NoneAccessoryName = "none";
    static constexpr std::string_view ChooseTitleTerm = "ChooseTitle";
    // The name shown for the "none" accessory.
    static constexpr std::string_view NoHatTerm = "NoHat";
    // The buy panel's title, "Unlock {0}?" in English, {0} the item's name.
    static constexpr std::string_view UnlockItemTerm = "UnlockItem";
    static constexpr std::string_view PlayerNameFormat = "Player_";
    static constexpr std::string_view PhotoSuffix = "_photo.png";
    static constexpr std::string_view CrossPromoSettingKey = "show_cross_promote_ad_android";
    static constexpr std::string_view PreTutorialAdSettingKey = "show_pre_tutorial_ad_android";
    static constexpr std::string_view HDQualityPref = "HDQualityPref";
    static constexpr int MultiplayerVersion = 20;

    // ---- statics: the whole run ----
    static Ref<StartUI> Instance;
    // The game type the player launched; SinglePlayer until the menu sets it.
    static GameTypeMode GameType;
    // Set by each background load: false for a place (a "mini game" load), true for the tutorial and "Loading".
    static bool GameStarted;
    // Set by the tutorial's skip; the menu opens the pet panel once more when it starts, and clears it.
    static bool SkipStartPanel;
    // The store page where the player rates the game; empty when there is none for this platform.
    static std::string RateURL;
    // The room the lobby joins or creates; "" joins a random room. Cleared each time the menu starts.
    static std::string CustomMultiplayerRoomName;
    // The remote switch read when the tutorial launches; false when the menu never launched it in this run.
    static bool ShowPreTutorialAd;
    // The menu has started at least once in this run: a later scene cannot tell an ended menu from none.
    static bool Started;
    // Answers whether an unlock id is held, and records a bought one: the unlock store's kept list by default
    // (IAPStoreManager::IsBought, KeepBought), so a pet bought with coins stays bought across runs.
    static std::function<bool(std::string_view)> UnlockCheck;
    static std::function<void(std::string_view)> UnlockSave;
    // The store addresses the menu's link buttons open; settings of this build, empty when there are none.
    static std::string CrossPromoURL;
    static std::string TalkingPetURL;
    static std::string MultiplayerEditionURL;
    // The store's rating page for this platform, copied into RateURL a second after the menu starts.
    static std::string StoreRatingURL;

    static void ResetStatics();

    // ---- set in the scene: selection and purchase ----
    std::vector<Ref<SceneObject>> Pets;
    std::vector<PetInfo> PetIAPInfo;
    std::vector<Ref<SceneObject>> Accessories;
    std::vector<AccessoryInfo> AccessoryIAPInfo;
    Ref<SceneObject> PetChoosePanel;
    Ref<SceneObject> AccChoosePanel;
    Ref<SceneObject> PlaceChoosePanel;
    Ref<SceneObject> MapItems;
    Ref<SceneObject> SingleMultiPanel;
    Ref<SceneObject> BuyPanel;
    Ref<Text> BuyPanelTitleText;
    Ref<SceneObject> BuyButtonPetsAccs;
    Ref<SceneObject> BuyButtonPlaces;
    Ref<SceneObject> IAPPUnlockPanel;
    Ref<Text> PriceText;
    Ref<SceneObject> PriceCoinsImage;
    Ref<SceneObject> PriceDiamondsImage;
    Ref<SceneObject> ShopCanvas;
    Ref<SceneObject> CoinsCanvas;
    Ref<Text> CoinsText;
    Ref<Text> DiamondsText;
    Ref<Text> PetNameText;
    Ref<Text> PetCountTitle;
    Ref<Text> AccNameText;
    std::string PetNameTitle = "{0}";
    Ref<Outline> ChoosePetButtonOutline;
    Ref<Outline> ChooseAccButtonOutline;
    Ref<Text> ChoosePetTitleText;
    Ref<Text> ChooseAccsTitleText;
    Ref<ButtonBounce> PetNextButtonBounce;
    Ref<ButtonBounce> AccsNextButtonBounce;
    Ref<Image> HitProgressRadial;
    Ref<Image> JumpProgressRadial;
    Ref<Image> RunProgressRadial;
    Ref<bw::ClickSound> ClickSound;

    // ---- set in the scene: modes and launch ----
    Ref<SceneObject> MultiplayerStartPanel;
    Ref<SceneObject> ChoosePetButton;
    Ref<SceneObject> ChooseAccsButton;
    Ref<SceneObject> DailyRewardIcon;
    Ref<SceneObject> DownloadSceneCanvas;
    Ref<Text> LoadLevelText;
    Ref<InputField> MultiplayerNameInput;
    Ref<InputField> MultiplayerNameText;
    Ref<InputField> JoinCustomRoomName;
    Ref<InputField> CreateCustomRoomName;
    Ref<Text> HDQualityText;
    Ref<Text> SDQualityText;
    Ref<SceneObject> PhotoPanel;
    Ref<SceneObject> FacebookPhotoButton;
    Ref<SceneObject> PhotoSavedLabel;
    Ref<Text> PetNameTitleText;
    Ref<SceneObject> CrossPromoAdCanvas;

    // ---- set in the scene: achievements and the animal collection ----
    Ref<SceneObject> AchievementsPanel;
    std::string AchievementItemTemplate;
    Ref<SceneObject> AchievementsScrollContent;
    Ref<SceneObject> CollectionPanel;

    // ---- run-time ----
    int currentPetIndex = 0;
    int currentAccIndex = 0;
    std::string currentItemId;
    std::string currentItemName;
    float petX = 0.0f;
    float petY = 0.7f;
    float petZ = -8.806f;
    Ref<bw::WearItems> wearItems;
    std::string MultiplayerName;
    std::string MultiplayerLevelLoadName;
    std::string photoFilename;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    Status Validate() const override;

    // ---- selection and purchase ----
    void PetSelectNext();
    void PetSelectPrev();
    void AccSelectNext();
    void AccSelectPrev();
    void SwitchToAccessoryPanel();
    void SwitchToPetPanel();
    void SwitchToPlacesPanel();
    void TryToBuy(bool showAccsPets);
    // The buy panel's cancel button: closes it and shows the models again.
    void CloseBuyPanel();
    void ShowShopPanel();
    void HideShopPanel();
    void ShowHideGameItems(bool show);
    void UpdateCoinsUI();
    // Records the pet, its type and the accessory for the level (statics and saved progress).
    void SetupPet();
    void ShowPetPanel();
    void ShowSingleMultiPanel();
    // The back buttons of the mode and place panels: closes them and returns to the carousel on show.
    void BackToPets();
    void CheckShowIAP();
    void FindLastSelectedContent();
    void ShowAccessoriesPanel();
    void UpdatePetCountLabel();
    void UpdatePetStats();
    void SetPetStats();
    void SwitchPetAccessoriesSelector();
    bool IsShowingPet() const;
    // Held, or free (priced in neither currency).
    bool Unlocked(std::string_view id) const;
    void BuyPet(bool moveToAccsPanel);
    void BuyAccessory(bool moveToPetPanel);
    void SetWearItems();
    void ShowAccessory();

    static std::string GetPetIAPItemId(std::string_view name);
    static std::string GetAccsIAPItemId(std::string_view name);
    static std::string GetPlaceIAPItemId(std::string_view name);

    // ---- modes and launch ----
    void ShowPlacePanel(bool singlePlayer);
    void StartSurvival();
    void LoadTutorialLevel();
    void QuickGameStart();
    void LoadLevelFromMap(std::string levelLoadName);
    void StartMultiplayerGame();
    void JoinCustomMultiplayerGame();
    void CreateCustomMultiplayerRoom();
    void LoadLoadingScene();
    void LoadHopscot();
    void LoadDangleby();
    void LoadChatScene();
    void StartHalloweenLevel();
    void StartEasterLevel();
    void SetHDQuality();
    void SetSDQuality();
    void TakePhoto();
    void ShowPhotoPanel();
    void ClosePhoto();
    void HidePhotoSavedLabel();
    void LoadCrossPromoAd();
    void LoadTalkingDogApp();
    void ShowMultiplayerLink();
    void PlayButtonClick();
    void HideGlimmerkitPromo();
    void ShowHideCrossPromo();
    void SetMarketUrls();
    void SetMultiplayerName(std::string name);
    void LoadMultiplayerInfo();
    void SetupQualityButtons();
    void LoadLevelClearUI(std::string levelLoadName);
    void LoadLevel(std::string sceneName);
    // The achievements panel: one row per achievement of the catalogue, ticked when completed.
    void ShowAchievements();
    void HideAchievements();
    // The collection of animal friends (their portraits colour in once collected).
    void ShowCollection();
    void HideCollection();

    // The background load that is running, if any (for the loading label's tests and the headless report).
    const std::shared_ptr<LoadOperation>& PendingLoad() const { return mLoad; }

    static void Describe(ClassInfo<StartUI>& c);

  private:
    void SelectNextItem(std::vector<Ref<SceneObject>>& items, int& index, Text* titleText,
                        const std::string& titleFormat, float moveTime, float moveToX);
    void SelectPrevItem(std::vector<Ref<SceneObject>>& items, int& index, Text* titleText,
                        const std::string& titleFormat, float moveTime, float moveToX);
    static std::string ItemLabel(std::string_view itemName);
    void StepItem(std::vector<Ref<SceneObject>>& items, int& index, Text* titleText, const std::string& titleFormat,
                  float moveTime, float moveToX, int direction);
    static void DescribeLaunch(ClassInfo<StartUI>& c);
    bool SceneShipped(std::string_view sceneName) const;
    void StartLoad(std::string sceneName, bool miniGame);
    void LoadNow(std::string_view sceneName, bool advert);
    void SelectRoomServiceRegion();
    void PriceOf(std::string_view id, int& coins, int& diamonds) const;
    void AfterPetStep();
    void AfterAccessoryStep();
    void OpenBuyPanel(const std::string& itemName, int buttons);
    bool Buy(int numCoins, int numDiamonds, const std::string& unlockId);
    void RecordPet();
    void RecordAccessory();
    bool LaunchScene(std::string_view sceneName, bool background, bool miniGame);
    void RequestInterstitial();
    void ShowLoadLevelText();
    Routine LoadGameLevelAsync(std::string sceneName, bool miniGame);
    Routine SaveScreenshotToSDCard();
    SceneObject* CurrentPet() const;
    SceneObject* CurrentAccessory() const;

    std::shared_ptr<LoadOperation> mLoad;
    RoutineId mLoadRoutine = 0;
};

const EnumInfo& DescribeEnum(StartUI::GameTypeMode);

}  // namespace bw
