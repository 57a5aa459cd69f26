// The start menu from the keyboard and a gamepad alone: every panel, which button a first press highlights, that
// the arrows (or the pad) and Tab reach every button on it, and where Escape (or B) leads.
#include "MenuScene.h"

#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bw {
namespace {

// One way of playing: the keyboard's keys, or the pad's buttons for the same moves (the pad has no Tab).
struct Device {
    const char* name;
    // Only Tap looks at this flag. The tests name moves by their keyboard words on both devices,
    // so one table and one test body serve the two.
    bool pad;
};
constexpr Device cKeyboard{"keyboard", false};
constexpr Device cGamepad{"gamepad", true};

struct Panel {
    const char* name;
    // Clicked in this order with a step after each, since a click needs its button to be active by
    // then. Empty means the panel the menu starts on.
    std::vector<const char*> open;  // buttons clicked (by object name) to bring the panel up
    const char* shown;              // the object that is up while the panel is
    // Written as parent/own name, the form Highlighted() returns, because it is compared with that
    // text directly.
    const char* first;              // what the first press highlights
    // The complete set for the panel, without repeats: the arrow test fails on a missing button as
    // well as on an unlisted one, and the Tab test counts its presses from the size of this list.
    std::vector<const char*> buttons;
    const char* afterBack;  // what is up after Escape or B; the panel's own object when Escape leaves it up
    // Above zero, OpenPanel locks pet_tabby and sets this price; zero leaves the pet unlocked, so
    // Play leads straight on.
    int tabbyCoins = 0;     // the second pet's price when the row needs it locked
};

// Has to be defined above cPanels: both are built at run time, in the order they stand in this
// file, and the rows copy this list.
const std::vector<const char*> cTopButtons = {"TopButtons/AchievementsButton", "TopButtons/CollectionButton",
                                              "TopButtons/HDButton", "TopButtons/SDButton", "TopButtons/SoundButton"};

// Takes the first list by value, so it can be extended and returned without touching the shared
// list.
std::vector<const char*> With(std::vector<const char*> buttons, const std::vector<const char*>& more) {
    buttons.insert(buttons.end(), more.begin(), more.end());
    return buttons;
}

// A row without cTopButtons also claims that those buttons are out of reach while its panel is up.
// The two prices sit on either side of the 400 coins a fresh store is given at the first start:
// 300 can be paid, while 5000 cannot, so pressing BuyButtonPlaces there brings up ShopCanvas.
const Panel cPanels[] = {
    {"pet choice",
     {},
     "PetChoosePanel",
     "PetChoosePanel/PlayButton",
     With({"PetChoosePanel/PetPrevButton", "PetPrevButton/Portrait", "PetChoosePanel/PetNextButton",
           "PetNextButton/Portrait", "PetChoosePanel/PlayButton", "BottomBar/ChoosePetButton",
           "BottomBar/ChooseAccsButton"},
          cTopButtons),
     "PetChoosePanel"},
    {"hat choice",
     {"ChooseAccsButton"},
     "AccChoosePanel",
     "AccChoosePanel/PlayButton",
     With({"AccChoosePanel/AccPrevButton", "AccPrevButton/Portrait", "AccChoosePanel/AccNextButton",
           "AccNextButton/Portrait", "AccChoosePanel/PhotoButton", "AccChoosePanel/PlayButton",
           "BottomBar/ChoosePetButton", "BottomBar/ChooseAccsButton"},
          cTopButtons),
     "AccChoosePanel"},
    {"how to play",
     {"PlayButton"},
     "SingleMultiPanel",
     "Card/SinglePlayerButton",
     {"Card/SinglePlayerButton", "Card/MultiplayerButton", "Card/SurvivalButton", "Card/TutorialButton",
      "Card/QuickGameButton", "Card/BackButton"},
     "PetChoosePanel"},
    {"map",
     {"PlayButton", "SinglePlayerButton"},
     "MapItems",
     "MapItems/HouseSign",
     With({"MapItems/HouseSign", "MapItems/GardenSign", "MapItems/SchoolSign", "MapItems/FarmSign",
           "MapItems/PlaygroundSign", "MapItems/SupermarketSign", "MapItems/BeachSign", "MapItems/TutorialPlaySign",
           "PlaceChoosePanel/BackButton"},
          cTopButtons),
     "PetChoosePanel"},
    {"play online",
     {"PlayButton", "MultiplayerButton", "HouseSign"},
     "MultiplayerStartPanel",
     "Card/StartMultiplayerButton",
     {"Card/MultiplayerNameInput", "Card/StartMultiplayerButton", "Card/JoinCustomRoomName", "Card/JoinRoomButton",
      "MultiplayerCreateRoom/CreateCustomRoomName", "MultiplayerCreateRoom/CreateRoomButton", "Card/BackButton"},
     "PetChoosePanel"},
    {"unlock a pet",
     {"PetNextButton", "PlayButton"},
     "BuyPanel",
     "Card/BuyButtonPlaces",
     {"Card/BuyButtonPlaces", "Card/CancelButton"},
     "PetChoosePanel",
     300},
    {"not enough coins",
     {"PetNextButton", "PlayButton", "BuyButtonPlaces"},
     "ShopCanvas",
     "Card/CloseShopButton",
     {"Card/CloseShopButton"},
     "PetChoosePanel",
     5000},
    {"photo",
     {"ChooseAccsButton", "PhotoButton"},
     "PhotoPanel",
     "PhotoPanel/TakePhotoButton",
     With({"PhotoPanel/TakePhotoButton", "PhotoPanel/ClosePhotoButton"}, cTopButtons),
     "AccChoosePanel"},
    {"goals", {"AchievementsButton"}, "AchievementsPanel", "Card/CloseButton", {"Card/CloseButton"}, "PetChoosePanel"},
    {"animal friends",
     {"CollectionButton"},
     "CollectionPanel",
     "Card/CloseButton",
     {"Card/CloseButton"},
     "PetChoosePanel"},
};

// An unknown name fails the test but still returns the first row, so the caller always has a valid
// reference to go on with.
const Panel& PanelNamed(std::string_view name) {
    for (const Panel& panel : cPanels) {
        if (panel.name == name) return panel;
    }
    ADD_FAILURE() << "no panel " << name;
    return cPanels[0];
}

// The menu scene driven by one device. Moves go in through the input queue, as real presses would,
// while the clicks in OpenPanel go straight to the buttons and so leave the highlight empty for
// the test to start from.
class MenuKeys : public test::MenuScene {
  public:
    explicit MenuKeys(const Device& device) : mDevice(device) {}

    // One press and release of a move: "up", "down", "left", "right", "tab", "return" or "escape".
    void Tap(const std::string& move) {
        Input& input = *GetEngine().GetSubsystem<Input>();
        if (mDevice.pad) {
            // Directions get the prefix "dp", so "up" becomes "dpup". The same rule would turn
            // "tab" into "dptab", so the tests send Tab from the keyboard alone.
            const std::string button = move == "return" ? "a" : move == "escape" ? "b" : "dp" + move;
            input.QueuePadButton(button, true);
            // Press and release are queued on either side of a step, so the menu runs a frame with
            // the button held; the step at the end takes in the release before the next tap.
            Step();
            input.QueuePadButton(button, false);
        } else {
            input.QueueKey(move, true);
            Step();
            input.QueueKey(move, false);
        }
        Step();
    }
    // The parent's name is needed to tell controls apart: "Card/BackButton" and
    // "PlaceChoosePanel/BackButton" share their own name, as do the two Portraits. An object
    // without a parent gives its bare name.
    std::string Highlighted() {
        Selectable* s = GetEngine().GetSubsystem<UISystem>()->Highlighted();
        if (!s) return "none";
        const SceneObject* parent = s->Object().Parent();
        return (parent ? parent->Name() + "/" : std::string()) + s->Name();
    }
    bool Up(const char* name) {
        // The search takes in inactive objects too, and a hidden parent makes the object count as
        // down. A name that is not in the scene also counts as down.
        const SceneObject* o = GetScene().Find(name, true);
        return o && o->ActiveInHierarchy();
    }
    // Opens the panel from the pet choice, clicking as a finger would; the highlight starts empty.
    bool OpenPanel(const Panel& panel) {
        // The lock goes in before the menu opens, but the price has to wait until after, since
        // PetIAPInfo belongs to the menu object that Open returns.
        if (panel.tabbyCoins > 0) Lock("pet_tabby");
        StartUI* menu = Open();
        if (!menu) return false;
        if (panel.tabbyCoins > 0) menu->PetIAPInfo[1].NumCoins = panel.tabbyCoins;
        Ship("Game");
        for (const char* button : panel.open) {
            // Click finds active objects only, so the step after it lets one panel come up before
            // the next button, which may sit on that panel, is looked for.
            Click(button);
            Step();
        }
        Step();
        return Up(panel.shown);
    }

  private:
    Device mDevice;
};

// Every control the arrows lead to from the highlighted one, and on from each of those.
std::set<std::string> Reach(MenuKeys& menu) {
    // Something must be highlighted already: the walk starts from that control, and its name is
    // the first entry in the result.
    UISystem& ui = *menu.GetEngine().GetSubsystem<UISystem>();
    std::set<std::string> reached{menu.Highlighted()};
    std::vector<Ref<Selectable>> todo{Ref<Selectable>(ui.Highlighted())};
    // A control joins the list only when its name is new, so the walk ends even though arrows lead
    // back and forth. Four taps are spent on each control: the 12 buttons of the pet choice take
    // 48.
    while (!todo.empty()) {
        Ref<Selectable> from = todo.back();
        todo.pop_back();
        for (const char* move : {"up", "down", "left", "right"}) {
            // The tap before may have moved the highlight away, so it is put back before trying
            // the next direction.
            ui.SetHighlighted(from.Get());
            menu.Tap(move);
            if (Selectable* to = ui.Highlighted(); to && reached.insert(menu.Highlighted()).second) {
                todo.emplace_back(to);
            }
        }
    }
    return reached;
}

TEST(MenuKeys, EveryPanelHighlightsItsMainButtonFirstAndTheArrowsReachEveryButton) {
    for (const Device& device : {cKeyboard, cGamepad}) {
        for (const Panel& panel : cPanels) {
            SCOPED_TRACE(std::string(panel.name) + " with the " + device.name);
            // A new scene for each row and device, so that no highlight, purchase or open panel
            // carries over.
            MenuKeys menu(device);
            ASSERT_TRUE(menu.OpenPanel(panel));
            EXPECT_EQ(menu.Highlighted(), "none");
            menu.Tap("down");
            EXPECT_EQ(menu.Highlighted(), panel.first) << "the first press";
            ASSERT_TRUE(menu.Up(panel.shown)) << "choosing does not work anything";
            const std::set<std::string> reached = Reach(menu);
            for (const char* button : panel.buttons) {
                EXPECT_TRUE(reached.count(button)) << button << " cannot be reached";
            }
            // The other half of the comparison: a highlight that slips to a control behind the
            // panel shows up here. On "goals", for example, anything besides Card/CloseButton
            // fails.
            for (const std::string& name : reached) {
                const bool listed =
                    std::any_of(panel.buttons.begin(), panel.buttons.end(), [&](const char* b) { return name == b; });
                EXPECT_TRUE(listed) << name << " was reached through the panel";
            }
        }
    }
}

TEST(MenuKeys, ReturnFirstShowsTheHighlightAndThenWorksIt) {
    MenuKeys menu(cKeyboard);
    ASSERT_TRUE(menu.OpenPanel(PanelNamed("pet choice")));
    menu.Tap("return");
    EXPECT_EQ(menu.Highlighted(), "PetChoosePanel/PlayButton");
    EXPECT_FALSE(menu.Up("SingleMultiPanel")) << "the first Return only shows what the next one does";
    menu.Tap("return");
    EXPECT_TRUE(menu.Up("SingleMultiPanel"));
    // Tap hands a keyboard name on unchanged, so "space" works here without a case of its own. The
    // new panel starts without a highlight again, which is why it takes two presses to choose
    // single player.
    menu.Tap("space");
    EXPECT_EQ(menu.Highlighted(), "Card/SinglePlayerButton");
    menu.Tap("space");
    EXPECT_TRUE(menu.Up("MapItems")) << "space works the highlight as Return does";
}

TEST(MenuKeys, TabStepsThroughEveryButtonInReadingOrderAndComesRound) {
    for (const Panel& panel : cPanels) {
        SCOPED_TRACE(panel.name);
        MenuKeys menu(cKeyboard);
        ASSERT_TRUE(menu.OpenPanel(panel));
        menu.Tap("tab");
        const std::string first = menu.Highlighted();
        EXPECT_EQ(first, panel.first);
        std::set<std::string> reached{first};
        // The first Tab is already spent, so 12 buttons need 11 more. With a single button the
        // loop does not run, and the next Tab has to land on that same button.
        for (size_t i = 1; i < panel.buttons.size(); ++i) {
            menu.Tap("tab");
            EXPECT_TRUE(reached.insert(menu.Highlighted()).second) << menu.Highlighted() << " twice before the round";
        }
        EXPECT_EQ(reached.size(), panel.buttons.size());
        menu.Tap("tab");
        EXPECT_TRUE(reached.count(menu.Highlighted())) << "comes round to the panel's buttons again";
        menu.Tap("tab");
        menu.Tap("tab");
        EXPECT_TRUE(menu.Up(panel.shown)) << "Tab only chooses";
    }
}

TEST(MenuKeys, EscapeOrBGoesBackFromEveryPanel) {
    for (const Device& device : {cKeyboard, cGamepad}) {
        for (const Panel& panel : cPanels) {
            SCOPED_TRACE(std::string(panel.name) + " with the " + device.name);
            MenuKeys menu(device);
            ASSERT_TRUE(menu.OpenPanel(panel));
            menu.Tap("escape");
            EXPECT_TRUE(menu.Up(panel.afterBack));
            // Compared as strings, since comparing the two pointers would not compare the text.
            // For the pet and hat choices both names are equal, and the panel is expected to stay.
            if (std::string(panel.afterBack) != panel.shown) {
                EXPECT_FALSE(menu.Up(panel.shown)) << "still up";
            }
            EXPECT_FALSE(menu.GetEngine().QuitRequested()) << "Escape in the menu never quits";
        }
    }
}

TEST(MenuKeys, TheArrowsScrollTheGoalsList) {
    MenuKeys menu(cKeyboard);
    ASSERT_TRUE(menu.OpenPanel(PanelNamed("goals")));
    SceneObject* viewport = menu.GetScene().Find("Viewport", true);
    ASSERT_NE(viewport, nullptr);
    auto* list = viewport->GetComponent<ScrollRect>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->NormalizedPosition().y, 0.0f);
    // This press just brings up the highlight. Card/CloseButton is the panel's one button, so
    // further arrows have nowhere to move and scroll the list instead.
    menu.Tap("down");
    EXPECT_EQ(menu.Highlighted(), "Card/CloseButton");
    float before = 0.0f;
    // The position runs from 0 at the start to 1 at the end, and each press must raise it. The
    // limit of 60 ends the loop if the list stops moving short of the end.
    for (int i = 0; i < 60 && list->NormalizedPosition().y < 1.0f; ++i) {
        menu.Tap("down");
        EXPECT_GT(list->NormalizedPosition().y, before) << "down " << i;
        before = list->NormalizedPosition().y;
    }
    EXPECT_EQ(list->NormalizedPosition().y, 1.0f) << "reads to the end of the list";
    menu.Tap("up");
    EXPECT_LT(list->NormalizedPosition().y, 1.0f);
    EXPECT_EQ(menu.Highlighted(), "Card/CloseButton");
    menu.Tap("return");
    EXPECT_FALSE(menu.Up("AchievementsPanel"));
}

// Typing a name: Escape ends the edit and keeps the text; the next Escape leaves the panel.
TEST(MenuKeys, EscapeEndsTheEditOfANameBeforeItLeavesThePanel) {
    MenuKeys menu(cKeyboard);
    ASSERT_TRUE(menu.OpenPanel(PanelNamed("play online")));
    // The panel has seven controls, so eight presses are enough to come to the name wherever it
    // stands in the order.
    for (int i = 0; i < 8 && menu.Highlighted() != "Card/MultiplayerNameInput"; ++i) menu.Tap("tab");
    ASSERT_EQ(menu.Highlighted(), "Card/MultiplayerNameInput");
    menu.Tap("return");
    auto* field = menu.GetScene().Find("MultiplayerNameInput", true)->GetComponent<InputField>();
    ASSERT_TRUE(field->IsFocused());
    // Cleared first, so the final text is exactly what is typed here and not added to a name
    // already filled in.
    field->SetText("");
    menu.GetEngine().GetSubsystem<UISystem>()->QueueText("Pip");
    menu.Step();
    menu.Tap("escape");
    EXPECT_TRUE(menu.Up("MultiplayerStartPanel")) << "the first Escape only ends the edit";
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Pip");
    menu.Tap("escape");
    EXPECT_FALSE(menu.Up("MultiplayerStartPanel"));
}

}  // namespace
}  // namespace bw
