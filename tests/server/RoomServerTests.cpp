/*
 * Drives the room server through real clients and checks both what each client hears and what the
 * server counts. Tests send something, pump until a visible result arrives, and only then assert.
 * To show that something did not arrive, they either wait for a later marker message from the same
 * sender or let the network settle. Server limits are passed to Loopback at construction, so tests
 * about abuse or long play set them before any client connects.
 */
#include "Loopback.h"

namespace bw::test {
namespace {

using wire::RpcTarget;

TEST(RoomServer, RandomJoinFailsWithNoRoomThenFillsTheCreatedRoom) {
    Loopback net;
    auto& a = net.Connect("Ann");
    a.client.JoinRandomRoom();
    // The failure has to arrive before Ann creates a room, or the random join might find one.
    ASSERT_TRUE(net.PumpUntil([&] { return a.heard.Has("random failed"); }));
    a.client.CreateRoom("", 10);
    ASSERT_TRUE(net.PumpUntil([&] { return a.client.InRoom(); }));
    EXPECT_FALSE(a.client.RoomName().empty());
    EXPECT_TRUE(a.client.IsMasterClient());

    auto& b = net.Connect("Ben");
    b.client.JoinRandomRoom();
    // Ben's entry and the notice to Ann are separate messages, so both are awaited.
    ASSERT_TRUE(net.PumpUntil([&] { return b.client.InRoom() && a.heard.Has("player joined Ben"); }));
    EXPECT_EQ(b.client.RoomName(), a.client.RoomName());
    EXPECT_EQ(b.client.Players().size(), 2u);
    // Ben learns of players who came before him from the room's own list, not from a join event.
    EXPECT_EQ(b.client.Players().at(a.client.LocalActor()).nick, "Ann");
    EXPECT_FALSE(b.client.IsMasterClient());
    EXPECT_NE(a.client.LocalActor(), b.client.LocalActor());
}

TEST(RoomServer, NamedRoomsAreJoinedOrCreatedAndGameVersionsNeverMeet) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "Picnic");
    auto& b = net.JoinNamed("Ben", "Picnic");
    EXPECT_EQ(a.client.RoomName(), "Picnic");
    EXPECT_EQ(b.client.Players().size(), 2u);

    // Same room name, another scene's version string: a room of its own.
    auto& c = net.Connect("Cat", "20.FarmMultiplayer");
    c.client.JoinOrCreateRoom("Picnic", 10);
    ASSERT_TRUE(net.PumpUntil([&] { return c.client.InRoom(); }));
    // A count of 1 shows that Cat is alone: had the version been ignored, she would be the third
    // player in Ann's Picnic.
    EXPECT_EQ(c.client.Players().size(), 1u);
    auto& d = net.Connect("Dan", "21.GardenMultiplayer2");
    // Two rooms with free places exist by now, holding 2 and 1 of 10 players, so only the
    // differing version string can make this random join fail.
    d.client.JoinRandomRoom();
    ASSERT_TRUE(net.PumpUntil([&] { return d.heard.Has("random failed"); }));
    // Rooms are looked up by application, version and name together, so Cat's Picnic is not
    // counted here.
    EXPECT_EQ(net.server->Core().PlayersIn("brindlewick", "20.GardenMultiplayer2", "Picnic"), 2);

    // Creating a room whose name is taken fails; join-or-create joins it.
    auto& e = net.Connect("Eve");
    e.client.CreateRoom("Picnic", 10);
    // Counts by prefix, which leaves the wording of the reason open.
    ASSERT_TRUE(net.PumpUntil([&] { return e.heard.Count("join failed") == 1; }));
    EXPECT_FALSE(e.client.InRoom());
}

TEST(RoomServer, AFullRoomTurnsJoinersAwayAndARandomJoinThenFails) {
    Loopback net;
    // The first join creates the room and sets its size to 2; Ben then takes the last place.
    net.JoinNamed("Ann", "Small", 2);
    net.JoinNamed("Ben", "Small", 2);
    auto& c = net.Connect("Cat");
    c.client.JoinOrCreateRoom("Small", 2);
    ASSERT_TRUE(net.PumpUntil([&] { return c.heard.Has("join failed the room is full"); }));
    // The refusal leaves Cat connected, so she can ask again. The only room of her version is
    // full, and a random join must not pick it.
    c.client.JoinRandomRoom();
    ASSERT_TRUE(net.PumpUntil([&] { return c.heard.Has("random failed"); }));
    EXPECT_FALSE(c.client.InRoom());
}

TEST(RoomServer, TheMasterLeavingHandsTheRoomToTheNextPlayer) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    auto& c = net.JoinNamed("Cat", "R");
    ASSERT_TRUE(net.PumpUntil([&] { return a.client.Players().size() == 3; }));
    // Read before the disconnect, so the later check does not depend on what a disconnected client
    // reports.
    int32_t annActor = a.client.LocalActor();
    a.client.Disconnect();
    // The role goes to Ben, who joined before Cat. Waiting on Cat suits the checks on Ben, since
    // each round services him before her.
    ASSERT_TRUE(net.PumpUntil([&] { return c.heard.Has("master " + std::to_string(b.client.LocalActor())); }));
    EXPECT_TRUE(b.client.IsMasterClient());
    EXPECT_FALSE(c.client.IsMasterClient());
    EXPECT_TRUE(b.heard.Has("player left " + std::to_string(annActor)));
    EXPECT_EQ(c.client.Players().size(), 2u);
}

TEST(RoomServer, BufferedMessagesReachALateJoinerInOrderAndGoWithTheirOwner) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    // Each actor has its own block of view ids starting at actor number times ViewsPerActor; this
    // takes the id one past the start, so two players' pets cannot clash.
    uint32_t annPet = static_cast<uint32_t>(a.client.LocalActor()) * wire::ViewsPerActor + 1;
    uint32_t benPet = static_cast<uint32_t>(b.client.LocalActor()) * wire::ViewsPerActor + 1;
    a.client.Instantiate("Multiplayer_CharController", 0, {1, 0, 2}, {}, {annPet});
    // The true argument asks the server to keep the call for later joiners. LoadPet and SetName
    // are kept, whereas Wave passes false and reaches only those present.
    a.client.SendRpc(annPet, "LoadPet", RpcTarget::AllViaServer, true, {"Sammy"});
    a.client.SendRpc(annPet, "SetName", RpcTarget::Others, true, {"Ann"});
    a.client.SendRpc(annPet, "Wave", RpcTarget::AllViaServer, false, {});
    // Wave was sent last, so once Ben hears it the server has handled all of Ann's messages. That
    // puts Ben's spawn after them in the buffer, an order the expected list below depends on.
    ASSERT_TRUE(net.PumpUntil([&] { return b.heard.Has("rpc Wave"); }));
    b.client.Instantiate("Multiplayer_CharController", 0, {3, 0, 2}, {}, {benPet});
    b.client.SendRpc(benPet, "LoadPet", RpcTarget::AllViaServer, true, {"Tabby"});
    // Ann counts two: her own LoadPet, which comes back through the server, and Ben's.
    ASSERT_TRUE(net.PumpUntil([&] { return b.heard.Has("rpc Wave") && a.heard.Count("rpc LoadPet") == 2; }));
    EXPECT_EQ(a.heard.Count("rpc SetName"), 0u);  // to others only
    EXPECT_EQ(b.heard.Count("spawn"), 1u);        // a spawner makes its own copy

    auto& c = net.JoinNamed("Cat", "R");
    ASSERT_TRUE(net.PumpUntil([&] { return c.heard.Count("rpc LoadPet") == 2; }));
    // An exact list, so it also proves absences: no Wave, which was not buffered, and no "player
    // joined" line for those already in the room.
    std::vector<std::string> expected = {"connected",   "joined",      "spawn Multiplayer_CharController",
                                         "rpc LoadPet", "rpc SetName", "spawn Multiplayer_CharController",
                                         "rpc LoadPet"};
    EXPECT_EQ(c.heard.events, expected);
    // A replayed call still carries the actor who first sent it.
    EXPECT_EQ(c.heard.rpcs[0].sender, a.client.LocalActor());
    EXPECT_EQ(c.heard.rpcs[0].args, std::vector<std::string>{"Sammy"});
    EXPECT_FLOAT_EQ(c.heard.spawns[0].position.x, 1);

    // Ann's departure should take her spawn and both of her buffered calls along, leaving one
    // spawn and one LoadPet, both Ben's.
    a.client.Disconnect();
    ASSERT_TRUE(net.PumpUntil([&] { return b.heard.Count("player left") == 1; }));
    auto& d = net.JoinNamed("Dan", "R");
    ASSERT_TRUE(net.PumpUntil([&] { return d.heard.Count("rpc LoadPet") == 1; }));
    // The wait above ends at the first LoadPet; the extra time lets any leftover of Ann's show up
    // before the counts are checked.
    net.Settle();
    EXPECT_EQ(d.heard.Count("spawn"), 1u);
    EXPECT_EQ(d.heard.rpcs.at(0).sender, b.client.LocalActor());
}

// A room that plays for hours: coins put back thousands of times, a player changing emoticons all the while.
TEST(RoomServer, TheNewestBufferedCallOfAMethodOnAViewReplacesTheOneBefore) {
    room::ServerLimits limits;
    // Room for 16 entries, while 402 buffered messages are sent. With replacement only 6 remain:
    // the spawn, LoadPet, three coins and one emoticon.
    limits.maxBufferedPerRoom = 16;
    // Raised because the whole loop is sent without pumping and would otherwise run into the rate
    // limit.
    limits.messagesPerSecond = 1e6;
    limits.burst = 1e6;
    Loopback net(limits);
    auto& a = net.JoinNamed("Ann", "R");
    uint32_t pet = static_cast<uint32_t>(a.client.LocalActor()) * wire::ViewsPerActor + 1;
    a.client.Instantiate("Multiplayer_CharController", 0, {}, {}, {pet});
    a.client.SendRpc(pet, "LoadPet", RpcTarget::AllViaServer, true, {"Sammy"});
    for (int i = 0; i < 200; ++i) {
        // Cycles through views 101, 102 and 103. Replacement goes by view and method together, so
        // each coin keeps an entry of its own.
        a.client.SendRpc(101 + i % 3, "SetPosRotNetwork", RpcTarget::AllViaServer, true, {});
        // The last round has i = 199, which is odd, so "happy" is the value that must survive.
        a.client.SendRpc(pet, "PublishChangeEmoticon", RpcTarget::Others, true, {i % 2 ? "happy" : "angry"});
    }
    // Replacement touches only the buffer: players in the room still receive all 200 calls live.
    ASSERT_TRUE(net.PumpUntil([&] { return a.heard.Count("rpc SetPosRotNetwork") == 200; }));
    EXPECT_EQ(net.server->Core().Stats().forbidden, 0u);
    EXPECT_TRUE(a.client.IsConnected());

    auto& b = net.JoinNamed("Ben", "R");
    // The emoticon was sent last, so its arrival means the rest of the replay has come before it.
    ASSERT_TRUE(net.PumpUntil([&] { return b.heard.Count("rpc PublishChangeEmoticon") == 1; }));
    net.Settle();
    // The pet, its pet model, the three coins once each and the last emoticon, in the order they were last sent.
    EXPECT_EQ(b.heard.Count("spawn"), 1u);
    EXPECT_EQ(b.heard.Count("rpc LoadPet"), 1u);
    EXPECT_EQ(b.heard.Count("rpc SetPosRotNetwork"), 3u);
    ASSERT_EQ(b.heard.Count("rpc PublishChangeEmoticon"), 1u);
    // Shows that a replacing call moves to the end. Had it kept the place of the first emoticon,
    // sent in round 0, the calls for coins 102 and 103 would follow it.
    EXPECT_EQ(b.heard.rpcs.back().method, "PublishChangeEmoticon");
    EXPECT_EQ(b.heard.rpcs.back().args, std::vector<std::string>{"happy"});
}

TEST(RoomServer, PropertiesMergeNotifyEveryoneAndReachJoiners) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    a.client.SetRoomProperties({{"st", 12.5}, {"mode", std::string("race")}});
    b.client.SetPlayerProperties({{"score", int32_t{25}}});
    // Both players must hear both changes, including the one who made them.
    ASSERT_TRUE(net.PumpUntil([&] {
        return a.heard.Has("room prop st") && b.heard.Has("room prop st") &&
               a.heard.Has("player prop " + std::to_string(b.client.LocalActor()) + " score") &&
               b.heard.Has("player prop " + std::to_string(b.client.LocalActor()) + " score");
    }));
    // An empty value removes its key. The table goes from "st" and "mode" to "st" alone, which is
    // why the wait is for a size of 1.
    a.client.SetRoomProperties({{"mode", std::monostate{}}});
    ASSERT_TRUE(net.PumpUntil([&] { return b.client.RoomProperties().size() == 1; }));
    // "st" was not named in the second call and keeps its value, because tables are merged rather
    // than replaced.
    EXPECT_EQ(std::get<double>(b.client.RoomProperties().at("st")), 12.5);
    EXPECT_EQ(std::get<int32_t>(a.client.Players().at(b.client.LocalActor()).props.at("score")), 25);

    auto& c = net.JoinNamed("Cat", "R");
    ASSERT_TRUE(net.PumpUntil([&] { return c.heard.Has("room prop st"); }));
    // Ben set his score before Cat arrived, so she can only have it from the player list handed to
    // her on joining.
    EXPECT_EQ(std::get<int32_t>(c.client.Players().at(b.client.LocalActor()).props.at("score")), 25);
}

TEST(RoomServer, AClientCannotSetAnotherPlayersPropertiesOrSpeakForAnotherPlayer) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    // Names Ann's actor number instead of Ben's own.
    b.client.SetPlayerPropertiesOf(a.client.LocalActor(), {{"score", int32_t{9999}}});
    // A relayed message, as if from Ann, sent by Ben: the kind is the server's own, so it is refused.
    wire::Writer forged(wire::Kind::RpcEvent);
    forged.I32(a.client.LocalActor());
    forged.U32(1);
    forged.Str("PublishChangeText");
    // The argument count, matched by the one string that follows, so the body is complete and its
    // kind is what gets it refused.
    forged.U16(1);
    forged.Str("I give up");
    b.client.SendRaw(forged.Data());
    // A marker: it follows both attempts on the same connection, so when Ann hears it the server
    // has already dealt with them and the zero counts below are final.
    b.client.SendRpc(1, "Ping", RpcTarget::Others, false, {});
    ASSERT_TRUE(net.PumpUntil([&] { return a.heard.Has("rpc Ping"); }));
    EXPECT_EQ(a.heard.Count("rpc PublishChangeText"), 0u);
    EXPECT_EQ(a.heard.Count("player prop"), 0u);
    EXPECT_EQ(a.heard.rpcs.back().sender, b.client.LocalActor());
    // The two attempts are counted once each, one under either counter.
    EXPECT_EQ(net.server->Core().Stats().forbidden, 1u);
    EXPECT_EQ(net.server->Core().Stats().malformed, 1u);
    EXPECT_TRUE(a.client.Players().at(a.client.LocalActor()).props.empty());
}

TEST(RoomServer, MalformedMessagesAreDroppedAndCountedAndTheServerKeepsServing) {
    room::ServerLimits limits;
    // Far above the 8 bad messages sent, so Ben stays connected and every one of them is counted.
    limits.offenceLimit = 100;
    Loopback net(limits);
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    wire::Writer truncated(wire::Kind::Rpc);
    truncated.U32(1);
    truncated.U16(40);  // a method name of 40 bytes that is not there
    wire::Writer trailing(wire::Kind::LeaveRoom);
    // LeaveRoom with one byte too many. It must be dropped rather than obeyed, which the InRoom
    // check at the end would reveal.
    trailing.U8(7);
    wire::Writer longName(wire::Kind::SetNick);
    // One byte past the longest name allowed.
    longName.Str(std::string(wire::MaxNameBytes + 1, 'x'));
    std::vector<std::vector<uint8_t>> bad = {
        {},                                           // empty
        {0xff, 0xff, 0xff},                           // garbage
        {9, static_cast<uint8_t>(wire::Kind::Ping)},  // another protocol version
        {wire::ProtocolVersion, 200},                 // unknown kind
        truncated.Data(),
        trailing.Data(),
        longName.Data(),
        std::vector<uint8_t>(wire::MaxMessageBytes + 1, 0x01),  // oversized
    };
    for (auto& m : bad) b.client.SendRaw(m);
    // Arrives after the bad messages and only if Ben is still connected and in the room.
    b.client.SendRpc(1, "StillHere", RpcTarget::Others, false, {});
    ASSERT_TRUE(net.PumpUntil([&] { return a.heard.Has("rpc StillHere"); }));
    // All 8 count as malformed; the oversized one is also counted separately below.
    EXPECT_EQ(net.server->Core().Stats().malformed, bad.size());
    EXPECT_EQ(net.server->Core().Stats().oversized, 1u);
    EXPECT_EQ(net.server->Core().Stats().cutOff, 0u);
    EXPECT_TRUE(b.client.InRoom());
}

TEST(RoomServer, PeersThatKeepSendingBadOrTooManyMessagesAreCutOff) {
    room::ServerLimits limits;
    // Gus sends exactly five bad messages, so the fifth must already cut him off.
    limits.offenceLimit = 5;
    limits.messagesPerSecond = 50;
    limits.burst = 50;
    // Messages over the rate are first dropped one by one; the peer is cut off only when too many
    // have been dropped. Of Flo's 400 calls about 50 fit the burst, leaving some 350 to pass this
    // limit of 100.
    limits.floodLimit = 100;
    Loopback net(limits);
    auto& a = net.JoinNamed("Ann", "R");
    auto& garbler = net.JoinNamed("Gus", "R");
    auto& flooder = net.JoinNamed("Flo", "R");
    for (int i = 0; i < 5; ++i) garbler.client.SendRaw({0xde, 0xad});
    for (int i = 0; i < 400; ++i) flooder.client.SendRpc(1, "Spam", RpcTarget::Others, false, {});
    ASSERT_TRUE(net.PumpUntil([&] { return garbler.heard.Has("disconnected") && flooder.heard.Has("disconnected"); }));
    // Ann is told of both departures, which leaves only herself in her list.
    ASSERT_TRUE(net.PumpUntil([&] { return a.client.Players().size() == 1; }));
    EXPECT_EQ(net.server->Core().Stats().cutOff, 2u);
    EXPECT_GT(net.server->Core().Stats().rateDropped, 100u);
    // The margin of 10 over the burst covers allowance regained while the flood is handled: at 50
    // a second, 10 more calls take 0.2 seconds.
    EXPECT_LE(a.heard.Count("rpc Spam"), 60u);  // the burst got through, the rest did not

    // The server still takes newcomers after the cut-offs: Ann and Liz make 2.
    auto& late = net.JoinNamed("Liz", "R");
    EXPECT_EQ(late.client.Players().size(), 2u);
}

TEST(RoomServer, RpcTargetsAndStateUpdatesReachOnlyWhoTheyShould) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    auto& c = net.JoinNamed("Cat", "R");
    ASSERT_TRUE(net.PumpUntil([&] { return a.client.Players().size() == 3; }));
    c.client.SendRpc(5, "ToMaster", RpcTarget::MasterClient, false, {"x"});
    c.client.SendRpc(5, "ToAll", RpcTarget::AllViaServer, false, {});
    uint32_t annPet = static_cast<uint32_t>(a.client.LocalActor()) * wire::ViewsPerActor + 1;
    a.client.Instantiate("Multiplayer_CharController", 0, {}, {}, {annPet});
    // Ben's state update travels on a different connection from Ann's spawn, with no fixed order
    // between them, so the spawn must have gone through the server first.
    ASSERT_TRUE(
        net.PumpUntil([&] { return c.heard.Has("rpc ToAll") && c.heard.Has("spawn Multiplayer_CharController"); }));
    a.client.SendState(annPet, "pose-1");
    a.client.SendState(annPet, "pose-2");
    b.client.SendState(annPet, "not mine");  // refused: Ben does not own Ann's pet
    ASSERT_TRUE(net.PumpUntil([&] { return !b.heard.states.empty() && !c.heard.states.empty(); }));
    // The first state to arrive may still be "pose-1" if a tick fell between the two sends.
    // Settling lets the last one come in, and the checks below look only at the newest entry.
    net.Settle();
    EXPECT_TRUE(a.heard.Has("rpc ToMaster"));
    EXPECT_FALSE(b.heard.Has("rpc ToMaster"));
    // Cat made the call and hears it too, since AllViaServer includes the sender.
    EXPECT_EQ(b.heard.Count("rpc ToAll") + c.heard.Count("rpc ToAll"), 2u);
    // A state update is not echoed to its sender.
    EXPECT_TRUE(a.heard.states.empty());
    // Updates within one tick are batched and only the latest of a view is sent.
    EXPECT_EQ(b.heard.states.back().second, "pose-2");
    EXPECT_EQ(c.heard.states.back(), std::make_pair(annPet, std::string("pose-2")));
    // Only Ben's state update is refused. Cat's calls on view 5, which she never spawned, are not
    // counted.
    EXPECT_EQ(net.server->Core().Stats().forbidden, 1u);
}

TEST(RoomServer, TheServerClockIsSharedAndAnUnreachableServerIsReported) {
    Loopback net;
    auto& a = net.JoinNamed("Ann", "R");
    auto& b = net.JoinNamed("Ben", "R");
    // ServerTime reads 0 until a client has the server's clock, so a positive value shows that
    // both have it.
    ASSERT_TRUE(net.PumpUntil([&] { return a.client.ServerTime() > 0.0001 && b.client.ServerTime() > 0.0001; }));
    EXPECT_NEAR(a.client.ServerTime(), b.client.ServerTime(), 0.05);
    EXPECT_NEAR(a.client.ServerTime(), net.server->Now(), 0.05);

    room::RoomClient lost;
    RecordingListener heard;
    lost.SetListener(&heard);
    // Taken while the server still exists; the next line destroys it.
    uint16_t port = net.server->Port();
    net.server.reset();  // nobody listens there now
    lost.SetConnectTimeout(0.5);
    // Connect succeeds even with nobody listening, as it only starts the attempt; the failure
    // comes later through the listener.
    ASSERT_TRUE(lost.Connect("127.0.0.1", port, "brindlewick", "20.X", "Lou"));
    // The loop services the client directly because Loopback's pumping needs the server. Eight
    // seconds is a ceiling well above the half-second timeout.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (heard.events.empty() && std::chrono::steady_clock::now() < end) lost.Service();
    ASSERT_EQ(heard.events.size(), 1u);
    // Compared up to the colon only, since the port differs from run to run.
    EXPECT_EQ(heard.events[0].rfind("failed cannot reach the room server at 127.0.0.1:", 0), 0u);
    EXPECT_EQ(lost.ServerTime(), 0.0);
}

}  // namespace
}  // namespace bw::test
