/*
 * Drives the start menu from its opening to the change of scene and checks what is carried across:
 * the game type, the pet, the room name and the adverts asked for. Scenes are shipped to MenuScene
 * before the menu opens, then a press or a direct call starts a launch and simulated time lets it
 * finish. A launch that succeeds ends the menu with its scene, so later checks read static fields,
 * stored preferences or the new scene instead of the old menu pointer. A launch that is refused
 * leaves VavEzoStart in place. Further tests cover the map signs, player name, quality switch,
 * photos and the timed promotion canvas.
 */
#include "MenuScene.h"

#include "frontend/MapItemClick.h"
#include "level/Game.h"
#include "level/PrefsCodec.h"
#include "platform/core/Engine.h"
#include "platform/services/AppPaths.h"
#include "platform/services/RemoteSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace bw {
namespace {

using test::MenuScene;
using Mode = StartUI::GameTypeMode;

// One row of the launch table: the call to make, the settings that stand before it and the state
// expected after it. gameStarted is compared only when scene is set, so its value in a refused row
// has no effect.
struct Launch {
    const char* name;
    std::function<void(StartUI&)> press;
    const char* scene;  // nullptr: the menu stays
    Mode gameType;
    int adverts;
    bool gameStarted;
    bool tutorialDone = false;
    bool preTutorialAd = false;
};

class LaunchTest : public ::testing::TestWithParam<Launch> {};

TEST_P(LaunchTest, LoadsItsSceneWithItsGameTypeAndAdvert) {
    const Launch& c = GetParam();
    MenuScene m;
    for (const char* shipped : {"Game", "Garden1", "TutorialRoom", "Loading", "Beach"}) m.Ship(shipped);
    // Both flags are written for every row, false included, so that a row does not depend on what
    // an earlier one stored.
    PrefsCodec::SetBool("Tutorial", c.tutorialDone);
    RemoteSettings::SetBool("show_pre_tutorial_ad_android", c.preTutorialAd);
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    m.AddAdvertFront();
    // The refused rows expect this very value afterwards, which shows that a failed launch does
    // not touch the game type. Survival and the tutorial must replace it.
    StartUI::GameType = Mode::Multiplayer;  // whatever the last launch left
    c.press(*menu);
    // After this the menu may be gone, so nothing below uses the menu pointer.
    m.Simulate(0.5f);
    if (c.scene) {
        EXPECT_EQ(m.GetScene().Name(), c.scene);
        EXPECT_FALSE(StartUI::Instance) << "the menu ended with its scene";
        EXPECT_EQ(StartUI::GameStarted, c.gameStarted);
        // Wrapped in std::string because comparing two character pointers would compare addresses,
        // not text. The Loading row is left out of the pet check.
        if (std::string(c.scene) != "Loading") {
            EXPECT_EQ(Game::PetName, "Whiskers") << "the pet goes along";
        }
    } else {
        EXPECT_EQ(m.GetScene().Name(), "VavEzoStart");
        EXPECT_TRUE(m.Logs().Contains("is not part of this game"));
        EXPECT_TRUE(m.Find("PetChoosePanel").ActiveSelf()) << "the menu stays as it was";
    }
    EXPECT_EQ(StartUI::GameType, c.gameType);
    EXPECT_EQ(MenuScene::AdvertRequests(), c.adverts);
}

// Fills the first six fields; tutorialDone and preTutorialAd keep their default of false, and rows
// that need one of them set it afterwards.
Launch Row(const char* name, std::function<void(StartUI&)> press, const char* scene, Mode type, int adverts,
           bool started) {
    return Launch{name, std::move(press), scene, type, adverts, started};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchTest,
    ::testing::Values(
        Row(
            "MapGarden", [](StartUI& s) { s.LoadLevelFromMap("Garden1"); }, "Garden1", Mode::Multiplayer, 1, false),
        Row(
            "Survival", [](StartUI& s) { s.StartSurvival(); }, "Game", Mode::Survival, 1, false),
        Row(
            "Tutorial", [](StartUI& s) { s.LoadTutorialLevel(); }, "TutorialRoom", Mode::SinglePlayer, 0, true),
        [] {
            // The lambda is called on the spot, which lets the row change a flag before it is
            // handed to Values. With the advert setting on, the same tutorial launch asks for one
            // advert instead of none.
            Launch l = Row(
                "TutorialWithAdvert", [](StartUI& s) { s.LoadTutorialLevel(); }, "TutorialRoom", Mode::SinglePlayer, 1,
                true);
            l.preTutorialAd = true;
            return l;
        }(),
        Row(
            "QuickGameFirstTime", [](StartUI& s) { s.QuickGameStart(); }, "TutorialRoom", Mode::SinglePlayer, 0, true),
        [] {
            // The counterpart of QuickGameFirstTime: once the tutorial is done, the same call
            // leads to Beach instead of TutorialRoom, asks for one advert and leaves GameStarted
            // false.
            Launch l = Row(
                "QuickGameAfterTutorial", [](StartUI& s) { s.QuickGameStart(); }, "Beach", Mode::SinglePlayer, 1,
                false);
            l.tutorialDone = true;
            return l;
        }(),
        Row(
            "LoadingScene", [](StartUI& s) { s.LoadLoadingScene(); }, "Loading", Mode::Multiplayer, 0, true),
        Row(
            "DogJumpNotShipped", [](StartUI& s) { s.LoadHopscot(); }, nullptr, Mode::Multiplayer, 0, false),
        Row(
            "SwingNotShipped", [](StartUI& s) { s.LoadDangleby(); }, nullptr, Mode::Multiplayer, 0, false),
        Row(
            "ChatNotShipped", [](StartUI& s) { s.LoadChatScene(); }, nullptr, Mode::Multiplayer, 0, false),
        Row(
            "HalloweenNotShipped", [](StartUI& s) { s.StartHalloweenLevel(); }, nullptr, Mode::Multiplayer, 0, false),
        Row(
            "EasterNotShipped", [](StartUI& s) { s.StartEasterLevel(); }, nullptr, Mode::Multiplayer, 0, false),
        Row(
            "PlaceNotInTheGame", [](StartUI& s) { s.LoadLevelFromMap("Moonbase"); }, nullptr, Mode::Multiplayer, 0,
            false)),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MenuLaunch, ASurvivalGameRecordsTheDogAsNotACat) {
    MenuScene m;
    m.Ship("Game");
    // Starts as Cat so that finding NotCat below proves the launch wrote it.
    Game::CurrentPetType = Game::PetType::Cat;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    menu->currentPetIndex = 3;  // Rex
    menu->StartSurvival();
    EXPECT_EQ(Game::CurrentPetType, Game::PetType::NotCat);
    EXPECT_EQ(Game::PetName, "Rex");
}

TEST(MenuLaunch, TheLoadingLabelCountsUpInWholePercent) {
    MenuScene m;
    m.Ship("Garden1");
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    menu->LoadLevelFromMap("Garden1");
    EXPECT_TRUE(menu->LoadLevelText->Object().ActiveSelf());
    // Read before any step: the label must be showing 0% as soon as the call returns.
    EXPECT_EQ(menu->LoadLevelText->GetText(), "加载中 0%");
    std::vector<std::string> seen;
    // Goes through Instance on each turn because the menu is destroyed when Garden1 takes over,
    // and the loop ends there. The text is taken before the step, so the first entry is the label
    // as the call left it. Ten frames is the upper limit.
    for (int i = 0; i < 10 && StartUI::Instance; ++i) {
        seen.push_back(StartUI::Instance->LoadLevelText->GetText());
        m.Step();
    }
    EXPECT_EQ(m.GetScene().Name(), "Garden1");
    // With fewer than two readings the last would also be the first, and the check for a changed
    // label would say nothing about counting.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NE(seen[seen.size() - 1], "加载中 0%") << "the label counts up";
    // A fraction such as 12.5% would show up as a full stop in the text.
    for (const std::string& text : seen) EXPECT_EQ(text.find('.'), std::string::npos) << text;
}

// launchesAtOnce selects which half of the test runs. It also decides what chosen means: the name
// of the scene that gets loaded, or the name the menu keeps while its multiplayer panel is open.
struct SignCase {
    const char* name;
    const char* sign;
    bool singlePlayer;
    const char* chosen;
    bool launchesAtOnce;
};

class MapSignTest : public ::testing::TestWithParam<SignCase> {};

TEST_P(MapSignTest, PicksThePlaceForTheMode) {
    const SignCase& c = GetParam();
    MenuScene m;
    for (const char* shipped : {"Garden1", "GardenMultiplayer2", "TutorialRoom", "Game"}) m.Ship(shipped);
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    m.Click("PlayButton");
    m.Click(c.singlePlayer ? "SinglePlayerButton" : "MultiplayerButton");
    ASSERT_TRUE(m.Find("MapItems").ActiveSelf());
    EXPECT_FALSE(m.Find("Whiskers").ActiveSelf());
    // Calls the component directly with the sign's name, so this test covers the choice of place
    // and not whether the sign's button accepts a press.
    m.Find("MapItems").FindChild(c.sign)->GetComponent<MapItemClick>()->StartLevel(c.sign);
    if (c.launchesAtOnce) {
        m.Simulate(0.3f);
        EXPECT_EQ(m.GetScene().Name(), c.chosen);
        // Leaves here because the menu and its panels went with the old scene, and the checks
        // below need them.
        return;
    }
    EXPECT_EQ(menu->MultiplayerLevelLoadName, c.chosen);
    EXPECT_TRUE(m.Find("MultiplayerStartPanel").ActiveSelf());
    EXPECT_FALSE(m.Find("MapItems").ActiveSelf());
    // The same time in which a direct launch finishes, so still being in the menu scene shows that
    // the choice waits for the player.
    m.Simulate(0.3f);
    EXPECT_EQ(m.GetScene().Name(), "VavEzoStart");
}

// GardenSign appears twice to show that the mode picks the scene: Garden1 alone,
// GardenMultiplayer2 online. The tutorial sign launches at once even from the multiplayer map.
INSTANTIATE_TEST_SUITE_P(Cases, MapSignTest,
                         ::testing::Values(SignCase{"GardenAlone", "GardenSign", true, "Garden1", true},
                                           SignCase{"GardenOnline", "GardenSign", false, "GardenMultiplayer2", false},
                                           SignCase{"TutorialOnline", "TutorialPlaySign", false, "TutorialRoom", true},
                                           SignCase{"HouseAlone", "HouseSign", true, "Game", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Every place has its sign; a place whose scene is not in the game (neither a content file nor a stand-in here)
// greys out, says so and takes no press, and the others open their place.
TEST(MapSigns, EveryPlaceHasASignAndOnlyShippedPlacesTakePresses) {
    MenuScene m;
    for (const char* shipped : {"Game", "Garden1", "Farm"}) m.Ship(shipped);
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    m.Click("PlayButton");
    m.Click("SinglePlayerButton");
    m.Step();  // the signs' start steps run in the frame after the map opens
    ASSERT_TRUE(m.Find("MapItems").ActiveSelf());
    for (const char* name :
         {"HouseSign", "GardenSign", "SchoolSign", "FarmSign", "PlaygroundSign", "SupermarketSign", "BeachSign"}) {
        SCOPED_TRACE(name);
        SceneObject* sign = m.Find("MapItems").FindChild(name);
        ASSERT_TRUE(sign);
        const std::optional<std::string> scene = MapItemClick::SceneForSign(name, true);
        ASSERT_TRUE(scene);
        // Asks the engine instead of using the list above, since a place may also come from a
        // content file. The expected state of each sign follows from this answer.
        const bool shipped = m.GetEngine().HasScene(*scene);
        EXPECT_EQ(sign->GetComponent<Button>()->Interactable(), shipped);
        // The Soon label is optional; where a sign has one, it must show exactly when the place
        // cannot be opened.
        if (SceneObject* soon = sign->FindChild("Soon")) {
            EXPECT_EQ(soon->ActiveSelf(), !shipped);
        }
        if (!shipped) {
            EXPECT_FALSE(sign->GetComponent<Button>()->Click());
        }
    }
    // Gives a wrongly accepted press time to load something before the scene is checked. The menu
    // must still be up here, because the farm sign is pressed next.
    m.Simulate(0.3f);
    EXPECT_EQ(m.GetScene().Name(), "VavEzoStart") << "a greyed sign launches nothing";
    EXPECT_TRUE(m.Find("MapItems").FindChild("FarmSign")->GetComponent<Button>()->Click());
    m.Simulate(0.3f);
    EXPECT_EQ(m.GetScene().Name(), "Farm");
}

TEST(MapSigns, ANameOffTheMapKeepsThePreviousChoice) {
    // SceneForSign needs no menu: it maps a sign's name and a single-player flag to a scene name.
    // An unknown name such as Moon gives an empty optional, not a default place.
    EXPECT_EQ(MapItemClick::SceneForSign("HousePlaySign", false), "GameMultiplayer");
    EXPECT_EQ(MapItemClick::SceneForSign("BeachSign", true), "Beach");
    EXPECT_FALSE(MapItemClick::SceneForSign("Moon", true));
    MenuScene m;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    StartUI::GameType = Mode::Multiplayer;
    // Set to a value that Moon could not have produced, so finding it unchanged shows that
    // StartLevel wrote nothing.
    menu->MultiplayerLevelLoadName = "FarmMultiplayer";
    MapItemClick click;
    m.Create("Sign").AddComponent<MapItemClick>().StartLevel("Moon");
    EXPECT_EQ(menu->MultiplayerLevelLoadName, "FarmMultiplayer");
}

struct RoomCase {
    const char* name;
    const char* room;
    bool launches;
};

class RoomNameTest : public ::testing::TestWithParam<RoomCase> {};

TEST_P(RoomNameTest, ACustomRoomNeedsMoreThanThreeCharacters) {
    const RoomCase& c = GetParam();
    MenuScene m;
    m.Ship("GardenMultiplayer2");
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    // Passing false opens the places for multiplayer, and the garden sign then picks
    // GardenMultiplayer2. The place has to be chosen before the room is made, as the room launch
    // loads it.
    menu->ShowPlacePanel(false);
    m.Find("GardenSign").GetComponent<MapItemClick>()->StartLevel("GardenSign");
    menu->CreateCustomRoomName->SetText(c.room);
    menu->CreateCustomMultiplayerRoom();
    m.Simulate(0.3f);
    EXPECT_EQ(m.GetScene().Name(), c.launches ? "GardenMultiplayer2" : "VavEzoStart");
    // A refused name must not be kept either: abc leaves the static field empty, while abcd is
    // stored and launches.
    EXPECT_EQ(StartUI::CustomMultiplayerRoomName, c.launches ? c.room : "");
}

// The wide names prove that characters are counted and not bytes. 猫 takes three bytes in UTF-8, so
// three of them make nine bytes and would pass a byte count, yet they must be refused.
INSTANTIATE_TEST_SUITE_P(Cases, RoomNameTest,
                         ::testing::Values(RoomCase{"ThreeLetters", "abc", false},
                                           RoomCase{"FourLetters", "abcd", true},
                                           RoomCase{"ThreeWideCharacters", "猫猫猫", false},
                                           RoomCase{"FourWideCharacters", "猫猫猫猫", true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(MenuRooms, TheRoomNameOutlivesTheMenuAndIsClearedWhenItStartsAgain) {
    MenuScene m;
    m.Ship("GardenMultiplayer2");
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    // Sets the place directly, without the map, because joining needs a level name to load.
    menu->MultiplayerLevelLoadName = "GardenMultiplayer2";
    menu->JoinCustomRoomName->SetText("Kittens");
    menu->JoinCustomMultiplayerGame();
    m.Simulate(0.3f);
    ASSERT_EQ(m.GetScene().Name(), "GardenMultiplayer2");
    EXPECT_FALSE(StartUI::Instance);
    EXPECT_EQ(StartUI::CustomMultiplayerRoomName, "Kittens") << "the lobby reads it after the menu has gone";
    // Opening the menu again is what clears the name; the change of scene above must leave it
    // alone.
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(StartUI::CustomMultiplayerRoomName, "");
}

TEST(MenuNames, AFirstStartMakesAndKeepsAPlayerName) {
    MenuScene m;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    const std::string name = Prefs().GetString("MultiplayerName");
    // rfind with position 0 can match only at the start, so this is a prefix test. Player_ has
    // seven characters, which is why the number is read from index 7: Player_1234 gives 1234.
    ASSERT_EQ(name.rfind("Player_", 0), 0u) << name;
    const int number = std::stoi(name.substr(7));
    EXPECT_GE(number, 1111);
    EXPECT_LE(number, 9998);
    EXPECT_EQ(menu->MultiplayerNameInput->GetText(), name);
    // The second opening must find the stored name and keep it instead of drawing a new number.
    ASSERT_TRUE(m.Open());
    EXPECT_EQ(Prefs().GetString("MultiplayerName"), name);
    // Fetched through Menu() because the earlier pointer belongs to the first opening.
    m.Menu()->MultiplayerNameText->SetText("Pounce");
    m.Menu()->StartMultiplayerGame();  // nothing chosen on the map: the name is kept, nothing loads
    EXPECT_EQ(Prefs().GetString("MultiplayerName"), "Pounce");
}

TEST(MenuQuality, TheSwitchStoresTheChoiceAndGreysTheOther) {
    MenuScene m;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    const glm::vec4 white(1.0f), grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(menu->HDQualityText->Color, white) << "HD until the player says otherwise";
    EXPECT_EQ(menu->SDQualityText->Color, grey);
    m.Click("SDButton");
    // The fallback passed to GetBool is the opposite of the expected value, here and after the HD
    // press, so a preference that was never stored fails the check.
    EXPECT_FALSE(PrefsCodec::GetBool("HDQualityPref", true));
    EXPECT_EQ(menu->HDQualityText->Color, grey);
    EXPECT_EQ(menu->SDQualityText->Color, white);
    m.Click("HDButton");
    EXPECT_TRUE(PrefsCodec::GetBool("HDQualityPref", false));
    EXPECT_EQ(menu->HDQualityText->Color, white);
}

TEST(MenuPhotos, TwoPhotosInOneVisitLeaveOneFile) {
    test::TempDir folder("bw-photos");
    MenuScene m;
    // Set before the menu opens so that photos land in the temporary folder, which must hold
    // nothing else for the file count to mean anything.
    AppPaths::SetPersistentDataPath(folder.Path());
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    m.Click("ChooseAccsButton");
    m.Click("PhotoButton");
    EXPECT_TRUE(m.Find("PhotoPanel").ActiveSelf());
    EXPECT_FALSE(m.Find("AccChoosePanel").ActiveSelf());
    EXPECT_EQ(m.TextOf("PetNameTitleText"), "Whiskers");
    m.Click("TakePhotoButton");
    m.Step(2);
    m.Click("TakePhotoButton");
    m.Step(2);
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        files.push_back(entry.path().filename().string());
    }
    // Both presses use the one photoFilename of this visit, so the second photo replaces the
    // first.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], menu->photoFilename);
    EXPECT_NE(files[0].find("_photo.png"), std::string::npos);
    EXPECT_TRUE(m.Find("PhotoSavedLabel").ActiveSelf());
    m.Simulate(2.1f);
    EXPECT_FALSE(m.Find("PhotoSavedLabel").ActiveSelf());
    m.Click("ClosePhotoButton");
    EXPECT_TRUE(m.Find("AccChoosePanel").ActiveSelf());
    // The path is static and would otherwise still name the temporary folder in later tests.
    AppPaths::SetPersistentDataPath({});
}

TEST(MenuCrossPromotion, TheRemoteSwitchShowsTheCanvasTwoSecondsIn) {
    for (bool on : {false, true}) {
        MenuScene m;
        RemoteSettings::SetBool("show_cross_promote_ad_android", on);
        ASSERT_TRUE(m.Open());
        // The two waits bracket the two-second mark: 1.9 s is just before it, and 1.9 + 0.2 = 2.1
        // s just after. Each pass builds a new MenuScene and sets the switch before opening, so
        // the count starts afresh.
        m.Simulate(1.9f);
        EXPECT_FALSE(m.Find("CrossPromoAdCanvas").ActiveSelf());
        m.Simulate(0.2f);
        EXPECT_EQ(m.Find("CrossPromoAdCanvas").ActiveSelf(), on);
    }
}

}  // namespace
}  // namespace bw
