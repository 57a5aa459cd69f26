/*
 * Covers the menu parts that show, hide or draw things by state: edition markers, the achievements
 * list, the collection's animal portraits, the tool that writes pet icons and the previews on the
 * carousel arrows. Most checks follow one pattern: set preferences or fields, open the menu or
 * create the object, step a frame, then read the objects. The icon tool takes its images from a
 * FrameSource, which FakeFrames supplies where files are expected. The carousel tests look for
 * shipped icons named by pet and accessory.
 */
#include "MenuScene.h"

#include "frontend/AnimalHeadImage.h"
#include "frontend/BuildMarkers.h"
#include "frontend/CarouselPortrait.h"
#include "frontend/PetScreenshotCreator.h"
#include "level/GameExtensions.h"
#include "level/PrefsCodec.h"
#include "platform/core/Engine.h"
#include "platform/graphics/FrameSource.h"
#include "platform/graphics/GraphicsSystem.h"
#include "platform/graphics/Texture.h"
#include "platform/scene/ContentPaths.h"
#include "platform/scene/Instantiate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LeaderboardServices.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace bw {
namespace {

using test::MenuScene;

// active is compared only when the object survives, so it has no effect in a row with destroyed
// set.
struct MarkerCase {
    const char* name;
    std::function<void(SceneObject&)> add;
    bool active;
    bool destroyed;
};

class MarkerTest : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTest, ActsOnItsObjectWhenCreated) {
    const MarkerCase& c = GetParam();
    MenuScene m;
    SceneObject& object = m.Create("EditionOnly");
    c.add(object);
    // Becomes empty when the object is destroyed. The plain reference must not be used after the
    // step, because one row removes its object.
    Ref<SceneObject> ref(object);
    m.Step();
    ASSERT_EQ(!ref, c.destroyed);
    if (ref) {
        EXPECT_EQ(ref->ActiveSelf(), c.active);
    }
}

// Builds a function that attaches a T with its default fields; a row that must set a field first
// writes its own lambda.
template <class T> std::function<void(SceneObject&)> Add() {
    return [](SceneObject& o) { o.AddComponent<T>(); };
}

// HideByEnv appears twice to show both outcomes: with its default Env the object is hidden, with
// IOS it stays. HideForTovrinAndroid is the row that destroys its object instead of only switching
// it off.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerTest,
    ::testing::Values(MarkerCase{"HideByEnvAndroid", Add<HideByEnv>(), false, false},
                      MarkerCase{"HideByEnvIOS",
                                 [](SceneObject& o) {
                                     o.SetActive(false);  // as loaded: the field is set before creation
                                     o.AddComponent<HideByEnv>().Env = HideByEnv::EnvType::IOS;
                                     o.SetActive(true);
                                 },
                                 true, false},
                      MarkerCase{"HideForNonAmazonUnderground", Add<HideForNonAmazonUnderground>(), false, false},
                      MarkerCase{"HideNotAmazonUnderground", Add<HideNotAmazonUnderground>(), false, false},
                      MarkerCase{"HideForNotTovrin", Add<HideForNotTovrin>(), false, false},
                      MarkerCase{"HideForNotXmas", Add<HideForNotXmas>(), false, false},
                      MarkerCase{"HideForTovrinAndroid", Add<HideForTovrinAndroid>(), false, true},
                      MarkerCase{"HideForAmazonAppstore", Add<HideForAmazonAppstore>(), true, false},
                      MarkerCase{"HideForAmazonUnderground", Add<HideForAmazonUnderground>(), true, false},
                      MarkerCase{"HideForTovrin", Add<HideForTovrin>(), true, false},
                      MarkerCase{"ShowForTovrin", Add<ShowForTovrin>(), true, false},
                      MarkerCase{"AltTextForTovrin", Add<AltTextForTovrin>(), true, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MenuAchievements, ThePanelListsTheCatalogueWithTicksFromEarlierRuns) {
    MenuScene m;
    PrefsCodec::SetBool("quillmoor_achievementTakeANap", true);  // completed in an earlier run
    ASSERT_TRUE(m.Open());
    LeaderboardServices* catalogue = LeaderboardServices::Instance.Get();
    ASSERT_TRUE(catalogue);
    // With the list in memory emptied, the tick found below can only come from the stored
    // preference.
    catalogue->CompletedAchivements.clear();  // as a level visit leaves it
    m.Click("AchievementsButton");
    m.Step();
    SceneObject& content = *m.Menu()->AchievementsScrollContent;
    const auto& rows = content.GetTransform().Children();
    // Compared with the catalogue first and then with a fixed number, so a lost catalogue entry is
    // noticed even when the panel agrees with it. 132 rows means indexes 0 to 131, the last one
    // read below.
    ASSERT_EQ(rows.size(), catalogue->AchievementsMap.Size());
    ASSERT_EQ(rows.size(), 132u);
    auto title = [&](size_t i) { return rows[i]->Object().FindChild("Title")->GetComponent<Text>()->GetText(); };
    auto ticked = [&](size_t i) { return rows[i]->Object().FindChild("TickImage")->GetComponent<Image>()->Enabled(); };
    EXPECT_EQ(title(0), "Annoy Boy");
    EXPECT_EQ(title(131), "Trolly Ride");
    // Each ticked row must be the nap and there must be exactly one, so a missing tick and a stray
    // one both fail.
    size_t ticks = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!ticked(i)) continue;
        ++ticks;
        EXPECT_EQ(title(i), "Nap Nap Time");
    }
    EXPECT_EQ(ticks, 1u);
    m.Click("AchievementsButton");  // opened again: the rows are made afresh, not added twice
    m.Step();
    EXPECT_EQ(content.GetTransform().Children().size(), 132u);
}

TEST(AnimalPortraits, ColourInAndWobbleOnceTheAnimalIsCollected) {
    MenuScene m;
    ASSERT_TRUE(m.Open());
    SceneObject& tiger = m.Find("Tiger");
    // Stays uncollected throughout, to show that only the collected animal changes.
    SceneObject& cow = m.Find("Cow");
    m.Click("CollectionButton");
    m.Step();
    EXPECT_TRUE(tiger.FindChild("QuestionMark")->ActiveSelf()) << "not collected yet";
    m.Click("CloseButton");  // hidden while the animal is collected
    // Written while the panel is closed, so the portrait has to look at the preference again when
    // it is next shown.
    PrefsCodec::SetBool("animal_unlocked_tiger", true);
    m.Menu()->ShowCollection();
    m.Step();
    EXPECT_FALSE(tiger.FindChild("QuestionMark")->ActiveSelf());
    EXPECT_EQ(tiger.GetComponent<Image>()->Color, glm::vec4(1.0f));
    EXPECT_TRUE(cow.FindChild("QuestionMark")->ActiveSelf());
    float lowest = 0, highest = 0;
    for (int i = 0; i < 40; ++i) {
        m.Step();
        // eulerAngles returns radians, and the limits below are in degrees.
        const float z = glm::degrees(glm::eulerAngles(tiger.GetTransform().LocalRotation()).z);
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    // Frames only sample the swing and may miss its very top, hence the tolerance of one degree.
    // Forty frames must include both ends.
    EXPECT_NEAR(highest, 10.0f, 1.0f);
    EXPECT_NEAR(lowest, -10.0f, 1.0f);
    EXPECT_FLOAT_EQ(glm::eulerAngles(cow.GetTransform().LocalRotation()).z, 0.0f);
}

// Hands the portrait tool a frame as a window would.
class FakeFrames : public FrameSource {
  public:
    // Gives a texture of the size asked for, with 8 in place of a side that is zero or less: 0 by
    // 64 becomes 8 by 64.
    std::shared_ptr<Texture> ReadFrame(const RenderSnapshot&, int width, int height) override {
        return std::make_shared<Texture>(width > 0 ? width : 8, height > 0 ? height : 8);
    }
};

// Builds the tool with the first pets and accessories of the two name lists. Each list has four
// names, so neither count may exceed four. The caller still has to set OutputFolder before the
// first step.
SceneObject& PortraitScene(MenuScene& m, int pets, int accessories) {
    SceneObject& tool = m.Create("PortraitTool");
    auto& creator = tool.AddComponent<PetScreenshotCreator>();
    creator.QuitWhenDone = false;
    creator.PetSitPoint = m.Create("SitPoint");
    const char* petNames[] = {"Sammy", "Whiskers", "Tabby", "Rex"};
    const char* accNames[] = {"TopHat", "PartyHat", "Glasses", "Moustache"};
    for (int i = 0; i < pets; ++i)
        creator.Pets.emplace_back(*Instantiate(m.GetScene(), std::string("pets/") + petNames[i]));
    for (int i = 0; i < accessories; ++i) {
        creator.Accessories.emplace_back(*Instantiate(m.GetScene(), std::string("Accessories/") + accNames[i]));
    }
    return tool;
}

TEST(PetPortraits, OneIconPerPetAndAccessoryInAboutThreeSeconds) {
    test::TempDir folder("bw-icons");
    MenuScene m;
    // Without this source the tool has no picture to save, which is the case the headless test
    // covers.
    m.GetEngine().GetSubsystem<GraphicsSystem>()->SetFrameSource(std::make_unique<FakeFrames>());
    SceneObject& tool = PortraitScene(m, 3, 4);
    auto* creator = tool.GetComponent<PetScreenshotCreator>();
    creator->OutputFolder = (folder.Path() / "chat_icons").string();
    // Three pets with four accessories make 12 icons. Being unfinished at 2.8 s and finished by
    // 2.8 + 0.8 = 3.6 s puts the pace at roughly a quarter of a second for each.
    m.Simulate(2.8f);
    EXPECT_FALSE(creator->Done());
    m.Simulate(0.8f);
    ASSERT_TRUE(creator->Done());
    EXPECT_EQ(creator->Written().size(), 12u);
    // Files are named pet, underscore, accessory. The two looked up belong to the second and third
    // pets, so the tool must have moved past the first.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "chat_icons" / "Whiskers_Glasses.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "chat_icons" / "Tabby_Moustache.png"));
}

TEST(PetPortraits, AHeadlessRunSaysWhyItWritesNothing) {
    test::TempDir folder("bw-icons");
    MenuScene m;
    SceneObject& tool = PortraitScene(m, 1, 2);
    auto* creator = tool.GetComponent<PetScreenshotCreator>();
    creator->OutputFolder = (folder.Path() / "chat_icons").string();
    m.Simulate(1.0f);
    // The tool must still finish when it cannot draw, or whoever waits for Done would wait for
    // ever. It reports the reason in the log and does not even create the output folder.
    EXPECT_TRUE(creator->Done());
    EXPECT_TRUE(creator->Written().empty());
    EXPECT_TRUE(m.Logs().Contains("no renderer in this run"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "chat_icons"));
}

// The menu's pets run Whiskers, Tabby, Sammy, Rex; its accessories None, TopHat, PartyHat, Glasses, Moustache.
// Null: that arrow's panel is closed.
struct ArrowPortraits {
    const char* when;
    std::vector<const char*> clicks;
    // Each of these four is an icon's file name without folder or extension, in the form pet,
    // underscore, accessory.
    const char* petPrev;
    const char* petNext;
    const char* accPrev;
    const char* accNext;
};

TEST(CarouselPortraits, EachArrowShowsWhatItBringsInAndFollowsEveryStep) {
    // Both carousels wrap. From Whiskers, the previous pet is Rex and the next is Tabby. Two
    // accessory steps go from None over TopHat to PartyHat, whose neighbours are TopHat and
    // Glasses. A pet arrow keeps the accessory now worn and an accessory arrow keeps the current
    // pet, as in Rex_PartyHat and Tabby_Glasses.
    const std::vector<ArrowPortraits> cases = {
        {"at the start", {}, "Rex_None", "Tabby_None", nullptr, nullptr},
        {"one pet on", {"PetNextButton"}, "Whiskers_None", "Sammy_None", nullptr, nullptr},
        {"wrapped to the last pet", {"PetPrevButton"}, "Sammy_None", "Whiskers_None", nullptr, nullptr},
        {"the accessories", {"ChooseAccsButton"}, nullptr, nullptr, "Whiskers_Moustache", "Whiskers_TopHat"},
        {"the party hat on the second pet",
         {"PetNextButton", "ChooseAccsButton", "AccNextButton", "AccNextButton"},
         nullptr,
         nullptr,
         "Tabby_TopHat",
         "Tabby_Glasses"},
        {"back to the pets in the party hat",
         {"ChooseAccsButton", "AccNextButton", "AccNextButton", "ChoosePetButton"},
         "Rex_PartyHat",
         "Tabby_PartyHat",
         nullptr,
         nullptr},
    };
    for (const ArrowPortraits& c : cases) {
        SCOPED_TRACE(c.when);
        // A new menu for each case, so the clicks are counted from Whiskers with no accessory.
        MenuScene m;
        ASSERT_TRUE(m.Open());
        for (const char* button : c.clicks) m.Click(button);
        m.Step();
        const std::vector<std::pair<const char*, const char*>> arrows = {{"PetPrevButton", c.petPrev},
                                                                         {"PetNextButton", c.petNext},
                                                                         {"AccPrevButton", c.accPrev},
                                                                         {"AccNextButton", c.accNext}};
        for (const auto& [arrow, icon] : arrows) {
            SceneObject* portrait = GameExtensions::FindChildByName(&m.Find(arrow), "Portrait");
            ASSERT_NE(portrait, nullptr) << arrow;
            if (!icon) {
                // Asks about the whole hierarchy because it is the panel above that is closed; the
                // portrait's own flag may still be on.
                EXPECT_FALSE(portrait->ActiveInHierarchy()) << arrow;
                continue;
            }
            const std::string expected = std::string("textures/portraits/") + icon + ".png";
            // Compares the component's record and the sprite actually set, then makes sure the
            // path leads to a real file.
            EXPECT_EQ(portrait->GetComponent<CarouselPortrait>()->Shown(), expected) << arrow;
            EXPECT_EQ(portrait->GetComponent<Image>()->Sprite, expected) << arrow;
            EXPECT_TRUE(std::filesystem::is_regular_file(ContentPaths::Resolve(expected))) << expected << " is shipped";
        }
    }
}

TEST(CarouselPortraits, APressOnAPortraitStepsLikeItsArrowAndAPairWithoutAnIconHides) {
    MenuScene m;
    StartUI* menu = m.Open();
    ASSERT_TRUE(menu);
    SceneObject* portrait = GameExtensions::FindChildByName(&m.Find("PetNextButton"), "Portrait");
    ASSERT_NE(portrait, nullptr);
    // Uses the portrait's own button, which must move the index from 0 to 1 just as the arrow
    // beneath it would.
    portrait->GetComponent<Button>()->Click();
    EXPECT_EQ(menu->currentPetIndex, 1);

    // A folder without icons stands for a pair that was never drawn. The portrait picks up the
    // change on the next step and must turn its image off, not keep the old icon.
    portrait->GetComponent<CarouselPortrait>()->Folder = "textures/no-portraits-here";
    m.Step();
    EXPECT_EQ(portrait->GetComponent<CarouselPortrait>()->Shown(), "");
    EXPECT_FALSE(portrait->GetComponent<Image>()->Enabled());
}

}  // namespace
}  // namespace bw
