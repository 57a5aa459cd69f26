// What every place in the level order shares: its scene file is there, it loads and runs with no warning, and it
// has the parts any place needs (one level controller on the pet, coins and diamonds, a dozen kinds of things to
// do, the HUD and cameras the game looks up by name). A place whose file has not been written yet is skipped by name,
// so each place joins by existing.

#include "PlaceRuns.h"
#include "Runner.h"

#include "frontend/ButtonBounce.h"
#include "interactions/Interaction.h"
#include "level/Coin.h"
#include "level/CoinsManager.h"
#include "level/Diamond.h"
#include "level/Game.h"
#include "level/LevelSequence.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/TouchButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountingText.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldAnchor.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bw {
namespace {

using test::LinesAtLevel;

bool SceneFileExists(const std::string& scene) {
    return std::filesystem::exists(test::SourceDir() / "content/scenes" / (scene + ".json"));
}

class EveryPlace : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (!SceneFileExists(GetParam())) GTEST_SKIP() << GetParam() << ".json is not written yet";
    }
};

TEST_P(EveryPlace, LoadsAndRunsFiveSecondsWithNoWarningOrError) {
    const Runner::Outcome out = Runner(test::PlaceRun(GetParam(), 300)).Execute();
    ASSERT_EQ(out.exitCode, 0) << out.error;
    EXPECT_FALSE(out.report.contains("error"));
    EXPECT_EQ(LinesAtLevel(out.report, "error"), std::vector<std::string>{});
    EXPECT_EQ(LinesAtLevel(out.report, "warning"), std::vector<std::string>{});
}

TEST_P(EveryPlace, HasOneLevelControllerOnThePetCoinsDiamondsAndADozenKindsOfThingsToDo) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace(GetParam()));
    const std::vector<Game*> games = ctx.GetScene().FindComponents<Game>(true);
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0]->Object().Name(), "CharController");
    EXPECT_GE(ctx.GetScene().FindComponents<Coin>(true).size(), 5u);
    EXPECT_GE(ctx.GetScene().FindComponents<Diamond>(true).size(), 1u);
    std::set<std::string> kinds;
    for (const Interaction* kind : ctx.GetScene().FindComponents<Interaction>(true)) kinds.insert(kind->TypeName());
    EXPECT_GE(kinds.size(), 12u) << ::testing::PrintToString(kinds);
}

// What the game's code finds by name in any place, with its tag and whether it starts active: the pet, the HUD's
// controls, labels and panels, and the cameras. Each place's own tests list what is particular to it.
TEST_P(EveryPlace, HasThePetTheHudAndTheCamerasTheGameLooksUpByName) {
    test::ExpectNamedObjects(GetParam(), {
                                             {"CharController", "Player", true},
                                             {"Move_Turn_Joystick", "Untagged", true},
                                             {"JumpButton", "Untagged", true},
                                             {"PunchButton", "Untagged", true},
                                             {"ActionButton", "Untagged", false},
                                             {"StopButton", "Untagged", false},
                                             {"TotalScoreText", "Untagged", true},
                                             {"LoadingLabel", "Untagged", false},
                                             {"GameTalkText", "Untagged", true},
                                             {"TutorialPanel", "Untagged", false},
                                             {"LevelUnlockedPanel", "Untagged", false},
                                             {"Main Camera", "MainCamera", true},
                                             {"Multipurpose Camera Rig", "Untagged", true},
                                         });
}

// The feel every place shares: every button and on-screen button bounces when pressed, the score, coin and
// diamond counters count up, and the "!" marker stands over whoever reacts.
TEST_P(EveryPlace, ButtonsBounceCountersCountUpAndTheMarkerStandsOverTheHead) {
    test::GameSceneContext ctx;
    ASSERT_TRUE(ctx.LoadPlace(GetParam()));
    const Scene& scene = ctx.GetScene();
    std::vector<const SceneObject*> pressable;
    for (const Button* b : scene.FindComponents<Button>(true)) pressable.push_back(&b->Object());
    for (const TouchButton* b : scene.FindComponents<TouchButton>(true)) pressable.push_back(&b->Object());
    EXPECT_GE(pressable.size(), 4u);
    for (const SceneObject* o : pressable) EXPECT_TRUE(o->GetComponent<ButtonBounce>()) << o->Name();

    const Game& game = *scene.FindComponents<Game>(true).at(0);
    const CoinsManager* coins = scene.FindComponent<CoinsManager>(true);
    ASSERT_NE(coins, nullptr);
    for (const Text* counter : {game.TotalScoreText.Get(), coins->CoinsText.Get(), coins->DiamondsText.Get()}) {
        ASSERT_NE(counter, nullptr);
        EXPECT_TRUE(counter->GetComponent<CountingText>()) << counter->Object().Name();
    }
    ASSERT_NE(game.ExclamationLabel.Get(), nullptr);
    EXPECT_TRUE(game.ExclamationLabel->GetComponent<WorldAnchor>());
}

// Each kind of interaction that plays a sound has one of its own in every place, so the kinds sound apart; a kind
// that never starts its sound names none. SimpleInteraction, the general-purpose kind, may take any clip but no
// other kind's.
TEST(EveryPlaceTogether, EachKindThatSoundsHasOneSoundOfItsOwnAndEverySoundIsThere) {
    std::map<std::string, std::set<std::string>> byKind;
    for (const std::string& place : LevelSequence::SceneOrder()) {
        if (!SceneFileExists(place)) continue;
        test::GameSceneContext ctx;
        ASSERT_TRUE(ctx.LoadPlace(place));
        for (const Interaction* kind : ctx.GetScene().FindComponents<Interaction>(true)) {
            if (!kind->InteractionAudio.empty()) byKind[kind->TypeName()].insert(kind->InteractionAudio);
        }
    }
    ASSERT_GE(byKind.size(), 15u);
    std::map<std::string, std::string> owner;
    for (const auto& [kind, sounds] : byKind) {
        for (const std::string& sound : sounds) {
            EXPECT_TRUE(AudioClipLibrary::Instance().Load(sound, kind)) << kind << " names " << sound;
        }
        if (kind == "SimpleInteraction") continue;
        EXPECT_EQ(sounds.size(), 1u) << kind << " sounds as " << ::testing::PrintToString(sounds);
        for (const std::string& sound : sounds) {
            const auto [it, fresh] = owner.emplace(sound, kind);
            EXPECT_TRUE(fresh) << kind << " and " << it->second << " both sound as " << sound;
        }
    }
    for (const std::string& sound : byKind["SimpleInteraction"]) {
        EXPECT_FALSE(owner.contains(sound)) << "SimpleInteraction borrows " << owner[sound] << "'s " << sound;
    }
}

INSTANTIATE_TEST_SUITE_P(LevelOrder, EveryPlace, ::testing::ValuesIn(LevelSequence::SceneOrder()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace bw
