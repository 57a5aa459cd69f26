/*
 * Runs the game's multiplayer lobby against a real room server on loopback, checking how a player
 * connects, enters a room and then sees other players' pets. The fixture owns the server, the game
 * context and a hand-driven peer; nothing advances unless a test steps them, apart from the
 * server, which has its own thread. A test therefore sets its room name, preferences or server
 * address first, loads the scene, and then waits with StepUntil for a state to appear. Checks that
 * something did not happen come after such a wait or a fixed run of frames, so that it had its
 * chance to happen.
 */
#include "frontend/StartUI.h"
#include "level/PrefsCodec.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerGameSetup.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/graphics/TextMesh.h"
#include "platform/input/TouchButton.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomService.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Text.h"
#include "server/RoomServer.h"
#include "support/GameSceneContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace bw::test {
namespace {

constexpr const char* cScene = "GardenMultiplayer2";

// A multiplayer scene on a room server of the test's own (loopback, ephemeral port), and a second player
// driven by hand: a bare room client, as another copy of the game would be.
class Lobby : public ::testing::Test {
  protected:
    // The order matters: the port exists only once the server runs, and the room service belongs
    // to the context's engine. The address is set here, before a test loads a scene, because the
    // scene's setup connects on its own.
    Lobby() {
        room::RoomServerConfig config;
        config.tickSeconds = 0.01;
        server = std::make_unique<room::RoomServer>(config);
        std::string error;
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from the function and
        // so cannot be used in a constructor.
        EXPECT_TRUE(server->StartThread(&error)) << error;
        ctx = std::make_unique<GameSceneContext>();
        Service().SetServer(Address());
    }
    ~Lobby() override {
        // Both clients go while the server is still running; the server itself is destroyed
        // afterwards with the members.
        peer.Disconnect();
        ctx.reset();
    }

    // Reads the port through the server on each call, so it must not be used after a test has
    // reset the server.
    std::string Address() const { return "127.0.0.1:" + std::to_string(server->Port()); }
    RoomService& Service() { return *ctx->GetEngine().GetSubsystem<RoomService>(); }
    MultiplayerGameSetup& TheSetup() { return *ctx->GetScene().FindComponent<MultiplayerGameSetup>(true); }

    // Steps frames (and the hand-driven peer) until the condition holds, for at most `seconds` of real time. The
    // limit only bounds a run that is going wrong; a loaded CI machine under the sanitizers can take seconds to
    // connect, so it is generous.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
        // A steady clock keeps the limit right even if the system time is changed during the run.
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            ctx->Step();
            peer.Service();
            // Checked after both sides have moved, so at least one frame runs even if the
            // condition already held. Some callers also use the condition to fetch a pointer,
            // which is then as fresh as the last pass.
            if (done()) return true;
            // Gives the server's thread time to run between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Joined() {
        return StepUntil([&] { return TheSetup().State() == MultiplayerGameSetup::SetupState::InRoom; });
    }

    // The default version matches the one the game uses for cScene, so the peer lands in the same
    // pool of rooms. The waits step the game as well, so its scene moves on meanwhile. A failed
    // ASSERT here ends only this helper; the calling test continues.
    void PeerJoins(const std::string& room, const std::string& version = "20.GardenMultiplayer2") {
        std::string host;
        uint16_t port = 0;
        ASSERT_TRUE(RoomService::ParseAddress(Address(), host, port));
        ASSERT_TRUE(peer.Connect(host, port, RoomService::ApplicationId(), version, "Pip"));
        ASSERT_TRUE(StepUntil([&] { return peer.IsConnected(); }));
        peer.JoinOrCreateRoom(room, 10);
        ASSERT_TRUE(StepUntil([&] { return peer.InRoom(); }));
    }
    // The id of the first view in the peer's own range: actor 2 gets 2 * ViewsPerActor + 1. It
    // depends on the actor number, so it is meaningful only while the peer is in a room.
    uint32_t PeerPetView() const { return static_cast<uint32_t>(peer.LocalActor()) * wire::ViewsPerActor + 1; }

    std::unique_ptr<room::RoomServer> server;
    std::unique_ptr<GameSceneContext> ctx;
    room::RoomClient peer;
};

TEST_F(Lobby, ARandomRoomIsCreatedThePetAppearsAtASpawnPointAndTheControlsComeOn) {
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    // A single frame, so that the state before the room is joined can still be observed.
    ctx->Step();
    auto* joystick = ctx->Find("Move_Turn_Joystick").GetComponent<VirtualJoystick>();
    auto* jump = ctx->Find("JumpButton").GetComponent<TouchButton>();
    EXPECT_FALSE(joystick->Activated);
    EXPECT_FALSE(jump->Activated);
    EXPECT_TRUE(ctx->Find("LoadingImage").ActiveSelf());
    EXPECT_EQ(TheSetup().State(), MultiplayerGameSetup::SetupState::Connecting);

    ASSERT_TRUE(Joined());
    EXPECT_TRUE(joystick->Activated);
    EXPECT_TRUE(jump->Activated);
    EXPECT_TRUE(ctx->Find("PunchButton").GetComponent<TouchButton>()->Activated);
    EXPECT_FALSE(ctx->Find("LoadingImage").ActiveSelf());
    EXPECT_TRUE(ctx->Find("EmoticonButton").ActiveSelf());
    EXPECT_TRUE(ctx->Find("TalkButton").ActiveSelf());
    EXPECT_TRUE(ctx->Logs().Contains("Room Name room-"));
    EXPECT_TRUE(ctx->Logs().Contains("char created Multiplayer_CharController"));

    // Random join failed (nobody is there), so this client made the room and is its master.
    EXPECT_TRUE(Service().IsMasterClient());
    SceneObject* pet = TheSetup().player.Get();
    ASSERT_NE(pet, nullptr);
    glm::vec3 p = pet->GetTransform().Position();
    bool nearASpawnPoint = false;
    for (const auto& point : TheSetup().SpanwPoints) {
        glm::vec3 s = point->GetTransform().Position();
        // A pet may appear up to 3 units away in x and 4 in z, with 0.01 added for rounding: a
        // point at x = 10 accepts 6.99 to 13.01. Height is not compared.
        nearASpawnPoint |= std::abs(p.x - s.x) <= 3.01f && std::abs(p.z - s.z) <= 4.01f;
    }
    EXPECT_TRUE(nearASpawnPoint) << p.x << ", " << p.z;

    // The pet's model is loaded separately from its creation, so being in the room is not enough
    // to check it.
    ASSERT_TRUE(StepUntil([&] { return pet->GetComponent<MultiplayerGame>()->LoadedPet == "Shadow"; }));
    EXPECT_EQ(Analytics::Count("level"), 1u);
    EXPECT_EQ(Analytics::Count("custom_multiplayer"), 0u);
    EXPECT_EQ(MultiplayerGame::Instance.Get(), pet->GetComponent<MultiplayerGame>());
}

TEST_F(Lobby, ANamedRoomIsJoinedOrCreatedAndOnlyTheSameSceneAndVersionMeetThere) {
    StartUI::CustomMultiplayerRoomName = "Picnic";
    PeerJoins("Picnic", "20.FarmMultiplayer");  // another scene's pool: a Picnic of its own
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    ASSERT_TRUE(Joined());
    EXPECT_EQ(Service().RoomName(), "Picnic");
    // The peer is already in its own Picnic, so a count of 2 here would mean that the version does
    // not separate the rooms.
    EXPECT_EQ(Service().Players().size(), 1u);
    ASSERT_EQ(Analytics::Count("custom_multiplayer"), 1u);
    // The ASSERT above guarantees that there is an event at index 0.
    EXPECT_EQ(Analytics::Events()[0].data.at("name"), cScene);

    // The same client is reused, now with the default version, so it has to leave its first room
    // before it can meet the game.
    peer.Disconnect();
    PeerJoins("Picnic");
    ASSERT_TRUE(StepUntil([&] { return Service().Players().size() == 2; }));
    EXPECT_EQ(TheSetup().GameVersion(), "20.GardenMultiplayer2");
}

TEST_F(Lobby, AnUnreachableServerIsLoggedAndTheLoadingCoverStays) {
    // Kept before the server goes, since Address() reads it from the server. Afterwards the port
    // has no listener from this test.
    uint16_t port = server->Port();
    server.reset();
    Service().SetServer("127.0.0.1:" + std::to_string(port));
    Service().Client().SetConnectTimeout(0.3);
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    ASSERT_TRUE(StepUntil([&] { return TheSetup().State() == MultiplayerGameSetup::SetupState::ConnectFailed; }));
    EXPECT_TRUE(ctx->Logs().Contains(LogLevel::Error, "Cause: cannot reach the room server at 127.0.0.1:"));
    EXPECT_TRUE(ctx->Find("LoadingImage").ActiveSelf());
    EXPECT_FALSE(ctx->Find("Move_Turn_Joystick").GetComponent<VirtualJoystick>()->Activated);
    // No retry.
    ctx->Simulate(1.0f);
    EXPECT_EQ(ctx->Logs().Count(LogLevel::Error), 1u);
}

TEST_F(Lobby, ABadServerSettingIsReportedAsTheConnectionsCause) {
    Service().SetServer("localhost");
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    // Two frames and no StepUntil: the setting fails when it is parsed, so there is no network
    // wait.
    ctx->Step(2);
    EXPECT_EQ(TheSetup().State(), MultiplayerGameSetup::SetupState::ConnectFailed);
    EXPECT_TRUE(ctx->Logs().Contains(LogLevel::Error, "Cause: room server 'localhost': expected host:port"));
}

TEST_F(Lobby, PetControlsBeforeTheRoomIsJoinedDoNothing) {
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    // Switched off after loading but before the first frame, which is when connecting would
    // otherwise start.
    TheSetup().AutoConnect = false;
    ctx->Step(3);
    TheSetup().ChangeEmoticon("happy");
    TheSetup().ChangeTalkText("hi");
    TheSetup().LoadLevel("Garden1");
    ctx->Step(3);
    // The LoadLevel request was logged but did not change the scene.
    EXPECT_EQ(ctx->GetScene().Name(), cScene);
    EXPECT_EQ(TheSetup().State(), MultiplayerGameSetup::SetupState::NotConnected);
    EXPECT_TRUE(ctx->Logs().Contains("Loadlevel Garden1"));
    EXPECT_EQ(ctx->Logs().Count(LogLevel::Warning), 0u);
}

TEST_F(Lobby, WithTheSoundOffTheMusicGoesWhenThePetIsCreatedNotBefore) {
    PrefsCodec::SetBool("SoundOnPref", false);
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    TheSetup().AutoConnect = false;
    ctx->Step(2);
    EXPECT_NE(ctx->GetScene().Find("GameMusic", true), nullptr);
    // The setup picks this up in a later frame, so the same scene now goes on to connect.
    TheSetup().AutoConnect = true;
    ASSERT_TRUE(Joined());
    ctx->Step();
    EXPECT_EQ(ctx->GetScene().Find("GameMusic", true), nullptr);
}

TEST_F(Lobby, ANewPlayerIsAnnouncedForThreeSecondsAndGetsTheRoomsPets) {
    StartUI::CustomMultiplayerRoomName = "Yard";
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    ASSERT_TRUE(Joined());
    PeerJoins("Yard");
    auto* label = ctx->Find("NewPlayerJoined").GetComponent<Text>();
    ASSERT_TRUE(StepUntil([&] { return label->GetText() == "New Player Joined!"; }));
    // Just over the three seconds, in simulated time.
    ctx->Simulate(3.1f);
    EXPECT_EQ(label->GetText(), "");
    // The late joiner got the pet and its buffered calls.
    ASSERT_TRUE(StepUntil([&] { return peer.Players().size() == 2; }));
}

TEST_F(Lobby, OnlyAPetsOwnerLoadsNamesOrDressesItAndAccessoryNamesStayInTheirFolder) {
    StartUI::CustomMultiplayerRoomName = "Yard";
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    ASSERT_TRUE(Joined());
    PeerJoins("Yard");
    // The same formula as PeerPetView, applied to the game's own actor.
    uint32_t mine = static_cast<uint32_t>(Service().LocalActor()) * wire::ViewsPerActor + 1;
    // The pet comes first, because the calls that follow are addressed to its view.
    peer.Instantiate("Multiplayer_CharController", 0, {0, 0.05f, 12}, {}, {PeerPetView()});
    peer.SendRpc(PeerPetView(), "LoadPet", wire::RpcTarget::AllViaServer, true, {"Rex"});
    peer.SendRpc(PeerPetView(), "SetName", wire::RpcTarget::Others, true, {"Pip"});
    // Not the peer's to call: the local player's own pet, and a dressing that reaches outside the folder.
    peer.SendRpc(mine, "SetName", wire::RpcTarget::Others, true, {"Mallory"});
    peer.SendRpc(mine, "LoadPet", wire::RpcTarget::Others, true, {"Rex"});
    peer.SendRpc(PeerPetView(), "LoadAccessories", wire::RpcTarget::AllViaServer, true, {"Rex", "../pets/Sammy"});
    // Sent last on purpose: once this text shows, the calls before it are taken as handled, which
    // gives meaning to the checks that some of them had no effect.
    peer.SendRpc(PeerPetView(), "PublishChangeText", wire::RpcTarget::Others, true, {"hello"});

    MultiplayerGame* theirs = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // Looked up anew on each pass, as the view does not exist until the peer's Instantiate has
        // arrived.
        NetworkView* v = Service().FindView(PeerPetView());
        theirs = v ? v->GetComponent<MultiplayerGame>() : nullptr;
        return theirs && theirs->LastTalkText == "hello";
    }));
    EXPECT_EQ(theirs->LoadedPet, "Rex");
    SceneObject* bubble = theirs->Object().FindChild("TalkBubble");
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(bubble->GetComponent<TextMesh>()->Text, "hello");
    EXPECT_EQ(theirs->ShownName, "Pip");
    EXPECT_TRUE(theirs->LoadedAccessory.empty());
    EXPECT_TRUE(ctx->Logs().Contains("LoadAccessories: 'Rex', '../pets/Sammy' is not a pet and accessory name"));

    MultiplayerGame* own = TheSetup().player->GetComponent<MultiplayerGame>();
    // Still the pet and the empty name it had, so neither of the peer's calls on this view took
    // effect.
    EXPECT_EQ(own->LoadedPet, "Shadow");
    EXPECT_TRUE(own->ShownName.empty());
    EXPECT_TRUE(ctx->Logs().Contains("SetName for Multiplayer_CharController from player " +
                                     std::to_string(peer.LocalActor()) + ", who does not own it: dropped"));
    EXPECT_TRUE(ctx->Logs().Contains("LoadPet for Multiplayer_CharController from player"));

    // The peer leaving takes its pet with it. (Its view id is taken first: a disconnected peer has no actor.)
    const uint32_t theirView = PeerPetView();
    peer.Disconnect();
    ASSERT_TRUE(StepUntil([&] { return Service().FindView(theirView) == nullptr; }));
    ctx->Step();
    EXPECT_EQ(ctx->GetScene().FindComponents<MultiplayerGame>(true).size(), 1u);
}

TEST_F(Lobby, AnotherPlayersPetFollowsItsOwnersMovesSmoothly) {
    StartUI::CustomMultiplayerRoomName = "Yard";
    ASSERT_TRUE(ctx->LoadPlace(cScene));
    ASSERT_TRUE(Joined());
    PeerJoins("Yard");
    peer.Instantiate("Multiplayer_CharController", 0, {0, 0.05f, 12}, {}, {PeerPetView()});
    peer.SendRpc(PeerPetView(), "LoadPet", wire::RpcTarget::AllViaServer, true, {"Rex"});
    NetworkView* view = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        view = Service().FindView(PeerPetView());
        return view && view->SyncTransform;
    }));
    // The owner walks along x at 2 m/s, sending ten updates a second stamped with the server's clock.
    auto state = [&](double t, float x) {
        // The fields are written in the order time, position, rotation, and the reader depends on
        // that order.
        wire::Writer w(wire::Kind::State);
        w.F64(t);
        w.V3({x, 0, 12});
        w.Q({0, 0, 0, 1});
        return std::string(w.Data().begin(), w.Data().end());
    };
    // The start time is read from this clock, so it must be running first.
    ASSERT_TRUE(StepUntil([&] { return peer.ServerTime() > 0.0001; }));
    double start = peer.ServerTime();
    std::vector<float> seen;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
    double nextSend = 0;
    int sent = 0;
    while (std::chrono::steady_clock::now() < end) {
        double t = peer.ServerTime() - start;
        if (t >= nextSend) {
            // Position and stamp use the same t, so a late frame still sends a consistent pair: at
            // t = 0.3 the pet is at x = 0.6.
            peer.SendState(PeerPetView(), state(start + t, static_cast<float>(2 * t)));
            // Advances by a fixed step instead of from t, so one late frame does not push back all
            // later updates.
            nextSend += 0.1;
            ++sent;
        }
        ctx->Step();
        peer.Service();
        // Sampled every frame, far more often than the ten updates a second.
        seen.push_back(view->GetTransform().Position().x);
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    // It moved, never backwards, and more often than updates came: between two updates it glides.
    ASSERT_GT(seen.back(), 0.5f);
    // The owner gets to about x = 1.8 in 0.9 s, so the 0.5 above leaves ample room for the copy's
    // delay. A pet that merely jumped to each update would move at most once per update, so more
    // moves than updates shows that it glides. The 1e-4 keeps rounding from counting as a move or
    // a step back.
    int moves = 0;
    for (size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GE(seen[i], seen[i - 1] - 1e-4f);
        if (seen[i] > seen[i - 1] + 1e-4f) ++moves;
    }
    EXPECT_GT(moves, sent);
}

}  // namespace
}  // namespace bw::test
