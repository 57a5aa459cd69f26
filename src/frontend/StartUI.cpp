/*
 * Runs the start menu's two carousels, pets and accessories, and the locks, prices and buying
 * around them. Two indices say which pair is chosen, while currentItemId says which item the locks
 * and the buy panel are about; its prefix also tells which carousel is open. A step or a panel
 * change therefore updates the index and currentItemId first, then refreshes the price, the worn
 * accessory and the labels. Moving on goes through Unlocked(): an unlocked item opens the next
 * panel, a locked one opens the buy panel, and a successful purchase resumes the move. SetupPet()
 * finally writes the chosen pair to Game and to the preferences, from where the next OnStart()
 * picks it up.
 */
#include "frontend/StartUI.h"

#include "frontend/ButtonBounce.h"
#include "frontend/ClickSound.h"
#include "frontend/MenuText.h"
#include "frontend/WearItems.h"
#include "level/FirstFreeCurrency.h"
#include "level/Game.h"
#include "level/GameExtensions.h"
#include "level/IAPStoreManager.h"
#include "level/PetLoader.h"
#include "level/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"

namespace bw {

// These statics belong to the class, not to a menu object, so their values outlive the scene.
// ResetStatics() repeats the same starting values; a static added here needs its line there too.
Ref<StartUI> StartUI::Instance;
StartUI::GameTypeMode StartUI::GameType = StartUI::GameTypeMode::SinglePlayer;
bool StartUI::GameStarted = false;
bool StartUI::SkipStartPanel = false;
std::string StartUI::RateURL;
std::string StartUI::CustomMultiplayerRoomName;
bool StartUI::ShowPreTutorialAd = false;
bool StartUI::Started = false;
// Both hooks are replaceable functions. An empty UnlockCheck makes Unlocked() answer true for
// whatever id it gets, and an empty UnlockSave makes Buy() skip the saving. A replacement pair has
// to agree on ids: what UnlockSave stores under an id is what UnlockCheck is asked about later.
std::function<bool(std::string_view)> StartUI::UnlockCheck = &IAPStoreManager::IsBought;
std::function<void(std::string_view)> StartUI::UnlockSave = [](std::string_view id) {
    IAPStoreManager::KeepBought(id);
};
std::string StartUI::CrossPromoURL;
std::string StartUI::TalkingPetURL;
std::string StartUI::MultiplayerEditionURL;
std::string StartUI::StoreRatingURL;

// Puts back the hooks as well as the plain values, so a replaced UnlockCheck or UnlockSave does
// not carry over into whatever runs after the reset.
void StartUI::ResetStatics() {
    Instance = nullptr;
    GameType = GameTypeMode::SinglePlayer;
    GameStarted = false;
    SkipStartPanel = false;
    RateURL.clear();
    CustomMultiplayerRoomName.clear();
    ShowPreTutorialAd = false;
    Started = false;
    UnlockCheck = &IAPStoreManager::IsBought;
    UnlockSave = [](std::string_view id) { IAPStoreManager::KeepBought(id); };
    CrossPromoURL.clear();
    TalkingPetURL.clear();
    MultiplayerEditionURL.clear();
    StoreRatingURL.clear();
}

namespace {

// Takes references that may be unset or whose object is gone and then does nothing, so the callers
// below can switch optional panels without testing them first.
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

// A carousel item's name as the player reads it: "TopHat" reads "Top hat", and the "None" accessory reads as
// taking the hat off ("No hat") in the player's language.
std::string StartUI::ItemLabel(std::string_view itemName) {
    // The name is compared in the form PetLoader::Lower gives it, the same way RecordAccessory()
    // recognises this entry, so the two must change together.
    if (PetLoader::Lower(itemName) == NoneAccessoryName) return LocalizedTerm(NoHatTerm);
    return GameExtensions::SpaceBeforeCapitals(itemName);
}

// An item without a price is free: it is never locked, whatever the unlock list says.
bool StartUI::Unlocked(std::string_view id) const {
    // Ownership is asked first and the price only for an id the hook does not know. An item
    // costing 0 coins and 0 diamonds passes here; one costing 500 coins stays locked until
    // UnlockCheck accepts its id.
    if (!UnlockCheck || UnlockCheck(id)) return true;
    int coins = 0, diamonds = 0;
    PriceOf(id, coins, diamonds);
    return coins <= 0 && diamonds <= 0;
}

void StartUI::PriceOf(std::string_view id, int& coins, int& diamonds) const {
    // The outputs are zeroed before the search, so an id found in neither list comes back as 0 and
    // 0, which Unlocked() reads as free. A misspelt id therefore shows up as an unlocked item, not
    // as an error.
    coins = diamonds = 0;
    for (const PetInfo& info : PetIAPInfo) {
        // Matches by the id built from the entry's own object, not by position, and passes over an
        // entry whose object is unset.
        if (info.Pet && GetPetIAPItemId(info.Pet->Name()) == id) {
            coins = info.NumCoins;
            diamonds = info.NumDiamonds;
            return;
        }
    }
    for (const AccessoryInfo& info : AccessoryIAPInfo) {
        if (info.Accessory && GetAccsIAPItemId(info.Accessory->Name()) == id) {
            coins = info.NumCoins;
            diamonds = info.NumDiamonds;
            return;
        }
    }
}

void PetInfo::Describe(RecordInfo<PetInfo>& r) {
    r.Field("Pet", &PetInfo::Pet);
    r.Field("NumCoins", &PetInfo::NumCoins);
    r.Field("NumDiamonds", &PetInfo::NumDiamonds);
    // The three modifiers are percentages: SetPetStats() divides them by 100 to get the fill of a
    // radial image, so 75 fills three quarters.
    r.Field("HitMod", &PetInfo::HitMod);
    r.Field("JumpMod", &PetInfo::JumpMod);
    r.Field("RunMod", &PetInfo::RunMod);
}

void AccessoryInfo::Describe(RecordInfo<AccessoryInfo>& r) {
    r.Field("Accessory", &AccessoryInfo::Accessory);
    r.Field("NumCoins", &AccessoryInfo::NumCoins);
    r.Field("NumDiamonds", &AccessoryInfo::NumDiamonds);
}

// The price lists run parallel to the item lists: CheckShowIAP(), SetPetStats() and the buy
// methods use the carousel's index directly on them. The sizes are compared here but not the
// order, so the scene's data has to keep entry i on item i. The first problem found is the one
// reported.
Status StartUI::Validate() const {
    if (Pets.empty()) return Status::Failure("Pets: the menu needs at least one pet");
    if (Accessories.empty()) return Status::Failure("Accessories: the menu needs at least one accessory (\"None\")");
    if (PetIAPInfo.size() != Pets.size()) {
        return Status::Failure("PetIAPInfo: " + std::to_string(PetIAPInfo.size()) + " entries for " +
                               std::to_string(Pets.size()) + " pets; entry i describes Pets[i]");
    }
    if (AccessoryIAPInfo.size() != Accessories.size()) {
        return Status::Failure("AccessoryIAPInfo: " + std::to_string(AccessoryIAPInfo.size()) + " entries for " +
                               std::to_string(Accessories.size()) + " accessories; entry i describes Accessories[i]");
    }
    return {};
}

void StartUI::OnCreate() { Instance = Ref<StartUI>(*this); }

void StartUI::OnDestroy() {
    // Clears the pointer only if it still names this menu. If another menu has been created before
    // this one is destroyed, Instance already points to the new one and has to stay.
    if (Instance.Get() == this) Instance = nullptr;
}

void StartUI::OnStart() {
    Started = true;
    // The time scale belongs to the engine, not to this scene, so the menu sets normal speed
    // itself instead of relying on what was there before.
    GetEngine().GetTime().SetTimeScale(1.0f);
    CustomMultiplayerRoomName.clear();
    SetActive(PlaceChoosePanel, false);
    SetActive(MapItems, false);
    // Has to come before ShowPetPanel(), which shows whatever the two indices point to; the other
    // way round the panel would open on the old index and not on the saved pet.
    FindLastSelectedContent();
    LoadMultiplayerInfo();
    ShowPetPanel();
    Analytics::CustomEvent("level", {{"name", GetScene().Name()}});
    SetupQualityButtons();
    Invoke("SetMarketUrls", 1.0f);
    // The balance labels are written after this call, so they show the coins as they stand once it
    // has run.
    FirstFreeCurrency::GiveIfDue();
    UpdateCoinsUI();
    if (SkipStartPanel) {
        ShowPetPanel();
        // The flag is static and would still be set when the menu is next started, so it is
        // cleared as soon as it has been served.
        SkipStartPanel = false;
    }
    UpdatePetStats();
    Invoke("ShowHideCrossPromo", 2.0f);
    SelectRoomServiceRegion();
}

// Null when the index is out of range, and also when the slot is unset or its object is gone, so
// callers have to test the result.
SceneObject* StartUI::CurrentPet() const {
    if (currentPetIndex < 0 || currentPetIndex >= static_cast<int>(Pets.size())) return nullptr;
    return Pets[static_cast<size_t>(currentPetIndex)].Get();
}

SceneObject* StartUI::CurrentAccessory() const {
    if (currentAccIndex < 0 || currentAccIndex >= static_cast<int>(Accessories.size())) return nullptr;
    return Accessories[static_cast<size_t>(currentAccIndex)].Get();
}

// The id is a prefix for the kind plus the name in PetLoader::Lower's form. Prices, ownership and
// IsShowingPet() rest on this one shape, so ids should be built through these helpers and not by
// hand.
std::string StartUI::GetPetIAPItemId(std::string_view name) {
    return std::string(IAPStoreManager::PetPrefix) + PetLoader::Lower(name);
}
std::string StartUI::GetAccsIAPItemId(std::string_view name) {
    return std::string(IAPStoreManager::AccsPrefix) + PetLoader::Lower(name);
}
std::string StartUI::GetPlaceIAPItemId(std::string_view name) {
    return std::string(IAPStoreManager::PlacePrefix) + PetLoader::Lower(name);
}

void StartUI::FindLastSelectedContent() {
    auto indexOf = [](const std::vector<Ref<SceneObject>>& items, const std::string& name) {
        for (size_t i = 0; i < items.size(); ++i) {
            // An exact comparison, which works because RecordPet() and RecordAccessory() save the
            // object's name unchanged. A saved name that is no longer in the list falls back to
            // index 0.
            if (items[i] && items[i]->Name() == name) return static_cast<int>(i);
        }
        return 0;
    };
    const std::string petName = Prefs().GetString(PrefsKeys::PetName);
    // With nothing saved, the index keeps the value it had instead of being set to 0.
    if (!petName.empty()) currentPetIndex = indexOf(Pets, petName);
    const std::string accessoryName = Prefs().GetString(PrefsKeys::CurrentAccessory);
    if (!accessoryName.empty()) currentAccIndex = indexOf(Accessories, accessoryName);
}

// Opens the pet carousel on the current pet. Without a pet it returns before touching the panels
// or currentItemId, leaving them as they were.
void StartUI::ShowPetPanel() {
    if (ButtonBounce* b = PetNextButtonBounce.Get()) b->PressButtonDelayed(0.25f);
    if (ButtonBounce* b = AccsNextButtonBounce.Get()) b->PressButtonDelayed(0.25f);
    ShowHideGameItems(true);
    SceneObject* pet = CurrentPet();
    if (!pet) return;
    pet->GetTransform().SetLocalPosition({petX, petY, petZ});
    SetText(PetNameText, pet->Name());
    // Set before CheckShowIAP() below, which looks at currentItemId to decide on the lock and on
    // which price list to read.
    currentItemId = GetPetIAPItemId(pet->Name());
    currentItemName = pet->Name();
    SetActive(PetChoosePanel, true);
    SetActive(AccChoosePanel, false);
    SetActive(PlaceChoosePanel, false);
    CheckShowIAP();
    UpdatePetCountLabel();
    // The pet wears the chosen accessory from the first moment on, not only once the accessory panel opened.
    SetWearItems();
    ShowAccessory();
}

// Opens the accessory carousel with the pet in the middle wearing the chosen accessory. It needs
// both a pet and an accessory; if one is missing, the panels and currentItemId stay as they were.
void StartUI::ShowAccessoriesPanel() {
    if (ButtonBounce* b = PetNextButtonBounce.Get()) b->PressButtonDelayed(0.25f);
    if (ButtonBounce* b = AccsNextButtonBounce.Get()) b->PressButtonDelayed(0.25f);
    // Finds the current pet's WearItems, which ShowAccessory() at the end depends on.
    SetWearItems();
    SetActive(MapItems, false);
    SceneObject* pet = CurrentPet();
    SceneObject* accessory = CurrentAccessory();
    if (!pet || !accessory) return;
    pet->GetTransform().SetLocalPosition({0.0f, petY, petZ});
    glm::vec3 at = accessory->GetTransform().LocalPosition();
    // Steps move an accessory along x, so x alone is put back to the middle; y and z keep the
    // values the accessory already has.
    accessory->GetTransform().SetLocalPosition({0.0f, at.y, at.z});
    SetText(AccNameText, ItemLabel(accessory->Name()));
    currentItemId = GetAccsIAPItemId(accessory->Name());
    currentItemName = accessory->Name();
    // Both models come back: the buy panel or the shop may have hidden them on the way here.
    ShowHideGameItems(true);
    SetActive(PetChoosePanel, false);
    SetActive(PlaceChoosePanel, false);
    SetActive(AccChoosePanel, true);
    CheckShowIAP();
    ShowAccessory();
}

// Moves one place through either carousel: slides the old item out, brings the new one in and
// writes the title. It changes the index but not currentItemId, which is why the callers follow it
// with AfterPetStep() or AfterAccessoryStep().
void StartUI::StepItem(std::vector<Ref<SceneObject>>& items, int& index, Text* titleText,
                       const std::string& titleFormat, float moveTime, float moveToX, int direction) {
    if (items.empty()) return;
    const int count = static_cast<int>(items.size());
    // An index outside the list starts again from 0 before the step, so the subscript below stays
    // in range.
    if (index < 0 || index >= count) index = 0;
    // Next sends the outgoing item to moveToX and brings the incoming one from the other side; previous mirrors it.
    const float outX = direction > 0 ? moveToX : -moveToX;
    if (SceneObject* outgoing = items[static_cast<size_t>(index)].Get()) {
        // Stops a slide still running from an earlier press; otherwise two tweens would both be
        // setting this object's x.
        Tween::Cancel(*outgoing);
        Tween::MoveLocalX(*outgoing, outX, moveTime);
    }
    // Adding count keeps the sum from going negative, so both ends wrap. With 5 items, previous
    // from 0 gives (0 - 1 + 5) % 5 = 4, and next from 4 gives (4 + 1 + 5) % 5 = 0.
    index = (index + direction + count) % count;
    SceneObject* incoming = items[static_cast<size_t>(index)].Get();
    // The index has already moved on here, so an empty slot is stepped onto but leaves the title
    // as it was; the next press moves past it.
    if (!incoming) return;
    // ShowHideGameItems() switches just the current pair, so an item arriving from elsewhere in
    // the list may still be inactive.
    incoming->SetActive(true);
    Tween::Cancel(*incoming);
    Ref<SceneObject> incomingRef(*incoming);
    // Two moves in a row: a 0.01 s one that puts the item at its starting side, then the visible
    // slide to the middle. For a pet, next has outX = -10, so the old pet leaves to -10 while the
    // new one starts at +10 and takes 0.5 s to reach 0; previous swaps the signs. The callback
    // holds a Ref and looks it up again, because the object may be gone by the time the first move
    // ends.
    Tween::MoveLocalX(*incoming, -outX, 0.01f).OnComplete([incomingRef, moveTime] {
        if (SceneObject* o = incomingRef.Get()) Tween::MoveLocalX(*o, 0.0f, moveTime);
    });
    if (titleText) {
        titleText->SetText(FormatTitle(titleFormat, LocalizedTerm(ChooseTitleTerm), ItemLabel(incoming->Name())));
    }
}

void StartUI::SelectNextItem(std::vector<Ref<SceneObject>>& items, int& index, Text* titleText,
                             const std::string& titleFormat, float moveTime, float moveToX) {
    StepItem(items, index, titleText, titleFormat, moveTime, moveToX, +1);
}

void StartUI::SelectPrevItem(std::vector<Ref<SceneObject>>& items, int& index, Text* titleText,
                             const std::string& titleFormat, float moveTime, float moveToX) {
    StepItem(items, index, titleText, titleFormat, moveTime, moveToX, -1);
}

// Brings the rest of the menu in line with the new pet. currentItemId goes first because
// CheckShowIAP() reads it, and SetWearItems() goes before ShowAccessory() because each pet has its
// own WearItems and the accessory would otherwise go onto the previous one.
void StartUI::AfterPetStep() {
    if (SceneObject* pet = CurrentPet()) {
        currentItemId = GetPetIAPItemId(pet->Name());
        currentItemName = pet->Name();
    }
    CheckShowIAP();
    SetWearItems();
    ShowAccessory();
    UpdatePetCountLabel();
    UpdatePetStats();
}

// Shorter than AfterPetStep(): the pet is unchanged, so its WearItems, its count label and its
// stats still hold.
void StartUI::AfterAccessoryStep() {
    if (SceneObject* accessory = CurrentAccessory()) {
        currentItemId = GetAccsIAPItemId(accessory->Name());
        currentItemName = accessory->Name();
    }
    CheckShowIAP();
    ShowAccessory();
}

void StartUI::PetSelectNext() {
    SelectNextItem(Pets, currentPetIndex, PetNameText.Get(), PetNameTitle, 0.5f, -10.0f);
    AfterPetStep();
}

void StartUI::PetSelectPrev() {
    SelectPrevItem(Pets, currentPetIndex, PetNameText.Get(), PetNameTitle, 0.5f, -10.0f);
    AfterPetStep();
}

void StartUI::AccSelectNext() {
    // With 1000 units covered in 0.01 s the accessories swap at once instead of sliding. The
    // format "{1}" drops the leading word, so the title is the item's label alone, such as "Top
    // hat".
    SelectNextItem(Accessories, currentAccIndex, AccNameText.Get(), "{1}", 0.01f, -1000.0f);
    AfterAccessoryStep();
}

void StartUI::AccSelectPrev() {
    SelectPrevItem(Accessories, currentAccIndex, AccNameText.Get(), "{1}", 0.01f, -1000.0f);
    AfterAccessoryStep();
}

void StartUI::UpdatePetCountLabel() {
    // The index counts from 0 and the label from 1, so the first of 12 pets reads "(1/12)".
    SetText(PetCountTitle, "(" + std::to_string(currentPetIndex + 1) + "/" + std::to_string(Pets.size()) + ")");
}

// Empties the radials at once and fills them a quarter of a second later.
void StartUI::UpdatePetStats() {
    for (const Ref<Image>* radial : {&HitProgressRadial, &JumpProgressRadial, &RunProgressRadial}) {
        if (Image* image = radial->Get()) image->SetFillAmount(0.0f);
    }
    // Drops a call still waiting from the previous step, so pressing quickly through the pets
    // leaves one pending fill, for the pet finally reached. SetPetStats() reads currentPetIndex
    // when it runs, not when it is scheduled.
    CancelInvoke("SetPetStats");
    Invoke("SetPetStats", 0.25f);
}

void StartUI::SetPetStats() {
    if (currentPetIndex < 0 || currentPetIndex >= static_cast<int>(PetIAPInfo.size())) return;
    const PetInfo& info = PetIAPInfo[static_cast<size_t>(currentPetIndex)];
    auto fill = [this](const Ref<Image>& radial, int percent) {
        // The tween outlives this call, so it keeps its own copy of the reference and checks on
        // each update that the image still exists.
        Ref<Image> target = radial;
        Tween::Value(0.0f, static_cast<float>(percent) / 100.0f, 0.5f, [target](float value) {
            if (Image* image = target.Get()) image->SetFillAmount(value);
        }).SetOwner(Object());
    };
    fill(HitProgressRadial, info.HitMod);
    fill(JumpProgressRadial, info.JumpMod);
    fill(RunProgressRadial, info.RunMod);
}

// Tests whether the id starts with the pet prefix; rfind with position 0 looks at the start alone.
// This is how the menu knows which carousel is open, so currentItemId must be up to date before
// asking.
bool StartUI::IsShowingPet() const { return currentItemId.rfind(IAPStoreManager::PetPrefix, 0) == 0; }

// Shows the price panel for a locked item. It is hidden first, so that stepping from a locked item
// to an unlocked one removes the old price.
void StartUI::CheckShowIAP() {
    SetActive(IAPPUnlockPanel, false);
    if (Unlocked(currentItemId)) return;
    SetActive(IAPPUnlockPanel, true);
    int coins = 0;
    int diamonds = 0;
    // The price is read by carousel position here, while Unlocked() finds it by id. The two agree
    // as long as entry i of a price list describes item i.
    if (IsShowingPet()) {
        if (currentPetIndex >= 0 && currentPetIndex < static_cast<int>(PetIAPInfo.size())) {
            coins = PetIAPInfo[static_cast<size_t>(currentPetIndex)].NumCoins;
            diamonds = PetIAPInfo[static_cast<size_t>(currentPetIndex)].NumDiamonds;
        }
    } else if (currentAccIndex >= 0 && currentAccIndex < static_cast<int>(AccessoryIAPInfo.size())) {
        coins = AccessoryIAPInfo[static_cast<size_t>(currentAccIndex)].NumCoins;
        diamonds = AccessoryIAPInfo[static_cast<size_t>(currentAccIndex)].NumDiamonds;
    }
    if (coins > 0) {
        SetActive(PriceCoinsImage, true);
        SetActive(PriceDiamondsImage, false);
        SetText(PriceText, std::to_string(coins));
    }
    if (diamonds > 0) {
        SetActive(PriceCoinsImage, false);
        SetActive(PriceDiamondsImage, true);
        SetText(PriceText, std::to_string(diamonds));
    }
}

// Swaps the highlight between the two carousel buttons by flipping both outlines. It does not set
// a given state, so it relies on the scene starting with just the pet button outlined and on one
// call per change of carousel.
void StartUI::SwitchPetAccessoriesSelector() {
    auto apply = [](const Ref<Outline>& outline, const Ref<Text>& label) {
        Outline* o = outline.Get();
        // A button without an outline has no state to follow, so its label keeps its size and
        // colour.
        if (!o) return;
        o->SetEnabled(!o->Enabled());
        if (Text* t = label.Get()) {
            t->FontSize = o->Enabled() ? 40 : 30;
            t->SetColor(o->Enabled() ? glm::vec4(0.0f, 166.0f / 255.0f, 8.0f / 255.0f, 1.0f)
                                     : glm::vec4(166.0f / 255.0f, 83.0f / 255.0f, 0.0f, 1.0f));
        }
    };
    apply(ChoosePetButtonOutline, ChoosePetTitleText);
    apply(ChooseAccButtonOutline, ChooseAccsTitleText);
}

void StartUI::OpenBuyPanel(const std::string& itemName, int buttons) {
    ShowHideGameItems(false);
    SetActive(BuyPanel, true);
    // buttons: 0 leaves both as they are, 1 shows the one that goes on to the other carousel, 2 the places one.
    if (buttons == 1) {
        SetActive(BuyButtonPlaces, false);
        SetActive(BuyButtonPetsAccs, true);
    } else if (buttons == 2) {
        SetActive(BuyButtonPlaces, true);
        SetActive(BuyButtonPetsAccs, false);
    }
    // The text has one gap, for the item's name; the empty second argument removes a "{1}" should
    // a translation contain one.
    SetText(BuyPanelTitleText, FormatTitle(LocalizedTerm(UnlockItemTerm), itemName, ""));
}

void StartUI::SwitchToAccessoryPanel() {
    // Does nothing when the accessory carousel is already open. Without this test a second press
    // would flip the highlight back to the wrong button.
    if (!IsShowingPet()) return;
    // A locked pet can be looked at but not taken along: the way on leads through the buy panel,
    // and BuyPet() calls this method again once the pet is paid for.
    if (Unlocked(currentItemId)) {
        SwitchPetAccessoriesSelector();
        ShowAccessoriesPanel();
        return;
    }
    SceneObject* pet = CurrentPet();
    OpenBuyPanel(pet ? pet->Name() : currentItemName, 0);
}

void StartUI::SwitchToPetPanel() {
    if (IsShowingPet()) return;
    if (Unlocked(currentItemId)) {
        SwitchPetAccessoriesSelector();
        ShowPetPanel();
        return;
    }
    SceneObject* accessory = CurrentAccessory();
    OpenBuyPanel(accessory ? accessory->Name() : currentItemName, 1);
}

void StartUI::SwitchToPlacesPanel() {
    // Works from either carousel, since currentItemId names whichever item is on show. The item
    // chosen on the other carousel was checked when the player switched away from it.
    if (Unlocked(currentItemId)) {
        ShowSingleMultiPanel();
        return;
    }
    OpenBuyPanel(currentItemName, 2);
}

void StartUI::ShowSingleMultiPanel() {
    ShowHideGameItems(false);
    SetActive(SingleMultiPanel, true);
}

// The flag says where to go after the purchase: true to the other carousel, false to the choice
// between single player and multiplayer.
void StartUI::TryToBuy(bool showAccsPets) {
    if (IsShowingPet()) {
        BuyPet(showAccsPets);
    } else {
        BuyAccessory(showAccsPets);
    }
}

// True means the item can be used now, whether it was just paid for or was unlocked already; false
// means the balance was too low and the shop has been opened instead. Callers go on to the next
// panel on true alone.
bool StartUI::Buy(int numCoins, int numDiamonds, const std::string& unlockId) {
    // Keeps a repeated press from charging twice: once the id is saved, the second call ends here.
    if (Unlocked(unlockId)) return true;
    bool charged = false;
    if (numCoins > 0) {
        // A balance equal to the price is enough: with 500 coins an item costing 500 goes through,
        // with 499 the shop opens.
        if (IAPStoreManager::GetNumCoins() < numCoins) {
            ShowShopPanel();
            return false;
        }
        IAPStoreManager::RemoveCoins(numCoins);
        charged = true;
    }
    if (numDiamonds > 0) {
        if (IAPStoreManager::GetNumDiamonds() < numDiamonds) {
            ShowShopPanel();
            return false;
        }
        IAPStoreManager::RemoveDiamonds(numDiamonds);
        charged = true;
    }
    Log::Info(std::string(charged ? "Bought " : "Unlocked for free ") + unlockId);
    // The id saved is the one the gate asks about, so a bought item stays bought.
    if (UnlockSave) UnlockSave(unlockId);
    UpdateCoinsUI();
    return true;
}

void StartUI::BuyPet(bool moveToAccsPanel) {
    if (currentPetIndex < 0 || currentPetIndex >= static_cast<int>(PetIAPInfo.size())) return;
    const PetInfo& info = PetIAPInfo[static_cast<size_t>(currentPetIndex)];
    // The entry's own object is preferred, so that the id being saved and the price being charged
    // come from the same record; the carousel's pet stands in when the entry has none.
    SceneObject* pet = info.Pet.Get() ? info.Pet.Get() : CurrentPet();
    if (!pet) return;
    if (!Buy(info.NumCoins, info.NumDiamonds, GetPetIAPItemId(pet->Name()))) return;
    SetActive(BuyPanel, false);
    if (moveToAccsPanel) {
        // Asks Unlocked() once more, which is why Buy() has to save the id first; with the id
        // unsaved this would bring the buy panel straight back. On success it also shows the
        // models that OpenBuyPanel() hid.
        SwitchToAccessoryPanel();
    } else {
        ShowSingleMultiPanel();
    }
}

// The mirror image of BuyPet(): the flag leads back to the pet carousel, through the same second
// look at the lock.
void StartUI::BuyAccessory(bool moveToPetPanel) {
    if (currentAccIndex < 0 || currentAccIndex >= static_cast<int>(AccessoryIAPInfo.size())) return;
    const AccessoryInfo& info = AccessoryIAPInfo[static_cast<size_t>(currentAccIndex)];
    SceneObject* accessory = info.Accessory.Get() ? info.Accessory.Get() : CurrentAccessory();
    if (!accessory) return;
    if (!Buy(info.NumCoins, info.NumDiamonds, GetAccsIAPItemId(accessory->Name()))) return;
    SetActive(BuyPanel, false);
    if (moveToPetPanel) {
        SwitchToPetPanel();
    } else {
        ShowSingleMultiPanel();
    }
}

// Leaves without buying. The current pair comes back because OpenBuyPanel() hid it, and
// currentItemId still names the locked item.
void StartUI::CloseBuyPanel() {
    SetActive(BuyPanel, false);
    ShowHideGameItems(true);
}

void StartUI::ShowShopPanel() {
    SetActive(ShopCanvas, true);
    ShowHideGameItems(false);
}

void StartUI::HideShopPanel() {
    SetActive(ShopCanvas, false);
    ShowHideGameItems(true);
}

// Switches the current pet and accessory and leaves the other items in the lists alone, so hiding
// and showing have to happen with the same indices to act on the same pair.
void StartUI::ShowHideGameItems(bool show) {
    if (SceneObject* pet = CurrentPet()) pet->SetActive(show);
    if (SceneObject* accessory = CurrentAccessory()) accessory->SetActive(show);
}

void StartUI::UpdateCoinsUI() {
    SetText(CoinsText, std::to_string(IAPStoreManager::GetNumCoins()));
    SetText(DiamondsText, std::to_string(IAPStoreManager::GetNumDiamonds()));
}

void StartUI::SetWearItems() {
    // Cleared before the search, so that a pet without WearItems leaves nothing behind and
    // ShowAccessory() does not dress the previous pet.
    wearItems = nullptr;
    SceneObject* pet = CurrentPet();
    if (!pet) return;
    SceneObject* holder = pet->FindChild("WearItems");
    WearItems* wear = holder ? holder->GetComponent<WearItems>() : nullptr;
    if (!wear) {
        Log::Warning("The pet " + pet->Name() + " has no WearItems; it cannot wear accessories");
        return;
    }
    // The points are found by child name on the pet itself, so a new pet model needs children with
    // exactly these names for its accessories to have a place.
    wear->WearHatPoint = pet->FindChild("HatPoint");
    wear->WearGlassesPoint = pet->FindChild("GlassesPoint");
    wear->WearMoustachePoint = pet->FindChild("MoustachePoint");
    wearItems = Ref<WearItems>(*wear);
}

void StartUI::ShowAccessory() {
    // Empty when SetWearItems() found nothing on the current pet; the accessory is then simply not
    // worn.
    WearItems* wear = wearItems.Get();
    SceneObject* accessory = CurrentAccessory();
    if (wear && accessory) wear->StartMenuWearItem(*accessory);
}

void StartUI::RecordAccessory() {
    SceneObject* accessory = CurrentAccessory();
    if (!accessory) return;
    // "None" is recorded like any other accessory: taking the hat off in the menu takes it off in the place.
    const std::string& name = accessory->Name();
    // Kept in two places: Game holds the choice for the running game, the preferences hold it for
    // FindLastSelectedContent() at a later start.
    Game::CurrentAccessory = name;
    Prefs().SetString(PrefsKeys::CurrentAccessory, name);
    // Going without an accessory is saved above but not reported as an accessory choice.
    if (PetLoader::Lower(name) != NoneAccessoryName) {
        Analytics::CustomEvent("level", {{"CurrentAccessory", name}});
    }
}

void StartUI::RecordPet() {
    SceneObject* pet = CurrentPet();
    if (!pet) return;
    Game::PetName = pet->Name();
    Prefs().SetString(PrefsKeys::PetName, pet->Name());
    Analytics::CustomEvent("level", {{"PetName", pet->Name()}});
    SceneObject* group = pet->Parent();
    // The kind comes from the scene's layout, not from the pet: a cat is a pet whose direct parent
    // has the cats group's name. A pet with no parent, or one nested a level deeper, counts as
    // NotCat.
    Game::CurrentPetType = group && group->Name() == CatsGroupName ? Game::PetType::Cat : Game::PetType::NotCat;
}

// Stores both halves of the choice. They are independent: an empty slot in one carousel does not
// stop the other from being recorded.
void StartUI::SetupPet() {
    RecordAccessory();
    RecordPet();
}

// Pairs members with text names. The compiler checks the member but not the string, so renaming a
// member here does not change the name others use for it.
void StartUI::Describe(ClassInfo<StartUI>& c) {
    c.Field("Pets", &StartUI::Pets);
    c.Field("PetIAPInfo", &StartUI::PetIAPInfo);
    c.Field("Accessories", &StartUI::Accessories);
    c.Field("AccessoryIAPInfo", &StartUI::AccessoryIAPInfo);
    c.Field("PetChoosePanel", &StartUI::PetChoosePanel);
    c.Field("AccChoosePanel", &StartUI::AccChoosePanel);
    c.Field("PlaceChoosePanel", &StartUI::PlaceChoosePanel);
    c.Field("MapItems", &StartUI::MapItems);
    c.Field("SingleMultiPanel", &StartUI::SingleMultiPanel);
    c.Field("BuyPanel", &StartUI::BuyPanel);
    c.Field("BuyPanelTitleText", &StartUI::BuyPanelTitleText);
    c.Field("BuyButtonPetsAccs", &StartUI::BuyButtonPetsAccs);
    c.Field("BuyButtonPlaces", &StartUI::BuyButtonPlaces);
    c.Field("IAPPUnlockPanel", &StartUI::IAPPUnlockPanel);
    c.Field("PriceText", &StartUI::PriceText);
    c.Field("PriceCoinsImage", &StartUI::PriceCoinsImage);
    c.Field("PriceDiamondsImage", &StartUI::PriceDiamondsImage);
    c.Field("ShopCanvas", &StartUI::ShopCanvas);
    c.Field("CoinsCanvas", &StartUI::CoinsCanvas);
    c.Field("CoinsText", &StartUI::CoinsText);
    c.Field("DiamondsText", &StartUI::DiamondsText);
    c.Field("PetNameText", &StartUI::PetNameText);
    c.Field("PetCountTitle", &StartUI::PetCountTitle);
    c.Field("AccNameText", &StartUI::AccNameText);
    c.Field("PetNameTitle", &StartUI::PetNameTitle);
    c.Field("ChoosePetButtonOutline", &StartUI::ChoosePetButtonOutline);
    c.Field("ChooseAccButtonOutline", &StartUI::ChooseAccButtonOutline);
    c.Field("ChoosePetTitleText", &StartUI::ChoosePetTitleText);
    c.Field("ChooseAccsTitleText", &StartUI::ChooseAccsTitleText);
    c.Field("PetNextButtonBounce", &StartUI::PetNextButtonBounce);
    c.Field("AccsNextButtonBounce", &StartUI::AccsNextButtonBounce);
    c.Field("HitProgressRadial", &StartUI::HitProgressRadial);
    c.Field("JumpProgressRadial", &StartUI::JumpProgressRadial);
    c.Field("RunProgressRadial", &StartUI::RunProgressRadial);
    c.Field("ClickSound", &StartUI::ClickSound);
    c.Field("MultiplayerStartPanel", &StartUI::MultiplayerStartPanel);
    c.Field("ChoosePetButton", &StartUI::ChoosePetButton);
    c.Field("ChooseAccsButton", &StartUI::ChooseAccsButton);
    c.Field("DailyRewardIcon", &StartUI::DailyRewardIcon);
    c.Field("DownloadSceneCanvas", &StartUI::DownloadSceneCanvas);
    c.Field("LoadLevelText", &StartUI::LoadLevelText);
    c.Field("MultiplayerNameInput", &StartUI::MultiplayerNameInput);
    c.Field("MultiplayerNameText", &StartUI::MultiplayerNameText);
    c.Field("JoinCustomRoomName", &StartUI::JoinCustomRoomName);
    c.Field("CreateCustomRoomName", &StartUI::CreateCustomRoomName);
    c.Field("HDQualityText", &StartUI::HDQualityText);
    c.Field("SDQualityText", &StartUI::SDQualityText);
    c.Field("PhotoPanel", &StartUI::PhotoPanel);
    c.Field("FacebookPhotoButton", &StartUI::FacebookPhotoButton);
    c.Field("PhotoSavedLabel", &StartUI::PhotoSavedLabel);
    c.Field("PetNameTitleText", &StartUI::PetNameTitleText);
    c.Field("CrossPromoAdCanvas", &StartUI::CrossPromoAdCanvas);
    c.Field("AchievementsPanel", &StartUI::AchievementsPanel);
    c.Field("AchievementItemTemplate", &StartUI::AchievementItemTemplate);
    c.Field("AchievementsScrollContent", &StartUI::AchievementsScrollContent);
    c.Field("CollectionPanel", &StartUI::CollectionPanel);

    c.Operation("PetSelectNext", &StartUI::PetSelectNext);
    c.Operation("PetSelectPrev", &StartUI::PetSelectPrev);
    c.Operation("AccSelectNext", &StartUI::AccSelectNext);
    c.Operation("AccSelectPrev", &StartUI::AccSelectPrev);
    c.Operation("SwitchToAccessoryPanel", &StartUI::SwitchToAccessoryPanel);
    c.Operation("SwitchToPetPanel", &StartUI::SwitchToPetPanel);
    c.Operation("SwitchToPlacesPanel", &StartUI::SwitchToPlacesPanel);
    c.Operation("TryToBuy", &StartUI::TryToBuy);
    c.Operation("CloseBuyPanel", &StartUI::CloseBuyPanel);
    c.Operation("ShowShopPanel", &StartUI::ShowShopPanel);
    c.Operation("HideShopPanel", &StartUI::HideShopPanel);
    c.Operation("ShowHideGameItems", &StartUI::ShowHideGameItems);
    c.Operation("UpdateCoinsUI", &StartUI::UpdateCoinsUI);
    c.Operation("SetupPet", &StartUI::SetupPet);
    c.Operation("ShowPetPanel", &StartUI::ShowPetPanel);
    c.Operation("ShowSingleMultiPanel", &StartUI::ShowSingleMultiPanel);
    c.Operation("CheckShowIAP", &StartUI::CheckShowIAP);
    // UpdatePetStats() schedules and cancels this method by the same text name, so the three
    // strings have to match.
    c.Operation("SetPetStats", &StartUI::SetPetStats);
    DescribeLaunch(c);
}

// The parameter has no name because its type alone picks the overload. The table is built on the
// first call and shared afterwards, and its numbers have to follow the values of the enum.
const EnumInfo& DescribeEnum(StartUI::GameTypeMode) {
    static const EnumInfo info{"GameTypeMode", {{"SinglePlayer", 0}, {"Multiplayer", 1}, {"Survival", 2}}};
    return info;
}

}  // namespace bw
