#include "frontend/StartUI.h"
#include "multiplayer/MultiplayerCoin.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameSetup.h"
#include "multiplayer/MultiplayerTimer.h"
#include "multiplayer/NetworkInteraction.h"
#include "multiplayer/NetworkItemCollission.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/room/NetworkAnimator.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomService.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "server/RoomServer.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <thread>

namespace bw::test {
namespace {

constexpr const char* cScene = "GardenMultiplayer2";
constexpr const char* cVersion = "20.GardenMultiplayer2";

// The Garden's multiplayer scene on a room server of the test's own (loopback, ephemeral port), with other
// players driven by hand as bare room clients. The round clock is the server's, so a test moves a round on by
// writing its start time ("st") into the past, as any client of the room can.
class Match : public ::testing::Test {
  protected:
    Match() {
        room::RoomServerConfig config;
        config.tickSeconds = 0.01;
        server = std::make_unique<room::RoomServer>(config);
        std::string error;
        EXPECT_TRUE(server->StartThread(&error)) << error;
        ctx = std::make_unique<GameSceneContext>();
        Service().SetServer("127.0.0.1:" + std::to_string(server->Port()));
        StartUI::CustomMultiplayerRoomName = "Match";
    }
    ~Match() override {
        for (auto& p : peers) p->Disconnect();
        ctx.reset();
    }

    RoomService& Service() { return *ctx->GetEngine().GetSubsystem<RoomService>(); }
    MultiplayerTimer& Timer() { return *ctx->GetScene().FindComponent<MultiplayerTimer>(true); }
    MultiplayerGame& Own() { return *MultiplayerGame::Instance.Get(); }
    Text& Label(const char* name) { return *ctx->Find(name).GetComponent<Text>(); }
    Text& ResultList() { return *ctx->Find("ResultPanel").FindChild("ScoreText")->GetComponent<Text>(); }

    // Frames (and every peer) until the condition holds; the 30 s bound only ends a run that is going wrong.
    bool StepUntil(const std::function<bool()>& done) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            ctx->Step();
            for (auto& p : peers) p->Service();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void Join() {
        ASSERT_TRUE(ctx->LoadPlace(cScene));
        ASSERT_TRUE(StepUntil([&] { return MultiplayerGame::Instance.Get() != nullptr; }));
    }
    room::RoomClient& AddPeer(const std::string& nick) {
        peers.push_back(std::make_unique<room::RoomClient>());
        room::RoomClient& p = *peers.back();
        EXPECT_TRUE(p.Connect("127.0.0.1", server->Port(), RoomService::ApplicationId(), cVersion, nick));
        EXPECT_TRUE(StepUntil([&] { return p.IsConnected(); }));
        p.JoinOrCreateRoom("Match", 10);
        EXPECT_TRUE(StepUntil([&] { return p.InRoom() && p.ServerTime() > 0.0001; }));
        return p;
    }
    void SetScore(room::RoomClient& p, wire::Value score) { p.SetPlayerProperties({{"score", std::move(score)}}); }
    // Moves the round so that `left` seconds of it remain.
    void RoundLeft(room::RoomClient& p, double left) {
        double st = p.ServerTime() - MultiplayerTimer::SecondsPerTurn + left;
        p.SetRoomProperties({{"st", wire::Value(st)}});
        ASSERT_TRUE(StepUntil([&] { return std::abs(Timer().StartTime - st) < 1e-6; }));
    }
    size_t LinesWith(std::string_view text) {
        size_t n = 0;
        for (const LogLine& line : ctx->Logs().Lines()) n += line.text == text;
        return n;
    }
    int OwnScoreProperty() { return MultiplayerGame::ReadScore(Service().LocalPlayer().properties); }
    uint32_t PetViewOf(const room::RoomClient& p) const {
        return static_cast<uint32_t>(p.LocalActor()) * wire::ViewsPerActor + 1;
    }

    std::unique_ptr<room::RoomServer> server;
    std::unique_ptr<GameSceneContext> ctx;
    std::vector<std::unique_ptr<room::RoomClient>> peers;
};

TEST_F(Match, ARoundRunsFromStartToTheRankedResultAndTheMasterRestartsIt) {
    Join();
    // Alone in the room: no round, even when the three-second check finds none.
    ctx->Simulate(3.5f);
    EXPECT_TRUE(ctx->Logs().Contains("forcing StartRoundNow as no one has started"));
    EXPECT_EQ(Timer().StartTime, 0);
    room::RoomClient& ann = AddPeer("Ann");
    room::RoomClient& bob = AddPeer("Bob");
    // The master (this client, first in) starts the round at the next check.
    Timer().CheckGameStart();
    ASSERT_TRUE(StepUntil([&] { return Timer().StartTime > 0; }));
    ASSERT_TRUE(
        StepUntil([&] { return Label("TimerText").GetText() == "2:59" || Label("TimerText").GetText() == "3:00"; }));

    SetScore(ann, int32_t{40});
    SetScore(bob, int32_t{75});
    // Two scores in one frame, within one round trip: both count.
    Own().ShowScore("Crate", 25);
    Own().ShowScore("Pad", 25);
    EXPECT_EQ(Own().RoundScore(), 50);
    ASSERT_TRUE(StepUntil([&] { return OwnScoreProperty() == 50; }));
    const std::string me = MultiplayerGame::PlayerName;
    const std::string ranked =
        "1:  Bob\t <i>75</i>\n<color=#ffffffff>2:  " + me + "\t <i>50</i></color>\n3:  Ann\t <i>40</i>\n";
    ASSERT_TRUE(StepUntil([&] { return Own().GetScores(false) == ranked; }));
    ASSERT_TRUE(StepUntil([&] { return Label("ScoreText").GetText() == ranked; }));  // the live list, every second

    RoundLeft(ann, 0);
    ASSERT_TRUE(StepUntil([&] { return !Own().gameRunning; }));
    // The screen counts down in game time, which this test runs faster than the room's clock: the clock is
    // moved past the end of the round, so that the end is not seen again when the screen closes.
    RoundLeft(ann, -5);
    EXPECT_TRUE(ctx->Find("ResultPanel").ActiveSelf());
    EXPECT_EQ(ResultList().GetText(), ranked);
    EXPECT_FALSE(ctx->Find("Move_Turn_Joystick").ActiveSelf());
    EXPECT_FALSE(ctx->Find("JumpButton").ActiveSelf());
    EXPECT_EQ(Label("RestartText").GetText().rfind("Restarting in 1", 0), 0u) << Label("RestartText").GetText();
    ctx->Simulate(21.0f);
    EXPECT_FALSE(ctx->Find("ResultPanel").ActiveSelf());
    EXPECT_TRUE(ctx->Find("Move_Turn_Joystick").ActiveSelf());
    EXPECT_TRUE(Own().gameRunning);
    EXPECT_EQ(Own().RoundScore(), 0);
    ASSERT_TRUE(StepUntil([&] { return OwnScoreProperty() == 0; }));
    EXPECT_EQ(LinesWith("EndGame"), 1u);

    // The result screen's time is over on the room's clock: the master writes the next round's start.
    RoundLeft(ann, -20.5);
    const double before = Timer().StartTime;
    ASSERT_TRUE(StepUntil([&] { return Timer().StartTime > before + 100; }));
    EXPECT_TRUE(ctx->Logs().Contains("Restart Level"));
    ASSERT_TRUE(
        StepUntil([&] { return Label("TimerText").GetText() == "2:59" || Label("TimerText").GetText() == "3:00"; }));
}

TEST_F(Match, WhenTheMasterLeavesTheNewMasterRestartsTheRound) {
    room::RoomClient& ann = AddPeer("Ann");  // first in: the master
    Join();
    // The joiner finds no round in a room of two and starts one itself.
    ASSERT_TRUE(StepUntil([&] { return Timer().StartTime > 0; }));
    EXPECT_FALSE(Service().IsMasterClient());
    AddPeer("Bob");
    RoundLeft(ann, 0);
    ASSERT_TRUE(StepUntil([&] { return !Own().gameRunning; }));
    // Ann leaves during the result screen; the round's clock runs on past the screen's twenty seconds.
    peers.front()->SetRoomProperties({{"st", wire::Value(ann.ServerTime() - MultiplayerTimer::SecondsPerTurn - 20.5)}});
    ASSERT_TRUE(StepUntil([&] { return Timer().Remaining().value_or(0) < -20; }));
    const double before = Timer().StartTime;
    peers.front()->Disconnect();
    ASSERT_TRUE(StepUntil([&] { return Service().IsMasterClient(); }));
    ASSERT_TRUE(StepUntil([&] { return Timer().StartTime > before + 100; }));
}

TEST_F(Match, ALateJoinerSeesEveryPetDressedAndNamedTheScoresAndTheTimeLeft) {
    room::RoomClient& pip = AddPeer("Pip");
    pip.Instantiate("Multiplayer_CharController", 0, {0, 0.05f, 12}, {}, {PetViewOf(pip)});
    pip.SendRpc(PetViewOf(pip), "LoadPet", wire::RpcTarget::AllViaServer, true, {"Rex"});
    pip.SendRpc(PetViewOf(pip), "LoadAccessories", wire::RpcTarget::AllViaServer, true, {"Rex", "TopHat"});
    pip.SendRpc(PetViewOf(pip), "SetName", wire::RpcTarget::Others, true, {"Pip"});
    SetScore(pip, int32_t{30});
    pip.SetRoomProperties({{"st", wire::Value(pip.ServerTime() - MultiplayerTimer::SecondsPerTurn + 10.5)}});
    Join();
    MultiplayerGame* theirs = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        NetworkView* v = Service().FindView(PetViewOf(pip));
        theirs = v ? v->GetComponent<MultiplayerGame>() : nullptr;
        return theirs && !theirs->ShownName.empty();
    }));
    EXPECT_EQ(theirs->LoadedPet, "Rex");
    EXPECT_EQ(theirs->LoadedAccessory, "TopHat");
    EXPECT_EQ(theirs->ShownName, "Pip");
    const std::string& timeLeft = Label("TimerText").GetText();
    EXPECT_TRUE(timeLeft == "0:10" || timeLeft == "0:09") << timeLeft;
    ASSERT_TRUE(StepUntil([&] { return Label("ScoreText").GetText().find("1:  Pip\t <i>30</i>\n") == 0; }));
}

TEST_F(Match, ScoresAndStartTimesFromPeersAreReadSafelyAndNamesCannotForgeLines) {
    // The server refuses names with control characters; markup passes it.
    room::RoomClient& eve = AddPeer("<color=#ff0000ff>Eve</color> 1:  Eve <i>999</i>");
    SetScore(eve, std::string("lots"));
    Join();
    ASSERT_TRUE(StepUntil([&] { return Timer().StartTime > 0; }));
    const double start = Timer().StartTime;
    eve.SetRoomProperties({{"st", wire::Value(std::string("soon"))}});
    ASSERT_TRUE(StepUntil([&] { return ctx->Logs().Contains("Room property \"st\" is not a finite number"); }));
    EXPECT_EQ(Timer().StartTime, start);
    std::string list;
    ASSERT_TRUE(StepUntil([&] {
        list = Own().GetScores(false).value_or("");
        return list.find("Eve") != std::string::npos;
    }));
    // Two players, two lines; the peer's score is not a number and counts 0; its markup is shown as text.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2);
    EXPECT_EQ(list.find("<color=#ff0000ff>"), std::string::npos);
    EXPECT_NE(list.find("(color=#ff0000ff)Eve(/color) 1:  Eve (i)999(/i)\t <i>0</i>"), std::string::npos) << list;
    EXPECT_EQ(MultiplayerGame::ListName("a\tb\nc\rd"), "a b c d");
    // Another player's copy has no list of its own.
    NetworkView* v = nullptr;
    eve.Instantiate("Multiplayer_CharController", 0, {0, 0.05f, 12}, {}, {PetViewOf(eve)});
    ASSERT_TRUE(StepUntil([&] { return (v = Service().FindView(PetViewOf(eve))) != nullptr; }));
    EXPECT_FALSE(v->GetComponent<MultiplayerGame>()->GetScores(false).has_value());
}

TEST_F(Match, ACoinPaysOnlyTheClientWhosePetTookItOnceUntilItComesBack) {
    Join();
    room::RoomClient& pip = AddPeer("Pip");
    pip.Instantiate("Multiplayer_CharController", 0, {0, 0.05f, 30}, {}, {PetViewOf(pip)});
    NetworkView* theirs = nullptr;
    ASSERT_TRUE(StepUntil([&] { return (theirs = Service().FindView(PetViewOf(pip))) != nullptr; }));
    auto* coin = ctx->Find("Coin1").GetComponent<MultiplayerCoin>();
    ASSERT_NE(coin, nullptr);
    const int before = KeyValueStore::Current().GetInt("CoinsPrefsKey", 0);

    // Another player's pet passing through: nothing on this client.
    coin->OnTriggerEnter(*theirs->GetComponent<CapsuleCollider>());
    EXPECT_FALSE(coin->Taken());
    // This client's pet walks into it, with its body and a collider of one of its children in one step.
    SceneObject& pet = Own().Object();
    pet.GetTransform().SetPosition(coin->GetTransform().Position() - glm::vec3(0, 0.3f, 0));
    ASSERT_TRUE(StepUntil([&] { return coin->Taken(); }));
    SceneObject& part = ctx->GetScene().CreateObject("Paw", &pet);
    auto& pawCollider = part.AddComponent<BoxCollider>();
    coin->OnTriggerEnter(pawCollider);
    ctx->Step(3);
    EXPECT_EQ(KeyValueStore::Current().GetInt("CoinsPrefsKey", 0), before + 25);
    EXPECT_EQ(LinesWith("Add Coins 25"), 1u);
    EXPECT_EQ(Label("CoinsLabel").GetText(), std::to_string(before + 25));
    EXPECT_FALSE(coin->GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(coin->GetComponentInChildren<MeshRenderer>()->Enabled());

    // The other player's reset (it took the coin too, on its own client) brings it back here as well.
    pet.GetTransform().SetPosition({0, 0.05f, 20});
    pip.SendRpc(static_cast<uint32_t>(coin->GetComponent<NetworkView>()->ViewId), "SetPosRotNetwork",
                wire::RpcTarget::AllViaServer, true, {});
    ASSERT_TRUE(StepUntil([&] { return !coin->Taken(); }));
    EXPECT_TRUE(coin->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(coin->GetComponentInChildren<MeshRenderer>()->Enabled());
    // This client's own reset comes 20 s after its pick-up, through the room.
    coin->OnTriggerEnter(*Own().GetComponent<CapsuleCollider>());
    EXPECT_TRUE(coin->Taken());
    ctx->Simulate(20.5f);
    ASSERT_TRUE(StepUntil([&] { return !coin->Taken(); }));
    EXPECT_EQ(KeyValueStore::Current().GetInt("CoinsPrefsKey", 0), before + 50);
}

TEST_F(Match, PropsFlyAndScoreOnceForTheBumperAndPadsScoreOncePerScene) {
    Join();
    auto* crate = ctx->Find("Crate1").GetComponent<NetworkItemCollission>();
    ASSERT_NE(crate, nullptr);
    Contact bump;
    bump.otherObject = &Own().Object();
    crate->OnContactEnter(bump);
    crate->OnContactEnter(bump);
    EXPECT_TRUE(crate->Collided);
    EXPECT_FALSE(crate->GetComponent<RigidBody>()->IsKinematic());
    EXPECT_EQ(Own().RoundScore(), 25);
    // A collider tagged "Player" that belongs to no networked pet: no score, no sound, no crash.
    SceneObject& stray = ctx->GetScene().CreateObject("StrayPlayerTag");
    stray.SetTag("Player");
    bump.otherObject = &stray;
    NetworkItemCollission* other = ctx->Find("Crate2").GetComponent<NetworkItemCollission>();
    other->OnContactEnter(bump);
    EXPECT_FALSE(other->Collided);

    // Put back after its time, and can be knocked again; one that stays knocked never comes back.
    other->DoResetAfterTime = false;
    bump.otherObject = &Own().Object();
    other->OnContactEnter(bump);
    const glm::vec3 home = crate->initialPos;
    crate->GetTransform().SetPosition(home + glm::vec3(0, 2, 0));
    ctx->Simulate(10.5f);
    ASSERT_TRUE(StepUntil([&] { return !crate->Collided; }));
    EXPECT_LT(glm::distance(crate->GetTransform().Position(), home), 0.3f);
    EXPECT_TRUE(other->Collided);
    EXPECT_EQ(Own().RoundScore(), 50);

    auto* pad = ctx->Find("JumpPad1").GetComponent<NetworkJumpInteraction>();
    auto* record = pad->GetComponent<NetworkItemInteract>();
    pad->OnTriggerEnter(*Own().GetComponent<CapsuleCollider>());
    pad->OnTriggerEnter(*Own().GetComponent<CapsuleCollider>());
    EXPECT_TRUE(record->Interacted);
    EXPECT_EQ(Own().RoundScore(), 50 + record->CollisionScore);
}

TEST_F(Match, AnotherPlayersPetFollowsItsOwnersAnimatorFiringEachTriggerOnce) {
    Join();
    room::RoomClient& pip = AddPeer("Pip");
    pip.Instantiate("Multiplayer_CharController", 0, {0, 0.05f, 12}, {}, {PetViewOf(pip)});
    pip.SendRpc(PetViewOf(pip), "LoadPet", wire::RpcTarget::AllViaServer, true, {"Rex"});
    NetworkView* copy = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        copy = Service().FindView(PetViewOf(pip));
        return copy && copy->ObservedAnimator;
    }));
    // The owner's side: this client's own pet writes its animator with its pose, each change a few times over.
    NetworkView& mine = *Own().View();
    NetworkAnimator& sync = *mine.ObservedAnimator;
    EXPECT_TRUE(sync.Discrete);
    Animator& ownAnimator = *sync.Target();
    const size_t still = mine.WriteState(1.0).size();
    ownAnimator.SetFloat("move_speed", 0.6f);
    ownAnimator.SetTrigger("trigger_punch");
    std::vector<std::string> updates;
    for (int i = 0; i < NetworkAnimator::ResendCount + 1; ++i) updates.push_back(mine.WriteState(2.0 + i));
    EXPECT_GT(updates[0].size(), still);
    EXPECT_EQ(updates.back().size(), still);  // nothing new to say

    // Those updates reach the copy of a pet, as they would from its owner through the room: one per server
    // tick (the server passes on the newest update of each view per tick).
    Animator& theirs = *copy->ObservedAnimator->Target();
    auto deliver = [&](const std::string& update) {
        pip.SendState(PetViewOf(pip), update);
        int frames = 0;
        StepUntil([&] { return ++frames > 30; });
    };
    for (const std::string& update : updates) deliver(update);
    EXPECT_FLOAT_EQ(theirs.GetFloat("move_speed"), 0.6f);
    EXPECT_EQ(theirs.TriggerCount("trigger_punch"), 1);  // sent three times, fired once
    ownAnimator.SetTrigger("trigger_punch");
    deliver(mine.WriteState(9.0));
    EXPECT_EQ(theirs.TriggerCount("trigger_punch"), 2);
    // A block that cannot be read leaves the copy as it was.
    std::string broken = mine.WriteState(10.0);
    broken.back() ^= 0x7f;
    broken += "junk";
    deliver(broken);
    EXPECT_EQ(theirs.TriggerCount("trigger_punch"), 2);
}

TEST_F(Match, EveryPlacesMultiplayerSceneSeatsAPlayerWithTheMatchAndItsPickups) {
    for (const char* scene : {"GameMultiplayer", "GardenMultiplayer2", "ClassroomMultiplayer", "FarmMultiplayer",
                              "PlaygroundMultiplayer", "SupermarketMultiplayer", "BeachMultiplayer"}) {
        SCOPED_TRACE(scene);
        StartUI::CustomMultiplayerRoomName = std::string("Tour-") + scene;
        ASSERT_TRUE(ctx->LoadPlace(scene));
        ASSERT_TRUE(StepUntil([&] { return MultiplayerGame::Instance.Get() != nullptr; }));
        EXPECT_EQ(Service().RoomName(), std::string("Tour-") + scene);
        for (const char* name : {"TimerText", "ScoreText", "ScorePanel", "ResultPanel", "RestartText",
                                 "ScoreTextParent", "CoinsLabel", "MultiplayerTimer"})
            EXPECT_NE(ctx->GetScene().Find(name, true), nullptr) << name;
        auto coins = ctx->GetScene().FindComponents<MultiplayerCoin>(true);
        EXPECT_GE(coins.size(), 3u);
        EXPECT_GE(ctx->GetScene().FindComponents<NetworkItemCollission>(true).size(), 1u);
        EXPECT_GE(ctx->GetScene().FindComponents<NetworkJumpInteraction>(true).size(), 1u);
        // Every coin has a view of its own, so its reset reaches every client.
        std::set<int> views;
        for (MultiplayerCoin* coin : coins) views.insert(coin->GetComponent<NetworkView>()->ViewId);
        EXPECT_EQ(views.size(), coins.size());
        // The pet stands where it appeared (no fall through the floor) after a second of play.
        const glm::vec3 start = Own().GetTransform().Position();
        ctx->Simulate(1.0f);
        EXPECT_LT(glm::distance(Own().GetTransform().Position(), start), 0.5f);
        EXPECT_EQ(ctx->Logs().Count(LogLevel::Error), 0u);
    }
}

TEST_F(Match, ARoundEndsQuietlyOnAClientWithoutItsOwnPetAndWithoutAnAdvertFront) {
    Join();
    room::RoomClient& ann = AddPeer("Ann");
    Timer().CheckGameStart();
    ASSERT_TRUE(StepUntil([&] { return Timer().StartTime > 0; }));
    // The pet is gone (as during an idle leave's background load); the scene has no advert front either.
    ctx->GetScene().Destroy(Own().Object());
    ctx->Step();
    ASSERT_EQ(MultiplayerGame::Instance.Get(), nullptr);
    RoundLeft(ann, 0);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return ++frames > 30; }));
    EXPECT_EQ(LinesWith("EndGame"), 0u);
    EXPECT_EQ(ctx->Logs().Count(LogLevel::Error), 0u);
}

TEST_F(Match, AnIdlePlayerIsThrownOutEvenOnTheResultScreenButInputKeepsThemIn) {
    Join();
    Own().InactiveDisconnectTime = 6;
    Own().ResetIdleTimer();
    ctx->Simulate(4.0f);
    ctx->SetJoystick(0, 1);
    ctx->Step();
    ctx->SetJoystick(0, 0);
    ASSERT_GT(Own().DisconnectTimeLeft, 5.0f);
    ctx->Simulate(4.0f);
    ASSERT_TRUE(Service().InRoom());
    // A jump counts as input too; then the round ends and the player stands on the result screen, idle.
    Own().SendJump();
    ctx->Simulate(4.0f);
    EXPECT_TRUE(Service().InRoom());
    Own().EndGame();
    ctx->Simulate(6.5f);
    EXPECT_TRUE(ctx->Logs().Contains("Idle for 6 s: leaving the room"));
    EXPECT_FALSE(Service().IsConnected());
    ASSERT_TRUE(StepUntil([&] { return ctx->GetScene().Name() != cScene; }));
    EXPECT_EQ(MultiplayerGame::Instance.Get(), nullptr);
}

}  // namespace
}  // namespace bw::test
